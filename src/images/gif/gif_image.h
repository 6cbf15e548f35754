#pragma once
// TGIFImage: an animated GIF with every frame composed once, at load, into a strip of blocks
// (block k = the logical screen as it looks while frame k shows), each prepared for drawing:
// transparent pixels are held at alpha 0, so that showing a frame is one copy of its block
// and the mask costs nothing. Copies share the strip. Time comes from TickCountMs (platform/clock.h),
// so tests can drive it; a frame change invalidates the last drawn rectangle on a
// TAnimationTarget.
#include <memory>
#include <string>
#include <vector>

#include "images/picture_mask.h"
#include "platform/bitmap.h"
#include "platform/geometry.h"

class TCanvas;
class TPictureBudget;
class TStream;
class TGif;

struct TgfFrame {
  int Left = 0, Top = 0, Width = 0, Height = 0;  // inside the logical screen
  int DelayMs = 30;  // at least 30
  int Disposal = 0;  // 0..3
};

class TgfFrameList {
 public:
  void Add(const TgfFrame& frame) { FFrames.push_back(frame); }
  int Count() const { return static_cast<int>(FFrames.size()); }
  // I from 1.
  const TgfFrame& GetFrame(int i) const { return FFrames.at(static_cast<size_t>(i - 1)); }

 private:
  std::vector<TgfFrame> FFrames;
};

// The composed frames: block k is Blocks[k - 1]. The blocks are kept as separate bitmaps so
// that a long strip never meets the limit on a bitmap's side; the budget covers them all.
struct TGifStrip {
  // Colour at alpha 0xFF; in a GIF with transparency, transparent pixels are 0 (black at
  // alpha 0): the white of the mask.
  std::vector<TBitmap> Blocks;
  bool Transparent = false;
  bool HasMask() const { return Transparent; }
  bool IsTransparent(int block, int x, int y) const { return Transparent && (Blocks[block].Pixel(x, y) >> 24) == 0; }
};

// Where an animated picture is shown: told which rectangle to repaint after a frame change.
class TAnimationTarget {
 public:
  virtual ~TAnimationTarget() = default;
  virtual void InvalidateRect(const TRect& rect, bool erase) = 0;
};

class TGIFImage {
 public:
  // Composes the frames of a decoded GIF, taking the blocks and frame records from the budget
  // (without one, a budget of ImageLimits::MaxPixels). Raises EInvalidGraphicOperation or
  // EExcessiveSizeError.
  explicit TGIFImage(const TGif& gif, TPictureBudget* budget = nullptr);
  // Shares the strip; the copy starts on frame 1 with its own timing.
  TGIFImage(const TGIFImage& other);
  TGIFImage& operator=(const TGIFImage&) = delete;

  int FrameWidth() const { return FFrameWidth; }
  int FrameHeight() const { return FFrameHeight; }
  int FrameCount() const { return FFrames.Count(); }
  bool IsAnimated() const { return FrameCount() > 1; }
  bool HasTransparency() const { return FHasTransparency; }
  // Passes through the frames in all: 1 without a loop extension, loop count + 1, 0 = endless.
  int LoopLimit() const { return FLoopLimit; }
  int LoopsDone() const { return FLoopsDone; }
  const TgfFrameList& Frames() const { return FFrames; }
  int CurFrame() const { return FCurFrame; }
  bool Animating() const { return FAnimating; }
  int CurDelay() const { return FCurDelay; }
  const TRect& LastRect() const { return FLastRect; }
  // What was drawn moved by dy on the surface (it was scrolled, not drawn again).
  void MoveLastRect(int dy) { FLastRect = Rect(FLastRect.Left, FLastRect.Top + dy, FLastRect.Right, FLastRect.Bottom + dy); }
  bool SharesStrip() const { return FSharesStrip; }
  const TGifStrip& Strip() const { return *FStrip; }

  // Set by the document's drawing: only drawn pictures are animated, drawing needs Visible.
  bool Visible = true;
  bool WasDrawn = false;

  // One tick of the animation timer: moves to the next frame when the current one's delay
  // has passed, and invalidates where the picture was last drawn.
  void CheckTime(TAnimationTarget& control);
  void SetAnimate(bool animate);
  // N above FrameCount gives 1, N at or below 0 gives FrameCount.
  void SetCurrentFrame(int n);
  // Draws the current frame stretched into (x, y, x + w, y + h), through its mask: one copy
  // of its block.
  void Draw(TCanvas& canvas, int x, int y, int w, int h);
  // The current frame with transparent pixels at alpha 0 (what Draw copies).
  const TBitmap& CurrentFrameImage() const { return FStrip->Blocks[FCurFrame - 1]; }

  // The first frame (its transparent pixels black, at alpha 0), and its mask (nullptr without
  // transparency), made on first use.
  const TBitmap& GetBitMap() const { return FStrip->Blocks.front(); }
  const TBitmap& GetMaskedBitmap() const { return GetBitMap(); }
  const TPictureMask* GetMask();

 private:
  int FFrameWidth = 0, FFrameHeight = 0;
  bool FHasTransparency = false;
  int FLoopLimit = 1;
  int FLoopsDone = 1;
  TgfFrameList FFrames;
  int FCurFrame = 1;
  bool FAnimating = false;
  int64_t FLastTick = 0;
  int FCurDelay = 0;
  TRect FLastRect;
  bool FSharesStrip = false;
  std::shared_ptr<const TGifStrip> FStrip;
  std::unique_ptr<TPictureMask> FFirstFrameMask;
};

// Decodes a GIF from the stream's start; nonAnimated := fewer than 2 frames. nullptr on any
// failure. The picture keeps to ImageLimits::MaxPixels while it decodes and to what is left of
// the budget; what it keeps (its strip and frames) stays taken from the budget.
std::unique_ptr<TGIFImage> CreateAGifFromStream(bool& nonAnimated, TStream& stream, TPictureBudget* budget = nullptr);
// The same for a file (a Windows-form path); nullptr when it cannot be read or decoded.
std::unique_ptr<TGIFImage> CreateAGif(const std::string& fileName, bool& nonAnimated, TPictureBudget* budget = nullptr);

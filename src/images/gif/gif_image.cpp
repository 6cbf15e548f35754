// Composing the strip: block k starts as a copy of block k - 1; frame k's opaque pixels are
// written in; its transparent pixels are left alone, except in frame 1, where they become
// transparent black (0). A frame with disposal 2 or 3 in a transparent GIF gives its rectangle
// back to transparency in the next block. Pixels outside the logical screen are skipped;
// indices beyond the colour table show black.
#include "images/gif/gif_image.h"

#include <algorithm>
#include <cstring>

#include "images/gif/gif.h"
#include "images/image_errors.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/picture_budget.h"
#include "platform/streams.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kTransparent = 0;  // black at alpha 0
constexpr int kMinDelayMs = 30;
// A block's bitmap record and the allocator's bookkeeping (at least 32 bytes), besides its
// pixels.
constexpr int64_t kBlockOverheadBytes = sizeof(TBitmap) + 32;

// The frame's rectangle clipped to the logical screen.
TRect ClipToScreen(const TgfFrame& f, int screenWidth, int screenHeight) {
  return TRect{std::min(f.Left, screenWidth), std::min(f.Top, screenHeight),
               std::min(f.Left + f.Width, screenWidth), std::min(f.Top + f.Height, screenHeight)};
}

void FillRect(TBitmap& block, const TRect& r, uint32_t pixel) {
  for (int y = r.Top; y < r.Bottom; ++y) std::fill(block.ScanLine(y) + r.Left, block.ScanLine(y) + r.Right, pixel);
}

// Writes the frame's pixels into block. skip is the index left alone (-1 for none); colors
// already gives the first frame's transparent index its transparent black.
void WriteFrame(TBitmap& block, const TGifImageDescriptor& image, const TRect& r, const uint32_t* colors, int skip) {
  const size_t held = image.Pixels.size();
  for (int y = r.Top; y < r.Bottom; ++y) {
    const size_t rowStart = static_cast<size_t>(y - image.Top) * image.Width;
    const int from = r.Left - image.Left, to = r.Right - image.Left;
    uint32_t* dst = block.ScanLine(y) + image.Left;
    // Indices the data never made are 0.
    const int heldTo = rowStart >= held ? from : static_cast<int>(std::min<size_t>(to, held - rowStart));
    const uint8_t* src = rowStart < held ? image.Pixels.data() + rowStart : nullptr;
    if (skip < 0) {
      for (int x = from; x < heldTo; ++x) dst[x] = colors[src[x]];
      std::fill(dst + std::max(from, heldTo), dst + to, colors[0]);
    } else {
      for (int x = from; x < heldTo; ++x) {
        if (src[x] != skip) dst[x] = colors[src[x]];
      }
      if (skip != 0) std::fill(dst + std::max(from, heldTo), dst + to, colors[0]);
    }
  }
}

}  // namespace

TGIFImage::TGIFImage(const TGif& gif, TPictureBudget* budget) {
  TPictureBudget ownBudget(ImageLimits::MaxPixels);
  TPictureBudget& taken = budget ? *budget : ownBudget;
  FFrameWidth = gif.ScreenWidth();
  FFrameHeight = gif.ScreenHeight();
  if (FFrameWidth == 0 || FFrameHeight == 0) RaiseGifError(19);  // Invalid Bitmap Image
  const int count = gif.ImageCount();
  ImageLimits::Check(FFrameWidth, FFrameHeight, count);
  FHasTransparency = gif.Transparent();
  FLoopLimit = gif.LoopCount() < 0 ? 1 : gif.LoopCount() == 0 ? 0 : gif.LoopCount() + 1;

  const int64_t blockCost = static_cast<int64_t>(FFrameWidth) * FFrameHeight + (kBlockOverheadBytes + 3) / 4;
  auto strip = std::make_shared<TGifStrip>();
  strip->Transparent = FHasTransparency;
  // The frame list grows by doubling: a frame may take twice its record.
  taken.TakeBytes(static_cast<int64_t>(count) * 2 * sizeof(TgfFrame), "GIF frame list");
  strip->Blocks.reserve(count);
  for (int k = 0; k < count; ++k) {
    const TGifImageDescriptor& image = gif.Image(k);
    TgfFrame frame;
    frame.Left = image.Left;
    frame.Top = image.Top;
    frame.Width = image.Width;
    frame.Height = image.Height;
    frame.DelayMs = std::max(kMinDelayMs, gif.ImageDelay(k) * 10);
    frame.Disposal = gif.ImageDisposal(k);

    taken.Take(blockCost, "GIF frame");
    if (k == 0) {
      strip->Blocks.emplace_back(FFrameWidth, FFrameHeight, FHasTransparency ? kTransparent : kOpaqueBlack);
    } else {
      strip->Blocks.push_back(strip->Blocks.back());
      const TgfFrame& previous = FFrames.GetFrame(k);
      if (FHasTransparency && previous.Disposal >= 2) {
        FillRect(strip->Blocks.back(), ClipToScreen(previous, FFrameWidth, FFrameHeight), kTransparent);
      }
    }

    const TGifColorTable& table = gif.ColorTable(image.ColorTableIndex);
    uint32_t colors[256];
    std::fill(colors, colors + 256, kOpaqueBlack);
    for (int i = 0; i < std::min(table.Count(), 256); ++i) colors[i] = ColorToPixel(table.Colors[i]) | kOpaqueBlack;
    const int transparent = gif.ImageTransparentIndex(k);
    int skip = -1;
    if (transparent >= 0 && k == 0) colors[transparent] = kTransparent;
    else skip = transparent;
    const TRect r = ClipToScreen(frame, FFrameWidth, FFrameHeight);
    if (!r.IsEmpty()) WriteFrame(strip->Blocks.back(), image, r, colors, skip);
    FFrames.Add(frame);
  }
  FStrip = std::move(strip);
}

TGIFImage::TGIFImage(const TGIFImage& other)
    : Visible(other.Visible),
      FFrameWidth(other.FFrameWidth),
      FFrameHeight(other.FFrameHeight),
      FHasTransparency(other.FHasTransparency),
      FLoopLimit(other.FLoopLimit),
      FLoopsDone(1),
      FFrames(other.FFrames),
      FCurFrame(1),
      FSharesStrip(true),
      FStrip(other.FStrip) {}

void TGIFImage::CheckTime(TAnimationTarget& control) {
  if (!FAnimating) return;
  const int64_t now = TickCountMs();
  if (now - FLastTick < FCurDelay) return;
  FLastTick = now;
  if (FCurFrame == FrameCount()) {
    if (FLoopLimit > 0 && FLoopsDone >= FLoopLimit) {
      FAnimating = false;  // stays on the last frame
      return;
    }
    ++FLoopsDone;
  }
  FCurFrame = FCurFrame >= FrameCount() ? 1 : FCurFrame + 1;
  control.InvalidateRect(FLastRect, true);
  FCurDelay = std::max(FFrames.GetFrame(FCurFrame).DelayMs, 1);
}

void TGIFImage::SetAnimate(bool animate) {
  if (animate == FAnimating) return;
  FAnimating = animate;
  if (animate && FrameCount() > 1) {
    FCurDelay = std::max(FFrames.GetFrame(FCurFrame).DelayMs, 1);
    FLastTick = TickCountMs();
  }
}

void TGIFImage::SetCurrentFrame(int n) {
  if (n > FrameCount()) n = 1;
  else if (n <= 0) n = FrameCount();
  FCurFrame = n;
}

void TGIFImage::Draw(TCanvas& canvas, int x, int y, int w, int h) {
  FLastRect = Rect(x, y, x + w, y + h);
  if (!Visible || FrameCount() == 0 || w <= 0 || h <= 0) return;
  canvas.StretchDraw(FLastRect, CurrentFrameImage());
}

const TPictureMask* TGIFImage::GetMask() {
  if (!FHasTransparency) return nullptr;
  if (!FFirstFrameMask) {
    const TBitmap& first = GetBitMap();
    FFirstFrameMask = std::make_unique<TPictureMask>(first.Width(), first.Height(), false);
    for (int y = 0; y < first.Height(); ++y) {
      const uint32_t* p = first.ScanLine(y);
      uint8_t* m = FFirstFrameMask->Row(y);
      for (int x = 0; x < first.Width(); ++x) m[x] = (p[x] >> 24) == 0;
    }
  }
  return FFirstFrameMask.get();
}

std::unique_ptr<TGIFImage> CreateAGifFromStream(bool& nonAnimated, TStream& stream, TPictureBudget* budget) {
  // The picture's own budget covers the decoded file and the strip together; only the strip
  // is kept.
  TPictureBudget picture(budget ? std::min(ImageLimits::MaxPixels, budget->Left()) : ImageLimits::MaxPixels);
  try {
    std::unique_ptr<TGIFImage> image;
    {
      TGif gif;
      gif.LoadFromStream(stream, &picture);
      const int64_t decoded = picture.Used();
      image = std::make_unique<TGIFImage>(gif, &picture);
      picture.Give(decoded);
    }
    if (budget) budget->Absorb(picture, true);
    nonAnimated = image->FrameCount() < 2;
    return image;
  } catch (const std::exception&) {
    if (budget) budget->Absorb(picture, false);
    return nullptr;
  }
}

std::unique_ptr<TGIFImage> CreateAGif(const std::string& fileName, bool& nonAnimated, TPictureBudget* budget) {
  try {
    TMemoryStream stream(ReadFileBytes(fileName));
    return CreateAGifFromStream(nonAnimated, stream, budget);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Composing the strip: block k starts as a copy of block k - 1; frame k's opaque pixels are
// written in (black in the mask); its transparent pixels are left alone, except in frame 1,
// where they are black and white in the mask. A frame with disposal 2 or 3 in a transparent
// GIF gives its rectangle back to transparency in the next block. Pixels outside the logical
// screen are skipped; indices beyond the colour table show black.
#include "images/gif/gif_image.h"

#include <algorithm>
#include <cstring>

#include "images/gif/gif.h"
#include "images/image_errors.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/streams.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kMinDelayMs = 30;

// The frame's rectangle clipped to the logical screen.
TRect ClipToScreen(const TgfFrame& f, int screenWidth, int screenHeight) {
  return TRect{std::min(f.Left, screenWidth), std::min(f.Top, screenHeight),
               std::min(f.Left + f.Width, screenWidth), std::min(f.Top + f.Height, screenHeight)};
}

}  // namespace

TGIFImage::TGIFImage(const TGif& gif) {
  FFrameWidth = gif.ScreenWidth();
  FFrameHeight = gif.ScreenHeight();
  if (FFrameWidth == 0 || FFrameHeight == 0) RaiseGifError(19);  // Invalid Bitmap Image
  const int count = gif.ImageCount();
  ImageLimits::Check(FFrameWidth, FFrameHeight, count);
  FHasTransparency = gif.Transparent();
  FLoopLimit = gif.LoopCount() < 0 ? 1 : gif.LoopCount() == 0 ? 0 : gif.LoopCount() + 1;

  auto strip = std::make_shared<TGifStrip>();
  strip->Blocks.reserve(count);
  if (FHasTransparency) strip->MaskBlocks.reserve(count);
  for (int k = 0; k < count; ++k) {
    const TGifImageDescriptor& image = gif.Image(k);
    TgfFrame frame;
    frame.Left = image.Left;
    frame.Top = image.Top;
    frame.Width = image.Width;
    frame.Height = image.Height;
    frame.DelayMs = std::max(kMinDelayMs, gif.ImageDelay(k) * 10);
    frame.Disposal = gif.ImageDisposal(k);

    if (k == 0) {
      strip->Blocks.emplace_back(FFrameWidth, FFrameHeight, kBlack);
      if (FHasTransparency) {
        strip->MaskBlocks.emplace_back(FFrameWidth, FFrameHeight, kWhite);
        strip->MaskBlocks.back().SetMonochrome(true);
      }
    } else {
      strip->Blocks.push_back(strip->Blocks.back());
      if (FHasTransparency) {
        strip->MaskBlocks.push_back(strip->MaskBlocks.back());
        const TgfFrame& previous = FFrames.GetFrame(k);
        if (previous.Disposal >= 2) {
          // Black under white keeps the rule that transparent pixels of the picture are black.
          const TRect r = ClipToScreen(previous, FFrameWidth, FFrameHeight);
          for (int y = r.Top; y < r.Bottom; ++y) {
            std::fill(strip->MaskBlocks.back().ScanLine(y) + r.Left, strip->MaskBlocks.back().ScanLine(y) + r.Right, kWhite);
            std::fill(strip->Blocks.back().ScanLine(y) + r.Left, strip->Blocks.back().ScanLine(y) + r.Right, kBlack);
          }
        }
      }
    }

    TBitmap& block = strip->Blocks.back();
    TBitmap* mask = FHasTransparency ? &strip->MaskBlocks.back() : nullptr;
    const TGifColorTable& table = gif.ColorTable(image.ColorTableIndex);
    uint32_t colors[256];
    for (int i = 0; i < 256; ++i) colors[i] = ColorToPixel(table.Colors[i]);
    const int transparent = gif.ImageTransparentIndex(k);
    const TRect r = ClipToScreen(frame, FFrameWidth, FFrameHeight);
    for (int y = r.Top; !r.IsEmpty() && y < r.Bottom; ++y) {
      const uint8_t* src = image.Pixels.data() + static_cast<size_t>(y - frame.Top) * image.Width;
      uint32_t* dst = block.ScanLine(y) + frame.Left;
      const int from = r.Left - frame.Left, to = r.Right - frame.Left;
      if (!mask) {
        for (int x = from; x < to; ++x) dst[x] = colors[src[x]];
        continue;
      }
      uint32_t* m = mask->ScanLine(y) + frame.Left;
      for (int x = from; x < to; ++x) {
        if (src[x] != transparent) {
          dst[x] = colors[src[x]];
          m[x] = kBlack;
        } else if (k == 0) {
          dst[x] = kBlack;
          m[x] = kWhite;
        }
      }
    }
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

TBitmap TGIFImage::CurrentFrameImage() const {
  TBitmap image = FStrip->Blocks[FCurFrame - 1];
  if (FStrip->HasMask()) {
    const TBitmap& mask = FStrip->MaskBlocks[FCurFrame - 1];
    uint32_t* p = image.Bits();
    const uint32_t* m = mask.Bits();
    const size_t n = static_cast<size_t>(image.Width()) * image.Height();
    for (size_t i = 0; i < n; ++i) {
      if (m[i] == kWhite) p[i] = 0;
    }
  }
  return image;
}

void TGIFImage::Draw(TCanvas& canvas, int x, int y, int w, int h) {
  FLastRect = Rect(x, y, x + w, y + h);
  if (!Visible || FrameCount() == 0 || w <= 0 || h <= 0) return;
  const TBitmap frame = CurrentFrameImage();
  if (w == FFrameWidth && h == FFrameHeight) {
    canvas.Draw(x, y, frame);
    return;
  }
  // Nearest-neighbour stretch, as the block copy of the platform does; a stretch past the
  // picture limits is not drawn.
  if (w > ImageLimits::MaxSide || h > ImageLimits::MaxSide ||
      static_cast<int64_t>(w) * h > ImageLimits::MaxPixels) {
    return;
  }
  TBitmap stretched(w, h, 0);
  for (int row = 0; row < h; ++row) {
    const uint32_t* src = frame.ScanLine(static_cast<int>(static_cast<int64_t>(row) * FFrameHeight / h));
    uint32_t* dst = stretched.ScanLine(row);
    for (int col = 0; col < w; ++col) dst[col] = src[static_cast<int64_t>(col) * FFrameWidth / w];
  }
  canvas.Draw(x, y, stretched);
}

const TBitmap& TGIFImage::GetBitMap() {
  if (!FFirstFrameBmp) {
    FFirstFrameBmp = std::make_unique<TBitmap>(FStrip->Blocks.front());
    if (FStrip->HasMask()) FFirstFrameMask = std::make_unique<TBitmap>(FStrip->MaskBlocks.front());
  }
  return *FFirstFrameBmp;
}

const TBitmap* TGIFImage::GetMask() {
  if (!FHasTransparency) return nullptr;
  GetBitMap();
  return FFirstFrameMask.get();
}

std::unique_ptr<TGIFImage> CreateAGifFromStream(bool& nonAnimated, TStream& stream) {
  try {
    TGif gif;
    gif.LoadFromStream(stream);
    auto image = std::make_unique<TGIFImage>(gif);
    nonAnimated = image->FrameCount() < 2;
    return image;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<TGIFImage> CreateAGif(const std::string& fileName, bool& nonAnimated) {
  try {
    TMemoryStream stream(ReadFileBytes(fileName));
    return CreateAGifFromStream(nonAnimated, stream);
  } catch (const std::exception&) {
    return nullptr;
  }
}

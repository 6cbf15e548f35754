// PNG decoding. Chunks are processed in file order: gAMA builds the correction table, the
// (joined) IDAT is inflated whole into a buffer of exactly the size IHDR's rows need (streamed
// instead when the stream is not exactly that long), each row is unfiltered in place against
// the row above it and converted straight into the bitmap. Grey and indexed images
// go through a 256-entry colour table (grey ramp or palette, gamma applied); RGB samples go
// through the gamma table. Indices beyond the palette show black.
#include "images/png/png_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/inflate.h"
#include "platform/picture_budget.h"
#include "platform/streams.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
using Color = TPngColorType;

int Channels(TPngColorType colorType) {
  switch (colorType) {
    case Color::Grey: return 1;
    case Color::Rgb: return 3;
    case Color::Indexed: return 1;
    case Color::GreyAlpha: return 2;
    case Color::Rgba: return 4;
  }
  return 0;
}

bool DepthAllowed(TPngColorType colorType, int depth) {
  switch (colorType) {
    case Color::Grey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case Color::Indexed: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default: return depth == 8 || depth == 16;
  }
}

// Paeth's predictor for whole pixels of Bpp bytes: the byte chains of one pixel are
// independent, so they run side by side.
template <size_t Bpp>
void UnfilterPaeth(uint8_t* row, const uint8_t* prior, size_t length) {
  for (size_t i = 0; i < Bpp && i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
  for (size_t i = Bpp; i + Bpp <= length; i += Bpp) {
    for (size_t k = 0; k < Bpp; ++k) {
      const int a = row[i + k - Bpp], b = prior[i + k], c = prior[i + k - Bpp];
      const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
      const int bc = pb <= pc ? b : c;
      row[i + k] = static_cast<uint8_t>(row[i + k] + ((pa <= pb && pa <= pc) ? a : bc));
    }
  }
}

template <size_t Bpp>
void UnfilterAverage(uint8_t* row, const uint8_t* prior, size_t length) {
  for (size_t i = 0; i < Bpp && i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + (prior[i] >> 1));
  for (size_t i = Bpp; i + Bpp <= length; i += Bpp) {
    for (size_t k = 0; k < Bpp; ++k) row[i + k] = static_cast<uint8_t>(row[i + k] + ((row[i + k - Bpp] + prior[i + k]) >> 1));
  }
}

// Reverses one row's filter in place; prior is the unfiltered row above (zeros for the first).
void Unfilter(int type, uint8_t* row, const uint8_t* prior, size_t length, size_t bpp) {
  // Rows of whole 3- and 4-byte pixels take the unrolled forms.
  if (type == 4 && bpp == 3 && length % 3 == 0) return UnfilterPaeth<3>(row, prior, length);
  if (type == 4 && bpp == 4 && length % 4 == 0) return UnfilterPaeth<4>(row, prior, length);
  if (type == 3 && bpp == 3 && length % 3 == 0) return UnfilterAverage<3>(row, prior, length);
  if (type == 3 && bpp == 4 && length % 4 == 0) return UnfilterAverage<4>(row, prior, length);
  switch (type) {
    case 0: return;
    case 1:
      for (size_t i = bpp; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
      return;
    case 2:
      for (size_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      return;
    case 3:
      for (size_t i = 0; i < bpp && i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + (prior[i] >> 1));
      for (size_t i = bpp; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + prior[i]) >> 1));
      return;
    case 4:
      for (size_t i = 0; i < bpp && i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      for (size_t i = bpp; i < length; ++i) {
        const int a = row[i - bpp], b = prior[i], c = prior[i - bpp];
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        // Written to compile without branches: the choice is data-dependent and unpredictable.
        const int bc = pb <= pc ? b : c;
        const int predictor = (pa <= pb && pa <= pc) ? a : bc;
        row[i] = static_cast<uint8_t>(row[i] + predictor);
      }
      return;
  }
  RaisePngError(png_message::kUnknownFilter);
}

constexpr double kScreenGamma = 2.2;
constexpr double kGammaTolerance = 0.05;

// Turns count pixels of one unfiltered row into 0xAARRGGBB.
struct RowConverter {
  TPngColorType colorType = Color::Grey;
  int depth = 0;
  uint32_t table[256];  // grey and indexed images
  uint8_t gamma[256];
  bool hasGamma = false;

  uint32_t Rgb(int r, int g, int b) const {
    if (hasGamma) return kOpaque | gamma[r] << 16 | gamma[g] << 8 | gamma[b];
    return kOpaque | r << 16 | g << 8 | b;
  }

  void Convert(const uint8_t* in, int count, uint32_t* out) const {
    switch (colorType) {
      case Color::Grey:
      case Color::Indexed:
        if (depth < 8) {
          const int perByte = 8 / depth, mask = (1 << depth) - 1;
          for (int i = 0; i < count; ++i) {
            const int shift = 8 - depth * (i % perByte + 1);
            out[i] = table[(in[i / perByte] >> shift) & mask];
          }
        } else {
          const int step = depth / 8;
          for (int i = 0; i < count; ++i) out[i] = table[in[i * step]];
        }
        return;
      case Color::GreyAlpha: {
        const int step = depth / 4, sample = depth / 8;
        for (int i = 0; i < count; ++i)
          out[i] = (table[in[i * step]] & 0xFFFFFFu) | static_cast<uint32_t>(in[i * step + sample]) << 24;
        return;
      }
      case Color::Rgb:
      case Color::Rgba: {
        const int step = Channels(colorType) * depth / 8, sample = depth / 8;
        if (!hasGamma && step == 3) {
          for (int i = 0; i < count; ++i, in += 3) out[i] = kOpaque | in[0] << 16 | in[1] << 8 | in[2];
        } else if (!hasGamma && step == 4) {
          for (int i = 0; i < count; ++i, in += 4)
            out[i] = static_cast<uint32_t>(in[3]) << 24 | in[0] << 16 | in[1] << 8 | in[2];
        } else if (colorType == Color::Rgba) {
          for (int i = 0; i < count; ++i, in += step)
            out[i] = (Rgb(in[0], in[sample], in[2 * sample]) & 0xFFFFFFu) | static_cast<uint32_t>(in[3 * sample]) << 24;
        } else {
          for (int i = 0; i < count; ++i, in += step) out[i] = Rgb(in[0], in[sample], in[2 * sample]);
        }
        return;
      }
    }
  }

  // Palette index of pixel i (indexed images).
  int Index(const uint8_t* in, int i) const {
    if (depth == 8) return in[i];
    const int perByte = 8 / depth;
    return (in[i / perByte] >> (8 - depth * (i % perByte + 1))) & ((1 << depth) - 1);
  }
};

}  // namespace

void TPNGImage::LoadFromStream(TStream& stream, TPictureBudget* budget) {
  std::vector<uint8_t> bytes(stream.Remaining());
  stream.ReadBuffer(bytes.data(), bytes.size());
  LoadFromBytes(bytes.data(), bytes.size(), budget);
}

void TPNGImage::LoadFromBytes(const uint8_t* data, size_t size, TPictureBudget* budget) {
  FChunks.clear();
  FHeader = nullptr;
  FMask = TPictureMask();
  Clear();
  // The picture's own budget covers decoding; what the picture keeps is then taken from the
  // caller's.
  TPictureBudget picture(budget ? std::min(ImageLimits::MaxPixels, budget->Left()) : ImageLimits::MaxPixels);
  try {
    Load(data, size, picture);
  } catch (...) {
    if (budget) budget->Absorb(picture, false);
    throw;
  }
  if (budget) budget->Absorb(picture, true);
}

void TPNGImage::Load(const uint8_t* data, size_t size, TPictureBudget& picture) {
  FChunks = ReadPngChunks(data, size);
  if (FChunks.empty() || !dynamic_cast<TChunkIHDR*>(FChunks.front().get())) RaisePngError(png_message::kNoIhdr);
  const TChunkIDAT* idat = nullptr;
  for (const auto& chunk : FChunks) {
    if (!idat) idat = dynamic_cast<const TChunkIDAT*>(chunk.get());
  }
  if (!idat) RaisePngError(png_message::kNoIdat);

  uint8_t gamma[256];
  bool hasGamma = false;
  const TChunkPLTE* plte = nullptr;
  for (const auto& chunk : FChunks) {
    if (auto* ihdr = dynamic_cast<TChunkIHDR*>(chunk.get())) {
      if (FHeader) continue;  // a second IHDR changes nothing
      ihdr->Parse();
      if (!Channels(ihdr->ColorType)) RaisePngError(png_message::kUnknownColorType);
      if (!DepthAllowed(ihdr->ColorType, ihdr->BitDepth)) RaisePngError(png_message::kInvalidBitDepth);
      if (ihdr->CompressionMethod != 0) RaisePngError(png_message::kUnknownCompression);
      if (ihdr->FilterMethod != 0) RaisePngError(png_message::kUnknownFilter);
      if (ihdr->InterlaceMethod > 1) RaisePngError(png_message::kUnknownInterlace);
      ImageLimits::Check(ihdr->Width, ihdr->Height);
      FHeader = ihdr;
    } else if (auto* gama = dynamic_cast<const TChunkGAMA*>(chunk.get())) {
      // A gamma of 0 has no meaning; such a chunk is ignored. So is one within a few percent of
      // the screen's own (1/2.2, the value most files carry): it changes no colour a reader
      // could tell, and pictures drawn for the screen keep their exact colours.
      const double exponent = 1.0 / (gama->Gamma() / 100000.0 * kScreenGamma);
      if (gama->Gamma() == 0 || std::fabs(exponent - 1.0) <= kGammaTolerance) continue;
      for (int i = 0; i < 256; ++i) gamma[i] = static_cast<uint8_t>(std::lround(255.0 * std::pow(i / 255.0, exponent)));
      hasGamma = true;
    } else if (auto* p = dynamic_cast<const TChunkPLTE*>(chunk.get())) {
      if (p->Data.size() % 3 != 0 || p->Data.size() > 768) RaisePngError(png_message::kInvalidPalette);
      plte = p;
    } else if (chunk.get() == idat) {
      if (FHeader->ColorType == Color::Indexed && !plte) RaisePngError(png_message::kNoPalette);
      Decode(*idat, plte ? plte->Data.data() : nullptr, plte ? plte->Count() : 0, hasGamma ? gamma : nullptr, picture);
    }
  }
}

void TPNGImage::Decode(const TChunkIDAT& idat, const uint8_t* palette, int paletteCount, const uint8_t* gamma,
                       TPictureBudget& budget) {
  const TChunkIHDR& h = *FHeader;
  const int width = static_cast<int>(h.Width), height = static_cast<int>(h.Height);
  RowConverter converter;
  converter.colorType = h.ColorType;
  converter.depth = h.BitDepth;
  converter.hasGamma = gamma != nullptr;
  for (int i = 0; i < 256; ++i) converter.gamma[i] = gamma ? gamma[i] : static_cast<uint8_t>(i);
  for (uint32_t& entry : converter.table) entry = kOpaque;
  if (h.ColorType == Color::Indexed) {
    // Entries past 2^depth can never be used.
    const int count = std::min(paletteCount, 1 << h.BitDepth);
    for (int i = 0; i < count; ++i) {
      const uint8_t* e = palette + i * 3;
      converter.table[i] = kOpaque | converter.gamma[e[0]] << 16 | converter.gamma[e[1]] << 8 | converter.gamma[e[2]];
    }
  } else if (h.ColorType == Color::Grey || h.ColorType == Color::GreyAlpha) {
    const int entries = h.BitDepth >= 8 ? 256 : 1 << h.BitDepth;
    for (int i = 0; i < entries; ++i) {
      const int grey = converter.gamma[(i * 255 * 2 + (entries - 1)) / (2 * (entries - 1))];
      converter.table[i] = kOpaque | grey << 16 | grey << 8 | grey;
    }
  }

  // The passes: one for plain images, Adam7's seven for interlaced ones. A pass without
  // columns or rows has no data.
  struct Pass {
    int sx, sy, dx, dy, count;
    size_t length;  // bytes a row, without the filter byte
  };
  static constexpr int kStartX[7] = {0, 4, 0, 2, 0, 1, 0}, kStartY[7] = {0, 0, 4, 0, 2, 0, 1};
  static constexpr int kStepX[7] = {8, 8, 4, 4, 2, 2, 1}, kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
  const size_t bitsPerPixel = static_cast<size_t>(Channels(h.ColorType)) * h.BitDepth;
  const size_t bpp = bitsPerPixel >= 8 ? bitsPerPixel / 8 : 1;
  std::vector<Pass> passes;
  uint64_t rawSize = 0;
  for (int p = 0; p < (h.InterlaceMethod ? 7 : 1); ++p) {
    Pass pass{0, 0, 1, 1, width, 0};
    if (h.InterlaceMethod) pass = {kStartX[p], kStartY[p], kStepX[p], kStepY[p], 0, 0};
    if (pass.sx >= width || pass.sy >= height) continue;
    pass.count = (width - pass.sx + pass.dx - 1) / pass.dx;
    pass.length = (static_cast<size_t>(pass.count) * bitsPerPixel + 7) / 8;
    rawSize += (pass.length + 1) * static_cast<uint64_t>((height - pass.sy + pass.dy - 1) / pass.dy);
    passes.push_back(pass);
  }
  // Deflate cannot make that much from so little: the rows are not all there.
  if (rawSize > static_cast<uint64_t>(idat.Data.size()) * kMaxInflateRatio) RaisePngError(png_message::kCorrupted);

  const bool wantMask = FMaskIndex >= 0 && h.ColorType == Color::Indexed;
  budget.Take(static_cast<int64_t>(width) * height, "bitmap");
  if (wantMask) budget.TakeBytes(static_cast<int64_t>(width) * height, "mask");
  // Rows of at most 4 bytes a pixel are inflated into the end of the bitmap's own memory and
  // converted forward: row y's pixels end before row y + 1's data begins. Other images inflate
  // into a buffer of their own.
  const bool inPlace = !h.InterlaceMethod && bitsPerPixel <= 32;
  const size_t pixelBytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
  const size_t extraBytes = inPlace ? (rawSize > pixelBytes ? rawSize - pixelBytes : 0) : rawSize;
  budget.TakeBytes(static_cast<int64_t>(extraBytes), "PNG image data");
  std::unique_ptr<uint8_t[]> ownRaw;
  uint8_t* raw;
  if (inPlace) {
    SetSizeForOverwrite(width, height, extraBytes);
    raw = reinterpret_cast<uint8_t*>(Bits()) + BytesWithScratch() - rawSize;
  } else {
    SetSize(width, height);
    ownRaw.reset(new uint8_t[rawSize]);
    raw = ownRaw.get();
  }
  if (!InflateWhole(idat.Data.data(), idat.Data.size(), raw, rawSize)) {
    // Longer than the rows (the rest is never read), or broken: streaming tells which.
    TInflater inflater(idat.Data.data(), idat.Data.size());
    size_t got = 0;
    inflater.Read(raw, rawSize, got);
    if (got != rawSize) {
      Clear();
      RaisePngError(png_message::kCorrupted);
    }
  }

  if (wantMask) FMask = TPictureMask(width, height, false);
  std::vector<uint32_t> pixels(h.InterlaceMethod ? width : 0);
  size_t longest = 0;
  for (const Pass& pass : passes) longest = std::max(longest, pass.length);
  // The unfiltered row above, kept aside: in place, its data is overwritten by its pixels.
  std::vector<uint8_t> above(longest + 1);
  uint8_t* row = raw;
  for (const Pass& pass : passes) {
    std::fill(above.begin(), above.end(), 0);
    for (int y = pass.sy; y < height; y += pass.dy) {
      if (row[0] > 4) {
        Clear();
        RaisePngError(png_message::kUnknownFilter);
      }
      Unfilter(row[0], row + 1, above.data() + 1, pass.length, bpp);
      std::memcpy(above.data() + 1, row + 1, pass.length);
      const uint8_t* samples = above.data() + 1;
      uint32_t* out = ScanLine(y);
      if (pass.dx == 1) {
        converter.Convert(samples, pass.count, out);
      } else {
        converter.Convert(samples, pass.count, pixels.data());
        for (int i = 0; i < pass.count; ++i) out[pass.sx + i * pass.dx] = pixels[i];
      }
      if (wantMask) {
        uint8_t* m = FMask.Row(y);
        for (int i = 0; i < pass.count; ++i) {
          if (converter.Index(samples, i) == FMaskIndex) m[pass.sx + i * pass.dx] = 1;
        }
      }
      row += pass.length + 1;
    }
  }
  if (inPlace) DropScratch();
  ownRaw.reset();
  budget.GiveBytes(static_cast<int64_t>(extraBytes));
}

// PNG decoding. Chunks are processed in file order: gAMA builds the correction table, the
// (joined) IDAT is inflated one filtered row at a time, each row unfiltered against the row
// above it in the same pass and converted straight into the bitmap. Grey and indexed images
// go through a 256-entry colour table (grey ramp or palette, gamma applied); RGB samples go
// through the gamma table. Indices beyond the palette show black.
#include "images/png/png_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/inflate.h"
#include "platform/streams.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

int Channels(int colorType) {
  switch (colorType) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
  }
  return 0;
}

bool DepthAllowed(int colorType, int depth) {
  switch (colorType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default: return depth == 8 || depth == 16;
  }
}

// Reverses one row's filter in place; prior is the unfiltered row above (zeros for the first).
void Unfilter(int type, uint8_t* row, const uint8_t* prior, size_t length, size_t bpp) {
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

// Turns count pixels of one unfiltered row into 0xAARRGGBB.
struct RowConverter {
  int colorType = 0;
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
      case 0:
      case 3:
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
      case 4: {
        const int step = depth / 4;
        for (int i = 0; i < count; ++i) out[i] = table[in[i * step]];
        return;
      }
      case 2:
      case 6: {
        const int step = Channels(colorType) * depth / 8, sample = depth / 8;
        if (!hasGamma && step == 3) {
          for (int i = 0; i < count; ++i, in += 3) out[i] = kOpaque | in[0] << 16 | in[1] << 8 | in[2];
        } else if (!hasGamma && step == 4) {
          for (int i = 0; i < count; ++i, in += 4) out[i] = kOpaque | in[0] << 16 | in[1] << 8 | in[2];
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

void TPNGImage::LoadFromStream(TStream& stream) {
  std::vector<uint8_t> bytes(stream.Remaining());
  stream.ReadBuffer(bytes.data(), bytes.size());
  LoadFromBytes(bytes.data(), bytes.size());
}

void TPNGImage::LoadFromBytes(const uint8_t* data, size_t size) {
  FChunks.clear();
  FHeader = nullptr;
  FMask.Clear();
  Clear();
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
      // A gamma of 0 has no meaning; such a chunk is ignored.
      if (gama->Gamma() == 0) continue;
      const double exponent = 1.0 / (gama->Gamma() / 100000.0 * 2.2);
      for (int i = 0; i < 256; ++i) gamma[i] = static_cast<uint8_t>(std::lround(255.0 * std::pow(i / 255.0, exponent)));
      hasGamma = true;
    } else if (auto* p = dynamic_cast<const TChunkPLTE*>(chunk.get())) {
      if (p->Data.size() % 3 != 0 || p->Data.size() > 768) RaisePngError(png_message::kInvalidPalette);
      plte = p;
    } else if (chunk.get() == idat) {
      if (FHeader->ColorType == 3 && !plte) RaisePngError(png_message::kNoPalette);
      Decode(*idat, plte ? plte->Data.data() : nullptr, plte ? plte->Count() : 0, hasGamma ? gamma : nullptr);
    }
  }
}

void TPNGImage::Decode(const TChunkIDAT& idat, const uint8_t* palette, int paletteCount, const uint8_t* gamma) {
  const TChunkIHDR& h = *FHeader;
  const int width = static_cast<int>(h.Width), height = static_cast<int>(h.Height);
  RowConverter converter;
  converter.colorType = h.ColorType;
  converter.depth = h.BitDepth;
  converter.hasGamma = gamma != nullptr;
  for (int i = 0; i < 256; ++i) converter.gamma[i] = gamma ? gamma[i] : static_cast<uint8_t>(i);
  for (uint32_t& entry : converter.table) entry = kOpaque;
  if (h.ColorType == 3) {
    // Entries past 2^depth can never be used.
    const int count = std::min(paletteCount, 1 << h.BitDepth);
    for (int i = 0; i < count; ++i) {
      const uint8_t* e = palette + i * 3;
      converter.table[i] = kOpaque | converter.gamma[e[0]] << 16 | converter.gamma[e[1]] << 8 | converter.gamma[e[2]];
    }
  } else if (h.ColorType == 0 || h.ColorType == 4) {
    const int entries = h.BitDepth >= 8 ? 256 : 1 << h.BitDepth;
    for (int i = 0; i < entries; ++i) {
      const int grey = converter.gamma[(i * 255 * 2 + (entries - 1)) / (2 * (entries - 1))];
      converter.table[i] = kOpaque | grey << 16 | grey << 8 | grey;
    }
  }

  SetSize(width, height);
  const bool wantMask = FMaskIndex >= 0 && h.ColorType == 3;
  if (wantMask) {
    FMask.SetSize(width, height, kOpaque);
    FMask.SetMonochrome(true);
  }
  const size_t bitsPerPixel = static_cast<size_t>(Channels(h.ColorType)) * h.BitDepth;
  const size_t bpp = bitsPerPixel >= 8 ? bitsPerPixel / 8 : 1;
  const size_t maxRow = (static_cast<size_t>(width) * bitsPerPixel + 7) / 8;
  std::vector<uint8_t> rows(2 * (maxRow + 1));
  std::vector<uint32_t> pixels(h.InterlaceMethod ? width : 0);
  TInflater inflater(idat.Data.data(), idat.Data.size());

  static constexpr int kStartX[7] = {0, 4, 0, 2, 0, 1, 0}, kStartY[7] = {0, 0, 4, 0, 2, 0, 1};
  static constexpr int kStepX[7] = {8, 8, 4, 4, 2, 2, 1}, kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
  const int passes = h.InterlaceMethod ? 7 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int sx = h.InterlaceMethod ? kStartX[pass] : 0, sy = h.InterlaceMethod ? kStartY[pass] : 0;
    const int dx = h.InterlaceMethod ? kStepX[pass] : 1, dy = h.InterlaceMethod ? kStepY[pass] : 1;
    if (sx >= width || sy >= height) continue;  // a pass without columns or rows has no data
    const int count = (width - sx + dx - 1) / dx;
    const size_t length = (static_cast<size_t>(count) * bitsPerPixel + 7) / 8;
    uint8_t* current = rows.data();
    uint8_t* prior = rows.data() + maxRow + 1;
    std::memset(prior, 0, length + 1);
    for (int y = sy; y < height; y += dy) {
      size_t got = 0;
      inflater.Read(current, length + 1, got);
      if (got != length + 1) RaisePngError(png_message::kCorrupted);
      if (current[0] > 4) RaisePngError(png_message::kUnknownFilter);
      Unfilter(current[0], current + 1, prior + 1, length, bpp);
      uint32_t* out = ScanLine(y);
      if (dx == 1) {
        converter.Convert(current + 1, count, out);
      } else {
        converter.Convert(current + 1, count, pixels.data());
        for (int i = 0; i < count; ++i) out[sx + i * dx] = pixels[i];
      }
      if (wantMask) {
        uint32_t* m = FMask.ScanLine(y);
        for (int i = 0; i < count; ++i) {
          if (converter.Index(current + 1, i) == FMaskIndex) m[sx + i * dx] = 0xFFFFFFFFu;
        }
      }
      std::swap(current, prior);
    }
  }
}

/*
 * Turns the bytes of a BMP, PNG or JPEG into a bitmap and, where asked for or found, a
 * transparency mask. The stream function picks a reader by the leading bytes, decodes under a
 * budget of its own, builds the mask from a palette entry or the lower-left pixel, and settles
 * with the caller's budget at the end. A std::exception on the way becomes nullptr.
 * HideMaskedPixels is a separate step, not run here, that writes a mask into a picture's alpha.
 */
#include "images/image_loading.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "images/png/png_chunks.h"
#include "images/png/png_image.h"
#include "images/screen_colors.h"
#include "platform/errors.h"
#include "platform/jpeg_reader.h"
#include "platform/picture_budget.h"
#include "platform/streams.h"

ImageType KindOfImage(const uint8_t* start, size_t size) {
  // Needs a fifth byte to tell the versions apart: '9' gives Gif89, anything else after "GIF8"
  // gives Gif.
  if (size >= 5 && std::memcmp(start, "GIF8", 4) == 0) return start[4] == '9' ? ImageType::Gif89 : ImageType::Gif;
  if (size >= 2 && start[0] == 'B' && start[1] == 'M') return ImageType::Bmp;
  if (size >= 4 && start[0] == 0x89 && start[1] == 0x50 && start[2] == 0x4E && start[3] == 0x47) return ImageType::Png;
  if (size >= 2 && start[0] == 0xFF && start[1] == 0xD8) return ImageType::Jpg;
  return ImageType::NoImage;
}

bool FindPngTransparentEntry(const uint8_t* data, size_t size, int& index, TColor& color) {
  // Starts past the 8-byte signature, which is not checked here.
  size_t pos = 8;
  int colorType = -1;
  const uint8_t* palette = nullptr;
  size_t paletteEntries = 0;
  while (pos + 8 <= size) {
    const uint32_t length = PngNumber(data + pos);
    const uint8_t* type = data + pos + 4;
    const uint8_t* body = data + pos + 8;
    // The loop condition keeps size - pos - 8 from wrapping below zero, so a huge length is caught
    // here without overflow.
    if (length > size - pos - 8) return false;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length < 13) return false;
      colorType = body[9];
      // An RGB file passes this test but still ends in false, since the tRNS branch accepts
      // indexed colour only.
      if (colorType != static_cast<int>(TPngColorType::Rgb) && colorType != static_cast<int>(TPngColorType::Indexed)) {
        return false;
      }
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      palette = body;
      paletteEntries = length / 3;
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      // colorType is still -1 when no IHDR came first, so such a file is refused here too. A tRNS
      // ahead of PLTE finds paletteEntries at 0 and also gives false.
      if (colorType != static_cast<int>(TPngColorType::Indexed)) return false;
      // Entries past the palette have no colour to make transparent.
      for (size_t i = 0; i < length && i < paletteEntries; ++i) {
        if (body[i] == 0) {
          index = static_cast<int>(i);
          // TColor keeps red in the low byte: palette bytes FF 80 00 become 0x0080FF.
          color = palette[i * 3] | palette[i * 3 + 1] << 8 | palette[i * 3 + 2] << 16;
          return true;
        }
      }
      return false;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      return false;
    }
    // The 4 CRC bytes must be present too, which keeps pos within size after the step. A 13-byte
    // IHDR at 8 moves pos to 33.
    if (size - pos - 8 - length < 4) return false;
    pos += 12 + static_cast<size_t>(length);
  }
  return false;
}

std::unique_ptr<TPictureMask> GetImageMask(const TBitmap& image, bool colorValid, TColor color) {
  if (image.Empty()) return nullptr;
  // Alpha is cut from both sides of the comparison, so only the colour decides.
  const uint32_t key = colorValid ? ColorToPixel(color) & 0xFFFFFF : image.Pixel(0, image.Height() - 1) & 0xFFFFFF;
  auto mask = std::make_unique<TPictureMask>(image.Width(), image.Height(), false);
  for (int y = 0; y < image.Height(); ++y) {
    const uint32_t* p = image.ScanLine(y);
    uint8_t* m = mask->Row(y);
    for (int x = 0; x < image.Width(); ++x) m[x] = (p[x] & 0xFFFFFF) == key;
  }
  return mask;
}

std::unique_ptr<TBitmap> GetImageAndMaskFromStream(TStream& stream, Transparency& transparent,
                                                   std::unique_ptr<TPictureMask>& mask, TPictureBudget* budget) {
  mask.reset();
  // The picture decodes under its own budget; what it keeps is then taken from the caller's.
  TPictureBudget picture(budget ? std::min(ImageLimits::MaxPixels, budget->Left()) : ImageLimits::MaxPixels);
  try {
    if (stream.Size() <= 19) return nullptr;
    std::vector<uint8_t> bytes(stream.Size());
    stream.SetPosition(0);
    // Read may deliver fewer bytes than asked for; the readers must see only what arrived.
    bytes.resize(stream.Read(bytes.data(), bytes.size()));
    stream.SetPosition(0);
    auto bitmap = std::make_unique<TBitmap>();
    switch (KindOfImage(bytes.data(), bytes.size())) {
      case ImageType::Jpg:
        // Overrides the caller's request, so LLCorner has no effect on a JPEG.
        transparent = Transparency::NotTransp;
        ReadJpeg(bytes.data(), bytes.size(), *bitmap, picture);
        break;
      case ImageType::Png: {
        int index = -1;
        TColor color = 0;
        // Without a transparent entry the caller's value stays, so an LLCorner request still
        // applies to a PNG.
        if (FindPngTransparentEntry(bytes.data(), bytes.size(), index, color)) transparent = Transparency::TPng;
        TPNGImage png;
        // The mask follows the palette index rather than its colour, so that an opaque entry
        // of the same colour stays opaque and gamma correction cannot hide the transparency.
        if (transparent == Transparency::TPng) png.SetMaskIndex(index);
        png.LoadFromBytes(bytes.data(), bytes.size(), &picture);
        // The mask is taken out of png before its bitmap part is moved away below.
        if (transparent == Transparency::TPng && !png.Mask().Empty()) mask = std::make_unique<TPictureMask>(png.TakeMask());
        *bitmap = std::move(static_cast<TBitmap&>(png));
        break;
      }
      case ImageType::Bmp:
        bitmap->LoadFromBytes(bytes.data(), bytes.size(), &picture);
        break;
      default:
        return nullptr;
    }
    if (transparent == Transparency::LLCorner) {
      // One byte a pixel, charged before the mask is allocated: a 100 x 50 picture takes 5000
      // bytes.
      picture.TakeBytes(static_cast<int64_t>(bitmap->Width()) * bitmap->Height(), "mask");
      mask = GetImageMask(*bitmap, false, clBlack);
    } else if (transparent == Transparency::TPng) {
      if (!mask) {
        // The decoder left no mask, so the picture is reported as opaque rather than TPng with a
        // null mask.
        transparent = Transparency::NotTransp;
      } else {
        uint32_t* p = bitmap->Bits();
        const uint8_t* m = mask->Bytes();
        const size_t n = static_cast<size_t>(bitmap->Width()) * bitmap->Height();
        for (size_t i = 0; i < n; ++i) {
          // Black with full alpha; the transparency itself lives only in the mask at this point.
          if (m[i]) p[i] = 0xFF000000u;
        }
      }
    }
    // Runs after the corner mask is made, so the key colour is compared with the pixels as
    // decoded.
    ConvertToScreen(*bitmap);
    if (budget) budget->Absorb(picture, true);
    return bitmap;
  } catch (const std::exception&) {
    // The failure may come after transparent was set to TPng or a mask was made. The mask is
    // cleared, but transparent keeps its changed value, so it means nothing beside a nullptr
    // result.
    if (budget) budget->Absorb(picture, false);
    mask.reset();
    return nullptr;
  }
}

std::unique_ptr<TBitmap> GetImageAndMaskFromFile(const std::string& fileName, Transparency& transparent,
                                                 std::unique_ptr<TPictureMask>& mask, TPictureBudget* budget) {
  mask.reset();
  try {
    // Decoding errors are already handled inside the stream function; this try is chiefly for a
    // failing file read, which leaves transparent untouched.
    TMemoryStream stream(ReadFileBytes(fileName));
    return GetImageAndMaskFromStream(stream, transparent, mask, budget);
  } catch (const std::exception&) {
    return nullptr;
  }
}

void HideMaskedPixels(TBitmap& picture, const TPictureMask& mask) {
  // One index runs over both buffers below, so differing sizes would read or write out of bounds.
  // The picture is then left as it is.
  if (mask.Width() != picture.Width() || mask.Height() != picture.Height()) return;
  uint32_t* p = picture.Bits();
  const uint8_t* m = mask.Bytes();
  const size_t n = static_cast<size_t>(picture.Width()) * picture.Height();
  for (size_t i = 0; i < n; ++i) {
    // Clears alpha only: 0xFF123456 becomes 0x00123456.
    if (m[i]) p[i] &= 0x00FFFFFFu;
  }
}

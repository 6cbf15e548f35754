// GIF reading. Blocks follow the screen descriptor until the trailer, a zero byte or the end
// of the data; extensions read before an image belong to it. Image data goes through the LZW
// decoder into an index buffer no longer than the data can fill; interlaced rows are put back
// in display order.
#include "images/gif/gif.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "images/gif/lzw.h"
#include "images/image_errors.h"
#include "platform/ascii.h"
#include "platform/bitmap.h"
#include "platform/picture_budget.h"
#include "platform/streams.h"

namespace {

// Indexed by error number, so the order is fixed: GifError and the bound in GifErrorMessage both
// rely on these positions.
constexpr const char* kMessages[] = {
    "no error",
    "Invalid GIF Signature Code",
    "No Local or Global Color Table for Image",
    "Unknown Graphics Extension Type",
    "Unknown Graphics Operation Code",
    "Invalid Extension Block Size",
    "",  // 6: the text given
    "Invalid Extension Block Terminator",
    "Invalid Integer Size",
    "No GIF Terminator Found",
    "Extension Block Out-Of-Order With Image Data",
    "Invalid Image Descriptor Index",
    "Invalid LZW Code Size",
    "Invalid LZW Data Format",
    "LZW Code Overflow",
    "Value Out Of Range",
    "NIL Pointer assigned",
    "Invalid Color Table Size",
    "No Image Description",
    "Invalid Bitmap Image",
    "Invalid Color Table Index",
    "Invalid Interlace Pass",
    "Invalid Bitmap",
    "Too Many Colors In Bitmap",
    "Unexpected end of file",
    "next message",
};

// Each value is the position of its message in kMessages; only kText is replaced by the caller's
// own text.
enum GifError {
  kSignature = 1, kNoColorTable = 2, kUnknownBlock = 4, kBlockSize = 5, kText = 6,
  kTerminator = 7, kCodeSize = 12, kLzwData = 13, kOutOfRange = 15, kNoImage = 18,
  kEndOfFile = 24,
};

// A cursor over the file's bytes; running past the end is "Unexpected end of file".
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
  bool AtEnd() const { return FPos >= FSize; }
  // Cannot wrap below zero, because every step that moves FPos first checks it against FSize.
  size_t Left() const { return FSize - FPos; }
  uint8_t Byte() {
    if (FPos >= FSize) RaiseGifError(kEndOfFile);
    return FData[FPos++];
  }
  // Low byte first: 2C 01 gives 300. The low byte is read in its own statement because the
  // operands of | have no fixed order of evaluation.
  int Word() {
    const int low = Byte();
    return low | Byte() << 8;
  }
  // Returns a pointer into the caller's data, not a copy, so it lasts only as long as that data.
  // Comparing count with Left() avoids a sum that could overflow.
  const uint8_t* Take(size_t count) {
    if (count > Left()) RaiseGifError(kEndOfFile);
    const uint8_t* at = FData + FPos;
    FPos += count;
    return at;
  }
  // Reads data sub-blocks up to the zero-length one. With out, their bytes are appended.
  // Returns false (position unspecified) when the data ends first.
  bool SubBlocks(std::vector<uint8_t>* out, std::vector<uint8_t>* first = nullptr) {
    bool isFirst = true;
    for (;;) {
      if (AtEnd()) return false;
      // Read directly rather than through Byte(), so that truncated data gives false and the
      // caller decides whether that is an error.
      const uint8_t length = FData[FPos++];
      if (length == 0) return true;
      if (length > Left()) return false;
      if (out) out->insert(out->end(), FData + FPos, FData + FPos + length);
      // Only the first sub-block goes to first; when the terminator comes at once, first is left
      // as it was.
      if (first && isFirst) first->assign(FData + FPos, FData + FPos + length);
      isFirst = false;
      FPos += length;
    }
  }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// What memory costs as the allocator hands it out: small blocks take a minimum.
int64_t Allocated(int64_t bytes) { return bytes < 32 ? 32 : bytes + 16; }
// A record in a list that grows by doubling may take twice its size.
int64_t Listed(size_t recordSize) { return 2 * static_cast<int64_t>(recordSize); }

// Take runs before the budget and the resize, so a truncated table fails without costing memory.
// Bytes 12 34 56 (hex) become the colour 563412, red in the low byte.
void ReadColorTable(Reader& in, int count, TGifColorTable& table, TPictureBudget& budget) {
  const uint8_t* rgb = in.Take(static_cast<size_t>(count) * 3);
  budget.TakeBytes(Listed(sizeof(TGifColorTable)) + Allocated(count * int64_t(sizeof(TColor))), "GIF colour table");
  table.Colors.resize(count);
  for (int i = 0; i < count; ++i) table.Colors[i] = rgb[i * 3] | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2] << 16;
}

// Puts rows stored in the four-pass order back in display order, keeping the first rows rows
// of the picture. stored holds the rows as decoded (possibly fewer than height).
std::vector<uint8_t> Deinterlace(const std::vector<uint8_t>& stored, int width, int height, int rows) {
  // Filled with 0 so that rows the data did not reach read as index 0.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * rows, 0);
  // For a height of 10 the passes visit rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  // The division drops an incomplete last row, so the copy below reads whole rows only; a width of
  // 0 would otherwise divide by zero.
  const size_t storedRows = width ? stored.size() / width : 0;
  size_t storedRow = 0;
  for (int pass = 0; pass < 4; ++pass) {
    // storedRow advances even for rows that are not kept, otherwise the following rows would land
    // in the wrong place.
    for (int y = kStart[pass]; y < height && storedRow < storedRows; y += kStep[pass], ++storedRow) {
      if (y < rows) std::memcpy(&pixels[static_cast<size_t>(y) * width], &stored[storedRow * width], width);
    }
  }
  return pixels;
}

}  // namespace

const char* GifErrorMessage(int number) {
  if (number < 0 || number > 25) return "";
  return kMessages[number];
}

void RaiseGifError(int number, const std::string& text) {
  throw EInvalidGraphicOperation(std::string("TGif: ") + (number == kText ? text : GifErrorMessage(number)));
}

const TGifGraphicControl* TGifImageDescriptor::GraphicControl() const {
  // With several graphic controls before one image, the earliest wins.
  for (const TGifExtension& e : Extensions) {
    if (e.Label == 0xF9) return &e.Control;
  }
  return nullptr;
}

void TGif::LoadFromStream(TStream& stream, TPictureBudget* budget) {
  // A memory stream is parsed in place, without a second copy of the file and without moving its
  // position.
  if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
    LoadFromBytes(memory->Memory(), memory->Size(), budget);
    return;
  }
  stream.SetPosition(0);
  std::vector<uint8_t> bytes(stream.Size());
  const size_t got = stream.Read(bytes.data(), bytes.size());
  // A short read cuts the buffer, so the parser does not take the unread zero bytes for file
  // content.
  bytes.resize(got);
  LoadFromBytes(bytes.data(), bytes.size(), budget);
}

void TGif::LoadFromBytes(const uint8_t* data, size_t size, TPictureBudget* budget) {
  *this = TGif();
  // Declared outside the conditional expression so that the reference given to Parse lasts for the
  // whole call.
  TPictureBudget ownBudget(ImageLimits::MaxPixels);
  Parse(data, size, budget ? *budget : ownBudget);
}

// Fills the members directly while walking the blocks, so a load that raises leaves behind
// whatever was read up to then.
void TGif::Parse(const uint8_t* data, size_t size, TPictureBudget& budget) {
  if (size < 6) RaiseGifError(kSignature);
  const std::string_view signature(reinterpret_cast<const char*>(data), 6);
  if (!ascii::EqualsNoCase(signature, "GIF87A") && !ascii::EqualsNoCase(signature, "GIF89A")) RaiseGifError(kSignature);
  Reader in(data + 6, size - 6);

  FScreenWidth = in.Word();
  FScreenHeight = in.Word();
  const uint8_t packed = in.Byte();
  FGlobalTable = packed & 0x80;
  // For a packed byte of F7h: global table present, colour resolution 8, not sorted, 256 table
  // entries.
  FColorResolution = ((packed >> 4) & 7) + 1;
  FSorted = packed & 0x08;
  FGlobalTableSize = 1 << ((packed & 7) + 1);
  FBackgroundIndex = in.Byte();
  FAspectRatio = in.Byte();
  // Checked before the first table is read, so an oversized screen is refused before memory is
  // spent on it.
  ImageLimits::Check(FScreenWidth, FScreenHeight);
  if (FGlobalTable) {
    FColorTables.emplace_back();
    ReadColorTable(in, FGlobalTableSize, FColorTables.back(), budget);
    FGlobalTableIndex = 0;
  }

  while (!in.AtEnd()) {
    const uint8_t block = in.Byte();
    if (block == 0x3B || block == 0) break;
    if (block == 0x21) {
      const uint8_t label = in.Byte();
      TGifExtension extension;
      extension.Label = label;
      switch (label) {
        case 0xF9: {
          if (in.Byte() != 4) RaiseGifError(kBlockSize);
          const uint8_t flags = in.Byte();
          TGifGraphicControl& c = extension.Control;
          // Flags of 09h give disposal 2, no user input and a transparent index.
          c.Disposal = (flags >> 2) & 7;
          c.UserInput = flags & 2;
          c.HasTransparency = flags & 1;
          c.Delay = in.Word();
          c.TransparentIndex = in.Byte();
          // This block has a fixed form, four bytes and a zero, so the terminator is checked here
          // instead of skipping sub-blocks.
          if (in.Byte() != 0) RaiseGifError(kTerminator);
          break;
        }
        case 0xFE:
          if (!in.SubBlocks(nullptr)) {
            // A damaged comment after the first image ends the file there.
            if (!FImages.empty()) return;
            RaiseGifError(kEndOfFile);
          }
          break;
        case 0x01:
          if (in.Byte() != 12) RaiseGifError(kBlockSize);
          // The 12 header bytes and the text after them are passed over; only the label is kept.
          in.Take(12);
          if (!in.SubBlocks(nullptr)) RaiseGifError(kEndOfFile);
          break;
        case 0xFF: {
          if (in.Byte() != 11) RaiseGifError(kBlockSize);
          const uint8_t* identifier = in.Take(8);
          in.Take(3);  // authentication code
          std::vector<uint8_t> first;
          if (!in.SubBlocks(nullptr, &first)) RaiseGifError(kEndOfFile);
          // The count is in the second and third bytes, low byte first: 01 05 00 gives 5. A later
          // block of this kind replaces the value.
          if (std::memcmp(identifier, "NETSCAPE", 8) == 0 && first.size() == 3) FLoopCount = first[1] | first[2] << 8;
          break;
        }
        default: {
          // Label is one byte, so four digits and the closing zero fit: label 02h prints as 0002.
          char hex[5];
          std::snprintf(hex, sizeof hex, "%04X", label);
          RaiseGifError(kText, std::string("unknown extension: ") + hex);
        }
      }
      budget.TakeBytes(Listed(sizeof(TGifExtension)), "GIF extension");
      // Waits here until the next image takes it; extensions after the last image affect no
      // picture.
      FPending.push_back(extension);
      continue;
    }
    if (block != 0x2C) RaiseGifError(kUnknownBlock);

    budget.TakeBytes(Listed(sizeof(TGifImageDescriptor)), "GIF image");
    TGifImageDescriptor image;
    image.Index = static_cast<int>(FImages.size());
    image.Left = in.Word();
    image.Top = in.Word();
    image.Width = in.Word();
    image.Height = in.Word();
    const uint8_t flags = in.Byte();
    image.Interlaced = flags & 0x40;
    image.Sorted = flags & 0x20;
    image.TableSize = 1 << ((flags & 7) + 1);
    if (flags & 0x80) {
      FColorTables.emplace_back();
      ReadColorTable(in, image.TableSize, FColorTables.back(), budget);
      // The global table, if present, is entry 0, so the first local table is then entry 1;
      // without one it is entry 0.
      image.ColorTableIndex = static_cast<int>(FColorTables.size()) - 1;
    } else if (FGlobalTableIndex >= 0) {
      // Replaces the size worked out from the image's flags, which describes a local table only.
      image.TableSize = FGlobalTableSize;
      image.ColorTableIndex = FGlobalTableIndex;
    } else {
      RaiseGifError(kNoColorTable);
    }
    image.LzwMinimum = in.Byte();
    // The sub-blocks are joined first because LZW codes run on across their boundaries.
    std::vector<uint8_t> compressed;
    if (!in.SubBlocks(&compressed)) RaiseGifError(kEndOfFile);

    // Only rows the logical screen shows are kept, and only as many indices as the data can
    // make are decoded; an interlaced image decodes in stored order, then moves its rows.
    const int shownRows = std::clamp(FScreenHeight - image.Top, 0, image.Height);
    // Interlaced rows below the screen are mixed among the visible ones, so all must be decoded.
    // With screen height 100, top 90, width 50 and height 20, ten rows show: 500 indices plain,
    // 1000 interlaced.
    const size_t shown = static_cast<size_t>(image.Width) * (image.Interlaced ? image.Height : shownRows);
    const size_t room = std::min(shown, MaxLzwOutput(compressed.size()));
    budget.TakeBytes(Allocated(static_cast<int64_t>(room)), "GIF image data");
    std::vector<uint8_t> indices(room);
    size_t made = 0;
    // The results that raise need no break, since RaiseGifError does not return.
    switch (DecodeLzw(image.LzwMinimum, compressed.data(), compressed.size(), indices.data(), indices.size(), made)) {
      case TLzwResult::Done: break;
      case TLzwResult::InvalidCodeSize: RaiseGifError(kCodeSize);
      case TLzwResult::InvalidData: RaiseGifError(kLzwData);
    }
    if (image.Interlaced) {
      // Both buffers exist while the rows are moved, so the second is taken before the first is
      // given back.
      budget.TakeBytes(Allocated(static_cast<int64_t>(image.Width) * shownRows), "GIF image data");
      // Cut to what was decoded, so that Deinterlace counts only real rows.
      indices.resize(made);
      image.Pixels = Deinterlace(indices, image.Width, image.Height, shownRows);
      budget.GiveBytes(Allocated(static_cast<int64_t>(room)));
    } else {
      indices.resize(made);
      indices.shrink_to_fit();
      // Leaves only the trimmed buffer charged: room 1000 and made 100 were taken as 1016 and keep
      // 116, so 900 goes back.
      budget.GiveBytes(Allocated(static_cast<int64_t>(room)) - Allocated(static_cast<int64_t>(made)));
      image.Pixels = std::move(indices);
    }
    image.Extensions = std::move(FPending);
    // A moved-from vector has no promised content, so clearing it makes sure the next image starts
    // without old extensions.
    FPending.clear();
    FImages.push_back(std::move(image));
  }
  // Reaching the trailer or the end of the data is fine only if an image was read before it.
  if (FImages.empty()) RaiseGifError(kNoImage);
}

const TGifImageDescriptor& TGif::Image(int index) const {
  if (index < 0 || index >= ImageCount()) RaiseGifError(kOutOfRange);
  return FImages[index];
}

const TGifColorTable& TGif::ColorTable(int index) const {
  if (index < 0 || index >= static_cast<int>(FColorTables.size())) RaiseGifError(kOutOfRange);
  return FColorTables[index];
}

// Image checks the index first, so a bad one raises here and in the two methods below.
int TGif::ImageDelay(int index) const {
  const TGifGraphicControl* c = Image(index).GraphicControl();
  return c && c->Delay > 0 ? c->Delay : 1;
}

int TGif::ImageDisposal(int index) const {
  const TGifGraphicControl* c = Image(index).GraphicControl();
  // The stored value has three bits; masking folds 4 to 0 and 7 to 3, the range TgfFrame expects.
  return c ? c->Disposal & 3 : 0;
}

int TGif::ImageTransparentIndex(int index) const {
  const TGifGraphicControl* c = Image(index).GraphicControl();
  // 0 is a valid transparent index, so "none" has to be -1.
  return c && c->HasTransparency ? c->TransparentIndex : -1;
}

// TGIFImage uses this answer for the whole strip: one image with a transparent index makes the
// first block start as transparent instead of opaque black.
bool TGif::Transparent() const {
  for (int i = 0; i < ImageCount(); ++i) {
    if (ImageTransparentIndex(i) >= 0) return true;
  }
  return false;
}

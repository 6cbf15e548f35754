#include "launcher/skin_reading.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/streams.h"

namespace {

// A BMP file from the skin decoded, or an empty picture for an empty block.
TBitmap DecodePicture(const std::vector<uint8_t>& bytes) {
  TBitmap bitmap;
  if (!bytes.empty()) bitmap.LoadFromBytes(bytes.data(), bytes.size());
  return bitmap;
}

}  // namespace

TReadSkin ReadSkin(const std::string& discFolder, const std::string& fileName) {
  TReadSkin read;
  read.Skin = ReadSkinFile(ReadFileBytes(NativePath(fileName, discFolder, discFolder), fileName, SkinLimits::MaxFileBytes));
  // Without a picture the window would be 0 x 0: a process nobody could see or close.
  if (read.Skin.Picture.empty())
    throw ESkinError(fileName + " has no window picture, so the start menu has no window to show");
  read.Picture = DecodePicture(read.Skin.Picture);
  for (const TSkinControl& record : read.Skin.Controls)
    read.Glyphs.push_back(record.RecordKind == rkButton ? DecodePicture(record.Glyph) : TBitmap());
  return read;
}

std::future<TReadSkin> ReadSkinInBackground(const std::string& discFolder, const std::string& fileName) {
  return std::async(std::launch::async, ReadSkin, discFolder, fileName);
}

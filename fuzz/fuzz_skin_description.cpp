// The skin description reader on any text. A description it accepts must give a skin the writer
// can write, and dumping that skin and building the dump must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "launcher/skin_file.h"
#include "tools/skintool/skin_description.h"

namespace {

// Stands in for every picture file: a whole BMP of one pixel; "missing" names no file.
std::vector<uint8_t> AnyPicture(const std::string& path) {
  if (path == "missing") throw EDiscmenuError("Cannot open file missing");
  std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                              1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              static_cast<uint8_t>(path.size()), 0, 0, 0};
  return bmp;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TSkinFile skin;
  try {
    skin = ParseSkinDescription(std::string(reinterpret_cast<const char*>(data), size), "fuzz.skin", AnyPicture);
  } catch (const ESkinDescriptionError&) {
    return 0;
  }
  const std::vector<uint8_t> written = WriteSkinFile(skin);  // every limit was checked on reading

  const TPictureNames names = DefaultPictureNames(skin);
  std::map<std::string, std::vector<uint8_t>> pictures;
  if (!names.Window.empty()) pictures[names.Window] = skin.Picture;
  for (size_t i = 0; i < names.Glyphs.size(); ++i)
    if (!names.Glyphs[i].empty()) pictures[names.Glyphs[i]] = skin.Controls[i].Glyph;
  const TSkinFile rebuilt = ParseSkinDescription(FormatSkinDescription(skin, names), "dump.skin",
                                                 [&](const std::string& path) { return pictures.at(path); });
  if (WriteSkinFile(rebuilt) != written) std::abort();
  return 0;
}

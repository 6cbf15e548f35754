// The skin file reader on any bytes. What it accepts must survive, byte for byte, a write by the
// skin file writer and, unless dump refuses it with a message, a trip through the readable
// description (dump, then build).
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "launcher/skin_file.h"
#include "tools/skintool/skin_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> input(data, data + size);
  TSkinFile skin;
  try {
    skin = ReadSkinFile(input);
  } catch (const EDiscmenuError&) {
    return 0;
  }
  const std::vector<uint8_t> written = WriteSkinFile(skin);
  // The reader ignores what follows the action records.
  if (written.size() > input.size() || !std::equal(written.begin(), written.end(), input.begin())) std::abort();

  const TPictureNames names = DefaultPictureNames(skin);
  std::map<std::string, std::vector<uint8_t>> pictures;
  if (!names.Window.empty()) pictures[names.Window] = skin.Picture;
  for (size_t i = 0; i < names.Glyphs.size(); ++i)
    if (!names.Glyphs[i].empty()) pictures[names.Glyphs[i]] = skin.Controls[i].Glyph;
  std::string description;
  try {
    description = FormatSkinDescription(skin, names);
  } catch (const ESkinError&) {
    return 0;  // an action path without terminator: refused with a message
  }
  const TSkinFile rebuilt =
      ParseSkinDescription(description, "dump.skin", [&](const std::string& path) { return pictures.at(path); });
  if (WriteSkinFile(rebuilt) != written) std::abort();
  return 0;
}

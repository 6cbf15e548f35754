#pragma once
// The vertical and width metrics a TrueType font file states, read straight from its tables
// ('head', 'hhea', 'OS/2'), so that measured fonts can be checked against the file itself.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

struct FontFileTables {
  int UnitsPerEm = 0;
  int Ascender = 0;   // hhea, font units
  int Descender = 0;  // hhea, negative below the baseline
  int LineGap = 0;
  int AdvanceWidthMax = 0;
  int AverageCharWidth = 0;  // OS/2 xAvgCharWidth
};

inline std::optional<FontFileTables> ReadFontFileTables(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t at) { return at + 2 <= file.size() ? (file[at] << 8) | file[at + 1] : 0; };
  auto s16 = [&](size_t at) { return static_cast<int>(static_cast<int16_t>(u16(at))); };
  auto u32 = [&](size_t at) { return (static_cast<uint32_t>(u16(at)) << 16) | static_cast<uint32_t>(u16(at + 2)); };
  if (file.size() < 12) return std::nullopt;
  // Table directory: count at 4, then 16-byte records of tag, checksum, offset, length.
  size_t head = 0, hhea = 0, os2 = 0;
  for (int i = 0, count = u16(4); i < count; ++i) {
    const size_t record = 12 + 16 * static_cast<size_t>(i);
    const std::string tag(file.begin() + static_cast<long>(record), file.begin() + static_cast<long>(record) + 4);
    const size_t offset = u32(record + 8);
    if (tag == "head") head = offset;
    if (tag == "hhea") hhea = offset;
    if (tag == "OS/2") os2 = offset;
  }
  if (head == 0 || hhea == 0 || os2 == 0) return std::nullopt;
  FontFileTables t;
  t.UnitsPerEm = u16(head + 18);
  t.Ascender = s16(hhea + 4);
  t.Descender = s16(hhea + 6);
  t.LineGap = s16(hhea + 8);
  t.AdvanceWidthMax = u16(hhea + 10);
  t.AverageCharWidth = s16(os2 + 2);
  return t;
}

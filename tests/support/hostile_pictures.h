#pragma once
// Hostile pictures shared by the picture budget tests and the memory benchmark: the regression
// inputs kept in fuzz/regressions/, and GIFs of very many tiny frames made on the fly.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A file of fuzz/regressions/, e.g. "png/16384x4096-from-69-bytes.png" (needs DISCMENU_SOURCE_DIR).
inline std::vector<uint8_t> RegressionInput(const std::string& relative) {
  std::ifstream in(std::string(DISCMENU_SOURCE_DIR) + "/fuzz/regressions/" + relative, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A GIF of `frames` 1 x 1 frames (index 0) on a width x height screen: each with a 2-entry local
// colour table at the origin, or (without local tables) with a graphic control extension each,
// moving along the screen.
inline std::vector<uint8_t> ManyFramesGif(int width, int height, int frames, bool localTables) {
  std::vector<uint8_t> b{'G', 'I', 'F', '8', '9', 'a'};
  auto put16 = [&b](int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  put16(width);
  put16(height);
  b.insert(b.end(), {uint8_t(localTables ? 0 : 0x80), 0, 0});
  if (!localTables) b.insert(b.end(), {0, 0, 0, 255, 255, 255});
  for (int k = 0; k < frames; ++k) {
    if (!localTables) b.insert(b.end(), {0x21, 0xF9, 4, 0, 1, 0, 0, 0});
    b.push_back(',');
    put16(localTables ? 0 : k % width);
    put16(localTables ? 0 : (k / width) % height);
    put16(1);
    put16(1);
    b.push_back(localTables ? 0x80 : 0);
    if (localTables) b.insert(b.end(), {0, 0, 0, 255, 255, 255});
    b.insert(b.end(), {2, 2, 0x44, 0x01, 0});  // LZW: clear, 0, end
  }
  b.push_back(';');
  return b;
}

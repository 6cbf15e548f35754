#pragma once
// A one-colour 24-bit BMP file: a picture whose pixels a test can find on the screen.
#include <cstdint>
#include <string>

inline std::string SolidBmp(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const uint32_t dataSize = static_cast<uint32_t>(rowBytes * height), fileSize = 54 + dataSize;
  std::string bmp;
  auto put = [&bmp](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bmp += "BM";
  put(fileSize, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(dataSize, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bmp += static_cast<char>(blue);
      bmp += static_cast<char>(green);
      bmp += static_cast<char>(red);
    }
    bmp.append(static_cast<size_t>(rowBytes - width * 3), '\0');
  }
  return bmp;
}

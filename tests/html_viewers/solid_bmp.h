#pragma once
// 24-bit BMP files of known pixels: pictures whose pixels a test can find on the screen.
#include <cstdint>
#include <functional>
#include <string>

// pixel(x, y) gives 0xRRGGBB, y counted from the top.
inline std::string BmpOf(int width, int height, const std::function<uint32_t(int x, int y)>& pixel) {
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
  for (int y = height - 1; y >= 0; --y) {  // bottom row first
    for (int x = 0; x < width; ++x) put(pixel(x, y), 3);
    bmp.append(static_cast<size_t>(rowBytes - width * 3), '\0');
  }
  return bmp;
}

inline std::string SolidBmp(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
  const uint32_t rgb = (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
  return BmpOf(width, height, [rgb](int, int) { return rgb; });
}

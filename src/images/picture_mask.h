#pragma once
// A transparency mask: one byte a pixel, non-zero where the picture is transparent (the white
// of a monochrome mask), zero where it is opaque (black).
#include <cstddef>
#include <cstdint>
#include <vector>

class TPictureMask {
 public:
  TPictureMask() = default;
  // The caller has taken width x height bytes from the picture's budget.
  TPictureMask(int width, int height, bool transparent)
      : FWidth(width), FHeight(height), FBytes(static_cast<size_t>(width) * height, transparent ? 1 : 0) {}

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  bool Transparent(int x, int y) const { return Row(y)[x] != 0; }
  void SetTransparent(int x, int y, bool transparent) { Row(y)[x] = transparent ? 1 : 0; }
  uint8_t* Row(int y) { return FBytes.data() + static_cast<size_t>(y) * FWidth; }
  const uint8_t* Row(int y) const { return FBytes.data() + static_cast<size_t>(y) * FWidth; }
  const uint8_t* Bytes() const { return FBytes.data(); }

  bool operator==(const TPictureMask& other) const {
    return FWidth == other.FWidth && FHeight == other.FHeight && FBytes == other.FBytes;
  }

 private:
  int FWidth = 0, FHeight = 0;
  std::vector<uint8_t> FBytes;
};

#pragma once
// Writes a bitmap as a PNG file: 8-bit RGBA, non-interlaced, the pixels' alpha byte kept
// (0 = fully transparent), so that a picture cut to a window outline keeps its cut.
#include <cstdint>
#include <string>
#include <vector>

class TBitmap;

std::vector<uint8_t> SaveToPngBytes(const TBitmap& bitmap);
// Raises EDiscmenuError "Cannot create file <fileName>" when the file cannot be written.
void SavePngFile(const TBitmap& bitmap, const std::string& nativeFileName);

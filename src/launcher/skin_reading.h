#pragma once
// Reading a skin file and decoding its pictures: everything a skin load needs before it changes
// the window. At start-up this runs on a second thread while the program connects to the desktop.
#include <future>
#include <string>
#include <vector>

#include "launcher/skin_file.h"
#include "platform/bitmap.h"

struct TReadSkin {
  TSkinFile Skin;
  TBitmap Picture;
  std::vector<TBitmap> Glyphs;  // one per control record: a button's picture, empty for others
};

// Reads fileName (a Windows-form path in the disc folder); raises the file's read error, or
// ESkinError for a skin without a window picture.
TReadSkin ReadSkin(const std::string& discFolder, const std::string& fileName);
// The same on another thread; the future's get() raises what ReadSkin raised.
std::future<TReadSkin> ReadSkinInBackground(const std::string& discFolder, const std::string& fileName);

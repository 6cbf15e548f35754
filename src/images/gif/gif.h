#pragma once
// TGif: one GIF file (87a or 89a) read into its screen descriptor, colour tables and images,
// each image holding one colour index per pixel. Failures raise EInvalidGraphicOperation
// "TGif: <message>" with the numbered messages of GifErrorMessage.
//
// Memory follows the file: colour tables hold only their entries, and an image's index buffer
// holds only the indices its LZW data can make (MaxLzwOutput) on the rows the logical screen
// shows. Every table, image record, extension record and index buffer is taken from the
// picture budget before it is allocated; over budget, or over ImageLimits: EExcessiveSizeError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/colors.h"

class TPictureBudget;
class TStream;

// The message of error number (0..25); "" outside that range.
const char* GifErrorMessage(int number);
// Raises EInvalidGraphicOperation "TGif: " + message of number (or text, for number 6).
[[noreturn]] void RaiseGifError(int number, const std::string& text = {});

struct TGifColorTable {
  std::vector<TColor> Colors;  // red + green * 256 + blue * 65536
  int Count() const { return static_cast<int>(Colors.size()); }
};

// A graphic control extension, the only extension whose contents matter to the pictures.
struct TGifGraphicControl {
  int Disposal = 0;      // bits 2-4 of the packed byte
  bool UserInput = false;
  bool HasTransparency = false;
  int Delay = 0;         // hundredths of a second
  int TransparentIndex = 0;
};

struct TGifExtension {
  int Label = 0;
  TGifGraphicControl Control;  // for label F9h
};

struct TGifImageDescriptor {
  int Index = 0;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Interlaced = false;
  bool Sorted = false;
  int TableSize = 0;
  int ColorTableIndex = 0;  // into TGif::ColorTables
  int LzwMinimum = 0;
  std::vector<TGifExtension> Extensions;  // those read before this image
  // Colour indices, rows top to bottom, Width a row: as many as the data made, and no rows
  // below the logical screen. Indices not held are 0.
  std::vector<uint8_t> Pixels;

  // The first graphic control extension attached to the image, or nullptr.
  const TGifGraphicControl* GraphicControl() const;
  // The index at column x of row y (0 where Pixels holds none).
  int IndexAt(int x, int y) const {
    const size_t at = static_cast<size_t>(y) * Width + x;
    return at < Pixels.size() ? Pixels[at] : 0;
  }
};

class TGif {
 public:
  // Decodes the whole stream from its start, taking its memory from the budget (without one,
  // a budget of ImageLimits::MaxPixels). The memory stays taken.
  void LoadFromStream(TStream& stream, TPictureBudget* budget = nullptr);
  void LoadFromBytes(const uint8_t* data, size_t size, TPictureBudget* budget = nullptr);

  int ScreenWidth() const { return FScreenWidth; }
  int ScreenHeight() const { return FScreenHeight; }
  int BackgroundIndex() const { return FBackgroundIndex; }
  int ImageCount() const { return static_cast<int>(FImages.size()); }
  // -1 without a loop extension.
  int LoopCount() const { return FLoopCount; }

  // Image access from 0; outside the list: error 15.
  const TGifImageDescriptor& Image(int index) const;
  const TGifColorTable& ColorTable(int index) const;
  // Delay in hundredths: the graphic-control delay if positive, else 1.
  int ImageDelay(int index) const;
  // Disposal 0..3 (the graphic-control value's two low bits), 0 without one.
  int ImageDisposal(int index) const;
  // The transparent index, or -1.
  int ImageTransparentIndex(int index) const;
  // True when any image has a transparent colour.
  bool Transparent() const;

 private:
  void Parse(const uint8_t* data, size_t size, TPictureBudget& budget);

  int FScreenWidth = 0, FScreenHeight = 0;
  bool FGlobalTable = false;
  int FColorResolution = 0;
  bool FSorted = false;
  int FGlobalTableSize = 0;
  int FBackgroundIndex = 0;
  int FAspectRatio = 0;
  int FGlobalTableIndex = -1;
  std::vector<TGifColorTable> FColorTables;
  std::vector<TGifImageDescriptor> FImages;
  std::vector<TGifExtension> FPending;
  int FLoopCount = -1;
};

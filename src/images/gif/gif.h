#pragma once
// TGif: one GIF file (87a or 89a) read into its screen descriptor, colour tables and images,
// each image holding one colour index per pixel. Failures raise EInvalidGraphicOperation
// "TGif: <message>" with the numbered messages of GifErrorMessage.
//
// Limits against hostile files, checked before the memory is taken: every image and the
// logical screen keep to ImageLimits (16384 pixels a side), the logical screen times the number
// of images keeps to ImageLimits::MaxPixels (the composed strip), and so do the index buffers
// of all images together. Over a limit: EExcessiveSizeError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/colors.h"

class TStream;

// The message of error number (0..25); "" outside that range.
const char* GifErrorMessage(int number);
// Raises EInvalidGraphicOperation "TGif: " + message of number (or text, for number 6).
[[noreturn]] void RaiseGifError(int number, const std::string& text = {});

struct TGifColorTable {
  int Count = 0;
  TColor Colors[256] = {};  // red + green * 256 + blue * 65536; unused entries stay black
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
  std::vector<uint8_t> Pixels;            // Width * Height colour indices, rows top to bottom

  // The first graphic control extension attached to the image, or nullptr.
  const TGifGraphicControl* GraphicControl() const;
};

class TGif {
 public:
  // Decodes the whole stream from its start.
  void LoadFromStream(TStream& stream);
  void LoadFromBytes(const uint8_t* data, size_t size);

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
  void Parse(const uint8_t* data, size_t size);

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

#pragma once
// The skin file "init.str": a plain little-endian byte stream without header. The window picture,
// its transparent colour, the control records (buttons, labels, panes) and the action records.
// ReadSkinFile reads it front to back; WriteSkinFile writes the same layout, so that what one
// writes the other reads back byte for byte.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "images/picture_budget.h"
#include "platform/errors.h"

// A skin that breaks the limits of the format, or a description a writer cannot represent.
class ESkinError : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

struct SkinLimits {
  static constexpr int MaxControls = 256;
  static constexpr int MaxActions = 255;
  static constexpr int MaxPanes = 255;  // pane numbers 0 .. 254
  static constexpr int MaxCaptionRegionText = 1023;
  static constexpr int MaxString = 255;
  // Pixels of all the skin's pictures together (window picture and every glyph strip), checked
  // from their headers before any of them is decoded: the picture budget a page has too.
  static constexpr int64_t MaxPicturePixels = kPictureBudgetPixels;
  // Whole pictures and a few bytes a control: a larger file is no skin, and is not read.
  static constexpr size_t MaxFileBytes = 96u << 20;
};

// Strings in a skin file (captions, face names, pane texts, paths) are Windows-1251 bytes; they
// are converted to UTF-8 once, where the launcher or a tool takes them from the file.
constexpr int SkinCodePage = 1251;
std::string SkinText(const std::string& skinBytes);

enum TSkinRecordKind : uint8_t { rkButton = 1, rkLabel = 2, rkPane = 3 };

// The caption region text the window starts with; each button and pane appends an exclusion.
inline constexpr const char* InitialCaptionRegion = "R0,0,W,H\r\nX\r\nR1,2,3,4";
// The text appended for a control's rectangle (left, top, right, bottom).
std::string CaptionExclusion(int left, int top, int right, int bottom);

// An action record, 264 bytes in the file and in the action table.
struct TLaunchAction {
  int32_t ControlIndex = -1;  // -1: belongs to no control
  int32_t PaneIndex = 0;      // -1 close, 0 shell open, 1..254 load into that pane
  std::array<char, 256> Path{};  // zero-terminated Windows-1251 text

  std::string PathText() const;  // up to the terminator
  void SetPathText(const std::string& path);  // at most 255 bytes kept
};
static_assert(sizeof(TLaunchAction) == 264);

struct TSkinFont {
  uint8_t Size = 8;
  int32_t Color = 0;
  uint8_t Bold = 0;  // any non-zero value adds bold
  std::string Name;
};

// One control record. Flags keep their stored byte (any non-zero value is true).
struct TSkinControl {
  uint8_t RecordKind = rkButton;  // values other than 1, 2, 3 carry no further bytes
  std::string Caption;            // button caption, label caption or pane text
  // buttons
  uint8_t NumGlyphs = 1;
  uint8_t Flat = 0;
  uint8_t NoBorder = 0;
  uint8_t DisplayMode = 0;
  std::vector<uint8_t> Glyph;  // a whole BMP file, or empty
  // labels
  int32_t Color = 0;
  uint8_t Transparent = 0;
  TSkinFont Font;
  // all kinds
  uint16_t Left = 0, Top = 0, Width = 0, Height = 0;

  bool ExcludedFromCaption() const { return RecordKind == rkButton || RecordKind == rkPane; }
};

struct TSkinFile {
  std::vector<uint8_t> Picture;  // a whole BMP file, or empty
  int32_t TransColor = 0;
  std::vector<TSkinControl> Controls;
  std::vector<TLaunchAction> Actions;
};

// Raises EReadError "Stream read error" when the data ends early, ESkinError beyond the limits
// (the picture budget included, naming the picture that passes it).
TSkinFile ReadSkinFile(const std::vector<uint8_t>& bytes);
// Raises ESkinError for what the format cannot hold (strings over 255 bytes, too many records,
// a caption region text over 1023 characters).
std::vector<uint8_t> WriteSkinFile(const TSkinFile& skin);

// The leading decimal number of a pane text, read as strtol does (0 when there is none).
long PaneNumber(const std::string& paneText);
// The start page of a pane text: what follows its first "-", or empty when there is no "-".
std::string PaneStartPage(const std::string& paneText);

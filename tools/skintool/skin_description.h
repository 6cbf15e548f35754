#pragma once
// The skin description: a readable text form of "init.str" for disc authors, read by `build` and
// written by `dump`. One statement a line:
//
//   picture "window.bmp"            the window picture (BMP or PNG file), or: picture none
//   transcolor #FF00FF              the colour cut out of the window (#RRGGBB or clBtnFace ...)
//   button NAME | label NAME | pane NAME | record NAME
//                                   starts a control block; property lines follow
//   action CONTROL open PATH        shell open;  CONTROL is a name, none or @INDEX
//   action CONTROL load PANE PATH   load a page into a pane
//   action CONTROL close            close the menu after the click
//
// Strings are "quoted" (a quote inside is written twice; "\" is an ordinary character), bare words,
// or x"C4E5" hex bytes; text is UTF-8 and is stored in Windows-1251. A word starting with "#"
// that is not a colour begins a comment. The full reference is the README's skintool section.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "launcher/skin_file.h"
#include "platform/errors.h"

// A description that cannot be compiled; the message names file, line, record and field.
class ESkinDescriptionError : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

// Gives the bytes of one whole BMP file for a picture named in the description (the path as
// written, UTF-8); raises EDiscmenuError with a reason when it cannot.
using TPictureLoader = std::function<std::vector<uint8_t>(const std::string& path)>;

// Compiles a description into a skin. fileName is used in messages only.
TSkinFile ParseSkinDescription(const std::string& text, const std::string& fileName, const TPictureLoader& loadPicture);

// The file names a description gives to the pictures of a skin: empty for an absent picture.
struct TPictureNames {
  std::string Window;
  std::vector<std::string> Glyphs;  // one per control record
};

// Names pictures as dump extracts them: "window.bmp" and "<control name>.bmp".
TPictureNames DefaultPictureNames(const TSkinFile& skin);
// The name dump gives to control record `index` ("button2", "label0", "pane1", "record3").
std::string ControlName(const TSkinFile& skin, size_t index);

// Writes the description of a skin; ParseSkinDescription of the result, with the pictures saved
// under the given names, gives back the same skin byte for byte. Raises ESkinError for an action
// path without its terminator, which no skin may hold.
std::string FormatSkinDescription(const TSkinFile& skin, const TPictureNames& pictures);

/*
 * Turns the bytes of a skin file into a TSkinFile and back. Reader and writer walk the same
 * sequence: window picture, transparent colour, counted controls, counted actions. Fields carry no
 * tags, so a change to the order or width of one must be made in both functions, or everything
 * after it is misread. Limits are checked along the way and end the work with an exception, so a
 * caller gets a whole skin or none. Strings stay in the skin's code page throughout; SkinText
 * converts them for display.
 */
#include "launcher/skin_file.h"

#include <cstdlib>
#include <cstring>

#include "platform/bitmap.h"
#include "platform/codepages.h"

namespace {

// Reads fields straight from the file's bytes (no copy of the file is made), raising "Stream read
// error" where the data ends early.
class SkinReader {
 public:
  explicit SkinReader(const std::vector<uint8_t>& bytes) : FBytes(bytes) {}

  uint8_t Byte() {
    uint8_t v;
    Raw(&v, 1);
    return v;
  }
  // Low byte first, whatever the machine's own order: the bytes 34 12 give 0x1234.
  uint16_t Word() {
    uint8_t b[2];
    Raw(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
  }
  int32_t Long() {
    uint8_t b[4];
    Raw(b, 4);
    // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 does
    // not fit a signed int. FF FF FF FF comes out as -1.
    return static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  // One length byte, then that many bytes, so at most 255; a length of 0 gives an empty string.
  std::string String() {
    std::string s(Byte(), '\0');
    Raw(s.data(), s.size());
    return s;
  }
  std::vector<uint8_t> Picture() {
    const int32_t length = Long();
    // Checked before the vector is made, so a false length of 2000000000 in a short file raises
    // the read error instead of asking for that much memory.
    if (length < 0 || static_cast<size_t>(length) > Remaining()) throw EReadError("Stream read error");
    std::vector<uint8_t> bytes(FBytes.begin() + static_cast<std::ptrdiff_t>(FPosition),
                               FBytes.begin() + static_cast<std::ptrdiff_t>(FPosition + static_cast<size_t>(length)));
    FPosition += static_cast<size_t>(length);
    return bytes;
  }
  void Bounds(TSkinControl& c) {
    c.Left = Word();
    c.Top = Word();
    c.Width = Word();
    c.Height = Word();
  }
  void Raw(void* buffer, size_t count) {
    // Compared with what is left rather than by adding to FPosition, which could wrap round. As
    // nothing moves FPosition past the end, the subtraction in Remaining cannot go below zero.
    if (count > Remaining()) throw EReadError("Stream read error");
    if (count != 0) std::memcpy(buffer, FBytes.data() + FPosition, count);
    FPosition += count;
  }

 private:
  size_t Remaining() const { return FBytes.size() - FPosition; }
  // A reference, so the caller's vector must outlive the reader and stay unchanged while it is
  // used.
  const std::vector<uint8_t>& FBytes;
  size_t FPosition = 0;
};

// The counterpart of SkinReader: each method appends the form that the reader's method of the same
// name takes in.
class SkinWriter {
 public:
  void Byte(uint8_t v) { FBytes.push_back(v); }
  void Word(uint16_t v) {
    Byte(v & 0xFF);
    Byte(v >> 8);
  }
  void Long(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) Byte((u >> (8 * i)) & 0xFF);
  }
  void String(const std::string& s, const char* what) {
    // The length has to fit the single byte written before the text; a longer string is refused,
    // not cut.
    if (s.size() > SkinLimits::MaxString)
      throw ESkinError(std::string(what) + " is " + std::to_string(s.size()) + " bytes long; at most 255 fit");
    Byte(static_cast<uint8_t>(s.size()));
    Raw(s.data(), s.size());
  }
  void Picture(const std::vector<uint8_t>& bytes) {
    Long(static_cast<int32_t>(bytes.size()));
    Raw(bytes.data(), bytes.size());
  }
  void Bounds(const TSkinControl& c) {
    Word(c.Left);
    Word(c.Top);
    Word(c.Width);
    Word(c.Height);
  }
  void Raw(const void* data, size_t count) {
    const auto* p = static_cast<const uint8_t*>(data);
    FBytes.insert(FBytes.end(), p, p + count);
  }
  // Moves the buffer out, so it is the last call on a writer.
  std::vector<uint8_t> Take() { return std::move(FBytes); }

 private:
  std::vector<uint8_t> FBytes;
};

// The caption region text the window builds from the controls, which may not pass 1023 characters.
class CaptionRegionBudget {
 public:
  // Adds the length of the text this control will contribute. A control at 10,20 sized 100 x 30
  // adds "R10,20,110,50" and the line breaks and "X" before it, 18 characters. Landing exactly on
  // the limit is accepted.
  void Add(const TSkinControl& c, const std::string& where) {
    if (!c.ExcludedFromCaption()) return;
    FLength += CaptionExclusion(c.Left, c.Top, c.Left + c.Width, c.Top + c.Height).size();
    if (FLength > SkinLimits::MaxCaptionRegionText)
      throw ESkinError(where + "makes the caption region text longer than 1023 characters (too many buttons and panes)");
  }

 private:
  // Starts from the text that is there before any control is excluded, as it counts towards the
  // same limit.
  size_t FLength = std::strlen(InitialCaptionRegion);
};

// Adds up the pixels the skin's pictures claim, refusing the one that passes the budget before
// anything is decoded.
class PictureBudget {
 public:
  void Add(const std::vector<uint8_t>& picture, const std::string& name) {
    // Takes the size from the picture's header alone, so an oversized picture is refused without
    // its pixels being unpacked.
    const std::optional<TBmpDimensions> size = PeekBmpDimensions(picture.data(), picture.size());
    if (!size) return;  // not a BMP file: the decoder refuses it with its own message
    FPixels += size->Width * size->Height;
    if (FPixels > SkinLimits::MaxPicturePixels)
      throw ESkinError("init.str holds too many picture pixels: " + name + " (" + std::to_string(size->Width) + " x " + std::to_string(size->Height) +
                       " pixels) takes the skin's pictures past " + std::to_string(SkinLimits::MaxPicturePixels) +
                       " pixels together");
  }

 private:
  int64_t FPixels = 0;  // below the budget before each addition of at most 2^62: no overflow
};

}  // namespace

std::string SkinText(const std::string& skinBytes) { return CodePageToUtf8(SkinCodePage, skinBytes); }

// Takes edges, not a width and height. The text begins with a line break so that it can be
// appended directly to the region text so far.
std::string CaptionExclusion(int left, int top, int right, int bottom) {
  return "\r\nX\r\nR" + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
         std::to_string(bottom);
}

// The search for the closing zero stops at the end of the array, so a path from a file that fills
// it without a zero is still read within bounds.
std::string TLaunchAction::PathText() const { return std::string(Path.data(), strnlen(Path.data(), Path.size())); }

void TLaunchAction::SetPathText(const std::string& path) {
  // Clears the rest of an older, longer path, and keeps the written file free of leftover bytes. A
  // path of more than 255 bytes is cut to its first 255 without an error.
  Path.fill('\0');
  std::memcpy(Path.data(), path.data(), path.size() < 255 ? path.size() : 255);
}

// Raises EReadError when the data ends early and ESkinError when a limit is passed. Bytes after
// the last action are not looked at.
TSkinFile ReadSkinFile(const std::vector<uint8_t>& bytes) {
  SkinReader in(bytes);
  TSkinFile skin;
  PictureBudget pictures;
  skin.Picture = in.Picture();
  pictures.Add(skin.Picture, "the window picture");
  skin.TransColor = in.Long();

  const int32_t controlCount = in.Long();
  // Refused before the loop, so a damaged count is reported as such and not as a read error
  // somewhere later. Zero is allowed.
  if (controlCount < 0 || controlCount > SkinLimits::MaxControls)
    throw ESkinError("init.str holds " + std::to_string(controlCount) + " controls; a skin holds 0 to " +
                     std::to_string(SkinLimits::MaxControls));
  CaptionRegionBudget captionRegion;
  for (int32_t i = 0; i < controlCount; ++i) {
    // A new record each time, so fields that this kind does not store keep their initial values
    // and nothing carries over from the previous control.
    TSkinControl c;
    c.RecordKind = in.Byte();
    switch (c.RecordKind) {
      case rkButton:
        c.Caption = in.String();
        c.NumGlyphs = in.Byte();
        c.Flat = in.Byte();
        c.NoBorder = in.Byte();
        c.DisplayMode = in.Byte();
        in.Bounds(c);
        c.Glyph = in.Picture();
        // Glyphs share one budget with the window picture, so many middling pictures are refused
        // just like one huge one.
        pictures.Add(c.Glyph, "the glyph of control " + std::to_string(i));
        break;
      case rkLabel:
        c.Caption = in.String();
        c.Color = in.Long();
        c.Transparent = in.Byte();
        c.Font.Size = in.Byte();
        c.Font.Color = in.Long();
        c.Font.Bold = in.Byte();
        c.Font.Name = in.String();
        in.Bounds(c);
        break;
      case rkPane:
        c.Caption = in.String();
        in.Bounds(c);
        break;
      default:  // a record of unknown kind has no further bytes
        break;
    }
    // Comes after the switch because it needs the bounds read there.
    captionRegion.Add(c, "init.str: control " + std::to_string(i) + " ");
    // Records of unknown kind are kept as well, so a control's position in the list stays its
    // position in the file.
    skin.Controls.push_back(std::move(c));
  }

  const int32_t actionCount = in.Long();
  if (actionCount < 0 || actionCount > SkinLimits::MaxActions)
    throw ESkinError("init.str holds " + std::to_string(actionCount) + " actions; a skin holds 0 to " +
                     std::to_string(SkinLimits::MaxActions));
  skin.Actions.resize(static_cast<size_t>(actionCount));
  for (TLaunchAction& action : skin.Actions) {
    // The record's size in the file is the size of the struct: two 4-byte numbers, then the path
    // array. A field added to TLaunchAction would therefore change the file format.
    uint8_t raw[sizeof(TLaunchAction)];
    in.Raw(raw, sizeof raw);
    action.ControlIndex = static_cast<int32_t>(raw[0] | raw[1] << 8 | raw[2] << 16 | static_cast<uint32_t>(raw[3]) << 24);
    action.PaneIndex = static_cast<int32_t>(raw[4] | raw[5] << 8 | raw[6] << 16 | static_cast<uint32_t>(raw[7]) << 24);
    std::memcpy(action.Path.data(), raw + 8, action.Path.size());
  }
  return skin;
}

// Checks both counts before writing, then each string and the caption region as it goes; on an
// exception the bytes gathered so far are dropped.
std::vector<uint8_t> WriteSkinFile(const TSkinFile& skin) {
  if (skin.Controls.size() > SkinLimits::MaxControls)
    throw ESkinError(std::to_string(skin.Controls.size()) + " controls; a skin holds at most 256");
  if (skin.Actions.size() > SkinLimits::MaxActions)
    throw ESkinError(std::to_string(skin.Actions.size()) + " actions; a skin holds at most 255");
  SkinWriter out;
  out.Picture(skin.Picture);
  out.Long(skin.TransColor);
  out.Long(static_cast<int32_t>(skin.Controls.size()));
  CaptionRegionBudget captionRegion;
  for (size_t i = 0; i < skin.Controls.size(); ++i) {
    const TSkinControl& c = skin.Controls[i];
    const std::string where = "control " + std::to_string(i) + ": ";
    captionRegion.Add(c, where);  // the writer refuses what the reader would
    out.Byte(c.RecordKind);
    switch (c.RecordKind) {
      case rkButton:
        out.String(c.Caption, (where + "caption").c_str());
        out.Byte(c.NumGlyphs);
        out.Byte(c.Flat);
        out.Byte(c.NoBorder);
        out.Byte(c.DisplayMode);
        out.Bounds(c);
        out.Picture(c.Glyph);
        break;
      case rkLabel:
        out.String(c.Caption, (where + "caption").c_str());
        out.Long(c.Color);
        out.Byte(c.Transparent);
        out.Byte(c.Font.Size);
        out.Long(c.Font.Color);
        out.Byte(c.Font.Bold);
        out.String(c.Font.Name, (where + "font name").c_str());
        out.Bounds(c);
        break;
      case rkPane:
        out.String(c.Caption, (where + "pane text").c_str());
        out.Bounds(c);
        break;
      // Only the kind byte is written, which is all the reader takes for such a record.
      default:
        break;
    }
  }
  out.Long(static_cast<int32_t>(skin.Actions.size()));
  for (const TLaunchAction& action : skin.Actions) {
    out.Long(action.ControlIndex);
    out.Long(action.PaneIndex);
    // The whole array is written, zeros included, because the reader expects action records of one
    // fixed size.
    out.Raw(action.Path.data(), action.Path.size());
  }
  return out.Take();
}

// Reads the leading number and stops at the first other character: "2-docs\a.htm" gives 2, and
// text without a number gives 0. The range is not checked here.
long PaneNumber(const std::string& paneText) { return std::strtol(paneText.c_str(), nullptr, 10); }

// Splits at the first dash only, so "1-my-page.htm" gives "my-page.htm". Without a dash the result
// is empty.
std::string PaneStartPage(const std::string& paneText) {
  const size_t dash = paneText.find('-');
  return dash == std::string::npos ? std::string() : paneText.substr(dash + 1);
}

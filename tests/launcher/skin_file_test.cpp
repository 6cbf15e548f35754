// The skin file reader and writer: round trips, every record kind, truncation and the limits.
#include "launcher/skin_file.h"

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "../support/error_text.h"

namespace {

// Checks the skin format from both sides: skins built in memory are written, read back and
// compared, while damaged or oversized files are made by cutting, extending or hand-assembling
// bytes. MakeButton supplies the ordinary record and EveryKindOfRecord the full sample that the
// round trip, truncation and trailing-byte tests share. Two kinds of failure are kept apart: data
// that ends too early is an EReadError, and a file that breaks a limit is an ESkinError. The last
// test covers the pane caption parser and needs no file.
TSkinControl MakeButton(uint16_t left, uint16_t top, std::vector<uint8_t> glyph = {}) {
  TSkinControl c;
  c.RecordKind = rkButton;
  c.Caption = "Setup";
  c.NumGlyphs = 3;
  c.Flat = 7;  // any non-zero byte is true and is kept as stored
  c.NoBorder = 0;
  c.DisplayMode = 2;
  c.Left = left;
  c.Top = top;
  c.Width = 100;
  c.Height = 30;
  c.Glyph = std::move(glyph);
  return c;
}

// The values sit at the edges of their fields: a colour with the top bit set, which is negative as
// a signed number, a Left of 65535, one button with a glyph and one without, and a close action
// with an empty path. Tests below count on five controls and two actions in this order.
TSkinFile EveryKindOfRecord() {
  TSkinFile skin;
  skin.Picture = TBitmap(4, 3, 0xFF112233).SaveToBmpBytes();
  skin.TransColor = static_cast<int32_t>(0x8000000F);
  skin.Controls.push_back(MakeButton(10, 20, TBitmap(6, 2, 0xFFFF0000).SaveToBmpBytes()));
  TSkinControl label;
  label.RecordKind = rkLabel;
  label.Caption = "\xCF\xF0\xE8\xE2\xE5\xF2";  // Привет
  label.Color = 0x00FF00;
  label.Transparent = 1;
  label.Font = TSkinFont{12, 0x0000FF, 1, "Arial"};
  label.Left = 1, label.Top = 2, label.Width = 3, label.Height = 4;
  skin.Controls.push_back(label);
  TSkinControl unknown;
  unknown.RecordKind = 9;
  skin.Controls.push_back(unknown);
  TSkinControl pane;
  pane.RecordKind = rkPane;
  pane.Caption = "1-main.htm";
  pane.Left = 65535, pane.Top = 0, pane.Width = 200, pane.Height = 100;
  skin.Controls.push_back(pane);
  skin.Controls.push_back(MakeButton(0, 0));  // glyph length 0
  TLaunchAction a{0, 0, {}};
  a.SetPathText("!setup\\setup.exe");
  TLaunchAction b{0, -1, {}};
  skin.Actions = {a, b};
  return skin;
}

TEST(SkinFile, EveryRecordKindSurvivesARoundTripByteForByte) {
  const std::vector<uint8_t> bytes = WriteSkinFile(EveryKindOfRecord());
  const TSkinFile read = ReadSkinFile(bytes);
  ASSERT_EQ(read.Controls.size(), 5u);
  EXPECT_EQ(read.TransColor, static_cast<int32_t>(0x8000000F));
  EXPECT_EQ(read.Controls[0].Flat, 7);
  EXPECT_EQ(read.Controls[0].DisplayMode, 2);
  EXPECT_EQ(read.Controls[1].Caption, "\xCF\xF0\xE8\xE2\xE5\xF2");
  EXPECT_EQ(read.Controls[1].Font.Name, "Arial");
  EXPECT_EQ(read.Controls[1].Font.Bold, 1);
  EXPECT_EQ(read.Controls[2].RecordKind, 9);
  EXPECT_EQ(read.Controls[3].Left, 65535);
  EXPECT_TRUE(read.Controls[4].Glyph.empty());
  ASSERT_EQ(read.Actions.size(), 2u);
  EXPECT_EQ(read.Actions[0].PathText(), "!setup\\setup.exe");
  EXPECT_EQ(read.Actions[1].PaneIndex, -1);
  // Rewriting catches a field the reader loses without a check of its own above; those checks in
  // turn catch a field that reader and writer both drop.
  EXPECT_EQ(WriteSkinFile(read), bytes);
}

TEST(SkinFile, UnknownRecordKindHasNoFurtherBytes) {
  TSkinFile skin;
  TSkinControl unknown;
  unknown.RecordKind = 0;
  skin.Controls = {unknown, MakeButton(5, 5)};
  const std::vector<uint8_t> bytes = WriteSkinFile(skin);
  // picture length 0, colour, count, then the unknown kind byte directly followed by the button's.
  ASSERT_GT(bytes.size(), 14u);
  EXPECT_EQ(bytes[12], 0);
  EXPECT_EQ(bytes[13], rkButton);
  EXPECT_EQ(ReadSkinFile(bytes).Controls[1].Left, 5);
}

TEST(SkinFile, EveryTruncationIsAStreamReadError) {
  const std::vector<uint8_t> bytes = WriteSkinFile(EveryKindOfRecord());
  // The full length is left out because that file is valid. Length 0 is included, so an empty file
  // is a read error too.
  for (size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
    EXPECT_EQ(ErrorText<EReadError>([&] { ReadSkinFile(cut); }),
              "Stream read error") << "cut to " << length << " bytes";
  }
}

TEST(SkinFile, TrailingBytesAreIgnored) {
  std::vector<uint8_t> bytes = WriteSkinFile(EveryKindOfRecord());
  // The counts in the file decide where reading ends, not the size of the data.
  bytes.insert(bytes.end(), {1, 2, 3});
  EXPECT_EQ(ReadSkinFile(bytes).Actions.size(), 2u);
}

// The fixed start of a skin file with no picture and colour 0; the control count goes to bytes 8
// to 11, low byte first. 257 becomes 01 01 00 00 and -1 becomes four FF bytes.
std::vector<uint8_t> Header(int32_t controlCount) {
  std::vector<uint8_t> b(12, 0);
  for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<uint8_t>(static_cast<uint32_t>(controlCount) >> (8 * i));
  return b;
}

TEST(SkinFile, FilesBeyondTheLimitsAreRefusedNamingTheLimit) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* limit;
  };
  // 50 button records of 22 caption-region characters each, written by hand because the writer
  // refuses them too.
  TSkinFile oneButton;
  oneButton.Controls.push_back(MakeButton(100, 200));
  const std::vector<uint8_t> single = WriteSkinFile(oneButton);
  std::vector<uint8_t> manyButtons = Header(50);
  // Dropping the 12 header bytes and the 4-byte action count leaves just the button record. Fifty
  // of them give 50 x 22 = 1100 characters; 46 would still fit with 1012.
  for (int i = 0; i < 50; ++i) manyButtons.insert(manyButtons.end(), single.begin() + 12, single.end() - 4);
  manyButtons.insert(manyButtons.end(), 4, 0);
  std::vector<uint8_t> tooManyActions = Header(0);
  tooManyActions.insert(tooManyActions.end(), {0, 1, 0, 0});  // 256 actions
  // In the count cases no records follow the count, so the refusal has to come from the count
  // itself, before the reader runs out of data.
  const Case cases[] = {
      {"257 controls", Header(257), "256"},
      {"negative control count", Header(-1), "256"},
      {"256 actions", tooManyActions, "255"},
      {"caption region text over 1023 characters", manyButtons, "1023"},
  };
  for (const Case& c : cases) {
    // Only ESkinError is caught: a stream read error must not pass for a refusal by limit.
    try {
      ReadSkinFile(c.bytes);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const ESkinError& e) {
      EXPECT_NE(std::string(e.what()).find(c.limit), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

// A BMP file header and info header claiming width x height at 24 bits, without pixel rows.
std::vector<uint8_t> BmpHeaderOnly(int32_t width, int32_t height) {
  std::vector<uint8_t> bmp(54, 0);
  bmp[0] = 'B', bmp[1] = 'M';
  bmp[10] = 54;  // pixel rows would start here
  bmp[14] = 40;  // info header size
  // Both sizes are stored low byte first. A negative height keeps its two's complement form:
  // -32769 becomes FF 7F FF FF.
  for (int i = 0; i < 4; ++i) {
    bmp[18 + i] = static_cast<uint8_t>(width >> (8 * i));
    bmp[22 + i] = static_cast<uint8_t>(height >> (8 * i));
  }
  bmp[26] = 1;   // planes
  bmp[28] = 24;  // bits per pixel
  return bmp;
}

// Four 8192 x 8192 glyphs in an 8 KB file once took 2.1 GB: the skin's pictures share one pixel
// budget, checked from their headers before anything is decoded.
TEST(SkinFile, PicturesTogetherKeepToTheBudget) {
  // The budget of 134217728 is 4096 x 32768, and reaching it exactly is allowed. A 4096 x 16384
  // window uses half; one 8192 x 8192 glyph uses the other half, so the second, on control 1, is
  // refused. Four 4096 x 4096 glyphs also fill that half exactly and pass.
  struct Case {
    const char* name;
    int32_t windowHeight;  // of a 4096-pixel-wide window picture; negative: top-down
    int32_t glyphSide;
    const char* refused;  // empty: accepted
  } cases[] = {
      {"window picture alone at the budget", 32768, 0, ""},
      {"window picture alone over it", 32769, 0, "the window picture (4096 x 32769 pixels)"},
      {"top-down window picture over it", -32769, 0, "the window picture (4096 x 32769 pixels)"},
      {"the second glyph passes it", 16384, 8192, "the glyph of control 1 (8192 x 8192 pixels)"},
      {"glyphs within it", 16384, 4096, ""},
  };
  for (const Case& c : cases) {
    TSkinFile skin;
    skin.Picture = BmpHeaderOnly(4096, c.windowHeight);
    const std::vector<uint8_t> glyph = c.glyphSide ? BmpHeaderOnly(c.glyphSide, c.glyphSide) : std::vector<uint8_t>{};
    skin.Controls = {MakeButton(0, 0, glyph), MakeButton(0, 0, glyph), MakeButton(0, 0, glyph), MakeButton(0, 0, glyph)};
    // The writer has to accept skins over the budget, or the reader's check would not be reached.
    const std::vector<uint8_t> bytes = WriteSkinFile(skin);
    if (*c.refused == 0) {
      // Acceptance here also shows that reading a skin does not need the pictures' pixel rows to
      // be present.
      EXPECT_NO_THROW(ReadSkinFile(bytes)) << c.name;
      continue;
    }
    EXPECT_EQ(ErrorText<ESkinError>([&] { ReadSkinFile(bytes); }),
              std::string("init.str holds too many picture pixels: ") + c.refused +
                  " takes the skin's pictures past 134217728 pixels together")
        << c.name;
  }
}

TEST(SkinFile, PictureLongerThanTheDataIsAStreamReadError) {
  // The length field says 65535 but two bytes follow.
  std::vector<uint8_t> bytes = {0xFF, 0xFF, 0, 0, 'B', 'M'};
  EXPECT_THROW(ReadSkinFile(bytes), EReadError);
  bytes = {0xFF, 0xFF, 0xFF, 0xFF};  // negative length
  EXPECT_THROW(ReadSkinFile(bytes), EReadError);
}

TEST(SkinFile, WriterRefusesWhatTheFormatCannotHold) {
  TSkinFile longCaption;
  longCaption.Controls.push_back(MakeButton(0, 0));
  longCaption.Controls[0].Caption.assign(256, 'a');
  EXPECT_THROW(WriteSkinFile(longCaption), ESkinError);
  TSkinFile tooMany;
  // The writer keeps the same count limits as the reader, 256 controls and 255 actions; each list
  // here is one entry over.
  tooMany.Controls.resize(257);
  EXPECT_THROW(WriteSkinFile(tooMany), ESkinError);
  TSkinFile tooManyActions;
  tooManyActions.Actions.resize(256);
  EXPECT_THROW(WriteSkinFile(tooManyActions), ESkinError);
}

// Number and page are found independently: the number is read from the start, past spaces and with
// a sign, while the page is what follows the first hyphen. In "-5-a.htm" that hyphen is the minus
// sign, so the number is -5 and the page "5-a.htm". Without a hyphen the page is empty.
TEST(SkinFile, PaneTextsGiveNumberAndStartPage) {
  struct Case {
    const char* text;
    long number;
    const char* page;
  } cases[] = {
      {"1-main.htm", 1, "main.htm"},
      {"2-", 2, ""},
      {"3-html\\about.htm", 3, "html\\about.htm"},
      {"  42-x.htm", 42, "x.htm"},
      {"-5-a.htm", -5, "5-a.htm"},
      {"main.htm", 0, ""},
      {"", 0, ""},
      {"255-a.htm", 255, "a.htm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaneNumber(c.text), c.number) << c.text;
    EXPECT_EQ(PaneStartPage(c.text), c.page) << c.text;
  }
}

}  // namespace

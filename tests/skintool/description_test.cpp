// The skin description: what build makes of each field, byte-exact round trips through dump, and
// the refusals, each naming file, line, record and field.
#include "tools/skintool/skin_description.h"

#include <gtest/gtest.h>

#include <map>

#include "images/png/png_image.h"
#include "platform/bitmap.h"
#include "data_folder.h"
#include "temp_folder.h"
#include "tools/skintool/skin_pictures.h"
#include "tools/skintool/skintool.h"

namespace {


// Builds skins from description text and compares their fields, their written bytes or the error
// text of a refusal. Build takes pictures from a folder, while the in-memory round trip takes them
// from a map keyed by the names the dump uses and so writes no files. Refusals arrive as
// ESkinDescriptionError and are matched against messages that mostly carry a line number counted
// from the first line of the text handed in, so a line added to a description shifts the numbers
// expected after it. A separate test repeats the round trip through the commands and real files.
std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadNativeFile(path);
  return {bytes.begin(), bytes.end()};
}

// "test.skin" is no file on disk, only the name that messages begin with, as in "test.skin:5".
// Picture paths in the text are taken relative to the given folder.
TSkinFile Build(const std::string& text, const std::string& folder = kData) {
  return ParseSkinDescription(text, "test.skin", [&](const std::string& path) { return LoadSkinPicture(folder + "/" + path); });
}

// Dump, then build the dump, with the pictures handed over under the names dump gives them.
std::vector<uint8_t> DumpAndBuild(const TSkinFile& skin) {
  const TPictureNames names = DefaultPictureNames(skin);
  std::map<std::string, std::vector<uint8_t>> pictures;
  // An empty name stands for a picture the skin does not have, so nothing is stored for it.
  if (!names.Window.empty()) pictures[names.Window] = skin.Picture;
  // Glyph names run parallel to the controls: name i belongs to the glyph of control i.
  for (size_t i = 0; i < names.Glyphs.size(); ++i)
    if (!names.Glyphs[i].empty()) pictures[names.Glyphs[i]] = skin.Controls[i].Glyph;
  // A dump that names a picture absent from the map makes at() throw, which fails the test instead
  // of passing an empty picture on.
  return WriteSkinFile(ParseSkinDescription(FormatSkinDescription(skin, names), "dump.skin",
                                            [&](const std::string& path) { return pictures.at(path); }));
}

TEST(SkinDescription, BuildsEveryFieldAsWritten) {
  const TSkinFile skin = Build(ReadText(kData + "/full.skin"));
  EXPECT_EQ(skin.Picture, ReadNativeFile(kData + "/window.bmp"));  // a BMP goes in unchanged
  EXPECT_EQ(skin.TransColor, 0xFF00FF);
  // The checks below index the controls up to 4, so the test must stop here if the count is wrong.
  ASSERT_EQ(skin.Controls.size(), 5u);

  const TSkinControl& label = skin.Controls[0];
  EXPECT_EQ(label.RecordKind, rkLabel);
  EXPECT_EQ(label.Caption, "\xCF\xF0\xE8\xE2\xE5\xF2, \"\xEC\xE8\xF0\"");  // Привет, "мир" in Windows-1251
  EXPECT_EQ(label.Color, clBtnFace);
  EXPECT_EQ(label.Transparent, 7);
  EXPECT_EQ(label.Font.Name, "Times New Roman");
  EXPECT_EQ(label.Font.Size, 12);
  EXPECT_EQ(label.Font.Color, 0x302010);  // #102030: red in the low byte
  EXPECT_EQ(label.Font.Bold, 1);
  EXPECT_EQ(skin.Controls[1].Caption, "1-pages\\main.htm");  // "\" is an ordinary character
  EXPECT_EQ(skin.Controls[2].RecordKind, 9);

  const TSkinControl& button = skin.Controls[3];
  // Windows-1251 assigns no character to the byte 0x98, so this shows that a caption can carry a
  // byte that ordinary text could not give.
  EXPECT_EQ(button.Caption, "Setup\r\n\x98");
  // 65535 is the top of the accepted range; the refusal cases below try 65536 and -1.
  EXPECT_EQ(button.Left, 65535);
  EXPECT_EQ(button.Height, 65535);
  EXPECT_EQ(button.NumGlyphs, 3);
  // The value 2 must survive as a number; reduced to true or false it would become 1 and the round
  // trip would lose it.
  EXPECT_EQ(button.Flat, 2);
  EXPECT_EQ(button.NoBorder, 1);
  EXPECT_EQ(button.DisplayMode, 2);
  // A PNG glyph is stored as the BMP of its pixels.
  const std::vector<uint8_t> png = ReadNativeFile(kData + "/glyph.png");
  TPNGImage decoded;
  decoded.LoadFromBytes(png.data(), png.size());
  EXPECT_EQ(button.Glyph, decoded.SaveToBmpBytes());
  TBitmap bmpGlyph;
  bmpGlyph.LoadFromFile(kData + "/glyph.bmp");
  // The BMP holds the same pixels as the PNG. Without this comparison the check above would only
  // hold the PNG decoder against itself.
  EXPECT_EQ(decoded, bmpGlyph);

  const TSkinControl& plain = skin.Controls[4];  // defaults
  EXPECT_EQ(plain.Caption, "");
  EXPECT_EQ(plain.NumGlyphs, 1);
  EXPECT_TRUE(plain.Glyph.empty());

  // The loop below reads six actions, so a wrong count has to end the test before it.
  ASSERT_EQ(skin.Actions.size(), 6u);
  const struct {
    int32_t Control, Pane;
    std::string Path;
  } expected[] = {{3, 0, "!setup\\setup.exe"}, {3, 1, "pages\\next.htm"}, {4, -1, ""},
                  {-1, 0, "!autorun.exe"},     {300, 255, "x"},           {-7, -1, "left over"}};
  for (size_t i = 0; i < 6; ++i) {
    // Adds the action's number to any failure inside this pass, since the checks themselves do not
    // show which one failed.
    SCOPED_TRACE("action " + std::to_string(i));
    EXPECT_EQ(skin.Actions[i].ControlIndex, expected[i].Control);
    EXPECT_EQ(skin.Actions[i].PaneIndex, expected[i].Pane);
    EXPECT_EQ(skin.Actions[i].PathText(), expected[i].Path);
  }
  // Bytes after the terminator ("tail") are placed right after it.
  EXPECT_EQ(skin.Actions[1].Path[15], '\1');
  // "pages\next.htm" fills indexes 0 to 13 and its terminator index 14, so the two tail bytes lie
  // at 15 and 16.
  EXPECT_EQ(skin.Actions[1].Path[16], '\2');
  // "left over" fills indexes 0 to 8 and its terminator index 9, which puts the tail at 10.
  EXPECT_EQ(skin.Actions[5].Path[10], '\xFF');
}

// Folder is where the pictures named in Description are looked up, as the demo disc keeps its own
// beside its description.
struct RoundTripCase {
  const char* Name;
  std::string Description;
  std::string Folder;
};

class SkinRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SkinRoundTrip, DumpThenBuildGivesTheSameBytes) {
  // These bytes are read back before the dump, so reading, dumping, parsing and writing all take
  // part. A field that any of them dropped or changed shows as a byte difference, even if no test
  // checks it by name.
  const std::vector<uint8_t> bytes = WriteSkinFile(Build(GetParam().Description, GetParam().Folder));
  EXPECT_EQ(DumpAndBuild(ReadSkinFile(bytes)), bytes);
}

// The list is evaluated when the tests are registered, before any of them runs, so both
// description files are read even when a filter leaves these cases out.
INSTANTIATE_TEST_SUITE_P(
    Skins, SkinRoundTrip,
    ::testing::Values(RoundTripCase{"EveryField", ReadText(kData + "/full.skin"), kData},
                      RoundTripCase{"DemoDisc", ReadText(DISCMENU_SOURCE_DIR "/examples/demo-disc/demo.skin"),
                                    DISCMENU_SOURCE_DIR "/examples/demo-disc"},
                      RoundTripCase{"Empty", "picture none\ntranscolor 0x1FFFFFFF\n", kData},
                      RoundTripCase{"OddColoursAndFlags",
                                    "picture none\ntranscolor 0x8000001F\nlabel l\n bounds 1 1 1 1\n color clNone\n"
                                    " font-color -1\n bold 255\n font x\"00FF\"\nbutton b\n bounds 0 0 0 0\n"
                                    " display 9\n glyphs 0\n",
                                    kData}),
    [](const auto& info) { return std::string(info.param.Name); });

// The commands themselves, with pictures extracted to files and read back.
TEST(SkinRoundTripCommands, BuildDumpExtractBuildIsByteExact) {
  TempFolder temp;
  // All the commands write into the same two streams, so a failure prints the messages of the
  // earlier steps as well.
  std::ostringstream out, err;
  ASSERT_EQ(RunSkintool({"build", kData + "/full.skin", "-o", temp.Path("first.str")}, out, err), 0) << err.str();
  // The description goes to the top folder and the pictures to a subfolder, so the dump must name
  // them in a way that the build of again.skin can follow. Each step is asserted because the next
  // one needs its file.
  ASSERT_EQ(RunSkintool({"dump", temp.Path("first.str"), "--extract", temp.Path("pictures"), "-o", temp.Path("again.skin")},
                        out, err),
            0)
      << err.str();
  EXPECT_EQ(temp.Read("pictures/window.bmp"), ReadNativeFile(kData + "/window.bmp"));
  ASSERT_EQ(RunSkintool({"build", temp.Path("again.skin"), "-o", temp.Path("second.str")}, out, err), 0) << err.str();
  EXPECT_EQ(temp.Read("second.str"), temp.Read("first.str"));
}

struct RefusalCase {
  const char* Name;
  std::string Body;  // after "picture none" and "transcolor", so its first line is line 3
  std::string Message;
};

// Repeats the pattern with each "$" replaced by the round's number from 0: the pattern "label l$"
// with a count of 2 gives l0 and l1. This keeps control names distinct, so that a limit is reached
// before any name clash.
std::string NumberedLines(const std::string& pattern, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::string line = pattern;
    // Ends because digits never contain "$", so each replacement leaves one fewer.
    for (size_t at; (at = line.find("$")) != std::string::npos;) line.replace(at, 1, std::to_string(i));
    out += line;
  }
  return out;
}

class SkinRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SkinRefusal, NamesLineRecordAndField) {
  try {
    // These two valid lines come first so that a case's Body holds nothing but the fault under
    // test.
    Build("picture none\ntranscolor #0000FF\n" + GetParam().Body);
    // Reached only when the build raised nothing. An exception of another type is not caught
    // below, and the test framework reports it as a failure.
    FAIL() << "accepted";
  } catch (const ESkinDescriptionError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().Message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, SkinRefusal,
    ::testing::Values(
        RefusalCase{"Caption256Bytes", "button b\n bounds 0 0 1 1\n caption " + std::string(256, 'a') + "\n",
                    "test.skin:5: button \"b\": caption: 256 bytes in Windows-1251; at most 255 fit"},
        RefusalCase{"Coordinate65536", "button b\n bounds 0 0 65536 1\n",
                    "test.skin:4: button \"b\": bounds: width: 65536 is out of range (0 .. 65535)"},
        RefusalCase{"CoordinateMinus1", "pane p\n bounds -1 0 1 1\n", "test.skin:4: pane \"p\": bounds: left: -1 is out of range"},
        RefusalCase{"Controls257", NumberedLines("label l$\n bounds 0 0 1 1\n", 257),
                    "test.skin:515: label: one control too many: a skin holds at most 256"},
        RefusalCase{"Actions256", "button b\n bounds 0 0 1 1\n" + NumberedLines("action b open \"a$\"\n", 256),
                    "test.skin:260: action 255: one action too many: a skin holds at most 255"},
        RefusalCase{"DragAreaTextTooLong", NumberedLines("button b$\n bounds 10000 10000 10000 10000\n", 40),
                    "button \"b34\": one button or pane too many"},
        RefusalCase{"CharacterOutsideWindows1251", "label l\n bounds 0 0 1 1\n caption \"\xE4\xB8\xAD\"\n",
                    "caption: the character \"\xE4\xB8\xAD\" (U+4E2D) has no place in Windows-1251"},
        RefusalCase{"UnknownControlName", "action ghost open \"a\"\n", "test.skin:3: action 0: no control is named \"ghost\""},
        RefusalCase{"PropertyOfAnotherKind", "label l\n bounds 0 0 1 1\n glyph x.bmp\n",
                    "test.skin:5: label \"l\": \"glyph\" is not a property of a label"},
        RefusalCase{"MissingBounds", "button b\n caption \"x\"\n", "test.skin:3: button \"b\": bounds are missing"},
        RefusalCase{"PropertyGivenTwice", "pane p\n bounds 0 0 1 1\n bounds 0 0 1 1\n", "bounds: given twice"},
        RefusalCase{"NameUsedTwice", "pane p\n bounds 0 0 1 1\npane p\n", "the name \"p\" is already used on line 3"},
        RefusalCase{"UnclosedQuote", "label l\n caption \"open\n", "test.skin:4: label \"l\": the string has no closing quote"},
        RefusalCase{"PaneZeroIsOpen", "action none load 0 \"a\"\n", "load: pane 0 is written as open"},
        RefusalCase{"NotAColour", "label l\n bounds 0 0 1 1\n color red\n", "color: \"red\" is not a colour"},
        RefusalCase{"TailBeyond256Bytes", "action none open " + std::string(254, 'a') + " tail x\"0102\"\n",
                    "tail: 2 bytes do not fit"},
        RefusalCase{"MissingPicture", "button b\n bounds 0 0 1 1\n glyph nothere.bmp\n",
                    "test.skin:5: button \"b\": glyph: nothere.bmp: Cannot open file"},
        RefusalCase{"NotAPicture", "button b\n bounds 0 0 1 1\n glyph full.skin\n", "full.skin: not a BMP or PNG picture"},
        RefusalCase{"UnknownKeyword", "colour #FFFFFF\n", "test.skin:3: unknown keyword \"colour\""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every fault is reported at once, each with its line, in line order; the property lines of a
// control that cannot be made add no faults of their own.
TEST(SkinDescription, EveryFaultIsReportedWithItsLine) {
  try {
    Build("picture none\ntranscolor #0000FF\n"
          "button b\n bounds 0 0 1 70000\n caption \"ok\"\n"  // line 4
          "label l\n bounds 0 0 1 1\n color red\n"             // line 8
          "pane p\n bounds 0 0 1 1\n"
          "pane p\n bounds 1 1 1 1\n bounds 1 1 1 1\n"         // line 11, its lines 12 and 13 passed over
          "action bb open a\n"                                  // line 14
          "pane q\n");                                          // line 15: no bounds
    FAIL() << "accepted";
  } catch (const ESkinDescriptionError& e) {
    // The whole text is compared, so an extra fault fails as well. The suggestion of "b" shows
    // that a control with bad bounds still counts as a known name. Missing bounds are reported on
    // the line that opens the control, there being no bounds line to point to.
    EXPECT_EQ(std::string(e.what()),
              "test.skin:4: button \"b\": bounds: height: 70000 is out of range (0 .. 65535)\n"
              "test.skin:8: label \"l\": color: \"red\" is not a colour (#RRGGBB, a system colour name such as "
              "clBtnFace, or 0xHHHHHHHH)\n"
              "test.skin:11: pane: the name \"p\" is already used on line 9\n"
              "test.skin:14: action 0: no control is named \"bb\"; did you mean \"b\"?\n"
              "test.skin:15: pane \"q\": bounds are missing");
  }
}

TEST(SkinDescription, TransparentColourFaultNamesTheFieldOnce) {
  try {
    Build("picture none\ntranscolor red\n");
    FAIL() << "accepted";
  } catch (const ESkinDescriptionError& e) {
    // An exact match is needed here: a search for part of the text would also accept a message
    // that said "transcolor" twice.
    EXPECT_EQ(std::string(e.what()), "test.skin:2: transcolor: \"red\" is not a colour (#RRGGBB, a system colour name "
                                     "such as clBtnFace, or 0xHHHHHHHH)");
  }
}

TEST(SkinDescription, CommentsBlankLinesAndByteOrderMarkAreIgnored) {
  // The text also mixes line endings, with "\r\n" after the transcolor line. In that line the
  // first "#" belongs to the colour and the second starts a comment.
  const TSkinFile skin = Build(
      "\xEF\xBB\xBF# a comment line after a byte-order mark\n\npicture none   # after a value\ntranscolor #010203 #not-a-colour is a comment\r\n"
      "pane p # here too\n bounds 1 2 3 4\n");
  // #010203 has red 01, green 02 and blue 03; with red in the low byte that makes 0x030201.
  EXPECT_EQ(skin.TransColor, 0x030201);
  ASSERT_EQ(skin.Controls.size(), 1u);
  EXPECT_EQ(skin.Controls[0].Height, 4);
}

// The writer refuses what its reader would refuse: a caption region text over 1023 characters.
TEST(SkinFileWriter, RefusesTooManyButtonsForTheDragAreaText) {
  TSkinFile skin;
  TSkinControl button;
  button.RecordKind = rkButton;
  // Large coordinates make each button's share of the text long, so the length limit is met well
  // before the limit of 256 controls.
  button.Left = button.Top = button.Width = button.Height = 10000;
  skin.Controls.assign(40, button);
  EXPECT_THROW(WriteSkinFile(skin), ESkinError);
  // 34 is the most that fits at these coordinates: the DragAreaTextTooLong case is refused at
  // "b34", the 35th button. Reading the result back shows that the reader accepts the same limit.
  skin.Controls.resize(34);
  EXPECT_NO_THROW(ReadSkinFile(WriteSkinFile(skin)));
}

}  // namespace

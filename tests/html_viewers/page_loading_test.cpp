// The page viewer's loads: text, lines, buffers and streams as HTML or plain text, a lone picture
// from a file or a stream, Reload, the events around a load, and links to pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "html/viewers/page_viewer.h"
#include "platform/errors.h"
#include "platform/streams.h"
#include "solid_bmp.h"
#include "viewer_fixture.h"

namespace {

using PageLoadingTest = PageViewerFixture;

// Matches SolidBmp(40, 30, 0, 200, 0): 200 is 0xC8, and green is the middle byte.
constexpr TColor kPictureGreen = 0x00C800;

// Counts exact matches only, so a result of 40 * 30 = 1200 means that the whole picture was drawn
// at its own size, with no pixel blended or covered.
int GreenPixels(const TBitmap& b) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.PixelColor(x, y) == kPictureGreen ? 1 : 0;
  return n;
}

// Reads the page through its selection, which is left covering everything. Each UTF-16 unit is cut
// down to one char, so this suits only pages with ASCII text.
std::string ShownText(TPageViewer& viewer) {
  viewer.SelectAll();
  const std::u16string text = viewer.SelText();
  return std::string(text.begin(), text.end());
}

TEST_F(PageLoadingTest, EachLoadReadsItsTextAsHtmlOrPlainText) {
  // One source for all the loads: read as HTML it reports a refresh and hides its tags, read as
  // plain text it shows the tags and reports nothing.
  const std::string page = "<meta http-equiv=\"refresh\" content=\"3; url=next.htm\"><b>bold</b>";
  TMemoryStream stream(std::vector<uint8_t>(page.begin(), page.end()));
  // LoadStrings gets the page cut after 20 characters, inside the word "refresh", so the delay is
  // reported only if the pieces are read as one text.
  const struct {
    const char* name;
    std::function<void(TPageViewer&)> load;
    bool html;
  } loads[] = {
      {"LoadFromString", [&](TPageViewer& v) { v.LoadFromString(page); }, true},
      {"LoadStrings", [&](TPageViewer& v) { v.LoadStrings({page.substr(0, 20), page.substr(20)}); }, true},
      {"LoadFromBuffer", [&](TPageViewer& v) { v.LoadFromBuffer(page.data(), page.size()); }, true},
      {"LoadFromStream from the middle",
       [&](TPageViewer& v) {
         // The page is 64 bytes long, so this is byte 32, inside the meta tag. The refresh is seen
         // only if the load goes back to the start of the stream.
         stream.SetPosition(page.size() / 2);
         v.LoadFromStream(stream);
       },
       true},
      {"LoadTextFromString", [&](TPageViewer& v) { v.LoadTextFromString(page); }, false},
      {"LoadTextStrings", [&](TPageViewer& v) { v.LoadTextStrings({page}); }, false},
  };
  for (const auto& l : loads) {
    // Fresh for each load, so 0 means that this load reported nothing. The handler is set again
    // below because it refers to this variable.
    int refreshDelay = 0;
    Viewer().OnMetaRefresh = [&](TPageViewer*, int delay, const std::string&) { refreshDelay = delay; };
    l.load(Viewer());
    const std::string text = ShownText(Viewer());
    if (l.html) {
      EXPECT_EQ(text.find("<b>"), std::string::npos) << l.name;
      EXPECT_NE(text.find("bold"), std::string::npos) << l.name;
      EXPECT_EQ(refreshDelay, 3) << l.name;
      EXPECT_EQ(Viewer().LoadedType(), ThtmlFileType::HTMLType) << l.name;
    } else {
      EXPECT_NE(text.find("<b>bold</b>"), std::string::npos) << l.name;
      EXPECT_EQ(refreshDelay, 0) << l.name << ": text loads report no refresh";
      EXPECT_EQ(Viewer().LoadedType(), ThtmlFileType::TextType) << l.name;
    }
  }
}

TEST_F(PageLoadingTest, EventsFrameTheLoadAndParseBeginMayReplaceTheText) {
  std::string log;
  // The handlers write to one shared log, so a single comparison checks both which events came and
  // their order.
  Viewer().OnProcessing = [&](TPageViewer* v, bool on) { log += on ? "busy " : "idle "; };
  Viewer().OnProgress = [&](TPageViewer*, TProgressStage stage, int percent) {
    log += "progress" + std::to_string(static_cast<int>(stage)) + ":" + std::to_string(percent) + " ";
  };
  Viewer().OnParseBegin = [&](TPageViewer* v, std::string& source) {
    log += std::string("begin") + (v->Processing() ? "(busy) " : " ");
    // The source comes by reference, and what the handler leaves in it is what gets parsed.
    source = "<p>replaced</p>";
  };
  Viewer().OnParseEnd = [&](TPageViewer*) { log += "end "; };
  Viewer().OnMeta = [&](TPageViewer*, const std::string& httpEquiv, const std::string& name,
                        const std::string& content) { log += "meta " + httpEquiv + name + content + " "; };
  Viewer().LoadFromFile(Write("page.htm", "<p>original</p>"));
  // The stages are logged as their enum numbers. OnMeta adds nothing, because the replaced text
  // has no meta tag.
  EXPECT_EQ(log, "busy progress0:0 begin(busy) end progress2:100 idle ");
  EXPECT_EQ(ShownText(Viewer()), "replaced");
  EXPECT_FALSE(Viewer().Processing());

  log.clear();
  // Without this the handler would replace the next page too, and its meta tag would never be
  // read.
  Viewer().OnParseBegin = nullptr;
  Viewer().LoadFromString("<meta name=\"author\" content=\"Ann\"><p>x");
  // The tag has no http-equiv, so that part is empty and the name and content follow each other
  // directly.
  EXPECT_NE(log.find("meta authorAnn "), std::string::npos) << log;

  // A larger page reports how far its reading has come, within the reading's share.
  std::vector<int> reading;
  Viewer().OnProgress = [&](TPageViewer*, TProgressStage stage, int percent) {
    if (stage == TProgressStage::psRunning) reading.push_back(percent);
  };
  // Long enough for progress to be reported during the reading; the short page above logged only
  // the first and last stages.
  Viewer().LoadFromString("<p>" + std::string(20000, 'x'));
  ASSERT_FALSE(reading.empty());
  EXPECT_GT(reading.front(), 0);
  EXPECT_LE(reading.back(), 75);
  // Equal neighbours pass: the percentage may stand still but not go back.
  EXPECT_TRUE(std::is_sorted(reading.begin(), reading.end()));
}

TEST_F(PageLoadingTest, LoadsWhileLoadingAreIgnored) {
  // OnParseEnd comes while the outer load is still under way. If the nested load were carried out,
  // it would replace the page and raise the same event again, without end.
  Viewer().OnParseEnd = [](TPageViewer* v) { v->LoadFromString("<p>nested</p>"); };
  Viewer().LoadFromString("<p>outer</p>");
  EXPECT_EQ(ShownText(Viewer()), "outer");
}

TEST_F(PageLoadingTest, MissingFileRaisesItsNameAndKeepsThePage) {
  Viewer().SetHistoryMaxCount(5);
  const std::string page = Write("page.htm", "<p>kept</p>");
  Viewer().LoadFromFile(page);
  const std::string missing = FFolder + "/missing.htm";
  const struct {
    const char* name;
    std::function<void()> load;
  } loads[] = {
      {"LoadFromFile", [&] { Viewer().LoadFromFile(missing + "#part"); }},
      {"LoadTextFile", [&] { Viewer().LoadTextFile(missing); }},
      {"LoadImageFile", [&] { Viewer().LoadImageFile(missing); }},
  };
  for (const auto& l : loads) {
    // Caught by hand instead of with a throw macro, so that the message can be compared. For
    // LoadFromFile it names the file without the "#part" that was asked for.
    try {
      l.load();
      ADD_FAILURE() << l.name << " raised nothing";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Can't locate file: " + missing) << l.name;
    }
    EXPECT_EQ(Viewer().CurrentFile(), page) << l.name;
    EXPECT_EQ(ShownText(Viewer()), "kept") << l.name;
    // The busy state has to end on the failing path too; a viewer left busy would ignore the loads
    // that follow.
    EXPECT_FALSE(Viewer().Processing()) << l.name;
    EXPECT_EQ(Viewer().HistoryCount(), 1) << l.name;
  }
}

TEST_F(PageLoadingTest, PictureFileIsShownAsAPageHoldingOnlyIt) {
  // A quote in the name must not end the picture's address and add mark-up to the page.
  const std::string picture = Write("q\"><b>boom<img src=\"x.bmp", SolidBmp(40, 30, 0, 200, 0));
  Viewer().LoadImageFile(picture);
  EXPECT_EQ(Viewer().LoadedType(), ThtmlFileType::ImgType);
  EXPECT_EQ(Viewer().CurrentFile(), picture);
  // All 1200 pixels of the picture are there, so the odd name still led to the file.
  EXPECT_EQ(GreenPixels(Viewer().PaintToBitmap()), 40 * 30);
  // "boom" would be shown as text if the name had broken out of the picture's address.
  EXPECT_EQ(ShownText(Viewer()).find("boom"), std::string::npos);
}

TEST_F(PageLoadingTest, PictureStreamIsShownWithoutReadingTheDisk) {
  const std::string bmp = SolidBmp(40, 30, 0, 200, 0);
  TMemoryStream stream(std::vector<uint8_t>(bmp.begin(), bmp.end()));
  // Away from the start, where a BMP has its signature, so the picture is readable only if the
  // load rewinds the stream.
  stream.SetPosition(10);
  int requests = 0;
  // Offers no stream and only counts, so a request to the owner could not supply the picture.
  Viewer().OnImageRequest = [&](const std::string&, TStream*& s) {
    ++requests;
    s = nullptr;
  };
  // No such file is written, which leaves the stream as the only source of the green pixels.
  const std::string url = FFolder + "/not-on-disk.bmp";
  Viewer().LoadStream(url, &stream, ThtmlFileType::ImgType);
  EXPECT_EQ(GreenPixels(Viewer().PaintToBitmap()), 40 * 30);
  EXPECT_EQ(requests, 0) << "the stream answers the picture, not the owner";
  EXPECT_EQ(Viewer().CurrentFile(), url);

  Viewer().LoadStream("page.htm", nullptr, ThtmlFileType::HTMLType);  // nothing to load
  // A null stream leaves the page and its address as they were.
  EXPECT_EQ(Viewer().CurrentFile(), url);
  const std::string page = "<p>streamed";
  TMemoryStream html(std::vector<uint8_t>(page.begin(), page.end()));
  Viewer().LoadStream("page.htm", &html, ThtmlFileType::HTMLType);
  EXPECT_EQ(ShownText(Viewer()), "streamed");
  // The address is kept as it was given, not turned into a full path.
  EXPECT_EQ(Viewer().CurrentFile(), "page.htm");
}

TEST_F(PageLoadingTest, ReloadKeepsThePositionAndAddsNoHistory) {
  Viewer().SetHistoryMaxCount(5);
  std::string long_page;
  for (int i = 0; i < 60; ++i) long_page += "<p>Line " + std::to_string(i) + "</p>";
  const std::string page = Write("long.htm", long_page);
  Viewer().LoadFromFile(page);
  Viewer().SetPosition(120);
  // The new paragraph goes in front, so the same position now shows other text: Reload keeps the
  // offset of 120, not the line that stood there.
  Write("long.htm", "<p>changed</p>" + long_page);
  Viewer().Reload();
  EXPECT_EQ(Viewer().Position(), 120);
  EXPECT_EQ(Viewer().HistoryCount(), 1);
  // The first seven characters are the new word, which shows that the file was read again.
  EXPECT_EQ(ShownText(Viewer()).substr(0, 7), "changed");
}

TEST_F(PageLoadingTest, LinksToPicturesShowThePictureAndOtherFilesNothing) {
  Viewer().SetHistoryMaxCount(5);
  Write("green.bmp", SolidBmp(40, 30, 0, 200, 0));
  Write("setup.zip", "PK");
  const std::string page = Write("index.htm", "<p><a href=\"setup.zip\">zip</a> <a href=\"green.bmp\">picture</a>");
  const struct {
    const char* url;
    ThtmlFileType shown;
    const char* file;
  } links[] = {
      {"setup.zip", ThtmlFileType::HTMLType, "index.htm"},
      {"green.bmp", ThtmlFileType::ImgType, "green.bmp"},
  };
  for (const auto& link : links) {
    Viewer().LoadFromFile(page);
    // Leaves handled as it is, so the viewer follows the link itself.
    Viewer().OnHotSpotClick = [&](TPageViewer* v, const std::string& url, bool& handled) {};
    // Clicked where the link was painted.
    const TBitmap shown = Viewer().PaintToBitmap();
    // Ends both loops after one click, since the page under the remaining points may have changed.
    bool clicked = false;
    for (int y = 0; y < 60 && !clicked; ++y)
      for (int x = 0; x < 300 && !clicked; ++x) {
        TUrlTarget target;
        std::string title;
        if (!Viewer().GetURL(x, y, target, title) || target.Url != link.url) continue;
        Viewer().MouseDown(TMouseButton::Left, x, y);
        Viewer().MouseUp(TMouseButton::Left, x, y);
        clicked = true;
      }
    // Stops the test here, because without a click the page would simply still be index.htm and
    // the zip case would pass for the wrong reason.
    ASSERT_TRUE(clicked) << link.url;
    EXPECT_EQ(Viewer().LoadedType(), link.shown) << link.url;
    EXPECT_EQ(Viewer().CurrentFile(), FFolder + "/" + link.file) << link.url;
  }
  // The picture page is in the history as a picture: back shows the page, forward the picture.
  Viewer().SetHistoryIndex(1);
  EXPECT_EQ(Viewer().LoadedType(), ThtmlFileType::HTMLType);
  Viewer().SetHistoryIndex(0);
  EXPECT_EQ(Viewer().LoadedType(), ThtmlFileType::ImgType);
  // Going forward has to load the picture again and paint it in full, not just restore its type.
  EXPECT_EQ(GreenPixels(Viewer().PaintToBitmap()), 40 * 30);
}

}  // namespace

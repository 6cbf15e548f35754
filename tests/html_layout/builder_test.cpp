// The document builder: what it hands to the viewer (head elements, includes, style sheets),
// frame sets, plain text, anchors and the link count.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "html/building/document_events.h"
#include "html/building/frame_reader.h"
#include "html/building/html_parser.h"
#include "html/viewers/frame_set.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "html/layout/layout_dump.h"
#include "render_helpers.h"

namespace {

// A frame set of the reader's events that only knows its place in the tree ("top", "top/1").
struct NamedFrameSet : TFrameSetBase {
  explicit NamedFrameSet(std::string name) : Name(std::move(name)) {}
  std::string Name;
};

// The cast is unchecked and relies on every frame set here being a NamedFrameSet: the tests pass
// one as the top, and the rest come from CreateSubFrameSet.
std::string NameOf(TFrameSetBase* frameSet) { return static_cast<NamedFrameSet*>(frameSet)->Name; }

// Writes a line to Log for most calls, so one string comparison checks which events came, with
// what values and in what order. Some answers also steer the reader: the include's replacement,
// the style sheet's text and the frame file's content.
class RecordingEvents : public TFrameViewerBase {
 public:
  bool HandlesIncludes() const override { return true; }
  void OnInclude(const std::string& command, const std::vector<std::string>& params, std::optional<size_t>,
                 std::string& replacement) override {
    Log += "include " + command + (params.empty() ? "" : " " + params[0]) + "\n";
    // The replacement is read as mark-up: the page later shows the word without its tags.
    if (command == "include") replacement = "<b>included</b>";
  }
  void OnSoundRequest(const std::string& src, int loop) override {
    Log += "sound " + src + " " + std::to_string(loop) + "\n";
  }
  void OnMeta(const std::string& httpEquiv, const std::string& name, const std::string& content) override {
    Log += "meta " + httpEquiv + "|" + name + "|" + content + "\n";
  }
  void OnLink(const std::string& rel, const std::string& rev, const std::string& href) override {
    Log += "link " + rel + "|" + rev + "|" + href + "\n";
  }
  void OnScript(const std::string& name, const std::string& language, const std::string& script) override {
    Log += "script " + language + "|" + script + "\n";
  }
  bool FetchStyleSheet(const std::string& href, std::string& text, std::string& base) override {
    // Knows one sheet and refuses any other; the base is left as it was passed in.
    if (href != "sheet.css") return false;
    text = "p { margin-left: 50px }\n";
    return true;
  }
  void AddFrame(TFrameSetBase* frameSet, const TAttributeList& attributes, const std::string& fileName,
                int32_t sourcePos) override {
    // Logs the src attribute as written; the file name and source position are not checked.
    const TAttribute* src = attributes.Find(SrcSy);
    Log += "frame " + NameOf(frameSet) + " " + (src ? src->Text : "") + "\n";
  }
  TFrameSetBase* CreateSubFrameSet(TFrameSetBase* frameSet) override {
    Log += "subset\n";
    // The deque keeps earlier elements in place as it grows, so the pointers already given to the
    // reader stay valid; a vector could move them. The number is taken before the element is added
    // and counts all sub sets together: the first one under "top" is "top/1".
    return &SubSets.emplace_back(NameOf(frameSet) + "/" + std::to_string(SubSets.size() + 1));
  }
  void DoAttributes(TFrameSetBase*, const TAttributeList& attributes) override {
    // Looks at cols alone, so a set that has just rows logs the word followed by an empty value.
    const TAttribute* cols = attributes.Find(ColsSy);
    Log += "attributes " + (cols ? cols->Text : std::string()) + "\n";
  }
  void EndFrameSet(TFrameSetBase*) override { Log += "end\n"; }
  bool ReadFrameFile(const std::string& fileName, std::string& text) override {
    text = "<frameset cols=\"*,*\"><frame src=a.htm></frameset>";
    // The text is filled in for any name, and the return value alone says whether the file exists.
    return fileName == "frames.htm";
  }
  std::string Log;
  std::deque<NamedFrameSet> SubSets;
};

TEST(Builder, HandsHeadElementsAndIncludesToTheViewer) {
  TSectionList document;
  RecordingEvents events;
  const TPageHead head = ParseHTMLString(
      "<html><head><title>The title</title><base href=\"http://x/\" target=main>"
      "<meta http-equiv=refresh content=5><link rel=stylesheet href=sheet.css><link rel=next href=n.htm>"
      "<bgsound src=s.wav loop=3><script language=js>a < b</script></head>"
      "<body><!--#include file=\"x.htm\"--><p>para</body>",
      document, &events);
  EXPECT_EQ(head.Title, "The title");
  EXPECT_EQ(head.Base, "http://x/");
  EXPECT_EQ(head.BaseTarget, "main");
  // Title and base are missing here because they come back in the head. The script text keeps its
  // bare "<", and in the last line the first "include" is the log's own word, the second the
  // command.
  EXPECT_EQ(events.Log,
            "meta refresh||5\n"
            "link stylesheet||sheet.css\n"
            "link next||n.htm\n"
            "sound s.wav 3\n"
            "script js|a < b\n"
            "include include file=x.htm\n");
  int width = 0, curs = 0;
  // The dump shows laid-out lines and positions, so the layout has to run first.
  document.DoLogic(0, 400, 0, width, curs);
  const std::string dump = DumpLayout(document);
  EXPECT_TRUE(DumpHas(dump, "\"included\"")) << dump;
  // The 60 includes the 50 pixel margin that just the fetched sheet sets.
  EXPECT_TRUE(DumpHas(dump, "block p. at (60,")) << "the linked sheet moves the paragraph\n" << dump;
}

TEST(Builder, PlainTextKeepsItsLinesAndSpaces) {
  TSectionList document;
  // Both kinds of line end break the line, double spaces stay, the tab shows as one space and the
  // tag is shown as text.
  ParseTextString("first  line\r\n\tsecond <b>not a tag</b>\nthird", document);
  int width = 0, curs = 0;
  document.DoLogic(0, 400, 0, width, curs);
  const std::string dump = DumpLayout(document);
  EXPECT_TRUE(DumpHas(dump, "\"first  line\"")) << dump;
  EXPECT_TRUE(DumpHas(dump, "\" second <b>not a tag</b>\"")) << dump;
  EXPECT_TRUE(DumpHas(dump, "\"third\"")) << dump;
}

// The boxes above the dump line that shows text, outermost first, without what follows "at":
// "body > block table. > ... > text".
std::string BoxesAbove(const std::string& dump, const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < dump.size();) {
    // The last line may have no line end; find then gives npos, and the minimum turns that into
    // the end of the string.
    const size_t end = std::min(dump.find('\n', start), dump.size());
    lines.push_back(dump.substr(start, end - start));
    start = end + 1;
  }
  // A blank line gives npos, the largest value, so the walk below passes over it as too deep.
  const auto indent = [](const std::string& line) { return line.find_first_not_of(' '); };
  // Joins the words before "at" with single spaces: "  block p. at (60,0)" becomes "block p.".
  const auto name = [](const std::string& line) {
    std::string kept;
    size_t at = line.find_first_not_of(' ');
    while (at < line.size()) {
      const size_t next = std::min(line.find(' ', at), line.size());
      const std::string word = line.substr(at, next - at);
      if (word == "at") break;  // the box's coordinates follow
      kept += (kept.empty() ? "" : " ") + word;
      at = line.find_first_not_of(' ', next);
    }
    return kept;
  };
  size_t i = 0;
  while (i < lines.size() && lines[i].find("\"" + text + "\"") == std::string::npos) ++i;
  // The message contains no box path, so the caller's check fails and its output says why.
  if (i == lines.size()) return "(no line shows " + text + ")";
  std::string path;
  // Goes upwards from the line that shows the text and keeps a line just when it is indented less
  // than the last one kept, which skips siblings. With indents of 6 for the text line and 4, 4, 2,
  // 0 above it, the nearer 4, the 2 and the 0 are kept.
  for (size_t depth = indent(lines[i]); i-- > 0;) {
    if (indent(lines[i]) >= depth) continue;
    depth = indent(lines[i]);
    path = name(lines[i]) + (path.empty() ? "" : " > " + path);
  }
  return path;
}

// A comment that never ends stops reading where it starts: what was read before it stays in the
// box it was read into, however deep (the text run cut off by the comment itself is lost).
TEST(Builder, APageCutOffByAnOpenCommentKeepsWhatWasReadWhereItWasRead) {
  // The boxes field is a part of the path, ending in the innermost box, so outer boxes need not be
  // listed. The text looked for was complete before the comment began.
  struct Case {
    const char* name;
    const char* page;
    const char* text;
    const char* boxes;
  } cases[] = {
      {"list item in a cell", "<table><tr><td><ul><li><b>one</b> two<!-- open", "one",
       "row > td col=0 > block ul. > li li. > text"},
      {"paragraph in a division in the second cell", "<table><tr><td>a<td><div><p>para<br>line<!-- open", "para",
       "td col=1 > block div. > block p. > text"},
      {"caption", "<table><caption><b>cap</b> x<!-- open", "cap", "block TableAndCaption. > block caption. > text"},
      {"preformatted text in a division", "<div><pre>pre <b>x</b> y<!-- open", "pre x", "block div. > block pre. > pre"},
  };
  for (const Case& c : cases) {
    TPageRender render = RenderPage(c.page, 300);
    const std::string dump = DumpLayout(render.Document());
    EXPECT_TRUE(DumpHas(BoxesAbove(dump, c.text), c.boxes)) << c.name << "\n" << dump;
  }
}

TEST(Builder, LaterAnchorOfTheSameNameWins) {
  TPageRender render = RenderPage("<p id=dup>first<p>gap<p>gap<p id=dup>second<a name=\"#mark\">m</a>");
  TIDObject* dup = render.Document().IDNameList.Find("dup");
  ASSERT_NE(dup, nullptr);
  // Two paragraphs lie between the anchors, so a position beyond 50 tells the second from the
  // first, which is at the top.
  EXPECT_GT(dup->YPosition(), 50);
  // Found without the leading # and in another case, so names are stored stripped and compared
  // without regard to case.
  EXPECT_NE(render.Document().IDNameList.Find("MARK"), nullptr);
}

TEST(Builder, MoreThan400LinksTakeAwayLinkTabStops) {
  const auto page = [](int links) {
    std::string html;
    for (int i = 0; i < links; ++i) html += "<a href=x>x</a>";
    return html;
  };
  // Both sides of the limit are tested: 400 links keep their tab stops, and one more removes them.
  EXPECT_FALSE(RenderPage(page(400)).Document().NoTabStops);
  EXPECT_TRUE(RenderPage(page(401)).Document().NoTabStops);
}

TEST(FrameSets, AreToldApartFromPages) {
  RecordingEvents events;
  // What counts is whether a frameset tag comes before any page content. The body tag inside the
  // script is script text and does not make it a page.
  struct Case {
    const char* name;
    std::string text;
    bool frameSet;
  } cases[] = {
      {"frameset", "<html><head><title>t</title></head><frameset cols=\"*,*\"></frameset>", true},
      {"script before frameset", "<script>document.write('<body>')</script><frameset>", true},
      {"body first", "<body><frameset>", false},
      {"paragraph first", "<p>x<frameset>", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFrameString(lsString, "", c.text, events), c.frameSet) << c.name;
  // For a file the text argument is empty, and the content comes from ReadFrameFile of the events
  // object.
  EXPECT_TRUE(IsFrameString(lsFile, "frames.htm", "", events));
  EXPECT_FALSE(IsFrameString(lsFile, "missing.htm", "", events));
}

TEST(FrameSets, ReportTheirStructure) {
  RecordingEvents events;
  NamedFrameSet top("top");
  const TPageHead head = FrameParseString(
      events, &top, lsString, "",
      "<title>Frames</title><frameset cols=\"20%,*\"><frame src=menu.htm><frameset rows=\"*,*\">"
      "<frame src=a.htm><frame src=b.htm></frameset><noframes><frame src=never.htm></noframes></frameset>");
  EXPECT_EQ(head.Title, "Frames");
  // The inner set reports its creation, then its attributes, empty here as it has rows and no
  // cols, and its frames carry its own name. The ends come from the inside out, and the frame in
  // noframes is not reported.
  EXPECT_EQ(events.Log,
            "attributes 20%,*\n"
            "frame top menu.htm\n"
            "subset\n"
            "attributes \n"
            "frame top/1 a.htm\n"
            "frame top/1 b.htm\n"
            "end\n"
            "end\n");
}

}  // namespace

// Reads arbitrary bytes as a page, lays it out and paints it: the document builder, layout and
// painting together. The first byte picks the width, the character set and whether the bytes
// are read as HTML or as plain text. Every page must end in a laid-out document whose
// coordinates stay within bounds. Kept fast enough to search (about fifty inputs a second under
// the sanitizers): pages of at most kMaxPage bytes, a small viewport, nothing written; each
// document shares the prepared default style sheet. scripts/fuzz.sh searches it with
// fuzz/html_page.dict.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "html/building/document_events.h"
#include "html/building/html_parser.h"
#include "html/layout/layout_types.h"
#include "html/layout/section_list.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace {

constexpr int kWidths[] = {800, 1, 37, 200, 5000, 640, 90, 1500};
constexpr size_t kMaxPage = 8192;
constexpr int kViewWidth = 120, kViewHeight = 90;
constexpr int kCharSets[] = {1, 0, 128, 204, 238, 134, 136, 129};

// Includes expand to a little mark-up, and one of them to another include.
class SmallEvents : public TDocumentEvents {
 public:
  bool HandlesIncludes() const override { return true; }
  void OnInclude(const std::string& command, const std::vector<std::string>& params, std::optional<size_t>,
                 std::string& text) override {
    text = command == "again" ? "<!--#again x=1-->" : "<b>inc</b><p style=\"float:left;width:30px\">f";
  }
  bool FetchStyleSheet(const std::string&, std::string& text, std::string& base) override {
    text = "p { margin: -5px 10%; border: 3px dotted red } .x { float: right; width: 50% }";
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxPage) return 0;
  const uint8_t options = data[0];
  const std::string page(reinterpret_cast<const char*>(data + 1), size - 1);
  TSectionList document;  // set up with the default look
  TPageDefaults defaults;
  defaults.Style.CharSet = static_cast<uint8_t>(kCharSets[(options >> 3) & 7]);
  // A second default sheet only for another character set (each is a copy of a prepared one).
  if (defaults.Style.CharSet != TPageDefaults{}.Style.CharSet) document.SetFonts(defaults);
  SmallEvents events;
  if (options & 0x40) ParseTextString(page, document);
  else ParseHTMLString(page, document, &events);

  const int width = kWidths[options & 7];
  int scrollWidth = 0, curs = 0;
  const int height = document.DoLogic(0, width, 0, scrollWidth, curs);
  if (height < 0 || height > MaxCoordinate || scrollWidth < 0 || scrollWidth > MaxCoordinate) __builtin_trap();

  // Paint a viewport at the top and one scrolled into the middle.
  TBitmap bitmap(kViewWidth, kViewHeight);
  TCanvas canvas(bitmap);
  document.Draw(canvas, Rect(0, 0, kViewWidth, kViewHeight), 6000, 0);
  document.YOffset = height / 2;
  document.SelStart = curs / 3;
  document.SelEnd = curs / 2;
  document.Draw(canvas, Rect(0, 0, kViewWidth, kViewHeight), 6000, -10);
  return 0;
}

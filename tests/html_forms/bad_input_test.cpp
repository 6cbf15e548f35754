// Hostile form mark-up: huge numbers of controls and options, a huge text area, odd sizes and
// controls deep in tables, with and without window controls. Each must finish with bounded sizes.
#include <string>

#include "../support/repeat.h"
#include "form_fixture.h"
#include "html/building/html_parser.h"
#include "html/layout/font_runs.h"
#include "html/layout/form_controls.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace {

constexpr int kWindowed = 700;

// Lays out and paints a page without a viewer (as htmlshot does); returns its height.
int LayOutAlone(const std::string& page, TSectionList& document) {
  ParseHTMLString(page, document, nullptr);
  int widest = 0, curs = 0;
  const int height = document.DoLogic(0, 600, 400, widest, curs);
  TBitmap bitmap(600, 400, 0);
  TCanvas canvas(bitmap);
  document.Draw(canvas, Rect(0, 0, 600, 400), 600, 0);
  return height;
}

TEST(FormBadInput, OddSizesStayBounded) {
  const std::string page =
      "<input name=a size=0><input name=b size=-20><input name=c size=2147483647 maxlength=-1>"
      "<input name=d maxlength=0><select name=e size=0><option>x</select><select name=f size=-4 multiple>"
      "<option>x</select><select name=g size=99999999><option>x</select><textarea name=h rows=0 cols=0></textarea>"
      "<textarea name=i rows=-3 cols=-3></textarea><textarea name=j rows=99999999 cols=99999999></textarea>"
      "<input name=k style=\"width:-50px;height:99999999px\"><input name=l style=\"width:500%\">";
  TSectionList document;
  const int height = LayOutAlone(page, document);
  EXPECT_GT(height, 0);
  for (TFormControlObj* c : document.Forms.FormControlList.Items) {
    EXPECT_GE(c->ImageWidth, 1) << c->ControlName;
    EXPECT_GE(c->ImageHeight, 1) << c->ControlName;
    EXPECT_LE(c->ImageWidth, 100000) << c->ControlName;
    EXPECT_LE(c->ImageHeight, 100000) << c->ControlName;
  }
}

TEST(FormBadInput, ControlsDeepInTablesAndUnclosedElements) {
  const std::string page = Repeat("<table><tr><td><form><select><option>x", 300) + "<textarea>" +
                           Repeat("</td></tr></table>", 300);
  TSectionList document;
  LayOutAlone(page, document);
  // The last SELECT, never closed, reads the TEXTAREA tag among its options.
  EXPECT_EQ(document.Forms.FormControlList.Count(), 300);
}

TEST(FormBadInput, ControlsAndLinksOfADroppedSectionLeaveTheDocumentsLists) {
  // BODY starts the page afresh when nothing has joined it yet: the text read before it, with
  // its controls and links, is dropped, and nothing of it may stay listed (a later paint would
  // touch freed controls). An empty link dropped with its section likewise.
  TSectionList document;
  LayOutAlone("<input name=a tabindex=2><select name=b><option>x</select><a href=\"x.htm\">link</a>"
              "<body><p>after<a href=\"y.htm\"></a><p><input name=c>",
              document);
  ASSERT_EQ(document.Forms.FormControlList.Items.size(), 1u);
  EXPECT_EQ(document.Forms.FormControlList.Items[0]->ControlName, "c");
  for (const auto& form : document.Forms.FormList)
    for (TFormControlObj* control : form->Controls) EXPECT_EQ(control->ControlName, "c");
  for (const TFontObj* run : document.LinkList) EXPECT_EQ(run->Url.Url, "y.htm");
}

TEST(FormBadInput, TenThousandControlsOnOnePage) {
  TSectionList document;
  LayOutAlone(Repeat("<input name=a tabindex=3><input type=checkbox name=b><select name=c><option>x</select>", 3334),
              document);
  EXPECT_EQ(document.Forms.FormControlList.Count(), 10002);
  const auto data = document.Forms.GetFormcontrolData();
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].size(), 2u * 3334);  // unchecked boxes send nothing
}

// Window controls cost the toolkit far more than the objects. Every control of the page gets its
// window control, and a paint at the page's end places only the few in view: the work of a paint
// does not grow with the page. How loading and destroying grow with the number of controls is
// measured in bench/bench_forms.cpp.
TEST_F(FormFixture, ThousandsOfWindowControls) {
  Load(Repeat("<input name=a tabindex=3><input type=checkbox name=b><select name=c><option>x</select>", kWindowed));
  EXPECT_EQ(Forms().FormControlList.Count(), 3 * kWindowed);
  Viewer().SetPosition(Viewer().DocumentHeight());
  Paint();
  int windowed = 0, placed = 0;
  for (const TFormControlObj* c : Forms().FormControlList.Items) {
    windowed += c->GetControl() != nullptr;
    placed += c->PlacedThisPaint;
  }
  EXPECT_EQ(windowed, 3 * kWindowed);
  EXPECT_GT(placed, 0) << "the controls at the page's end are in view";
  EXPECT_LT(placed, 3 * 40) << "a paint places only the controls in view";
}

TEST_F(FormFixture, SelectWithAHundredThousandOptions) {
  Load("<select name=s size=5>" + Repeat("<option>item", 100000) + "<option value=last selected>z</select>");
  auto& list = Control<TListBoxFormControlObj>("s");
  EXPECT_EQ(list.Options.Count(), 100001);
  EXPECT_EQ(list.Form->GetFormSubmission(), std::vector<std::string>{"s=last"});
  EXPECT_LT(list.ImageHeight, 200);
}

// 2 MB: a 10 MB area reads the same way, five times longer (13 s under the sanitizers).
TEST(FormBadInput, MegabytesOfTextArea) {
  std::string text = Repeat(std::string(99, 'x') + "\n", 20000);
  TSectionList document;
  LayOutAlone("<textarea name=t rows=3>" + text + "</textarea><p>after", document);
  auto& box = dynamic_cast<TTextAreaFormControlObj&>(*document.Forms.FormControlList.Items.at(0));
  EXPECT_EQ(box.InitialText.size(), text.size() + 20000);  // every line end is CR LF
  EXPECT_LT(box.ImageHeight, 100);
}

TEST_F(FormFixture, LargeTextAreaInAWindow) {
  Load("<textarea name=t>" + Repeat(std::string(99, 'y') + "\n", 10000) + "</textarea>");
  std::string line;
  ASSERT_TRUE(Control("t").GetSubmission(0, line));
  EXPECT_EQ(line.size(), 2u + 10000u * 101u);  // "t=", then every line with its CR LF
}

}  // namespace

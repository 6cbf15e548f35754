// Searching a page and the selection operations: forwards and backwards from the caret, with
// and without case (Cyrillic too), a hit below the view scrolled into it; the caret with signed
// selection lengths; the word under the pointer.
#include <gtest/gtest.h>

#include <string>

#include "viewer_fixture.h"
#include "viewer_points.h"
#include "html/layout/form_controls.h"

namespace {

// Windows-1251 bytes: "Поиск" is CF EE E8 F1 EA, "ПОИСК" CF CE C8 D1 CA.
const std::string kRussianHead = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">";

class PageSearchTest : public PageViewerFixture {};

TEST_F(PageSearchTest, FindsForwardsAndBackwardsFromTheCaret) {
  std::string page = "<p>A Needle at the top";
  for (int i = 0; i < 60; ++i) page += "<p>hay " + std::to_string(i);
  page += "<table><tr><td>cell</td><td>another needle in a cell</td></tr></table>";
  page += "<div style=\"display:none\">hidden needle</div><p>end";
  Viewer().LoadFromString(page);
  const int first = DocumentPositionOf(Viewer(), u"Needle"), second = DocumentPositionOf(Viewer(), u"needle in");
  ASSERT_GT(second, first);

  EXPECT_TRUE(Viewer().Find(u"NEEDLE", TMatchCase::No));
  // The document's SelStart is where the selected text begins, the viewer's SelStart is the caret.
  // They differ after a forward hit: the caret stands six characters on, behind "Needle", so that
  // the next search goes on from there instead of finding the same hit.
  EXPECT_EQ(Viewer().Document().SelStart, first);
  EXPECT_EQ(Viewer().SelText(), u"Needle");
  EXPECT_EQ(Viewer().SelStart(), first + 6) << "forwards the caret goes after the hit";
  EXPECT_EQ(Viewer().Position(), 0);

  EXPECT_TRUE(Viewer().Find(u"needle", TMatchCase::No));
  EXPECT_EQ(Viewer().Document().SelStart, second);
  const int scrolled = Viewer().Position();
  EXPECT_GT(scrolled, 0) << "the hit below the view is scrolled into it";
  const std::optional<TPoint> hit = ClientPointOf(Viewer(), second);
  EXPECT_TRUE(hit.has_value()) << "the hit is on screen";

  // The failed search has to leave the caret behind the second hit: the backward search that
  // follows finds that same hit and moves the caret before it, and so the next one reaches the
  // first hit.
  EXPECT_FALSE(Viewer().Find(u"needle", TMatchCase::No)) << "the hidden block is not searched";
  EXPECT_TRUE(Viewer().FindEx(u"needle", TMatchCase::No, TSearchDirection::Backward));
  EXPECT_EQ(Viewer().Document().SelStart, second) << "the hit before the caret";
  EXPECT_EQ(Viewer().SelStart(), second) << "backwards the caret goes before the hit";
  EXPECT_TRUE(Viewer().FindEx(u"needle", TMatchCase::No, TSearchDirection::Backward));
  EXPECT_EQ(Viewer().Document().SelStart, first);
  EXPECT_EQ(Viewer().Position(), 0) << "the hit above the view is scrolled into it";

  // With the caret at 0 both hits lie ahead, so the failure is due to case alone. It must not move
  // the caret past the hit, as "Needle" is then looked for from there. An empty text counts as not
  // found.
  Viewer().SetSelStart(0);
  EXPECT_FALSE(Viewer().Find(u"NEEDLE", TMatchCase::Yes));
  EXPECT_TRUE(Viewer().Find(u"Needle", TMatchCase::Yes));
  EXPECT_FALSE(Viewer().Find(u"", TMatchCase::No));
}

TEST_F(PageSearchTest, AHitRightOfTheViewIsScrolledSideways) {
  // The 300 blanks inside the pre element are kept and the line does not wrap, which puts
  // "farword" beyond the right edge.
  Viewer().LoadFromString("<pre>start" + std::string(300, ' ') + "farword</pre>");
  Viewer().PaintToBitmap();
  ASSERT_EQ(Viewer().GetHScrollPos(), 0);
  EXPECT_TRUE(Viewer().Find(u"farword", TMatchCase::No));
  EXPECT_GT(Viewer().GetHScrollPos(), 0);
  Viewer().PaintToBitmap();
  const int hit = Viewer().Document().SelStart;
  EXPECT_TRUE(ClientPointOf(Viewer(), hit).has_value()) << "the hit is on screen";
  Viewer().SetSelStart(hit);
  EXPECT_TRUE(Viewer().FindEx(u"start", TMatchCase::No, TSearchDirection::Backward));
  EXPECT_EQ(Viewer().GetHScrollPos(), 0) << "back to the left";
}

TEST_F(PageSearchTest, FindsCyrillicWithoutCase) {
  Viewer().LoadFromString(kRussianHead + "<p>\xCF\xEE\xE8\xF1\xEA \xF2\xE5\xEA\xF1\xF2\xE0");
  EXPECT_TRUE(Viewer().Find(u"\u041F\u041E\u0418\u0421\u041A", TMatchCase::No));  // ПОИСК
  EXPECT_EQ(Viewer().SelText(), u"\u041F\u043E\u0438\u0441\u043A");               // Поиск
  // Without the return to 0 this search would fail merely because the caret stands after the hit,
  // and would say nothing about case.
  Viewer().SetSelStart(0);
  EXPECT_FALSE(Viewer().Find(u"\u041F\u041E\u0418\u0421\u041A", TMatchCase::Yes));
}

TEST_F(PageSearchTest, SelectionIsMeasuredFromTheCaret) {
  Viewer().LoadFromString("<p>0123456789");
  Viewer().SetSelStart(3);
  EXPECT_EQ(Viewer().SelLength(), 0);
  // Each length counts from the caret at 3, which does not move: 4 gives characters 3 to 6, -2
  // gives 1 and 2, and -10 is cut at the document's start to give 0 to 2. A new length replaces
  // the old selection.
  Viewer().SetSelLength(4);
  EXPECT_EQ(Viewer().SelText(), u"3456");
  EXPECT_EQ(Viewer().SelLength(), 4);
  Viewer().SetSelLength(-2);
  EXPECT_EQ(Viewer().SelText(), u"12");
  EXPECT_EQ(Viewer().SelLength(), -2) << "the selection lies before the caret";
  Viewer().SetSelLength(-10);
  EXPECT_EQ(Viewer().SelText(), u"012") << "not before the document's start";
  Viewer().SetCaretPos(-1);
  EXPECT_EQ(Viewer().SelStart(), 3) << "a negative caret is ignored";

  struct BufferCase {
    int size;
    int returned;
    std::u16string text;
  };
  // Both the size passed and the count returned include the ending zero. The selection "345" needs
  // 4: size 10 returns 4, size 3 has room for "34" and the zero, and size 1 for the zero alone.
  Viewer().SetSelLength(3);
  for (const BufferCase& c : {BufferCase{0, 0, u""}, BufferCase{1, 1, u""}, BufferCase{3, 3, u"34"},
                              BufferCase{10, 4, u"345"}}) {
    char16_t buffer[10] = {u'x'};
    EXPECT_EQ(Viewer().GetSelTextBuf(buffer, c.size), c.returned) << c.size;
    if (c.size > 0) { EXPECT_EQ(std::u16string(buffer), c.text) << c.size; }
  }
}

TEST_F(PageSearchTest, WordUnderThePointerFollowsTheWordCharacterRule) {
  // "Привет, мир«цитата» café_x2" and a second paragraph "соседний".
  Viewer().LoadFromString(kRussianHead +
                          "<p>\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0\xAB\xF6\xE8\xF2\xE0\xF2\xE0\xBB caf&eacute;_x2"
                          "<p>\xF1\xEE\xF1\xE5\xE4\xED\xE8\xE9");
  struct WordCase {
    const char16_t* under;  // text starting at the character under the pointer
    const char16_t* word;   // the word found; empty: none
  };
  // The text under the pointer is long enough to pick out one place: "ир«" means the "и" of the
  // word before the quotation mark, not the one in the first word. The pointer may be inside a
  // word, so the word must be extended backwards as well as forwards.
  const WordCase cases[] = {
      {u"\u0440\u0438\u0432\u0435\u0442", u"\u041F\u0440\u0438\u0432\u0435\u0442"},  // Привет
      {u"\u0438\u0440\u00AB", u"\u043C\u0438\u0440"},                               // мир, « ends it
      {u"\u00AB", u""},                                                              // « is no word character
      {u"\u0442\u0430\u00BB", u"\u0446\u0438\u0442\u0430\u0442\u0430"},             // цитата
      {u"\u00E9_", u"caf\u00E9"},                                                    // é counts, _ ends it
      {u"x2", u"x2"},
      {u"\u043E\u0441\u0435\u0434", u"\u0441\u043E\u0441\u0435\u0434\u043D\u0438\u0439"},  // another section
  };
  for (const WordCase& c : cases) {
    const int position = DocumentPositionOf(Viewer(), c.under);
    ASSERT_GE(position, 0);
    const std::optional<TPoint> point = ClientPointOf(Viewer(), position);
    ASSERT_TRUE(point);
    const std::optional<TWordAtCursor> word = Viewer().GetWordAtCursor(point->X, point->Y);
    EXPECT_EQ(word ? word->Word : std::u16string(), std::u16string(c.word));
    EXPECT_EQ(Viewer().SelStart(), position) << "the caret moves to the pointer";
  }
}

TEST_F(PageSearchTest, AFocusedFormControlOutsideTheViewIsBroughtIntoIt) {
  std::string page = "<form><input name=\"top\">";
  for (int i = 0; i < 60; ++i) page += "<p>Line " + std::to_string(i);
  page += "<p><input name=\"bottom\"></form>";
  Viewer().LoadFromString(page);
  const std::vector<TFormControlObj*>& controls = Viewer().Document().Forms.FormControlList.Items;
  ASSERT_EQ(controls.size(), 2u);
  const int visible = Viewer().PaintArea().Height();
  controls[1]->EnterEvent();
  // Subtracting half the view's height puts the control in the middle. Near the page's end this
  // would scroll too far, so the last position, the document's height less the view's, is the
  // limit.
  EXPECT_EQ(Viewer().Position(), std::min(controls[1]->PaintY - visible / 2, Viewer().DocumentHeight() - visible))
      << "centred as far as the page allows";
  const int centred = Viewer().Position();
  controls[1]->EnterEvent();
  EXPECT_EQ(Viewer().Position(), centred) << "already in view";
  // The first control is less than half a view from the page's top, so centring it would give a
  // negative position; 0 is the limit.
  controls[0]->EnterEvent();
  EXPECT_EQ(Viewer().Position(), 0);
}

}  // namespace

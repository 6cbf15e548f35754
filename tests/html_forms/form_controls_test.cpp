// Form controls as window controls of the page viewer: their sizes, their places in lines and
// table cells, tab order, reset, radio groups, focus and change events, and the values kept for
// the history.
#include <string>
#include <vector>

#include "form_fixture.h"
#include "html/layout/font_runs.h"
#include "platform/font_metrics.h"
#include "platform/form_buttons.h"
#include "platform/item_lists.h"
#include "platform/messages.h"
#include "platform/text_boxes.h"
#include "platform/text_measure.h"

namespace {

// Loads small pages into the fixture's page viewer and checks the window controls that come out of
// them: size, position, tab order, state and events. Load lays out and paints the page, and
// painting is what moves the controls, so positions can be read after it and again after an
// explicit Paint. Each test then drives a control through its form object or its widget and reads
// the result back from the other side, from the form's submission lines or from the viewer's saved
// data. Tests about focus show the window first and run the message loop after each step, because
// focus and its events are checked once messages are delivered.
int HeightOfA(const TFont& font) { return MeasureFont(font).Height; }
// Measures with the control's own font, so the expected sizes hold whichever font the platform
// supplies.
int WidthOf(const TFont& font, char16_t c) { return TTextMeasure::For(font).Advance(c); }

TEST_F(FormFixture, SizesFollowFontsAttributesAndStyles) {
  Load("<input name=e size=10><input name=w style=\"width:150px;height:40px\"><input type=submit name=b value=Go>"
       "<select name=l size=3><option>a<option>b</select><select name=few multiple><option>a<option>b</select>"
       "<select name=many multiple>" + std::string(12 * 8, ' ') + "</select>"
       "<textarea name=t rows=4 cols=10></textarea><input type=checkbox name=c><input type=radio name=r>");
  const TFont& font = Control("e").Font;
  // Ten columns are ten advances of the digit 0 plus 20 pixels: with a digit 7 wide the box is 7 *
  // 10 + 20 = 90.
  EXPECT_EQ(Control("e").ImageWidth, WidthOf(font, u'0') * 10 + 20);
  EXPECT_GE(Control("e").ImageHeight, 20);
  EXPECT_EQ(Control("w").ImageWidth, 150);
  EXPECT_EQ(Control("w").ImageHeight, 40);
  // The button is measured with the edit box's font, so this also requires both controls to use
  // the same font metrics.
  EXPECT_EQ(Control("b").ImageHeight, HeightOfA(font) + 8);
  EXPECT_EQ(Control("b").ImageWidth, TTextMeasure::For(font).Extent(u"Go", 2) + 20);
  EXPECT_EQ(Control<TListBoxFormControlObj>("l").VisibleRows, 3);
  EXPECT_EQ(Control("l").ImageHeight, HeightOfA(font) * 3 + 4);
  EXPECT_EQ(Control<TListBoxFormControlObj>("few").VisibleRows, 2) << "as many rows as options";
  // The content of this list is 96 spaces and no option, so the row count comes from the lower
  // limit of one and not from the content.
  EXPECT_EQ(Control<TListBoxFormControlObj>("many").VisibleRows, 1) << "no options still shows one row";
  const TFont& mono = Control("t").Font;
  // The text area has a font of its own, so its height is computed from that one: with a line
  // height of 15 it is 15 * 4 + 5 + 4 = 69.
  EXPECT_EQ(Control("t").ImageHeight, HeightOfA(mono) * 4 + 5 + 4);
  EXPECT_EQ(Control("c").ImageWidth, 13);
  EXPECT_EQ(Control("c").ImageHeight, 13);
  EXPECT_EQ(Control("r").ImageWidth, 13);
  EXPECT_EQ(Control("r").ImageHeight, 14);
  // Each window control has its object's size.
  for (TFormControlObj* c : Forms().FormControlList.Items) {
    // GetControl may give null for a form object without a window control; such an object has
    // nothing to compare and must be skipped before the calls below.
    if (!c->GetControl()) continue;
    EXPECT_EQ(c->GetControl()->Width(), c->ImageWidth) << c->ControlName;
    EXPECT_EQ(c->GetControl()->Height(), c->ImageHeight) << c->ControlName;
  }
}

TEST_F(FormFixture, PercentWidthTakesItsShareOfTheLine) {
  // The zero body margin lets the line start and end with the paint area, so the percentage can be
  // compared with that width.
  Load("<body style=\"margin:0\"><input name=half style=\"width:50%\"></body>");
  const int width = Viewer().PaintArea().Width();
  // The tolerance leaves room for what the layout takes off the line: for a paint area 400 wide,
  // 188 to 212 pass.
  EXPECT_NEAR(Control("half").ImageWidth, width / 2, 12);
}

TEST_F(FormFixture, ControlsArePlacedInTheirLinesAndCells) {
  // The 60 letters form one unbreakable word in a view 420 wide, which leaves the last input no
  // room behind it.
  Load("<body bgcolor=white><p>Name <input name=a> and <input name=b></p>"
       "<table><tr><td>Cell</td><td><input type=checkbox name=c></td></tr></table>"
       "<p>" + std::string(60, 'x') + " <input name=wrapped></p></body>");
  TFormWidget* a = Control("a").GetControl();
  TFormWidget* b = Control("b").GetControl();
  TFormWidget* c = Control("c").GetControl();
  TFormWidget* wrapped = Control("wrapped").GetControl();
  EXPECT_GT(a->Left(), 20) << "after the word in front";
  // Bottom edges are compared and not tops, since controls in one line may differ in height and
  // still share the baseline.
  EXPECT_EQ(a->Top() + a->Height(), b->Top() + b->Height()) << "on one baseline";
  EXPECT_GT(b->Left(), a->Left() + a->Width());
  EXPECT_GT(c->Top(), a->Top() + a->Height()) << "in the table below";
  EXPECT_LT(wrapped->Left(), 20) << "a control that does not fit starts a new line";
  // GetControl is used without a null check here because the page holds text boxes and a check
  // box, which have widgets. An input without one, added to this page, would need to be skipped.
  for (TFormControlObj* obj : Forms().FormControlList.Items) {
    EXPECT_EQ(obj->GetControl()->Left(), obj->PaintX);
    // PaintY counts from the top of the document and the widget's Top from the top of the window:
    // the scroll position is taken off and the paint area's own top added. At position 450, with a
    // paint area starting at 0, a PaintY of 500 gives 50.
    EXPECT_EQ(obj->GetControl()->Top(), obj->PaintY - Viewer().Position() + Viewer().PaintArea().Top);
  }
}

TEST_F(FormFixture, ControlsScrolledOutOfViewGoOffScreen) {
  // Sixty paragraphs are far taller than the 320 pixel window, so the first and the last input are
  // not in view together.
  std::string page = "<input name=top>";
  for (int i = 0; i < 60; ++i) page += "<p>line</p>";
  Load(page + "<input name=bottom>");
  // A control outside the painted part is parked at x = -4000 instead of being hidden, so its Left
  // tells whether the last paint reached it.
  EXPECT_EQ(Control("bottom").GetControl()->Left(), -4000) << "not reached by the paint";
  EXPECT_GE(Control("top").GetControl()->Left(), 0);
  Viewer().SetPosition(Viewer().DocumentHeight());
  // Scrolling needs a paint before the controls are checked: it brings the bottom input in and
  // parks the top one.
  Paint();
  EXPECT_GE(Control("bottom").GetControl()->Left(), 0);
  EXPECT_EQ(Control("top").GetControl()->Left(), -4000);
}

TEST_F(FormFixture, TabIndexesComeFirstThenDocumentOrder) {
  // Document order and tab order differ on purpose: the expected chain is first (1), second (2),
  // then plain1 and plain2, which have no index.
  Load("<input name=plain1><input name=second tabindex=2><input name=first tabindex=1><input name=plain2>");
  TFormWidget* first = Control("first").GetControl();
  EXPECT_EQ(first->TabNext(), Control("second").GetControl());
  EXPECT_EQ(Control("second").GetControl()->TabNext(), Control("plain1").GetControl());
  EXPECT_EQ(Control("plain1").GetControl()->TabNext(), Control("plain2").GetControl()) << "the others keep their order";
}

TEST_F(FormFixture, ResetShowsTheInitialValues) {
  Load("<form><input name=e value=start><input type=checkbox name=c checked><input type=radio name=r value=1 checked>"
       "<input type=radio name=r value=2><select name=d><option>a<option selected>b</select>"
       "<select name=m multiple><option selected>x<option>y</select><textarea name=t>text</textarea>"
       "<input type=reset name=rs></form>");
  dynamic_cast<TEditFormControlObj&>(Control("e")).SetText(u"changed");
  dynamic_cast<TCheckBox*>(Control("c").GetControl())->SetChecked(false);
  // The second argument counts controls of the same name from 0, so this clicks the button with
  // value 2 and thereby unchecks value 1.
  Control<TRadioButtonFormControlObj>("r", 1).RadioClick();
  dynamic_cast<TDropDownList*>(Control("d").GetControl())->SetItemIndex(0);
  // Selects y in addition to x, as the list is a multiple one; the reset has to take y away again
  // and keep x.
  dynamic_cast<TListBox*>(Control("m").GetControl())->SetSelected(1, true);
  dynamic_cast<TTextAreaFormControlObj&>(Control("t")).SetText(u"other");
  const std::vector<std::string> initial = {"e=start", "c=on", "r=1", "d=b", "m=x", "t=text"};
  // Guards against an empty proof: had the edits above not reached the form, the comparison after
  // the reset would pass without a reset. At this point the lines are e=changed, r=2, d=a, m=x,
  // m=y and t=other, with no line for c.
  ASSERT_NE(Control("e").Form->GetFormSubmission(), initial);
  Control<TButtonFormControlObj>("rs").Press();
  EXPECT_EQ(Control("e").Form->GetFormSubmission(), initial);
}

TEST_F(FormFixture, RadioGroupsAreByNameWithinTheirForm) {
  // The names r and R make one group, so group names ignore case, while Control compares case
  // exactly. Control("r", n) therefore skips R: 0 is value 1, 1 is value 3 and 2 is the button in
  // the second form.
  Load("<form><input type=radio name=r value=1 checked><input type=radio name=R value=2>"
       "<input type=radio name=r value=3 checked><input type=radio name=other value=o checked></form>"
       "<form><input type=radio name=r value=x checked></form>");
  auto& second = Control<TRadioButtonFormControlObj>("R");
  second.RadioClick();
  EXPECT_FALSE(Control<TRadioButtonFormControlObj>("r", 0).Checked());
  EXPECT_TRUE(second.Checked());
  EXPECT_FALSE(Control<TRadioButtonFormControlObj>("r", 1).Checked());
  EXPECT_TRUE(Control<TRadioButtonFormControlObj>("other").Checked()) << "another group";
  EXPECT_TRUE(Control<TRadioButtonFormControlObj>("r", 2).Checked()) << "another form";
  second.RadioClick();
  EXPECT_TRUE(second.Checked()) << "a click never turns a radio button off";
}

TEST_F(FormFixture, ArrowKeysMoveAlongARadioGroupAndStopAtItsEnds) {
  // The window is shown before the page is loaded, since a control has to be on a visible window
  // to take the focus.
  ShowForm();
  Load("<form><input type=radio name=r value=1><input type=radio name=r value=2><input type=radio name=r value=3>"
       "</form>");
  TFormWidget* radios[3];
  for (int i = 0; i < 3; ++i) radios[i] = Control("r", i).GetControl();
  radios[1]->SetFocus();
  TestApplication().ProcessMessages();
  ASSERT_TRUE(radios[1]->Focused());
  // The key handler must report the key as used, even at the ends of the group where the focus
  // stays; the focus is read after the messages have run.
  const auto press = [&](TFormWidget* w, int key) {
    EXPECT_TRUE(w->OnKeyDown(w, key));
    TestApplication().ProcessMessages();
  };
  press(radios[1], VK_RIGHT);
  EXPECT_TRUE(radios[2]->Focused());
  press(radios[2], VK_DOWN);
  EXPECT_TRUE(radios[2]->Focused()) << "none after the last";
  // Two steps back from the last button, one with each backward key: LEFT goes from index 2 to 1
  // and UP from 1 to 0.
  press(radios[2], VK_LEFT);
  press(radios[1], VK_UP);
  EXPECT_TRUE(radios[0]->Focused());
  press(radios[0], VK_UP);
  EXPECT_TRUE(radios[0]->Focused()) << "none before the first";
  // False means the key was not used, which leaves Page Down free to scroll the page.
  EXPECT_FALSE(radios[0]->OnKeyDown(radios[0], VK_NEXT)) << "other keys go to the page";
}

TEST_F(FormFixture, FocusAndChangeEventsCarryTheScripts) {
  ShowForm();
  Load("<input name=a onfocus=\"f()\" onblur=\"b()\" onchange=\"c()\"><input name=other>");
  std::vector<std::string> events;
  auto& e = Forms().Events;
  // The handlers receive the script text of the attribute. The input "other" has no such
  // attributes and adds no entry to the expected list, although it gains and loses the focus too.
  e.OnObjectFocus = [&](TFormControlObj*, const std::string& s) { events.push_back("focus " + s); };
  e.OnObjectBlur = [&](TFormControlObj*, const std::string& s) { events.push_back("blur " + s); };
  e.OnObjectChange = [&](TFormControlObj*, const std::string& s) { events.push_back("change " + s); };
  auto& a = dynamic_cast<TEditFormControlObj&>(Control("a"));
  a.GetControl()->SetFocus();
  TestApplication().ProcessMessages();
  EXPECT_TRUE(a.HasFocus);
  Control("other").GetControl()->SetFocus();
  TestApplication().ProcessMessages();
  // The first visit left the text alone and gives no change event. This second visit alters it,
  // and the change is reported on leaving, ahead of the blur.
  a.GetControl()->SetFocus();
  TestApplication().ProcessMessages();
  a.SetText(u"new");
  Control("other").GetControl()->SetFocus();
  TestApplication().ProcessMessages();
  EXPECT_FALSE(a.HasFocus);
  EXPECT_EQ(events, (std::vector<std::string>{"focus f()", "blur b()", "focus f()", "change c()", "blur b()"}));
}

TEST_F(FormFixture, ValuesAreSavedAndRestoredForTheHistory) {
  const std::string page =
      "<form><input name=e><input type=checkbox name=c value=yes checked><input type=radio name=r value=1 checked>"
      "<input type=radio name=r value=2><select name=m multiple><option>x<option>y<option>z</select>"
      "<select name=d><option>a<option>b</select><textarea name=t></textarea><input type=hidden name=h value=0>"
      "<input name=off disabled value=d></form><form><input name=second></form>";
  Load(page);
  dynamic_cast<TEditFormControlObj&>(Control("e")).SetText(u"typed");
  dynamic_cast<TCheckBox*>(Control("c").GetControl())->SetChecked(false);
  Control<TRadioButtonFormControlObj>("r", 1).RadioClick();
  auto* list = dynamic_cast<TListBox*>(Control("m").GetControl());
  list->SetSelected(0, true);
  list->SetSelected(2, true);
  dynamic_cast<TDropDownList*>(Control("d").GetControl())->SetItemIndex(1);
  dynamic_cast<TTextAreaFormControlObj&>(Control("t")).SetText(u"two\nlines");
  dynamic_cast<TEditFormControlObj&>(Control("second")).SetText(u"2nd");
  // One entry per form, in page order; saved[0] belongs to the first form and saved[1] to the one
  // holding "second".
  const TFormData saved = Viewer().GetFormData();
  ASSERT_EQ(saved.size(), 2u);
  // Saved lines differ from submitted ones: the disabled input is kept as off=d. The unchecked box
  // has no line, each selected option of m has its own, and the line break set as \n comes back as
  // \r\n.
  EXPECT_EQ(saved[0], (std::vector<std::string>{"e=typed", "r=2", "m=x", "m=z", "d=b", "t=two\r\nlines", "h=0",
                                                "off=d"}));

  Load(page);  // the page again, as the history shows it
  Viewer().SetFormData(saved);
  EXPECT_EQ(Viewer().GetFormData(), saved);
  // The page itself checks this box, so restoring must clear a box that has no saved line; setting
  // just the boxes listed would leave it on.
  EXPECT_FALSE(Control<TCheckBoxFormControlObj>("c").Checked()) << "not in the saved lines: unchecked";
}

TEST_F(FormFixture, FileInputHasABrowseButtonThatFillsItsBox) {
  Load("<form><input type=file name=f id=picker></form>");
  auto& edit = Control<TEditFormControlObj>("f");
  TButtonFormControlObj* browse = nullptr;
  // The button carries no name the test could ask for, so it is found by its type; the page has a
  // single button.
  for (TFormControlObj* c : Forms().FormControlList.Items)
    if (auto* b = dynamic_cast<TButtonFormControlObj*>(c)) browse = b;
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(browse->EditFor, &edit);
  // Lines up the bottom edges: a box at 10 that is 24 high, with a button 20 high, puts the button
  // at 10 + 24 - 20 = 14.
  EXPECT_EQ(browse->GetControl()->Top(), edit.GetControl()->Top() + edit.ImageHeight - browse->ImageHeight);
  EXPECT_EQ(browse->GetControl()->Left(), edit.GetControl()->Left() + edit.ImageWidth);
  // The handler edits the text in place and returns true to have it taken over. It appends, so the
  // exact match below also shows that the text it was given was empty.
  Forms().Events.OnFileBrowse = [](TFormControlObj*, std::string& text) {
    text += "/tmp/chosen.txt";
    return true;
  };
  browse->Press();
  EXPECT_EQ(edit.Text(), u"/tmp/chosen.txt");
}

}  // namespace

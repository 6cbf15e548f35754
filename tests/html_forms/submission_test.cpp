// What a form hands its owner: the "name=value" lines of each kind of control for a button
// press, Enter in an edit box and an image press; nothing without a handler.
#include <string>
#include <vector>

#include "form_fixture.h"
#include "platform/form_buttons.h"
#include "platform/text_boxes.h"

namespace {

// Runs a table of pages through one parameterised test and compares the "name=value" lines the
// owner receives. For each case the test loads the page, finds the named control, sets it off in
// one of three ways and then runs the message loop, because a submission is posted and not
// delivered inside the press. The fixture's handler stores what arrives in Submissions. The single
// tests after the table cover form attributes, a viewer without a handler and the click position
// of image inputs.
enum class Act { PressButton, EnterInEdit, PressImage };

struct SubmitCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold just
  // letters, digits and underscores.
  const char* Name;
  std::string Page;
  Act How;
  std::string Control;  // the button, edit box or image input used
  // Compared as a whole, so order and repeats count: a multiple list gives one line per chosen
  // option, as in m=1, m=3.
  std::vector<std::string> Expected;
};

// googletest finds this through the parameter's namespace and prints the case name in its messages
// in place of the raw bytes of the struct.
void PrintTo(const SubmitCase& c, std::ostream* os) { *os << c.Name; }

// Must stay defined above kCases: objects in one source file are initialised in order, and the
// first two cases copy this string.
const std::string kSearch =
    "<form action=find.htm method=post><input name=a value=x><input name=b value=y>"
    "<input type=submit name=go value=Search></form>";

// Several defaults show in the expected lines. A check box without a value sends "on", an option
// without one sends its text (l=Two), and an unlabelled submit button sends "Submit". A file input
// ignores its value attribute, and an image set off without a click position sends 0 for both
// coordinates. Controls outside any form are sent together, without those of a real form on the
// same page.
const std::vector<SubmitCase> kCases = {
    {"ButtonAddsItsOwnLine", kSearch, Act::PressButton, "go", {"a=x", "b=y", "go=Search"}},
    {"EnterInAnEditSubmitsWithoutAButtonLine", kSearch, Act::EnterInEdit, "a", {"a=x", "b=y"}},
    {"UnnamedButtonAddsNothing", "<form><input name=a value=x><input type=submit></form>", Act::PressButton, "", {"a=x"}},
    {"CheckBoxes", "<form><input type=checkbox name=c1><input type=checkbox name=c2 checked>"
     "<input type=checkbox name=c3 value=yes checked><input type=submit name=s></form>",
     Act::PressButton, "s", {"c2=on", "c3=yes", "s=Submit"}},
    {"RadioGroupSendsTheCheckedOne", "<form><input type=radio name=r value=a><input type=radio name=r value=b checked>"
     "<input type=radio name=r value=c><input type=submit name=s value=Go></form>",
     Act::PressButton, "s", {"r=b", "s=Go"}},
    {"ListBoxOfThreeRowsSendsTheChosenValue", "<form><select name=l size=3><option value=1>One<option selected>Two"
     "<option>Three</select><input type=submit name=s></form>", Act::PressButton, "s", {"l=Two", "s=Submit"}},
    {"DropDownSendsTheFirstWhenNoneIsSelected", "<form><select name=d><option value=v1>One<option>Two</select>"
     "<input type=submit name=s></form>", Act::PressButton, "s", {"d=v1", "s=Submit"}},
    {"DropDownLastSelectedWins", "<form><select name=d><option selected>One<option>Two<option selected>Three</select>"
     "<input type=submit name=s></form>", Act::PressButton, "s", {"d=Three", "s=Submit"}},
    {"MultipleListSendsEverySelected", "<form><select name=m multiple><option value=1 selected>One<option>Two"
     "<option value=3 selected>Three</select><input type=submit name=s></form>",
     Act::PressButton, "s", {"m=1", "m=3", "s=Submit"}},
    {"MultipleListWithNoneSelectedSendsNothing", "<form><select name=m multiple><option value=1>One<option>Two"
     "</select><input type=submit name=s></form>", Act::PressButton, "s", {"s=Submit"}},
    {"FormOpenedInACellHoldsTheControlsOfLaterCells", "<table><tr><td><form><input name=a value=1></td>"
     "<td><input name=b value=2></td></tr><tr><td><input type=submit name=s></td></tr></table></form>"
     "<input name=c value=3>", Act::PressButton, "s", {"a=1", "b=2", "s=Submit"}},
    {"TextAreaDecodesAndKeepsItsLines", "<form><textarea name=t>a&amp;b\nline two</textarea>"
     "<input type=submit name=s></form>", Act::PressButton, "s", {"t=a&b\r\nline two", "s=Submit"}},
    {"HiddenInput", "<form><input type=hidden name=h value=secret><input type=submit name=s></form>",
     Act::PressButton, "s", {"h=secret", "s=Submit"}},
    {"DisabledControlsSendNothing", "<form><input name=a value=x disabled><input name=b value=y>"
     "<input type=submit name=s></form>", Act::PressButton, "s", {"b=y", "s=Submit"}},
    {"FileInputSendsItsEmptyBox", "<form><input type=file name=f value=ignored><input type=submit name=s></form>",
     Act::PressButton, "s", {"f=", "s=Submit"}},
    {"ImagePressSendsItsPosition", "<form><input name=a value=x><input type=image name=pos src=x.gif></form>",
     Act::PressImage, "pos", {"a=x", "pos.x=0", "pos.y=0"}},
    {"ControlsOutsideFormsShareTheDefaultForm", "<input name=a value=1><input type=submit name=s>"
     "<form><input name=b value=2></form>", Act::PressButton, "s", {"a=1", "s=Submit"}},
};

// FormFixture derives from the plain Test class, so the parameter support is mixed in through
// WithParamInterface.
class SubmissionTest : public FormFixture, public ::testing::WithParamInterface<SubmitCase> {};

// Returns void because the ASSERT macros need it. A failed ASSERT leaves just this function; the
// test goes on and then fails on the number of submissions.
void Act_(FormFixture& f, const SubmitCase& c, TFormControlObj& control) {
  switch (c.How) {
    case Act::PressButton: {
      auto* button = dynamic_cast<TPushButton*>(control.GetControl());
      ASSERT_NE(button, nullptr);
      // Calls the widget's own event with the widget as sender, so the link from the widget to its
      // form object is tested as well.
      button->OnClick(button);
      break;
    }
    case Act::EnterInEdit: {
      auto* edit = dynamic_cast<TEditBox*>(control.GetControl());
      ASSERT_NE(edit, nullptr);
      edit->OnEnterKey(edit);
      break;
    }
    case Act::PressImage:
      // The image is pressed through its form object and not through a widget; the cast to a
      // reference throws if the case names another kind of control.
      dynamic_cast<TImageFormControlObj&>(control).ImageClick();
      break;
  }
}

TEST_P(SubmissionTest, SubmitsTheValuesInFormOrder) {
  const SubmitCase& c = GetParam();
  Load(c.Page);
  TFormControlObj* control = nullptr;
  for (TFormControlObj* each : Forms().FormControlList.Items) {
    const bool isButton = dynamic_cast<TButtonFormControlObj*>(each) != nullptr;
    // For a button press the name alone is not enough: the unnamed button is looked up with an
    // empty name, which any other unnamed control would match too. The type check makes sure a
    // button is taken.
    if (each->ControlName == c.Control && (c.How != Act::PressButton || isButton)) {
      control = each;
      break;
    }
  }
  ASSERT_NE(control, nullptr);
  Act_(*this, c, *control);
  // Nothing may arrive during the press itself; the handler is called from the message loop
  // started in the next statement.
  EXPECT_TRUE(Submissions.empty()) << "the owner hears of it only after the press";
  TestApplication().ProcessMessages();
  ASSERT_EQ(Submissions.size(), 1u);
  EXPECT_EQ(Submissions[0].Results, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SubmissionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormFixture, FormAttributesReachTheOwnerAndALongMethodIsCut) {
  // The method has six letters and the owner gets the first four, POST; the other attributes
  // arrive as written.
  Load("<form action=\"cgi/find\" target=_top enctype=text/plain method=POSTAL><input type=submit></form>");
  auto& button = Control<TButtonFormControlObj>("");
  button.Press();
  TestApplication().ProcessMessages();
  ASSERT_EQ(Submissions.size(), 1u);
  EXPECT_EQ(Submissions[0].Action, "cgi/find");
  EXPECT_EQ(Submissions[0].Target, "_top");
  EXPECT_EQ(Submissions[0].EncType, "text/plain");
  EXPECT_EQ(Submissions[0].Method, "POST");
}

TEST_F(FormFixture, WithoutAHandlerNothingIsSubmittedButClicksAreReported) {
  // Passing false leaves the submit handler unset. The image stands outside the form, so the
  // clicks come from two different forms.
  Load(kSearch + "<input type=image name=pos src=x.gif>", false);
  std::vector<std::string> clicks;
  Forms().Events.OnObjectClick = [&](TFormControlObj* c, const std::string&) { clicks.push_back(c->ControlName); };
  Control<TButtonFormControlObj>("go").Press();
  auto* edit = dynamic_cast<TEditBox*>(Control("a").GetControl());
  edit->OnEnterKey(edit);
  Control<TImageFormControlObj>("pos").ImageClick();
  TestApplication().ProcessMessages();
  EXPECT_TRUE(Submissions.empty());
  // Enter in the edit box adds no entry, since it is not a click; the two presses are reported
  // even though nothing is submitted.
  EXPECT_EQ(clicks, (std::vector<std::string>{"go", "pos"}));
}

TEST_F(FormFixture, AClickOnAnImageInputSubmitsWhereItWasPressed) {
  Load("<body style=\"margin:0\"><form><input type=image name=pos src=x.gif width=40 height=30></form>");
  const TImageObj& picture = Control<TImageFormControlObj>("pos").Image;
  // Turns the picture's document position into a point in the view by taking off the scroll
  // offset, then goes 7 right and 9 down. Both lie within the 40 by 30 picture, and the same two
  // numbers must come back as pos.x and pos.y.
  const int x = picture.PaintX + 7, y = picture.PaintY - Viewer().Document().YOffset + 9;
  // The press and the release are at the same point, which makes them one click on the picture.
  Viewer().MouseDown(TMouseButton::Left, x, y);
  Viewer().MouseUp(TMouseButton::Left, x, y);
  TestApplication().ProcessMessages();
  ASSERT_EQ(Submissions.size(), 1u);
  EXPECT_EQ(Submissions[0].Results, (std::vector<std::string>{"pos.x=7", "pos.y=9"}));
}

TEST_F(FormFixture, AnImagePressIsSubmittedOnce) {
  Load("<form><input type=image name=pos src=x.gif></form>");
  auto& image = Control<TImageFormControlObj>("pos");
  // Sets the position by hand, as ImageClick takes no coordinates.
  image.ClickX = 5;
  image.ClickY = 7;
  image.ImageClick();
  TestApplication().ProcessMessages();
  ASSERT_EQ(Submissions.size(), 1u);
  EXPECT_EQ(Submissions[0].Results, (std::vector<std::string>{"pos.x=5", "pos.y=7"}));
  // The press is used up by its submission: asked again, the form has no lines at all, so a later
  // submission by other means would not carry the old 5 and 7.
  EXPECT_EQ(image.Form->GetFormSubmission(), std::vector<std::string>{});
}

}  // namespace

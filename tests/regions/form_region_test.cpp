// Form region, caption region and manager on a real (offscreen) form.
#include <gtest/gtest.h>

#include "form_fixture.h"
#include "pixel_model.h"
#include "regions/caption_region.h"
#include "regions/form_region.h"
#include "regions/fr_manager.h"
#include "regions/pict_ext_rgn.h"
#include "../support/error_text.h"

namespace {

using FormRegion = FormFixture;

// W and H in the region text stand for the window's current size, so the text is set once and each
// SetBounds has to evaluate it afresh.
TEST_F(FormRegion, OutlineFollowsEverySize) {
  auto* shape = new TFormRegion(Form.get());
  shape->SetRegion("R0,0,W,H");
  // The first size equals the one the fixture starts with; the other two shrink one side and
  // stretch the other, so a stale width or height would show.
  for (TSize size : {TSize{200, 100}, TSize{50, 70}, TSize{320, 10}}) {
    Form->SetBounds(0, 0, size.cx, size.cy);
    ASSERT_TRUE(Form->HasWindowRegion());
    EXPECT_EQ(Form->WindowRegion(), TRegion::Rectangle(0, 0, size.cx, size.cy));
  }
}

TEST_F(FormRegion, PictureOutlineLinesUpWithTheClientArea) {
  auto* pict = new TPictExtRgn(Form.get());
  pict->SetName("PictReg");
  auto* shape = new TFormRegion(Form.get());
  // The two letters after T choose which corner of the picture is aligned, here right and bottom,
  // and R,B is the client point that corner is put on.
  shape->SetRegion("TRBR,B,PictReg");
  EXPECT_FALSE(Form->HasWindowRegion()) << "no picture yet: the window keeps its shape";
  // The launcher's order: picture in place, then the colour, then the size.
  pict->SetOwnRegion(true);
  // Glyph hands out a reference, so pixels are edited in place without the component noticing;
  // PictureChanged has to follow before the new pixels count.
  TBitmap& glyph = pict->Glyph();
  glyph.SetSize(30, 20, 0xFF808080u);
  for (int y = 0; y < 20; ++y) glyph.SetPixel(0, y, 0xFF00FF00u);  // key column on the left
  pict->PictureChanged();
  pict->SetTransColor(clLime);
  Form->SetBounds(0, 0, 30, 20);
  // Column 0 has the transparent colour and drops out, which leaves columns 1 to 29, or 1 to 30
  // with the right edge excluded.
  EXPECT_EQ(Form->WindowRegion(), TRegion::Rectangle(1, 0, 30, 20));
  // When neither colour nor size changes after a new picture, one forced evaluation applies it.
  for (int y = 0; y < 20; ++y) glyph.SetPixel(29, y, 0xFF00FF00u);
  // Evaluate runs the text again but takes the picture's region from the cache, so the edit of
  // column 29 does not show yet.
  shape->Evaluate();
  EXPECT_EQ(Form->WindowRegion(), TRegion::Rectangle(1, 0, 30, 20)) << "cached region still used";
  pict->PictureChanged();
  // Now columns 0 and 29 are both transparent and 28 columns remain. Alignment goes by the box of
  // the remaining pixels, so their right edge is put on R = 30 and the left edge lands on 30 - 28
  // = 2, not on 1.
  EXPECT_EQ(Form->WindowRegion(), TRegion::Rectangle(2, 0, 30, 20));
}

TEST_F(FormRegion, SizeHandlerMayReplaceTheText) {
  auto* shape = new TFormRegion(Form.get());
  shape->SetRegion("R0,0,W,H");
  // The handler receives the text by reference before it is evaluated. What it writes becomes the
  // component's own text, and for the width of 80 it gives an outline 40 wide.
  shape->OnSizeChanged = [](TComponent*, std::string& text) { text = "R0,0,W/2,H"; };
  Form->SetBounds(0, 0, 80, 40);
  EXPECT_EQ(shape->Region(), "R0,0,W/2,H");
  EXPECT_EQ(Form->WindowRegion(), TRegion::Rectangle(0, 0, 40, 40));
}

TEST_F(FormRegion, ErrorLeavesTheWindowItsShape) {
  auto* shape = new TFormRegion(Form.get());
  shape->SetRegion("R0,0,W,H");
  // Three parameters are one short for a rectangle. The failed call leaves the component without a
  // region, yet the window keeps the outline from the last text that worked.
  EXPECT_THROW(shape->SetRegion("R0,0,W"), ECannotTranslate);
  EXPECT_EQ(shape->Rgn(), nullptr);
  EXPECT_EQ(Form->WindowRegion(), TRegion::Rectangle(0, 0, 200, 100));
  // Also when the error comes out of a size change.
  shape->SetRegion("R0,0,W,H");
  // A closing bracket with nothing open is a language error, raised this time inside the
  // evaluation that the size change starts.
  shape->OnSizeChanged = [](TComponent*, std::string& text) { text = "}"; };
  // The exception passes out through SetBounds to whoever resized the form, and the old 200 x 100
  // outline stays on the window.
  EXPECT_THROW(Form->SetBounds(0, 0, 50, 50), ECannotTranslate);
  EXPECT_EQ(Form->WindowRegion(), TRegion::Rectangle(0, 0, 200, 100));
}

// Each case runs its constructor twice on the same form: the first call must succeed, the second
// must throw with the exact message.
TEST_F(FormRegion, OnlyOnePerForm) {
  struct Case {
    const char* message;
    std::function<void()> second;
  } const cases[] = {
      {"Only one TFormRegion component on a form is allowed", [this] { new TFormRegion(Form.get()); }},
      {"Only one TCaptionRegion component on a form is allowed", [this] { new TCaptionRegion(Form.get()); }},
      {"Only one TFRManager component on a form is allowed", [this] { new TFRManager(Form.get()); }},
  };
  for (const Case& c : cases) {
    c.second();
    // Counted after the first component exists. An equal count later shows that the refused second
    // one did not stay in the form's list.
    const size_t count = Form->Components().size();
    EXPECT_EQ(ErrorText<EDuplicateComponent>([&] { c.second(); }), c.message);
    EXPECT_EQ(Form->Components().size(), count);
  }
  // A plain component as owner is refused by a different exception type than a duplicate is.
  TComponent notAForm(nullptr);
  EXPECT_EQ(ErrorText<EOwnerMustBeForm>([&] { TFRManager m(&notAForm); }),
            "The owner of TFRManager component must be the TForm descendant");
}

TEST_F(FormRegion, CaptionRegionMakesDragArea) {
  auto* caption = new TCaptionRegion(Form.get());
  // X is exclusive or; as the second rectangle lies wholly inside the first, it cuts a hole out of
  // the drag area.
  caption->SetRegion("R0,0,W,H\r\nX\r\nR10,10,50,30");
  struct Case {
    int x, y;
    // The hole contains its left top corner (10, 10) but not its right bottom corner (50, 30), so
    // the first is client area and the second still drags.
    intptr_t hit;
  } const cases[] = {{20, 20, HTCLIENT}, {60, 60, HTCAPTION}, {10, 10, HTCLIENT}, {50, 30, HTCAPTION}, {0, 0, HTCAPTION}};
  for (const Case& c : cases) EXPECT_EQ(HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  // The launcher's exclusions: each one takes effect at once.
  caption->SetRegion(caption->Region() + "\r\nX\r\nR100,0,120,20");
  EXPECT_EQ(HitTest(110, 5), HTCLIENT);
  // Resizing re-evaluates with the new geometry.
  Form->SetBounds(0, 0, 300, 100);
  // The point x = 250 lay beyond the old width of 200, so it can be caption only if W was read
  // again as 300.
  EXPECT_EQ(HitTest(250, 50), HTCAPTION);
}

// Perform returns 1 when the menu took the key and 0 when it went on to the form. Key 27 is Escape
// and matches the item's shortcut; key 13 is Enter, matches nothing and must not add a click.
TEST_F(FormRegion, CaptionPopupMenuAnswersItsShortcuts) {
  auto* caption = new TCaptionRegion(Form.get());
  auto* menu = new TPopupMenu(Form.get());
  auto* quit = new TMenuItem(menu);
  quit->ShortCut = TShortCut::Escape;
  int clicks = 0;
  quit->OnClick = [&](TMenuItem*) { ++clicks; };
  menu->Add(quit);
  EXPECT_EQ(Form->Perform(WM_KEYDOWN, 27), 0) << "no menu: the form's own answer";
  caption->PopupMenu = menu;
  EXPECT_EQ(Form->Perform(WM_KEYDOWN, 27), 1);
  EXPECT_EQ(Form->Perform(WM_KEYDOWN, 13), 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormRegion, ClientDragWithoutCaptionRegion) {
  auto* shape = new TFormRegion(Form.get());
  EXPECT_EQ(HitTest(5, 5), HTCLIENT);
  // The flag is read at the time of the hit test, so no new evaluation is needed.
  shape->ClientDrag = true;
  EXPECT_EQ(HitTest(5, 5), HTCAPTION);
}

TEST_F(FormRegion, CaptionRegionPaintsBeforeTheWindow) {
  auto* caption = new TCaptionRegion(Form.get());
  caption->SetRegion("R0,0,10,10");
  // Both colours are red, so the result does not depend on whether the hidden form counts as
  // active.
  caption->SetInactiveColor(clRed);
  caption->SetActiveColor(clRed);
  Form->OnPaint = [](TControl*, TCanvas& canvas) {
    canvas.Brush.Color = clLime;
    canvas.FillRect(Rect(5, 0, 10, 10));  // the window paints over part of the fill
  };
  const TBitmap shot = Form->PaintToBitmap();
  EXPECT_EQ(shot.PixelColor(2, 2), clRed);
  // Pixel 7 lies in the region's fill and in the window's own rectangle. Lime there proves that
  // the fill came first.
  EXPECT_EQ(shot.PixelColor(7, 2), clLime);
  EXPECT_NE(shot.PixelColor(20, 20), clRed);
  caption->SetActiveColor(clNone);
  caption->SetInactiveColor(clNone);
  EXPECT_NE(Form->PaintToBitmap().PixelColor(2, 2), clRed) << "clNone: not painted";
}

TEST_F(FormRegion, ManagerTakesFiltersOffAndBack) {
  auto* pict = new TPictExtRgn(Form.get());
  pict->SetName("PictReg");
  auto* caption = new TCaptionRegion(Form.get());
  // The manager is created between the two components, so it has to find filters that are older
  // and filters that are newer than itself.
  auto* manager = new TFRManager(Form.get());
  auto* shape = new TFormRegion(Form.get());
  caption->SetRegion("R0,0,W,H\r\nX\r\nR10,10,50,30");
  shape->SetRegion("E0,0,W,H");
  const TRegion outline = Form->WindowRegion();

  // Calls are counted: two Deactivate calls need two Activate calls before the filters go back on.
  manager->Deactivate();
  manager->Deactivate();
  EXPECT_FALSE(caption->Hooked());
  EXPECT_FALSE(shape->Hooked());
  EXPECT_EQ(HitTest(60, 60), HTCLIENT) << "no filters: the form answers alone";
  manager->Activate();
  EXPECT_FALSE(shape->Hooked()) << "nested: still off";
  manager->Activate();
  EXPECT_TRUE(caption->Hooked() && shape->Hooked());
  EXPECT_EQ(HitTest(60, 60), HTCAPTION);

  // Switching the stay-on-top state must leave outline, hit tests and filters as they were, with
  // the manager's depth back at 0.
  manager->StayOnTop(true);
  EXPECT_TRUE(Form->StayOnTop());
  EXPECT_EQ(Form->WindowRegion(), outline);
  EXPECT_EQ(HitTest(60, 60), HTCAPTION);
  EXPECT_EQ(HitTest(20, 20), HTCLIENT);
  EXPECT_EQ(manager->Depth(), 0);
}

TEST_F(FormRegion, FiltersSeeMessagesNewestFirstAndSurviveOutOfTurnRemoval) {
  auto* caption = new TCaptionRegion(Form.get());
  auto* shape = new TFormRegion(Form.get());
  caption->SetRegion("R0,0,10,10");
  shape->ClientDrag = true;
  // The caption region covers just 10 x 10 pixels, so this answer can come only from the later
  // component's ClientDrag.
  EXPECT_EQ(HitTest(50, 50), HTCAPTION);
  // Taken off out of turn: the later filter keeps working and the chain stays whole.
  delete caption;
  EXPECT_EQ(HitTest(50, 50), HTCAPTION);
  shape->ClientDrag = false;
  // The point (5, 5) was inside the deleted caption region; a filter left behind would still
  // answer caption here.
  EXPECT_EQ(HitTest(5, 5), HTCLIENT);
  delete shape;
  EXPECT_EQ(HitTest(5, 5), HTCLIENT);
  EXPECT_EQ(Form->Perform(WM_USER), 0);
}

}  // namespace

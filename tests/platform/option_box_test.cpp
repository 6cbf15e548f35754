// The skin button: which glyph image each state shows, the glyph's transparent colour, and when
// the border appears.
#include "platform/option_box.h"

#include <gtest/gtest.h>

#include "../support/test_application.h"
#include "platform/form.h"
#include "../support/pixels.h"

namespace {

constexpr uint32_t kBackground = 0xFF00FF00;

// A strip of three 8 x 8 images: red, grey, blue, each with a key-coloured left column.
TBitmap Strip() {
  TBitmap strip(24, 8, kMagenta);
  const uint32_t colours[] = {kRed, kGrey, kBlue};
  for (int i = 0; i < 3; ++i)
    for (int y = 0; y < 8; ++y)
      for (int x = 1; x < 8; ++x) strip.SetPixel(i * 8 + x, y, colours[i]);
  return strip;
}

class OptionBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    form = new TForm(nullptr);
    form->Color = clLime;
    form->SetBounds(0, 0, 40, 40);
    button = new TOptionBox97(form);
    button->SetParent(form);
    button->Opaque = false;
    button->Flat = true;
    button->NumGlyphs = 3;
    button->DisplayMode = dmGlyphOnly;
    button->Glyph = Strip();
    button->SetBounds(10, 10, 20, 20);
  }
  void TearDown() override { delete form; }
  // The form's pixel at window point (x, y).
  uint32_t At(int x, int y) { return form->PaintToBitmap().Pixel(x, y) | 0xFF000000u; }

  TForm* form;
  TOptionBox97* button;
};

TEST_F(OptionBoxTest, StateChoosesTheGlyphImage) {
  // The glyph (8 x 8) is centred: window x 16..23, y 16..23; its column 0 is transparent.
  EXPECT_EQ(At(20, 20), kRed);
  EXPECT_EQ(At(16, 20), kBackground);
  button->MouseDown(TMouseButton::Left, 5, 5);
  EXPECT_EQ(At(21, 21), kBlue);  // pressed images shift by one pixel
  button->MouseUp(TMouseButton::Left, 50, 50);
  EXPECT_EQ(At(20, 20), kRed);
  button->SetEnabled(false);
  EXPECT_EQ(At(20, 20), kGrey);
}

TEST_F(OptionBoxTest, FlatBorderShowsOnlyUnderTheMouse) {
  EXPECT_EQ(At(10, 10), kBackground);
  button->MouseEnter();
  EXPECT_NE(At(10, 10), kBackground);
  button->MouseLeave();
  button->NoBorder = true;
  button->MouseEnter();
  EXPECT_EQ(At(10, 10), kBackground);
}

TEST_F(OptionBoxTest, ClickFiresOnlyWhenReleasedInside) {
  int clicks = 0;
  button->OnClick = [&](TControl*) { ++clicks; };
  button->MouseDown(TMouseButton::Left, 5, 5);
  button->MouseUp(TMouseButton::Left, 25, 5);  // released outside
  button->MouseDown(TMouseButton::Left, 5, 5);
  button->MouseUp(TMouseButton::Left, 6, 6);
  EXPECT_EQ(clicks, 1);
}

}  // namespace

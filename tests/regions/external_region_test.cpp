// Picture regions (BitmapToRgn and the component), text regions, the chain, change and rename notices.
#include <gtest/gtest.h>

#include <random>

#include "form_fixture.h"
#include "pixel_model.h"
#include "regions/form_region.h"
#include "regions/pict_ext_rgn.h"
#include "regions/text_ext_rgn.h"
#include "../support/error_text.h"

namespace {

// Checks how the pixels of a picture become a region and how region components on a form pass on
// their changes. The first tests call BitmapToRgn on generated two-colour pictures and compare the
// result with regions built from rectangles or pixel sets. The later ones put a TPictExtRgn on a
// form and let a TFormRegion name it in its text, so that a new colour, alignment or name must
// reach the shape without its text being set again. Components made with new get the form as their
// owner.
constexpr uint32_t kKey = 0xFF0000FFu;    // clBlue as a pixel
constexpr uint32_t kOther = 0xFF102030u;

// Asks isKey once per pixel, row by row from the left. The order matters for callers whose answer
// depends on earlier calls, such as the random pictures.
TBitmap Picture(int w, int h, const std::function<bool(int, int)>& isKey) {
  TBitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, isKey(x, y) ? kKey : kOther);
  return b;
}

TEST(BitmapToRgn, Cases) {
  // The pixels are key, other, key. Without inversion the region is the middle pixel; inverted, it
  // is the two outer ones, which do not touch.
  const TBitmap keyOtherKey = Picture(3, 1, [](int x, int) { return x != 1; });
  EXPECT_TRUE(SamePixels(BitmapToRgn(keyOtherKey, clBlue, false), PixelSet::Rect(1, 0, 2, 1)));
  EXPECT_TRUE(SamePixels(BitmapToRgn(keyOtherKey, clBlue, true),
                         PixelSet::Rect(0, 0, 1, 1).Combine(PixelSet::Rect(2, 0, 3, 1), TCombineMode::Or)));
  EXPECT_TRUE(BitmapToRgn(Picture(5, 4, [](int, int) { return true; }), clBlue, false).IsEmpty());
  EXPECT_EQ(BitmapToRgn(Picture(5, 4, [](int, int) { return false; }), clBlue, false), TRegion::Rectangle(0, 0, 5, 4));
  // The fourth byte is not part of the colour.
  TBitmap translucentKey(2, 1, kOther);
  // The mask clears the top byte and leaves the blue as it was, so comparing whole 32-bit values
  // would miss this key pixel.
  translucentKey.SetPixel(0, 0, kKey & 0x00FFFFFFu);
  EXPECT_EQ(BitmapToRgn(translucentKey, clBlue, false), TRegion::Rectangle(1, 0, 2, 1));
  // System colours are resolved before comparing.
  TBitmap face(1, 1, ColorToPixel(ColorToRGB(clBtnFace)));
  // clBtnFace stands for a system colour and is no RGB value itself, while the pixel holds the
  // resolved colour. Without resolving the argument nothing would match and the region would be
  // the whole picture.
  EXPECT_TRUE(BitmapToRgn(face, clBtnFace, false).IsEmpty());
}

TEST(BitmapToRgn, ManyRunsGiveTheSameRegionAsOneUnion) {
  // A 48 x 48 checkerboard of single pixels has 1152 runs; 100 x 100 has 5000 (three batches).
  for (int side : {48, 100}) {
    const TBitmap board = Picture(side, side, [](int x, int y) { return (x + y) % 2 == 0; });
    std::vector<TRect> cells;
    // Key pixels have an even x + y, so the region consists of the odd ones: row 0 starts at x =
    // 1, row 1 at x = 0.
    for (int y = 0; y < side; ++y)
      for (int x = (y + 1) % 2; x < side; x += 2) cells.push_back(Rect(x, y, x + 1, y + 1));
    EXPECT_EQ(BitmapToRgn(board, clBlue, false), TRegion::FromRects(cells.data(), cells.size())) << side;
  }
}

TEST(BitmapToRgn, RandomPicturesMatchTheirPixels) {
  // Widths around the 64-pixel steps of the scan, runs that cross them and reach the right edge.
  std::mt19937 random(5);
  for (int width : {1, 63, 64, 65, 130, 200}) {
    // The generator is captured by reference, so each picture continues the sequence. With its
    // fixed seed the pictures are the same on every run, and a failure can be repeated.
    const TBitmap picture = Picture(width, 7, [&](int, int) { return random() % 3 == 0; });
    for (bool inverted : {false, true}) {
      std::vector<TRect> pixels;
      // The test (pixel is key) == inverted collects the other pixels when inverted is false and
      // the key pixels when it is true.
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < width; ++x)
          if ((picture.Pixel(x, y) == kKey) == inverted) pixels.push_back(Rect(x, y, x + 1, y + 1));
      EXPECT_EQ(BitmapToRgn(picture, clBlue, inverted), TRegion::FromRects(pixels.data(), pixels.size()))
          << width << (inverted ? " inverted" : "");
    }
  }
}

class PictureRegion : public FormFixture {
 protected:
  void SetUp() override {
    // The base class goes first, as Form is needed as the owner on the next line.
    FormFixture::SetUp();
    Pict = new TPictExtRgn(Form.get());
    Pict->SetName("PictReg");
    Pict->SetTransColor(clBlue);
  }
  TPictExtRgn* Pict = nullptr;
};

TEST_F(PictureRegion, FixedSizeAlignsByTheWholePicture) {
  Pict->SetGlyph(Picture(10, 6, [](int x, int y) { return x < 2 || y < 1; }));  // opaque box (2,1)-(10,6)
  auto* shape = new TFormRegion(Form.get());
  shape->SetRegion("TLT0,0,PictReg");
  // The opaque box is 8 x 5 and lands at (0, 0): by default the transparent margin does not count
  // for the position. With raSource it does, so the same box moves to (2, 1).
  EXPECT_EQ(shape->Rgn()->BoundingBox(), Rect(0, 0, 8, 5));
  Pict->SetHorAlign(raSource);
  Pict->SetVertAlign(raSource);
  EXPECT_EQ(Pict->RgnSize(), (TSize{10, 6}));
  EXPECT_EQ(shape->Rgn()->BoundingBox(), Rect(2, 1, 10, 6)) << "re-evaluated on the change";
}

TEST_F(PictureRegion, CacheHandsOutSeparateCopies) {
  Pict->SetGlyph(Picture(4, 4, [](int x, int) { return x == 0; }));
  std::optional<TRegion> a = Pict->GetRgn();
  std::optional<TRegion> b = Pict->GetRgn();
  ASSERT_TRUE(a && b);
  // Moving one copy must change neither the other copy nor the region kept in the cache.
  a->Offset(100, 100);
  EXPECT_EQ(*b, TRegion::Rectangle(1, 0, 4, 4));
  EXPECT_EQ(*Pict->GetRgn(), TRegion::Rectangle(1, 0, 4, 4));
  // Changed in place: the cache goes with the announcement.
  Pict->Glyph().SetPixel(0, 0, kOther);
  // Writing through Glyph() tells the component nothing, so the old region is still handed out
  // until PictureChanged is called.
  EXPECT_EQ(*Pict->GetRgn(), TRegion::Rectangle(1, 0, 4, 4)) << "still cached";
  Pict->PictureChanged();
  EXPECT_TRUE(Pict->GetRgn()->Contains(0, 0));
  // Without a cache every request scans the picture again, also right after switching.
  Pict->Glyph().SetPixel(0, 1, kOther);
  Pict->SetOwnRegion(false);
  // Pixel (0, 1) was changed without an announcement and shows up all the same, because the cache
  // is now off.
  EXPECT_TRUE(Pict->GetRgn()->Contains(0, 1));
  // This one lives on the stack although the form is its owner. It is destroyed at the end of the
  // test, before the fixture and its form.
  TPictExtRgn empty(Form.get());
  EXPECT_FALSE(empty.GetRgn().has_value()) << "an empty picture makes no region";
}

TEST_F(PictureRegion, ChangesAnnounceOnlyRealChanges) {
  auto* shape = new TFormRegion(Form.get());
  // Each evaluation of this text gives one notice for the missing name.
  shape->SetRegion("TLT0,0,PictReg\r\nTLT0,0,Missing");
  // Setting the text has already evaluated it once, so its notices are dropped before counting.
  // The counts below add up: one after the colour change, two after the inversion.
  Notices.clear();
  Pict->SetTransColor(clBlue);
  EXPECT_EQ(Notices.size(), 0u) << "same colour: nothing announced";
  Pict->SetHorAlign(raSource);
  EXPECT_EQ(Notices.size(), 0u) << "alignment without a picture: nothing announced";
  Pict->SetTransColor(clRed);
  EXPECT_EQ(Notices.size(), 1u);
  Pict->SetInverted(true);
  EXPECT_EQ(Notices.size(), 2u);
}

TEST_F(PictureRegion, ChainFindsTheFirstOfANameInOrderAdded) {
  auto* second = new TPictExtRgn(Form.get());
  second->SetName("Second");
  auto* same = new TPictExtRgn(Form.get());
  same->SetName("pictreg");  // the same name in other letters: the earlier one wins
  EXPECT_EQ(TExternalRegion::First(Form.get()), Pict);
  EXPECT_TRUE(Pict->FirstInChain());
  EXPECT_EQ(Pict->NextExternal(), second);
  EXPECT_EQ(second->NextExternal(), same);
  EXPECT_EQ(TExternalRegion::Find(Form.get(), "PICTREG"), Pict);
  // Deleting the component takes it out of the chain: the second becomes the first, and the name
  // now finds the later component that was hidden behind it.
  delete Pict;
  // Pict now points to a deleted object; clearing it keeps the fixture from holding a dangling
  // pointer.
  Pict = nullptr;
  EXPECT_TRUE(second->FirstInChain());
  EXPECT_EQ(TExternalRegion::Find(Form.get(), "PICTREG"), same);
}

TEST_F(PictureRegion, RenameRewritesTextsOnce) {
  Pict->SetName("P");
  auto* shape = new TFormRegion(Form.get());
  shape->SetRegion("TRBR,B,P\r\nX\r\nTLT0,0,p");
  // The new name contains the old one, so replacing a second time inside the result would give
  // PXX. The lower-case p is matched too and takes the new spelling, while the line X stays as it
  // is.
  Pict->SetName("PX");
  EXPECT_EQ(shape->Region(), "TRBR,B,PX\r\nX\r\nTLT0,0,PX");
  Pict->SetName("PXY");
  EXPECT_EQ(shape->Region(), "TRBR,B,PXY\r\nX\r\nTLT0,0,PXY");
  // The old name is kept only while the rename is being announced.
  EXPECT_TRUE(Pict->OldName().empty());
}

TEST(Owners, RegionComponentsNeedAForm) {
  TComponent notAForm(nullptr);
  EXPECT_EQ(ErrorText<EOwnerMustBeForm>([&] { TPictExtRgn p(&notAForm); }),
            "The owner of TPictExtRgn component must be the TForm descendant");
  EXPECT_EQ(ErrorText<EOwnerMustBeForm>([&] { TFormRegion f(&notAForm); }),
            "The owner of TFormRegion component must be the TForm descendant");
  // When a constructor throws, the destructor of that class does not run, only those of its
  // finished bases and members. An entry in the owner's list must therefore be gone by then, or it
  // would point to a dead object.
  EXPECT_TRUE(notAForm.Components().empty()) << "a refused component leaves nothing behind";
}

TEST_F(PictureRegion, TextRegionFollowsItsProperties) {
  auto* text = new TTextExtRgn(Form.get());
  text->SetName("Title");
  // Without text there is no value at all, which differs from a region that exists but is empty.
  EXPECT_FALSE(text->GetRgn().has_value()) << "no text, no region";
  TFont font;
  font.Name = "Arial";
  font.Height = -30;
  text->SetFont(font);
  text->SetText("Hi");
  // A copy of the region is kept, as the component is changed further and compared with this
  // state.
  const TRegion plain = *text->GetRgn();
  EXPECT_FALSE(plain.IsEmpty());
  text->SetTransparent(false);
  const TRegion boxed = *text->GetRgn();
  // The two differences together show that the boxed region covers all of the glyph outline and
  // more besides.
  EXPECT_TRUE((plain - boxed).IsEmpty());
  EXPECT_FALSE((boxed - plain).IsEmpty());
  text->SetWeight(900);
  // Back to transparent, so that the weight is the only thing that differs from plain.
  text->SetTransparent(true);
  EXPECT_FALSE(*text->GetRgn() == plain) << "a heavier weight changes the outline";
}

}  // namespace

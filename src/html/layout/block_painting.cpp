// Painting blocks: the border box with its background and border, then the children in
// painting order (negative z-index first, then the flow, then positioned and floated blocks).
#include <algorithm>

#include "html/layout/block.h"
#include "html/layout/indent_manager.h"
#include "html/layout/page_background.h"
#include "html/layout/painting.h"
#include "html/layout/section_list.h"
#include "platform/canvas.h"

using P = PropIndices;

// Finds where the block is painted and draws it if it can be seen. The return value is the bottom
// in the flow, so an offset that moves the block does not change it.
int TBlock::Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) {
  if (DisplayNone) return 0;
  int y = LayoutY;
  // A relative block is shifted from its place in the flow; an absolute one is measured from the
  // reference point its container passed down.
  if (Position == posRelative) {
    y = LayoutY + TopP;
    x += LeftP;
  } else if (Position == posAbsolute) {
    y = yRef + TopP;
    x = xRef + LeftP;
  }
  if (Visibility != viHidden && !OutsideClip(aRect, y)) DrawBlock(canvas, aRect, iMgr, x, y, xRef, yRef);
  return LayoutY + BoxHeight;
}

bool TBlock::OutsideClip(const TRect& aRect, int y) {
  // A block whose box and content lie wholly above or below the clip paints nothing, unless an
  // absolutely positioned child may lie anywhere.
  const int shift = y - LayoutY - ParentList->YOffset;
  const int top = std::min(PaintTop, ContentCell->PaintTop) + shift;
  const int bottom = std::max({PaintBottom, ContentCell->PaintBottom, BottomY}) + shift;
  if (bottom >= aRect.Top && top <= aRect.Bottom) return false;
  // The children are scanned once, the first time the block falls outside the clip, and the answer
  // is kept for later paints.
  if (FAbsoluteChild == TAbsoluteChild::NotKnown) {
    FAbsoluteChild = TAbsoluteChild::None;
    for (const auto& s : ContentCell->Items)
      if (s->PlacedAbsolutely()) FAbsoluteChild = TAbsoluteChild::Some;
  }
  return FAbsoluteChild == TAbsoluteChild::None;
}

void TBlock::DrawBlock(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int y, int xRef, int yRef) {
  const TMarginArray& m = BoxValues;
  const int yOff = ParentList->YOffset;
  // For a floated block Indent leads to the content's left edge, so margin, border and padding are
  // taken off to get back to the outer edge.
  const int xx = Floated() ? x + Indent - (m[P::MarginLeft] + m[P::PaddingLeft] + m[P::BorderLeftWidth]) : x;
  const int bl = xx + m[P::MarginLeft];
  const int br = bl + m[P::BorderLeftWidth] + m[P::PaddingLeft] + NewWidth + m[P::PaddingRight] + m[P::BorderRightWidth];
  const int bt = y + ClearAddon + m[P::MarginTop] - yOff;
  // A floated box reaches down to its painted bottom. In the flow BottomY includes the bottom
  // margin, which lies outside the border.
  const int bb = (Floated() ? y + (PaintBottom - LayoutY) : y + (BottomY - LayoutY) - m[P::MarginBottom]) - yOff;
  const int il = bl + m[P::BorderLeftWidth], ir = br - m[P::BorderRightWidth];
  const int it = bt + m[P::BorderTopWidth], ib = bb - m[P::BorderBottomWidth];
  BoxRect = Rect(bl, bt, br, bb);
  if (bt <= aRect.Bottom && bb >= aRect.Top) {
    // The fill is cut to the rows in the clip, with two pixels to spare at the top, so a very tall
    // block costs no more than its visible part.
    const int pt = std::max(it, aRect.Top - 2);
    const int ph = std::min(ib - pt, aRect.Bottom - pt);
    const TColor background = m[P::BackgroundColor];
    if (background != clNone && ph > 0) {
      canvas.Brush.Color = background;
      canvas.Brush.Style = TBrushStyle::Solid;
      canvas.FillRect(Rect(il, pt, ir, pt + ph));
    }
    if (!BackgroundImage.empty() && ParentList->ShowImages && ph > 0)
      DrawBackgroundPicture(canvas, Rect(il, it, ir, ib), Rect(il, pt, ir, pt + ph));
    DrawBlockBorder(canvas, BoxRect, Rect(il, it, ir, ib));
  }
  // These are the origin for absolutely placed descendants. An unpositioned block passes on what
  // it was given; a relative one offers its content corner and an absolute one the corner inside
  // its border.
  int xRef2 = xRef, yRef2 = yRef;
  if (Position == posRelative) {
    xRef2 = bl + m[P::BorderLeftWidth] + m[P::PaddingLeft];
    yRef2 = y + m[P::MarginTop] + m[P::BorderTopWidth] + m[P::PaddingTop];
  } else if (Position == posAbsolute) {
    xRef2 = bl + m[P::BorderLeftWidth];
    yRef2 = y + m[P::MarginTop] + m[P::BorderTopWidth];
  }
  // Children are painted even when the box itself misses the clip, as they may lie outside it.
  PaintChildren(canvas, aRect, iMgr, x + Indent, xRef2, yRef2);
}

// Makes this block the indent manager's owner while the children paint, then restores the previous
// one. The body's Draw1 uses this too.
void TBlock::PaintChildren(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) {
  const void* saved = iMgr.OwnerId;
  iMgr.OwnerId = this;
  for (TSectionBase* s : PaintOrder()) s->Draw1(canvas, aRect, iMgr, x, xRef, yRef);
  iMgr.OwnerId = saved;
}

void TBlock::DrawBlockBorder(TCanvas& canvas, const TRect& oRect, const TRect& iRect) {
  if (BorderStyle == bssNone) return;
  const TMarginArray& m = BoxValues;
  const auto style = [&](P p) { return static_cast<BorderStyleType>(m[p]); };
  DrawBorder(canvas, oRect, iRect,
             htColors(m[P::BorderLeftColor], m[P::BorderTopColor], m[P::BorderRightColor], m[P::BorderBottomColor]),
             htStyles(style(P::BorderLeftStyle), style(P::BorderTopStyle), style(P::BorderRightStyle),
                      style(P::BorderBottomStyle)),
             m[P::BackgroundColor]);
}

// The background picture is placed in the padding box by its position and repeated back to the
// box's start and on to its far edge along each repeating axis; only the visible rows are drawn.
void TBlock::DrawBackgroundPicture(TCanvas& canvas, const TRect& padding, const TRect& visible) {
  const TBitmap* found = ParentList->Pictures.BlockPicture(*ParentList, BackgroundImage);
  if (!found || found->Empty()) return;
  // Swapped before measuring, so that w and h are those of the widened tile and the loops below
  // take fewer steps.
  const TBitmap* picture = &ParentList->Pictures.TilePicture(*found, BackgroundPos[0].Repeats, BackgroundPos[1].Repeats);
  const int w = picture->Width(), h = picture->Height();
  const int iw = padding.Width(), ih = padding.Height();
  const int x0 = BackgroundStart(BackgroundPos[0], iw, w), y0 = BackgroundStart(BackgroundPos[1], ih, h);
  // Without repeating, an end one past the start makes the loop run exactly once.
  const int xEnd = BackgroundPos[0].Repeats ? iw : x0 + 1;
  const int yEnd = BackgroundPos[1].Repeats ? ih : y0 + 1;
  // Tiles may begin before the box and run past its end, so the clip cuts them to the visible part
  // of the padding box.
  canvas.SaveClip();
  canvas.IntersectClipRect(Rect(std::max(padding.Left, visible.Left), visible.Top,
                                std::min(padding.Right, visible.Right), visible.Bottom));
  // With a box 100 high, tiles of 40 and a start of -10, rows fall at -10, 30 and 70. Rows wholly
  // outside the visible part are skipped.
  for (int y = y0; y < yEnd; y += h) {
    if (padding.Top + y + h < visible.Top || padding.Top + y > visible.Bottom) continue;
    for (int x = x0; x < xEnd; x += w) canvas.Draw(padding.Left + x, padding.Top + y, *picture);
  }
  canvas.RestoreClip();
}

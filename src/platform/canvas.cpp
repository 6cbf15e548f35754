#include "platform/canvas.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/codepages.h"
#include "platform/font_metrics.h"
#include "platform/qt_bridge.h"
#include "platform/text_measure.h"
#include "platform/text_measure_impl.h"

QFont ToLayoutQFont(const TFont& font);

struct CanvasState {
  std::unique_ptr<QImage> image;  // bitmap canvases only
  std::unique_ptr<QPainter> ownPainter;
  QPainter* painter = nullptr;
  TRect area{};
};

QFont ToQFont(const TFont& font) {
  EnsureFontService();  // fonts need the toolkit's application object
  QFont f(QString::fromStdString(ResolveFontFamily(font.Name)));
  // A negative height is the character height; a positive one includes the internal leading,
  // which the common faces keep near a fifth of the cell; 0 asks for the default size.
  const int pixels = font.Height < 0 ? -font.Height : (font.Height * 4 + 2) / 5;
  f.setPixelSize(font.Height == 0 ? -TFont().Height : pixels > 0 ? pixels : 1);
  f.setBold(font.Has(TFontStyle::Bold));
  f.setItalic(font.Has(TFontStyle::Italic));
  f.setUnderline(font.Has(TFontStyle::Underline));
  f.setStrikeOut(font.Has(TFontStyle::StrikeOut));
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

TCanvas::TCanvas(TBitmap& target) : FState(std::make_unique<CanvasState>()) {
  FState->image = std::make_unique<QImage>(reinterpret_cast<uchar*>(target.Bits()), target.Width(),
                                           target.Height(), target.Width() * 4, QImage::Format_ARGB32);
  FState->ownPainter = std::make_unique<QPainter>(FState->image.get());
  FState->painter = FState->ownPainter.get();
  FState->area = Rect(0, 0, target.Width(), target.Height());
}

TCanvas::TCanvas(CanvasPainter* painter) : FState(std::make_unique<CanvasState>()) {
  FState->painter = painter->painter;
  const QRect& a = painter->area;
  FState->area = Rect(a.left(), a.top(), a.left() + a.width(), a.top() + a.height());
}

TRect TCanvas::PaintBounds() const { return FState->area; }

TCanvas::~TCanvas() = default;

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  FState->painter->drawImage(x, y, WrapBitmap(bitmap));
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
  if (bitmap.Empty() || dest.IsEmpty()) return;
  FState->painter->drawImage(ToQRect(dest), WrapBitmap(bitmap));
}

void TCanvas::DrawTransparent(int x, int y, const TBitmap& bitmap, TRect source, TColor transparent) {
  if (bitmap.Empty() || source.IsEmpty()) return;
  const uint32_t key = ColorToPixel(ColorToRGB(transparent)) & 0xFFFFFF;
  QImage part(source.Width(), source.Height(), QImage::Format_ARGB32);
  for (int row = 0; row < source.Height(); ++row) {
    const int sy = source.Top + row;
    auto* out = reinterpret_cast<uint32_t*>(part.scanLine(row));
    for (int col = 0; col < source.Width(); ++col) {
      const int sx = source.Left + col;
      const bool inside = sx >= 0 && sy >= 0 && sx < bitmap.Width() && sy < bitmap.Height();
      const uint32_t p = inside ? bitmap.Pixel(sx, sy) : 0;
      out[col] = (!inside || (p & 0xFFFFFF) == key) ? 0 : (p | 0xFF000000u);
    }
  }
  FState->painter->drawImage(x, y, part);
}

void TCanvas::FillRect(const TRect& rect) {
  if (Brush.Style == TBrushStyle::Clear) return;
  FState->painter->fillRect(ToQRect(rect), ToQColor(Brush.Color));
}

void TCanvas::FrameRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  const QColor c = ToQColor(Brush.Color);
  QPainter& p = *FState->painter;
  p.fillRect(QRect(rect.Left, rect.Top, rect.Width(), 1), c);
  p.fillRect(QRect(rect.Left, rect.Bottom - 1, rect.Width(), 1), c);
  p.fillRect(QRect(rect.Left, rect.Top, 1, rect.Height()), c);
  p.fillRect(QRect(rect.Right - 1, rect.Top, 1, rect.Height()), c);
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  QPainter& p = *FState->painter;
  // Black and white pixels in turn along the frame, starting black at the top-left corner.
  std::vector<QPoint> dots[2];
  const auto dot = [&](int x, int y) { dots[((x - rect.Left) + (y - rect.Top)) % 2].emplace_back(x, y); };
  for (int x = rect.Left; x < rect.Right; ++x) {
    dot(x, rect.Top);
    if (rect.Bottom - 1 > rect.Top) dot(x, rect.Bottom - 1);
  }
  for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
    dot(rect.Left, y);
    if (rect.Right - 1 > rect.Left) dot(rect.Right - 1, y);
  }
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::black, 1));
  p.drawPoints(dots[0].data(), static_cast<int>(dots[0].size()));
  p.setPen(QPen(Qt::white, 1));
  p.drawPoints(dots[1].data(), static_cast<int>(dots[1].size()));
  p.restore();
}

void TCanvas::Line(int x1, int y1, int x2, int y2) {
  QPainter& p = *FState->painter;
  p.setPen(QPen(ToQColor(Pen.Color), Pen.Width));
  // Horizontal and vertical lines leave out their end point, as the desktop's line drawing does.
  if (y1 == y2 && x2 != x1) x2 += x2 > x1 ? -1 : 1;
  if (x1 == x2 && y2 != y1) y2 += y2 > y1 ? -1 : 1;
  p.drawLine(x1, y1, x2, y2);
}

void TCanvas::ApplyFont() {
  FState->painter->setFont(ToQFont(Font));
  FState->painter->setPen(ToQColor(Font.Color));
}

void TCanvas::TextOut(int x, int y, const std::u16string& text) {
  ApplyFont();
  QPainter& p = *FState->painter;
  const QString s = ToQString(text);
  const QFontMetrics metrics(p.font());
  if (Brush.Style != TBrushStyle::Clear) {
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), ToQColor(Brush.Color));
  }
  p.drawText(x, y + metrics.ascent(), s);
}

TSize TCanvas::TextExtent(const std::u16string& text) {
  const QFontMetrics metrics(ToQFont(Font));
  return TSize{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void TCanvas::SetClipRect(const TRect& rect) { FState->painter->setClipRect(ToQRect(rect)); }

void TCanvas::SetClipRegion(const TRegion& region) {
  std::vector<QRect> rects;
  for (const TRect& r : region.Rects()) rects.push_back(ToQRect(r));
  QRegion clip;
  clip.setRects(rects.data(), static_cast<int>(rects.size()));
  FState->painter->setClipRegion(clip);
}

namespace {

// Characters whose glyph is drawn as it is, whatever stands beside it: Latin, Greek and Cyrillic
// letters, punctuation, currency, letter-like and mathematical signs. Others (combining marks,
// scripts that join or reorder, invisible controls and marks) need the toolkit's shaping.
bool DrawnWithoutShaping(char16_t c) {
  if (c < 0x300) return c >= 0x20 && (c < 0x7F || c > 0x9F) && c != 0xAD;
  return (c >= 0x370 && c < 0x530) || (c >= 0x2010 && c < 0x2028) || (c >= 0x2030 && c < 0x205F) ||
         (c >= 0x20A0 && c < 0x20D0) || (c >= 0x2100 && c < 0x2300);
}

// Draws the run glyph by glyph at the measured advances, with the layout font's own face, in one
// call; false (nothing drawn) when a character needs shaping or another face.
bool DrawPlainRun(QPainter& p, const TTextMeasure& measure, int x, int y, const char16_t* text, int n, int& endX) {
  const TTextMeasure::Impl& face = measure.Internals();
  if (!face.Raw().isValid()) return false;
  thread_local QList<quint32> glyphs;
  thread_local QList<QPointF> positions;
  glyphs.resize(0);
  positions.resize(0);
  int pen = x;
  for (int i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c != u' ') {
      if (!DrawnWithoutShaping(c)) return false;
      const uint32_t glyph = face.Glyph(c);
      if (glyph == 0) return false;
      glyphs.append(glyph);
      positions.append(QPointF(pen, y));
    }
    pen += measure.Advance(c);
  }
  if (!glyphs.isEmpty()) {
    QGlyphRun run;
    run.setRawFont(face.Raw());
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    p.drawGlyphRun(QPointF(0, 0), run);
  }
  endX = pen;
  return true;
}

// Draws the run word by word with the toolkit's shaping (and its fallback faces); the pen moves
// by the measured advances, so rounding inside the toolkit never shifts the next word.
int DrawShapedRun(QPainter& p, const TTextMeasure& measure, int x, int y, const char16_t* text, int n) {
  int start = 0;
  int pieceX = x;
  for (int i = 0; i <= n; ++i) {
    if (i < n && text[i] != u' ') continue;
    if (i > start) {
      p.drawText(pieceX, y, QString::fromUtf16(text + start, i - start));
      pieceX += measure.Extent(text + start, i - start);
    }
    if (i < n) pieceX += measure.Advance(u' ');
    start = i + 1;
  }
  return pieceX;
}

// A run longer than this is cut to the part the surface can show before it is drawn: a page's one
// word of millions of characters then costs what the view holds. Shorter runs are drawn whole, so
// their pixels never depend on the cut.
constexpr int kLongRun = 1024;

struct TRunPart {
  int X = 0;
  int First = 0;
  int Count = 0;
};

// The characters of a run at x whose glyphs can reach the visible span of the surface (margin
// pixels of slack on each side for overhanging glyphs), and where the first of them starts.
TRunPart VisiblePart(const QPainter& p, const TTextMeasure& measure, int x, const char16_t* text, int n, int margin) {
  QRectF area = p.transform().inverted().mapRect(QRectF(0, 0, p.device()->width(), p.device()->height()));
  if (p.hasClipping()) area &= p.clipBoundingRect();
  const double left = area.left() - margin, right = area.right() + margin;
  int64_t pen = x;
  int first = 0;
  while (first < n && pen + measure.Advance(text[first]) < left) pen += measure.Advance(text[first++]);
  TRunPart part{static_cast<int>(std::clamp<int64_t>(pen, INT_MIN / 2, INT_MAX / 2)), first, 0};
  while (first + part.Count < n && pen <= right) pen += measure.Advance(text[first + part.Count++]);
  return part;
}

}  // namespace

void TCanvas::TextRun(int x, int y, const char16_t* text, int n) {
  if (n <= 0) return;
  QPainter& p = *FState->painter;
  // Underline and strike-out run under the spaces too, so they are drawn once for the whole run.
  QFont glyphs = ToLayoutQFont(Font);
  glyphs.setUnderline(false);
  glyphs.setStrikeOut(false);
  p.setFont(glyphs);
  const QColor color = ToQColor(Font.Color);
  p.setPen(color);
  const TTextMeasure& measure = TTextMeasure::For(Font);
  if (n > kLongRun) {
    const TRunPart part = VisiblePart(p, measure, x, text, n, 2 * glyphs.pixelSize());
    x = part.X;
    text += part.First;
    n = part.Count;
    if (n <= 0) return;
  }
  int endX = x;
  if (!DrawPlainRun(p, measure, x, y, text, n, endX)) endX = DrawShapedRun(p, measure, x, y, text, n);
  if (Font.Has(TFontStyle::Underline) || Font.Has(TFontStyle::StrikeOut) || Font.Has(TFontStyle::Overline)) {
    const QFontMetrics metrics(glyphs);
    const int thickness = std::max(1, static_cast<int>(metrics.lineWidth()));
    const QColor line = Font.DecorationColor == clNone ? color : ToQColor(Font.DecorationColor);
    if (Font.Has(TFontStyle::Underline)) p.fillRect(x, y + metrics.underlinePos(), endX - x, thickness, line);
    if (Font.Has(TFontStyle::StrikeOut)) p.fillRect(x, y - metrics.strikeOutPos(), endX - x, thickness, line);
    if (Font.Has(TFontStyle::Overline)) p.fillRect(x, y - metrics.ascent(), endX - x, thickness, line);
  }
}

void TCanvas::ResetClip() { FState->painter->setClipping(false); }

void TCanvas::SaveClip() { FState->painter->save(); }

void TCanvas::RestoreClip() { FState->painter->restore(); }

void TCanvas::IntersectClipRect(const TRect& rect) {
  FState->painter->setClipRect(ToQRect(rect), FState->painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void TCanvas::Ellipse(const TRect& rect, TBrushStyle fill) {
  QPainter& p = *FState->painter;
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Pen.Width > 0 ? QPen(ToQColor(Pen.Color), Pen.Width) : QPen(Qt::NoPen));
  p.setBrush(fill == TBrushStyle::Solid ? QBrush(ToQColor(Brush.Color)) : QBrush(Qt::NoBrush));
  p.drawEllipse(QRectF(rect.Left + 0.5, rect.Top + 0.5, rect.Width() - 1, rect.Height() - 1));
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
}

void TCanvas::Polygon(const TPoint* points, int count) {
  if (count < 3) return;
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].X, points[i].Y);
  QPainter& p = *FState->painter;
  p.setPen(Qt::NoPen);
  p.setBrush(QBrush(ToQColor(Brush.Color)));
  p.drawPolygon(poly);
  p.setBrush(Qt::NoBrush);
}

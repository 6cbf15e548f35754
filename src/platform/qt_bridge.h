#pragma once
// Private to the platform layer: conversions between our plain types and the toolkit's.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <string>

#include "platform/bitmap.h"
#include "platform/colors.h"
#include "platform/font.h"
#include "platform/geometry.h"

struct CanvasPainter {
  QPainter* painter;
  QRect area;  // what this paint must cover (the paint event's rectangle)
};

inline QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
// An image sharing the bitmap's pixels (valid while the bitmap is unchanged in size).
inline QImage WrapBitmap(const TBitmap& bitmap) {
  return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                bitmap.Width() * 4, QImage::Format_ARGB32);
}
QFont ToQFont(const TFont& font);

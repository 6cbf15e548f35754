/*
 * Turns a font description into cell measurements. MeasureFont first looks for an earlier result
 * in a static table; on a miss it ensures an application object exists, converts the description
 * to a toolkit font and reads it directly or through a scaled reference font. Both readers leave
 * Height, InternalLeading and CharSet at zero, and MeasureFont fills them in afterwards.
 */
#include "platform/font_metrics.h"

#include <strings.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/qt_bridge.h"
#include "platform/qt_large_fonts.h"
#include "platform/toolkit_notices.h"

void EnsureFontService() {
  if (QCoreApplication::instance() != nullptr) return;
  // QGuiApplication keeps referring to argc and argv for its whole life, so they are static like
  // the object itself.
  static int argc = 3;
  static char arg0[] = "discmenu";
  static char arg1[] = "-platform";
  static char arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  QuietSessionNotices();
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

namespace {

bool IsSymbolFace(const std::string& name) {
  static constexpr const char* kSymbolFaces[] = {"Symbol", "Wingdings", "Webdings", "Marlett"};
  for (const char* face : kSymbolFaces) {
    if (strcasecmp(name.c_str(), face) == 0) return true;
  }
  return false;
}

TFontMetrics ExactMetrics(const QFont& font) {
  const QFontMetrics m(font);
  TFontMetrics r;
  r.Ascent = m.ascent();
  r.Descent = m.descent();
  r.ExternalLeading = m.leading();
  r.MaxCharWidth = m.maxWidth();
  r.AveCharWidth = m.averageCharWidth();
  r.XHeight = m.xHeight();
  return r;
}

TFontMetrics ScaledMetrics(const QFont& font) {
  const TScaledMetrics m(font);
  TFontMetrics r;
  r.Ascent = m.Scaled(m.Reference.ascent());
  r.Descent = m.Scaled(m.Reference.descent());
  r.ExternalLeading = m.Scaled(m.Reference.leading());
  r.MaxCharWidth = m.Scaled(m.Reference.maxWidth());
  r.AveCharWidth = m.Scaled(m.Reference.averageCharWidth());
  r.XHeight = m.Scaled(m.Reference.xHeight());
  return r;
}

}  // namespace

TFontMetrics MeasureFont(const TFont& font) {
  // Pages ask for the same few fonts again and again; the toolkit's font matching is slow.
  using Key = std::tuple<std::string, int, int, int>;
  static std::map<Key, TFontMetrics> measured;
  // The two colours are left out: fonts that differ only in colour share one entry.
  const Key key{font.Name, font.Height, font.Style, font.CharSet};
  if (auto it = measured.find(key); it != measured.end()) return it->second;
  EnsureFontService();
  const QFont qfont = ToQFont(font);
  TFontMetrics r = MeasuredScaled(qfont) ? ScaledMetrics(qfont) : ExactMetrics(qfont);
  r.Height = r.Ascent + r.Descent;
  const int characterHeight = qfont.pixelSize();
  // With ascent 12, descent 3 and a pixel size of 11, Height is 15 and the internal leading 4; a
  // cell no taller than its characters gets 0.
  r.InternalLeading = r.Height > characterHeight ? r.Height - characterHeight : 0;
  r.ExternalLeading = std::max(r.ExternalLeading, 0);
  // Fonts here cover every script; only the default set resolves, to symbol for symbol faces.
  r.CharSet = font.CharSet != DEFAULT_CHARSET ? font.CharSet : (IsSymbolFace(font.Name) ? SYMBOL_CHARSET : 0);
  // Nothing is evicted: once 4096 fonts are stored, new ones are measured on each call.
  if (measured.size() < 4096) measured.emplace(key, r);
  return r;
}

/*
 * Turns a UTF-8 caption into lines of UTF-16 text with the "&" marks taken out, then measures or
 * draws those lines on a canvas. Measuring and drawing both step by the same line height in the
 * canvas's current Font, so that Font must not change between the two calls.
 */
#include "platform/caption_text.h"

#include <algorithm>

#include "platform/codepages.h"
#include "platform/font_metrics.h"

std::vector<TCaptionLine> CaptionLines(const std::string& utf8Caption) {
  const std::u16string text = Utf8ToUtf16(utf8Caption);
  // Starting with one line means an empty caption still yields one empty line, and lines.back() is
  // valid throughout.
  std::vector<TCaptionLine> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;  // the LF breaks
    if (c == u'\n') {
      lines.emplace_back();
      continue;
    }
    if (c == u'&' && i + 1 < text.size()) {
      const char16_t next = text[++i];
      // The index counts UTF-16 units in the stripped text, and the first mark on a line wins:
      // "&&A&B" becomes "&AB" with Accelerator 2.
      if (next != u'&' && lines.back().Accelerator < 0) lines.back().Accelerator = static_cast<int>(lines.back().Text.size());
      lines.back().Text += next;
      continue;
    }
    lines.back().Text += c;
  }
  return lines;
}

namespace {

// Every line is one font height tall, an empty one too.
int LineHeight(TCanvas& canvas) { return canvas.TextExtent(u" ").cy; }

}  // namespace

TSize CaptionExtent(TCanvas& canvas, const std::vector<TCaptionLine>& lines) {
  TSize size{0, 0};
  for (const TCaptionLine& line : lines) size.cx = std::max(size.cx, canvas.TextExtent(line.Text).cx);
  size.cy = LineHeight(canvas) * static_cast<int>(lines.size());
  return size;
}

void DrawCaption(TCanvas& canvas, int x, int y, const std::vector<TCaptionLine>& lines) {
  const TFontMetrics metrics = MeasureFont(canvas.Font);
  const int lineHeight = LineHeight(canvas);
  for (const TCaptionLine& line : lines) {
    canvas.TextOut(x, y, line.Text);
    if (line.Accelerator >= 0) {
      const auto index = static_cast<size_t>(line.Accelerator);
      // Measuring whole prefixes, without and then with the marked character, puts the underline
      // where TextOut drew that character.
      const int left = x + canvas.TextExtent(line.Text.substr(0, index)).cx;
      const int right = x + canvas.TextExtent(line.Text.substr(0, index + 1)).cx;
      const int underline = y + metrics.Ascent + 1;
      // Pen.Color is not restored, so the caller's pen keeps the font colour afterwards.
      canvas.Pen.Color = canvas.Font.Color;
      canvas.Line(left, underline, right, underline);
    }
    y += lineHeight;
  }
}

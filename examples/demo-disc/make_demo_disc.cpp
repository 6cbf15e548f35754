// Writes the demo disc's skin file: a rounded picture with a transparent surround, a title label,
// a pane with a start page, and four buttons with glyph strips (normal, disabled, pressed).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "launcher/skin_file.h"
#include "platform/bitmap.h"

namespace {

constexpr uint32_t kKey = 0xFFFF00FF;  // the transparent colour: magenta
constexpr int kWidth = 480, kHeight = 320;
constexpr int kGlyph = 20;

uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Blends each channel from a (t = 0) to b (t = 1), rounding to nearest; the result is opaque. Keep
// t within 0 to 1, or a channel could leave its 8 bits and spill into its neighbour.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int shift) {
    return static_cast<int>(((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t + 0.5);
  };
  return Rgb(ch(16), ch(8), ch(0));
}

// Right and bottom are exclusive. The point is compared with the nearest corner centre; between
// the corners cx equals x or cy equals y, so that distance is 0. With left and top 6 and radius
// 30, pixel (6, 6) is 30 from centre (36, 36) both ways, and 1800 > 900 puts it outside.
bool InRoundRect(int x, int y, int left, int top, int right, int bottom, int radius) {
  if (x < left || x >= right || y < top || y >= bottom) return false;
  const int cx = x < left + radius ? left + radius : x >= right - radius ? right - radius - 1 : x;
  const int cy = y < top + radius ? top + radius : y >= bottom - radius ? bottom - radius - 1 : y;
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

TBitmap Picture() {
  TBitmap b(kWidth, kHeight, kKey);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!InRoundRect(x, y, 6, 6, kWidth - 6, kHeight - 6, 30)) continue;
      // Inset by 2 with a radius smaller by 2, this shape has the same corner centres (8 + 28 = 6
      // + 30), so the edge is an even ring two pixels wide.
      const bool edge = !InRoundRect(x, y, 8, 8, kWidth - 8, kHeight - 8, 28);
      uint32_t c = y < 60 ? Mix(Rgb(20, 40, 90), Rgb(40, 80, 150), y / 60.0)
                          : Mix(Rgb(60, 100, 170), Rgb(30, 60, 120), (y - 60) / 260.0);
      // The light panel behind the buttons: they span x 324 to 451, which leaves 8 pixels on
      // either side.
      if (InRoundRect(x, y, 316, 72, 460, 296, 10)) c = Mix(Rgb(236, 241, 250), Rgb(214, 224, 242), (y - 72) / 224.0);
      if (edge) c = Rgb(150, 180, 230);
      b.SetPixel(x, y, c);
    }
  }
  return b;
}

// A strip of three images drawn by paint(x, y) -> colour or 0 for transparent.
TBitmap GlyphStrip(const std::function<uint32_t(int, int)>& paint) {
  TBitmap strip(kGlyph * 3, kGlyph, kKey);
  for (int y = 0; y < kGlyph - 1; ++y) {  // the bottom row stays transparent
    // Column 0 is skipped as well, so the lower-left pixel of each image is kKey whatever paint
    // returns.
    for (int x = 1; x < kGlyph; ++x) {
      const uint32_t c = paint(x, y);
      // Zero can mean transparent because Rgb sets the alpha bits, so even black is not zero.
      if (!c) continue;
      const int grey = (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
      strip.SetPixel(x, y, c);
      // Squeezes the brightness into 128 to 191, a pale grey with little contrast: red (190, 30,
      // 30) averages 83 and becomes 148.
      strip.SetPixel(kGlyph + x, y, Rgb(128 + grey / 4, 128 + grey / 4, 128 + grey / 4));
      strip.SetPixel(2 * kGlyph + x, y, Mix(c, Rgb(0, 0, 0), 0.25));
    }
  }
  return strip;
}

uint32_t DocumentIcon(int x, int y) {
  if (x < 4 || x > 15 || y < 1 || y > 17) return 0;
  if (x == 4 || x == 15 || y == 1 || y == 17) return Rgb(60, 60, 60);
  if (y % 3 == 0 && x > 5 && x < 14) return Rgb(40, 90, 170);
  return Rgb(255, 255, 255);
}

// Centred on (10, 9), the middle of the area GlyphStrip paints. The 0.6 limits pick just the
// column and row through the centre, since dx and dy are whole numbers.
uint32_t GlobeIcon(int x, int y) {
  const double dx = x - 10, dy = y - 9, r = std::sqrt(dx * dx + dy * dy);
  if (r > 8.5) return 0;
  if (r > 7.5 || std::abs(dx) < 0.6 || std::abs(dy) < 0.6 || std::abs(r - 4.5) < 0.5) return Rgb(20, 90, 40);
  return Rgb(90, 170, 230);
}

uint32_t PageIcon(int x, int y) {
  if (x < 2 || x > 17 || y < 2 || y > 16) return 0;
  if (y < 5) return Rgb(40, 80, 160);
  if (x == 2 || x == 17 || y == 16) return Rgb(40, 80, 160);
  return Rgb(250, 250, 240);
}

uint32_t CloseIcon(int x, int y) {
  if (x < 3 || x > 16 || y < 2 || y > 15) return 0;
  // Distances from the two diagonals of a 14 x 14 box; allowing 1 makes strokes three pixels wide.
  // The top right corner (16, 2) gives d2 = |13 + 0 - 13| = 0.
  const int d1 = std::abs((x - 3) - (y - 2)), d2 = std::abs((x - 3) + (y - 2) - 13);
  return (d1 <= 1 || d2 <= 1) ? Rgb(190, 30, 30) : 0;
}

// NumGlyphs must match the three images that GlyphStrip draws. The caption is passed as
// Windows-1251 bytes.
TSkinControl Button(const std::string& caption, int top, const TBitmap& glyph) {
  TSkinControl c;
  c.RecordKind = rkButton;
  c.Caption = caption;
  c.NumGlyphs = 3;
  c.Flat = 1;
  c.NoBorder = 0;
  c.DisplayMode = 0;
  c.Left = 324;
  c.Top = static_cast<uint16_t>(top);
  c.Width = 128;
  c.Height = 34;
  c.Glyph = glyph.SaveToBmpBytes();
  return c;
}

TLaunchAction Action(int control, int pane, const std::string& path) {
  TLaunchAction a;
  a.ControlIndex = control;
  a.PaneIndex = pane;
  a.SetPathText(path);
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_disc OUTPUT/init.str\n");
    return 2;
  }
  TSkinFile skin;
  skin.Picture = Picture().SaveToBmpBytes();
  // The same colour as kKey without its alpha; change both together, or the surround will no
  // longer match the transparent colour.
  skin.TransColor = 0xFF00FF;

  TSkinControl title;  // control 0
  title.RecordKind = rkLabel;
  // Windows-1251 bytes written as escapes, so the encoding of the source does not matter. A hex
  // escape swallows any hex digits after it, so a plain letter from a to f must not follow one
  // directly.
  title.Caption = "\xC4\xE5\xEC\xEE\xED\xF1\xF2\xF0\xE0\xF6\xE8\xEE\xED\xED\xFB\xE9 \xE4\xE8\xF1\xEA";  // Демонстрационный диск
  title.Color = 0x6E3A1F;
  title.Transparent = 1;
  title.Font = TSkinFont{14, 0xFFFFFF, 1, "Arial"};
  title.Left = 28;
  title.Top = 18;
  title.Width = 300;
  title.Height = 26;
  skin.Controls.push_back(title);

  TSkinControl pane;  // control 1
  pane.RecordKind = rkPane;
  pane.Caption = "1-pages\\welcome.htm";
  pane.Left = 24;
  pane.Top = 72;
  pane.Width = 280;
  pane.Height = 224;
  skin.Controls.push_back(pane);

  skin.Controls.push_back(Button("\xD7\xE8\xF2\xE0\xF2\xFC", 84, GlyphStrip(DocumentIcon)));       // 2 Читать
  skin.Controls.push_back(Button("\xC2\xE5\xE1-\xF1\xE0\xE9\xF2", 124, GlyphStrip(GlobeIcon)));  // 3 Веб-сайт
  skin.Controls.push_back(Button("\xCE \xE4\xE8\xF1\xEA\xE5", 164, GlyphStrip(PageIcon)));        // 4 О диске
  skin.Controls.push_back(Button("\xC2\xFB\xF5\xEE\xE4", 252, GlyphStrip(CloseIcon)));            // 5 Выход

  // The first two arguments are indices: the control is its position in skin.Controls, so 2 is the
  // first button, and pane 1 below is the pane control. Inserting a control earlier shifts these
  // numbers.
  skin.Actions.push_back(Action(2, 0, "!docs\\readme.txt"));  // also the default item for Enter
  skin.Actions.push_back(Action(3, 0, "web\\site.htm"));
  skin.Actions.push_back(Action(4, 1, "pages\\about.htm"));
  skin.Actions.push_back(Action(5, -1, ""));

  const std::vector<uint8_t> bytes = WriteSkinFile(skin);
  // Binary mode keeps the bytes free of newline translation. If the file can't be opened, the
  // stream stays failed, write does nothing and the program returns 1.
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}

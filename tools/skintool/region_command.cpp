// skintool region TEXT --size WxH [--picture FILE [--trans COLOR] [--name NAME]] -o MASK.png [--rects]
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ascii.h"
#include "platform/bitmap.h"
#include "platform/colors.h"
#include "platform/png_writer.h"
#include "regions/pict_ext_rgn.h"
#include "regions/region_errors.h"
#include "regions/region_expression.h"
#include "tools/skintool/skin_pictures.h"
#include "tools/skintool/skintool.h"

namespace {

const char* const kUsage =
    "usage: skintool region TEXT --size WxH [--picture FILE [--trans COLOR] [--name NAME]] -o MASK.png [--rects]\n"
    "Evaluates a region text for a window of W x H pixels without frame and writes the result as a\n"
    "mask of the window's size: white inside, black outside. Lines of TEXT are separated by line\n"
    "breaks or by the four characters \\r\\n as skins write them. With --picture, the picture (BMP or\n"
    "PNG) is the picture region called NAME (default PictReg) with transparent COLOR (#RRGGBB, a\n"
    "system colour name such as clBtnFace, or 0xHHHHHHHH; default #0000FF). --rects prints the\n"
    "region's rectangles, one a line: left top right bottom (right and bottom outside).\n"
    "The language, one command a line (letter case aside):\n"
    "  Rl,t,r,b  rectangle (right and bottom outside)    El,t,r,b  ellipse in that rectangle\n"
    "  Ul,t,r,b,w,h  rounded rectangle (corner w x h)   Lx1,y1,...  Wx1,y1,...  polygon of 3 or more\n"
    "  points (L even-odd, W winding filling)            THVx,y,NAME  picture region NAME, its box's\n"
    "  H edge (L, C or R) on x and V edge (T, C or B) on y\n"
    "  O A X D  combine the next shapes by union, intersection, exclusive or, difference\n"
    "  { }  a block, combined as one shape\n"
    "Numbers are integer expressions (+ - * / and parentheses) over W H (window size), X C R B\n"
    "(client area's left, top, right, bottom edges) and Y (caption top). Examples:\n"
    "  skintool region 'R0,0,W,H\\r\\nX\\r\\nR10,10,60,40' --size 200x100 -o hole.png\n"
    "  skintool region 'TRBR,B,PictReg' --size 468x308 --picture window.png --trans '#FF00FF' -o outline.png\n"
    "Exit code: 1 for a language error or a picture region that is not given.\n";

// The option values as typed; an empty string means the option was not given, which is why Name
// alone starts with a value.
struct RegionOptions {
  std::string Text, Size, Picture, Trans, Name = "PictReg", Output;
  bool Rects = false;
};

// Takes exactly one positional argument, the region text, and refuses an option it does not know.
// Size and Output are the two options that must be there; their contents are judged later.
bool ReadOptions(const TCommandArgs& args, RegionOptions& o) {
  if (args.Positional.size() != 1) return false;
  o.Text = args.Positional[0];
  for (const auto& [name, value] : args.Options) {
    if (name == "--size") o.Size = value;
    else if (name == "--picture") o.Picture = value;
    else if (name == "--trans") o.Trans = value;
    else if (name == "--name") o.Name = value;
    else if (name == "-o") o.Output = value;
    else if (name == "--rects") o.Rects = true;
    else return false;
  }
  return !o.Size.empty() && !o.Output.empty();
}

// Splits at the first x or X and requires each number to end exactly where its part ends. For
// "200x100" the x is at index 3 and the first strtol must stop there, so "200 x100" is refused.
// Both sides must lie in 1 .. MaxSide; width and height are written only on success.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x) return false;
  const long h = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0' || w <= 0 || h <= 0 || w > ImageLimits::MaxSide || h > ImageLimits::MaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Tries the system colour names first, then the two numeric forms; nullopt means the text is none
// of them. A TColor holds red in its low byte, so the # form swaps red and blue: "#FF8000" is read
// as 0xFF8000 and becomes 0x0080FF.
std::optional<TColor> ParseColor(const std::string& text) {
  TColor color;
  if (SystemColorFromName(text.c_str(), color)) return color;
  char* end = nullptr;
  if (text.size() == 7 && text[0] == '#') {
    const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
    if (*end != '\0') return std::nullopt;
    return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
  }
  // Here the digits are the TColor value itself, with no swap: 0x0000FF is red, while #0000FF is
  // blue. The length limit of 10 leaves at most eight digits, which fit in 32 bits.
  if (text.rfind("0x", 0) == 0 && text.size() > 2 && text.size() <= 10) {
    const unsigned long value = std::strtoul(text.c_str() + 2, &end, 16);
    if (*end != '\0') return std::nullopt;
    return static_cast<TColor>(static_cast<uint32_t>(value));
  }
  return std::nullopt;
}

// Skins write line breaks as CR LF; a command line may give them as real breaks or as "\r\n".
std::string WithSkinLineBreaks(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 4, "\\r\\n") == 0) {
      out += "\r\n";
      // The loop's own ++i steps over the fourth character.
      i += 3;
    } else if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
      // A lone LF gains its CR. An LF that already follows a CR is copied by the last branch, so a
      // real CR LF is not doubled.
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// Evaluates the text against a made-up window and paints the resulting rectangles into a mask. The
// file is written as the last step, so a language error or an unknown picture name leaves no
// output file behind.
int RunRegionCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  RegionOptions o;
  int width = 0, height = 0;
  // With Help set the options are not parsed at all, so asking for help does not require TEXT,
  // --size or -o.
  const bool wellFormed = args.Help || (ReadOptions(args, o) && ParseSize(o.Size, width, height));
  if (const auto done = AnswerUsage(args, kUsage, wellFormed, out, err)) return *done;
  const std::optional<TColor> trans = o.Trans.empty() ? std::optional<TColor>(clBlue) : ParseColor(o.Trans);
  if (!trans) {
    err << "skintool region: \"" << o.Trans << "\" is not a colour\n";
    return kExitUsage;
  }
  try {
    TBitmap picture;
    if (!o.Picture.empty()) {
      const std::vector<uint8_t> bytes = LoadSkinPicture(o.Picture);
      picture.LoadFromBytes(bytes.data(), bytes.size());
    }
    TRegionEnvironment env;
    // A window without frame has a client area equal to the whole window, so its edges are 0, 0,
    // width and height.
    env.Geometry = TRegionGeometry{width, height, 0, 0, width, height, -19};
    const std::string upperName = ascii::ToUpper(o.Name);
    // Only the command line's name is put in upper case here; `name` is compared as it comes, so
    // the match relies on the evaluator passing names in upper case. Without --picture no name is
    // found, not even the default PictReg.
    env.Lookup = [&](const std::string& name) {
      TExternalLookupResult result;
      if (o.Picture.empty() || name != upperName) return result;
      result.Found = true;
      // An empty picture still counts as found, with the result's default region.
      if (!picture.Empty()) result.Region = BitmapToRgn(picture, *trans, false);
      return result;
    };
    bool unknownName = false;
    // The callback returns normally after printing, so the flag is what turns a report into a
    // failure once the evaluation is over.
    env.Report = [&](const std::string& message) {
      err << message << "\n";
      unknownName = true;
    };
    const std::optional<TRegion> region = EvaluateRegionText(WithSkinLineBreaks(o.Text), env);
    if (unknownName) {
      err << "skintool region: no picture region of that name: give it with --picture FILE (named by --name, "
             "default PictReg); nothing was written\n";
      return kExitFailure;
    }

    // Starts out opaque black. When the evaluation yields no region, nothing is painted or printed
    // and this black mask is what gets saved.
    TBitmap mask(width, height, 0xFF000000u);
    if (region) {
      for (const TRect& r : region->Rects()) {
        // Printed before clipping, so --rects shows the region's true coordinates even where they
        // leave the window.
        if (o.Rects) out << r.Left << " " << r.Top << " " << r.Right << " " << r.Bottom << "\n";
        // Clips to the mask, since a region may reach past the window. With --size 200x100 the
        // rectangle -5 0 10 120 paints x 0 .. 9 and y 0 .. 99.
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, height); ++y)
          for (int x = std::max(r.Left, 0); x < std::min(r.Right, width); ++x) mask.SetPixel(x, y, 0xFFFFFFFFu);
      }
    }
    SavePngFile(mask, o.Output);
  } catch (const ECannotTranslate& e) {
    err << e.what() << "\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    err << "skintool region: " << e.what() << "\n";
    return kExitFailure;
  }
  return 0;
}

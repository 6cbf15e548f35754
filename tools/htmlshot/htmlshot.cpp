/*
 * Takes the command line in one pass, then renders the page: it is first tried as a frame set and,
 * when it is not one, laid out as a single page. Either result ends as a PNG file or, with --dump,
 * as text on out. Files the load could not have are collected through a handler placed in the
 * options and reported once the output is written. A --pane word hands the whole command line to
 * RunPaneShot instead.
 */
#include "tools/htmlshot/htmlshot.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/png_writer.h"
#include "tools/htmlshot/charset_option.h"
#include "tools/htmlshot/frame_render.h"
#include "tools/htmlshot/missing_files.h"
#include "tools/htmlshot/page_render.h"
#include "tools/htmlshot/pane_shot.h"

namespace {

// The 800 and 600 are written out here and must follow TRenderOptions::Width and
// kFrameSetDefaultHeight.
constexpr const char* kUsage =
    "usage: htmlshot PAGE [--width W] [--height H] [-o OUT.png] [--dump] [--charset SET] [--root DIR]\n"
    "       htmlshot --pane DISC N [PAGE] [-o OUT.png]\n"
    "  renders PAGE at W pixels wide (default 800) and writes the whole page height (or H) as a\n"
    "  PNG picture (default PAGE with .png); --dump prints the laid-out document instead.\n"
    "  A frame-set page is drawn with its frames, H (default 600) pixels high.\n"
    "  --charset SET reads a page that names no character set in SET: a name (cp1251, koi8-r,\n"
    "  shift_jis, utf-8, ...) or a Windows character-set number (204 Cyrillic); by default the\n"
    "  code page of the user's language. Each picture, style sheet or frame the page names that\n"
    "  could not be loaded is reported on standard error, with its line and why.\n"
    "  --dump of a frame set prints each frame's page under a line naming the frame.\n"
    "  --pane shows PAGE (a path in DISC; by default the pane's start page) in pane N of the\n"
    "  start menu of disc folder DISC, at the pane's size with its frame and scroll bars; OUT.png\n"
    "  (default pane-N.png) is taken from the current folder, never the disc's.\n"
    "  --root DIR: no file the page names is read from outside DIR (default: the page's folder).\n";

// The whole text must be a number: for "80px" strtol stops at the "p", so *end is not 0 and the
// text is refused. An overflowing number comes back as the limit of long and fails the range test.
// value is left as it was on failure.
bool ReadNumber(const std::string& text, int low, int high, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

// The picture file: as asked, or the page's name with ".png".
std::string OutputName(const std::string& page, const std::string& output) {
  if (!output.empty()) return output;
  const size_t dot = page.find_last_of('.');
  const size_t slash = page.find_last_of('/');
  // Only a dot after the last slash starts an extension: "site/index.htm" gives "site/index.png",
  // but "v1.2/page" gives "v1.2/page.png".
  return (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? page.substr(0, dot) : page) + ".png";
}

}  // namespace

int RunHtmlshot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TRenderOptions options;
  std::string page, output;
  bool dump = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but is the last word matches no branch below and ends in the
    // usage text.
    const bool hasValue = i + 1 < args.size();
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    } else if (a == "--dump") {
      dump = true;
    } else if (a == "--width" && hasValue) {
      if (!ReadNumber(args[++i], 1, 16384, options.Width)) {
        err << "htmlshot: the width must be a number from 1 to 16384\n";
        return 2;
      }
    } else if (a == "--height" && hasValue) {
      if (!ReadNumber(args[++i], 1, 16384, options.Height)) {
        err << "htmlshot: the height must be a number from 1 to 16384\n";
        return 2;
      }
    } else if (a == "--pane") {
      // RunPaneShot gets all the words, not just those after --pane, because it scans them again
      // from the start; an "-o" before --pane therefore still counts.
      return RunPaneShot(args, out, err);
    } else if (a == "--charset" && hasValue) {
      const std::optional<TCharsetChoice> choice = ParseCharsetOption(args[++i]);
      if (!choice) {
        err << "htmlshot: --charset takes a character-set name (cp1251, koi8-r, shift_jis, utf-8, ...) or a "
               "number from 0 to 255\n";
        return 2;
      }
      // Both fields are set together, so a later --charset fully replaces an earlier one.
      options.CharSet = choice->CharSet;
      options.Utf8 = choice->Utf8;
    } else if (a == "--root" && hasValue) {
      options.Root = args[++i];
    } else if (a == "-o" && hasValue) {
      output = args[++i];
    } else if (!a.empty() && a[0] != '-' && page.empty()) {
      // A second page name finds page already filled and falls through to the usage text.
      page = a;
    } else {
      err << kUsage;
      return 2;
    }
  }
  if (page.empty()) {
    err << kUsage;
    return 2;
  }
  // The recorder keeps a pointer to this object, so it is declared outside the try block and
  // outlives the renders. It is made after the loop, when the root is final.
  TMissingFiles missing(options.Root);
  options.OnFetchFailed = missing.Recorder();
  try {
    std::string frameDump;
    // The optional tells whether the page is a frame set, not whether there is a picture: with
    // --dump it holds an empty bitmap.
    if (std::optional<TBitmap> frames = RenderFrameSetFile(page, options, dump ? &frameDump : nullptr)) {
      if (dump) out << frameDump;
      else SavePngFile(*frames, OutputName(page, output));
    } else {
      // RenderFile has already laid the page out, so it can be dumped or painted at once.
      TPageRender render = RenderFile(page, options);
      if (dump) out << render.Dump();
      else SavePngFile(render.Paint(), OutputName(page, output));
    }
    missing.Report(err);
  } catch (const EDiscmenuError& e) {
    err << "htmlshot: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

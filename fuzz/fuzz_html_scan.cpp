// Scans arbitrary bytes to the end of input the way the document builder drives the scanner:
// symbols, with the SCRIPT, TITLE and TEXTAREA readers, character-set switches from META, and
// include directives answered by a small handler. The first byte picks the code page and options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "html/reading/charsets.h"
#include "html/reading/id_name_list.h"
#include "html/reading/parse_error.h"
#include "html/reading/scanner.h"

namespace {

constexpr int kCodePages[] = {1252, 1251, 932, 936, 949, 950, 1361, 65001, 874, 1258, 28592, 0, 1, 2, 1250, 12345};

class NoLayout : public SourcePositionLocator {
 public:
  int YOfSourcePosition(int32_t) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = data[0];
  const std::string page(reinterpret_cast<const char*>(data + 1), size - 1);

  NoLayout locator;
  TIDNameList names(&locator);
  THtmlScanner scanner;
  scanner.IDNames = &names;
  if (options & 0x20) {
    scanner.IncludeEvent = [](TComponent*, const std::string& command, std::vector<std::string> params,
                              std::string& iString) {
      if (command == "n") iString = "<!--#n -->";
      else if (!params.empty()) iString = "<b>" + params[0] + "</b>&amp;";
    };
  }
  scanner.StartDocument(page, 0, kCodePages[options & 0x0F]);
  scanner.SetDecimalReferences((options & 0x10) ? THtmlScanner::DecimalReferences::Unicode
                                                 : THtmlScanner::DecimalReferences::PageBytes);

  // Every symbol takes at least one character of the page or of an include's text, and
  // include texts are small, so a scan that goes on longer than this is hung.
  const size_t limit = 64 * (page.size() + 16);
  size_t symbols = 0;
  try {
    scanner.NextChar();
    for (;;) {
      scanner.ReadNextSymbol();
      if (++symbols > limit) std::abort();
      switch (scanner.CurrentSym) {
        case ScriptSy:
          scanner.ReadScriptContent((options & 0x40) ? THtmlScanner::ScriptHandling::Keep
                                                     : THtmlScanner::ScriptHandling::Drop);
          break;
        case TitleSy:
          scanner.ReadTitle();
          break;
        case TextAreaSy:
          scanner.ReadTextAreaContent(scanner.CodePage);
          break;
        case MetaSy:
          if (const TAttribute* content = scanner.TagAttributes.Find(ContentSy)) {
            uint8_t charSet = 0;
            if (TranslateCharset(content->Text, charSet, &scanner))
              AssignCharSet(charSet, scanner.CharSet, scanner.CodePage);
          }
          break;
        default:
          break;
      }
      if (scanner.CurrentSym == EofSy) break;
      if (scanner.TextToken.GetString().size() != scanner.TextToken.Positions().size()) std::abort();
    }
  } catch (const EParseError&) {
  }
  if (options & 0x80) {
    scanner.Rewind();
    try {
      scanner.NextChar();
      for (size_t n = 0; n <= limit; ++n) {
        scanner.ReadNextSymbol();
        if (scanner.CurrentSym == EofSy) break;
      }
    } catch (const EParseError&) {
    }
  }
  return 0;
}

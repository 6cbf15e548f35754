/*
 * Walks a page symbol by symbol and lists the file names its tags carry, in page order and with
 * repeats kept. For each symbol Named picks the kind and the one attribute to look up;
 * PageReferences then fetches, converts and trims its value. A parse error ends the list early
 * instead of reaching the caller.
 */
#include "html/building/page_references.h"

#include "html/reading/charsets.h"
#include "html/reading/parse_error.h"
#include "html/reading/scanner.h"
#include "platform/ascii.h"
#include "platform/codepages.h"

namespace {

// The attribute of the current tag that names a file of the given kind, if it has one.
bool Named(const THtmlScanner& scanner, TPageReferenceKind& kind, Symb& attribute) {
  const TAttributeList& a = scanner.TagAttributes;
  switch (scanner.CurrentSym) {
    case ImageSy: kind = TPageReferenceKind::Picture; attribute = SrcSy; return true;
    case BodySy:
    case TableSy:
    case TDSy:
    case THSy:
    case TRSy: kind = TPageReferenceKind::Picture; attribute = BackgroundSy; return true;
    case InputSy: {
      // An INPUT with no TYPE, or another one, is passed over even if it has SRC.
      const TAttribute* type = a.Find(TypeSy);
      if (!type || !ascii::EqualsNoCase(ascii::Trim(type->Text), "image")) return false;
      kind = TPageReferenceKind::Picture;
      attribute = SrcSy;
      return true;
    }
    case LinkSy: {
      // The whole trimmed value must match, so REL="alternate stylesheet" is not listed.
      const TAttribute* rel = a.Find(RelSy);
      if (!rel || !ascii::EqualsNoCase(ascii::Trim(rel->Text), "stylesheet")) return false;
      kind = TPageReferenceKind::StyleSheet;
      attribute = HrefSy;
      return true;
    }
    case FrameSy: kind = TPageReferenceKind::Frame; attribute = SrcSy; return true;
    case ASy:
    case AreaSy: kind = TPageReferenceKind::Link; attribute = HrefSy; return true;
    default: return false;
  }
}

}  // namespace

std::vector<TPageReference> PageReferences(std::string_view page, uint8_t charSet, int codePage) {
  std::vector<TPageReference> references;
  THtmlScanner scanner;
  scanner.StartDocument(std::string(page), charSet, codePage);
  // Every symbol takes at least one character, so the walk ends; the bound only guards that.
  const size_t mostSymbols = 64 * (page.size() + 16);
  try {
    scanner.NextChar();
    for (size_t n = 0; n < mostSymbols && references.size() < kMostPageReferences; ++n) {
      scanner.ReadNextSymbol();
      if (scanner.CurrentSym == EofSy) break;
      // Skipped before Named is asked, so a SRC on the script tag itself is not listed either.
      if (scanner.CurrentSym == ScriptSy) {
        scanner.ReadScriptContent(THtmlScanner::ScriptHandling::Drop);  // no names in script text
        continue;
      }
      // Left unset: Named fills both whenever it returns true, and on false the loop moves on
      // without reading them.
      TPageReferenceKind kind;
      Symb attribute;
      if (!Named(scanner, kind, attribute)) continue;
      const TAttribute* named = scanner.TagAttributes.Find(attribute);
      if (!named) continue;
      // Converts with the scanner's code page as it stands at this tag, not with the codePage
      // argument. A value of blanks alone trims to nothing and is dropped.
      const std::string name(ascii::Trim(CodePageToUtf8(scanner.CodePage, named->Text)));
      if (!name.empty()) references.push_back({kind, name, scanner.TagStart});
    }
  } catch (const EParseError&) {
    // what was found before the page broke off stands
  }
  return references;
}

// A kind added to the enum needs a case here, or its name comes out empty.
const char* PageReferenceKindName(TPageReferenceKind kind) {
  switch (kind) {
    case TPageReferenceKind::Picture: return "picture";
    case TPageReferenceKind::StyleSheet: return "style sheet";
    case TPageReferenceKind::Frame: return "frame";
    case TPageReferenceKind::Link: return "link";
  }
  return "";
}

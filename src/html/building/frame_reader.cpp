/*
 * Reads a frame-set page symbol by symbol and reports its structure and head elements to the
 * viewer as they come. Both entry points build a FrameReader and call Start, which loads the text
 * and reads the first symbol. IsFrameSet and ReadDocument depend on that, since they begin by
 * looking at the current symbol. ReadDocument hands each outer FRAMESET to ReadFrameSet, which
 * calls itself for nested ones.
 */
#include "html/building/frame_reader.h"

#include <memory>

#include "html/building/head_elements.h"
#include "html/reading/charsets.h"
#include "html/reading/properties.h"
#include "html/reading/property_stack.h"
#include "html/reading/scanner.h"

namespace {

// Frame sets nested deeper than this are read as part of the one around them.
constexpr int kMaxFrameSetNesting = 50;

bool IsBodySymbol(Symb s) {
  switch (s) {
    case BodySy: case PSy: case HeadingSy: case HRSy: case OLSy: case ULSy: case DirSy: case MenuSy: case DLSy:
    case AddressSy: case BlockQuoteSy: case PreSy: case ImageSy: case TableSy: case FormSy:
      return true;
    default:
      return false;
  }
}

class FrameReader {
 public:
  FrameReader(TFrameViewerBase& viewer, const std::string& fileName) : FViewer(viewer), FFileName(fileName) {}

  bool Start(LoadStyleType kind, const std::string& text, bool convertJis) {
    std::string doc = text;
    if (kind == lsFile && !FViewer.ReadFrameFile(FFileName, doc)) return false;
    // An empty text is refused, but an empty file that could be read goes on.
    if (kind != lsFile && doc.empty()) return false;
    if (convertJis && HasIso2022JpEscape(doc)) doc = Iso2022JpToShiftJis(doc);
    FStack.Clear();
    // The stack needs this entry first, because the scanner starts with its CharSet and CodePage.
    FStack.Insert(0, std::make_unique<TProperties>());
    FScanner.StartDocument(std::move(doc), FStack[0].CharSet, FStack[0].CodePage);
    // Set before the first NextChar, so that a directive at the very start of the page is not
    // missed. IsFrameString comes through here as well, so a viewer can be given the same
    // directive once in the test and again in the reading.
    if (FViewer.HandlesIncludes())
      FScanner.IncludeEvent = [this](TComponent*, const std::string& command, std::vector<std::string> params,
                                     std::string& replacement) {
        FViewer.OnInclude(command, params, FScanner.UnreadIncludeBytes(), replacement);
      };
    FScanner.NextChar();
    FScanner.ReadNextSymbol();
    return true;
  }

  bool IsFrameSet() {
    for (;;) {
      const Symb s = FScanner.CurrentSym;
      if (s == FrameSetSy) return true;
      if (s == EofSy || IsBodySymbol(s)) return false;
      // The script's content is read away here so that a tag written inside it does not decide the
      // answer.
      if (s == ScriptSy) FScanner.ReadScriptContent(THtmlScanner::ScriptHandling::Drop);
      FScanner.ReadNextSymbol();
    }
  }

  void ReadDocument(TFrameSetBase* frameSet) {
    for (;;) {
      const Symb s = FScanner.CurrentSym;
      if (s == EofSy || IsBodySymbol(s)) return;
      switch (s) {
        case TitleSy:
          FHead.SetTitle(FScanner.ReadTitleText());
          // Goes round without the ReadNextSymbol at the foot of the loop, which would skip the
          // symbol that ReadTitleText leaves current.
          continue;
        case BaseSy:
          ReadBaseElement(FScanner.TagAttributes, FHead, &FViewer);
          break;
        case FrameSetSy:
          // Comes back with the end tag, or the end of the page, still current; the ReadNextSymbol
          // below steps past it.
          ReadFrameSet(frameSet, 0);
          break;
        case NoFramesSy:
          SkipNoFrames();
          break;
        case ScriptSy:
          Script();
          break;
        case BgSoundSy:
          ReadBgSoundElement(FScanner.TagAttributes, &FViewer);
          break;
        case MetaSy: {
          const TMetaElement meta = ReadMetaElement(FScanner.TagAttributes);
          // <meta charset="..."> says what a content-type with that character set says.
          if (!meta.CharSet.empty() && !meta.HttpEquiv)
            FViewer.OnMeta("content-type", meta.Name, "charset=" + meta.CharSet);
          else
            FViewer.OnMeta(meta.HttpEquiv.value_or(""), meta.Name, meta.Content);
          break;
        }
        default:
          break;
      }
      FScanner.ReadNextSymbol();
    }
  }

  TPageHead FHead;

 private:
  void Script() { ReadScriptElement(FScanner, &FViewer); }

  void SkipNoFrames() {
    while (FScanner.CurrentSym != NoFramesEndSy && FScanner.CurrentSym != EofSy) FScanner.ReadNextSymbol();
  }

  void ReadFrameSet(TFrameSetBase* frameSet, int depth) {
    FViewer.DoAttributes(frameSet, FScanner.TagAttributes);
    FScanner.ReadNextSymbol();
    while (FScanner.CurrentSym != FrameSetEndSy && FScanner.CurrentSym != EofSy) {
      switch (FScanner.CurrentSym) {
        case FrameSetSy:
          // The outermost set has depth 0, so sets at depths 0 to 50 get an object of their own. A
          // FRAMESET tag below that creates none, and the frames after it are added to the current
          // frameSet. The limit also bounds the recursion.
          if (depth < kMaxFrameSetNesting) ReadFrameSet(FViewer.CreateSubFrameSet(frameSet), depth + 1);
          break;
        case FrameSy:
          FViewer.AddFrame(frameSet, FScanner.TagAttributes, FFileName, FScanner.TagStart);
          break;
        case NoFramesSy:
          SkipNoFrames();
          break;
        case ScriptSy:
          Script();
          break;
        default:
          break;
      }
      FScanner.ReadNextSymbol();
    }
    // Reached at the end of the page too, so a set without an end tag is still closed; an
    // exception skips this call.
    FViewer.EndFrameSet(frameSet);
  }

  TFrameViewerBase& FViewer;
  std::string FFileName;
  THtmlScanner FScanner;
  TPropStack FStack;
};

}  // namespace

bool IsFrameString(LoadStyleType kind, const std::string& fileName, const std::string& text, TFrameViewerBase& viewer) {
  try {
    FrameReader reader(viewer, fileName);
    return reader.Start(kind, text, false) && reader.IsFrameSet();
  } catch (const std::exception&) {
    // A page that fails before a FRAMESET is found counts as no frame set.
    return false;
  }
}

TPageHead FrameParseString(TFrameViewerBase& viewer, TFrameSetBase* frameSet, LoadStyleType kind,
                           const std::string& fileName, const std::string& text) {
  FrameReader reader(viewer, fileName);
  try {
    if (reader.Start(kind, text, true)) reader.ReadDocument(frameSet);
  } catch (const std::exception&) {
    // What was reported before the error stands.
  }
  return reader.FHead;
}

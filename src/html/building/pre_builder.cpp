// Preformatted text, read character by character without white-space collapsing (one section
// per source line). Tables are read in table_builder.cpp.
#include "html/building/form_reading.h"
#include "html/building/html_builder.h"
#include "html/layout/block.h"
#include "html/layout/form_control_kinds.h"
#include "html/layout/section_list.h"
#include "html/reading/char_collection.h"
#include "html/reading/tag_table.h"

namespace {
bool IsPreInline(Symb s) {
  switch (s) {
    case BSy: case BEndSy: case ISy: case IEndSy: case EmSy: case EmEndSy: case StrongSy: case StrongEndSy:
    case USy: case UEndSy: case CiteSy: case CiteEndSy: case VarSy: case VarEndSy: case SubSy: case SubEndSy:
    case SupSy: case SupEndSy: case BigSy: case BigEndSy: case SmallSy: case SmallEndSy: case SSy: case SEndSy:
    case StrikeSy: case StrikeEndSy: case SpanSy: case SpanEndSy: case LabelSy: case LabelEndSy:
      return true;
    default:
      return false;
  }
}
}  // namespace

void THtmlBuilder::DoPre() {
  if (FDepth >= MaxBlockNesting) {
    Next();
    return;
  }
  TokenObj token;
  CloseSection();
  PushUsual("pre");
  const int preIndex = FPropStack.Count() - 1;
  TCellBasic* owner = FTargetCell;
  ++FDepth;
  AddBlock(FPropStack.Last());
  const auto openPre = [&] {
    FOpenSection = std::make_unique<TPreFormated>(&FDocument, nullptr, FPropStack.Last(), FInLink ? &FLinkTarget : nullptr,
                                                  FTargetCell, false);
  };
  const auto addToken = [&] {
    if (!FOpenSection) openPre();
    FOpenSection->AddTokenObj(token, BreakMode::NoBreak, &FPropStack, &FDocument.Styles);
    token.Clear();
  };
  const auto newLine = [&] {
    addToken();
    CloseSection();
    openPre();
  };
  openPre();
  TCharCollection bytes;
  bool done = false;
  // A line end right after <pre> is not content.
  if (FScanner.CurChar() == THtmlScanner::CR) FScanner.NextChar();
  bool lineEndBefore = false;  // the last thing read was a line end
  while (!done) {
    const unsigned char c = FScanner.CurChar();
    if (c == 0) break;
    if (c == THtmlScanner::CR) {
      newLine();
      FScanner.NextChar();
      lineEndBefore = true;
      continue;
    }
    const bool afterLineEnd = lineEndBefore;
    lineEndBefore = false;
    if (c == '<') {
      lineEndBefore = afterLineEnd;  // a tag is no content
      Next();
      const Symb sym = FScanner.CurrentSym;
      if (IsPreInline(sym)) {
        addToken();
        const std::string tag(StartTagName(sym).empty() ? EndTagName(sym) : StartTagName(sym));
        if (StartTagName(sym).empty()) Pop(tag);
        else StartInline(tag);
        FOpenSection->ChangeFont(FPropStack.Last());
      } else if (sym == BRSy) {
        newLine();
        if (FScanner.CurChar() == THtmlScanner::CR) FScanner.NextChar();
      } else if (sym == PreEndSy || sym == TDEndSy || sym == THEndSy || sym == EofSy) {
        // A line end right before </pre> makes no line of its own.
        if (sym == PreEndSy && lineEndBefore && FOpenSection && FOpenSection->Text.empty()) FOpenSection.reset();
        done = true;
      } else if (sym == ScriptSy) {
        addToken();
        ReadScriptInPlace();
      } else if (sym == PSy || sym == PEndSy) {
        // A paragraph inside PRE starts a new line (its top margin there is none).
        addToken();
        if (sym == PSy && !FOpenSection->Text.empty()) newLine();
      } else if (sym == FormSy) {
        // The form stays open past the PRE, until </FORM>, as anywhere else.
        FDocument.Forms.BeginForm(FScanner.TagAttributes);
      } else if (sym == FormEndSy) {
        FDocument.Forms.EndForm();
      } else if (sym == MapSy) {
        ReadMap();
      } else if (sym == ImageSy || sym == InputSy || sym == SelectSy || sym == TextAreaSy) {
        addToken();
        // The object readers move on to the next symbol; PRE reads on from the character after it.
        if (sym == ImageSy) {
          FOpenSection->AddImage(FScanner.TagAttributes, FScanner.TagStart);
        } else {
          TFormControlObj& control =
              FOpenSection->AddFormControl(sym, FScanner.TagAttributes, FPropStack.Last(), FScanner.TagStart);
          control.ProcessProperties(FPropStack.Last());
          if (sym == TextAreaSy) ReadTextAreaText(FScanner, static_cast<TTextAreaFormControlObj&>(control));
          if (sym == SelectSy) ReadSelectOptions(FScanner, static_cast<TListBoxFormControlObj&>(control));
        }
      } else if (sym == ASy || sym == AEndSy) {
        addToken();
        if (sym == AEndSy) {
          DoLinkEnd();
        } else {
          // DoLinkStart reads the next symbol; PRE keeps reading characters, so it is done here.
          const TAttribute* href = FScanner.TagAttributes.Find(HrefSy);
          if (href) {
            if (FInLink) DoLinkEnd();
            FInLink = true;
            const TAttribute* target = FScanner.TagAttributes.Find(TargetSy);
            FLinkTarget.Assign(href->Text, target ? target->Text : "");
          }
          if (FPropStack.Count() < MaxOpenElements) {
            TAttributeList& a = FScanner.TagAttributes;
            Push("a", a.GetClass(), a.GetID(), href ? "link" : "", a.GetTitle(), StyleAttribute());
          }
          if (href) FOpenSection->HRef(TSection::LinkEdge::Start, FLinkTarget, FPropStack.Last());
          else FOpenSection->ChangeFont(FPropStack.Last());
        }
      } else if (sym == TextSy) {
        token.AddUnicodeChar(u'<', FScanner.SourcePos());
        lineEndBefore = false;
        continue;  // the scanner already stands after the "<"
      } else if (sym == FontSy || sym == BaseFontSy) {
        addToken();
        DoFont(true);
        FOpenSection->ChangeFont(FPropStack.Last());
      } else if (sym == FontEndSy) {
        if (FPropStack.Count() - 1 > preIndex) {
          Pop("font");
          addToken();
          FOpenSection->ChangeFont(FPropStack.Last());
        }
      }
      continue;
    }
    // Text without collapsing: every character but controls, line ends, "<" and "&".
    bytes.Clear();
    while (FScanner.CurChar() != 0 && FScanner.CurChar() != '<' && FScanner.CurChar() != THtmlScanner::CR) {
      const unsigned char b = FScanner.CurChar();
      if (b == '&') {
        const int32_t pos = FScanner.SourcePos();
        const std::string entity = FScanner.ReadEntityText(FScanner.CodePage);
        for (char e : entity) bytes.Add(e, pos);
        continue;
      }
      if (b > 8) bytes.Add(static_cast<char>(b), FScanner.SourcePos());
      FScanner.NextChar();
    }
    token.AddString(bytes, FScanner.CodePage);
  }
  if (FOpenSection || token.Leng() > 0) addToken();
  CloseSection();
  FPropStack.CloseAbove(preIndex);
  SyncCodePage();
  --FDepth;
  FTargetCell = owner;
  Next();
}

// Preformatted text, read character by character without white-space collapsing (one section
// per source line). Tags inside are read one at a time; after each, reading goes on from the
// character after it.
#include "html/building/form_reading.h"
#include "html/building/html_builder.h"
#include "html/building/inline_tags.h"
#include "html/layout/block.h"
#include "html/layout/form_control_kinds.h"
#include "html/layout/section_list.h"
#include "html/reading/char_collection.h"

// Reads one PRE, from the character after its start tag to its end, into a block of its own.
class TPreReader {
 public:
  explicit TPreReader(THtmlBuilder& builder) : FBuilder(builder), FScanner(builder.FScanner) {}
  void Read();

 private:
  enum class TagResult { ReadOn, End };
  void OpenLine();
  void AddToken();
  void NewLine();
  void ReadLines();
  // Reads the tag at "<"; afterLineEnd: a line end came right before it.
  TagResult ReadTag(bool afterLineEnd);
  void ReadInlineTag(Symb sym);
  void AddObject(Symb sym);
  void StartLink();
  void ReadFontEnd();
  // Text without collapsing: every character but controls, line ends, "<" and "&".
  void ReadText();

  THtmlBuilder& FBuilder;
  THtmlScanner& FScanner;
  int FPreIndex = 0;  // PRE's element on the property stack
  TokenObj FToken;
  bool FLineEndBefore = false;  // the last thing read was a line end
};

void TPreReader::Read() {
  FBuilder.CloseSection();
  FBuilder.PushUsual("pre");
  FPreIndex = FBuilder.FPropStack.Count() - 1;
  ++FBuilder.FDoc.Depth;
  {
    TBlock& block = FBuilder.AddBlock(FBuilder.FPropStack.Last());
    const THtmlBuilder::TTargetCellScope inPre(FBuilder, block.ContentCell.get());
    OpenLine();
    ReadLines();
    if (FBuilder.FDoc.OpenSection || FToken.Leng() > 0) AddToken();
    FBuilder.CloseSection();
    FBuilder.FPropStack.CloseAbove(FPreIndex);
    FBuilder.SyncCodePage();
    --FBuilder.FDoc.Depth;
  }
  FBuilder.Next();
}

void TPreReader::OpenLine() {
  THtmlBuilder::TDocumentState& doc = FBuilder.FDoc;
  doc.OpenSection = std::make_unique<TPreFormated>(&FBuilder.FDocument, nullptr, FBuilder.FPropStack.Last(),
                                                   doc.InLink ? &doc.LinkTarget : nullptr, doc.TargetCell, false);
}

void TPreReader::AddToken() {
  if (!FBuilder.FDoc.OpenSection) OpenLine();
  FBuilder.FDoc.OpenSection->AddTokenObj(FToken, BreakMode::NoBreak, &FBuilder.FPropStack, &FBuilder.FDocument.Styles);
  FToken.Clear();
}

void TPreReader::NewLine() {
  AddToken();
  FBuilder.CloseSection();
  OpenLine();
  // A line is a unit of work, as a symbol is elsewhere (PRE reads characters, not symbols).
  if (!FBuilder.FDocument.LoadStep()) FScanner.StopReading();
}

void TPreReader::ReadLines() {
  // A line end right after <pre> is not content.
  if (FScanner.CurChar() == THtmlScanner::CR) FScanner.NextChar();
  for (;;) {
    const unsigned char c = FScanner.CurChar();
    if (c == 0) return;
    if (c == THtmlScanner::CR) {
      NewLine();
      FScanner.NextChar();
      FLineEndBefore = true;
      continue;
    }
    const bool afterLineEnd = FLineEndBefore;
    FLineEndBefore = false;
    if (c != '<') ReadText();
    else if (ReadTag(afterLineEnd) == TagResult::End) return;
  }
}

TPreReader::TagResult TPreReader::ReadTag(bool afterLineEnd) {
  FLineEndBefore = afterLineEnd;  // a tag is no content
  FBuilder.Next();
  const Symb sym = FScanner.CurrentSym;
  std::unique_ptr<TSection>& open = FBuilder.FDoc.OpenSection;
  if (IsInlineTag(sym, TeletypeTags::PassedOver)) {
    ReadInlineTag(sym);
  } else if (sym == BRSy) {
    NewLine();
    if (FScanner.CurChar() == THtmlScanner::CR) FScanner.NextChar();
  } else if (sym == PreEndSy || sym == TDEndSy || sym == THEndSy || sym == EofSy) {
    // A line end right before </pre> makes no line of its own.
    if (sym == PreEndSy && FLineEndBefore && open && open->Text.empty()) open.reset();
    return TagResult::End;
  } else if (sym == ScriptSy) {
    AddToken();
    FBuilder.ReadScriptInPlace();
  } else if (sym == PSy || sym == PEndSy) {
    // A paragraph inside PRE starts a new line (its top margin there is none).
    AddToken();
    if (sym == PSy && !open->Text.empty()) NewLine();
  } else if (sym == FormSy) {
    // The form stays open past the PRE, until </FORM>, as anywhere else.
    FBuilder.FDocument.Forms.BeginForm(FScanner.TagAttributes);
  } else if (sym == FormEndSy) {
    FBuilder.FDocument.Forms.EndForm();
  } else if (sym == MapSy) {
    FBuilder.ReadMap();
  } else if (sym == ImageSy || sym == InputSy || sym == SelectSy || sym == TextAreaSy) {
    AddObject(sym);
  } else if (sym == ASy) {
    AddToken();
    StartLink();
  } else if (sym == AEndSy) {
    AddToken();
    FBuilder.DoLinkEnd();
  } else if (sym == TextSy) {
    FToken.AddUnicodeChar(u'<', FScanner.SourcePos());
    FLineEndBefore = false;  // the scanner already stands after the "<"
  } else if (sym == FontSy || sym == BaseFontSy) {
    AddToken();
    FBuilder.DoFont(true);
    open->ChangeFont(FBuilder.FPropStack.Last());
  } else if (sym == FontEndSy) {
    ReadFontEnd();
  }
  return TagResult::ReadOn;
}

void TPreReader::ReadInlineTag(Symb sym) {
  AddToken();
  if (IsEndTag(sym)) FBuilder.Pop(TagName(sym));
  else FBuilder.StartInline(TagName(sym));
  FBuilder.FDoc.OpenSection->ChangeFont(FBuilder.FPropStack.Last());
}

// The object readers move on to the next symbol; PRE reads on from the character after it.
void TPreReader::AddObject(Symb sym) {
  AddToken();
  TSection& section = *FBuilder.FDoc.OpenSection;
  if (sym == ImageSy) {
    section.AddImage(FScanner.TagAttributes, FScanner.TagStart);
    return;
  }
  TProperties& props = FBuilder.FPropStack.Last();
  TFormControlObj& control = section.AddFormControl(sym, FScanner.TagAttributes, props, FScanner.TagStart);
  control.ProcessProperties(props);
  if (sym == TextAreaSy) ReadTextAreaText(FScanner, static_cast<TTextAreaFormControlObj&>(control));
  if (sym == SelectSy) ReadSelectOptions(FScanner, static_cast<TListBoxFormControlObj&>(control));
}

// DoLinkStart reads the next symbol; PRE keeps reading characters, so the link starts here.
void TPreReader::StartLink() {
  THtmlBuilder::TDocumentState& doc = FBuilder.FDoc;
  TAttributeList& a = FScanner.TagAttributes;
  const TAttribute* href = a.Find(HrefSy);
  if (href) FBuilder.OpenLink(*href);
  if (FBuilder.FPropStack.Count() < THtmlBuilder::MaxOpenElements)
    FBuilder.Push("a", a.GetClass(), a.GetID(), href ? "link" : "", a.GetTitle(), FBuilder.StyleAttribute());
  if (href) doc.OpenSection->HRef(TSection::LinkEdge::Start, doc.LinkTarget, FBuilder.FPropStack.Last());
  else doc.OpenSection->ChangeFont(FBuilder.FPropStack.Last());
}

void TPreReader::ReadFontEnd() {
  if (FBuilder.FPropStack.Count() - 1 <= FPreIndex) return;
  FBuilder.Pop("font");
  AddToken();
  FBuilder.FDoc.OpenSection->ChangeFont(FBuilder.FPropStack.Last());
}

void TPreReader::ReadText() {
  TCharCollection bytes;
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
  FToken.AddString(bytes, FScanner.CodePage);
}

void THtmlBuilder::DoPre() {
  if (FDoc.Depth >= MaxBlockNesting) {
    Next();
    return;
  }
  TPreReader(*this).Read();
}

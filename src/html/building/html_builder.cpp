/*
 * Turns the text of a page, or plain text, into the tree of blocks and sections of a TSectionList.
 * The scanner offers one current symbol at a time; DoFlow and the methods it calls act on it, keep
 * the styles of the open elements on FPropStack and gather text in FDoc.OpenSection, which
 * CloseSection moves into FDoc.TargetCell. A block points TargetCell at its own cell while its
 * content is read, and the stop sets tell an inner reader which symbols to leave to an outer one.
 * A handler must move past the symbol it was given, or the loops here would not end.
 */
#include "html/building/html_builder.h"

#include <algorithm>
#include <exception>

#include "html/building/document_events.h"
#include "html/building/form_reading.h"
#include "html/building/head_elements.h"
#include "html/building/inline_tags.h"
#include "html/layout/block.h"
#include "html/layout/form_control_kinds.h"
#include "html/layout/section_list.h"
#include "html/reading/font_scale.h"
#include "html/reading/parse_error.h"
#include "html/reading/style_parser.h"
#include "html/reading/style_values.h"
#include "html/reading/tag_table.h"
#include "html/reading/url_helpers.h"
#include "platform/ascii.h"
#include "platform/codepages.h"

// GCC 12 reports overlapping copies inside std::string assignment and concatenation here that
// cannot happen (-Wrestrict false positives); other compilers and files keep the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

SymbSet MakeSymbSet(std::initializer_list<Symb> symbols) {
  SymbSet set;
  for (Symb s : symbols) set.set(s);
  return set;
}

namespace {

// A page with more links than this gets no link tab stops.
constexpr int kMaxLinksWithTabStops = 400;
// Plain text joins its section in pieces of at most this many characters.
constexpr int kTextPiece = 200;
// List item numbers stop counting here.
constexpr int kMaxListNumber = 1000000000;
// Link identities start again at TUrlTarget::FirstID after this one.
constexpr int kMaxLinkID = 1000000000;
// The most a BODY margin attribute gives, in pixels.
constexpr int kMaxBodyMargin = 200;

// Adds the symbols from one to the other, both included, by their order in Symb. A symbol inserted
// between two ends used below therefore joins the set by itself, and one moved out of the range
// leaves it.
SymbSet Range(SymbSet set, Symb from, Symb to) {
  for (int s = from; s <= to; ++s) set.set(static_cast<size_t>(s));
  return set;
}

// The symbols that keep a paragraph open.
const SymbSet& ParagraphContent() {
  // A symbol missing here ends the paragraph: P's own end tag, a table, a heading, a rule, a list
  // or a DIV closes it even when the page wrote no end tag.
  static const SymbSet set = MakeSymbSet(
      {BSy, BEndSy, ISy, IEndSy, BRSy, EmSy, EmEndSy, StrongSy, StrongEndSy, USy, UEndSy, CiteSy, VarSy, CiteEndSy,
       VarEndSy, TTSy, CodeSy, KbdSy, SampSy, TTEndSy, CodeEndSy, KbdEndSy, SampEndSy, ImageSy, ASy, AEndSy,
       CommandSy, TextSy, InputSy, TextAreaSy, TextAreaEndSy, SelectSy, FontSy, FontEndSy, BaseFontSy, SubSy,
       SubEndSy, SupSy, SupEndSy, BigSy, BigEndSy, SmallSy, SmallEndSy, MapSy, PageSy, ScriptSy, ScriptEndSy, SSy,
       SEndSy, StrikeSy, StrikeEndSy, PanelSy, NoBrSy, NoBrEndSy, WbrSy, SpanSy, SpanEndSy, LabelSy, LabelEndSy});
  return set;
}

// The symbols the flow loop hands to the common step.
const SymbSet& CommonSymbols() {
  // The ranges take in start and end tags together, so that end tags reach DoInlineTag and pop
  // what the start tags pushed.
  static const SymbSet set = [] {
    SymbSet s = MakeSymbSet({BRSy, HeadingSy, HeadingEndSy, HRSy, PreSy, ImageSy, ASy, AEndSy, TextSy, TableSy,
                             InputSy, TextAreaSy, TextAreaEndSy, SelectSy, FontSy, FontEndSy, BaseFontSy, MapSy,
                             PageSy, ScriptSy, PanelSy, NoBrSy, NoBrEndSy, WbrSy, SpanSy, SpanEndSy, LabelSy,
                             LabelEndSy});
    s = Range(s, BSy, IEndSy);
    s = Range(s, EmSy, UEndSy);
    s = Range(s, CiteSy, VarEndSy);
    s = Range(s, TTSy, SampEndSy);
    s = Range(s, SubSy, SupEndSy);
    s = Range(s, BigSy, SmallEndSy);
    s = Range(s, SSy, StrikeEndSy);
    return s;
  }();
  return set;
}

// What a list item reads itself (the common symbols less HR, PRE, headings' end, plus the
// script end).
const SymbSet& ListItemContent() {
  // Derived from the common set, so a symbol added there is read inside list items too. HR and PRE
  // are taken out and thus end the item, and the list that holds it reads them.
  static const SymbSet set = [] {
    SymbSet s = CommonSymbols();
    s.reset(HRSy);
    s.reset(PreSy);
    s.reset(HeadingEndSy);
    s.set(ScriptEndSy);
    return s;
  }();
  return set;
}

// What ends a CENTER, FORM or DIV left open inside a list: the next item, the end of a list or the
// end of the page.
const SymbSet& ListItemEnds() {
  static const SymbSet set =
      MakeSymbSet({OLEndSy, LISy, ULEndSy, DirEndSy, MenuEndSy, DLEndSy, DDSy, DTSy, EofSy});
  return set;
}

// A text-level element with a border or a background is painted from a record of where it starts
// and ends.
bool HasInlineBox(const TProperties& props) {
  // Asked at an element's start and again in the stack's close hook. The two answers must agree
  // for start and end records to pair up, so border and background must not change while an inline
  // element is open.
  return props.GetBorderStyle() != bssNone || props.GetBackgroundColor() != clNone;
}

// Gives the text-align word for an ALIGN value in any letter case, or an empty string for a value
// that names no text alignment. "MIDDLE" gives "center"; "top" gives "", which the callers take as
// no alignment given.
std::string AlignWord(const std::string& text) {
  const std::string v = ascii::ToLower(text);
  if (v == "left" || v == "center" || v == "right" || v == "justify") return v;
  if (v == "middle") return "center";
  return "";
}

}  // namespace

THtmlBuilder::THtmlBuilder(TSectionList& document, TDocumentEvents* events) : FDocument(document), FEvents(events) {}

THtmlBuilder::~THtmlBuilder() {
  // The stack's close hook refers to this builder.
  FPropStack.OnClose = nullptr;
}

// Every symbol of a page is also a step of loading: when LoadStep answers false the scanner is
// told to stop, and the loops that wait for EofSy can wind up. Both the counting and the reading
// pass come through here.
void THtmlBuilder::Next() {
  FScanner.ReadNextSymbol();
  if (!FDocument.LoadStep()) FScanner.StopReading();
}

// The scanner decodes text with the character set of the innermost open element, so this must
// follow each change to the top of the stack. Without it, text after a FONT with its own CHARSET
// would go on being read in that set.
void THtmlBuilder::SyncCodePage() {
  const TProperties& top = FPropStack.Last();
  FScanner.CharSet = top.CharSet;
  FScanner.CodePage = top.CodePage;
}

// Null when the tag has no STYLE. The result is shared rather than borrowed from the tag because
// the HTML element's style is kept in FDoc until BODY opens, long after the scanner has left that
// tag.
std::shared_ptr<const TProperties> THtmlBuilder::StyleAttribute() {
  const TAttribute* style = FScanner.TagAttributes.Find(StyleSy);
  if (!style) return nullptr;
  auto props = std::make_shared<TProperties>();
  ParsePropertyStr(style->Text, *props);
  return props;
}

TProperties& THtmlBuilder::Push(const std::string& tag, const std::string& cls, const std::string& id,
                                const std::string& pseudo, const std::string& title,
                                std::shared_ptr<const TProperties> style) {
  TProperties& props = FPropStack.PushNewProp(FDocument.Styles, tag, cls, id, pseudo, title, std::move(style));
  SyncCodePage();
  return props;
}

// Takes class, ID, title and style from the scanner's current tag, so it must run before Next
// moves on to another one.
TProperties& THtmlBuilder::PushUsual(const std::string& tag) {
  TAttributeList& a = FScanner.TagAttributes;
  return Push(tag, a.GetClass(), a.GetID(), "", a.GetTitle(), StyleAttribute());
}

void THtmlBuilder::Pop(const std::string& tag) {
  FPropStack.PopAProp(FDocument.Styles, tag);
  SyncCodePage();
}

// Returns false, and pushes nothing, once MaxOpenElements are open; the element's text then keeps
// the style around it.
bool THtmlBuilder::StartInline(const std::string& tag) {
  if (FPropStack.Count() >= MaxOpenElements) return false;
  TProperties& props = PushUsual(tag);
  StartInlineBox(props);
  return true;
}

void THtmlBuilder::StartInlineBox(TProperties& props) {
  props.SetFontBG();
  if (HasInlineBox(props)) FDocument.ProcessInlines(FScanner.SourcePos(), props, TSectionList::InlineEdge::Start);
}

// Lets the block itself carry the space below its last paragraph when its cell reports a bottom
// margin there. Callers close the open section first, so that the cell's last entry is really the
// end of the content.
void THtmlBuilder::TakeParagraphSpaceBelow(TBlock& block) {
  if (block.ContentCell->CheckLastBottomMargin()) block.SetBottomMargin(ParagraphSpacePixels, true);
}

// Points new sections at the given cell for as long as the scope lives. The number of exceptions
// in flight is noted so that the destructor can tell an ordinary exit from unwinding that began
// inside the scope.
THtmlBuilder::TTargetCellScope::TTargetCellScope(THtmlBuilder& builder, TCellBasic* cell)
    : FBuilder(builder), FOuter(builder.FDoc.TargetCell), FUncaught(std::uncaught_exceptions()) {
  builder.FDoc.TargetCell = cell;
}

THtmlBuilder::TTargetCellScope::~TTargetCellScope() {
  // While an exception passes through, the open section still belongs to the inner cell. Unless it
  // is added here, Finish would put it into the outer cell, after the block it was read in. On an
  // ordinary exit the method has closed it already.
  if (std::uncaught_exceptions() > FUncaught) FBuilder.CloseSection();
  FBuilder.FDoc.TargetCell = FOuter;
}

// Any open section is closed first, so at most one is open. The new one takes the given style, or
// that of the innermost element when none is given, and inside a link it takes the link's target,
// so a link that runs over several sections stays a link in each.
void THtmlBuilder::OpenNewSection(bool withAttributes, TProperties* style) {
  CloseSection();
  // text-indent belongs to the block's first line: only a section that starts its cell has it
  // (one after a line break or a nested block does not).
  const bool firstItem = FDoc.TargetCell->Empty();
  FDoc.OpenSection = std::make_unique<TSection>(&FDocument, withAttributes ? &FScanner.TagAttributes : nullptr,
                                                style ? *style : FPropStack.Last(),
                                                FDoc.InLink ? &FDoc.LinkTarget : nullptr, FDoc.TargetCell, firstItem);
}

// Moves the open section into the target cell; with none open it does nothing. It must run before
// a block is added and before the target cell changes, or the text would land after the block or
// in the wrong cell.
void THtmlBuilder::CloseSection() {
  if (FDoc.OpenSection) FDoc.TargetCell->Add(std::move(FDoc.OpenSection));
}

// Throws the open section away instead of adding it. It is withdrawn from the document before it
// is destroyed, so that the document keeps nothing of it.
void THtmlBuilder::DropOpenSection() {
  if (!FDoc.OpenSection) return;
  FDoc.OpenSection->WithdrawFromDocument();
  FDoc.OpenSection.reset();
}

TSection& THtmlBuilder::EnsureSection() {
  if (!FDoc.OpenSection) OpenNewSection();
  return *FDoc.OpenSection;
}

void THtmlBuilder::ChangeFont() {
  if (FDoc.OpenSection) FDoc.OpenSection->ChangeFont(FPropStack.Last());
}

// The block is built from the scanner's current tag attributes and handed to the target cell,
// which owns it. The reference returned stays good because the cell holds the block by pointer.
// The caller closes the open section before this and switches TargetCell to the block's cell after
// it.
TBlock& THtmlBuilder::AddBlock(TProperties& props, bool listIndent) {
  auto block = std::make_unique<TBlock>(&FDocument, props, FDoc.TargetCell, &FScanner.TagAttributes);
  block->ListIndent = listIndent;
  TBlock& ref = *block;
  FDoc.TargetCell->Add(std::move(block));
  return ref;
}

// Hands out the current number and moves on. After 1000000000 has been given the next one is
// TUrlTarget::FirstID again, so the counter cannot overflow; numbers may then repeat.
int THtmlBuilder::TakeLinkID() {
  const int id = FDoc.NextLinkID++;
  if (FDoc.NextLinkID > kMaxLinkID) FDoc.NextLinkID = TUrlTarget::FirstID;
  return id;
}

// Sets up the state that both kinds of text start from: the bottom of the style stack, the
// scanner, a provisional body block and an open section in it. OpenBody later replaces that body
// once the styles for BODY are known.
void THtmlBuilder::StartDocument(const std::string& text) {
  FDoc = TDocumentState{};
  FPropStack.StartDocument(FDocument.Styles);
  // Records the end of an inline box when its element leaves the stack, at the scanner's position
  // at that moment. StartInlineBox records the matching start.
  FPropStack.OnClose = [this](TProperties& props) {
    if (HasInlineBox(props)) FDocument.ProcessInlines(FScanner.SourcePos(), props, TSectionList::InlineEdge::End);
  };
  TProperties& bottom = FPropStack[0];
  FScanner.StartDocument(text, bottom.CharSet, bottom.CodePage);
  // What the page's own bytes say (a byte-order mark, JIS escapes) holds for the whole page, not
  // only until the first element takes its character set from the page's defaults.
  bottom.CharSet = FScanner.CharSet;
  bottom.CodePage = FScanner.CodePage;
  FScanner.IDNames = &FDocument.IDNameList;
  auto body = std::make_unique<TBodyBlock>(&FDocument, FPropStack.Last(), &FDocument, nullptr);
  FDoc.BodyBlock = body.get();
  FDocument.Add(std::move(body));
  FDoc.TargetCell = FDoc.BodyBlock->ContentCell.get();
  OpenNewSection();
}

void THtmlBuilder::Finish() {
  // Any symbol but LabelSy makes DoLabel close the open label without starting another.
  DoLabel(EofSy);  // a label the page leaves open still names its field
  CloseSection();
  // The hook goes before the stack is cleared, so that clearing it records no ends for the
  // elements still on it. The scanner lets go of the text last.
  FPropStack.OnClose = nullptr;
  FPropStack.Clear();
  FScanner.ReleaseDocument();
}

// Reads the text twice: a pass that only counts links, then the one that builds. The head read so
// far is returned even when an exception cut the reading short.
TPageHead THtmlBuilder::ParseHTML(const std::string& text) {
  StartDocument(text);
  try {
    // Settled before the first section is built, so that the links and controls of one page are
    // treated alike from the start. A page with 400 links keeps its tab stops; one with 401 loses
    // them.
    FDocument.NoTabStops = CountLinks() > kMaxLinksWithTabStops;
    FScanner.Rewind();
    SyncCodePage();
    // Connected only after the counting pass, so that includes and progress are not reported for
    // it.
    ConnectEvents();
    // Loads the first character, which the scanner needs before it can read a symbol; Next then
    // makes the first symbol current. The empty stop set lets DoFlow run to the end of the page.
    FScanner.NextChar();
    Next();
    DoFlow(SymbSet());
  } catch (const std::exception&) {
    // A page that cannot be read further keeps what was built.
  }
  Finish();
  return FDoc.Head;
}

// The counting pass: the links of the page, counted up to one more than kMaxLinksWithTabStops.
int THtmlBuilder::CountLinks() {
  FScanner.SetPass(THtmlScanner::ScanPass::Counting);
  int links = 0;
  try {
    FScanner.NextChar();
    // The count stops at 401, as more links change nothing in the caller's comparison. An A
    // without HREF is an anchor only and is not counted.
    for (Next(); FScanner.CurrentSym != EofSy && links <= kMaxLinksWithTabStops; Next())
      if (FScanner.CurrentSym == ASy && FScanner.TagAttributes.Find(HrefSy)) ++links;
  } catch (const std::exception&) {
    // The reading pass meets the same error and keeps what comes before it.
  }
  return links;
}

void THtmlBuilder::ConnectEvents() {
  // Without events the scanner gets neither an include handler nor progress reports. The include
  // handler is set only when the events say that they handle includes.
  if (!FEvents) return;
  if (FEvents->HandlesIncludes())
    FScanner.IncludeEvent = [this](TComponent*, const std::string& command, std::vector<std::string> params,
                                   std::string& replacement) {
      FEvents->OnInclude(command, params, FScanner.UnreadIncludeBytes(), replacement);
    };
  FProgressRelay.Events = FEvents;
  FScanner.Progress = &FProgressRelay;
  FScanner.ProgressShare = TDocumentEvents::ReadingProgressShare;
}

void THtmlBuilder::TProgressRelay::htProgress(int percent) { Events->OnProgress(percent); }

// Plain text skips the symbol reader: the loop walks the bytes of the document itself and makes
// one preformatted section for each line. Finish ends it as it ends a page.
void THtmlBuilder::ParseText(const std::string& text) {
  StartDocument(text);
  try {
    FScanner.SetCommentReading(THtmlScanner::CommentReading::Off);
    FScanner.NextChar();
    // The section that StartDocument opened has no "pre" style, so it is closed before the style
    // is pushed and the first line opened.
    CloseSection();
    Push("pre", "", "", "", "", nullptr);
    const auto openLine = [this] {
      FDoc.OpenSection =
          std::make_unique<TPreFormated>(&FDocument, nullptr, FPropStack.Last(), nullptr, FDoc.TargetCell, true);
    };
    openLine();
    TokenObj token;
    const std::string_view doc = FScanner.Document();
    for (size_t i = 0; i < doc.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(doc[i]);
      if (c == '\r' || c == '\n') {
        // CR, LF and the pair CR LF each end one line. In "a\r\nb" the LF is skipped with its CR,
        // which gives the lines "a" and "b"; in "a\n\nb" an empty section stands between them.
        if (c == '\r' && i + 1 < doc.size() && doc[i + 1] == '\n') ++i;
        FDoc.OpenSection->AddTokenObj(token, BreakMode::NoBreak, nullptr, nullptr);
        token.Clear();
        CloseSection();
        openLine();
        if (!FDocument.LoadStep()) break;  // a line is a unit of work, as a symbol is in a page
        continue;
      }
      // A byte becomes the character of the same number, with its offset in the text as its
      // position. A tab turns into a single space, with no stepping to tab columns.
      token.AddUnicodeChar(c == '\t' ? u' ' : static_cast<char16_t>(c), static_cast<int32_t>(i));
      // A long line is handed over piece by piece within the same section, so the token stays
      // small however long the line is.
      if (token.Leng() > kTextPiece) {
        FDoc.OpenSection->AddTokenObj(token, BreakMode::NoBreak, nullptr, nullptr);
        token.Clear();
      }
    }
    // The last line need not end in a line break: what is left in the token joins the section
    // still open.
    FDoc.OpenSection->AddTokenObj(token, BreakMode::NoBreak, nullptr, nullptr);
  } catch (const std::exception&) {
    // A text that cannot be read further keeps what was read.
  }
  Finish();
}

// Reads block after block until a symbol in the stop set or the end of the page, and leaves that
// symbol current for the caller. Containers call it again with their own end tag added to the set,
// so an outer container's end also ends the inner ones left open.
void THtmlBuilder::DoFlow(const SymbSet& stop) {
  while (FScanner.CurrentSym != EofSy) {
    const Symb sym = FScanner.CurrentSym;
    if (stop.test(sym)) return;
    // The body is opened before the symbol is handled, and the symbol stays current. No attributes
    // are passed, as the current tag is not BODY.
    if (ImpliesBody(sym)) OpenBody(nullptr);
    switch (sym) {
      case TitleSy:
        FDoc.Head.SetTitle(FScanner.ReadTitleText());
        break;
      case HtmlSy: {
        // The root element's styles wait for the style sheets of the head: they apply at BODY.
        TAttributeList& a = FScanner.TagAttributes;
        FDoc.RootElement = TRootElement{a.GetClass(), a.GetID(), a.GetTitle(), StyleAttribute()};
        Next();
        break;
      }
      case BodySy:
        DoBody();
        break;
      case PSy:
        DoParagraph(stop);
        break;
      case BaseSy:
        ReadBaseElement(FScanner.TagAttributes, FDoc.Head, FEvents);
        Next();
        break;
      case OLSy: case ULSy: case DirSy: case MenuSy: case DLSy:
        DoList(sym, stop);
        // DoList comes back at its own end tag, at a stop symbol or at the end of the page, and,
        // at the nesting limit, still at the start tag. An end tag or a refused start tag is
        // passed here; a stop symbol must be left to the caller.
        if (!stop.test(FScanner.CurrentSym)) Next();
        break;
      case LISy:
        // An item outside a list gets the kind liAloneSy and default markers, so it carries no
        // count on to the next one.
        DoListItem(liAloneSy, LISy, TListMarkers{}, stop);
        break;
      case DDSy: case DTSy:
        DoListItem(DLSy, sym, TListMarkers{}, stop);
        break;
      case AddressSy: case BlockQuoteSy: case Centersy: case FormSy: case DivSy:
        DoBlock(sym, stop);
        break;
      case LinkSy:
        DoLinkElement();
        break;
      case MetaSy:
        DoMeta();
        break;
      case BgSoundSy:
        ReadBgSoundElement(FScanner.TagAttributes, FEvents);
        Next();
        break;
      case FormEndSy:
        FDocument.Forms.EndForm();
        Next();
        break;
      case StyleSy:
        DoStyleElement();
        break;
      default:
        if (CommonSymbols().test(sym)) DoCommon();
        else Next();
    }
  }
}

// A start tag pushes its element and an end tag pops it; either way the open section then takes
// over the font now on top. Next comes last because the push reads the tag's attributes.
void THtmlBuilder::DoInlineTag(Symb sym) {
  if (IsEndTag(sym)) {
    Pop(TagName(sym));
  } else {
    const bool needsSection = sym == SubSy || sym == SupSy || sym == BigSy || sym == SmallSy;
    // Opened before the push, so that a new section takes the style of the surrounding text and
    // only its font changes to the sub, sup, big or small one.
    if (needsSection) EnsureSection();
    StartInline(TagName(sym));
  }
  ChangeFont();
  Next();
}

// Closes the open label, if there is one, and hands its text to the forms. A LABEL start tag thus
// ends the one before it, so labels do not nest. A new one is opened only for a FOR that is not
// empty, kept in lower case. The caller moves past the symbol.
void THtmlBuilder::DoLabel(Symb sym) {
  if (FDoc.OpenLabel) FDocument.Forms.AddLabel(FDoc.OpenLabel->For, FDoc.OpenLabel->Text);
  FDoc.OpenLabel.reset();
  if (sym != LabelSy) return;
  const TAttributeList& a = FScanner.TagAttributes;
  for (int i = 0; i < a.Count(); ++i) {
    if (a[i].Name == "FOR" && !a[i].Text.empty()) {
      FDoc.OpenLabel = TDocumentState::TOpenLabel{ascii::ToLower(a[i].Text), {}};
      return;
    }
  }
}

void THtmlBuilder::DoText() {
  const std::u16string& text = FScanner.TextToken.GetString();
  // The label's text is collected while the same text also goes to the page. Only the room left
  // below kMaxLabelText is filled, so a label that is never closed cannot grow without end.
  if (FDoc.OpenLabel && FDoc.OpenLabel->Text.size() < kMaxLabelText)
    FDoc.OpenLabel->Text += text.substr(0, kMaxLabelText - FDoc.OpenLabel->Text.size());
  // A lone space does not open a section, so the blanks between block tags make no empty lines.
  // Within an open section it is added like other text.
  if (!FDoc.OpenSection && !text.empty() && text != u" ") OpenNewSection();
  if (FDoc.OpenSection)
    FDoc.OpenSection->AddTokenObj(FScanner.TextToken, FDoc.NoBreak ? BreakMode::NoBreak : BreakMode::Normal,
                                  &FPropStack, &FDocument.Styles);
  Next();
}

void THtmlBuilder::DoCommon() {
  const Symb sym = FScanner.CurrentSym;
  // DoLabel reads the tag but does not move on; the steps below do that for the same symbol.
  if (sym == LabelSy || sym == LabelEndSy) DoLabel(sym);
  if (IsInlineTag(sym, TeletypeTags::Inline)) {
    DoInlineTag(sym);
    return;
  }
  switch (sym) {
    case BRSy:
      DoBreak();
      break;
    case HeadingSy:
      DoHeading();
      break;
    case HRSy:
      DoRule();
      break;
    case PreSy:
      DoPre();
      break;
    case TableSy:
      DoTable();
      break;
    case MapSy:
      DoMap();
      break;
    case ImageSy: case PanelSy:
      DoImage();
      break;
    case ASy:
      DoLinkStart();
      break;
    case AEndSy:
      DoLinkEnd();
      Next();
      break;
    case TextSy:
      DoText();
      break;
    case InputSy: case SelectSy: case TextAreaSy:
      DoFormControl();
      break;
    case FontSy: case BaseFontSy:
      DoFont(false);
      ChangeFont();
      Next();
      break;
    case FontEndSy:
      Pop("font");
      ChangeFont();
      Next();
      break;
    case PageSy:
      CloseSection();
      Next();
      break;
    case ScriptSy:
      ReadScriptInPlace();
      Next();
      break;
    case NoBrSy: case NoBrEndSy:
      // A single flag rather than a count: the first NOBR end tag allows breaks again, however
      // many NOBR tags came before it.
      FDoc.NoBreak = sym == NoBrSy;
      Next();
      break;
    case WbrSy:
      // Inside NOBR this adds one space at which the line may break. Elsewhere WBR changes
      // nothing, as the text breaks in the normal way.
      if (FDoc.OpenSection && FDoc.NoBreak) FDoc.OpenSection->AddChar(u' ', FScanner.TagStart, BreakMode::Normal);
      Next();
      break;
    default:
      Next();
  }
}

// Reads a run of P tags as one paragraph, then common symbols until one that a paragraph cannot
// hold, which stays current for the caller. If P is in the stop set nothing is read, and the P
// itself is left to the caller.
void THtmlBuilder::DoParagraph(const SymbSet& stop) {
  if (stop.test(PSy)) return;
  if (FDoc.Depth >= MaxBlockNesting) {
    Next();
    return;
  }
  CloseSection();
  FScanner.SkipBlanks();
  TAttributeList& a = FScanner.TagAttributes;
  // Copies what is needed from the tag, because Next replaces the scanner's attributes before the
  // element is pushed. Each call overwrites all five values.
  const auto note = [&](std::string& align, std::string& cls, std::string& id, std::string& title,
                        std::shared_ptr<const TProperties>& style) {
    const TAttribute* al = a.Find(AlignSy);
    align = al ? AlignWord(al->Text) : "";
    cls = a.GetClass();
    id = a.GetID();
    title = a.GetTitle();
    style = StyleAttribute();
  };
  std::string align, cls, id, title;
  std::shared_ptr<const TProperties> style;
  note(align, cls, id, title, style);
  Next();
  // Empty paragraphs make no blocks. For "<p align=center><p class=x>text" one paragraph results,
  // with class x and no alignment, as the last P tag replaces what the first one gave.
  while (FScanner.CurrentSym == PSy || FScanner.CurrentSym == PEndSy) {
    if (FScanner.CurrentSym == PSy) note(align, cls, id, title, style);
    FScanner.SkipBlanks();
    Next();
  }
  TProperties& props = Push("p", cls, id, "", title, style);
  if (!align.empty()) props.Assign(align, PropIndices::TextAlign);
  ++FDoc.Depth;
  {
    const TTargetCellScope inParagraph(*this, AddBlock(props).ContentCell.get());
    while (!stop.test(FScanner.CurrentSym) && ParagraphContent().test(FScanner.CurrentSym) &&
           FScanner.CurrentSym != EofSy) {
      if (FScanner.CurrentSym == CommandSy) Next();
      else DoCommon();
    }
    // The section is closed while the paragraph's cell is still the target, and its style is
    // popped after that. Only then does the scope give back the outer cell.
    --FDoc.Depth;
    CloseSection();
    Pop("p");
  }
  if (FScanner.CurrentSym == PEndSy) Next();
}

// Without CLEAR the line ends in a break character, in a section opened for it if need be, so two
// BR tags in a row make two lines. With CLEAR the section just ends. The new section is built
// before Next because it is given the attributes of this tag.
void THtmlBuilder::DoBreak() {
  if (FScanner.TagAttributes.Find(ClearSy)) {
    CloseSection();
  } else {
    EnsureSection().AddChar(BreakChar, FScanner.TagStart, BreakMode::Normal);
    CloseSection();
  }
  OpenNewSection(true);
  Next();
}

void THtmlBuilder::DoAlign(TProperties& props) {
  if (const TAttribute* align = FScanner.TagAttributes.Find(AlignSy)) {
    const std::string word = AlignWord(align->Text);
    if (!word.empty()) props.Assign(word, PropIndices::TextAlign);
  }
}

// Handles levels 1 to 6; another level, or a heading at the nesting limit, has its tag skipped and
// its text read as ordinary content. The end tag's level is not compared, so H1 closed by an H2
// end tag still ends.
void THtmlBuilder::DoHeading() {
  const int level = FScanner.HeadingLevel;
  if (level < 1 || level > 6 || FDoc.Depth >= MaxBlockNesting) {
    Next();
    return;
  }
  CloseSection();
  const std::string tag = "h" + std::to_string(level);
  TProperties& props = PushUsual(tag);
  DoAlign(props);
  FScanner.SkipBlanks();
  Next();
  // A CENTER right after the heading tag becomes the heading's own alignment and opens no element
  // of its own.
  if (FScanner.CurrentSym == Centersy) {
    props.Assign("center", PropIndices::TextAlign);
    Next();
  }
  ++FDoc.Depth;
  const TTargetCellScope inHeading(*this, AddBlock(props).ContentCell.get());
  OpenNewSection(true);
  for (;;) {
    const Symb sym = FScanner.CurrentSym;
    if (sym == PSy) {
      DoParagraph(SymbSet());
    } else if (sym == CommandSy) {
      Next();
    } else if (sym == DivSy) {
      // With the heading's end tag as a stop symbol, a DIV left open in the heading ends with it.
      DoBlock(DivSy, MakeSymbSet({HeadingEndSy}));
    } else if ((ParagraphContent().test(sym) && sym != MapSy && sym != PageSy) || sym == HRSy) {
      DoCommon();
    } else {
      break;
    }
  }
  --FDoc.Depth;
  CloseSection();
  Pop(tag);
  if (FScanner.CurrentSym == HeadingEndSy) Next();
}

void THtmlBuilder::DoRule() {
  CloseSection();
  TProperties& props = PushUsual("hr");
  auto line = std::make_unique<THorzLine>(&FDocument, props, &FScanner.TagAttributes);
  auto block = std::make_unique<THRBlock>(&FDocument, props, FDoc.TargetCell, &FScanner.TagAttributes);
  block->Align = line->Align;
  // The pointer is taken before the line moves into the block's cell. The cell owns the line, so
  // Rule is good for as long as the cell keeps it.
  block->Rule = line.get();
  block->ContentCell->Add(std::move(line));
  FDoc.TargetCell->Add(std::move(block));
  Pop("hr");
  Next();
}

// Reads START and TYPE for OL, and PLAIN or TYPE for UL; other kinds keep the defaults. A negative
// START is ignored, and only the first character of an OL's TYPE counts, in the letter case
// written, so "A" and "a" stay apart.
THtmlBuilder::TListMarkers THtmlBuilder::ReadListMarkers(Symb kind) {
  TListMarkers markers;
  TAttributeList& a = FScanner.TagAttributes;
  if (kind == OLSy) {
    if (const TAttribute* start = a.Find(StartSy); start && start->Value >= 0) markers.Number = start->Value;
    if (const TAttribute* type = a.Find(TypeSy); type && !type->Text.empty()) markers.IndexType = type->Text[0];
  } else if (kind == ULSy) {
    const TAttribute* type = a.Find(TypeSy);
    const std::string t = type ? ascii::ToLower(type->Text) : "";
    markers.Plain = a.Find(PlainSy) != nullptr || t == "none" || t == "plain";
  }
  return markers;
}

// Also reads ADDRESS and BLOCKQUOTE, which DoBlock sends here. On return the symbol that ended the
// list is still current and the caller passes it. At the nesting limit it returns without reading,
// so the caller must do the moving on.
void THtmlBuilder::DoList(Symb kind, const SymbSet& stop) {
  if (FDoc.Depth >= MaxBlockNesting) return;
  TListMarkers markers = ReadListMarkers(kind);
  CloseSection();
  TProperties& props = PushUsual(TagName(kind));
  const bool isList = IsListSymbol(kind) && kind != DLSy;  // a definition list keeps no list indent
  ++FDoc.Depth;
  TBlock& block = AddBlock(props, isList);
  const TTargetCellScope inList(*this, block.ContentCell.get());
  Next();
  const Symb sym = FScanner.CurrentSym;
  // A list that ends at once has no content to read, so neither the list level nor the space below
  // it is touched.
  if (sym == OLEndSy || sym == ULEndSy || sym == DirEndSy || sym == MenuEndSy || sym == DLEndSy ||
      sym == BlockQuoteEndSy) {
    Pop(TagName(sym));
  } else {
    if (isList) ++FDoc.ListLevel;
    DoListContent(kind, markers, stop);
    if (isList) --FDoc.ListLevel;
    CloseSection();
    TakeParagraphSpaceBelow(block);
    Pop(TagName(kind));
  }
  --FDoc.Depth;
}

// The loop ends at the list's own end tag, at a stop symbol or at the end of the page. Symbols it
// has no use for are skipped, so stray tags between items do not end the list.
void THtmlBuilder::DoListContent(Symb kind, TListMarkers& markers, const SymbSet& stop) {
  const Symb end = EndSymbolOf(kind);
  for (;;) {
    const Symb s = FScanner.CurrentSym;
    if (s == EofSy || s == end || stop.test(s)) break;
    if (s == PSy) {
      DoParagraph(stop);
      if (FScanner.CurrentSym == PSy && stop.test(PSy)) break;
    } else if (IsListSymbol(s)) {
      DoList(s, stop);
      Next();
    } else if (s == LISy || s == DTSy || s == DDSy) {
      if (s == LISy) {
        // VALUE sets the number of this item and the count goes on from there: VALUE=7 numbers the
        // item 7 and the next one 8. A value of 0 counts as none given.
        if (const TAttribute* value = FScanner.TagAttributes.Find(ValueSy); value && value->Value != 0)
          markers.Number = value->Value;
      }
      DoListItem(kind, s, markers, stop);
      // DT and DD raise the number as well as LI. The count stands still at kMaxListNumber, which
      // keeps a long list from overflowing it.
      if (markers.Number < kMaxListNumber) ++markers.Number;
    } else if (s == AddressSy || s == BlockQuoteSy) {
      DoBlock(s, stop);
    } else if (s == Centersy || s == FormSy || s == DivSy) {
      // The added symbols end an unclosed block at the next item. Otherwise it would take the
      // following items as its own content.
      DoBlock(s, stop | ListItemEnds());
    } else if (CommonSymbols().test(s)) {
      DoCommon();
    } else {
      Next();
    }
  }
}

// The kind is that of the list the item stands in, which may be liAloneSy for none. The markers
// are read, not changed; DoListContent does the counting. The symbol that ends the item stays
// current.
void THtmlBuilder::DoListItem(Symb kind, Symb item, const TListMarkers& markers, const SymbSet& stop) {
  if (FDoc.Depth >= MaxBlockNesting) {
    Next();
    return;
  }
  CloseSection();
  const std::string tag = TagName(item);
  TProperties& props = PushUsual(tag);
  auto li = std::make_unique<TBlockLI>(&FDocument, props, FDoc.TargetCell, kind, markers.Plain, markers.IndexType,
                                       markers.Number, FDoc.ListLevel, &FScanner.TagAttributes);
  TBlockLI& ref = *li;
  FDoc.TargetCell->Add(std::move(li));
  const TTargetCellScope inItem(*this, ref.ContentCell.get());
  ++FDoc.Depth;
  OpenNewSection();
  FScanner.SkipBlanks();
  Next();
  for (;;) {
    const Symb s = FScanner.CurrentSym;
    if (s == PSy) {
      // In a list a paragraph belongs to the item. Where the kind is not a list symbol, P ends the
      // item and is read by the caller.
      if (IsListSymbol(kind)) DoParagraph(SymbSet());
      else break;
    } else if (ListItemContent().test(s)) {
      DoCommon();
    } else if (IsListSymbol(s)) {
      // At the limit only the list's start tag is passed over; what follows is then judged by this
      // loop.
      if (FDoc.Depth >= MaxBlockNesting) {
        Next();
        continue;
      }
      DoList(s, stop);
      FDoc.TargetCell->CheckLastBottomMargin();
      Next();
    } else if (s == AddressSy || s == BlockQuoteSy || s == Centersy || s == FormSy || s == DivSy) {
      DoBlock(s, stop);
    } else if (s == CommandSy) {
      Next();
    } else {
      break;
    }
  }
  --FDoc.Depth;
  CloseSection();
  ref.ContentCell->CheckLastBottomMargin();
  Pop(tag);
}

void THtmlBuilder::DoBlock(Symb sym, const SymbSet& stop) {
  if (FDoc.Depth >= MaxBlockNesting) {
    Next();
    return;
  }
  switch (sym) {
    case AddressSy: case BlockQuoteSy:
      CloseSection();
      // Both end tags are stop symbols, so either one closes either element.
      DoList(sym, stop | MakeSymbSet({AddressEndSy, BlockQuoteEndSy}));
      if (FScanner.CurrentSym == AddressEndSy || FScanner.CurrentSym == BlockQuoteEndSy) Next();
      return;
    case Centersy:
      DoCenter(stop);
      return;
    case FormSy:
      while (FScanner.CurrentSym == FormSy) DoForm(stop);
      // DoForm stops at a FORM tag inside a form, and the loop then reads that one. Such forms
      // follow each other as sibling blocks instead of nesting, and do not add to the depth.
      return;
    default:
      DoDiv(stop);
  }
}

// Adds a style but no block: the content goes into the cell that was the target already. The
// sections are closed on both sides so that centred text does not share one with its neighbours.
void THtmlBuilder::DoCenter(const SymbSet& stop) {
  CloseSection();
  Push("center", "", "", "", "", nullptr);
  Next();
  ++FDoc.Depth;
  DoFlow(stop | MakeSymbSet({CenterEndSy}));
  --FDoc.Depth;
  CloseSection();
  Pop("center");
  if (FScanner.CurrentSym == CenterEndSy) Next();
}

void THtmlBuilder::DoForm(const SymbSet& stop) {
  CloseSection();
  TProperties& props = PushUsual("form");
  ++FDoc.Depth;
  TBlock& block = AddBlock(props);
  {
    const TTargetCellScope inForm(*this, block.ContentCell.get());
    // Reads the FORM tag's attributes, so it must come before Next. The controls that DoFlow meets
    // afterwards follow it.
    FDocument.Forms.BeginForm(FScanner.TagAttributes);
    Next();
    DoFlow(stop | MakeSymbSet({FormSy, FormEndSy}));
    // The block ends where its content ends (a cell's end, say), the form only at </FORM>,
    // the next FORM or the end of the document: authors open a form in one cell and put its
    // controls in the next ones.
    if (FScanner.CurrentSym == FormEndSy) FDocument.Forms.EndForm();
    --FDoc.Depth;
    CloseSection();
    Pop("form");
    TakeParagraphSpaceBelow(block);
  }
  if (FScanner.CurrentSym == FormEndSy) Next();
}

void THtmlBuilder::DoDiv(const SymbSet& stop) {
  CloseSection();
  TProperties& props = PushUsual("div");
  DoAlign(props);
  ++FDoc.Depth;
  TBlock& block = AddBlock(props);
  {
    const TTargetCellScope inDiv(*this, block.ContentCell.get());
    OpenNewSection();
    Next();
    DoFlow(stop | MakeSymbSet({DivEndSy}));
    --FDoc.Depth;
    CloseSection();
    Pop("div");
    TakeParagraphSpaceBelow(block);
  }
  // Opened after the scope has given back the outer cell and the DIV's style is popped, so the
  // text that follows stands outside the block with the style around it.
  OpenNewSection();
  if (FScanner.CurrentSym == DivEndSy) Next();
}

void THtmlBuilder::DoBody() {
  // A BODY tag takes effect only outside tables and while the body's cell holds nothing yet; a
  // later one is passed over with its attributes.
  if (FDoc.TableLevel == 0 && FDoc.BodyBlock->ContentCell->Empty()) OpenBody(&FScanner.TagAttributes);
  Next();
}

// Content met before any BODY tag opens the body it stands in, so that the rules for BODY (and
// HTML) hold on pages that leave the tag out. Blank text and what a head holds open nothing.
bool THtmlBuilder::ImpliesBody(Symb sym) const {
  if (FDoc.BodyOpened || FDoc.TableLevel > 0) return false;
  // Text of nothing but spaces implies no body, so the blanks between the tags of the head leave
  // room for a BODY tag to come.
  if (sym == TextSy) return FScanner.TextToken.GetString().find_first_not_of(u' ') != std::u16string::npos;
  static const SymbSet blocks = MakeSymbSet({PSy, OLSy, ULSy, DirSy, MenuSy, DLSy, LISy, DDSy, DTSy, AddressSy,
                                             BlockQuoteSy, Centersy, FormSy, DivSy});
  return sym != ScriptSy && (CommonSymbols().test(sym) || blocks.test(sym));
}

// Replaces the provisional body by one built with the styles known now, those of the head's sheets
// included. With null for the attributes it opens a body that the page did not write. It leaves
// the current symbol where it is.
void THtmlBuilder::OpenBody(const TAttributeList* attributes) {
  FDoc.BodyOpened = true;
  // The names and the open section gathered so far belong to the provisional body and go with it.
  FDocument.IDNameList.Clear();
  DropOpenSection();
  // Pushed before BODY, which can then inherit from it.
  if (FDoc.RootElement) PushRootElement();
  TProperties& props = attributes ? PushUsual("body") : Push("body", "", "", "", "", nullptr);
  const TAttributeList none;
  ReadBodyAttributes(props, attributes ? *attributes : none);
  // The old body is held until the method ends, so TargetCell does not point into a destroyed
  // block before it is set to the new one.
  std::unique_ptr<TSectionBase> old = FDocument.Remove(FDoc.BodyBlock);
  auto body = std::make_unique<TBodyBlock>(&FDocument, props, &FDocument, attributes);
  FDoc.BodyBlock = body.get();
  FDocument.Add(std::move(body));
  FDoc.TargetCell = FDoc.BodyBlock->ContentCell.get();
  OpenNewSection();
}

// The HTML element: BODY inherits its font and colour; its background is the page's.
void THtmlBuilder::PushRootElement() {
  const TRootElement& element = *FDoc.RootElement;
  TProperties& root = Push("html", element.Class, element.Id, "", element.Title, element.Style);
  // Cleared once used, so a later opening of the body does not push the same element again.
  FDoc.RootElement.reset();
  const TColor background = root.GetBackgroundColor();
  if (background != clNone) FDocument.SetBackground(background | PaletteRelativeFlag);
  std::string image;
  if (root.GetBackgroundImage(image) && !image.empty()) {
    PositionRec position;
    root.GetFont();  // measures the em and ex sizes the position is read with
    root.GetBackgroundPos(root.EmSize, root.ExSize, position);
    FDocument.SetBackgroundBitmap(image, position);
  }
}

void THtmlBuilder::ReadBodyAttributes(TProperties& props, const TAttributeList& a) {
  const TPageDefaults& defaults = FDocument.Defaults();
  // The document's defaults hold unless an attribute replaces them. MARGINWIDTH and LEFTMARGIN
  // share one value, as do MARGINHEIGHT and TOPMARGIN, so the later of the two in the tag wins.
  int marginWidth = defaults.Style.MarginWidth;
  int marginHeight = defaults.Style.MarginHeight;
  for (int i = 0; i < a.Count(); ++i) {
    const TAttribute& at = a[i];
    TColor color;
    // Tried on each attribute, but used only by the colour cases. A value that is no colour leaves
    // the setting as it was.
    const bool isColor = ColorFromString(at.Text, HexPound::Optional, color);
    switch (at.Sym) {
      case TextSy:
        if (isColor) props.Assign(static_cast<int>(color | PaletteRelativeFlag), PropIndices::Color);
        break;
      case LinkSy:
        if (isColor) FDocument.Styles.ModifyLinkColor("link", color);
        break;
      case VLinkSy:
        if (isColor) FDocument.Styles.ModifyLinkColor("visited", color);
        break;
      case OLinkSy:
        if (isColor) {
          FDocument.Styles.ModifyLinkColor("hover", color);
          FDocument.LinksActive = true;
        }
        break;
      case BGColorSy:
        if (isColor) props.Assign(static_cast<int>(color | PaletteRelativeFlag), PropIndices::BackgroundColor);
        break;
      case BackgroundSy:
        props.Assign("url(" + at.Text + ")", PropIndices::BackgroundImage);
        break;
      case MarginWidthSy: case LeftMarginSy:
        // Kept between 0 and 200: a value of 500 gives 200 and -5 gives 0. The result serves for
        // the left and the right margin alike.
        marginWidth = std::clamp(at.Value, 0, kMaxBodyMargin);
        break;
      case MarginHeightSy: case TopMarginSy:
        marginHeight = std::clamp(at.Value, 0, kMaxBodyMargin);
        break;
      case BGPropertiesSy:
        if (ascii::ToLower(at.Text) == "fixed") props.Assign("fixed", PropIndices::BackgroundAttachment);
        break;
      default:
        break;
    }
  }
  props.Assign(marginWidth, PropIndices::MarginLeft);
  props.Assign(marginWidth, PropIndices::MarginRight);
  props.Assign(marginHeight, PropIndices::MarginTop);
  props.Assign(marginHeight, PropIndices::MarginBottom);
}

// Reads FONT and BASEFONT, both of which push a "font" element. The caller applies the font to the
// open section and moves on. BASEFONT also changes the size that later relative steps count from.
void THtmlBuilder::DoFont(bool inPre) {
  FScanner.SetDecimalReferences(THtmlScanner::DecimalReferences::Unicode);
  const bool isBaseFont = FScanner.CurrentSym == BaseFontSy;
  int size = 0;
  bool sizeGiven = false;
  TColor color = 0;
  bool colorGiven = false;
  std::string face;
  bool charsetGiven = false;
  uint8_t charSet = 0;
  TAttributeList& a = FScanner.TagAttributes;
  for (int i = 0; i < a.Count(); ++i) {
    const TAttribute& at = a[i];
    if (at.Sym == SizeSy) {
      int value = at.Value;
      // A step beyond the seven sizes means the last one; clamped first so that no step overflows.
      if (at.Text.size() > 1 && (at.Text[0] == '+' || at.Text[0] == '-'))
        value = FDoc.BaseFontSize + std::clamp(at.Value, -8, 8);
      // With a base size of 3, "+2" gives 5, "-9" is first held to -8 and ends at 1, and a plain
      // "12" gives 7. The result indexes the font scale below, so it must stay within 1 to 7.
      size = std::clamp(value, 1, 7);
      sizeGiven = true;
      if (isBaseFont) FDoc.BaseFontSize = size;
    } else if (at.Sym == ColorSy) {
      colorGiven = ColorFromString(at.Text, HexPound::Optional, color);
    } else if (at.Sym == FaceSy && !isBaseFont && !at.Text.empty()) {
      face = at.Text;
      if (face.rfind("Symbol", 0) == 0) FScanner.SetDecimalReferences(THtmlScanner::DecimalReferences::PageBytes);
    } else if (at.Sym == CharSetSy) {
      charsetGiven = TranslateCharset(ascii::ToLower(at.Text), charSet, &FScanner);
    }
  }
  // The base size and the way decimal references are read have been set by now and hold even when
  // the element itself is not pushed.
  if (FPropStack.Count() >= MaxOpenElements) return;
  TProperties& props = PushUsual("font");
  StartInlineBox(props);
  if (colorGiven) props.Assign(static_cast<int>(color | PaletteRelativeFlag), PropIndices::Color);
  if (sizeGiven) {
    const TFontScale& fontScale = FDocument.Styles.FontScale();
    const auto& scale = inPre ? fontScale.PreFontConv : fontScale.FontConv;
    props.Assign(scale[static_cast<size_t>(size)], PropIndices::FontSize);
  }
  if (!face.empty()) {
    const std::string name = ReadFontName(face);
    if (!name.empty()) props.Assign(name, PropIndices::FontFamily);
  }
  if (charsetGiven) props.AssignCharSet(charSet);
  // Push has matched the scanner to the new element already, but AssignCharSet may have changed
  // the character set since.
  SyncCodePage();
}

// An A with HREF starts a link, one with NAME marks a place, and one tag may do both. The section
// is made sure of in between, because both the mark and the link's edge are set on it.
void THtmlBuilder::DoLinkStart() {
  TAttributeList& a = FScanner.TagAttributes;
  const TAttribute* href = a.Find(HrefSy);
  std::string pseudo;
  if (href) {
    OpenLink(*href);
    if (const TAttribute* tab = a.Find(TabIndexSy)) FDoc.LinkTarget.TabIndex = tab->Value;
    pseudo = "link";
  }
  if (FPropStack.Count() < MaxOpenElements) {
    TProperties& props = Push("a", a.GetClass(), a.GetID(), pseudo, a.GetTitle(), StyleAttribute());
    StartInlineBox(props);
  }
  if (FDoc.OpenSection) ChangeFont();
  else OpenNewSection();
  if (const TAttribute* name = a.Find(NameSy); name && !name->Text.empty()) {
    // Names are kept in upper case and without a leading hash sign, so NAME="#Top" is filed as
    // "TOP".
    std::string n = ascii::ToUpper(name->Text);
    if (!n.empty() && n[0] == '#') n.erase(0, 1);
    FDocument.IDNameList.AddChPosObject(n, FScanner.SourcePos());
    FDoc.OpenSection->HasAnchor = true;
  }
  if (href) FDoc.OpenSection->HRef(TSection::LinkEdge::Start, FDoc.LinkTarget, FPropStack.Last());
  Next();
}

void THtmlBuilder::OpenLink(const TAttribute& href) {
  // Links do not nest: a new one closes the one still open. In "<a href=x>one<a href=y>two" the
  // first link ends before "two". The target is filled again only after that, since closing clears
  // it.
  if (FDoc.InLink) DoLinkEnd();
  FDoc.InLink = true;
  const TAttribute* target = FScanner.TagAttributes.Find(TargetSy);
  FDoc.LinkTarget.Assign(href.Text, target ? target->Text : "", TakeLinkID());
}

// Does not move on: OpenLink calls it while the attributes of the next A tag are still needed, so
// DoCommon calls Next for an end tag.
void THtmlBuilder::DoLinkEnd() {
  if (FDoc.InLink) {
    FDoc.LinkTarget.Clear();
    FDoc.InLink = false;
  }
  // Popped before the section is told, so that the text after the link takes the style outside it.
  Pop("a");
  if (FDoc.OpenSection) FDoc.OpenSection->HRef(TSection::LinkEdge::End, FDoc.LinkTarget, FPropStack.Last());
}

void THtmlBuilder::DoImage() {
  const bool isImage = FScanner.CurrentSym == ImageSy;
  if (!isImage) {
    EnsureSection();
    Next();
    return;
  }
  const bool pushed = FPropStack.Count() < MaxOpenElements;
  if (pushed) PushUsual("img");
  const std::string display = pushed ? FPropStack.Last()[PropIndices::Display].TextOrEmpty() : std::string();
  if (display == "none") {
    Pop("img");
    Next();
    return;
  }
  // A picture shown as a block stands on a line of its own.
  AlignmentType floated = ANone;
  const TAttribute* align = FScanner.TagAttributes.Find(AlignSy);
  // A floated picture, or one aligned left or right, stays with the text that flows around it even
  // when its display is block.
  const bool block = display == "block" && !(FPropStack.Last().GetFloat(floated) && floated != ANone) &&
                     !(align && (ascii::EqualsNoCase(align->Text, "left") || ascii::EqualsNoCase(align->Text, "right")));
  if (block) CloseSection();
  // A section the picture opens goes on with the text after it: it takes the enclosing
  // element's style, not the picture's.
  if (!FDoc.OpenSection) OpenNewSection(false, pushed ? &FPropStack[FPropStack.Count() - 2] : nullptr);
  TImageObj& image = FDoc.OpenSection->AddImage(FScanner.TagAttributes, FScanner.TagStart);
  image.ProcessProperties(FPropStack.Last());
  if (block) CloseSection();
  if (pushed) Pop("img");
  Next();
}

// The section is made sure of before the control's element is pushed, so a section opened here has
// the style of the surrounding text.
void THtmlBuilder::DoFormControl() {
  const Symb sym = FScanner.CurrentSym;
  TSection& section = EnsureSection();
  const bool pushed = FPropStack.Count() < MaxOpenElements;
  const std::string tag = TagName(sym);
  if (pushed) PushUsual(tag);
  TFormControlObj& control = section.AddFormControl(sym, FScanner.TagAttributes, FPropStack.Last(), FScanner.TagStart);
  control.ProcessProperties(FPropStack.Last());
  if (sym == SelectSy) {
    // The casts rest on the symbol passed to AddFormControl just above, which decides the kind of
    // control made.
    ReadSelectOptions(FScanner, static_cast<TListBoxFormControlObj&>(control));
    if (pushed) Pop(tag);
    // The options may end at something other than the SELECT end tag; that symbol is then left to
    // be read as page content.
    if (FScanner.CurrentSym == SelectEndSy) Next();
    return;
  }
  if (sym == TextAreaSy) ReadTextAreaText(FScanner, static_cast<TTextAreaFormControlObj&>(control));
  if (pushed) Pop(tag);
  Next();
}

void THtmlBuilder::DoStyleElement() {
  // The sheet is read straight from the document, character by character.
  char ch = static_cast<char>(FScanner.CurChar());
  DoStyle(FDocument.Styles, ch,
          [this]() {
            FScanner.StepChar();
            // The scanner marks the end of the text with 0 and the style parser with
            // StyleEndOfText. The two are translated here and back again below, where the scanner
            // goes on from the character the parser stopped at.
            return FScanner.CurChar() == 0 ? StyleEndOfText : static_cast<char>(FScanner.CurChar());
          },
          "", ImportHandler("", 0));
  FScanner.SetCurChar(static_cast<unsigned char>(ch == StyleEndOfText ? 0 : ch));
  Next();
}

void THtmlBuilder::DoMeta() {
  const TMetaElement meta = ReadMetaElement(FScanner.TagAttributes);
  const std::string equivText = meta.HttpEquiv.value_or("");
  // <meta charset="..."> names the page's character set as a content-type does.
  const bool contentType = ascii::ToLower(equivText) == "content-type";
  if (contentType || !meta.CharSet.empty()) {
    uint8_t charSet = 0;
    // A content-type's CONTENT goes before the CHARSET attribute. CHARSET="UTF-8" is turned into
    // "charset=utf-8", so both forms are read by the same test.
    const std::string lower = ascii::ToLower(contentType ? meta.Content : "charset=" + meta.CharSet);
    // The set goes to the innermost open element, and the sync below makes the scanner read the
    // following text with it.
    if (TranslateCharset(lower, charSet, &FScanner)) FPropStack.Last().AssignCharSet(charSet);
    else if (lower.find("utf-8") != std::string::npos) FPropStack.Last().AssignUTF8();
    SyncCodePage();
  }
  if (FEvents) FEvents->OnMeta(equivText, meta.Name, meta.Content);
  Next();
}

// Linked and imported sheets share one count, and failed fetches count too, so a page cannot cause
// more than kMaxLinkedSheets requests. Exceptions end here, because in ParseHTML they would end
// the whole page.
void THtmlBuilder::ReadLinkedSheet(const std::string& href, int depth) {
  if (!FEvents || ++FDoc.SheetsRead > kMaxLinkedSheets) return;
  std::string text, base;
  try {
    if (!FEvents->FetchStyleSheet(href, text, base)) {
      if (FDocument.OnFetchFailed) FDocument.OnFetchFailed({TFetchKind::StyleSheet, href, FScanner.TagStart, {}});
    } else if (!text.empty()) {
      char ch = ' ';
      DoStyle(FDocument.Styles, ch, StringStyleReader(text), base, ImportHandler(base, depth + 1));
    }
  } catch (const std::exception&) {
    // A sheet that cannot be fetched or read leaves the page as it is.
  }
}

StyleImportHandler THtmlBuilder::ImportHandler(const std::string& base, int depth) {
  // Beyond kMaxImportDepth there is no handler, so sheets that import each other come to an end. A
  // sheet linked from the page is at depth 0 and its imports at depth 1.
  if (depth > kMaxImportDepth) return {};
  // The base address is captured by value, as the caller's string may be gone when the handler
  // runs. Imports are looked up relative to the sheet that names them.
  return [this, base, depth](const std::string& address) { ReadLinkedSheet(AddressUnderBase(address, base), depth); };
}

void THtmlBuilder::DoLinkElement() {
  TAttributeList& a = FScanner.TagAttributes;
  const TAttribute* href = a.Find(HrefSy);
  const TAttribute* rel = a.Find(RelSy);
  const TAttribute* rev = a.Find(RevSy);
  const std::string hrefText = href ? href->Text : "", relText = rel ? rel->Text : "", revText = rev ? rev->Text : "";
  // REL must be this one word, in any letter case: "alternate stylesheet" loads nothing. The
  // events hear of the link in either case.
  if (FEvents && href && ascii::ToLower(relText) == "stylesheet") ReadLinkedSheet(hrefText, 0);
  if (FEvents) FEvents->OnLink(relText, revText, hrefText);
  Next();
}

void THtmlBuilder::ReadScriptInPlace() { ReadScriptElement(FScanner, FEvents); }

void THtmlBuilder::DoMap() {
  ReadMap();
  if (FScanner.CurrentSym == MapEndSy) Next();
}

// Collects AREA tags until the map's end tag. Text in between is ignored, but a third symbol of
// another kind stops the reading, so a MAP left open does not swallow the page.
void THtmlBuilder::ReadMap() {
  const TAttribute* name = FScanner.TagAttributes.Find(NameSy);
  auto map = std::make_unique<TMapItem>(name ? name->Text : "");
  int others = 0;
  for (Next(); FScanner.CurrentSym != MapEndSy && FScanner.CurrentSym != EofSy && others < 3; Next()) {
    if (FScanner.CurrentSym == AreaSy) map->AddArea(FScanner.TagAttributes, FScanner.CodePage);
    else if (FScanner.CurrentSym != TextSy) ++others;
  }
  // Only a map closed by its end tag joins the page.
  if (FScanner.CurrentSym == MapEndSy) FDocument.Pictures.AddMap(std::move(map));
}

TPageHead ParseHTMLString(const std::string& text, TSectionList& document, TDocumentEvents* events) {
  // The mode is worked out from the whole text and set before the builder makes its first section.
  document.SetRenderingMode(RenderingModeOfPage(text));
  THtmlBuilder builder(document, events);
  return builder.ParseHTML(text);
}

void ParseTextString(const std::string& text, TSectionList& document) {
  THtmlBuilder builder(document, nullptr);
  builder.ParseText(text);
}

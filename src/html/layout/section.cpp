// Building a text section: appending tokens with their break letters and source positions,
// font runs and link boundaries, objects, then the white-space clean-up and the source runs.
#include "html/layout/section.h"

#include <algorithm>

#include "html/layout/form_control_factory.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "html/reading/property_stack.h"
#include "html/reading/style_list.h"
#include "html/reading/token_obj.h"
#include "platform/codepages.h"

TSection::TSection(TSectionList* document, const TAttributeList* attributes, TProperties& props,
                   const TUrlTarget* url, TCellBasic* ownerCell, bool firstItem)
    : TSectionBase(document), OwnerCell(ownerCell) {
  if (url) FCurrentUrl = *url;
  AppendFontRun(props, FCurrentUrl);
  LineHeight = props.GetLineHeight(Fonts[0].FontHeight);
  LineHeight = LineHeight < 0 ? -1 : ClampLength(LineHeight);
  if (firstItem) {
    bool isPercent = false;
    const int indent = ClampLength(props.GetTextIndent(isPercent));
    if (isPercent) FirstLineIndentPct = std::clamp(indent, -90, 90);
    else FirstLineIndent = indent;
  }
  const std::string& align = props[PropIndices::TextAlign].TextOrEmpty();
  Justify = align == "right" ? Right : align == "center" ? Centered : align == "justify" ? FullJustify : Left;
  if (attributes) {
    if (const TAttribute* clear = attributes->Find(ClearSy)) {
      const std::string v = clear->Text;
      ClearAttr = (v == "left" || v == "LEFT") ? clLeft : (v == "right" || v == "RIGHT") ? clRight : clAll;
    }
  }
  ClearAttrType clear;
  if (props.GetClear(clear)) ClearAttr = clear;
  FTextTransform = props.GetTextTransform();
  FSmallCaps = props.GetFontVariant() == "small-caps";
  if (attributes) {
    if (const TAttribute* id = attributes->Find(IDSy); id && !id->Text.empty())
      document->IDNameList.AddObject(id->Text, this);
  }
}

void TSection::AppendFontRun(TProperties& props, const TUrlTarget& url) {
  const int pos = static_cast<int>(Text.size());
  TMyFont font = props.GetFont();
  if (!Fonts.Items.empty() && Fonts.Items.back()->CharPos == pos) {
    // Nothing was added since the last run began: it takes the new font.
    ParentList->RemoveFromLinkList(Fonts.Items.back().get());
    Fonts.Items.pop_back();
  }
  auto run = std::make_unique<TFontObj>(this, pos, font, props.ElemTitle);
  run->Url = url;
  AlignmentType va;
  if (props.GetVertAlign(va) && (va == ASub || va == ASuper)) run->ScriptShift = va;
  if (!url.Empty()) {
    TFontInfoArray infos;
    props.GetFontInfo(infos);
    run->FontInfos = ParentList->ShareLinkFonts(infos);
    if (props.LinkFonts) run->ConvertFont((*run->FontInfos)[LFont]);
    ParentList->LinkList.push_back(run.get());
    ParentList->LinkFocus.LinkRunAdded(*ParentList, url, props.CodePage);
  }
  Fonts.Items.push_back(std::move(run));
}

void TSection::ChangeFont(TProperties& props) { AppendFontRun(props, FCurrentUrl); }

void TSection::HRef(LinkEdge edge, const TUrlTarget& url, TProperties& props) {
  if (edge == LinkEdge::Start) FCurrentUrl = url;
  else FCurrentUrl.Clear();
  AppendFontRun(props, FCurrentUrl);
}

void TSection::AddSourcePosition(int pos, int32_t sourcePos) {
  if (!SourceRuns.empty()) {
    const IndexObj& run = SourceRuns.back();
    if (run.Index + (pos - run.Pos) == sourcePos) return;  // the run goes on
  }
  SourceRuns.push_back(IndexObj{pos, sourcePos});
}

void TSection::AddTokenObj(const TokenObj& token, BreakMode mode, TPropStack* stack, TStyleList* styles) {
  const int n = token.Leng();
  if (n == 0) return;
  // Text as it shows: transformed into a copy, else the token's own (a long text is not copied).
  std::u16string transformed;
  if (FTextTransform == txUpper) transformed = WideUpperCase(token.GetString());
  else if (FTextTransform == txLower) transformed = WideLowerCase(token.GetString());
  const std::u16string& text = FTextTransform == txUpper || FTextTransform == txLower ? transformed : token.GetString();
  const char flag = (mode == BreakMode::NoBreak || Preformatted()) ? 'n' : 'y';
  if (FSmallCaps && stack && styles) {
    // Lower-case letters are shown as small capitals: a "small" run starts at each change.
    const std::u16string upper = WideUpperCase(text);
    for (int i = 0; i < n; ++i) {
      const char16_t c = text[static_cast<size_t>(i)];
      if (c != u' ' && !(c >= u'0' && c <= u'9')) {
        const bool lower = upper[static_cast<size_t>(i)] != c;
        if (lower && !FSmallOn) {
          stack->PushNewProp(*styles, "small", "", "", "", "", nullptr);
          ChangeFont(stack->Last());
          FSmallOn = true;
        } else if (!lower && FSmallOn) {
          stack->PopAProp(*styles, "small");
          ChangeFont(stack->Last());
          FSmallOn = false;
        }
      }
      Text.push_back(upper[static_cast<size_t>(i)]);
      BreakFlags.push_back(flag);
      AddSourcePosition(static_cast<int>(Text.size()) - 1, token.Positions()[static_cast<size_t>(i)]);
    }
    if (FSmallOn) {
      stack->PopAProp(*styles, "small");
      ChangeFont(stack->Last());
      FSmallOn = false;
    }
    return;
  }
  const int first = static_cast<int>(Text.size());
  Text += text;
  BreakFlags.append(static_cast<size_t>(n), flag);
  const std::vector<int32_t>& positions = token.Positions();
  for (size_t i = 0; i < positions.size(); ++i) {
    // Positions mostly follow one another: only where one does not can a run start.
    if (i > 0 && positions[i] == positions[i - 1] + 1) continue;
    AddSourcePosition(first + static_cast<int>(i), positions[i]);
  }
}

void TSection::AddChar(char16_t c, int32_t sourcePos, BreakMode mode) {
  Text.push_back(c);
  BreakFlags.push_back((mode == BreakMode::NoBreak || Preformatted()) ? 'n' : 'y');
  AddSourcePosition(static_cast<int>(Text.size()) - 1, sourcePos);
}

TImageObj& TSection::AddImage(const TAttributeList& attributes, int32_t sourcePos) {
  auto image = std::make_unique<TImageObj>(*ParentList, static_cast<int>(Text.size()), attributes);
  TImageObj& ref = *image;
  ref.SourcePos = sourcePos;
  Images.Items.push_back(std::move(image));
  if (ref.UseMap) ParentList->LinkFocus.MapImageAdded(*ParentList, ref);
  AddChar(ImageChar, sourcePos, BreakMode::Normal);
  return ref;
}

TFormControlObj& TSection::AddFormControl(int symbol, const TAttributeList& attributes, TProperties& props,
                                          int32_t sourcePos) {
  return AddFormControlTo(*this, symbol, attributes, props, sourcePos);
}

bool TSection::ReadyToAdd() {
  ProcessText();
  const bool shows = !(Empty() && !Preformatted() && !HasAnchor && ClearAttr == clrNone);
  if (!shows) WithdrawFromDocument();  // it is dropped: nothing of it may stay listed
  return shows;
}

bool TSection::CollapsesThrough() const { return Empty() && HasAnchor && !Preformatted() && ClearAttr == clrNone; }

void TSection::ProcessText() {
  switch (SpacesToRemove()) {
    case TSpacesToRemove::None: break;
    case TSpacesToRemove::LastOnly: RemoveLastSpace(); break;
    case TSpacesToRemove::Several: RemoveSpaces(); break;
  }
  // Widths are measured when layout first asks (tables, shrinking floats): text in the normal flow
  // is only ever measured while it is broken into lines.
  Finish();
}

// Spaces go only at the ends, where two meet, and beside breaks and pictures. Text the reader
// has already collapsed has none of these, or only the space that ends a paragraph.
TSection::TSpacesToRemove TSection::SpacesToRemove() const {
  if (Text.empty()) return TSpacesToRemove::None;
  if (Text.front() == u' ') return TSpacesToRemove::Several;
  char16_t previous = 0;
  for (const char16_t c : Text) {
    if (c == BreakChar || c == ImageChar || (c == u' ' && previous == u' ')) return TSpacesToRemove::Several;
    previous = c;
  }
  return Text.back() == u' ' ? TSpacesToRemove::LastOnly : TSpacesToRemove::None;
}

// The same as the whole pass when the last character is the only space to go: runs that started
// on it (or past it) start at the new end.
void TSection::RemoveLastSpace() {
  const int last = static_cast<int>(Text.size()) - 1;
  Text.pop_back();
  BreakFlags.pop_back();
  if (SourceRuns.back().Pos == last) SourceRuns.pop_back();
  for (auto& f : Fonts.Items) f->CharPos = std::min(f->CharPos, last);
  MergeRunsStartingTogether();
}

void TSection::RemoveSpaces() {
  // Deletions are made by rebuilding the text once, so a long run of spaces costs one pass.
  std::vector<char> keep(Text.size(), 1);
  const int n = static_cast<int>(Text.size());
  const auto floatingImageAt = [&](int i) {
    if (Text[static_cast<size_t>(i)] != ImageChar) return false;
    const TFloatingObj* obj = Images.FindImage(i);
    return obj && obj->Floating();
  };
  // Leading spaces.
  int i = 0;
  while (i < n && Text[static_cast<size_t>(i)] == u' ') keep[static_cast<size_t>(i++)] = 0;
  // Two spaces in a row keep one: the second goes, unless the first may not break.
  int prevSpace = -1;
  for (; i < n; ++i) {
    if (Text[static_cast<size_t>(i)] != u' ') {
      prevSpace = -1;
      continue;
    }
    if (prevSpace >= 0) {
      if (BreakFlags[static_cast<size_t>(prevSpace)] != 'n') {
        keep[static_cast<size_t>(i)] = 0;
        continue;
      }
      keep[static_cast<size_t>(prevSpace)] = 0;
    }
    prevSpace = i;
  }
  // Spaces after a floating picture, before and after a forced break.
  const auto prevKept = [&](int at) {
    for (int k = at - 1; k >= 0; --k)
      if (keep[static_cast<size_t>(k)]) return k;
    return -1;
  };
  const auto nextKept = [&](int at) {
    for (int k = at + 1; k < n; ++k)
      if (keep[static_cast<size_t>(k)]) return k;
    return n;
  };
  for (int k = 0; k < n; ++k) {
    if (!keep[static_cast<size_t>(k)] || Text[static_cast<size_t>(k)] != u' ') continue;
    const int p = prevKept(k);
    const int q = nextKept(k);
    if (p >= 0 && (floatingImageAt(p) || Text[static_cast<size_t>(p)] == BreakChar)) keep[static_cast<size_t>(k)] = 0;
    else if (q < n && Text[static_cast<size_t>(q)] == BreakChar) keep[static_cast<size_t>(k)] = 0;
  }
  // One trailing space; then a trailing break when something else is there.
  int last = prevKept(n);
  if (last >= 0 && Text[static_cast<size_t>(last)] == u' ') {
    keep[static_cast<size_t>(last)] = 0;
    last = prevKept(last);
  }
  if (last > 0 && Text[static_cast<size_t>(last)] == BreakChar && prevKept(last) >= 0) keep[static_cast<size_t>(last)] = 0;

  // Rebuild, moving runs and objects back over the deleted characters.
  std::vector<int> newIndex(static_cast<size_t>(n) + 1);
  std::vector<IndexObj> sourceRuns;
  sourceRuns.swap(SourceRuns);
  size_t run = 0;
  int out = 0;
  for (int k = 0; k < n; ++k) {
    newIndex[static_cast<size_t>(k)] = out;
    while (run + 1 < sourceRuns.size() && sourceRuns[run + 1].Pos <= k) ++run;
    if (keep[static_cast<size_t>(k)]) {
      Text[static_cast<size_t>(out)] = Text[static_cast<size_t>(k)];
      BreakFlags[static_cast<size_t>(out)] = BreakFlags[static_cast<size_t>(k)];
      AddSourcePosition(out, sourceRuns[run].Index + (k - sourceRuns[run].Pos));
      ++out;
    }
  }
  newIndex[static_cast<size_t>(n)] = out;
  if (out != n) {
    Text.resize(static_cast<size_t>(out));
    BreakFlags.resize(static_cast<size_t>(out));
    for (auto& o : Images.Items) o->CharPos = newIndex[static_cast<size_t>(o->CharPos)];
    for (auto& f : Fonts.Items) f->CharPos = newIndex[static_cast<size_t>(std::min(f->CharPos, n))];
    MergeRunsStartingTogether();
  }
}

// Runs that now start together keep only the later one; the first always starts at 0.
void TSection::MergeRunsStartingTogether() {
  std::vector<std::unique_ptr<TFontObj>> runs;
  runs.reserve(Fonts.Items.size());
  for (auto& f : Fonts.Items) {
    if (!runs.empty() && runs.back()->CharPos == f->CharPos) {
      ParentList->RemoveFromLinkList(runs.back().get());
      runs.pop_back();
    }
    runs.push_back(std::move(f));
  }
  Fonts.Items = std::move(runs);
  if (!Fonts.Items.empty()) Fonts.Items.front()->CharPos = 0;
}

void TSection::WithdrawFromDocument() {
  for (auto& run : Fonts.Items) ParentList->RemoveFromLinkList(run.get());
  for (auto& object : Images.Items) object->WithdrawFrom(*ParentList);
}

void TPreFormated::ProcessText() { Finish(); }

void TSection::Finish() {
  CharCount = static_cast<int>(Text.size());
  // A run begun after the last character (an element closed at the section's end) shows nothing;
  // a link's stays, as the link's place.
  while (Fonts.Count() > 1 && Fonts.Items.back()->CharPos >= CharCount && !Fonts.Items.back()->IsLink())
    Fonts.Items.pop_back();
  BreakFlags.push_back('y');
  // The text is fixed from here on; pages hold many small sections.
  Text.shrink_to_fit();
  BreakFlags.shrink_to_fit();
  SourceRuns.shrink_to_fit();
}

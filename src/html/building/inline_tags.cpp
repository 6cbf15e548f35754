/*
 * Sorts tag symbols for the readers that build a document: whether one only restyles text, which
 * element it belongs to and whether it closes that element. The PRE reader asks IsInlineTag first,
 * then lets IsEndTag choose between popping and starting the element TagName gives.
 */
#include "html/building/inline_tags.h"

#include <string_view>

#include "html/reading/tag_table.h"

namespace {

bool IsTeletypeTag(Symb s) {
  switch (s) {
    case TTSy: case TTEndSy: case CodeSy: case CodeEndSy: case KbdSy: case KbdEndSy: case SampSy: case SampEndSy:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsInlineTag(Symb s, TeletypeTags teletype) {
  // Decided before the switch, which lists no teletype symbols: with PassedOver, CodeSy gives
  // false and PRE opens no element for it.
  if (IsTeletypeTag(s)) return teletype == TeletypeTags::Inline;
  switch (s) {
    case BSy: case BEndSy: case ISy: case IEndSy: case EmSy: case EmEndSy: case StrongSy: case StrongEndSy:
    case USy: case UEndSy: case CiteSy: case CiteEndSy: case VarSy: case VarEndSy: case SSy: case SEndSy:
    case StrikeSy: case StrikeEndSy: case SpanSy: case SpanEndSy: case LabelSy: case LabelEndSy:
    case SubSy: case SubEndSy: case SupSy: case SupEndSy: case BigSy: case BigEndSy: case SmallSy: case SmallEndSy:
      return true;
    default:
      return false;
  }
}

std::string TagName(Symb s) {
  std::string_view name = StartTagName(s);
  if (name.empty()) name = EndTagName(s);
  return std::string(name);
}

// Both tests are needed: a symbol with neither name is no end tag.
bool IsEndTag(Symb s) { return StartTagName(s).empty() && !EndTagName(s).empty(); }

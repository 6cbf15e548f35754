#include "html/reading/selector_check.h"

#include "platform/ascii.h"

namespace {

// The pseudo classes the cascade knows; first-line and first-letter are read but match no element.
constexpr std::string_view kPseudoClasses[] = {"link", "visited", "active", "hover", "first-line", "first-letter"};

bool IsSelectorNameChar(char c) {
  return ascii::IsLetterOrDigit(c) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// A name after ".", "#" or ":" (or a tag): name characters, not starting with a digit.
std::optional<std::string_view> ReadSelectorName(std::string_view text, size_t& pos) {
  const size_t start = pos;
  while (pos < text.size() && IsSelectorNameChar(text[pos])) ++pos;
  if (pos == start || ascii::IsDigit(text[start])) return std::nullopt;
  return text.substr(start, pos - start);
}

struct TCheckedSelector {
  std::string_view Tag, Class, Id, Pseudo;
  std::string Key() const {
    std::string key(Tag);
    if (!Class.empty()) key.append(".").append(Class);
    if (!Id.empty()) key.append("#").append(Id);
    if (!Pseudo.empty()) key.append(":").append(Pseudo);
    return key;
  }
};

// One simple selector: an optional tag, then at most one class and one id in either order, then
// at most one pseudo class, which must be the last part.
std::optional<TCheckedSelector> ReadSimpleSelector(std::string_view text) {
  TCheckedSelector s;
  size_t pos = 0;
  if (text.starts_with("*")) {
    if (text.size() == 1) return std::nullopt;  // the universal selector alone matches nothing here
    pos = 1;
  } else if (pos < text.size() && IsSelectorNameChar(text[pos])) {
    const auto tag = ReadSelectorName(text, pos);
    if (!tag) return std::nullopt;
    s.Tag = *tag;
  }
  while (pos < text.size()) {
    const char mark = text[pos++];
    std::string_view* part = mark == '.' ? &s.Class : mark == '#' ? &s.Id : mark == ':' ? &s.Pseudo : nullptr;
    if (!part || !part->empty() || !s.Pseudo.empty()) return std::nullopt;
    const auto name = ReadSelectorName(text, pos);
    if (!name) return std::nullopt;
    *part = *name;
  }
  if (!s.Pseudo.empty()) {
    bool known = false;
    for (std::string_view p : kPseudoClasses) known = known || s.Pseudo == p;
    if (!known) return std::nullopt;
  }
  if (s.Tag.empty() && s.Class.empty() && s.Id.empty() && s.Pseudo.empty()) return std::nullopt;
  return s;
}

}  // namespace

std::optional<std::string> UnderstoodSelector(std::string_view selector) {
  std::string key;
  size_t pos = 0;
  bool lineOrLetter = false;  // a pseudo element names part of the last element only
  while (pos < selector.size()) {
    if (ascii::IsSpace(selector[pos])) {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < selector.size() && !ascii::IsSpace(selector[end])) ++end;
    const auto simple = ReadSimpleSelector(selector.substr(pos, end - pos));
    if (!simple || lineOrLetter) return std::nullopt;
    lineOrLetter = simple->Pseudo.starts_with("first-");
    if (!key.empty()) key += ' ';
    key += simple->Key();
    pos = end;
  }
  if (key.empty()) return std::nullopt;
  return key;
}

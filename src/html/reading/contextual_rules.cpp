#include "html/reading/contextual_rules.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "html/reading/property_stack.h"
#include "html/reading/style_list.h"
#include "platform/ascii.h"

namespace {

constexpr size_t kMaxAncestors = 9;  // a key gives at most ten simple selectors

enum class Part : uint64_t { Tag = 1, Class, Id, Pseudo };

// Two of 64 bits for one part of a selector or an element. A rule's digest holds the bits of its
// ancestor selectors' parts, an element's those of its ancestors' names: a rule with a bit the
// element lacks names a part no ancestor has, and cannot apply.
uint64_t PartBits(Part part, std::string_view text) {
  if (text.empty()) return 0;
  const uint64_t h = (std::hash<std::string_view>{}(text) ^ static_cast<uint64_t>(part) * 0xC2B2AE3D27D4EB4Full) *
                     0x9E3779B97F4A7C15ull;
  return (uint64_t{1} << (h >> 58)) | (uint64_t{1} << ((h >> 52) & 63));
}

uint64_t NameBits(std::string_view tag, std::string_view cls, std::string_view id, std::string_view pseudo) {
  return PartBits(Part::Tag, tag) | PartBits(Part::Class, cls) | PartBits(Part::Id, id) |
         PartBits(Part::Pseudo, pseudo);
}

// The ancestors of stack[index], down to the set just above the bottom (the document's defaults,
// no element).
uint64_t AncestorDigest(const TPropStack& stack, int index) {
  uint64_t digest = 0;
  for (int i = 1; i < index; ++i) {
    const TProperties& a = stack[i];
    digest |= NameBits(a.ElemTag, a.ElemClass, a.ElemID, a.ElemPseudo);
  }
  return digest;
}

}  // namespace

TSimpleSelector TSimpleSelector::Read(std::string_view text) {
  TSimpleSelector s;
  std::string_view* part = &s.Tag;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\0';
    if (i == text.size() || c == '.' || c == '#' || c == ':') {
      *part = text.substr(start, i - start);
      if (i == text.size()) break;
      part = c == '.' ? &s.Class : c == '#' ? &s.Id : &s.Pseudo;
      start = i + 1;
    }
  }
  return s;
}

bool TSimpleSelector::Matches(std::string_view tag, std::string_view cls, std::string_view id,
                              std::string_view pseudo) const {
  return (Tag.empty() || Tag == tag) && (Class.empty() || Class == cls) && (Id.empty() || Id == id) &&
         (Pseudo.empty() || Pseudo == pseudo);
}

void TContextualRules::Clear() {
  FByTag.clear();
  FByClass.clear();
  FByPseudo.clear();
  FEntries.clear();
  FAdded = 0;
}

void TContextualRules::Add(const Node& node) {
  const std::string_view key = node.first;
  const size_t space = key.find(' ');
  if (space == std::string_view::npos || space == 0 || key[0] == '#') return;
  Entry entry{&node, FAdded++, 0, TSimpleSelector::Read(key.substr(0, space)), {}};
  size_t pos = space + 1;
  while (pos < key.size() && ascii::IsDigit(key[pos])) ++pos;  // count and sequence number
  while (pos < key.size() && entry.Ancestors.size() < kMaxAncestors) {
    const size_t end = std::min(key.find(' ', pos), key.size());
    if (end > pos) entry.Ancestors.push_back(TSimpleSelector::Read(key.substr(pos, end - pos)));
    pos = end + 1;
  }
  if (entry.Ancestors.empty()) return;
  for (const TSimpleSelector& s : entry.Ancestors) entry.Digest |= NameBits(s.Tag, s.Class, s.Id, s.Pseudo);
  // Filed under the subject's first part: its tag, or the class or pseudo class it starts with.
  const bool byClass = key[0] == '.', byPseudo = key[0] == ':';
  const size_t start = byClass || byPseudo ? 1 : 0;
  const size_t end = std::min(key.find_first_of(" .#:", start), space);
  Buckets& group = byClass ? FByClass : byPseudo ? FByPseudo : FByTag;
  FEntries.push_back(std::move(entry));
  group[ascii::ToLower(key.substr(start, end - start))].Waiting.push_back(&FEntries.back());
}

void TContextualRules::Settle(Bucket& bucket) {
  if (bucket.Waiting.empty()) return;
  const auto before = [](const Entry* a, const Entry* b) {
    const TStyleList::NoCaseLess less;
    if (less(a->Rule->first, b->Rule->first)) return true;
    if (less(b->Rule->first, a->Rule->first)) return false;
    return a->Added < b->Added;
  };
  std::sort(bucket.Waiting.begin(), bucket.Waiting.end(), before);
  std::vector<const Entry*> merged;
  merged.reserve(bucket.Sorted.size() + bucket.Waiting.size());
  std::merge(bucket.Sorted.begin(), bucket.Sorted.end(), bucket.Waiting.begin(), bucket.Waiting.end(),
             std::back_inserter(merged), before);
  bucket.Sorted = std::move(merged);
  bucket.Waiting.clear();
  bucket.Digests.resize(bucket.Sorted.size());
  std::transform(bucket.Sorted.begin(), bucket.Sorted.end(), bucket.Digests.begin(),
                 [](const Entry* e) { return e->Digest; });
}

bool TContextualRules::AncestorsMatch(const Entry& entry, const TPropStack& stack, int index) {
  // Each selector is met by an open ancestor below the one that met the selector before it.
  int ancestor = index - 1;
  for (const TSimpleSelector& s : entry.Ancestors) {
    bool found = false;
    while (!found && ancestor >= 1) {
      const TProperties& a = stack[ancestor--];
      found = s.Matches(a.ElemTag, a.ElemClass, a.ElemID, a.ElemPseudo);
    }
    if (!found) return false;
  }
  return true;
}

void TContextualRules::Scan(Buckets& group, std::string_view name, const TElementName& element,
                            const TPropStack& stack, int index, std::optional<uint64_t>& ancestors,
                            const std::function<void(const TStyleRule&)>& apply) {
  if (group.empty()) return;
  const auto found = group.find(ascii::ToLower(name));
  if (found == group.end()) return;
  Bucket& bucket = found->second;
  Settle(bucket);
  if (!ancestors) ancestors = AncestorDigest(stack, index);
  const uint64_t missing = ~*ancestors;
  for (size_t i = 0; i < bucket.Sorted.size(); ++i) {
    if (bucket.Digests[i] & missing) continue;
    const Entry& entry = *bucket.Sorted[i];
    if (entry.Subject.Matches(element.Tag, element.Class, element.Id, element.Pseudo) &&
        AncestorsMatch(entry, stack, index))
      apply(*entry.Rule->second);
  }
}

void TContextualRules::ForEachMatch(const TElementName& element, const TPropStack& stack, int index,
                                    const std::function<void(const TStyleRule&)>& apply) {
  std::optional<uint64_t> ancestors;  // worked out once, when a rule is filed under a name
  if (!element.Tag.empty()) Scan(FByTag, element.Tag, element, stack, index, ancestors, apply);
  if (!element.Class.empty()) Scan(FByClass, element.Class, element, stack, index, ancestors, apply);
  if (!element.Pseudo.empty()) Scan(FByPseudo, element.Pseudo, element, stack, index, ancestors, apply);
}

#pragma once
// The contextual rules of a style list ("ul li a", key "a 210li ul "), read once from their keys:
// the simple selector the rule ends with (its subject) and its ancestor selectors, nearest first.
// They are filed by the first part of the subject's key (its tag, or else its first class or
// pseudo class, letter case folded), so an element looks only at the rules filed under its own
// tag, class and pseudo class; a digest of the selectors' parts rejects most of those before any
// ancestor is compared.
//
// Order: an element applies the rules filed under its tag, then under its class, then under its
// pseudo class, each group in the order of its keys (by the subject, the number of ancestors and
// the sequence number, as the style list sorts them), rules under one key in the order added.
// A key that starts with an id, or names no ancestor, is never applied.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TPropStack;
class TStyleRule;

// One simple selector, "tag.class#id:pseudo", each part optional (a later part of one kind
// replaces an earlier one).
struct TSimpleSelector {
  std::string_view Tag, Class, Id, Pseudo;
  static TSimpleSelector Read(std::string_view text);
  // Every part given equals the element's.
  bool Matches(std::string_view tag, std::string_view cls, std::string_view id, std::string_view pseudo) const;
};

// The element a style is combined for.
struct TElementName {
  std::string_view Tag, Class, Id, Pseudo;
};

class TContextualRules {
 public:
  // A rule as the style list keeps it: its key and (possibly shared) rule.
  using Node = std::pair<const std::string, std::shared_ptr<TStyleRule>>;

  void Clear();
  // Files the rule of a node whose key names ancestors; other nodes are left out. The node must
  // outlive the filing (until Clear).
  void Add(const Node& node);
  // Calls apply with each rule that applies to the element at stack[index], in order.
  void ForEachMatch(const TElementName& element, const TPropStack& stack, int index,
                    const std::function<void(const TStyleRule&)>& apply);

 private:
  struct Entry {
    const Node* Rule;
    uint64_t Added;                           // order of filing, for rules under one key
    uint64_t Digest;                          // the ancestors' parts, as in AncestorDigest
    TSimpleSelector Subject;
    std::vector<TSimpleSelector> Ancestors;  // nearest first
  };
  // The rules filed under one name, in key order; those filed since the last look wait apart.
  struct Bucket {
    std::vector<const Entry*> Sorted;
    std::vector<uint64_t> Digests;  // of Sorted, side by side, for the quick reject
    std::vector<const Entry*> Waiting;
  };
  using Buckets = std::unordered_map<std::string, Bucket>;

  void Scan(Buckets& group, std::string_view name, const TElementName& element, const TPropStack& stack,
            int index, std::optional<uint64_t>& ancestors, const std::function<void(const TStyleRule&)>& apply);
  static void Settle(Bucket& bucket);
  static bool AncestorsMatch(const Entry& entry, const TPropStack& stack, int index);

  std::deque<Entry> FEntries;
  Buckets FByTag, FByClass, FByPseudo;
  uint64_t FAdded = 0;
};

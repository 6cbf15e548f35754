#pragma once
// The attributes of the last tag the scanner read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "html/reading/symbols.h"

class TProperties;

struct TAttribute {
  Symb Sym = OtherAttribute;
  int32_t Value = 0;  // the text read as a number (rounded), else 0; BORDER alone gives 1
  std::string Name;   // upper-cased as written
  std::string Text;   // entities resolved to bytes of the page's code page
};

// Parses the text of a STYLE attribute into a new property set (the style sheet parser's job).
// A shared pointer carries its deleter, so this layer never needs the complete type.
using TStyleAttributeParser = std::function<std::shared_ptr<TProperties>(const std::string& text)>;

class TAttributeList {
 public:
  TAttributeList();
  ~TAttributeList();
  TAttributeList(const TAttributeList&) = delete;
  TAttributeList& operator=(const TAttributeList&) = delete;

  void Add(TAttribute attribute) { FItems.push_back(std::move(attribute)); }
  // The first attribute with that symbol.
  bool Find(Symb sym, const TAttribute*& attribute) const;
  const TAttribute* Find(Symb sym) const;
  void Clear();
  // One line "NAME=value" per attribute, in the order written.
  std::vector<std::string> CreateStringList() const;
  std::string GetClass() const;  // lower-cased, empty if none
  std::string GetID();           // lower-cased, cached until Clear
  std::string GetTitle() const;  // as written
  // The STYLE attribute parsed into a property set owned by the list (replaced by the next call);
  // nullptr when the tag has no STYLE attribute.
  TProperties* GetStyle(const TStyleAttributeParser& parse);

  int Count() const { return static_cast<int>(FItems.size()); }
  const TAttribute& operator[](int index) const { return FItems[static_cast<size_t>(index)]; }

 private:
  std::vector<TAttribute> FItems;
  std::string FID;
  bool FIDCached = false;
  std::shared_ptr<TProperties> FStyle;
};

// A length written as a percentage ("50%").
inline bool HasPercent(const std::string& text) { return text.find('%') != std::string::npos; }

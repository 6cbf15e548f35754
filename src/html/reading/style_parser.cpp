// The style-sheet reader works one character at a time with one character of push-back, so
// that it can read a sheet straight out of the document scanner. Comments are dropped while
// advancing. Shorthand properties are expanded here into their longhand parts; the property
// store never sees a shorthand.
#include "html/reading/style_parser.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "html/reading/declaration_check.h"
#include "html/reading/properties.h"
#include "html/reading/selector_check.h"
#include "html/reading/style_list.h"
#include "html/reading/style_values.h"
#include "html/reading/url_helpers.h"
#include "platform/ascii.h"

namespace {

// The list-style-type keywords the list shorthand accepts.
bool IsListStyleTypeWord(const std::string& word) {
  for (const char* type : {"disc", "circle", "square", "decimal", "lower-roman", "upper-roman", "lower-alpha",
                           "upper-alpha", "none"}) {
    if (word == type) return true;
  }
  return false;
}

constexpr char kEof = StyleEndOfText;

bool IsNameChar(char c) { return c == '-' || ascii::IsLetterOrDigit(c); }

constexpr const char* kFourSideShorthands[] = {"margin", "padding", "border-width", "border-color", "border-style"};
constexpr const char* kBorderShorthands[] = {"border", "border-top", "border-right", "border-bottom", "border-left"};

struct FontKeyword {
  const char* word;
  const char* property;
};
constexpr FontKeyword kFontKeywords[] = {
    {"italic", "font-style"},  {"oblique", "font-style"}, {"normal", "font-weight"},   {"bolder", "font-weight"},
    {"lighter", "font-weight"}, {"bold", "font-weight"},  {"small-caps", "font-variant"}, {"larger", "font-size"},
    {"smaller", "font-size"},  {"xx-small", "font-size"}, {"x-small", "font-size"},    {"small", "font-size"},
    {"medium", "font-size"},   {"large", "font-size"},    {"x-large", "font-size"},    {"xx-large", "font-size"}};

constexpr const char* kBorderStyleWords[] = {"none",   "solid", "dashed", "dotted", "double",
                                             "groove", "inset", "outset", "ridge"};

template <size_t N>
bool OneOf(const std::string& s, const char* const (&list)[N]) {
  for (const char* w : list) {
    if (s == w) return true;
  }
  return false;
}

std::string Unquote(std::string s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

// Splits a shorthand value into at most maxWords words: quoted parts stay whole, a "/" after a
// word's first character starts a new word ("12pt/14pt").
std::vector<std::string> SplitWords(const std::string& value, size_t maxWords) {
  std::string s(ascii::Trim(value));
  std::string compact;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ' && !compact.empty() && (compact.back() == ' ' || compact.back() == ',')) continue;
    compact += s[i];
  }
  std::vector<std::string> words;
  const auto add = [&](const std::string& word) {
    if (words.size() < maxWords) words.push_back(word);
  };
  size_t i = 0;
  while (i < compact.size() && words.size() < maxWords) {
    if (compact[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    while (i < compact.size() && compact[i] != ' ') {
      const char c = compact[i];
      if (c == '"' || c == '\'') {
        const size_t close = compact.find(c, i + 1);
        const size_t end = close == std::string::npos ? compact.size() : close + 1;
        word += compact.substr(i, end - i);
        i = end;
      } else {
        word += c;
        ++i;
      }
    }
    const size_t slash = word.find('/', 1);
    if (slash != std::string::npos && !word.empty()) {
      add(word.substr(0, slash));
      add(word.substr(slash));
    } else {
      add(word);
    }
  }
  return words;
}

// Takes the "url(...)" groups, then the "rgb(...)" groups, out of a value (at most seven).
std::vector<std::string> ExtractGroups(std::string& value) {
  std::vector<std::string> groups;
  while (groups.size() < 7) {
    size_t start = value.find("url(");
    if (start == std::string::npos) start = value.find("rgb(");
    if (start == std::string::npos) break;
    const size_t close = value.find(')', start);
    if (close == std::string::npos) break;
    groups.push_back(value.substr(start, close - start + 1));
    value.erase(start, close - start + 1);
  }
  return groups;
}

// What is being read: a sheet, whose comments are dropped and whose values also end at "}" and
// "<", or the declarations of a STYLE attribute, which have neither.
enum class StyleSource { Sheet, Attribute };

class StyleParser {
 public:
  using Sink = std::function<void(const std::string& property, const std::string& value)>;

  StyleParser(StyleCharReader reader, std::string base, StyleSource source)
      : FReader(std::move(reader)), FBase(std::move(base)), FSource(source) {}

  char Ch = ' ';
  int PushBack = -1;

  // Takes the caller's current character as the first one to read.
  void StartWith(char first) {
    const bool lineEnd = first == '\r' || first == '\n';
    FLineEnd = lineEnd ? first : 0;
    PushBack = static_cast<unsigned char>(lineEnd || first == '\t' ? ' ' : first);
    Ch = ' ';
  }

  void Advance() {
    for (;;) {
      const char c = Read();
      if (FSource != StyleSource::Sheet || c != '/') {
        Ch = c;
        return;
      }
      const char d = Read();
      if (d != '*') {
        Ch = '/';
        PushBack = static_cast<unsigned char>(d);
        return;
      }
      if (!SkipCommentBody()) return;
      // The comment is dropped; the character after it is read next.
    }
  }

  void SkipBlanks() {
    while (Ch == ' ') Advance();
  }

  bool AtEnd() const { return Ch == kEof || Ch == '<'; }

  std::string ReadName() {
    std::string name;
    while (IsNameChar(Ch)) {
      name += Ch;
      Advance();
    }
    return ascii::ToLower(ascii::Trim(name));
  }

  // One declaration's value: up to ";" (and, in a sheet, "}" or "<"), lower-cased and unquoted.
  std::string ReadValue() {
    const bool inSheet = FSource == StyleSource::Sheet;
    std::string value;
    while (Ch != kEof && Ch != ';' && !(inSheet && (Ch == '<' || Ch == '}'))) {
      value += Ch;
      Advance();
    }
    return Unquote(ascii::ToLower(ascii::Trim(value)));
  }

  // A declaration is taken whole or not at all: a shorthand with one part that its longhand
  // cannot hold is passed over like an invalid longhand, and the earlier values stay.
  void Declare(const std::string& name, const std::string& written, const Sink& sink) {
    std::string value = WithoutImportance(written);
    std::vector<std::pair<std::string, std::string>> longhands;
    const Sink collect = [&](const std::string& property, const std::string& part) {
      longhands.emplace_back(property, part);
    };
    if (!ExpandShorthand(name, value, collect)) {
      if (!FBase.empty() && value.find("url(") != std::string::npos) value = AbsoluteImage(value);
      longhands.emplace_back(name, value);
    }
    for (const auto& [property, part] : longhands) {
      if (!DeclarationIsValid(property, part)) return;
    }
    for (const auto& [property, part] : longhands) sink(property, part);
  }

  // One "name: value" pair and the ";" after it.
  void ReadDeclaration(const Sink& sink) {
    SkipBlanks();
    const std::string name = ReadName();
    SkipBlanks();
    if (Ch == ':' || Ch == '=') {
      Advance();
      Declare(name, ReadValue(), sink);
    }
    SkipBlanks();
    if (Ch == ';') Advance();
  }

  // Reads the declarations of a sheet's rule block; Ch is "{".
  void ReadDeclarationBlock(const Sink& sink) {
    Advance();
    for (;;) {
      ReadDeclaration(sink);
      while (!(Ch == kEof || Ch == '-' || Ch == '<' || Ch == '}' || ascii::IsLetterOrDigit(Ch))) Advance();
      if (AtEnd() || Ch == '}') break;
    }
    if (Ch == '}') Advance();
  }

  void ReadAttributeDeclarations(const Sink& sink) {
    for (;;) {
      ReadDeclaration(sink);
      while (!(Ch == kEof || Ch == '-' || ascii::IsLetterOrDigit(Ch))) Advance();
      if (Ch == kEof) break;
    }
  }

  void ReadSheet(TStyleList& styles) {
    while (Ch == ' ' || Ch == '!' || Ch == '-' || Ch == '<' || Ch == '>') Advance();
    std::vector<std::string> keys;
    const Sink sink = [&](const std::string& property, const std::string& value) {
      for (const std::string& key : keys) styles.AddModifyProp(key, property, value);
    };
    while (!AtEnd()) {
      if (Ch == '@') {
        ReadAtRule();
      } else {
        keys.clear();
        ReadSelectors(styles, keys);
        if (Ch == '{') ReadDeclarationBlock(sink);
      }
      while (Ch == ' ' || Ch == '-' || Ch == '>') Advance();
    }
  }

 private:
  // The next character of the text. A line end (CR LF, LF CR, a lone CR or LF) is one space, so
  // it separates words whatever line ends the text was written with; a tab is a space too.
  char Read() {
    if (PushBack >= 0) {
      const char c = static_cast<char>(PushBack);
      PushBack = -1;
      return c;
    }
    for (;;) {
      const char c = FReader();
      if (c != '\r' && c != '\n') {
        FLineEnd = 0;
        return c == '\t' ? ' ' : c;
      }
      const bool secondHalf = FLineEnd != 0 && c != FLineEnd;
      FLineEnd = secondHalf ? 0 : c;
      if (!secondHalf) return ' ';
    }
  }

  // Reads up to and including the "*/" that closes a comment. An open comment ends at "<" or
  // the end of text, which then becomes the current character: false.
  bool SkipCommentBody() {
    char x = Read();
    for (;;) {
      if (x == kEof || x == '<') {
        Ch = x;
        return false;
      }
      if (x == '*') {
        x = Read();
        while (x == '*') x = Read();
        if (x == '/') return true;
        continue;
      }
      x = Read();
    }
  }

  // "@import url(x.css);" or "@import "x.css";" goes to the import handler; other at-rules and
  // their blocks are passed over.
  void ReadAtRule() {
    Advance();
    std::string keyword;
    while (ascii::IsLetter(Ch) || Ch == '-') {
      keyword += ascii::ToLower(Ch);
      Advance();
    }
    if (keyword != "import" || !OnImport) {
      SkipAtRule();
      return;
    }
    std::string text;
    while (!(Ch == kEof || Ch == ';' || Ch == '<' || Ch == '{') && text.size() < kMaxImportText) {
      text += Ch;
      Advance();
    }
    // "url(" may follow blanks: the address is read from the trimmed text.
    std::string address = ReadURL(std::string(ascii::Trim(text)));
    if (address.empty()) {
      const size_t open = text.find_first_of("\"'");
      const size_t close = open == std::string::npos ? open : text.find(text[open], open + 1);
      if (close != std::string::npos) address = text.substr(open + 1, close - open - 1);
    }
    SkipAtRule();
    address = std::string(ascii::Trim(address));
    if (!address.empty()) OnImport(address);
  }

  void SkipAtRule() {
    while (!(Ch == kEof || Ch == ';' || Ch == '<' || Ch == '{')) Advance();
    if (Ch == '{') {
      int depth = 1;
      Advance();
      while (!AtEnd()) {
        if (Ch == '{') {
          ++depth;
        } else if (Ch == '}' && --depth == 0) {
          Advance();
          break;
        }
        Advance();
      }
    } else if (Ch == ';') {
      Advance();
    }
  }

  // The keys of a rule's selector group; none when one selector of the group is not understood
  // (the rule is then read and passed over).
  void ReadSelectors(TStyleList& styles, std::vector<std::string>& keys) {
    std::string group;
    while (!(AtEnd() || Ch == '{') && group.size() < kMaxSelectorText) {
      group += Ch;
      Advance();
    }
    while (!(AtEnd() || Ch == '{')) Advance();
    if (group.size() >= kMaxSelectorText) return;
    std::vector<std::string> selectors;
    size_t pos = 0;
    while (pos <= group.size()) {
      const size_t comma = std::min(group.find(',', pos), group.size());
      const std::optional<std::string> selector = UnderstoodSelector(ascii::ToLower(group.substr(pos, comma - pos)));
      if (!selector) return;
      selectors.push_back(*selector);
      pos = comma + 1;
    }
    for (const std::string& selector : selectors) keys.push_back(SelectorKey(styles, selector));
  }

  // "ul li a" becomes "a 210li ul ": the element's own selector, the number of ancestors, a
  // sequence number that keeps rules apart, then the ancestors nearest first.
  static std::string SelectorKey(TStyleList& styles, const std::string& selector) {
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos < selector.size()) {
      const size_t end = std::min(selector.find(' ', pos), selector.size());
      if (end > pos) parts.push_back(selector.substr(pos, end - pos));
      pos = end + 1;
    }
    if (parts.size() < 2) return selector;
    std::string key = parts.back() + " " + std::to_string(parts.size() - 1) + styles.GetSeqNo();
    for (size_t i = parts.size() - 1; i-- > 0;) key += parts[i] + " ";
    return key;
  }

  std::string AbsoluteImage(const std::string& value) const {
    std::string address = ReadURL(value);
    if (FBase.find("://") == std::string::npos) {
      address = HTMLToDos(address);
      const bool rooted = (address.size() > 1 && address[1] == ':') || address.compare(0, 2, "\\\\") == 0;
      if (!rooted) address = FBase + address;
    } else if (!IsFullURL(address)) {
      address = Combine(FBase, address);
    }
    return "url(" + address + ")";
  }

  std::string ImageValue(const std::string& value) const {
    return FBase.empty() ? value : AbsoluteImage(value);
  }

  // Shorthand properties become their longhands, one function per shorthand.
  bool ExpandShorthand(const std::string& name, const std::string& value, const Sink& sink) const {
    if (OneOf(name, kFourSideShorthands)) ExpandFourSides(name, value, sink);
    else if (OneOf(name, kBorderShorthands)) ExpandBorder(name, value, sink);
    else if (name == "font") ExpandFont(value, sink);
    else if (name == "background") ExpandBackground(value, sink);
    else if (name == "list-style") ExpandListStyle(value, sink);
    else return false;
    return true;
  }

  static void ExpandFourSides(const std::string& name, const std::string& value, const Sink& sink) {
    const std::vector<std::string> w = SplitWords(value, 4);
    if (w.empty()) return;
    std::string prefix = name, suffix;
    if (name.compare(0, 7, "border-") == 0) {
      prefix = "border";
      suffix = name.substr(6);  // "-width", "-color", "-style"
    }
    const std::string& top = w[0];
    const std::string& right = w.size() > 1 ? w[1] : w[0];
    const std::string& bottom = w.size() > 2 ? w[2] : w[0];
    const std::string& left = w.size() > 3 ? w[3] : right;
    sink(prefix + "-top" + suffix, top);
    sink(prefix + "-right" + suffix, right);
    sink(prefix + "-bottom" + suffix, bottom);
    sink(prefix + "-left" + suffix, left);
  }

  static void ExpandBorder(const std::string& name, const std::string& value, const Sink& sink) {
    std::string rest = value;
    TColor color;
    for (const std::string& group : ExtractGroups(rest)) {
      if (group.compare(0, 4, "rgb(") == 0 && ColorFromString(group, HexPound::Optional, color))
        sink(name + "-color", group);
    }
    for (const std::string& word : SplitWords(rest, 7)) {
      if (word == "transparent") {
        continue;  // borders have no transparent colour here: the width and style still hold
      } else if (ColorFromString(word, HexPound::Required, color)) {
        sink(name + "-color", word);
      } else if (OneOf(word, kBorderStyleWords)) {
        sink(name + "-style", word);
      } else if (name == "border") {
        for (const char* side : {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width"})
          sink(side, word);
      } else {
        sink(name + "-width", word);
      }
    }
  }

  static void ExpandFont(const std::string& value, const Sink& sink) {
    for (const std::string& word : SplitWords(value, 7)) {
      if (word[0] == '/') {
        sink("line-height", word.substr(1));
        continue;
      }
      const FontKeyword* keyword = nullptr;
      for (const FontKeyword& k : kFontKeywords) {
        if (word == k.word) keyword = &k;
      }
      if (keyword) sink(keyword->property, word);
      else if (!ascii::IsDigit(word[0]) && word[0] != '.') sink("font-family", word);
      else sink("font-size", word);
    }
  }

  void ExpandBackground(const std::string& value, const Sink& sink) const {
    std::string rest = value;
    for (const std::string& group : ExtractGroups(rest)) {
      if (group.compare(0, 4, "rgb(") == 0) sink("background-color", group);
      else sink("background-image", ImageValue(group));
    }
    std::vector<std::string> left;
    TColor color;
    for (const std::string& word : SplitWords(rest, 7)) {
      if (word == "transparent" || ColorFromString(word, HexPound::Required, color)) sink("background-color", word);
      else if (word == "none") sink("background-image", word);
      else if (word.find("repeat") != std::string::npos) sink("background-repeat", word);
      else if (word == "fixed" || word == "scroll") sink("background-attachment", word);
      else left.push_back(word);
    }
    if (!left.empty()) {
      std::string position;
      for (size_t i = left.size() >= 2 ? left.size() - 2 : 0; i < left.size(); ++i) position += left[i] + " ";
      sink("background-position", position);
    }
  }

  void ExpandListStyle(const std::string& value, const Sink& sink) const {
    // The picture address is taken out whole first: it may hold "/" and spaces.
    std::string rest = value;
    const size_t url = rest.find("url(");
    if (url != std::string::npos) {
      const size_t close = rest.find(')', url);
      const size_t end = close == std::string::npos ? rest.size() : close + 1;
      sink("list-style-image", ImageValue(rest.substr(url, end - url)));
      rest.erase(url, end - url);
    }
    for (const std::string& word : SplitWords(rest, 7)) {
      if (word == "inside" || word == "outside") sink("list-style-position", word);
      else if (IsListStyleTypeWord(word)) sink("list-style-type", word);
    }
  }

  StyleCharReader FReader;
  std::string FBase;

 public:
  StyleImportHandler OnImport;

 private:
  static constexpr size_t kMaxImportText = 2048;
  static constexpr size_t kMaxSelectorText = 4096;  // a longer group is passed over
  StyleSource FSource;
  char FLineEnd = 0;  // the CR or LF just read, whose partner is not another line end
};

}  // namespace

StyleCharReader StringStyleReader(const std::string& text) {
  auto state = std::make_shared<std::pair<std::string, size_t>>(text, 0);
  return [state]() -> char {
    auto& [s, pos] = *state;
    return pos < s.size() ? s[pos++] : kEof;
  };
}

void DoStyle(TStyleList& styles, char& ch, const StyleCharReader& reader, const std::string& base,
             const StyleImportHandler& onImport) {
  StyleParser parser(reader, base, StyleSource::Sheet);
  parser.OnImport = onImport;
  parser.StartWith(ch);
  parser.ReadSheet(styles);
  ch = ascii::ToUpper(parser.Ch);
}

void ParsePropertyStr(const std::string& text, TProperties& props) {
  auto state = std::make_shared<std::pair<std::string, size_t>>(ascii::ToLower(text), 0);
  StyleCharReader reader = [state]() -> char {
    return state->second < state->first.size() ? state->first[state->second++] : kEof;
  };
  StyleParser parser(std::move(reader), std::string(), StyleSource::Attribute);
  parser.Advance();
  parser.ReadAttributeDeclarations(
      [&props](const std::string& property, const std::string& value) { props.AddPropertyByName(property, value); });
}

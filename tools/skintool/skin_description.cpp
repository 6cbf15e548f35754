/*
 * Reads the text description of a skin into a TSkinFile and writes a TSkinFile back as text in the
 * same grammar. Reading goes line by line: a line is split into tokens, its first word selects the
 * handler, and control and action lines collect in pending tables. A faulty line is noted and
 * reading goes on; after the last line Finish checks the whole, turns control names into table
 * indices and fills the skin, and one exception carries the noted faults. Writing walks the same
 * tables in order and picks for each value a spelling the reader takes back to the same bytes,
 * such as hex for a string that quoted text cannot carry.
 */
#include "tools/skintool/skin_description.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/ascii.h"
#include "platform/codepages.h"
#include "platform/colors.h"
#include "tools/skintool/near_miss.h"

namespace {


// The kind is kept beside the value because quoting changes the meaning: the bare word none means
// no picture, while "none" in quotes is a file of that name. Likewise the bare word tail after
// close starts the tail bytes, while "tail" is a path.
enum class TokenKind { Word, Text, Hex };

struct Token {
  TokenKind Kind;
  std::string Value;  // Word and Text: UTF-8 as written; Hex: the bytes
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }


// Takes exactly "#" and six hex digits. This test is all that separates a colour from a comment,
// so a comment written as #facade, with no blank after the "#", reads as a colour word.
bool IsColorWord(const std::string& word) {
  if (word.size() != 7 || word[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (ascii::HexValue(word[i]) < 0) return false;
  return true;
}

// Splits one line into tokens; a reason is returned in `error` for a malformed line.
std::vector<Token> Tokenize(const std::string& line, std::string& error) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    // An x starts a hex string just when the quote follows it directly; otherwise it is the first
    // letter of an ordinary word, as in xray.
    if (line[i] == '"' || (line[i] == 'x' && i + 1 < line.size() && line[i + 1] == '"')) {
      const bool hex = line[i] == 'x';
      i += hex ? 2 : 1;
      std::string value;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          // In quoted text a doubled quote stands for one quote, so "a""b" gives a"b. Hex strings
          // have no such escape: there the first quote closes the string.
          if (!hex && i + 1 < line.size() && line[i + 1] == '"') {
            value += '"';
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        value += line[i++];
      }
      if (!closed) {
        error = "the string has no closing quote";
        return {};
      }
      // Without this test "ab"cd would silently become two tokens; i already stands behind the
      // closing quote here.
      if (i < line.size() && !IsBlank(line[i])) {
        error = "a string must be followed by a blank";
        return {};
      }
      if (hex) {
        // The even length must be settled first, since the loop below takes the digits in pairs: 4
        // digits give 2 bytes, 3 digits are refused.
        if (value.size() % 2 != 0) {
          error = "x\"...\" needs two hex digits a byte";
          return {};
        }
        std::string bytes;
        for (size_t k = 0; k < value.size(); k += 2) {
          const int hi = ascii::HexValue(value[k]), lo = ascii::HexValue(value[k + 1]);
          if (hi < 0 || lo < 0) {
            error = "x\"...\" holds a character that is not a hex digit";
            return {};
          }
          bytes += static_cast<char>(hi << 4 | lo);
        }
        tokens.push_back({TokenKind::Hex, bytes});
      } else {
        tokens.push_back({TokenKind::Text, value});
      }
      continue;
    }
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    std::string word = line.substr(start, i - start);
    // A "#" opens a comment only at the start of a word, so a#b stays one word. The tokens found
    // before the comment are still returned, and a line with nothing but a comment gives an empty
    // list.
    if (word[0] == '#' && !IsColorWord(word)) break;  // a comment runs to the end of the line
    if (word.find('"') != std::string::npos) {
      error = "a quote inside the word " + word + " (put the whole string in quotes)";
      return {};
    }
    tokens.push_back({TokenKind::Word, word});
  }
  return tokens;
}

// Reads a whole word as a decimal or 0x number, or gives nullopt. The sign is taken off by hand
// because from_chars accepts no leading plus. A leading zero does not mean octal: 010 is 10, while
// 0x10 is 16.
std::optional<int64_t> ParseNumber(const std::string& word) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  bool negative = false;
  if (first != last && (*first == '-' || *first == '+')) negative = *first++ == '-';
  int base = 10;
  if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
    base = 16;
    first += 2;
  }
  // A sign with nothing behind it is no number, and a minus before 0x is refused because hex is
  // meant for bit patterns: -16 is accepted, -0x10 is not.
  if (first == last || (base == 16 && negative)) return std::nullopt;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(first, last, value, base);
  // The end check refuses trailing characters, as in 12px. The upper limit lets unsigned 32-bit
  // values such as 0x80000005 through; callers narrow the range further for their own field.
  if (ec != std::errc() || end != last || value > 0xFFFFFFFFLL) return std::nullopt;
  return negative ? -value : value;
}

// The kinds the grammar has words for. Record stands for a table entry with any other kind number,
// which the description can carry but not give fields to.
enum class ControlKind { Button, Label, Pane, Record };

const char* KindWord(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button: return "button";
    case ControlKind::Label: return "label";
    case ControlKind::Pane: return "pane";
    case ControlKind::Record: return "record";
  }
  return "";
}

// A control as read so far. It stays pending until Finish because a missing property shows only
// once the lines after its heading have been read.
struct PendingControl {
  TSkinControl Record;
  ControlKind Kind;
  std::string Name;
  int Line;
  // Keys already seen for this control. A key is entered before its value is checked, so a faulty
  // bounds line still counts as given and Finish does not report missing bounds on top.
  std::set<std::string> Given;
};

// An action whose control is still text. It is resolved in Finish, so an action may name a control
// that is declared further down; Line is kept for the message when no such control turns up.
struct PendingAction {
  TLaunchAction Action;
  std::string Control;  // a name, "none" or "@index"
  int Line;
  int Number;  // 0-based, in table order
};

// Holds the state of one reading: the current line, the control whose properties are being read,
// the pending tables and the noted faults. An object serves for one Parse call, since the tables
// are not reset and the finished skin is moved out.
class DescriptionParser {
 public:
  DescriptionParser(const std::string& fileName, const TPictureLoader& loadPicture)
      : FFileName(fileName), FLoadPicture(loadPicture) {
    // FCurrent points into this vector, so it must never reallocate. Reserving the maximum here
    // and refusing further controls in StartControl together guarantee that; both must use the
    // same limit.
    FControls.reserve(SkinLimits::MaxControls);
  }

  TSkinFile Parse(const std::string& text) {
    size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;  // a byte-order mark some editors write
    // With <= the empty rest behind a final line break is read as a line too: "a\nb\n" counts
    // three lines. Empty text counts one. Faults of the whole file are reported on this last line
    // number.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      // Strips the carriage return of a CRLF file; it is not a blank to the tokenizer and would
      // otherwise stick to the last word.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      ++FLine;
      try {
        ParseLine(line);
      } catch (const ESkinDescriptionError& e) {
        Note(FLine, e.what());
      }
      start = end + 1;
    }
    try {
      Finish();
    } catch (const ESkinDescriptionError& e) {
      Note(FLine, e.what());
    }
    // A caller gets either a complete skin or the exception, so the half-filled records that
    // faulty lines leave behind never get out.
    if (!FErrors.empty()) throw ESkinDescriptionError(AllErrors());
    return std::move(FSkin);
  }

 private:
  // Gives up the current line by throwing; Parse catches it and goes on with the next line. The
  // text reads like skin.txt:7: button "go": bounds: left: ..., with the context left out when it
  // is empty. Noreturn lets value functions end in a call to it.
  [[noreturn]] void Fail(const std::string& what) const {
    std::string message = FFileName + ":" + std::to_string(FLine) + ": ";
    if (!FContext.empty()) message += FContext + ": ";
    throw ESkinDescriptionError(message + what);
  }
  // A fault found once the whole description is read: noted, and the check goes on.
  void FailAt(int line, const std::string& context, const std::string& what) {
    // The place is built from the arguments because FLine already stands on the last line when
    // this runs.
    Note(line, FFileName + ":" + std::to_string(line) + ": " + context + ": " + what);
  }

  // Every fault is noted with its line and the reading goes on, so that the author sees them all
  // at once; a line that fails adds nothing to the skin.
  void Note(int line, const std::string& message) { FErrors.emplace_back(line, message); }

  // The noted faults in line order, one a line; beyond kMostErrors only their number.
  std::string AllErrors() {
    // With 53 faults the text holds the first 50 and then a line saying 3 more errors.
    constexpr size_t kMostErrors = 50;
    // Finish notes its faults after the line faults, though they may concern earlier lines, so
    // sorting is needed. The stable sort keeps faults of the same line in the order they were
    // found.
    std::stable_sort(FErrors.begin(), FErrors.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (size_t i = 0; i < FErrors.size() && i < kMostErrors; ++i) text += (i ? "\n" : "") + FErrors[i].second;
    if (FErrors.size() > kMostErrors)
      text += "\n" + FFileName + ": " + std::to_string(FErrors.size() - kMostErrors) + " more errors";
    return text;
  }

  void ParseLine(const std::string& line) {
    // Kept as written because the tokens no longer show a mistyped colour: the tokenizer has
    // dropped it as a comment.
    FLineText = line;
    std::string error;
    const std::vector<Token> tokens = Tokenize(line, error);
    if (!error.empty()) Fail(error);
    if (tokens.empty()) return;
    if (tokens[0].Kind != TokenKind::Word) Fail("a line starts with a keyword, not a string");
    const std::string& keyword = tokens[0].Value;
    if (keyword == "picture" || keyword == "transcolor") {
      FCurrent = nullptr;
      FSkipProperties = false;
      FContext.clear();
      TopLevel(keyword, tokens);
    } else if (keyword == "button" || keyword == "label" || keyword == "pane" || keyword == "record") {
      // The property lines of a control that cannot be made are passed over, not reported again.
      FCurrent = nullptr;
      // Set before StartControl may throw. If it does, the flag stays set and the indented lines
      // below the failed heading are ignored until the next top-level keyword; if it succeeds, the
      // flag is cleared and FCurrent takes those lines.
      FSkipProperties = true;
      StartControl(keyword, tokens);
      FSkipProperties = false;
    } else if (keyword == "action") {
      // An action ends the control before it, so a property line after an action is an unknown
      // keyword.
      FCurrent = nullptr;
      FSkipProperties = false;
      FContext = "action " + std::to_string(FActions.size());
      Action(tokens);
    } else if (FCurrent) {
      Property(keyword, tokens);
    } else if (FSkipProperties) {
      return;
    } else {
      Fail("unknown keyword \"" + keyword + "\"");
    }
  }

  void Arity(const std::vector<Token>& tokens, size_t count, const char* usage) const {
    // The colour test runs just when a value is missing, so that a genuine comment behind a
    // complete line never raises it.
    if (tokens.size() < count) FailIfMisreadColor();
    if (tokens.size() != count) Fail(std::string("expected: ") + usage);
  }

  // A value missing where the line goes on with "#" and six characters: a colour with a wrong
  // digit, which the tokens took for the start of a comment.
  void FailIfMisreadColor() const {
    const size_t hash = FLineText.find('#');
    if (hash == std::string::npos) return;
    const size_t end = FLineText.find_first_of(" \t", hash);
    const std::string word = FLineText.substr(hash, end == std::string::npos ? std::string::npos : end - hash);
    // Example: transcolor #12345G leaves only the keyword as a token; the seven characters from
    // "#" on are found here and named in the message. With another length, such as #12345, the
    // caller's usage message is given instead.
    if (word.size() == 7) Fail(word + " is not a colour: #RRGGBB takes six hex digits (0-9, A-F)");
  }

  void TopLevel(const std::string& keyword, const std::vector<Token>& tokens) {
    FContext = keyword;
    if (keyword == "picture") {
      if (FPictureGiven) Fail("given twice");
      FPictureGiven = true;  // a faulty line counts as given: its own fault is the one reported
      Arity(tokens, 2, "picture FILE (or: picture none)");
      if (!(tokens[1].Kind == TokenKind::Word && tokens[1].Value == "none")) FSkin.Picture = Picture(tokens[1]);
    } else {
      if (FTransColorGiven) Fail("given twice");
      FTransColorGiven = true;  // a faulty line counts as given: its own fault is the one reported
      Arity(tokens, 2, "transcolor COLOR");
      FContext.clear();  // the colour's message names the field itself
      FSkin.TransColor = Color(tokens[1]);
    }
    FContext.clear();
  }

  void StartControl(const std::string& keyword, const std::vector<Token>& tokens) {
    FContext = keyword;
    Arity(tokens, 2, (keyword + " NAME").c_str());
    const std::string name = tokens[1].Value;
    if (tokens[1].Kind != TokenKind::Word || !ValidName(name))
      Fail("\"" + name + "\" is not a name (letters, digits, \"_\", \"-\" and \".\", starting with a letter or \"_\")");
    // The map keeps the line of the first use, so the message can point to it.
    if (FNames.count(name)) Fail("the name \"" + name + "\" is already used on line " + std::to_string(FNames[name].second));
    if (FControls.size() >= static_cast<size_t>(SkinLimits::MaxControls))
      Fail("one control too many: a skin holds at most " + std::to_string(SkinLimits::MaxControls));
    // The index stored is the place the control is about to take in FControls. Finish copies the
    // controls in that order without leaving one out, so the same number is valid in the finished
    // skin. Nothing that can reject the control may come after this point.
    FNames[name] = {FControls.size(), FLine};
    PendingControl control;
    control.Kind = keyword == "button" ? ControlKind::Button
                   : keyword == "label" ? ControlKind::Label
                   : keyword == "pane"  ? ControlKind::Pane
                                        : ControlKind::Record;
    control.Name = name;
    control.Line = FLine;
    // A record starts with kind 0 as a placeholder; Finish insists on a kind line, so 0 enters the
    // skin only when it was written.
    control.Record.RecordKind = control.Kind == ControlKind::Button  ? rkButton
                                : control.Kind == ControlKind::Label ? rkLabel
                                : control.Kind == ControlKind::Pane  ? rkPane
                                                                     : 0;
    // Values a label keeps when its colour and font lines are left out. The other kinds start with
    // the defaults of TSkinControl.
    if (control.Kind == ControlKind::Label) {
      control.Record.Color = clBtnFace;
      control.Record.Font = TSkinFont{8, clWindowText, 0, "MS Sans Serif"};
    }
    FControls.push_back(std::move(control));
    FCurrent = &FControls.back();
    FContext = keyword + " \"" + name + "\"";
  }

  static bool ValidName(const std::string& name) {
    // Action lines use none for no control, so a control of that name could not be addressed. A
    // name cannot start with "@" either, which keeps @5 free for a plain index.
    if (name.empty() || name == "none") return false;
    if (!(ascii::IsLetter(name[0]) || name[0] == '_')) return false;
    for (char c : name)
      if (!(ascii::IsLetterOrDigit(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
  }

  // Stores one property in the current control. Each branch tests the key together with the kinds
  // that have it, so a known key on the wrong kind, such as glyph in a label, falls through to the
  // last branch just like a misspelt one.
  void Property(const std::string& key, const std::vector<Token>& tokens) {
    PendingControl& c = *FCurrent;
    TSkinControl& r = c.Record;
    const ControlKind kind = c.Kind;
    auto fits = [&](std::initializer_list<ControlKind> kinds) {
      for (ControlKind k : kinds)
        if (k == kind) return true;
      return false;
    };
    const std::string field = key;
    auto once = [&]() {
      // Called first in each branch, so a repeated key is refused before its value can overwrite
      // the earlier one.
      if (!c.Given.insert(key).second) Fail(field + ": given twice");
    };
    // Returns the single value of the line, or fails with the usage text if there is none or more
    // than one.
    auto one = [&](const char* usage) {
      if (tokens.size() < 2) FailIfMisreadColor();
      if (tokens.size() != 2) Fail(field + ": expected: " + usage);
      return tokens[1];
    };
    using K = ControlKind;
    if (key == "bounds" && fits({K::Button, K::Label, K::Pane})) {
      once();
      if (tokens.size() != 5) Fail("bounds: expected: bounds LEFT TOP WIDTH HEIGHT");
      static const char* const names[] = {"left", "top", "width", "height"};
      // The order must match both names and the grammar: bounds 10 20 100 30 sets Left 10, Top 20,
      // Width 100 and Height 30. Number holds each to 0 .. 65535, so the cast to 16 bits loses
      // nothing.
      uint16_t* targets[] = {&r.Left, &r.Top, &r.Width, &r.Height};
      for (int i = 0; i < 4; ++i)
        *targets[i] = static_cast<uint16_t>(Number(tokens[1 + i], 0, 65535, std::string("bounds: ") + names[i]));
    } else if (key == "caption" && fits({K::Button, K::Label})) {
      once();
      r.Caption = String(one("caption TEXT"), "caption");
    } else if (key == "text" && kind == K::Pane) {
      once();
      r.Caption = String(one("text \"NUMBER-PAGE\""), "text");
    } else if (key == "glyph" && kind == K::Button) {
      once();
      const Token t = one("glyph FILE (or: glyph none)");
      if (!(t.Kind == TokenKind::Word && t.Value == "none")) r.Glyph = Picture(t, "glyph: ");
    } else if (key == "glyphs" && kind == K::Button) {
      once();
      r.NumGlyphs = static_cast<uint8_t>(Number(one("glyphs COUNT"), 0, 255, "glyphs"));
    } else if (key == "flat" && kind == K::Button) {
      once();
      r.Flat = Flag(one("flat yes|no"), "flat");
    } else if (key == "noborder" && kind == K::Button) {
      once();
      r.NoBorder = Flag(one("noborder yes|no"), "noborder");
    } else if (key == "display" && kind == K::Button) {
      once();
      // The three words stand for 0, 1 and 2. Another byte value is accepted as a number, which is
      // also how FormatSkinDescription writes one.
      const Token t = one("display both|glyph|text");
      if (t.Value == "both") r.DisplayMode = 0;
      else if (t.Value == "glyph") r.DisplayMode = 1;
      else if (t.Value == "text") r.DisplayMode = 2;
      else r.DisplayMode = static_cast<uint8_t>(Number(t, 0, 255, "display (both, glyph, text or a number)"));
    } else if (key == "color" && kind == K::Label) {
      once();
      r.Color = Color(one("color COLOR"), "color");
    } else if (key == "transparent" && kind == K::Label) {
      once();
      r.Transparent = Flag(one("transparent yes|no"), "transparent");
    } else if (key == "font" && kind == K::Label) {
      once();
      r.Font.Name = String(one("font NAME"), "font");
    } else if (key == "font-size" && kind == K::Label) {
      once();
      r.Font.Size = static_cast<uint8_t>(Number(one("font-size POINTS"), 0, 255, "font-size"));
    } else if (key == "font-color" && kind == K::Label) {
      once();
      r.Font.Color = Color(one("font-color COLOR"), "font-color");
    } else if (key == "bold" && kind == K::Label) {
      once();
      r.Font.Bold = Flag(one("bold yes|no"), "bold");
    } else if (key == "kind" && kind == K::Record) {
      once();
      const int64_t v = Number(one("kind NUMBER"), 0, 255, "kind");
      // A record carries no fields, so letting these kinds in here would give a button, label or
      // pane whose bounds could not be set.
      if (v == rkButton || v == rkLabel || v == rkPane) Fail("kind: 1, 2 and 3 are written as button, label and pane");
      r.RecordKind = static_cast<uint8_t>(v);
    } else {
      Fail("\"" + key + "\" is not a property of a " + KindWord(kind));
    }
  }

  // Reads one action line into the pending table. PaneIndex encodes the verb: 0 is open, -1 is
  // close and any other number is the pane to load into.
  void Action(const std::vector<Token>& tokens) {
    if (FActions.size() >= static_cast<size_t>(SkinLimits::MaxActions))
      Fail("one action too many: a skin holds at most " + std::to_string(SkinLimits::MaxActions));
    const char* usage = "action CONTROL open PATH | action CONTROL load PANE PATH | action CONTROL close";
    if (tokens.size() < 3 || tokens[1].Kind != TokenKind::Word) Fail(std::string("expected: ") + usage);
    PendingAction a;
    a.Control = tokens[1].Value;
    a.Line = FLine;
    // Counts the actions accepted so far, so it is the place in the finished table as long as no
    // line fails.
    a.Number = static_cast<int>(FActions.size());
    const std::string& verb = tokens[2].Value;
    size_t next = 3;
    std::string path;
    if (verb == "open") {
      if (tokens.size() < 4) Fail("open: the path is missing");
      a.Action.PaneIndex = 0;
      path = Path(tokens[next++]);
    } else if (verb == "load") {
      if (tokens.size() < 5) Fail("load: expected: load PANE PATH");
      const int64_t pane = Number(tokens[next++], INT32_MIN, INT32_MAX, "load: pane");
      // These two values already mean open and close, so load must not produce them. Other
      // negative panes pass and are stored as they are.
      if (pane == 0 || pane == -1) Fail("load: pane " + std::to_string(pane) + " is written as " + (pane ? "close" : "open"));
      a.Action.PaneIndex = static_cast<int32_t>(pane);
      path = Path(tokens[next++]);
    } else if (verb == "close") {
      a.Action.PaneIndex = -1;
      // The path of close is optional, so the next token decides: the bare word tail leaves the
      // path empty, anything else is read as the path.
      if (tokens.size() > next && !(tokens[next].Kind == TokenKind::Word && tokens[next].Value == "tail"))
        path = Path(tokens[next++]);
    } else {
      Fail("\"" + verb + "\" is not an action (open, load or close)");
    }
    a.Action.SetPathText(path);
    if (tokens.size() > next) {
      // What may follow is exactly two tokens, the bare word tail and a hex string; a third word,
      // or a tail given as quoted text, is refused.
      if (!(tokens[next].Kind == TokenKind::Word && tokens[next].Value == "tail") || tokens.size() != next + 2 ||
          tokens[next + 1].Kind != TokenKind::Hex)
        Fail("unexpected words after the action (only: tail x\"HEX\")");
      const std::string& tail = tokens[next + 1].Value;
      // The 1 is the zero byte that ends the path. A path of 10 bytes puts the tail at offset 11
      // and leaves room for 245 bytes. This must be checked before the copy below, which would
      // otherwise run past the array.
      if (path.size() + 1 + tail.size() > a.Action.Path.size())
        Fail("tail: " + std::to_string(tail.size()) + " bytes do not fit after the path in 256 bytes");
      std::memcpy(a.Action.Path.data() + path.size() + 1, tail.data(), tail.size());
    }
    FActions.push_back(std::move(a));
  }

  // --- values ---

  int64_t Number(const Token& t, int64_t min, int64_t max, const std::string& field) const {
    // A quoted "12" is text and not a number, so it fails here with the same message as a word
    // that does not parse.
    const std::optional<int64_t> v = t.Kind == TokenKind::Word ? ParseNumber(t.Value) : std::nullopt;
    if (!v) Fail(field + ": \"" + t.Value + "\" is not a number");
    if (*v < min || *v > max)
      Fail(field + ": " + t.Value + " is out of range (" + std::to_string(min) + " .. " + std::to_string(max) + ")");
    return *v;
  }

  // Turns yes or true into 1 and no or false into 0. Other byte values are allowed as numbers and
  // kept, so a flag stored as 2 survives being written and read again.
  uint8_t Flag(const Token& t, const std::string& field) const {
    if (t.Kind == TokenKind::Word && (t.Value == "yes" || t.Value == "true")) return 1;
    if (t.Kind == TokenKind::Word && (t.Value == "no" || t.Value == "false")) return 0;
    return static_cast<uint8_t>(Number(t, 0, 255, field + " (yes, no or a byte value)"));
  }

  TColor Color(const Token& t, const std::string& field = "transcolor") const {
    const std::string& w = t.Value;
    if (t.Kind == TokenKind::Word) {
      if (IsColorWord(w)) {
        // Joins two hex digits into a byte. The first pair, red, goes into the lowest byte, so
        // #FF8000 becomes 0x000080FF. IsColorWord has vouched for the digits, so HexValue gives no
        // negative result here.
        const auto byte = [&](size_t at) { return ascii::HexValue(w[at]) << 4 | ascii::HexValue(w[at + 1]); };
        return byte(1) | byte(3) << 8 | byte(5) << 16;
      }
      TColor c;
      if (SystemColorFromName(w.c_str(), c)) return c;
      if (w == "clNone") return clNone;
      // Accepts signed and unsigned spellings of the same 32 bits: -1 and 0xFFFFFFFF give the same
      // colour. Anything below INT32_MIN would lose bits in the cast and is refused.
      if (const std::optional<int64_t> v = ParseNumber(w); v && *v >= INT32_MIN && *v <= 0xFFFFFFFFLL)
        return static_cast<TColor>(static_cast<uint32_t>(*v));
    }
    Fail(field + ": \"" + w + "\" is not a colour (#RRGGBB, a system colour name such as clBtnFace, or 0xHHHHHHHH)");
  }

  // A string of the skin: UTF-8 text converted to Windows-1251, or x"..." bytes as they are.
  std::string String(const Token& t, const std::string& field) const {
    std::string bytes = t.Value;
    if (t.Kind != TokenKind::Hex) {
      std::string offender;
      // The fit is tested before converting, so that the offending character can be named instead
      // of being lost in the conversion.
      if (!Utf8FitsCodePage(SkinCodePage, t.Value, &offender)) {
        char code[16] = "";
        const std::u16string wide = Utf8ToUtf16(offender);
        if (!wide.empty()) std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(wide[0]));
        Fail(field + ": the character \"" + offender + "\"" + code + " has no place in Windows-1251");
      }
      bytes = Utf8ToCodePage(SkinCodePage, t.Value);
    }
    // The limit counts converted bytes, not those of the source file: 200 Cyrillic letters take
    // 400 bytes in UTF-8 but 200 here, and fit.
    if (bytes.size() > static_cast<size_t>(SkinLimits::MaxString))
      Fail(field + ": " + std::to_string(bytes.size()) + " bytes in Windows-1251; at most 255 fit");
    return bytes;
  }

  std::string Path(const Token& t) const {
    std::string bytes = String(t, "path");
    // The path ends at its first zero byte and what follows counts as tail, so a zero from a hex
    // string would cut the path short. String has already held it to 255 bytes, which leaves room
    // for the terminator.
    if (bytes.find('\0') != std::string::npos) Fail("path: a path cannot hold a zero byte");
    return bytes;
  }

  std::vector<uint8_t> Picture(const Token& t, const std::string& field = "") const {
    if (t.Kind == TokenKind::Hex) Fail(field + "a picture is named by its file, not by bytes");
    try {
      // The loader gets the name as written in UTF-8. Whatever standard exception it throws
      // becomes a fault of this line, with the property and file name in front, so one unreadable
      // picture does not stop the reading.
      return FLoadPicture(t.Value);
    } catch (const std::exception& e) {
      Fail(field + t.Value + ": " + e.what());
    }
  }

  // --- the whole skin ---

  void Finish() {
    FContext.clear();
    const std::string at = FFileName + ":" + std::to_string(FLine) + ": ";
    if (!FPictureGiven) Note(FLine, at + "the skin names no picture (write: picture FILE, or: picture none)");
    if (!FTransColorGiven) Note(FLine, at + "the skin gives no transparent colour (write: transcolor #RRGGBB)");
    // Adds up the length of the drag-area text, starting from its fixed beginning, to see whether
    // the controls still fit its limit.
    size_t captionRegion = std::strlen(InitialCaptionRegion);
    bool dragAreaFull = false;
    for (const PendingControl& c : FControls) {
      const std::string context = std::string(KindWord(c.Kind)) + " \"" + c.Name + "\"";
      if (c.Kind != ControlKind::Record && !c.Given.count("bounds")) FailAt(c.Line, context, "bounds are missing");
      if (c.Kind == ControlKind::Record && !c.Given.count("kind")) FailAt(c.Line, context, "kind is missing");
      const TSkinControl& r = c.Record;
      if (r.ExcludedFromCaption()) {
        // The sums are done in int, so a control at 65535 with width 65535 gives 131070 and does
        // not wrap at 16 bits.
        captionRegion += CaptionExclusion(r.Left, r.Top, r.Left + r.Width, r.Top + r.Height).size();
        if (captionRegion > static_cast<size_t>(SkinLimits::MaxCaptionRegionText) && !dragAreaFull) {
          FailAt(c.Line, context,
                 "one button or pane too many: the drag-area text grows beyond 1023 characters "
                 "(about forty buttons and panes fit)");
          // The text only grows, so each later excluded control would exceed the limit too; just
          // the first one over it is reported.
          dragAreaFull = true;
        }
      }
      // Added even when a fault was noted for it, because leaving one out would shift the indices
      // held in FNames.
      FSkin.Controls.push_back(r);
    }
    for (PendingAction& a : FActions) {
      const std::string context = "action " + std::to_string(a.Number);
      if (a.Control == "none") {
        a.Action.ControlIndex = -1;
      } else if (a.Control.size() > 1 && a.Control[0] == '@') {
        const std::optional<int64_t> v = ParseNumber(a.Control.substr(1));
        // ParseNumber lets values up to 0xFFFFFFFF through, so the range of the 32-bit field is
        // tested here. The index is not compared with the number of controls: an action that
        // points outside the table can be described, as in @99.
        if (!v || *v < INT32_MIN || *v > INT32_MAX) {
          FailAt(a.Line, context, "\"" + a.Control + "\" is not a control index");
          continue;
        }
        a.Action.ControlIndex = static_cast<int32_t>(*v);
      } else {
        const auto found = FNames.find(a.Control);
        if (found == FNames.end()) {
          FailAt(a.Line, context, "no control is named \"" + a.Control + "\"" + NearName(a.Control));
          continue;
        }
        a.Action.ControlIndex = static_cast<int32_t>(found->second.first);
      }
      FSkin.Actions.push_back(a.Action);
    }
  }

  // "; did you mean "go"?" for a control name that is one or two letters off a control's name.
  std::string NearName(const std::string& name) const {
    // Short names allow one wrong letter and names of six or more two, since two changes could
    // turn a short name into almost any other. The first name within the limit in map order is
    // offered, not necessarily the closest.
    const size_t limit = name.size() >= 6 ? 2 : 1;
    for (const auto& [known, where] : FNames)
      if (EditDistance(name, known, limit) <= limit) return "; did you mean \"" + known + "\"?";
    return {};
  }

  std::string FFileName;
  // A reference, not a copy: the caller's loader must outlive the parser.
  const TPictureLoader& FLoadPicture;
  int FLine = 0;
  std::string FLineText;  // the line being read
  std::string FContext;
  TSkinFile FSkin;
  bool FPictureGiven = false;
  bool FTransColorGiven = false;
  std::vector<PendingControl> FControls;  // reserved: FCurrent points into it
  PendingControl* FCurrent = nullptr;
  std::map<std::string, std::pair<size_t, int>> FNames;  // name -> record index, line
  std::vector<PendingAction> FActions;
  bool FSkipProperties = false;
  std::vector<std::pair<int, std::string>> FErrors;  // line, message
};

// --- writing ---

std::string Quote(const std::string& utf8) {
  // The reverse of the escape in Tokenize: say "hi" is written as "say ""hi""".
  std::string out = "\"";
  for (char c : utf8) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string HexString(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "x\"";
  // Unsigned, so that bytes from 0x80 up give a valid index into digits: 0xE9 is written as E9.
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out + "\"";
}

// Windows-1251 bytes as the description writes them: quoted text when the text converts back to
// exactly these bytes and holds no control characters, else hex bytes.
std::string FormatString(const std::string& bytes) {
  for (unsigned char b : bytes)
    if (b < 0x20 || b == 0x7F) return HexString(bytes);
  const std::string utf8 = CodePageToUtf8(SkinCodePage, bytes);
  // The way back is tested, not assumed: if the text does not convert to exactly the same bytes,
  // hex is written, which the reader takes unchanged.
  if (!Utf8FitsCodePage(SkinCodePage, utf8) || Utf8ToCodePage(SkinCodePage, utf8) != bytes) return HexString(bytes);
  return Quote(utf8);
}

// Chooses the spelling by the top byte. When it is zero the value is plain RGB and is written
// lowest byte first, so 0x000080FF gives #FF8000; otherwise a system colour name, clNone or the
// raw 32 bits in hex. Color reads all four forms.
std::string FormatColor(TColor color) {
  const auto u = static_cast<uint32_t>(color);
  char text[16];
  if ((u & 0xFF000000u) == 0) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
    return text;
  }
  if (const char* name = SystemColorName(color)) return name;
  if (color == clNone) return "clNone";
  std::snprintf(text, sizeof text, "0x%08X", u);
  return text;
}

// Values other than 0 and 1 are written as numbers, which Flag reads back to the same byte.
std::string FormatFlag(uint8_t v) { return v == 0 ? "no" : v == 1 ? "yes" : std::to_string(v); }

std::string FormatPicturePath(const std::string& name) { return name.empty() ? "none" : Quote(name); }

}  // namespace

// The file name serves only as the prefix of messages; the text itself is passed in. The loader is
// called while lines are read, so pictures may have been loaded even when the call ends with an
// exception.
TSkinFile ParseSkinDescription(const std::string& text, const std::string& fileName, const TPictureLoader& loadPicture) {
  DescriptionParser parser(fileName, loadPicture);
  return parser.Parse(text);
}

// Builds a name from the kind and the place in the table, for instance button0 or label3. The
// index makes it unique within a skin, and the result passes ValidName. The index must lie inside
// Controls.
std::string ControlName(const TSkinFile& skin, size_t index) {
  const uint8_t kind = skin.Controls[index].RecordKind;
  const char* word = kind == rkButton ? "button" : kind == rkLabel ? "label" : kind == rkPane ? "pane" : "record";
  return word + std::to_string(index);
}

TPictureNames DefaultPictureNames(const TSkinFile& skin) {
  TPictureNames names;
  if (!skin.Picture.empty()) names.Window = "window.bmp";
  for (size_t i = 0; i < skin.Controls.size(); ++i) {
    const TSkinControl& c = skin.Controls[i];
    // Every control gets an entry, empty where there is no glyph, so that Glyphs can be indexed by
    // control number.
    names.Glyphs.push_back(c.RecordKind == rkButton && !c.Glyph.empty() ? ControlName(skin, i) + ".bmp" : "");
  }
  return names;
}

// Writes the controls in table order and then the actions, so reading the text again gives every
// control its old index. The pictures appear only by the names passed in; their bytes are for the
// caller to store.
std::string FormatSkinDescription(const TSkinFile& skin, const TPictureNames& pictures) {
  std::string out = "picture " + FormatPicturePath(pictures.Window) + "\n";
  out += "transcolor " + FormatColor(skin.TransColor) + "\n";
  for (size_t i = 0; i < skin.Controls.size(); ++i) {
    const TSkinControl& c = skin.Controls[i];
    const std::string name = ControlName(skin, i);
    out += "\n";
    auto bounds = [&] {
      out += "  bounds " + std::to_string(c.Left) + " " + std::to_string(c.Top) + " " + std::to_string(c.Width) + " " +
             std::to_string(c.Height) + "\n";
    };
    switch (c.RecordKind) {
      case rkButton:
        out += "button " + name + "\n";
        out += "  caption " + FormatString(c.Caption) + "\n";
        bounds();
        // A list shorter than the controls is allowed: a button without an entry is written with
        // glyph none.
        out += "  glyph " + FormatPicturePath(i < pictures.Glyphs.size() ? pictures.Glyphs[i] : "") + "\n";
        out += "  glyphs " + std::to_string(c.NumGlyphs) + "\n";
        out += "  flat " + FormatFlag(c.Flat) + "\n";
        out += "  noborder " + FormatFlag(c.NoBorder) + "\n";
        out += "  display " +
               std::string(c.DisplayMode == 0   ? "both"
                           : c.DisplayMode == 1 ? "glyph"
                           : c.DisplayMode == 2 ? "text"
                                                : std::to_string(c.DisplayMode)) +
               "\n";
        break;
      case rkLabel:
        out += "label " + name + "\n";
        out += "  caption " + FormatString(c.Caption) + "\n";
        bounds();
        out += "  color " + FormatColor(c.Color) + "\n";
        out += "  transparent " + FormatFlag(c.Transparent) + "\n";
        out += "  font " + FormatString(c.Font.Name) + "\n";
        out += "  font-size " + std::to_string(c.Font.Size) + "\n";
        out += "  font-color " + FormatColor(c.Font.Color) + "\n";
        out += "  bold " + FormatFlag(c.Font.Bold) + "\n";
        break;
      case rkPane:
        out += "pane " + name + "\n";
        out += "  text " + FormatString(c.Caption) + "\n";
        bounds();
        break;
      default:
        out += "# a record of a kind the launcher does not know: it has no fields and creates nothing\n";
        out += "record " + name + "\n";
        out += "  kind " + std::to_string(c.RecordKind) + "\n";
        break;
    }
  }
  if (!skin.Actions.empty()) out += "\n";
  for (size_t i = 0; i < skin.Actions.size(); ++i) {
    const TLaunchAction& a = skin.Actions[i];
    // A path without a terminator has no spelling in the grammar, which takes at most 255 bytes,
    // so it is refused here rather than written as text that could not be read back.
    if (a.PathText().size() >= a.Path.size())
      throw ESkinError("action " + std::to_string(i) + ": the path fills all 256 bytes without a terminator (at most 255 bytes fit)");
    std::string control;
    // An index inside the table is written as the generated name, -1 as none, and anything else as
    // a raw index such as @99, which Finish turns back into the same number.
    if (a.ControlIndex == -1) control = "none";
    else if (a.ControlIndex >= 0 && static_cast<size_t>(a.ControlIndex) < skin.Controls.size())
      control = ControlName(skin, static_cast<size_t>(a.ControlIndex));
    else control = "@" + std::to_string(a.ControlIndex);
    const std::string path = a.PathText();
    out += "action " + control;
    // The reverse of the verb encoding in Action. An empty path is left out after close but
    // written as an empty string after open and load, where the reader demands a path.
    if (a.PaneIndex == 0) out += " open " + FormatString(path);
    else if (a.PaneIndex == -1) out += " close" + (path.empty() ? std::string() : " " + FormatString(path));
    else out += " load " + std::to_string(a.PaneIndex) + " " + FormatString(path);
    // Bytes after the terminator are kept so that the file is rebuilt exactly.
    size_t tailEnd = a.Path.size();
    while (tailEnd > path.size() + 1 && a.Path[tailEnd - 1] == '\0') --tailEnd;
    // Zero bytes at the end of the array are dropped, those inside the tail are kept. With path
    // a.exe, its terminator at offset 5, a zero at 6, Z at 7 and zeros after that, tailEnd is 8
    // and the line ends in tail x"005A".
    if (tailEnd > path.size() + 1) out += " tail " + HexString(std::string(a.Path.data() + path.size() + 1, a.Path.data() + tailEnd));
    out += "\n";
  }
  return out;
}

#include "html/reading/scanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "html/reading/entities.h"
#include "html/reading/id_name_list.h"
#include "html/reading/parse_error.h"
#include "html/reading/tag_table.h"
#include "html/reading/wide_strings.h"
#include "platform/ascii.h"
#include "platform/codepages.h"

namespace {

constexpr unsigned char kCR = 13;
constexpr unsigned char kLF = 10;
constexpr unsigned char kTab = 9;
constexpr size_t kProgressStep = 4096;
constexpr size_t kMaxTagName = 255;
constexpr size_t kMaxEntityName = 11;
constexpr size_t kTextAreaPiece = 100;
constexpr const char* kOpenComment = "Open Comment at End of HTML File";
// A handler whose text always holds another directive would never let the document advance.
constexpr int kMaxIncludesWithoutProgress = 1000;

// A run of text longer than this many bytes is handed on in pieces (each a text symbol of its
// own, read on into the same text), so reading a page's one long word holds a piece at a time.
constexpr int kTextPieceBytes = 1 << 16;

// Bytes a text run collects as they are: not a control byte up to LF, CR, space, "&" or "<".
bool IsPlainTextByte(unsigned char c) { return c > 10 && c != kCR && c != ' ' && c != '&' && c != '<'; }

// Pages often give lengths in attributes with the pixel unit of style sheets ("30px"): the number
// before it counts.
std::string_view WithoutPixelUnit(std::string_view text) {
  if (text.size() > 2 && ascii::EqualsNoCase(text.substr(text.size() - 2), "px") && ascii::IsDigit(text[text.size() - 3]))
    text.remove_suffix(2);
  return text;
}

// A decimal real number written as a whole ("12", "-3.5", ".5", "1e3"), rounded to the nearest
// integer with ties to even and held within 32 bits.
bool ConvertNumber(std::string_view text, int32_t& value) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && ascii::IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && ascii::IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && ascii::IsDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != text.size()) return false;
  std::string_view number = text;
  if (number[0] == '+') number.remove_prefix(1);
  double d = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), d);
  if (result.ec == std::errc::result_out_of_range) d = number[0] == '-' ? -1e300 : 1e300;
  else if (result.ec != std::errc()) return false;
  d = std::nearbyint(d);
  if (d > std::numeric_limits<int32_t>::max()) d = std::numeric_limits<int32_t>::max();
  if (d < std::numeric_limits<int32_t>::min()) d = std::numeric_limits<int32_t>::min();
  value = static_cast<int32_t>(d);
  return true;
}

// Past the last character there is no character: a reference's digits stop growing the value
// there, so a number of any length stays above it instead of wrapping round to a small one.
constexpr uint32_t kPastLastCharacter = 0x110000;
uint32_t AddDigit(uint32_t value, uint32_t base, uint32_t digit) {
  return std::min<uint32_t>(value * base + digit, kPastLastCharacter);
}

// The character a reference's value names: none (U+FFFD) past the last character or for a
// surrogate half.
char32_t ReferencedCharacter(uint32_t n) {
  if (n >= kPastLastCharacter || (n >= 0xD800 && n <= 0xDFFF)) return 0xFFFD;
  return static_cast<char32_t>(n);
}

// Tab, line feed, form feed and carriage return given by number are white space, read as a space.
bool IsWhiteSpaceReference(char32_t value) { return value == 9 || value == 10 || value == 12 || value == 13; }

// A character as 16-bit units: one, or a surrogate pair beyond U+FFFF.
std::u16string Utf16Units(char32_t value) {
  if (value <= 0xFFFF) return std::u16string(1, static_cast<char16_t>(value));
  return {static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF))};
}

// A byte of a character reference stands for a character of the page's code page only where
// the code page has one-byte characters above 127.
bool ByteIsCharacter(uint32_t n, int codePage) { return n < 128 || IsSingleByteCodePage(codePage); }

// A zero byte would end the reading (it marks the end of input): it shows as the replacement
// character in a UTF-8 page, as "?" (as control characters do) in any other, and the page goes on.
void ReplaceNulBytes(std::string& text, bool utf8) {
  if (text.find('\0') == std::string::npos) return;
  std::string replaced;
  replaced.reserve(text.size());
  for (const char c : text) {
    if (c != '\0') replaced += c;
    else replaced += utf8 ? "\xEF\xBF\xBD" : "?";
  }
  text = std::move(replaced);
}

}  // namespace

void THtmlScanner::StartDocument(std::string text, uint8_t charSet, int codePage) {
  // A UTF-16 page is read as the UTF-8 of its text: its own bytes hold zeros.
  std::optional<std::string> utf16 = Utf16PageAsUtf8(text);
  if (utf16) text = std::move(*utf16);
  ReplaceNulBytes(text, utf16 || text.compare(0, 3, "\xEF\xBB\xBF") == 0 || codePage == CP_UTF8);
  FDocText = std::move(text);
  CharSet = charSet;
  CodePage = codePage;
  FDocConverted = false;
  FDecimalReferences = DecimalReferences::PageBytes;
  FDocStart = 0;
  if (utf16) {
    AssignUTF8(CharSet, CodePage);
    FDocConverted = true;
  } else if (FDocText.size() > 3 && FDocText.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    AssignUTF8(CharSet, CodePage);
    FDocStart = 3;
  } else if (HasIso2022JpEscape(FDocText)) {
    FDocText = Iso2022JpToShiftJis(FDocText);
    FDocConverted = true;
    AssignCharSet(SHIFTJIS_CHARSET, CharSet, CodePage);
  }
  Rewind();
}

void THtmlScanner::StopReading() {
  FDocCursor = FDocText.size();
  FIncText.clear();
  FIncCursor = 0;
  FSource = Source::Document;
  FCurChar = FUpChar = 0;
  TextToken.Clear();
  CurrentSym = EofSy;
}

void THtmlScanner::Rewind() {
  FDocCursor = FDocStart;
  FCountingPass = false;
  FIncText.clear();
  FIncCursor = 0;
  FSource = Source::Document;
  FSourcePos = -1;
  FCurChar = FUpChar = 0;
  FLineEnd = LineEnd::None;
  FInsideComment = false;
  FCommentsOff = false;
  CurrentSym = EofSy;
  TagAttributes.Clear();
  TextToken.Clear();
  FIncludeCursorMark = static_cast<size_t>(-1);
  FIncludesWithoutProgress = 0;
}

void THtmlScanner::ConvertEucJpToShiftJis() {
  if (FDocConverted) return;
  FDocText = EucJpToShiftJis(FDocText);  // same length, so the cursor keeps its place
  FDocConverted = true;
}

void THtmlScanner::ReportProgress() {
  if (!Progress || FCountingPass || FDocText.empty()) return;
  const int64_t done = static_cast<int64_t>(FDocCursor);
  Progress->htProgress(static_cast<int>(ProgressShare * done / static_cast<int64_t>(FDocText.size())));
}

inline unsigned char THtmlScanner::TakeByte() {
  if (FSource == Source::Include) {
    if (FIncCursor < FIncText.size()) return static_cast<unsigned char>(FIncText[FIncCursor++]);
    FIncText.clear();
    FIncCursor = 0;
    FSource = Source::Document;
  }
  if (FDocCursor < FDocText.size()) {
    const unsigned char c = static_cast<unsigned char>(FDocText[FDocCursor++]);
    ++FSourcePos;
    if (FDocCursor % kProgressStep == 0) ReportProgress();
    return c;
  }
  return 0;
}

inline unsigned char THtmlScanner::PeekByte() const {
  if (FSource == Source::Include && FIncCursor < FIncText.size())
    return static_cast<unsigned char>(FIncText[FIncCursor]);
  if (FDocCursor < FDocText.size()) return static_cast<unsigned char>(FDocText[FDocCursor]);
  return 0;
}

void THtmlScanner::StepChar() {
  unsigned char c = TakeByte();
  if ((c == kLF && FLineEnd == LineEnd::AfterCR) || (c == kCR && FLineEnd == LineEnd::AfterLF)) c = TakeByte();
  if (c == kLF) {
    FLineEnd = LineEnd::AfterLF;
    c = kCR;
  } else if (c == kCR) {
    FLineEnd = LineEnd::AfterCR;
  } else {
    FLineEnd = LineEnd::None;
    if (c == kTab) c = ' ';
  }
  FCurChar = c;
  FUpChar = ascii::ToUpper(c);
  if (c == 0 && FInsideComment) throw EParseError(kOpenComment);
}

void THtmlScanner::SetCurChar(unsigned char c) {
  FCurChar = c;
  FUpChar = ascii::ToUpper(c);
}

void THtmlScanner::NextChar() {
  // Most characters are ordinary bytes of the document: no line end, tab, "<", progress
  // boundary or end of input.
  if (FSource == Source::Document && FDocCursor + 1 < FDocText.size() && (FDocCursor + 1) % kProgressStep != 0) {
    const unsigned char c = static_cast<unsigned char>(FDocText[FDocCursor]);
    if (c > kCR || (c > kLF && c != kCR)) {
      if (c != '<') {
        ++FDocCursor;
        ++FSourcePos;
        FLineEnd = LineEnd::None;
        FCurChar = c;
        FUpChar = ascii::ToUpper(c);
        return;
      }
    }
  }
  NextCharSlow();
}

void THtmlScanner::NextCharSlow() {
  for (;;) {
    StepChar();
    if (FUpChar != '<' || FCommentsOff || (PeekByte() != '!' && PeekByte() != '?')) return;
    StepChar();  // the "!", or the "?" of a processing instruction such as <?xml ...?>, read to its ">"
    const bool instruction = FUpChar == '?';
    FInsideComment = true;
    StepChar();
    if (FUpChar == '-' && !instruction) {
      StepChar();
      if (FUpChar == '-') {
        StepChar();
        if (IncludeEvent && FUpChar == '#') DoInclude();
        else SkipCommentBody();
        continue;
      }
    }
    while (FUpChar != '>') {  // a declaration such as <!DOCTYPE ...>
      if (FUpChar == 0) throw EParseError(kOpenComment);
      StepChar();
    }
    FInsideComment = false;
  }
}

void THtmlScanner::SkipCommentBody() {
  for (;;) {
    while (FUpChar != '-') {
      if (FUpChar == 0) throw EParseError(kOpenComment);
      StepChar();
    }
    StepChar();
    if (FUpChar != '-') continue;
    while (FUpChar == '-') StepChar();
    while (FUpChar == ' ' || FUpChar == kCR) StepChar();
    if (FUpChar == '!') StepChar();
    if (FUpChar == '>') break;
  }
  FInsideComment = false;
}

void THtmlScanner::SkipDirectiveBlanks() {
  while (FUpChar == ' ' || FUpChar == kCR) StepChar();
}

void THtmlScanner::DoInclude() {
  // The text token being filled is set aside while the directive is read.
  std::swap(TextToken, FSetAsideToken);
  TextToken.Clear();
  StepChar();  // past "#"
  std::string command;
  while (ascii::IsDigit(FUpChar) || ascii::IsLetter(FUpChar) || FUpChar == '_') {
    command += static_cast<char>(FCurChar);
    StepChar();
  }
  std::vector<std::string> params;
  for (;;) {
    SkipDirectiveBlanks();
    if (!ascii::IsLetter(FUpChar)) break;
    std::string line;
    while (ascii::IsDigit(FUpChar) || ascii::IsLetter(FUpChar) || FUpChar == '_') {
      line += static_cast<char>(FCurChar);
      StepChar();
    }
    SkipDirectiveBlanks();
    line += '=';
    if (FUpChar == '=') {
      StepChar();
      SkipDirectiveBlanks();
      if (FUpChar == '"' || FUpChar == '\'') {
        const unsigned char quote = FUpChar;
        StepChar();
        while (FUpChar != quote && FUpChar != 0) {
          if (FCurChar == kCR) {
            line += ' ';
            StepChar();
          } else if (FCurChar == '&') {
            line += ReadEntityText(CP_ACP);
            FInsideComment = true;  // a comment met while reading the reference has ended
          } else {
            line += static_cast<char>(FCurChar);
            StepChar();
          }
        }
        if (FUpChar == quote) StepChar();
      } else {
        while (FUpChar != 0 && FUpChar != ' ' && FUpChar != kCR && FUpChar != '-' && FUpChar != '>') {
          line += static_cast<char>(FCurChar);
          StepChar();
        }
      }
    }
    params.push_back(std::move(line));
  }
  SkipCommentBody();
  std::swap(TextToken, FSetAsideToken);

  if (FDocCursor == FIncludeCursorMark) {
    if (++FIncludesWithoutProgress > kMaxIncludesWithoutProgress) return;
  } else {
    FIncludeCursorMark = FDocCursor;
    FIncludesWithoutProgress = 0;
  }
  std::string iString;
  IncludeEvent(IncludeSender, command, std::move(params), iString);
  if (iString.empty()) return;
  ReplaceNulBytes(iString, CodePage == CP_UTF8);
  // The unread rest is copied only for an include that brings text: a directive that brings
  // none costs nothing however much include text follows it.
  if (FSource == Source::Include) iString.append(FIncText, FIncCursor);
  FSource = Source::Include;
  FIncText = std::move(iString);
  FIncCursor = 0;
}

void THtmlScanner::SkipBlanks() {
  while (FCurChar == ' ' || FCurChar == kCR) NextChar();
}

void THtmlScanner::ReadNextSymbol() {
  TextToken.Clear();
  if (FCurChar == 0) {
    CurrentSym = EofSy;
    return;
  }
  if (FUpChar == '<') {
    GetTag();
    return;
  }
  if (!GetText()) throw EParseError("Not an HTML or Text document");
}

void THtmlScanner::GetTag() {
  TagStart = FSourcePos;
  NextChar();
  TagKind kind = TagKind::Start;
  if (FUpChar == '/') {
    NextChar();
    kind = TagKind::End;
  } else if (!ascii::IsLetter(FUpChar)) {
    CurrentSym = TextSy;
    TextToken.AddUnicodeChar(u'<', TagStart);
    return;
  }
  CurrentSym = CommandSy;
  std::string name;
  while (ascii::IsDigit(FUpChar) || ascii::IsLetter(FUpChar)) {
    if (name.size() < kMaxTagName) name += static_cast<char>(FUpChar);
    NextChar();
    if (name == "H" && FUpChar >= '1' && FUpChar <= '6') break;
  }
  CurrentSym = LookUpTag(name, kind);
  SkipBlanks();
  HeadingLevel = 0;
  if ((CurrentSym == HeadingSy || CurrentSym == HeadingEndSy) && FUpChar >= '1' && FUpChar <= '6') {
    HeadingLevel = FUpChar - '0';
    NextChar();
  }
  TagAttributes.Clear();
  TAttribute attribute;
  while (GetAttribute(attribute)) TagAttributes.Add(std::move(attribute));
  while (FUpChar != '>' && FUpChar != 0) NextChar();
  // The content readers of SCRIPT and STYLE start at the ">".
  if (CurrentSym != ScriptSy && CurrentSym != StyleSy) NextChar();
}

bool THtmlScanner::GetAttribute(TAttribute& attribute) {
  SkipBlanks();
  if (!ascii::IsLetter(FUpChar)) return false;
  attribute = TAttribute();
  while (FUpChar == '-' || ascii::IsDigit(FUpChar) || ascii::IsLetter(FUpChar)) {
    attribute.Name += static_cast<char>(FUpChar);
    NextChar();
  }
  attribute.Sym = LookUpAttribute(attribute.Name);
  SkipBlanks();
  attribute.Value = attribute.Sym == BorderSy ? 1 : 0;
  if (FUpChar != '=') return true;
  NextChar();
  SkipBlanks();
  std::string& text = attribute.Text;
  if (FUpChar == '"' || FUpChar == '\'') {
    const unsigned char quote = FUpChar;
    NextChar();
    while (FUpChar != quote && FUpChar != 0) {
      if (FCurChar == kCR) {
        NextChar();  // line breaks inside quoted values vanish
      } else if (FCurChar == '&') {
        text += ReadEntityText(CodePage);
      } else {
        text += static_cast<char>(FCurChar);
        NextChar();
      }
    }
    if (FUpChar == quote) NextChar();
    std::string_view trimmed = ascii::Trim(text);
    if (!trimmed.empty() && trimmed.find('%') == trimmed.size() - 1) trimmed.remove_suffix(1);
    int32_t value = 0;
    const bool numeric = !trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-' || trimmed[0] == '.' ||
                                              ascii::IsDigit(trimmed[0]));
    attribute.Value = numeric && ConvertNumber(WithoutPixelUnit(trimmed), value) ? value : 0;
  } else if (FUpChar == '+' || FUpChar == '-' || ascii::IsDigit(FUpChar)) {
    if (FUpChar == '+' || FUpChar == '-') {
      text += static_cast<char>(FCurChar);
      NextChar();
    }
    while (FUpChar != 0 && FUpChar != ' ' && FUpChar != kCR && FUpChar != '%' && FUpChar != '>') {
      if (FCurChar == '&') {
        text += ReadEntityText(CodePage);
      } else {
        text += static_cast<char>(FCurChar);
        NextChar();
      }
    }
    SkipBlanks();
    int32_t value = 0;
    attribute.Value = ConvertNumber(WithoutPixelUnit(text), value) ? value : 0;
    if (FCurChar == '%') {
      text += '%';
      NextChar();
    }
  } else {
    while (FUpChar != 0 && FUpChar != ' ' && FUpChar != kCR && FUpChar != '>') {
      if (FCurChar == '&') {
        text += ReadEntityText(CodePage);
      } else {
        text += static_cast<char>(FCurChar);
        NextChar();
      }
    }
  }
  if (attribute.Sym == IDSy && !text.empty() && IDNames && !FCountingPass) IDNames->AddChPosObject(text, FSourcePos);
  return true;
}

// Whether the text collected so far may end before the current byte: it is a piece's worth, and
// the byte starts a character (a piece never splits one; pages in a double-byte code page, whose
// second bytes look like letters, are not cut).
bool THtmlScanner::TextPieceFull() const {
  if (FTextChars.GetSize() < kTextPieceBytes) return false;
  if (CodePage == CP_UTF8) return FCurChar < 0x80 || FCurChar >= 0xC0;
  return IsSingleByteCodePage(CodePage);
}

bool THtmlScanner::GetText() {
  CurrentSym = TextSy;
  if (FCurChar < 9 || FCurChar == '<') return false;
  FTextChars.Clear();
  bool full = false;
  while (!full && FCurChar > 8 && FCurChar != '<') {
    if (FCurChar == '&') ReadTextEntities();
    for (;;) {
      if (FCurChar == ' ' || FCurChar == kCR) {
        FTextChars.Add(' ', FSourcePos);
        do NextChar();
        while (FCurChar == ' ' || FCurChar == kCR);
      }
      while (IsPlainTextByte(FCurChar)) {
        FTextChars.Add(static_cast<char>(FCurChar), FSourcePos);
        if (FSource == Source::Document) {
          // The bytes that follow and need no pairing, comment or reference handling are taken
          // straight from the document, stopping before a progress boundary.
          const size_t start = FDocCursor;
          size_t end = start;
          const size_t limit = std::min(FDocText.size(), (start / kProgressStep + 1) * kProgressStep - 1);
          const auto* d = reinterpret_cast<const unsigned char*>(FDocText.data());
          while (end < limit) {
            if (IsPlainTextByte(d[end])) {
              ++end;
            } else if (d[end] == ' ' && end + 1 < limit && IsPlainTextByte(d[end + 1])) {
              end += 2;  // a single space between words reads as itself
            } else {
              break;
            }
          }
          if (end > start) {
            FTextChars.AddRun(FDocText.data() + start, end - start, FSourcePos + 1);
            FSourcePos += static_cast<int32_t>(end - start);
            FDocCursor = end;
            FLineEnd = LineEnd::None;
          }
        }
        NextChar();
        if ((full = TextPieceFull())) break;
      }
      if (full || FCurChar <= 8 || FCurChar == '&' || FCurChar == '<') break;
    }
    TextToken.AddString(FTextChars, CodePage);
    FTextChars.Clear();
  }
  return true;
}

void THtmlScanner::EmitCharacter(uint32_t n, int32_t pos, ReferenceValue kind) {
  const char32_t value = ReferencedCharacter(n);
  if (IsWhiteSpaceReference(value)) {
    FEntityChars.Add(' ', pos);
  } else if (value < 32) {
    FEntityChars.Add('?', pos);
  } else if (value >= 256 || kind == ReferenceValue::Unicode || !ByteIsCharacter(n, CodePage)) {
    TextToken.AddString(FEntityChars, CodePage);
    FEntityChars.Clear();
    for (const char16_t unit : Utf16Units(value)) TextToken.AddUnicodeChar(unit, pos);
  } else {
    FEntityChars.Add(static_cast<char>(n), pos);
  }
}

void THtmlScanner::ReadTextEntities() {
  FEntityChars.Clear();
  while (FCurChar == '&') {
    const int32_t ampPos = FSourcePos;
    NextChar();
    if (FUpChar == '#') {
      const int32_t hashPos = FSourcePos;
      NextChar();
      if (FUpChar == 'X') {
        const unsigned char x = FCurChar;
        const int32_t xPos = FSourcePos;
        NextChar();
        if (ascii::IsHexDigit(FUpChar)) {
          uint32_t n = 0;
          while (ascii::IsHexDigit(FUpChar)) {
            n = AddDigit(n, 16, ascii::HexValue(FUpChar));
            NextChar();
          }
          EmitCharacter(n, ampPos, ReferenceValue::PageByte);
          if (FCurChar == ';') NextChar();
        } else {
          FEntityChars.Add('&', ampPos);
          FEntityChars.Add('#', hashPos);
          FEntityChars.Add(static_cast<char>(x), xPos);
        }
      } else if (ascii::IsDigit(FUpChar)) {
        uint32_t n = 0;
        while (ascii::IsDigit(FUpChar)) {
          n = AddDigit(n, 10, static_cast<uint32_t>(FUpChar - '0'));
          NextChar();
        }
        EmitCharacter(n, ampPos, FDecimalReferences == DecimalReferences::Unicode ? ReferenceValue::Unicode : ReferenceValue::PageByte);
        if (FCurChar == ';') NextChar();
      } else {
        FEntityChars.Add('&', ampPos);
        FEntityChars.Add('#', hashPos);
      }
      continue;
    }
    // A name: the first character whatever it is (but never the end of input, a tag or a line
    // end), then letters and digits.
    char name[kMaxEntityName];
    int32_t positions[kMaxEntityName];
    size_t length = 0;
    if (FCurChar != 0 && FCurChar != '<' && FCurChar != kCR) {
      name[length] = static_cast<char>(FCurChar);
      positions[length++] = FSourcePos;
      NextChar();
      while (length < kMaxEntityName && (ascii::IsDigit(FUpChar) || ascii::IsLetter(FUpChar))) {
        name[length] = static_cast<char>(FCurChar);
        positions[length++] = FSourcePos;
        NextChar();
      }
    }
    char16_t code = 0;
    if (LookUpEntity(std::string_view(name, length), code)) {
      EmitCharacter(code, ampPos, ReferenceValue::Unicode);
      if (FCurChar == ';') NextChar();
    } else {
      FEntityChars.Add('&', ampPos);
      for (size_t i = 0; i < length; ++i) FEntityChars.Add(name[i], positions[i]);
    }
  }
  TextToken.AddString(FEntityChars, CodePage);
  FEntityChars.Clear();
}

std::string THtmlScanner::ReadEntityText(int codePage) {
  std::string consumed = "&";
  NextChar();
  auto toBytes = [&](uint32_t n, ReferenceValue kind) -> std::string {
    const char32_t value = ReferencedCharacter(n);
    if (IsWhiteSpaceReference(value)) return " ";
    if (value < 32) return "?";
    if (kind == ReferenceValue::PageByte && value < 256 && ByteIsCharacter(n, codePage))
      return std::string(1, static_cast<char>(n));
    return WideStringToMultibyte(codePage, Utf16Units(value));
  };
  if (FUpChar == '#') {
    consumed += '#';
    NextChar();
    if (FUpChar == 'X') {
      consumed += static_cast<char>(FCurChar);
      NextChar();
      if (!ascii::IsHexDigit(FUpChar)) return consumed;
      uint32_t n = 0;
      while (ascii::IsHexDigit(FUpChar)) {
        n = AddDigit(n, 16, ascii::HexValue(FUpChar));
        NextChar();
      }
      if (FCurChar == ';') NextChar();
      return toBytes(n, ReferenceValue::PageByte);
    }
    if (!ascii::IsDigit(FUpChar)) return consumed;
    uint32_t n = 0;
    while (ascii::IsDigit(FUpChar)) {
      n = AddDigit(n, 10, static_cast<uint32_t>(FUpChar - '0'));
      NextChar();
    }
    if (FCurChar == ';') NextChar();
    return toBytes(n, ReferenceValue::PageByte);
  }
  std::string name;
  if (FCurChar != 0 && FCurChar != '<' && FCurChar != kCR) {
    name += static_cast<char>(FCurChar);
    NextChar();
    while (name.size() < kMaxEntityName && (ascii::IsDigit(FUpChar) || ascii::IsLetter(FUpChar))) {
      name += static_cast<char>(FCurChar);
      NextChar();
    }
  }
  char16_t code = 0;
  if (LookUpEntity(name, code) && (FCurChar == ';' || code <= 255)) {
    if (FCurChar == ';') NextChar();
    return toBytes(code, ReferenceValue::Unicode);
  }
  return consumed + name;
}

std::string THtmlScanner::ReadScriptContent(ScriptHandling handling) {
  if (handling == ScriptHandling::Keep) FCommentsOff = true;
  NextChar();
  std::string script;
  for (;;) {
    if (FCurChar == 0) {
      CurrentSym = EofSy;
      break;
    }
    if (FCurChar == kCR) {
      script += "\r\n";
      NextChar();
      continue;
    }
    if (FCurChar == '<') {
      std::string piece = "<";
      NextChar();
      if (FUpChar == '/' || ascii::IsLetter(FUpChar)) {
        while (FUpChar == '/' || ascii::IsLetter(FUpChar)) {
          piece += static_cast<char>(FCurChar);
          NextChar();
        }
        const bool isEnd = ascii::EqualsNoCase(piece, "</script");
        for (int i = 0; i < 6 && FCurChar != '>' && FCurChar != 0; ++i) {
          piece += FCurChar == kCR ? ' ' : static_cast<char>(FCurChar);
          NextChar();
        }
        if (FCurChar == '>') {
          piece += '>';
          if (isEnd) FCommentsOff = false;
          NextChar();
        }
        if (isEnd) {
          CurrentSym = ScriptEndSy;
          break;
        }
      }
      script += piece;
      continue;
    }
    while (FCurChar != 0 && FCurChar != kCR && FCurChar != '<') {
      script += static_cast<char>(FCurChar);
      NextChar();
    }
  }
  FCommentsOff = false;
  if (handling == ScriptHandling::Drop) script.clear();
  return script;
}

std::string THtmlScanner::ReadTitle() { return WideStringToMultibyte(CP_ACP, ReadTitleText()); }

std::u16string THtmlScanner::ReadTitleText() {
  std::u16string title;
  ReadNextSymbol();
  while (CurrentSym == TextSy) {
    title += TextToken.GetString();
    ReadNextSymbol();
  }
  return title;
}

Symb THtmlScanner::ReadTextAreaPiece(int codePage, std::string& piece) {
  piece.clear();
  if (FCurChar == 0) return EofSy;
  if (FCurChar == kCR) {
    NextChar();
    return EolSy;
  }
  if (FCurChar == '&') {
    piece = ReadEntityText(codePage);
    return OtherChar;
  }
  if (FCurChar == '<') {
    while (piece.empty() || (FCurChar != 0 && FCurChar != ' ' && FCurChar != kCR && FCurChar != '>')) {
      piece += static_cast<char>(FCurChar);
      NextChar();
    }
    if (ascii::EqualsNoCase(piece, "</textarea")) {
      while (FUpChar != '>' && FUpChar != 0) NextChar();
      if (FUpChar == '>') NextChar();
      piece.clear();
      return TextAreaEndSy;
    }
    return TextSy;
  }
  while (piece.size() < kTextAreaPiece && FCurChar != 0 && FCurChar != kCR && FCurChar != '&' && FCurChar != '<') {
    piece += static_cast<char>(FCurChar);
    NextChar();
  }
  return TextSy;
}

std::string THtmlScanner::ReadTextAreaContent(int codePage) {
  std::string text;
  std::string piece;
  for (;;) {
    const Symb sym = ReadTextAreaPiece(codePage, piece);
    if (sym == TextAreaEndSy || sym == EofSy) break;
    if (sym == EolSy) text += "\r\n";
    else text += piece;
  }
  return text;
}

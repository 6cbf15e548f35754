#include "html/reading/scanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "html/reading/entities.h"
#include "html/reading/id_name_list.h"
#include "html/reading/parse_error.h"
#include "html/reading/tag_table.h"
#include "html/reading/wide_strings.h"
#include "platform/codepages.h"

bool NoSymbol = false;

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

bool IsLetter(unsigned char up) { return up >= 'A' && up <= 'Z'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char up) { return IsDigit(up) || (up >= 'A' && up <= 'F'); }
// Bytes a text run collects as they are: not a control byte up to LF, CR, space, "&" or "<".
bool IsPlainTextByte(unsigned char c) { return c > 10 && c != kCR && c != ' ' && c != '&' && c != '<'; }

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

// A decimal real number written as a whole ("12", "-3.5", ".5", "1e3"), rounded to the nearest
// integer with ties to even and held within 32 bits.
bool ConvertNumber(std::string_view text, int32_t& value) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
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

// A byte of a character reference stands for a character of the page's code page only where
// the code page has one-byte characters above 127.
bool ByteIsCharacter(uint32_t n, int codePage) { return n < 128 || IsSingleByteCodePage(codePage); }

}  // namespace

void THtmlScanner::StartDocument(std::string text, uint8_t charSet, int codePage) {
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  DocText = std::move(text);
  CharSet = charSet;
  CodePage = codePage;
  DocConverted = false;
  DocStart = 0;
  if (DocText.size() > 3 && DocText.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    AssignUTF8(CharSet, CodePage);
    DocStart = 3;
  } else if (HasIso2022JpEscape(DocText)) {
    DocText = Iso2022JpToShiftJis(DocText);
    DocConverted = true;
    AssignCharSet(SHIFTJIS_CHARSET, CharSet, CodePage);
  }
  Rewind();
}

void THtmlScanner::Rewind() {
  DocCursor = DocStart;
  CountingPass = false;
  IncText.clear();
  IncCursor = 0;
  SourceKind = 1;
  SavedKind = 1;
  SourcePos = -1;
  CurChar = UpChar = 0;
  LineEndState = 0;
  InsideComment = false;
  CommentsOff = false;
  CurrentSym = EofSy;
  TagAttributes.Clear();
  TextToken.Clear();
  FIncludeCursorMark = static_cast<size_t>(-1);
  FIncludesWithoutProgress = 0;
}

void THtmlScanner::ConvertEucJpToShiftJis() {
  if (DocConverted) return;
  DocText = EucJpToShiftJis(DocText);  // same length, so the cursor keeps its place
  DocConverted = true;
}

void THtmlScanner::ReportProgress() {
  if (!Progress || CountingPass || DocText.empty()) return;
  const int64_t done = static_cast<int64_t>(DocCursor);
  Progress->htProgress(static_cast<int>(ProgressShare * done / static_cast<int64_t>(DocText.size())));
}

inline unsigned char THtmlScanner::TakeByte() {
  if (SourceKind == 2) {
    if (IncCursor < IncText.size()) return static_cast<unsigned char>(IncText[IncCursor++]);
    IncText.clear();
    IncCursor = 0;
    SourceKind = SavedKind;
  }
  if (DocCursor < DocText.size()) {
    const unsigned char c = static_cast<unsigned char>(DocText[DocCursor++]);
    ++SourcePos;
    if (DocCursor % kProgressStep == 0) ReportProgress();
    return c;
  }
  return 0;
}

inline unsigned char THtmlScanner::PeekByte() const {
  if (SourceKind == 2 && IncCursor < IncText.size()) return static_cast<unsigned char>(IncText[IncCursor]);
  if (DocCursor < DocText.size()) return static_cast<unsigned char>(DocText[DocCursor]);
  return 0;
}

void THtmlScanner::StepChar() {
  unsigned char c = TakeByte();
  if ((c == kLF && LineEndState == 1) || (c == kCR && LineEndState == 2)) c = TakeByte();
  if (c == kLF) {
    LineEndState = 2;
    c = kCR;
  } else if (c == kCR) {
    LineEndState = 1;
  } else {
    LineEndState = 0;
    if (c == kTab) c = ' ';
  }
  CurChar = c;
  UpChar = Upper(c);
  if (c == 0 && InsideComment) throw EParseError(kOpenComment);
}

void THtmlScanner::SetCurChar(unsigned char c) {
  CurChar = c;
  UpChar = Upper(c);
}

void THtmlScanner::NextChar() {
  // Most characters are ordinary bytes of the document: no line end, tab, "<", progress
  // boundary or end of input.
  if (SourceKind == 1 && DocCursor + 1 < DocText.size() && (DocCursor + 1) % kProgressStep != 0) {
    const unsigned char c = static_cast<unsigned char>(DocText[DocCursor]);
    if (c > kCR || (c > kLF && c != kCR)) {
      if (c != '<') {
        ++DocCursor;
        ++SourcePos;
        LineEndState = 0;
        CurChar = c;
        UpChar = Upper(c);
        return;
      }
    }
  }
  NextCharSlow();
}

void THtmlScanner::NextCharSlow() {
  for (;;) {
    StepChar();
    if (UpChar != '<' || CommentsOff || PeekByte() != '!') return;
    StepChar();  // the "!"
    InsideComment = true;
    StepChar();
    if (UpChar == '-') {
      StepChar();
      if (UpChar == '-') {
        StepChar();
        if (IncludeEvent && UpChar == '#') DoInclude();
        else SkipCommentBody();
        continue;
      }
    }
    while (UpChar != '>') {  // a declaration such as <!DOCTYPE ...>
      if (UpChar == 0) throw EParseError(kOpenComment);
      StepChar();
    }
    InsideComment = false;
  }
}

void THtmlScanner::SkipCommentBody() {
  for (;;) {
    while (UpChar != '-') {
      if (UpChar == 0) throw EParseError(kOpenComment);
      StepChar();
    }
    StepChar();
    if (UpChar != '-') continue;
    while (UpChar == '-') StepChar();
    while (UpChar == ' ' || UpChar == kCR) StepChar();
    if (UpChar == '!') StepChar();
    if (UpChar == '>') break;
  }
  InsideComment = false;
}

void THtmlScanner::SkipDirectiveBlanks() {
  while (UpChar == ' ' || UpChar == kCR) StepChar();
}

void THtmlScanner::DoInclude() {
  // The text token being filled is set aside while the directive is read.
  std::swap(TextToken, FSetAsideToken);
  TextToken.Clear();
  StepChar();  // past "#"
  std::string command;
  while (IsDigit(UpChar) || IsLetter(UpChar) || UpChar == '_') {
    command += static_cast<char>(CurChar);
    StepChar();
  }
  std::vector<std::string> params;
  for (;;) {
    SkipDirectiveBlanks();
    if (!IsLetter(UpChar)) break;
    std::string line;
    while (IsDigit(UpChar) || IsLetter(UpChar) || UpChar == '_') {
      line += static_cast<char>(CurChar);
      StepChar();
    }
    SkipDirectiveBlanks();
    line += '=';
    if (UpChar == '=') {
      StepChar();
      SkipDirectiveBlanks();
      if (UpChar == '"' || UpChar == '\'') {
        const unsigned char quote = UpChar;
        StepChar();
        while (UpChar != quote && UpChar != 0) {
          if (CurChar == kCR) {
            line += ' ';
            StepChar();
          } else if (CurChar == '&') {
            line += ReadEntityText(CP_ACP);
            InsideComment = true;  // a comment met while reading the reference has ended
          } else {
            line += static_cast<char>(CurChar);
            StepChar();
          }
        }
        if (UpChar == quote) StepChar();
      } else {
        while (UpChar != 0 && UpChar != ' ' && UpChar != kCR && UpChar != '-' && UpChar != '>') {
          line += static_cast<char>(CurChar);
          StepChar();
        }
      }
    }
    params.push_back(std::move(line));
  }
  SkipCommentBody();
  std::string rest;
  if (SourceKind == 2) rest = IncText.substr(IncCursor);
  std::swap(TextToken, FSetAsideToken);

  if (DocCursor == FIncludeCursorMark) {
    if (++FIncludesWithoutProgress > kMaxIncludesWithoutProgress) return;
  } else {
    FIncludeCursorMark = DocCursor;
    FIncludesWithoutProgress = 0;
  }
  std::string iString;
  IncludeEvent(IncludeSender, command, std::move(params), iString);
  if (iString.empty()) return;
  if (SourceKind != 2) SavedKind = SourceKind;
  SourceKind = 2;
  IncText = std::move(iString) + rest;
  IncCursor = 0;
}

void THtmlScanner::SkipBlanks() {
  while (CurChar == ' ' || CurChar == kCR) NextChar();
}

void THtmlScanner::ReadNextSymbol() {
  TextToken.Clear();
  if (CurChar == 0) {
    CurrentSym = EofSy;
    return;
  }
  if (UpChar == '<') {
    GetTag();
    return;
  }
  if (!GetText()) throw EParseError("Not an HTML or Text document");
}

void THtmlScanner::GetTag() {
  TagStart = SourcePos;
  NextChar();
  TagKind kind = TagKind::Start;
  if (UpChar == '/') {
    NextChar();
    kind = TagKind::End;
  } else if (!IsLetter(UpChar)) {
    CurrentSym = TextSy;
    TextToken.AddUnicodeChar(u'<', TagStart);
    return;
  }
  CurrentSym = CommandSy;
  std::string name;
  while (IsDigit(UpChar) || IsLetter(UpChar)) {
    if (name.size() < kMaxTagName) name += static_cast<char>(UpChar);
    NextChar();
    if (name == "H" && UpChar >= '1' && UpChar <= '6') break;
  }
  CurrentSym = LookUpTag(name, kind);
  SkipBlanks();
  HeadingLevel = 0;
  if ((CurrentSym == HeadingSy || CurrentSym == HeadingEndSy) && UpChar >= '1' && UpChar <= '6') {
    HeadingLevel = UpChar - '0';
    NextChar();
  }
  TagAttributes.Clear();
  TAttribute attribute;
  while (GetAttribute(attribute)) TagAttributes.Add(std::move(attribute));
  while (UpChar != '>' && UpChar != 0) NextChar();
  // The content readers of SCRIPT and STYLE start at the ">".
  if (CurrentSym != ScriptSy && CurrentSym != StyleSy) NextChar();
}

bool THtmlScanner::GetAttribute(TAttribute& attribute) {
  SkipBlanks();
  if (!IsLetter(UpChar)) return false;
  attribute = TAttribute();
  while (UpChar == '-' || IsDigit(UpChar) || IsLetter(UpChar)) {
    attribute.Name += static_cast<char>(UpChar);
    NextChar();
  }
  attribute.Sym = LookUpAttribute(attribute.Name);
  SkipBlanks();
  attribute.Value = attribute.Sym == BorderSy ? 1 : 0;
  if (UpChar != '=') return true;
  NextChar();
  SkipBlanks();
  std::string& text = attribute.Text;
  if (UpChar == '"' || UpChar == '\'') {
    const unsigned char quote = UpChar;
    NextChar();
    while (UpChar != quote && UpChar != 0) {
      if (CurChar == kCR) {
        NextChar();  // line breaks inside quoted values vanish
      } else if (CurChar == '&') {
        text += ReadEntityText(CodePage);
      } else {
        text += static_cast<char>(CurChar);
        NextChar();
      }
    }
    if (UpChar == quote) NextChar();
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    std::string_view trimmed(text.data() + first, last - first);
    if (!trimmed.empty() && trimmed.find('%') == trimmed.size() - 1) trimmed.remove_suffix(1);
    int32_t value = 0;
    if (!trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-' || trimmed[0] == '.' || IsDigit(trimmed[0])) &&
        ConvertNumber(trimmed, value))
      attribute.Value = value;
    else
      attribute.Value = 0;
  } else if (UpChar == '+' || UpChar == '-' || IsDigit(UpChar)) {
    if (UpChar == '+' || UpChar == '-') {
      text += static_cast<char>(CurChar);
      NextChar();
    }
    while (UpChar != 0 && UpChar != ' ' && UpChar != kCR && UpChar != '%' && UpChar != '>') {
      if (CurChar == '&') {
        text += ReadEntityText(CodePage);
      } else {
        text += static_cast<char>(CurChar);
        NextChar();
      }
    }
    SkipBlanks();
    int32_t value = 0;
    attribute.Value = ConvertNumber(text, value) ? value : 0;
    if (CurChar == '%') {
      text += '%';
      NextChar();
    }
  } else {
    while (UpChar != 0 && UpChar != ' ' && UpChar != kCR && UpChar != '>') {
      if (CurChar == '&') {
        text += ReadEntityText(CodePage);
      } else {
        text += static_cast<char>(CurChar);
        NextChar();
      }
    }
  }
  if (attribute.Sym == IDSy && !text.empty() && IDNames && !CountingPass) IDNames->AddChPosObject(text, SourcePos);
  return true;
}

bool THtmlScanner::GetText() {
  CurrentSym = TextSy;
  if (CurChar < 9 || CurChar == '<') return false;
  FTextChars.Clear();
  while (CurChar > 8 && CurChar != '<') {
    if (CurChar == '&') ReadTextEntities();
    for (;;) {
      if (CurChar == ' ' || CurChar == kCR) {
        FTextChars.Add(' ', SourcePos);
        do NextChar();
        while (CurChar == ' ' || CurChar == kCR);
      }
      while (IsPlainTextByte(CurChar)) {
        FTextChars.Add(static_cast<char>(CurChar), SourcePos);
        if (SourceKind == 1) {
          // The bytes that follow and need no pairing, comment or reference handling are taken
          // straight from the document, stopping before a progress boundary.
          const size_t start = DocCursor;
          size_t end = start;
          const size_t limit = std::min(DocText.size(), (start / kProgressStep + 1) * kProgressStep - 1);
          const auto* d = reinterpret_cast<const unsigned char*>(DocText.data());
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
            FTextChars.AddRun(DocText.data() + start, end - start, SourcePos + 1);
            SourcePos += static_cast<int32_t>(end - start);
            DocCursor = end;
            LineEndState = 0;
          }
        }
        NextChar();
      }
      if (CurChar <= 8 || CurChar == '&' || CurChar == '<') break;
    }
    TextToken.AddString(FTextChars, CodePage);
    FTextChars.Clear();
  }
  return true;
}

void THtmlScanner::EmitCharacter(uint32_t n, int32_t pos, bool byteMode) {
  const int32_t value = static_cast<int32_t>(n);
  if (value == 9) {
    FEntityChars.Add(' ', pos);
  } else if (value < 32) {
    FEntityChars.Add('?', pos);
  } else if (value >= 256 || !byteMode || !ByteIsCharacter(n, CodePage)) {
    TextToken.AddString(FEntityChars, CodePage);
    FEntityChars.Clear();
    TextToken.AddUnicodeChar(static_cast<char16_t>(n & 0xFFFF), pos);
  } else {
    FEntityChars.Add(static_cast<char>(n), pos);
  }
}

void THtmlScanner::ReadTextEntities() {
  FEntityChars.Clear();
  while (CurChar == '&') {
    const int32_t ampPos = SourcePos;
    NextChar();
    if (UpChar == '#') {
      const int32_t hashPos = SourcePos;
      NextChar();
      if (UpChar == 'X') {
        const unsigned char x = CurChar;
        const int32_t xPos = SourcePos;
        NextChar();
        if (IsHexDigit(UpChar)) {
          uint32_t n = 0;
          while (IsHexDigit(UpChar)) {
            n = n * 16 + static_cast<uint32_t>(IsDigit(UpChar) ? UpChar - '0' : UpChar - 'A' + 10);
            NextChar();
          }
          EmitCharacter(n, ampPos, true);
          if (CurChar == ';') NextChar();
        } else {
          FEntityChars.Add('&', ampPos);
          FEntityChars.Add('#', hashPos);
          FEntityChars.Add(static_cast<char>(x), xPos);
        }
      } else if (IsDigit(UpChar)) {
        uint32_t n = 0;
        while (IsDigit(UpChar)) {
          n = n * 10 + static_cast<uint32_t>(UpChar - '0');
          NextChar();
        }
        EmitCharacter(n, ampPos, !NoSymbol);
        if (CurChar == ';') NextChar();
      } else {
        FEntityChars.Add('&', ampPos);
        FEntityChars.Add('#', hashPos);
      }
      continue;
    }
    // A name: the first character whatever it is (but never the end of input, a tag or a line
    // end), then letters and digits.
    std::string name;
    std::vector<int32_t> positions;
    if (CurChar != 0 && CurChar != '<' && CurChar != kCR) {
      name += static_cast<char>(CurChar);
      positions.push_back(SourcePos);
      NextChar();
      while (name.size() < kMaxEntityName && (IsDigit(UpChar) || IsLetter(UpChar))) {
        name += static_cast<char>(CurChar);
        positions.push_back(SourcePos);
        NextChar();
      }
    }
    char16_t code = 0;
    if (LookUpEntity(name, code)) {
      EmitCharacter(code, ampPos, false);
      if (CurChar == ';') NextChar();
    } else {
      FEntityChars.Add('&', ampPos);
      for (size_t i = 0; i < name.size(); ++i) FEntityChars.Add(name[i], positions[i]);
    }
  }
  TextToken.AddString(FEntityChars, CodePage);
  FEntityChars.Clear();
}

std::string THtmlScanner::ReadEntityText(int codePage) {
  std::string consumed = "&";
  NextChar();
  auto toBytes = [&](uint32_t n, bool numeric) -> std::string {
    const int32_t value = static_cast<int32_t>(n);
    if (value == 9) return " ";
    if (value < 32) return "?";
    if (numeric && value < 256 && ByteIsCharacter(n, codePage)) return std::string(1, static_cast<char>(n));
    const char16_t unit = static_cast<char16_t>(n & 0xFFFF);
    return WideStringToMultibyte(codePage, std::u16string_view(&unit, 1));
  };
  if (UpChar == '#') {
    consumed += '#';
    NextChar();
    if (UpChar == 'X') {
      consumed += static_cast<char>(CurChar);
      NextChar();
      if (!IsHexDigit(UpChar)) return consumed;
      uint32_t n = 0;
      while (IsHexDigit(UpChar)) {
        n = n * 16 + static_cast<uint32_t>(IsDigit(UpChar) ? UpChar - '0' : UpChar - 'A' + 10);
        NextChar();
      }
      if (CurChar == ';') NextChar();
      return toBytes(n, true);
    }
    if (!IsDigit(UpChar)) return consumed;
    uint32_t n = 0;
    while (IsDigit(UpChar)) {
      n = n * 10 + static_cast<uint32_t>(UpChar - '0');
      NextChar();
    }
    if (CurChar == ';') NextChar();
    return toBytes(n, true);
  }
  std::string name;
  if (CurChar != 0 && CurChar != '<' && CurChar != kCR) {
    name += static_cast<char>(CurChar);
    NextChar();
    while (name.size() < kMaxEntityName && (IsDigit(UpChar) || IsLetter(UpChar))) {
      name += static_cast<char>(CurChar);
      NextChar();
    }
  }
  char16_t code = 0;
  if (LookUpEntity(name, code) && (CurChar == ';' || code <= 255)) {
    if (CurChar == ';') NextChar();
    return toBytes(code, false);
  }
  return consumed + name;
}

std::string THtmlScanner::ReadScriptContent(ScriptHandling handling) {
  if (handling == ScriptHandling::Keep) CommentsOff = true;
  NextChar();
  std::string script;
  for (;;) {
    if (CurChar == 0) {
      CurrentSym = EofSy;
      break;
    }
    if (CurChar == kCR) {
      script += "\r\n";
      NextChar();
      continue;
    }
    if (CurChar == '<') {
      std::string piece = "<";
      NextChar();
      if (UpChar == '/' || IsLetter(UpChar)) {
        while (UpChar == '/' || IsLetter(UpChar)) {
          piece += static_cast<char>(CurChar);
          NextChar();
        }
        const bool isEnd = LowerAscii(piece) == "</script";
        for (int i = 0; i < 6 && CurChar != '>' && CurChar != 0; ++i) {
          piece += CurChar == kCR ? ' ' : static_cast<char>(CurChar);
          NextChar();
        }
        if (CurChar == '>') {
          piece += '>';
          if (isEnd) CommentsOff = false;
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
    while (CurChar != 0 && CurChar != kCR && CurChar != '<') {
      script += static_cast<char>(CurChar);
      NextChar();
    }
  }
  CommentsOff = false;
  if (handling == ScriptHandling::Drop) script.clear();
  return script;
}

std::string THtmlScanner::ReadTitle() {
  std::string title;
  ReadNextSymbol();
  while (CurrentSym == TextSy) {
    title += WideStringToMultibyte(CP_ACP, TextToken.GetString());
    ReadNextSymbol();
  }
  return title;
}

Symb THtmlScanner::ReadTextAreaPiece(int codePage, std::string& piece) {
  piece.clear();
  if (CurChar == 0) return EofSy;
  if (CurChar == kCR) {
    NextChar();
    return EolSy;
  }
  if (CurChar == '&') {
    piece = ReadEntityText(codePage);
    return OtherChar;
  }
  if (CurChar == '<') {
    while (piece.empty() || (CurChar != 0 && CurChar != ' ' && CurChar != kCR && CurChar != '>')) {
      piece += static_cast<char>(CurChar);
      NextChar();
    }
    if (LowerAscii(piece) == "</textarea") {
      while (UpChar != '>' && UpChar != 0) NextChar();
      if (UpChar == '>') NextChar();
      piece.clear();
      return TextAreaEndSy;
    }
    return TextSy;
  }
  while (piece.size() < kTextAreaPiece && CurChar != 0 && CurChar != kCR && CurChar != '&' && CurChar != '<') {
    piece += static_cast<char>(CurChar);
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

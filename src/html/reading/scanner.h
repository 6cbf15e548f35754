#pragma once
// The HTML scanner: bytes of a page in, symbols out (tags with their attributes, text runs in
// UTF-16 with a source position per unit, end of input). One THtmlScanner holds the reading
// state of one document; comments, declarations and include directives are hidden by NextChar,
// line ends are paired (CR LF, LF CR, CR and LF each become one CR) and tabs read as spaces.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/reading/attributes.h"
#include "html/reading/char_collection.h"
#include "html/reading/charsets.h"
#include "html/reading/symbols.h"
#include "html/reading/token_obj.h"

class TComponent;
class TIDNameList;

// Include directives «<!--#command name=value ...-->»: params has one "name=value" line per
// parameter; text the handler puts in iString is read in place of the directive.
using TIncludeType = std::function<void(TComponent* sender, const std::string& command,
                                        std::vector<std::string> params, std::string& iString)>;

// Told how far reading has come, once per 4096 bytes of the document.
class ScanProgressReceiver {
 public:
  virtual ~ScanProgressReceiver() = default;
  virtual void htProgress(int percent) = 0;
};

class THtmlScanner : public DocumentRecoder {
 public:
  static constexpr unsigned char CR = 13;

  // Sets the document: cut at its first NUL byte; a UTF-8 byte order mark switches charSet and
  // codePage to UTF-8 and is skipped; ISO-2022-JP text is converted to Shift_JIS. The caller
  // then calls NextChar once and reads symbols; CharSet and CodePage hold the result.
  void StartDocument(std::string text, uint8_t charSet, int codePage);
  // Back to the first character (after the byte order mark) for the pass after the counting one;
  // the pass is the building one again.
  void Rewind();
  // The rest of the text is not read: the current symbol and every later one is EofSy.
  void StopReading();

  // The counting pass reads the document once before it is built: no progress is reported and
  // no anchor registered.
  enum class ScanPass { Counting, Building };
  void SetPass(ScanPass pass) { FCountingPass = pass == ScanPass::Counting; }
  // Whether "<!" starts a comment, a declaration or an include directive, or is plain text (the
  // plain-text loader and SCRIPT content).
  enum class CommentReading { Recognised, Off };
  void SetCommentReading(CommentReading reading) { FCommentsOff = reading == CommentReading::Off; }
  CommentReading Comments() const { return FCommentsOff ? CommentReading::Off : CommentReading::Recognised; }
  // What a decimal character reference below 256 stands for: a byte of the page's code page, or
  // (once a FONT or BASEFONT tag chose the page's faces, until a "Symbol" face) the Unicode
  // character. Each document starts with page bytes.
  enum class DecimalReferences { PageBytes, Unicode };
  void SetDecimalReferences(DecimalReferences reading) { FDecimalReferences = reading; }

  // The current character (line ends as CR, tabs as spaces), its ASCII upper case, and the
  // position of its byte in the document (-1 before the first; an include's text has the
  // position of its directive's last byte).
  unsigned char CurChar() const { return FCurChar; }
  unsigned char UpChar() const { return FUpChar; }
  int32_t SourcePos() const { return FSourcePos; }
  // True once the document was converted to Shift_JIS (from ISO-2022-JP or EUC-JP).
  bool DocConverted() const { return FDocConverted; }
  // The document's bytes after any byte order mark, for readers that take them whole (plain text).
  std::string_view Document() const { return std::string_view(FDocText).substr(FDocStart); }
  // Frees the document's bytes once the page is built.
  void ReleaseDocument() {
    std::string().swap(FDocText);
    FDocStart = FDocCursor = 0;
  }

  void ReadNextSymbol();
  void NextChar();
  void SkipBlanks();
  // One character of the document with line ends paired; comments are not hidden.
  void StepChar();
  // Makes c the current character (for readers that took characters with StepChar).
  void SetCurChar(unsigned char c);
  // One character reference at "&", as bytes of codePage.
  std::string ReadEntityText(int codePage);
  // At the ">" of a SCRIPT start tag: the script text up to its end tag (with line ends as CR LF);
  // CurrentSym is ScriptEndSy or EofSy afterwards. Without a handler the content is read with
  // comments recognised and dropped.
  enum class ScriptHandling { Keep, Drop };
  std::string ReadScriptContent(ScriptHandling handling);
  // After TitleSy: the title text in the system ANSI code page; the next other symbol is current.
  std::string ReadTitle();
  // The same, as the page's characters.
  std::u16string ReadTitleText();
  // TEXTAREA content, one piece at a time: TextSy (up to 100 characters, or a "<..." that is not
  // the end tag), OtherChar (a character reference), EolSy, TextAreaEndSy (the end tag, read up
  // to and past its ">") or EofSy.
  Symb ReadTextAreaPiece(int codePage, std::string& piece);
  // The whole TEXTAREA content with line ends as CR LF.
  std::string ReadTextAreaContent(int codePage);

  void ConvertEucJpToShiftJis() override;

  Symb CurrentSym = EofSy;
  int32_t TagStart = 0;
  int HeadingLevel = 0;
  TAttributeList TagAttributes;
  TokenObj TextToken;

  // Character set and code page text is read in; the builder keeps them equal to those of the
  // top of its property stack.
  uint8_t CharSet = 1;
  int CodePage = 0;

  TIncludeType IncludeEvent;
  // While an include directive is handled: the bytes of include text still unread after it;
  // none when it stands in the document's own text.
  std::optional<size_t> UnreadIncludeBytes() const {
    if (FSource != Source::Include) return std::nullopt;
    return FIncText.size() - FIncCursor;
  }
  TComponent* IncludeSender = nullptr;
  ScanProgressReceiver* Progress = nullptr;
  int ProgressShare = 0;  // the percentage of the progress range given to parsing
  TIDNameList* IDNames = nullptr;

 private:
  // Where bytes come from: the document, or the text an include directive put in its place.
  enum class Source { Document, Include };
  // The half of a line-end pair just read, whose partner is skipped.
  enum class LineEnd { None, AfterCR, AfterLF };

  void NextCharSlow();
  unsigned char TakeByte();
  unsigned char PeekByte() const;
  void SkipCommentBody();
  void DoInclude();
  void SkipDirectiveBlanks();
  void GetTag();
  bool GetAttribute(TAttribute& attribute);
  bool GetText();
  void ReadTextEntities();
  // How the value of a character reference is taken: below 256 as a byte of the page's code
  // page, or always as a UTF-16 unit.
  enum class ReferenceValue { PageByte, Unicode };
  bool TextPieceFull() const;
  void EmitCharacter(uint32_t n, int32_t pos, ReferenceValue kind);
  void ReportProgress();

  std::string FDocText;
  size_t FDocStart = 0;  // after a UTF-8 byte order mark
  size_t FDocCursor = 0;
  std::string FIncText;
  size_t FIncCursor = 0;
  Source FSource = Source::Document;
  int32_t FSourcePos = -1;
  unsigned char FCurChar = 0;
  unsigned char FUpChar = 0;
  LineEnd FLineEnd = LineEnd::None;
  bool FInsideComment = false;
  bool FCommentsOff = false;
  DecimalReferences FDecimalReferences = DecimalReferences::PageBytes;
  bool FCountingPass = false;
  bool FDocConverted = false;

  TCharCollection FTextChars;
  TCharCollection FEntityChars;
  TokenObj FSetAsideToken;
  size_t FIncludeCursorMark = static_cast<size_t>(-1);
  int FIncludesWithoutProgress = 0;
};

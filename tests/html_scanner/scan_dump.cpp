/*
 * Turns what the HTML scanner reads into plain text, one line per symbol, so that a test can
 * compare a whole scan with one string. Scan sets up a scanner for a page and hands it to
 * ScanToEnd, which reads symbols until the end and formats them with the two helpers above it. A
 * parse error does not escape: it becomes a line starting with an exclamation mark.
 */
#include "scan_dump.h"

#include <cstdio>
#include <map>

#include "html/reading/parse_error.h"

std::string SymbolName(Symb sym) {
  static const std::map<Symb, std::string> kNames = {
      {TextSy, "Text"},       {EofSy, "Eof"},         {CommandSy, "Command"},   {HeadingSy, "Heading"},
      {HeadingEndSy, "/Heading"}, {BSy, "B"},          {BEndSy, "/B"},           {BRSy, "BR"},
      {TableSy, "Table"},     {TDSy, "TD"},           {ImageSy, "Img"},         {PSy, "P"},
      {AlignSy, "Align"},     {BorderSy, "Border"},   {WidthSy, "Width"},       {OtherAttribute, "Other"},
      {HrefSy, "Href"},       {ASy, "A"},             {AEndSy, "/A"},           {ScriptSy, "Script"},
      {StyleSy, "Style"},     {FontSy, "Font"},       {MetaSy, "Meta"},         {IDSy, "ID"},
      {TitleSy, "Title"},     {TitleEndSy, "/Title"}, {ScriptEndSy, "/Script"}, {ContentSy, "Content"},
      {HttpEqSy, "HttpEq"},   {NameSy, "Name"},       {ValueSy, "Value"},       {InputSy, "Input"}, {AltSy, "Alt"}, {TextAreaSy, "TextArea"},
  };
  const auto it = kNames.find(sym);
  // A symbol missing from the table prints as its enum number, which shifts when the enum is
  // reordered. Adding a name here changes the dumps that contain that symbol.
  return it != kNames.end() ? it->second : "#" + std::to_string(static_cast<int>(sym));
}

std::string Escape(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    if (u >= 32 && u < 127) {
      out += static_cast<char>(u);
    } else {
      // Backslash, u, four digits and the closing zero take 7 bytes; a char16_t never needs more
      // digits.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(u));
      out += buf;
    }
  }
  return out;
}

std::string ScanToEnd(THtmlScanner& scanner) {
  std::string out;
  try {
    // The bound keeps a scanner that never reports EofSy from hanging the test.
    for (int guard = 0; guard < 10000; ++guard) {
      scanner.ReadNextSymbol();
      const Symb sym = scanner.CurrentSym;
      if (sym == EofSy) break;
      if (!out.empty()) out += '\n';
      // Text shows the position of each unit after the @, where a tag shows only its start.
      if (sym == TextSy) {
        out += "T \"" + Escape(scanner.TextToken.GetString()) + "\" @";
        const auto& pos = scanner.TextToken.Positions();
        for (size_t i = 0; i < pos.size(); ++i) out += (i ? "," : "") + std::to_string(pos[i]);
        continue;
      }
      out += "<" + SymbolName(sym) + "> @" + std::to_string(scanner.TagStart);
      if (scanner.HeadingLevel) out += " h" + std::to_string(scanner.HeadingLevel);
      for (int i = 0; i < scanner.TagAttributes.Count(); ++i) {
        const TAttribute& a = scanner.TagAttributes[i];
        out += " " + a.Name + "(" + SymbolName(a.Sym) + ")=" + a.Text + "#" + std::to_string(a.Value);
      }
    }
  } catch (const EParseError& e) {
    // Symbols read before the error stay in the dump; the line break is needed only when there are
    // some.
    out += std::string(out.empty() ? "" : "\n") + "! " + e.what();
  }
  return out;
}

std::string Scan(const std::string& page, int codePage, uint8_t charSet, THtmlScanner::DecimalReferences references) {
  THtmlScanner scanner;
  // The character set comes before the code page here, the reverse of this function's own
  // parameters.
  scanner.StartDocument(page, charSet, codePage);
  scanner.SetDecimalReferences(references);
  try {
    // Loads the first character before any symbol is read. It can already throw, outside the try
    // block of ScanToEnd, hence the catch here.
    scanner.NextChar();
  } catch (const EParseError& e) {
    return std::string("! ") + e.what();
  }
  return ScanToEnd(scanner);
}

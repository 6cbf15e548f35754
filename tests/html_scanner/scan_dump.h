#pragma once
// Scans a page to its end and writes the symbol stream as text, one symbol per line:
//   text:  T "units" @pos,pos,...   (units outside ASCII as \uXXXX)
//   tag:   <sym> @TagStart [level] NAME(sym)=text#value ...
#include <string>

#include "html/reading/scanner.h"

std::string SymbolName(Symb sym);
std::string Escape(const std::u16string& text);
// Runs ReadNextSymbol up to EofSy; an error ends the dump with "! message".
std::string ScanToEnd(THtmlScanner& scanner);
// references: how decimal references below 256 read (the builder switches it at FONT tags).
std::string Scan(const std::string& page, int codePage = 1252, uint8_t charSet = 0,
                 THtmlScanner::DecimalReferences references = THtmlScanner::DecimalReferences::PageBytes);

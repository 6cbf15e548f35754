#pragma once
// Reading a page into a document: HTML (ParseHTMLString) or plain text (ParseTextString).
// Whatever the mark-up, the document ends up holding what could be read; nothing is raised.
#include <string>

class TSectionList;
class TDocumentEvents;

// Blocks nested deeper than MaxBlockNesting are read as the content of the block around them,
// and inline elements beyond MaxOpenElements open elements are read without a property set of
// their own: page reading stays within bounded recursion and memory whatever the nesting.
// A page makes at most MaxTableParts tables, rows and cells (a cell counting the columns it
// spans): past them, table, row and cell tags are read as nothing, so what follows joins the cell
// read last (or the text before its table), and a page's tables stay within bounded memory
// whatever their size.
struct THtmlBuilderLimits {
  static constexpr int MaxBlockNesting = 150;
  static constexpr int MaxOpenElements = 400;
  static constexpr int MaxTableParts = 100000;
};

// What the page said about itself in its head.
struct TPageHead {
  std::string Title;      // in the system ANSI code page, as history and events carry it
  std::string TitleText;  // UTF-8 from the page's characters, for screen readers
  void SetTitle(const std::u16string& text);
  std::string Base;
  std::string BaseTarget;
};

TPageHead ParseHTMLString(const std::string& text, TSectionList& document, TDocumentEvents* events);
void ParseTextString(const std::string& text, TSectionList& document);

#pragma once
// Reading a page into a document: HTML (ParseHTMLString) or plain text (ParseTextString).
// Whatever the mark-up, the document ends up holding what could be read; nothing is raised.
#include <string>

class TSectionList;
class TDocumentEvents;

// Blocks nested deeper than MaxBlockNesting are read as the content of the block around them,
// and inline elements beyond MaxOpenElements open elements are read without a property set of
// their own: page reading stays within bounded recursion and memory whatever the nesting.
struct THtmlBuilderLimits {
  static constexpr int MaxBlockNesting = 150;
  static constexpr int MaxOpenElements = 400;
};

// What the page said about itself in its head.
struct TPageHead {
  std::string Title;
  std::string Base;
  std::string BaseTarget;
};

TPageHead ParseHTMLString(const std::string& text, TSectionList& document, TDocumentEvents* events);
void ParseTextString(const std::string& text, TSectionList& document);

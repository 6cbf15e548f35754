#pragma once
// Reading a page into a document: HTML (ParseHTMLString) or plain text (ParseTextString).
// Whatever the mark-up, the document ends up holding what could be read; nothing is raised.
#include <string>

class TSectionList;
class TDocumentEvents;

// What the page said about itself in its head.
struct TPageHead {
  std::string Title;
  std::string Base;
  std::string BaseTarget;
};

TPageHead ParseHTMLString(const std::string& text, TSectionList& document, TDocumentEvents* events);
void ParseTextString(const std::string& text, TSectionList& document);

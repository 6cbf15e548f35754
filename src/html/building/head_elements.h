#pragma once
// Elements that a page and a frame-set page read alike: BASE, BGSOUND, META and SCRIPT.
#include <optional>
#include <string>

#include "html/building/html_parser.h"

class TAttributeList;
class TDocumentEvents;
class THtmlScanner;

// BASE: the page's base address (told to the events, if any) and base target.
void ReadBaseElement(const TAttributeList& attributes, TPageHead& head, TDocumentEvents* events);
// BGSOUND: the sound the page asks the events for.
void ReadBgSoundElement(const TAttributeList& attributes, TDocumentEvents* events);

// A META element's attributes as written (empty when left out; HttpEquiv tells left out apart).
struct TMetaElement {
  std::optional<std::string> HttpEquiv;
  std::string Name;
  std::string Content;
  std::string CharSet;  // <meta charset="...">
};
TMetaElement ReadMetaElement(const TAttributeList& attributes);

// SCRIPT at the scanner's ScriptSy: its text goes to the events (none: it is passed over); the
// current symbol is then its end tag.
void ReadScriptElement(THtmlScanner& scanner, TDocumentEvents* events);

#pragma once
// Head elements that a page and a frame-set page read alike: BASE, BGSOUND and META.
#include <optional>
#include <string>

#include "html/building/html_parser.h"

class TAttributeList;
class TDocumentEvents;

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

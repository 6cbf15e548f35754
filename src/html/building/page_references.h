#pragma once
// The files a page names, as written: its pictures (IMG, INPUT TYPE=IMAGE, BACKGROUND of the
// body and of tables and cells), linked style sheets (LINK REL=STYLESHEET), frames (FRAME SRC)
// and links (A HREF, AREA HREF). Read with the page scanner, so that comments, script text and
// character references count as they do when the page is shown. Authoring tools follow these
// to find what a disc lacks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TPageReferenceKind { Picture, StyleSheet, Frame, Link };

struct TPageReference {
  TPageReferenceKind Kind;
  std::string Name;  // UTF-8, trimmed, as the page writes it
  int32_t SourcePos;  // where the tag starts in the page
  bool operator==(const TPageReference&) const = default;
};

// At most kMostPageReferences are listed (a page holding more names nothing new in the rest
// for an author to look at). charSet and codePage are the page's defaults, as a viewer reads it.
constexpr size_t kMostPageReferences = 10000;
std::vector<TPageReference> PageReferences(std::string_view page, uint8_t charSet, int codePage);

// "picture", "style sheet", "frame", "link".
const char* PageReferenceKindName(TPageReferenceKind kind);

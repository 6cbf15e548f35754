#pragma once
// From a link as written in a page to what a viewer loads: the file part, the "#name" part and
// the "?query" part, and the file name as a native path.
#include <string>

struct TLinkParts {
  std::string File;         // before "?" and "#"
  std::string Query;        // from "?" on ("?" included), before "#"
  std::string Destination;  // from the first "#" on ("#" included)
};
TLinkParts SplitLink(const std::string& url);

// Whether a link names something other than a local file (a web or mail address).
bool IsLinkAddress(const std::string& name);

// A link's file name as a native path: relative to folder, root-relative ("/x", "\x") from root,
// rooted at serverRoot when one is given; addresses are returned as written.
std::string ExpandLinkName(const std::string& name, const std::string& folder, const std::string& root,
                           const std::string& serverRoot = "");

// The upper-cased extension of a file name, cut to 5 characters (".HTMLX" counts as ".HTML").
std::string LinkExtension(const std::string& name);
bool IsPictureFileName(const std::string& name);

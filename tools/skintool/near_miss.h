#pragma once
// Suggestions for names that miss: the file an author most likely meant when a path in the skin
// or in a page names nothing ("program.htm does not exist; did you mean programs.htm?").
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"

// Edits (one letter changed, added or dropped) between two names, letter case aside; any answer
// above `limit` is limit + 1.
size_t EditDistance(const std::string& a, const std::string& b, size_t limit);

// `written` is a Windows-form path as the skin or a page gives it (UTF-8), taken in the native
// folder `folder`, or from `root` when it starts with "\" or "/". Each component that names
// nothing, even ignoring letter case, is replaced by the closest entry of its folder (letter case
// aside, at most one letter changed, added or dropped in a short name, two in a name of six
// letters or more). The result is the path written the same way with those components replaced;
// empty when there is nothing to suggest.
std::string NearMissPath(const std::string& written, const std::string& folder, const std::string& root);

// The entries of each folder a run of suggestions looks in, each folder read once (its first
// few thousand entries, sorted so that every machine suggests the same name).
class TFolderNames {
 public:
  const std::vector<std::string>& Of(const std::string& folder);
  // The same folders as the case-insensitive look-ups of paths read them.
  TFolderListings& Listings() { return FListings; }

 private:
  std::map<std::string, std::vector<std::string>> FRead;
  TFolderListings FListings;
};
// NearMissPath reading each folder through names.
std::string NearMissPath(const std::string& written, const std::string& folder, const std::string& root,
                         TFolderNames& names);

// Whether the native path cannot be resolved because its symbolic links lead round in a loop
// (such a name exists as an entry, yet names nothing).
bool IsSymbolicLinkLoop(const std::string& native);

// "; did you mean X?" for NearMissPath's answer, or "" when it has none.
std::string DidYouMean(const std::string& written, const std::string& folder, const std::string& root);

/*
 * Finds a likely intended path by walking the written one component at a time and swapping each
 * that does not resolve for the nearest entry of the folder reached so far. NearMissPath drives
 * the walk, Closest chooses among the names TFolderNames has read, and EditDistance measures them.
 * A caller that passes its own TFolderNames keeps the listings between calls; the shorter overload
 * starts afresh.
 */
#include "tools/skintool/near_miss.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/ascii.h"
#include "platform/files.h"

// Levenshtein distance in two rows: row[j] is the cost of turning the letters of a taken so far
// into the first j letters of b. program.htm against programs.htm gives 1, for the added s.
size_t EditDistance(const std::string& a, const std::string& b, size_t limit) {
  if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
  // Kept between calls: a folder's names are compared one after another.
  thread_local std::vector<size_t> row, next;
  row.resize(b.size() + 1);
  next.resize(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    next[0] = i;
    size_t best = next[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = ascii::ToLower(a[i - 1]) == ascii::ToLower(b[j - 1]);
      next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (same ? 0 : 1)});
      best = std::min(best, next[j]);
    }
    // The smallest value of a row never falls in later rows, so the answer must exceed the limit.
    if (best > limit) return limit + 1;
    std::swap(row, next);
  }
  return std::min(row[b.size()], limit + 1);
}

namespace {

// The entry of the folder closest to `name`, or "" when none is close enough. An entry of the
// very name is no suggestion: it is a link to nothing, or a loop.
std::string Closest(const std::vector<std::string>& entries, const std::string& name) {
  const size_t limit = name.size() >= 6 ? 2 : 1;
  std::string best;
  size_t bestDistance = limit + 1;
  for (const std::string& entry : entries) {
    const size_t d = EditDistance(name, entry, limit);
    // Requiring d < name.size() keeps a one-letter name from matching any other single letter. The
    // strict d < bestDistance gives a tie to the first entry in sorted order.
    if (d < bestDistance && d < name.size() && entry != name) {
      best = entry;
      bestDistance = d;
    }
  }
  return best;
}

bool Exists(const std::string& native) { return FileExists(native) || IsDirectory(native); }

}  // namespace

const std::vector<std::string>& TFolderNames::Of(const std::string& folder) {
  // The empty list is stored before reading, so a folder that cannot be opened is remembered as
  // empty and not tried again. References into the map stay valid as folders are added.
  auto [it, added] = FRead.try_emplace(folder);
  if (!added) return it->second;
  constexpr size_t kMostEntries = 10000;
  std::vector<std::string>& entries = it->second;
  std::error_code ec;
  for (auto entry = std::filesystem::directory_iterator(folder, ec);
       !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
    entries.push_back(entry->path().filename().string());
    if (entries.size() >= kMostEntries) break;
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool IsSymbolicLinkLoop(const std::string& native) {
  std::error_code ec;
  (void)std::filesystem::status(native, ec);
  return ec == std::errc::too_many_symbolic_link_levels;
}

std::string NearMissPath(const std::string& written, const std::string& folder, const std::string& root) {
  TFolderNames names;
  return NearMissPath(written, folder, root, names);
}

std::string NearMissPath(const std::string& written, const std::string& folder, const std::string& root,
                         TFolderNames& names) {
  const bool fromRoot = !written.empty() && (written[0] == '/' || written[0] == '\\');
  std::string current = fromRoot ? root : folder;
  std::string suggestion;
  bool replaced = false;
  size_t start = 0;
  while (start <= written.size()) {
    size_t end = written.find_first_of("/\\", start);
    if (end == std::string::npos) end = written.size();
    std::string part = written.substr(start, end - start);
    if (!part.empty() && part != "." && part != "..") {
      if (!Exists(NativePath(part, current, root, &names.Listings()))) {
        part = Closest(names.Of(current), part);
        // One component without a close entry ends the search, since a half-corrected path would
        // still name nothing.
        if (part.empty()) return {};
        replaced = true;
      }
    }
    // Later parts are looked up in the corrected folder, so pges/program.htm can become
    // pages/programs.htm.
    if (!part.empty()) current = NativePath(part, current, root, &names.Listings());
    suggestion += part;
    if (end < written.size()) suggestion += written[end];
    start = end + 1;
  }
  return replaced ? suggestion : std::string();
}

std::string DidYouMean(const std::string& written, const std::string& folder, const std::string& root) {
  const std::string meant = NearMissPath(written, folder, root);
  return meant.empty() ? std::string() : "; did you mean " + meant + "?";
}

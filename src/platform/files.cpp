/*
 * Turns Windows-form paths into native ones and answers questions about native paths through stat,
 * which follows symbolic links. NativePath builds its result one component at a time, trying the
 * exact name first and searching the folder only when that fails. The search reads the folder
 * afresh or, when the caller passes a TFolderListings, uses the entries it keeps between calls.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <string>
#include <vector>

// GCC 12 reports overlapping copies inside std::string assignment and concatenation here that
// cannot happen (-Wrestrict false positives); other compilers and files keep the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

bool Exists(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) == 0;
}

std::string CaseFolded(const char* name) { return QString::fromUtf8(name).toCaseFolded().toStdString(); }

// The entry of folder whose name equals name ignoring case, or name itself when there is none.
std::string MatchIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return name;
  const std::string wanted = CaseFolded(name.c_str());
  std::string found = name;
  while (dirent* entry = ::readdir(dir)) {
    if (CaseFolded(entry->d_name) == wanted) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// The folder's entries by case-folded name (the first in reading order wins, as a search on disk
// finds it); none when the folder holds more than limit entries. An unreadable folder is empty.
std::optional<std::unordered_map<std::string, std::string>> ReadListing(const std::string& folder, size_t limit) {
  std::unordered_map<std::string, std::string> listing;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return listing;
  while (dirent* entry = ::readdir(dir)) {
    // Counts distinct folded names: entries differing only in case share one slot.
    if (listing.size() >= limit) {
      ::closedir(dir);
      return std::nullopt;
    }
    // emplace leaves an existing key alone, so of "A.htm" and "a.htm" the one read first stays.
    listing.emplace(CaseFolded(entry->d_name), entry->d_name);
  }
  ::closedir(dir);
  return listing;
}

}  // namespace

std::string TFolderListings::MatchIgnoringCase(const std::string& folder, const std::string& name) {
  auto it = FFolders.find(folder);
  if (it == FFolders.end()) {
    // Reached when a 65th folder is asked for; a forgotten folder is read again at its next
    // lookup.
    if (FFolders.size() >= MaxFolders) FFolders.clear();
    it = FFolders.emplace(folder, ReadListing(folder, MaxEntries)).first;
  }
  // The :: selects the free function, which scans the disk. Unqualified, the name would mean this
  // method, which would call itself without end.
  if (!it->second) return ::MatchIgnoringCase(folder, name);
  const auto entry = it->second->find(CaseFolded(name.c_str()));
  return entry == it->second->end() ? name : entry->second;
}

std::string NativePath(const std::string& windowsPath, const std::string& folder, const std::string& root,
                       TFolderListings* listings) {
  const bool rootRelative = !windowsPath.empty() && (windowsPath[0] == '/' || windowsPath[0] == '\\');
  std::string native = rootRelative ? root : folder;
  if (native.empty()) native.push_back('/');
  size_t start = 0;
  // The last component sets end to the path's size, so start becomes size + 1 and the loop stops.
  // Leading, doubled and trailing slashes yield empty parts, which are skipped.
  while (start <= windowsPath.size()) {
    size_t end = windowsPath.find_first_of("/\\", start);
    if (end == std::string::npos) end = windowsPath.size();
    const std::string part = windowsPath.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    if (native.back() != '/') native += '/';
    // With folder "/disc" and path "IMG\a.gif", where the disk holds "img/A.gif", native grows to
    // "/disc/img" and then "/disc/img/A.gif". "." and ".." are appended as written, so the result
    // is not normalised.
    const bool exact = part == "." || part == ".." || Exists(native + part);
    if (exact) native += part;
    else native += listings ? listings->MatchIgnoringCase(native, part) : MatchIgnoringCase(native, part);
  }
  return native;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  // A path that does not fit in 4096 bytes with its terminator also gives the empty string.
  if (!::getcwd(buffer.data(), buffer.size())) return std::string();
  return buffer.data();
}

std::string NativeFolderOf(const std::string& nativePath) {
  const size_t slash = nativePath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : nativePath.substr(0, slash);
}

bool FileExists(const std::string& nativePath) {
  struct stat st;
  return ::stat(nativePath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsDirectory(const std::string& nativePath) {
  struct stat st;
  return ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& nativePath) {
  struct stat st;
  return ::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<TFileIdentity> IdentityOf(const std::string& nativePath) {
  struct stat st;
  if (::stat(nativePath.c_str(), &st) != 0) return std::nullopt;
  // Inode numbers are unique only within one file system, so the device is needed too.
  return TFileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <string>
#include <vector>

#include "platform/codepages.h"

namespace {

bool Exists(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring case, or name itself when there is none.
std::string MatchIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return name;
  const QString wanted = QString::fromUtf8(name).toCaseFolded();
  std::string found = name;
  while (dirent* entry = ::readdir(dir)) {
    if (QString::fromUtf8(entry->d_name).toCaseFolded() == wanted) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string NativePath(const std::string& path, int codePage) {
  const std::string utf8 = CodePageToUtf8(codePage, path);
  const bool absolute = !utf8.empty() && (utf8[0] == '/' || utf8[0] == '\\');
  std::vector<std::string> parts;
  std::string part;
  for (char c : utf8) {
    if (c == '/' || c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);

  std::string native = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string candidate = native + parts[i];
    if (!Exists(candidate) && parts[i] != "." && parts[i] != "..") {
      candidate = native + MatchIgnoringCase(native.empty() ? "." : native, parts[i]);
    }
    native = candidate;
    if (i + 1 < parts.size()) native += '/';
  }
  if (native.empty()) native = absolute ? "/" : ".";
  return native;
}

std::string GetCurrentDir(int codePage) {
  std::vector<char> buffer(4096);
  if (!::getcwd(buffer.data(), buffer.size())) return "\\";
  std::string windowsForm = Utf8ToCodePage(codePage, buffer.data());
  for (char& c : windowsForm) {
    if (c == '/') c = '\\';
  }
  return windowsForm;
}

bool FileExists(const std::string& path, int codePage) {
  struct stat st;
  return ::stat(NativePath(path, codePage).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsDirectory(const std::string& path, int codePage) {
  struct stat st;
  return ::stat(NativePath(path, codePage).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

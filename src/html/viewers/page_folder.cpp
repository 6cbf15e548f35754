/*
 * Turns names written in a page into files on the disc. Style sheets are read here and their text
 * handed back, with the BASE reported so far applied to the address first; pictures are only
 * resolved to a path. A failed sheet read comes back as false, a refused picture as an empty
 * string.
 */
#include "html/viewers/page_folder.h"

#include <algorithm>

#include "html/reading/url_helpers.h"
#include "platform/ascii.h"
#include "platform/disc_files.h"
#include "platform/files.h"
#include "platform/streams.h"

namespace {

// A relative path inside the folder, with backslashes as slashes; empty when not fetchable.
std::string LocalRelative(std::string relative) {
  if (relative.empty() || relative.find("://") != std::string::npos) return {};
  std::replace(relative.begin(), relative.end(), '\\', '/');
  // Tested after the slashes are turned, so "\x" is refused like "/x".
  if (relative[0] == '/') return {};
  return relative;
}

}  // namespace

bool TPageFolderEvents::FetchStyleSheet(const std::string& href, std::string& text, std::string& base) {
  const std::string address = AddressUnderBase(href, FBase);
  if (FFolder.empty() || !Read(address, text)) return false;
  // Addresses inside the sheet count from the sheet's own folder, given as the page names it
  // (the page's BASE applies to them as to the sheet).
  const size_t slash = href.find_last_of("/\\");
  // "css/main.css" gives "css/", slash kept; a bare "main.css" gives an empty base.
  base = slash == std::string::npos ? std::string() : href.substr(0, slash + 1);
  return true;
}

bool TPageFolderEvents::Read(std::string relative, std::string& text) const {
  relative = LocalRelative(std::move(relative));
  if (relative.empty()) return false;
  try {
    const std::string file = FFolder + "/" + relative;
    const std::vector<uint8_t> bytes = ReadDiscFile(file, FRoot, file, kMaxPageFileBytes);
    // Reached only once the read has succeeded, so a failed read leaves the caller's text as it
    // was.
    text.assign(bytes.begin(), bytes.end());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string ExpandPictureName(const std::string& src, const std::string& folder, const std::string& root,
                              const std::string& discRoot, TFolderListings& listings) {
  if (folder.empty()) return {};
  const std::string address(ascii::Trim(src));
  if (address.empty()) return {};
  // A "file:" address goes on to be resolved and checked against the disc's root like a relative
  // one.
  if (IsFullURL(address) && !ascii::StartsWithNoCase(address, "file:")) return address;
  std::string absolute = folder;
  if (absolute[0] != '/') {
    const std::string current = CurrentDirectory();
    absolute = (current.empty() ? std::string(".") : current) + "/" + folder;
  }
  const std::string native = NativePath(HTMLToDos(address), absolute, root.empty() ? absolute : root, &listings);
  // InsideDisc serves only as a test here; the path returned is the one from NativePath.
  return InsideDisc(native, discRoot).empty() ? std::string() : native;
}

TPageDefaults ViewerPageDefaults(uint8_t charSet) {
  TPageDefaults defaults;
  defaults.Style.FontName = "Times New Roman";
  defaults.Style.PointSize = 12;
  defaults.Style.TextColor = clBtnText;
  defaults.Style.CharSet = charSet;
  defaults.Background = clBtnFace;
  return defaults;
}

std::string FullPathOf(const std::string& nativePath) {
  if (nativePath.empty() || nativePath[0] == '/') return nativePath;
  const std::string current = CurrentDirectory();
  return (current.empty() ? std::string(".") : current) + "/" + nativePath;
}

std::string FolderOf(const std::string& nativePath) {
  const size_t slash = nativePath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // The slash of "/page.htm" is itself the folder; a cut at 0 would give an empty name.
  return slash == 0 ? "/" : nativePath.substr(0, slash);
}

bool IsTextFileName(const std::string& name) {
  // With "/" in the search, "notes.txt/readme" stops at the slash and does not count as text.
  const size_t dot = name.find_last_of("./");
  return dot != std::string::npos && name[dot] == '.' && ascii::EqualsNoCase(std::string_view(name).substr(dot), ".txt");
}

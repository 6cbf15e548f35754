/*
 * Cuts links up by position alone, without decoding them, and resolves their file part to a native
 * path. A link is split before its file part is looked at: with the query left on, "a.gif?x" would
 * give the extension ".GIF?".
 */
#include "html/viewers/link_names.h"

#include "html/reading/url_helpers.h"
#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/shell.h"

TLinkParts SplitLink(const std::string& url) {
  TLinkParts parts;
  const size_t hash = url.find('#');
  parts.File = url.substr(0, hash);
  if (hash != std::string::npos) parts.Destination = url.substr(hash);
  // Searched only before the "#": "a.htm#b?c" has no query, and its destination is "#b?c".
  const size_t query = parts.File.find('?');
  if (query != std::string::npos) {
    parts.Query = parts.File.substr(query);
    parts.File.erase(query);
  }
  return parts;
}

bool IsLinkAddress(const std::string& name) { return IsAddress(name) && !ascii::StartsWithNoCase(name, "file:"); }

std::string ExpandLinkName(const std::string& name, const std::string& folder, const std::string& root,
                           const std::string& serverRoot) {
  if (IsLinkAddress(name)) return name;
  const std::string dos = HTMLServerToDos(std::string(ascii::Trim(name)), serverRoot);
  if (dos.empty()) return {};
  return NativePath(dos, folder, root.empty() ? folder : root);
}

std::string LinkExtension(const std::string& name) {
  // Separators stop the search too, so the dot in "v1.2/readme" is not taken for an extension.
  const size_t dot = name.find_last_of("./\\");
  if (dot == std::string::npos || name[dot] != '.') return {};
  return ascii::ToUpper(name.substr(dot, 5));
}

bool IsPictureFileName(const std::string& name) {
  const std::string e = LinkExtension(name);
  return e == ".GIF" || e == ".JPG" || e == ".JPEG" || e == ".BMP" || e == ".PNG";
}

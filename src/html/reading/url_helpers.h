#pragma once
// Addresses of links, pictures, frames and style sheets: splitting, resolving against a base,
// normalising, and turning into local file names. Stateless; 8-bit strings; nothing is
// percent-encoded on output and nothing is case-folded unless said so.
#include <string>

// An address of a page with a BASE: a relative address (not "#name", not from the root, without
// a protocol or drive) is resolved against the base: after a local base's folder part, or
// combined with a base that has a protocol. Without a base the address stays as written.
std::string AddressUnderBase(const std::string& address, const std::string& base);
// The directory part of a URL, ending in "/" ("page.htm" gives "page.htm/").
std::string GetBase(const std::string& url);
// relative resolved against base, with "../" and "./" segments removed.
std::string Combine(const std::string& base, const std::string& relative);
// A URL with a protocol ("http://" when it had none), without "/./", with "/" after a bare host.
std::string Normalize(const std::string& url);
// True when "://" comes before every "/", or the text contains "mailto:".
bool IsFullURL(const std::string& url);
// The protocol, lower-cased, or empty.
std::string GetProtocol(const std::string& url);
// The extension of the file the URL names (at most five characters), or empty.
std::string GetURLExtension(const std::string& url);
// The last path segment (at most 255 characters).
std::string GetURLFilenameAndExt(const std::string& url);

struct TParsedURL {
  std::string Protocol, User, Password, Host, Port, Path;
};
void ParseURL(const std::string& url, std::string& protocol, std::string& user, std::string& password,
              std::string& host, std::string& port, std::string& path);
TParsedURL ParseURL(const std::string& url);

// A file name in URL form: "\" becomes "/", ":" becomes "|" except in "://".
std::string DosToHTML(const std::string& fileName);
// A local file name from a URL or file name: percent escapes decoded, "file://" dropped,
// "|" back to ":" and "/" to "\".
std::string HTMLToDos(const std::string& url);
// As HTMLToDos, rooted at serverRoot when the result is an absolute path without a drive.
std::string HTMLServerToDos(const std::string& url, const std::string& serverRoot);

// Every address helper on arbitrary text: the input is split at the first newline into a base
// and a relative address.
#include <cstddef>
#include <cstdint>
#include <string>

#include "html/reading/url_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t nl = text.find('\n');
  const std::string base = nl == std::string::npos ? text : text.substr(0, nl);
  const std::string relative = nl == std::string::npos ? std::string() : text.substr(nl + 1);
  (void)Combine(base, relative);
  (void)Combine(relative, base);
  (void)GetBase(text);
  (void)Normalize(text);
  (void)IsFullURL(text);
  (void)GetProtocol(text);
  (void)GetURLExtension(text);
  (void)GetURLFilenameAndExt(text);
  (void)ParseURL(text);
  (void)DosToHTML(text);
  (void)HTMLServerToDos(text, base);
  return 0;
}

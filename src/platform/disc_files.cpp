/*
 * Confines reads to one root folder: the root and the requested path are both resolved on disk and
 * compared as text, and the read then uses the resolved path, not the name given.
 */
#include "platform/disc_files.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/errors.h"
#include "platform/streams.h"

namespace {

std::string Resolved(const std::string& path) {
  if (path.empty()) return {};
  // Given nullptr, realpath allocates the result itself, so it must be released with free.
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

std::string InsideDisc(const std::string& nativePath, const std::string& root) {
  const std::string realRoot = Resolved(root);
  if (realRoot.empty()) return {};
  std::string real = Resolved(nativePath);
  if (real.empty()) return {};
  if (real == realRoot) return real;
  // A folder named like the root plus more ("/disc2" beside "/disc") is not inside it.
  const std::string prefix = realRoot == "/" ? realRoot : realRoot + "/";
  // For root "/" the prefix stays "/", since "//" would match no resolved path.
  if (real.compare(0, prefix.size(), prefix) != 0) return {};
  return real;
}

std::vector<uint8_t> ReadDiscFile(const std::string& nativePath, const std::string& root,
                                  const std::string& shownName, size_t maxSize) {
  const std::string real = InsideDisc(nativePath, root);
  if (real.empty()) throw EFOpenError("Cannot open file " + shownName);
  return ReadFileBytes(real, shownName, maxSize);
}

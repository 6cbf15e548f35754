// Lists the files arbitrary bytes name as a page (pictures, style sheets, frames, links), the way
// skintool check and htmlshot read the pages of a disc. The first byte picks the code page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "html/building/page_references.h"

namespace {
constexpr int kCodePages[] = {0, 1251, 932, 65001};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto references = PageReferences(page, 1, kCodePages[data[0] & 3]);
  if (references.size() > kMostPageReferences) std::abort();
  for (const TPageReference& r : references)
    if (r.Name.empty() || r.SourcePos < -1 || static_cast<size_t>(r.SourcePos + 1) > page.size() + 1) std::abort();
  return 0;
}

#pragma once
// Counts the memory a benchmark takes through operator new: the bytes held now and the most held
// since the benchmark last set gPeakBytes. Included by one source file of a benchmark program,
// since it replaces the program's operator new and delete.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
size_t gCurrentBytes = 0;
size_t gPeakBytes = 0;
constexpr size_t kHeader = 16;  // keeps the size; 16 keeps the alignment of new
}  // namespace

void* operator new(size_t size) {
  auto* block = static_cast<char*>(std::malloc(size + kHeader));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(block) = size;
  gCurrentBytes += size;
  if (gCurrentBytes > gPeakBytes) gPeakBytes = gCurrentBytes;
  return block + kHeader;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeader;
  gCurrentBytes -= *reinterpret_cast<size_t*>(block);
  std::free(block);
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

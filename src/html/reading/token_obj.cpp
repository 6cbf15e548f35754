#include "html/reading/token_obj.h"

#include "html/reading/char_collection.h"
#include "platform/codepages.h"

namespace {
constexpr size_t kInitialCapacity = 300;
}

TokenObj::TokenObj() {
  FText.reserve(kInitialCapacity);
  FPositions.reserve(kInitialCapacity);
}

void TokenObj::AddString(const TCharCollection& chars, int codePage) {
  const std::string& bytes = chars.GetAsString();
  if (bytes.empty()) return;
  const std::vector<int32_t>& positions = chars.Positions();
  if (!IsCodePageSupported(codePage)) codePage = CP_ACP;
  if (IsSingleByteCodePage(codePage)) {  // one unit per byte: the positions as they are
    FText += MultiByteToWide(codePage, bytes);
    FPositions.insert(FPositions.end(), positions.begin(), positions.end());
    return;
  }
  // The conversion walks the characters as the step does: a character of several bytes gives
  // one unit (two for a UTF-8 character beyond U+FFFF), a bad one a single U+FFFD.
  thread_local std::vector<uint32_t> offsets;
  FText += MultiByteToWide(codePage, bytes, offsets);
  const size_t at = FPositions.size();
  FPositions.resize(at + offsets.size());
  for (size_t i = 0; i < offsets.size(); ++i) FPositions[at + i] = positions[offsets[i]];
}

void TokenObj::Concat(const TokenObj& other) {
  FText += other.FText;
  FPositions.insert(FPositions.end(), other.FPositions.begin(), other.FPositions.end());
}

void TokenObj::Remove(int n) {
  if (n < 1 || n > Leng()) return;
  FText.erase(static_cast<size_t>(n - 1), 1);
  FPositions.erase(FPositions.begin() + (n - 1));
}

void TokenObj::Replace(int n, char16_t unit) {
  if (n < 1 || n > Leng()) return;
  FText[static_cast<size_t>(n - 1)] = unit;
}

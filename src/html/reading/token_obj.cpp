#include "html/reading/token_obj.h"

#include "html/reading/char_collection.h"
#include "html/reading/wide_strings.h"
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
  const std::u16string units = MultibyteToWideString(codePage, bytes);
  if (units.size() == bytes.size()) {
    FText += units;
    FPositions.insert(FPositions.end(), positions.begin(), positions.end());
    return;
  }
  // Walk the characters: a character of several bytes gives one unit (two for a UTF-8
  // character beyond U+FFFF). When the converter counted differently (a sequence it reads
  // otherwise than the step does), convert character by character so that text and positions
  // stay in step.
  thread_local std::vector<uint32_t> offsets;
  CharUnitOffsets(codePage, bytes, offsets);
  if (offsets.size() == units.size()) {
    FText += units;
    const size_t at = FPositions.size();
    FPositions.resize(at + offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) FPositions[at + i] = positions[offsets[i]];
    return;
  }
  for (size_t at = 0; at < bytes.size();) {
    const size_t len = CharNextLength(codePage, bytes.data() + at, bytes.size() - at);
    const std::u16string one = MultibyteToWideString(codePage, std::string_view(bytes).substr(at, len));
    for (char16_t u : one) {
      FText.push_back(u);
      FPositions.push_back(positions[at]);
    }
    at += len;
  }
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

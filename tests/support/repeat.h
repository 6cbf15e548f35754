#pragma once
// Large generated inputs: a piece of text repeated.
#include <string>

inline std::string Repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(times > 0 ? times : 0));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

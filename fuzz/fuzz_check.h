#pragma once
// A fuzz target fails by stopping at the first broken check (libFuzzer ignores return values).
#define FUZZ_CHECK(condition)          \
  do {                                 \
    if (!(condition)) __builtin_trap(); \
  } while (0)

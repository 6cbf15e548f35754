// Address helpers on the long addresses a hostile page can hold: each input at 1x, 2x and 4x its
// length, so that the fitted complexity shows the time growing in proportion to the input.
#include <benchmark/benchmark.h>

#include <string>

#include "html/reading/url_helpers.h"

namespace {

// prefix, then count copies of piece, then suffix.
std::string Repeated(const std::string& prefix, const std::string& piece, int64_t count, const std::string& suffix) {
  std::string s = prefix;
  s.reserve(prefix.size() + piece.size() * static_cast<size_t>(count) + suffix.size());
  for (int64_t i = 0; i < count; ++i) s += piece;
  return s + suffix;
}

template <typename Helper>
void TimeHelper(benchmark::State& state, const std::string& input, Helper helper) {
  for (auto _ : state) benchmark::DoNotOptimize(helper(input));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

// "x" then N escapes "%41": every one is decoded.
void BM_HTMLToDosEscapes(benchmark::State& state) {
  TimeHelper(state, Repeated("x", "%41", state.range(0), ""), [](const std::string& s) { return HTMLToDos(s); });
}

// N segments "a/../", each removed with the segment before it.
void BM_CombineParentSegments(benchmark::State& state) {
  const std::string relative = Repeated("", "a/../", state.range(0), "x.htm");
  TimeHelper(state, relative, [](const std::string& r) { return Combine("http://host/dir/", r); });
}

// N segments "./" after a "/": every one is removed.
void BM_NormalizeSingleDots(benchmark::State& state) {
  TimeHelper(state, Repeated("http://host/", "./", state.range(0), "x.htm"),
             [](const std::string& s) { return Normalize(s); });
}

constexpr int64_t kOnce = 200000;

BENCHMARK(BM_HTMLToDosEscapes)->Arg(kOnce)->Arg(2 * kOnce)->Arg(4 * kOnce)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombineParentSegments)->Arg(kOnce)->Arg(2 * kOnce)->Arg(4 * kOnce)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeSingleDots)->Arg(kOnce)->Arg(2 * kOnce)->Arg(4 * kOnce)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

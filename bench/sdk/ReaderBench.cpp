// The SDK's readers of outside input over texts of 64 KiB to 1 MiB: each reports seconds per
// MiB ("s_per_MiB"), which stays flat when the reader is linear in its input.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "sdk/INIConfig.h"
#include "sdk/ParseTimeString.h"
#include "sdk/TextSplit.h"
#include "sdk/XmlParser.h"

namespace {

// Repeats `entry(i)` until the text holds `bytes`.
template <typename Entry>
std::string Fill(size_t bytes, const std::string& head, Entry entry, const std::string& tail = "") {
  std::string text = head;
  for (int i = 0; text.size() < bytes; ++i) text += entry(i);
  return text + tail;
}

void PerMiB(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["s_per_MiB"] =
      benchmark::Counter(static_cast<double>(bytes) / (1 << 20),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(static_cast<int64_t>(bytes));
}

void RunIni(benchmark::State& state, const std::string& text) {
  NOVA::INIConfig ini;
  for (auto _ : state) {
    ini.OpenBuffer(text.data(), static_cast<int>(text.size()));
    benchmark::DoNotOptimize(ini.ToText().size());
  }
  PerMiB(state, text.size());
}

void BM_SdkIniManyKeys(benchmark::State& state) {
  RunIni(state, Fill(state.range(0), "[S]\n", [](int i) { return "k" + std::to_string(i) + "=v\n"; }));
}

void BM_SdkIniManySections(benchmark::State& state) {
  RunIni(state, Fill(state.range(0), "", [](int i) { return "[s" + std::to_string(i) + "]\nk=1\n"; }));
}

void BM_XmlNavigatorManyElements(benchmark::State& state) {
  const std::string text = Fill(
      state.range(0), "<R>", [](int i) { return "<e v=\"" + std::to_string(i) + "\"/>"; }, "</R>");
  for (auto _ : state) {
    NOVA::CXmlParser p;
    p.LoadText(text.c_str());
    p.FindElement("R");
    p.IntoElement();
    int n = 0;
    while (p.FindElement("e")) ++n;
    benchmark::DoNotOptimize(n);
  }
  PerMiB(state, text.size());
}

void BM_SplitStringManyPieces(benchmark::State& state) {
  const std::string text = Fill(state.range(0), "", [](int i) { return std::to_string(i) + "|#|"; });
  for (auto _ : state) {
    std::vector<std::string> out;
    NOVA::SplitString(text, "|#|", out);
    benchmark::DoNotOptimize(out.size());
  }
  PerMiB(state, text.size());
}

// One date per line, as a log read record by record gives them.
void BM_TimeStringsManyDates(benchmark::State& state) {
  const std::string text =
      Fill(state.range(0), "", [](int i) { return "2024-01-05 09:" + std::to_string(10 + i % 50) + ":00\n"; });
  for (auto _ : state) {
    int read = 0;
    for (const char* p = text.c_str(); *p;) {
      struct tm t = {};
      const char* end = ParseTimeString(p, "%Y-%m-%d %H:%M:%S\n", &t);
      if (!end) break;
      p = end;
      ++read;
    }
    benchmark::DoNotOptimize(read);
  }
  PerMiB(state, text.size());
}

#define LM_READER_BENCH(fn) BENCHMARK(fn)->RangeMultiplier(2)->Range(64 << 10, 1 << 20)->Complexity(benchmark::oN)
LM_READER_BENCH(BM_SdkIniManyKeys);
LM_READER_BENCH(BM_SdkIniManySections);
LM_READER_BENCH(BM_XmlNavigatorManyElements);
LM_READER_BENCH(BM_SplitStringManyPieces);
LM_READER_BENCH(BM_TimeStringsManyDates);

}  // namespace

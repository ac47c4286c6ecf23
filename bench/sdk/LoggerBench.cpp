// Logger cost of the calling thread per record, against Debian's spdlog asynchronous logger on
// the same record text, with the writers on; each run reads its records back from the files and
// counts them (records lost or doubled are reported and fail the run). Also the cost of a
// record that the pass rule drops.
#include <benchmark/benchmark.h>
#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ProgramDir.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"

namespace {

std::string MakeTempDir(const char* name) {
  std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* dir = mkdtemp(buffer.data());
  return dir ? dir : "/tmp";
}

// Counts the records "run <run> rec <k> ..." in the .log files under a folder: every k below
// `expected` once, no other.
void CheckRecords(benchmark::State& state, const std::string& dir, int run, size_t expected) {
  std::vector<uint8_t> seen(expected, 0);
  size_t doubled = 0;
  size_t stray = 0;
  char marker[32];
  const int markerLength = std::snprintf(marker, sizeof(marker), "run %d rec ", run);
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".log") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const size_t at = line.find(marker);
      if (at == std::string::npos) continue;
      const unsigned long k = std::strtoul(line.c_str() + at + markerLength, nullptr, 10);
      if (k >= expected) {
        ++stray;
      } else if (seen[k]++ != 0) {
        ++doubled;
      }
    }
  }
  size_t lost = 0;
  for (uint8_t s : seen) lost += s == 0 ? 1 : 0;
  state.counters["lost"] = static_cast<double>(lost);
  state.counters["doubled"] = static_cast<double>(doubled + stray);
  if (lost != 0 || doubled != 0 || stray != 0) state.SkipWithError("records lost or doubled");
}

void PerRecord(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
  state.counters["per_record"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The program's logger, started with its log folder in a temporary folder.
class StartedLogger {
public:
  StartedLogger() : m_dir(MakeTempDir("lm_logger_bench")) {
    lm::SetProgramDir(m_dir);
    NOVA::LMLoggerService::GetInstance()->Startup(10240, 1, false);
  }
  ~StartedLogger() {
    NOVA::LMLoggerService::GetInstance()->FlushLog();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  const std::string& dir() const { return m_dir; }

private:
  std::string m_dir;
};

int NextRun() {
  static int run = 0;
  return ++run;
}

void BM_LogWritten(benchmark::State& state) {
  static StartedLogger logger;
  const int run = NextRun();
  size_t k = 0;
  for (auto _ : state) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "run %d rec %zu card code %d refused in round %d", run, k, 17, 7);
    ++k;
  }
  // After the timed loop: the flush and the count are not timed.
  NOVA::LMLoggerService::GetInstance()->FlushLog();
  CheckRecords(state, logger.dir(), run, k);
  PerRecord(state);
}
BENCHMARK(BM_LogWritten);

// spdlog's asynchronous logger with one writer thread and a file sink, its line laid out as
// the logger's (time, level, thread, file:line, tag, text).
void BM_SpdlogAsyncWritten(benchmark::State& state) {
  static const std::string dir = MakeTempDir("lm_spdlog_bench");
  const int run = NextRun();
  const std::string file = dir + "/run" + std::to_string(run) + ".log";
  auto pool = std::make_shared<spdlog::details::thread_pool>(8192, 1);
  auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, true);
  auto log = std::make_shared<spdlog::async_logger>("GAME", sink, pool, spdlog::async_overflow_policy::block);
  log->set_pattern("%Y-%m-%d %H:%M:%S.%e %l|%t|%s:%#|%n|%v");
  const spdlog::source_loc where{"LoggerBench.cpp", __LINE__, ""};
  size_t k = 0;
  for (auto _ : state) {
    log->log(where, spdlog::level::err, "run {} rec {} card code {} refused in round {}", run, k, 17, 7);
    ++k;
  }
  // The writer finishes the queue before the pool is gone; the file closes with the sink.
  log.reset();
  pool.reset();
  sink.reset();
  CheckRecords(state, dir, run, k);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  PerRecord(state);
}
BENCHMARK(BM_SpdlogAsyncWritten);

void BM_LogDropped(benchmark::State& state) {
  int i = 0;
  // Level 5 fails the default threshold 4 and the empty module set.
  for (auto _ : state) LM_LOG(NOVA::LOG_MAX, "GAME", "dropped %d", i++);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogDropped);

}  // namespace

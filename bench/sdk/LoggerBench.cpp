// Logger throughput: records per second through the logging macro with the writer thread on,
// and the cost of a record that the pass rule drops.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/ProgramDir.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"

namespace {

// The program's logger, started with its log folder in a temporary folder.
class StartedLogger {
public:
  StartedLogger() {
    char pattern[] = "/tmp/lm_logger_bench_XXXXXX";
    const char* dir = mkdtemp(pattern);
    m_dir = dir ? dir : "/tmp";
    lm::SetProgramDir(m_dir);
    NOVA::LMLoggerService::GetInstance()->Startup(10240, 1, false);
  }
  ~StartedLogger() {
    NOVA::LMLoggerService::GetInstance()->FlushLog();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

private:
  std::string m_dir;
};

void BM_LogWritten(benchmark::State& state) {
  static StartedLogger logger;
  int i = 0;
  for (auto _ : state) LM_LOG(NOVA::LOG_ERROR, "GAME", "card code %d refused in round %d", i++, 7);
  NOVA::LMLoggerService::GetInstance()->FlushLog();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogWritten);

void BM_LogDropped(benchmark::State& state) {
  int i = 0;
  // Level 5 fails the default threshold 4 and the empty module set.
  for (auto _ : state) LM_LOG(NOVA::LOG_MAX, "GAME", "dropped %d", i++);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogDropped);

}  // namespace

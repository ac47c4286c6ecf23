// Fuzz target: the stored state of a server-ordered log-upload strategy, resumed at login from
// any bytes. A damaged, finished or expired state is removed, a running one resumed; nothing
// crashes and nothing is sent (the uploader refuses every archive).
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogUploadHooks.h"
#include "sdk/Log/UploadStrategyMgr.h"

namespace {

class RefusingUploads : public NOVA::ILogArchiveUploader {
public:
  bool UploadArchive(const std::string&, const std::string&) override { return false; }
};

// A logger of its own with its folders in the scratch folder, started once: the strategies
// take their folders from it. Stopped at exit before the scratch folder goes.
NOVA::LMLoggerService* Logger() {
  static NOVA::LMLoggerService* const logger = [] {
    const std::string dir = lmfuzz::ScratchDir() + "/";
    auto* made = new NOVA::LMLoggerService();
    made->SetArchiveUploader(new RefusingUploads());
    // Another target of the same program may have set the folder: it gets it back.
    const std::string previous = lm::ProgramDir();
    lm::SetProgramDir(dir);
    const bool started = made->Startup(10240, 7, false);
    lm::SetProgramDir(previous);
    if (!started) abort();
    atexit([] { Logger()->Stop(); });
    return made;
  }();
  return logger;
}

}  // namespace

LM_FUZZ_TARGET(upload_strategy_state) {
  if (size > (1u << 20)) return 0;
  NOVA::LMLoggerService* logger = Logger();
  // A manager per input, so that a resumed strategy does not meet the next input's.
  NOVA::UploadStrategyMgr strategies(logger);
  const std::string path = strategies.GetStrategyFilePath(12345);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  lmfuzz::WriteInput(path, data, size);
  const bool resumed = strategies.LoadStrategy(0, 12345);
  if (resumed != (strategies.StrategyCount() == 1)) __builtin_trap();
  // A resumed strategy queues its archives on the logger's writer with itself to save after
  // each: they run before the strategy goes with this input's manager.
  logger->FlushLog();
  std::remove(path.c_str());
  return 0;
}

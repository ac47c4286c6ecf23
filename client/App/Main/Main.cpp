// Entry point of the landlord client: the launcher's hand-over, the window and the engine's run
// loop around the application object.
//   landlord [--frames N] [--program-dir DIR] [launcher keys: Channel=... ID=... LAUNCHPARA=...]
// --frames N ends the run after N frames (headless runs); without it the client runs until it
// is asked to quit (window closed, SIGINT or SIGTERM).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "App/AppDelegate.h"
#include "App/MsgChannelHolder.h"
#include "Data/DataContext.h"
#include "GameLogic/Base/GameLogicBaseContext.h"
#include "engine/core/runtime/CCDirector.h"
#include "engine/core/runtime/CCEGLView.h"
#include "engine/core/runtime/CCScheduler.h"
#include "gen/lm_version.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/SdkContext.h"

namespace {

// Made before the entry point runs, destroyed at exit (closing the launcher connection).
CMsgChannelHolder g_msgChannelHolder;

volatile std::sig_atomic_t g_quitRequested = 0;

void OnQuitSignal(int) { g_quitRequested = 1; }

// Turns a quit signal into the window's end request at the next frame.
class QuitWatcher : public cocos2d::CCObject {
public:
  void update(float) override {
    if (g_quitRequested) cocos2d::CCEGLView::sharedOpenGLView()->endApp();
  }
};

// The count of a --frames option: digits only, at least 1.
bool ParseFrames(const char* text, unsigned int* frames) {
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 10);
  if (!text[0] || *end != '\0' || text[0] == '-' || value == 0 || value > 100000000ul) return false;
  *frames = static_cast<unsigned int>(value);
  return true;
}

const char kUsage[] =
    "usage: landlord [options] [launcher keys: Channel=... ID=... LAUNCHPARA=...]\n"
    "  --frames N          end the run after N frames (N from 1)\n"
    "  --program-dir DIR   keep the program's files (settings, logs) in DIR\n"
    "  --version           print the version and exit\n"
    "  --help              print this help and exit\n";

// Why the program folder cannot take the program's files (empty when it can): the settings and
// logs are written nowhere else, so a client that cannot write there must not run silently.
std::string ProgramDirProblem(const std::string& dir) {
  if (dir.empty()) return "the program folder cannot be found";
  // Without its trailing '/', so that a file in the folder's place reads as one.
  const std::string path = dir.size() > 1 && dir.back() == '/' ? dir.substr(0, dir.size() - 1) : dir;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "the program folder " + dir + " cannot be used: " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "the program folder " + dir + " is not a folder";
  // A real write, not access(): it also sees read-only mounts and a full disk's refusals.
  std::string probe = dir + ".landlord-write-XXXXXX";
  const int fd = ::mkstemp(&probe[0]);
  if (fd < 0) return "cannot write in the program folder " + dir + ": " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return std::string();
}

}  // namespace

int main(int argc, char** argv) {
  unsigned int frames = 0;
  // The launcher's keys travel in the remaining arguments, as one command line; anything
  // starting with '-' is an option of the client's own.
  std::string commandLine = argc > 0 ? argv[0] : "landlord";
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("landlord %s\n", LM_CLIENT_VERSION_TEXT);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--frames") == 0) {
      if (!hasValue || !ParseFrames(argv[++i], &frames)) {
        std::fprintf(stderr, "landlord: --frames needs a count of frames from 1\n%s", kUsage);
        return 2;
      }
      continue;
    }
    if (std::strcmp(argv[i], "--program-dir") == 0) {
      if (!hasValue || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "landlord: --program-dir needs a folder\n%s", kUsage);
        return 2;
      }
      lm::SetProgramDir(argv[++i]);
      continue;
    }
    if (argv[i][0] == '-') {
      std::fprintf(stderr, "landlord: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
    commandLine += " ";
    commandLine += argv[i];
  }
  const std::string problem = ProgramDirProblem(lm::ProgramDir());
  if (!problem.empty()) {
    std::fprintf(stderr, "landlord: %s\n", problem.c_str());
    return 1;
  }

  // The layers' process-wide objects, made in order before anything uses them and stopped in
  // reverse at the end. The contexts are kept to the exit, so a late caller is refused rather
  // than making an object again.
  static NOVA::CSdkContext* sdkContext = new NOVA::CSdkContext();
  sdkContext->Start();
  static CGameLogicBaseContext* configContext = new CGameLogicBaseContext();
  configContext->Start();
  static CDataContext* dataContext = new CDataContext();
  dataContext->Start();

  // The SDK starts the logger when the game-service facade sets it up; without the facade the
  // entry point starts it so that the start-up is still recorded.
  NOVA::LMLoggerService::GetLoggerService()->Startup(10240, 0, false);

  int result = 0;
  {
    AppDelegate app(nullptr, nullptr);
    g_msgChannelHolder.parseCommandLine(commandLine);
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    if (view) {
      view->setViewName("Landlord");
      view->showWindow();
      std::signal(SIGINT, OnQuitSignal);
      std::signal(SIGTERM, OnQuitSignal);
      QuitWatcher watcher;
      cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(&watcher, 1, false);
      app.setFrameLimit(frames);
      app.run();  // its result is not used: the exit code is 0 once the loop has run
      cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(&watcher);
    }
  }
  // Everything queued reaches the log file before the process ends.
  NOVA::LMLoggerService::GetLoggerService()->Stop();
  dataContext->Stop();
  configContext->Stop();
  sdkContext->Stop();
  return result;
}

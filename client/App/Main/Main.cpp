// Entry point of the landlord client: the launcher's hand-over, the window and the engine's run
// loop around the application object.
//   landlord [--frames N] [--program-dir DIR] [launcher keys: Channel=... ID=... LAUNCHPARA=...]
// --frames N ends the run after N frames (headless runs); without it the client runs until it
// is asked to quit (window closed, SIGINT or SIGTERM).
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

}  // namespace

int main(int argc, char** argv) {
  unsigned int frames = 0;
  // The launcher's keys travel in the remaining arguments, as one command line.
  std::string commandLine = argc > 0 ? argv[0] : "landlord";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("landlord %s\n", LM_CLIENT_VERSION_TEXT);
      return 0;
    }
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      if (!ParseFrames(argv[++i], &frames)) {
        std::fprintf(stderr, "landlord: --frames needs a count of frames from 1\n");
        return 2;
      }
      continue;
    }
    if (std::strcmp(argv[i], "--program-dir") == 0 && i + 1 < argc) {
      lm::SetProgramDir(argv[++i]);
      continue;
    }
    commandLine += " ";
    commandLine += argv[i];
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

// Entry point of the landlord client: the launcher's hand-over, the window and the engine's run
// loop around the application object.
//   landlord [--frames N] [--window | --headless] [--screenshot FILE] [--program-dir DIR]
//            [launcher keys: Channel=... ID=... LAUNCHPARA=...]
// --frames N ends the run after N frames; without it the client runs until it is asked to quit
// (window closed, SIGINT or SIGTERM). A window is drawn when a display is set (or --window);
// when none can be opened the client runs headless.
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "App/AppDelegate.h"
#include "App/AppFrameNeighbours.h"
#include "App/MsgChannelHolder.h"
#include "App/Neighbours/ClientNeighbours.h"
#include "App/StartOptions.h"
#include "Data/DataContext.h"
#include "Download/Source/LMDownloadManager.h"
#include "ConfigTables/ConfigTablesContext.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/window/GtkWebHost.h"
#include "engine/core/window/SdlAudio.h"
#include "engine/core/window/SdlWindow.h"
#include "platform/ProgramDir.h"
#include "platform/Sound/AudioOutput.h"
#include "platform/Web/WebHost.h"
#include "platform/WriteProbe.h"
#include "sdk/Log/LMLog.h"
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

// Why the program folder cannot be used or the writable folder cannot take the program's files
// (empty when all is well): the settings and logs are written nowhere else, so a client that
// cannot write there must not run silently.
std::string ProgramDirProblem(const std::string& dir, const std::string& writable) {
  if (dir.empty()) return "the program folder cannot be found";
  // Without its trailing '/', so that a file in the folder's place reads as one.
  const std::string path = dir.size() > 1 && dir.back() == '/' ? dir.substr(0, dir.size() - 1) : dir;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "the program folder " + dir + " cannot be used: " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "the program folder " + dir + " is not a folder";
  // A byte written and synced: it also sees read-only mounts and a full disk's refusals.
  return lm::WriteProbeProblem(writable);
}

bool DisplaySet() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// The real window when one is wanted and can be had; null runs headless (said on stderr).
std::unique_ptr<cocos2d::CSdlWindow> OpenWindow(const StartOptions& options, cocos2d::CCEGLView* view) {
  const bool wanted = options.display == StartOptions::kDisplayWindow ||
                      (options.display == StartOptions::kDisplayAuto && DisplaySet());
  if (!wanted) return nullptr;
  std::string error;
  std::unique_ptr<cocos2d::CSdlWindow> window = cocos2d::CSdlWindow::create(view, &error);
  if (!window) {
    std::fprintf(stderr, "landlord: no window (%s); running headless\n", error.c_str());
    return nullptr;
  }
  window->keepFramePixels(!options.screenshot.empty());
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  // Over the file-size limit a write fails with EFBIG instead of the signal killing the client
  // mid-record: the logger and the savers then keep their files whole and go on.
  std::signal(SIGXFSZ, SIG_IGN);
  const StartOptions options = ParseStartOptions(argc, argv);
  StartAnswer answer;
  if (AnswerStartOptions(options, &answer)) {
    std::fputs(answer.out.c_str(), stdout);
    std::fputs(answer.err.c_str(), stderr);
    return answer.exitCode;
  }
  // A file-size limit reaches the writers as a failed write, which they report, rather than as
  // a signal that ends the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  if (options.programDirSet) lm::SetProgramDir(options.programDir);
  const unsigned int frames = options.frames;
  const std::string& commandLine = options.commandLine;
  const std::string problem = ProgramDirProblem(lm::ProgramDir(), lm::WritableDir());
  if (!problem.empty()) {
    std::fprintf(stderr, "landlord: %s\n", problem.c_str());
    return 1;
  }

  // The layers' process-wide objects, made in order before anything uses them and stopped in
  // reverse at the end. The contexts are kept to the exit, so a late caller is refused rather
  // than making an object again.
  static NOVA::CSdkContext* sdkContext = new NOVA::CSdkContext();
  sdkContext->Start();
  static CConfigTablesContext* configContext = new CConfigTablesContext();
  configContext->Start();
  static CDataContext* dataContext = new CDataContext();
  dataContext->Start();

  // The program's download component (test programs install their own or none).
  NLogic::CGameLogicComponent::SetDownloadManagerMaker([] { return new LMDownloadManager(); });

  // The SDK starts the logger when the frame dispatcher sets the game-service facade up.
  int result = 0;
  {
    CAppFrameNeighbours frameNeighbours;
    CClientNeighbours neighbours;
    AppDelegate app(&neighbours, &frameNeighbours);
    // Where the screens' files come from: the program's folder, or share/ when installed.
    LM_LOG(NOVA::LOG_EVENT, "GAME", "resource folder %s",
           cocos2d::CCFileUtils::sharedFileUtils()->getDefaultResRootPath().c_str());
    g_msgChannelHolder.parseCommandLine(commandLine);
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    if (view) {
      std::unique_ptr<cocos2d::CSdlWindow> window = OpenWindow(options, view);
      // Someone is at the window: sound goes to the audio device (it stays silent without one).
      std::unique_ptr<cocos2d::CSdlAudioDevice> audio = window ? cocos2d::CSdlAudioDevice::open() : nullptr;
      if (audio) lm::SetAudioOutputFactory([&audio] { return audio->makeOutput(); });
      // Web pages show in the browser's own window over the game window, pumped with its events.
      if (window) {
        lm::SetWebHostFactory(cocos2d::MakeGtkWebHostFactory(window.get()));
        window->setPollHook(&cocos2d::PumpGtkWebHosts);
      }
      view->setViewName("Landlord");
      view->showWindow();
      std::signal(SIGINT, OnQuitSignal);
      std::signal(SIGTERM, OnQuitSignal);
      QuitWatcher watcher;
      cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(&watcher, 1, false);
      app.setFrameLimit(frames);
      app.run();  // its result is not used: the exit code is 0 once the loop has run
      cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(&watcher);
      if (!options.screenshot.empty()) {
        if (!window)
          std::fprintf(stderr, "landlord: no window was drawn; no screenshot written\n");
        else if (!window->saveLastFrame(options.screenshot))
          result = 1;
      }
      lm::SetAudioOutputFactory(nullptr);
      lm::SetWebHostFactory(nullptr);
    }
  }
  // Everything queued reaches the log file before the process ends.
  NOVA::LMLoggerService::GetLoggerService()->Stop();
  dataContext->Stop();
  configContext->Stop();
  sdkContext->Stop();
  return result;
}

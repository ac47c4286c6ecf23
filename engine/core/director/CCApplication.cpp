// The application object and the real run loop.
#include "engine/core/director/CCApplication.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/render/CCWindowBackend.h"
#include "platform/Clock.h"

namespace cocos2d {

namespace {
CCApplication* g_application = nullptr;
}

CCApplication::CCApplication() { g_application = this; }

CCApplication::~CCApplication() {
  if (g_application == this) g_application = nullptr;
}

CCApplication* CCApplication::sharedApplication() { return g_application; }

void CCApplication::setAnimationInterval(double interval) {
  CCDirector::sharedDirector()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::getCurrentLanguage() { return kLanguageChinese; }

TargetPlatform CCApplication::getTargetPlatform() { return kTargetLinux; }

void CCApplication::addWebFunction(int id, WebFunction function) {
  if (!function) return;
  m_webFunctions[id] = std::move(function);
}

void CCApplication::removeWebFunction(int id) { m_webFunctions.erase(id); }

bool CCApplication::dispatchWebMessage(void* message) {
  // Copy: a hook may remove itself or others.
  std::map<int, WebFunction> hooks = m_webFunctions;
  for (auto& hook : hooks)
    if (hook.second(message)) return true;
  return false;
}

int CCApplication::run() {
  if (!applicationDidFinishLaunching()) return 1;
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  CCDirector* director = CCDirector::sharedDirector();
  m_uFramesRun = 0;
  uint64_t lastFrameMs = lm::MonotonicMs();
  // Frames are due on a timeline of whole intervals: the clock counts whole milliseconds, and
  // waiting a whole interval after each frame's millisecond ran 1/60 s frames at 17 ms.
  double dueMs = 0;
  bool first = true;
  for (;;) {
    // The window's events first: a close request ends the loop before another frame.
    if (CCWindowBackend* window = view->getBackend()) window->pollEvents();
    if (view->isEndRequested() || director->isEnded()) break;
    if (m_uFrameLimit != 0 && m_uFramesRun >= m_uFrameLimit) break;
    double intervalMs = director->getAnimationInterval() * 1000.0;
    uint64_t now = lm::MonotonicMs();
    double elapsedMs = static_cast<double>(now - lastFrameMs);
    if (!first && static_cast<double>(now) < dueMs) {
      // To the first millisecond of the clock at or after the due time.
      std::this_thread::sleep_for(
          std::chrono::microseconds(static_cast<int64_t>((std::ceil(dueMs) - static_cast<double>(now)) * 1000.0)));
      continue;
    }
    // The first frame's time is the interval, not the time the launch took.
    float dt = first ? static_cast<float>(intervalMs / 1000.0) : static_cast<float>(elapsedMs / 1000.0);
    // A frame later than a whole interval starts the timeline again rather than catching up.
    dueMs = first || static_cast<double>(now) - dueMs >= intervalMs ? static_cast<double>(now) + intervalMs
                                                                    : dueMs + intervalMs;
    first = false;
    lastFrameMs = now;
    director->mainLoop(dt);
    ++m_uFramesRun;
  }
  applicationDidAskToQuit();
  director->end();
  director->mainLoop(0);
  return 0;
}

}  // namespace cocos2d

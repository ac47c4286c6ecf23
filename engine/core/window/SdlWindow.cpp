// The SDL2 window.
#include "engine/core/window/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>

#include "engine/core/base/CCLog.h"
#include "engine/core/input/CCIMEDispatcher.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/label/CCFreeTypeFontMetrics.h"
#include "engine/core/render/GlyphAtlas.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/window/GLRenderer.h"

namespace cocos2d {

const char CSdlWindow::kDefaultFontFile[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

namespace {

SDL_Window* sdlWindow(void* window) { return static_cast<SDL_Window*>(window); }

#if defined(__SANITIZE_ADDRESS__)
#define LM_EXIT_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LM_EXIT_LEAK_CHECK 1
#endif
#endif

#ifdef LM_EXIT_LEAK_CHECK
// Every library loaded once the GL context exists (the GL driver's among them) stays loaded to
// the exit. At the exit the GL dispatcher closes the driver's library it loaded itself; whether
// that unloads it depends on the order in which the loader ends the libraries, which any module
// loaded later may change (a module linked against the web view's libraries does). Unloaded, the
// driver's records of the X connection would read as leaks at the exit's leak check, the only
// reason for this: builds without that check leave the libraries to the loader.
void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) -> int {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void KeepLoadedLibraries() {}
#endif

// SDL key codes to the Windows virtual-key codes the program expects; 0 for keys it has no use for.
int virtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_APPLICATION: return 93;
    default: return 0;
  }
}

int engineButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return kCCMouseButtonLeft;
    case SDL_BUTTON_RIGHT: return kCCMouseButtonRight;
    case SDL_BUTTON_MIDDLE: return kCCMouseButtonMiddle;
    default: return -1;
  }
}

// A frame's RGBA pixels kept bottom row first, turned top row first: each row appended once,
// with no zeroed block written over.
std::vector<unsigned char> topRowFirst(const std::vector<unsigned char>& bottomUp, int width, int height) {
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> rows;
  rows.reserve(bottomUp.size());
  for (int y = height - 1; y >= 0; --y) {
    const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(y));
    rows.insert(rows.end(), from, from + static_cast<std::ptrdiff_t>(stride));
  }
  return rows;
}

// The labels measure and draw with the window's font; the fixed metrics stay when it is missing.
void useFont(const std::string& fontFile) {
  std::unique_ptr<CCFreeTypeFontMetrics> metrics(new CCFreeTypeFontMetrics());
  if (!metrics->open(fontFile) || !CCGlyphAtlas::openShared(fontFile)) {
    CCLog("Window: the font %s cannot be read; text is measured with fixed metrics and not drawn", fontFile.c_str());
    return;
  }
  setFontMetrics(std::move(metrics));
}

}  // namespace

std::unique_ptr<CSdlWindow> CSdlWindow::create(CCEGLView* view, std::string* error, const std::string& fontFile) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (!view) return fail("no view");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
  std::unique_ptr<CSdlWindow> window(new CSdlWindow());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const CCSize& size = view->getFrameSize();
  // The program draws its own title strip: the window has no system border.
  SDL_Window* w =
      SDL_CreateWindow(view->getViewName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(size.width), static_cast<int>(size.height),
                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE);
  if (!w) {
    return fail(std::string("the window cannot be made: ") + SDL_GetError());
  }
  window->m_window = w;
  window->m_context = SDL_GL_CreateContext(w);
  if (!window->m_context) return fail(std::string("no OpenGL ES 2 context: ") + SDL_GetError());
  KeepLoadedLibraries();
  window->m_pRenderer.reset(new CGLRenderer());
  if (!window->m_pRenderer->init()) return fail("the GL renderer cannot start");
  // Frames are paced by the run loop, not by the display.
  SDL_GL_SetSwapInterval(0);
  window->m_cursors[kArrow] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  window->m_cursors[kHand] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  // Text input runs only while a text field has the keyboard.
  SDL_StopTextInput();
  CCIMEDispatcher::sharedDispatcher()->setKeyboardStateListener([](bool on) {
    if (on)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  });

  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    view->setDesktopClientSize(CCSize(static_cast<float>(usable.w), static_cast<float>(usable.h)));
  int x = 0, y = 0;
  SDL_GetWindowPosition(w, &x, &y);
  view->windowMoved(static_cast<float>(x), static_cast<float>(y));
  useFont(fontFile.empty() ? kDefaultFontFile : fontFile);
  window->m_pView = view;
  ccSetCurrentRenderer(window->m_pRenderer.get());
  view->setBackend(window.get());
  return window;
}

CSdlWindow::~CSdlWindow() {
  if (m_pView && m_pView->getBackend() == this) m_pView->setBackend(nullptr);
  if (m_pRenderer && ccCurrentRenderer() == m_pRenderer.get()) ccSetCurrentRenderer(nullptr);
  CCIMEDispatcher::sharedDispatcher()->setKeyboardStateListener(nullptr);
  CCGlyphAtlas::closeShared();
  if (m_context) SDL_GL_MakeCurrent(sdlWindow(m_window), static_cast<SDL_GLContext>(m_context));
  m_pRenderer.reset();
  for (void* cursor : m_cursors)
    if (cursor) SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor));
  if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
  // SDL's video stays initialised to the exit: closing it unloads the GL driver, whose
  // allocations would then read as leaks.
  if (m_window) SDL_DestroyWindow(sdlWindow(m_window));
}

void CSdlWindow::dropToHeadless(const char* why) {
  CCLog("Window: %s; the program goes on without drawing", why);
  if (m_pView && m_pView->getBackend() == this) m_pView->setBackend(nullptr);
  if (ccCurrentRenderer() == m_pRenderer.get()) ccSetCurrentRenderer(nullptr);
}

void CSdlWindow::pollEvents() {
  if (m_pollHook) m_pollHook();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(&event);
}

void CSdlWindow::handleEvent(const void* e) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(e);
  if (!m_pView) return;
  switch (event.type) {
    // Closing goes the program's way out (its quit handling runs before the loop ends).
    case SDL_QUIT: m_pView->endApp(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_pView->endApp();
      // The window system lost or changed the picture: the next frame is drawn, changed or not.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        m_pRenderer->invalidateFrame();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        m_pView->windowResized(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
      if (event.window.event == SDL_WINDOWEVENT_MOVED)
        m_pView->windowMoved(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = engineButton(event.button.button);
      if (button < 0) break;
      const float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        m_pView->handleMouseDown(button, x, y);
      else
        m_pView->handleMouseUp(button, x, y);
      break;
    }
    case SDL_MOUSEMOTION:
      m_pView->handleMouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      // One notch is 120, as the program's wheel handling counts.
      float delta = static_cast<float>(event.wheel.y) * 120.f;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
      if (delta != 0.f)
        m_pView->handleMouseWheel(delta, static_cast<float>(event.wheel.mouseX),
                                  static_cast<float>(event.wheel.mouseY));
      break;
    }
    case SDL_KEYDOWN: {
      const int key = virtualKey(event.key.keysym.sym);
      if (key) m_pView->handleKeyDown(key);
      break;
    }
    case SDL_TEXTINPUT: m_pView->handleCharInput(event.text.text); break;
    default: break;
  }
}

void CSdlWindow::beginFrame() {
  m_bFrameOpen = false;
  if (!m_pView || m_pView->getBackend() != this) return;
  if (SDL_GL_MakeCurrent(sdlWindow(m_window), static_cast<SDL_GLContext>(m_context)) != 0) {
    dropToHeadless("the GL context is lost");
    return;
  }
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(sdlWindow(m_window), &width, &height);
  // The design area where the view's input conversion puts it, so a pixel drawn and a pixel
  // clicked are the same point. The program's resize scale is not applied here: it scales its
  // root widget itself, and that scale is already in every node's transform.
  m_pRenderer->beginFrame(width, height, m_pView->getViewPortRect(), m_pView->getDesignResolutionSize(), m_bOnDemand);
  m_bFrameOpen = true;
}

void CSdlWindow::endFrame() {
  if (!m_bFrameOpen) return;
  m_bFrameOpen = false;
  // A recorded frame is drawn when it is looked at.
  if (m_pRenderer->endFrame()) keepAndShow();
}

void CSdlWindow::keepAndShow() {
  if (m_bKeepFrame || m_bOnDemand) {
    SDL_GL_GetDrawableSize(sdlWindow(m_window), &m_lastWidth, &m_lastHeight);
    m_pRenderer->readFramePixels(m_lastWidth, m_lastHeight, &m_lastFrame);
  }
  SDL_GL_SwapWindow(sdlWindow(m_window));
}

void CSdlWindow::drawLastFrame() {
  if (!m_pRenderer || m_bFrameOpen) return;
  if (SDL_GL_MakeCurrent(sdlWindow(m_window), static_cast<SDL_GLContext>(m_context)) != 0) return;
  if (m_pRenderer->drawRecordedFrame()) keepAndShow();
}

bool CSdlWindow::readDrawnPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba) {
  return m_bFrameOpen && m_pRenderer->readDrawnPixels(x, y, width, height, rgba);
}

std::vector<unsigned char> CSdlWindow::readFrame(int* width, int* height) {
  // The front buffer is not readable: the last frame kept before it was shown.
  drawLastFrame();
  const bool kept = m_bKeepFrame || m_bOnDemand;
  if (!kept || m_lastFrame.empty()) return {};
  std::vector<unsigned char> rows = topRowFirst(m_lastFrame, m_lastWidth, m_lastHeight);
  if (width) *width = m_lastWidth;
  if (height) *height = m_lastHeight;
  return rows;
}

bool CSdlWindow::saveLastFrame(const std::string& path) {
  drawLastFrame();
  if (m_lastFrame.empty()) {
    CCLog("Window: no frame was drawn to save as %s", path.c_str());
    return false;
  }
  std::vector<unsigned char> rows = topRowFirst(m_lastFrame, m_lastWidth, m_lastHeight);
  CCImage* image = new CCImage();
  bool ok = image->initWithRawData(rows.data(), rows.size(), m_lastWidth, m_lastHeight, true) &&
            image->saveToFile(path.c_str(), false);
  image->release();
  if (!ok) CCLog("Window: the frame cannot be saved as %s", path.c_str());
  return ok;
}

void CSdlWindow::skipUnchangedFrames(bool skip) { m_pRenderer->setSkipUnchangedFrames(skip); }

bool CSdlWindow::isTextInputOn() const { return SDL_IsTextInputActive() == SDL_TRUE; }

void CSdlWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(sdlWindow(m_window), title.c_str()); }

void CSdlWindow::show() { SDL_ShowWindow(sdlWindow(m_window)); }

void CSdlWindow::setFrame(const CCPoint& position, const CCSize& size) {
  SDL_Window* w = sdlWindow(m_window);
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(w);
  SDL_SetWindowPosition(w, static_cast<int>(position.x), static_cast<int>(position.y));
  SDL_SetWindowSize(w, std::max(1, static_cast<int>(size.width)), std::max(1, static_cast<int>(size.height)));
}

void CSdlWindow::minimize() { SDL_MinimizeWindow(sdlWindow(m_window)); }

void CSdlWindow::flash() {
#if SDL_VERSION_ATLEAST(2, 0, 16)
  SDL_FlashWindow(sdlWindow(m_window), SDL_FLASH_BRIEFLY);
#endif
}

void CSdlWindow::setCursor(Cursor cursor) {
  if (void* c = m_cursors[cursor == kHand ? kHand : kArrow]) SDL_SetCursor(static_cast<SDL_Cursor*>(c));
}

void CSdlWindow::getScreenPosition(int* x, int* y) const {
  *x = *y = 0;
  if (m_window) SDL_GetWindowPosition(static_cast<SDL_Window*>(m_window), x, y);
}

unsigned long CSdlWindow::getX11Window() const {
  if (!m_window) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(m_window), &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
  return 0;
}

}  // namespace cocos2d

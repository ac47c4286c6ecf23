// The real window: SDL2 makes the window, its OpenGL ES 2 context and its events. Made once at
// start-up on the main thread when a window is wanted; the GL view then tells it every window
// operation and it feeds the window's events to the view's input handlers. When it cannot be
// made, `create` says why and the program stays headless.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/render/CCWindowBackend.h"

namespace cocos2d {

class CCEGLView;
class CGLRenderer;

class CSdlWindow : public CCWindowBackend {
public:
  // The font every label draws with (Latin and Chinese).
  static const char kDefaultFontFile[];

  // Opens the window for the view at its frame size and attaches it; null (and `error` set)
  // when there is no display or no usable GL. `fontFile`: the labels' font (empty: the default).
  static std::unique_ptr<CSdlWindow> create(CCEGLView* view, std::string* error, const std::string& fontFile = "");
  ~CSdlWindow() override;
  CSdlWindow(const CSdlWindow&) = delete;
  CSdlWindow& operator=(const CSdlWindow&) = delete;

  void pollEvents() override;
  void beginFrame() override;
  void endFrame() override;
  void setTitle(const std::string& title) override;
  void show() override;
  void setFrame(const CCPoint& position, const CCSize& size) override;
  void minimize() override;
  void flash() override;
  void setCursor(Cursor cursor) override;
  bool readDrawnPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba) override;

  // Keeps each frame's pixels (before it is shown) so the last one can be saved.
  void keepFramePixels(bool keep) { m_bKeepFrame = keep; }
  // Draws frames only when they are looked at: each frame's drawing is recorded instead of
  // drawn and shown, and the last frame is drawn (as it would have been) when `readFrame` or
  // `saveLastFrame` asks for it; a frame whose nodes read what it drew so far is drawn as it
  // goes. The frames' logic runs as always. For runs that look at a few frames of many (tests).
  void drawOnDemand(bool onDemand) { m_bOnDemand = onDemand; }
  // A frame that draws just what the window shows already is not drawn again and the window
  // keeps its picture (on by default; off draws every frame, as a benchmark of drawing wants).
  void skipUnchangedFrames(bool skip);
  // Writes the last kept frame as PNG; false when there is none or it cannot be written.
  bool saveLastFrame(const std::string& path);
  // The frame's pixels as shown now, RGBA with the top row first (tests read them back).
  std::vector<unsigned char> readFrame(int* width, int* height);
  CGLRenderer* renderer() const { return m_pRenderer.get(); }
  // Whether SDL's text input is on (a text field has the keyboard).
  bool isTextInputOn() const;
  // Where the client area's top-left corner is on the screen, in pixels.
  void getScreenPosition(int* x, int* y) const;
  // The X11 window id; 0 on other video drivers.
  unsigned long getX11Window() const;
  // Run at the start of every event poll (other toolkits' windows pump their events there).
  void setPollHook(std::function<void()> hook) { m_pollHook = std::move(hook); }

private:
  CSdlWindow() = default;
  void handleEvent(const void* event);
  void dropToHeadless(const char* why);
  // Keeps the framebuffer's pixels as the last frame and shows them.
  void keepAndShow();
  // Draws the last frame when it was recorded and not drawn yet.
  void drawLastFrame();

  CCEGLView* m_pView = nullptr;
  void* m_window = nullptr;   // SDL_Window
  void* m_context = nullptr;  // SDL_GLContext
  void* m_cursors[2] = {nullptr, nullptr};
  std::unique_ptr<CGLRenderer> m_pRenderer;
  std::function<void()> m_pollHook;
  bool m_bKeepFrame = false;
  bool m_bOnDemand = false;
  bool m_bFrameOpen = false;
  int m_lastWidth = 0, m_lastHeight = 0;
  std::vector<unsigned char> m_lastFrame;  // RGBA, bottom row first
};

}  // namespace cocos2d

// The browser behind the client's web view: a window showing one page, kept by the view over
// a placeholder widget of the engine's window. The view talks only to this interface; the
// program installs a real back end when it shows a window, and everything else (tests, the
// headless client) gets the recording stand-in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IDispatch;

namespace lm {

class IWebHost {
public:
  virtual ~IWebHost() = default;

  // False when the browser could not be made: then navigation, the silent setting and key
  // translation do nothing, and page script reaches nobody.
  virtual bool hasBrowser() const = 0;
  // The page's external object (held with a reference until replaced or the host goes).
  virtual void setExternal(IDispatch* external) = 0;
  // The sink of the browser's events (held with a reference until the host goes).
  virtual void adviseEvents(IDispatch* sink) = 0;
  // Script errors and the browser's own dialogs suppressed.
  virtual void setSilent(bool silent) = 0;
  // The URL as the view widened it (one unit per byte); flags as the browser's navigation
  // flags (12: neither read from nor written to the cache).
  virtual void navigate(const std::u16string& url, int32_t flags) = 0;
  // The address of the page shown now (links followed and redirects included), as bytes; empty
  // before the first navigation.
  virtual std::string currentUrl() const = 0;
  // The window's place in the parent window's client area, y down, in pixels; repainted.
  virtual void moveWindow(int left, int top, int width, int height) = 0;
  virtual void showWindow(bool show) = 0;
  // Offers one of the engine loop's window messages to the page (keyboard navigation and
  // editing keys); true when the page took it.
  virtual bool translateAccelerator(void* message) = 0;
  // The window's client area: RGBA rows, top row first. False (nothing written) when its
  // width or height is 0.
  virtual bool capturePixels(int* width, int* height, std::vector<unsigned char>* rgba) = 0;
};

// parent: the engine window's handle; popup: a top-level window rather than a child.
using WebHostFactory = std::function<std::unique_ptr<IWebHost>(void* parent, bool popup)>;

// Every new web view's host comes from this factory once one is installed (the program
// installs its window's back end), from the recording stand-in otherwise. Empty puts the
// stand-in back. Main thread.
void SetWebHostFactory(WebHostFactory factory);
std::unique_ptr<IWebHost> MakeWebHost(void* parent, bool popup);

}  // namespace lm

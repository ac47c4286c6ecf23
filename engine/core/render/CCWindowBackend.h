// What a real window does for the GL view: the view keeps its window model and tells the back
// end each change; the back end feeds the window's events to the view's input handlers and
// frames the director's drawing. Headless there is none.
#pragma once

#include <string>
#include <vector>

#include "engine/core/base/CCGeometry.h"

namespace cocos2d {

class CCWindowBackend {
public:
  enum Cursor { kArrow, kHand };

  virtual ~CCWindowBackend() = default;

  // Hands the window's pending events to the view (input, resizes, close requests).
  virtual void pollEvents() = 0;
  // Around the drawing of one frame: clear, then show what was drawn.
  virtual void beginFrame() = 0;
  virtual void endFrame() = 0;

  virtual void setTitle(const std::string& title) = 0;
  virtual void show() = 0;
  // Places the window: top-left corner on the desktop (pixels, y down) and its size.
  virtual void setFrame(const CCPoint& position, const CCSize& size) = 0;
  virtual void minimize() = 0;
  virtual void setCursor(Cursor cursor) = 0;
  // Asks the desktop to draw the user's attention to the window once (its task-bar entry
  // flashes); the window's own look does not change. A back end without such a request ignores it.
  virtual void flash() {}
  // What the open frame holds so far at window pixels (x, y) (origin bottom-left), `width` x
  // `height`, RGBA with the bottom row first; `rgba` already holds that many zero bytes, and
  // parts outside the frame stay zero. False, leaving them, when no frame is being drawn.
  virtual bool readDrawnPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba) {
    (void)x, (void)y, (void)width, (void)height, (void)rgba;
    return false;
  }
};

}  // namespace cocos2d

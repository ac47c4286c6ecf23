// The GL view: the window that the engine draws into. Headless, it is a window model that
// keeps the frame size, design resolution, title and the state that the window operations
// change, so the program's window handling runs and can be observed without a display.
#pragma once

#include <string>
#include <vector>

#include "engine/core/base/CCGeometry.h"

namespace cocos2d {

class CCTouch;
class CCWindowBackend;

enum ResolutionPolicy {
  kResolutionExactFit,
  kResolutionNoBorder,
  kResolutionShowAll,
  kResolutionFixedHeight,
  kResolutionFixedWidth,
  kResolutionUnKnown,
};

class CCEGLView {
public:
  enum WindowState { kWindowNormal, kWindowMaximized, kWindowMinimized };
  enum CursorKind { kCursorSysArrow, kCursorCustArrow, kCursorSysHand, kCursorCustHand };

  // The one view, created on first use.
  static CCEGLView* sharedOpenGLView();
  // Deletes the view; the next `sharedOpenGLView` makes a fresh one. For tests.
  static void purgeSharedOpenGLView();

  // --- size and resolution
  // The drawable size in pixels. Setting it also makes it the normal-window size while
  // the window is in its normal state.
  void setFrameSize(float width, float height);
  const CCSize& getFrameSize() const { return m_obScreenSize; }
  // Reads back the frame buffer's width x height pixels at (x, y), y up: 8-bit RGBA rows, bottom
  // row first. In a window, what the frame being drawn holds so far (parts outside the window
  // read 0); headless, or between frames, every byte is 0. False for a negative size or one
  // past 4096 x 4096 pixels.
  bool readPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba) const;
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The design size; the frame size when none was set.
  CCSize getDesignResolutionSize() const;
  CCSize getVisibleSize() const;
  CCPoint getVisibleOrigin() const;
  float getScaleX() const { return m_fScaleX; }
  float getScaleY() const { return m_fScaleY; }
  // Where the design area lies in the frame (pixels, origin bottom-left).
  const CCRect& getViewPortRect() const { return m_obViewPortRect; }

  void setViewName(const char* name);
  const std::string& getViewName() const { return m_strViewName; }
  bool isOpenGLReady() const { return true; }

  // --- window operations of this engine build
  // The window is set up and may be shown (called once by the director set-up).
  void wndReady() { m_bWndReady = true; }
  bool isWndReady() const { return m_bWndReady; }
  // Maximise to the desktop's client area. False when already maximised.
  bool wndMax();
  // Restore the normal window. False when already normal.
  bool wndNormal();
  void wndMin();
  // Toggles between maximised and normal.
  void wndShift();
  bool isWndMax() const { return m_eState == kWindowMaximized; }
  WindowState getWindowState() const { return m_eState; }
  // The window follows the pointer: it moves by the pointer's last movement.
  void move();
  const CCPoint& getWindowPosition() const { return m_obWindowPosition; }
  void showWindow();
  bool isWindowShown() const { return m_bShown; }
  // Draws the user's attention to the window once (its task-bar entry flashes), without
  // inverting its caption; nothing headless.
  void flashWindow();
  // Asks the run loop to end after the current frame.
  void endApp() { m_bEndRequested = true; }
  bool isEndRequested() const { return m_bEndRequested; }
  // An opaque handle of the native window; never null while the view exists.
  void* getHWnd() { return this; }
  // The outer window size (the frame: the window has no system border).
  CCSize getWindowSize() const { return m_obScreenSize; }
  // The work area of the desktop (screen minus task bar); settable for tests.
  const CCSize& getDesktopClientSize() const { return m_obDesktopClientSize; }
  void setDesktopClientSize(const CCSize& size) { m_obDesktopClientSize = size; }
  // Height in pixels of the program's title strip inside the frame.
  int getTitleHeight() const { return m_nTitleHeight; }
  void setTitleHeight(int height) { m_nTitleHeight = height; }
  // The scale that the program's resize management applies to its root widget. Kept for the
  // program (widgets that cancel it, captures of the client area); drawing and input do not
  // apply it again, since the root's own scale already places the client area in the window.
  float getResizeScale() const { return m_fResizeScale; }
  void setResizeScale(float scale) { m_fResizeScale = scale; }
  // The size of the window in its normal state: the frame size the program set, shrunk to
  // the desktop's client area with its aspect kept when it does not fit.
  CCSize calNormalResolution() const;
  // True when the desktop's client area cannot hold the normal window at its full size.
  bool isLowResolution() const;
  // Where the last touch or mouse event happened, in view coordinates.
  const CCPoint& getLastTouch() const { return m_obLastTouch; }
  // Records a pointer position (from input); the previous one is kept for `move`.
  void setLastTouch(const CCPoint& point);
  void setImePosition(float x, float y) { m_obImePosition = CCPoint(x, y); }
  const CCPoint& getImePosition() const { return m_obImePosition; }
  void switchCursorToSysArrow() { setCursor(kCursorSysArrow); }
  void switchCursorToCustArrow() { setCursor(kCursorCustArrow); }
  void switchCursorToSysHand() { setCursor(kCursorSysHand); }
  void switchCursorToCustHand() { setCursor(kCursorCustHand); }
  CursorKind getCursor() const { return m_eCursor; }

  // Whether a window is drawn (false: headless).
  bool isHeadless() const { return m_pBackend == nullptr; }

  // --- the real window, when one is shown
  // The back end (not owned; null: headless). Attaching places the window as the model has it.
  void setBackend(CCWindowBackend* backend);
  CCWindowBackend* getBackend() const { return m_pBackend; }
  // The back end's reports: the window was resized or moved by the desktop.
  void windowResized(float width, float height);
  void windowMoved(float x, float y) { m_obWindowPosition = CCPoint(x, y); }

  // --- input injection: points in window pixels from the client area's top-left corner
  // (as the window reports them), turned into design coordinates (y up) through the view port.
  // Presses and releases carry the button (kCCMouseButton...); a move with a button
  // down drags, without one it hovers; a wheel step's delta is positive away from the user.
  void handleMouseDown(int button, float x, float y);
  void handleMouseUp(int button, float x, float y);
  void handleMouseMove(float x, float y);
  void handleMouseWheel(float delta, float x, float y);
  // Windows virtual-key codes: Escape and the context-menu key go to the keypad
  // dispatcher, backspace deletes in the attached text field, every key is passed on.
  void handleKeyDown(int virtualKey);
  // Typed text, UTF-8.
  void handleCharInput(const std::string& text);
  // Window pixels to design coordinates.
  CCPoint convertToDesign(float x, float y) const;
  bool isMouseDown() const { return m_nPressedButton >= 0; }

private:
  CCEGLView();
  ~CCEGLView();
  void updateDesignResolution();
  // Frame size change by a window operation; tells the application.
  void resizeFrame(const CCSize& size);
  void setCursor(CursorKind cursor);
  void placeWindow();

  std::string m_strViewName;
  CCSize m_obScreenSize;
  CCSize m_obNormalSize;
  CCSize m_obDesignResolutionSize;
  ResolutionPolicy m_eResolutionPolicy = kResolutionUnKnown;
  CCRect m_obViewPortRect;
  float m_fScaleX = 1.f;
  float m_fScaleY = 1.f;

  WindowState m_eState = kWindowNormal;
  bool m_bWndReady = false;
  bool m_bShown = false;
  bool m_bEndRequested = false;
  CCPoint m_obWindowPosition;
  CCSize m_obDesktopClientSize;
  int m_nTitleHeight = 40;
  float m_fResizeScale = 1.f;
  CCPoint m_obLastTouch;
  CCTouch* m_pTouch = nullptr;  // the mouse's one touch
  int m_nPressedButton = -1;
  CCPoint m_obPreviousTouch;
  CCPoint m_obImePosition;
  CursorKind m_eCursor = kCursorCustArrow;
  CCWindowBackend* m_pBackend = nullptr;
};

}  // namespace cocos2d

// The headless window model.
#include "engine/core/director/CCEGLView.h"

#include <algorithm>
#include <vector>
#include <cmath>

#include "engine/core/input/CCIMEDispatcher.h"
#include "engine/core/input/CCKeypadDispatcher.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/director/CCApplication.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/core/render/CCWindowBackend.h"

namespace cocos2d {

namespace {
// Models the window: its frame size, state, position and design resolution, with an optional
// backend that shows the result. Size changes pass through updateDesignResolution, which derives
// the scale and viewport, and then placeWindow, which hands the frame to the backend. Input comes
// in as window coordinates, is converted to design points with that same scale and viewport, and
// goes on to the touch, keypad or text dispatchers. One touch object is reused for the mouse, and
// a single pressed button decides whether a movement is a drag or a hover.
CCEGLView* g_view = nullptr;
// A common desktop work area (1920 x 1080 minus a task bar).
const float kDefaultDesktopWidth = 1920.f;
const float kDefaultDesktopHeight = 1040.f;
const float kDefaultFrameWidth = 1280.f;
const float kDefaultFrameHeight = 720.f;
}  // namespace

CCEGLView* CCEGLView::sharedOpenGLView() {
  if (!g_view) g_view = new CCEGLView();
  return g_view;
}

void CCEGLView::purgeSharedOpenGLView() {
  delete g_view;
  g_view = nullptr;
}

CCEGLView::CCEGLView()
    : m_obScreenSize(kDefaultFrameWidth, kDefaultFrameHeight),
      m_obNormalSize(kDefaultFrameWidth, kDefaultFrameHeight),
      m_obDesktopClientSize(kDefaultDesktopWidth, kDefaultDesktopHeight) {
  m_obViewPortRect = CCRect(0, 0, m_obScreenSize.width, m_obScreenSize.height);
}

// Unlike windowResized, this does not call the application's resize callback.
void CCEGLView::setFrameSize(float width, float height) {
  if (width <= 0 || height <= 0) return;
  m_obScreenSize = CCSize(width, height);
  // Recorded only in the normal state, so that a maximized frame does not overwrite the size
  // wndNormal restores.
  if (m_eState == kWindowNormal) m_obNormalSize = m_obScreenSize;
  updateDesignResolution();
  placeWindow();
}

void CCEGLView::setViewName(const char* name) {
  m_strViewName = name ? name : "";
  if (m_pBackend) m_pBackend->setTitle(m_strViewName);
}

void CCEGLView::showWindow() {
  m_bShown = true;
  if (m_pBackend) m_pBackend->show();
  // Showing reports the window's size as a resize does, so that the scene that shows it is laid
  // out for it from its first frame.
  if (CCApplication* app = CCApplication::sharedApplication()) app->applicationDidResize();
}

void CCEGLView::flashWindow() {
  if (m_pBackend) m_pBackend->flash();
}

// The kind is stored even without a backend, and setBackend applies it later. Both hand kinds map
// to the backend's one hand; the rest show the arrow.
void CCEGLView::setCursor(CursorKind cursor) {
  m_eCursor = cursor;
  if (!m_pBackend) return;
  const bool hand = cursor == kCursorSysHand || cursor == kCursorCustHand;
  m_pBackend->setCursor(hand ? CCWindowBackend::kHand : CCWindowBackend::kArrow);
}

// Replays the title, frame, cursor and shown state gathered so far, so a backend may be attached
// at any time. Null detaches it, and the view does not delete the previous one.
void CCEGLView::setBackend(CCWindowBackend* backend) {
  m_pBackend = backend;
  if (!backend) return;
  backend->setTitle(m_strViewName);
  placeWindow();
  setCursor(m_eCursor);
  if (m_bShown) backend->show();
}

void CCEGLView::placeWindow() {
  // A minimized window keeps its place; the stored frame is sent by the next call made in another
  // state.
  if (m_pBackend && m_eState != kWindowMinimized) m_pBackend->setFrame(m_obWindowPosition, m_obScreenSize);
}

void CCEGLView::windowResized(float width, float height) {
  // An unchanged size is dropped, so a backend echoing the frame that placeWindow just set does
  // not trigger another round of layout.
  if (width <= 0 || height <= 0 || (width == m_obScreenSize.width && height == m_obScreenSize.height)) return;
  resizeFrame(CCSize(width, height));
  if (m_eState == kWindowNormal) m_obNormalSize = m_obScreenSize;
  if (CCApplication* app = CCApplication::sharedApplication()) app->applicationDidResize();
}

void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  m_obDesignResolutionSize = CCSize(width, height);
  m_eResolutionPolicy = policy;
  updateDesignResolution();
}

// Must run after each change of frame size, design size or policy, because drawing area and input
// conversion both depend on its results. For a 960 x 640 design in a 1280 x 720 frame the ratios
// are 1.333 and 1.125.
void CCEGLView::updateDesignResolution() {
  if (m_eResolutionPolicy == kResolutionUnKnown || m_obDesignResolutionSize.width <= 0) {
    m_fScaleX = m_fScaleY = 1.f;
    m_obViewPortRect = CCRect(0, 0, m_obScreenSize.width, m_obScreenSize.height);
    return;
  }
  float sx = m_obScreenSize.width / m_obDesignResolutionSize.width;
  float sy = m_obScreenSize.height / m_obDesignResolutionSize.height;
  switch (m_eResolutionPolicy) {
    // Takes the larger ratio, so the design fills the frame and overflows: at 1.333 the view is
    // 1280 x 853.3 and starts at y -66.7.
    case kResolutionNoBorder: sx = sy = std::max(sx, sy); break;
    // Takes the smaller ratio, so the whole design fits with bars: at 1.125 the view is 1080 x 720
    // and starts at x 100.
    case kResolutionShowAll: sx = sy = std::min(sx, sy); break;
    case kResolutionFixedHeight:
      sx = sy;
      // The given height stays and the width is derived from the frame, here ceil(1280 / 1.125) =
      // 1138. It overwrites the stored width, and each later resize computes it afresh.
      m_obDesignResolutionSize.width = std::ceil(m_obScreenSize.width / sx);
      break;
    case kResolutionFixedWidth:
      sy = sx;
      m_obDesignResolutionSize.height = std::ceil(m_obScreenSize.height / sy);
      break;
    default: break;
  }
  m_fScaleX = sx;
  m_fScaleY = sy;
  float viewW = m_obDesignResolutionSize.width * sx;
  float viewH = m_obDesignResolutionSize.height * sy;
  m_obViewPortRect = CCRect((m_obScreenSize.width - viewW) / 2, (m_obScreenSize.height - viewH) / 2, viewW, viewH);
}

CCSize CCEGLView::getDesignResolutionSize() const {
  if (m_eResolutionPolicy == kResolutionUnKnown) return m_obScreenSize;
  return m_obDesignResolutionSize;
}

// Only the no-border policy hides part of the design: 1280 x 720 at scale 1.333 shows 960 x 540 of
// a 960 x 640 design, and getVisibleOrigin then gives (0, 50).
CCSize CCEGLView::getVisibleSize() const {
  if (m_eResolutionPolicy == kResolutionNoBorder)
    return CCSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
  return getDesignResolutionSize();
}

CCPoint CCEGLView::getVisibleOrigin() const {
  if (m_eResolutionPolicy == kResolutionNoBorder)
    return CCPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                   (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
  return CCPointZero;
}

void CCEGLView::resizeFrame(const CCSize& size) {
  m_obScreenSize = size;
  updateDesignResolution();
  placeWindow();
}

bool CCEGLView::wndMax() {
  if (m_eState == kWindowMaximized) return false;
  // The state changes before the resize because placeWindow skips a minimized window, and this may
  // be called from that state.
  m_eState = kWindowMaximized;
  m_obWindowPosition = CCPointZero;
  resizeFrame(m_obDesktopClientSize);
  if (CCApplication* app = CCApplication::sharedApplication()) {
    app->applicationDidMaximize();
    app->applicationDidResize();
  }
  return true;
}

bool CCEGLView::wndNormal() {
  if (m_eState == kWindowNormal) return false;
  CCApplication* app = CCApplication::sharedApplication();
  // Called before the state and size change, so the application can still read the old ones;
  // applicationDidResize follows once the new size is in place.
  if (app) app->applicationWillRestore();
  m_eState = kWindowNormal;
  resizeFrame(calNormalResolution());
  if (app) app->applicationDidResize();
  return true;
}

void CCEGLView::wndMin() {
  if (m_eState == kWindowMinimized) return;
  m_eState = kWindowMinimized;
  if (m_pBackend) m_pBackend->minimize();
  if (CCApplication* app = CCApplication::sharedApplication()) app->applicationDidMinimize();
}

void CCEGLView::wndShift() {
  if (m_eState == kWindowMaximized)
    wndNormal();
  else
    wndMax();
}

void CCEGLView::move() {
  // A maximized window stays at the origin wndMax gave it.
  if (m_eState == kWindowMaximized) return;
  // View y grows upwards, screen y downwards.
  CCPoint delta = m_obLastTouch - m_obPreviousTouch;
  m_obWindowPosition = CCPoint(m_obWindowPosition.x + delta.x, m_obWindowPosition.y - delta.y);
  placeWindow();
}

// Keeps the two latest points, whose difference is the step that move applies. The mouse button
// and movement handlers call it before dispatching, so a touch handler can call move straight
// away.
void CCEGLView::setLastTouch(const CCPoint& point) {
  m_obPreviousTouch = m_obLastTouch;
  m_obLastTouch = point;
}

CCSize CCEGLView::calNormalResolution() const {
  CCSize size = m_obNormalSize;
  const CCSize& desk = m_obDesktopClientSize;
  if (desk.width <= 0 || desk.height <= 0) return size;
  // Shrinks by one factor to keep the proportions and never enlarges: 3840 x 1600 on a 1920 x 1040
  // desktop has ratios 0.5 and 0.65, so it becomes 1920 x 800.
  float fit = std::min(desk.width / size.width, desk.height / size.height);
  if (fit < 1.f) size = CCSize(std::floor(size.width * fit), std::floor(size.height * fit));
  return size;
}

bool CCEGLView::isLowResolution() const {
  return m_obDesktopClientSize.width < m_obNormalSize.width || m_obDesktopClientSize.height < m_obNormalSize.height;
}

CCEGLView::~CCEGLView() { CC_SAFE_RELEASE(m_pTouch); }

// Flips y, since window y counts from the top and design y from the bottom, then removes the
// viewport offset and the scale. With the viewport at x 100 and scale 1.125 in a 1280 x 720 frame,
// (640, 360) becomes (480, 320).
CCPoint CCEGLView::convertToDesign(float x, float y) const {
  return CCPoint((x - m_obViewPortRect.origin.x) / m_fScaleX,
                 (m_obScreenSize.height - y - m_obViewPortRect.origin.y) / m_fScaleY);
}

namespace {
CCTouchDispatcher* touchDispatcher() { return CCDirector::sharedDirector()->getTouchDispatcher(); }
}  // namespace

void CCEGLView::handleMouseDown(int button, float x, float y) {
  const CCPoint p = convertToDesign(x, y);
  setLastTouch(p);
  // A second button pressed during a press is not dispatched, though its position has already been
  // recorded for move.
  if (m_nPressedButton >= 0) return;  // one press at a time
  if (!m_pTouch) m_pTouch = new CCTouch();
  m_pTouch->startAt(p);
  m_nPressedButton = button;
  touchDispatcher()->touchBegan(m_pTouch, button);
}

void CCEGLView::handleMouseUp(int button, float x, float y) {
  const CCPoint p = convertToDesign(x, y);
  setLastTouch(p);
  // Only the button that began the press can end it; -1 means that none is held.
  if (m_nPressedButton != button || !m_pTouch) return;
  m_pTouch->setTouchInfo(0, p.x, p.y);
  // Cleared before dispatch, so a handler that feeds in new mouse input already sees the press as
  // over.
  m_nPressedButton = -1;
  touchDispatcher()->touchEnded(m_pTouch, button);
}

void CCEGLView::handleMouseMove(float x, float y) {
  const CCPoint p = convertToDesign(x, y);
  setLastTouch(p);
  // The mouse may hover before the first press, so the touch is also created here and given a
  // start point.
  if (!m_pTouch) {
    m_pTouch = new CCTouch();
    m_pTouch->startAt(p);
  }
  m_pTouch->setTouchInfo(0, p.x, p.y);
  if (m_nPressedButton >= 0)
    touchDispatcher()->touchMoved(m_pTouch);
  else
    touchDispatcher()->touchHover(m_pTouch);
}

void CCEGLView::handleMouseWheel(float delta, float x, float y) {
  const CCPoint p = convertToDesign(x, y);
  // A separate touch on the stack leaves the start and position of a press in progress untouched.
  // It exists only during this call.
  CCTouch touch;
  touch.startAt(p);
  touchDispatcher()->touchWheel(&touch, delta);
}

void CCEGLView::handleKeyDown(int virtualKey) {
  const int kEscape = 27, kApps = 93, kBackspace = 8;
  if (virtualKey == kEscape) CCKeypadDispatcher::sharedDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
  if (virtualKey == kApps) CCKeypadDispatcher::sharedDispatcher()->dispatchKeypadMSG(kTypeMenuClicked);
  if (virtualKey == kBackspace) CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  // Every key is passed on here, including the three handled above, so Backspace arrives both as a
  // deletion and as a key code.
  CCIMEDispatcher::sharedDispatcher()->dispatchKeydown(virtualKey);
}

void CCEGLView::handleCharInput(const std::string& text) {
  // The length is in bytes, not characters: a two-byte letter counts as 2.
  CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
}

namespace {

constexpr long long kMaxReadPixels = 4096LL * 4096;

}  // namespace

bool CCEGLView::readPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba) const {
  // Widened before multiplying, because 65536 x 65536 would overflow an int and could slip past
  // the limit.
  const long long pixels = static_cast<long long>(width) * height;
  // A full screen of a 4K desktop fits; anything larger is no frame buffer of ours.
  if (!rgba || width < 0 || height < 0 || pixels > kMaxReadPixels) return false;
  // Four bytes per pixel, so 2 x 3 gives 24. The buffer has its full size and is zeroed before the
  // backend writes, which is why a headless read also succeeds; an empty area gives an empty
  // buffer.
  rgba->assign(static_cast<size_t>(pixels) * 4, 0);
  // In a window, what the frame has drawn so far; headless (or between frames) blank pixels.
  if (m_pBackend && pixels > 0) m_pBackend->readDrawnPixels(x, y, width, height, rgba);
  return true;
}

}  // namespace cocos2d

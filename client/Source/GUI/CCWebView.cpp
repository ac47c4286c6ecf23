// The browser-hosting widget: host window set-up, placement over the widget, visibility and the
// message hook.
#include "Source/GUI/CCWebView.h"

#include <cmath>

#include "Source/GUI/JsCallCppDispatch.h"
#include "Source/GUI/SimpleDispatch.h"
#include "engine/core/director/CCApplication.h"
#include "engine/core/director/CCEGLView.h"
#include "platform/Web/WebHost.h"

namespace {
// The number only grows, so no two views in the process share a hook number; the first view gets
// 1, which leaves 0 to mean that initWebView never reached the hook.
int g_nCreatedViews = 0;
}

CCWebView::CCWebView() = default;

CCWebView::~CCWebView() {
  // The hook's function captures this view, so it must go before anything it uses is torn down.
  if (m_nHookId != 0)
    if (cocos2d::CCApplication* app = cocos2d::CCApplication::sharedApplication()) app->removeWebFunction(m_nHookId);
  // The host lets go of its references to the script object and the event sink.
  m_pHost.reset();
  if (m_pScript) m_pScript->Release();
}

int CCWebView::getCreatedCount() { return g_nCreatedViews; }

bool CCWebView::hasBrowser() const { return m_pHost && m_pHost->hasBrowser(); }

bool CCWebView::initWebView(bool popup) {
  m_pHost = lm::MakeWebHost(cocos2d::CCEGLView::sharedOpenGLView()->getHWnd(), popup);
  if (!m_pHost) return false;
  // An empty rectangle until updateNativeWindow runs with a parent and knows the real place.
  m_pHost->moveWindow(0, 0, 0, 0);
  m_pScript = new JsCallCppDispatch();
  m_pHost->setExternal(m_pScript);
  auto* events = new WebBrowserEventListener();
  m_pHost->adviseEvents(events);
  // Drops the creating reference; from here the host's own reference keeps the listener alive.
  events->Release();
  if (m_pHost->hasBrowser()) m_pHost->setSilent(true);
  cocos2d::ui::Widget::setVisible(false);
  showNativeWindow(false);
  m_nHookId = ++g_nCreatedViews;
  if (cocos2d::CCApplication* app = cocos2d::CCApplication::sharedApplication())
    app->addWebFunction(m_nHookId, [this](void* message) { return translateAccelerator(message); });
  return true;
}

bool CCWebView::translateAccelerator(void* message) { return hasBrowser() && m_pHost->translateAccelerator(message); }

void CCWebView::showNativeWindow(bool show) {
  // The flag is recorded even without a host, so isNativeShown tells what was last asked for.
  m_bNativeShown = show;
  if (m_pHost) m_pHost->showWindow(show);
}

void CCWebView::setPosition(const cocos2d::CCPoint& position) {
  cocos2d::ui::Widget::setPosition(position);
  // While visit copies the bound widget the three setters skip this call; otherwise one frame
  // would place the window four times.
  if (!m_bFollowing) updateNativeWindow();
}

void CCWebView::setAnchorPoint(const cocos2d::CCPoint& anchor) {
  cocos2d::ui::Widget::setAnchorPoint(anchor);
  if (!m_bFollowing) updateNativeWindow();
}

void CCWebView::setContentSize(const cocos2d::CCSize& size) {
  cocos2d::ui::Widget::setContentSize(size);
  if (!m_bFollowing) updateNativeWindow();
}

void CCWebView::setVisible(bool visible) {
  cocos2d::ui::Widget::setVisible(visible);
  showNativeWindow(visible);
}

void CCWebView::visit() {
  if (m_pBoundWidget) {
    m_bFollowing = true;
    setContentSize(m_pBoundWidget->getSize());
    setAnchorPoint(m_pBoundWidget->getAnchorPoint());
    setPosition(m_pBoundWidget->getPosition());
    m_bFollowing = false;
  }
  // Done before drawing in each visit, because a move or scale of a parent reaches none of this
  // view's setters.
  updateNativeWindow();
  cocos2d::ui::Widget::visit();
}

void CCWebView::updateNativeWindow() {
  if (!getParent() || !m_pHost) return;
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  const float frameHeight = view->getFrameSize().height;
  // The view's corners through every transform above it (a scaled root or frame scales the
  // page with it), then from design coordinates to window pixels.
  const cocos2d::CCSize& size = getContentSize();
  const cocos2d::CCPoint low = convertToWorldSpace(cocos2d::CCPoint(0, 0));
  const cocos2d::CCPoint high = convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
  const cocos2d::CCRect& port = view->getViewPortRect();
  // The smaller corner and the absolute extents keep the rectangle upright when a transform above
  // mirrors the view.
  const float left = port.origin.x + std::fmin(low.x, high.x) * view->getScaleX();
  const float bottom = port.origin.y + std::fmin(low.y, high.y) * view->getScaleY();
  const float width = std::fabs(high.x - low.x) * view->getScaleX();
  const float height = std::fabs(high.y - low.y) * view->getScaleY();
  // Turns the upward y into the window's downward one: a frame 720 high, a bottom of 100 and a
  // height of 200 give a top of 420.
  const float top = frameHeight - bottom - height;
  m_pHost->moveWindow(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

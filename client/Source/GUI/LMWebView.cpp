// Navigation, script functions, placement, snapshots and the modal variant of the web view.
#include "Source/GUI/LMWebView.h"

#include <cctype>

#include "Source/GUI/JsCallCppDispatch.h"
#include "Source/GUI/OperatorPages.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/ImageView.h"
#include "platform/Web/WebHost.h"
#include "sdk/Log/LMLog.h"

namespace {
// Navigation flags: neither read from nor written to the browser's cache.
constexpr int32_t kNavigateNoCache = 12;
// Raised by each constructor and never lowered, so a new view does not get the key of one that is
// gone. The first view's key is "webview-snapshot:1".
int g_nSnapshotKeys = 0;

bool isWebAddress(const std::string& url) {
  std::string scheme;
  for (char c : url) {
    if (c == ':') break;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Without a colon the loop copies the whole string, so the sizes are equal and a bare "http" is
  // refused.
  return url.size() > scheme.size() && (scheme == "http" || scheme == "https");
}
}  // namespace

LMWebView::LMWebView() : m_strSnapshotKey("webview-snapshot:" + std::to_string(++g_nSnapshotKeys)) {}

LMWebView::~LMWebView() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "LMWebView::~LMWebView()");
  // Gives back the references taken in onTouchImg.
  for (cocos2d::ui::ImageView* img : m_retiredImgs) img->release();
  m_retiredImgs.clear();
  cocos2d::CCTextureCache::sharedTextureCache()->removeTextureForKey(m_strSnapshotKey.c_str());
}

bool LMWebView::initWebView(bool popup) {
  if (!CCWebView::initWebView(popup)) return false;
  // Set after the base initialiser, which has to have made m_pScript by then. The gate captures a
  // bare this, so it must not be called once the view is gone.
  m_pScript->setCallGate([this] { return isCallingPageTrusted(); });
  return true;
}

void LMWebView::onResize() { updateNativeWindow(); }

void LMWebView::openUrl(const std::string& url) {
  if (!hasBrowser()) return;
  // Addresses come from commands and configuration: the view shows web pages, never local
  // files or script addresses.
  if (!isWebAddress(url)) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "LMWebView::openUrl: not a web address, not opened");
    return;
  }
  std::u16string wide;
  wide.reserve(url.size());
  // The step through unsigned char keeps bytes above 0x7F from being sign-extended: 0xE9 becomes
  // 0x00E9, not 0xFFE9. A multi-byte UTF-8 character becomes several units.
  for (char c : url) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  m_pHost->navigate(wide, kNavigateNoCache);
}

void LMWebView::addJsFunction(const std::string& name, JsFunction function) {
  // Without a script object the function is dropped silently, so register functions after
  // initWebView.
  if (m_pScript) m_pScript->addFunction(name, std::move(function));
}

void LMWebView::bindToWidget(cocos2d::ui::Widget* widget) {
  // Null ends the binding and leaves the view with its last size and position.
  m_pBoundWidget = widget;
  if (!widget) return;
  setContentSize(widget->getSize());
  setAnchorPoint(widget->getAnchorPoint());
  setPosition(widget->getPosition());
}

void LMWebView::setSilent(bool silent) {
  if (hasBrowser()) m_pHost->setSilent(silent);
}

bool LMWebView::isCallingPageTrusted() const {
  return m_pHost && LMOperatorPages::isOperatorPage(m_pHost->currentUrl());
}

bool LMWebView::capturePage(cocos2d::CCImage* image) {
  if (!m_pHost) return false;
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  if (!m_pHost->capturePixels(&width, &height, &rgba)) return false;
  return image->initWithRawData(rgba.data(), rgba.size(), width, height, true);
}

bool LMWebView::captureToCache() {
  cocos2d::CCImage image;
  // Captured before the old texture is removed, so a failed capture leaves the previous picture in
  // the cache.
  if (!capturePage(&image)) return false;
  cocos2d::CCTextureCache* cache = cocos2d::CCTextureCache::sharedTextureCache();
  // A new picture replaces the one kept under this view's key.
  cache->removeTextureForKey(m_strSnapshotKey.c_str());
  return cache->addUIImage(&image, m_strSnapshotKey.c_str()) != nullptr;
}

cocos2d::ui::ImageView* LMWebView::takeSnapshot() {
  if (!captureToCache()) return nullptr;
  cocos2d::ui::ImageView* img = cocos2d::ui::ImageView::create();
  img->loadTexture(m_strSnapshotKey.c_str());
  return img;
}

bool LMWebView::saveSnapshot(const std::string& path) {
  cocos2d::CCImage image;
  if (!capturePage(&image)) return false;
  if (!image.saveToFile(path.c_str(), false)) return false;
  // A texture already cached under this path would otherwise keep showing the older file.
  cocos2d::CCTextureCache::sharedTextureCache()->reloadTexture(path.c_str());
  return true;
}

void LMWebView::showSnapshot() {
  // Once the window is hidden, further calls do nothing, so growing depths such as 1 and then 2
  // keep the first picture.
  if (!m_bNativeShown) return;
  if (cocos2d::ui::ImageView* img = takeSnapshot()) {
    removeAllChildren();
    addChild(img);
    // Over the whole view: its lower-left corner on the view's.
    img->setAnchorPoint(cocos2d::CCPoint(0, 0));
    img->setPosition(getChildSpaceCorner());
    img->addTouchEventListener(this, toucheventselector(LMWebView::onTouchImg));
    img->setTouchEnabled(true);
    m_pImg = img;
  }
  // The picture is taken before this, while the window is still shown. When no picture could be
  // made the window is hidden all the same.
  showNativeWindow(false);
}

void LMWebView::hideSnapshot() {
  // Takes away every child, not just the picture. The parent's reference goes with it, so m_pImg
  // is cleared too.
  removeAllChildren();
  m_pImg = nullptr;
  showNativeWindow(true);
}

void LMWebView::onTouchImg(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_HOVER_IN) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "LMWebView::onTouchImg m_pImg = %p", static_cast<void*>(m_pImg));
  if (m_pImg) {
    m_pImg->setTouchEnabled(false);
    m_pImg->setVisible(false);
    // Still in its own event's dispatch: kept alive until this view goes.
    m_pImg->retain();
    m_retiredImgs.push_back(m_pImg);
    m_pImg = nullptr;
  }
  // Removes the picture from its parent. The reference in m_retiredImgs is what keeps it alive
  // until the current event returns.
  hideSnapshot();
}

ModalWebView* ModalWebView::create() {
  auto* view = new ModalWebView();
  if (!view->initWebView(false)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

ModalWebView::~ModalWebView() {
  // Within a destructor the virtual call resolves to this class's own setVisible, so the hide is
  // reported while m_nModalLevel still exists.
  if (isVisible()) setVisible(false);
}

void ModalWebView::onLevelChanged(int nDepth, int) {
  if (nDepth == 0)
    hideSnapshot();
  else
    showSnapshot();
}

void ModalWebView::setVisible(bool visible) {
  const bool was = isVisible();
  // Applied before the report, because the tracker may call onLevelChanged from within it. The
  // tracker also matches entries by level, so change the modal level only while hidden: shown at 3
  // and hidden at 4, the entry for 3 would stay.
  LMWebView::setVisible(visible);
  // Reported on a change only: a second show would leave a second entry with the tracker,
  // which one hide does not take away.
  if (visible && !was)
    notifyShow(m_nModalLevel, nullptr);
  else if (!visible && was)
    notifyHide(m_nModalLevel, nullptr);
}

// The shared loading animation.
#include "Source/Scene/LoadingSprite.h"

#include <string>

#include "Display/Logic/WidgetCache.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "sdk/Log/LMLog.h"

namespace {

// Shows one shared layout over a host widget and flips through its images on a scheduler. Both
// start methods load the layout on demand, set the caption and go through attach, which first ends
// a showing that still runs. What attach opens, namely the modal window, the full-screen entry and
// the frame tick, stopOnWidget closes again. The object keeps its own reference to the layout, so
// detaching it from a host does not destroy it.
LoadingSprite* s_pLoading = nullptr;

}  // namespace

LoadingSprite* LoadingSprite::getInstance() {
  if (!s_pLoading) {
    s_pLoading = new LoadingSprite();
    s_pLoading->init();
  }
  return s_pLoading;
}

LoadingSprite* LoadingSprite::peekInstance() { return s_pLoading; }

void LoadingSprite::purgeInstance() {
  LoadingSprite* sprite = s_pLoading;
  if (!sprite) return;
  // The callback is dropped first, so the stop below does not run a caller's code during teardown.
  sprite->setStopCallback(nullptr);
  sprite->stopOnWidget();
  s_pLoading = nullptr;
  sprite->release();
}

LoadingSprite::LoadingSprite() = default;

LoadingSprite::~LoadingSprite() {
  if (m_pLayout) {
    // A set scene root also tells that the layout is still entered as a full-screen widget.
    if (m_pSceneRoot) removeFullScreenWidget(m_pLayout);
    m_pLayout->removeFromParent();
    m_pLayout->release();
  }
}

void LoadingSprite::initUI() {
  if (m_pLayout) return;
  CWidgetCache* cache = CWidgetCache::getInstance();
  auto* layout = dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr);
  // A failed load leaves m_pLayout null, so the next start tries again.
  if (!layout) return;
  layout->retain();
  m_pLayout = layout;
  for (int i = 0; i < kFrames; ++i) {
    char name[32];
    // The names count from 01: frame 0 is Img_zhuanpai01 and frame 12 is Img_zhuanpai13. An image
    // that is not found leaves a null slot, which onFrameTick skips.
    snprintf(name, sizeof name, "Img_zhuanpai%02d", i + 1);
    m_frames[static_cast<size_t>(i)] = dynamic_cast<cocos2d::ui::ImageView*>(layout->getOffspringByName(name));
  }
}

void LoadingSprite::updateCaption() {
  if (!m_pLayout) return;
  for (int i = 0; i < 2; ++i) {
    const std::string name = "Img_txt_" + std::to_string(i);
    cocos2d::ui::Widget* caption = m_pLayout->getOffspringByName(name.c_str());
    if (!caption) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name.c_str());
      continue;
    }
    // Caption 0 or 1 shows its own image; another number hides both.
    caption->setVisible(i == m_nCaption);
  }
}

void LoadingSprite::startOnScene(cocos2d::ui::Widget* pRoot, int nUnused, int nCaption) {
  (void)nUnused;
  m_nCaption = nCaption;
  initUI();
  updateCaption();
  if (!m_pLayout || !pRoot) return;
  // The scene's own layout holds the body, not this one.
  auto* body = dynamic_cast<cocos2d::ui::Layout*>(pRoot->getChildByName(kSceneBody));
  if (!body) return;
  attach(body, pRoot);
}

void LoadingSprite::startOnWidget(cocos2d::ui::Widget* pWidget, int nCaption) {
  m_nCaption = nCaption;
  if (!pWidget) return;
  initUI();
  updateCaption();
  if (!m_pLayout) return;
  attach(pWidget, nullptr);
}

void LoadingSprite::attach(cocos2d::ui::Widget* pHost, cocos2d::ui::Widget* pSceneRoot) {
  // This stop also spends a callback that is already set. Code that moves a running animation has
  // to set the callback for the new showing after the start.
  if (m_bShowing || m_pLayout->getParent()) stopOnWidget();
  notifyShow(kModalLevel, nullptr);
  m_nFrameIndex = 0;
  pHost->addChild(m_pLayout);
  m_pLayout->setSize(pHost->getSize());
  m_pSceneRoot = pSceneRoot;
  m_pHost = pHost;
  if (pSceneRoot) addFullScreenWidget(m_pLayout);
  getScheduler()->unscheduleSelector(schedule_selector(LoadingSprite::onFrameTick), this);
  // 13 frames at 1/26 s each make one round last half a second.
  getScheduler()->scheduleSelector(schedule_selector(LoadingSprite::onFrameTick), this, kFrameInterval, false);
  m_bShowing = true;
}

void LoadingSprite::stopOnWidget() {
  getScheduler()->unscheduleSelector(schedule_selector(LoadingSprite::onFrameTick), this);
  // A host taken down while the animation showed took the layout off with it: that showing
  // still ends here, its modal window reported hidden, or the scene would count it for good.
  if (m_pLayout && (m_bShowing || m_pLayout->getParent())) {
    if (m_pSceneRoot) {
      removeFullScreenWidget(m_pLayout);
      m_pSceneRoot = nullptr;
    }
    m_pLayout->removeFromParent();
    m_pHost = nullptr;
    notifyHide(kModalLevel, nullptr);
  }
  m_bShowing = false;
  // This runs even when nothing was showing, so a callback set before the first start fires at the
  // next stop.
  if (m_stopCallback) {
    // Cleared first: the callback may set the next one.
    std::function<void()> callback = std::move(m_stopCallback);
    m_stopCallback = nullptr;
    callback();
  }
}

void LoadingSprite::onFrameTick(float dt) {
  (void)dt;
  for (cocos2d::ui::ImageView* frame : m_frames)
    if (frame) frame->setVisible(false);
  if (cocos2d::ui::ImageView* frame = m_frames[static_cast<size_t>(m_nFrameIndex)]) frame->setVisible(true);
  // The index names the frame the next tick will show; after 12 it returns to 0.
  m_nFrameIndex = (m_nFrameIndex + 1) % kFrames;
}

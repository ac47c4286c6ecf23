// The region spinner.
#include "Source/Scene/RegionLoadingSprite.h"

#include <string>

#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/ScreenMetrics.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "sdk/Log/LMLog.h"

RegionLoadingSprite* RegionLoadingSprite::create() { return makeOwned(new RegionLoadingSprite()); }

RegionLoadingSprite::~RegionLoadingSprite() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "RegionLoadingSprite::~RegionLoadingSprite");
  // Covers a sprite deleted without an onExit, as it can spin on a widget without being in the
  // scene tree itself. After an earlier stop the panel is null and nothing is released twice.
  stopOnWidget();
}

void RegionLoadingSprite::onExit() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "RegionLoadingSprite::onExit");
  stopOnWidget();
  LMPetalSpinnerSprite::onExit();
}

void RegionLoadingSprite::initUI() {
  // A panel still held from an earlier start is used again.
  if (m_pPanel) return;
  CWidgetCache* cache = CWidgetCache::getInstance();
  const std::string path = std::string(kLayoutFolder) + kLayoutFile;
  cocos2d::ui::Widget* layout = cache ? cache->createWidgetFromJsonFile(path.c_str()) : nullptr;
  if (!layout) return;
  cocos2d::ui::Widget* panel = layout->getChildByName("Panel_ZhuanJuHua");
  if (!panel) return;
  for (int i = 0; i < kPetals; ++i) {
    char name[32];
    // Indexes 0 to 7 map to Img_Juhua01 to Img_Juhua08. A name not found leaves a null petal,
    // which lightNextPetal skips.
    snprintf(name, sizeof name, "Img_Juhua%02d", i + 1);
    m_petals[static_cast<size_t>(i)] = panel->getChildByName(name);
  }
  // hostOn takes the panel away from its layout and a stop takes it off the host; this reference
  // keeps it alive through both, until releaseUI.
  panel->retain();
  m_pPanel = panel;
}

void RegionLoadingSprite::startOnWidget(cocos2d::ui::Widget* pWidget, bool bTouch, float fScale) {
  initUI();
  if (!m_pPanel || !pWidget) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "RegionLoadingSprite::startOnWidget pCurWidget:%s", pWidget->getName().c_str());
  hostOn(pWidget, m_pPanel, kZOrder, bTouch);
  m_pPanel->setVisible(true);
  m_pPanel->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
  LMScreenMetrics* metrics = LMScreenMetrics::getInstance();
  m_pPanel->setScale(fScale != 0.f ? fScale : metrics ? metrics->getFitScale() : 1.f);
  // In the widget's middle: (0.5 - anchor) of its size from its anchor point (from its
  // lower-left corner when the widget is a panel).
  const cocos2d::CCSize size = pWidget->getSize();
  // A corner of (-100, -50) and a size of 200 by 100 give (0, 0).
  m_pPanel->setPosition(pWidget->getChildSpaceCorner() + cocos2d::CCPoint(size.width / 2, size.height / 2));
  startTicks();
}

void RegionLoadingSprite::stopOnWidget() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "RegionLoadingSprite::stopOnWidget");
  stopTicks();
  // Must come before releaseUI, which forgets the host and the panel: the host would then keep the
  // panel as a child and never get its touch flag back.
  if (m_pHost && m_pPanel) hostOff(m_pPanel);
  if (m_pPanel) m_pPanel->stopAllActions();
  releaseUI();
}

void RegionLoadingSprite::releaseUI() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  if (!m_pPanel) return;
  m_pHost = nullptr;
  // The petals are unretained children of the panel, so their pointers are dropped together with
  // the reference to it.
  m_petals.fill(nullptr);
  m_pPanel->release();
  m_pPanel = nullptr;
}

void RegionLoadingSprite::onPetalTick(float dt) {
  (void)dt;
  // A round of eight petals takes 8/16 = 0.5 second but a fade lasts 0.6, so a petal's turn comes
  // again while its last fade still runs; it has to be stopped first.
  lightNextPetal(true);
}

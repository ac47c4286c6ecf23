// The loading-more spinner of the lists.
#include "Source/Scene/SmallLoadingWithTextSprite.h"

#include <string>

#include "Display/Logic/WidgetCache.h"
#include "Source/GUI/ScreenMetrics.h"
#include "engine/core/base/CCLog.h"
#include "engine/ui/Widget.h"

LMSmallLoadingWithTextSprite* LMSmallLoadingWithTextSprite::create() {
  return makeOwned(new LMSmallLoadingWithTextSprite());
}

LMSmallLoadingWithTextSprite::LMSmallLoadingWithTextSprite() {
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* layout = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
  if (!layout) return;
  layout->retain();
  m_pLayout = layout;
  m_pTextImage = layout->getOffspringByName("Img_jiazai");
  m_pMoreDown = layout->getOffspringByName("Img_more_down");
  m_pMoreUp = layout->getOffspringByName("Img_more_up");
  m_pPanel = layout->getOffspringByName("Panel_ZhuanJuHua_jiazai");
  if (m_pPanel) {
    for (int i = 0; i < kPetals; ++i) {
      const std::string name = "Img_juhua0" + std::to_string(i + 1) + "_jiazai";
      m_petals[static_cast<size_t>(i)] = m_pPanel->getChildByName(name.c_str());
    }
    m_pPanel->retain();
  }
  layout->setTouchEnabled(false);
}

LMSmallLoadingWithTextSprite::~LMSmallLoadingWithTextSprite() {
  stopOnWidget();
  if (m_pPanel) m_pPanel->release();
  if (m_pLayout) {
    m_pLayout->removeFromParent();
    m_pLayout->release();
  }
}

void LMSmallLoadingWithTextSprite::onExit() {
  stopTicks();
  LMPetalSpinnerSprite::onExit();
}

void LMSmallLoadingWithTextSprite::startOnWidget(StartParams params) {
  if (m_pMoreUp) m_pMoreUp->setVisible(false);
  if (m_pMoreDown) m_pMoreDown->setVisible(false);
  if (!m_pPanel || !params.pHost) return;
  hostOn(params.pHost, m_pLayout, 0, params.bTouch);
  LMScreenMetrics* metrics = LMScreenMetrics::getInstance();
  m_pLayout->setScale(params.fScale != 0.f ? params.fScale : metrics ? metrics->getFitScale() : 1.f);
  m_pLayout->setPosition(cocos2d::CCPoint(params.x, params.y));
  startTicks();
}

void LMSmallLoadingWithTextSprite::stopOnWidget() {
  cocos2d::CCLog("LMSmallLoadingWithTextSprite::stopOnWidget");
  stopTicks();
  if (m_pHost && m_pLayout) hostOff(m_pLayout);
  if (m_pPanel) m_pPanel->stopAllActions();
}

const cocos2d::CCPoint& LMSmallLoadingWithTextSprite::getAnchorPoint() const {
  return m_pLayout ? m_pLayout->getAnchorPoint() : cocos2d::CCSprite::getAnchorPoint();
}

cocos2d::CCSize LMSmallLoadingWithTextSprite::getLayoutSize() const {
  return m_pLayout ? m_pLayout->getSize() : cocos2d::CCSize(0, 0);
}

void LMSmallLoadingWithTextSprite::onPetalTick(float dt) {
  (void)dt;
  lightNextPetal(false);
}

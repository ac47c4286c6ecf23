// The centre tips.
#include "Source/Scene/TipsSprite.h"

#include "Display/Logic/UIScale.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "sdk/Log/LMLog.h"

namespace {

TipsSprite* s_pTips = nullptr;

}  // namespace

TipsSprite* TipsSprite::getInstance() {
  if (!s_pTips) s_pTips = new TipsSprite();
  return s_pTips;
}

void TipsSprite::onSceneExit(cocos2d::CCScene* pScene) {
  TipsSprite* tips = s_pTips;
  if (!tips || !pScene || tips->m_pShownScene != pScene) return;
  // The box stays with that scene and goes with it.
  tips->m_pBox = nullptr;
  tips->m_pLabel = nullptr;
  tips->m_pShownScene = nullptr;
}

void TipsSprite::setText(const std::string& text) {
  m_strText = text;
  if (m_pLabel && m_pShownScene && m_pShownScene == cocos2d::CCDirector::sharedDirector()->getRunningScene())
    m_pLabel->setText(text);
}

void TipsSprite::showTips() {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  cocos2d::CCScene* scene = director->getRunningScene();
  if (!scene) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[showTips]: currentScene is null");
    return;
  }
  if (m_pBox && m_pShownScene == scene) m_pBox->removeFromParentAndCleanup(true);
  m_pShownScene = scene;
  cocos2d::ui::ImageView* box = cocos2d::ui::ImageView::create();
  box->loadTexture(kFrame, cocos2d::ui::UI_TEX_TYPE_PLIST);
  box->setScale9Enabled(true);
  box->setSize(cocos2d::CCSize(kWidth, kHeight));
  cocos2d::ui::Label* label = cocos2d::ui::Label::create();
  label->setText(m_strText);
  label->setFontSize(kFontSize);
  label->setPosition(cocos2d::CCPoint(kWidth / 2, kHeight / 2));
  box->addChild(label);
  scene->addChild(box, kZOrder, kTag);
  box->setScaleX(LMUIScale::scaleX);
  box->setScaleY(LMUIScale::scaleY);
  const cocos2d::CCSize visible = director->getVisibleSize();
  box->setPosition(cocos2d::CCPoint(visible.width / 2, visible.height / 2));
  m_pBox = box;
  m_pLabel = label;
}

void TipsSprite::hideTips() {
  cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  if (!scene) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[hideTips]: currentScene is null");
    return;
  }
  if (m_pBox && m_pShownScene == scene) m_pBox->removeFromParentAndCleanup(true);
  m_pShownScene = scene;
  m_pBox = nullptr;
  m_pLabel = nullptr;
}

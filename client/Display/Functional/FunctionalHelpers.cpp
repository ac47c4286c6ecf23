// Widget look-up, effect sprites and sound requests of the functional widgets.
#include "Display/Functional/FunctionalHelpers.h"

#include "Display/Logic/DisplayServices.h"
#include "Source/GUI/LMButton.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Gives the functional widgets null-tolerant helpers for binding touches, finding widgets by name,
// creating effect sprites and requesting sounds. Look-ups return null for whatever is missing, so
// calls can be chained, and the binding and OrLog variants add an error log on top.
constexpr const char* kEffectFolder = "image/CCB/CCBEffect/";
constexpr const char* kFallbackEffectFolder = "image/CCB/main_ccb/";

}  // namespace

void BindTouch(cocos2d::CCObject* pTarget, cocos2d::ui::Widget* pWidget, cocos2d::ui::SEL_TouchEvent selector) {
  if (!pWidget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
    return;
  }
  auto* button = dynamic_cast<cocos2d::ui::LMButton*>(pWidget);
  // Buttons with a pressed action get the selector as a click listener, all other widgets as a
  // plain touch listener.
  if (button && button->isPressedActionEnabled())
    button->addClickEventListener(pTarget, selector);
  else
    pWidget->addTouchEventListener(pTarget, selector);
}

void BindChild(cocos2d::CCObject* pTarget, cocos2d::ui::Widget* pParent, const char* szName,
               cocos2d::ui::SEL_TouchEvent selector) {
  if (!pParent) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  // A child that is not found arrives as null and is logged by BindTouch, without its name.
  BindTouch(pTarget, FindNamedWidget(pParent, szName), selector);
}

cocos2d::ui::Widget* FindNamedWidget(cocos2d::ui::Widget* pParent, const char* szName) {
  if (!pParent || !szName) return nullptr;
  // A direct child wins over a deeper widget of the same name; the whole subtree is searched only
  // after that.
  if (cocos2d::ui::Widget* child = pParent->getChildByName(szName)) return child;
  return pParent->getOffspringByName(szName);
}

cocos2d::ui::Widget* FindWidgetOrLog(cocos2d::ui::Widget* pParent, const char* szName) {
  cocos2d::ui::Widget* widget = FindNamedWidget(pParent, szName);
  if (!widget) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
  return widget;
}

void ShowWidget(cocos2d::ui::Widget* pWidget, bool bShow, const char* szName) {
  // szName serves the log alone; the widget is not looked up by it.
  if (pWidget)
    pWidget->setVisible(bShow);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

void LogNullMember(const char* szMember) { LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", szMember); }

cocos2d::CCNode* CreateEffectSprite(const std::string& name) {
  IEffectSprites* effects = DisplayServices::effectSprites;
  if (!effects) return nullptr;
  // The main folder is tried first, the fallback only when it yields nothing. A non-null result
  // also tells callers that effectSprites is set.
  if (cocos2d::CCNode* sprite = effects->createByCcbi(kEffectFolder + name + ".ccbi")) return sprite;
  return effects->createByCcbi(kFallbackEffectFolder + name + ".ccbi");
}

void RemoveChildrenByTag(cocos2d::CCNode* pNode, int nTag) {
  // Several children can share a tag and a call removes one of them, so this repeats until none is
  // left. The true also stops the removed child's actions.
  if (!pNode) return;
  while (pNode->getChildByTag(nTag)) pNode->removeChildByTag(nTag, true);
}

void PlayEffectSound(const std::string& path) {
  // The parameter lives on the stack and is passed by address, so a receiver that needs it after
  // SendEvent returns has to copy it.
  LMMusicParam param;
  param.m_enmOperation = LM_EFFECT_PLAY;
  param.setMusicPath(path);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MUSIC_CONTROL, &param);
}

}  // namespace NDisplay

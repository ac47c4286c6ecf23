// The stamina hearts' flight from the lobby's stamina bar.
#include "Display/OuterMain/StaminaHearts.h"

#include "Display/Functional/DropHeartAnim.h"
#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// The widget's own position in the space of the holder.
cocos2d::CCPoint HeartPointIn(cocos2d::ui::Widget* pHolder, cocos2d::ui::Widget* pWidget) {
  return pHolder->convertToNodeSpace(pWidget->getPositionInWorld());
}

// The flight to the target widget, or to the world point when there is one.
bool FlyHearts(cocos2d::ui::Widget* pRoot, cocos2d::ui::Widget* pTarget, const cocos2d::CCPoint* pWorldEnd,
               CDropHeartAnim*& anim, cocos2d::CCObject* pListener, cocos2d::SEL_CallFunc pfnSelector) {
  cocos2d::ui::Widget* holder = pRoot ? pRoot->getOffspringByName("Panel_Power_action") : nullptr;
  if (!holder) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "playRemoveHeartAnimation: not found Panel_Power_action");
    return false;
  }
  // Every widget is looked for before the layer shows: a flight that cannot start must not leave
  // the layer over the lobby, taking every touch.
  cocos2d::ui::Widget* bar = pRoot->getOffspringByName("Panel_tiliTop_main");
  if (!bar) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "playRemoveHeartAnimation: not found Panel_tiliTop_main");
    return false;
  }
  if (!pWorldEnd && !pTarget) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "playRemoveHeartAnimation: pSelectRoom NULL");
    return false;
  }
  holder->setVisible(true);
  holder->setTouchEnabled(true);
  const cocos2d::CCPoint start = HeartPointIn(holder, bar);
  const cocos2d::CCPoint end = pWorldEnd ? holder->convertToNodeSpace(*pWorldEnd) : HeartPointIn(holder, pTarget);
  if (!anim) anim = new CDropHeartAnim(holder);
  anim->playDropHeart(kStaminaHeartCount, start, end, false, pListener, pfnSelector);
  return true;
}

}  // namespace

bool FlyStaminaHearts(cocos2d::ui::Widget* pRoot, cocos2d::ui::Widget* pTarget, CDropHeartAnim*& anim,
                      cocos2d::CCObject* pListener, cocos2d::SEL_CallFunc pfnSelector) {
  return FlyHearts(pRoot, pTarget, nullptr, anim, pListener, pfnSelector);
}

bool FlyStaminaHeartsTo(cocos2d::ui::Widget* pRoot, const cocos2d::CCPoint& worldEnd, CDropHeartAnim*& anim,
                        cocos2d::CCObject* pListener, cocos2d::SEL_CallFunc pfnSelector) {
  return FlyHearts(pRoot, nullptr, &worldEnd, anim, pListener, pfnSelector);
}

}  // namespace NDisplay

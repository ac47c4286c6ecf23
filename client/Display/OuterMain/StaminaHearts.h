// The stamina hearts that leave the lobby's stamina bar for a start button when a ranked room is
// entered (three hearts from "Panel_tiliTop_main" over "Panel_Power_action").
#pragma once

#include "engine/core/base/CCObject.h"
#include "engine/core/base/CCGeometry.h"

class CDropHeartAnim;
namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace NDisplay {

constexpr int kStaminaHeartCount = 3;

// Lets the hearts fly from the stamina bar to the target widget and calls the selector on the
// listener at their end; the animation is made on "Panel_Power_action" at its first use and kept
// in `anim`. False (logged) when a widget is missing: the flight does not start, the layer stays
// hidden and the selector is not called (the caller goes on without the hearts).
bool FlyStaminaHearts(cocos2d::ui::Widget* pRoot, cocos2d::ui::Widget* pTarget, CDropHeartAnim*& anim,
                      cocos2d::CCObject* pListener, cocos2d::SEL_CallFunc pfnSelector);
// The same flight to a point in world space (a list item's centre).
bool FlyStaminaHeartsTo(cocos2d::ui::Widget* pRoot, const cocos2d::CCPoint& worldEnd, CDropHeartAnim*& anim,
                        cocos2d::CCObject* pListener, cocos2d::SEL_CallFunc pfnSelector);

}  // namespace NDisplay

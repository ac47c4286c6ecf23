// Hearts (stamina) flying one after another from a start point to an end point, with an
// optional deduction effect where they land, a sound, and a completion call.
#pragma once

#include "engine/core/base/CCGeometry.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

class CDropHeartAnim : public cocos2d::CCObject {
public:
  static constexpr int kEffectTag = 1001062;
  static constexpr int kDropSoundID = 1010;

  // The root holds the heart template "Img_tili_1"; it is not retained.
  explicit CDropHeartAnim(cocos2d::ui::Widget* pRoot);

  // Shows the root (taking touches) and lets `nCount` hearts fly, 0.3 s apart; at the end the
  // root hides again and the selector is called on the target. A drop without hearts, or
  // without a template, ends at once.
  void playDropHeart(int nCount, const cocos2d::CCPoint& start, const cocos2d::CCPoint& end, bool bWithEffect,
                     cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnSelector);

  // Action callbacks.
  void onHeartsArrivedWithEffect();
  void onHeartsArrived();
  void onDropFinished();

private:
  cocos2d::ui::Widget* m_pRoot;
  cocos2d::CCObject* m_pTarget = nullptr;
  cocos2d::SEL_CallFunc m_pfnSelector = nullptr;
  cocos2d::CCPoint m_endPoint;
};

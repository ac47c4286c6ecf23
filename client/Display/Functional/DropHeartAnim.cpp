// Flying hearts.
#include "Display/Functional/DropHeartAnim.h"

#include <memory>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/Widget.h"

namespace {

// Clones a hidden heart template and flies the copies on staggered action sequences from one point
// to another. The last heart reports the landing, either straight to onDropFinished or by way of
// an effect whose completion listener calls it. All endings with a root meet in onDropFinished,
// which hides the root and calls the stored selector, so one object handles one drop at a time.
constexpr const char* kHeartTemplate = "Img_tili_1";
constexpr const char* kEffectName = "kouxin_effect_button";

}  // namespace

CDropHeartAnim::CDropHeartAnim(cocos2d::ui::Widget* pRoot) : m_pRoot(pRoot) {}

void CDropHeartAnim::playDropHeart(int nCount, const cocos2d::CCPoint& start, const cocos2d::CCPoint& end,
                                   bool bWithEffect, cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnSelector) {
  // Stored before the checks below, since a drop that ends at once also reports through
  // onDropFinished. Without a root, nothing is shown and the selector is not called.
  m_pTarget = pTarget;
  m_pfnSelector = pfnSelector;
  m_endPoint = end;
  if (!m_pRoot) return;
  m_pRoot->setVisible(true);
  m_pRoot->setTouchEnabled(true);
  cocos2d::ui::Widget* heart = NDisplay::FindNamedWidget(m_pRoot, kHeartTemplate);
  // Without a template or hearts nothing would end the drop, and the shown root would keep
  // taking every touch.
  if (!heart || nCount <= 0) {
    onDropFinished();
    return;
  }
  heart->setVisible(false);
  using namespace cocos2d;
  for (int i = 0; i < nCount; ++i) {
    ui::Widget* clone = heart->clone();
    m_pRoot->addChild(clone);
    clone->setPosition(CCPoint(start.x, start.y + 20));
    clone->setScale(1.2f);
    clone->setVisible(false);
    CCArray* steps = CCArray::create();
    // Heart i waits i * 0.3 s and flies 0.4 s, so three hearts leave at 0, 0.3 and 0.6 s and the
    // last lands at 1.0 s.
    steps->addObject(CCDelayTime::create(i * 0.3f));
    steps->addObject(CCShow::create());
    steps->addObject(CCSpawn::createWithTwoActions(CCMoveTo::create(0.4f, end), CCScaleTo::create(0.4f, 1.0f)));
    steps->addObject(CCHide::create());
    // With equal flight times the last heart to leave is the last to land, so it alone carries the
    // callback and the end is reported once.
    if (i == nCount - 1)
      steps->addObject(CCCallFunc::create(this, bWithEffect
                                                    ? callfunc_selector(CDropHeartAnim::onHeartsArrivedWithEffect)
                                                    : callfunc_selector(CDropHeartAnim::onHeartsArrived)));
    clone->runAction(CCSequence::create(steps));
  }
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  // One sound for the whole drop, requested as the hearts set off.
  NDisplay::PlayEffectSound("Special/" + (outer ? outer->getSoundByID(kDropSoundID) : std::string()));
}

void CDropHeartAnim::onHeartsArrivedWithEffect() {
  if (!m_pRoot) return;
  NDisplay::RemoveChildrenByTag(m_pRoot, kEffectTag);
  cocos2d::CCNode* effect = NDisplay::CreateEffectSprite(kEffectName);
  // Without the effect nothing would report its end.
  if (!effect) {
    onDropFinished();
    return;
  }
  m_pRoot->addChild(effect, 0, kEffectTag);
  effect->setPosition(m_endPoint);
  // Not null here, because CreateEffectSprite returned a sprite. The retain below is paired with
  // the release in the shared pointer's deleter, which runs when the last copy of the listener is
  // gone.
  NDisplay::IEffectSprites* effects = NDisplay::DisplayServices::effectSprites;
  // The listener keeps this object alive until the effect lets it go.
  retain();
  std::shared_ptr<CDropHeartAnim> self(this, [](CDropHeartAnim* p) { p->release(); });
  // Set before the animation starts, so its completion cannot be missed.
  effects->setCompletedListener(effect, [self] {
    // The effect (and this listener with it) may go during the call.
    std::shared_ptr<CDropHeartAnim> keep = self;
    keep->onDropFinished();
  });
  effects->runAnimation(effect, kEffectName, false, false);
}

void CDropHeartAnim::onHeartsArrived() { onDropFinished(); }

void CDropHeartAnim::onDropFinished() {
  if (m_pRoot) {
    NDisplay::RemoveChildrenByTag(m_pRoot, kEffectTag);
    // Hidden before the target is called: a target that starts the next drop from its callback
    // shows the root again, and hiding it afterwards would undo that.
    m_pRoot->setVisible(false);
  }
  if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)();
}

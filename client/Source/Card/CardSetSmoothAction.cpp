// The smooth spread of a laid-out hand.
#include "Source/Card/CardSetSmoothAction.h"

#include <algorithm>

#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "engine/core/actions/CCActionEase.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/base/CCArray.h"

// Slides the cards of an already laid-out panel into place, treating each card's current position
// as its end point. Starting the action queues a separate sequence on every card, so the cards
// then move on their own. With another target, an unknown mode or no rows, nothing moves.
LMCardSetSmoothAction* LMCardSetSmoothAction::create(int mode) {
  auto* action = new LMCardSetSmoothAction();
  if (!action->initWithDuration(kDuration)) {
    delete action;
    return nullptr;
  }
  action->m_nMode = mode;
  action->autorelease();
  return action;
}

void LMCardSetSmoothAction::startWithTarget(cocos2d::CCNode* target) {
  cocos2d::CCActionInterval::startWithTarget(target);
  auto* panel = dynamic_cast<cocos2d::ui::LMCardPanel*>(target);
  if (!panel || (m_nMode != kSpreadRight && m_nMode != kSpreadLeft)) return;
  const int rows = panel->getRowCount();
  if (rows == 0) return;
  // Zero means a single row; otherwise it is the index of the first card below the first row.
  const int split = rows == 1 ? 0 : panel->getCardsPerRow();
  const int n = panel->getCardChildrenCount();
  const float step = kStepShare * panel->getCardDeltaWidth();
  const float sign = m_nMode == kSpreadRight ? 1.f : -1.f;
  float firstRowTime = 0.f;
  for (int i = 0; i < n; ++i) {
    cocos2d::ui::LMCardWidget* card = panel->getCardAt(i);
    if (!card) continue;
    const bool laterRow = split > 0 && i >= split;
    // With 15 cards and a split of 10, spreading right gives card 12 two steps; spreading left
    // gives card 0 ten and card 12 three.
    float distance;
    if (m_nMode == kSpreadRight)
      distance = static_cast<float>(split == 0 || !laterRow ? i : i - split) * step;
    else
      distance = static_cast<float>(split > 0 && !laterRow ? split - i : n - i) * step;
    // First-row cards come earlier in the loop, so this maximum is final before a later card uses
    // it as its delay.
    if (!laterRow && split > 0) firstRowTime = std::max(firstRowTime, distance / kSpeed);
    if (laterRow) card->setVisible(false);
    const float slide = distance / kSpeed;
    // The offsets cancel out: back by distance - kOvershoot, forward by distance, back by
    // kOvershoot.
    card->setPositionX(card->getPositionX() - sign * (distance - kOvershoot));
    cocos2d::CCArray* steps = cocos2d::CCArray::create();
    if (laterRow) {
      steps->addObject(cocos2d::CCDelayTime::create(firstRowTime));
      steps->addObject(cocos2d::CCShow::create());
    }
    steps->addObject(cocos2d::CCMoveBy::create(slide, cocos2d::CCPoint(sign * distance, 0)));
    steps->addObject(
        cocos2d::CCEaseSineOut::create(cocos2d::CCMoveBy::create(kSettle, cocos2d::CCPoint(-sign * kOvershoot, 0))));
    card->runAction(cocos2d::CCSequence::create(steps));
  }
}

// The card-by-card deal into a panel.
#include "Source/Card/CardDispatchController.h"

#include <algorithm>
#include <cmath>

#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"

namespace {

// Half the card size every template type is dealt with.
constexpr float kHalfCardWidth = 71.f;

}  // namespace

// Slides cards into a centred hand row, one dispatchCard call per new card. That call aims the
// cards already in the panel at their places in the widened row, adds the new one and registers
// for frame updates, in which update moves each card by its own elapsed time. The start, target
// and elapsed values live on the widgets; the controller holds one panel until stopDispatch.
LMCardDispatchController* LMCardDispatchController::getInstance() {
  static LMCardDispatchController* s_controller = new LMCardDispatchController();
  return s_controller;
}

LMCardDispatchController::~LMCardDispatchController() { CC_SAFE_RELEASE(m_pPanel); }

void LMCardDispatchController::dispatchCard(cocos2d::ui::LMCardPanel* panel, int8_t shape, int8_t number, int8_t level,
                                            bool laizi) {
  if (!panel) return;
  if (!m_bScheduled) {
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
    m_bScheduled = true;
  }
  if (m_pPanel != panel) {
    panel->retain();
    CC_SAFE_RELEASE(m_pPanel);
    m_pPanel = panel;
  }
  const int n = panel->getCardChildrenCount();
  const float d = panel->getCardDeltaWidth();
  const cocos2d::CCSize size = panel->getSize();
  const float px = size.width / 2;
  const float py = size.height / 2;
  // The row is measured for n + 1 cards, the new one included. With width 800, d 40 and n 2, left
  // is 400 - 111 + 71 = 360, so the cards aim at 360, 400 and 440.
  const float left = px - (n * d + 2 * kHalfCardWidth) / 2 + kHalfCardWidth;
  float startX = left;
  float endX = left;
  for (int k = 0; k < n; ++k) {
    cocos2d::ui::LMCardWidget* card = panel->getCardAt(k);
    if (!card) continue;
    card->m_fDispatchFromX = card->getPositionX();
    card->m_fDispatchToX = k * d + left;
    if (std::fabs(card->m_fDispatchFromX - card->m_fDispatchToX) < 2) card->m_fDispatchFromX = card->m_fDispatchToX;
    card->m_fDispatchElapsed = 0;
  }
  if (n >= kMaxCards) return;
  if (n > 0) {
    endX = n * d + left;
    if (cocos2d::ui::LMCardWidget* last = panel->getCardAt(n - 1)) startX = last->m_fDispatchFromX;
  }
  cocos2d::ui::LMCardWidget* card = cocos2d::ui::LMCardWidget::create(panel->getCardTemplateType());
  if (!card) return;
  card->setLaizi(laizi);
  card->setPosition(cocos2d::CCPoint(startX, py));
  card->m_fNormalPosY = py;
  card->setCardParam(shape, number, level, number);
  card->setTouchable(panel->isCardsTouchable());
  card->m_fDispatchFromX = startX;
  card->m_fDispatchToX = endX;
  card->m_fDispatchElapsed = 0;
  panel->addCardWidget(card, false);
}

void LMCardDispatchController::update(float dt) {
  cocos2d::ui::LMCardPanel* panel = m_pPanel;
  if (!panel) return;
  panel->retain();  // the 17th card's arrival lets the panel go
  // stopDispatch clears m_pPanel, so the second condition ends the loop once the deal is over.
  for (int k = 0; k < panel->getCardChildrenCount() && m_pPanel == panel; ++k) {
    cocos2d::ui::LMCardWidget* card = panel->getCardAt(k);
    if (!card) continue;
    // dt is in seconds. After 0.09 s t is 90 / 180 = 0.5, so a slide from 360 to 400 stands at
    // 380.
    card->m_fDispatchElapsed += dt * 1000;
    const float t = std::min(card->m_fDispatchElapsed / kSlideMs, 1.f);
    const float x = card->m_fDispatchFromX + (card->m_fDispatchToX - card->m_fDispatchFromX) * t;
    card->setPositionX(x);
    if (k == kMaxCards - 1 && std::fabs(x - card->m_fDispatchToX) < 0.001f) stopDispatch();
  }
  panel->release();
}

void LMCardDispatchController::stopDispatch() {
  if (!m_bScheduled) return;
  // Cleared before the release below: if that destroys the panel, a forgetPanel from its
  // destructor finds nothing left to stop.
  m_bScheduled = false;
  if (cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector())
    if (cocos2d::CCScheduler* scheduler = director->getScheduler()) scheduler->unscheduleUpdateForTarget(this);
  CC_SAFE_RELEASE_NULL(m_pPanel);
}

void LMCardDispatchController::forgetPanel(cocos2d::ui::LMCardPanel* panel) {
  if (panel && panel == m_pPanel) stopDispatch();
}

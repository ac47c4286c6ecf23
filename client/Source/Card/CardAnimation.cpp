// The card animations: timelines built in code on the panel's cards, delay nodes, the bottom
// flip and the completion pair.
#include "Source/Card/CardAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Data/Source/CardType.h"
#include "Display/Functional/LMUIUtility.h"
#include "GameLogic/Logic/HandOrder.h"
#include "Source/Card/CardWidget.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/director/CCDirector.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace cocos2d {
namespace extension {

namespace {

// These names also steer the flow: onAnimationCallback compares a finished timeline's name with
// kShrink, kDealSelf and kSpreadDeal to choose the next step. Any other name, kSpread included, is
// reported to the recorded requester.
const char* const kDealSelf = "LMCardAnimation_NoShuffleDealCardSelf";
const char* const kSpreadDeal = "LMCardAnimation_SpreadNoShuffleDealCard";
const char* const kDealOther = "LMCardAnimation_NoShuffleDealCardOther";
const char* const kShowBottom = "LMCardAnimation_ShowBottomCard";
const char* const kInsertBottom = "LMCardAnimation_InsertBottomCard";
const char* const kRemoveCard = "LMCardAnimation_RemoveCard";
const char* const kGiveStraight = "LMCardAnimation_GiveCard_shunzi";
const char* const kShrink = "LMCardAnimation_Shrink";
const char* const kSpread = "LMCardAnimation_ShrinkAndSpread";

// Delay-node kinds (code = kind x 1000 + value).
constexpr int kKindFlip = 2;
// Code 6003 turns card 3 face up. The own deal's fold node uses 6000, the same code as card 0, and
// is told apart by its handler and tag.
constexpr int kKindFaceUp = 6;
// The value is the card index plus 100 for the left seat, so 7104 is card 4 on the left. Indices
// must stay below 100.
constexpr int kKindOtherArrived = 7;
// The own deal's fold node carries this tag beside its code.
constexpr int kFoldNodeTag = 0x6f01;

// The deal's groups: base step and first index of the group of card i.
void dealGroup(int i, int* base, int* first) {
  // Six cards each in the first two groups and all the rest in the third, with the groups 15 steps
  // apart. Card 13 gets base 39 and first 12, so its start step is 39 + 13 - 12 = 40.
  if (i < 6) {
    *base = 9, *first = 0;
  } else if (i < 12) {
    *base = 24, *first = 6;
  } else {
    *base = 39, *first = 12;
  }
}

// Rounds up for a non-negative a: 23 cards at 10 a row give 3 rows. A divisor of 0 gives 0.
int ceilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

void sendLocal(int eventId, int nParam1, bool bParam1) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = nParam1;
  param.bParam1 = bParam1;
  CEventManager::GetInstancePtr()->SendEvent(eventId, &param);
}

void logAnimation(const char* name) { LM_LOG(NOVA::LOG_INFO, "GAME", "LMCardAnimation::%s", name); }

}  // namespace

LMCardAnimation::LMCardAnimation() = default;

// Timelines are stopped before release so that they cannot report to a panel being destroyed. The
// last loop gives back the extra reference addDelayNode took on each node.
LMCardAnimation::~LMCardAnimation() {
  if (m_CurAction.pActionObj) m_CurAction.pActionObj->stop();
  if (m_pStepTimeline) m_pStepTimeline->stop();
  CC_SAFE_RELEASE(m_CurAction.pActionObj);
  CC_SAFE_RELEASE(m_pStepTimeline);
  for (CCNode* node : m_delayNodes) node->release();
}

// --- timeline building

ActionObject* LMCardAnimation::newTimeline(const char* name) {
  ActionObject* timeline = ActionObject::create();
  timeline->setName(name);
  timeline->setLoop(false);
  // One step lasts kStep seconds, the same unit the delay nodes multiply by; that keeps face turns
  // and events in time with the movement.
  timeline->setUnitTime(kStep);
  return timeline;
}

ActionNode* LMCardAnimation::addTrack(ActionObject* timeline, CCNode* node) {
  ActionNode* track = ActionNode::create();
  track->setObject(node);
  timeline->addActionNode(track);
  return track;
}

// Key frames through the table's key-frame helpers, onto the track's list of their kind.
void LMCardAnimation::moveFrame(ActionNode* track, int step, const CCPoint& position, int easing) {
  LMUIUtility::addMoveFrame(step, position, track->getFrameList(kKeyframeMove), easing);
}

void LMCardAnimation::scaleFrame(ActionNode* track, int step, float scale, int easing) {
  LMUIUtility::addScaleFrame(step, scale, track->getFrameList(kKeyframeScale), easing);
}

void LMCardAnimation::fadeFrame(ActionNode* track, int step, int opacity, int easing) {
  LMUIUtility::addFadeFrame(step, opacity, track->getFrameList(kKeyframeFade), easing);
}

// A null timeline is allowed and records just the requester, as the bottom flip and the shrink do.
// Retaining before releasing lets the same timeline be passed again. The target is not retained.
void LMCardAnimation::setCurAction(ActionObject* timeline, CCObject* target, SEL_ActionObjectEvent callback) {
  CC_SAFE_RETAIN(timeline);
  CC_SAFE_RELEASE(m_CurAction.pActionObj);
  m_CurAction.pActionObj = timeline;
  m_CurAction.pTarget = target;
  m_CurAction.pfnCallback = callback;
}

// Forgets the timeline without stopping it; stopEverything stops it first.
void LMCardAnimation::clearCurAction() {
  CC_SAFE_RELEASE_NULL(m_CurAction.pActionObj);
  m_CurAction.pTarget = nullptr;
  m_CurAction.pfnCallback = nullptr;
}

// Replaces and stops an earlier step but leaves m_CurAction alone, so the requester stays on
// record from the shrink through to the end of the spread.
void LMCardAnimation::playStepTimeline(ActionObject* timeline) {
  timeline->retain();
  if (m_pStepTimeline) {
    m_pStepTimeline->stop();
    m_pStepTimeline->release();
  }
  m_pStepTimeline = timeline;
  timeline->play(this, actionobjecteventselector(LMCardAnimation::onAnimationCallback));
}

void LMCardAnimation::addDelayNode(int code, float delay, SEL_CallFuncN handler) {
  CCNode* node = CCNode::create();
  node->setUserDataInt(static_cast<unsigned int>(code));
  // The list owns a reference besides the parent's, so the node stays valid in m_delayNodes even
  // if it is detached from the panel.
  node->retain();
  m_delayNodes.push_back(node);
  // The qualified name calls the plain node version, bypassing any override of addChild for this
  // small helper node.
  CCNode::addChild(node);
  node->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(delay), CCCallFuncN::create(this, handler)));
  if (handler == callfuncN_selector(LMCardAnimation::onNoShuffleFoldCallback)) node->setTag(kFoldNodeTag);
}

// A node no longer in the list is ignored, so a second removal does nothing. The list's reference
// is released last, as it keeps the node alive while it is being detached, often from within its
// own callback.
void LMCardAnimation::removeDelayNode(CCNode* node) {
  auto found = std::find(m_delayNodes.begin(), m_delayNodes.end(), node);
  if (found == m_delayNodes.end()) return;
  m_delayNodes.erase(found);
  node->stopAllActions();
  if (node->getParent()) node->removeFromParentAndCleanup(true);
  node->release();
}

void LMCardAnimation::dealFaceDown(const CardSet* cards) {
  // The set is stored for the sorting at the end of the own deal. It is filled before the stop
  // below, which leaves m_pendingCardSet untouched.
  m_pendingCardSet.Clear();
  if (cards) m_pendingCardSet = *cards;
  stopCurrentAnimation();
  clear();
  addCardSet(cards, true, true);
  for (int i = 0; i < getCardChildrenCount(); ++i)
    if (ui::LMCardWidget* card = getCardAt(i)) card->setFaceDown(true);
}

// --- geometry

float LMCardAnimation::rowLeft(int count, float spacing) {
  // Gives the left edge of a centred row, so callers add half a card width to reach card centres.
  // With panel width 1000, card width 100 and spacing 40, 17 cards span 740 and start at 130.
  return getPanelSize().width / 2 - ((count - 1) * spacing + getCardSize().width) / 2;
}

float LMCardAnimation::getCardPosY(int index) {
  const int perRow = std::max(1, getCardsPerRow());
  // Row 1 is the top one. With 3 rows, index 0 sits two row heights above the last row, whose
  // cards stand at half a card height.
  return (getRowCount() - ceilDiv(index + 1, perRow)) * getDeltaHeight() + getCardSize().height / 2;
}

float LMCardAnimation::getCardPosX(int index, float spacing) {
  const int n = getCardChildrenCount();
  const int perRow = std::max(1, getCardsPerRow());
  const int rows = getRowCount();
  const int beforeLast = (rows - 1) * perRow;
  // Only the last row may be short: with 25 cards at 10 a row, index 22 has 5 cards in its row and
  // index 7 has 10.
  const int inRow = index >= beforeLast ? n - beforeLast : perRow;
  const float w = getCardSize().width;
  const float W = getPanelSize().width;
  const float column = static_cast<float>(index % perRow) * spacing + w / 2;
  switch (getCardAlignType()) {
    // For index 22 of those 25, with panel width 1000, card width 100 and spacing 40: column is
    // 130, the row spans 260, and the result is 130 + 500 - 130 = 500, the panel's middle.
    case 0: return column + W / 2 - ((inRow - 1) * spacing + w) / 2;
    case 1: return column;
    case 2: return column + W - ((inRow - 1) * spacing + w);
    default: return 0.f;
  }
}

// Returns the 1-based number of the card its row gathers on, so callers subtract 1. For index 22
// of 25 at 10 a row that is 21, the row's first card, with alignment 1, and otherwise 25, the last
// card, capped by the card count.
int LMCardAnimation::getRowAnchor(int index) {
  const int perRow = std::max(1, getCardsPerRow());
  const int rowEnd = ceilDiv(index + 1, perRow) * perRow;
  if (getCardAlignType() == 1) return rowEnd - perRow + 1;
  return std::min(getCardChildrenCount(), rowEnd);
}

// All cards of a group leave the deck at the group's base step and land one step after another.
// Card 7 waits until step 24, is 10 below its place at step 27 and settles at step 29. When the
// card is missing it returns null and leaves start unset.
ActionNode* LMCardAnimation::addDealTrack(ActionObject* timeline, int i, int n, float deckX, const CCPoint& to,
                                          int* groupStep, int* start) {
  ui::LMCardWidget* card = getCardAt(i);
  if (!card) return nullptr;
  card->setZOrder(i);
  int first = 0;
  dealGroup(i, groupStep, &first);
  *start = *groupStep + i - first;
  ActionNode* track = addTrack(timeline, card);
  moveFrame(track, 0, CCPoint(deckX, 500), kLinear);
  moveFrame(track, *groupStep, CCPoint(deckX, 500), kSineOut);
  moveFrame(track, *start + 2, CCPoint(to.x, to.y - 10), kLinear);
  moveFrame(track, *start + 4, to, kQuadIn);
  // Holds each card until a step common to the whole hand. The third group's last card lands at
  // step n + 30, so this frame always comes after the landings: with 17 cards, 47 against 53.
  moveFrame(track, n + 36, to, kLinear);
  return track;
}

// --- the own deal

void LMCardAnimation::playNoShuffleDealCardSelf(const CardSet* cards, CCObject* target,
                                                SEL_ActionObjectEvent callback) {
  logAnimation("playNoShuffleDealCardSelf");
  dealFaceDown(cards);
  ActionObject* timeline = newTimeline(kDealSelf);
  const int n = getCardChildrenCount();
  const CCSize size = getCardSize();
  const float W = getPanelSize().width;
  const float cx = W / 2;
  const float y = size.height / 2;
  const float d = getCardDeltaWidth();
  const float left = rowLeft(n, d);
  for (int i = 0; i < n; ++i) {
    const float fx = i * d + size.width / 2 + left;
    // Closes the hand to 5 units between cards around the centre: 17 cards run from 40 left of it
    // to 40 right. This is where playSpreadNoShuffleDealCard starts, to within half a unit, so the
    // rebuilt hand does not jump.
    const float gx = W / 2 + 5 * i - (5 * (n - 1)) / 2;
    int base = 0, a = 0;
    ActionNode* track = addDealTrack(timeline, i, n, cx, CCPoint(fx, y), &base, &a);
    if (!track) continue;
    moveFrame(track, n + 38, CCPoint(gx, y), kLinear);
    // The face turns one step before the card reaches the point just below its place; card 7,
    // starting at 25, turns at step 26.
    addDelayNode(kKindFaceUp * 1000 + i, (a + 1) * kStep, callfuncN_selector(LMCardAnimation::onActionCallback));
  }
  // Due at the same step as the last movement frame, so either this node or the timeline's end may
  // be handled first.
  addDelayNode(kKindFaceUp * 1000, (n + 38) * kStep, callfuncN_selector(LMCardAnimation::onNoShuffleFoldCallback));
  setCurAction(timeline, target, callback);
  timeline->play(this, actionobjecteventselector(LMCardAnimation::onAnimationCallback));
}

// Opens the hand from 5 units apart to slightly too wide at step 2, then settles at the normal
// spacing at step 3. It runs as a step timeline, and its end sends the fold event with false.
void LMCardAnimation::playSpreadNoShuffleDealCard() {
  const int n = getCardChildrenCount();
  if (n == 0) return;
  ActionObject* timeline = newTimeline(kSpreadDeal);
  const CCSize size = getCardSize();
  const float d = getCardDeltaWidth();
  const float spacings[3] = {5.f, d + 5, d};
  const int steps[3] = {0, 2, 3};
  const int easings[3] = {kLinear, kSineOut, kLinear};
  for (int i = 0; i < n; ++i) {
    ui::LMCardWidget* card = getCardAt(i);
    if (!card) continue;
    ActionNode* track = addTrack(timeline, card);
    for (int k = 0; k < 3; ++k)
      moveFrame(track, steps[k], CCPoint(i * spacings[k] + size.width / 2 + rowLeft(n, spacings[k]), size.height / 2),
                easings[k]);
  }
  playStepTimeline(timeline);
}

// --- another seat's deal

void LMCardAnimation::playNoShuffleDealCardOther(const CardSet* cards, bool bLeft, CCObject* target,
                                                 SEL_ActionObjectEvent callback) {
  logAnimation("playNoShuffleDealCardOther");
  dealFaceDown(cards);
  ActionObject* timeline = newTimeline(kDealOther);
  const int n = getCardChildrenCount();
  const float cx = getPanelSize().width / 2;
  // The cards fly to a point 350 to the side of the panel's centre, shrinking on the way, and have
  // faded out by the step at which their arrival is sent. They are never turned face up.
  const float tx = bLeft ? cx - 350 : cx + 350;
  for (int i = 0; i < n; ++i) {
    int base = 0, a = 0;
    ActionNode* track = addDealTrack(timeline, i, n, cx, CCPoint(tx, 350), &base, &a);
    if (!track) continue;
    scaleFrame(track, 0, 1.f, kLinear);
    scaleFrame(track, base, 1.f, kLinear);
    scaleFrame(track, a + 2, 0.35f, kLinear);
    fadeFrame(track, 0, 255, kLinear);
    fadeFrame(track, base, 255, kLinear);
    fadeFrame(track, a + 4, 0, kLinear);
    // Card 4 of the left seat gets code 7104, which onActionCallback turns into an event with
    // count 5 and true.
    addDelayNode(kKindOtherArrived * 1000 + i + (bLeft ? 100 : 0), (a + 4) * kStep,
                 callfuncN_selector(LMCardAnimation::onActionCallback));
  }
  setCurAction(timeline, target, callback);
  timeline->play(this, actionobjecteventselector(LMCardAnimation::onAnimationCallback));
}

// --- bottom cards

void LMCardAnimation::playShowBottomCardAnimation(float duration, CCObject* target, SEL_ActionObjectEvent callback) {
  logAnimation("playShowBottomCardAnimation");
  stopCurrentAnimation();
  const std::vector<CCNode*> cards = getSideCards();
  // Recorded after the stop, which would otherwise clear it. There is no timeline to store, since
  // each card turns through its own rotation action.
  setCurAction(nullptr, target, callback);
  m_flipCards.clear();
  for (CCNode* node : cards)
    if (dynamic_cast<ui::LMCardWidget*>(node)) m_flipCards.push_back(node);
  for (size_t i = 0; i < m_flipCards.size(); ++i) {
    auto* card = static_cast<ui::LMCardWidget*>(m_flipCards[i]);
    card->setFaceDown(true);
    // The card's user data carries the kind for onActionCallback, which recognises the last card
    // by its pointer in m_flipCards.
    card->setUserDataInt(static_cast<unsigned int>(kKindFlip * 1000 + (i + 1 == m_flipCards.size() ? 1 : 0)));
    card->playRotationAction(duration, this, callfuncN_selector(LMCardAnimation::onActionCallback));
  }
}

void LMCardAnimation::onBottomFlipDone(CCNode* card) {
  // This timeline is never played: it gives the requester's callback a named object like those of
  // the other animations. The extra reference holds it through that call.
  ActionObject* timeline = newTimeline(kShowBottom);
  timeline->retain();
  resetActionFlag();
  CCObject* target = m_CurAction.pTarget;
  SEL_ActionObjectEvent callback = m_CurAction.pfnCallback;
  clearCurAction();
  m_flipCards.clear();
  if (target && callback) (target->*callback)(timeline, card, false);
  timeline->release();
}

void LMCardAnimation::playInsertBottomCardAnimation(CCObject* target, SEL_ActionObjectEvent callback) {
  logAnimation("playInsertBottomCardAnimation");
  stopCurrentAnimation();
  const int n = getCardChildrenCount();
  const CCSize size = getCardSize();
  const float d = getCardDeltaWidth();
  const float e = getDeltaHeight();
  // The row before the insertion is taken to be three cards shorter, so the panel must already
  // contain exactly three new cards when this is called.
  const float oldLeft = rowLeft(n - 3, d);
  const float newLeft = rowLeft(n, d);
  const float y = size.height / 2;
  ActionObject* timeline = newTimeline(kInsertBottom);
  int k = 0;
  for (int i = 0; i < n; ++i) {
    ui::LMCardWidget* card = getCardAt(i);
    if (!card) continue;
    card->setZOrder(i);
    // k counts the old cards passed so far, which is the slot in the former row. An old card at
    // index 7 with one new card before it slides from slot 6 to slot 7; a new card starts raised
    // above the slot where it will push in.
    const float oldX = k * d + size.width / 2 + oldLeft;
    const float newX = i * d + size.width / 2 + newLeft;
    card->setPositionY(y);
    // The resting height is stored as well as applied, so a card that stood raised starts level
    // with the others.
    card->m_fNormalPosY = y;
    ActionNode* track = addTrack(timeline, card);
    if (card->m_bNewInserted) {
      moveFrame(track, 0, CCPoint(oldX, y + e), kLinear);
      moveFrame(track, 2, CCPoint(newX, y + e), kLinear);
      moveFrame(track, 4, CCPoint(newX, y), kSineOut);
    } else {
      moveFrame(track, 0, CCPoint(oldX, y), kLinear);
      moveFrame(track, 2, CCPoint(newX, y), kLinear);
      ++k;
    }
  }
  setCurAction(timeline, target, callback);
  timeline->play(this, actionobjecteventselector(LMCardAnimation::onAnimationCallback));
}

// --- played cards

void LMCardAnimation::playRemoveGiveCardAnimation(CCObject* target, SEL_ActionObjectEvent callback) {
  logAnimation("playRemoveGiveCardAnimation");
  const int n = getCardChildrenCount();
  const int selected = getSelectCardSize();
  // With nothing to remove, the method leaves before the stop: a running animation goes on, and
  // the new callback is not recorded.
  if (n == 0 || selected == 0) return;
  stopCurrentAnimation();
  const CCSize size = getCardSize();
  const float W = getPanelSize().width;
  const float d = getCardDeltaWidth();
  // Two separate centred rows are laid out: one for the cards that stay, one for those flying off.
  // With 17 cards, 3 selected, spacing 40, card width 100 and panel width 1000, they start at 190
  // and 410.
  const float keptLeft = rowLeft(n - selected, d);
  const float flyLeft = rowLeft(selected, d);
  LM_LOG(NOVA::LOG_INFO, "GAME",
         "playRemoveGiveCardAnimation::getPanelSize().width = %f, getCardDeltaWidth() = %f, nCardAll = %d, "
         "getSelectCardSize() = %d",
         W, d, n, selected);
  ActionObject* timeline = newTimeline(kRemoveCard);
  int kept = 0, flying = 0;
  for (int i = 0; i < n; ++i) {
    ui::LMCardWidget* card = getCardAt(i);
    if (!card) continue;
    card->setZOrder(i);
    card->m_bInAction = true;
    const CCPoint at = card->getPosition();
    ActionNode* track = addTrack(timeline, card);
    if (card->isSelected()) {
      const float tx = flying++ * d + size.width / 2 + flyLeft;
      moveFrame(track, 0, at, kLinear);
      // Selected cards first rise straight up, then close into their own row while fading out.
      // They remain children of the panel; this timeline only moves and fades them.
      moveFrame(track, 1, CCPoint(at.x, size.height + 100), kLinear);
      moveFrame(track, 2, CCPoint(tx, size.height + 100), kSineOut);
      fadeFrame(track, 0, 50, kLinear);
      fadeFrame(track, 2, 0, kLinear);
    } else {
      const float tx = kept++ * d + size.width / 2 + keptLeft;
      moveFrame(track, 0, at, kSineIn);
      moveFrame(track, 2, CCPoint(tx, at.y), kSineIn);
    }
  }
  setCurAction(timeline, target, callback);
  timeline->play(this, actionobjecteventselector(LMCardAnimation::onAnimationCallback));
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMCardAnimation::playRemoveGiveCardAnimation -- end");
}

void LMCardAnimation::playShowGiveCardAnimation(const CardSet* cards, int8_t viewChair, CCObject* target,
                                                SEL_ActionObjectEvent callback) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMCardAnimation::playShowGiveCardAnimation cViewChair = %d", viewChair);
  if (!cards) return;
  clear();
  int32_t type = 0;
  // Only a straight is animated, coming from the right for chair 1 and from the left otherwise.
  // Other types are laid out at once, and no timeline or callback is involved.
  if (cards->GetType(&type) && type == E_CARD_TYPE_STRAIGHT) {
    addCardSet(cards, true, false);
    playContinueSingleCardAnimation(viewChair != 1, target, callback);
  } else {
    addCardSet(cards, true, true);
  }
}

void LMCardAnimation::playContinueSingleCardAnimation(bool bFromLeft, CCObject* target,
                                                      SEL_ActionObjectEvent callback) {
  logAnimation("playContinueSingleCardAnimation");
  stopCurrentAnimation();
  ActionObject* timeline = newTimeline(kGiveStraight);
  const CCPoint at = getPanelPosition();
  const float W = getPanelSize().width;
  const float from = bFromLeft ? -W : CCDirector::sharedDirector()->getWinSize().width;
  // The panel itself is a track here, sliding in with its cards bunched; they spread only once it
  // has arrived at step 2. The target position is read after the stop, which first puts an
  // interrupted slide at its end.
  ActionNode* panelTrack = addTrack(timeline, this);
  moveFrame(panelTrack, 0, CCPoint(from, at.y), kLinear);
  moveFrame(panelTrack, 2, at, kSineOut);
  const float d = getCardDeltaWidth();
  for (int i = 0; i < getCardChildrenCount(); ++i) {
    ui::LMCardWidget* card = getCardAt(i);
    if (!card) continue;
    card->setZOrder(i);
    const float y = getCardPosY(i);
    ActionNode* track = addTrack(timeline, card);
    moveFrame(track, 0, CCPoint(getCardPosX(i, 5), y), kLinear);
    // Repeats the first position to hold the cards bunched until step 2; without it they would
    // start spreading during the slide.
    moveFrame(track, 2, CCPoint(getCardPosX(i, 5), y), kLinear);
    moveFrame(track, 4, CCPoint(getCardPosX(i, d), y), kSineOut);
  }
  setCurAction(timeline, target, callback);
  timeline->play(this, actionobjecteventselector(LMCardAnimation::onAnimationCallback));
}

// --- shrink and spread

void LMCardAnimation::playShrinkAndSpreadCardAnimation(const CardSet* cards, CCObject* target,
                                                       SEL_ActionObjectEvent callback) {
  logAnimation("playShrinkAndSpreadCardAnimation");
  stopCurrentAnimation();
  // The requester is recorded without a timeline, as two step timelines follow. The record must
  // come after the stop, which clears it, and is used when the spread ends.
  setCurAction(nullptr, target, callback);
  m_pendingCardSet.Clear();
  if (cards) m_pendingCardSet = *cards;
  playShrinkCardAnimation();
}

void LMCardAnimation::playShrinkCardAnimation() {
  const int n = getCardChildrenCount();
  // With no old cards there is nothing to gather, so the new set is laid out and spread straight
  // away.
  if (n == 0) {
    addCardSet(&m_pendingCardSet, true, true);
    m_pendingCardSet.Clear();
    playSpreadCardAnimation();
    return;
  }
  ActionObject* timeline = newTimeline(kShrink);
  CCPoint anchor(0, 0);
  for (int i = 0; i < n; ++i) {
    ui::LMCardWidget* card = getCardAt(i);
    // Cards gather on where the anchor card actually stands now, not on a computed place. If that
    // card is missing, the previous anchor is kept.
    if (ui::LMCardWidget* anchorCard = getCardAt(getRowAnchor(i) - 1)) anchor = anchorCard->getPosition();
    if (!card) continue;
    card->setZOrder(i);
    ActionNode* track = addTrack(timeline, card);
    moveFrame(track, 0, card->getPosition(), kLinear);
    moveFrame(track, 2, anchor, kLinear);
  }
  playStepTimeline(timeline);
}

void LMCardAnimation::playSpreadCardAnimation() {
  const int n = getCardChildrenCount();
  if (n == 0) return;
  ActionObject* timeline = newTimeline(kSpread);
  const float d = getCardDeltaWidth();
  for (int i = 0; i < n; ++i) {
    ui::LMCardWidget* card = getCardAt(i);
    if (!card) continue;
    const int anchor = getRowAnchor(i);
    const float y = getCardPosY(i);
    ActionNode* track = addTrack(timeline, card);
    // The new cards start stacked on their row's anchor: of 25 centred cards at 10 a row, index 22
    // starts at the place of index 24. Places are computed here, as the cards have just been
    // rebuilt.
    moveFrame(track, 0, CCPoint(getCardPosX(anchor - 1, d), y), kLinear);
    moveFrame(track, 2, CCPoint(getCardPosX(i, d), y), kSineOut);
  }
  playStepTimeline(timeline);
}

// --- control

void LMCardAnimation::stopCurrentAnimation() {
  const bool current = m_CurAction.pActionObj && m_CurAction.pActionObj->isPlaying();
  const bool step = m_pStepTimeline && m_pStepTimeline->isPlaying();
  // Delay nodes and flips count as activity too, because they can outlast or run without a
  // timeline. When nothing is active the layout is left as it is.
  if (!current && !step && m_delayNodes.empty() && m_flipCards.empty()) return;
  if (current)
    LM_LOG(NOVA::LOG_INFO, "GAME", "stopCurrentAnimation m_CurAction.pActionObj != NULL m_CurAction.pActionObj = %s",
           m_CurAction.pActionObj->getName());
  stopEverything();
  resetActionFlag();
  // Comes after everything has stopped, or a running track would move the cards away from their
  // places again.
  relayout();
}

void LMCardAnimation::resetActionFlag() {
  const int n = getCardChildrenCount();
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMCardAnimation::resetActionFlag nCardAll = %d", n);
  for (int i = 0; i < n; ++i)
    if (ui::LMCardWidget* card = getCardAt(i)) card->m_bInAction = false;
}

void LMCardAnimation::onActionCallback(CCNode* node) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMCardAnimation::onActionCallback");
  if (!node) return;
  const int code = static_cast<int>(node->getUserDataInt());
  const int kind = code / 1000;
  const int value = code % 1000;
  if (kind == kKindFlip) {
    // Each flipped card calls here, but only the last one ends the animation. After a stop the
    // list is empty, so a flip finishing late is ignored.
    if (!m_flipCards.empty() && node == m_flipCards.back()) onBottomFlipDone(node);
  } else if (kind == kKindFaceUp) {
    // The lookup is by index, so the card may be gone by now if the hand has changed.
    if (ui::LMCardWidget* card = getCardAt(value)) card->setFaceDown(false);
    removeDelayNode(node);
  } else if (kind == kKindOtherArrived) {
    const int side = value / 100;
    const int index = value % 100;
    // The node leaves the list before the event goes out, with side and index already copied, so a
    // handler that stops the animation does not meet it again.
    removeDelayNode(node);
    sendLocal(LM_EV_UI_LOCAL_NO_SHUFFLE_DEAL_ONE, index + 1, side == 1);
  }
}

void LMCardAnimation::onNoShuffleFoldCallback(CCNode* node) {
  if (!node || static_cast<int>(node->getUserDataInt()) / 1000 != kKindFaceUp) return;
  sendLocal(LM_EV_UI_LOCAL_NO_SHUFFLE_FOLD, 0, true);
  // A handler of the event may have stopped the animations and removed the node already; in that
  // case this finds no entry and does nothing.
  removeDelayNode(node);
}

void LMCardAnimation::onAnimationCallback(ActionObject* timeline, CCNode* node, bool bNodeDone) {
  // Calls that report a single finished track are ignored; the work below belongs to the end of
  // the whole timeline.
  if (!timeline || bNodeDone) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMCardAnimation::onAnimationCallback ");
  // Keep the timeline while the handlers below may replace the records that hold it.
  timeline->retain();
  const char* name = timeline->getName();
  // The finished step is dropped from its record first, so that a new step started below does not
  // stop and release it again.
  if (timeline == m_pStepTimeline) CC_SAFE_RELEASE_NULL(m_pStepTimeline);
  if (std::strcmp(name, kShrink) == 0) {
    clear();
    // The old cards are replaced only now, while gathered on their anchors, so the swap happens
    // between closing and opening.
    addCardSet(&m_pendingCardSet, true, true);
    m_pendingCardSet.Clear();
    playSpreadCardAnimation();
  } else if (std::strcmp(name, kDealSelf) == 0) {
    // The fold is reported before the spread, even when its wait ends in a later frame.
    for (CCNode* waiting : std::vector<CCNode*>(m_delayNodes))
      if (waiting->getTag() == kFoldNodeTag) onNoShuffleFoldCallback(waiting);
    // The deal showed the cards in the order given; this copy is sorted, and the hand is rebuilt
    // from it before the spread.
    CardSet hand(m_pendingCardSet);
    NLogic::OrderHandCards(hand);
    clearCurAction();
    clear();
    addCardSet(&hand, true, true);
    m_pendingCardSet.Clear();
    playSpreadNoShuffleDealCard();
  } else if (std::strcmp(name, kSpreadDeal) == 0) {
    // True announced that the hand had closed; false tells that it has opened again, which is how
    // the end of the own deal is made known.
    sendLocal(LM_EV_UI_LOCAL_NO_SHUFFLE_FOLD, 0, false);
  } else {
    // The record is emptied first: the callback may start the next animation.
    CCObject* target = m_CurAction.pTarget;
    // The end of a spread after a shrink arrives here too, and reaches the requester that
    // playShrinkAndSpreadCardAnimation recorded.
    SEL_ActionObjectEvent callback = m_CurAction.pfnCallback;
    clearCurAction();
    if (target && callback) (target->*callback)(timeline, node, false);
  }
  timeline->release();
}

void LMCardAnimation::stopEverything() {
  // Stopping detaches the end handlers: a stopped animation is never reported.
  if (ActionObject* current = m_CurAction.pActionObj) {
    // The panel's own entry (a straight's) ends in its place: the cards are laid out again
    // after a stop, the panel itself would stay wherever its track had taken it.
    for (ActionNode* track : current->getActionNodes())
      if (track->getObject() == this) track->showAt(static_cast<float>(track->getLastFrameIndex()));
    current->stop();
  }
  // Cleared even without a timeline, since a flip or shrink may have recorded a requester alone.
  clearCurAction();
  if (m_pStepTimeline) m_pStepTimeline->stop();
  CC_SAFE_RELEASE_NULL(m_pStepTimeline);
  while (!m_delayNodes.empty()) removeDelayNode(m_delayNodes.back());
  m_flipCards.clear();
}

void LMCardAnimation::onExit() {
  // Stops everything without a new layout or any report, so requesters get no callback for an
  // animation cut off by leaving the scene.
  ui::Layout::onExit();
  stopEverything();
}

}  // namespace extension
}  // namespace cocos2d

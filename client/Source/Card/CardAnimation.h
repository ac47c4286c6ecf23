// The animations of a hand of cards: the deal of a new game (own hand and the other seats'
// stacks), played cards leaving the hand, a straight sliding into a seat's area, the bottom
// cards turning over and joining the landlord's hand, and the hand gathering and spreading
// when it is re-sorted. The card panel derives from this class and implements the eighteen
// operations through which the animations reach the cards. Every animation but the bottom
// flip is one code-built timeline of 0.05-s steps; its end reaches the completion pair once,
// with the timeline (whose name tells the recipients which animation ended).
#pragma once

#include <cstdint>
#include <vector>

#include "Data/Source/CardSet.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"

namespace cocos2d {
namespace ui {
class LMCardWidget;
}

namespace extension {

class LMCardAnimation : public ui::Layout {
public:
  // Key-frame step of every timeline, seconds.
  static constexpr float kStep = 0.05f;
  // Easing codes of the key frames.
  enum Easing { kLinear = 0, kSineIn = 1, kSineOut = 2, kQuadIn = 4 };

  LMCardAnimation();
  ~LMCardAnimation() override;

  // --- what the panel implements
  virtual int getCardChildrenCount() = 0;
  virtual ui::LMCardWidget* getCardAt(int index) = 0;
  virtual const std::vector<CCNode*>& getSideCards() = 0;
  virtual void insertCard(ui::LMCardWidget* card, int index) = 0;
  virtual int getCardTemplateType() = 0;
  virtual CCSize getCardSize() = 0;
  virtual int getCardsPerRow() = 0;
  virtual int getRowCount() = 0;
  virtual float getDeltaHeight() = 0;
  virtual float getCardDeltaWidth() = 0;
  virtual CCSize getPanelSize() = 0;
  virtual CCPoint getPanelPosition() = 0;
  virtual int getSelectCardSize() = 0;
  virtual void clear(int unused = 0) = 0;
  virtual void addCardSet(const CardSet* set, bool laizi, bool relayout) = 0;
  virtual void relayout() = 0;
  virtual int getCardAlignType() = 0;
  virtual bool isReservedFlag() = 0;

  // --- animations (target and callback: the completion pair; a null target hears nothing)
  // Deals the own hand face down, turns the cards up, gathers, re-sorts and spreads them.
  // Reports through LM_EV_UI_LOCAL_NO_SHUFFLE_FOLD (true, then false), never the callback.
  void playNoShuffleDealCardSelf(const CardSet* cards, CCObject* target, SEL_ActionObjectEvent callback);
  // Deals another seat's cards from the middle of the table to that seat.
  void playNoShuffleDealCardOther(const CardSet* cards, bool bLeft, CCObject* target, SEL_ActionObjectEvent callback);
  // Flips the side row face up; the pair hears of the last flip.
  void playShowBottomCardAnimation(float duration, CCObject* target, SEL_ActionObjectEvent callback);
  // Makes room for the inserted cards and drops them into the hand.
  void playInsertBottomCardAnimation(CCObject* target, SEL_ActionObjectEvent callback);
  // Selected cards fly up and fade, the others close ranks.
  void playRemoveGiveCardAnimation(CCObject* target, SEL_ActionObjectEvent callback);
  // Shows a seat's played cards; a straight slides in.
  void playShowGiveCardAnimation(const CardSet* cards, int8_t viewChair, CCObject* target,
                                 SEL_ActionObjectEvent callback);
  void playContinueSingleCardAnimation(bool bFromLeft, CCObject* target, SEL_ActionObjectEvent callback);
  // The hand gathers to its row anchors, is replaced by the set and spreads out.
  void playShrinkAndSpreadCardAnimation(const CardSet* cards, CCObject* target, SEL_ActionObjectEvent callback);
  void playShrinkCardAnimation();
  void playSpreadCardAnimation();
  void playSpreadNoShuffleDealCard();

  // Stops the running animation (and its steps and waits) without reporting it.
  void stopCurrentAnimation();
  void resetActionFlag();
  // The ends of delay nodes (and of the bottom flips) and of timelines.
  void onActionCallback(CCNode* node);
  void onNoShuffleFoldCallback(CCNode* node);
  void onAnimationCallback(ActionObject* timeline, CCNode* node, bool bNodeDone);
  void onExit() override;

  // --- geometry
  float getCardPosY(int index);
  float getCardPosX(int index, float spacing);
  int getRowAnchor(int index);
  // Left edge of a centred single row of `count` cards.
  float rowLeft(int count, float spacing);

  // The running timeline (null when none).
  ActionObject* getCurrentTimeline() const { return m_CurAction.pActionObj; }
  const CardSet& getPendingCardSet() const { return m_pendingCardSet; }

protected:
  struct CurAction {
    ActionObject* pActionObj = nullptr;  // retained
    CCObject* pTarget = nullptr;         // not retained
    SEL_ActionObjectEvent pfnCallback = nullptr;
  };

  void setCurAction(ActionObject* timeline, CCObject* target, SEL_ActionObjectEvent callback);
  void clearCurAction();
  // A new timeline of the name, 0.05-s steps, not looping.
  static ActionObject* newTimeline(const char* name);
  static ActionNode* addTrack(ActionObject* timeline, CCNode* node);
  static void moveFrame(ActionNode* track, int step, const CCPoint& position, int easing);
  static void scaleFrame(ActionNode* track, int step, float scale, int easing);
  static void fadeFrame(ActionNode* track, int step, int opacity, int easing);
  // Plays a timeline that is not current (shrink and spread steps); a newer animation stops it.
  void playStepTimeline(ActionObject* timeline);
  // A node that waits and then calls `handler` with itself (its code in the user data).
  void addDelayNode(int code, float delay, SEL_CallFuncN handler);
  void removeDelayNode(CCNode* node);
  void dealFaceDown(const CardSet* cards);
  // Card i of n in a deal from the deck at (deckX, 500) to `to`: it takes z-order i, waits on the
  // deck until its group's step, is 10 below `to` at its start + 2 and at `to` at its start + 4,
  // and rests there until step n + 36. Null when the panel has no card i; *groupStep and *start
  // receive the step its group leaves the deck and its own start.
  ActionNode* addDealTrack(ActionObject* timeline, int i, int n, float deckX, const CCPoint& to, int* groupStep,
                           int* start);
  void reportCompletion(ActionObject* timeline, CCNode* node);
  void onBottomFlipDone(CCNode* card);
  // Stops the current animation, the step under way, the waiting delay nodes and the bottom
  // flip, none of them reported.
  void stopEverything();

  CurAction m_CurAction;
  CardSet m_pendingCardSet;
  // The shrink, spread and own-deal spread step under way (retained), and the delay nodes
  // waiting: stopped with the animation they belong to.
  ActionObject* m_pStepTimeline = nullptr;
  std::vector<CCNode*> m_delayNodes;
  // The cards of the running bottom flip, the last one reports.
  std::vector<CCNode*> m_flipCards;
};

}  // namespace extension
}  // namespace cocos2d

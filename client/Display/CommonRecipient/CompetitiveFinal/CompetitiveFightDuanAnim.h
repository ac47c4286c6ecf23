// The animation of one rank-tier change on the result board's badge: a star gained or lost, the
// next or previous small tier, another tier group, or an unchanged result (a bubble). The board
// hands it one pair of states (before, after) at a time and is called back exactly once when
// the step is over.
#pragma once

#include "Data/Sub/CompetitiveData.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
class CCNode;
namespace extension {
class ActionObject;
}
namespace ui {
class Widget;
}
}  // namespace cocos2d

class CCompetitiveFightDuanAnim : public cocos2d::CCObject {
public:
  // Effect sprite tags.
  static constexpr int kTagAddStar = 1001068;
  static constexpr int kTagSubStar = 1001067;
  static constexpr int kTagSmallSwitch = 1001078;
  static constexpr int kTagNameText = 1001079;
  static constexpr int kTagGroupFlash = 1001071;
  // Texts of the unchanged-result bubble: its title, its content format (the group name).
  static constexpr unsigned kStrBubbleTitle = 399;
  static constexpr unsigned kStrBubbleContent = 400;

  // The badge panel (holding "Img_FightDuan"), and whom to call back; none retained.
  CCompetitiveFightDuanAnim(cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnSelector);
  ~CCompetitiveFightDuanAnim() override;

  // Plays one step and returns at once.
  void playFightDuanChange(const FightDuanInfo& before, const FightDuanInfo& after);
  // Draws the badge for the state without animation.
  void showDisplay(const FightDuanInfo& info);
  cocos2d::ui::Widget* getStarCtrl(const FightDuanInfo& info);
  // Stops every timeline, action and effect this object started and drops their listeners; no
  // completion follows. Called before the owner lets it go.
  void stopAll();

  int compareFightDuan(const FightDuanInfo& before, const FightDuanInfo& after) const;
  const FightDuanInfo& getBefore() const { return m_stBefore; }
  const FightDuanInfo& getAfter() const { return m_stAfter; }

private:
  void notifyFinished();
  // The step's effect cannot run: the after state is drawn and the step ends.
  void finishAtOnce(const char* szWhy);
  void drawAfterAndFinish();
  void ShiftFightDuan(const std::string& oldName, const std::string& newName, const char* szAction);
  void shiftFightIcon(const FightDuanInfo& after, const char* szAction);
  void playAddStarEffect(cocos2d::ui::Widget* pParent);
  void playSubStarEffect(cocos2d::ui::Widget* pParent);
  bool playStarEffect(cocos2d::ui::Widget* pParent, int nTag, const char* szName, const char* szSound);
  void playNameChange();
  void playSettleDown();
  // After the group change or the text effect: by the result, the end, the settle-down or the
  // gain effect on the after state's star.
  void continueAfterChange();
  void showBubble();
  void playSpecialSound(const char* szName);
  void playTimeline(cocos2d::extension::ActionObject* pAction);
  void onAnimationCallback(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);
  void onCCBAnimationCompleted(cocos2d::CCNode* pParent, int nTag);
  void onDuanSwitchDelayed();
  void onBubbleShown();
  cocos2d::ui::Widget* badge() const;

  cocos2d::ui::Widget* m_pRoot;
  FightDuanInfo m_stBefore;
  FightDuanInfo m_stAfter;
  cocos2d::CCObject* m_pTarget;
  cocos2d::SEL_CallFunc m_pfnSelector;
  // The running timeline (retained) and whether a step waits for its completion.
  cocos2d::extension::ActionObject* m_pAction = nullptr;
  bool m_bStepRunning = false;
  // Counts the steps, so that code after a call that may have ended the step (and let the owner
  // start the next) knows.
  unsigned m_nStep = 0;
};

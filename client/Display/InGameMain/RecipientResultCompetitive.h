// The result board of the ranked rooms. Besides the three player lines it rolls the score won
// up (a rolling number and the run's score on a progress bar), lists the score bonuses and the
// rewards dropped, shows the win title, the hearts left and the offer to keep a streak with an
// item, and ends with the buttons of the next round or of the run's end. After the last heart
// a relive is offered (free the first time, then for diamonds). The win and lose sequences run
// on the layouts' timelines and wait for the ranked newbie guide at two points; a click on the
// board skips them.
#pragma once

#include "Display/InGameMain/RecipientResultNormal.h"

class CCompetitiveProgressBar;
class LMAnimationNumberActive;

namespace cocos2d {
class CCNode;
namespace ui {
class LMDialogBase;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientResultCompetitive : public CRecipientResultNormal {
public:
  static constexpr const char* kWinLayoutFile = "image/UI/result/ResultWinCompetitive.json";
  static constexpr const char* kLoseLayoutFile = "image/UI/result/ResultLoseCompetitive.json";
  static constexpr const char* kWinLayoutName = "ResultWinCompetitive.json";
  static constexpr const char* kLoseLayoutName = "ResultLoseCompetitive.json";
  static constexpr int kJuFenEffectTag = 1000058;
  static constexpr int kZongFenEffectTag = 1000059;
  static constexpr int kJingJiEffectTag = 1000060;
  static constexpr int kCurtainEffectTag = 1000069;
  static constexpr int kHeartLostTag = 1001080;
  static constexpr int kHeartRestoredTag = 1001081;
  static constexpr int kRollMs = 1800;
  static constexpr float kLoadingSeconds = 10.0f;
  static constexpr float kCurtainDelaySeconds = 0.5f;
  static constexpr uint32_t kStreakItem = 30020002;
  static constexpr int kNoPriceCost = 999;
  // Dialog ids of the relive: not enough diamonds, confirm a paid relive.
  static constexpr int kDialogDiamondLess = 37;
  static constexpr int kDialogConfirmRelive = 38;
  static constexpr int kStrDiamondLess = 125;
  static constexpr int kStrReliveFailed = 81;
  static constexpr int kStrStreakBonus = 413;
  static constexpr int kStrStreakKeep = 414;
  static constexpr int kStrConfirmRelive = 416;
  static constexpr int kFreeMultipleSkill = 5003;

  CRecipientResultCompetitive() = default;
  ~CRecipientResultCompetitive() override;

  const char* getName() const override { return "class NDisplay::CRecipientResultCompetitive"; }
  void setProvider(IProvider* pProvider) override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;
  // The saved result is shown from the bus alone: the window-event copy goes on untouched.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipientResultNormal::onEvent;

  const char* getResultJsonName(bool bWin) const override;
  cocos2d::ui::Layout* loadWinLayout() override;
  cocos2d::ui::Layout* loadLoseLayout() override;
  void doResetBoard() override;
  void doResetWinBoard() override;
  void doResetLoseBoard() override;
  void doFillValue() override;
  void doFillWinValue(cocos2d::ui::Layout* pLayout) override;
  void doFillLoseValue(cocos2d::ui::Layout* pLayout) override;
  void doShowResult() override;
  // The win sequence's start (doShowResultEffect) and the lose sequence's (doShowRoleAnim).
  void doShowWinResult() override;
  void doShowLoseResult() override;
  void releaseSpringAnim() override;
  void afterClose() override;
  void showResultBoard() override;

  // The streak-keeping item's panel: count, bonus and texts, its use button.
  void showUseContinueWin();
  // The heart row in the area: max 3 or less "Panel_Heart", else "Panel_HeartEx"; hearts up to
  // the current count shown, lost-heart effects removed.
  void showHearts(cocos2d::ui::Widget* pArea, int nCurHeart, int nMaxHeart);
  void updateEndButtons();
  void showButtonsPanel();
  void playHeartBreak();
  void playReviveAnim();
  void doShowReliveBtn(bool bShow);
  int getReliveDiamondCost() const;
  void showFinalResult(int nEndReason);

  // Dialog OK (tips dialogs 37 and 38).
  void OnDialogOK(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);
  void OnDialogCancel(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);

  bool isShowing() const { return m_bShowing; }
  bool canSkip() const { return m_bCanSkip; }
  CCompetitiveProgressBar* getScoreBar() const { return m_pScoreBar; }
  LMAnimationNumberActive* getNumberAnim() const { return m_pNumberAnim; }

  // Touch handlers.
  void onTouchLayoutSkip(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchEndRound(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchContentDown(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchContentUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchDrawDown(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchPutUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchDrawDown2(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchPutUp2(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchRevive(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onUseStreakItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchRankedStart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchRankedShareStart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchRankedChange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchRankedClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchRewardItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

  // Event handlers.
  void onResultSavedOnBus(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspReliveViaDiamond(int nEventID, LMFramework::LMEventParam* pParam);
  void onItemUsed(int nEventID, LMFramework::LMEventParam* pParam);
  void onRestoreWindow(int nEventID, LMFramework::LMEventParam* pParam);
  void onWinNewbieEnd(int nEventID, LMFramework::LMEventParam* pParam);
  void onLoseNewbieEnd(int nEventID, LMFramework::LMEventParam* pParam);

  // Callbacks: the win fill's score bar reached its end, a heart effect ended, the timers.
  void onScoreBarEnd();
  void onCCBAnimationCallBack(cocos2d::CCNode* pParent, int nTag);
  void onLoadingTimeout(float dt);
  void onStreakCurtainTimer(float dt);

private:
  void fillBonuses(cocos2d::ui::Widget* pContent);
  void fillRewards(cocos2d::ui::Widget* pContent);
  void loadAvatarImage(cocos2d::ui::Widget* pImage, int nAvatarId);
  void showStreakCurtain();
  void skipWin();
  void skipLose();
  // A new score bar on the panel (none without it), set to the score.
  void remakeScoreBar(cocos2d::ui::Widget* pPanel, bool bWithCallback, int nScore);
  void deleteScoreBar();
  void releaseNumberAnim(bool bStop);
  void stopLayoutActions();
  void reportStatistic(int nWinSubType, int nLoseSubType);
  bool onWinBoard() const;
  void openTipsDialog(const std::string& text, int nUserData, int nDialogId);
  void playEffect(cocos2d::ui::Widget* pHook, const char* szEffect, int nTag, const cocos2d::CCPoint& at,
                  bool bReportEnd);
  void playAction(const char* szAnimation);
  void stopAction(const char* szAnimation);
  cocos2d::ui::Widget* heartSlot(int nIndex) const;

  bool m_bShowing = false;
  bool m_bCanSkip = false;
  CCompetitiveProgressBar* m_pScoreBar = nullptr;
  LMAnimationNumberActive* m_pNumberAnim = nullptr;
  // The win board's score fill runs and reports its end; a skip or a close stops it silently.
  bool m_bBarReports = false;
  // A relive asked for and not answered yet: a second click must not ask (and pay) again.
  bool m_bRelivePending = false;
};

}  // namespace NDisplay

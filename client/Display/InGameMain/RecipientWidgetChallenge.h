// The match table's side widget: where the player stands in the running match. A bar of the
// players still in against all entrants with the player's head placed by rank, a bubble with the
// elimination line (game and currency bases behind a fold-out), the strip of stages of a staged
// round with the current stage's description, the phase, round and game caption, the time since
// the match began and the desk's base-score caption; all of it from the match records.
#pragma once

#include <cstdint>
#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"
#include "sdk/RunLoopObserver.h"

struct MatchUpgradeWaitingMsg;

namespace cocos2d {
namespace ui {
class Layout;
class LoadingBar;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientWidgetChallenge : public cocos2d::CCObject, public CRecipient, public NOVA::IRunLoopObserver {
public:
  static constexpr const char* kLayoutFile = "image/UI/playing_pc/InGame_Widget_Challenge.json";
  static constexpr const char* kArrowEffect = "PC_jiantou";
  static constexpr int kArrowTag = 1000010;
  static constexpr const char* kDefaultHead = "image/playerbg80.png";
  static constexpr const char* kStripe = "image/UI/playing_pc/jindu01_juesai_tzs.png";
  static constexpr const char* kCurrentStripe = "image/UI/playing_pc/jindu02_juesai_tzs.png";
  static constexpr float kMarqueeMargin = 23.f;
  // Round types: the progress bar, staged rounds, rounds of a fixed time.
  static constexpr int kProgressPart = 0;
  static constexpr int kStages = 2;
  static constexpr int kFixedTime = 3;

  CRecipientWidgetChallenge() = default;
  ~CRecipientWidgetChallenge() override;

  const char* getName() const override { return "class NDisplay::CRecipientWidgetChallenge"; }
  void setProvider(IProvider* pProvider);
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void onEnter() override;
  void onExit() override;
  void onExitCleanup() override;
  void registerEvents() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  cocos2d::ui::Widget* getRoot() const { return m_pChallengeWgt; }
  cocos2d::ui::Layout* getProgressPanel() const { return m_pPanelRoot; }
  uint32_t getTimerId() const { return m_nTimerId; }
  float getBarWidth() const { return m_fBarWidth; }

  // "hh:mm:ss", each part at least two digits.
  static std::string formatDuration(int64_t nSeconds);

private:
  int onMatchInfoNotify(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideProgress(int nEventID, LMFramework::LMEventParam* pParam);
  int onMarqueeShowOrHide(int nEventID, LMFramework::LMEventParam* pParam);
  bool onChallengeOver();
  void startTimer();
  void stopTimer();
  void updatePhaseDesc();
  void updateScoreLabels();
  void showLowScoreDetail(bool bUnfold);
  void updateMarkers();
  void updateProgress();
  void updateHeadPosition();
  void updateQipaoPosition();
  void updateJushuDesc();
  void updateJushuPositon();
  void updateStagesPanel();
  cocos2d::ui::Widget* createOneStageItem(const MatchUpgradeWaitingMsg* pStage);
  void updateFixedTimeBubble();
  void updateElapsedTime();
  void setTopMargin(float fTop);
  void onTouchHead(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchPackup(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchUnfold(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  cocos2d::ui::Widget* part(const char* szName) const;
  void showPart(const char* szName, bool bShow) const;
  int entrants() const;

  cocos2d::ui::Widget* m_pChallengeWgt = nullptr;     // the provider's tree owns these
  cocos2d::ui::Layout* m_pPanelRoot = nullptr;        // "Pnl_GameProgress"
  cocos2d::ui::LoadingBar* m_pProgressBar = nullptr;  // "LoadingBar_Progress"
  uint32_t m_nTimerId = 0;
  float m_fBarWidth = 0.f;
  int32_t m_nBeginTime = 0;
};

}  // namespace NDisplay

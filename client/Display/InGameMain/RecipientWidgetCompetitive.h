// The side widget of ranked tables: the game number of the run, the run's score, the score still
// missing for the next star and this game's score; the tier's score bar with its milestone
// points, rising when the score does, with the up-a-star notice; the hearts that drop into the
// bottom bar when the next fight is entered; and the way back to the lobby when the run is over
// or an entry fails.
#pragma once

#include <map>

#include "Data/Sub/CompetitiveData.h"
#include "Display/Functional/CompetitiveProgressBar.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class CDropHeartAnim;
class LMAnimationLoadingBarEx;

namespace cocos2d {
namespace ui {
class LMDialogBase;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientWidgetCompetitive : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kRootName = "Panel_Widget_Competitive";
  static constexpr const char* kLayoutFile = "image/UI/playing_pc/InGame_Widget_Competitive.json";
  static constexpr const char* kLayoutName = "InGame_Widget_Competitive.json";
  static constexpr const char* kUpStarAnim = "UpStarTipsAnim";
  static constexpr const char* kUpStarEffect = "jingji_duijiguli";
  static constexpr int kUpStarEffectTag = 1001082;
  static constexpr int kEntryFailedDialog = 40;
  static constexpr int kStrEntryFailed = 82;
  static constexpr int kStrUpStar = 419;
  static constexpr float kLoadingSeconds = 10.f;
  static constexpr float kHeartPanelSeconds = 2.f;
  static constexpr float kMarqueeMargin = 23.f;
  // The bar's layout: the points up to the current one share its first 330 units (85 %), the
  // points after it the next 58.
  static constexpr double kCurrentX = 330.0;
  static constexpr double kBeyondX = 58.0;
  // The spark runs along the bar's 387 units, shown away from the ends.
  static constexpr float kSparkTrack = 387.f;

  CRecipientWidgetCompetitive();
  ~CRecipientWidgetCompetitive() override;

  const char* getName() const override { return "class NDisplay::CRecipientWidgetCompetitive"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  // The bar's place of a score, 0 to 100, by the milestone points.
  int scoreToPercent(int nScore);
  const std::map<int, TProgressPoint>& getProgressPoints() const { return m_mapProgressPoint; }
  cocos2d::ui::Widget* getCompWidget() const { return m_pCompWidget; }

  // Callbacks of the bar animation, the heart drop, the timers and the dialog.
  void onGoingBarStep(int nPercent);
  void onGoingBarFinished();
  void refreshHearts();
  void onHideHeartDrop(float dt);
  void onLoadingTimeout(float dt);
  void onTipsDialogButton(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);

private:
  int onRefresh(int nEventID, LMFramework::LMEventParam* pParam);
  int onStartGame(int nEventID, LMFramework::LMEventParam* pParam);
  int onMarqueeShowOrHide(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspFetchFightDetail(int nEventID, LMFramework::LMEventParam* pParam);
  int onPointUp(int nEventID, LMFramework::LMEventParam* pParam);
  int onReqNextRound(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspEnrollFight(int nEventID, LMFramework::LMEventParam* pParam);

  void updateLabels();
  void updateCompetitiveProgress(int nGain);
  void setLoadingScore(int nScore);
  void buildProgressPoints();
  void showDropHeartAnim(int nLeft, int nCost);
  void startLoading(float fSeconds);
  void stopLoading();
  void showRoundNumber();
  void leaveToLobby();
  void setPanelTopMargin(float fTop);
  void stopGoingBar();
  cocos2d::ui::Widget* part(const char* szName) const;

  cocos2d::ui::Widget* m_pCompWidget = nullptr;
  cocos2d::ui::Widget* m_pPanelTotal = nullptr;
  cocos2d::ui::Widget* m_pGotScoreBar = nullptr;
  FightDuanEntry m_stCurDuanCfg;
  std::map<int, TProgressPoint> m_mapProgressPoint;
  bool m_bUpStarTipsShown = false;
  CDropHeartAnim* m_pDropHeartAnim = nullptr;
  LMAnimationLoadingBarEx* m_pGoingBarAnim = nullptr;
};

}  // namespace NDisplay

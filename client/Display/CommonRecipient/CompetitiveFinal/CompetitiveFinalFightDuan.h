// The ranked result board: the game's result, then the replay of what it did to the player's
// rank tier (the star won or lost, then the fight points gained filling a ring, a star per full
// ring) and at the end the next-round, close, share and strategy buttons.
#pragma once

#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFinalBase.h"
#include "engine/ui/Widget.h"

class CCompetitiveFightDuanAnim;
class CLableNumberAnim;

namespace cocos2d {
namespace ui {
class LMDialogBase;
class LMTipsDialog;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CCompetitiveFinalFightDuan : public CCompetitiveFinalBase {
public:
  static constexpr const char* kLayoutFolder = "image/UI/Fight/";
  static constexpr const char* kLayoutName = "FightRoundResult.json";
  static constexpr const char* kRootName = "Panel_FightRoundResult";
  // Effect tags.
  static constexpr int kTagBackLight = 1001073;
  static constexpr int kTagRibbon = 1001075;
  static constexpr int kTagIconAppear = 1001074;
  static constexpr int kTagRingFull = 1001072;
  static constexpr int kTagStrategy = 1001085;
  static constexpr int kTagStrategyStay = 1001086;
  // The fight-point ring inside "Img_LoadingBar".
  static constexpr int kTagRing = 0x11112222;
  static constexpr const char* kRingPicture = "image/UI/result/progress_jjpw_doushidain2.png";
  // Texts: the fight points a star needs (an integer format), the new-season note.
  static constexpr unsigned kStrPointsPerStar = 398;
  static constexpr unsigned kStrNewSeason = 418;
  // The tips dialogs: a new season, too many beans.
  static constexpr int kDialogNewSeason = 50;
  static constexpr int kDialogTooRich = 51;
  static constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_4.json";
  // The statistic module and the buttons' actions.
  static constexpr int kStatModule = 29000;
  static constexpr int kStatNext = 29020;
  static constexpr int kStatShare = 29021;
  static constexpr int kStatClose = 29022;

  CCompetitiveFinalFightDuan();
  ~CCompetitiveFinalFightDuan() override;

  void setOwner(CRecipientCompetitiveFinal* pOwner, int nUnused) override;
  void show() override;
  void hide() override;
  void onClose() override;
  void onAnimationFinish(const std::string& nodeName, const std::string& animationName) override;

  // Queues the states of the change list up to the after state; the fight points gained.
  void setResultData(const std::vector<FightStarChange_Competitive>& changes, int nAddFightPoint);
  bool hasResultSteps() const { return !m_vecDuanSteps.empty(); }
  void showDisplay(const FightDuanInfo& info);

  // Button handlers (touch kind 2 acts) and the tips dialogs' OK.
  void onBtnNext(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onBtnClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onBtnShare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onBtnUpStarStrategy(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTipsDialogConfirm(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);

  const FightDuanInfo& getCurDuanInfo() const { return m_stCurDuanInfo; }
  const std::vector<FightDuanInfo>& getDuanSteps() const { return m_vecDuanSteps; }
  int getResultType() const { return m_nResultType; }
  int getLeftFightPoint() const { return m_nLeftFightPoint; }
  bool isPointAnimPlayed() const { return m_bPointAnimPlayed; }

private:
  void initLayout();
  void releaseLayout();
  void updateFightPointInfo(int nHave, int nNeeded);
  void playFightPointProgress(const FightDuanInfo& info);
  void onFightDuanStepFinished();
  void onFightPointProgressEnd(bool bFull);
  void onRingDone();
  void onCCBAnimationCompleted(cocos2d::CCNode* pHolder, int nTag);
  void playSpecialSound(const char* szName);
  void startNextStep();
  void endReplay();
  void showTipsDialog(const std::string& text, int nDialogId);
  // The open tips dialog calls nothing back any more and goes.
  void dropTipsDialog();
  cocos2d::ui::Widget* find(const char* szName) const;
  cocos2d::ui::Widget* badge() const;
  cocos2d::ui::Widget* pointPanel() const;

  FightDuanInfo m_stCurDuanInfo;
  std::vector<FightDuanInfo> m_vecDuanSteps;
  CCompetitiveFightDuanAnim* m_pFightDuanAnim = nullptr;
  CLableNumberAnim* m_pNumberAnim = nullptr;
  int m_nAddFightPoint = 0;
  int m_nLeftFightPoint = 0;
  int m_nResultType = 0;
  bool m_bPointAnimPlayed = false;
  // Whether the running ring fills up.
  bool m_bRingFull = false;
  // The last tips dialog opened (retained): it must not call a board that is gone, and a second
  // press replaces it rather than queueing another.
  cocos2d::ui::LMTipsDialog* m_pTipsDialog = nullptr;
};

}  // namespace NDisplay

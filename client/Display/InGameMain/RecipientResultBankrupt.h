// The result board of the bankrupt-relief tables, which play for win points: no lines and no
// buttons, only a win effect or a lose animation, then the score panel with the three seats'
// win points, and a close by itself 5 seconds after the board showed (asking the main UI for
// the start button).
#pragma once

#include "Display/InGameMain/RecipientResultNormal.h"

namespace NDisplay {

class CRecipientResultBankrupt : public CRecipientResultNormal {
public:
  static constexpr const char* kWinLayoutFile = "image/UI/result/ResultWinBankrupt.json";
  static constexpr const char* kLoseLayoutFile = "image/UI/result/ResultLoseBankrupt.json";
  static constexpr const char* kScoreLayoutFile = "image/UI/result/Result_ShowScore.json";
  static constexpr const char* kScorePanel = "Panel_ShowScore";
  static constexpr float kAutoCloseSeconds = 5.0f;
  static constexpr int kWinEffectTag = 1001065;
  static constexpr int kScorePanelOpacity = 120;

  CRecipientResultBankrupt() = default;
  ~CRecipientResultBankrupt() override = default;

  const char* getName() const override { return "class NDisplay::CRecipientResultBankrupt"; }
  // The saved result prepares this board only (the normal board's preparation does not run a
  // second time); every event goes on to later recipients.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipientResultNormal::onEvent;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;

  const char* getResultJsonName(bool bWin) const override;
  cocos2d::ui::Layout* loadWinLayout() override;
  cocos2d::ui::Layout* loadLoseLayout() override;
  void doResetWinBoard() override {}
  void doResetLoseBoard() override {}
  void doFillValue() override {}
  void doFillWinValue(cocos2d::ui::Layout*) override {}
  void doFillLoseValue(cocos2d::ui::Layout*) override {}
  void doShowResult() override;
  void doShowWinResult() override;
  void doShowLoseResult() override;
  void releaseSpringAnim() override;
  void afterClose() override;
  // Won only with win points gained: 0 counts as a loss.
  bool isWin(int64_t nScore) const override { return nScore > 0; }
  void showResultBoard() override { onResultSaved(nullptr); }

  int onResultSaved(LMFramework::LMEventParam* pParam);
  void checkWinPointScorePanel();
  void showWinPoints();
  void onAutoCloseTimer(float dt);
  void clearBankruptEffect();

private:
  // Hides the score panel and the board's effect host, shade and lose part.
  void hideBankruptPanels();
  // The win effect's timeline ended.
  void onWinEffectEnd();

  // The score panel's animation has not reported its end for this result yet.
  bool m_bScoreNoticePending = false;
};

}  // namespace NDisplay

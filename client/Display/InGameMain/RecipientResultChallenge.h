// The result board of challenge matches: the normal board's lines and streak, plus the player's
// match rank out of the match's players with its rise or fall, each seat's match points and
// match total, and a board that closes by itself 5 seconds after it is shown. A new deal closes
// it, the match's ranking answer fills it again, the final board's end clears the card panels.
#pragma once

#include "Display/InGameMain/RecipientResultNormal.h"

namespace NDisplay {

class CRecipientResultChallenge : public CRecipientResultNormal {
public:
  static constexpr const char* kWinLayoutFile = "image/UI/result/ResultWinChallenge.json";
  static constexpr const char* kLoseLayoutFile = "image/UI/result/ResultLoseChallenge.json";
  static constexpr float kAutoCloseSeconds = 5.0f;
  static constexpr int kStrStreakEnded = 324;
  static constexpr int kStrLost = 325;
  // The text buffer the streak title is formatted into.
  static constexpr size_t kTitleBuffer = 260;

  CRecipientResultChallenge() = default;
  ~CRecipientResultChallenge() override = default;

  const char* getName() const override { return "class NDisplay::CRecipientResultChallenge"; }
  void setProvider(IProvider* pProvider) override;
  void registerEvents() override;
  // The saved result prepares this board only (the normal board's preparation does not run a
  // second time); the ranking answer refills it; the final board's end clears the card panels.
  // Every event goes on to later recipients.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipientResultNormal::onEvent;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;

  const char* getResultJsonName(bool bWin) const override;
  cocos2d::ui::Layout* loadWinLayout() override;
  cocos2d::ui::Layout* loadLoseLayout() override;
  void doFillValue() override;
  void doFillWinValue(cocos2d::ui::Layout* pLayout) override;
  void doFillLoseValue(cocos2d::ui::Layout* pLayout) override;
  void doShowResult() override;
  void releaseSpringAnim() override;
  // A close while the spring still plays also ends the spring: its end shows nothing. (A close
  // before the show timer, the next game first, ends the show as the normal board's does.)
  void afterClose() override;
  void showResultBoard() override { onResultSaved(); }

  void onResultSaved();
  // The board closes itself kAutoCloseSeconds after its show began.
  void onBoardShown() override;
  void onAutoCloseTimer(float dt);

private:
  void onDealCard(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NDisplay

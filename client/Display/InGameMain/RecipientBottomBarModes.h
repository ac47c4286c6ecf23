// The bottom bars of the bankrupt-relief tables (the relief score beside the beans) and of the
// challenge matches (match score, rank and number of players; the beans hidden when the match
// does not play for them).
#pragma once

#include "Display/InGameMain/RecipientBottomBar.h"

namespace NDisplay {

class CRecipientBottomBarBankrupt : public CRecipientBottomBar {
public:
  const char* getName() const override { return "class NDisplay::CRecipientBottomBarBankrupt"; }
  void loadBottomRoot() override;
  void onEnter() override;
  void registerEvents() override;
  void onUpdateScore(int nEventID, LMFramework::LMEventParam* pParam);

private:
  void showScore();
};

class CRecipientBottomBarChallenge : public CRecipientBottomBar {
public:
  const char* getName() const override { return "class NDisplay::CRecipientBottomBarChallenge"; }
  void loadBottomRoot() override;
  void layoutCenter() override;
  void onEnter() override;
  void registerEvents() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void onMatchInfoNotify(int nEventID, LMFramework::LMEventParam* pParam);

private:
  void resetMatchLabels();
  void onRspMatchResultData();
};

}  // namespace NDisplay

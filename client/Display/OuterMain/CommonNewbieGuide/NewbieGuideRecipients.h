// The first-time guides of the tournament and of the welfare centre: each shows its guide panels
// when asked, and once the player has finished a guide it keeps a flag in the player's stored
// configuration and opens the feature (the tournament's match view, the welfare centre).
// Skipping records nothing: the guide comes again the next time.
#pragma once

#include "Display/Logic/Recipient.h"

class RecipientRVQNewbieGuide : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr int kTipsGuide = 2;
  static constexpr int kPicturesGuide = 4;
  static constexpr int kSeenKey = 10011;

  const char* getName() const override { return "class RecipientRVQNewbieGuide"; }
  void registerEvents() override;

private:
  int onShowRVQGuide(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowRVQSequenceImageGuide(int nEventID, LMFramework::LMEventParam* pParam);
  int onRVQNewbieGuideTipsContinue(int nEventID, LMFramework::LMEventParam* pParam);
  int onRVQGuideSequenceImageFinish(int nEventID, LMFramework::LMEventParam* pParam);
  void showPictures();
};

class CRecipientWelfareNewbieGuide : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr int kPicturesGuide = 5;
  static constexpr int kSeenKey = 10013;

  const char* getName() const override { return "class CRecipientWelfareNewbieGuide"; }
  void registerEvents() override;

private:
  int onShowWelfareSequenceImageGuide(int nEventID, LMFramework::LMEventParam* pParam);
  int onWelfareGuideSequenceImageFinish(int nEventID, LMFramework::LMEventParam* pParam);
};

// The ranked mode's introduction in the lobby: the first time ranked play opens up (or when the
// mode list asks) tips invite the player to learn about it; their continue button opens three
// pictures that explain it; finishing them enters a ranked game at once, skipping opens the
// ranked selection panel. The panels are the common guide panels (their answers come back as
// local events carrying the guide's kind); whether the guide was seen lives in the player's
// configuration, section 5.
#pragma once

#include "Display/Logic/Recipient.h"

namespace NDisplay {

class CRecipientCompetitiveGuide : public CRecipient {
public:
  static constexpr int kEventShowGuide = 100211;       // LM_EV_UTE_SHOW_COMPETITIVE_GUIDE
  static constexpr int kEventTipsContinue = 100568;    // LM_EV_UI_GUIDE_TIPS_CONTINUE
  static constexpr int kEventTipsSkip = 100569;        // LM_EV_UI_GUIDE_TIPS_SKIP
  static constexpr int kEventPicturesSkip = 100570;    // LM_EV_UI_GUIDE_SEQUENCE_IMAGE_SKIP
  static constexpr int kEventPicturesFinish = 100571;  // LM_EV_UI_GUIDE_SEQUENCE_IMAGE_FINISH_BTN_CLICK
  static constexpr int kEventShowRanked = 100330;      // LM_EV_UTE_REQ_SHOW_COMPETITIVE
  static constexpr int kEventQuickEnter = 100544;      // LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME
  // The guides' kinds: the newbie tips, the unlock tips, the pictures.
  static constexpr int kNewbieTips = 0;
  static constexpr int kUnlockTips = 1;
  static constexpr int kPictures = 3;
  // The show request's kinds.
  static constexpr int kRequestUnlock = 1;
  static constexpr int kRequestNewbie = 2;
  // Section 5 (unlock) keys: the guide or its unlock tips were shown; the guide was done.
  static constexpr int kShownKey = 50004;
  static constexpr int kDoneKey = 50002;
  static constexpr int kStatistic = 29100;
  static constexpr int kStatisticUnlockTips = 29101;
  static constexpr int kStatisticPictures = 29105;
  static constexpr const char* kTestKey = "CompetitiveNewbie";
  static constexpr const char* kText = "快跟我了解下新模式有哪些好玩的地方吧~";
  static constexpr const char* kUnlockTitle = "image/UI/CompetitiveGuide/txt_xsyd_yjsjjms.png";
  static constexpr const char* kNewbieTitle = "image/UI/CompetitiveGuide/title_xsyd_jdjjms.png";

  const char* getName() const override { return "class NDisplay::CRecipientCompetitiveGuide"; }
  void registerEvents() override;

  int onShowCompetitiveGuide(int nEventID, LMFramework::LMEventParam* pParam);
  int onCompNewbieGuideTipsOrUnLockTipsContinue(int nEventID, LMFramework::LMEventParam* pParam);
  int onCompNewbieGuideTipsOrUnLockTipsSkip(int nEventID, LMFramework::LMEventParam* pParam);
  int onCompetitiveGuideSequenceImageSkip(int nEventID, LMFramework::LMEventParam* pParam);
  int onCompetitiveGuideSequenceImageFinish(int nEventID, LMFramework::LMEventParam* pParam);

  // The unlock tips, recorded as shown at once.
  void showUnLockCompTips();
  void showNewbieGuideTips();
  void showGuideSequenceImage();

private:
  // Section 5: the key(s) set, the section saved and every section written to the local cache.
  static void markUnlockTipsShown();
  static void markGuideDone();
};

}  // namespace NDisplay

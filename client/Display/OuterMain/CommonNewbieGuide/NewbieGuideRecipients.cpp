// The tournament's and the welfare centre's first-time guides.
#include "Display/OuterMain/CommonNewbieGuide/NewbieGuideRecipients.h"

#include "Data/Sub/PlayerConfigManager.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorServerAccess.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace {

// Turns local events into guide panels, and the panels' answers into stored flags and opened
// features. For the tournament, a show event queues the tips page, its continue answer queues the
// pictures, and their finish answer records the guide and asks for the match view; the pictures
// can also be asked for directly. The welfare centre has pictures alone, and checks its stored
// flag before showing them. Both classes subscribe to the same finish event, so their handlers
// compare the guide's id before doing anything. Neither class has fields of its own: what lasts is
// the flag in the player's configuration.
const std::string kGuideWelfareCommand = "llcustom@" + FAKE_URL_OP_WELFARE_UI;

// The guide's own answer: a parameter carrying that guide's id.
bool GuideAnswer(LMFramework::LMEventParam* pParam, int nGuideID) {
  // A null parameter, or one of another type, makes the cast give null, so the answer is treated
  // as some other guide's and the handler does nothing.
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  return param && param->nParam1 == nGuideID;
}

void LogGuide(const char* szName) { LM_LOG(NOVA::LOG_EVENT, "GAME", "%s", szName); }

// Kept in the player's configuration (module 1, the newbie section), saved for the server and in the local cache.
void RecordGuideSeen(int nKey) {
  // The flag is set before the two saves so that they have the new value to write. If the
  // behaviour can't be fetched, access stays null and just the local cache write is skipped.
  LMPlayerConfigManager::getInstance()->setValue(E_PLAYER_CONFIG_NEWBIE, nKey, true);
  NLogic::savePlayerConfigModule(E_PLAYER_CONFIG_NEWBIE);
  NLogic::CBehaviorServerAccess* access = nullptr;
  if (fetchLogicBehavior(&access)) access->writeModulesToIni();
}

NDisplay::IGuidePanels* Panels() { return NDisplay::DisplayServices::guidePanels; }

}  // namespace

// ------------------------------------------------------------------------------ the tournament

void RecipientRVQNewbieGuide::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_RVQ_NEWBIE_GUIDE, this, &RecipientRVQNewbieGuide::onShowRVQGuide);
  subscribeEvent(LM_EV_UI_SHOW_RVQ_SEQUENCE_IMAGE_GUIDE, this, &RecipientRVQNewbieGuide::onShowRVQSequenceImageGuide);
  subscribeEvent(LM_EV_UI_GUIDE_TIPS_CONTINUE, this, &RecipientRVQNewbieGuide::onRVQNewbieGuideTipsContinue);
  subscribeEvent(LM_EV_UI_GUIDE_SEQUENCE_IMAGE_FINISH_BTN_CLICK, this,
                 &RecipientRVQNewbieGuide::onRVQGuideSequenceImageFinish);
}

// The stored flag isn't read here, unlike in the welfare guide: whoever sends the event decides
// that the guide is due.
int RecipientRVQNewbieGuide::onShowRVQGuide(int, LMFramework::LMEventParam*) {
  LogGuide("RecipientRVQNewbieGuide::onShowRVQGuide");
  NDisplay::CommonGuideTipsData tips;
  tips.nGuideID = kTipsGuide;
  tips.strTitleImage = "image/UI/CompetitiveGuide/Tite_xsyd_wz.png";
  tips.strText = "为了让RVQ更公平，更专业，我们调整了RVQ赛事规则";
  tips.strText2 = "快来了解一下有哪些变化吧~";
  tips.bHideSkip = true;
  if (NDisplay::IGuidePanels* panels = Panels()) panels->showTips(tips, false);
  return 0;
}

int RecipientRVQNewbieGuide::onShowRVQSequenceImageGuide(int, LMFramework::LMEventParam*) {
  LogGuide("RecipientRVQNewbieGuide::onShowRVQSequenceImageGuide");
  showPictures();
  return 0;
}

int RecipientRVQNewbieGuide::onRVQNewbieGuideTipsContinue(int, LMFramework::LMEventParam* pParam) {
  if (!GuideAnswer(pParam, kTipsGuide)) return 0;
  LogGuide("RecipientRVQNewbieGuide::onRVQNewbieGuideTipsContinue");
  showPictures();
  return 0;
}

// Welfare's finish arrives here too, with id 5, and is ignored; id 4 goes on. The flag is recorded
// before the match view is asked for, so code that runs on that event already finds the guide
// marked as seen.
int RecipientRVQNewbieGuide::onRVQGuideSequenceImageFinish(int, LMFramework::LMEventParam* pParam) {
  if (!GuideAnswer(pParam, kPicturesGuide)) return 0;
  LogGuide("RecipientRVQNewbieGuide::onRVQGuideSequenceImageFinish");
  RecordGuideSeen(kSeenKey);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_SHOW_RVQ_MATCH_VIEW, nullptr);
  return 0;
}

// Shared by the direct request and the tips page's continue answer. With no panels installed
// nothing is queued, and the flag stays unset.
void RecipientRVQNewbieGuide::showPictures() {
  NDisplay::CommonGuideSequenceData pictures;
  pictures.nGuideID = kPicturesGuide;
  pictures.bFlag = true;
  pictures.vecImages = {"image/Icon/CommonGuide/Frame_xsyd_l1.png", "image/Icon/CommonGuide/Frame_xsyd_l2.png",
                        "image/Icon/CommonGuide/Frame_xsyd_l3.png", "image/Icon/CommonGuide/Frame_xsyd_l4.png"};
  if (NDisplay::IGuidePanels* panels = Panels()) panels->showSequence(pictures);
}

// ------------------------------------------------------------------------------ the welfare centre

void CRecipientWelfareNewbieGuide::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_WELFARE_SEQUENCE_IMAGE_GUIDE, this,
                 &CRecipientWelfareNewbieGuide::onShowWelfareSequenceImageGuide);
  subscribeEvent(LM_EV_UI_GUIDE_SEQUENCE_IMAGE_FINISH_BTN_CLICK, this,
                 &CRecipientWelfareNewbieGuide::onWelfareGuideSequenceImageFinish);
}

int CRecipientWelfareNewbieGuide::onShowWelfareSequenceImageGuide(int, LMFramework::LMEventParam*) {
  LogGuide("CRecipientWelfareNewbieGuide::onShowWelfareSequenceImageGuide");
  // The default of false means that a player with no stored value gets the guide; after a finish
  // the flag is true and the request ends here.
  if (LMPlayerConfigManager::getInstance()->getValue(E_PLAYER_CONFIG_NEWBIE, kSeenKey, false)) {
    LogGuide("CRecipientWelfareNewbieGuide::onShowWelfareSequenceImageGuid again!!");
    return 0;
  }
  NDisplay::CommonGuideSequenceData pictures;
  pictures.nGuideID = kPicturesGuide;
  pictures.bFlag = true;
  pictures.vecImages = {"image/Icon/CommonGuide/WelfareGuide/pic01_xsyd_fulizhongxin.png",
                        "image/Icon/CommonGuide/WelfareGuide/pic02_xsyd_fulizhongxin.png",
                        "image/Icon/CommonGuide/WelfareGuide/pic03_xsyd_fulizhongxin.png"};
  if (NDisplay::IGuidePanels* panels = Panels()) panels->showSequence(pictures);
  return 0;
}

int CRecipientWelfareNewbieGuide::onWelfareGuideSequenceImageFinish(int, LMFramework::LMEventParam* pParam) {
  if (!GuideAnswer(pParam, kPicturesGuide)) return 0;
  LogGuide("CRecipientWelfareNewbieGuide::onWelfareGuideSequenceImageFinish");
  RecordGuideSeen(kSeenKey);
  // The flag is already kept by now, so a missing handler costs the jump to the welfare centre but
  // doesn't bring the guide back.
  if (ILMFakeUrlHandler* commands = NDisplay::DisplayServices::fakeUrlHandler) commands->go(kGuideWelfareCommand, 1);
  return 0;
}

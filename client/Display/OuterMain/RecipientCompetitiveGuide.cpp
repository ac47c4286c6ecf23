// The ranked mode's introduction: which guide panel each request and answer leads to, and the
// player-configuration marks it leaves.
#include "Display/OuterMain/RecipientCompetitiveGuide.h"

#include <initializer_list>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorServerAccess.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Steps the player through tips, then pictures, then ranked play, with each step started by an
// event and no progress held in the object. A show request opens one of two tips panels;
// continuing opens the pictures, and skipping or finishing records the guide as done and may send
// the event for the next screen. Answers from the panels are told apart by the kind they carry, so
// each handler checks it before acting. What lasts between sessions is two keys in the player's
// configuration, written through markUnlockKeys.
void guideStatistic(int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(CRecipientCompetitiveGuide::kStatistic, nAction);
}

// The guide's kind, or -1 without a parameter.
int guideKind(LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The fallback is -1 and not 0, because 0 is kNewbieTips and an event without a parameter would
  // otherwise pass as an answer from the newbie tips.
  return param ? param->nParam1 : -1;
}

void markUnlockKeys(std::initializer_list<int> keys) {
  // All keys are set before the single save, so two keys cost one save and one write. Without the
  // server access behaviour the section is still saved and only the ini write is left out.
  for (int key : keys) LMPlayerConfigManager::getInstance()->setValue(E_PLAYER_CONFIG_UNLOCK, key, true);
  NLogic::savePlayerConfigModule(E_PLAYER_CONFIG_UNLOCK);
  NLogic::CBehaviorServerAccess* access = nullptr;
  if (fetchLogicBehavior(&access)) access->writeModulesToIni();
}

void logName(const char* name) { LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientCompetitiveGuide::%s", name); }

CommonGuideTipsData guideTips(int nKind, const char* title) {
  CommonGuideTipsData tips;
  // This id is what the answering events are matched against, so it must be one of the kinds the
  // handlers test for.
  tips.nGuideID = nKind;
  tips.strTitleImage = title;
  tips.strText = CRecipientCompetitiveGuide::kText;
  return tips;
}

}  // namespace

void CRecipientCompetitiveGuide::registerEvents() {
  subscribeEvent(kEventShowGuide, this, &CRecipientCompetitiveGuide::onShowCompetitiveGuide);
  subscribeEvent(kEventTipsContinue, this, &CRecipientCompetitiveGuide::onCompNewbieGuideTipsOrUnLockTipsContinue);
  subscribeEvent(kEventTipsSkip, this, &CRecipientCompetitiveGuide::onCompNewbieGuideTipsOrUnLockTipsSkip);
  subscribeEvent(kEventPicturesSkip, this, &CRecipientCompetitiveGuide::onCompetitiveGuideSequenceImageSkip);
  subscribeEvent(kEventPicturesFinish, this, &CRecipientCompetitiveGuide::onCompetitiveGuideSequenceImageFinish);
}

int CRecipientCompetitiveGuide::onShowCompetitiveGuide(int, LMFramework::LMEventParam* pParam) {
  logName("onShowCompetitiveGuide");
  const int kind = guideKind(pParam);
  if (kind == kRequestUnlock) {
    NLogic::IClientTestKeys* keys = nullptr;
    const bool testKey = fetchLogicBehavior(&keys) && keys->hasClientTestKey(kTestKey);
    // Once the shown key is set, unlock requests stop here. The client test key skips the lookup,
    // so the tips can be shown repeatedly. The newbie request below has no such check and opens
    // its tips each time.
    if (!testKey && LMPlayerConfigManager::getInstance()->getValue(E_PLAYER_CONFIG_UNLOCK, kShownKey, true)) return 0;
    showUnLockCompTips();
  } else if (kind == kRequestNewbie) {
    showNewbieGuideTips();
  }
  return 0;
}

int CRecipientCompetitiveGuide::onCompNewbieGuideTipsOrUnLockTipsContinue(int, LMFramework::LMEventParam* pParam) {
  logName("onCompNewbieGuideTipsOrUnLockTipsContinue");
  const int kind = guideKind(pParam);
  // Both tips lead to the same pictures. Nothing is marked here, so a player who continues from
  // the newbie tips and never ends the pictures has no key recorded by this run.
  if (kind == kNewbieTips || kind == kUnlockTips) showGuideSequenceImage();
  return 0;
}

int CRecipientCompetitiveGuide::onCompNewbieGuideTipsOrUnLockTipsSkip(int, LMFramework::LMEventParam* pParam) {
  logName("onCompNewbieGuideTipsOrUnLockTipsSkip");
  const int kind = guideKind(pParam);
  // Both skips mark the guide done, but only the newbie tips go on to the ranked panel; skipping
  // the unlock tips leaves the player where they are.
  if (kind == kNewbieTips) {
    markGuideDone();
    CEventManager::GetInstancePtr()->SendEvent(kEventShowRanked, nullptr);
  } else if (kind == kUnlockTips) {
    markGuideDone();
  }
  return 0;
}

int CRecipientCompetitiveGuide::onCompetitiveGuideSequenceImageSkip(int, LMFramework::LMEventParam* pParam) {
  // Answers belonging to another guide are dropped before anything is logged or marked.
  if (guideKind(pParam) != kPictures) return 0;
  logName("onCompetitiveGuideSequenceImageSkip");
  markGuideDone();
  CEventManager::GetInstancePtr()->SendEvent(kEventShowRanked, nullptr);
  return 0;
}

int CRecipientCompetitiveGuide::onCompetitiveGuideSequenceImageFinish(int, LMFramework::LMEventParam* pParam) {
  if (guideKind(pParam) != kPictures) return 0;
  logName("onCompetitiveGuideSequenceImageFinish");
  markGuideDone();
  // The mode index is stored before the quick-enter event goes out, so its handlers find the new
  // selection in place.
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_nCurSelectPlayModeIndex = 1;
  CEventManager::GetInstancePtr()->SendEvent(kEventQuickEnter, nullptr);
  return 0;
}

void CRecipientCompetitiveGuide::showUnLockCompTips() {
  logName("showUnLockCompTips");
  if (IGuidePanels* panels = DisplayServices::guidePanels) panels->showTips(guideTips(kUnlockTips, kUnlockTitle), true);
  // The statistic and the mark do not depend on the panel service, so the tips count as shown even
  // when no panel was there to show them.
  guideStatistic(kStatisticUnlockTips);
  markUnlockTipsShown();
}

void CRecipientCompetitiveGuide::showNewbieGuideTips() {
  logName("showNewbieGuideTips");
  // Neither a statistic nor a mark is made here, unlike for the unlock tips; the keys are written
  // when the player skips or ends the pictures.
  if (IGuidePanels* panels = DisplayServices::guidePanels)
    panels->showTips(guideTips(kNewbieTips, kNewbieTitle), false);
}

void CRecipientCompetitiveGuide::showGuideSequenceImage() {
  logName("showGuideSequenceImage");
  CommonGuideSequenceData pictures;
  pictures.nGuideID = kPictures;
  pictures.vecImages = {"image/Icon/CommonGuide/pic_xsyd_1.png", "image/Icon/CommonGuide/pic_xsyd_2.png",
                        "image/Icon/CommonGuide/pic_xsyd_3.png"};
  if (IGuidePanels* panels = DisplayServices::guidePanels) panels->showSequence(pictures);
  guideStatistic(kStatisticPictures);
}

void CRecipientCompetitiveGuide::markUnlockTipsShown() { markUnlockKeys({kShownKey}); }

// The shown key is set along with the done key, so a player who came through the newbie tips is
// not met by the unlock tips later: a request of kind 1 finds 50004 set and returns.
void CRecipientCompetitiveGuide::markGuideDone() { markUnlockKeys({kDoneKey, kShownKey}); }

}  // namespace NDisplay

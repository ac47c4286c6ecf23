// The version-update illustration: choosing the item for the running version, the machine-wide
// shown record, and its command or picture guide.
#include "Display/OuterMain/VerUpdate/RecipientVerUpdateIllustration.h"

#include <algorithm>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Set once the first lobby entry of the process has run its check.
bool g_bVerUpdateChecked = false;

// The pointer starts null and is used only when the behavior was fetched. Without it the report is
// dropped and the presentation goes on.
void updateStatistic(int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic(CRecipientVerUpdateIllustration::kStatistic, nAction);
}

bool rangesHold(const VerUpdateIllustrationItem& item, const VersionNumber& version) {
  return std::any_of(item.vecVersionRange.begin(), item.vecVersionRange.end(), [&](const auto& range) {
    return VersionNumber::versionLessOrEqual(range.first, version) &&
           VersionNumber::versionLessOrEqual(version, range.second);
  });
}

// The cast gives null both for a missing parameter and for one of another class, so the handlers
// need a single null test.
const LMFramework::LMEventParamBase* baseParam(LMFramework::LMEventParam* pParam) {
  return dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
}

}  // namespace

// Clears only the flag of this process. The shown records stay, so the next lobby entry checks
// again but does not present a marked item twice.
void CRecipientVerUpdateIllustration::resetProcessFlag() { g_bVerUpdateChecked = false; }

// Lobby entry and table download both lead to checkUpdateIllustration; the guide's finish belongs
// to the pictures that showCommondGuide started.
void CRecipientVerUpdateIllustration::registerEvents() {
  subscribeEvent(kEventEnterLobby, this, &CRecipientVerUpdateIllustration::onEnterOuterMain);
  subscribeEvent(kEventGuideFinish, this, &CRecipientVerUpdateIllustration::onGuideFinish);
  subscribeEvent(kEventConfigDownloaded, this, &CRecipientVerUpdateIllustration::onConfigDownloaded);
}

void CRecipientVerUpdateIllustration::checkUpdateIllustration() {
  NLogic::ILocalRecordSettings* record = nullptr;
  if (!fetchLogicBehavior(&record)) return;
  const std::string current = NOVA::LMDeviceInfo::GetInstance()->GetFileVersion();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "currVer = %s", current.c_str());
  const VersionNumber version(current);
  // The item configured last wins where ranges overlap.
  std::vector<VerUpdateIllustrationItem> items =
      LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecVerUpdateIllustration;
  // The list is a copy, so turning it round leaves the shared table in its order. With A for 1.0
  // to 2.0 configured before B for 1.5 to 3.0, version 1.8 meets B first and takes it.
  std::reverse(items.begin(), items.end());
  auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return rangesHold(item, version); });
  if (found == items.end()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "can't find update Items");
    return;
  }
  const VerUpdateIllustrationItem& item = *found;
  // The record belongs to the item, not to the version: id 12 gives the section
  // "UpdateItem_ID_12". An item whose ranges hold two successive versions is therefore presented
  // for the first of them only.
  const std::string section = kShownSection + std::to_string(static_cast<int64_t>(item.nID));
  // An absent record reads as 0, which means not shown. A marked item ends the check here; an
  // earlier configured item that also holds the version is not tried instead.
  if (record->getLocalRecordInt(section, kShownKey, 0, true) != 0) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "updateVersion shown id = %d", item.nID);
    return;
  }
  LM_LOG(NOVA::LOG_EVENT, "GAME", "updateVersion not show id = %d,type = %d", item.nID, item.iShowType);
  // Marked before it is presented: a failed presentation is not retried.
  record->setLocalRecordInt(section, kShownKey, 1, true);
  // Counted before the show type is looked at, so an item of an unknown type is marked and counted
  // too, and then only logged.
  updateStatistic(kStatisticShown);
  if (item.iShowType == kShowCommand)
    excuteFakeUrl(item.strFakeUrl);
  else if (item.iShowType == kShowGuide)
    showCommondGuide(item);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "error iShowType = %d", item.iShowType);
}

void CRecipientVerUpdateIllustration::excuteFakeUrl(const std::string& command) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientVerUpdateIllustration::excuteFakeUrl");
  // The report comes before the test for an empty command, so it counts requests, not commands
  // that ran.
  updateStatistic(kStatisticCommand);
  if (command.empty()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "fakeUrl empty");
    return;
  }
  if (ILMFakeUrlHandler* urls = DisplayServices::fakeUrlHandler) urls->go(command, 1);
}

void CRecipientVerUpdateIllustration::showCommondGuide(const VerUpdateIllustrationItem& item) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientVerUpdateIllustration::showCommondGuide");
  if (item.vecStrImage.empty()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "vecStrImage size == 0");
    return;
  }
  CommonGuideSequenceData guide;
  guide.nGuideID = kGuideId;
  guide.vecImages = item.vecStrImage;
  guide.bFlag = true;
  // The id goes along with the guide because onGuideFinish has nothing else to find the item by:
  // this class keeps no current item.
  guide.nValue = item.nID;
  if (IGuidePanels* panels = DisplayServices::guidePanels) panels->showSequence(guide);
}

int CRecipientVerUpdateIllustration::onEnterOuterMain(int, LMFramework::LMEventParam*) {
  // The flag is set after the check whatever its result, so a later return to the lobby does not
  // look again. A table that arrives after the first entry is handled by onConfigDownloaded, which
  // ignores the flag.
  if (g_bVerUpdateChecked) return 0;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientVerUpdateIllustration::onEnterOuterMain");
  checkUpdateIllustration();
  g_bVerUpdateChecked = true;
  return 0;
}

int CRecipientVerUpdateIllustration::onGuideFinish(int, LMFramework::LMEventParam* pParam) {
  const auto* param = baseParam(pParam);
  // Finishes of other guides carry another id in nParam1 and are passed over.
  if (!param || param->nParam1 != kGuideId) return 0;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientVerUpdateIllustration::onGuideFinish");
  const auto& items = LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecVerUpdateIllustration;
  // The table is read anew, as it may have changed since the guide was shown. When the id is no
  // longer in it, no second command runs.
  auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.nID == param->nParam2; });
  if (found != items.end() && !found->strGuideFinishUrl.empty()) excuteFakeUrl(found->strGuideFinishUrl);
  return 0;
}

int CRecipientVerUpdateIllustration::onConfigDownloaded(int, LMFramework::LMEventParam* pParam) {
  const auto* param = baseParam(pParam);
  // Repeated downloads of this table all lead to a check; the shown record keeps them from
  // presenting the same item again.
  if (!param || param->nParam1 != kConfigId) return 0;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientVerUpdateIllustration::onConfigDownloaded");
  checkUpdateIllustration();
  return 0;
}

}  // namespace NDisplay

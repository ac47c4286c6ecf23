// The mission behaviour's answers to the UI: which missions are complete or almost done, which
// tabs hold a reward, the panel membership and order, the automatic claim of continuous steps,
// the friend-mission page address; and the mission CGI with the weekly-recharge mission.
#include <algorithm>
#include <cstring>
#include <set>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/DataWeekRechargeMission.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/MissionCgiReplies.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace NLogic {

namespace {

// Kinds 16 to 18 share one reward tab and belong to the panel even when the tab list does not name
// them. MissionTabBit spells the same three kinds out, so a change to this range must be made
// there too.
constexpr int kActivityFirstKind = 16;
constexpr int kActivityLastKind = 18;
// The one continuous step that the player claims by hand. isCompleteCanReward accepts a continuous
// mission only at this step, and checkDayContinueMissionReqAccpt skips exactly this step, so the
// two split the chain between them.
constexpr int kContinuousClaimStep = 2;
// The operator page that takes the friend-mission query after its "#".
constexpr char kBuiltInFriendMissionUrl[] = "https://act.lumora-games.net/landlord/friendmission/index.html#";

// The tab bit of a mission kind; -1 for a kind without a tab.
int MissionTabBit(int kind) {
  // Several kinds may return the same bit, which is how they count as one tab. Bits must stay
  // between 0 and 31 because the caller shifts them into a 32-bit mask.
  switch (kind) {
    case 11: return 0;
    case 12: return 1;
    case 13: return 2;
    case 14: return 3;
    case 20: return 4;
    case 36: return 5;
    case 16:
    case 17:
    case 18: return 12;
    default: return -1;
  }
}

float MissionRatio(const MissionSysItem& m) {
  // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0. A count
  // of zero or less gives 0 and so avoids the division.
  return m.nCount > 0 ? static_cast<float>(m.nMissionCurrProgress) / static_cast<float>(m.nCount) : 0.0f;
}

std::vector<MissionSysItem>& MissionList() {
  // The list is returned by reference, so sorting it or changing an entry changes the shared store
  // itself. Pointers to its elements hold only until the list is reordered, resized or replaced.
  return DataMission::GetInstancePtr()->m_rspMissionAllInfo.m_stMissionUIInfo;
}

void LogMissionItemInfo(const MissionSysItem& m) {
  LM_LOG(NOVA::LOG_INFO, kGame, "logMissionItemInfo id:%d type:%d sys:%d state:%d step:%d progress:%d/%d", m.nMissionID,
         m.nMissionType, m.nMissionSysState, m.nMissionState, m.nChainScheduleIndex, m.nMissionCurrProgress, m.nCount);
}

// The weekly-recharge mission's record of its binary table: version and key, four texts and two
// numbers.
#pragma pack(push, 1)
struct WeekRechargeMissionRecord {
  // The record is laid straight over the table's bytes, so field order and widths must match the
  // table exactly. The fields add up to 1552 bytes without padding: 8 for the two leading numbers,
  // 1536 of text, 8 for the last two.
  int32_t iMinClientVersion;
  int32_t iMissionID;
  char szProgressText[512];
  char szCompletedText[512];
  char szRewardedText[256];
  char szRewardText[256];
  int32_t iTargetCount;
  int32_t iShowNumber;
};
#pragma pack(pop)

template <size_t N>
std::string RecordText(const char (&field)[N]) {
  // The search stops at the field's own size, deduced as N. A text that fills all 256 bytes
  // without a closing zero is therefore taken whole, and reading does not run on into the next
  // field.
  const void* zero = std::memchr(field, 0, N);
  return std::string(field, zero ? static_cast<size_t>(static_cast<const char*>(zero) - field) : N);
}

}  // namespace

bool CBehaviorMission::isCompleteCanReward(const MissionSysItem& m) {
  // Other steps of the continuous chain are left out even when finished, because
  // checkDayContinueMissionReqAccpt claims those without the player. Without this condition the
  // panel would offer a reward that is already being claimed.
  return (m.nMissionSysState == 1 || m.nMissionSysState == 9) && m.nMissionState == 3 && m.bPCShow &&
         (m.nMissionType != E_MISSION_TYPE_CONTINUOUS || m.nChainScheduleIndex == kContinuousClaimStep);
}

bool CBehaviorMission::isInProgress(const MissionSysItem& m) {
  return (m.nMissionSysState == 1 || m.nMissionSysState == 9) && m.nMissionState == 2 && m.bPCShow &&
         (m.nMissionType != E_MISSION_TYPE_CONTINUOUS || m.nChainScheduleIndex == kContinuousClaimStep);
}

MissionSysItem* CBehaviorMission::getMissionItemByID(int nMissionID) {
  return DataMission::GetInstancePtr()->getMissionByID(nMissionID);
}

void CBehaviorMission::sortMissionList() {
  std::vector<MissionSysItem>& list = MissionList();
  // This moves the records of the shared list, so a MissionSysItem pointer taken earlier may
  // afterwards point at a different mission. Callers sort first and take pointers second.
  std::stable_sort(list.begin(), list.end(), MissionCompletesBefore);
}

MissionSysItem* CBehaviorMission::GetCompleteMission() {
  // Sorting first makes the result the first match in panel order, not in the order the missions
  // arrived. The returned pointer refers into the list and should be used before the next sort or
  // fetch.
  sortMissionList();
  MissionSysItem* found = nullptr;
  for (MissionSysItem& m : MissionList()) {
    if (isCompleteCanReward(m) && isMissionInMissionPanel(m.nMissionID)) {
      found = &m;
      break;
    }
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "%s return %d", "NLogic::CBehaviorMission::GetCompleteMission",
         found ? found->nMissionID : 0);
  return found;
}

MissionSysItem* CBehaviorMission::GetAlmostDoneMission() {
  sortMissionList();
  // The threshold is compared with a ratio, so it has to be a fraction. With 0.75, a mission at 3
  // of 4 qualifies and one at 2 of 4 does not; a value such as 75 would match nothing at ordinary
  // progress.
  const float threshold = LMCommonInfoManager::getInstance()->m_fMissionAlmostDonePercent;
  MissionSysItem* found = nullptr;
  for (MissionSysItem& m : MissionList()) {
    // A mission without a count has no ratio and is never almost done.
    if (m.nCount <= 0 || !isInProgress(m) || !isMissionInMissionPanel(m.nMissionID)) continue;
    if (MissionRatio(m) >= threshold) {
      found = &m;
      break;
    }
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "%s return %d", "NLogic::CBehaviorMission::GetAlmostDoneMission",
         found ? found->nMissionID : 0);
  return found;
}

bool CBehaviorMission::IsMissionAlmostDone() {
  // The search sorts the stored list, so even this yes-or-no question can invalidate pointers a
  // caller still holds.
  const bool almost = GetAlmostDoneMission() != nullptr;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s return %d", "NLogic::CBehaviorMission::IsMissionAlmostDone", almost ? 1 : 0);
  return almost;
}

bool CBehaviorMission::haveMissionCompleteCanRewardInMissionPanel() {
  bool have = false;
  // No sort is needed here, since whether a match exists does not depend on the order. The
  // pointers that callers hold into the list stay good.
  for (const MissionSysItem& m : MissionList()) {
    if (isCompleteCanReward(m) && isMissionInMissionPanel(m.nMissionID)) {
      LogMissionItemInfo(m);
      have = true;
      break;
    }
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "haveMissionCompleteCanRewardInMissionPanel bHave:%d", have ? 1 : 0);
  return have;
}

int CBehaviorMission::getMissionTypeCompleteCanRewardInMissionPanelCount() {
  // Each tab with a reward sets one bit, so several missions on the same tab count once.
  // Rewardable panel missions of kinds 11, 16 and 18 set bits 0 and 12, and the result is 2.
  uint32_t bits = 0;
  for (const MissionSysItem& m : MissionList()) {
    if (!isCompleteCanReward(m) || !isMissionInMissionPanel(m.nMissionID)) continue;
    const int bit = MissionTabBit(m.nMissionType);
    // A kind can be in the panel's tab list and still have no bit here. It is logged and left out
    // of the count, because shifting by -1 would be undefined.
    if (bit < 0) {
      LM_LOG(NOVA::LOG_EVENT, kGame, "%s someType unknow. Type = %d",
             "NLogic::CBehaviorMission::getMissionTypeCompleteCanRewardInMissionPanelCount", m.nMissionType);
      continue;
    }
    bits |= 1u << bit;
  }
  int count = 0;
  // Each round clears the lowest set bit, so the loop runs once per tab: 0x1001 becomes 0x1000,
  // then 0, giving 2.
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}

bool CBehaviorMission::hasMissionTypeCompleteCanReward(int nMissionType) {
  const auto& list = MissionList();
  // Panel membership is not asked here, unlike in the two panel queries above. A shown, rewardable
  // mission counts even if its kind has no tab.
  return std::any_of(list.begin(), list.end(),
                     [&](const MissionSysItem& m) { return m.nMissionType == nMissionType && isCompleteCanReward(m); });
}

bool CBehaviorMission::hasActivityMissionCompleteCanReward() {
  for (int kind = kActivityFirstKind; kind <= kActivityLastKind; ++kind) {
    if (hasMissionTypeCompleteCanReward(kind)) return true;
  }
  return false;
}

bool CBehaviorMission::isMissionInMissionPanel(int nMissionID) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "isMissionInMissionPanel nMissionID:%d", nMissionID);
  // The mission is looked up again by its id, so an id that is not in the store simply yields
  // false.
  const MissionSysItem* m = getMissionItemByID(nMissionID);
  bool in = false;
  if (m != nullptr) {
    std::set<int32_t> kinds;
    for (const MissionTypeInfo& tab : DataMission::GetInstancePtr()->m_stMissionSysInfo.vecMissionType)
      kinds.insert(tab.nType);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "bPCShow:%d, nMissionType:%d", m->bPCShow ? 1 : 0, m->nMissionType);
    // A hidden mission is out whatever its kind. For a shown one the configured tabs decide first,
    // then the fixed range 16 to 18; welfareMissionsShown is asked only when a welfare mission's
    // kind is not among the tabs.
    if (m->bPCShow) {
      if (kinds.count(m->nMissionType) != 0) {
        in = true;
      } else if (m->nMissionType >= kActivityFirstKind && m->nMissionType <= kActivityLastKind) {
        in = true;
      } else if (m->nMissionType == E_MISSION_TYPE_WELFARE) {
        in = welfareMissionsShown();
      }
    }
  }
  LM_LOG(NOVA::LOG_DEBUG, kGame, "isMissionInMissionPanel bIs:%d", in ? 1 : 0);
  return in;
}

MissionSysItem* CBehaviorMission::getCurChallengeMission() {
  // The store keeps the current position as a chain step, not as a place in the list, so it is
  // matched against each mission's step. Null means that no challenge mission in the list has that
  // step.
  const int index = DataMission::GetInstancePtr()->m_nCurrentChallengeIndex;
  for (MissionSysItem& m : MissionList()) {
    if (m.nMissionType == E_MISSION_TYPE_CHALLENGE && m.nChainScheduleIndex == index) return &m;
  }
  return nullptr;
}

MissionSysItem* CBehaviorMission::getCurContinusMission() {
  const int index = DataMission::GetInstancePtr()->m_nCurrentContinusIndex;
  for (MissionSysItem& m : MissionList()) {
    if (m.nMissionType == E_MISSION_TYPE_CONTINUOUS && m.nChainScheduleIndex == index) return &m;
  }
  return nullptr;
}

void CBehaviorMission::getContinusMissions(std::vector<MissionSysItem*>& out) {
  // Matches are appended without clearing the vector, so callers pass an empty one if they want
  // only these. The pointers refer into the shared list and keep its present order, not the order
  // of the chain.
  for (MissionSysItem& m : MissionList()) {
    if (m.nMissionType == E_MISSION_TYPE_CONTINUOUS) out.push_back(&m);
  }
}

const MissionFriendEntry* CBehaviorMission::getCurAskHelpInfo() const {
  const MissionAllInfo& info = DataMission::GetInstancePtr()->m_rspMissionAllInfo;
  // The count comes from the stored reply and is capped at the array's size, so an index that
  // passes the next check is inside the array. A count of 0 rejects every index and gives null.
  const int count = std::min<int>(info.nAskHelpNum, MissionAllInfo::kMaxFriendEntries);
  if (info.bCurrFMType != kFriendAskHelp || info.nCurrMissionIdx < 0 || info.nCurrMissionIdx >= count) return nullptr;
  return &info.astAskHelpInfo[info.nCurrMissionIdx];
}

const MissionFriendEntry* CBehaviorMission::getCurAssistInfo() const {
  const MissionAllInfo& info = DataMission::GetInstancePtr()->m_rspMissionAllInfo;
  const int count = std::min<int>(info.nAssistNum, MissionAllInfo::kMaxFriendEntries);
  // Both friend arrays share nCurrMissionIdx, and bCurrFMType tells which one it belongs to. At
  // most one of the two getters can therefore return an entry at a time.
  if (info.bCurrFMType != kFriendAssist || info.nCurrMissionIdx < 0 || info.nCurrMissionIdx >= count) return nullptr;
  return &info.astAssistInfo[info.nCurrMissionIdx];
}

int CBehaviorMission::getFriendMissionType(int nMissionID) const {
  // Only the currently selected entry is compared. A mission that sits elsewhere in either friend
  // array still gives kFriendNone.
  const MissionFriendEntry* help = getCurAskHelpInfo();
  if (help != nullptr && help->nMissionID == nMissionID) return kFriendAskHelp;
  const MissionFriendEntry* assist = getCurAssistInfo();
  if (assist != nullptr && assist->nMissionID == nMissionID) return kFriendAssist;
  return kFriendNone;
}

bool CBehaviorMission::checkDayContinueMissionReqAccpt() {
  LM_LOG(NOVA::LOG_INFO, kGame, "checkDayContinueMissionReqAccpt begin");
  std::vector<MissionSysItem*> steps;
  getContinusMissions(steps);
  // Only the local pointers are sorted, in chain order, so the shared list keeps its panel order
  // while the earliest finished step is found.
  std::stable_sort(steps.begin(), steps.end(), MissionChainsBefore);
  bool sent = false;
  for (const MissionSysItem* m : steps) {
    if (m->nChainScheduleIndex == kContinuousClaimStep || m->nMissionSysState != 1 || m->nMissionState != 3) continue;
    LogMissionItemInfo(*m);
    // Until the answer to the claim arrives, the list still shows the step as finished. A second
    // call in that time stops here and returns false; it does not go on to claim a later step.
    if (m->nMissionID == m_nContinueClaimOut) {
      LM_LOG(NOVA::LOG_INFO, kGame, "checkDayContinueMissionReqAccpt nMissionID:%d already claimed", m->nMissionID);
      break;
    }
    sent = reqGetMissionReward(m->nMissionID);
    // The id is remembered only if the request really went out, so a claim that could not be sent
    // is tried again on the next call.
    if (sent) m_nContinueClaimOut = m->nMissionID;
    // One claim at most goes out per call; later finished steps wait for another call.
    break;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "checkDayContinueMissionReqAccpt end bNeedReq:%d", sent ? 1 : 0);
  return sent;
}

void CBehaviorMission::sortMissionsByState(std::vector<MissionSysItem>& missions) {
  // Three passes keep the original order inside each group: states 2, 3, 4, 3 become 3, 3, 2, 4.
  // The swap at the end discards the old elements, so pointers into the vector passed in do not
  // survive the call.
  std::vector<MissionSysItem> sorted;
  sorted.reserve(missions.size());
  for (const MissionSysItem& m : missions)
    if (m.nMissionState == 3) sorted.push_back(m);
  for (const MissionSysItem& m : missions)
    if (m.nMissionState != 3 && m.nMissionState != 4) sorted.push_back(m);
  for (const MissionSysItem& m : missions)
    if (m.nMissionState == 4) sorted.push_back(m);
  missions.swap(sorted);
}

std::string CBehaviorMission::getFriendMissionWebUrl(int nSource) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  std::string url = LMCommonInfoManager::getInstance()->m_strFriendMissionUrl;
  // The parameters are appended directly, starting with "uin=" and no separator. A configured
  // address must therefore end ready for them, as the built-in one does with its "#".
  if (url.empty()) url = kBuiltInFriendMissionUrl;
  if (facade == nullptr) return url;
  const uint32_t uin = facade->getUserNumber();
  url += "uin=" + std::to_string(uin);
  // Encoding keeps characters such as "&" or "=" inside the value from being read as the start of
  // another parameter. The numeric values need none.
  url += "&openid=" + NOVA::PercentEncode(facade->getOpenId());
  // Only account type 3 carries the webskey parameter. If the account record is absent, the
  // parameter is still present but empty.
  if (facade->getAccountType() == 3) {
    NOVA::LoginResult* account = facade->GetAccountInfo();
    url += "&webskey=" + NOVA::PercentEncode(account != nullptr ? account->WebKey() : std::string());
  }
  url += "&accounttype=" + std::to_string(facade->getAccountType());
  url += "&clienttype=" + std::to_string(facade->getClientType());
  url += "&gameid=" + std::to_string(LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);
  // When the player asks for help, askuin is the player's own number; when assisting, it is the
  // friend's. With neither entry selected, both askuin and missionid are left out.
  if (const MissionFriendEntry* help = getCurAskHelpInfo()) {
    url += "&askuin=" + std::to_string(uin) + "&missionid=" + std::to_string(help->nMissionID);
  } else if (const MissionFriendEntry* assist = getCurAssistInfo()) {
    url += "&askuin=" + std::to_string(assist->dwFriendUin) + "&missionid=" + std::to_string(assist->nMissionID);
  }
  url += "&source=" + std::to_string(nSource);
  url += "&time=" + std::to_string(LMServersTime::getInstance()->calcCurServersTime());
  // Masking applies to the logged copy only; the returned address keeps its full values, which the
  // page needs.
  LM_LOG(NOVA::LOG_INFO, kGame, "strWebViewUrl:%s", NOVA::MaskSecretValues(url).c_str());
  return url;
}

// --- mission CGI

void CBehaviorMission::sendMissionCgi(int nCgiId, const std::string& strQuery) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // nCgiId is the number by which OnCgiRsp picks the handler for the reply, so each kind of
  // request needs its own.
  facade->SendCgiRequest(nCgiId, facade->getCgiBaseUrl() + kMissionCgi, strQuery, kCgiRequestType, kCgiTimeoutSec, 0);
}

// The account part of both mission CGI queries.
static std::string MissionCgiAccount(NovaGameService& facade) {
  // The text starts without "&", so it must come first in the query, and callers add their own
  // parameters with a leading "&".
  return "uin=" + std::to_string(facade.getUserNumber()) +
         "&gameid=" + std::to_string(LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID) +
         "&accounttype=" + std::to_string(facade.getAccountType()) +
         "&clienttype=" + std::to_string(facade.getClientType());
}

void CBehaviorMission::reqMissionStatusCgi(const std::vector<int32_t>& missionIds) {
  LM_LOG(NOVA::LOG_INFO, kGame, "reqMissionStatusCgi nMissionNum:%d", static_cast<int>(missionIds.size()));
  if (missionIds.empty()) {
    LM_LOG(NOVA::LOG_INFO, kGame, "nMissionNum <= 0");
    return;
  }
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // The count is followed by parameters numbered from 0. Ids 852 and 7 give
  // "&cmd=get&missionidnum=2&missionid0=852&missionid1=7".
  std::string query = MissionCgiAccount(*facade) + "&cmd=get&missionidnum=" + std::to_string(missionIds.size());
  for (size_t i = 0; i < missionIds.size(); ++i)
    query += "&missionid" + std::to_string(i) + "=" + std::to_string(missionIds[i]);
  sendMissionCgi(kStatusCgiId, query);
}

void CBehaviorMission::reqMissionGetRewardCgi(int nMissionID) {
  LM_LOG(NOVA::LOG_INFO, kGame, "reqMissionGetRewardCgi nMissionID:%d", nMissionID);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // The same CGI serves both requests; "cmd=submit" claims the reward where "cmd=get" only asks
  // for the status.
  sendMissionCgi(kRewardCgiId, MissionCgiAccount(*facade) + "&cmd=submit&missionid=" + std::to_string(nMissionID));
}

void CBehaviorMission::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  (void)bSuccess, (void)nResponseCode;
  LM_LOG(NOVA::LOG_EVENT, kGame, "OnCgiRsp nIndex:%d, rsp=%s", nCgiId, NOVA::MaskSecretValues(strResponse).c_str());
  if (nCgiId == kStatusCgiId) onStatusCgiRsp(strResponse);
  if (nCgiId == kRewardCgiId) onRewardCgiRsp(strResponse);
}

void CBehaviorMission::onStatusCgiRsp(const std::string& strResponse) {
  // A reply that is not an object ends here without any event, so listeners hear of success or
  // failure only for a body that could be read as one.
  const MissionStatusCgiReply reply = ReadMissionStatusCgi(strResponse);
  if (!reply.isObject) return;
  // Without a numeric result, or with a failing code, the waiting panel hears of the failure.
  if (!reply.codes.hasResult || !reply.codes.allZero()) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GET_MISSION_STATUS_FAIL_CGI_RSP, nullptr);
    return;
  }
  // Only the weekly-recharge mission is kept from this reply; entries for other ids are passed
  // over. The success event is sent even if that mission was not among them.
  for (const MissionCgiStatus& status : reply.missions) {
    if (status.missionId == kWeekRechargeMission)
      DataWeekRechargeMission::getInstance()->setMissionSvrData(status.missionId, status.status, status.value);
  }
  // The event carries no data, so it must follow the loop: listeners have to find the new values
  // already stored.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GET_MISSION_STATUS_SUCCESS_CGI_RSP, nullptr);
}

void CBehaviorMission::onRewardCgiRsp(const std::string& strResponse) {
  const MissionRewardCgiReply reply = ReadMissionRewardCgi(strResponse);
  if (!reply.isObject || !reply.codes.hasResult) return;
  if (!reply.codes.allZero()) {
    // The parameter object lives on this stack frame, so a listener must copy what it needs and
    // not keep the pointer.
    LMFramework::LMEventParamBase param;
    param.m_nResultID = reply.codes.cgiRet;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GET_MISSION_REWARD_FAIL_CGI_RSP, &param);
    return;
  }
  LMFramework::LMEventParamGetReward param;
  // The event's item arrays have a fixed size, so rewards beyond kMaxItems are dropped rather than
  // written past the end.
  const int count =
      std::min<int>(static_cast<int>(reply.rewards.size()), LMFramework::LMEventParamGetReward::kMaxItems);
  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  for (int i = 0; i < count; ++i) {
    param.nItemNum[i] = reply.rewards[static_cast<size_t>(i)].second;
    param.nItemID[i] = reply.rewards[static_cast<size_t>(i)].first;
    // An item missing from the configuration keeps its id and amount, and only its name is left
    // unset.
    const ItemInfo* item = items != nullptr ? items->find(static_cast<uint32_t>(param.nItemID[i])) : nullptr;
    if (item != nullptr) param.strItemName[i] = item->m_sName;
  }
  param.nItemCount = 1;
  // The mission is marked as rewarded before the event goes out, so a panel that redraws on the
  // event already reads the new state.
  DataWeekRechargeMission::getInstance()->setMissionSvrData(reply.missionId, WeekRechargeMissionSvr::kStatusRewarded,
                                                            0);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GET_MISSION_REWARD_SUCCESS_CGI_RSP, &param);
}

void CBehaviorMission::loadWeekRechargeMissionConfig() {
  LMConfigMgr* config = LMConfigMgr::GetInstance();
  if (config == nullptr) return;
  if (!config->HasRecord(kWeekRechargeTable, kWeekRechargeMission)) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "NULL Record, enmResTable:%d, nKey:%d", kWeekRechargeTable, kWeekRechargeMission);
  }
  const WeekRechargeMissionRecord* record =
      config->GetRecord<WeekRechargeMissionRecord>(kWeekRechargeTable, kWeekRechargeMission);
  // The fixed-size fields are turned into strings here, so the stored configuration owns its texts
  // and does not depend on the table's memory afterwards.
  WeekRechargeMissionCfg cfg;
  cfg.nMissionID = record->iMissionID;
  cfg.strProgressText = RecordText(record->szProgressText);
  cfg.strCompletedText = RecordText(record->szCompletedText);
  cfg.strRewardedText = RecordText(record->szRewardedText);
  cfg.strRewardText = RecordText(record->szRewardText);
  cfg.nTargetCount = record->iTargetCount;
  cfg.nShowNumber = record->iShowNumber;
  DataWeekRechargeMission::getInstance()->setMissionCfgData(cfg);
}

}  // namespace NLogic

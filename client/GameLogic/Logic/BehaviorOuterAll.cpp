// The lobby's pop-up checks and last week's rank results.
#include "GameLogic/Logic/BehaviorOuterAll.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LastWeekRankData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/PfKey.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

constexpr const char* kOuterAllTag = "CBehaviorOuterAll";
// The event type that brings the pop-up check; the equal value of kRewardCmd is a separate number
// that goes into the request.
constexpr int kHeronMsgType = 4;
constexpr int kRewardCmd = 4;
constexpr int kWeeklyReportModule = 28100;
constexpr int kWeeklyReportAction = 28101;

// An account string goes in whole or not at all: a cut token or id is no use to the server.
template <size_t N>
int16_t CopyWhole(const std::string& text, char (&field)[N]) {
  // A text of exactly N bytes still fits because no terminator is written; the returned length
  // tells where it ends. One byte more returns 0 and leaves the field untouched.
  if (text.size() > N) return 0;
  std::memcpy(field, text.data(), text.size());
  return static_cast<int16_t>(text.size());
}

std::string Bytes(const char* data, int count, size_t room) {
  // The count comes from the server, so it is cut to the field: with room for 128 bytes, 300 reads
  // 128 and -1 gives an empty string.
  return std::string(data, static_cast<size_t>(std::clamp<int>(count, 0, static_cast<int>(room))));
}

}  // namespace

void CBehaviorOuterAll::registerEvents() {
  // The manager delivers the answer to OnRecvMsg, while the game service is told separately to
  // announce this message id. Without a service only the first registration is made.
  NovaMsgManager::GetInstance()->registerMsgHandler(kRewardMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kRewardMsgId);
}

bool CBehaviorOuterAll::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  (void)pParam;
  // The check is consumed here by returning false; every other event passes on.
  if (nType == kHeronMsgType && nEventID == LM_EV_UI_CHECK_POPUP) {
    onLoginStartCheck();
    return false;
  }
  return true;
}

void CBehaviorOuterAll::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kRewardMsgId) return;
  onRspLastWeekRankRewardInfo(nResult, pMsg);
}

void CBehaviorOuterAll::onLoginStartCheck() {
  ILocalDayRecord* records = nullptr;
  // Without the day records neither check can tell whether it is due, so both are left out.
  if (!getBehavior(&records)) return;
  // The mark is set when the answer arrives, not when the request leaves, so a lost or failed
  // request is made again at the next check.
  if (!records->isRecordedToday(kWinRoundKey)) {
    LM_LOG(NOVA::LOG_DEBUG, kOuterAllTag, "CBehaviorOuterAll::onLoginStartCheck WIN_ROUND_NUM_RANK_QURY_REWARD");
    reqLastWeekRankData();
  }
  // Independent of the rank query above. The statistic is counted even when no behaviour is there
  // to show the report.
  if (records->needReqFuliWeeklyReport()) {
    IWelfareWeeklyReport* report = nullptr;
    if (getBehavior(&report)) report->CheckAndShowWeeklyReport();
    IClientStatistic* statistic = nullptr;
    if (getBehavior(&statistic)) statistic->oWrenClientStatistic(kWeeklyReportModule, kWeeklyReportAction);
  }
}

void CBehaviorOuterAll::reqLastWeekRankData() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // Every string in the request travels with its own length, and 0 marks it as absent. The account
  // strings may be too long for their fields and then go as absent too, while the request itself
  // is still sent. The answer comes back under the same message id through OnRecvMsg.
  auto req = std::make_unique<MRNewKRLRank::CRequestRewardRankInfo>();
  const NOVA::LoginResult* account = facade->GetAccountInfo();
  const NOVA::UserInfo* user = facade->GetUserInfo();
  req->nM_shTransparentLen = 0;
  req->nM_shOpenIDLen = CopyWhole(facade->getOpenId(), req->szM_abOpenID);
  req->nM_shAccessLen = CopyWhole(facade->getOpenKey(), req->szM_abAccessToken);
  // Missing account or user data is sent as zeros instead of stopping the request.
  req->dwM_uiUin = account != nullptr ? account->dwUin : 0;
  req->nM_shSkeyLen = 0;
  req->iM_iAccountType = account != nullptr ? account->nAccountType : 0;
  req->iM_iClientType = user != nullptr ? static_cast<int32_t>(user->dwClientType) : 0;
  req->iM_iGameID = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
  req->iM_iCmdID = kRewardCmd;
  req->iM_iReserver = 0;
  req->nM_shPfKeyLen = CopyWhole(std::string(Protocol::kPfKey), req->szM_abPfKey);
  req->nM_shPfLen = CopyWhole(facade->getPf(), req->szM_abPf);
  req->nM_shPayTokenLen = CopyWhole(facade->getPayToken(), req->szM_abPayToken);
  LM_LOG(NOVA::LOG_DEBUG, kOuterAllTag, "%s uin:%u", "NLogic::CBehaviorOuterAll::reqLastWeekRankData", req->dwM_uiUin);
  facade->SendMsgPara(kRewardMsgId, 0, 0, kServiceFlag, req.get(), kTimeoutMs, nullptr);
}

void CBehaviorOuterAll::onRspLastWeekRankRewardInfo(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_INFO, kOuterAllTag, "LMNOVAHallEvent::OnHeronSvrCommonProtocolResult:ID_C2S_MR_RANK_REWARD");
  // A failed or empty answer leaves before any day mark is set, so the query stays due.
  if (nResult != 0 || pMsg == nullptr || pMsg->GetData() == nullptr) return;
  auto rsp = std::make_unique<MRNewKRLRank::CResponseRewardRankInfo>();
  // Only the counted parts are read below, and the counts are cut to their rooms.
  rsp->iM_iNodeNum = 0;
  rsp->iM_iRewardNum = 0;
  (void)rsp->Unpack(pMsg->GetData(), pMsg->GetLength());
  LM_LOG(NOVA::LOG_DEBUG, kOuterAllTag, "CBehaviorOuterAll::onRspLastWeekRankRewardInfo m_nM_shResultID=%d",
         rsp->nM_shResultID);
  if (rsp->nM_shResultID != 0) return;
  storeLastWeekRank(*rsp);
}

// Files one answer under its ranking's slot: the reward flag, the own result and the rank list
// share the index kind. The own uin must be stored before the list is read, because the loop uses
// it to find the player's own row.
void CBehaviorOuterAll::storeLastWeekRank(const MRNewKRLRank::CResponseRewardRankInfo& rsp) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMLastWeekRankData* data = store->getLastWeekRankData();
  const int kind = LMLastWeekRankData::KindOfRankID(rsp.iM_iRankID);
  data->m_ucRewardFlag[kind] = rsp.bM_iRewardFlag;
  LMLastWeekRankSelf& self = data->m_stSelf[kind];
  self.dwMyUin = rsp.dwM_uiUin;
  self.iRankID = rsp.iM_iRankID;
  self.iMyRank = rsp.iM_iMyRank;
  self.iAllFriendsCount = rsp.iM_iAllFriendsCount;

  // The result is not tested here; a null pointer only means that no day mark is written, and the
  // rank data is stored all the same.
  ILocalDayRecord* records = nullptr;
  getBehavior(&records);
  // The request names no ranking, so the id in the answer decides the next step. A competitive
  // answer sets its own mark and asks once more; the answer with 26005 sets kWinRoundKey, the mark
  // onLoginStartCheck tests, and ends the day's queries.
  if (rsp.iM_iRankID == LMLastWeekRankData::kCompetitiveRankID) {
    if (records != nullptr) records->recordToday(kCompetitiveKey);
    reqLastWeekRankData();
  } else if (rsp.iM_iRankID == 26005) {
    if (records != nullptr) records->recordToday(kWinRoundKey);
  }
  LM_LOG(NOVA::LOG_EVENT, kOuterAllTag, "CBehaviorOuterAll::onRspLastWeekRankRewardInfo iM_iRankID = %d",
         rsp.iM_iRankID);
  LM_LOG(NOVA::LOG_EVENT, kOuterAllTag,
         "CBehaviorOuterAll::onRspLastWeekRankRewardInfo iMyRank=%d, iAllFriendsCount=%d", rsp.iM_iMyRank,
         rsp.iM_iAllFriendsCount);

  // Taken from the array itself, so the limit follows the message definition.
  constexpr int kNodeRoom = static_cast<int>(sizeof rsp.astM_astRankInfo / sizeof rsp.astM_astRankInfo[0]);
  const int nodes = std::clamp(rsp.iM_iNodeNum, 0, kNodeRoom);
  LMLastWeekRankList& list = data->m_stRankList[kind];
  list.iRankID = rsp.iM_iRankID;
  // The total is the cut count, not the server's number, so it equals the number of entries added
  // below.
  list.iTotal = nodes;
  list.vecRankInfo.clear();
  const LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
  for (int i = 0; i < nodes; ++i) {
    const MRNewKRLRank::RankDetail& detail = rsp.astM_astRankInfo[i].stM_stRankDetail;
    const MRNewKRLRank::RankPlugDetail& plug = rsp.astM_astRankInfo[i].stM_stPlugDetail;
    const MRNewKRLRank::RankExData& ex = detail.stM_stExData;
    auto entry = std::make_unique<CPlayerRankInfo>();
    entry->dwUin = detail.dwM_uiUin;
    entry->strNickName = Bytes(ex.szM_abNick, ex.nM_shNickLen, sizeof ex.szM_abNick);
    entry->dwCompetitionScore = static_cast<uint32_t>(detail.iM_iValue);
    entry->strFaceUrl = Bytes(ex.szM_abAlbumURL, ex.nM_shAlbumURLLen, sizeof ex.szM_abAlbumURL);
    entry->nIndex = detail.iM_iRankIndex;
    // The detail values have fixed places: 0 is the player level, 1 the avatar id and 2 the avatar
    // level. Each is read only when the count covers it, so a count of 2 gives level and avatar id
    // and leaves the avatar level at 0.
    const int details = std::clamp<int>(plug.nM_shDetailNum, 0, static_cast<int>(sizeof plug.m_aiDetail / 4));
    entry->nPlayerLvl = static_cast<int16_t>(details > 0 ? plug.m_aiDetail[0] : 0);
    const int avatarId = details > 1 ? plug.m_aiDetail[1] : 0;
    // An avatar id without a configuration entry is replaced by kUnknownAvatar, so views never
    // look up an id the tables lack.
    const bool known = avatars != nullptr && avatars->findAvatarConfig(avatarId) != nullptr;
    entry->iAvatarID = known ? avatarId : kUnknownAvatar;
    entry->nAvatarLvl = static_cast<int16_t>(details > 2 ? plug.m_aiDetail[2] : 0);
    // The own row also refreshes the player's head picture address and the nickname in the player
    // data. If the player is not in the list, both keep their old values.
    if (entry->dwUin == self.dwMyUin) {
      self.strMyHeadUrl = entry->strFaceUrl;
      if (LMPlayerData* own = store->GetSelfPlayer()) own->m_szNickname = entry->strNickName;
    }
    list.vecRankInfo.push_back(std::move(entry));
  }

  constexpr int kRewardRoom = static_cast<int>(sizeof rsp.astM_astReward / sizeof rsp.astM_astReward[0]);
  const int rewards = std::clamp(rsp.iM_iRewardNum, 0, kRewardRoom);
  // Cut in the same way as the nodes, so the number matches the entries in vecReward.
  self.iRewardNum = rewards;
  LM_LOG(NOVA::LOG_EVENT, kOuterAllTag, "LMSection::onRspLastWeekRankRewardInfo rewardNum = %d", rewards);
  self.vecReward.clear();
  for (int i = 0; i < rewards; ++i) {
    self.vecReward.emplace_back(rsp.astM_astReward[i].iM_iID, rsp.astM_astReward[i].iM_iCount);
    LM_LOG(NOVA::LOG_EVENT, kOuterAllTag,
           "LMSection::onRspLastWeekRankRewardInfo iM_iRankID = %d,oneRewardInfo[%d].iID = %d , iCount = %d",
           rsp.iM_iRankID, i, rsp.astM_astReward[i].iM_iID, rsp.astM_astReward[i].iM_iCount);
  }
  // The items are asked for again only when the flag is set and at least one reward is listed.
  if (data->m_ucRewardFlag[kind] != 0 && rewards > 0) {
    IItemQuery* items = nullptr;
    if (getBehavior(&items)) items->reqQueryItems();
  }
  LM_LOG(NOVA::LOG_DEBUG, kOuterAllTag,
         "CBehaviorOuterAll::onRspLastWeekRankRewardInfo SendEvent LM_EV_UI_LAST_WEEK_RANK_REWARD_RSP");
  LMFramework::LMEventParamBase param;
  param.m_nResultID = 0;
  // Listeners get only the ranking id and read the rest from the stored data, which is why the
  // event comes after everything is filed.
  param.nParam1 = rsp.iM_iRankID;
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UI_LAST_WEEK_RANK_REWARD_RSP, &param);
}

}  // namespace NLogic

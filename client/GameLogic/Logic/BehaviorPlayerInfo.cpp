// The player-information unit: own values by bit flag, other players' information, money-change
// notices, the daily bean present, the own profile, the current avatar and the table's likes.
#include "GameLogic/Logic/BehaviorPlayerInfo.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/PlayerInfoNeighbourSeams.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/BitflagValues.h"
#include "GameLogic/Protocol/DBAssistReaders.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "GameLogic/Protocol/TLVListReader.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LogSecret.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

using LogicSvc_PersonalInfo::CRspPersonalInfo;
using LogicSvc_PersonalInfo::CRspQueryInfoByBitflag;

constexpr const char* kEconomicsTag = "Economics_module";
// The welfare cards a reply passes on.
constexpr int kPlayerInfoFuKaKept = 2;
// The bits of a bit-flag reply in the order they are decoded; 64 has no value.
constexpr int64_t kPlayerInfoDecodeOrder[] = {1, 2, 4, 8, 16, 32, 128, 256, 512, 1024};
// The names of the retry counters, for the log.
constexpr const char* kPlayerInfoRetryNames[] = {"m_nCountRetryQueryBean",       "m_nCountRetryQueryDiamond",
                                                 "m_nCountRetryQueryPower",      "m_nCountRetryQueryAvatarList",
                                                 "m_nCountRetryQueryPlayerInfo", "m_nCountRetryQueryNewbieGuide",
                                                 "m_nCountRetryQueryFuKa"};

// The rows must stay in ascending order, as titleOf searches from the top down. The first one
// starts at the smallest int32, so that every score finds a title.
struct PlayerInfoTitle {
  int32_t nLowest;
  const char* szTitle;
};
// Level titles by the lowest game score that reaches them.
constexpr PlayerInfoTitle kPlayerInfoTitles[] = {{std::numeric_limits<int32_t>::min(), "包身工"},
                                                 {10, "短工"},
                                                 {25, "长工"},
                                                 {40, "佃户"},
                                                 {80, "贫农"},
                                                 {140, "渔夫"},
                                                 {230, "猎人"},
                                                 {365, "中农"},
                                                 {500, "富农"},
                                                 {700, "掌柜"},
                                                 {1000, "商人"},
                                                 {1500, "衙役"},
                                                 {2200, "小财主"},
                                                 {3000, "大财主"},
                                                 {4000, "小地主"},
                                                 {5500, "大地主"},
                                                 {7700, "知县"},
                                                 {10000, "通判"},
                                                 {14000, "知府"},
                                                 {20000, "总督"},
                                                 {30000, "巡抚"},
                                                 {45000, "丞相"},
                                                 {70000, "帝王"}};

LMDataManager* PlayerInfoStore() { return LMDataManager::GetInstancePtr(); }

// Null while the store is missing, so callers test the result before they write to it.
LMPlayerData* PlayerInfoSelf() {
  LMDataManager* store = PlayerInfoStore();
  return store != nullptr ? store->GetSelfPlayer() : nullptr;
}

// 0 stands for no game service.
uint32_t PlayerInfoOwnUin() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  return facade != nullptr ? facade->getUserNumber() : 0;
}

// The session's account as the requests carry it.
Protocol::ServiceAccount PlayerInfoAccount() {
  // Gathered anew for each request, so a changed token or user number is picked up at once. Parts
  // whose source is missing keep their defaults; QueryInfoBitFlag takes an empty pay token as the
  // sign that a new login is needed.
  Protocol::ServiceAccount account;
  LMDataManager* store = PlayerInfoStore();
  if (store != nullptr && store->getOuterGameData() != nullptr) account.gameId = store->getOuterGameData()->m_nGameID;
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    account.uin = facade->getUserNumber();
    account.accountType = facade->getAccountType();
    account.clientType = facade->getClientType();
    account.openId = facade->getOpenId();
    account.openKey = facade->getOpenKey();
    account.pf = facade->getPf();
    account.payToken = facade->getPayToken();
  }
  return account;
}

// Returns -1 without a game service, else the service's own result. The message stays with the
// caller, whose unique_ptr frees it after the call.
int SendPlayerInfoRequest(int msgId, NOVA::CMsgPara* para) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return -1;
  return facade->SendMsgPara(static_cast<uint16_t>(msgId), 0, 0, CBehaviorPlayerInfo::kService, para,
                             CBehaviorPlayerInfo::kTimeoutMs, nullptr);
}

// Without an event manager the event is dropped silently; the same holds for PostPlayerInfoEvent.
void DispatchPlayerInfoEvent(int id, LMFramework::LMEventParam* param) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->DispatchEvent(id, param);
}

void PostPlayerInfoEvent(int id, LMFramework::LMEventParam* param) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->PostEvent(id, param);
}

// The bit tells listeners which value to read again, so this must come after the value has been
// stored. The event itself carries no amount.
void RaiseEconomicChange(int64_t bit) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = static_cast<int>(bit);
  DispatchPlayerInfoEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, &param);
}

// A text field of a record: its bytes up to the announced length, within the field.
template <size_t N>
std::string PlayerInfoText(const char (&field)[N], int16_t length) {
  // A negative length counts as 0 and one beyond the field is cut to it: for a field of 64 bytes,
  // -1 gives an empty text and 200 gives 64 bytes. The sign has to go before the cast to size_t.
  const size_t n = std::min(static_cast<size_t>(std::max<int16_t>(length, 0)), N);
  return std::string(field, n);
}

// The record of a personal-information reply, under the cache's names.
void FillFreshRecord(const CRspPersonalInfo& rsp, TPersonalInfo& fresh) {
  // A plain copy that sets no title text and none of the marks the cache keeps for itself;
  // updateInfo adds those. A new reply field reaches the cache only when it gets a line here.
  fresh.shPlayerLevel = rsp.nPlayerLvl;
  fresh.nGameCount = rsp.iTotalGame;
  fresh.nWinCount = rsp.iWinGame;
  fresh.nAvatarID = rsp.iAvatarID;
  fresh.shAvatarLevel = rsp.nAvatarLvl;
  fresh.iPetID = rsp.iPetID;
  fresh.nPetLvl = rsp.nPetLvl;
  fresh.nRankedGold = rsp.iFightGoldPrize;
  fresh.nRankedSilver = rsp.iFightSilverPrize;
  fresh.nRankedBronze = rsp.iFightCopperPrize;
  fresh.nHighScore = rsp.iHistoryMaxFightScore;
  fresh.usBestWinStreak = static_cast<uint16_t>(rsp.nHistoryMaxContinueWinCnt);
  fresh.nGold = rsp.iChallengeGoldPrize;
  fresh.nSilver = rsp.iChallengeSilverPrize;
  fresh.nBronze = rsp.iChallengeCopperPrize;
  fresh.iFightScore = rsp.iFightScore;
  fresh.iCtrlFlag = rsp.iCtrlFlag;
  fresh.uUin = rsp.dwUin;
  fresh.n64Bean = rsp.llBeanCnt;
  fresh.strHeadUrl = PlayerInfoText(rsp.szFaceUrl, rsp.nFaceUrlLen);
  fresh.strNickname = PlayerInfoText(rsp.szNick, rsp.nNickLen);
  fresh.shSuperLevel = rsp.nSuperLvl;
  fresh.nHeadFrameItemID = rsp.iFightHeadFrameItemID;
  fresh.nLikes = rsp.iLike;
  fresh.nDislikes = rsp.iUnLike;
  fresh.iGameScore = rsp.iGameScore;
  fresh.chIsGameVip = rsp.chIsGameVip;
  fresh.chIsSuperGameVip = rsp.chIsSuperGameVip;
  fresh.chIsYearGameVip = rsp.chIsYearGameVip;
  fresh.chGameVipLvl = rsp.chGameVipLvl;
  fresh.ullWjRanking = rsp.ullWjRanking;
  fresh.szWjLevelName = PlayerInfoText(rsp.szWjLevelName, rsp.nWjLevelNameLen);
  fresh.dwWjLevel = rsp.dwWjLevel;
  fresh.ullWjGoldScore = rsp.ullWjGoldScore;
  fresh.ullWjSilverScore = rsp.ullWjSilverScore;
  fresh.ullWjRedScore = rsp.ullWjRedScore;
  fresh.nMatchEntries = rsp.iChallengeHistoryCompeteTimes;
  fresh.nGlobalMatchEntries = rsp.iHistoryCompeteTimes;
  fresh.nWinListGold = rsp.iWinRankGoldPrize;
  fresh.nWinListSilver = rsp.iWinRankSilverPrize;
  fresh.nWinListBronze = rsp.iWinRankCopperPrize;
  // The position in the array is the only thing that tells these four apart: highest multiplier,
  // springs, bombs, beans won. Readers depend on that order.
  fresh.an64OwnStats[0] = rsp.iHighestMulti;
  fresh.an64OwnStats[1] = rsp.iSpringCount;
  fresh.an64OwnStats[2] = rsp.iBombCount;
  fresh.an64OwnStats[3] = rsp.llHistoryWinBeans;
  fresh.iFightSeasonID = rsp.iFightSeasonID;
  fresh.nFightDuanID = rsp.iFightDuanID;
  fresh.nFightStar = rsp.iFightStar;
  fresh.iFightPoint = rsp.iFightPoint;
}

}  // namespace

// The row that fits is the last one whose lowest score is not above the given one: 365 gives "中农",
// 364 still "猎人", and -3 falls to the first row.
const std::string& TPersonalInfo::titleOf(int32_t nGameScore) {
  // Built once on first use and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> s_titles = [] {
    std::vector<std::string> titles;
    for (const PlayerInfoTitle& t : kPlayerInfoTitles) titles.emplace_back(t.szTitle);
    return titles;
  }();
  // The test and the decrement are one step, because i is unsigned: the body sees the last index
  // down to 0 and the loop ends without going below it.
  for (size_t i = std::size(kPlayerInfoTitles); i-- > 0;) {
    if (kPlayerInfoTitles[i].nLowest <= nGameScore) return s_titles[i];
  }
  // The first row accepts every int32, so the loop has returned by now; this line gives the
  // remaining path a value.
  return s_titles[0];
}

// The title is derived and follows iGameScore only when this runs; updateInfo calls it after
// taking over a new record.
void TPersonalInfo::updateTitle() { strLevelText = titleOf(iGameScore); }

// Two ways in: the four service messages are routed to OnRecvMsg, while the like notice comes from
// the table as an event with its own handler. Without a game service the handlers are registered
// but the ids are not announced to it.
void CBehaviorPlayerInfo::registerEvents() {
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  for (int msgId : {kQueryMsgId, kPersonalInfoMsgId, kMoneyChangeMsgId, kReliefFundsMsgId}) {
    registry->registerMsgHandler(msgId, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(msgId);
  }
  subscribeEvent(kLikeMsg, this, &CBehaviorPlayerInfo::onLikeOrNot);
}

void CBehaviorPlayerInfo::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  const int msgId = pMsgHead->shMsgID;
  const bool hasBody = pMsg != nullptr && pMsg->GetData() != nullptr;
  // Handled before the general check because this reply is read even when nResult reports a
  // failure; onRspPresentBeans judges it by its own result field.
  if (msgId == kReliefFundsMsgId) {
    if (hasBody) onRspPresentBeans(*pMsg);
    return;
  }
  // From here on a reply needs both a clean result and a body, so the handlers below may use
  // GetData without testing it.
  if (nResult != 0 || !hasBody) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorPlayerInfo::OnRecvMsg msgId = %d, nResult = %d, no reply to read", msgId,
           nResult);
    return;
  }
  switch (msgId) {
    case kQueryMsgId: OnResponseQueryInfoByBitflag(*pMsg); break;
    case kPersonalInfoMsgId: onRspPersonalInfo(*pMsg); break;
    case kMoneyChangeMsgId: OnNotifyMessageChange(*pMsg); break;
    default: break;
  }
}

// Asks the server for the values whose bits are set; several bits may share one request. The
// answer comes back through OnRecvMsg to OnResponseQueryInfoByBitflag.
void CBehaviorPlayerInfo::QueryInfoBitFlag(int64_t llQueryFlag) {
  const Protocol::ServiceAccount account = PlayerInfoAccount();
  // Without a pay token nothing is sent and the player is asked to log in again. The retries of
  // retryOrReport pass through here too, so they can end in the same dialog.
  if (account.payToken.empty()) {
    LMDataManager* store = PlayerInfoStore();
    const LMOuterGameData* outer = store != nullptr ? store->getOuterGameData() : nullptr;
    // The dialog text comes from the string table and is empty when the lobby data is missing.
    onCommondRelogin(outer != nullptr ? outer->getStringByID(kTextRelogin) : std::string());
    return;
  }
  auto req = std::make_unique<LogicSvc_PersonalInfo::CReqQueryInfoByBitflag>();
  Protocol::FillQueryInfoByBitflag(*req, account, llQueryFlag);
  LM_LOG(NOVA::LOG_INFO, kGame, "LMNOVAHallEvent::QueryInfoBitFlag llQueryFlag = %lld",
         static_cast<long long>(llQueryFlag));
  SendPlayerInfoRequest(kQueryMsgId, req.get());
}

// The checks go from the outside in: the message must unpack, belong to this user and hold a
// readable list before single values are decoded. A failure at one of these stages is logged and
// starts no retry, since the retry counters belong to the single values.
void CBehaviorPlayerInfo::OnResponseQueryInfoByBitflag(const NOVA::CUnknowMsgPara& msg) {
  auto rsp = std::make_unique<CRspQueryInfoByBitflag>();
  const int unpacked = rsp->Unpack(msg.GetData(), msg.GetLength());
  if (unpacked != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[Err]OnResponseQueryInfoByBitflag Unpack nRet = %d", unpacked);
    return;
  }
  const uint32_t ownUin = PlayerInfoOwnUin();
  // A reply meant for another user, such as one requested before a change of account, must not
  // overwrite the values of the present one.
  if (rsp->dwUin != ownUin) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "[OnResponseQueryInfoByBitflag]:, dwUin = %u, SDKHall->GetUIN = %u", rsp->dwUin,
           ownUin);
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "OnResponseQueryInfoByBitflag iRet = %d, llRspQueryFlag = %d", rsp->iRet,
         static_cast<int>(rsp->llRspQueryFlag));
  const std::unique_ptr<Protocol::BitflagValues> values = Protocol::ReadQueryInfoByBitflag(*rsp, 0, ownUin);
  if (values->reply != Protocol::BitflagReply::Read) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[Err]OnResponseQueryInfoByBitflag TLVDecodeBuffer nRet = %d", values->listResult);
    return;
  }
  // Only bits the server marked as answered are decoded, in the fixed order of the table: a flag
  // of 130 runs bit 2 first and then bit 128.
  for (int64_t bit : kPlayerInfoDecodeOrder) {
    if ((rsp->llRspQueryFlag & bit) != 0) decodeBit(bit, *values, *rsp);
  }
}

void CBehaviorPlayerInfo::decodeBit(int64_t bit, const Protocol::BitflagValues& values,
                                    const CRspQueryInfoByBitflag& rsp) {
  switch (bit) {
    case kBitBean: DecodeTLVBean(values); break;
    case kBitDiamond: DecodeTLVDiamond(values); break;
    case kBitPower: DecodeTLVPower(values); break;
    case kBitAvatar: DecodeTLVAvatarList(values); break;
    case kBitPlayInfo: DecodeTLVPlayerInfo(values); break;
    case kBitTicket: DecodeTLVTicketInfo(values); break;
    case kBitNewbieGuide: DecodeTLVNewbieGuideFlag(values); break;
    case kBitFuKa: DecodeTLVFukaFlag(values); break;
    case kBitFightDuan: DecodeTLVFightDuan(values); break;
    // This value belongs to another unit, which gets the record or null together with whether the
    // list held it. Null with true means present but unreadable, null with false means absent. No
    // retry is made here.
    case kBitTaoDou: {
      IReliefStateReader* bankrupt = nullptr;
      if (!getBehavior(&bankrupt)) break;
      // A record that decoded goes whatever its result; else tell a missing one from a broken one.
      const bool decoded = values.read(Protocol::kQueryTaoDou) || values.taoDou.iResult != 0;
      // The raw list is searched a second time just for that difference, because the decoded
      // values alone do not show whether the tag was there.
      TLVListReader list;
      uint16_t length = 0;
      const bool found = list.attach(rsp.szTLVBuf, rsp.nTLVBufLen) == 0 &&
                         list.find(Protocol::QueryBitTag(Protocol::kQueryTaoDou), &length) != nullptr;
      bankrupt->DecodeTaoDouInfo(decoded ? &values.taoDou : nullptr, found);
      break;
    }
    default: break;
  }
}

// One retry per value. The first failure queries the bit again and returns false; a second one
// clears the counter, reports and returns true; the failure after that starts over with a new
// query. The record also indexes kPlayerInfoRetryNames, so the enumeration and the names must keep
// the same order.
bool CBehaviorPlayerInfo::retryOrReport(RetryRecord record, int64_t bit, const char* errorText, bool failed) {
  int32_t& count = m_anRetry[record];
  if (!failed) {
    // The avatar counter is left alone on success. After a failure and a good retry it still
    // stands at 1, so the next avatar failure is handed over without a new query.
    if (record != kRetryAvatar) count = 0;
    return false;
  }
  LM_LOG(NOVA::LOG_ERROR, kGame, "%s, %s = %d", errorText, kPlayerInfoRetryNames[record], count);
  if (count == 0) {
    // Raised before the query goes out, so the answer finds the retry already used up and cannot
    // start an endless chain of queries.
    count = 1;
    QueryInfoBitFlag(bit);
    return false;
  }
  count = 0;
  // The avatar list has no error event: its caller passes the failure to the avatar unit, for
  // which it needs the returned true.
  if (record != kRetryAvatar) reportQueryError(bit);
  return true;
}

// The bit travels in the 64-bit parameter and tells the receiver which value could not be fetched.
void CBehaviorPlayerInfo::reportQueryError(int64_t bit) {
  LMFramework::LMEventParamBase param;
  param.n64Param1 = bit;
  sendGlobalEvent(kQueryErrorEventType, LM_EV_NTE_QUREY_ERROR_INFO, &param, LM_ID_MAIN_UI);
}

// The pattern of most decoders here: read, let retryOrReport handle the outcome, store, then raise
// the change.
void CBehaviorPlayerInfo::DecodeTLVBean(const Protocol::BitflagValues& values) {
  const bool ok = values.read(Protocol::kQueryBean);
  // Called on success as well, since that is what resets the counter.
  retryOrReport(kRetryBean, kBitBean, "[Err]DecodeTLVBean", !ok);
  if (!ok) return;
  LM_LOG(NOVA::LOG_INFO, kEconomicsTag, "DecodeTLVBean nRet = %d, llBeanAmt = %s", values.bean.iResult,
         NOVA::LogSecret(std::to_string(values.bean.llBeanAmt)).c_str());
  // Stored before the event below, so that listeners read the new amount. The event goes out even
  // when there is no own player to store it in.
  if (LMPlayerData* self = PlayerInfoSelf()) self->m_n64Bean = values.bean.llBeanAmt;
  RaiseEconomicChange(kBitBean);
}

void CBehaviorPlayerInfo::DecodeTLVDiamond(const Protocol::BitflagValues& values) {
  const bool ok = values.read(Protocol::kQueryDiamond);
  retryOrReport(kRetryDiamond, kBitDiamond, "[Err]DecodeTLVDiamond", !ok);
  if (!ok) return;
  const auto& d = values.diamond;
  LM_LOG(NOVA::LOG_INFO, kEconomicsTag,
         "DecodeTLVDiamond iResult = %d, iFirstSave = %d, iDiamond = %d, iGenDiamond = %d", d.iResult, d.iFirstSave,
         d.iDiamond, d.iGenDiamond);
  // Only iDiamond is kept; the other fields of the record are merely logged.
  if (LMPlayerData* self = PlayerInfoSelf()) self->m_n64Diamond = d.iDiamond;
  RaiseEconomicChange(kBitDiamond);
}

void CBehaviorPlayerInfo::DecodeTLVPower(const Protocol::BitflagValues& values) {
  const bool ok = values.read(Protocol::kQueryPower);
  retryOrReport(kRetryPower, kBitPower, "[Err]DecodeTLVPower", !ok);
  if (!ok) return;
  const auto& p = values.power;
  LM_LOG(NOVA::LOG_INFO, kGame, "DecodeTLVPower iResult = %d, iPower = %d, iNeedTime = %d", p.iResult, p.iPower,
         p.iNeedTime);
  LMDataManager* store = PlayerInfoStore();
  // Power lives in the competitive data rather than with the player. The remaining time is stored
  // with it, so the two describe the same moment.
  if (LMCompetitiveData* competitive = store != nullptr ? store->getCompetitiveData() : nullptr) {
    competitive->m_nPower = p.iPower;
    competitive->m_nPowerTimer = p.iNeedTime;
  }
  RaiseEconomicChange(kBitPower);
}

// Unlike the other values, a list that fails for good is still passed on, so that the avatar unit
// learns of it.
void CBehaviorPlayerInfo::DecodeTLVAvatarList(const Protocol::BitflagValues& values) {
  const bool ok = values.read(Protocol::kQueryAvatar);
  const auto& a = values.avatars;
  if (ok) {
    LM_LOG(NOVA::LOG_INFO, kGame,
           "DecodeTLVAvatarList iResult = %d, dwUin = %u, iFace = %d, iCurrentAvatarID = %d, iCurrentAvatarSeqID = %d, "
           "nAvatarCount = %d",
           a.iResult, a.dwUin, a.iFace, a.iCurrentAvatarID, a.iCurrentAvatarSeqID, a.nAvatarCount);
  }
  const bool handOver = retryOrReport(kRetryAvatar, kBitAvatar, "[Err]DecodeTLVAvatarList", !ok);
  // Leaves after a first failure, when the new query is under way. A second failure has handOver
  // set and goes on.
  if (!ok && !handOver) return;
  IAvatarListSink* avatar = nullptr;
  if (!getBehavior(&avatar)) return;
  // A list that failed twice goes with its failure: the server's result, or -1 when it was
  // missing or did not decode.
  const int result = ok ? a.iResult : (a.iResult != 0 ? a.iResult : -1);
  // The record is passed along even when it failed, so the receiver has to look at the result
  // before using it.
  avatar->onRspAvatarList(result, a);
}

void CBehaviorPlayerInfo::DecodeTLVPlayerInfo(const Protocol::BitflagValues& values) {
  const bool ok = values.read(Protocol::kQueryPlayInfo);
  retryOrReport(kRetryPlayInfo, kBitPlayInfo, "[Err]DecodeTLVPlayerInfo", !ok);
  if (!ok) return;
  const auto& info = values.playInfo;
  LMDataManager* store = PlayerInfoStore();
  // Widened with its sign first and then taken as unsigned; ordinary times pass unchanged.
  const uint64_t registered = static_cast<uint64_t>(static_cast<int64_t>(info.iRegTime));
  if (LMPlayerData* self = PlayerInfoSelf()) {
    self->m_nLevel = info.iPlayerLvl;
    self->m_uExperience = info.iGameExp;
    // Only the low byte is kept: 261 (0x105) is stored as 5.
    self->m_chGameVipLvl = static_cast<int8_t>(static_cast<uint8_t>(info.iSuperLvl & 0xFF));
    LM_LOG(NOVA::LOG_INFO, kGame,
           "SelfPlayerInfo m_nLevel = %d, m_uExperience = %d, m_chGameVipLvl = %d, RegisterTime:%llu", self->m_nLevel,
           self->m_uExperience, self->m_chGameVipLvl, static_cast<unsigned long long>(registered));
  }
  // Independent of the own player above: the registration time is stored even when that player is
  // missing.
  if (LMOuterGameData* outer = store != nullptr ? store->getOuterGameData() : nullptr) {
    outer->m_un64RegisterTime = registered;
    LM_LOG(NOVA::LOG_INFO, kGame, "OuterGameData RegisterTime:%llu", static_cast<unsigned long long>(registered));
  }
  DispatchPlayerInfoEvent(LM_EV_UI_PLAYER_INFO_RSP, nullptr);
}

void CBehaviorPlayerInfo::DecodeTLVTicketInfo(const Protocol::BitflagValues& values) {
  const auto& t = values.ticket;
  // No retry for the ticket. A failure is logged and the ticket known before stays in place; the
  // log shows the server's result, or -1 when the record was missing or did not decode.
  if (!values.read(Protocol::kQueryTicket)) {
    if (t.iResult != 0) {
      LM_LOG(NOVA::LOG_ERROR, kGame, "[Err]LMNOVAHallEvent::DecodeTLVTicketInfo iResult = %d", t.iResult);
    } else {
      LM_LOG(NOVA::LOG_ERROR, kGame, "[Err]LMNOVAHallEvent::DecodeTLVTicketInfo iRet = %d", -1);
    }
    return;
  }
  LMMatchDataManager* match = LMMatchDataManager::getInstance();
  if (match == nullptr) return;
  // A reference into the match data, so the assignments below change the shared ticket directly
  // and must be complete before the event goes out.
  TOfflineTicketInfo& ticket = match->getOfflineTicketInfo();
  ticket.iGetTicketTime = t.iGetTicketTime;
  ticket.iMatchID = t.iMatchID;
  ticket.iTicketNum = t.iTicketNum;
  ticket.iTicketIndex = t.iTicketIndex;
  ticket.strName = PlayerInfoText(t.szName, t.nNameLen);
  ticket.strIDCard = PlayerInfoText(t.szIdent, t.nIdentLen);
  ticket.strPhone = PlayerInfoText(t.szPhone, t.nPhoneLen);
  ticket.strEmail = PlayerInfoText(t.szMail, t.nMailLen);
  ticket.strAddress = PlayerInfoText(t.szAddress, t.nAddressLen);
  // Derived from the name just stored, so it has to follow that assignment.
  ticket.bHasName = !ticket.strName.empty();
  // The registration is personal data: the name reaches the log only masked.
  LM_LOG(NOVA::LOG_EVENT, kGame, "RVQ Offline Ticket num = %d,name = %s", t.iTicketNum,
         NOVA::LogSecret(ticket.strName).c_str());
  sendGlobalEvent(kTicketEventType, LM_EV_NTE_HALL_RESPONSE_OFFLINE_MATCH_INFO, nullptr, LM_ID_MAIN_UI);
}

void CBehaviorPlayerInfo::DecodeTLVNewbieGuideFlag(const Protocol::BitflagValues& values) {
  const bool ok = values.read(Protocol::kQueryNewbieGuide);
  retryOrReport(kRetryNewbie, kBitNewbieGuide, "[Err]DecodeTLVNewbieGuideFlag", !ok);
  if (!ok) return;
  const int32_t finish = values.newbieGuide.iNewbieGuideFinish;
  if (LMDataManager* store = PlayerInfoStore()) {
    // 0 means that the guide is not finished, which makes the player a newbie. Both flags start
    // out equal with each reply.
    store->m_bIsNewbie = finish == 0;
    store->m_bIsFirstToPlay = store->m_bIsNewbie;
  }
  LM_LOG(NOVA::LOG_EVENT, kGame, "[DecodeTLVNewbieGuideFlag]: [[Login]] newbieFinish = %d", finish);
  LMFramework::LMEventParamBase param;
  param.nParam1 = finish;
  DispatchPlayerInfoEvent(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG, &param);
}

void CBehaviorPlayerInfo::DecodeTLVFukaFlag(const Protocol::BitflagValues& values) {
  const bool ok = values.read(Protocol::kQueryFuKa);
  const auto& f = values.fuKa;
  // Logged before the check, so a failed record shows up too, with whatever values it holds.
  LM_LOG(NOVA::LOG_INFO, kGame, "%s result = %d, fukaNum = %d", "NLogic::CBehaviorPlayerInfo::DecodeTLVFukaFlag",
         f.iResult, f.iFuKaAmount);
  retryOrReport(kRetryFuKa, kBitFuKa, "[Err]DecodeTLVFukaFlag", !ok);
  if (!ok) return;
  IWelfareCardItems* cards = nullptr;
  if (getBehavior(&cards)) {
    std::vector<ItemInfo> items;
    // The count comes from the reply and is cut before the items are read: 5 gives 2, a negative
    // one gives 0.
    const int kept = std::clamp(f.iItemCount, 0, kPlayerInfoFuKaKept);
    for (int i = 0; i < kept; ++i) {
      const LogicSvc_PersonalInfo::FuKaItem& from = f.astItem[i];
      ItemInfo item;
      item.m_nItemSeq = from.iSeq;
      item.m_nID = static_cast<uint32_t>(from.iID);
      item.m_nCount = from.iCount;
      item.m_nBuyTime = static_cast<uint32_t>(from.iBuyTime);
      item.m_nStartTime = static_cast<uint32_t>(from.iStartTime);
      item.m_nValidTime = static_cast<uint32_t>(from.iValidTime);
      items.push_back(item);
    }
    // An empty list is passed on as well, which tells the card unit that the reply held no cards.
    cards->updateFukaItems(items);
  }
  RaiseEconomicChange(kBitFuKa);
}

// Stores the rank values and then makes sure that the head frame the server names may still be
// worn. A failed record is logged, without a retry.
void CBehaviorPlayerInfo::DecodeTLVFightDuan(const Protocol::BitflagValues& values) {
  const bool ok = values.read(Protocol::kQueryFightDuan);
  const auto& d = values.fightDuan;
  LM_LOG(NOVA::LOG_INFO, kGame,
         "%s result = %d, iFightSeasonID = %d, iFightDuanID = %d, iFightStar = %d, iFightPoint = %d, "
         "iFightHeadFrameItemID = %d",
         "NLogic::CBehaviorPlayerInfo::DecodeTLVFightDuan", d.iResult, d.iFightSeasonID, d.iFightDuanID, d.iFightStar,
         d.iFightPoint, d.iFightHeadFrameItemID);
  if (!ok) return;
  LMPlayerData* self = PlayerInfoSelf();
  if (self == nullptr) return;
  self->m_iFightSeasonID = d.iFightSeasonID;
  self->m_iFightDuanID = d.iFightDuanID;
  self->m_iFightDuanExtra = d.iFightStar;
  self->m_iFightPoint = d.iFightPoint;
  self->SetHeadFrameItemID(d.iFightHeadFrameItemID);
  // Sent before the frame is checked; when the frame has to be changed, the event at the end
  // follows as a second notice.
  DispatchPlayerInfoEvent(LM_EV_UI_PLAYER_INFO_RSP, nullptr);
  // The default frame is every player's: it is never replaced by itself.
  const int32_t frame = self->m_iHeadFrameItemID;
  LMHeadFrameData* frames = LMHeadFrameData::getInstance();
  // Nothing to correct when the default is worn, when there is no frame data to judge by, or when
  // the frame is usable.
  if (frame == kDefaultHeadFrameID || frames == nullptr || frames->isHeadFrameUsable(frame)) return;
  // From here the frame is no longer usable: it is cleared from the frame data, the player falls
  // back to the default, the server is asked to record that, and the UI is told last. Without the
  // last request the server would keep its old choice and name the same frame in a later reply.
  frames->clearHeadFrame(frame);
  self->SetHeadFrameItemID(kDefaultHeadFrameID);
  IFightHeadFrameUpdate* items = nullptr;
  if (getBehavior(&items)) items->reqUpdateFightHeadFrame(kDefaultHeadFrameID);
  PostPlayerInfoEvent(LM_EV_UI_UPDATE_HAED_FRAME_REQ, nullptr);
}

// The notice says what kind of thing changed but is not used as a source of values. Each kind
// leads to a fresh query or to a call of the unit that owns the data.
void CBehaviorPlayerInfo::OnNotifyMessageChange(const NOVA::CUnknowMsgPara& msg) {
  PostSvr::CNtfMoneyChangeMsg notice;
  if (notice.Unpack(msg.GetData(), msg.GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "LMNOVAHallEvent::OnNotifyMessageChange notice not read");
    return;
  }
  const int type = notice.nM_shMoneyType;
  LM_LOG(NOVA::LOG_INFO, kGame, "LMNOVAHallEvent::OnNotifyMessageChange shMoneyType:%d", type);
  switch (type) {
    case 0: QueryInfoBitFlag(kBitDiamond); break;
    case 1: QueryInfoBitFlag(kBitBean); break;
    // Both bits go into one request, so the two amounts come back in the same reply.
    case 2: QueryInfoBitFlag(kBitBean | kBitDiamond); break;
    // Two kinds with one effect: both make the mail unit fetch its messages.
    case 3:
    case 4: {
      IMailMessageFetch* mail = nullptr;
      if (getBehavior(&mail)) mail->onMessageChange();
      break;
    }
    case 5: {
      IItemQuery* items = nullptr;
      if (getBehavior(&items)) items->reqQueryItems();
      break;
    }
    case 7: QueryInfoBitFlag(kBitAvatar); break;
    case 8: QueryInfoBitFlag(kBitPower); break;
    case 9: PostPlayerInfoEvent(LM_EV_UI_REFRESH_ACTIVITY_CONFIG, nullptr); break;
    case 10: {
      IPictureNoticeRefresh* notices = nullptr;
      if (getBehavior(&notices)) notices->reqPictureNoticeConfig();
      break;
    }
    default: break;  // 6 and unknown kinds: nothing to refresh
  }
}

// The user number and the two types describe the player asked about, while the account describes
// who is asking. There is no check of the pay token as in QueryInfoBitFlag. The reply arrives at
// onRspPersonalInfo.
void CBehaviorPlayerInfo::QueryPlayerInfo(uint32_t uUin, int32_t nClientType, int32_t nAccountType, int nCtrlFlag) {
  auto req = std::make_unique<LogicSvc_PersonalInfo::CReqPersonalInfo>();
  Protocol::FillPersonalInfoRequest(*req, PlayerInfoAccount(), uUin, nClientType, nAccountType, nCtrlFlag);
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorPlayerInfo::QueryPlayerInfo");
  SendPlayerInfoRequest(kPersonalInfoMsgId, req.get());
}

void CBehaviorPlayerInfo::onRspPersonalInfo(const NOVA::CUnknowMsgPara& msg) {
  auto rsp = std::make_unique<CRspPersonalInfo>();
  const int unpacked = rsp->Unpack(msg.GetData(), msg.GetLength());
  if (unpacked != 0 || rsp->nResult != 0) {
    // A refused or unreadable reply carries no values: the cache keeps what it knew.
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s unpack = %d, nResult = %d", "NLogic::CBehaviorPlayerInfo::onRspPersonalInfo",
           unpacked, rsp->nResult);
    return;
  }
  TPersonalInfo fresh;
  FillFreshRecord(*rsp, fresh);
  // The event below has no parameter, so this member is what tells whose information came in last.
  // A refused reply does not change it.
  m_uLastUin = rsp->dwUin;
  // Creates the entry when this player is new to the cache; updateInfo then fills it.
  TPersonalInfo& cached = getPlayerInfo(rsp->dwUin);
  updateInfo(cached, fresh);
  // Set after updateInfo, because that method puts the old flags back. From here on hasPlayerInfo
  // answers true for this player.
  cached.cReady = 1;
  cached.cComplete = 1;
  DispatchPlayerInfoEvent(LM_EV_LTU_RSP_PLAYER_INFO, nullptr);
}

// Takes over the whole new record and then restores the fields a reply does not bring. A field
// added to TPersonalInfo is overwritten by the fresh record's default unless it is saved and
// restored here like the others.
void CBehaviorPlayerInfo::updateInfo(TPersonalInfo& cached, const TPersonalInfo& fresh) {
  // What the cache keeps of its own or takes only when given.
  const std::string nickname = fresh.strNickname.empty() ? cached.strNickname : fresh.strNickname;
  const std::string faceUrl = fresh.strHeadUrl.empty() ? cached.strHeadUrl : fresh.strHeadUrl;
  // These must be copies made before the assignment, which overwrites the values in the cached
  // record.
  const uint16_t likeMark = cached.usRequestMark;
  const uint8_t ready = cached.cReady;
  const uint8_t complete = cached.cComplete;
  const int32_t queryArg1 = cached.nQueryArg1;
  const int32_t queryArg2 = cached.nQueryArg2;
  const int32_t pingoVip = cached.nPingoVip;
  const int32_t vipFlags = cached.nVipFlags;
  const uint8_t votedLike = cached.cVotedLike;
  const uint8_t votedDislike = cached.cVotedDislike;
  // Replaces everything at once, the title text included; that is why the title is worked out
  // again at the end.
  cached = fresh;
  cached.strNickname = nickname;
  cached.strHeadUrl = faceUrl;
  cached.usRequestMark = likeMark;
  cached.cReady = ready;
  cached.cComplete = complete;
  cached.nQueryArg1 = queryArg1;
  cached.nQueryArg2 = queryArg2;
  cached.nPingoVip = pingoVip;
  cached.nVipFlags = vipFlags;
  cached.cVotedLike = votedLike;
  cached.cVotedDislike = votedDislike;
  LM_LOG(NOVA::LOG_INFO, kGame, "updateInfo :uin:%s, m_n64Bean:%s",
         NOVA::LogSecret(std::to_string(cached.uUin)).c_str(), NOVA::LogSecret(std::to_string(cached.n64Bean)).c_str());
  // Last, because it needs the new game score and because the fresh record came without a title.
  cached.updateTitle();
}

// Creates an empty entry for an unknown player, so code that just wants to look should use
// findPlayerInfo or hasPlayerInfo.
TPersonalInfo& CBehaviorPlayerInfo::getPlayerInfo(uint32_t uUin) { return m_mapPlayerInfo[uUin]; }

// Null for an unknown player. An entry that is found may still be empty or outdated, as the ready
// flag is not tested here.
const PlayerInfoRecord* CBehaviorPlayerInfo::findPlayerInfo(uint32_t uUin) const {
  const auto it = m_mapPlayerInfo.find(uUin);
  return it != m_mapPlayerInfo.end() ? &it->second : nullptr;
}

bool CBehaviorPlayerInfo::hasPlayerInfo(uint32_t uUin) const {
  const auto it = m_mapPlayerInfo.find(uUin);
  // An entry alone is not enough: getPlayerInfo also creates one for a like notice or a game
  // result, and that one has no reply behind it.
  return it != m_mapPlayerInfo.end() && it->second.cReady == 1;
}

// Keeps the records and just withdraws their flags: hasPlayerInfo turns false until a new reply
// comes, while findPlayerInfo still gives the old values.
void CBehaviorPlayerInfo::invalidateAllPlayerInfo() {
  for (auto& entry : m_mapPlayerInfo) {
    entry.second.cReady = 0;
    entry.second.cComplete = 0;
  }
}

// updateInfo carries these marks across new replies, so they have to be cleared here explicitly.
void CBehaviorPlayerInfo::resetLikeMarks() {
  for (auto& entry : m_mapPlayerInfo) entry.second.usRequestMark = 0;
}

// Adjusts the cached figures after a game without asking the server; the next reply for this
// player replaces them.
void CBehaviorPlayerInfo::addGameResult(uint32_t uUin, int32_t nOffsetScore, bool bWin) {
  TPersonalInfo& info = getPlayerInfo(uUin);
  info.nGameCount += 1;
  if (bWin) info.nWinCount += 1;
  // Added as unsigned numbers, because signed overflow is undefined. Negative offsets come out
  // right all the same: 40 and -12 give 28.
  info.iGameScore = static_cast<int32_t>(static_cast<uint32_t>(info.iGameScore) + static_cast<uint32_t>(nOffsetScore));
}

// The bytes go out exactly as given, so the caller has to lay them out the way the table expects.
void CBehaviorPlayerInfo::sendTableMessage(int nType, const std::vector<uint8_t>& bytes) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  facade->SendGameMsg(nType, reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
}

void CBehaviorPlayerInfo::sendLikeOrNot(uint8_t cViewChair, uint8_t cChoice) {
  LMDataManager* store = PlayerInfoStore();
  if (store == nullptr) return;
  const LMPlayerData* player = store->GetPlayerDataByViewChair(static_cast<int8_t>(cViewChair));
  GameSvr::TableMsgLikeOrNotCmd cmd;
  // The caller names the seat as seen on screen; the command needs the chair number of the table,
  // which the player's data holds.
  cmd.bChair = static_cast<uint8_t>(player->m_cChair);
  cmd.bLike = cChoice;
  // The body is two bytes, the chair and then the choice. The cached totals are not touched here;
  // they change when onLikeOrNot receives the table's notice.
  sendTableMessage(kLikeMsg, {cmd.bChair, cmd.bLike});
}

// An unreadable notice is dropped. The user number of the player at the chair is the key into the
// cache.
int CBehaviorPlayerInfo::onLikeOrNot(int, LMFramework::LMEventParam* pParam) {
  GameSvr::TableMsgLikeOrNot notice;
  if (!ReadMsgBody(pParam, &notice)) return 0;
  // A chair nobody sits on names no player: nothing is cached for it.
  const LMPlayerData* seat = SeatAtChair(notice.bValue1);
  if (seat == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[onLikeOrNot]: no player at chair %d", static_cast<int>(notice.bValue1));
    return 0;
  }
  TPersonalInfo& info = getPlayerInfo(seat->m_uUin);
  // The notice carries totals, so they are assigned and not added; receiving it twice does no
  // harm. An entry created here stays unready for hasPlayerInfo.
  info.nLikes = notice.iValue1;
  info.nDislikes = notice.iValue2;
  return 0;
}

void CBehaviorPlayerInfo::showComplain(int nViewChair) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = static_cast<int8_t>(nViewChair);
  // The table's report host reads the chair from the next integer: both carry it.
  param.nParam2 = param.nParam1;
  sendGlobalEvent(kComplainEventType, LOCAL_EVENT_RECIPIENT_SHOW_COMPLAIN, &param, LM_ID_MAIN_UI);
}

// A failed fetch changes nothing and raises no event. On success the profile is written to both
// the own player and the login data, each if present, so that they agree.
void CBehaviorPlayerInfo::OnFetchSelfInfo(int nResult, const std::string& strNickname, int nGender,
                                          const std::string& strFaceUrl) {
  if (nResult != 0) return;
  // The user number comes from the game service, since the fetched profile does not include one.
  const uint32_t uin = PlayerInfoOwnUin();
  LMDataManager* store = PlayerInfoStore();
  if (LMPlayerData* self = PlayerInfoSelf()) {
    self->m_cSex = static_cast<int8_t>(nGender);
    self->SetNickname(strNickname);
    self->SetPlayerHeadUrl(strFaceUrl);
    self->m_uUin = uin;
  }
  if (LMLoginInfoData* login = store != nullptr ? store->getLoginInfoData() : nullptr) {
    login->m_strHeadUrl = strFaceUrl;
    login->m_strNickname = strNickname;
    login->m_uUin = uin;
  }
  DispatchPlayerInfoEvent(LM_EV_UI_PLAYER_INFO_RSP, nullptr);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorPlayerInfo::OnFetchSelfInfo m_uUin == %u", uin);
}

void CBehaviorPlayerInfo::changeAvatar(int32_t nRoleID, int32_t nRoleType) {
  LM_LOG(NOVA::LOG_INFO, kGame, "changeAvatar,iAvatarID :%d iAvartartType=%d", nRoleID, nRoleType);
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const RoleSvrData* role = shop->getRoleSvrData(nRoleID, nRoleType);
  // An unknown role falls back to the default one with type 0. The pointer stays null, which gives
  // level 1 below.
  if (role == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "changeCurrentAvatar NOT EXISTS!");
    nRoleID = kDefaultRoleID;
    nRoleType = 0;
  }
  const int32_t level = role != nullptr ? role->m_nCurrentLevel : 1;
  // The old role must be read before setCurrentRole; afterwards the comparison at the end would
  // find no change.
  const int32_t oldId = shop->getCurrentRoleID();
  const int32_t oldType = shop->m_nCurrentRoleType;
  shop->setCurrentRole(nRoleID, nRoleType);
  LMDataManager* store = PlayerInfoStore();
  const LMLoginInfoData* login = store != nullptr ? store->getLoginInfoData() : nullptr;
  // The ranking keeps its own copy of the avatar under the user number, so it is updated along
  // with the shop. Without login data there is no number to find it by.
  if (login != nullptr) {
    PlayerInfoManager::GetInstancePtr()->updateRankPlayerAvatarInfo(login->m_uUin, nRoleID,
                                                                    static_cast<int16_t>(level));
  }
  // A change of the type alone counts as well. Choosing the role already worn posts nothing, and
  // so does a fallback to the default when that is worn.
  if (oldId != nRoleID || oldType != nRoleType) PostPlayerInfoEvent(LM_EV_UI_CHANGE_AVATAR_RSP, nullptr);
}

// Returns the outcome of the sending, -1 without a game service; the present itself is settled in
// onRspPresentBeans.
int CBehaviorPlayerInfo::reqPresentBeans() {
  auto req = std::make_unique<DBAssistSvr::CReqGetReliefFunds>();
  Protocol::FillReliefFundsRequest(*req, PlayerInfoAccount());
  return SendPlayerInfoRequest(kReliefFundsMsgId, req.get());
}

void CBehaviorPlayerInfo::onRspPresentBeans(const NOVA::CUnknowMsgPara& msg) {
  auto rsp = std::make_unique<DBAssistSvr::CRspGetReliefFunds>();
  const int unpacked = rsp->Unpack(msg.GetData(), msg.GetLength());
  // A reply that does not unpack and one the server refused end alike, with a log line and no
  // event, and the figures known before stay. The log prefers the unpack error, as iResult means
  // little in a body that was not read whole.
  if (unpacked != 0 || rsp->iResult != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s presentBean fail result = %d", "NLogic::CBehaviorPlayerInfo::onRspPresentBeans",
           unpacked != 0 ? unpacked : rsp->iResult);
    return;
  }
  LMRetentionData* retention = LMRetentionData::GetInstancePtr();
  // The number left today is worked out from the time of the last present, the count so far and
  // the daily limit, not taken from a field of the reply.
  retention->m_nLeftSubsidyTimes =
      Protocol::ReliefLeftToday(rsp->iLastPresentBeanTime, rsp->iPresentBeanCount, rsp->iPresentCountPerDay);
  retention->m_nPresentCountPerDay = rsp->iPresentCountPerDay;
  retention->m_nTriggerPresentPoint = rsp->iTriggerPresentPoint;
  retention->m_nPresentBeanAmount = rsp->iPresentBeanAmount;
  // The reply tells the amount of the present but not the new total, so the beans are queried
  // instead of added up here.
  QueryInfoBitFlag(kBitBean);
  LMFramework::LMEventParamBase param;
  // 0 whenever this line is reached, since other results have returned above.
  param.m_nResultID = rsp->iResult;
  param.strParam1 = PlayerInfoText(rsp->szPresentBeanResultStr, rsp->nPresentBeanResultStrlen);
  PostPlayerInfoEvent(LM_EV_UI_PRESENTBEAN_RESULT, &param);
}

// Only raises the dialog; the login itself is not started here. QueryInfoBitFlag calls it when
// there is no pay token.
void CBehaviorPlayerInfo::onCommondRelogin(const std::string& strText) {
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorPlayerInfo::onCommondRelogin iFirstLvlCmd=%d, iSecLvlCmd=%d,", 10001, 4);
  LMFramework::LMEventParamBase param;
  param.nParam1 = kDialogRelogin;
  param.strParam1 = strText;
  DispatchPlayerInfoEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &param);
}

}  // namespace NLogic

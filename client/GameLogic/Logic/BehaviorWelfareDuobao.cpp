// The welfare centre's treasure draw: the draw service's requests and replies.
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/Logic/DuoBaoRequests.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

using namespace MRDuoBaoSvrMsgPara;

LMDataManager* DrawStore() { return LMDataManager::GetInstancePtr(); }

// The counted bytes of a field, never beyond it.
template <size_t N>
std::string DrawText(const char (&field)[N], int16_t length) {
  return std::string(field, length <= 0 ? 0 : std::min(static_cast<size_t>(length), N));
}

int DrawCount(int count, int most) { return std::clamp(count, 0, most); }

// The index of entry i of a page that the server starts at `from`; false past the largest
// index, where the page ends instead of running over into negative indexes.
bool PageIndex(int64_t from, int i, int& index) {
  const int64_t at = from + i;
  if (at > std::numeric_limits<int>::max()) return false;
  index = static_cast<int>(at);
  return true;
}

// The reply when its body came and decodes; `result` is the reply's result, else the transport
// result (-1 for none).
template <class Rsp>
std::unique_ptr<Rsp> DrawReply(int nResult, const NOVA::CUnknowMsgPara* body, int& result) {
  result = nResult != 0 ? nResult : -1;
  if (nResult != 0 || body == nullptr || body->GetData() == nullptr || body->GetLength() <= 0) return nullptr;
  auto rsp = std::make_unique<Rsp>();
  if (rsp->Unpack(body->GetData(), body->GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "treasure-draw reply does not unpack");
    return nullptr;
  }
  result = rsp->nResultID;
  return rsp;
}

void DrawEvent(int id, LMFramework::LMEventParamBase& param) {
  CEventManager::GetInstancePtr()->DispatchEvent(id, &param);
}

WelfareDuobaoInfo CopyDuobaoSpecial(const DuoBaoSpecial& in, int showIndex) {
  WelfareDuobaoInfo out;
  out.iDuobaoID = in.iDuobaoID;
  out.dwCurPeriod = static_cast<int32_t>(in.dwCurPeriod);
  out.dwTotalPeriod = static_cast<int32_t>(in.dwTotalPeriod);
  out.nCornerType = in.nCornerType;
  out.strTitle = DrawText(in.szTitle, in.nTitleLen);
  out.strIconUrl = DrawText(in.szIconUrl, in.nIconLen);
  out.iDuoBaoType = in.iDuoBaoType;
  out.dwStartLotteryNum = static_cast<int32_t>(in.dwStartLotteryNum);
  out.dwLowestLotteryNum = static_cast<int32_t>(in.dwLowestLotteryNum);
  out.dwStartTime = static_cast<int32_t>(in.dwStartTime);
  out.dwLotteryTime = static_cast<int32_t>(in.dwLotteryTime);
  out.dwItemID = static_cast<int32_t>(in.dwItemID);
  out.dwItemNum = static_cast<int32_t>(in.dwItemNum);
  out.dwMaxBuyNum = static_cast<int32_t>(in.dwMaxBuyNum);
  out.dwDailyBuyLimit = static_cast<int32_t>(in.dwDailyBuyLimit);
  out.nDuoBaoState = in.nDuoBaoState;
  out.nLuckyPlayerNum = in.nLuckyPlayerNum;
  if (in.nLuckyPlayerNum > 0) {
    const DuoBaoLuckyPlayer& lucky = in.stLuckyPlayer[0];
    out.stLuckyPlayer.dwCurPeriod = static_cast<int32_t>(lucky.dwCurPeriod);
    out.stLuckyPlayer.dwGameUin = static_cast<int32_t>(lucky.dwGameUin);
    out.stLuckyPlayer.strHead = DrawText(lucky.szHead, lucky.nHeadLen);
    out.stLuckyPlayer.strName = DrawText(lucky.szName, lucky.nNameLen);
    out.stLuckyPlayer.dwLuckyCode = static_cast<int32_t>(lucky.dwLuckyCode);
    out.stLuckyPlayer.dwBoughtTimes = static_cast<int32_t>(lucky.dwBoughtTimes);
    out.stLuckyPlayer.dwLotteryTime = static_cast<int32_t>(lucky.dwLotteryTime);
  }
  out.nAwardItemType = in.nAwardItemType;
  out.nShowIndex = showIndex;
  return out;
}

void UpdateDrawCounters(const DuoBaoSpecDyn& dyn, const DuoBaoSpecDyn2& dyn2, const char* who) {
  DrawStore()->getWelfareDuobaoData()->updateWelfareDuobaoList(
      dyn.iDuobaoID, static_cast<int32_t>(dyn.dwCurPeriod), static_cast<int32_t>(dyn.dwBoughtNum),
      static_cast<int32_t>(dyn.dwMyBoughtTimes), static_cast<int32_t>(dyn.dwAwardStatus),
      static_cast<int32_t>(dyn2.dwMyTodayBuyNum));
  LM_LOG(NOVA::LOG_INFO, kGame, "%s iDuobaoID = %d, iPeriod = %d, dwMyTodayBuyNum = %d", who, dyn.iDuobaoID,
         static_cast<int>(dyn.dwCurPeriod), static_cast<int>(dyn2.dwMyTodayBuyNum));
}

template <class Req>
int SendDraw(int msgId, Req& req) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return NovaGameService::kNoService;
  return facade->SendMsgPara(static_cast<uint16_t>(msgId), 0, 0, CBehaviorWelfareDuobao::kDuobaoService, &req,
                             CBehaviorWelfareDuobao::kTimeoutMs, nullptr);
}

// A request of the draw service with the asking player's record filled; null without a game
// service.
template <class Req>
std::unique_ptr<Req> DrawRequest() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return nullptr;
  auto req = std::make_unique<Req>();
  FillDuoBaoUserInfo(req->stUserInfo, SessionServiceAccount(*facade), DuoBaoClientVersion());
  return req;
}

}  // namespace

void CBehaviorWelfareDuobao::registerEvents() {
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  for (int id :
       {kListMsgId, kRecordMsgId, kDetailMsgId, kBetMsgId, kLuckyPlayersMsgId, kLotteryCodeMsgId, kAwardMsgId}) {
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
}

void CBehaviorWelfareDuobao::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  switch (pMsgHead->shMsgID) {
    case kListMsgId: onRspDuobaoList(nResult, pMsg); break;
    case kRecordMsgId: onRspDuobaoRecord(nResult, pMsg); break;
    case kDetailMsgId: onRspDuobaoDetail(nResult, pMsg); break;
    case kBetMsgId: onRspDuobaoBet(nResult, pMsg); break;
    case kLuckyPlayersMsgId: onRspDuobaoLuckPlayers(nResult, pMsg); break;
    case kLotteryCodeMsgId: onRspDuobaoLotteryCode(nResult, pMsg); break;
    case kAwardMsgId: onRspDuobaoAward(nResult, pMsg); break;
    default: break;
  }
}

// ---- requests ----------------------------------------------------------------------------

int CBehaviorWelfareDuobao::reqDuobaoList(uint32_t listVersion) {
  auto req = DrawRequest<CReqFetchDuoBaoList>();
  if (req == nullptr) return NovaGameService::kNoService;
  req->dwDuobaoVersion = listVersion;
  req->nDuobaoCount = 0;
  return SendDraw(kListMsgId, *req);
}

int CBehaviorWelfareDuobao::reqDuobaoRecord(int32_t from, int32_t count) {
  auto req = DrawRequest<CReqBuyRecord>();
  if (req == nullptr) return NovaGameService::kNoService;
  req->iFrom = from;
  req->iCount = count;
  return SendDraw(kRecordMsgId, *req);
}

int CBehaviorWelfareDuobao::reqDuobaoDetail(int32_t duobaoId, uint32_t period, int32_t reqType) {
  auto req = DrawRequest<CReqFetchDuoBaoDetail>();
  if (req == nullptr) return NovaGameService::kNoService;
  req->iDuobaoID = duobaoId;
  req->dwPeriod = period;
  req->iReqType = reqType;
  return SendDraw(kDetailMsgId, *req);
}

int CBehaviorWelfareDuobao::reqDuobaoBet(int32_t duobaoId, uint32_t period, uint32_t shares) {
  auto req = DrawRequest<CReqDuoBao>();
  if (req == nullptr) return NovaGameService::kNoService;
  req->iDuobaoID = duobaoId;
  req->dwPeriod = period;
  req->dwBuyNum = shares;
  NovaGameService::GetInstancePtr()->StartMonitor(kMonitorKind, kMonitorBet, std::string());
  return SendDraw(kBetMsgId, *req);
}

int CBehaviorWelfareDuobao::reqDuobaoLuckPlayers(int32_t duobaoId, int32_t from, int32_t count) {
  auto req = DrawRequest<CReqFetchLuckyPlayers>();
  if (req == nullptr) return NovaGameService::kNoService;
  req->iDuobaoID = duobaoId;
  req->iFrom = from;
  req->iCount = count;
  return SendDraw(kLuckyPlayersMsgId, *req);
}

int CBehaviorWelfareDuobao::reqDuobaoLotteryCode(int32_t duobaoId, uint32_t period, uint32_t from) {
  auto req = DrawRequest<CReqLotteryCode>();
  if (req == nullptr) return NovaGameService::kNoService;
  req->iDuobaoID = duobaoId;
  req->dwPeriod = period;
  req->dwFrom = from;
  return SendDraw(kLotteryCodeMsgId, *req);
}

void CBehaviorWelfareDuobao::reqDuobaoAward(int32_t duobaoId, uint32_t period, uint32_t luckyCode,
                                            const std::string& phone, const std::string& messenger) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  const PersonInformation person = LMExchangeDataManager::getInstancePtr()->getPersonInfor();
  DuoBaoAwardClaim claim;
  claim.awardKind = phone.empty() ? kDuoBaoAwardWithoutPhone : kDuoBaoAwardWithPhone;
  claim.duobaoId = duobaoId;
  claim.period = period;
  claim.luckyCode = luckyCode;
  claim.name = person.name;
  claim.idCard = person.idCardNo;
  claim.phone = phone;
  claim.messenger = messenger;
  auto req = std::make_unique<CReqAward>();
  if (!FillDuoBaoAwardRequest(*req, SessionServiceAccount(*facade), DuoBaoClientVersion(), claim)) {
    // Nothing cut is sent: the claim window learns of the refusal.
    LMFramework::LMEventParamBase param;
    param.nResult = -1;
    DrawEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_AWARD, param);
    return;
  }
  facade->StartMonitor(kMonitorKind, kMonitorAward, std::string());
  SendDraw(kAwardMsgId, *req);
}

// ---- replies -----------------------------------------------------------------------------

void CBehaviorWelfareDuobao::onRspDuobaoList(int nResult, const NOVA::CUnknowMsgPara* body) {
  int result = 0;
  const auto rsp = DrawReply<CRspFetchDuoBaoList>(nResult, body, result);
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, nResult = %d", "NLogic::CBehaviorWelfareDuobao::onRspDuobaoList", result);
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  if (rsp != nullptr && result == 0) {
    CWelfareDuobaoData* draws = DrawStore()->getWelfareDuobaoData();
    draws->setServerTime(rsp->dwSysTimestamp);
    const int specials = DrawCount(rsp->nSpecialNum, kMaxListEntries);
    if (rsp->iRspType == 0) {
      WelfareDuobaoMap list;
      for (int i = 0; i < specials; ++i) {
        const DuoBaoSpecial& e = rsp->astDuoBaoSpecial[i];
        list[welfareDrawKey(e.iDuobaoID, static_cast<int32_t>(e.dwCurPeriod))] = CopyDuobaoSpecial(e, i);
      }
      draws->setWelfareDuobaoList(list);
    } else if (rsp->iRspType == 1) {
      for (int i = 0; i < specials; ++i) {
        const DuoBaoSpecial& e = rsp->astDuoBaoSpecial[i];
        draws->updateWelfareDuobaoList(e.iDuobaoID, static_cast<int32_t>(e.dwCurPeriod), CopyDuobaoSpecial(e, i));
      }
    }
    const int dynamics = DrawCount(static_cast<uint16_t>(rsp->nDynamicNum), kMaxListEntries);
    for (int i = 0; i < dynamics; ++i) {
      UpdateDrawCounters(rsp->astDuoBaoSpecDyn[i], rsp->astDuoBaoSpecDyn2[i],
                         "NLogic::CBehaviorWelfareDuobao::onRspDuobaoList");
    }
    param.nParam1 = rsp->iRspType;
    param.nParam2 = rsp->iRefreshIntv;
    param.nParam3 = static_cast<int32_t>(rsp->dwDuobaoVersion);
  }
  if (result != kResultQuiet) DrawEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_LIST_RSP, param);
}

void CBehaviorWelfareDuobao::onRspDuobaoRecord(int nResult, const NOVA::CUnknowMsgPara* body) {
  int result = 0;
  const auto rsp = DrawReply<CRspBuyRecord>(nResult, body, result);
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, nResult = %d", "NLogic::CBehaviorWelfareDuobao::onRspDuobaoRecord", result);
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  if (rsp != nullptr && result == 0) {
    std::map<int, WelfareDuobaoInfo> records;
    const int count = DrawCount(rsp->nCount, kMaxRecords);
    int index = 0;
    for (int i = 0; i < count && PageIndex(rsp->iFrom, i, index); ++i) {
      WelfareDuobaoInfo info = CopyDuobaoSpecial(rsp->astDuoBaoSpecial[i], i);
      const DuoBaoSpecDyn& dyn = rsp->astDuoBaoSpecDyn[i];
      info.dwBoughtNum = static_cast<int32_t>(dyn.dwBoughtNum);
      info.dwMyBoughtTimes = static_cast<int32_t>(dyn.dwMyBoughtTimes);
      info.dwAwardStatus = static_cast<int32_t>(dyn.dwAwardStatus);
      records[index] = info;
    }
    DrawStore()->getWelfareDuobaoRecordData()->setBuyRecords(rsp->iTotalRecord, records);
    param.nParam1 = rsp->iFrom;
    param.nParam2 = rsp->nCount;
    param.nParam3 = rsp->iTotalRecord;
  }
  if (result != kResultQuiet) DrawEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_RECORD_RSP, param);
}

void CBehaviorWelfareDuobao::onRspDuobaoDetail(int nResult, const NOVA::CUnknowMsgPara* body) {
  int result = 0;
  const auto rsp = DrawReply<CRspFetchDuoBaoDetail>(nResult, body, result);
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, nResult = %d", "NLogic::CBehaviorWelfareDuobao::onRspDuobaoDetail", result);
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  if (rsp != nullptr && result == 0) {
    CWelfareDuobaoData* draws = DrawStore()->getWelfareDuobaoData();
    param.nParam1 = rsp->iReqType;
    if (rsp->iReqType == 0) {
      const DuoBaoDetail& detail = rsp->stDuoBaoDetail;
      draws->updateWelfareDuobaoList(detail.iDuobaoID, static_cast<int32_t>(detail.dwCurPeriod),
                                     DrawText(detail.szDesc, detail.nDescLen));
    }
    UpdateDrawCounters(rsp->stDuoBaoSpecDyn, rsp->stDuoBaoSpecDyn2,
                       "NLogic::CBehaviorWelfareDuobao::onRspDuobaoDetail");
    draws->setServerTime(rsp->dwSysTimestamp);
    param.nParam2 = rsp->iRefreshIntv;
  }
  if (result != kResultQuiet) DrawEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_DETAIL_RSP, param);
}

void CBehaviorWelfareDuobao::onRspDuobaoBet(int nResult, const NOVA::CUnknowMsgPara* body) {
  constexpr const char* kWho = "NLogic::CBehaviorWelfareDuobao::onRspDuobaoBet";
  int result = 0;
  const auto rsp = DrawReply<CRspDuoBao>(nResult, body, result);
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, nResult = %d", kWho, result);
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  std::string report;
  if (rsp != nullptr) {
    LM_LOG(NOVA::LOG_INFO, kGame, "%s, pRspDuobaoBet->nResultID = %d", kWho, result);
    if (result == 0) {
      param.nParam1 = rsp->iDuobaoID;
      param.nParam2 = static_cast<int32_t>(rsp->dwPeriod);
      param.nParam3 = static_cast<int32_t>(rsp->dwReqBuyNum);
      param.unParam1 = rsp->dwRspBuyNum;
      param.unParam2 = rsp->dwConsumedItem;
      LM_LOG(NOVA::LOG_INFO, kGame, "%s iDuobaoID = %d, iPeriod = %d, dwMyTodayBuyNum = %d", kWho, rsp->iDuobaoID,
             static_cast<int>(rsp->dwPeriod), static_cast<int>(rsp->dwMyTodayBuyNum));
      DrawStore()->getWelfareDuobaoData()->updateWelfareDuobaoList(rsp->iDuobaoID, static_cast<int32_t>(rsp->dwPeriod),
                                                                   static_cast<int32_t>(rsp->dwMyTotalBuyNum),
                                                                   static_cast<int32_t>(rsp->dwMyTodayBuyNum));
      IPlayerInfoEvents* playerInfo = nullptr;
      if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kBetQueryFlag);
    } else {
      param.strParam1 = DrawText(rsp->szDesc, rsp->nDescLen);
    }
    LM_LOG(NOVA::LOG_INFO, kGame, "%s, result = %d, iDuobaoID = %d, iPeriod = %d", kWho, result, rsp->iDuobaoID,
           static_cast<int>(rsp->dwPeriod));
    report = "iDuobaoID=" + std::to_string(rsp->iDuobaoID) + "&dwPeriod=" + std::to_string(rsp->dwPeriod) +
             "&dwReqBuyNum=" + std::to_string(rsp->dwReqBuyNum) + "&dwRspBuyNum=" + std::to_string(rsp->dwRspBuyNum) +
             "&dwConsumedItem=" + std::to_string(rsp->dwConsumedItem);
  }
  DrawEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_BET_RSP, param);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    facade->ReportMonitor(kMonitorKind, kMonitorBet, result, param.strParam1.c_str(), report.c_str());
  }
}

void CBehaviorWelfareDuobao::onRspDuobaoLuckPlayers(int nResult, const NOVA::CUnknowMsgPara* body) {
  constexpr const char* kWho = "NLogic::CBehaviorWelfareDuobao::onRspDuobaoLuckPlayers";
  int result = 0;
  const auto rsp = DrawReply<CRspFetchLuckyPlayers>(nResult, body, result);
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, nResult = %d", kWho, result);
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  if (rsp != nullptr && result == 0) {
    param.nParam1 = rsp->iTotalPeriod;
    param.nParam2 = rsp->iFrom;
    std::map<int, WelfareDuobaoLuckyPlayer> players;
    constexpr int kRoom = static_cast<int>(sizeof rsp->astLuckyPlayer / sizeof rsp->astLuckyPlayer[0]);
    const int count = DrawCount(rsp->nLuckyPlayerNum, kRoom);
    int index = 0;
    for (int i = 0; i < count && PageIndex(rsp->iFrom, i, index); ++i) {
      const DuoBaoLuckyPlayer& in = rsp->astLuckyPlayer[i];
      WelfareDuobaoLuckyPlayer out;
      out.dwCurPeriod = static_cast<int32_t>(in.dwCurPeriod);
      out.dwGameUin = static_cast<int32_t>(in.dwGameUin);
      out.strHead = DrawText(in.szHead, in.nHeadLen);
      out.strName = DrawText(in.szName, in.nNameLen);
      out.dwLuckyCode = static_cast<int32_t>(in.dwLuckyCode);
      out.dwBoughtTimes = static_cast<int32_t>(in.dwBoughtTimes);
      out.dwLotteryTime = static_cast<int32_t>(in.dwLotteryTime);
      players[index] = out;
    }
    DrawStore()->getWelfareDuobaoLuckyPlayerData()->setLuckyPlayers(rsp->iDuobaoID, rsp->iTotalPeriod, players);
  } else if (rsp != nullptr) {
    param.strParam1 = DrawText(rsp->szDesc, rsp->nDescLen);
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, result = %d, nLuckyPlayerNum = %d, iPage = %d", kWho, result, param.nParam1,
         param.nParam2);
  if (result != kResultQuiet) DrawEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_LUCKY_PLAYERS, param);
}

void CBehaviorWelfareDuobao::onRspDuobaoLotteryCode(int nResult, const NOVA::CUnknowMsgPara* body) {
  int result = 0;
  const auto rsp = DrawReply<CRspLotteryCode>(nResult, body, result);
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, nResult = %d", "NLogic::CBehaviorWelfareDuobao::onRspDuobaoLotteryCode", result);
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  if (rsp != nullptr && result == 0) {
    param.nParam1 = rsp->iDuobaoID;
    param.nParam2 = static_cast<int32_t>(rsp->dwPeriod);
    param.nParam3 = static_cast<int32_t>(rsp->dwFrom);
    param.n64Param1 = rsp->dwTotal;
    std::map<int, int32_t> codes;
    constexpr int kRoom = static_cast<int>(sizeof rsp->LotteryCode / sizeof rsp->LotteryCode[0]);
    const int count = DrawCount(rsp->nLotteryCodeNum, kRoom);
    int index = 0;
    for (int i = 0; i < count && PageIndex(rsp->dwFrom, i, index); ++i)
      codes[index] = static_cast<int32_t>(rsp->LotteryCode[i]);
    DrawStore()->getWelfareLotteryCodeData()->setLotteryCodes(rsp->iDuobaoID, static_cast<int32_t>(rsp->dwPeriod),
                                                              static_cast<int32_t>(rsp->dwTotal),
                                                              static_cast<int32_t>(rsp->dwLuckyCode), codes);
  } else if (rsp != nullptr) {
    param.strParam1 = DrawText(rsp->szDesc, rsp->nDescLen);
  }
  DrawEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_LOTTERY_CODE, param);
}

void CBehaviorWelfareDuobao::onRspDuobaoAward(int nResult, const NOVA::CUnknowMsgPara* body) {
  constexpr const char* kWho = "NLogic::CBehaviorWelfareDuobao::onRspDuobaoAward";
  int result = 0;
  const auto rsp = DrawReply<CRspAward>(nResult, body, result);
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, nResult = %d", kWho, result);
  LMFramework::LMEventParamBase param;
  param.nResult = result;
  std::string report;
  if (rsp != nullptr) {
    if (result == 0 || result == kResultAlreadyClaimed) {
      const int32_t mailId =
          DrawStore()->getWelfareDuobaoAward()->getAwardMsgId(rsp->iDuobaoID, static_cast<int32_t>(rsp->dwPeriod));
      CBehaviorMailSystem* mail = nullptr;
      if (mailId > 0 && getBehavior(&mail)) mail->ReqDelMail(mailId);
    }
    param.strParam1 = DrawText(rsp->szDesc, rsp->nDescLen);
    report = "iDuobaoID=" + std::to_string(rsp->iDuobaoID) + "&dwPeriod=" + std::to_string(rsp->dwPeriod);
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, result = %d", kWho, result);
  if (result != kResultQuiet) DrawEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_AWARD, param);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    facade->ReportMonitor(kMonitorKind, kMonitorAward, result, param.strParam1.c_str(), report.c_str());
  }
}

}  // namespace NLogic

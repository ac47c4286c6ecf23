// The rank-list pages.
#include "GameLogic/Logic/BehaviorRankList.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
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

constexpr const char* kRankListTag = "CBehaviorRankList";

using Page = MRNewKRLRank::CResponseFetchRankInfo;

// The arrays are zeroed explicitly after the reset, so they hold zeros whatever the constructor
// leaves in them. CopyPage and a partly decoded reply both rely on this for the bytes they never
// write.
void ClearPage(Page& page) {
  page = Page();
  std::memset(page.szM_ucTransparent, 0, sizeof page.szM_ucTransparent);
  std::memset(static_cast<void*>(page.astM_astRankInfo), 0, sizeof page.astM_astRankInfo);
  std::memset(page.szM_abReserved, 0, sizeof page.szM_abReserved);
}

// Cuts a count taken from a reply to the range 0 to N, where N is the room of the target array.
// With N = 64, a count of -1 becomes 0 and 200 becomes 64. N itself must fit in Count, since the
// result is cast back to it.
template <typename Count, size_t N>
Count Clamped(Count count) {
  return static_cast<Count>(std::clamp<int>(count, 0, static_cast<int>(N)));
}

// Copies a decoded reply into the cleared record, each counted part cut to its room: a reply
// refused for a count above its room still carries that count.
void CopyPage(const Page& rsp, Page& page) {
  page.nM_shResultID = rsp.nM_shResultID;
  // The clamped length is stored first and the copy below uses that stored value. A negative
  // length cast straight to size_t would become a huge byte count.
  page.nM_shTransparentLen = Clamped<int16_t, sizeof page.szM_ucTransparent>(rsp.nM_shTransparentLen);
  std::memcpy(page.szM_ucTransparent, rsp.szM_ucTransparent, static_cast<size_t>(page.nM_shTransparentLen));
  page.dwM_uiUin = rsp.dwM_uiUin;
  page.iM_iAccountType = rsp.iM_iAccountType;
  page.iM_iGameID = rsp.iM_iGameID;
  page.iM_iRankID = rsp.iM_iRankID;
  page.iM_iMyRank = rsp.iM_iMyRank;
  page.iM_iAllFriendsCount = rsp.iM_iAllFriendsCount;
  page.iM_iRankingStart = rsp.iM_iRankingStart;
  page.iM_iRankingEnd = rsp.iM_iRankingEnd;
  constexpr size_t kNodes = sizeof page.astM_astRankInfo / sizeof page.astM_astRankInfo[0];
  page.iM_iNodeNum = Clamped<int32_t, kNodes>(rsp.iM_iNodeNum);
  // Only the counted entries are copied. Those beyond iM_iNodeNum keep the zeros from ClearPage,
  // so the target has to be cleared before this function runs.
  std::copy_n(rsp.astM_astRankInfo, page.iM_iNodeNum, page.astM_astRankInfo);
  page.nM_shReservedLen = Clamped<int16_t, sizeof page.szM_abReserved>(rsp.nM_shReservedLen);
  std::memcpy(page.szM_abReserved, rsp.szM_abReserved, static_cast<size_t>(page.nM_shReservedLen));
}

// Built on first use and shared by the whole program. The map holds plain pointers it does not
// own, so a list must remove itself with SetPageSink(id, nullptr) before it is destroyed, or the
// next page would be delivered to a dead object.
std::map<int, IRankListPageSink*>& Sinks() {
  static std::map<int, IRankListPageSink*> sinks;
  return sinks;
}

MRNewKRLRank::CResponseFetchRankInfo& Record() {
  // Zero-filled once, then overwritten by every accepted page.
  static std::unique_ptr<MRNewKRLRank::CResponseFetchRankInfo> record = [] {
    auto page = std::make_unique<MRNewKRLRank::CResponseFetchRankInfo>();
    ClearPage(*page);
    return page;
  }();
  return *record;
}

void PostFail(int nResult, int nRankId) {
  LMFramework::LMEventParamBase param;
  param.m_nResultID = nResult;
  param.nParam1 = nRankId;
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_RANK_INFO_RSP_FAIL, &param);
}

}  // namespace

void CBehaviorRankList::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kFetchMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kFetchMsgId);
}

void CBehaviorRankList::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kFetchMsgId) return;
  LM_LOG(NOVA::LOG_DEBUG, kRankListTag, "ID_C2S_MR_RANK_FETCH");
  if (pMsg == nullptr || pMsg->GetData() == nullptr) {
    // Without a body there is no rank id to report, so 0 stands in its place beside the result
    // handed in.
    PostFail(nResult, 0);
    return;
  }
  // A body that does not decode whole is used as far as it decoded, and said once here.
  auto rsp = std::make_unique<MRNewKRLRank::CResponseFetchRankInfo>();
  // Clearing before decoding matters when Unpack stops early: the fields it did not reach then
  // read as zero.
  ClearPage(*rsp);
  const int decoded = rsp->Unpack(pMsg->GetData(), pMsg->GetLength());
  if (decoded != 0)
    LM_LOG(NOVA::LOG_ERROR, kRankListTag, "rank list reply %d of %d bytes does not decode: %d", pMsgHead->shMsgID,
           static_cast<int>(pMsg->GetLength()), decoded);
  onRspFetchRankInfo(*rsp);
}

void CBehaviorRankList::onRspFetchRankInfo(const MRNewKRLRank::CResponseFetchRankInfo& rsp) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  const NOVA::LoginResult* account = facade != nullptr ? facade->GetAccountInfo() : nullptr;
  // This check comes before the record is touched, so a page for another account leaves the stored
  // page as it was and posts no failure event. The same happens when the service or the account
  // information is absent. A reply that broke off before its uin carries 0 there and is dropped
  // too, unless the account's own uin is 0.
  if (account == nullptr || rsp.dwM_uiUin != account->dwUin) return;

  MRNewKRLRank::CResponseFetchRankInfo& page = Record();
  // The record is rewritten before the result and the rank kind are examined. A reply with a
  // non-zero result, or of a kind without a list, therefore replaces the previous page as well.
  ClearPage(page);
  CopyPage(rsp, page);
  if (rsp.nM_shResultID != 0) {
    PostFail(rsp.nM_shResultID, rsp.iM_iRankID);
    return;
  }
  // Other rank kinds stop here: their page stays readable through PageRecord, but no sink is
  // called even if one is registered under that id.
  switch (rsp.iM_iRankID) {
    case kCompetitiveScoreRank:
    case kWinRoundRank:
    case kCompetitiveScoreGlobeRank: break;
    default: return;
  }
  const auto sink = Sinks().find(rsp.iM_iRankID);
  if (sink == Sinks().end() || sink->second == nullptr) return;
  // The data goes in before the follow-up call, which may depend on it. The pointer leads to the
  // shared record, which the next reply for this account overwrites, so a sink that needs the page
  // longer has to copy it.
  sink->second->rspData(nullptr, &page);
  sink->second->onPageReceived();
}

// One sink per rank kind: a second registration replaces the first, and removing a kind that was
// never registered does nothing.
void CBehaviorRankList::SetPageSink(int nRankId, IRankListPageSink* pSink) {
  if (pSink != nullptr) {
    Sinks()[nRankId] = pSink;
  } else {
    Sinks().erase(nRankId);
  }
}

// The sinks stay registered and only their contents go. The page record is not cleared either.
void CBehaviorRankList::ClearLists() {
  for (int rankId : {kWinRoundRank, kCompetitiveScoreRank, kCompetitiveScoreGlobeRank}) {
    const auto sink = Sinks().find(rankId);
    if (sink != Sinks().end() && sink->second != nullptr) sink->second->clearList();
  }
}

const MRNewKRLRank::CResponseFetchRankInfo& CBehaviorRankList::PageRecord() { return Record(); }

}  // namespace NLogic

// NLogic::CBehaviorRankList receives the pages of the lobby's rank lists (message 16013; the
// lists send the requests themselves), keeps the last accepted page in one record for the life
// of the program and hands it to the list of its rank kind. A page that failed becomes
// LM_EV_UI_RANK_INFO_RSP_FAIL; a page for another account is dropped.
#pragma once

#include "framework/Logic/Behavior.h"

namespace MRNewKRLRank {
struct CResponseFetchRankInfo;
}  // namespace MRNewKRLRank

namespace NLogic {

// The side of a paged rank list that takes a received page: the page itself (with no request
// of its own, since the page may answer any of them), then the list's follow-up on it.
class IRankListPageSink {
public:
  virtual void rspData(const void* pRequest, const MRNewKRLRank::CResponseFetchRankInfo* pPage) = 0;
  virtual void onPageReceived() = 0;
  // The list's data is stale (the player's tier changed): it empties what it holds.
  virtual void clearList() {}

protected:
  ~IRankListPageSink() = default;
};

class CBehaviorRankList : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorRankList";
  static constexpr int kFetchMsgId = 16013;
  // The rank kinds that have a list of their own.
  static constexpr int kCompetitiveScoreRank = 26006;
  static constexpr int kWinRoundRank = 26004;
  static constexpr int kCompetitiveScoreGlobeRank = 26019;
  // Room of the page record's reserved bytes.
  static constexpr int kReservedRoom = 64;

  // Registers the reply id with the message registry and subscribes it at the SDK.
  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  void onRspFetchRankInfo(const MRNewKRLRank::CResponseFetchRankInfo& rsp);

  // The lists register here under their rank kind (not owned; null removes one).
  static void SetPageSink(int nRankId, IRankListPageSink* pSink);
  // Empties the winning-round, competitive-score and global competitive-score lists.
  static void ClearLists();
  // The last accepted page, zero-filled until the first one.
  static const MRNewKRLRank::CResponseFetchRankInfo& PageRecord();
};

}  // namespace NLogic

// The lobby's paged rank lists: the ranked-play score list, the global ranked-play score list
// and the winning-rounds list. Each manager keeps a window of loaded entries keyed by view index
// (rank minus the list's first rank), asks the rank server (message 16013) for one segment at a
// time, asks for the neighbouring segment when the visible rows come near the window's edge,
// refuses to repeat a request within one second, caps the window while it keeps data, and
// announces every merged reply with its list's local event. The pages come back through
// CBehaviorRankList, with which each manager registers as the page sink of its rank id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Data/Sub/PlayerRankInfo.h"
#include "Data/Sub/WinRoundListViewData.h"
#include "GameLogic/Logic/BehaviorRankList.h"

namespace MRNewKRLRank {
struct RankDetail;
}  // namespace MRNewKRLRank

namespace NLogic {

class ListViewDataManagerBase : public IRankListPageSink {
public:
  using EntryList = std::vector<std::unique_ptr<ListViewDataBase>>;
  using Page = MRNewKRLRank::CResponseFetchRankInfo;
  // Most entries one reply can carry.
  static constexpr int kMaxPageEntries = 60;
  // Rows from the window's edge within which scrolling asks for the next segment.
  static constexpr int kEdgeRows = 30;
  // A repeated request waits this long.
  static constexpr uint64_t kRepeatMs = 1000;

  ListViewDataManagerBase() = default;
  virtual ~ListViewDataManagerBase();
  ListViewDataManagerBase(const ListViewDataManagerBase&) = delete;
  ListViewDataManagerBase& operator=(const ListViewDataManagerBase&) = delete;

  // Sends one segment request; the send's result, 0 when it went. The base sends nothing (-1).
  virtual int sendReq(int32_t nStartIdx, int32_t nNum);
  // Converts a reply into new entries and updates the total, the own view index and the own
  // entry. The base converts nothing.
  virtual void parseRspData(const Page& page, EntryList& out);
  // After a reply was merged: the hook (1, 0) for the messenger login kind.
  virtual void afterRspData();
  virtual void extraRspHook(int nValue1, int nValue2);
  // clearListData, then the request bookkeeping back to its start.
  virtual void resetData();

  void setListParam(int32_t nNum, int32_t nStartIdx, bool bKeepData, uint32_t nMaxKeepNum);
  // The first segment: around the own rank (start -1) or from the first rank.
  bool reqData(bool bIncludeSelf);
  // The names the list adapters use.
  bool reqDataFromBegin(bool bIncludeSelf) { return reqData(bIncludeSelf); }
  void setReqParam(int32_t nNum, int32_t nStartIdx, bool bKeepData, uint32_t nMaxKeepNum) {
    setListParam(nNum, nStartIdx, bKeepData, nMaxKeepNum);
  }
  bool reqDataHandle(int32_t nStartIdx, int32_t nNum, bool bIncludeSelf);
  bool reqPreSegmentData(int32_t nTopViewIndex);
  bool reqNextSegmentData(int32_t nBottomViewIndex);
  // Merges one reply (a non-zero result keeps the window) and posts the list's event.
  void rspData(int nResult, const Page& page);
  void clearListData();

  ListViewDataBase* getItemData(int32_t nViewIndex) const;
  // The entries of view indexes first .. first + count - 1 into `out` (same keys, not owned).
  // False, with `out` emptied, when an index inside 0 .. total - 1 is not loaded.
  bool getItemsInRange(int32_t nFirst, int32_t nCount, std::map<int32_t, ListViewDataBase*>& out) const;
  CPlayerRankInfo* findItemByUin(uint32_t uin) const;
  int32_t getViewIndexByUin(uint32_t uin) const;
  CPlayerRankInfo* getRankInfoByUin(uint32_t uin) const { return findItemByUin(uin); }

  size_t getItemCount() const { return m_mapListViewData.size(); }
  int32_t getDataTotalNum() const { return m_nDataTotalNum; }
  int32_t getMinViewIndex() const { return m_nMinViewIndex; }
  int32_t getMaxViewIndex() const { return m_nMaxViewIndex; }
  int32_t getSelfViewIndex() const { return m_nSelfViewIndex; }
  int32_t getStartIdx() const { return m_nStartIdx; }
  int32_t getSegmentNum() const { return m_nSegmentNum; }
  int getRspEventID() const { return m_nRspEventID; }

  // The page sink: the rank-list behaviour hands over accepted pages here.
  void rspData(const void* pRequest, const Page* pPage) override;
  void onPageReceived() override { afterRspData(); }
  void clearList() override { resetData(); }

protected:
  // Builds and sends 16013 for this list's rank and command ids.
  int sendFetchRequest(int32_t nRankId, int32_t nCmdId, int32_t nStartIdx, int32_t nNum);
  // Entries a reply may convert: the ranks it spans, bounded by the entries it carries.
  static int32_t pageEntryCount(const Page& page);
  // Takes the list's total and the own view index of a reply; returns its entry count.
  int32_t takePageTotals(const Page& page);
  // The entry's account, rank and place in this list.
  void placeEntry(CPlayerRankInfo& info, const MRNewKRLRank::RankDetail& detail) const;

  std::map<int32_t, std::unique_ptr<ListViewDataBase>> m_mapListViewData;
  int32_t m_nStartIdx = 0;
  int32_t m_nDataTotalNum = 0;
  bool m_bKeepData = false;
  uint32_t m_nMaxKeepNum = 0;
  uint64_t m_unLastReqTime = 0;
  int32_t m_nLastReqStartIdx = -2;
  int32_t m_nLastPreReqIdx = -1;
  int32_t m_nLastNextReqIdx = -1;
  int32_t m_nSegmentNum = 0;
  int32_t m_nMinViewIndex = INT32_MAX;
  int32_t m_nMaxViewIndex = INT32_MIN;
  int32_t m_nSelfViewIndex = -1;
  int m_nRspEventID = 0;

private:
  void insertEntry(std::unique_ptr<ListViewDataBase> entry);
  void updateViewBounds();
  // Whether a repeat of the last edge request of that start may go now.
  bool repeatAllowed(int32_t nStart, int32_t nLastStart) const;
};

// The ranked-play score list (rank 26006, command 6, event 100457) and, through the subclass
// below, the global one.
class CompetitiveScoreRankDataMgr : public ListViewDataManagerBase {
public:
  static CompetitiveScoreRankDataMgr* getInstance();
  ~CompetitiveScoreRankDataMgr() override;

  int sendReq(int32_t nStartIdx, int32_t nNum) override;
  void parseRspData(const Page& page, EntryList& out) override;

  // Registers this list with the rank-list behaviour (done when it is made).
  void attachPageSink();
  const CPlayerRankInfo& getSelfInfo() const { return m_stSelfInfo; }
  // The fourth to sixth reserved integers of the last reply that carried them.
  int32_t getReservedValue(int n) const { return n >= 0 && n < 3 ? m_aiReserved[n] : 0; }

protected:
  CompetitiveScoreRankDataMgr(int32_t nRankId, int32_t nCmdId, int nEventId, bool bCutFaceUrl);

private:
  CompetitiveScoreRankDataMgr();

  int32_t m_nRankId;
  int32_t m_nCmdId;
  bool m_bCutFaceUrl;
  CPlayerRankInfo m_stSelfInfo;
  int32_t m_aiReserved[3] = {};
};

// The global ranked-play score list (rank 26019, command 7, event 100625); its face URLs end at
// their first zero byte.
class CompetitiveScoreGlobeRankDataMgr : public CompetitiveScoreRankDataMgr {
public:
  static CompetitiveScoreGlobeRankDataMgr* getInstance();

private:
  CompetitiveScoreGlobeRankDataMgr();
};

// The winning-rounds list (rank 26004, command 3, event 100482).
class WinRoundRankDataMgr : public ListViewDataManagerBase {
public:
  static WinRoundRankDataMgr* getInstance();
  ~WinRoundRankDataMgr() override;

  int sendReq(int32_t nStartIdx, int32_t nNum) override;
  void parseRspData(const Page& page, EntryList& out) override;

  void attachPageSink();
  const WinRoundListViewData& getSelfInfo() const { return m_stSelfInfo; }

private:
  WinRoundRankDataMgr();

  WinRoundListViewData m_stSelfInfo;
};

}  // namespace NLogic

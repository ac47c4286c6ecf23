// The paged rank lists: requests with their throttles, the merge of replies into the window,
// and the conversion of the rank server's entries for each list.
#include "GameLogic/Logic/RankListDataManager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/Clock.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Keeps a window of rank rows keyed by view index and fills it page by page. A request runs from
// reqData or a scroll call through reqDataHandle, which throttles repeats, to the list's own
// sendReq. A reply enters at rspData, where the list's parseRspData turns server entries into
// rows, insertEntry merges them, updateViewBounds measures the window again and the list's event
// is posted. The two scroll calls depend on those bounds and on the total taken from the last
// page. View index is rank minus the list's start index, so setListParam has to come before the
// first request.
constexpr const char* kRankDataTag = "GAME";
constexpr uint16_t kFetchMsgId = 16013;
constexpr uint8_t kLogicService = 160;
constexpr int kFetchTimeoutMs = 8000;
constexpr int kMessengerLoginType = 2;
// Room of the request's session strings: longer strings go empty.
constexpr size_t kMaxAccessToken = 255;
constexpr size_t kMaxOpenId = 39;
constexpr size_t kMaxSkey = 255;

// Copies a whole string into its field when it fits the limit; returns the length sent.
template <size_t N>
int16_t FitWhole(const std::string& text, size_t limit, char (&field)[N]) {
  // Text that is too long is dropped whole, because a cut token would be useless to the server.
  // The field is then left alone and 0 is returned. No terminator is written, so the returned
  // length alone marks the end of the text.
  static_assert(N > 0, "field");
  if (text.empty() || text.size() > limit || text.size() > N) return 0;
  std::memcpy(field, text.data(), text.size());
  return static_cast<int16_t>(text.size());
}

// A counted byte field as text, the count cut to the field.
template <size_t N>
std::string RankFieldText(const char (&field)[N], int16_t length) {
  // The length comes from the reply, so it is clamped before use: a negative one gives an empty
  // string and one above N reads N bytes. Zero bytes inside the counted part stay in the text.
  const size_t n = static_cast<size_t>(std::clamp<int>(length, 0, static_cast<int>(N)));
  return std::string(field, n);
}

// Builds the value byte by byte, so neither host byte order nor alignment matters: bytes 01 02 00
// 00 give 1 + 2 * 256 = 513. The shifts are done unsigned because shifting into the sign bit of an
// int is to be avoided.
int32_t LittleEndian32(const uint8_t* bytes) {
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                              (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

// Reserved integer k of a reply; only asked for within its reserved length.
int32_t ReservedInt(const MRNewKRLRank::CResponseFetchRankInfo& page, int k) {
  // Integer k occupies bytes 4k to 4k + 3, so callers check for 12 bytes before reading integers 0
  // to 2 and for 24 before reading 3 to 5.
  return LittleEndian32(reinterpret_cast<const uint8_t*>(page.szM_abReserved) + 4 * k);
}

// The length the reply states, held between 0 and the size of the field, so that the callers'
// length checks also keep ReservedInt inside the array.
int ReservedLength(const MRNewKRLRank::CResponseFetchRankInfo& page) {
  return std::clamp<int>(page.nM_shReservedLen, 0, static_cast<int>(sizeof page.szM_abReserved));
}

// Keeps the low 16 bits and extends their sign: 65535 becomes -1 and 70000 becomes 4464.
int32_t LowSigned16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

// Gives 0 while there is no data manager. SelfPlayer is null in that same case, so parseRspData,
// which tests both, does not take a row with number 0 for the own one.
uint32_t OwnUin() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data != nullptr ? data->getLoginInfoData()->m_uUin : 0;
}

LMPlayerData* SelfPlayer() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data != nullptr ? data->GetSelfPlayer() : nullptr;
}

// The own entry's player fields, from the own seat record.
void FillSelfFromPlayer(CPlayerRankInfo& self) {
  // Without an own seat record the entry keeps what an earlier reply left in it.
  const LMPlayerData* player = SelfPlayer();
  if (player == nullptr) return;
  self.dwUin = player->m_uUin;
  self.nPlayerLvl = static_cast<int16_t>(LowSigned16(player->m_nLevel));
  self.iAvatarID = player->GetAvatarID();
  self.nAvatarLvl = static_cast<int16_t>(LowSigned16(player->m_iAvatarLevel));
  self.nPingoVip = player->m_nPingoVip;
  self.chGameVip = player->m_chGameVip;
  self.chGameYearVip = player->m_chYearGameVip;
  self.chGameSuperVip = player->m_chSuperGameVip;
  self.chGameVipLvl = player->m_chGameVipLvl;
  // Read with the same byte order as the ident bytes of a server row, so the own entry and the
  // listed rows carry their flags in one layout.
  self.dwVipFlags = LittleEndian32(player->m_acLoginExtra);
  self.strFaceUrl = player->GetPlayerHeadUrl();
  self.strNickName = player->GetNickname();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  self.strOpenid = facade != nullptr ? facade->getOpenId() : std::string();
  // Only slot 0 is filled from the seat record; the score lists take slots 1 to 3 from the reply's
  // reserved integers.
  self.aiDetail[0] = player->GetHeadFrameItemID();
}

// View indexes and request starts are computed in 64 bits and brought back through this, so
// extreme values stop at the int32 limits instead of wrapping.
int64_t Clamp32(int64_t value) { return std::clamp<int64_t>(value, INT32_MIN, INT32_MAX); }

}  // namespace

// ---- the window ----

ListViewDataManagerBase::~ListViewDataManagerBase() = default;

// The base has no server list to ask. Its nonzero answer counts as a failed send in reqDataHandle,
// so no throttle state changes until a derived list overrides this.
int ListViewDataManagerBase::sendReq(int32_t nStartIdx, int32_t nNum) {
  (void)nStartIdx, (void)nNum;
  return -1;
}

void ListViewDataManagerBase::parseRspData(const Page& page, EntryList& out) { (void)page, (void)out; }

void ListViewDataManagerBase::afterRspData() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  if (data != nullptr && data->getLoginInfoData()->getLoginType() == kMessengerLoginType) extraRspHook(1, 0);
}

void ListViewDataManagerBase::extraRspHook(int nValue1, int nValue2) { (void)nValue1, (void)nValue2; }

// Forgets the throttle along with the rows. The last start becomes -2 because -1 is what a request
// including the own entry records; with -1 here, such a request could be held back right after a
// reset.
void ListViewDataManagerBase::resetData() {
  clearListData();
  m_nLastReqStartIdx = -2;
  m_nLastPreReqIdx = -1;
  m_nLastNextReqIdx = -1;
  m_unLastReqTime = 0;
}

// Only stores the values. Rows already held keep view indexes computed from the earlier start
// index, so a change of nStartIdx belongs together with clearing the list.
void ListViewDataManagerBase::setListParam(int32_t nNum, int32_t nStartIdx, bool bKeepData, uint32_t nMaxKeepNum) {
  m_nSegmentNum = nNum;
  m_nStartIdx = nStartIdx;
  m_bKeepData = bKeepData;
  m_nMaxKeepNum = nMaxKeepNum;
}

bool ListViewDataManagerBase::reqData(bool bIncludeSelf) {
  return reqDataHandle(m_nStartIdx, m_nSegmentNum, bIncludeSelf);
}

bool ListViewDataManagerBase::reqDataHandle(int32_t nStartIdx, int32_t nNum, bool bIncludeSelf) {
  const uint64_t now = lm::MonotonicMs();
  LM_LOG(NOVA::LOG_INFO, kRankDataTag, "unCurTime - m_unLastReqTime=%d", static_cast<int>(now - m_unLastReqTime));
  // A start of -1 stands for a page including the own entry; the caller's nStartIdx is then
  // ignored, both in the request and in the throttle.
  const int32_t start = bIncludeSelf ? -1 : nStartIdx;
  bool bSendReq = false;
  // Only a repeat of the same start within kRepeatMs is held back; a different start goes at once.
  // The clock is monotonic, so a change of the system time does not disturb the difference.
  if (now - m_unLastReqTime >= kRepeatMs || start != m_nLastReqStartIdx) {
    // A request that did not go leaves the throttle as it was, so that its retry may go at once.
    const int result = sendReq(start, nNum);
    if (result == 0) {
      m_unLastReqTime = now;
      m_nLastReqStartIdx = start;
      bSendReq = true;
    } else {
      LM_LOG(NOVA::LOG_ERROR, kRankDataTag, "reqDataHandle send failed:%d", result);
    }
  }
  LM_LOG(NOVA::LOG_EVENT, kRankDataTag, "reqDataHandle nStartIdx:%d, nNum:%d, bIncludeSelf:%d, bSendReq:%d", start,
         nNum, bIncludeSelf ? 1 : 0, bSendReq ? 1 : 0);
  return bSendReq;
}

// Throttles each scroll direction by its own last start. reqDataHandle remembers just one start,
// so upward and downward requests taking turns would slip past its check. The time is shared: it
// is that of the last request sent in whichever direction.
bool ListViewDataManagerBase::repeatAllowed(int32_t nStart, int32_t nLastStart) const {
  if (nStart != nLastStart) return true;
  const uint64_t now = lm::MonotonicMs();
  LM_LOG(NOVA::LOG_INFO, kRankDataTag, "unCurTime - m_unLastReqTime=%d", static_cast<int>(now - m_unLastReqTime));
  return now - m_unLastReqTime >= kRepeatMs;
}

bool ListViewDataManagerBase::reqPreSegmentData(int32_t nTopViewIndex) {
  // View index 0 is the top of the list, so a window that reaches it has nothing before it.
  if (m_nMinViewIndex <= 0) {
    LM_LOG(NOVA::LOG_DEBUG, kRankDataTag, "m_nMinViewIndex<=0, no more pre segment data need req");
    return false;
  }
  bool bSendReq = false;
  // Computed in 64 bits because the bounds of an empty window are the int32 limits, and
  // subtracting from those could overflow.
  const int64_t rowsAfterStart = int64_t{nTopViewIndex} - m_nMinViewIndex;
  if (nTopViewIndex < m_nMinViewIndex || rowsAfterStart < kEdgeRows) {
    // Goes back one segment from the first row held, but not before the list's start. With start
    // index 1 and segments of 20, a window beginning at row 40 asks from 1 + 40 - 20 = 21; one
    // beginning at row 10 would give -9 and asks from 1.
    const auto start = static_cast<int32_t>(
        Clamp32(std::max<int64_t>(int64_t{m_nStartIdx} + m_nMinViewIndex - m_nSegmentNum, m_nStartIdx)));
    if (repeatAllowed(start, m_nLastPreReqIdx)) {
      bSendReq = reqDataHandle(start, m_nSegmentNum, false);
      // Only a request that went out is remembered, so a failed one may be tried again on the next
      // scroll.
      if (bSendReq) m_nLastPreReqIdx = start;
    }
  }
  LM_LOG(NOVA::LOG_DEBUG, kRankDataTag, "reqPreSegmentData bSendReq:%d", bSendReq ? 1 : 0);
  return bSendReq;
}

bool ListViewDataManagerBase::reqNextSegmentData(int32_t nBottomViewIndex) {
  // The last row has view index total - 1. An empty window has INT32_MIN as its maximum and
  // therefore passes this test even while the total is 0, which lets the first page be fetched
  // from here.
  if (int64_t{m_nMaxViewIndex} >= int64_t{m_nDataTotalNum} - 1) {
    LM_LOG(NOVA::LOG_DEBUG, kRankDataTag, "m_nMaxViewIndex>=m_nDataTotalNum - 1, no more next segment data need req");
    return false;
  }
  bool bSendReq = false;
  const int64_t rowsBeforeEnd = int64_t{m_nMaxViewIndex} - nBottomViewIndex;
  if (nBottomViewIndex > m_nMaxViewIndex || rowsBeforeEnd < kEdgeRows) {
    // Asks from the row after the last one held, turned back into a server index: with start index
    // 1 and rows up to 19, that is 19 + 1 + 1 = 21. For an empty window the sum is far below zero
    // and the maximum makes it m_nStartIdx, the first page.
    const auto start =
        static_cast<int32_t>(Clamp32(std::max<int64_t>(int64_t{m_nMaxViewIndex} + 1 + m_nStartIdx, m_nStartIdx)));
    if (repeatAllowed(start, m_nLastNextReqIdx)) {
      bSendReq = reqDataHandle(start, m_nSegmentNum, false);
      if (bSendReq) m_nLastNextReqIdx = start;
    }
  }
  LM_LOG(NOVA::LOG_DEBUG, kRankDataTag, "reqNextSegmentData bSendReq:%d", bSendReq ? 1 : 0);
  return bSendReq;
}

void ListViewDataManagerBase::rspData(const void* pRequest, const Page* pPage) {
  (void)pRequest;
  // A reply without a page is dropped here: the window stays as it is and no event is posted.
  if (pPage != nullptr) rspData(pPage->nM_shResultID, *pPage);
}

void ListViewDataManagerBase::rspData(int nResult, const Page& page) {
  const int32_t lastTotal = m_nDataTotalNum;
  LM_LOG(NOVA::LOG_DEBUG, kRankDataTag, "nLastTimeTotalNum=%d", lastTotal);
  // A failed reply changes neither rows nor totals, but its result still goes out with the event
  // below, so the listener has to look at nResult.
  if (nResult == 0) {
    EntryList entries;
    // Also updates the total and the own view index through takePageTotals, even when the page
    // carries no entries.
    parseRspData(page, entries);
    LM_LOG(NOVA::LOG_DEBUG, kRankDataTag, "ListViewDataManagerBase::rspData, datasize:%d",
           static_cast<int>(entries.size()));
    if (!entries.empty()) {
      // Without m_bKeepData the window holds just the latest page. The clearing waits for a page
      // with entries, so an empty page leaves the shown rows in place.
      if (!m_bKeepData) m_mapListViewData.clear();
      for (auto& entry : entries) {
        if (entry) insertEntry(std::move(entry));
      }
    }
    // Has to follow the merge, since inserting may also have evicted rows at the other end.
    updateViewBounds();
  }
  LM_LOG(NOVA::LOG_DEBUG, kRankDataTag, "m_nDataTotalNum=%d", m_nDataTotalNum);
  if (lastTotal != m_nDataTotalNum) LM_LOG(NOVA::LOG_DEBUG, kRankDataTag, "nLastTimeTotalNum!=m_nDataTotalNum");
  LMFramework::LMEventParamBase param;
  param.nResult = nResult;
  CEventManager::GetInstancePtr()->PostEvent(m_nRspEventID, &param);
}

void ListViewDataManagerBase::insertEntry(std::unique_ptr<ListViewDataBase> entry) {
  const int32_t v = entry->nViewIndex;
  // Tested before the insertion, so the window grows to m_nMaxKeepNum + 1 rows before the first
  // eviction. The size being above an unsigned limit also means the map is not empty, which begin
  // and rbegin need.
  if (m_bKeepData && m_mapListViewData.size() > m_nMaxKeepNum) {
    const int32_t first = m_mapListViewData.begin()->first;
    const int32_t last = m_mapListViewData.rbegin()->first;
    LM_LOG(NOVA::LOG_INFO, kRankDataTag, "ori m_mapListViewData first viewidx:%d, end viewidx:%d", first, last);
    // The row farthest from the new one goes, so the window slides with the scrolling: holding
    // rows 0 to 100 with a limit of 100, row 101 pushes out row 0. A row between the two ends
    // evicts nothing.
    if (v < first) {
      LM_LOG(NOVA::LOG_INFO, kRankDataTag, "erase first viewidx:%d", last);
      m_mapListViewData.erase(last);
    } else if (v > last) {
      LM_LOG(NOVA::LOG_INFO, kRankDataTag, "erase end viewidx:%d", first);
      m_mapListViewData.erase(first);
    }
    LM_LOG(NOVA::LOG_INFO, kRankDataTag, "new m_mapListViewData first viewidx:%d, end viewidx:%d",
           m_mapListViewData.begin()->first, m_mapListViewData.rbegin()->first);
  }
  // An entry already under v leaves the window and is destroyed.
  m_mapListViewData[v] = std::move(entry);
}

void ListViewDataManagerBase::updateViewBounds() {
  // The starting values are the empty-window state that clearListData also sets; they remain when
  // no row is held, and the scroll calls rely on them.
  m_nMinViewIndex = INT32_MAX;
  m_nMaxViewIndex = INT32_MIN;
  for (const auto& [key, entry] : m_mapListViewData) {
    (void)key;
    if (entry->nViewIndex < m_nMinViewIndex) {
      m_nMinViewIndex = entry->nViewIndex;
      if (m_nMinViewIndex < 0)
        LM_LOG(NOVA::LOG_EVENT, kRankDataTag, "m_nMinViewIndex:%d, pData->nViewIndex:%d", m_nMinViewIndex,
               entry->nViewIndex);
    }
    if (entry->nViewIndex > m_nMaxViewIndex) m_nMaxViewIndex = entry->nViewIndex;
  }
  LM_LOG(NOVA::LOG_DEBUG, kRankDataTag, "m_nMinViewIndex:%d, m_nMaxViewIndex:%d", m_nMinViewIndex, m_nMaxViewIndex);
}

void ListViewDataManagerBase::clearListData() {
  LM_LOG(NOVA::LOG_EVENT, kRankDataTag, "clearListData begin m_mapListViewData size:%d",
         static_cast<int>(m_mapListViewData.size()));
  LM_LOG(NOVA::LOG_EVENT, kRankDataTag, "m_mapListViewData clear");
  m_mapListViewData.clear();
  m_nDataTotalNum = 0;
  m_nMinViewIndex = INT32_MAX;
  m_nMaxViewIndex = INT32_MIN;
  m_nSelfViewIndex = -1;
  LM_LOG(NOVA::LOG_EVENT, kRankDataTag, "clearListData end");
}

// The window keeps ownership: the pointer ends with its row, which a later reply may replace or
// evict and clearListData destroys.
ListViewDataBase* ListViewDataManagerBase::getItemData(int32_t nViewIndex) const {
  const auto it = m_mapListViewData.find(nViewIndex);
  return it == m_mapListViewData.end() ? nullptr : it->second.get();
}

bool ListViewDataManagerBase::getItemsInRange(int32_t nFirst, int32_t nCount,
                                              std::map<int32_t, ListViewDataBase*>& out) const {
  // The end is 64-bit so that a large nFirst plus nCount cannot overflow.
  const int64_t end = int64_t{nFirst} + nCount;
  for (int64_t v = nFirst; v < end; ++v) {
    const auto it = m_mapListViewData.find(static_cast<int32_t>(v));
    if (it != m_mapListViewData.end()) {
      out[static_cast<int32_t>(v)] = it->second.get();
    } else if (v >= 0 && v < m_nDataTotalNum) {
      out.clear();
      return false;
    }
  }
  return true;
}

CPlayerRankInfo* ListViewDataManagerBase::findItemByUin(uint32_t uin) const {
  for (const auto& [key, entry] : m_mapListViewData) {
    (void)key;
    // The map stores base pointers, so the cast passes over entries that are not player rows. The
    // search is linear in view index order and returns the first match.
    auto* info = dynamic_cast<CPlayerRankInfo*>(entry.get());
    if (info != nullptr && info->dwUin == uin) return info;
  }
  return nullptr;
}

// Looks only at the rows held, so -1 can also mean that the player's page is not loaded.
int32_t ListViewDataManagerBase::getViewIndexByUin(uint32_t uin) const {
  const CPlayerRankInfo* info = findItemByUin(uin);
  return info != nullptr ? info->nViewIndex : -1;
}

// Returns how many entries parseRspData may read. Both totals come from the page and are
// overwritten by each successful reply; an own rank of 35 with start index 1 gives own row 34.
int32_t ListViewDataManagerBase::takePageTotals(const Page& page) {
  m_nDataTotalNum = page.iM_iAllFriendsCount;
  m_nSelfViewIndex = static_cast<int32_t>(Clamp32(int64_t{page.iM_iMyRank} - m_nStartIdx));
  return pageEntryCount(page);
}

void ListViewDataManagerBase::placeEntry(CPlayerRankInfo& info, const MRNewKRLRank::RankDetail& detail) const {
  info.dwUin = detail.dwM_uiUin;
  info.nIndex = detail.iM_iRankIndex;
  // The key insertEntry files the row under. Rank 21 with start index 1 lands in row 20, so a page
  // fetched twice replaces its rows instead of doubling them.
  info.nViewIndex = static_cast<int32_t>(Clamp32(int64_t{detail.iM_iRankIndex} - m_nStartIdx));
  info.nListIndex = info.nViewIndex;
}

// Takes the smaller of the rank span and the stated entry count, the latter held to
// kMaxPageEntries, so the parsing loops do not trust a single number from the reply. Ranks 1 to 20
// with 15 entries give 15; an end before the start gives 0.
int32_t ListViewDataManagerBase::pageEntryCount(const Page& page) {
  const int64_t spanned = int64_t{page.iM_iRankingEnd} - page.iM_iRankingStart + 1;
  const int64_t carried = std::clamp<int64_t>(page.iM_iNodeNum, 0, kMaxPageEntries);
  return static_cast<int32_t>(std::max<int64_t>(0, std::min(spanned, carried)));
}

// Shared by the lists, which differ here only in rank and command id. Returns -1 without the game
// service, otherwise the result of the send; reqDataHandle takes 0 as sent. A missing account,
// user or data manager leaves its fields at 0 and does not stop the request.
int ListViewDataManagerBase::sendFetchRequest(int32_t nRankId, int32_t nCmdId, int32_t nStartIdx, int32_t nNum) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return -1;
  auto req = std::make_unique<MRNewKRLRank::CRequestFetchRankInfo>();
  const NOVA::LoginResult* account = facade->GetAccountInfo();
  const NOVA::UserInfo* user = facade->GetUserInfo();
  req->nM_shTransparentLen = 0;
  req->dwM_uiUin = account != nullptr ? account->dwUin : 0;
  req->iM_iAccountType = account != nullptr ? account->nAccountType : 0;
  req->iM_iClientType = user != nullptr ? static_cast<int32_t>(user->dwClientType) : 0;
  LMDataManager* data = LMDataManager::GetInstancePtr();
  req->iM_iGameID = data != nullptr ? data->getOuterGameData()->m_nGameID : 0;
  req->nM_shAccessLen = FitWhole(facade->getOpenKey(), kMaxAccessToken, req->szM_abAccessToken);
  req->nM_shOpenIDLen = FitWhole(facade->getOpenId(), kMaxOpenId, req->szM_abOpenID);
  req->nM_shSkeyLen = account != nullptr ? FitWhole(account->strAccountTexts[6], kMaxSkey, req->szM_abSkey) : 0;
  req->iM_iRankID = nRankId;
  req->iM_iCmdID = nCmdId;
  req->iM_iStartIndex = nStartIdx;
  req->iM_iShowNum = nNum;
  req->iM_iReserver = 0;
  return facade->SendMsgPara(kFetchMsgId, 0, 0, kLogicService, req.get(), kFetchTimeoutMs, nullptr);
}

// ---- the ranked-play score lists ----

CompetitiveScoreRankDataMgr::CompetitiveScoreRankDataMgr()
    : CompetitiveScoreRankDataMgr(CBehaviorRankList::kCompetitiveScoreRank, 6, LM_EV_UI_COMPETITIVE_RANK_LIST_DATA_RSP,
                                  false) {}

CompetitiveScoreRankDataMgr::CompetitiveScoreRankDataMgr(int32_t nRankId, int32_t nCmdId, int nEventId,
                                                         bool bCutFaceUrl)
    : m_nRankId(nRankId), m_nCmdId(nCmdId), m_bCutFaceUrl(bCutFaceUrl) {
  m_nRspEventID = nEventId;
  // Registered under m_nRankId, which is set by now, so the score list and the global one each
  // have a sink of their own.
  attachPageSink();
}

// Takes the sink back, so that no pointer to a destroyed manager stays registered under this rank
// id.
CompetitiveScoreRankDataMgr::~CompetitiveScoreRankDataMgr() { CBehaviorRankList::SetPageSink(m_nRankId, nullptr); }

CompetitiveScoreRankDataMgr* CompetitiveScoreRankDataMgr::getInstance() {
  // Built on the first call, and the constructor attaches the sink, so this list has no sink
  // registered before someone asks for the instance.
  static CompetitiveScoreRankDataMgr instance;
  return &instance;
}

void CompetitiveScoreRankDataMgr::attachPageSink() { CBehaviorRankList::SetPageSink(m_nRankId, this); }

int CompetitiveScoreRankDataMgr::sendReq(int32_t nStartIdx, int32_t nNum) {
  return sendFetchRequest(m_nRankId, m_nCmdId, nStartIdx, nNum);
}

void CompetitiveScoreRankDataMgr::parseRspData(const Page& page, EntryList& out) {
  const int32_t count = takePageTotals(page);
  const uint32_t ownUin = OwnUin();
  const LMPlayerData* self = SelfPlayer();
  for (int32_t i = 0; i < count; ++i) {
    const MRNewKRLRank::RankInfo& node = page.astM_astRankInfo[i];
    const MRNewKRLRank::RankDetail& detail = node.stM_stRankDetail;
    const int32_t* values = node.stM_stPlugDetail.m_aiDetail;
    auto info = std::make_unique<CPlayerRankInfo>();
    placeEntry(*info, detail);
    info->dwCompetitionScore = static_cast<uint32_t>(detail.iM_iValue);
    info->strNickName = RankFieldText(detail.stM_stExData.szM_abNick, detail.stM_stExData.nM_shNickLen);
    std::string face = RankFieldText(detail.stM_stExData.szM_abAlbumURL, detail.stM_stExData.nM_shAlbumURLLen);
    // The counted text may carry zero bytes, and this keeps what stands before the first. Without
    // one, find returns npos and the whole text stays.
    if (m_bCutFaceUrl) face = face.substr(0, face.find('\0'));
    info->strFaceUrl = face;
    info->strOpenid = RankFieldText(detail.szM_abOpenID, detail.nM_shOpenIDLen);
    info->nPlayerLvl = static_cast<int16_t>(LowSigned16(values[0]));
    // Slot 0 keeps all 32 bits, as it does in the own entry, where it holds an item id. The loop
    // below cuts the other slots to signed 16 bits, taking slot k from value k + 1 because value 0
    // was the level.
    info->aiDetail[0] = values[1];
    for (int k = 1; k < CPlayerRankInfo::kDetailCount; ++k) info->aiDetail[k] = LowSigned16(values[k + 1]);
    const uint8_t* ident = detail.stM_stExData.szM_abIdent;
    info->dwVipFlags = LittleEndian32(ident);
    // Bit 0x02 is tested first and wins, so a byte with both bits set, 0x82, gives 2.
    info->nPingoVip = (ident[0] & 0x02) != 0 ? 2 : (ident[0] & 0x80) != 0 ? 1 : 0;
    // The own seat record can raise the own row to 2, but it does not lower what the reply says.
    if (info->dwUin == ownUin && self != nullptr && self->m_nPingoVip == 2) info->nPingoVip = 2;
    LM_LOG(NOVA::LOG_EVENT, kRankDataTag, "###uin:%u, abIdent:%d", info->dwUin, info->dwVipFlags);
    out.push_back(std::move(info));
  }

  // Runs on every parsed page, so the own entry follows the seat record even when the page does
  // not list the player.
  FillSelfFromPlayer(m_stSelfInfo);
  const int reserved = ReservedLength(page);
  // Each group is taken only when the reply is long enough for all of it: 12 bytes cover integers
  // 0 to 2, 24 bytes also 3 to 5. With a shorter reply the earlier values stay.
  if (reserved >= 12) {
    for (int k = 0; k < 3; ++k) m_stSelfInfo.aiDetail[k + 1] = ReservedInt(page, k);
  }
  m_stSelfInfo.nIndex = page.iM_iMyRank;
  if (reserved >= 24) {
    for (int k = 0; k < 3; ++k) m_aiReserved[k] = ReservedInt(page, k + 3);
  }
}

// Reuses the sending and parsing of the score list; only the ids, the event and the cutting of the
// face address differ.
CompetitiveScoreGlobeRankDataMgr::CompetitiveScoreGlobeRankDataMgr()
    : CompetitiveScoreRankDataMgr(CBehaviorRankList::kCompetitiveScoreGlobeRank, 7,
                                  LM_EV_UI_COMPETITIVE_GLOBAL_RANK_LIST_DATA_RSP, true) {}

CompetitiveScoreGlobeRankDataMgr* CompetitiveScoreGlobeRankDataMgr::getInstance() {
  static CompetitiveScoreGlobeRankDataMgr instance;
  return &instance;
}

// ---- the winning-rounds list ----

WinRoundRankDataMgr::WinRoundRankDataMgr() {
  m_nRspEventID = LM_EV_UI_WIN_ROUND_RANK_LIST_DATA_RSP;
  attachPageSink();
}

// Clears the sink registered by the constructor, for the same reason as in the score lists.
WinRoundRankDataMgr::~WinRoundRankDataMgr() {
  CBehaviorRankList::SetPageSink(CBehaviorRankList::kWinRoundRank, nullptr);
}

WinRoundRankDataMgr* WinRoundRankDataMgr::getInstance() {
  static WinRoundRankDataMgr instance;
  return &instance;
}

void WinRoundRankDataMgr::attachPageSink() { CBehaviorRankList::SetPageSink(CBehaviorRankList::kWinRoundRank, this); }

int WinRoundRankDataMgr::sendReq(int32_t nStartIdx, int32_t nNum) {
  return sendFetchRequest(CBehaviorRankList::kWinRoundRank, 3, nStartIdx, nNum);
}

void WinRoundRankDataMgr::parseRspData(const Page& page, EntryList& out) {
  const int32_t count = takePageTotals(page);
  for (int32_t i = 0; i < count; ++i) {
    const MRNewKRLRank::RankInfo& node = page.astM_astRankInfo[i];
    const MRNewKRLRank::RankDetail& detail = node.stM_stRankDetail;
    const int32_t* values = node.stM_stPlugDetail.m_aiDetail;
    auto info = std::make_unique<WinRoundListViewData>();
    placeEntry(*info, detail);
    info->strFaceUrl = RankFieldText(detail.stM_stExData.szM_abAlbumURL, detail.stM_stExData.nM_shAlbumURLLen);
    info->strNickName = RankFieldText(detail.stM_stExData.szM_abNick, detail.stM_stExData.nM_shNickLen);
    info->nWinRoundNum = detail.iM_iValue;
    info->nWinStreakNum = values[0];
    info->nWinRoundNumB = values[1];
    info->nWinStreakNumB = values[2];
    const uint8_t* ident = detail.stM_stExData.szM_abIdent;
    info->dwVipFlags = LittleEndian32(ident);
    info->nPingoVip = 0;
    // The two tests run in rising order, so a row with both bits set ends with 2.
    if ((ident[0] & 0x80) != 0) info->nPingoVip = 1;
    if ((ident[1] & 0x02) != 0) info->nPingoVip = 2;
    info->chGameVip = (ident[1] & 0x40) != 0 ? 1 : 0;
    info->chGameYearVip = (ident[1] & 0x80) != 0 ? 1 : 0;
    // Byte 2 packs two values: bit 0 is this flag and the next four bits are the level. 0x0B gives
    // flag 1 and level 5.
    info->chGameSuperVip = (ident[2] & 0x01) != 0 ? 1 : 0;
    info->chGameVipLvl = static_cast<int8_t>((ident[2] >> 1) & 15);
    // 0 when the row has winning rounds; otherwise value 4 chooses between 1 and 2. The own entry
    // below follows the same rule with reserved integers 0 and 5.
    info->nShowPair = info->nWinRoundNum > 0 ? 0 : values[4] == 1 ? 1 : 2;
    LM_LOG(NOVA::LOG_INFO, kRankDataTag,
           "abIdent[1]:%d, nPingoVip:%d, chGameVip:%d, chGameYearVip:%d, chGameSuperVip:%d", ident[1], info->nPingoVip,
           info->chGameVip, info->chGameYearVip, info->chGameSuperVip);
    out.push_back(std::move(info));
  }

  FillSelfFromPlayer(m_stSelfInfo);
  // All six integers or none: integer 5 ends at byte 24, so a shorter reply keeps the own figures
  // of the previous one, while the rank below is still updated.
  if (ReservedLength(page) >= 24) {
    m_stSelfInfo.nWinRoundNum = ReservedInt(page, 0);
    m_stSelfInfo.nWinStreakNum = ReservedInt(page, 1);
    m_stSelfInfo.nWinRoundNumB = ReservedInt(page, 2);
    m_stSelfInfo.nWinStreakNumB = ReservedInt(page, 3);
    m_stSelfInfo.nShowPair = ReservedInt(page, 0) > 0 ? 0 : ReservedInt(page, 5) == 1 ? 1 : 2;
  }
  m_stSelfInfo.nIndex = page.iM_iMyRank;
}

}  // namespace NLogic

// Treasure draws, purchase records, winners, lottery codes and awards.
#include "Data/Sub/WelfareDuobaoData.h"

#include <algorithm>
#include <vector>

#include "framework/DateTime.h"
#include "sdk/Log/LMLog.h"

namespace {

// Keeps what the draw server sent in maps and hands out copies, pages or references of it. The
// draw list is keyed by draw and period, so a walk of the map meets a draw's periods in ascending
// order, which the lookup by draw id relies on. Purchase records, winners and codes are stored by
// index, and their page getters share CopyRange, which fails on a gap. Winners and codes are held
// for one draw at a time, so the setter has to run for a draw before the page getters can answer
// for it.
constexpr int64_t kPeriodsPerDraw = 1000000;

uint32_t LocalSeconds() { return static_cast<uint32_t>(DateTime::nowSeconds()); }

void LogAbsentDraw(int32_t duobaoID, int32_t period) {
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, iDuobaoID = %d, CurPeriod = %d", "CWelfareDuobaoData::updateWelfareDuobaoList",
         duobaoID, period);
}

// Indexes first .. first + count - 1 (in 64 bits, so no range can overflow) below the total.
template <typename Map, typename Out>
int CopyRange(const Map& stored, int64_t first, int64_t count, int64_t total, Out& out) {
  // With first 2, count 3 and total 4 this copies indexes 2 and 3 and returns 0. A range starting
  // at or past the total copies nothing and returns 0 too; a missing index ends the copy with -1.
  for (int64_t index = first; index < first + count && index < total; ++index) {
    auto it = stored.find(static_cast<int>(index));
    if (it == stored.end()) return -1;
    out[it->first] = it->second;
  }
  return 0;
}

}  // namespace

// Draw 7, period 12 gives 7 * 1000000 + 12 = 7000012; periods from 0 to 999999 stay within their
// draw's block of keys.
int64_t welfareDrawKey(int32_t duobaoID, int32_t period) { return int64_t{duobaoID} * kPeriodsPerDraw + period; }

WelfareDuobaoInfo::WelfareDuobaoInfo(const WelfareDuobaoInfo& other) {
  const WelfareDuobaoLuckyPlayer initial;
  *this = other;
  // The winner is reset after the assignment has copied the whole entry. Plain assignment, unlike
  // this constructor, takes the winner over whatever nLuckyPlayerNum says.
  if (other.nLuckyPlayerNum <= 0) stLuckyPlayer = initial;
}

WelfareDuobaoInfo* CWelfareDuobaoData::Find(int32_t duobaoID, int32_t period) {
  auto it = m_mapDuobao.find(welfareDrawKey(duobaoID, period));
  return it == m_mapDuobao.end() ? nullptr : &it->second;
}

void CWelfareDuobaoData::updateWelfareDuobaoList(int32_t duobaoID, int32_t period, const WelfareDuobaoInfo& info) {
  if (WelfareDuobaoInfo* entry = Find(duobaoID, period)) {
    *entry = info;
    return;
  }
  LogAbsentDraw(duobaoID, period);
  m_mapDuobao.emplace(welfareDrawKey(duobaoID, period), info);
}

void CWelfareDuobaoData::updateWelfareDuobaoList(int32_t duobaoID, int32_t period, int32_t boughtNum,
                                                 int32_t myBoughtTimes, int32_t awardStatus, int32_t myTodayBuyNum) {
  WelfareDuobaoInfo* entry = Find(duobaoID, period);
  // A partial update has too few values to build an entry from, so nothing is inserted here.
  if (!entry) return LogAbsentDraw(duobaoID, period);
  entry->dwBoughtNum = boughtNum;
  entry->dwMyBoughtTimes = myBoughtTimes;
  entry->dwAwardStatus = awardStatus;
  entry->dwMyTodayBuyNum = myTodayBuyNum;
}

void CWelfareDuobaoData::updateWelfareDuobaoList(int32_t duobaoID, int32_t period, const std::string& desc) {
  WelfareDuobaoInfo* entry = Find(duobaoID, period);
  if (!entry) return LogAbsentDraw(duobaoID, period);
  entry->strDesc = desc;
}

void CWelfareDuobaoData::updateWelfareDuobaoList(int32_t duobaoID, int32_t period, int32_t myBoughtTimes,
                                                 int32_t myTodayBuyNum) {
  WelfareDuobaoInfo* entry = Find(duobaoID, period);
  if (!entry) return LogAbsentDraw(duobaoID, period);
  entry->dwMyBoughtTimes = myBoughtTimes;
  entry->dwMyTodayBuyNum = myTodayBuyNum;
}

WelfareDuobaoInfo CWelfareDuobaoData::getWelfareDuobaoInfo(int32_t duobaoID, int32_t period) const {
  auto it = m_mapDuobao.find(welfareDrawKey(duobaoID, period));
  // Returned by value, so the caller's copy does not follow later updates; an unknown period gives
  // the default entry with iDuobaoID -1.
  return it == m_mapDuobao.end() ? m_emptyInfo : it->second;
}

bool CWelfareDuobaoData::getWelfareDuobaoInfoById(int32_t duobaoID, WelfareDuobaoInfo& out) const {
  out = m_emptyInfo;
  // Keys ascend, so the last drawn period written to out is the latest one. With 5 and 6 drawn and
  // 7 open the result is 7; without an open period it is 6.
  for (const auto& [key, entry] : m_mapDuobao) {
    if (entry.iDuobaoID != duobaoID) continue;
    if (entry.nDuoBaoState == kStateOpen) {
      out = entry;
      break;
    }
    if (entry.nDuoBaoState == kStateDrawn) out = entry;
  }
  return out.iDuobaoID > 0;
}

void CWelfareDuobaoData::getSortedWelfareDuobaoList(std::map<int, WelfareDuobaoInfo>& out) const {
  out.clear();
  std::vector<const WelfareDuobaoInfo*> entries;
  for (const auto& [key, entry] : m_mapDuobao) entries.push_back(&entry);
  // Sorting pointers avoids copying the entries while they move, and the stable sort keeps key
  // order among equal nShowIndex values.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto* a, const auto* b) { return a->nShowIndex < b->nShowIndex; });
  int position = 0;
  for (const WelfareDuobaoInfo* entry : entries) out.emplace(position++, *entry);
}

void CWelfareDuobaoData::setServerTime(uint32_t stamp) {
  m_unServerTime = stamp;
  m_unLocalTimeAtArrival = LocalSeconds();
}

uint32_t CWelfareDuobaoData::getCurServerTime() const {
  const uint32_t now = LocalSeconds();
  if (m_unServerTime == 0) return now;
  // Unsigned wrap-around cancels out when the local clock is ahead: stamp 1000 stored at local
  // 1300 and asked for at 1310 gives 1010, although 1000 - 1300 wraps on the way.
  return m_unServerTime - m_unLocalTimeAtArrival + now;
}

void CWelfareDuobaoRecordData::setBuyRecords(int32_t total, const std::map<int, WelfareDuobaoInfo>& records) {
  iTotalRecord = total;
  m_mapRecords = records;
}

int CWelfareDuobaoRecordData::getBuyRecordPage(int page, std::map<int, WelfareDuobaoInfo>& out) const {
  out.clear();
  // Page 1 with iTotalRecord 6 covers indexes 4 and 5. The 64-bit product keeps a large page
  // number from overflowing.
  return CopyRange(m_mapRecords, int64_t{page} * kPageSize, kPageSize, iTotalRecord, out);
}

void CWelfareDuobaoLuckyPlayerData::setLuckyPlayers(int32_t duobaoID, int32_t total,
                                                    const std::map<int, WelfareDuobaoLuckyPlayer>& players) {
  // The pages of one draw gather by index; another draw's records make way.
  if (duobaoID != iDuobaoID) m_mapPlayers.clear();
  iDuobaoID = duobaoID;
  iTotalPeriod = total;
  // An index sent again is overwritten, so a repeated page refreshes the winners held.
  for (const auto& player : players) m_mapPlayers[player.first] = player.second;
}

int CWelfareDuobaoLuckyPlayerData::getLuckyPlayerPage(int32_t duobaoID, int from, int count,
                                                      std::map<int, WelfareDuobaoLuckyPlayer>& out) const {
  out.clear();
  if (duobaoID != iDuobaoID) return -2;
  // Tested before the copy, since CopyRange would return 0 for such a range and the caller could
  // not tell the end of the list from a page.
  if (from >= iTotalPeriod) return 1;
  const int result = CopyRange(m_mapPlayers, from, count, iTotalPeriod, out);
  // A page with a gap is no page: nothing of it is handed out.
  if (result != 0) out.clear();
  return result;
}

bool CWelfareDuobaoLuckyPlayerData::getLuckyPlayerByPeriod(int32_t duobaoID, int32_t period,
                                                           WelfareDuobaoLuckyPlayer& out) const {
  if (duobaoID != iDuobaoID) return false;
  for (const auto& [index, player] : m_mapPlayers) {
    if (player.dwCurPeriod != period) continue;
    out = player;
    break;
  }
  return true;
}

void CWelfareLotteryCodeData::setLotteryCodes(int32_t duobaoID, int32_t period, int32_t total, int32_t luckyCode,
                                              const std::map<int, int32_t>& codes) {
  // One draw's codes at a time: the codes of another draw or period never stand in for these.
  if (duobaoID != iDuobaoID || period != dwPeriod) m_mapCodes.clear();
  iDuobaoID = duobaoID;
  dwPeriod = period;
  dwTotal = total;
  dwLuckyCode = luckyCode;
  // emplace leaves a code already held at its index, where setLuckyPlayers overwrites.
  for (const auto& [index, code] : codes) m_mapCodes.emplace(index, code);
}

void CWelfareLotteryCodeData::reset() {
  iDuobaoID = -1;
  dwPeriod = 0;
  dwTotal = 0;
  dwLuckyCode = 0;
  m_mapCodes.clear();
}

int CWelfareLotteryCodeData::getLotteryCodePage(int32_t duobaoID, int32_t period, int start, int count,
                                                std::map<int, int32_t>& out) const {
  out.clear();
  if (duobaoID != iDuobaoID || period != dwPeriod) return -2;
  const int result = CopyRange(m_mapCodes, start, count, dwTotal, out);
  if (result != 0) out.clear();
  return result;
}

int32_t CWelfareLotteryCodeData::getLotteryCodeTotal(int32_t duobaoID, int32_t period) const {
  return duobaoID == iDuobaoID && period == dwPeriod ? dwTotal : 0;
}

int32_t CWelfareLotteryCodeData::getLuckyCode(int32_t duobaoID, int32_t period) const {
  return duobaoID == iDuobaoID && period == dwPeriod ? dwLuckyCode : 0;
}

void CWelfareDuobaoAward::updateWelfareAward(int32_t msgId, const LMRewardItemInfo& award) {
  // A repeated message leaves the stored award and its bShown flag as they are, so an award
  // already shown does not come up again.
  if (m_mapAwards.emplace(msgId, award).second) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, nMsgID = %d, iDuobao = %d, iPeriod = %d",
         "CWelfareDuobaoAward::updateWelfareAward", msgId, award.iDuobao, award.iPeriod);
}

// The reference leads into the map or to m_emptyAward, so a later setAwardShown shows through it;
// a caller that needs the earlier state must copy it.
const LMRewardItemInfo& CWelfareDuobaoAward::getUnshownAward() const {
  for (const auto& [msgId, award] : m_mapAwards) {
    if (!award.bShown) return award;
  }
  return m_emptyAward;
}

const LMRewardItemInfo& CWelfareDuobaoAward::getAward(int32_t msgId) const {
  auto it = m_mapAwards.find(msgId);
  return it == m_mapAwards.end() ? m_emptyAward : it->second;
}

// Walks in message-id order, so of two messages about the same draw and period the lower id is
// returned. getAwardByDraw walks the same way and picks the same award.
int32_t CWelfareDuobaoAward::getAwardMsgId(int32_t duobaoID, int32_t period) const {
  for (const auto& [msgId, award] : m_mapAwards) {
    if (award.iDuobao == duobaoID && award.iPeriod == period) return msgId;
  }
  return -1;
}

const LMRewardItemInfo& CWelfareDuobaoAward::getAwardByDraw(int32_t duobaoID, int32_t period) const {
  for (const auto& [msgId, award] : m_mapAwards) {
    if (award.iDuobao == duobaoID && award.iPeriod == period) return award;
  }
  return m_emptyAward;
}

void CWelfareDuobaoAward::setAwardShown(int32_t msgId) {
  auto it = m_mapAwards.find(msgId);
  if (it != m_mapAwards.end()) it->second.bShown = true;
}

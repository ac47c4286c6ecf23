// The match store: resets, first-match look-ups and the global-match clock.
#include "Data/Sub/MatchDataManager.h"
#include "Data/DataContext.h"

#include <algorithm>
#include <utility>

#include "platform/Clock.h"

namespace {

// Stores the lobby's match data and answers look-ups by walking the lists from the front, so the
// first entry with a matching id wins. Most look-ups return a writable reference, on a miss to an
// empty record shared by all callers; check the id before changing what came back. Setting the
// current series also copies the stamp of that series into the store. The global-match clock is
// kept as a pair, the server's time and the local time noted with it, from which the current
// server time is worked out on demand.
int64_t NowSeconds() { return lm::WallMs() / 1000; }

}  // namespace

LMMatchDataManager* LMMatchDataManager::getInstance() { return DataSlot<LMMatchDataManager>::Get(); }

void LMMatchDataManager::reset(bool bResetAll) {
  m_vecNoRVQMatchInfo.clear();
  m_vecMatchInfo.clear();
  m_vecSeriesInfo.clear();
  // The empty records are handed out by reference on a miss and may have been written to, so they
  // are reset along with the lists.
  m_tEmptySeriesInfo.reset();
  m_tEmptyTicketStrInfo.reset();
  m_tEmptySeriesDetail.reset();
  m_vecSeriesDetail.clear();
  m_vecPlayerRankInfo.clear();
  m_tEmptyPlayerRankInfo.reset();
  m_vecMarqueeData.clear();
  m_vecUseTicketInfo.clear();
  m_vecTicketStrInfo.clear();
  m_nCurMatchId = 0;
  m_nCurSeriesId = 0;
  m_nLeftStartTime = 0;
  if (bResetAll) {
    m_nCurrentGameStartTime = 0;
    m_nCurrentTabIndex = 0;
  }
  m_unServerTimeStamp = 0;
  m_shStartTimeInterval = 0;
  // Here -1 stands for no match, unlike the current match and series ids, which go back to 0.
  m_nRVQMatchId = -1;
  m_llOlympicServersTimeStamp = 0;
  m_llOlympicLocalTime = 0;
  m_nMatchRulePanelAuto = 0;
  m_bCanShowMatchRemind = true;
}

TMatchInfo& LMMatchDataManager::getMatchInfoById(int32_t matchId) {
  for (auto& match : m_vecMatchInfo) {
    if (match.nMatchId == matchId) return match;
  }
  return m_tEmptyMatchInfo;
}

int32_t LMMatchDataManager::getMatchTypeByMatchId(int32_t matchId) const {
  for (const auto& match : m_vecMatchInfo) {
    if (match.nMatchId == matchId) return match.nMatchType;
  }
  return -1;
}

TSeriesInfo& LMMatchDataManager::getSeriesInfoById(int32_t seriesId, int32_t gameId) {
  for (auto& series : m_vecSeriesInfo) {
    if (series.nSeriesId != seriesId) continue;
    // If series 7 is listed twice, with current games 1 and 2, then (7, 0) finds the first entry
    // and (7, 2) the second.
    if (gameId != 0 && series.tCurGame.nGameInfoId != gameId) continue;
    return series;
  }
  return m_tEmptySeriesInfo;
}

void LMMatchDataManager::setSeriesDetail(const TSeriesDetail& detail) {
  for (const auto& known : m_vecSeriesDetail) {
    if (known.nSeriesId == detail.nSeriesId) return;
  }
  // Growing the vector can move its elements, so a reference from getSeriesDetailById must not be
  // held across this call. Newer data for a known series gets in only after reset has emptied the
  // list.
  m_vecSeriesDetail.push_back(detail);
}

TSeriesDetail& LMMatchDataManager::getSeriesDetailById(int32_t seriesId) {
  for (auto& detail : m_vecSeriesDetail) {
    if (detail.nSeriesId == seriesId) return detail;
  }
  return m_tEmptySeriesDetail;
}

void LMMatchDataManager::setPlayerRankInfo(const TSeriesPlayerRankInfo& info) {
  // A copy first: the entry given may be the very one removed here (a script hands back what a
  // look-up gave it), which the removal destroys or overwrites with its successor.
  TSeriesPlayerRankInfo entry = info;
  auto it =
      std::find_if(m_vecPlayerRankInfo.begin(), m_vecPlayerRankInfo.end(), [&](const TSeriesPlayerRankInfo& known) {
        return known.nSeriesId == entry.nSeriesId && known.nGameId == entry.nGameId;
      });
  // One erase is enough, because entries added through this method are unique per series and game.
  if (it != m_vecPlayerRankInfo.end()) m_vecPlayerRankInfo.erase(it);
  m_vecPlayerRankInfo.push_back(std::move(entry));
}

TSeriesPlayerRankInfo& LMMatchDataManager::getPlayerRankInfoById(int32_t seriesId, int32_t gameId) {
  for (auto& info : m_vecPlayerRankInfo) {
    if (info.nSeriesId == seriesId && info.nGameId == gameId) return info;
  }
  return m_tEmptyPlayerRankInfo;
}

void LMMatchDataManager::setCurSeriesId(int32_t id) {
  m_nCurSeriesId = id;
  // An id of 0 or below leaves the earlier stamp in place. A positive id that is not listed takes
  // the stamp of the empty record, which is 0 by default.
  if (id > 0) m_unServerTimeStamp = getSeriesInfoById(id, 0).nServerTimeStamp;
}

TAlertTimeInfo* LMMatchDataManager::getAlertTimeBySeriesId(int32_t seriesId) {
  for (auto& alert : m_vecAlertTime) {
    if (alert.nSeries_id == seriesId) return &alert;
  }
  return nullptr;
}

TTicketStrInfo& LMMatchDataManager::getTicketStrInfoBySeriesId(int32_t seriesId) {
  for (auto& info : m_vecTicketStrInfo) {
    if (info.nSeries_id == seriesId) return info;
  }
  return m_tEmptyTicketStrInfo;
}

void LMMatchDataManager::setCurrentGameStartTime(int32_t time) {
  // A zero or negative time leaves the earlier value; only a full reset puts it back to 0.
  if (time > 0) m_nCurrentGameStartTime = time;
}

void LMMatchDataManager::setOlympicServersTimeStamp(uint32_t seconds) {
  m_llOlympicServersTimeStamp = static_cast<int64_t>(seconds);
  // Both halves must be taken together, since the elapsed time is measured from this moment.
  m_llOlympicLocalTime = NowSeconds();
}

int64_t LMMatchDataManager::getCurrentServersTime() const {
  const int64_t now = NowSeconds();
  // A stamp of 0 means that none has arrived, which is also the state after reset.
  if (m_llOlympicServersTimeStamp == 0) return now;
  // If the server sent 1000 at local time 500, then at local time 530 the result is 1000 + 30 + 1
  // = 1031.
  return m_llOlympicServersTimeStamp + (now - m_llOlympicLocalTime) + 1;
}

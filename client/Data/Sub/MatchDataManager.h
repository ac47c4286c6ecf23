// Everything the lobby knows about matches and tournaments: lists of matches and series,
// details, rank lists, reminders, ticket texts, the offline ticket, the match game to start,
// the identity record, the current selection and the global-match clock. Data only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/MatchRecords.h"

class LMMatchDataManager {
public:
  // The one store, created on first use and never destroyed.
  static LMMatchDataManager* getInstance();

  // Public so that a test can build a store of its own; the program uses getInstance.
  LMMatchDataManager() = default;
  LMMatchDataManager(const LMMatchDataManager&) = delete;
  LMMatchDataManager& operator=(const LMMatchDataManager&) = delete;

  // A new match list. The selected tab and the current game's start time survive unless
  // resetAll; reminders, the offline ticket, the start-game record, the anonymous flag and the
  // identity record always survive.
  void reset(bool bResetAll = true);

  // Look-ups return a reference into the store, valid until that list is replaced or cleared;
  // a miss returns the store's empty record.
  void setAllMatchInfo(const std::vector<TMatchInfo>& list) { m_vecMatchInfo = list; }
  std::vector<TMatchInfo>& getAllMatchInfo() { return m_vecMatchInfo; }
  TMatchInfo& getMatchInfoById(int32_t matchId);
  // -1 when the match is not listed.
  int32_t getMatchTypeByMatchId(int32_t matchId) const;

  void setAllSeriesInfo(const std::vector<TSeriesInfo>& list) { m_vecSeriesInfo = list; }
  std::vector<TSeriesInfo>& getAllSeriesInfo() { return m_vecSeriesInfo; }
  // A non-zero gameId also requires the series' current game to be that game.
  TSeriesInfo& getSeriesInfoById(int32_t seriesId, int32_t gameId);

  // The first detail of a series stays; later ones are ignored.
  void setSeriesDetail(const TSeriesDetail& detail);
  TSeriesDetail& getSeriesDetailById(int32_t seriesId);
  TSeriesDetail getEmptySeriesDetail() const { return m_tEmptySeriesDetail; }

  // Replaces the rank list of that series and game and moves it to the end.
  void setPlayerRankInfo(const TSeriesPlayerRankInfo& info);
  TSeriesPlayerRankInfo& getPlayerRankInfoById(int32_t seriesId, int32_t gameId);

  void setOfflineTicketInfo(const TOfflineTicketInfo& info) { m_tOfflineTicketInfo = info; }
  TOfflineTicketInfo& getOfflineTicketInfo() { return m_tOfflineTicketInfo; }

  void setCurMatchId(int32_t id) { m_nCurMatchId = id; }
  int32_t getCurMatchId() const { return m_nCurMatchId; }
  // A real series (id > 0) also brings its server time stamp.
  void setCurSeriesId(int32_t id);
  int32_t getCurSeriesId() const { return m_nCurSeriesId; }

  void setStartGameInfo(const TStartGameInfo& info) { m_tStartGameInfo = info; }
  TStartGameInfo& getStartGameInfo() { return m_tStartGameInfo; }

  void setAllAlertTime(const std::vector<TAlertTimeInfo>& list) { m_vecAlertTime = list; }
  // Null when the series has no reminder times.
  TAlertTimeInfo* getAlertTimeBySeriesId(int32_t seriesId);

  void setTicketStrInfo(const std::vector<TTicketStrInfo>& list) { m_vecTicketStrInfo = list; }
  TTicketStrInfo& getTicketStrInfoBySeriesId(int32_t seriesId);

  void setMarqueeData(const std::vector<std::string>& lines) { m_vecMarqueeData = lines; }
  std::vector<std::string>& getMarqueeData() { return m_vecMarqueeData; }
  void setUseTicketInfo(const std::vector<TTicketNotice>& list) { m_vecUseTicketInfo = list; }
  std::vector<TTicketNotice>& getUseTicketInfo() { return m_vecUseTicketInfo; }

  void setLeftStartTime(int32_t time) { m_nLeftStartTime = time; }
  int32_t getLeftStartTime() const { return m_nLeftStartTime; }
  // Only a real start time (> 0) is stored.
  void setCurrentGameStartTime(int32_t time);
  int32_t getCurrentGameStartTime() const { return m_nCurrentGameStartTime; }
  void setServerTimeStamp(uint32_t stamp) { m_unServerTimeStamp = stamp; }
  uint32_t getServerTimeStamp() const { return m_unServerTimeStamp; }
  void setStartTimeInterval(int16_t interval) { m_shStartTimeInterval = interval; }
  int16_t getStartTimeInterval() const { return m_shStartTimeInterval; }
  void setIsCanShowMatchRemind(bool can) { m_bCanShowMatchRemind = can; }
  bool getIsCanShowMatchRemind() const { return m_bCanShowMatchRemind; }
  void setRVQMatchId(int32_t id) { m_nRVQMatchId = id; }
  int32_t getRVQMatchId() const { return m_nRVQMatchId; }
  void setCurrentTabIndex(int32_t index) { m_nCurrentTabIndex = index; }
  int32_t getCurrentTabIndex() const { return m_nCurrentTabIndex; }

  // The global-match server's clock (seconds) and the local time it arrived at.
  void setOlympicServersTimeStamp(uint32_t seconds);
  int64_t getOlympicServersTimeStamp() const { return m_llOlympicServersTimeStamp; }
  // The server's clock advanced by the local time since it arrived, plus one second; the
  // local time while none arrived.
  int64_t getCurrentServersTime() const;

  bool getIsAnonymousMatch() const { return m_bIsAnonymousMatch; }

  std::vector<TMatchInfo> m_vecNoRVQMatchInfo;
  std::vector<TMatchInfo> m_vecMatchInfo;
  TMatchInfo m_tEmptyMatchInfo;
  std::vector<TSeriesInfo> m_vecSeriesInfo;
  TSeriesInfo m_tEmptySeriesInfo;
  TTicketStrInfo m_tEmptyTicketStrInfo;
  TSeriesDetail m_tEmptySeriesDetail;
  std::vector<TSeriesDetail> m_vecSeriesDetail;
  std::vector<TSeriesPlayerRankInfo> m_vecPlayerRankInfo;
  TSeriesPlayerRankInfo m_tEmptyPlayerRankInfo;
  TOfflineTicketInfo m_tOfflineTicketInfo;
  TStartGameInfo m_tStartGameInfo;
  std::vector<std::string> m_vecMarqueeData;
  std::vector<TTicketNotice> m_vecUseTicketInfo;
  std::vector<TAlertTimeInfo> m_vecAlertTime;
  std::vector<TTicketStrInfo> m_vecTicketStrInfo;
  int32_t m_nCurMatchId = 0;
  int32_t m_nCurSeriesId = 0;
  int32_t m_nLeftStartTime = 0;
  int32_t m_nCurrentGameStartTime = 0;
  uint32_t m_unServerTimeStamp = 0;
  int16_t m_shStartTimeInterval = 0;
  int32_t m_nRVQMatchId = -1;
  int32_t m_nCurrentTabIndex = 0;
  // Written by the game-service facade when a table is entered.
  bool m_bIsAnonymousMatch = false;
  int64_t m_llOlympicServersTimeStamp = 0;
  int64_t m_llOlympicLocalTime = 0;
  int32_t m_nMatchRulePanelAuto = 0;
  bool m_bCanShowMatchRemind = true;
  // Written by the account behaviour.
  TIdentityInfo m_tIdentityInfo;
};

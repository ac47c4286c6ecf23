// Records of the lobby's matches and tournaments: matches, series with their tickets, prizes
// and current game, series details, rank lists, reminder times, ticket texts, the offline
// ticket, the start-game server and the identity record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum E_GAME_STATUS {
  E_GST_INIT = 0,
  E_GST_CREATED = 1,
  E_GST_CAN_JOIN = 2,
  E_GST_READY = 3,
  E_GST_INGAME = 4,
  E_GST_END = 5,
  E_GST_JOIN_END = 6,
};

enum E_TICKET_TYPE {
  E_TT_DIAMOND = 0,
  E_TT_TICKET = 1,
  E_TT_LARKBEAN = 2,
};

enum E_BONUS_TYPE {
  E_BT_DIAMOND = 0,
  E_BT_TICKET = 1,
  E_BT_LARKBEAN = 2,
};

enum E_MATCH_TYPE {
  E_MT_RVQ = 0,
  E_MT_COMMON = 1,
  E_MT_CHALLENGE = 2,
  E_MT_OLYMPIC_CHALLENGE = 3,
};

enum E_SERIES_TIMETYPE {
  E_SERIES_TIMETYPE_DEFAULT = -1,
  E_SERIES_TIMETYPE_INTERVAL = 0,
  E_SERIES_TIMETYPE_TIMELIST = 1,
  E_SERIES_TIMETYPE_CHALLENGE = 2,
  E_SERIES_TIMETYPE_OLYMPIC_CHALLENGE = 3,
};

// What the client can take part in, announced in match requests.
enum E_CLIENT_ABILITY_BIT {
  E_CLIENT_ABILITY_BIT_SUPPORT_NEW_OLYMPIC_COMMON = 1,
  E_CLIENT_ABILITY_BIT_SUPPORT_NEW_OLYMPIC_CHALLENGE = 2,
  E_CLIENT_ABILITY_BIT_SUPPORT_RVQ_MAX_16_SERIES_PER_MATCH = 4,
  E_CLIENT_ABILITY_BIT_SUPPORT_NT_HONGBAO_MATCH = 8,
  E_CLIENT_ABILITY_BIT_SUPPORT_DOUBLE_LAIZI_MATCH = 16,
};

struct TMatchInfo {
  int32_t nMatchId = 0;
  std::string strTitle;
  std::string strNotice;
  int32_t nMatchType = 0;
  int32_t nOnlineNum = 0;
  // Numbers back to 0; the texts stay.
  void reset();
};

// The running instance of a series.
struct TGameInfo {
  int32_t nIsAlreadyJoin = 0;
  int32_t nGameInfoId = 0;
  int32_t nSeriesId = 0;
  int32_t nStartTime = 0;
  int32_t nEndTime = 0;
  int32_t nPlayerNum = 0;
  int32_t nStatus = E_GST_INIT;
  void reset() { *this = TGameInfo(); }
};

// A ticket a series accepts.
struct TTicketInfo {
  int32_t nTicketType = 0;
  int32_t nItemId = 0;
  int32_t nNum = 0;
  void reset() { *this = TTicketInfo(); }
};

// One prize.
struct TBonusInfo {
  int32_t nBonusType = 0;
  int32_t nItemId = 0;
  int32_t nNum = 0;
  void reset() { *this = TBonusInfo(); }
};

struct TBonusGroup {
  std::vector<TBonusInfo> vecBonusInfo;
  void reset() { vecBonusInfo.clear(); }
};

// The prizes for the places nBonusLvlMin to nBonusLvlMax.
struct TBonusGroupNew {
  int16_t nBonusLvlMin = 0;
  int16_t nBonusLvlMax = 0;
  std::vector<TBonusInfo> vecBonusInfoNew;
};

// A ticket entry: type, id, number and number left.
struct TTicketNotice {
  int32_t nType = 0;
  int32_t nId = 0;
  int32_t nNum = 0;
  int32_t nLeftNum = 0;
  void reset() { *this = TTicketNotice(); }
};

// One series of a match.
struct TSeriesInfo {
  int32_t nSeriesId = -1;
  int32_t nMatchId = 0;
  std::string strTitle;
  std::string strSeriesDesc;
  int32_t nStartShowTime = 0;
  int32_t nEndShowTime = 0;
  int32_t nStartTime = 0;
  int32_t nEndTime = 0;
  int32_t nIsHot = 0;
  int32_t nHasRank = 0;
  int32_t nInterval = 0;
  int32_t nMinPlayer = 0;
  int32_t nMaxPlayer = 0;
  uint32_t nServerTimeStamp = 0;
  int32_t nStartCountdownTime = 0;
  int32_t nJoinCountdownTime = 0;
  int32_t nIconId = 0;
  int32_t nTimeType = 0;
  int32_t nChallengePlayerNum = 0;
  int32_t nSceneId = 0;
  std::vector<TTicketInfo> vecTicketInfo;
  std::vector<TBonusGroup> vecBonusGroup;
  TGameInfo tCurGame;
  // Id -1, numbers 0, lists empty; the texts stay.
  void reset();
};

// The detail page of a series.
struct TSeriesDetail {
  int32_t nSeriesId = 0;
  int32_t nMatchID = 0;
  int32_t nHasRank = 0;
  int32_t nIsHot = 0;
  int32_t nInterval = 0;
  std::vector<TBonusGroup> vecBonusGroup;
  std::string strDesc;
  std::string strRule;
  std::string strBonusDesc;
  std::vector<TBonusGroupNew> vecBonusGroupNew;
  // Numbers 0 and vecBonusGroup emptied; the texts and vecBonusGroupNew stay.
  void reset();
};

// One line of a rank list.
struct TPlayerRankInfo {
  int32_t nRank = -1;
  std::string strNick;
  int32_t nScore = 0;
  void reset() {
    nRank = -1;
    nScore = 0;
  }
};

// The rank list of one game.
struct TSeriesPlayerRankInfo {
  int32_t nSeriesId = 0;
  int32_t nGameId = 0;
  int32_t nMatchId = 0;
  std::vector<TPlayerRankInfo> vecPlayerRankInfo;
  void reset() { *this = TSeriesPlayerRankInfo(); }
};

// Where to play a match game.
struct TSvrInfo {
  int32_t nServerId = 0;
  int32_t nRoomId = 0;
  int32_t nSceneId = 0;
  int32_t nSeriesId = 0;
  int32_t nGameId = 0;
  void reset() { *this = TSvrInfo(); }
};

struct TStartGameInfo {
  TSvrInfo tSvrInfo;
  // Admits the player to that game.
  std::string strTicketKey;
  // The key stays.
  void reset() { tSvrInfo.reset(); }
};

// Reminder times of one series.
struct TAlertTimeInfo {
  int32_t nSeries_id = -1;
  std::vector<int32_t> vecAlertTime;
  void reset() { *this = TAlertTimeInfo(); }
};

// Ticket texts of one series.
struct TTicketStrInfo {
  int32_t nSeries_id = -1;
  std::vector<std::string> vecTicketStrInfo;
  void reset() { *this = TTicketStrInfo(); }
};

// The player's offline ticket of the branded tournament with the personal data registered
// for it. Personal data: never logged.
struct TOfflineTicketInfo {
  int32_t iGetTicketTime = 0;
  int32_t iMatchID = 0;
  int32_t iTicketNum = 0;
  int32_t iTicketIndex = 0;
  std::string strName;
  std::string strIDCard;
  std::string strPhone;
  std::string strEmail;
  std::string strAddress;
  bool bHasName = false;
  // Numbers 0, the name emptied; the other registered texts stay.
  void reset();
};

// The player's real-name identity as the identity service returned it. Personal data: never
// logged.
struct TIdentityInfo {
  std::string strName;
  std::string strIdent;
  std::string strReservStr1;
  bool bHasIdent = false;
};

// The slice of a rank list to fetch.
struct TReqGameRank {
  int32_t nSeriesId = 0;
  int32_t nGameId = 0;
  int32_t nStart = 0;
  int32_t nCount = 0;
};

struct TReqJoinGame {
  int32_t nSeriesId = 0;
  int32_t nGameId = 0;
  int32_t nCheckTime = 0;
};

// Personal data of a ticket activation in counted character arrays.
struct TReqActiveTicket {
  int16_t nNameLen = 0;
  char szName[128] = {};
  int16_t nIdentLen = 0;
  char szIdent[32] = {};
  int16_t nPhoneLen = 0;
  char szPhone[32] = {};
  int16_t nMailLen = 0;
  char szMail[128] = {};
  int16_t nAddressLen = 0;
  char szAddress[512] = {};
  int16_t nReservedLen = 0;
  char szReserved[64] = {};

  // Each copies at most the array size minus one characters and sets the count.
  void setName(const std::string& text);
  void setIdent(const std::string& text);
  void setPhone(const std::string& text);
  void setMail(const std::string& text);
  void setAddress(const std::string& text);
  void setReserved(const std::string& text);
};

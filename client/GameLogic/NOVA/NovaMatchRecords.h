// The records of the match-room events (40160 to 40170) that the match handler raises and the
// table's enrolment and challenge behaviours read: fixed layouts in host byte order, zero
// where nothing was set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"

namespace NovaMatch {

// Each id fixes what its reader receives: 40160 MatchPlayerRecord, 40161 EnrollTextRecord, 40162 a
// bare 32-bit user number, 40163 SignUpRecord, 40164 MatchInfoRecord, 40165 and 40166
// PlayerResultRecord, 40170 RoomRankRecord.
enum ERoomEvent : int32_t {
  SC_MATCH_PLAYER_INFO = 40160,
  SC_MATCH_ENROLL = 40161,
  SC_MATCH_QUIT = 40162,
  SC_MATCH_SIGNUP_INFO = 40163,
  SC_MATCH_MATCH_INFO = 40164,
  SC_MATCH_RESULT_PLAYERDATA = 40165,
  SC_MATCH_FINAL_BEGIN = 40166,
  SC_MATCH_ROOM_RANK = 40170,
};

// Sizes the arrays inside the records and also bounds the handler's copies. Changing it changes
// the record sizes, and the size checks below then stop the build.
constexpr int kMaxPlayers = 32;
constexpr int kMaxGameResults = 32;

struct SignUpRecord {
  int32_t iCurPlayerNum = 0;
  int32_t iLeftPlayerNum = 0;
};
static_assert(sizeof(SignUpRecord) == 8, "sign-up record");

struct EnrollTextRecord {
  int16_t nTextLen = 0;
  char szText[512] = {};
};
static_assert(sizeof(EnrollTextRecord) == 514, "enrolment text record");

// The fields pack without gaps: 12 bytes of numbers, 2 of length, 66 of name and 4 of score make
// 84.
struct PlayerResultEntry {
  int32_t iRank = 0;
  int32_t iMatchScore = 0;
  uint32_t dwUin = 0;
  int16_t nNickLen = 0;  // rank answers only
  char szNick[66] = {};
  int32_t iSmallScore = 0;
};
static_assert(sizeof(PlayerResultEntry) == 84, "player result entry");

// Sent whole whatever the count: 4 + 32 * 84 = 2692 bytes, of which the first iPlayerNum entries
// are filled.
struct PlayerResultRecord {
  int32_t iPlayerNum = 0;
  PlayerResultEntry astEntry[kMaxPlayers];
};
static_assert(sizeof(PlayerResultRecord) == 2692, "player result record");

// Built from a player-status notification or a match-session answer.
struct MatchInfoRecord {
  int32_t iMatchSessionID = 0;
  int32_t nPlayerStatus = 0;
  int32_t nSessionStatus = 0;
  int32_t nPlayerRoundStatus = 0;
  int32_t nFixRoundIdx = 0;
  int32_t nRoundIdx = 0;
  int32_t nRoundPhase = 0;
  int32_t nGameIdx = 0;
  int32_t nFixRoundNum = 0;
  int32_t iRank = 0;
  int32_t iLuckyDogNum = 0;
  int32_t iDieOutPoint = 0;
  int32_t iValid = 0;       // always 1
  uint8_t cRoundEnded = 0;  // 1 when the round status is 10
  // Padding is spelled out as members so that it is zeroed too, since the record is sent as raw
  // bytes. This byte brings the next 16-bit field to offset 54.
  uint8_t cPad1 = 0;
  int16_t nTableInPlayNum = 0;
  uint16_t nPlayerRankInTable = 0;
  uint16_t wPad2 = 0;
  int32_t nDieOutPlayerThisTable = 0;
  int32_t nInfoCtrlFlag = 0;
  int32_t iPad3 = 0;
  // At most 127, so szDesc ends in a zero.
  int32_t iDescLen = 0;
  char szDesc[128] = {};
  int32_t iServerTime = 0;
  int32_t iMatchBeginTime = 0;
  int32_t iCurRoundBeginTime = 0;
  int32_t iCurRoundCountdown = 0;
  int32_t iCurRoundDuaration = 0;
  int32_t iPointRadix = 0;
  int32_t iCurrencyRadix = 0;
  int32_t nRoundType = 0;
  int32_t nFixRoundIdx2 = 0;
  int16_t nRoundNameLen = 0;
  char szRoundName[258] = {};
  GameSvr::RoundInfoExt stRoundInfoExt;
  // Set from session answers only; a status notification leaves it 0.
  int32_t iPlayerNum = 0;
  int16_t nMatchGameResultNum = 0;
  int16_t nPad4 = 0;
  GameSvr::MatchGameResult astMatchGameResult[kMaxGameResults];
  // The reverse case: only a status notification sets this and the simple ranks below.
  uint32_t dwUin = 0;
  uint16_t nSimplePlayerRankNum = 0;
  uint16_t wPad5 = 0;
  GameSvr::SimpleRankInfo astSimpleRankInfo[kMaxPlayers];
  int16_t nFromSession = 0;  // 1 when built from a session answer
  int16_t nPad6 = 0;
  int32_t iCurRoundScoreCalcMode = 0;
};
static_assert(sizeof(MatchInfoRecord) == 16036, "match information record");

// Built from a player-synchronisation answer.
struct MatchPlayerRecord {
  char szRewardStr[128] = {};
  int32_t iQueryMatchSessionInterval = 0;
  int32_t iSecondsLimitToBuyBean = 0;
  int32_t iPlayerStatus = 0;
  int32_t iMatchNameLen = 0;
  int32_t iStartPoint = 0;
  char szMatchName[64] = {};
  // How many of the five values in anList1 count, 0 to 5.
  int16_t nListNum = 0;
  int16_t anList1[5] = {};
  int32_t iRewardValue = 0;
  int32_t iValue6 = 0;
  int32_t aiParams[16] = {};
  char szText1[512] = {};
  int32_t iValue3 = 0;
  int32_t iClientRefreshInterval = 0;
  int32_t iValue7 = 0;
  int16_t nText2Len = 0;
  char szText2[514] = {};
};
static_assert(sizeof(MatchPlayerRecord) == 1336, "match player record");

// The rank-information answer as the game side holds its fields, without the message class.
struct RoomRankRecord {
  // The alignment gaps are not named here: two bytes follow this field before the 32-bit count.
  // The size check covers them.
  int16_t nResultID = 0;
  int32_t iLuckyDogNum = 0;
  uint32_t dwFinishFlag = 0;
  int16_t nPlayerNum = 0;
  GameSvr::PlayerRankInfo astPlayerRankInfo[kMaxPlayers];
  GameSvr::PlayerExtRankInfo astPlayerExtRankInfo[kMaxPlayers];
  // Counts playerMatchRank only; the player entries and small scores go by nPlayerNum.
  int16_t nRankNum = 0;
  int32_t playerMatchRank[kMaxPlayers] = {};
  int32_t iMatchSessionID = 0;
  int32_t playerMatchSmallScore[kMaxPlayers] = {};
};
static_assert(sizeof(RoomRankRecord) == 3160, "room rank record");

}  // namespace NovaMatch

// The challenge match's records as the data store keeps them: the match introduction with the
// result block the result messages fill, the sign-up counts, and the current match information
// with its round extension. The match behaviours copy the match server's messages into them;
// the data store sits below the protocol layer and keeps its own copies.
#pragma once

#include <cstdint>

struct MatchIntroduction {
  static constexpr int kMaxLines = 16;
  static constexpr int kLineSize = 64;
  static constexpr int kNameSize = 64;

  int16_t nIntroLineNum = 0;
  char aszIntroLine[kMaxLines][kLineSize] = {};
  int16_t nNameLen = 0;
  char szName[kNameSize] = {};
  int32_t iAvgJoinPerSecond = 0;
  int32_t iSignUpRefreshSeconds = 0;
  int32_t iPlayersPerMatch = 0;
  int32_t iValue4 = 0;
};

struct MatchIntroductionExt {
  static constexpr int kSeatCount = 3;
  static constexpr int kSeatEntryWords = 21;
  static constexpr int kResultValues = 6;
  // A result value nobody has set yet.
  static constexpr int32_t kResultNotSet = 65535;

  MatchIntroduction stIntro;
  // Filled by the result messages: each view chair's room-ranking entry as received.
  int32_t aaiSeatEntry[kSeatCount][kSeatEntryWords] = {};
  int32_t aiResultValue[kResultValues] = {};
  // Each view chair's personal match record: five values, then the player's uin.
  int32_t aaiPersonalRecord[kSeatCount][kResultValues] = {};
};

struct SignUpInfo {
  int32_t iSignUpNum = 0;
  int32_t iLackNum = 0;
};

// One stage line of the waiting screen between games.
struct MatchUpgradeWaitingMsg {
  static constexpr int kTextSize = 128;

  int16_t nRoundStageInfoLen = 0;
  char szRoundStageInfoName[kTextSize] = {};
  int16_t nUpgradeNumLen = 0;
  char szUpgradeNum[kTextSize] = {};
  int16_t nUpgradeStatusLen = 0;
  char szUpgradeStatus[kTextSize] = {};
  int16_t nRoundTypeNameLen = 0;
  char szRoundTypeName[kTextSize] = {};
};

struct MatchUpgradeWaitingStatus {
  int16_t nRoundStageIdx = 0;
  int16_t nRoundType = 0;
  int16_t nRoundPhase = 0;
  int32_t iInputNum = 0;
  int32_t iOutputNum = 0;
};

struct MatchRoundInfoExt {
  static constexpr int kMaxStages = 5;
  static constexpr int kTextSize = 256;
  static constexpr int kRoundIdxSize = 128;

  int8_t chShowRemainTime = 0;
  int32_t iRemainTime = 0;
  int16_t nClientTipsLen = 0;
  char szClientTips[kTextSize] = {};
  int16_t nCurUpgradeWaitingMsgIdx = 0;
  int16_t nRoundTopStringLen = 0;
  char szRoundTopString[kTextSize] = {};
  int16_t nUpgradeWaitingMsgNum = 0;
  MatchUpgradeWaitingMsg astUpgradeWaitingMsg[kMaxStages];
  int32_t iRank32 = 0;
  int32_t iLuckyPlayer32 = 0;
  int32_t iCountDownTime = 0;
  int16_t nRoundCenterStringLen = 0;
  char szRoundCenterString[kTextSize] = {};
  int16_t nMatchRoundIdxInfoLen = 0;
  char szMatchRoundIdxInfo[kRoundIdxSize] = {};
  MatchUpgradeWaitingStatus astUpgradeWaitingStatus[kMaxStages];
};

struct MatchInfo {
  static constexpr int kRoundTypeNameSize = 256;

  // Not negative for fresh information: 0 not enrolled, 1 enrolled, 3 playing, 4 may enrol
  // for the next match, 5 eliminated.
  int32_t nPlayerStatus = 0;
  int32_t nStatus = 0;
  int32_t iRoundType = 0;
  int32_t iRoundPhase = 0;
  int32_t iRoundIdx = 0;
  int32_t iGameIdx = 0;
  int32_t iFixRoundNum = 0;
  int32_t iRank = 0;
  int32_t iTotalPeople = 0;
  int32_t tableInPlayingNum = 0;
  int32_t rankintable = 0;
  int32_t iDieOutPoint = 0;
  int32_t iDieOutNum = 0;
  int32_t iInfoCtrlFlag = 0;
  int32_t iMatchBeginTime = 0;
  int32_t iCurRoundBeginTime = 0;
  int32_t iCurRoundDuaration = 0;
  int32_t iPointRadix = 0;
  int32_t iCurrencyRadix = 0;
  int16_t nRoundTypeNameLen = 0;
  char szRoundTypeName[kRoundTypeNameSize] = {};
  MatchRoundInfoExt stRoundInfoExt;
  // Entrants of the match; the match behaviour only overwrites it with values above 0.
  int32_t iEntrantNum = 0;
};

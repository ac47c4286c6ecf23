// The welfare centre's treasure draws as the draw server reports them: the draw list, the
// player's purchase records, the winners of past periods, the player's lottery codes and the
// draw awards announced by mail.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Key of one period of one draw: all periods of a draw lie together in key order. 64-bit, so
// draw ids of any size neither overflow nor meet another draw's keys.
int64_t welfareDrawKey(int32_t duobaoID, int32_t period);

struct WelfareDuobaoLuckyPlayer {
  int32_t dwCurPeriod = -1;
  int32_t dwGameUin = -1;
  std::string strHead;
  std::string strName;
  int32_t dwLuckyCode = -1;
  int32_t dwBoughtTimes = -1;
  int32_t dwLotteryTime = -1;
};

class WelfareDuobaoInfo {
public:
  WelfareDuobaoInfo() = default;
  // A copy takes the winner only when the source holds one.
  WelfareDuobaoInfo(const WelfareDuobaoInfo& other);
  WelfareDuobaoInfo& operator=(const WelfareDuobaoInfo& other) = default;

  void reset() { *this = WelfareDuobaoInfo(); }

  int32_t iDuobaoID = -1;
  int32_t dwCurPeriod = 0;
  int32_t dwTotalPeriod = -1;
  int16_t nCornerType = -1;
  std::string strTitle;
  std::string strIconUrl;
  int32_t iDuoBaoType = 0;
  int32_t dwStartLotteryNum = -1;
  int32_t dwLowestLotteryNum = -1;
  int32_t dwStartTime = -1;
  int32_t dwLotteryTime = -1;
  int32_t dwItemID = -1;
  int32_t dwItemNum = -1;
  int32_t dwMaxBuyNum = -1;
  int32_t dwDailyBuyLimit = -1;
  // 3: the period is open for purchases.
  int16_t nDuoBaoState = 0;
  int16_t nLuckyPlayerNum = 0;
  WelfareDuobaoLuckyPlayer stLuckyPlayer;
  int16_t nAwardItemType = 0;
  int32_t dwBoughtNum = -1;
  int32_t dwMyBoughtTimes = -1;
  int32_t dwAwardStatus = 0;
  std::string strDesc;
  int32_t nShowIndex = -1;
  int32_t dwMyTodayBuyNum = 0;
};

using WelfareDuobaoMap = std::map<int64_t, WelfareDuobaoInfo>;

// The welfare centre page's own state, read and written by the page: how often it opened and
// whether it shows now.
struct CWelfareState {
  int32_t nOpenCount = 0;
  uint8_t bShowing = 0;
};

class CWelfareDuobaoData {
public:
  static constexpr int16_t kStateOpen = 3;
  static constexpr int16_t kStateDrawn = 2;
  static constexpr int32_t kKindTimed = 2;

  // Whether the period's seats are all bought: every kind but the timed one is drawn then, and
  // an open period waits for its drawing from that moment, however long is left.
  static bool seatsAllTaken(const WelfareDuobaoInfo& info) {
    return info.iDuoBaoType != kKindTimed &&
           static_cast<uint32_t>(info.dwBoughtNum) >= static_cast<uint32_t>(info.dwStartLotteryNum);
  }

  void setWelfareDuobaoList(const WelfareDuobaoMap& list) { m_mapDuobao = list; }
  // Replaces the entry of that period; an absent one is logged and inserted.
  void updateWelfareDuobaoList(int32_t duobaoID, int32_t period, const WelfareDuobaoInfo& info);
  // The overloads below change an existing entry only; an absent one is logged.
  void updateWelfareDuobaoList(int32_t duobaoID, int32_t period, int32_t boughtNum, int32_t myBoughtTimes,
                               int32_t awardStatus, int32_t myTodayBuyNum);
  void updateWelfareDuobaoList(int32_t duobaoID, int32_t period, const std::string& desc);
  void updateWelfareDuobaoList(int32_t duobaoID, int32_t period, int32_t myBoughtTimes, int32_t myTodayBuyNum);
  WelfareDuobaoInfo getWelfareDuobaoInfo(int32_t duobaoID, int32_t period) const;
  // The open period of the draw, else its last drawn one; false (with the empty entry) when
  // the draw has neither.
  bool getWelfareDuobaoInfoById(int32_t duobaoID, WelfareDuobaoInfo& out) const;
  // Every entry in the server's list order, keyed 0, 1, 2 ...
  void getSortedWelfareDuobaoList(std::map<int, WelfareDuobaoInfo>& out) const;
  // The draw server's time of the list, carried forward by the local clock.
  void setServerTime(uint32_t stamp);
  uint32_t getCurServerTime() const;
  const WelfareDuobaoMap& getList() const { return m_mapDuobao; }
  CWelfareState* getWelfareState() { return &m_stWelfareState; }

private:
  WelfareDuobaoInfo* Find(int32_t duobaoID, int32_t period);

  WelfareDuobaoMap m_mapDuobao;
  WelfareDuobaoInfo m_emptyInfo;
  uint32_t m_unServerTime = 0;
  uint32_t m_unLocalTimeAtArrival = 0;
  CWelfareState m_stWelfareState;
};

// The player's purchase records, four to a page.
class CWelfareDuobaoRecordData {
public:
  static constexpr int kPageSize = 4;

  void setBuyRecords(int32_t total, const std::map<int, WelfareDuobaoInfo>& records);
  // 0 with the page's records, or -1 as soon as a record of the page is missing.
  int getBuyRecordPage(int page, std::map<int, WelfareDuobaoInfo>& out) const;

  int32_t iTotalRecord = 0;
  std::map<int, WelfareDuobaoInfo> m_mapRecords;
  WelfareDuobaoInfo m_emptyInfo;
};

// Winners of past periods of one draw.
class CWelfareDuobaoLuckyPlayerData {
public:
  // Adds a page of the draw's winners to those held (by index); another draw's are dropped first.
  void setLuckyPlayers(int32_t duobaoID, int32_t total, const std::map<int, WelfareDuobaoLuckyPlayer>& players);
  // -2 another draw, 1 nothing from there on, -1 a winner of the range missing, else 0.
  int getLuckyPlayerPage(int32_t duobaoID, int from, int count, std::map<int, WelfareDuobaoLuckyPlayer>& out) const;
  bool getLuckyPlayerByPeriod(int32_t duobaoID, int32_t period, WelfareDuobaoLuckyPlayer& out) const;

  int32_t iDuobaoID = -1;
  int32_t iTotalPeriod = 0;
  std::map<int, WelfareDuobaoLuckyPlayer> m_mapPlayers;
};

// The player's lottery codes in one draw.
class CWelfareLotteryCodeData {
public:
  // Sets the numbers; codes already stored at an index stay, those of another draw or period go.
  void setLotteryCodes(int32_t duobaoID, int32_t period, int32_t total, int32_t luckyCode,
                       const std::map<int, int32_t>& codes);
  void reset();
  // -2 another draw or period, -1 a code of the range missing, else 0.
  int getLotteryCodePage(int32_t duobaoID, int32_t period, int start, int count, std::map<int, int32_t>& out) const;
  int32_t getLotteryCodeTotal(int32_t duobaoID, int32_t period) const;
  int32_t getLuckyCode(int32_t duobaoID, int32_t period) const;

  int32_t iDuobaoID = -1;
  int32_t dwPeriod = 0;
  int32_t dwTotal = 0;
  int32_t dwLuckyCode = 0;
  std::map<int, int32_t> m_mapCodes;
};

// A draw award announced by mail.
struct LMRewardItemInfo {
  int32_t nMsgID = -1;
  int32_t iDuobao = -1;
  int32_t iPeriod = 0;
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
  std::string strText1;
  std::string strText2;
  std::string strText3;
  bool bShown = false;
};

class CWelfareDuobaoAward {
public:
  // The first award of a message id stays.
  void updateWelfareAward(int32_t msgId, const LMRewardItemInfo& award);
  // The not yet shown award of the lowest message id; the empty award when none.
  const LMRewardItemInfo& getUnshownAward() const;
  const LMRewardItemInfo& getAward(int32_t msgId) const;
  int32_t getAwardMsgId(int32_t duobaoID, int32_t period) const;
  const LMRewardItemInfo& getAwardByDraw(int32_t duobaoID, int32_t period) const;
  void setAwardShown(int32_t msgId);

  std::map<int32_t, LMRewardItemInfo> m_mapAwards;
  LMRewardItemInfo m_emptyAward;
};

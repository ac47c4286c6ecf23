// The last weekly welfare report: the player's own part, the friends' awards and the famous
// players of the week.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WelfareMyAward {
  int16_t nAwardTimes = 0;
  std::string strTitle;
  std::string strIconUrl;
};

struct WelfareBigAward {
  uint32_t dwGameUin = 0;
  std::string strHead;
  std::string strTitle;
  std::string strDesc;
};

struct WelfareSmallAward {
  uint32_t dwGameUin = 0;
  std::string strHead;
};

struct WelfareSpecPerson {
  int32_t iAccountType = 0;
  int32_t iClientType = 0;
  uint32_t dwGameUin = 0;
  std::string strHead;
  std::string strTitle;
  std::string strDesc;
};

class CWelfareWeeklyReportData {
public:
  static constexpr size_t kMaxMyAward = 10;
  static constexpr size_t kMaxBigAward = 5;

  void reset() { *this = CWelfareWeeklyReportData(); }
  // The account and client type of a famous player of the week; false when none has that uin.
  bool findSpecPerson(uint32_t uin, int32_t& accountType, int32_t& clientType) const;

  int32_t nResultID = 0;
  std::string strDesc;
  std::string strDate;
  int16_t nMyInfoNum = 0;
  int32_t iFukaIncr = 0;
  std::vector<WelfareMyAward> vecMyAward;
  int32_t dwJoinNum = 0;
  int16_t nFriendInfoNum = 0;
  int16_t nAwardType = 0;
  std::vector<WelfareBigAward> vecBigAward;
  std::vector<WelfareSmallAward> vecSmallAward;
  int16_t nBigNamesNum = 0;
  std::vector<WelfareSpecPerson> vecSpecPerson;
  std::string strExtra;
};

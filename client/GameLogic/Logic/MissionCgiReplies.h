// The mission CGI's JSON answers as the mission behaviour reads them: the status of a list of
// missions ("cmd=get") and the reward of one mission ("cmd=submit"). Integer members count only
// when they are JSON integers; the four result codes default to -1.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace NLogic {

struct MissionCgiCodes {
  int32_t result = -1;
  int32_t cgiRet = -1;
  int32_t rpcRet = -1;
  int32_t serviceRet = -1;
  // "result" is present and a number.
  bool hasResult = false;

  bool allZero() const { return result == 0 && cgiRet == 0 && rpcRet == 0 && serviceRet == 0; }
};

// One element of "MissionInfo". A missing "MissionID" or "Status" keeps the previous element's
// value (0 before the first); "CountVal" is split at "_" and its first non-empty piece read as
// a decimal number, the previous element's value when it has none.
struct MissionCgiStatus {
  int32_t missionId = 0;
  int32_t status = 0;
  int32_t value = 0;
};

struct MissionStatusCgiReply {
  // The answer is one JSON object; nothing else is read otherwise.
  bool isObject = false;
  MissionCgiCodes codes;
  // Read only when every code is 0 and both "MissionNum" and "MissionInfo" are there; at most
  // "MissionNum" elements, cut to the array.
  std::vector<MissionCgiStatus> missions;
};

struct MissionRewardCgiReply {
  bool isObject = false;
  MissionCgiCodes codes;
  int32_t missionId = 0;
  int32_t rewardSendType = 0;
  // Item id and count of the first "RewardNum" elements of "RewardInfo" (cut to the array);
  // an element without an integer "ItemID" or "ItemCount" is skipped.
  std::vector<std::pair<int32_t, int32_t>> rewards;
};

MissionStatusCgiReply ReadMissionStatusCgi(const std::string& text);
MissionRewardCgiReply ReadMissionRewardCgi(const std::string& text);
// The non-empty pieces of a text split at "_".
std::vector<std::string> SplitMissionCountVal(const std::string& text);

}  // namespace NLogic

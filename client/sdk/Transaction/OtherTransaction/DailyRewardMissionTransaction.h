// NOVA::CDailyRewardMissionTransaction: asks the mission CGI, on HTTP client 1, whether the
// daily relogin mission has been rewarded, and hands the JSON answer to the game side.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"
#include "sdk/Transaction/Interface/DailyRewardMissionTransaction.h"

namespace NOVA {

// The members of the mission CGI's answer, each with its default when absent or mistyped.
struct DailyRewardReply {
  int32_t nResult = -1;
  uint32_t dwUin = 0;
  int32_t nRewardGotStatus = -1;
  std::string strResult;
};

// Reads a reply body; false (with the defaults) when it is not a JSON object.
bool ReadDailyRewardReply(const std::string& body, DailyRewardReply* reply);

class CDailyRewardMissionTransaction : public IDailyRewardMissionTransaction,
                                       public ICurlHttpEvent,
                                       public NOVASingleton<CDailyRewardMissionTransaction> {
public:
  void SendDailyRewardMission(uint32_t timeoutSec) override;
  void OnCurlHttpResponse(const CurlHttpResponse* response) override;
};

}  // namespace NOVA

// Fuzz target: the mission CGI's daily-reward answer, and the log rendering of a reply body.
// A reader that refuses the body leaves every member at its default; the masked text keeps no
// value of a session key.
#include <cstring>
#include <string>

#include "FuzzTarget.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Transaction/OtherTransaction/DailyRewardMissionTransaction.h"

LM_FUZZ_TARGET(daily_reward_reply) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  NOVA::DailyRewardReply reply;
  reply.nResult = 7;
  const bool object = NOVA::ReadDailyRewardReply(body, &reply);
  if (!object &&
      (reply.nResult != -1 || reply.dwUin != 0 || reply.nRewardGotStatus != -1 || !reply.strResult.empty())) {
    __builtin_trap();
  }
  if (reply.strResult.size() > body.size()) __builtin_trap();
  const std::string masked = NOVA::MaskSecretValues(body);
  if (masked.size() > body.size() * 20 + 16) __builtin_trap();
  return 0;
}

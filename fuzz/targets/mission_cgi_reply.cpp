// Fuzz target: the mission CGI's answers take any bytes. Nothing but a JSON object is read;
// the lists never hold more elements than their arrays, and a list is only read when every
// result code is 0.
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/MissionCgiReplies.h"

LM_FUZZ_TARGET(mission_cgi_reply) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto status = NLogic::ReadMissionStatusCgi(text);
  const auto reward = NLogic::ReadMissionRewardCgi(text);
  if (!status.isObject && (!status.missions.empty() || status.codes.hasResult)) __builtin_trap();
  if (!reward.isObject && (!reward.rewards.empty() || reward.missionId != 0)) __builtin_trap();
  if (!status.codes.allZero() && !status.missions.empty()) __builtin_trap();
  if (!reward.codes.allZero() && !reward.rewards.empty()) __builtin_trap();
  if (status.missions.size() > size || reward.rewards.size() > size) __builtin_trap();
  for (const std::string& piece : NLogic::SplitMissionCountVal(text)) {
    if (piece.empty() || piece.find('_') != std::string::npos) __builtin_trap();
  }
  return 0;
}

// Fuzz target: the answers of the avatar and skill upgrades take any bytes. Only a JSON object is
// read; anything else is result -1 with every value left at its default, and money is only taken
// as a whole number a signed 64-bit field holds.
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/AvatarUpgradeReplies.h"

LM_FUZZ_TARGET(avatar_upgrade_reply) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const NLogic::AvatarUpgradeReply& reply :
       {NLogic::ReadSkillUpgradeReply(7, text), NLogic::ReadAvatarUpgradeReply(7, text)}) {
    if (!reply.isObject && (reply.result != -1 || reply.hasMoney || !reply.resultText.empty() || reply.avatarId != 0))
      __builtin_trap();
    if (reply.hasMoney && reply.curMoney > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) __builtin_trap();
    if (reply.resultText.size() > size) __builtin_trap();
    if (NLogic::UpgradeMonitorText(reply).find("m_nResult=") != 0) __builtin_trap();
  }
  return 0;
}

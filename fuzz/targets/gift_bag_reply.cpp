// Fuzz target: the gift services' answers take any bytes; an answer that is no JSON object is
// always the failure -1 with every field at its default.
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorGiftBagReplies.h"

LM_FUZZ_TARGET(gift_bag_reply) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto info = NLogic::ReadNewbieGiftInfo(5, text);
  const auto claim = NLogic::ReadNewbieGiftClaim(5, text);
  const auto download = NLogic::ReadDownloadGiftInfo(5, text);
  const auto prize = NLogic::ReadDownloadGiftClaim(5, text);
  if (text.find('{') == std::string::npos) {
    if (info.result != -1 || claim.result != -1 || download.result != -1 || prize.result != -1) __builtin_trap();
    if (info.valid != 0 || claim.itemId != 0 || download.rewardNum != 0 || !prize.rewards.empty()) __builtin_trap();
  }
  return 0;
}

// Fuzz target: the last season's reward text of a fight-detail reply. Whatever the text, no
// more rewards come out than it has entries, none without three commas, and every number is
// within 0 and the 32-bit maximum.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "GameLogic/Logic/FightReplies.h"

LM_FUZZ_TARGET(season_rewards) {
  // The reply's text holds at most 256 bytes; longer inputs only slow the search.
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<NLogic::SeasonReward> rewards = NLogic::ParseSeasonRewards(text);
  const size_t entries = static_cast<size_t>(std::count(text.begin(), text.end(), ';')) + 1;
  const size_t commas = static_cast<size_t>(std::count(text.begin(), text.end(), ','));
  if (rewards.size() > entries || rewards.size() * 3 > commas) __builtin_trap();
  for (const NLogic::SeasonReward& r : rewards)
    if (r.itemId < 0 || r.count < 0) __builtin_trap();
  return 0;
}

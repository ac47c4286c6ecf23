// Fuzz target: the last season's reward text of a fight-detail reply. Whatever the text, no
// more entries come out than it has, none without three commas; the item and count form
// agrees with the whole entries, and its numbers stay within 0 and the 32-bit maximum.
#include <algorithm>
#include <array>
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
  const std::vector<std::array<int32_t, 4>> entries = NLogic::ParseSeasonRewardEntries(text);
  const size_t parts = static_cast<size_t>(std::count(text.begin(), text.end(), ';')) + 1;
  const size_t commas = static_cast<size_t>(std::count(text.begin(), text.end(), ','));
  if (rewards.size() > parts || rewards.size() * 3 > commas) __builtin_trap();
  if (entries.size() != rewards.size()) __builtin_trap();
  for (size_t i = 0; i < rewards.size(); ++i) {
    const NLogic::SeasonReward& r = rewards[i];
    if (r.itemId < 0 || r.count < 0) __builtin_trap();
    // Unsigned reading differs from the signed one only where a sign was read.
    if (entries[i][1] >= 0 && entries[i][1] != r.itemId && r.itemId != 0) __builtin_trap();
    if (entries[i][3] >= 0 && entries[i][3] != r.count && r.count != 0) __builtin_trap();
  }
  return 0;
}

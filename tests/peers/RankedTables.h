// The ranked-play tables of the loopback world, as the client reads them from its program
// folder's "bincfg/": the rank tiers ("FighterDuanCfg.bin", a row per tier and star count), the
// tiers' season rewards ("FighterDuanRewardCfg.bin") and the tier groups' names and pictures
// ("FighterDisplay.bin"). The local-servers tool writes them for the running client and the
// lobby's end-to-end tests write the same files; the fight service (peers/LobbyServices.h) ranks
// the player in the first tier of this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/KelpTableWriter.h"

namespace peers {

// A tier: its id (its group is id / 10), name and number of stars.
struct WorldTier {
  int32_t id;
  const char* name;
  int32_t stars;
};
inline const std::vector<WorldTier>& WorldTiers() {
  static const std::vector<WorldTier> tiers = {{11, "青铜III", 3}, {12, "青铜II", 3}, {13, "青铜I", 3},
                                               {21, "白银III", 4}, {22, "白银II", 4}, {23, "白银I", 4},
                                               {31, "黄金II", 5},  {32, "黄金I", 5}};
  return tiers;
}
// The tier groups: bronze, silver, gold.
struct WorldTierGroup {
  int32_t group;
  const char* name;
};
inline const std::vector<WorldTierGroup>& WorldTierGroups() {
  static const std::vector<WorldTierGroup> groups = {{1, "青铜"}, {2, "白银"}, {3, "黄金"}};
  return groups;
}

// The run's score that earns a star in every tier, the fight points a star needs, and the
// milestones on the way (score reached, fight points it earns). A run begins at 1000
// (RankedRuns), well below the star's score: many won games stand between a run and its star.
constexpr int32_t kScoreToStar = 3000;
constexpr int32_t kPointsToStar = 100;
constexpr std::pair<int32_t, int32_t> kTierMilestones[] = {{1500, 10}, {2000, 20}, {2500, 30}};
// A tier row holds five (score, fight points) pairs; a pair of key 0 is none.
constexpr size_t kTierPairs = 5;
// The player's standing in this world's season: the first tier, one star of three.
constexpr int32_t kSeason = 1;
constexpr int32_t kPlayerTier = 11;
constexpr int32_t kPlayerStar = 1;

// A group's pictures, which the client ships: the tier badge's icon and base, the small icon.
inline std::string TierGroupIcon(int32_t group) {
  return "image/Icon/Competitive/duan_icon_" + std::to_string(group) + ".png";
}
inline std::string TierGroupBase(int32_t group) {
  return "image/Icon/Competitive/duan_base_" + std::to_string(group) + ".png";
}
inline std::string TierGroupSmallIcon(int32_t group) {
  return "image/Icon/Competitive/duan_small_" + std::to_string(group) + ".png";
}

// Table 10: per tier and star count (0 to the tier's stars) the tier's id, name, star count, the
// tier's stars, the milestones as (score, fight points) pairs, the star's score and fight points,
// and the place in one running order.
inline std::string TierTable() {
  int rows = 0;
  for (const WorldTier& tier : WorldTiers()) rows += tier.stars + 1;
  lmtest::KelpTableWriter table(72, rows);
  int32_t order = 0;
  for (const WorldTier& tier : WorldTiers()) {
    const int name = table.addString(tier.name);
    for (int32_t star = 0; star <= tier.stars; ++star) {
      lmtest::RecordBytes row;
      row.i32(0).i32(tier.id).i32(name).i32(star).i32(tier.stars);
      for (const auto& [score, points] : kTierMilestones) row.i32(score).i32(points);
      for (size_t unused = std::size(kTierMilestones); unused < kTierPairs; ++unused) row.i32(0).i32(0);
      row.i32(kScoreToStar).i32(kPointsToStar).i32(++order);
      table.addRecord(row);
    }
  }
  return table.build();
}

// Table 11: the season's rewards of each tier, keyed by the tier (its group's icon by the group):
// beans and card counters, more the higher the tier ("kind,item,value,count" pieces).
inline std::string TierRewardTable() {
  const std::vector<WorldTier>& tiers = WorldTiers();
  lmtest::KelpTableWriter table(20, static_cast<int>(tiers.size()));
  int step = 0;
  for (const WorldTier& tier : tiers) {
    ++step;
    const std::string rewards = "1,40000001,0," + std::to_string(10000 * step) + ";1,10011,0," + std::to_string(step);
    lmtest::RecordBytes row;
    row.i32(0).i32(tier.id).i32(tier.id / 10).i32(table.addString(tier.name)).i32(table.addString(rewards));
    table.addRecord(row);
  }
  return table.build();
}

// Table 12: per tier group (key tier id / 10) its name, a value, its animated base (none: the
// still base), the display factor 1, its small icon, its icon, its base and a sixth text (none).
inline std::string TierDisplayTable() {
  const std::vector<WorldTierGroup>& groups = WorldTierGroups();
  lmtest::KelpTableWriter table(48, static_cast<int>(groups.size()));
  for (const WorldTierGroup& g : groups) {
    lmtest::RecordBytes row;
    row.i32(0).i32(g.group).i32(table.addString(g.name)).i32(g.group).i32(0).i32(0);
    row.i32(-1);          // 24: the animated base
    row.i32(0x3F800000);  // 28: the factor 1.0f
    row.i32(table.addString(TierGroupSmallIcon(g.group)));
    row.i32(table.addString(TierGroupIcon(g.group)));
    row.i32(table.addString(TierGroupBase(g.group)));
    row.i32(-1);  // 44
    table.addRecord(row);
  }
  return table.build();
}

// The three files under the program folder, by path.
inline std::vector<std::pair<std::string, std::string>> RankedTableFiles() {
  return {{"bincfg/FighterDuanCfg.bin", TierTable()},
          {"bincfg/FighterDuanRewardCfg.bin", TierRewardTable()},
          {"bincfg/FighterDisplay.bin", TierDisplayTable()}};
}

}  // namespace peers

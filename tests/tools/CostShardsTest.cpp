// Test shards dealt by cost: every case in exactly one shard, the costly ones apart, the loads
// within one case of each other, and the same deal every time.
#include "support/CostShards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(CostShards, DealsEachCaseOnceAndEvensTheLoads) {
  struct Case {
    std::vector<double> costs;
    int shards;
    std::vector<int> expected;  // empty: only the loads are checked
  };
  const Case kCases[] = {
      // Round-robin by count would put both heavy cases (0 and 3) in shard 0.
      {{90, 1, 1, 80, 1, 1}, 3, {0, 2, 2, 1, 2, 2}},
      {{5, 5, 5, 5}, 2, {0, 1, 0, 1}},
      {{0, 0, 0, 0, 0}, 2, {0, 1, 0, 1, 0}},
      {{3, 7}, 4, {1, 0}},
      {{}, 3, {}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 3, {}},
  };
  for (const Case& c : kCases) {
    const std::vector<int> shardOf = lmtest::DealByCost(c.costs, c.shards);
    ASSERT_EQ(shardOf.size(), c.costs.size());
    if (!c.expected.empty()) {
      EXPECT_EQ(shardOf, c.expected);
    }
    std::vector<double> load(static_cast<size_t>(c.shards), 0);
    for (size_t i = 0; i < shardOf.size(); ++i) {
      ASSERT_GE(shardOf[i], 0);
      ASSERT_LT(shardOf[i], c.shards);
      load[static_cast<size_t>(shardOf[i])] += c.costs[i];
    }
    const double largest = c.costs.empty() ? 0 : *std::max_element(c.costs.begin(), c.costs.end());
    EXPECT_LE(*std::max_element(load.begin(), load.end()) - *std::min_element(load.begin(), load.end()), largest);
    EXPECT_EQ(lmtest::DealByCost(c.costs, c.shards), shardOf) << "the same deal in every shard";
  }
}

}  // namespace

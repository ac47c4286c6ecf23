// Test shards dealt by cost (see CostShards.h).
#include "support/CostShards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace lmtest {

namespace {

// The shard's number and the number of shards from CTest's variables; false when not sharded.
bool ShardOfRun(int* index, int* total) {
  const char* totalText = std::getenv("GTEST_TOTAL_SHARDS");
  const char* indexText = std::getenv("GTEST_SHARD_INDEX");
  if (!totalText || !indexText) return false;
  char* end = nullptr;
  const long t = std::strtol(totalText, &end, 10);
  // The whole text must be a number: "4x" stops at the x and counts as not sharded.
  if (*end != '\0') return false;
  const long i = std::strtol(indexText, &end, 10);
  // A single shard leaves nothing to deal, and the index must lie in 0 to t - 1. The results are
  // written only after every check has passed.
  if (*end != '\0' || t < 2 || i < 0 || i >= t || t > 1000) return false;
  *total = static_cast<int>(t);
  *index = static_cast<int>(i);
  return true;
}

}  // namespace

// Deals the dearest case first, each to the shard with the least load so far. Costs 5, 3, 3, 2 on
// two shards: 5 goes to shard 0, both 3s to shard 1 (load 6), then 2 to shard 0 (load 7), giving
// {0, 1, 1, 0}.
std::vector<int> DealByCost(const std::vector<double>& costs, int shards) {
  std::vector<size_t> order(costs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Ties keep their original order, so shard processes that see the same costs work out the same
  // deal and no case is lost or run twice.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return costs[a] > costs[b]; });
  std::vector<double> load(static_cast<size_t>(std::max(shards, 1)), 0.0);
  std::vector<int> shardOf(costs.size(), 0);
  for (size_t i : order) {
    const size_t to = static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    // The small extra makes cases without cost take turns; without it they would all pile onto one
    // shard. Negative costs count as zero.
    load[to] += std::max(costs[i], 0.0) + 1e-6;
    shardOf[i] = static_cast<int>(to);
  }
  return shardOf;
}

int RunTestsShardedByCost(int argc, char** argv, const std::function<double(const testing::TestInfo&)>& cost) {
  testing::InitGoogleTest(&argc, argv);
  int index = 0, total = 0;
  // Parsed after the command line, so a filter given there is kept, and GoogleTest then does its
  // own sharding.
  if (ShardOfRun(&index, &total) && testing::GTEST_FLAG(filter) == "*") {
    std::vector<std::string> names;
    std::vector<double> costs;
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
      const testing::TestSuite* suite = unit->GetTestSuite(s);
      for (int t = 0; t < suite->total_test_count(); ++t) {
        const testing::TestInfo* info = suite->GetTestInfo(t);
        names.push_back(std::string(suite->name()) + "." + info->name());
        costs.push_back(cost(*info));
      }
    }
    const std::vector<int> shardOf = DealByCost(costs, total);
    std::string mine;
    for (size_t i = 0; i < names.size(); ++i) {
      if (shardOf[i] != index) continue;
      if (!mine.empty()) mine += ':';
      mine += names[i];
    }
    // GoogleTest would split the chosen cases again by count.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    // With more shards than cases some get none; "-*" excludes every case for them.
    testing::GTEST_FLAG(filter) = mine.empty() ? "-*" : mine;
  }
  return RUN_ALL_TESTS();
}

}  // namespace lmtest

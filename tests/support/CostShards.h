// Splitting a test program into CTest shards by estimated cost rather than by count: a program
// whose cases differ a hundredfold in cost (codecs of small and megabyte records) gives each
// shard about the same work, so no shard sets the run's length alone.
#pragma once

#include <functional>
#include <vector>

namespace testing {
class TestInfo;
}

namespace lmtest {

// The shard of each case: in order of cost, largest first (equal costs in their order), each
// to the shard with the least cost so far, ties to the lower shard. A case counts at least a
// little, so that cases of no cost spread too.
std::vector<int> DealByCost(const std::vector<double>& costs, int shards);

// The program's main: runs its tests, under CTest's sharding (GTEST_TOTAL_SHARDS and
// GTEST_SHARD_INDEX) only the cases dealt to this shard: all cases in order of `cost`, largest
// first, each to the shard with the least cost so far (ties to the lower index), the same
// split in every shard. Without sharding, or with a filter of the caller's, GoogleTest's own
// rules apply.
int RunTestsShardedByCost(int argc, char** argv, const std::function<double(const testing::TestInfo&)>& cost);

}  // namespace lmtest

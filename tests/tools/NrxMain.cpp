// The message-class generator's tests in shards of about equal work: a case over one structure
// costs with the size of the values it packs and cuts (a few bytes for most, up to hundreds of
// kilobytes for the lobby services' lists), so the cases are dealt out by that estimate.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/NrxRegistry.h"
#include "support/CostShards.h"
#include "NrxObject.h"

namespace {

// The packed size of a structure's seeded fill, the measure its cases' work grows with.
double FilledSize(const NrxEntry* e) {
  if (!e->pack) return 0;
  nrxtest::Obj obj(e);
  NrxRng rng(1);
  e->fill(obj.get(), rng);
  const uint32_t room = e->maxPackedSize < (1u << 18) ? e->maxPackedSize + 1 : (1u << 18);
  std::vector<char> buf(room);
  uint32_t used = 0;
  return e->pack(obj.get(), buf.data(), room, &used, 0) == 0 ? used : room;
}

// The structure a case runs over, from its parameter as printed ("family::name", or a name of
// the fixture family); null for a case of no structure.
const NrxEntry* EntryOf(const testing::TestInfo& info) {
  const char* param = info.value_param();
  if (!param) return nullptr;
  const std::string text = param;
  const size_t split = text.find("::");
  for (const NrxEntry* e : NrxEntries()) {
    if (split == std::string::npos ? text == e->name : text == std::string(e->family) + "::" + e->name) return e;
  }
  return nullptr;
}

// Work per case kind, a + b n in the size n of the structure's fill (milliseconds under the
// address checker, fitted to a full run); cases of another kind cost little.
struct Kind {
  const char* name;
  double a, b;
};
const Kind kKinds[] = {
    {"TruncationAtEveryFieldEnd", 60, 0.26},
    {"ReadsEveryCutAlike", 0, 14},
    {"ReadsCorruptedInputAlike", 77, 1.26},
    {"WritesTheSameBytesAtEveryRoom", 37, 0.7},
    {"TooSmallCapacityAtEveryFieldEnd", 7, 0.08},
    {"DumpFitsOrStopsTerminated", 45, 0.006},
    {"RandomFillsRoundTripAtEveryVersion", 23, 0.018},
    {"CountBoundsAreEnforcedBothWays", 15, 0.017},
};

double Cost(const testing::TestInfo& info) {
  // The generator's own cases run the generator script: seconds each.
  if (std::strcmp(info.test_suite_name(), "NrxGenerator") == 0) return 2000;
  const NrxEntry* e = EntryOf(info);
  if (!e) return 10;
  static std::map<const NrxEntry*, double> sizes;
  auto at = sizes.find(e);
  if (at == sizes.end()) at = sizes.emplace(e, FilledSize(e)).first;
  const double n = at->second;
  for (const Kind& k : kKinds)
    if (std::strncmp(info.name(), k.name, std::strlen(k.name)) == 0) return k.a + k.b * n;
  return 1 + 0.001 * n;
}

}  // namespace

int main(int argc, char** argv) { return lmtest::RunTestsShardedByCost(argc, argv, Cost); }

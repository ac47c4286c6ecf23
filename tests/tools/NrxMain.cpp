// The message-class generator's tests in shards of about equal work: a case over one structure
// costs with the size of the values it packs and cuts (a few bytes for most, up to hundreds of
// kilobytes for the lobby services' lists), so the cases are dealt out by that estimate.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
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
  std::unique_ptr<char[]> buf(new char[room]);  // not cleared: pack writes what it reports
  uint32_t used = 0;
  return e->pack(obj.get(), buf.get(), room, &used, 0) == 0 ? used : room;
}

// The structure a case runs over, from its parameter as printed ("family::name", or a name of
// the fixture family); null for a case of no structure.
const NrxEntry* EntryOf(const testing::TestInfo& info) {
  static const std::map<std::string, const NrxEntry*> byName = [] {
    std::map<std::string, const NrxEntry*> names;
    for (const NrxEntry* e : NrxEntries()) {
      names.emplace(std::string(e->family) + "::" + e->name, e);
      if (std::strcmp(e->family, "NrxFixture") == 0) names.emplace(e->name, e);
    }
    return names;
  }();
  const char* param = info.value_param();
  if (!param) return nullptr;
  const auto at = byName.find(param);
  return at == byName.end() ? nullptr : at->second;
}

// Work per case kind, a + b n in the size n of the structure's fill (milliseconds under the
// address checker, fitted to a full run); cases of another kind cost little.
struct Kind {
  const char* name;
  double a, b;
};
const Kind kKinds[] = {
    {"TruncationAtEveryFieldEnd", 71, 0.031},
    {"ReadsEveryCutAlike", 275, 10.8},
    {"ReadsCorruptedInputAlike", 555, 0.9},
    {"WritesTheSameBytesAtEveryRoom", 0, 0.8},
    {"TooSmallCapacityAtEveryFieldEnd", 31, 0.016},
    {"DumpFitsOrStopsTerminated", 24, 0.001},
    {"RandomFillsRoundTripAtEveryVersion", 13, 0.005},
    {"CountBoundsAreEnforcedBothWays", 9, 0.0014},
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
  return 3;
}

}  // namespace

int main(int argc, char** argv) { return lmtest::RunTestsShardedByCost(argc, argv, Cost); }

// Runs each registered fuzz entry function over every file of its seed corpus.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "FuzzTarget.h"
#include "NrxPick.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace lmfuzz {
// Names the case by its target in test output.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
}  // namespace lmfuzz

namespace {

class CorpusReplay : public testing::TestWithParam<lmfuzz::Target> {};

TEST_P(CorpusReplay, EveryEntryRuns) {
  const lmfuzz::Target& t = GetParam();
  fs::path dir = fs::path(lmtest::SourceDir()) / "fuzz" / "corpus" / t.name;
  ASSERT_TRUE(fs::is_directory(dir)) << "no seed corpus for " << t.name << " at " << dir;
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes = lmtest::ReadFile(entry.path().string());
    SCOPED_TRACE(entry.path().string());
    t.fn(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++files;
  }
  EXPECT_GT(files, 0u) << "empty seed corpus for " << t.name;
}

// Seeds of the structure target start with the hash of the structure they were made for.
TEST(NrxSeeds, EachSeedNamesItsStructureByHash) {
  for (const NrxEntry* e : NrxEntries()) EXPECT_EQ(lmfuzz::PickNrx(lmfuzz::NrxNameHash(e)), e) << e->name;
  fs::path dir = fs::path(lmtest::SourceDir()) / "fuzz" / "corpus" / "nrx_unpack";
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string bytes = lmtest::ReadFile(entry.path().string());
    ASSERT_GE(bytes.size(), 4u) << entry.path();
    uint32_t hash = 0;
    for (int i = 0; i < 4; ++i) hash = (hash << 8) | static_cast<uint8_t>(bytes[i]);
    EXPECT_EQ(lmfuzz::NrxNameHash(lmfuzz::PickNrx(hash)), hash) << entry.path() << " names no structure";
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(lmfuzz::Targets()),
                         [](const testing::TestParamInfo<lmfuzz::Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

// Runs each registered fuzz entry function over every file of its seed corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <sstream>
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

// One entry of a libFuzzer dictionary: an optional name, '=', and a quoted token whose only
// escapes are \\, \" and \xHH. Empty when the line is an entry; otherwise what is wrong.
std::string DictionaryLineFault(const std::string& line) {
  const size_t open = line.find('"');
  if (open == std::string::npos || line.back() != '"' || open + 1 >= line.size()) return "no quoted token";
  if (open > 0 && line[open - 1] != '=') return "the name is not followed by '='";
  size_t bytes = 0;
  for (size_t i = open + 1; i + 1 < line.size(); ++i, ++bytes) {
    if (line[i] == '"') return "an unescaped quote inside the token";
    if (line[i] != '\\') continue;
    const char next = i + 2 < line.size() ? line[i + 1] : '\0';
    if (next == '\\' || next == '"') {
      ++i;
    } else if (next == 'x' && i + 4 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 2])) &&
               std::isxdigit(static_cast<unsigned char>(line[i + 3]))) {
      i += 3;
    } else {
      return "a bad escape";
    }
  }
  return bytes == 0 ? "an empty token" : "";
}

// The dictionaries tools/fuzz gives the text-grammar targets: every target named exists, every
// grammar has a dictionary libFuzzer can read, and the XML and JSON targets' corpora hold a seed
// nesting thousands deep, so the replay always walks the deep paths.
TEST(FuzzDictionaries, NamedTargetsGrammarsAndDeepSeeds) {
  const fs::path root = fs::path(lmtest::SourceDir()) / "fuzz";
  std::istringstream targets(lmtest::ReadFile((root / "dict" / "TARGETS").string()));
  std::string line;
  size_t listed = 0;
  while (std::getline(targets, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, grammar;
    fields >> name;
    bool known = false;
    for (const lmfuzz::Target& t : lmfuzz::Targets()) known = known || name == t.name;
    EXPECT_TRUE(known) << "no fuzz target " << name;
    while (fields >> grammar) {
      const fs::path dict = root / "dict" / (grammar + ".dict");
      ASSERT_TRUE(fs::is_regular_file(dict)) << name << " names no dictionary " << dict;
      std::istringstream entries(lmtest::ReadFile(dict.string()));
      std::string entry;
      size_t count = 0;
      while (std::getline(entries, entry)) {
        if (entry.empty() || entry[0] == '#') continue;
        EXPECT_EQ("", DictionaryLineFault(entry)) << dict << ": " << entry;
        ++count;
      }
      EXPECT_GT(count, 5u) << dict;
      if (grammar != "xml" && grammar != "json") continue;
      const std::string open = grammar == "xml" ? "<a>" : "[";
      size_t deepest = 0;
      for (const auto& seed : fs::directory_iterator(root / "corpus" / name)) {
        const std::string bytes = lmtest::ReadFile(seed.path().string());
        size_t run = 0;
        for (size_t at = bytes.find(open); at != std::string::npos; at = bytes.find(open, at + open.size())) ++run;
        deepest = std::max(deepest, run);
      }
      EXPECT_GE(deepest, 10000u) << name << " has no deeply nested seed";
    }
    ++listed;
  }
  EXPECT_GT(listed, 10u);
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(lmfuzz::Targets()),
                         [](const testing::TestParamInfo<lmfuzz::Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

// Tests of the INI dialect, scrambled files and the memory cache's load and write-back rules.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "ConfigTables/Config/ConfigScramble.h"
#include "ConfigTables/Config/LMConfigFileEventCallback.h"
#include "ConfigTables/Config/LMIniConfigFile.h"
#include "ConfigTables/Config/LMIniConfigMemory.h"
#include "sdk/InputLimits.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Entry = std::tuple<std::string, std::string, std::string>;

class Recorder : public LMConfigFileEventCallback {
public:
  void onConfigItem(const std::string& s, const std::string& k, const std::string& v) override {
    entries.emplace_back(s, k, v);
  }
  std::vector<Entry> entries;
};

std::vector<Entry> parse(const std::string& text) {
  Recorder r;
  LMIniConfigFile::parse(text, r);
  return r.entries;
}

TEST(IniParser, DialectEdgeCases) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Entry> entries;
  };
  const Case kCases[] = {
      {"trailing spaces kept", "[a]\nk = v  \n", {{"a", "k", "v  "}}},
      {"entry before any section ignored", "k=v\n", {}},
      {"comment first: empty section", "#c\nk=v\n", {{"", "k", "v"}}},
      {"value comment keeps the space", "[a]\nk=v #note\n", {{"a", "k", "v "}}},
      {"empty value at line end", "[a]\nk=\n", {{"a", "k", ""}}},
      {"empty value at text end", "[a]\nk=", {}},
      {"space inside key dropped", "[a]\nk ey=v\n", {{"a", "key", "v"}}},
      {"a key joined over a space leaves the next whole", "[a]\nk ey=1\nkz=2\n", {{"a", "key", "1"}, {"a", "kz", "2"}}},
      {"a header joined over spaces names its entries",
       "[ s p ]\nk=1\n[q]\nj=2\n",
       {{"sp", "k", "1"}, {"q", "j", "2"}}},
      {"empty section then the next", "[a]\n[b]\nk=v\n", {{"b", "k", "v"}}},
      {"same key twice reported twice", "[a]\nk=1\nk=2\n", {{"a", "k", "1"}, {"a", "k", "2"}}},
      {"spaces in header, last line unterminated", "[ s p ]\nk=v", {{"sp", "k", "v"}}},
      {"key without = runs on", "[a]\nkey\nmore=v\n", {{"a", "keymore", "v"}}},
      {"CR LF lines", "[a]\r\nk=v\r\nj=w\r\n", {{"a", "k", "v"}, {"a", "j", "w"}}},
      {"value comment at text end", "[a]\nk=v # x", {{"a", "k", "v "}}},
      {"leading value spaces dropped", "[a]\nk= \t v", {{"a", "k", "v"}}},
      {"= inside value", "[a]\nk=v=w\n", {{"a", "k", "v=w"}}},
      {"commented entry", "[a]\n  #k=v\n", {}},
      {"key right after header", "[a]k=v\n", {{"a", "k", "v"}}},
      {"# is ordinary in names", "[a#b]\nk#=v\n", {{"a#b", "k#", "v"}}},
      {"high bytes pass", "[\xE4\xB8\xAD]\n\xB0\xA1=\xE6\x96\x87\n", {{"\xE4\xB8\xAD", "\xB0\xA1", "\xE6\x96\x87"}}},
      {"text before first header ignored", "junk k=v\n[a]\nk=v\n", {{"a", "k", "v"}}},
      {"empty text", "", {}},
      {"CR alone ends lines", "[a]\rk=v\rj=w", {{"a", "k", "v"}, {"a", "j", "w"}}},
      {"# right after = starts the value", "[a]\nk=#v\n", {{"a", "k", "#v"}}},
      {"brackets inside keys and values", "[a]\nk[]=v]\n", {{"a", "k[]", "v]"}}},
      {"header across a line break", "[a\nb]\nk=v\n", {{"ab", "k", "v"}}},
      {"key without = takes the next line's #", "[a]\nkey\n#x=1\n", {{"a", "key#x", "1"}}},
      {"value comment runs to the line end", "[a]\nk=v#x=y\rj=w\n", {{"a", "k", "v"}, {"a", "j", "w"}}},
      {"comment line between entries", "[a]\nk=1\n# [b]\nj=2\n", {{"a", "k", "1"}, {"a", "j", "2"}}},
      {"unterminated header", "[a]\nk=1\n[b", {{"a", "k", "1"}}},
      {"next header after an unterminated value", "[a]\nk=1\n[b]\nj=2", {{"a", "k", "1"}, {"b", "j", "2"}}},
      {"NUL bytes are ordinary", std::string("[a]\nk=v\0w\n", 11), {{"a", "k", std::string("v\0w", 3)}}},
      {"long values and keys whole",
       "[s]\n" + std::string(300, 'k') + "=" + std::string(5000, 'v') + "\n",
       {{"s", std::string(300, 'k'), std::string(5000, 'v')}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(parse(c.text), c.entries) << c.name;
}

TEST(IniScramble, BaseNamesAndTrailer) {
  struct Case {
    const char* path;
    const char* base;
  };
  const Case kCases[] = {{"Config\\Shop.ini", "Shop.ini"},
                         {"a/b/c.ini", "c.ini"},
                         {"c.ini", "c.ini"},
                         {"dir/", ""},
                         {"", ""},
                         {"d\\", ""}};
  for (const auto& c : kCases) EXPECT_EQ(configFileBaseName(c.path), c.base) << c.path;

  const std::string plain = "[a]\r\nk=v\r\n";
  std::string bytes = scrambleConfigText(plain, "x/Shop.ini");
  ASSERT_EQ(bytes.size(), plain.size() + kScrambleTrailerSize);
  EXPECT_NE(bytes.substr(0, plain.size()), plain);
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  EXPECT_EQ(checkScrambleTrailer(data, bytes.size(), "other\\Shop.ini"), kScrambleTrailerSize);
  EXPECT_EQ(checkScrambleTrailer(data, bytes.size(), "x/Item.ini"), 0u);
  EXPECT_EQ(checkScrambleTrailer(data, kScrambleTrailerSize - 1, "x/Shop.ini"), 0u);
  EXPECT_EQ(checkScrambleTrailer(nullptr, bytes.size(), "x/Shop.ini"), 0u);
  descrambleConfigText(data, plain.size(), "Shop.ini");
  EXPECT_EQ(bytes.substr(0, plain.size()), plain);
}

// The key is one remainder of the whole weighted sum of the name's signed bytes, as the
// producers of scrambled files compute it: names whose bytes add up to the same total share a
// key, whatever their order, also when bytes of 0x80 and above take the sum across zero.
TEST(IniScramble, KeyIsTheRemainderOfTheWholeSum) {
  struct Case {
    std::string name;
    std::string sameSum;
  };
  const Case kCases[] = {
      {"a\xE9", "J"},  // 97 - 23 = 74
      {"\xE9"
       "a",
       "J"},                                                             // the other order
      {"\xE5\x95\x86\xE5\xBA\x97.ini", ".ini\xE5\x95\x86\xE5\xBA\x97"},  // "shop" in UTF-8, -92
      {"\xE9", "\xF0\xF9"},                                              // -23 = -16 - 7
  };
  for (const auto& c : kCases) {
    int total = 0;
    int other = 0;
    for (char b : c.name) total += static_cast<signed char>(b);
    for (char b : c.sameSum) other += static_cast<signed char>(b);
    ASSERT_EQ(total, other) << c.sameSum;
    EXPECT_EQ(scrambleKeyOfName(c.name), scrambleKeyOfName(c.sameSum)) << c.sameSum;
  }
}

class IniCacheTest : public ::testing::Test {
protected:
  lmtest::TempDir dir;
};

TEST_F(IniCacheTest, ScrambledFileLoadsAsPlainTextUnderItsOwnNameOnly) {
  const std::string plain = "[Shop]\r\nName=Gold\r\nPrice=30\r\n";
  const std::string scrambled = scrambleConfigText(plain, "Shop_OL.ini");
  const std::string own = dir.write("Shop_OL.ini", scrambled);
  const std::string other = dir.write("Item_OL.ini", scrambled);

  LMIniConfigMemory mine(own);
  EXPECT_EQ(mine.getValue("Shop", "Price"), "30");
  EXPECT_EQ(mine.getSection("Shop").size(), 2u);

  LMIniConfigMemory moved(other);
  EXPECT_EQ(moved.getValue("Shop", "Price"), "");
  EXPECT_TRUE(moved.isLoaded());
  // Under another name the bytes, trailer included, are parsed as they are.
  Recorder raw;
  LMIniConfigFile::parse(scrambled, raw);
  size_t stored = 0;
  for (const auto& [section, key, value] : raw.entries) {
    EXPECT_EQ(moved.getSection(section).count(key), 1u);
    ++stored;
  }
  EXPECT_EQ(stored, raw.entries.size());
}

// About 1 MiB each of many entries, of bracket nesting and of one value read as before; a file
// over the cap is refused with a log line and never written over.
TEST_F(IniCacheTest, LargeInputsAndTheSizeCap) {
  std::string many = "[s]\n";
  int count = 0;
  while (many.size() < (1u << 20)) many += "k" + std::to_string(count++) + "=v\n";
  LMIniConfigMemory manyCache(dir.write("many.ini", many));
  EXPECT_EQ(manyCache.getSection("s").size(), static_cast<size_t>(count));
  EXPECT_EQ(manyCache.getValue("s", "k" + std::to_string(count - 1)), "v");

  LMIniConfigMemory deep(dir.write("deep.ini", std::string(1u << 20, '[') + "]\nk=v\n"));
  EXPECT_EQ(deep.getValue(std::string((1u << 20) - 1, '['), "k"), "v") << "brackets inside a name are text";

  const std::string huge(1u << 20, 'h');
  LMIniConfigMemory hugeCache(dir.write("huge.ini", "[s]\nk=" + huge + "\n"));
  EXPECT_EQ(hugeCache.getValue("s", "k"), huge);

  const std::string bigText = "[s]\nk=v\n" + std::string(NOVA::kMaxConfigFileBytes, '#');
  const std::string big = dir.write("big.ini", bigText);
  lmtest::LogCapture capture;
  LMIniConfigMemory bigCache(big);
  EXPECT_EQ(bigCache.getValue("s", "k"), "");
  EXPECT_TRUE(capture.contains("refused: larger than 4194304 bytes"));
  bigCache.setValue("s", "k", "w", true);
  EXPECT_EQ(dir.read("big.ini").size(), bigText.size()) << "what was not read is not written over";
}

// A table is read when its path names a regular file of 1 to the limit's bytes; a pipe in its
// place is not waited on, and neither it nor a folder, an empty file or a missing one loads.
TEST_F(IniCacheTest, OnlyARegularFileWithinTheLimitLoads) {
  const std::string head = "[s]\nk=v\n";
  const std::string atLimit = head + std::string(NOVA::kMaxConfigFileBytes - head.size(), '#');
  const std::string pipe = dir.file("pipe.ini");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string folder = dir.file("folder.ini");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const struct {
    const char* what;
    std::string path;
    bool loads;
  } kCases[] = {
      {"small file", dir.write("small.ini", head), true},
      {"file of the limit", dir.write("limit.ini", atLimit), true},
      {"one byte over", dir.write("over.ini", atLimit + "#"), false},
      {"pipe", pipe, false},
      {"folder", folder, false},
      {"empty file", dir.write("empty.ini", ""), false},
      {"missing file", dir.file("missing.ini"), false},
  };
  for (const auto& c : kCases) {
    LMIniConfigMemory cache(c.path);
    EXPECT_EQ(cache.getValue("s", "k"), c.loads ? "v" : "") << c.what;
    EXPECT_EQ(cache.isLoaded(), c.loads) << c.what;
  }
}

TEST_F(IniCacheTest, LaterEntryWinsAndLookupsOfMissingThings) {
  const std::string path = dir.write("a.ini", "[s]\nk=1\nk=2\n[t]\nx=y\n");
  LMIniConfigMemory cache(path);
  EXPECT_EQ(cache.getValue("s", "k"), "2");
  EXPECT_EQ(cache.getValue("s", "none"), "");
  EXPECT_EQ(cache.getValue("none", "k"), "");
  EXPECT_TRUE(cache.getSection("none").empty());
  LMConfigMemoryCacheBase::KeyMap out = {{"old", "1"}};
  cache.getSectionKeys("none", out);
  EXPECT_EQ(out.size(), 1u);
  cache.getSectionKeys("t", out);
  EXPECT_EQ(out, (LMConfigMemoryCacheBase::KeyMap{{"x", "y"}}));
  EXPECT_TRUE(cache.removeKey("s", "k", false));
  EXPECT_FALSE(cache.removeKey("s", "k", false));
  EXPECT_TRUE(cache.getSection("s").empty());  // the section stays, empty
  EXPECT_TRUE(cache.removeSection("s"));
  EXPECT_FALSE(cache.removeSection("s"));
}

TEST_F(IniCacheTest, WriterByteForm) {
  const std::string path = dir.file("out.ini");
  LMIniConfigMemory cache(path);
  cache.setWritable(true);
  cache.setValue("b", "z", "1", false);
  cache.setValue("b", "a", "two words ", false);
  cache.setValue("a", "k", "", false);
  cache.setValue("B", "K", "=", true);
  EXPECT_EQ(lmtest::ReadFile(path), "[B]\r\nK==\r\n[a]\r\nk=\r\n[b]\r\na=two words \r\nz=1\r\n");
  // What was written reads back the same.
  LMIniConfigMemory again(path);
  EXPECT_EQ(again.getValue("b", "a"), "two words ");
  EXPECT_EQ(again.getValue("B", "K"), "=");
  // The file was written beside the target and renamed: no other file is left.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), "out.ini");
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

TEST_F(IniCacheTest, NotWritableWritesNothing) {
  const std::string path = dir.write("ro.ini", "[a]\nk=v\n");
  LMIniConfigMemory cache(path);
  cache.setWritable(false);
  cache.setValue("a", "k", "changed", true);
  EXPECT_EQ(lmtest::ReadFile(path), "[a]\nk=v\n");
  EXPECT_EQ(cache.getValue("a", "k"), "changed");
}

TEST_F(IniCacheTest, ZeroByteFileDoesNotLoadButIsWrittenOver) {
  const std::string path = dir.write("empty.ini", "");
  LMIniConfigMemory cache(path);
  cache.setWritable(true);
  EXPECT_EQ(cache.getValue("a", "k"), "");
  EXPECT_FALSE(cache.isLoaded());
  cache.setValue("a", "k", "v", true);
  EXPECT_EQ(lmtest::ReadFile(path), "[a]\r\nk=v\r\n");
}

TEST_F(IniCacheTest, MissingFileIsCreatedOnFlush) {
  const std::string path = dir.file("new.ini");
  LMIniConfigMemory cache(path);
  cache.setWritable(true);
  EXPECT_FALSE(cache.removeKey("a", "k", false));
  cache.setValue("a", "k", "v", true);
  EXPECT_EQ(lmtest::ReadFile(path), "[a]\r\nk=v\r\n");
  // Settings files hold the account's open id and records: the user's alone, and a file others
  // could read before is the user's alone once rewritten.
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  cache.setValue("a", "k", "w", true);
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IniCacheTest, FlushNeverReplacesContentThatWasNotRead) {
  // The file appears after the cache failed to read it: what memory holds is not the file.
  const std::string path = dir.file("late.ini");
  LMIniConfigMemory cache(path);
  cache.setWritable(true);
  cache.setValue("mine", "k", "v", false);
  dir.write("late.ini", "[theirs]\nkeep=1\n");
  cache.flush();
  EXPECT_EQ(lmtest::ReadFile(path), "[theirs]\nkeep=1\n");

  // After a reload drops the content, a flush does not wipe the file either.
  LMIniConfigMemory loaded(path);
  loaded.setWritable(true);
  EXPECT_EQ(loaded.getValue("theirs", "keep"), "1");
  loaded.reload();
  loaded.flush();
  EXPECT_EQ(lmtest::ReadFile(path), "[theirs]\nkeep=1\n");
  // Changing a value after the reload reads the file first, so nothing else is lost.
  loaded.setValue("theirs", "more", "2", true);
  EXPECT_EQ(lmtest::ReadFile(path), "[theirs]\r\nkeep=1\r\nmore=2\r\n");

  // A folder in the file's place cannot be read and is left alone.
  const std::string folder = dir.file("folder.ini");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  LMIniConfigMemory onFolder(folder);
  onFolder.setWritable(true);
  onFolder.setValue("a", "k", "v", true);
  struct stat st;
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(IniCacheTest, FailedWriteKeepsOldFileAndLeavesNoTemporaryFile) {
  // A writer whose folder disappears cannot write; the content stays in memory.
  const std::string path = dir.write("sub/keep.ini", "[a]\nk=v\n");
  LMIniConfigMemory cache(path);
  cache.setWritable(true);
  EXPECT_EQ(cache.getValue("a", "k"), "v");
  ASSERT_EQ(std::remove(path.c_str()), 0);
  ASSERT_EQ(::rmdir(dir.file("sub").c_str()), 0);
  cache.setValue("a", "k", "w", true);
  struct stat st;
  EXPECT_NE(::stat(dir.file("sub").c_str(), &st), 0);
  EXPECT_EQ(cache.getValue("a", "k"), "w");
}

// Entries go to their own sections in whatever order the sections come, also after a section
// they went to last was removed or the content dropped.
TEST_F(IniCacheTest, EntriesFindTheirSectionsInAnyOrder) {
  const std::string path = dir.write("o.ini", "[a]\nk=1\n[b]\nk=2\n[a]\nj=3\nk=4\n[b]\nm=5\n");
  LMIniConfigMemory cache(path);
  EXPECT_EQ(cache.getSection("a"), (LMConfigMemoryCacheBase::KeyMap{{"j", "3"}, {"k", "4"}}));
  EXPECT_EQ(cache.getSection("b"), (LMConfigMemoryCacheBase::KeyMap{{"k", "2"}, {"m", "5"}}));
  EXPECT_TRUE(cache.removeSection("b"));  // the section the last entry went to
  cache.setValue("b", "n", "6", false);
  EXPECT_EQ(cache.getSection("b"), (LMConfigMemoryCacheBase::KeyMap{{"n", "6"}}));
  cache.setValue("a", "k", "7", false);
  EXPECT_EQ(cache.getValue("a", "k"), "7");
  cache.reload();
  cache.setValue("b", "z", "8", false);  // loads the file, then stores
  EXPECT_EQ(cache.getSection("b"), (LMConfigMemoryCacheBase::KeyMap{{"k", "2"}, {"m", "5"}, {"z", "8"}}));
  EXPECT_EQ(cache.getValue("a", "k"), "4");
}

TEST_F(IniCacheTest, ReloadReadsTheFileAgain) {
  const std::string path = dir.write("r.ini", "[a]\nk=1\n");
  LMIniConfigMemory cache(path);
  EXPECT_EQ(cache.getValue("a", "k"), "1");
  dir.write("r.ini", "[a]\nk=2\n");
  EXPECT_EQ(cache.getValue("a", "k"), "1");  // read once until reloaded
  cache.reload();
  EXPECT_EQ(cache.getValue("a", "k"), "2");
}

}  // namespace

// Unpacking 7z archives into a folder: paths and separators, overwriting, the failures of a
// missing, damaged or unwritable archive, names and entries that would leave the folder, the
// observer's say over each file, the logs of both forms, and packing through the "7za" tool.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Download/Decompress/ArchiveKit.h"
#include "Download/Source/Decompress/C7zipFolderCompress.h"
#include "framework/PathFunctions.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TempProgramDir.h"

namespace {

using dltest::TreeOf;
using dltest::U16;
using lmtest::SevenZipEntry;

// Both forms of the unpacking, by UTF-8 paths.
bool Unpack(C7zipFolderCompress& unpacker, bool wide, const std::string& archive, const std::string& folder) {
  return wide ? unpacker.DeCompressFileToFolder(U16(archive), U16(folder))
              : unpacker.DeCompressFileToFolder(archive, folder);
}

class SevenZipUnpack : public testing::TestWithParam<bool> {
protected:
  bool wide() const { return GetParam(); }
  // Writes the archive and unpacks it into `target` below the temporary folder.
  bool unpack(const std::string& bytes, const std::string& target = "out") {
    m_dir.write("in.7z", bytes);
    C7zipFolderCompress unpacker;
    return Unpack(unpacker, wide(), m_dir.file("in.7z"), m_dir.file(target));
  }
  // The closing line of the UTF-16 form.
  size_t closingLines() const {
    size_t n = 0;
    for (const lmtest::CapturedRecord& r : m_log.records()) n += r.text == "[DeCompressFileToFolder]: [[7z]] " ? 1 : 0;
    return n;
  }

  lmtest::TempDir m_dir;
  lmtest::LogCapture m_log;
};

const std::vector<SevenZipEntry> kLayout = {
    {"top.txt", "top level"},
    {"a/b/deep.txt", "nested with slashes"},
    {"a\\c\\back.txt", "nested with backslashes"},
    {"empty-dir/", ""},
    {"a/zero.bin", ""},
    {"caf\xC3\xA9/\xE5\x8D\xA1.txt", "utf-8 names"},
    {"a/b/big.bin", std::string(200000, 'x') + "end"},
};

TEST_P(SevenZipUnpack, FilesOfOneSolidBlockLandBelowTheFolderWithSlashSeparators) {
  ASSERT_TRUE(unpack(dltest::SevenZip(kLayout)));
  // The empty directory entry makes no folder: folders come with their files.
  EXPECT_EQ(TreeOf(m_dir.file("out")),
            (std::vector<std::string>{"a/", "a/b/", "a/b/big.bin", "a/b/deep.txt", "a/c/", "a/c/back.txt", "a/zero.bin",
                                      "caf\xC3\xA9/", "caf\xC3\xA9/\xE5\x8D\xA1.txt", "top.txt"}));
  for (const SevenZipEntry& e : kLayout) {
    if (e.name.back() == '/') continue;
    std::string name = e.name;
    std::replace(name.begin(), name.end(), '\\', '/');
    EXPECT_EQ(m_dir.read("out/" + name), e.data) << name;
  }
  EXPECT_EQ(closingLines(), wide() ? 1u : 0u);
}

TEST_P(SevenZipUnpack, AFolderWithOrWithoutItsSeparatorGivesTheSamePaths) {
  const std::string bytes = dltest::SevenZip(kLayout);
  m_dir.write("in.7z", bytes);
  const std::vector<std::string> forms = {m_dir.file("plain"), m_dir.file("slash") + "/", m_dir.file("back") + "\\"};
  for (const std::string& folder : forms) {
    C7zipFolderCompress unpacker;
    ASSERT_TRUE(Unpack(unpacker, wide(), m_dir.file("in.7z"), folder)) << folder;
  }
  EXPECT_EQ(TreeOf(m_dir.file("slash")), TreeOf(m_dir.file("plain")));
  EXPECT_EQ(TreeOf(m_dir.file("back")), TreeOf(m_dir.file("plain")));
  EXPECT_EQ(m_dir.read("back/a/c/back.txt"), "nested with backslashes");
}

TEST_P(SevenZipUnpack, ExistingFilesAreReplacedReadOnlyOnesToo) {
  m_dir.write("out/top.txt", "old content that is longer than the new one");
  const std::string readOnly = m_dir.write("out/a/b/deep.txt", "old");
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  ASSERT_TRUE(unpack(dltest::SevenZip(kLayout)));
  EXPECT_EQ(m_dir.read("out/top.txt"), "top level");
  EXPECT_EQ(m_dir.read("out/a/b/deep.txt"), "nested with slashes");
  EXPECT_EQ(lmtest::PermissionBits(readOnly) & 0200, 0200);
  if (!wide()) {
    EXPECT_TRUE(m_log.contains("[OutputOneFileA]: [[7z]] get file attr=292"));
  }
}

TEST_P(SevenZipUnpack, AMissingArchiveFailsWithoutTouchingTheFolder) {
  C7zipFolderCompress unpacker;
  const std::string missing = m_dir.file("nowhere.7z");
  EXPECT_FALSE(Unpack(unpacker, wide(), missing, m_dir.file("out")));
  EXPECT_FALSE(lmtest::Exists(m_dir.file("out")));
  EXPECT_TRUE(m_log.contains("[DeCompressFileToFolder]: [[7z]] open file failed! errno=2 path=" + missing));
  EXPECT_EQ(closingLines(), 0u);
}

// Damaged archives whose database cannot be read: nothing is written.
TEST_P(SevenZipUnpack, AnArchiveWithoutAReadableDatabaseWritesNothing) {
  const std::string good = dltest::SevenZip(kLayout);
  ASSERT_GT(good.size(), 64u);
  std::string flippedHeader = good;
  flippedHeader[good.size() - 10] ^= 0x5A;  // inside the database at the end
  std::string flippedStart = good;
  flippedStart[12] ^= 0x01;  // the start header's pointer to the database
  const struct {
    const char* what;
    std::string bytes;
  } kCases[] = {
      {"empty file", ""},
      {"not a 7z archive", "PK\x03\x04 certainly not seven zip"},
      {"signature only", good.substr(0, 6)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"last bytes cut", good.substr(0, good.size() - 3)},
      {"database byte flipped", flippedHeader},
      {"start header flipped", flippedStart},
  };
  for (const auto& c : kCases) {
    std::filesystem::remove_all(m_dir.file("out"));
    EXPECT_FALSE(unpack(c.bytes)) << c.what;
    EXPECT_FALSE(lmtest::Exists(m_dir.file("out"))) << c.what;
  }
}

TEST_P(SevenZipUnpack, DamagedDataFailsWithExtractErrorKeepingNothingOfTheDamagedFile) {
  std::vector<SevenZipEntry> entries;
  for (int i = 0; i < 4; ++i) entries.push_back({"f" + std::to_string(i) + ".txt", std::string(5000, char('a' + i))});
  std::string bytes = dltest::SevenZip(entries);
  bytes[40] ^= 0x20;  // inside the packed stream, after the 32-byte start header
  EXPECT_FALSE(unpack(bytes));
  EXPECT_TRUE(m_log.contains("[DeCompressFileToFolder]: [[7z]] extract err!"));
  // What was written is intact: a file is written only once its data decoded and checked out.
  for (const std::string& rel : TreeOf(m_dir.file("out"))) {
    const int i = rel[1] - '0';
    EXPECT_EQ(m_dir.read("out/" + rel), std::string(5000, char('a' + i))) << rel;
  }
}

// An entry larger than the unpacker takes in memory, or one that would take the archive's files
// past their limit in all, fails the unpacking as an extract error and is not written; the
// entries before it stay. Exactly at a limit everything is unpacked.
TEST_P(SevenZipUnpack, EntriesPastTheSizeLimitsFailWithExtractErrorAndAreNotWritten) {
  m_dir.write("in.7z", dltest::SevenZip({{"a.txt", std::string(1000, 'a')},
                                         {"b.bin", std::string(5000, 'b')},
                                         {"c.txt", std::string(3000, 'c')}}));
  struct Case {
    uint64_t entryLimit, archiveLimit;
    const char* written;  // the files unpacked, by their letters
  } cases[] = {{5000, 9000, "abc"}, {4999, 9000, "a"}, {5000, 8999, "ab"}, {5000, 5999, "a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entryLimit << " " << c.archiveLimit);
    std::filesystem::remove_all(m_dir.file("out"));
    m_log.clear();
    C7zipFolderCompress unpacker;
    unpacker.SetMaxEntryBytes(c.entryLimit);
    unpacker.SetMaxArchiveBytes(c.archiveLimit);
    const bool whole = std::string(c.written) == "abc";
    EXPECT_EQ(whole, Unpack(unpacker, wide(), m_dir.file("in.7z"), m_dir.file("out")));
    EXPECT_EQ(!whole, m_log.contains("[DeCompressFileToFolder]: [[7z]] extract err!"));
    std::string written;
    for (const std::string& rel : TreeOf(m_dir.file("out"))) written += rel[0];
    EXPECT_EQ(c.written, written);
    EXPECT_EQ(std::string(1000, 'a'), m_dir.read("out/a.txt"));
  }
}

TEST_P(SevenZipUnpack, AnEntryThatCannotBeWrittenFailsAndKeepsTheOnesBefore) {
  ASSERT_TRUE(std::filesystem::create_directories(m_dir.file("out/second.txt")));
  EXPECT_FALSE(unpack(dltest::SevenZip({{"first.txt", "1"}, {"second.txt", "2"}, {"third.txt", "3"}})));
  EXPECT_EQ(m_dir.read("out/first.txt"), "1");
  EXPECT_FALSE(lmtest::Exists(m_dir.file("out/third.txt")));
  if (wide()) {
    EXPECT_TRUE(m_log.contains("[DeCompressFileToFolder]: [[7z]] out put file abort!"));
  } else {
    EXPECT_TRUE(m_log.contains("[DeCompressFileToFolder]: [[7z]] out put file abort! fullPath=" + m_dir.file("out") +
                               "/second.txt"));
    EXPECT_TRUE(m_log.contains("[OutputOneFileA]: [[7z]] output file ret=0"));
  }
}

// Names that would reach outside the target folder fail the unpacking; nothing lands outside.
TEST_P(SevenZipUnpack, NamesLeavingTheFolderAreRefused) {
  const char* kNames[] = {"../x", "..\\x", "/abs",    "\\abs", "a/../../x",   "a/b/..",
                          "C:/x", "c:x",   "../dir/", "..",    "a\\..\\..\\x"};
  for (const char* name : kNames) {
    std::filesystem::remove_all(m_dir.file("t"));
    std::filesystem::remove_all(m_dir.file("x"));
    m_log.clear();
    EXPECT_FALSE(unpack(dltest::SevenZip({{"ok.txt", "fine"}, {name, "escaped"}, {"after.txt", "late"}}), "t/deep"))
        << name;
    EXPECT_EQ(m_dir.read("t/deep/ok.txt"), "fine") << name;
    // Only the files before the refused entry (the writer puts folders after the files), nothing
    // beside the target, above it or at the root.
    const bool folder = std::string(name).back() == '/';
    EXPECT_EQ(TreeOf(m_dir.file("t")), folder ? (std::vector<std::string>{"deep/", "deep/after.txt", "deep/ok.txt"})
                                              : (std::vector<std::string>{"deep/", "deep/ok.txt"}))
        << name;
    EXPECT_FALSE(lmtest::Exists(m_dir.file("x"))) << name;
    EXPECT_FALSE(lmtest::Exists("/abs")) << name;
    EXPECT_TRUE(m_log.contains(std::string("[DeCompressFileToFolder]: [[7z]] unsafe entry path! name=") + name))
        << name;
  }
}

TEST_P(SevenZipUnpack, LinksAreRefused) {
  const struct {
    const char* name;
    const char* target;
  } kLinks[] = {{"link", "/etc/passwd"}, {"link", "../outside"}, {"sub/link", "inner.txt"}};
  for (const auto& l : kLinks) {
    std::filesystem::remove_all(m_dir.file("out"));
    EXPECT_FALSE(unpack(dltest::SevenZipWithLink(l.name, l.target))) << l.name << " -> " << l.target;
    EXPECT_EQ(TreeOf(m_dir.file("out")), (std::vector<std::string>{"first"})) << l.target;
  }
  EXPECT_TRUE(m_log.contains("[DeCompressFileToFolder]: [[7z]] unsafe entry type! name=link"));
}

TEST_P(SevenZipUnpack, WithoutATargetFolderNothingIsWritten) {
  m_dir.write("in.7z", dltest::SevenZip({{"file.txt", "x"}}));
  C7zipFolderCompress unpacker;
  EXPECT_FALSE(Unpack(unpacker, wide(), m_dir.file("in.7z"), ""));
  EXPECT_FALSE(lmtest::Exists("/file.txt"));
}

INSTANTIATE_TEST_SUITE_P(Forms, SevenZipUnpack, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Utf16" : "Utf8"; });

TEST(SevenZipUnpackLogs, TheUtf8FormLogsEachStepOfAFile) {
  lmtest::TempDir dir;
  lmtest::LogCapture log;
  dir.write("in.7z", dltest::SevenZip({{"sub/one.txt", "1"}}));
  C7zipFolderCompress unpacker;
  ASSERT_TRUE(unpacker.DeCompressFileToFolder(dir.file("in.7z"), dir.file("out")));
  std::vector<std::string> texts;
  for (const lmtest::CapturedRecord& r : log.records()) {
    if (r.text.find("[[7z]]") == std::string::npos) continue;
    EXPECT_EQ(r.level, 4) << r.text;
    EXPECT_EQ(r.tag, "GAME") << r.text;
    texts.push_back(r.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"[OutputOneFileA]: [[7z]] create file dir ret=1",
                                             "[OutputOneFileA]: [[7z]] get file attr=-1",
                                             "[OutputOneFileA]: [[7z]] output file ret=1"}));
}

// Writes what it is told and answers as set up.
class ScriptedObserver : public IFolderCompressCallback {
public:
  std::string declineName;   // OnOutputPath clears the extract flag
  std::string redirectName;  // OnOutputPath moves the file to redirectTo
  std::u16string redirectTo;
  std::string skipPath, abortPath;  // OnBeforeWrite decides 0 or -1 for the path ending so
  int cancelAfterFiles = -1;        // OnFileDone clears the continue flag after that many
  std::vector<std::string> calls;
  int files = 0;

  void OnBegin(int* reserved, uint16_t* entryCount, int* continueFlag) override {
    calls.push_back("begin " + std::to_string(*reserved) + " " + std::to_string(*entryCount) + " " +
                    std::to_string(*continueFlag));
  }
  void OnOutputPath(const std::u16string& folder, const std::u16string& entryName, std::u16string* outputPath,
                    int* extract) override {
    const std::string name = PathToUtf8(entryName);
    calls.push_back("path " + name + " in " + PathToUtf8(folder) + " -> " + PathToUtf8(*outputPath) + " " +
                    std::to_string(*extract));
    if (name == declineName) *extract = 0;
    if (name == redirectName) *outputPath = redirectTo;
  }
  void OnBeforeWrite(const std::u16string& outputPath, int runningValue, int* reserved, int* decision) override {
    const std::string path = PathToUtf8(outputPath);
    const std::string file = path.substr(path.rfind('/') + 1);
    calls.push_back("write " + file + " " + std::to_string(runningValue) + " " + std::to_string(*reserved) + " " +
                    std::to_string(*decision));
    if (file == skipPath) *decision = 0;
    if (file == abortPath) *decision = -1;
  }
  void OnFileDone(std::u16string* outputPath, int reserved, int* runningValue, int* flag, int* continueFlag) override {
    const std::string path = PathToUtf8(*outputPath);
    calls.push_back("done " + path.substr(path.rfind('/') + 1) + " " + std::to_string(reserved) + " " +
                    std::to_string(*runningValue) + " " + std::to_string(*flag) + " " + std::to_string(*continueFlag));
    *runningValue += 10;  // the running value is the observer's
    if (++files == cancelAfterFiles) *continueFlag = 0;
  }
};

class SevenZipObserver : public SevenZipUnpack {};

TEST_P(SevenZipObserver, DeclinesRedirectsSkipsAndCounts) {
  const std::vector<SevenZipEntry> entries = {
      {"keep.txt", "k"}, {"declined.txt", "d"}, {"moved.txt", "m"}, {"skipped.txt", "s"}, {"dir/", ""}};
  m_dir.write("in.7z", dltest::SevenZip(entries));
  ScriptedObserver observer;
  observer.declineName = "declined.txt";
  observer.redirectName = "moved.txt";
  observer.redirectTo = U16(m_dir.file("elsewhere/moved-here.txt"));
  observer.skipPath = "skipped.txt";
  C7zipFolderCompress unpacker;
  unpacker.SetCallback(&observer);
  const std::string out = m_dir.file("out");
  ASSERT_TRUE(Unpack(unpacker, wide(), m_dir.file("in.7z"), out));

  EXPECT_EQ(observer.calls, (std::vector<std::string>{
                                "begin 0 5 1",
                                "path keep.txt in " + out + " -> " + out + "/keep.txt 1",
                                "write keep.txt 0 0 1",
                                "done keep.txt 0 0 1 1",
                                "path declined.txt in " + out + " -> " + out + "/declined.txt 1",
                                "path moved.txt in " + out + " -> " + out + "/moved.txt 1",
                                "write moved-here.txt 10 0 1",
                                "done moved-here.txt 0 10 1 1",
                                "path skipped.txt in " + out + " -> " + out + "/skipped.txt 1",
                                "write skipped.txt 20 0 1",
                                "done skipped.txt 0 20 1 1",
                            }));
  EXPECT_EQ(TreeOf(out), (std::vector<std::string>{"keep.txt"}));
  EXPECT_EQ(m_dir.read("elsewhere/moved-here.txt"), "m");
  EXPECT_EQ(m_log.count("[DeCompressFileToFolder]: [[7z]] extract one file ok!"), 3u);
  EXPECT_EQ(m_log.count("[DeCompressFileToFolder]: [[7z]] get decompress path failed!"), wide() ? 0u : 1u);
}

TEST_P(SevenZipObserver, AnAbortDecisionOrAClearedContinueFlagFails) {
  const std::vector<SevenZipEntry> entries = {{"one.txt", "1"}, {"two.txt", "2"}, {"three.txt", "3"}};
  m_dir.write("in.7z", dltest::SevenZip(entries));
  const struct {
    const char* what;
    const char* abortPath;
    int cancelAfter;
    const char* logged;
    std::vector<std::string> written;
  } kCases[] = {
      {"abort decision", "two.txt", -1, "[DeCompressFileToFolder]: [[7z]] out put file abort!", {"one.txt"}},
      {"cancel", "", 2, "[DeCompressFileToFolder]: [[7z]] canceled!", {"one.txt", "two.txt"}},
  };
  for (const auto& c : kCases) {
    std::filesystem::remove_all(m_dir.file("out"));
    m_log.clear();
    ScriptedObserver observer;
    observer.abortPath = c.abortPath;
    observer.cancelAfterFiles = c.cancelAfter;
    C7zipFolderCompress unpacker;
    unpacker.SetCallback(&observer);
    EXPECT_FALSE(Unpack(unpacker, wide(), m_dir.file("in.7z"), m_dir.file("out"))) << c.what;
    EXPECT_TRUE(m_log.contains(c.logged)) << c.what;
    EXPECT_EQ(TreeOf(m_dir.file("out")), c.written) << c.what;
  }
}

TEST_P(SevenZipObserver, BeginCountsEveryEntryCutTo16Bits) {
  std::vector<SevenZipEntry> entries;
  for (int i = 0; i < 65537; ++i) entries.push_back({"d" + std::to_string(i) + "/", ""});
  m_dir.write("in.7z", dltest::SevenZip(entries));
  ScriptedObserver observer;
  C7zipFolderCompress unpacker;
  unpacker.SetCallback(&observer);
  ASSERT_TRUE(Unpack(unpacker, wide(), m_dir.file("in.7z"), m_dir.file("out")));
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"begin 0 1 1"}));
}

INSTANTIATE_TEST_SUITE_P(Forms, SevenZipObserver, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Utf16" : "Utf8"; });

TEST(SevenZipPaths, TheOutputPathJoinsFolderAndNameWithOneSlash) {
  C7zipFolderCompress unpacker;
  const struct {
    std::string folder, name, path;
  } kCases[] = {
      {"/f", "a\\b/c.txt", "/f/a/b/c.txt"},
      {"/f/", "a.txt", "/f/a.txt"},
      {"/f\\", "a.txt", "/f\\a.txt"},
      {"/f", "", "/f/"},
  };
  for (const auto& c : kCases) {
    C7zipEntry entry{c.name, false};
    std::string pathA;
    ASSERT_TRUE(unpacker.GetDecompressPathA(&pathA, &entry, &c.folder)) << c.name;
    EXPECT_EQ(pathA, c.path) << c.name;
    EXPECT_EQ(entry.name.find('\\'), std::string::npos) << "the name takes '/' separators";
    C7zipEntry entryW{c.name, false};
    std::u16string pathW;
    const std::u16string folderW = U16(c.folder);
    ASSERT_TRUE(unpacker.GetDecompressPathW(&pathW, &entryW, &folderW)) << c.name;
    EXPECT_EQ(pathW, U16(c.path)) << c.name;
  }
  C7zipEntry entry{"a", false};
  const std::string empty;
  std::string out;
  EXPECT_FALSE(unpacker.GetDecompressPathA(&out, &entry, &empty));
  EXPECT_FALSE(unpacker.GetDecompressPathA(nullptr, &entry, &empty));
  EXPECT_FALSE(unpacker.GetDecompressPathA(&out, nullptr, &empty));
  EXPECT_FALSE(unpacker.GetDecompressPathW(nullptr, &entry, nullptr));
}

TEST(SevenZipPaths, ADirectoryEntryWrittenAloneMakesItsFolderTree) {
  lmtest::TempDir dir;
  lmtest::LogCapture log;
  C7zipFolderCompress unpacker;
  int running = 0;
  EXPECT_EQ(unpacker.OutputOneFileW(U16(dir.file("x/y/z")), C7zipEntry{"z", true}, nullptr, 0, &running), 2);
  EXPECT_EQ(unpacker.OutputOneFileA(dir.file("p/q"), C7zipEntry{"q", true}, nullptr, 0, &running), 2);
  EXPECT_EQ(TreeOf(dir.path()), (std::vector<std::string>{"p/", "p/q/", "x/", "x/y/", "x/y/z/"}));
  EXPECT_TRUE(log.contains("[OutputOneFileA]: [[7z]] create dir ret=1"));
  EXPECT_EQ(unpacker.OutputOneFileA(dir.file("f/file.bin"), C7zipEntry{"file.bin", false}, "abc", 3, &running), 2);
  EXPECT_EQ(dir.read("f/file.bin"), "abc");
}

// A stand-in "7za" beside the program: writes its arguments one per line and exits as told.
TEST(SevenZipPack, CompressFolderRunsTheToolBesideTheProgramWithItsArguments) {
  lmtest::TempProgramDir program;
  C7zipFolderCompress packer;
  const std::string args = program.file("args.txt");
  EXPECT_FALSE(packer.CompressFolder(U16(program.file("src")), U16(program.file("a.7z"))));  // no tool

  for (const int code : {0, 3}) {
    program.write("7za", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + args + "'\nexit " +
                             std::to_string(code) + "\n");
    ASSERT_EQ(chmod(program.file("7za").c_str(), 0755), 0);
    const std::string source = program.file("my \"source\" $(touch pwned)");
    const std::string archive = program.file("out dir/a b.7z");
    EXPECT_EQ(packer.CompressFolder(U16(source), U16(archive)), code == 0) << code;
    EXPECT_EQ(lmtest::ReadFile(args), "a\n-t7z\n" + archive + "\n" + source + "\n");
    EXPECT_FALSE(lmtest::Exists(program.file("pwned")));
  }
  EXPECT_FALSE(packer.CompressFile(U16(program.file("src")), U16(program.file("a.7z"))));
}

}  // namespace

// Resource packages unpacked into the dynamic folders with real zips and the engine's real file
// utilities: where each entry goes, its cipher and trailer, its path-map record, and the
// entries that are refused.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ResMgr/ResMgrKit.h"
#include "ResMgr/ZipDepress.h"
#include "engine/core/platform/ccResourceCipher.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"

namespace {

using resmgrkit::WriteZip;
using resmgrkit::ZipEntry;

class ZipDepressTest : public resmgrkit::ResMgrFixture {
protected:
  void SetUp() override {
    resmgrkit::ResMgrFixture::SetUp();
    startUp();
  }
  // A zip in the download folder made of the entries.
  std::string package(const std::vector<ZipEntry>& entries, bool stored = false) {
    const std::string path = writable() + "DyDownload/pack.zip";
    EXPECT_TRUE(WriteZip(path, entries, stored));
    return path;
  }
  // Lets the directory of the package claim `claimed` bytes for every entry from the `from`-th
  // (counted from 0) on; returns how many entries it changed.
  size_t claimSizes(size_t from, uint32_t claimed) {
    std::string bytes = m_program.read("DyDownload/pack.zip");
    const std::string centralMark("PK\x01\x02", 4);
    size_t changed = 0;
    size_t index = 0;
    for (size_t at = bytes.find(centralMark); at != std::string::npos; at = bytes.find(centralMark, at + 4), ++index) {
      if (index < from) continue;
      std::memcpy(&bytes[at + 24], &claimed, 4);
      ++changed;
    }
    m_program.write("DyDownload/pack.zip", bytes);
    return changed;
  }
  const cocos2d::file_element* record(int kind, const std::string& key, const std::string& name) {
    const cocos2d::FilePathMap& map = *utils()->getFilePathMap(kind);
    auto folder = map.find(key);
    if (folder == map.end()) return nullptr;
    auto file = folder->second.files.find(name);
    return file == folder->second.files.end() ? nullptr : &file->second;
  }
  // Every path under the program folder, relative to it.
  std::vector<std::string> tree() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(m_program.path()))
      out.push_back(std::filesystem::relative(e.path(), m_program.path()).string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The bytes an enciphered file holds for `plain` at `path`: cipher, then the 12-byte trailer.
std::string Enciphered(const std::string& plain, const std::string& path) {
  std::string bytes = plain + std::string(12, '\0');
  cocos2d::ccEncrypt(reinterpret_cast<unsigned char*>(&bytes[0]), plain.size(), path.c_str());
  const uint32_t hash = cocos2d::ccHash2(cocos2d::ccFileName(path.c_str()).c_str());
  std::string trailer("\0\0RZFile", 8);
  for (int i = 0; i < 4; ++i) trailer.push_back(static_cast<char>(hash >> (8 * i)));
  return bytes.substr(0, plain.size()) + trailer;
}

TEST_F(ZipDepressTest, EntriesLandInTheirFolderEncipheredOrPlainAndAreRecorded) {
  struct Case {
    const char* entry;
    std::string content;
    int kind;
    const char* file;  // under the kind's folder
    const char* key;
    const char* name;
    bool plain;
    int begin, end;
  };
  const Case cases[] = {
      {"image/UI/a.png", "PNG-A", 1, "image/UI/a.png", "image/ui/", "a.png", false, 0, 0},
      {"Image/Mixed/B.json", "{}", 1, "Image/Mixed/B.json", "image/mixed/", "B.json", false, 0, 0},
      {"Sound/bg.ogg", "OGG", 1, "Sound/bg.ogg", "sound/", "bg.ogg", true, 0, 0},
      {"ui/fonts/f.ttf", "TTF", 1, "ui/fonts/f.ttf", "ui/fonts/", "f.ttf", true, 0, 0},
      {"sound/low.ogg", "low", 1, "sound/low.ogg", "sound/", "low.ogg", false, 0, 0},  // markers keep their case
      {"activity/banner~100~200.png", "BAN", 2, "activity/banner.png", "activity/", "banner.png", false, 100, 200},
      {"x/x~1.png", "X1", 1, "x/x~1.png", "x/", "x~1.png", false, 0, 0},
      {"deep/er/still/c.txt", "C", 1, "deep/er/still/c.txt", "deep/er/still/", "c.txt", false, 0, 0},
      {"root.txt", "R", 1, "root.txt", "", "root.txt", false, 0, 0},
  };
  std::vector<ZipEntry> entries{{"folder/", ""}};
  for (const Case& c : cases) entries.push_back({c.entry, c.content});
  ASSERT_TRUE(ZipDepress(package(entries), 42, 101000000, 109000000));

  for (const Case& c : cases) {
    const std::string path = (c.kind == 2 ? timeliness() : normal()) + c.file;
    EXPECT_EQ(lmtest::ReadFile(path), c.plain ? c.content : Enciphered(c.content, path)) << c.entry;
    const cocos2d::file_element* r = record(c.kind, c.key, c.name);
    ASSERT_NE(r, nullptr) << c.entry;
    EXPECT_STREQ(r->name, c.name);
    EXPECT_EQ(r->resVersion, 42);
    EXPECT_EQ(r->lowestVersion, 101000000);
    EXPECT_EQ(r->highestVersion, 109000000);
    EXPECT_EQ(r->beginTime, c.begin) << c.entry;
    EXPECT_EQ(r->endTime, c.end) << c.entry;
  }
  EXPECT_FALSE(lmtest::Exists(normal() + "folder")) << "a folder entry writes nothing";
  // The maps were stored beside the files.
  EXPECT_TRUE(lmtest::Exists(normal() + ".pathmap"));
  EXPECT_TRUE(lmtest::Exists(timeliness() + ".pathmap"));
}

TEST_F(ZipDepressTest, TheEngineFindsAnExtractedFileBeforeThePackagedOneWhileTheSwitchIsOn) {
  m_dir.write("image/UI/a.json", "packaged");
  ASSERT_TRUE(ZipDepress(package({{"image/UI/a.json", "downloaded"}}), 1, 0, 0));
  struct Case {
    const char* switchValue;
    std::string path;
    std::string content;
  };
  const Case cases[] = {
      {"1", normal() + "image/UI/a.json", "downloaded"},
      {"0", m_dir.file("image/UI/a.json"), "packaged"},
  };
  for (const Case& c : cases) {
    m_program.write("Version7/gameConfig.xml",
                    std::string("<g><IsUseDynamicResource>") + c.switchValue + "</IsUseDynamicResource></g>");
    CDynamicResourceMgr::getInstance()->initSearchPath();
    EXPECT_EQ(utils()->fullPathForFilename("image/UI/a.json"), c.path) << c.switchValue;
    // The engine reads the enciphered file back plain.
    unsigned long size = 0;
    unsigned char* data = utils()->getFileData("image/UI/a.json", "rb", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), c.content) << c.switchValue;
    delete[] data;
  }
}

TEST_F(ZipDepressTest, EmptyEntriesAreLoggedAndStillWritten) {
  lmtest::LogCapture log;
  ASSERT_TRUE(ZipDepress(package({{"ui/empty.json", ""}, {"Sound/empty.ogg", ""}}), 1, 0, 0));
  EXPECT_EQ(log.count("unzReadCurrentFile error"), 2u);
  EXPECT_EQ(resmgrkit::RecordOrigin(log, "unzReadCurrentFile error"), "1 NOVA ZipDepress");
  const std::string enciphered = normal() + "ui/empty.json";
  EXPECT_EQ(lmtest::ReadFile(enciphered), Enciphered("", enciphered)) << "the trailer alone";
  bool present = false;
  EXPECT_EQ(lmtest::ReadFile(normal() + "Sound/empty.ogg", &present), "");
  EXPECT_TRUE(present);
}

TEST_F(ZipDepressTest, ExtractingAgainUpdatesTheRecordsInPlace) {
  ASSERT_TRUE(ZipDepress(package({{"a/n.png", "1"}, {"a/t~10~20.png", "1"}}), 5, 1, 2));
  // A window a normal file's record carries stays; a timeliness record takes the new window.
  cocos2d::FilePathMap& normalMap = *utils()->getFilePathMap(1);
  normalMap["a/"].files["n.png"].beginTime = 77;
  ASSERT_TRUE(ZipDepress(package({{"a/n.png", "2"}, {"a/t~30~40.png", "2"}}), 6, 3, 4));
  EXPECT_EQ(normalMap.size(), 1u);
  EXPECT_EQ(normalMap["a/"].files.size(), 1u);
  const cocos2d::file_element& n = normalMap["a/"].files["n.png"];
  EXPECT_EQ((std::vector<int>{n.resVersion, n.lowestVersion, n.highestVersion, n.beginTime, n.endTime}),
            (std::vector<int>{6, 3, 4, 77, 0}));
  cocos2d::FilePathMap& timeMap = *utils()->getFilePathMap(2);
  ASSERT_EQ(timeMap["a/"].files.size(), 1u);
  const cocos2d::file_element& t = timeMap["a/"].files["t.png"];
  EXPECT_EQ((std::vector<int>{t.resVersion, t.beginTime, t.endTime}), (std::vector<int>{6, 30, 40}));
  EXPECT_EQ(lmtest::ReadFile(normal() + "a/n.png"), Enciphered("2", normal() + "a/n.png"));
}

// A memory file system of `size` ("8m") mounted over `path` in a mount namespace of the calling
// thread alone (the host never sees it; the extraction runs on this thread); false where the
// process may not mount.
bool MountSmallDisk(const std::string& path, const char* size) {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = std::string("size=") + size;
  return ::mount("lmtest", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool WriteZeros(const std::string& path, size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  const std::string zeros(bytes, '\0');
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return static_cast<bool>(out.flush());
}

// A package larger than the space left on the disk: an entry cut short fails the package, no
// entry of it is recorded (so it is fetched again) and the cut file is gone; with space freed the
// same package goes in whole.
TEST_F(ZipDepressTest, APackageThatDoesNotFitTheDiskIsNotRecordedAndGoesInOnceThereIsRoom) {
  const std::string disk = normal();
  if (!MountSmallDisk(disk, "8m")) GTEST_SKIP() << "this process may not mount a memory file system";
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{disk};
  ASSERT_TRUE(WriteZeros(disk + "filler", 4u << 20));
  const std::string a(1u << 20, 'a');
  const std::string b((7u << 20) / 2, 'b');
  const std::string zip = package({{"pk/a.bin", a}, {"pk/b.bin", b}, {"pk/c.png", "PNG"}});
  {
    lmtest::LogCapture log;
    EXPECT_FALSE(ZipDepress(zip, 9, 0, 0));
    EXPECT_TRUE(log.contains("zip entry not written: " + disk + "pk/b.bin"));
  }
  for (const char* name : {"a.bin", "b.bin", "c.png"}) EXPECT_EQ(record(1, "pk/", name), nullptr) << name;
  EXPECT_FALSE(lmtest::Exists(disk + "pk/b.bin")) << "a cut file stays behind";
  EXPECT_FALSE(lmtest::Exists(disk + "pk/c.png"));

  ::unlink((disk + "filler").c_str());
  ASSERT_TRUE(ZipDepress(zip, 9, 0, 0));
  for (const char* name : {"a.bin", "b.bin", "c.png"}) {
    const cocos2d::file_element* r = record(1, "pk/", name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_EQ(r->resVersion, 9) << name;
  }
  EXPECT_EQ(lmtest::ReadFile(disk + "pk/b.bin"), Enciphered(b, disk + "pk/b.bin"));
}

// A newer package that does not fit replaces none of the files of the one before: each stays
// whole under its name (the path maps still name it), with its record, and no temporary file
// is left beside it.
TEST_F(ZipDepressTest, APackageThatDoesNotFitLeavesTheFilesBeforeItWhole) {
  const std::string disk = normal();
  lmtest::SmallDisk small(disk, "4m");
  if (!small.mounted()) GTEST_SKIP() << "this process may not mount a memory file system";
  const std::string before(1u << 20, 'o');
  ASSERT_TRUE(ZipDepress(package({{"pk/b.bin", before}, {"pk/c.png", "PNG1"}}), 8, 0, 0));
  const std::string after((7u << 20) / 2, 'n');
  EXPECT_FALSE(ZipDepress(package({{"pk/b.bin", after}, {"pk/c.png", "PNG2"}}), 9, 0, 0));
  EXPECT_EQ(lmtest::ReadFile(disk + "pk/b.bin"), Enciphered(before, disk + "pk/b.bin"));
  EXPECT_EQ(lmtest::ReadFile(disk + "pk/c.png"), Enciphered("PNG1", disk + "pk/c.png"));
  EXPECT_FALSE(lmtest::Exists(disk + "pk/b.bin.tmp"));
  for (const char* name : {"b.bin", "c.png"}) {
    const cocos2d::file_element* r = record(1, "pk/", name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_EQ(r->resVersion, 8) << name;
  }
}

// An entry whose file cannot be made (its folder is a file the package wrote, or a symbolic
// link a Unix archiver stored) fails the package whole: none of its entries is recorded, not
// even those written before; and a package whose path map cannot be stored fails too.
TEST_F(ZipDepressTest, AnEntryThatCannotBeCreatedOrAMapThatCannotBeStoredFailsThePackage) {
  const struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
  } kCases[] = {
      {"a file, then a file under it", {{"first.png", "1"}, {"x/y", "Y"}, {"x/y/z.png", "Z"}}},
      {"a symbolic link, then a file under it", {{"first.png", "1"}, {"x/y", "/tmp", 0120777}, {"x/y/z.png", "Z"}}},
  };
  for (const Case& c : kCases) {
    lmtest::LogCapture log;
    EXPECT_FALSE(ZipDepress(package(c.entries), 3, 0, 0)) << c.what;
    EXPECT_TRUE(log.contains("zip entry not written: " + normal() + "x/y/z.png")) << c.what;
    EXPECT_EQ(record(1, "", "first.png"), nullptr) << c.what;
    EXPECT_EQ(record(1, "x/", "y"), nullptr) << c.what;
    EXPECT_EQ(record(1, "x/y/", "z.png"), nullptr) << c.what;
    EXPECT_FALSE(lmtest::Exists("/tmp/z.png")) << c.what;
    std::filesystem::remove_all(normal() + "x");
  }

  std::filesystem::remove(normal() + ".pathmap");
  std::filesystem::create_directories(normal() + ".pathmap");
  lmtest::LogCapture log;
  EXPECT_FALSE(ZipDepress(package({{"m/ok.png", "1"}}), 3, 0, 0));
  EXPECT_TRUE(log.contains("path maps not saved"));
}

TEST_F(ZipDepressTest, EntriesThatWouldLeaveTheFoldersFailThePackageAndWriteNothingOutside) {
  const char* const kUnsafe[] = {
      "../evil.png",      "../../evil.png",      "/tmp/evil.png", "C:/evil.png",
      "a/../../evil.png", "a\\..\\..\\evil.png", "..\\evil.png",
  };
  const std::vector<std::string> before = tree();
  for (const char* name : kUnsafe) {
    lmtest::LogCapture log;
    const std::string zip = package({{"ok/first.png", "1"}, {name, "evil"}, {"ok/after.png", "2"}});
    EXPECT_FALSE(ZipDepress(zip, 1, 0, 0)) << name;
    EXPECT_TRUE(log.contains("zip entry refused")) << name;
    // The entry before stays, nothing after the refusal is written.
    EXPECT_TRUE(lmtest::Exists(normal() + "ok/first.png")) << name;
    EXPECT_FALSE(lmtest::Exists(normal() + "ok/after.png")) << name;
    ::unlink(zip.c_str());
    std::filesystem::remove_all(normal() + "ok");
  }
  EXPECT_FALSE(lmtest::Exists("/tmp/evil.png"));
  std::vector<std::string> after = tree();
  after.erase(std::remove_if(after.begin(), after.end(),
                             [](const std::string& p) { return p.find(".pathmap") != std::string::npos; }),
              after.end());
  EXPECT_EQ(after, before);
  for (const std::string& p : after) EXPECT_EQ(p.find("evil"), std::string::npos) << p;
}

// A package whose directory gives its entries more bytes in all than any package may unpack to
// is refused before anything of it is written, its first (honest) entry too.
TEST_F(ZipDepressTest, APackageTooLargeInAllIsRefusedBeforeAnyEntryIsWritten) {
  std::vector<ZipEntry> entries;
  for (int i = 0; i < 10; ++i) entries.push_back({"p/" + std::to_string(i) + ".txt", "small"});
  const std::string path = package(entries, true);
  // Every entry but the first claims just under the entry limit: nine of them pass the package's.
  const uint32_t claimed = static_cast<uint32_t>(kZipDepressMaxEntryBytes - 1);
  ASSERT_GT(9 * uint64_t{claimed}, kZipDepressMaxPackageBytes);
  ASSERT_EQ(9u, claimSizes(1, claimed));
  lmtest::LogCapture log;
  EXPECT_FALSE(ZipDepress(path, 1, 0, 0));
  EXPECT_TRUE(log.contains("zip package refused, too large"));
  EXPECT_FALSE(lmtest::Exists(normal() + "p/0.txt"));
}

TEST_F(ZipDepressTest, PackagesThatCannotBeReadWholeFail) {
  // A zip whose stored entry has a flipped byte: its check fails when the entry is closed.
  const std::string damaged = package({{"d/damaged.txt", "0123456789abcdef"}}, true);
  {
    std::string bytes = lmtest::ReadFile(damaged);
    const size_t at = bytes.find("0123456789abcdef");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 3] = 'X';
    m_program.write("DyDownload/pack.zip", bytes);
  }
  EXPECT_FALSE(ZipDepress(damaged, 1, 0, 0));
  EXPECT_FALSE(lmtest::Exists(normal() + "d/damaged.txt"));

  // An entry whose directory claims a size far beyond any package is refused before any of it
  // is allocated.
  const std::string huge = package({{"h/huge.txt", "small"}}, true);
  ASSERT_EQ(1u, claimSizes(0, 0x7ffffff0));
  lmtest::LogCapture log;
  EXPECT_FALSE(ZipDepress(huge, 1, 0, 0));
  EXPECT_TRUE(log.contains("too large"));
  EXPECT_FALSE(lmtest::Exists(normal() + "h/huge.txt"));

  struct Case {
    const char* what;
    std::string bytes;  // null: no file
  };
  const Case cases[] = {{"not a zip", "plain text, no archive"}, {"empty file", ""}};
  for (const Case& c : cases) {
    m_program.write("DyDownload/bad.zip", c.bytes);
    EXPECT_FALSE(ZipDepress(writable() + "DyDownload/bad.zip", 1, 0, 0)) << c.what;
  }
  EXPECT_FALSE(ZipDepress(writable() + "DyDownload/missing.zip", 1, 0, 0));
  ASSERT_TRUE(WriteZip(writable() + "DyDownload/none.zip", {}));
  EXPECT_FALSE(ZipDepress(writable() + "DyDownload/none.zip", 1, 0, 0)) << "an archive without a first entry";
}

TEST_F(ZipDepressTest, APackageIsDeletedAfterItsExtractionWhateverCameOfIt) {
  ResourceItem item;
  item.fileName = "pack.zip";
  item.localPath = writable() + "DyDownload/";
  item.resVersion = 8;
  item.minAppVersion = 100;
  item.maxAppVersion = 200;
  package({{"p/q.png", "Q"}});
  EXPECT_TRUE(unzipResourcePackage(&item));
  EXPECT_FALSE(lmtest::Exists(item.localPath + "pack.zip"));
  const cocos2d::file_element* r = record(1, "p/", "q.png");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ((std::vector<int>{r->resVersion, r->lowestVersion, r->highestVersion}), (std::vector<int>{8, 100, 200}));

  m_program.write("DyDownload/pack.zip", "not a zip");
  EXPECT_FALSE(unzipResourcePackage(&item));
  EXPECT_FALSE(lmtest::Exists(item.localPath + "pack.zip"));

  EXPECT_FALSE(unzipResourcePackage(nullptr));
  // A name from the configuration that leaves the folder touches nothing.
  m_program.write("kept.zip", "x");
  item.fileName = "../kept.zip";
  EXPECT_FALSE(unzipResourcePackage(&item));
  EXPECT_TRUE(lmtest::Exists(m_program.file("kept.zip")));
}

TEST(ZipDepressNames, TimelinessNamesCarryTheirWindow) {
  struct Case {
    const char* in;
    bool timeliness;
    const char* out;
    int begin, end;
  };
  const Case cases[] = {
      {"bg~1500000000~1600000000.png", true, "bg.png", 1500000000, 1600000000},
      {"a~1~2.tar.gz", true, "a.tar", 1, 2},
      {"a~1~2", true, "a", 1, 2},
      {"a~1~2~3.png", true, "a.png", 1, 2},
      {"x~1.png", false, "x~1.png", -5, -6},
      {"plain.png", false, "plain.png", -5, -6},
      {"~1~2.png", false, "~1~2.png", -5, -6},
      {"", false, "", -5, -6},
  };
  for (const Case& c : cases) {
    std::string name = c.in;
    int begin = -5, end = -6;
    EXPECT_EQ(parseTimelinessName(name, begin, end), c.timeliness) << c.in;
    EXPECT_EQ(name, c.out) << c.in;
    EXPECT_EQ(begin, c.begin) << c.in;
    EXPECT_EQ(end, c.end) << c.in;
  }
}

TEST(ZipDepressNames, FolderEntriesAndFolderCreation) {
  struct Case {
    const char* name;
    bool folder;
  };
  const Case cases[] = {{"", false}, {"a/", true}, {"a", false}, {"a/b", false}, {"/", true}};
  for (const Case& c : cases) EXPECT_EQ(isDirectoryEntry(c.name), c.folder) << c.name;

  lmtest::TempDir dir;
  const std::string base = dir.path() + "/";
  createDirsForPath(base, "a/b/c/");
  EXPECT_TRUE(lmtest::Exists(base + "a/b/c"));
  createDirsForPath(base, "d//e/");
  EXPECT_TRUE(lmtest::Exists(base + "d"));
  EXPECT_FALSE(lmtest::Exists(base + "e"));
  createDirsForPath(base, "/f/");
  EXPECT_FALSE(lmtest::Exists(base + "f"));
  createDirsForPath(base, "g");
  EXPECT_FALSE(lmtest::Exists(base + "g"));
}

}  // namespace

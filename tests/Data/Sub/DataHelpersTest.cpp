// The detail-tips record's start values and the unpack-then-delete step of downloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/DetailTipsListInfo.h"
#include "Data/Sub/PackageUnpack.h"
#include "support/TempDir.h"

namespace data_helpers_test {

TEST(DetailTipsListInfo, StartValues) {
  DetailTipsListInfo tips;
  EXPECT_EQ(tips.nItemID, 0);
  EXPECT_TRUE(tips.strDetail.empty());
  EXPECT_TRUE(tips.strText2.empty());
  EXPECT_TRUE(tips.strText3.empty());
  EXPECT_TRUE(tips.vecLines.empty());
  // The start values are not all zero: the fourth and fifth are 1 and the sixth is 999, and three
  // of the four flags start as true. Zeroing a record is therefore not the same as constructing
  // one.
  const int32_t numbers[] = {tips.nValue1, tips.nValue2, tips.nValue3, tips.nValue4, tips.nValue5, tips.nValue6};
  EXPECT_EQ(std::vector<int32_t>(std::begin(numbers), std::end(numbers)), (std::vector<int32_t>{0, 0, 0, 1, 1, 999}));
  EXPECT_FALSE(tips.bFlag1);
  EXPECT_TRUE(tips.bFlag2);
  EXPECT_TRUE(tips.bFlag3);
  EXPECT_TRUE(tips.bFlag4);
  DetailTipsListLine line;
  EXPECT_TRUE(line.strIcon.empty());
  EXPECT_TRUE(line.strName.empty());
  EXPECT_EQ(line.nCount, 0);
}

// A recording unzip installed for the fixture.
struct UnzipCall {
  std::string archive;
  int32_t resID, value1, value2;
  // Whether the archive could be read, with contents, at the moment of the call. It has to be
  // noted then, because the file is gone once unpacking returns.
  bool existed;
};
// The unzip is installed as a plain function address, which carries no object, so its record and
// its result live in globals.
std::vector<UnzipCall> g_calls;
bool g_unzipResult = true;

bool RecordingUnzip(const std::string& archive, int32_t resID, int32_t value1, int32_t value2) {
  g_calls.push_back({archive, resID, value1, value2, !lmtest::ReadFile(archive).empty()});
  return g_unzipResult;
}

class PackageUnpackTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The globals outlive a single test, so calls and result are set back before each one.
    g_calls.clear();
    g_unzipResult = true;
    setPackageUnzip(&RecordingUnzip);
  }
  // Uninstalls the recorder, so that later tests do not write into g_calls.
  void TearDown() override { setPackageUnzip(nullptr); }

  // The folder is passed on unchanged, which lets a test choose whether it ends in a separator.
  DownLoadInfo task(const std::string& folder) const {
    DownLoadInfo info;
    info.strFileName = "pack.zip";
    info.strSavePath = folder;
    info.nResID = 12;
    info.nValue1 = 3;
    info.nValue2 = 4;
    return info;
  }

  lmtest::TempDir dir;
};

TEST_F(PackageUnpackTest, ArchiveGoesWhateverTheUnzipSays) {
  for (bool result : {true, false}) {
    g_calls.clear();
    g_unzipResult = result;
    // Written anew in each round, since the round before deleted it. The unzip's result is handed
    // back to the caller, but has no influence on the deletion.
    const std::string archive = dir.write("down/pack.zip", "PK");
    const DownLoadInfo info = task(dir.path() + "/down/");
    EXPECT_EQ(unpackDownloadedPackage(&info), result);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].archive, archive);
    EXPECT_TRUE(g_calls[0].existed);
    EXPECT_EQ(g_calls[0].resID, 12);
    EXPECT_EQ(g_calls[0].value1, 3);
    EXPECT_EQ(g_calls[0].value2, 4);
    // Starts as true, so the check passes only if ReadFile reports the file as missing.
    bool exists = true;
    lmtest::ReadFile(archive, &exists);
    EXPECT_FALSE(exists) << result;
  }
  g_calls.clear();
  // A null task fails before the unzip is reached.
  EXPECT_FALSE(unpackDownloadedPackage(nullptr));
  EXPECT_TRUE(g_calls.empty());
  setPackageUnzip(nullptr);  // no unzip installed: a failure, the archive still goes
  const std::string archive = dir.write("down/pack.zip", "PK");
  const DownLoadInfo info = task(dir.path() + "/down/");
  EXPECT_FALSE(unpackDownloadedPackage(&info));
  bool exists = true;
  lmtest::ReadFile(archive, &exists);
  EXPECT_FALSE(exists);
}

TEST_F(PackageUnpackTest, FolderAndNameJoinedByOneSeparator) {
  // Without the separator the folder "down" would name "downpack.zip" beside it.
  const std::string outside = dir.write("downpack.zip", "keep");
  const std::string archive = dir.write("down/pack.zip", "PK");
  const DownLoadInfo info = task(dir.path() + "/down");
  EXPECT_TRUE(unpackDownloadedPackage(&info));
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].archive, archive);
  // The neighbour must neither be unpacked nor deleted in place of the archive.
  EXPECT_EQ(lmtest::ReadFile(outside), "keep");

  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  };
  // A separator is added only where the folder lacks one. A backslash counts as a separator and is
  // kept, and a leading slash of the name is dropped after "a/". An empty folder adds nothing, as
  // "/b.zip" would point to the root.
  const Case kCases[] = {{"a/", "b.zip", "a/b.zip"},
                         {"a", "b.zip", "a/b.zip"},
                         {"a\\", "b.zip", "a\\b.zip"},
                         {"a/", "/b.zip", "a/b.zip"},
                         {"", "b.zip", "b.zip"}};
  for (const auto& c : kCases) {
    DownLoadInfo joined;
    joined.strSavePath = c.folder;
    joined.strFileName = c.name;
    EXPECT_EQ(packageArchivePath(joined), c.path) << c.folder << " + " << c.name;
  }
}

}  // namespace data_helpers_test

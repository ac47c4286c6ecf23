// The dynamic resource folders: found before the packaged files while the switch is on
// (timeliness before normal, a timeliness file only inside its window), names that would leave
// the folder refused, and the path maps stored and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/platform/CCFileUtilsWin32.h"
#include "engine/core/platform/ccResourceCipher.h"
#include "support/EngineFixture.h"

using namespace cocos2d;

namespace {

// Checks which copy of a file wins among the packaged resources and the two dynamic folders, and
// that the folders' records survive being saved and loaded. Each test writes files into a
// temporary tree, sets the switch and the time, and looks at the path or the contents the shared
// file utilities give back. Records are grouped by folder key and then by file name, and a
// record's begin and end times decide when a timeliness file is served. The last test loads the
// saved maps into a second utilities object, so nothing can be answered from memory.
file_element makeRecord(const char* name, int version, int begin = 0, int end = 0) {
  file_element r;
  std::memset(&r, 0, sizeof r);
  // At most all but the last byte is copied, and the memset above has zeroed that one, so even an
  // overlong name ends in a zero.
  std::strncpy(r.name, name, sizeof r.name - 1);
  r.resVersion = version;
  r.highestVersion = 300;
  r.lowestVersion = 100;
  r.beginTime = begin;
  r.endTime = end;
  return r;
}

// Points the shared file utilities at a temporary tree and gives them a clock that the tests
// control.
class DynamicResourceTest : public enginetest::ResourceFixture {
protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    m_utils = dynamic_cast<CCFileUtilsWin32*>(CCFileUtils::sharedFileUtils());
    // A fatal failure here keeps the test body from running, so the tests can use m_utils without
    // checking it.
    ASSERT_NE(m_utils, nullptr) << "the shared file utilities are the platform's";
    m_utils->setDefaultResRootPath(m_dir.path() + "/res");
    // One dynamic folder is given with a closing slash and the other without; both forms must
    // work.
    m_utils->setDynamicResourcePathNormal(m_dir.path() + "/DyResource/Normal/");
    m_utils->setDynamicResourcePathTimeliness(m_dir.path() + "/DyResource/Timeliness");
    // The clock reads m_now at each call, so a test moves time just by assigning the field.
    m_utils->setClock([this] { return m_now; });
  }
  // Cuts off the temporary root and its slash so that expectations can be relative. A path that
  // does not start with the root comes back whole, which is how a name that was not found shows
  // itself.
  std::string found(const char* name) {
    const std::string path = m_utils->fullPathForFilename(name);
    return path.compare(0, m_dir.path().size(), m_dir.path()) == 0 ? path.substr(m_dir.path().size() + 1) : path;
  }

  CCFileUtilsWin32* m_utils = nullptr;
  // Inside the window of 100 to 200 that the timeliness records here are given.
  int64_t m_now = 150;
};

TEST_F(DynamicResourceTest, DynamicFoldersComeFirstWhileSwitchedOn) {
  m_dir.write("res/image/UI/a.png", "packaged");
  m_dir.write("res/image/UI/only.png", "packaged");
  m_dir.write("DyResource/Normal/image/UI/a.png", "normal");
  m_dir.write("DyResource/Normal/image/UI/b.png", "normal");
  m_dir.write("DyResource/Timeliness/image/UI/b.png", "timely");
  (*m_utils->getFilePathMap(kCCDynamicResourceTimeliness))["image/ui/"].files["b.png"] =
      makeRecord("b.png", 7, 100, 200);
  struct Case {
    const char* name;
    bool enabled;
    int64_t now;
    const char* want;
  };
  // File a.png shows the switch alone, b.png the time window. At 150 and 200 the timeliness copy
  // wins, as the end time still counts; at 99 and 201 the normal copy takes over. With the switch
  // off b.png has no packaged copy to fall back on, so the name comes back unresolved.
  const Case kCases[] = {
      {"image/UI/a.png", false, 150, "res/image/UI/a.png"},
      {"image/UI/a.png", true, 150, "DyResource/Normal/image/UI/a.png"},
      {"image\\UI\\a.png", true, 150, "DyResource/Normal/image/UI/a.png"},
      {"image/UI/only.png", true, 150, "res/image/UI/only.png"},
      {"image/UI/b.png", true, 150, "DyResource/Timeliness/image/UI/b.png"},
      {"image/UI/b.png", true, 200, "DyResource/Timeliness/image/UI/b.png"},
      {"image/UI/b.png", true, 99, "DyResource/Normal/image/UI/b.png"},
      {"image/UI/b.png", true, 201, "DyResource/Normal/image/UI/b.png"},
      {"image/UI/b.png", false, 150, "image/UI/b.png"},
      // Another letter case reaches a recorded file.
      {"Image/ui/B.png", true, 150, "DyResource/Timeliness/image/UI/b.png"},
  };
  for (const Case& c : kCases) {
    m_utils->setDynamicResourceEnable(c.enabled);
    // The same name is asked at several times in a row, so an answer remembered from an earlier
    // lookup would fail the later rows.
    m_now = c.now;
    EXPECT_EQ(found(c.name), c.want) << c.name << " enabled " << c.enabled << " at " << c.now;
  }
  // A search path under the resource root is searched in the folders too.
  m_utils->setDynamicResourceEnable(true);
  // With this path the short name UI/a.png stands for image/UI/a.png, and that full relative name
  // is what the dynamic folders are asked for.
  m_utils->addSearchPath("image/");
  EXPECT_EQ(found("UI/a.png"), "DyResource/Normal/image/UI/a.png");
  // The file exists only in the package, so the search has to fall through the dynamic folders.
  EXPECT_EQ(m_utils->getStringFromFile("UI/only.png"), "packaged");
}

TEST_F(DynamicResourceTest, NamesThatLeaveTheFolderAreNotLookedUpThere) {
  // Placed one level above the normal folder, exactly where the names below lead if they are
  // followed.
  m_dir.write("DyResource/secret.txt", "outside the normal folder");
  m_dir.write("DyResource/Normal/inside.txt", "inside");
  m_utils->setDynamicResourceEnable(true);
  // Each of these folds to ../secret.txt once its dots and backslashes are resolved, whatever it
  // starts with.
  for (const char* name : {"../secret.txt", "a/../../secret.txt", "..\\secret.txt", "x/./../../secret.txt"})
    EXPECT_EQ(m_utils->getStringFromFile(name), "") << name;
  // Dots alone are no reason to refuse: this name folds to inside.txt and never leaves the folder.
  EXPECT_EQ(m_utils->getStringFromFile("a/../inside.txt"), "inside");
}

TEST_F(DynamicResourceTest, EncipheredFilesReadBackPlainFromTheFolder) {
  const std::string plain = "{\"layout\": 1}";
  // Room for the trailer is added behind the text before anything is enciphered.
  std::string stored = plain + std::string(kCCResourceTrailerSize, '\0');
  const std::string path = m_dir.path() + "/DyResource/Normal/ui/Panel.json";
  // The same path goes to the cipher, to the trailer and to the file written below. The length is
  // that of the text alone, without the trailer.
  ccEncrypt(reinterpret_cast<unsigned char*>(&stored[0]), plain.size(), path.c_str());
  ccWriteResourceTrailer(reinterpret_cast<unsigned char*>(&stored[0]), plain.size(), path.c_str());
  m_dir.write("DyResource/Normal/ui/Panel.json", stored);
  // Different contents under the same name show that the dynamic copy was read, not this one.
  m_dir.write("res/ui/Panel.json", "packaged");
  m_utils->setDynamicResourceEnable(true);
  EXPECT_EQ(m_utils->getStringFromFile("ui/Panel.json"), plain);
}

TEST_F(DynamicResourceTest, PathMapsAreStoredAndReadBack) {
  // Numbers that stand for neither dynamic folder give null, so callers must check before
  // dereferencing.
  EXPECT_EQ(m_utils->getFilePathMap(0), nullptr);
  EXPECT_EQ(m_utils->getFilePathMap(3), nullptr);
  FilePathMap& normal = *m_utils->getFilePathMap(kCCDynamicResourceNormal);
  // The folder key is in lower case although the folder on disk is image/UI, while B.png keeps its
  // capital as a file key.
  normal["image/ui/"].files["a.png"] = makeRecord("a.png", 5);
  normal["image/ui/"].files["B.png"] = makeRecord("B.png", 6);
  normal[""].files[""] = makeRecord("", 6);  // an entry at the package's root
  (*m_utils->getFilePathMap(kCCDynamicResourceTimeliness))["activity/"].files["banner.png"] =
      makeRecord("banner.png", 7, 100, 200);
  // Writing these files also creates the two folders that the maps are saved into.
  m_dir.write("DyResource/Normal/image/UI/a.png", "extracted");
  m_dir.write("DyResource/Timeliness/activity/banner.png", "extracted");
  ASSERT_TRUE(m_utils->SavePathMapAll());

  CCFileUtilsWin32 again;
  again.setDefaultResRootPath(m_dir.path() + "/res");
  again.setDynamicResourcePathNormal(m_dir.path() + "/DyResource/Normal");
  again.setDynamicResourcePathTimeliness(m_dir.path() + "/DyResource/Timeliness/");
  const FilePathMap& readNormal = *again.getFilePathMap(kCCDynamicResourceNormal);
  // Two folder keys: image/ui/ and the empty one for the package's root.
  ASSERT_EQ(readNormal.size(), 2u);
  ASSERT_EQ(readNormal.at("image/ui/").files.size(), 2u);
  const file_element& b = readNormal.at("image/ui/").files.at("B.png");
  EXPECT_STREQ(b.name, "B.png");
  // The version limits and the zero times are makeRecord's defaults; only the version 6 was given
  // for this file.
  EXPECT_EQ(std::vector<int>({b.resVersion, b.highestVersion, b.lowestVersion, b.beginTime, b.endTime}),
            std::vector<int>({6, 300, 100, 0, 0}));
  EXPECT_EQ(readNormal.at("").files.count(""), 1u);
  const file_element& banner =
      again.getFilePathMap(kCCDynamicResourceTimeliness)->at("activity/").files.at("banner.png");
  EXPECT_EQ(banner.beginTime, 100);
  EXPECT_EQ(banner.endTime, 200);

  // Stored maps that are cut short or padded are refused whole: the folder starts unrecorded.
  const std::string mapPath = std::string("DyResource/Normal/") + CCFileUtilsWin32::pathMapFileName();
  const std::string whole = m_dir.read(mapPath);
  // One byte short, one byte too long, only the first ten bytes, and plain text.
  for (const std::string& damaged :
       {whole.substr(0, whole.size() - 1), whole + "x", whole.substr(0, 10), std::string("not a map at all")}) {
    m_dir.write(mapPath, damaged);
    // Setting the folder reads its map again. The records loaded earlier must go too, or the map
    // would not be empty after a refused file.
    again.setDynamicResourcePathNormal(m_dir.path() + "/DyResource/Normal");
    EXPECT_TRUE(again.getFilePathMap(kCCDynamicResourceNormal)->empty()) << damaged.size();
  }
  // A folder that cannot hold the map: the save says so.
  again.setDynamicResourcePathNormal(m_dir.path() + "/missing/folder");
  // The timeliness folder is still usable here, so one folder that fails is enough to make the
  // whole save report false.
  EXPECT_FALSE(again.SavePathMapAll());
}

}  // namespace

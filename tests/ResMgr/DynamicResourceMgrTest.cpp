// The dynamic resource manager's start-up against real folders: first start, a start after a
// client upgrade, damaged resource information, the switch file and the version numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ResMgr/DynamicResourceMgr.h"
#include "ResMgr/ResMgrKit.h"
#include "support/LogCapture.h"

namespace {

using resmgrkit::InfoBytes;
using resmgrkit::kClientVersionNumber;
using resmgrkit::ReadInfo;

// The base fixture gives each test a fresh engine and program folder, with the client at 2.5.17,
// and releases the manager afterwards. A test may therefore write files first and let the first
// getInstance() call load them.
class DynamicResourceMgrTest : public resmgrkit::ResMgrFixture {};

TEST_F(DynamicResourceMgrTest, FoldersLieInTheProgramsWritableFolderAndEndWithTheSeparator) {
  EXPECT_EQ(CDynamicResourceMgr::getDownloadPath(), writable() + "DyDownload/");
  EXPECT_EQ(CDynamicResourceMgr::getResourceInfoPath(), infoPath());
  struct Case {
    int kind;
    std::string path;
  };
  // Of the kinds tried, 1 and 2 select a subfolder and 3 gives an empty path. The others,
  // including the out-of-range -1, fall back to the root folder.
  const Case cases[] = {
      {0, writable() + "DyResource/"},  {1, normal()}, {2, timeliness()}, {3, ""}, {4, writable() + "DyResource/"},
      {-1, writable() + "DyResource/"},
  };
  for (const Case& c : cases) EXPECT_EQ(CDynamicResourceMgr::getPatchPath(c.kind), c.path) << c.kind;
}

TEST_F(DynamicResourceMgrTest, FirstStartMakesTheFoldersAndRecordsTheClientVersion) {
  // 2.5.17 packed as major << 24, minor << 16, build.
  ASSERT_EQ(kClientVersionNumber, 2 * 16777216 + 5 * 65536 + 17);
  // startUp() creates the manager, runs the version check and then sets the search paths. With no
  // record on disk the last client version loads as 0, so a first start differs from the current
  // version just as an upgrade does.
  CDynamicResourceMgr* manager = startUp();
  for (const std::string& folder : {writable() + "DyDownload", writable() + "DyResource", normal(), timeliness()})
    EXPECT_TRUE(lmtest::Exists(folder)) << folder;
  // The record is a run of 32-bit integers: configuration version, last client version, count of
  // installed packages, then that many package versions. Here the count is 0 and nothing follows
  // it.
  EXPECT_EQ(ReadInfo(infoPath()), (std::vector<int32_t>{0, kClientVersionNumber, 0}));
  EXPECT_EQ(manager->m_configVersion, 0);
  EXPECT_EQ(manager->m_lastAppVersion, kClientVersionNumber);
  EXPECT_EQ(manager->m_eUpdateType, E_RES_UPDATE_UNKNOWN);
  EXPECT_EQ(manager->m_eFlow, E_RES_FLOW_IDLE);
  EXPECT_EQ(manager->getAssertDownloadMgr()->getDownloadPath(), writable() + "DyDownload/");
  ASSERT_NE(manager->getSilentDownloadMgr(), nullptr);
  // The engine looks in the two folders.
  EXPECT_EQ(utils()->getDynamicResourcePath(cocos2d::kCCDynamicResourceNormal), normal());
  EXPECT_EQ(utils()->getDynamicResourcePath(cocos2d::kCCDynamicResourceTimeliness), timeliness());
}

TEST_F(DynamicResourceMgrTest, ClientVersionNumbersAreRecordedInTheirOwnPacking) {
  struct Case {
    const char* version;
    int32_t number;
  };
  // A missing build part counts as zero, so "3.4" gives 50331648 + 262144 = 50593792.
  const Case cases[] = {
      {"2.5.17", (2 << 24) + (5 << 16) + 17},
      {"1.0.0", 1 << 24},
      {"3.4", (3 << 24) + (4 << 16)},
  };
  for (const Case& c : cases) {
    m_version.set(c.version);
    startUp();
    EXPECT_EQ(ReadInfo(infoPath()), (std::vector<int32_t>{0, c.number, 0})) << c.version;
    // Without the release the next getInstance() would return the same manager. The file stays on
    // disk, so the second and third cases start from the record of a different client version and
    // must replace its number.
    CDynamicResourceMgr::GetInstancePtr()->release();
  }
}

TEST_F(DynamicResourceMgrTest, AnUpgradeRemovesEverythingDownloadedAndStartsAnEmptyRecord) {
  // The record names build 16 while the client is build 17. That difference alone has to trigger
  // the clean-up.
  m_program.write("Config/UpgradeRes.info", InfoBytes({7, kClientVersionNumber - 1, 2, 11, 12}));
  m_program.write("DyDownload/old.zip", "zip");
  m_program.write("DyResource/Normal/image/old.png", "png");
  m_program.write("DyResource/Timeliness/act/old.png", "png");
  m_program.write("DyResource/Config/UpgradeRes.xml", "<x/>");
  {
    // A path map the engine reads back when the folder is set: it must not outlive the files.
    cocos2d::CCFileUtilsWin32 earlier;
    // The folder is set before the entry is added, because setting it reads back any stored map.
    // SavePathMapAll() then leaves a .pathmap file in the Normal folder for the manager's engine
    // to find.
    earlier.setDynamicResourcePathNormal(normal());
    cocos2d::file_element record{};
    (*earlier.getFilePathMap(cocos2d::kCCDynamicResourceNormal))["image/"].files["old.png"] = record;
    ASSERT_TRUE(earlier.SavePathMapAll());
  }
  // getInstance() is used instead of startUp() so that the state before cleaning can be checked:
  // the old record is loaded and the engine holds the one mapped folder.
  CDynamicResourceMgr* manager = CDynamicResourceMgr::getInstance();
  EXPECT_EQ(manager->m_configVersion, 7);
  EXPECT_TRUE(manager->isResVersionInstalled(12));
  EXPECT_EQ(utils()->getFilePathMap(cocos2d::kCCDynamicResourceNormal)->size(), 1u);

  // Cleaning has to cover three places: the files on disk, the stored record, and the copies in
  // memory held by the manager and the engine.
  manager->ensureAppResourceClean();
  for (const char* gone : {"DyDownload/old.zip", "DyResource/Normal/image", "DyResource/Timeliness/act",
                           "DyResource/Config", "DyResource/Normal/.pathmap"})
    EXPECT_FALSE(lmtest::Exists(m_program.file(gone))) << gone;
  for (const std::string& folder : {writable() + "DyDownload", normal(), timeliness()})
    EXPECT_TRUE(lmtest::Exists(folder)) << folder;
  EXPECT_EQ(ReadInfo(infoPath()), (std::vector<int32_t>{0, kClientVersionNumber, 0}));
  EXPECT_FALSE(manager->isResVersionInstalled(11));
  EXPECT_EQ(manager->m_configVersion, 0);
  // Deleting .pathmap is not enough. If the loaded map kept its entry, the engine would still list
  // old.png after the file had gone.
  EXPECT_TRUE(utils()->getFilePathMap(cocos2d::kCCDynamicResourceNormal)->empty());
}

TEST_F(DynamicResourceMgrTest, TheSameClientVersionKeepsThePackagesAndTheRecord) {
  m_program.write("Config/UpgradeRes.info", InfoBytes({7, kClientVersionNumber, 2, 11, 12}));
  m_program.write("DyResource/Normal/image/kept.png", "png");
  // The capture must exist before startUp(), since the record is loaded, and logged, while the
  // manager is being created.
  lmtest::LogCapture log;
  CDynamicResourceMgr* manager = startUp();
  EXPECT_TRUE(log.contains("CDynamicResourceMgr::loadResourceInfo,m_configVersion = 7, m_lastAppVersion = " +
                           std::to_string(kClientVersionNumber) + ",unCount = 2 Ver:11 Ver:12"));
  EXPECT_EQ(resmgrkit::RecordOrigin(log, "CDynamicResourceMgr::loadResourceInfo"), "2 GAME DynamicResourceMgr");
  EXPECT_TRUE(
      log.contains("ensureAppResourceClean+++++++++++++++currentAppVersion:" + std::to_string(kClientVersionNumber)));
  EXPECT_EQ(m_program.read("DyResource/Normal/image/kept.png"), "png");
  EXPECT_EQ(manager->m_configVersion, 7);
  EXPECT_EQ(manager->installedVersions(), (std::vector<int>{11, 12}));
  EXPECT_TRUE(manager->isResVersionInstalled(11));
  EXPECT_FALSE(manager->isResVersionInstalled(13));

  // Every change is written back, and the manager's end stores the record once more.
  manager->installedVersions().push_back(13);
  // installedVersions() hands out the manager's own list, so the push_back above changes what is
  // saved. The stored count is taken from the list and rises from 2 to 3.
  manager->saveResourceInfo();
  EXPECT_EQ(ReadInfo(infoPath()), (std::vector<int32_t>{7, kClientVersionNumber, 3, 11, 12, 13}));
  manager->installedVersions().push_back(14);
  // No explicit save follows the push of 14, so the file can hold it only if release() writes the
  // record. The manager pointer must not be used after this call.
  manager->release();
  EXPECT_EQ(ReadInfo(infoPath()), (std::vector<int32_t>{7, kClientVersionNumber, 4, 11, 12, 13, 14}));
}

TEST_F(DynamicResourceMgrTest, ADamagedRecordIsReadOnlyAsFarAsItsBytesGo) {
  struct Case {
    const char* what;
    std::string bytes;
    int configVersion;
    int lastAppVersion;
    std::vector<int> installed;
  };
  // The count is an upper limit, and the bytes present decide the rest. In the cut case 18 bytes
  // hold the three header values, the entry 21 and two stray bytes; the count asks for two
  // entries, but just the one complete entry is kept. A negative count reads none.
  const Case cases[] = {
      {"empty", "", 0, 0, {}},
      {"version only", InfoBytes({9}), 9, 0, {}},
      {"count far beyond the file", InfoBytes({3, 5, 0x7fffffff, 21, 22}), 3, 5, {21, 22}},
      {"negative count", InfoBytes({3, 5, -4, 21, 22}), 3, 5, {}},
      {"cut inside an entry", InfoBytes({3, 5, 2, 21}) + "\x01\x02", 3, 5, {21}},
      {"fewer entries than counted", InfoBytes({3, 5, 3, 21, 22}), 3, 5, {21, 22}},
      {"more entries than counted", InfoBytes({3, 5, 1, 21, 22}), 3, 5, {21}},
  };
  for (const Case& c : cases) {
    // The file has to be in place before getInstance(), which reads it. The release at the end of
    // the pass may store a record again, and the next case overwrites it here.
    m_program.write("Config/UpgradeRes.info", c.bytes);
    CDynamicResourceMgr* manager = CDynamicResourceMgr::getInstance();
    EXPECT_EQ(manager->m_configVersion, c.configVersion) << c.what;
    EXPECT_EQ(manager->m_lastAppVersion, c.lastAppVersion) << c.what;
    EXPECT_EQ(manager->installedVersions(), c.installed) << c.what;
    manager->release();
  }
}

TEST_F(DynamicResourceMgrTest, TheSwitchFileTurnsTheEnginesDynamicFoldersOnOrOff) {
  struct Case {
    const char* content;  // null: no switch file
    bool before;
    bool after;
    int loaded;  // as the log reports it
  };
  // In a file that parses, only the value 1 in an element directly below the root turns the switch
  // on. An absent, empty or more deeply nested element turns it off, even if it was on before.
  const Case cases[] = {
      {"<gameConfig><IsUseDynamicResource>1</IsUseDynamicResource></gameConfig>", false, true, 1},
      {"<gameConfig><IsUseDynamicResource>0</IsUseDynamicResource></gameConfig>", true, false, 1},
      {"<gameConfig><IsUseDynamicResource>2</IsUseDynamicResource></gameConfig>", true, false, 1},
      {"<gameConfig><IsUseDynamicResource/></gameConfig>", true, false, 1},
      {"<gameConfig><other>1</other></gameConfig>", true, false, 1},
      {"<gameConfig><other><IsUseDynamicResource>1</IsUseDynamicResource></other></gameConfig>", true, false, 1},
      // Missing or unreadable: the switch keeps its value.
      {nullptr, true, true, 0},
      {nullptr, false, false, 0},
      {"<gameConfig><IsUseDynamicResource>0</IsUseDynamicResource>", true, true, 0},
  };
  CDynamicResourceMgr* manager = startUp();
  for (const Case& c : cases) {
    ::unlink(m_program.file("Version7/gameConfig.xml").c_str());
    if (c.content) m_program.write("Version7/gameConfig.xml", c.content);
    LMCommonInfoManager::getInstance()->m_bIsUseDynamicDownloadRes = c.before;
    // The engine starts at the opposite of the expected value, so initSearchPath() must pass the
    // switch on even when no file changed it.
    utils()->setDynamicResourceEnable(!c.after);
    lmtest::LogCapture log;
    manager->initSearchPath();
    const std::string what = c.content ? c.content : "(none)";
    EXPECT_EQ(LMCommonInfoManager::getInstance()->m_bIsUseDynamicDownloadRes, c.after) << what;
    EXPECT_EQ(utils()->isDynamicResourceEnable(), c.after) << what;
    EXPECT_TRUE(log.contains("Parse resource config : file = " + m_program.file("Version7/gameConfig.xml") +
                             " result = " + std::to_string(c.loaded)))
        << what;
  }
}

TEST_F(DynamicResourceMgrTest, FoldersThatCannotBeMadeAreLoggedAndTheOthersStillMade) {
  // A record with the current client version keeps the upgrade clean-up out of this test, leaving
  // just the creation of folders.
  m_program.write("Config/UpgradeRes.info", InfoBytes({0, kClientVersionNumber, 0}));
  // A plain file now holds the name DyResource, so neither Normal nor Timeliness can be created
  // beneath it. DyDownload lies beside it and is unaffected.
  m_program.write("DyResource", "a file where the root folder belongs");
  lmtest::LogCapture log;
  startUp();
  EXPECT_TRUE(lmtest::Exists(writable() + "DyDownload"));
  EXPECT_TRUE(log.contains("create dir error++++++++++++++++getPatchPath _ normal :" + normal()));
  EXPECT_TRUE(log.contains("create dir error++++++++++++++++getPatchPath _ timeliness:" + timeliness()));
  EXPECT_FALSE(log.contains("getDownloadPath:"));
}

// versionToNumber() is static and works on text alone, so this test needs no fixture.
TEST(DynamicResourceVersionNumber, FourDecimalPartsPackedAsTheResourceBoundsAre) {
  struct Case {
    const char* text;
    int number;
  };
  // The parts weigh 100000000, 1000000, 10000 and 1, and a fifth part is dropped. "2.5.17" becomes
  // 205170000 here but 33882129 in the client packing, so numbers of the two kinds must not be
  // compared. Text without digits counts as 0.
  const Case cases[] = {
      {"1.2", 1 * 100000000 + 2 * 1000000},
      {"1.2.3.4", 1 * 100000000 + 2 * 1000000 + 3 * 10000 + 4},
      {"1.2.3.4.5", 1 * 100000000 + 2 * 1000000 + 3 * 10000 + 4},
      {"2.5.17", 2 * 100000000 + 5 * 1000000 + 17 * 10000},
      {"1..2", 1 * 100000000 + 2 * 1000000},  // empty pieces are no pieces
      {"", 0},
      {"x.y", 0},
      {"7", 700000000},
  };
  for (const Case& c : cases) EXPECT_EQ(CDynamicResourceMgr::versionToNumber(c.text), c.number) << c.text;
}

}  // namespace

// The game's answers to the activity centre: item texts from the item configuration, picture
// files found in the activity folder, as given or in the picture downloader's cache (real files
// in a temporary resource root and program folder), the picture addresses, the fixed paths,
// folders and colours, statistics through the statistics unit, and the entry panel it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Host/RecipientActivityCenter.h"
#include "ActivityCenter/Host/SingActivityCenter.h"
#include "Data/DataContext.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Source/GUI/ToolkitLogic.h"
#include "engine-changes/MiniDownloader.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"

namespace {

// Notes each statistics report as one text line. The list is static, so it outlives the unit and
// can be read after the game logic that held the unit is gone.
class NotingValues : public LMFramework::CLogicUnit, public NLogic::IClientStatisticValues {
public:
  // Type 14000, subtype 5000000 and values {1, 2} become "14000,5000000 1 2".
  bool oWrenClientStatistic_VecVal(int nType, int nSubType, const std::vector<uint32_t>& values) override {
    std::string line = std::to_string(nType) + "," + std::to_string(nSubType);
    for (uint32_t v : values) line += " " + std::to_string(v);
    heard.push_back(line);
    return true;
  }
  static inline std::vector<std::string> heard;
};

class SingActivityCenterTest : public enginetest::ResourceFixture {
protected:
  // The data context starts before the host is made, and the configured picture address is emptied
  // because the singleton keeps it from one test to the next. With it empty, makePictureUrl falls
  // back to the default base.
  void SetUp() override {
    ResourceFixture::SetUp();
    ASSERT_TRUE(m_data.Start());
    host = std::make_unique<CSingActivityCenter>();
    LMCommonInfoManager::getInstance()->m_strNetworkTextureAddress.clear();
  }
  void TearDown() override {
    host.reset();
    LMItemInfoConfig::getInstance()->clear();
    LMCommonInfoManager::getInstance()->m_strNetworkTextureAddress.clear();
    m_data.Stop();
    ResourceFixture::TearDown();
  }
  // Everything but the name follows a fixed pattern, so a test can work out the expected texts
  // from the id: item 7003 has the icon "icon_7003.png" and the unit "pc". The configuration takes
  // over the item.
  static void addItem(uint32_t id, int type, const std::string& name) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_nType = type;
    item->m_sName = name;
    item->m_sQuantifier = "pc";
    item->m_sIconName = "icon_" + std::to_string(id) + ".png";
    item->m_sDescribe = "about " + name;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }

  lmtest::TempProgramDir m_program;
  CDataContext m_data;
  std::unique_ptr<CSingActivityCenter> host;
};

TEST_F(SingActivityCenterTest, GiftTextsComeFromTheItemConfigurationWithFixedNamesForBeansAndDiamonds) {
  addItem(7001, 30, "configured diamond");
  addItem(7002, 29, "configured beans");
  addItem(7003, 5, "Gem");
  struct Case {
    uint32_t id;
    std::string name;
  };
  // Types 30 and 29 get a fixed name in place of the configured one, while type 5 keeps "Gem". The
  // unit, icon and description come from the configuration in all three cases.
  for (const Case& c : {Case{7001, "钻石"}, Case{7002, "翠岭豆"}, Case{7003, "Gem"}}) {
    SCOPED_TRACE(c.id);
    ActivityGiftInfo gift;
    gift.nCount = 3;
    host->getGiftInfoByID(c.id, gift);
    EXPECT_EQ(gift.nItemID, static_cast<int32_t>(c.id));
    EXPECT_EQ(gift.strName, c.name);
    EXPECT_EQ(gift.strUnit, "pc");
    EXPECT_EQ(gift.strIcon, "icon_" + std::to_string(c.id) + ".png");
    // Only the start is compared, because the description was built from the configured name,
    // which differs from the expected name in the first two cases.
    EXPECT_EQ(gift.strDescription.substr(0, 6), "about ");
    EXPECT_EQ(gift.nCount, 3) << "the count is the caller's";
  }
  lmtest::LogCapture log;
  ActivityGiftInfo unknown;
  unknown.strName = "kept";
  // An unknown id leaves the name the caller had put in and is told by the item id -1 and a log
  // line.
  host->getGiftInfoByID(9999, unknown);
  EXPECT_EQ(unknown.nItemID, -1);
  EXPECT_EQ(unknown.strName, "kept");
  EXPECT_TRUE(log.contains("getGiftInfoByID can't find uGiftID:9999"));
}

TEST_F(SingActivityCenterTest, APictureIsLookedForInTheActivityFolderThenAsGivenThenInTheDownloadCache) {
  // both.png lies in the activity folder and directly under the resource root, so the result shows
  // which place is searched first.
  m_dir.write("image/UI/ActivityCenter/both.png", "a");
  m_dir.write("both.png", "b");
  m_dir.write("image/other/given.png", "c");
  // The cache name comes from the picture's address, which is in lower case. That is why
  // "Fetched.PNG" is found as the file fetched.png written below.
  const std::string cacheFile = MiniDownloader::getInstance()->getCachePath(makePictureUrl("Fetched.PNG"));
  m_program.write("PictureDownload/fetched.png", "d");
  EXPECT_EQ(cacheFile, lm::WritableDir() + "PictureDownload/fetched.png");
  EXPECT_EQ(host->getValidFilePath("both.png", "def.png"), m_dir.path() + "/image/UI/ActivityCenter/both.png");
  EXPECT_EQ(host->getValidFilePath("image/other/given.png", "def.png"), m_dir.path() + "/image/other/given.png");
  EXPECT_EQ(host->getValidFilePath("Fetched.PNG", "def.png"), cacheFile);
  EXPECT_EQ(host->getValidFilePath("missing.png", "def.png"), "def.png");
  lmtest::LogCapture log;
  // With an empty default the caller gets an empty path, and the failure is logged with the name
  // that was looked for.
  EXPECT_EQ(host->getValidFilePath("missing.png", ""), "");
  EXPECT_TRUE(log.contains("CSingActivityCenter::getValidFilePath Failed! strPath:missing.png defaultPath:"));
  EXPECT_EQ(host->getValidFilePath("", ""), "") << "no name is no file, not the cache folder";
}

TEST_F(SingActivityCenterTest, PictureAddressesUseTheConfiguredBaseOrTheDefaultServer) {
  EXPECT_EQ(makePictureUrl(nullptr), "");
  const std::string base = CSingActivityCenter::defaultPictureBase();
  // The expected path is 37 characters long. The next check finds the first slash after "://" at
  // exactly that distance from the end, so nothing stands between the host and this path.
  EXPECT_EQ(base.substr(base.size() - 37), "/images/vexel/m/texture/newkrl/pcpic/");
  EXPECT_EQ(base.find("/", base.find("://") + 3), base.size() - 37) << "scheme and host, then the path";
  EXPECT_EQ(makePictureUrl("Banner_ABC.Png"), base + "banner_abc.png");
  // A configured base replaces the whole default one, path included; only the file name is put
  // into lower case and appended.
  LMCommonInfoManager::getInstance()->m_strNetworkTextureAddress = "https://pictures.invalid/t/";
  EXPECT_EQ(makePictureUrl("A9z.PNG"), "https://pictures.invalid/t/a9z.png");
}

TEST_F(SingActivityCenterTest, FixedPathsFoldersAndColours) {
  std::string red, lottery, mission;
  host->getCgiPaths(red, lottery, mission);
  EXPECT_EQ(red, "/cgi-bin/CommonMobileCGI/Common_CustomizeRedDot?");
  EXPECT_EQ(lottery, "/cgi-bin/CommonMobileCGI/Common_Activity_Lottery?");
  EXPECT_EQ(mission, "/cgi-bin/CommonMobileCGI/Common_Mission?");
  std::string layouts, pictures, effects;
  host->getActivityDirs(layouts, pictures, effects);
  EXPECT_EQ(layouts, "image/UI/ActivityCenter/");
  EXPECT_EQ(pictures, "image/UI/ActivityCenter/");
  EXPECT_EQ(effects, "image/CCB/CCBEffect/");
  ActivityTextColors colours;
  host->getTextColors(colours);
  // Six components in one vector, normal colour first and selected second, so a mismatch prints
  // them all together.
  EXPECT_EQ((std::vector<int>{colours.normal.r, colours.normal.g, colours.normal.b, colours.selected.r,
                              colours.selected.g, colours.selected.b}),
            (std::vector<int>{21, 78, 167, 170, 57, 2}));
  EXPECT_TRUE(host->isAvailable());
  EXPECT_EQ(ActivityCenterInterface::GetInstancePtr(), host.get()) << "the singleton";
}

TEST_F(SingActivityCenterTest, ReportsGoOutUnderOneTypeAndNothingWithoutTheUnit) {
  NotingValues::heard.clear();
  lmtest::LogCapture log;
  host->oWrenReportSnsMore(33, 3000000, {31});  // no game logic: dropped
  EXPECT_TRUE(NotingValues::heard.empty());
  // The hook is set before ScopedLogic is created below, and registers the noting unit under the
  // name by which the statistics unit is known.
  toolkittest::ToolkitUnits::moreUnits = [](toolkittest::ToolkitUnits& units) {
    units.addUnit(new NotingValues(), NLogic::IClientStatisticValues::kUnitName);
  };
  {
    toolkittest::ScopedLogic logic;
    host->oWrenReportSnsMore(33, 3000000, {31});
    host->oWrenReportSnsMore(12, 5000000, {1, 2});
  }
  // The first argument of the report, 33 or 12, appears only in the log line; the statistics get
  // 14000 for both, with the subtype and values unchanged.
  EXPECT_EQ(NotingValues::heard, (std::vector<std::string>{"14000,3000000 31", "14000,5000000 1 2"}));
  EXPECT_TRUE(log.contains("CSingActivityCenter::oWrenReportSnsMore nSNSType:33 nSNSSubtype:3000000"));
}

TEST_F(SingActivityCenterTest, ThePanelIsKeptUntilClearedAndSubscribedOnRequest) {
  lmtest::LogCapture log;
  host->openActivityCenterPanel();  // no panel: only the log line
  EXPECT_TRUE(log.contains("LMActivityCenterPanel::LMActivityCenterPanel"));
  // The test holds the reference from new, and its release() further down destroys the panel. The
  // host therefore keeps a plain pointer that has to be cleared when the panel goes.
  auto* panel = new CRecipientActivityCenter();
  host->setPanel(panel);
  host->setPanel(nullptr);
  EXPECT_EQ(host->getPanel(), panel) << "a null panel keeps the one set";
  // Opening twice must not subscribe twice, since each event would then reach the panel two times.
  // The list below holds every id once.
  host->openActivityCenterPanel();
  host->openActivityCenterPanel();
  std::vector<int> ids;
  for (const ActivityCenterSubscription& sub : ActivityCenterEventManager::getInstance()->getSubscriptions())
    if (sub.m_bActive && sub.m_pTarget == panel) ids.push_back(sub.m_nEventId);
  EXPECT_EQ(ids, (std::vector<int>{11, 13, 9, 6, 15, 20, 12, 5, 22})) << "in order, once";
  panel->release();
  EXPECT_EQ(host->getPanel(), nullptr) << "a destroyed panel leaves the host";
  // The panel is gone by now; its pointer serves only as an address to compare with and is not
  // followed.
  for (const ActivityCenterSubscription& sub : ActivityCenterEventManager::getInstance()->getSubscriptions())
    EXPECT_FALSE(sub.m_bActive && sub.m_pTarget == panel);
  // The bus is a singleton, so it is deleted here to keep this test's subscription list from
  // reaching the next one.
  delete ActivityCenterEventManager::GetInstancePtr();
}

}  // namespace

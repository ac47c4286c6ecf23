// The widget cache over real files in a temporary program folder: the key-file list, the
// file-check table, the resource checks, the package records and ready resources.
#include <gtest/gtest.h>

#include <memory>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Display/Logic/WidgetCache.h"
#include "DisplayFixture.h"
#include "Download/Source/ILMDownloadManager.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "framework/Logic/LogicUnit.h"
#include "platform/ComponentManager.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"
#include "framework/Base/LMComponentIds.h"

namespace displaytest {
namespace {

using NLogic::CGameLogicComponent;

// Takes the place of the real download manager and keeps only the requested file names, in order.
// No callback is stored and nothing is fetched, so a package's state in the ini file changes only
// when the cache or the test writes it.
class RecordingDownloads : public lm_common::Component_impl<ILMDownloadManager, RecordingDownloads> {
public:
  void Initialize() override {}
  void SetCallbacks(UnpackedCallback, ProgressCallback, DownloadedCallback) override {}
  bool Download(DownloadRequest request) override {
    requests.push_back(request.strFileName);
    return false;  // the state stays as the cache wrote it
  }
  void ObtainResource(const char*, ResourceRequester*) override {}
  std::vector<std::string> requests;
};

// The developer switch unit of the lobby, answering from its own set of keys.
class SwitchUnit : public LMFramework::CLogicUnit, public NLogic::IClientTestKeys {
public:
  // The set is static because SwitchManager creates the unit inside the game logic, where a test
  // holds no pointer to it. Tests change the answers through the class, and TearDown clears the
  // set so that no key reaches the next test.
  bool hasClientTestKey(const std::string& key) override { return keys.count(key) != 0; }
  static inline std::set<std::string> keys;
};

class SwitchManager : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override { addUnit(new SwitchUnit(), NLogic::IClientTestKeys::kUnitName); }
};

// Each test writes its files into m_program and then loads the cache, since layouts and their file
// lists are taken in by loadKeyFiles. Tests that need downloads or developer switches also call
// startLogic; the others run without any game logic.
class WidgetCacheTest : public DisplayFixture {
protected:
  // The makers are global and the download one captures this fixture, so they are reset before the
  // fixture goes away. The components are released before the base class takes down the display
  // they ran beside.
  void TearDown() override {
    CGameLogicComponent::SetUnitManagerMaker(nullptr);
    CGameLogicComponent::SetDownloadManagerMaker(nullptr);
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    SwitchUnit::keys.clear();
    DisplayFixture::TearDown();
  }
  CWidgetCache& cache() { return *CWidgetCache::getInstance(); }
  // Built from the client's own version text, so the records the tests write stay under the
  // section the cache reads when the version changes.
  static std::string Section() { return std::string("Ver_") + CGameLogicComponent::kVersionText; }
  static std::string Package(int i) { return CGameLogicComponent::PackageName(i); }
  std::string stateOf(int i) {
    LMConfigDataBase* state = ConfigManager::GetInstance()->GetConfigData(m_program.path() + "/Download/IncreDown.ini",
                                                                          CONFIG_FILE_INI, true);
    return state ? state->getString(Section(), Package(i), false) : "<none>";
  }
  // The game logic with a recording download manager, as the running client registers them.
  CGameLogicComponent* startLogic() {
    // Both makers are set before the registry generates the components, so that the recording
    // manager and the switch units are the ones used. The pointer is kept in m_downloads for the
    // test to read the requests.
    CGameLogicComponent::SetDownloadManagerMaker([this] { return m_downloads = new RecordingDownloads(); });
    // This only says how the unit manager is made. The switch unit exists once a test calls
    // createOuterUnitManager on the returned logic.
    CGameLogicComponent::SetUnitManagerMaker(
        [](const std::string&) -> LMFramework::CLogicUnitManagerBase* { return new SwitchManager(); });
    auto* registry = lm_common::ComponentManager::GetInstance();
    registry->GenComponent("LMDownloadManager")->setId("lm_download");
    lm_common::IComponent* logic = registry->GenComponent("NLogic::CGameLogicComponent");
    logic->setId(LM_ID_GAME_LOGIC);
    return dynamic_cast<CGameLogicComponent*>(logic);
  }
  // The table layout's folder lists two files; the first is present.
  void writeTableFiles() {
    // The list spells the folder with backslashes and capitals while the table below uses slashes
    // and lower case, so the two meet only after the cache has normalised the name.
    m_program.write("KeyFilesAll.ctt", "image\\UI\\playing_pc\\InGame_Playing.json\r\n");
    m_program.write("GameFileCheck.ini", "[image/ui/playing_pc]\ncount=2\nfile_1=a.png\nfile_2=b.png\n");
    // b.png is left out on purpose: the folder's check fails until a test writes it.
    m_program.write("image/UI/playing_pc/a.png", "png");
  }

  lmtest::TempProgramDir m_program;
  // Null until the maker has run; tests check it before reading the requests.
  RecordingDownloads* m_downloads = nullptr;
};

TEST_F(WidgetCacheTest, KeyFilesRegisterLayoutsAndTheirFoldersFileLists) {
  const std::string utf8 = "image/UI/\xE5\x95\x86\xE5\xBA\x97/Shop.json";
  // One line for each form the reader must handle: backslashes with trailing blanks and CRLF, a
  // picture, a layout without a folder, a name with bytes outside ASCII, and a line of 14 + 250 +
  // 5 = 269 characters.
  m_program.write("KeyFilesAll.ctt",
                  "image\\UI\\Foo\\Bar.json   \r\n"
                  "image/UI/Foo/bg.png\n"
                  "Lone.json\n" +
                      utf8 + "\n" + "image/UI/Long/" + std::string(250, 'x') + ".json\n");
  // The only layout present on disk, hence the only one registered as true; the flag records
  // whether the file was there at loading.
  m_program.write("image/UI/Foo/Bar.json", "{}");
  // The count sets how many file_ keys are read: with count=3 the empty file_2 is dropped and the
  // other two keep their order, while count=0 ignores the file_1 below it. The section [lone.json]
  // would be picked up if a bare file name were taken for a folder.
  m_program.write("GameFileCheck.ini",
                  "[image/ui/foo]\ncount=3\nfile_1=one.png\nfile_2=\nfile_3=three.png\n"
                  "[image/ui/\xE5\x95\x86\xE5\xBA\x97]\ncount=0\nfile_1=ignored.png\n"
                  "[lone.json]\ncount=1\nfile_1=never.png\n");
  cache().loadKeyFiles();
  EXPECT_EQ(cache().getRegisteredLayouts(),
            (std::map<std::string, bool>{{"image/UI/Foo/Bar.json", true}, {"Lone.json", false}, {utf8, false}}))
      << "the over-long line and the picture are skipped";
  EXPECT_EQ(cache().getFolderFiles(),
            (std::map<std::string, std::vector<std::string>>{{"image/ui/foo", {"one.png", "three.png"}}}))
      << "a count of 0 lists nothing; a layout without a folder collects none";
}

TEST_F(WidgetCacheTest, WithoutTheKeyFileListNothingIsRegisteredOrRead) {
  // The table alone is not enough: folders are looked up in it only for layouts the key-file list
  // has registered.
  m_program.write("GameFileCheck.ini", "[image/ui/foo]\ncount=1\nfile_1=one.png\n");
  cache().loadKeyFiles();
  EXPECT_TRUE(cache().getRegisteredLayouts().empty());
  EXPECT_TRUE(cache().getFolderFiles().empty());
  EXPECT_FALSE(cache().checkRelativeResource("image/UI/Foo/Bar.json"));
  EXPECT_FALSE(cache().isLayoutPackageReady());
}

TEST_F(WidgetCacheTest, RelativeResourcesAreCheckedAgainstTheFoldersList) {
  m_program.write("KeyFilesAll.ctt",
                  "image/UI/Full/A.json\nimage/UI/Empty/B.json\nimage/UI/Lost/C.json\n"
                  "image/UI/Unlisted/D.json\n");
  // A section whose only name is empty differs from no section at all. "Empty" has a list with
  // nothing to miss and passes; "Unlisted" has no list and fails.
  m_program.write("GameFileCheck.ini",
                  "[image/ui/full]\ncount=2\nfile_1=x.png\nfile_2=sub/y.png\n"
                  "[image/ui/empty]\ncount=1\nfile_1=\n"
                  "[image/ui/lost]\ncount=1\nfile_1=gone.png\n");
  // Files lie under the folder as the layout path writes it; the table names it in lower case.
  m_program.write("image/UI/Full/x.png", "x");
  m_program.write("image/UI/Full/sub/y.png", "y");
  // This relies on a file system that tells case apart; on another one the file would be found as
  // image/UI/Lost/gone.png and the C.json case would pass.
  m_program.write("image/ui/lost/gone.png", "only under another case");
  cache().loadKeyFiles();
  struct Case {
    const char* path;
    bool ok;
    const char* log;
  };
  // The expected log text shows which step decided, since three cases fail for different reasons.
  // The first case also proves that backslashes are replaced before the lookup, and the last that
  // a name without a folder is looked up whole, in lower case.
  const Case kCases[] = {
      {"image\\UI\\Full\\A.json", true, "string replace -- name=image\\UI\\Full\\A.json, content=image/UI/Full/A.json"},
      {"image/UI/Empty/B.json", true, "strPath=image/ui/empty"},
      {"image/UI/Lost/C.json", false, "[checkRelativeResource]: resource lost! access=-1, err=2"},
      {"image/UI/Unlisted/D.json", false, "no relative file! -- strContent=image/UI/Unlisted/D.json"},
      {"NoFolder.json", false, "strPath=nofolder.json"},
  };
  for (const Case& c : kCases) {
    // A new capture for each case, so a message left by an earlier path cannot satisfy this one.
    lmtest::LogCapture capture;
    EXPECT_EQ(cache().checkRelativeResource(c.path), c.ok) << c.path;
    EXPECT_TRUE(capture.contains(c.log)) << c.path << ": " << capture.allText();
  }
  // The developer switch skips the check.
  startLogic()->createOuterUnitManager();
  // The keys change after the unit was created and the next call already follows them, so the
  // switch is asked on every check. C.json still lacks gone.png both times; only the key makes the
  // difference.
  SwitchUnit::keys = {"CheckNoFile"};
  EXPECT_TRUE(cache().checkRelativeResource("image/UI/Lost/C.json"));
  SwitchUnit::keys = {"Other"};
  EXPECT_FALSE(cache().checkRelativeResource("image/UI/Lost/C.json"));
}

TEST_F(WidgetCacheTest, PackagesOutsideTwoToFourAreNeverDone) {
  // Packages 1 and 5 are recorded as done and must still be refused, which shows that the index
  // range counts and not just the record. Within the range, 3 is "doing" and 4 has no record; both
  // count as not done.
  m_program.write("Download/IncreDown.ini", "[" + Section() + "]\n" + Package(1) + "=done\n" + Package(2) + "=done\n" +
                                                Package(3) + "=doing\n" + Package(5) + "=done\n");
  lmtest::LogCapture capture;
  struct Case {
    int index;
    bool done;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, false}, Case{5, false}}) {
    EXPECT_EQ(cache().checkDownloadPackageDone(c.index), c.done) << c.index;
    EXPECT_TRUE(capture.contains("[checkDownloadPackageDone]: index: " + std::to_string(c.index) +
                                 ", ret: " + (c.done ? "1" : "0")))
        << c.index;
  }
}

TEST_F(WidgetCacheTest, DoneWithAFileMissingResetsThePackagesOnceAndQueriesAgain) {
  writeTableFiles();
  // The record claims all three packages are done while b.png is missing from the table's folder,
  // the contradiction that makes the cache start over.
  m_program.write("Download/IncreDown.ini",
                  "[" + Section() + "]\n" + Package(2) + "=done\n" + Package(3) + "=done\n" + Package(4) + "=done\n");
  // Started before the query, because the reset sends its requests to the download manager
  // registered here.
  startLogic();
  cache().loadKeyFiles();
  // This one call does the whole reset: it finds the missing file, writes "doing" over the three
  // records and requests the three packages. It still answers false, as asking for a download does
  // not make the files ready.
  EXPECT_FALSE(cache().isLayoutPackageReady());
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(stateOf(i), "doing") << i;
  ASSERT_NE(m_downloads, nullptr);
  EXPECT_EQ(m_downloads->requests, (std::vector<std::string>{Package(2), Package(3), Package(4)}))
      << "one query of every package";
  // Files still missing, record "doing": nothing is written, nothing asked.
  m_program.write("Download/IncreDown.ini", "[" + Section() + "]\n" + Package(2) + "=doing\n");
  // Forgets the three requests of the reset, so that an empty list below means this second query
  // asked for nothing.
  m_downloads->requests.clear();
  EXPECT_FALSE(cache().isLayoutPackageReady());
  // The rewritten ini has no line for package 3. A second reset would have put "doing" there, so
  // the empty value proves that nothing was written.
  EXPECT_EQ(stateOf(3), "");
  EXPECT_TRUE(m_downloads->requests.empty());
  // The files arrive: ready once the record says done.
  m_program.write("image/UI/playing_pc/b.png", "png");
  // Both files are there now, but the record still says "doing": readiness needs the files and the
  // record together. The new file is noticed without loading again, so the disk is looked at on
  // each query.
  EXPECT_FALSE(cache().isLayoutPackageReady());
  m_program.write("Download/IncreDown.ini", "[" + Section() + "]\n" + Package(2) + "=done\n");
  EXPECT_TRUE(cache().isLayoutPackageReady());
}

TEST_F(WidgetCacheTest, AnUnpackedPackagesKeyFilesMarkItsLayoutsReadyThroughTheRunningScene) {
  m_program.write("KeyFilesAll.ctt", "image/UI/Shop/Shop.json\nimage/UI/Bag/Bag.json\n");
  cache().loadKeyFiles();
  // Shop.json is never written to its place on disk, so the flag can turn true later only through
  // the resource event.
  ASSERT_FALSE(cache().getRegisteredLayouts().at("image/UI/Shop/Shop.json"));
  TestProvider provider;
  auto* shop = new TestRecipient(&log, "class NDisplay::CShop");
  shop->init(&provider);
  provider.addRecipient(shop);
  // The recipient asks for news of this one layout, and the neighbours below pass events on to
  // this provider as the running scene. Both must be in place before addToKeyFiles sends its
  // notice.
  provider.registerUpdate("image/UI/Shop/Shop.json", shop);
  m_neighbours.provider = &provider;
  CGameLogicComponent* logic = startLogic();
  ASSERT_NE(logic, nullptr);
  // The backslashes and CRLF are normalised on the way from this list to the cache; otherwise the
  // name would not match the registered one. Other.json is not registered, and its notice is
  // logged without adding it.
  m_program.write("unpacked/KeyFiles.ctt", "image\\UI\\Shop\\Shop.json\r\nimage/UI/Other/Other.json\n");
  lmtest::LogCapture capture;
  logic->addToKeyFiles(m_program.path() + "/unpacked", Package(3));
  EXPECT_TRUE(cache().getRegisteredLayouts().at("image/UI/Shop/Shop.json"));
  EXPECT_FALSE(cache().getRegisteredLayouts().at("image/UI/Bag/Bag.json"));
  EXPECT_TRUE(capture.contains("[resourceReady]: widget not registered! name=image/UI/Other/Other.json"));
  EXPECT_EQ(log.front(), "CShop ready image/UI/Shop/Shop.json");
  // A name that differs only by slash direction is another name.
  cache().resourceReady("image\\UI\\Bag\\Bag.json");
  // resourceReady compares names as they are given. Whoever calls it directly must pass the
  // slashes as registered, or the layout stays unready.
  EXPECT_FALSE(cache().getRegisteredLayouts().at("image/UI/Bag/Bag.json"));
}

TEST_F(WidgetCacheTest, KeyFilesCopiedFromAnotherCacheAreItsOwnFromThenOn) {
  writeTableFiles();
  // Replaces the list written by writeTableFiles and adds Bag.json, which exists. The source then
  // holds one layout that is present and one that is not, so the copy has to carry both values of
  // the flag.
  m_program.write("KeyFilesAll.ctt", "image\\UI\\playing_pc\\InGame_Playing.json\r\nimage/UI/Bag/Bag.json\n");
  m_program.write("image/UI/Bag/Bag.json", "{}");
  // A second cache beside the shared instance, so the copy can be compared with its source and
  // changed without it.
  CWidgetCache source;
  // The root is handed over with its closing slash, as in the test of the shipped layouts.
  source.loadKeyFilesFrom(m_program.path() + "/");
  cache().copyKeyFilesFrom(source);
  EXPECT_EQ(cache().getRegisteredLayouts(), source.getRegisteredLayouts());
  EXPECT_EQ(cache().getFolderFiles(), source.getFolderFiles());
  EXPECT_EQ(cache().getFolderFiles().at("image/ui/playing_pc"), (std::vector<std::string>{"a.png", "b.png"}));
  // The files are looked for in the folder the source read: b.png is missing there until written.
  EXPECT_FALSE(cache().checkRelativeResource(CWidgetCache::kTableLayout));
  m_program.write("image/UI/playing_pc/b.png", "png");
  EXPECT_TRUE(cache().checkRelativeResource(CWidgetCache::kTableLayout));
  // What the copy learns later stays its own.
  cache().resourceReady("image/UI/playing_pc/InGame_Playing.json");
  EXPECT_TRUE(cache().getRegisteredLayouts().at("image/UI/playing_pc/InGame_Playing.json"));
  // Had the two caches shared one map, the notice given to the copy would have turned this flag as
  // well.
  EXPECT_FALSE(source.getRegisteredLayouts().at("image/UI/playing_pc/InGame_Playing.json"));
  EXPECT_TRUE(source.getRegisteredLayouts().at("image/UI/Bag/Bag.json"));
}

TEST_F(WidgetCacheTest, EveryShippedLayoutIsListedAndPassesTheFileCheck) {
  // The only test here that reads the real resource folder instead of the temporary one; the build
  // supplies its path.
  const std::string root = std::string(LM_RESOURCE_DIR) + "/";
  cache().loadKeyFilesFrom(root);
  const std::map<std::string, bool>& layouts = cache().getRegisteredLayouts();
  // Without this the loop below would pass on an empty list, for instance when the key-file list
  // could not be read. It also stops the test before the folder's file list is looked up by name.
  ASSERT_TRUE(layouts.count("image/UI/playing_pc/InGame_Playing.json"));
  EXPECT_GE(layouts.size(), 5u);
  for (const auto& [layout, present] : layouts) {
    EXPECT_TRUE(present) << layout;
    // A listed layout without a section in the file-check table fails here too, so a new layout
    // needs its key-file line, its table section and the files themselves.
    EXPECT_TRUE(cache().checkRelativeResource(layout)) << layout;
  }
  EXPECT_TRUE(cache().checkRelativeResource(CWidgetCache::kTableLayout));
  // At least two files must be listed: a section with an empty list would pass the check above
  // without looking for anything.
  EXPECT_GE(cache().getFolderFiles().at("image/ui/playing_pc").size(), 2u);
}

}  // namespace
}  // namespace displaytest

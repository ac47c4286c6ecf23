// The start-up resource update end to end: the configuration asked of a loopback service
// through the real HTTP client, saved and read; required, notice and silent packages fetched,
// extracted and recorded in that order at the login scene; and the update dialogs of the lobby
// on their shipped layouts, answered with clicks through the GL view.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Data/DataContext.h"
#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/UIScale.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "ResMgr/AssertDownloadMgr.h"
#include "ResMgr/ResMgrKit.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine-changes/HttpClient.h"
#include "engine/core/base/ccMacros.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/LMEventManager.h"
#include "peers/HttpPeer.h"
#include "support/LogCapture.h"
#include "support/ResizeNotice.h"
#include "support/TempDir.h"
#include "support/ViewInput.h"

namespace {

using resmgrkit::kClientVersionNumber;
using resmgrkit::ZipEntry;

const char* const kConfigService = "/cgi-bin/CommonMobileCGI/GetResCfg";
const char* const kLogin = "LMLoginSceneEx";
const char* const kLobby = "LMOuterMainScene";
const char* const kTable = "LMGameScene";

// A scene under one of the client's scene names: a provider whose root widget fills the window
// and takes the pointer through a touch group.
class UpdateScene : public LMSceneBase, public NDisplay::CProvider {
public:
  CREATE_FUNC(UpdateScene)
  bool init() override {
    if (!LMSceneBase::init()) return false;
    cocos2d::ui::TouchGroup* group = cocos2d::ui::TouchGroup::create();
    addChild(group);
    m_pRoot = cocos2d::ui::Layout::create();
    m_pRoot->setSize(cocos2d::CCSize(800, 600));
    group->addWidget(m_pRoot);
    return true;
  }
  cocos2d::ui::Widget* getWidget() override { return m_pRoot; }

private:
  cocos2d::ui::Layout* m_pRoot = nullptr;
};

// The login scene's side of the update: the progress it shows and the completion it waits for.
class LoginRecorder : public cocos2d::CCObject {
public:
  struct Progress {
    int id;
    double listTotal, listReceived;
    int count, ordinal;
  };
  void onProgress(int id, double, double, double listTotal, double listReceived, int count, int ordinal) {
    progress.push_back(Progress{id, listTotal, listReceived, count, ordinal});
  }
  void onCompleted(int id, int kind) { completions.emplace_back(id, kind); }
  std::vector<Progress> progress;
  std::vector<std::pair<int, int>> completions;
};

// Records the resource phase's end as the scenes above the resource manager see it.
struct SceneHookLog {
  std::vector<std::string> calls;
};

struct Package {
  std::string name;
  const char* status;
  int version;
  std::string title;
  bool goodMd5 = true;
};

class ResourceUpdateTest : public resmgrkit::ResMgrFixture {
protected:
  void SetUp() override {
    resmgrkit::ResMgrFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
    LMUIScale::scaleX = LMUIScale::scaleY = LMUIScale::scale = LMUIScale::aspect = 1.f;
    ASSERT_TRUE(m_data.Start());
    if (LMFramework::LMEventManager::GetInstancePtr() == nullptr)
      m_events = std::make_unique<LMFramework::LMEventManager>();
    m_display = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(m_display->Start());
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
    // The update dialogs' shipped layouts and their pictures.
    for (const char* folder : {"image/UI/Tips_1", "image/UI/Dialog"}) {
      std::error_code error;
      std::filesystem::create_directories(m_dir.path() + "/" + folder, error);
      std::filesystem::copy(
          std::string(LM_RESOURCE_DIR) + "/" + folder, m_dir.path() + "/" + folder,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
      ASSERT_FALSE(error) << folder << ": " << error.message();
    }
    m_scenes = std::make_unique<LMSceneManager>();
    for (const char* name : {kLogin, kLobby, kTable})
      m_scenes->registerScene(name, [] { return UpdateScene::create(); });
    // The game service's web address is the loopback service's, given as plain HTTP: the
    // configuration and the packages are fetched over HTTPS all the same, from the same host.
    m_program.write("NOVAConfig/cacert.pem", peers::SharedTestCertificates().caPem);
    m_sdk.userInfo.strNtServiceUrl = PlainBase();
    m_sdk.userInfo.dwClientType = 7;
    m_sdk.loginResult.nAccountType = 2;
    m_facade = std::make_unique<NovaGameService>(&m_sdk);
    m_manager = startUp();
    m_manager->setSceneHooks([this](bool release) { m_hooks.calls.push_back(release ? "layout 1" : "layout 0"); },
                             [this] { m_hooks.calls.push_back("login"); });
  }
  void TearDown() override {
    m_held = false;  // a held answer goes out, so that the peer can stop
    cocos2d::extension::CCHttpClient::destroyInstance();
    m_peer.Stop();
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    if (NDisplay::CResizeManager* resize = NDisplay::CResizeManager::peekInstance()) resize->setRootWidget(nullptr);
    cocos2d::CCEGLView::sharedOpenGLView()->setResizeScale(1.f);
    m_scenes.reset();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    m_toolkit.reset();
    m_display.reset();
    m_events.reset();
    cocos2d::extension::ActionManager::purge();
    m_data.Stop();
    resmgrkit::ResMgrFixture::TearDown();
    m_facade.reset();
    m_login->release();
  }

  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The scene entered and fitted to the window as the client's scenes are: its root given to
  // the resize manager on entry, then the resize notice.
  void enter(const char* name) {
    m_scenes->replaceScene(name);
    step();
    auto* scene = dynamic_cast<UpdateScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr) << name;
    NDisplay::CResizeManager::getInstance()->setRootWidget(scene->getWidget());
    ASSERT_TRUE(lmtest::SendResizeNotice());
    step();
  }
  // The login scene subscribes as it does on entry while the update is not settled.
  void subscribeLogin() {
    m_manager->setUpdateCallbacks(m_login, assetprogress_selector(LoginRecorder::onProgress),
                                  resourceupdate_selector(LoginRecorder::onCompleted));
  }
  // Each package's zip served at /pkg/<name>, holding image/UI/<name>.png; the configuration
  // listing them served by the configuration service.
  void serve(const std::vector<Package>& packages, const std::string& version = "3") {
    std::string xml = "<UpgradeRes><version>" + version + "</version>";
    for (const Package& p : packages) {
      lmtest::TempDir scratch;
      EXPECT_TRUE(
          resmgrkit::WriteZip(scratch.file(p.name), {ZipEntry{"image/UI/" + p.name + ".png", "png " + p.name}}));
      const std::string bytes = lmtest::ReadFile(scratch.file(p.name));
      m_peer.SetAnswer("/pkg/" + p.name, 200, bytes);
      const std::string md5 = p.goodMd5 ? Md5Digest::compute(bytes.data(), bytes.size()).toHex()
                                        : std::string("00000000000000000000000000000000");
      xml += "<resource res_version=\"" + std::to_string(p.version) +
             "\" mix_app_version=\"2.0.0\" max_app_version=\"2.9.0\" zip_size=\"" + std::to_string(bytes.size()) +
             "\" status=\"" + p.status + "\" md5=\"" + md5 + "\" title=\"" + p.title + "\">" + PlainBase() + "/pkg/" +
             p.name + "</resource>";
    }
    m_peer.SetAnswer(kConfigService, 200, xml + "</UpgradeRes>");
  }
  size_t RequestsFor(const std::string& path) {
    size_t n = 0;
    for (const peers::HttpPeerRequest& r : m_peer.Requests())
      if (r.line.find(" " + path + " ") != std::string::npos || r.line.find(" " + path + "?") != std::string::npos) ++n;
    return n;
  }
  bool Extracted(const std::string& name) { return lmtest::Exists(normal() + "image/UI/" + name + ".png"); }
  static cocos2d::ui::LMTipsDialog* Dialog() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    return dialogs ? dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs->getCurrentDialog()) : nullptr;
  }
  static std::string DialogText(cocos2d::ui::LMTipsDialog* dialog) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(dialog->getRootWidget()->getOffspringByName("Label_neir_tips"));
    return label ? label->getStringValue() : "(no label)";
  }
  // A click on the dialog's button, as the player gives it.
  void clickDialogButton(const char* name) {
    cocos2d::ui::LMTipsDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    cocos2d::ui::Widget* button = dialog->getRootWidget()->getOffspringByName(name);
    ASSERT_NE(button, nullptr) << name;
    viewinput::ClickOn(button);
    step(2);
  }
  bool Settled() { return m_manager->m_eUpdateType != E_RES_UPDATE_UNKNOWN; }
  // The peer keeps its answer for that path until m_held is cleared: what the answer sets off
  // waits for the test's next move.
  void hold(const std::string& held) {
    m_held = true;
    m_peer.SetResponder([this, held](const peers::HttpPeerRequest&, const std::string& path) {
      while (path == held && m_held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return std::string();
    });
  }

  // The loopback service's address with the scheme of plain HTTP.
  std::string PlainBase() const { return "http://" + m_peer.Base().substr(std::string("https://").size()); }

  peers::CHttpPeer m_peer{&peers::SharedTestCertificates()};
  CDataContext m_data;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<LMSceneManager> m_scenes;
  novatest::RecordingService m_sdk;
  std::unique_ptr<NovaGameService> m_facade;
  CDynamicResourceMgr* m_manager = nullptr;
  LoginRecorder* m_login = new LoginRecorder();
  SceneHookLog m_hooks;
  std::atomic<bool> m_held{false};
};

TEST_F(ResourceUpdateTest, TheCheckAsksTheServiceWithTheClientsValuesAndKeepsTheAnswer) {
  enter(kLogin);
  subscribeLogin();  // the login scene entered before the check answered
  serve({{"silent.zip", "other", 5, "s"}});
  lmtest::LogCapture log;
  m_manager->checkConfigUpdate(true);
  EXPECT_EQ(m_manager->m_eFlow, E_RES_FLOW_DOWNLOAD_CONFIG);
  ASSERT_TRUE(StepUntil([&] { return Settled(); }));

  const std::vector<peers::HttpPeerRequest> requests = m_peer.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& line = requests[0].line;
  const std::string head =
      std::string("GET ") + kConfigService + "?gameid=" + LM_RESOURCE_GAME_NUMBER + "&clienttype=32&_=";
  ASSERT_EQ(line.compare(0, head.size(), head), 0) << line;
  const size_t tail = line.find("&clientcfgversion=0&systemversion=2.5.17 HTTP/1.1");
  ASSERT_NE(tail, std::string::npos) << line;
  const std::string random = line.substr(head.size(), tail - head.size());
  EXPECT_FALSE(random.empty());
  EXPECT_EQ(random.find_first_not_of("0123456789"), std::string::npos) << random;
  EXPECT_EQ(requests[0].referer,
            std::string("http://") + LM_RESOURCE_REFERER_HOST + "/client/" + LM_RESOURCE_GAME_NUMBER + "/7/0");
  EXPECT_TRUE(log.contains("CDynamicResourceMgr::downloadConfig+++++++++++++++++++fileName:UpgradeRes.xml,url=" +
                           m_peer.Base() + kConfigService + "?gameid="));

  // Kept on disk, read, recorded; silent packages let the login go on at once.
  EXPECT_NE(lmtest::ReadFile(CDynamicResourceMgr::getConfigPath()).find("silent.zip"), std::string::npos);
  EXPECT_EQ(m_manager->m_eUpdateType, E_RES_UPDATE_SILENT);
  EXPECT_EQ(m_manager->m_eFlow, E_RES_FLOW_IDLE);
  EXPECT_EQ(resmgrkit::ReadInfo(infoPath()), (std::vector<int32_t>{3, kClientVersionNumber, 0}));
  EXPECT_EQ(m_login->completions, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(RequestsFor("/pkg/silent.zip"), 0u) << "silent packages are not the asset queue's";

  // The next check asks with the configuration version now held.
  m_manager->m_eUpdateType = E_RES_UPDATE_UNKNOWN;
  m_manager->checkConfigUpdate(true);
  ASSERT_TRUE(StepUntil([&] { return Settled(); }));
  ASSERT_EQ(m_peer.Requests().size(), 2u);
  EXPECT_NE(m_peer.Requests()[1].line.find("&clientcfgversion=3&"), std::string::npos);
}

TEST_F(ResourceUpdateTest, AnAnswerThatIsNotKeptLeavesTheEarlierConfigurationToBeRead) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    const char* logged;
  };
  const Case cases[] = {
      {"transfer fails", 500, "", "dowload confi faile, result:-2"},
      {"negative version", 200, "<UpgradeRes><version>-1</version></UpgradeRes>", "versionCode is -1"},
      {"not XML", 200, "<UpgradeRes>", "xml validate fialed ."},
  };
  // At the table: the forced update is neither shown nor downloaded there.
  enter(kTable);
  for (const Case& c : cases) {
    const std::string earlier =
        "<UpgradeRes><version>9</version><resource res_version=\"1\" mix_app_version=\"2.0\" "
        "max_app_version=\"3.0\" zip_size=\"1\" status=\"required\" md5=\"x\" title=\"t\">" +
        PlainBase() + "/pkg/old.zip</resource></UpgradeRes>";
    m_program.write("DyResource/Config/UpgradeRes.xml", earlier);
    m_peer.SetAnswer(kConfigService, c.status, c.body);
    m_manager->m_eUpdateType = E_RES_UPDATE_UNKNOWN;
    lmtest::LogCapture log;
    m_manager->checkConfigUpdate(true);
    ASSERT_TRUE(StepUntil([&] { return Settled(); })) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
    EXPECT_EQ(lmtest::ReadFile(CDynamicResourceMgr::getConfigPath()), earlier) << c.what;
    EXPECT_EQ(m_manager->m_eUpdateType, E_RES_UPDATE_FORCE) << c.what;
    EXPECT_EQ(m_manager->m_configVersion, 9) << c.what;
    EXPECT_EQ(m_manager->m_eFlow, E_RES_FLOW_IDLE) << c.what;
    step(5);
    EXPECT_EQ(Dialog(), nullptr) << c.what;
    EXPECT_EQ(RequestsFor("/pkg/old.zip"), 0u) << c.what;
  }
}

TEST_F(ResourceUpdateTest, AtTheLoginSceneRequiredThenNoticeDownloadBeforeTheLoginAndSilentOnesFollow) {
  enter(kLogin);
  subscribeLogin();
  serve({{"req-a.zip", "required", 21, "A"},
         {"req-b.zip", "required", 22, "B"},
         {"notice.zip", "notice", 23, "N"},
         {"silent.zip", "other", 24, "S"}});
  lmtest::LogCapture log;
  m_manager->checkConfigUpdate(true);
  ASSERT_TRUE(StepUntil([&] { return !m_login->completions.empty(); }));
  step(3);
  EXPECT_EQ(m_manager->m_eUpdateType, E_RES_UPDATE_FORCE);
  // One completion: the notice list's, after the required list ran on into it.
  EXPECT_EQ(m_login->completions, (std::vector<std::pair<int, int>>{{kResourcePackageDownloadId, E_RES_LIST_NOTICE}}));
  for (const char* name : {"req-a.zip", "req-b.zip", "notice.zip"}) {
    EXPECT_EQ(RequestsFor(std::string("/pkg/") + name), 1u) << name;
    EXPECT_TRUE(Extracted(name)) << name;
    EXPECT_FALSE(lmtest::Exists(CDynamicResourceMgr::getDownloadPath() + name)) << name;
  }
  EXPECT_EQ(m_manager->installedVersions(), (std::vector<int>{21, 22, 23}));
  EXPECT_EQ(resmgrkit::ReadInfo(infoPath()), (std::vector<int32_t>{3, kClientVersionNumber, 3, 21, 22, 23}));
  EXPECT_TRUE(m_manager->m_mapResourceLists[E_RES_LIST_REQUIRED].empty());
  EXPECT_TRUE(m_manager->m_mapResourceLists[E_RES_LIST_NOTICE].empty());
  // The silent package went to the background downloads, which wait (paused) and fetch nothing.
  EXPECT_TRUE(log.contains("CSilentDownloadMgr::requestNextZip+++++++++++++++++++fileName:silent.zip"));
  EXPECT_EQ(RequestsFor("/pkg/silent.zip"), 0u);
  EXPECT_FALSE(Extracted("silent.zip"));

  // The progress the login scene shows: each list's own count and ordinal, and the finished
  // bytes of the list plus the current file's.
  ASSERT_FALSE(m_login->progress.empty());
  bool sawSecondOfTwo = false, sawNotice = false;
  for (const LoginRecorder::Progress& p : m_login->progress) {
    if (p.id != kResourcePackageDownloadId) continue;
    EXPECT_LE(p.listReceived, p.listTotal);
    if (p.count == 2 && p.ordinal == 2) sawSecondOfTwo = true;
    if (p.count == 1 && p.ordinal == 1) sawNotice = true;
  }
  EXPECT_TRUE(sawSecondOfTwo);
  EXPECT_TRUE(sawNotice);
  EXPECT_EQ(m_hooks.calls, std::vector<std::string>{}) << "the phase ends through the login scene's completion";
}

TEST_F(ResourceUpdateTest, RequiredPackagesThatAllFailStillEndTheWait) {
  enter(kLogin);
  subscribeLogin();
  serve({{"bad.zip", "required", 31, "bad", false}});
  m_manager->checkConfigUpdate(true);
  ASSERT_TRUE(StepUntil([&] { return !m_login->completions.empty(); }));
  EXPECT_EQ(m_login->completions,
            (std::vector<std::pair<int, int>>{{kResourcePackageDownloadId, E_RES_LIST_REQUIRED}}));
  // A required package may fail twice; the third failure marks it failed.
  EXPECT_EQ(RequestsFor("/pkg/bad.zip"), 3u);
  EXPECT_TRUE(m_manager->installedVersions().empty());
  EXPECT_FALSE(Extracted("bad.zip"));
}

TEST_F(ResourceUpdateTest, AForcedDownloadThatEndsDuringAGameLeavesTheNoticePackagesForTheNextRun) {
  // The required package's answer is held until the player sits at the table: the login scene
  // gave up waiting and the game runs.
  hold("/pkg/held.zip");
  enter(kLogin);
  serve({{"held.zip", "required", 51, "R"}, {"later.zip", "notice", 52, "N"}});
  m_manager->checkConfigUpdate(true);
  ASSERT_TRUE(StepUntil([&] { return RequestsFor("/pkg/held.zip") == 1; }));
  EXPECT_EQ(m_manager->m_eUpdateType, E_RES_UPDATE_FORCE);
  enter(kTable);
  ASSERT_TRUE(m_scenes->isCurrentScene(kTable));
  m_held = false;
  ASSERT_TRUE(StepUntil([&] { return Extracted("held.zip"); }));
  step(10);
  EXPECT_TRUE(m_manager->m_mapResourceLists[E_RES_LIST_REQUIRED].empty());
  EXPECT_EQ(m_manager->m_mapResourceLists[E_RES_LIST_NOTICE].size(), 1u) << "kept, not downloaded";
  EXPECT_EQ(RequestsFor("/pkg/later.zip"), 0u);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(m_manager->installedVersions(), std::vector<int>{51});
}

TEST_F(ResourceUpdateTest, TheForcedDialogOfTheLobbySendsThePlayerToTheLoginSceneWithEitherButton) {
  int version = 40;
  for (const char* button : {"Btn_Upgrade", "Btn_guanbi_tips"}) {
    SCOPED_TRACE(button);
    enter(kLobby);
    const std::string name = std::string("forced-") + button + ".zip";
    const int first = ++version;
    const int second = ++version;
    serve({{"first-" + name, "required", first, "first"}, {name, "required", second, "Update now"}});
    m_login->completions.clear();
    m_manager->m_eUpdateType = E_RES_UPDATE_UNKNOWN;
    m_manager->checkConfigUpdate(true);
    ASSERT_TRUE(StepUntil([&] { return Dialog() != nullptr; }));
    step(30);
    EXPECT_EQ(m_manager->m_eUpdateType, E_RES_UPDATE_FORCE);
    EXPECT_EQ(Dialog()->getLayoutFile(), "image/UI/Tips_1/Tips_Upgrade_1.json");
    EXPECT_EQ(Dialog()->getDialogId(), kForceUpdateDialogTag);
    EXPECT_EQ(DialogText(Dialog()), "Update now") << "the title of the list's last package";
    EXPECT_EQ(RequestsFor("/pkg/" + name), 0u) << "nothing downloads before the player answers";
    // The list's end waits until the new login scene follows the download.
    hold("/pkg/" + name);
    clickDialogButton(button);
    EXPECT_TRUE(m_scenes->isCurrentScene(kLogin));
    subscribeLogin();  // the new login scene finds the forced outcome and follows
    m_held = false;
    ASSERT_TRUE(StepUntil([&] { return !m_login->completions.empty(); }));
    EXPECT_EQ(m_login->completions,
              (std::vector<std::pair<int, int>>{{kResourcePackageDownloadId, E_RES_LIST_REQUIRED}}));
    EXPECT_TRUE(Extracted(name));
    EXPECT_TRUE(Extracted("first-" + name));
    EXPECT_EQ(Dialog(), nullptr);
  }
}

TEST_F(ResourceUpdateTest, TheNoticeDialogOffersTheUpgradeOrLeavesItForTheBackground) {
  int version = 60;
  const struct {
    const char* button;
    bool upgrades;
  } kCases[] = {{"Btn_Cancel", false}, {"Btn_guanbi_tips", false}, {"Btn_Upgrade", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    enter(kLobby);
    const std::string name = std::string("notice-") + c.button + ".zip";
    const std::string silent = std::string("silent-") + c.button + ".zip";
    const int first = ++version;
    const int second = ++version;
    serve({{name, "notice", first, "New pictures"}, {silent, "other", second, "bg"}});
    m_login->completions.clear();
    m_manager->m_eUpdateType = E_RES_UPDATE_UNKNOWN;
    m_manager->checkConfigUpdate(true);
    ASSERT_TRUE(StepUntil([&] { return Dialog() != nullptr; }));
    step(30);
    EXPECT_EQ(m_manager->m_eUpdateType, E_RES_UPDATE_NOTICE);
    EXPECT_EQ(Dialog()->getLayoutFile(), "image/UI/Tips_1/Tips_Upgrade_2.json");
    EXPECT_EQ(DialogText(Dialog()), "New pictures");
    lmtest::LogCapture log;
    // An upgrade's package waits until the new login scene follows the download.
    if (c.upgrades) hold("/pkg/" + name);
    clickDialogButton(c.button);
    EXPECT_EQ(Dialog(), nullptr);
    if (c.upgrades) {
      EXPECT_TRUE(m_scenes->isCurrentScene(kLogin));
      subscribeLogin();
      m_held = false;
      ASSERT_TRUE(StepUntil([&] { return !m_login->completions.empty(); }));
      step(3);
      EXPECT_EQ(m_login->completions,
                (std::vector<std::pair<int, int>>{{kResourcePackageDownloadId, E_RES_LIST_NOTICE}}));
      EXPECT_TRUE(Extracted(name));
    } else {
      step(10);
      EXPECT_TRUE(m_scenes->isCurrentScene(kLobby));
      EXPECT_EQ(RequestsFor("/pkg/" + name), 0u) << "the notice package waits for the next run";
      EXPECT_FALSE(log.contains("fileName:" + name));
    }
    // Either way the silent package goes to the background downloads.
    EXPECT_TRUE(log.contains("CSilentDownloadMgr::requestNextZip+++++++++++++++++++fileName:" + silent));
  }
}

// A list can end while the new login scene is still on its way in (the switch takes a second):
// the end reaches the scene when it subscribes, once, instead of leaving it to its time-out; a
// new check forgets an end nobody heard.
TEST_F(ResourceUpdateTest, AListThatEndsBeforeTheLoginSceneSubscribesReachesItWhenItDoes) {
  int version = 80;
  for (const bool checkedAgain : {false, true}) {
    SCOPED_TRACE(checkedAgain ? "checked again" : "subscribed");
    enter(kLobby);
    const std::string name = std::string("early-") + (checkedAgain ? "again" : "once") + ".zip";
    serve({{name, "required", ++version, "Update now"}});
    m_manager->setUpdateCallbacks(nullptr, nullptr, nullptr);
    m_login->completions.clear();
    m_manager->m_eUpdateType = E_RES_UPDATE_UNKNOWN;
    m_manager->checkConfigUpdate(true);
    ASSERT_TRUE(StepUntil([&] { return Dialog() != nullptr; }));
    lmtest::LogCapture log;
    clickDialogButton("Btn_Upgrade");
    ASSERT_TRUE(StepUntil([&] { return log.contains("GResourceMgr::onDownloadAllResourceCompleted"); }));
    EXPECT_TRUE(Extracted(name));
    EXPECT_TRUE(m_login->completions.empty());
    if (checkedAgain) {
      // Nothing new to download: the check settles with nothing, and the old end stays untold.
      m_manager->m_eUpdateType = E_RES_UPDATE_UNKNOWN;
      m_manager->checkConfigUpdate(true);
      ASSERT_TRUE(StepUntil([&] { return Settled(); }));
      EXPECT_EQ(m_manager->m_eUpdateType, E_RES_UPDATE_NONE);
      subscribeLogin();
      EXPECT_TRUE(m_login->completions.empty());
      continue;
    }
    subscribeLogin();
    EXPECT_EQ(m_login->completions,
              (std::vector<std::pair<int, int>>{{kResourcePackageDownloadId, E_RES_LIST_REQUIRED}}));
    m_manager->setUpdateCallbacks(nullptr, nullptr, nullptr);
    subscribeLogin();
    EXPECT_EQ(m_login->completions.size(), 1u) << "told once";
  }
}

TEST_F(ResourceUpdateTest, TheEndOfThePhaseRebuildsTheLobbyAndStartsTheLoginOnlyAtTheLoginScene) {
  enter(kLobby);
  m_manager->finishUpdate();
  EXPECT_EQ(m_hooks.calls, (std::vector<std::string>{"layout 1"}));
  EXPECT_TRUE(m_scenes->isCached(kLobby));
  m_hooks.calls.clear();
  enter(kLogin);
  m_manager->finishUpdate();
  EXPECT_EQ(m_hooks.calls, (std::vector<std::string>{"layout 1", "login"}));
}

}  // namespace

// The client's start from the command line to the login scene's first step, with the shipped
// layouts: a launcher's hand-over (also an empty one) logs in with it; a start without one takes
// the tester's file when the developer switch is on, shows why the file is missing, or asks for a
// start from the platform's lobby, whose OK ends the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "App/AppDelegate.h"
#include "App/AppFrameNeighbours.h"
#include "App/MsgChannelHolder.h"
#include "App/Neighbours/ClientNeighbours.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "ResMgr/DynamicResourceMgr.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/Label.h"
#include "engine-changes/HttpClient.h"
#include "platform/ComponentManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"

namespace {

constexpr char kFromLobby[] = "请您从Pingo游戏大厅开启翠岭克尔牌！";
constexpr char kNoFile[] = "自己人，悄悄说\n兄贵，你的 uinpw.txt 呢";
constexpr char kPassword[] = "tester-pw-77";

// The shipped resources, built beside the client: the build folder's client/ next to tests/.
std::string ShippedResources() {
  char self[4096] = {0};
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return std::string();
  std::string folder(self, static_cast<size_t>(length));
  folder = folder.substr(0, folder.rfind('/'));
  return folder.substr(0, folder.rfind('/')) + "/client/";
}

class StartWithoutLauncherTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    dir.writeLoopbackServerList();
    // The program folder shows the shipped layouts and pictures, as an installed client's does.
    const std::string shipped = ShippedResources();
    std::ifstream manifest(shipped + "resources.manifest");
    ASSERT_TRUE(manifest) << "no resources built in " << shipped;
    std::set<std::string> tops;
    for (std::string line; std::getline(manifest, line);) tops.insert(line.substr(0, line.find('/')));
    for (const std::string& top : tops) ASSERT_EQ(::symlink((shipped + top).c_str(), dir.file(top).c_str()), 0) << top;
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1280, 720);
    LoginInfo()->setLoginType(E_LOGIN_TYPE_NONE);
  }
  void TearDown() override {
    LoginInfo()->setLoginType(E_LOGIN_TYPE_NONE);
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    if (CDynamicResourceMgr* resources = CDynamicResourceMgr::GetInstancePtr()) resources->release();
    cocos2d::extension::CCHttpClient::destroyInstance();
    EngineFixture::TearDown();
  }
  static LMLoginInfoData* LoginInfo() { return LMDataManager::GetInstancePtr()->getLoginInfoData(); }

  // The dialog on screen and a control of it that is shown.
  static cocos2d::ui::Widget* ShownControl(const char* name) {
    cocos2d::ui::LMDialogBase* dialog = LMDialogManager::getInstance()->getCurrentDialog();
    if (!dialog) return nullptr;
    cocos2d::ui::Widget* control = dialog->getOffspringByName(name);
    for (cocos2d::CCNode* n = control; n && n != dialog; n = n->getParent())
      if (!n->isVisible()) return nullptr;
    return control;
  }
  static std::string DialogText() {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(ShownControl("Label_neir_tips"));
    return label ? label->getStringValue() : std::string();
  }

  lmtest::TempProgramDir dir;
  CClientNeighbours neighbours;
};

struct StartCase {
  const char* name;
  const char* commandLine;
  bool developerSwitch;  // "LogInWithFile" in ClientTestKeys.txt
  bool testersFile;      // a valid uinpw.txt
  int loginType;         // the login kind after the login's start
  const char* dialog;    // the dialog's text, empty for none; null: neither text of a start without launcher
  bool okEnds;           // its OK ends the program
  const char* openId;    // the open id the facade holds
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartRoadTest : public StartWithoutLauncherTest, public ::testing::WithParamInterface<StartCase> {};

// Each start as the entry point makes it: the application object, the command line through the
// hand-over holder, the launch (the login scene runs) and frames until the login has begun (the
// login scene then loads the lobby).
TEST_P(StartRoadTest, TheCommandLineDecidesTheLoginsRoad) {
  const StartCase& c = GetParam();
  if (c.developerSwitch) dir.write("ClientTestKeys.txt", "LogInWithFile\n");
  if (c.testersFile) dir.write("uinpw.txt", std::string("uin=5150, pw=") + kPassword + "\n");
  lmtest::LogCapture capture;
  CAppFrameNeighbours frame;
  AppDelegate app(&neighbours, &frame);
  CMsgChannelHolder holder;
  holder.setPipePath(dir.file("no-launcher"));
  holder.parseCommandLine(c.commandLine);
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  LMSceneManager* manager = LMSceneManager::GetInstancePtr();
  // The login waits for the start-up resource check, which fails at once here (nothing answers
  // at the loopback); its answer comes through the frames.
  for (int i = 0; i < 5000 && !manager->isCached("LMOuterMainScene"); ++i) {
    director()->mainLoop(1.f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(manager->isCached("LMOuterMainScene")) << "the login did not begin";
  director()->mainLoop(1.f / 60);
  EXPECT_EQ(manager->getCurrentSceneName(), "LMLoginSceneEx");
  EXPECT_EQ(LoginInfo()->getLoginType(), c.loginType);
  if (c.dialog) {
    EXPECT_EQ(DialogText(), c.dialog);
  } else {
    // The hand-over's login against the refusing loopback may end in its own failure dialog.
    EXPECT_NE(DialogText(), kFromLobby);
    EXPECT_NE(DialogText(), kNoFile);
  }
  // The hand-over's login asks the facade for a token login of the lobby's account kind, with
  // the open id and key handed over; no other start does.
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(facade->getAccountTypeForLogin() == 4, c.loginType == E_LOGIN_TYPE_LOBBY);
  EXPECT_EQ(facade->getOpenId(), c.openId);
  if (c.dialog && *c.dialog) {
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickOn(ShownControl("Btn_queding_tips")));
    director()->mainLoop(1.f / 60);
  }
  if (c.dialog) {
    EXPECT_EQ(cocos2d::CCEGLView::sharedOpenGLView()->isEndRequested(), c.okEnds);
  }
  EXPECT_FALSE(capture.contains(kPassword)) << "the tester's password reaches no log";
  director()->replaceScene(cocos2d::CCScene::create());
  director()->mainLoop(1.f / 60);
}

const StartCase kStarts[] = {
    {"HandOver", "landlord Channel=7 LAUNCHPARA=open,key", false, false, E_LOGIN_TYPE_LOBBY, nullptr, false, "open"},
    {"EmptyHandOverBeforeTheSwitch", "landlord Channel=7 LAUNCHPARA=", true, true, E_LOGIN_TYPE_LOBBY, nullptr, false,
     ""},
    {"NoHandOverNoSwitch", "landlord Channel=7", false, true, E_LOGIN_TYPE_NONE, kFromLobby, true, ""},
    {"NoHandOverSwitchNoFile", "landlord", true, false, E_LOGIN_TYPE_NONE, kNoFile, false, ""},
    {"NoHandOverSwitchAndFile", "landlord Channel=7 ID=3", true, true, E_LOGIN_TYPE_PC, "", false, ""},
};
INSTANTIATE_TEST_SUITE_P(Starts, StartRoadTest, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace

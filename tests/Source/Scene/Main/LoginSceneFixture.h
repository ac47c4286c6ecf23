// The login scene's bench, on the table scene's: the shipped layouts (loading, tips dialog,
// waiting animation, table) through the real reader, the scene manager with the login and table
// creators and a lobby stand-in that notes its entries, recording login and developer-switch
// units in the game logic, a resource manager stand-in the test drives, a facade that notes its
// password logins, and a settable clock.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Data/Sub/LoginInfoData.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameSceneFixture.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/Main/DeveloperLogin.h"
#include "engine/ui/Label.h"
#include "Source/Scene/Main/LoginScene.h"
#include "Source/Scene/SceneBase.h"
#include "support/SettableClock.h"

namespace gamescenetest {

class LoginUnit : public LMFramework::CLogicUnit, public NLogic::ILoginStart {
public:
  std::string getLoginStartText() override { return "正在登录"; }
  void loginWithHandOver() override { Note("hand-over login"); }
};

class TestKeysUnit : public LMFramework::CLogicUnit, public NLogic::IClientTestKeys {
public:
  bool hasClientTestKey(const std::string& key) override { return keys.count(key) != 0; }
  inline static std::set<std::string> keys;
};

class ResourceUpdate : public IDynamicResourceUpdate {
public:
  int getUpdateState() override { return state; }
  void setReceiver(IResourceUpdateReceiver* pReceiver) override { receiver = pReceiver; }
  IResourceUpdateReceiver* getReceiver() override { return receiver; }
  int state = kStateNoUpdate;
  IResourceUpdateReceiver* receiver = nullptr;
};

// The facade as far as the developer login reaches it.
class PasswordFacade : public NovaGameService {
public:
  bool LoginWithPassword(const std::string& account, const std::string& password) override {
    Note("password login " + account + " " + password);
    return true;
  }
};

// Stands in for the lobby: notes its entries.
class LobbyStandIn : public LMSceneBase {
public:
  static cocos2d::CCScene* create() {
    Note("lobby built");
    auto* scene = new LobbyStandIn();
    scene->init();
    scene->autorelease();
    return scene;
  }
  void onEnter() override {
    LMSceneBase::onEnter();
    Note("lobby enter");
  }
};

class LoginSceneFixture : public GameSceneFixture {
protected:
  LoginSceneFixture() { m_resources = LM_RESOURCE_DIR; }
  void SetUp() override {
    TestKeysUnit::keys.clear();
    g_moreUnits = [this](StandInUnits& units) {
      if (m_bLoginUnit) units.addUnit(new LoginUnit(), NLogic::ILoginStart::kUnitName);
      units.addUnit(new TestKeysUnit(), NLogic::IClientTestKeys::kUnitName);
      addUnits(units);
    };
    GameSceneFixture::SetUp();
    LoginSceneServices::resourceUpdate = &resources;
    m_manager->registerScene(LMLoginSceneEx::kSceneName, &LMLoginSceneEx::createScene);
    m_manager->registerScene(LMSceneManager::kOuterMainScene, &LobbyStandIn::create);
    loginInfo()->setLoginType(E_LOGIN_TYPE_LOBBY);
    loginInfo()->m_uUin = 5150;
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    LoginSceneServices::resourceUpdate = nullptr;
    loginInfo()->setLoginType(E_LOGIN_TYPE_NONE);
    loginInfo()->m_uUin = 0;
  }
  // Further units of a derived bench.
  virtual void addUnits(StandInUnits& units) { (void)units; }
  static LMLoginInfoData* loginInfo() { return LMDataManager::GetInstancePtr()->getLoginInfoData(); }

  // Runs the login scene through the manager, one frame on.
  LMLoginSceneEx* startLogin() {
    EXPECT_TRUE(m_manager->runScene(LMLoginSceneEx::kSceneName));
    step();
    return dynamic_cast<LMLoginSceneEx*>(director()->getRunningScene());
  }
  cocos2d::ui::Widget* control(LMLoginSceneEx* scene, const char* name) {
    return scene->getRootWidget()->getOffspringByName(name);
  }
  bool visible(LMLoginSceneEx* scene, const char* name) {
    cocos2d::ui::Widget* widget = control(scene, name);
    return widget && widget->isVisible();
  }
  std::string runningName() { return m_manager->getCurrentSceneName(); }
  // Sends a local event with a general parameter.
  static void send(int nEventID, int nResult = 0, const std::string& text = "") {
    LMFramework::LMEventParamBase param;
    param.nParam1 = nResult;
    param.strParam1 = text;
    CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
  }
  // The dialog on screen, its text and its OK button.
  cocos2d::ui::LMDialogBase* dialog() { return LMDialogManager::getInstance()->getCurrentDialog(); }
  // The message tips layout holds the table's controls and the scenes' own; the dialog shows
  // one set, whose controls these are.
  cocos2d::ui::Widget* shownControl(const char* tableName, const char* sceneName) {
    if (!dialog()) return nullptr;
    for (const char* name : {tableName, sceneName}) {
      cocos2d::ui::Widget* control = dialog()->getOffspringByName(name);
      bool shown = control != nullptr;
      for (cocos2d::CCNode* n = control; n && n != dialog(); n = n->getParent()) shown = shown && n->isVisible();
      if (shown) return control;
    }
    return nullptr;
  }
  std::string dialogText() {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(shownControl("Label_neir_tips", "Txt_WenZi_Playing"));
    return label ? label->getStringValue() : "<no text>";
  }
  void clickOk() {
    ASSERT_NE(dialog(), nullptr);
    cocos2d::ui::Widget* ok = shownControl("Btn_queding_tips", "Btn_QueDing_Playing");
    ASSERT_NE(ok, nullptr);
    clickOn(ok);
  }

  bool m_bLoginUnit = true;  // set before SetUp: the login behaviour is there
  ResourceUpdate resources;
  PasswordFacade facade;
  lmtest::ScopedClock clock;
};

}  // namespace gamescenetest

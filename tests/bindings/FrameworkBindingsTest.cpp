// The framework package from Lua scripts: a local event raised on the bus with the numbers of an
// event parameter the script built, parameters owned by the script or by the collector, the
// running scene's provider and its panels, and calls the package refuses.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <memory>
#include <string>
#include <vector>

#include "Display/Logic/Provider.h"
#include "Display/Logic/Recipient.h"
#include "Source/Scene/SceneManager.h"
#include "bindings/FrameworkBindings.h"
#include "engine/core/base/CCString.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/BodyPanelScene.h"
#include "support/ScriptProbe.h"

namespace {

// Notes "<id> <nParam1> <nParam2> <nParam3>" of each event heard ("<id> -" without a parameter).
class BusEar : public IEventHandler {
public:
  explicit BusEar(std::vector<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &BusEar::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    heard.push_back(std::to_string(nEventID) +
                    (base ? " " + std::to_string(base->nParam1) + " " + std::to_string(base->nParam2) + " " +
                                std::to_string(base->nParam3)
                          : std::string(" -")));
    return 0;
  }
  std::vector<std::string> heard;
};

// Keeps a copy of the parameter of the last event heard.
class ParamKeeper : public IEventHandler {
public:
  explicit ParamKeeper(int id) { subscribeEvent(id, this, &ParamKeeper::onEvent); }
  int onEvent(int, LMFramework::LMEventParam* pParam) {
    kept.reset(pParam ? pParam->Clone() : nullptr);
    return 0;
  }
  template <typename P>
  P* as() {
    return dynamic_cast<P*>(kept.get());
  }
  std::unique_ptr<LMFramework::LMEventParam> kept;
};

// A running scene that is a provider: notes the events it is asked to send.
class ProbeScene : public cocos2d::CCScene, public NDisplay::CProvider {
public:
  void sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) override {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    sent.push_back("local " + std::to_string(nEventID) + " " + (base ? std::to_string(base->nParam1) : "-"));
  }
  void sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                       const std::string& strName) override {
    sent.push_back("global " + std::to_string(nType) + " " + std::to_string(nEventID) + " " + strName +
                   (pParam ? " +" : " -"));
  }
  std::vector<std::string> sent;
};

// A panel of the probe scene, named by the default rule.
class ProbePanel : public NDisplay::CRecipient {
public:
  const char* getName() const override { return "class NDisplay::ProbePanel"; }
};

std::string TextOf(cocos2d::CCObject* object) {
  auto* text = dynamic_cast<cocos2d::CCString*>(object);
  return text ? text->getCString() : "-";
}

// A panel that notes the animations and the ready resources it hears.
class ListeningPanel : public NDisplay::CRecipient {
public:
  const char* getName() const override { return "class NDisplay::ListeningPanel"; }
  void onAnimationStart(cocos2d::CCObject* pSender) override { heard.push_back("start " + TextOf(pSender)); }
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override {
    heard.push_back("finish " + TextOf(pSender) + " " + TextOf(pData));
  }
  void onResourceReady(std::string strName) override { heard.push_back("ready " + strName); }
  std::vector<std::string> heard;
};

// A scene of the program with the root and body panel 2, as the lobby's; it notes what the
// scenes' own operations are asked (the base provider does nothing there).
class BodyScene : public scenetest::BodyPanelScene {
public:
  static BodyScene* create() { return Made(new BodyScene()); }
  void sendEvent(int nEventID, LMFramework::LMEventParam* pParam) override {
    calls.push_back("event " + std::to_string(nEventID) + (pParam ? " +" : " -"));
  }
  void playAvatar(uint8_t cViewChair, int nAvatarEvent, bool bFlag) override {
    calls.push_back("avatar " + std::to_string(cViewChair) + " " + std::to_string(nAvatarEvent) + " " +
                    (bFlag ? "last" : "more"));
  }
  void playAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) override {
    calls.push_back(std::string("animation ") +
                    (pLayout == getBody(2) ? "body"
                     : pLayout             ? "other"
                                           : "-") +
                    " " + TextOf(pAction));
  }
  void sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) override {
    calls.push_back("local " + std::to_string(nEventID) + (pParam ? " +" : " -"));
  }
  int getAnimCallback() override { return 41; }
  std::vector<std::string> calls;

private:
  BodyScene() : BodyPanelScene("class BodyScene", 960, 640, "Panel_body_2") {}
};

class FrameworkBindingsTest : public enginetest::EngineFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    openScripts();
    lmbindings::OpenFrameworkBindings(L);
  }
  // The body scene running with a listening panel (the scene's).
  BodyScene* runBodyScene(ListeningPanel*& panel) {
    BodyScene* scene = BodyScene::create();
    if (!scene) return nullptr;
    panel = new ListeningPanel();
    scene->addRecipient(panel);
    director()->replaceScene(scene);
    step();
    return scene;
  }
};

TEST_F(FrameworkBindingsTest, AScriptRaisesALocalEventWithItsNumbers) {
  BusEar ear({100669, 100113});
  ASSERT_EQ(run("p = LMEventParamBase:new_local()\n"
                "p.nParam1 = 50130001\n"
                "p.nParam2 = -3.9\n"
                "p.nParam3 = 1e12\n"
                "bus = CEventManager:GetInstancePtr()\n"
                "bus:SendEvent(100669, p)\n"
                "bus:SendEvent(100113, nil)\n"
                "bus:SendEvent(0, p)\n"
                "back = p.nParam1"),
            "");
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"100669 50130001 -3 2147483647", "100113 -"}));
  EXPECT_EQ(globalNumber("back"), 50130001) << "the sender keeps its parameter";
}

// The bus is the program's: its delete refuses it, and events still reach the subscribers.
TEST_F(FrameworkBindingsTest, TheBusRefusesItsDelete) {
  BusEar ear({100669});
  EXPECT_NE(run("CEventManager:GetInstancePtr():delete()").find("the local event bus is the program's"),
            std::string::npos);
  EXPECT_EQ(run("CEventManager.delete(nil)"), "");
  ASSERT_EQ(run("CEventManager:GetInstancePtr():SendEvent(100669, LMEventParamBase())"), "");
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"100669 0 0 0"}));
}

TEST_F(FrameworkBindingsTest, ParametersBelongToTheScriptOrTheCollector) {
  ASSERT_EQ(run("a = LMEventParamBase:new()\n"
                "b = LMEventParamBase()\n"
                "sum = a.nParam1 + a.nParam2 + a.nParam3 + b.nParam1\n"
                "a:delete()"),
            "");
  EXPECT_EQ(globalNumber("sum"), 0);
  // Refused: a parameter of another kind, a missing id, a number that is no number.
  EXPECT_NE(run("CEventManager:GetInstancePtr():SendEvent(100669, {})"), "");
  EXPECT_NE(run("CEventManager:GetInstancePtr():SendEvent()"), "");
  EXPECT_NE(run("b.nParam1 = 'x'"), "");
  EXPECT_NE(run("CEventManager.SendEvent(nil, 100669, b)"), "");
}

// Every field of the event parameter: numbers and the flag from Lua values, texts through
// setStringValue, the unsigned and 64-bit numbers and texts copied from another parameter's
// field, the pointer from a userdata.
TEST_F(FrameworkBindingsTest, AScriptFillsEveryFieldOfAnEventParameter) {
  LMFramework::LMEventParamBase native;
  native.unParam1 = 4294967295u;
  native.n64Param1 = int64_t{1} << 40;
  native.strParam3 = "from the program";
  tolua_pushusertype(L, &native, "LMEventParamBase");
  lua_setglobal(L, "native");
  ParamKeeper keeper(LM_EV_UI_PIG_SKILL_X_RAY);
  ASSERT_EQ(run("p = LMEventParamBase:new_local()\n"
                "fresh = p.nParam1 + p.fParam1 + p.fParam2 .. tostring(p.bParam1) .. tostring(p.pParam) .."
                " tolua.type(p.strParam1) .. tolua.type(p.unParam1) .. tolua.type(p.n64Param2)\n"
                "p.fParam1 = 1.5\np.fParam2 = -0.25\np.bParam1 = true\n"
                "p:setStringValue(2, 'two')\np:setStringValue(4, 'none')\np:setStringValue(0, 'none')\n"
                "p.strParam1 = native.strParam3\n"
                "p.unParam2 = native.unParam1\np.n64Param2 = native.n64Param1\n"
                "p.pParam = native\n"
                "CEventManager:GetInstancePtr():SendEvent(LM_EV_UI_PIG_SKILL_X_RAY, p)"),
            "");
  EXPECT_EQ(globalString("fresh"), "0falsenilLMStringuint32_tint64_t");
  auto* heard = keeper.as<LMFramework::LMEventParamBase>();
  ASSERT_NE(heard, nullptr);
  EXPECT_FLOAT_EQ(heard->fParam1, 1.5f);
  EXPECT_FLOAT_EQ(heard->fParam2, -0.25f);
  EXPECT_TRUE(heard->bParam1);
  EXPECT_EQ(heard->strParam1, "from the program");
  EXPECT_EQ(heard->strParam2, "two");
  EXPECT_EQ(heard->strParam3, "");
  EXPECT_EQ(heard->unParam1, 0u);
  EXPECT_EQ(heard->unParam2, 4294967295u);
  EXPECT_EQ(heard->n64Param1, 0);
  EXPECT_EQ(heard->n64Param2, int64_t{1} << 40);
  EXPECT_EQ(heard->pParam, &native);
  // A reference writes through into the parameter; pParam cleared is nil again.
  ASSERT_EQ(run("native.strParam1 = p.strParam2\np.pParam = nil\ncleared = tostring(p.pParam)"), "");
  EXPECT_EQ(native.strParam1, "two");
  EXPECT_EQ(globalString("cleared"), "nil");
  // A Lua number is no 64-bit value.
  EXPECT_NE(run("p.n64Param1 = 5"), "");
}

// The sound parameter from a script: the operation by its constant, the path, the switch and
// the volume reach the listener of the sound requests.
TEST_F(FrameworkBindingsTest, AScriptSendsASoundRequest) {
  ParamKeeper keeper(LM_EV_UI_MUSIC_CONTROL);
  ASSERT_EQ(run("m = LMMusicParam()\n"
                "fresh = m.m_enmOperation .. tostring(m.m_bEnable) .. m.m_fParam .. tolua.type(m.m_strResPath)\n"
                "m.m_enmOperation = LM_BG_MUSIC_VOLUME\nm:setMusicPath('Music/lobby.mp3')\n"
                "m.m_bEnable = true\nm.m_fParam = 0.5\n"
                "CEventManager:GetInstancePtr():SendEvent(LM_EV_UI_MUSIC_CONTROL, m)\n"
                "owned = LMMusicParam:new()\nowned:delete()"),
            "");
  EXPECT_EQ(globalString("fresh"), "0false0LMString");
  auto* heard = keeper.as<LMMusicParam>();
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->m_enmOperation, LM_BG_MUSIC_VOLUME);
  EXPECT_EQ(heard->m_strResPath, "Music/lobby.mp3");
  EXPECT_TRUE(heard->m_bEnable);
  EXPECT_FLOAT_EQ(heard->m_fParam, 0.5f);
  // The two parameters share their base: one cast to the other is refused by its dynamic type,
  // reading, writing or calling, and stays as it was.
  const struct {
    const char* code;
    const char* message;
  } kCasts[] = {
      {"return tolua.cast(m, 'LMEventParamBase').strParam3", "invalid 'self' in accessing variable 'strParam3'"},
      {"tolua.cast(m, 'LMEventParamBase').nParam3 = 7", "invalid 'self' in accessing variable 'nParam3'"},
      {"tolua.cast(m, 'LMEventParamBase'):setStringValue(1, 'x')", "invalid 'self' in function 'setStringValue'"},
      {"tolua.cast(LMEventParamBase(), 'LMMusicParam'):setMusicPath('x')", "invalid 'self' in function 'setMusicPath'"},
      {"return tolua.cast(LMEventParamBase(), 'LMMusicParam').m_fParam",
       "invalid 'self' in accessing variable 'm_fParam'"},
  };
  for (const auto& c : kCasts) EXPECT_NE(run(c.code).find(c.message), std::string::npos) << c.code;
  ASSERT_EQ(run("local back = tolua.cast(tolua.cast(m, 'LMEventParamBase'), 'LMMusicParam')\nvolume = back.m_fParam"),
            "")
      << "cast back, it is the sound parameter again";
  EXPECT_FLOAT_EQ(globalNumber("volume"), 0.5f);
}

// The scene manager from a script: the running scene as a provider that sends the script's
// events, and the script's log records.
TEST_F(FrameworkBindingsTest, SceneManagerGivesTheProviderAndTheLog) {
  ASSERT_EQ(run("none = tostring(LMSceneManager:GetInstancePtr())"), "");
  EXPECT_EQ(globalString("none"), "nil") << "no manager yet";
  LMSceneManager scenes;
  ASSERT_EQ(run("plain = tostring(LMSceneManager:GetInstancePtr():getCurrentProvider())"), "");
  EXPECT_EQ(globalString("plain"), "nil") << "a plain scene is no provider";

  auto* scene = new ProbeScene();
  scene->init();
  scene->autorelease();
  director()->replaceScene(scene);
  step();
  lmtest::LogCapture logs;
  ASSERT_EQ(run("manager = LMSceneManager:GetInstancePtr()\n"
                "provider = manager:getCurrentProvider()\n"
                "p = LMEventParamBase()\np.nParam1 = 7\n"
                "provider:sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOW_RETENTION_TIPS_DIALOG, p)\n"
                "name = provider:sendGlobalEvent(LM_EV_TP_UI_EVENT, LM_EV_UIE_PROGRAM_INIT, p, 'lm_GameLogic')\n"
                "provider:sendGlobalEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, nil, 'nobody')\n"
                "manager:LuaLog('onClick', 12, 'clicked %s%n')\nmanager:LuaLog(nil, 3, 'plain')\n"
                "manager:LuaLogNoFunName('bare %d')"),
            "");
  EXPECT_EQ(scene->sent,
            (std::vector<std::string>{"local 100556 7", "global 9 100240 lm_GameLogic +", "global 7 100236 nobody -"}));
  EXPECT_EQ(globalString("name"), "lm_GameLogic");
  EXPECT_EQ(scenes.getRememberedProvider(), scene);
  const auto records = logs.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].file + " " + std::to_string(records[0].line) + " " + records[0].tag + " " + records[0].text,
            "onClick 12 LUA clicked %s%n");
  EXPECT_EQ(records[1].file + " " + std::to_string(records[1].line) + " " + records[1].text, "funcname 3 plain");
  EXPECT_EQ(records[2].file + " " + std::to_string(records[2].line) + " " + records[2].text, "** 0 bare %d");
}

// Recipients from a script: a provider's panel found by its bare class name, and plain
// recipients the script makes.
TEST_F(FrameworkBindingsTest, RecipientsByNameAndOfTheScriptsOwn) {
  LMSceneManager scenes;
  auto* scene = new ProbeScene();
  scene->init();
  scene->autorelease();
  auto* panel = new ProbePanel();
  scene->addRecipient(panel);
  director()->replaceScene(scene);
  step();
  ASSERT_EQ(run("provider = LMSceneManager:GetInstancePtr():getCurrentProvider()\n"
                "found, foundName = provider:getRecipientByName('ProbePanel')\n"
                "missing, missingName = provider:getRecipientByName('Nowhere')\n"
                "names = found:getName() .. ' ' .. foundName .. ' ' .. tostring(missing) .. ' ' .. missingName\n"
                "r = CRecipient()\n"
                "plain = r:getName() .. ' ' .. tostring(r:getRecipientRoot())\n"
                "r:init(provider)\nr:update(0.5)\nr:onEnterFinish()\nr:onEvent(nil)\n"
                "owned = CRecipient:new()\nowned:delete()"),
            "");
  EXPECT_EQ(global<NDisplay::CRecipient>("found"), panel);
  EXPECT_EQ(globalString("names"), "class NDisplay::ProbePanel ProbePanel nil Nowhere");
  EXPECT_EQ(globalString("plain"), "class NDisplay::CRecipient nil");
  auto* made = global<NDisplay::CRecipient>("r");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getProvider(), static_cast<NDisplay::IProvider*>(scene));
}

// The provider's members from a script, on the running scene: its root and body panel, the
// scene's own operations with the script's arguments, its sender part, and the ready resources
// its panels wait for.
TEST_F(FrameworkBindingsTest, AScriptDrivesTheRunningProvider) {
  LMSceneManager scenes;
  ListeningPanel* panel = nullptr;
  BodyScene* scene = runBodyScene(panel);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(run("provider = LMSceneManager:GetInstancePtr():getCurrentProvider()\n"
                "body = provider:getBody(2)\n"
                "shapes = tolua.type(body) .. ' ' .. tostring(provider:getBody(3)) .. ' ' .. "
                "tolua.type(provider:getWidget()) .. ' ' .. provider:getAnimCallback()\n"
                "p = LMEventParamBase()\np:setStringValue(1, 'Win_Animation')\n"
                "p:setStringValue(2, 'Layout/shop.json')\n"
                "provider:playAnimation(body, p.strParam1)\nprovider:playAnimation(nil, nil)\n"
                "provider:sendEvent(LM_EV_UIE_PROGRAM_INIT, p)\nprovider:sendEvent(p.unParam1, nil)\n"
                "provider:playAvatar(2, 7, true)\nprovider:playAvatar(-1, 3)\n"
                "part = provider.__LMFramework__ILocalEventSender__\n"
                "ILocalEventSender.sendLocalEvent(part, LM_EV_UI_MUSIC_CONTROL, p)\n"
                "partType = tolua.type(part)\n"
                "panel = provider:getRecipientByName('ListeningPanel')\n"
                "provider:registerUpdate(p.strParam2, panel)\n"
                "IProvider.registerUpdate(provider, p.strParam2, panel)"),
            "");
  EXPECT_EQ(globalString("shapes"), "LMUIPanel nil LMWidget 41");
  EXPECT_EQ(global<cocos2d::ui::Layout>("body"), scene->getBody(2));
  EXPECT_EQ(scene->calls,
            (std::vector<std::string>{"animation body Win_Animation", "animation - -", "event 100240 +", "event 0 -",
                                      "avatar 2 7 last", "avatar 255 3 more", "local 100236 +"}));
  EXPECT_EQ(globalString("partType"), "LMFramework::ILocalEventSender");
  LMFramework::LMEventParamBase ready;
  ready.strParam1 = "Layout/shop.json";
  scene->onResourceReady(&ready);
  EXPECT_EQ(panel->heard, (std::vector<std::string>{"ready Layout/shop.json"})) << "entered once";

  // A recipient of the script's own would outlive its entry: the provider takes only its own.
  EXPECT_NE(run("provider:registerUpdate(p.strParam1, CRecipient())"), "");
  EXPECT_EQ(scene->getUpdateLists().count("Win_Animation"), 0u);
  // A name is a text of the program, not a Lua string.
  EXPECT_NE(run("provider:registerUpdate('Layout/shop.json', panel)"), "");
}

// A provider's panel through the recipient interface: the animations and the resource the
// scene reports reach the panel's own operations, whichever class the script calls them on.
TEST_F(FrameworkBindingsTest, APanelHearsWhatTheScriptReports) {
  LMSceneManager scenes;
  ListeningPanel* panel = nullptr;
  BodyScene* scene = runBodyScene(panel);
  ASSERT_NE(scene, nullptr);
  tolua_pushusertype(L, cocos2d::CCString::create("Layout/table.json"), "CCObject");
  lua_setglobal(L, "file");
  tolua_pushusertype(L, cocos2d::CCString::create("Deal"), "CCObject");
  lua_setglobal(L, "action");
  ASSERT_EQ(run("panel = LMSceneManager:GetInstancePtr():getCurrentProvider():getRecipientByName('ListeningPanel')\n"
                "p = LMEventParamBase()\np:setStringValue(3, 'Image/rank.png')\n"
                "panel:onAnimationStart(action)\nIRecipient.onAnimationFinish(panel, file, action)\n"
                "panel:onResourceReady(p.strParam3)\nIRecipient.onResourceReady(panel, p.strParam1)\n"
                "name = IRecipient.getName(panel) .. ' ' .. tostring(IRecipient.getRecipientRoot(panel))"),
            "");
  EXPECT_EQ(panel->heard, (std::vector<std::string>{"start Deal", "finish Layout/table.json Deal",
                                                    "ready Image/rank.png", "ready "}));
  EXPECT_EQ(globalString("name"), "class NDisplay::ListeningPanel nil");
  // A plain recipient of the script's does nothing with them; the interface's delete destroys it.
  ASSERT_EQ(run("r = CRecipient:new()\nr:onAnimationStart(nil)\nr:onAnimationFinish(action, nil)\n"
                "r:onResourceReady(p.strParam3)\nIRecipient.delete(r)"),
            "");
  EXPECT_NE(run("panel:onResourceReady(nil)"), "") << "a text is needed";
  // The scene's panel stays the scene's: a script cannot destroy it under the scene.
  for (const char* erase : {"panel:delete()", "IRecipient.delete(panel)"})
    EXPECT_NE(run(erase).find("the recipient in function 'delete' belongs to its provider"), std::string::npos)
        << erase;
  ASSERT_EQ(scene->getRecipients().size(), 1u);
  ASSERT_EQ(run("panel:onAnimationStart(action)"), "");
  EXPECT_EQ(panel->heard.back(), "start Deal") << "still alive";
}

// Subscriptions from a script: none can be made without a delegate, and a script takes away a
// subscription by its key and id (as a number or an unsigned field).
TEST_F(FrameworkBindingsTest, ScriptsUnsubscribeButCannotSubscribe) {
  BusEar first({LM_EV_UI_MUSIC_CONTROL});
  BusEar second({LM_EV_UIE_PROGRAM_INIT});
  const int firstKey = first.getHandlerID();
  const int secondKey = second.getHandlerID();
  lua_pushnumber(L, firstKey);
  lua_setglobal(L, "firstKey");
  lua_pushnumber(L, secondKey);
  lua_setglobal(L, "secondKey");
  ASSERT_EQ(run("bus = CEventManager:GetInstancePtr()\n"
                "none = bus:RegisterEvent(LM_EV_UI_MUSIC_CONTROL, 77, nil) .. ' ' .. bus:RegisterEvent(0, 77, nil)\n"
                "bus:UnRegisterEvent(firstKey, LM_EV_UI_MUSIC_CONTROL)\n"
                "p = LMEventParamBase()\n"
                "bus:SendEvent(LM_EV_UI_MUSIC_CONTROL, p)\nbus:SendEvent(LM_EV_UIE_PROGRAM_INIT, p)\n"
                "bus:UnRegisterEvent(secondKey, 0)\nbus:SendEvent(LM_EV_UIE_PROGRAM_INIT, p)"),
            "");
  EXPECT_EQ(globalString("none"), "-1 -1");
  EXPECT_TRUE(first.heard.empty()) << "unsubscribed";
  EXPECT_EQ(second.heard.size(), 2u) << "id 0 removes nothing";
}

// The program's numbers reach scripts under their own names: every local event id up to the
// skill x-ray (none of the program-only ones after it), the event types, the scene transitions,
// the statistics report ids and the sound operations.
TEST_F(FrameworkBindingsTest, ProgramNumbersAreScriptConstants) {
  const struct {
    const char* name;
    double value;
  } kNumbers[] = {
      {"LM_EV_LOCAL_CALL", 0},
      {"LM_EV_BEGIN", 100000},
      {"LM_EV_UI_LOGIN_END_RSP", 100001},
      {"LM_EV_UI_LOCAL_RESUME_GAMEMSG", 100113},
      {"LM_EV_UI_MUSIC_CONTROL", 100236},
      {"LM_EV_UIE_PROGRAM_INIT", 100240},
      {"LM_EV_UIE_BTN_PRESS_GIVE", 100259},
      {"LOCAL_EVENT_RECIPIENT_SHOW_RETENTION_TIPS_DIALOG", 100556},
      {"LM_EV_UI_APPLICATION_READY_TO_QUIT", 100603},
      {"LM_EV_UI_PIG_SKILL_X_RAY", 100669},
      {"LM_EV_TP_DEFAULT", 0},
      {"LM_EV_TP_CLIENT_INNER", 7},
      {"LM_EV_TP_NET_EVENT", 11},
      {"LM_TRANSITION_NONE", 0},
      {"LM_TRANSITION_DEFAULT", 1},
      {"LM_TRANSITION_CROSS_FADE", 2},
      {"LM_TRANSITION_FADE", 3},
      {"LM_TRANSITION_FADE_TR", 4},
      {"LM_TRANSITION_JUMP_ZOOM", 5},
      {"LM_TRANSITION_MOVE_IN_L", 6},
      {"LM_TRANSITION_PAGE_TURN_UP", 7},
      {"LM_TRANSITION_PAGE_TURN_DOWN", 8},
      {"LM_TRANSITION_PROGRESS", 9},
      {"LM_TRANSITION_ROTO_ZOOM", 10},
      {"LM_TRANSITION_SCENE_ORIENTED", 11},
      {"LM_TRANSITION_SHRINK_GROW", 12},
      {"LM_TRANSITION_SLIDE_IN_L", 13},
      {"LM_TRANSITION_SLIDE_IN_R", 14},
      {"LM_TRANSITION_SPLIT_COLS", 15},
      {"LM_TRANSITION_TURN_OFF_TILES", 16},
      {"LM_WREN_RANK_INVITE", 1000},
      {"LM_WRED_SHARE_SNS_ROLE_QUEDING", 3004},
      {"LM_WREN_FPS", 9000},
      {"LM_WREN_FPS_10", 9010},
      {"LM_WREN_FPS_65", 9065},
      {"LM_WREN_CLICK_FAKE_LINK_GOTO_WELFARE", 13100},
      {"LM_Wren_MoneyGod_CLICK_TREASURE", 15002},
      {"LM_WREN_MISSION_TOUCH_PANEL_0", 15805},
      {"LM_WREN_WELFARE_DETAIL_TO_GET_FUKA", 26022},
      {"LM_WREN_FIGHT_TOP_RULE", 29002},
      {"LM_WREN_FIGHT_READY_CONTINUE_PLAY", 29014},
      {"LM_WREN_PAYMENT_GAME_BUY_RESULT", 29338},
      {"LM_WREN_MISSION_GOTO_PANEL_NEWBIE", 0},
      {"LM_WREN_MISSION_GOTO_PANEL_WELFARE", 5},
      {"LM_MUSIC_INVALID", 0},
      {"LM_EFFECT_PLAY", 1},
      {"LM_EFFECT_PLAY_MUTEX", 10},
      {"LM_EFFECT_VOLUME", 13},
  };
  for (const auto& number : kNumbers) {
    lua_getglobal(L, number.name);
    EXPECT_TRUE(lua_isnumber(L, -1)) << number.name;
    EXPECT_EQ(lua_tonumber(L, -1), number.value) << number.name;
    lua_pop(L, 1);
  }
  // The whole block from 100000 to 100669, each id once, and nothing of the program's own ids.
  ASSERT_EQ(run("seen = {}\ncount = 0\nfor name, value in pairs(_G) do\n"
                "  if type(value) == 'number' and value >= 100000 and value <= 100675 then\n"
                "    if not seen[value] then count = count + 1 end\n    seen[value] = true\n  end\nend\n"
                "top = 0\nfor value in pairs(seen) do if value > top then top = value end end\n"
                "own = LM_EV_LGE_TOTAL_TIMER_BASE_INFO"),
            "");
  EXPECT_EQ(globalNumber("count"), 670);
  EXPECT_EQ(globalNumber("top"), 100669);
  EXPECT_EQ(globalString("own"), "<nil>");
  // 310 report names: 304 ids and the six panel numbers.
  ASSERT_EQ(run("reports = 0\nfor name, value in pairs(_G) do\n"
                "  if type(value) == 'number' and (name:find('^LM_WREN_') or name:find('^LM_Wren_') or "
                "name:find('^LM_WRED_')) then reports = reports + 1 end\nend"),
            "");
  EXPECT_EQ(globalNumber("reports"), 310);
}

}  // namespace

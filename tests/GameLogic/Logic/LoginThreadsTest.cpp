// The login behaviour in the lobby world: the login from the platform lobby's hand-over over
// the loopback peers with the after-login chain on the real units, the lobby-or-game decision,
// the directory's command notices, the logout dialog and the login scene's tips.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/SystemData.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorLogin.h"
#include "GameLogic/Logic/BehaviorNewbie.h"
#include "GameLogic/Logic/BehaviorRefreshToken.h"
#include "GameLogic/Logic/BehaviorServerAccess.h"
#include "GameLogic/Logic/BehaviorSysInfoCheck.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/LMNOVAQuickSvrParamRsp.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/sdk/NotifyClientExeCmd/NotifyClientExeCmdMsgPara.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "support/LobbyWorld.h"

namespace {

using NLogic::CBehaviorLogin;

// The client command test pushes its notices from the peer under this id.
constexpr uint16_t kClientCommandMsgId = 14710;
// One scene counted and one scene given, so a table that was read shows up as exactly one play
// mode, named Classic.
constexpr char kSceneTable[] = "[all]\nShowScenesInfoCount=1\n[ShowScenesInfo0]\nPlayMode=3\nPlayModeName=Classic\n";

// The chain's events in the order heard: the mail requests with their fields, the check and
// background events, and the login response with its result and text and the messages the
// facade had sent by then.
class ChainTap : public IEventHandler {
public:
  // Subscribing happens in the constructor, so the tap has to exist before a login starts or the
  // first chain events go unheard. It keeps only a reference to the facade, which must outlive it.
  explicit ChainTap(lobbytest::NotingFacade& facade) : m_facade(facade) {
    // The enumerators are turned into int so that the braced list has a single element type, which
    // the range loop needs.
    for (int id : {CBehaviorLogin::kEvLoginResponse, int{LM_EV_UI_CGIMSG_PROCESS_MAIL_SYSTEM_REQ},
                   int{LM_EV_UI_LOGIC_CHECK_SERVERDATA}, int{LM_EV_UI_BACKGROUND_INFO_RSP}}) {
      subscribeEvent(id, this, &ChainTap::on);
    }
  }
  std::vector<std::string> heard;
  std::vector<uint16_t> sentBeforeResponse;

private:
  // Notes one event as a line of text. The mail type is tried first so that its own fields are
  // noted; a null or unrelated parameter fails both casts and leaves just the id.
  int on(int id, LMFramework::LMEventParam* param) {
    if (auto* mail = dynamic_cast<LMEventParamUIProcessMailSystemReq*>(param)) {
      heard.push_back("mail cmd " + std::to_string(mail->cmd) + " type " + std::to_string(mail->msgtype) + " to " +
                      std::to_string(mail->dstuin) + " id " + std::to_string(mail->msgid));
    } else if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param)) {
      // The response carries its result twice, and both fields have to agree whichever one a
      // listener reads.
      EXPECT_EQ(base->nParam1, base->nResult);
      heard.push_back(std::to_string(id) + " " + std::to_string(base->nResult) + " " + base->strParam1);
      // Copies what the facade has noted up to this moment, which is how a test can tell what was
      // sent before the response. A second such event would append the whole list again.
      for (const auto& note : m_facade.notes) sentBeforeResponse.push_back(note.msgId);
    } else {
      heard.push_back(std::to_string(id));
    }
    return 0;
  }
  lobbytest::NotingFacade& m_facade;
};

// Unlike a fixture that logs in during SetUp, this one stops once the logic has started, so each
// test can start, refuse or skip the login itself.
class LoginTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    dir.write("Config/SceneInfo.ini", kSceneTable);
    // The makers have to be in place before StartLogic, because the units are created from them
    // there. The scene table is likewise written before any login can read it.
    InstallMakers();
    ASSERT_TRUE(StartLogic());
    login = Unit<CBehaviorLogin>();
    ASSERT_NE(login, nullptr);
    // Made after the start and before any login, so it hears the login chain from its first event.
    tap = std::make_unique<ChainTap>(*facade);
    local.listen({LM_EV_LGE_LOGIN_REPLAY, LM_EV_UI_LOGIN_END_RSP, LM_EV_NTE_NOTIFE_CLIENT_EXE_COMMOND,
                  LM_EV_LOCAL_UI_SHOW_DIALOG});
  }
  // The tap goes first because it refers to the facade of the world that the base TearDown ends.
  // The makers, the version source, the check flag and the command queue belong to no single
  // fixture, so without these resets a later test would start with this one's values.
  void TearDown() override {
    tap.reset();
    for (const char* name : kMissing) NLogic::SetLogicUnitMaker(name, nullptr);
    NLogic::CBehaviorSysInfoCheck::setVersionSource(nullptr);
    LMCommonInfoManager::getInstance()->m_bIsSysCheck = false;
    LMDataManager::GetInstancePtr()->m_vecClientCommandParams.clear();
    LobbyWorld::TearDown();
  }
  // Runs inside SetUp just before the logic starts. An override may replace makers for the names
  // in kMissing, since those are the ones TearDown resets.
  virtual void InstallMakers() {}
  // True for a response with any result, refused ones included; callers that need success have to
  // check the noted text too.
  bool Responded() const {
    for (const std::string& h : tap->heard) {
      // Searching backwards from position 0 can match only at the start of the line. The added
      // space keeps id 4 from matching a longer id such as 40.
      if (h.rfind(std::to_string(CBehaviorLogin::kEvLoginResponse) + " ", 0) == 0) return true;
    }
    return false;
  }
  // The login the platform lobby handed over, through the unit as the login scene starts it;
  // true once the response came.
  bool LogInThroughTheUnit() {
    Unit<NLogic::ILoginStart>()->loginWithHandOver();
    // Waits for both the response and login stage 3, so a refused login, which also raises a
    // response, does not count as done.
    return RunUntil([&] { return Responded() && Data()->m_userInfo.nLoginStage == 3; });
  }
  static LMInGameUserData* Table() { return LMDataManager::GetInstancePtr()->getInGameUserData(); }

  // Shared by the override that replaces these makers and by TearDown, which resets them in every
  // test whether replaced or not.
  static constexpr const char* kMissing[] = {NLogic::CBehaviorItem::kUnitName, "class NLogic::CBehaviorMailSystem",
                                             NLogic::CBehaviorNewbie::kUnitName,
                                             NLogic::CBehaviorRefreshToken::kUnitName};
  CBehaviorLogin* login = nullptr;
  std::unique_ptr<ChainTap> tap;
};

TEST_F(LoginTest, ALobbyLoginRunsTheChainBeforeTheResponse) {
  LMCommonInfoManager::getInstance()->m_bIsSysCheck = true;
  // Fixes the system version for the test, so the expected Win10 does not depend on the machine it
  // runs on. Source and flag are both set before the login, since the check runs within its chain.
  NLogic::CBehaviorSysInfoCheck::setVersionSource([](NLogic::OsVersionInfo* info) {
    info->nMajor = 10;
    return true;
  });
  ASSERT_TRUE(LogInThroughTheUnit());
  EXPECT_EQ(facade->getPfKey(), "pfKey");
  EXPECT_EQ(facade->getAccountTypeForLogin(), 4);
  EXPECT_EQ(facade->getPlatformForLogin(), 0);
  EXPECT_EQ(facade->getSimulator(), 0);
  EXPECT_EQ(facade->getAppId(), LMDataManager::GetInstancePtr()->getOuterGameData()->getAppid());

  // The whole list is compared, so an extra, missing or swapped event fails. The last entry is id
  // 4, result 0 and an empty text, which leaves the trailing space.
  EXPECT_EQ(tap->heard, (std::vector<std::string>{"mail cmd 1 type 3 to 0 id -1", "mail cmd 1 type 1 to 0 id -1",
                                                  std::to_string(LM_EV_UI_LOGIC_CHECK_SERVERDATA),
                                                  std::to_string(LM_EV_UI_BACKGROUND_INFO_RSP), "4 0 "}));
  // Sent before the response, in order: the items, the configuration pulls, the newbie check.
  std::vector<uint16_t> chain;
  // Other messages sent during the login are dropped here, so only the relative order of these
  // three ids is checked: 15903 once, 16065 four times, then 16028.
  for (uint16_t id : tap->sentBeforeResponse) {
    if (id == NLogic::CBehaviorItem::kQueryItemsMsgId || id == NLogic::CBehaviorServerAccess::kPlayerConfigMsgId ||
        id == NLogic::CBehaviorNewbie::kNewbieCheckMsgId)
      chain.push_back(id);
  }
  EXPECT_EQ(chain, (std::vector<uint16_t>{15903, 16065, 16065, 16065, 16065, 16028}));
  // The facade notes a message when it is sent; the peer receives it later, so its counts have to
  // be waited for.
  ASSERT_TRUE(RunUntil(
      [&] { return directory.CountOf(15903) >= 1 && directory.CountOf(16065) >= 4 && directory.CountOf(16028) >= 1; }));
  // Tables read, the token refresh started, the system's name kept.
  const auto& modes = LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecPlayModeData;
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0].strPlayModeName, "Classic");
  EXPECT_NE(Unit<NLogic::CBehaviorRefreshToken>()->getRefreshTimerId(), 0u);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getSystemData()->m_strOSVersion, "Win10");
  EXPECT_NE(capture.allText().find("CBehaviorLogin::onLoginResponse System is Win10"), std::string::npos);
}

// The events are compared as a complete list, which shows that a refused login raises neither the
// mail requests nor the check and background events.
TEST_F(LoginTest, FailuresRaiseOnlyTheResponseWithTheirText) {
  // The facade's end of a login refused.
  Unit<NLogic::ILoginEvents>()->OnLoginEnd(1234, "no entry");
  EXPECT_EQ(tap->heard, std::vector<std::string>{"4 1234 no entry"});
  // A login refused at once: a second while the first runs.
  tap->heard.clear();
  // The first call only starts a login and no frames are run, so nothing is heard yet and the
  // login is still under way when the second call comes.
  login->loginFromLobby();
  ASSERT_TRUE(tap->heard.empty());
  login->loginFromLobby();
  ASSERT_EQ(tap->heard.size(), 1u);
  EXPECT_NE(tap->heard[0], "4 0 ");
  EXPECT_EQ(tap->heard[0].rfind("4 ", 0), 0u);
  // Skips the two characters of "4 " and reads digits up to the next space, so "4 12 text" would
  // give 12. The test fixes no code, only that it is not 0 and that the text is the one for that
  // code.
  const int code = std::stoi(tap->heard[0].substr(2));
  EXPECT_EQ(tap->heard[0], "4 " + std::to_string(code) + " " + NOVA::getCSPacketErrorString(code));
  // No password reaches the log.
  EXPECT_FALSE(login->loginWithPassword("10001", "pass-Secret-42"));
  EXPECT_EQ(capture.allText().find("pass-Secret-42"), std::string::npos);
}

// Runs the login with four units replaced by bare CLogicUnit objects. They exist under the
// expected names but have none of the expected types.
class LoginWithoutNeighboursTest : public LoginTest {
protected:
  void InstallMakers() override {
    for (const char* name : kMissing) NLogic::SetLogicUnitMaker(name, [] { return new LMFramework::CLogicUnit(); });
  }
};

TEST_F(LoginWithoutNeighboursTest, TheRestOfTheChainStillRuns) {
  ASSERT_TRUE(LogInThroughTheUnit());
  // The mail requests are still raised; no mail unit takes them.
  EXPECT_EQ(tap->heard, (std::vector<std::string>{"mail cmd 1 type 3 to 0 id -1", "mail cmd 1 type 1 to 0 id -1",
                                                  std::to_string(LM_EV_UI_LOGIC_CHECK_SERVERDATA),
                                                  std::to_string(LM_EV_UI_BACKGROUND_INFO_RSP), "4 0 "}));
  ASSERT_TRUE(RunUntil([&] { return directory.CountOf(16065) >= 4; }));
  // Checked once the four configuration pulls have arrived. In the full chain the item query is
  // sent ahead of them, and the newbie check before the response that has already come.
  EXPECT_EQ(directory.CountOf(15903), 0u);
  EXPECT_EQ(directory.CountOf(16028), 0u);
}

// A failed reply ends in the lobby even when it says in game. A good reply in a game raises only
// the replay and fills the table; a good one outside a game raises both events and leaves the
// table's ids alone.
TEST_F(LoginTest, TheQuickServerReplyDecidesBetweenLobbyAndGame) {
  struct Case {
    const char* name;
    int result;
    int8_t inGame;
    std::vector<int> events;
    bool replay;
  };
  const Case kCases[] = {
      {"failed", 5, 1, {LM_EV_UI_LOGIN_END_RSP}, false},
      {"in game", 0, 1, {LM_EV_LGE_LOGIN_REPLAY}, true},
      {"not in game", 0, 0, {LM_EV_LGE_LOGIN_REPLAY, LM_EV_UI_LOGIN_END_RSP}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    local.events.clear();
    // Starts from the opposite of the expected value, so the flag passes only if the handler
    // writes it in both directions. The values below likewise differ from the reply's 1, 12 and 5.
    Table()->m_bIsReplay = !c.replay;
    Table()->m_eLifeStyle = -1;
    Table()->m_shSvrID = 0;
    Table()->m_shRoomID = 0;
    LMNOVAQuickSvrParamRsp rsp;
    rsp.m_nResultID = c.result;
    rsp.m_cIsInGame = c.inGame;
    rsp.iLifeStyle = 1;
    rsp.nSvrID = 12;
    rsp.nRoomID = 5;
    rsp.m_iSceneID = Table()->getSceneID();
    // The event is handled before SendEvent returns, so the reply can live on the stack and the
    // checks need no frames.
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_QUICKSVR_RSP_DEALED, &rsp);
    EXPECT_EQ(local.Ids(), c.events);
    EXPECT_EQ(Table()->m_bIsReplay, c.replay);
    EXPECT_EQ(Table()->m_eLifeStyle, c.replay ? 1 : -1);
    EXPECT_EQ(Table()->m_shSvrID, c.replay ? 12 : 0);
    EXPECT_EQ(Table()->m_shRoomID, c.replay ? 5 : 0);
    for (const auto& e : local.Heard(LM_EV_UI_LOGIN_END_RSP)) EXPECT_EQ(e.param.strParam1, "LMOuterMainScene");
  }
  // The scene's answer to the replay: the room unit enters the game in progress.
  Table()->setSceneID(9);
  // Only the low 16 bits reach the log line: 0x10001 becomes 1.
  Table()->m_eLifeStyle = 0x10001;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_LOGIN_REPLAY_ENTER, nullptr);
  EXPECT_NE(capture.allText().find("EnterGame unSceneID:9  shLifeStyle = 1"), std::string::npos);
}

TEST_F(LoginTest, ClientCommandsBecomeQueuedNotices) {
  // Fills all 1024 bytes of the message, leaving no room for a closing zero, so the text has to be
  // bounded by its length.
  const std::string full(1024, 'k');
  struct Case {
    const char* name;
    int32_t command;
    uint8_t format;
    std::string bytes;
    int16_t length;
    bool queued;
    std::string text;
  };
  // Format 2 is converted to UTF-8, here five bytes into seven, while format 1 keeps its bytes as
  // they are. Text stops at the first zero even when the length says more: seven bytes give "abc".
  // An empty text is still queued; command 103 is not.
  const Case kCases[] = {
      {"plain", 100, 1, "logged in elsewhere", 19, true, "logged in elsewhere"},
      {"gbk", 101, 2, "\xB2\xE2\xCA\xD4!", 5, true, "\xE6\xB5\x8B\xE8\xAF\x95!"},
      {"gbk bytes kept", 101, 1, "\xB2\xE2", 2, true, "\xB2\xE2"},
      {"whole room", 102, 1, full, 1024, true, full},
      {"up to a zero", 100, 1, std::string("abc\0def", 7), 7, true, "abc"},
      {"no text", 100, 1, "", 0, true, ""},
      {"other command", 103, 1, "ignored", 7, false, ""},
  };
  ASSERT_TRUE(LogInThroughTheUnit());
  auto& queue = LMDataManager::GetInstancePtr()->m_vecClientCommandParams;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    local.events.clear();
    queue.clear();
    NotifyClientExeCmd::CNotifyClientExeCommond command;
    command.iFirstLvlCmd = c.command;
    command.iSecLvlCmd = 1;
    // The command selects the member of the union, so this comes before the member is filled.
    command.stValue.construct(c.command);
    if (c.command <= 102) {
      NotifyClientExeCmd::TReLoginSpecInfo& info = command.stValue.stReLoginSpecInfo;
      info.bErrMsgCodeFormat = c.format;
      // Passing the size keeps the bytes after an embedded zero, which a plain C string would
      // lose.
      info.set_szErrMsg(c.bytes.data(), c.bytes.size());
      info.nErrMsgLen = c.length;
    }
    Push(kClientCommandMsgId, command);
    if (c.queued) {
      ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_NTE_NOTIFE_CLIENT_EXE_COMMOND).empty(); }));
      ASSERT_EQ(queue.size(), 1u);
      EXPECT_EQ(queue[0]->nParam1, c.command);
      EXPECT_EQ(queue[0]->strParam1, c.text);
    } else {
      // An event that must not come cannot be waited for, so a fixed number of frames gives the
      // notice time to arrive before the queue is checked.
      Frames(60);
      EXPECT_TRUE(queue.empty());
      EXPECT_TRUE(local.Heard(LM_EV_NTE_NOTIFE_CLIENT_EXE_COMMOND).empty());
    }
  }
  // A failed notification is only logged.
  queue.clear();
  // Command 100 is one that would be queued with result 0, so the empty queue is due to the result
  // 7 alone.
  NotifyClientExeCmd::CNotifyClientExeCommond failed;
  failed.iFirstLvlCmd = 100;
  failed.stValue.construct(100);
  Unit<NLogic::ILoginEvents>()->OnNotifyClientCommand(7, &failed);
  EXPECT_TRUE(queue.empty());
  EXPECT_NE(capture.allText().find("OnNotifyClientCommand nResult:7"), std::string::npos);
}

TEST_F(LoginTest, TheLogoutMessageIsDialogElevenPosted) {
  Unit<NLogic::ILogoutMessage>()->showLogoutMessage("logged in elsewhere");
  // Read without running frames: the dialog event has been heard by the time the call returns.
  const auto dialogs = local.Heard(LM_EV_LOCAL_UI_SHOW_DIALOG);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].param.nParam1, 11);
  EXPECT_EQ(dialogs[0].param.strParam1, "logged in elsewhere");
}

TEST_F(LoginTest, TipsComeFromTheOnlineTableFirst) {
  constexpr uint32_t kSeed = 77;
  std::mt19937 draw(kSeed);
  // Works out the expected tip from the same seed: the first draw is cut to 31 bits and taken
  // modulo the count. A draw of 0x80000004 would become 4, then 1, which picks "two", the entry in
  // section Tips2.
  const uint32_t third = (draw() & 0x7FFFFFFFu) % 3;
  const std::string three = "[Tips]\nCount=3\n[Tips1]\nstr=one\n[Tips2]\nstr=two\n[Tips3]\nstr=three\n";
  const char* const kNames[] = {"one", "two", "three"};
  struct Case {
    const char* name;
    const char* online;   // null: no online table
    const char* shipped;  // null: no shipped table
    std::string tip;
  };
  const Case kCases[] = {
      {"online first", "[Tips]\nCount=1\n[Tips1]\nstr=online tip\n", "[Tips]\nCount=1\n[Tips1]\nstr=shipped\n",
       "online tip"},
      {"shipped", nullptr, "[Tips]\nCount=1\n[Tips1]\nstr=shipped\n", "shipped"},
      {"count 0", "[Tips]\nCount=0\n[Tips1]\nstr=never\n", nullptr, ""},
      {"no section", "[Other]\nCount=2\n", nullptr, ""},
      {"no tables", nullptr, nullptr, ""},
      {"fixed seed", three.c_str(), nullptr, kNames[third]},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"Config/Tips_OL.ini", "Config/Tips.ini"}) {
      std::remove(dir.file(name).c_str());
      // The manager is shared by all cases, so after deleting the files both names are loaded
      // again, or a table from the case before could still answer.
      ConfigManager::GetInstance()->GetConfigData(dir.file(name), CONFIG_FILE_INI, true);
    }
    if (c.online != nullptr) dir.write("Config/Tips_OL.ini", c.online);
    if (c.shipped != nullptr) dir.write("Config/Tips.ini", c.shipped);
    for (const char* name : {"Config/Tips_OL.ini", "Config/Tips.ini"})
      ConfigManager::GetInstance()->GetConfigData(dir.file(name), CONFIG_FILE_INI, true);
    // Seeded right before the one call that draws, since any earlier draw would shift the sequence
    // away from the value computed above.
    login->setRandomSeed(kSeed);
    EXPECT_EQ(Unit<NLogic::ILoginStart>()->getLoginStartText(), c.tip);
  }
}

}  // namespace

// The game service facade over a recording SDK service: set-up and shut-down, the pump's
// order, table messages, message heads, session values, logins, room entry with the client
// information, seat requests, endpoints and the configuration tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "ConfigTables/ConfigTablesContext.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "GameLogic/NOVA/BehaviorSeams.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/NovaEventHandlerBase.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "LogicUnits.h"
#include "RecordingService.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "platform/Keygate.h"
#include "platform/ProgramDir.h"
#include "sdk/LMRunLoop.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Calls = std::vector<std::string>;
using lmtest::Hex;

// The facade creates and owns its handler through the maker, so the tests hold no object to ask.
// This count shows whether it was created once and destroyed again.
int g_handlersAlive = 0;

class RecordingEventHandler : public INovaEventHandler {
public:
  RecordingEventHandler() { ++g_handlersAlive; }
  ~RecordingEventHandler() override { --g_handlersAlive; }
  void AuthSuccess() override {}
  void AuthFailure(bool, const std::string&) override {}
  void OnAuthUin(unsigned int) override {}
  void OnAuthTicket(const char*, int) override {}
  void OnAuthString(const char*, int) override {}
  int16_t getPlayerStatus() const override { return status; }
  // Any value other than -1 would do: the facade reports -1 before init() and the handler's status
  // afterwards, so 4 shows that the handler is being asked.
  int16_t status = 4;
};

// A login component object whose answers the test chooses.
class ScriptedLogin : public Keygate::IKeygate {
public:
  // The pointer is kept only for comparison with the facade's event handler and is not owned.
  void SetAuthEventHandler(Keygate::IAuthEventHandler* pHandler) override { handler = pHandler; }
  bool LoginWithPassword(const std::string& account, const std::string& password) override {
    // Noted before the answer is given, so a refused login appears in the list as well.
    calls.push_back("login " + account + " " + password);
    return accept;
  }
  // Only noted, with nothing deleted, because the object is a member of the test fixture.
  void Release(int nFlag) override { calls.push_back("release " + std::to_string(nFlag)); }
  Keygate::IAuthEventHandler* handler = nullptr;
  Calls calls;
  bool accept = true;
};

// The makers belong to the class, not to one facade, so they must be set before init() runs. Each
// test creates its facade as a local object; it is therefore destroyed before login and sdk, which
// its shut-down still calls.
class GameServiceTest : public ::testing::Test {
protected:
  GameServiceTest() {
    lm::SetProgramDir(dir.path());
    NovaGameService::SetEventHandlerMaker([] { return std::make_unique<RecordingEventHandler>(); });
    NovaGameService::SetLoginObjectMaker([this] { return &login; });
  }
  ~GameServiceTest() override {
    // The login maker holds a pointer to this fixture and would outlive it if it were not taken
    // back here.
    NovaGameService::SetEventHandlerMaker(nullptr);
    NovaGameService::SetLoginObjectMaker(nullptr);
    lm::SetProgramDir(std::string());
  }
  // A reference to the live list, so it shows later calls too and is emptied by
  // sdk.log.calls.clear().
  const Calls& Sdk() const { return sdk.log.calls; }

  lmtest::TempDir dir;
  ScriptedLogin login;
  novatest::RecordingService sdk;
};

TEST_F(GameServiceTest, TheDeveloperSwitchFileTurnsForcedLogsOn) {
  struct Case {
    const char* content;  // null: no file
    bool fillLog;
  };
  // Only the first word of the file counts, cut at commas, and an entry must match completely. "x
  // FillLog" fails because the switch is in the second word, "FillLogs,Fill" because neither entry
  // is equal; leading blanks and line breaks are skipped.
  const Case kCases[] = {
      {"FillLog", true},        {"A,FillLog,B", true}, {",FillLog", true}, {"x FillLog", false},
      {"FillLogs,Fill", false}, {"", false},           {nullptr, false},   {"  \nFillLog\n", true},
  };
  for (const Case& c : kCases) {
    // A new folder for each case, so that the case without a file does not find the one written
    // before it.
    lmtest::TempDir folder;
    if (c.content) folder.write("ClientTestKeys.txt", c.content);
    EXPECT_EQ(NovaGameService::ReadFillLogSwitch(folder.path() + "/ClientTestKeys.txt"), c.fillLog)
        << (c.content ? c.content : "(none)");
  }
  // A first word longer than 259 characters is cut there.
  lmtest::TempDir folder;
  // 255 letters plus the eight characters of ",FillLog" make 263, and the cut at 259 leaves
  // ",Fil". With 251 letters the sum is exactly 259 and the switch survives.
  folder.write("ClientTestKeys.txt", std::string(255, 'a') + ",FillLog");
  EXPECT_FALSE(NovaGameService::ReadFillLogSwitch(folder.path() + "/ClientTestKeys.txt"));
  folder.write("ClientTestKeys.txt", std::string(251, 'a') + ",FillLog");
  EXPECT_TRUE(NovaGameService::ReadFillLogSwitch(folder.path() + "/ClientTestKeys.txt"));
}

TEST_F(GameServiceTest, SetUpAndShutDownReleaseEverythingOnce) {
  dir.write("ClientTestKeys.txt", "SandboxBuy,FillLog");
  {
    // The inner block makes the destructor run before the final checks, which then cover both
    // shut-downs and the destruction together.
    NovaGameService facade(&sdk);
    EXPECT_EQ(NovaGameService::GetInstancePtr(), &facade);
    EXPECT_EQ(facade.getPlayerStatus(), -1);
    ASSERT_TRUE(facade.init());
    // The second call reports success but must not repeat anything: the SDK list below still has
    // three entries.
    ASSERT_TRUE(facade.init());  // once only
    EXPECT_TRUE(facade.isFillLog());
    const int gameId = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
    ASSERT_EQ(Sdk().size(), 3u);
    EXPECT_EQ(Sdk()[0], "Init(" + std::to_string(gameId) + ",1,0,1,0)");
    EXPECT_EQ(Sdk()[1], "SetEventHandlers(1,1,1)");
    EXPECT_EQ(Sdk()[2], "RegisterPluginNotifyMsgId(15834)");  // the match plug-in's notification
    EXPECT_NE(facade.getMatchHandler(), nullptr);
    // One handler object serves both the SDK's key events and the login component.
    EXPECT_EQ(sdk.keyHandler, facade.getEventHandler());
    EXPECT_EQ(login.handler, facade.getEventHandler());
    EXPECT_NE(facade.getMsgChannel(), nullptr);
    EXPECT_EQ(facade.getPlayerStatus(), 4);
    EXPECT_EQ(g_handlersAlive, 1);

    facade.shutdown();
    // Repeating the shut-down must not release again, because the login object and the SDK may
    // each be let go only once.
    facade.shutdown();
    EXPECT_EQ(Sdk().back(), "UnInit()");
    EXPECT_EQ(login.calls, Calls{"release 1"});
    EXPECT_EQ(facade.getMsgChannel(), nullptr);
    EXPECT_EQ(facade.getLoginObject(), nullptr);
    EXPECT_EQ(facade.getMatchHandler(), nullptr);
  }
  EXPECT_EQ(NovaGameService::GetInstancePtr(), nullptr);
  EXPECT_EQ(g_handlersAlive, 0);
  EXPECT_EQ(std::count(Sdk().begin(), Sdk().end(), "UnInit()"), 1);
  EXPECT_EQ(login.calls, Calls{"release 1"});
}

TEST_F(GameServiceTest, DestructionWithoutShutDownStopsTheSdkOnce) {
  {
    NovaGameService facade(&sdk);
    facade.init();
  }
  // The destructor has to do the shut-down itself when nobody called it, with the same single
  // release.
  EXPECT_EQ(std::count(Sdk().begin(), Sdk().end(), "UnInit()"), 1);
  EXPECT_EQ(login.calls, Calls{"release 1"});
}

// "lm_GameLogic" noting its game messages into the SDK's call list, to see the order.
class LogicInCallList : public LMFramework::LMEventHandler {
public:
  explicit LogicInCallList(sdktest::CallLog* log) : LMFramework::LMEventHandler(true), m_log(log) {
    // The name has to be set before reRegister(), since messages for the game logic are addressed
    // to this name.
    setName("lm_GameLogic");
    reRegister();
  }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam*, LMFramework::LMEventHandle) override {
    // Writing into the SDK's own list puts both kinds of call in one sequence, which two separate
    // lists could not show.
    m_log->Note("logic", nType, nEventID);
    return true;
  }

private:
  sdktest::CallLog* m_log;
};

TEST_F(GameServiceTest, EachFrameReleasesHeldMessagesBeforeTheSdkPump) {
  // The manager must exist before the logic handler registers, and as the first local it is
  // destroyed last.
  LMFramework::LMEventManager manager;
  LogicInCallList logic(&sdk.log);
  NovaGameService facade(&sdk);
  facade.init();
  LMNOVAFacade::LMNOVAMsgChannel* channel = facade.getMsgChannel();
  channel->PauseGameMsgFire("test");
  // Message type 2, then the number 1, both as big-endian four-byte values, then one body byte.
  // The type is the 2 in "logic(1,2)".
  const std::string msg = lmtest::Bytes({0, 0, 0, 2, 0, 0, 0, 1, 9});
  channel->OnGameMsg(static_cast<int32_t>(msg.size()), msg.data(), 0);
  channel->ContinueGameMsgFire("test");
  // Emptied after ContinueGameMsgFire, so the expected "logic(1,2)" proves that continuing alone
  // delivers nothing and the message waits for the next update().
  sdk.log.calls.clear();
  facade.update();
  EXPECT_EQ(Sdk(), (Calls{"logic(1,2)", "update()"}));
}

TEST_F(GameServiceTest, TableMessagesArePackedWithEventNumberZero) {
  NovaGameService facade(&sdk);
  // The braces zero the card places that are not set. The whole structure is compared below, so
  // leftover bytes would matter.
  GameSvr::TableMsgGiveCmd give{};
  give.nCardNum = 2;
  give.acCards[0] = 0x03;
  give.acCards[1] = 0x10;
  give.iGiveTimeMs = 1500;
  // The SDK's result is scripted to an error so that the test sees it handed back unchanged.
  sdk.log.results["SendGameData"] = 123070035;
  lmtest::LogCapture capture;
  EXPECT_EQ(facade.SendGameMsg(4, reinterpret_cast<const char*>(&give), sizeof give), 123070035);

  GameSvr::TableCmd expected;
  expected.iMsgType = 4;
  expected.stBody.stGive = give;
  // Room for the eight-byte head and a body of 1032 bytes, the longest that SendGameMsg accepts.
  char buffer[1040];
  uint32_t used = 0;
  ASSERT_EQ(expected.pack(buffer, sizeof buffer, &used, 0), 0);
  EXPECT_EQ(Hex(sdk.gameData), Hex(std::string(buffer, used)));
  // Type 4 and event number 0, each as four big-endian bytes. The comparison above covers the
  // whole message; this one fixes the head independently of pack().
  EXPECT_EQ(Hex(sdk.gameData.substr(0, 8)), "0000000400000000");
  EXPECT_EQ(Sdk(), Calls{"SendGameData(" + std::to_string(used) + ")"});
}

TEST_F(GameServiceTest, ABodyAboveTheRecordIsRefusedAndNothingSent) {
  NovaGameService facade(&sdk);
  const std::string body(1033, '\0');
  // One byte above the limit, a null body with a length, and a negative length are all answered
  // with the same code before the SDK is reached. A body of exactly 1032 bytes goes out.
  EXPECT_EQ(facade.SendGameMsg(0, body.data(), 1033), 123070025);
  EXPECT_EQ(facade.SendGameMsg(0, nullptr, 4), 123070025);
  EXPECT_EQ(facade.SendGameMsg(0, body.data(), -1), 123070025);
  EXPECT_TRUE(Sdk().empty());
  EXPECT_EQ(facade.SendGameMsg(0, body.data(), 1032), 0);
  EXPECT_EQ(Sdk().size(), 1u);
}

TEST_F(GameServiceTest, MessageClassesGoOutUnderTheFacadesHead) {
  NovaGameService facade(&sdk);
  GameSvr::CRequestViewSeatRZPara para;
  uint32_t sequence = 0;
  // The id, the type and 160 reappear in the head, and 8000 and the address of sequence in the
  // call. The sequence, reserved and dialog fields are filled with all-one bits by the facade.
  facade.SendMsgPara(16010, 0, 12345, 160, &para, 8000, &sequence);
  EXPECT_EQ(sdk.lastHead.shMsgID, 16010);
  EXPECT_EQ(sdk.lastHead.shMsgType, 0);
  EXPECT_EQ(sdk.lastHead.unSequence, 0xFFFFFFFFu);
  EXPECT_EQ(sdk.lastHead.chFlag1, 0);
  EXPECT_EQ(sdk.lastHead.chFlag2, 160);
  EXPECT_EQ(sdk.lastHead.shReserved, 0xFFFF);
  EXPECT_EQ(sdk.lastHead.shDialogID, 0xFFFF);
  // The caller's object is passed on by address and marked as not owned. It lives on the stack
  // here, so an SDK that took it over and deleted it would crash.
  EXPECT_EQ(sdk.lastPara, &para);
  EXPECT_FALSE(sdk.lastOwned);
  EXPECT_EQ(Sdk(), Calls{sdktest::CallText("SendTransparentMsg", 16010, 8000, &sequence)});
  facade.RegisterNotifyMsgId(16013);
  EXPECT_EQ(Sdk().back(), "RegisterTransparentNotifyMsgId(16013)");
}

TEST_F(GameServiceTest, EndpointsFollowTheAccountType) {
  NovaGameService facade(&sdk);
  sdk.userInfo.strPingoServiceUrl = "p-cgi";
  sdk.userInfo.strNtServiceUrl = "n-cgi";
  sdk.userInfo.strPingoPurchaseUrl = "p-pay";
  sdk.userInfo.strNtPurchaseUrl = "n-pay";
  sdk.userInfo.strPingoFeedbackUrl = "p-up";
  sdk.userInfo.strNtFeedbackUrl = "n-up";
  struct Case {
    int accountType;
    const char* prefix;
  };
  // Types 1 and 3 take the first set of addresses and the others take the second, including the
  // unknown -1. The type is changed in the SDK's login result between rounds, so the facade has to
  // read it on each call instead of keeping it.
  for (const Case& c : {Case{1, "p"}, Case{3, "p"}, Case{4, "n"}, Case{2, "n"}, Case{-1, "n"}}) {
    sdk.loginResult.nAccountType = c.accountType;
    EXPECT_EQ(facade.getCgiBaseUrl(), std::string(c.prefix) + "-cgi") << c.accountType;
    EXPECT_EQ(facade.getPayCgiBaseUrl(), std::string(c.prefix) + "-pay") << c.accountType;
    EXPECT_EQ(facade.getUploadUrl(), std::string(c.prefix) + "-up") << c.accountType;
  }
  sdk.loginResult.dwUin = 77;
  sdk.userInfo.dwClientType = 9;
  EXPECT_EQ(facade.getUserNumber(), 77u);
  EXPECT_EQ(facade.getClientType(), 9);
  facade.setPlatformId(NovaGameService::kDefaultLobbyChannel);
  EXPECT_TRUE(facade.isLumoraPlatform());
  EXPECT_FALSE(facade.isPavilionPlatform());
  // From here on the platform id is compared with these two numbers; 6 is the second one, so it
  // selects the other platform.
  facade.setChannelNumbers(5, 6);
  facade.setPlatformId(6);
  EXPECT_FALSE(facade.isLumoraPlatform());
  EXPECT_TRUE(facade.isPavilionPlatform());
}

TEST_F(GameServiceTest, LoginsCarryTheSessionValues) {
  NovaGameService facade(&sdk);
  // -1 stands for an account type that was never set; 0 cannot, since it is used as a real type
  // further down.
  EXPECT_EQ(facade.getAccountTypeForLogin(), -1);
  facade.setLaunchParam1("open-1");
  facade.setLaunchParam2("key-2");
  facade.setPlatformString("lumora-pf");
  facade.setAppId("1000001");
  facade.setPfKey("pfKey");
  facade.setAccountTypeForLogin(4);
  // The hand-over carries no pay token: the launch token stands for it, in the login and after.
  facade.LoginWithToken();
  // The launch token appears twice, once in its own place and once as the pay token.
  EXPECT_EQ(Sdk().back(), "LoginWithToken(1000001,4,0,open-1,key-2,key-2,lumora-pf,pfKey,-1)");
  EXPECT_EQ(facade.getPayToken(), "key-2");
  // One that was given is kept.
  facade.setPayToken("pay-3");
  facade.LoginWithToken();
  EXPECT_EQ(Sdk().back(), "LoginWithToken(1000001,4,0,open-1,key-2,pay-3,lumora-pf,pfKey,-1)");

  facade.setAccountTypeForLogin(0);
  facade.setGameUin(4242);
  facade.setLoginKey("lk");
  // The ticket is binary: it contains a zero byte, so its length must be passed along. The
  // expected text below is built with a length for the same reason, otherwise it would end after
  // "ti".
  ASSERT_TRUE(facade.setLoginTicket("ti\0ck", 5));
  facade.LoginWithGameUin();
  EXPECT_EQ(Sdk().back(), "LoginWithGameUin(1000001,0,0,4242," + std::string("ti\0ck", 5) + ",lk,-1)");
  // A given pay token is kept; with none, the password login's key stands for it.
  EXPECT_EQ(facade.getPayToken(), "pay-3");
  facade.setPayToken("");
  facade.LoginWithGameUin();
  EXPECT_EQ(facade.getPayToken(), "lk");
  // A ticket above the 512-byte member is refused and the ticket emptied.
  const std::string longTicket(600, 't');
  EXPECT_FALSE(facade.setLoginTicket(longTicket.data(), 600));
  EXPECT_EQ(facade.getLoginTicket(), "");
  // The limit itself is allowed: 512 bytes fill the member completely, so no closing zero can be
  // counted on.
  EXPECT_TRUE(facade.setLoginTicket(longTicket.data(), 512));

  // Without a login object a password login is impossible.
  EXPECT_FALSE(facade.LoginWithPassword("10001", "pw"));
  facade.init();
  login.accept = false;
  EXPECT_FALSE(facade.LoginWithPassword("10001", "pw"));
  login.accept = true;
  EXPECT_TRUE(facade.LoginWithPassword("10002", "pw2"));
  EXPECT_EQ(login.calls, (Calls{"login 10001 pw", "login 10002 pw2"}));
}

// The key standing in for the missing pay token is the current login's: a logout drops it, and
// the next account's login (or the same account's next one) brings its own.
TEST_F(GameServiceTest, AStandInPayTokenBelongsToItsLogin) {
  // The facade has to remember whether the pay token was given or merely copied from a login key.
  // Both look alike in getPayToken(), yet only the copied one may be replaced by the next login or
  // dropped by Logout().
  NovaGameService facade(&sdk);
  facade.setAccountTypeForLogin(0);
  facade.setGameUin(4242);
  facade.setLoginKey("key-of-A");
  facade.LoginWithGameUin();
  EXPECT_EQ(facade.getPayToken(), "key-of-A");
  facade.Logout();
  EXPECT_EQ(facade.getPayToken(), "");

  facade.setGameUin(4343);
  facade.setLoginKey("key-of-B");
  facade.LoginWithGameUin();
  EXPECT_EQ(facade.getPayToken(), "key-of-B");
  facade.setLoginKey("key-of-B2");
  facade.LoginWithGameUin();
  EXPECT_EQ(facade.getPayToken(), "key-of-B2") << "a login after a refused one, without a logout";

  facade.setAccountTypeForLogin(4);
  facade.setLaunchParam2("launch-C");
  facade.LoginWithToken();
  // The launch token stands in both places, so the previous login's key-of-B2 was replaced
  // although the way of logging in changed and no logout came between.
  EXPECT_NE(Sdk().back().find(",launch-C,launch-C,"), std::string::npos) << Sdk().back();

  // A pay token that was given is nobody's stand-in: it stays.
  facade.setPayToken("pay-D");
  facade.Logout();
  facade.LoginWithToken();
  EXPECT_EQ(facade.getPayToken(), "pay-D");
}

// A plain TEST without the fixture, so no login maker is set and the facade falls back on the
// component itself. It must cope with getting no object: init() still runs, and a password login
// is refused.
TEST(GameServicePlatform, TheLoginComponentOffersNoObjectHere) {
  EXPECT_EQ(Keygate::CreateKeygateInstance(), nullptr);
  novatest::RecordingService sdk;
  NovaGameService facade(&sdk);
  facade.init();
  EXPECT_EQ(facade.getLoginObject(), nullptr);
  EXPECT_FALSE(facade.LoginWithPassword("10001", "pw"));
}

// It is added to the component as a behaviour and gives access to the timer id through the timer
// interface.
class OnlineNum : public LMFramework::CBehavior, public NLogic::IOnlineNumTimer {
public:
  uint32_t getRefreshTimerId() const override { return timerId; }
  void setRefreshTimerId(uint32_t id) override { timerId = id; }
  uint32_t timerId = 0;
};

class Observer : public NOVA::IRunLoopObserver {
public:
  void OnTimer(uint32_t, int64_t) override {}
};

TEST_F(GameServiceTest, LogoutStopsTheOnlineCountTimer) {
  NovaGameService facade(&sdk);
  // Logout is tried without the behaviour, with it but without a timer, and with a running timer.
  // The SDK's logout is called each time, and its result is what the caller gets.
  EXPECT_EQ(facade.Logout(), 0);  // no behaviour
  novatest::ScopedUnitComponent component;
  OnlineNum onlineNum;
  component.add(NLogic::IOnlineNumTimer::kUnitName, &onlineNum);
  EXPECT_EQ(facade.Logout(), 0);  // no timer: only the SDK's logout
  Observer observer;
  NOVA::LMRunLoop* loop = NOVA::LMRunLoop::GetInstance();
  onlineNum.timerId = loop->AddTimer(1000, true, &observer);
  sdk.log.results["Logout"] = 5;
  EXPECT_EQ(facade.Logout(), 5);
  // The id is reset along with the timer, so a second logout would not try to stop a number that
  // may by then belong to another timer.
  EXPECT_EQ(onlineNum.timerId, 0u);
  EXPECT_EQ(Sdk(), (Calls{"Logout(0)", "Logout(0)", "Logout(0)"}));
  // The count is read after a pass over the timers and must then be zero, so the repeating timer
  // is really gone.
  loop->RunTimers();
  EXPECT_EQ(loop->TimerCount(), 0u);
}

// The client-information extra's value: the 16-bit field length, then the item list.
std::string ClientInfo(int32_t duan, int32_t extra, int32_t frame) {
  auto be = [](int32_t v) {
    // Highest byte first. The top byte is shifted as an unsigned number, so a negative value does
    // not drag its sign along; -1 becomes four bytes of 0xFF.
    return lmtest::Bytes({static_cast<int>(static_cast<uint32_t>(v) >> 24), v >> 16, v >> 8, v});
  };
  // The length 17 counts what follows it: one byte for the number of items (2), then item 2 with
  // its length 8 and two numbers, 10 bytes, then item 3 with its length 4 and one number, 6 bytes.
  return lmtest::Bytes({0, 17, 2, 2, 8}) + be(duan) + be(extra) + lmtest::Bytes({3, 4}) + be(frame);
}

TEST_F(GameServiceTest, RoomEntriesAddTheClientInformationLast) {
  // The own player is shared by all tests, so the values are set explicitly here and put back at
  // the end.
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  self->m_iFightDuanID = 0;
  self->m_iFightDuanExtra = 0;
  self->SetHeadFrameItemID(0);
  NovaGameService facade(&sdk);

  // Three extras announced but no array: only the client information goes.
  facade.EnterRoomByQuick(12, 4, 3, nullptr, "tp", 2, 9000);
  EXPECT_EQ(Sdk().back(), "EnterRoomByQuick(12,4,1607320,0,1,tp,2,9000)");
  // The announced count must not be trusted when the array is null; the count sent is 1, for the
  // client information alone.
  ASSERT_EQ(sdk.extras.size(), 1u);
  EXPECT_EQ(sdk.extras[0].type, 20001);
  EXPECT_EQ(Hex(sdk.extras[0].value), Hex(ClientInfo(0, 0, 0)));

  self->m_iFightDuanID = 1203;
  self->m_iFightDuanExtra = -1;
  self->SetHeadFrameItemID(32010005);
  NOVAPARA::NOVATLV first, second;
  first.setValue(10012, "ab", 2);
  second.setValue(7, "c", 1);
  NOVAPARA::NOVATLV* mine[] = {&first, &second};
  facade.EnterRoomDirect(21, 3, 2, mine, 5000);
  // Two extras from the caller and the client information make the 3 in this call.
  EXPECT_EQ(Sdk().back(), "EnterRoomDirect(21,3,1607320,0,3,5000)");
  ASSERT_EQ(sdk.extras.size(), 3u);
  // The caller's extras are passed by address, in their order. They must be unchanged after the
  // call, since they still belong to the caller.
  EXPECT_EQ(sdk.extras[0].address, &first);
  EXPECT_EQ(sdk.extras[1].address, &second);
  EXPECT_EQ(Hex(sdk.extras[2].value), Hex(ClientInfo(1203, -1, 32010005)));
  EXPECT_EQ(std::string(first.value(), first.length()), "ab");
  EXPECT_EQ(second.type(), 7);
  self->m_iFightDuanID = -1;
  self->m_iFightDuanExtra = -1;
  self->SetHeadFrameItemID(LMPlayerData::kDefaultHeadFrameItemID);
}

TEST_F(GameServiceTest, SeatRequests) {
  NovaGameService facade(&sdk);
  // Starts at 0 so that the later check for 3 also proves that the hook ran.
  int sitValue = 0;
  sdk.onSitDown = [&](NOVA::CMsgPara* para) {
    auto* sit = dynamic_cast<GameSvr::CRequestSitDownRZPara*>(para);
    ASSERT_NE(sit, nullptr);
    sitValue = sit->iValue1;
    EXPECT_EQ(sit->nValue3, -1);
  };
  facade.RequestSitDown(7, 8);
  EXPECT_EQ(sitValue, 3);
  EXPECT_EQ(Sdk().back(), "SendSitDown(30000,0)");
  facade.RequestReady();
  facade.RequestStandUp();
  EXPECT_EQ(facade.RequestViewSeat(1), 0);
  facade.SendChatMsg(1, 2, "hi", 2, 5, 1000, 9);
  // The view-seat request returned 0 without leaving an entry here. Of the chat arguments, 1000
  // and 9 do not reach the SDK call.
  EXPECT_EQ(Sdk(), (Calls{"SendSitDown(30000,0)", "SendReady(-1,0)", "SendStandUp(-1,0)",
                          "SendTableChat(1,2,hi,2,5,-1,0,0)"}));
  facade.EnterNetInterrupt(5, 1);
  // Both numbers travel in one 64-bit value, the second in the upper half: 1 * 4294967296 + 5 =
  // 4294967301.
  EXPECT_EQ(Sdk().back(), "EnterInterrupt(4294967301)");
}

TEST_F(GameServiceTest, AllConfigurationTablesInTheServersOrder) {
  // A fresh table manager: other tests' logins have asked for the tables already.
  CConfigTablesContext context;
  ASSERT_TRUE(context.Start());
  LMConfigMgr* tables = LMConfigMgr::GetInstance();
  // Entered before the request, with a value the request would not choose, to show that an
  // existing entry is not overwritten.
  tables->RegisterStuffTable(685, 99);
  NovaGameService facade(&sdk);
  facade.requestAllConfigTables();
  const int kIds[] = {601, 628, 630, 136, 632, 633, 608, 621, 635, 624, 623, 636, 629, 643, 641, 10041, 703, 684,
                      685, 738, 680, 698, 699, 700, 709, 701, 702, 708, 727, 728, 730, 743, 744, 740,   726, 735};
  // This must stop the test on a mismatch, because the loop uses the same index for kIds, which
  // has 36 entries.
  ASSERT_EQ(Sdk().size(), 36u);
  for (size_t i = 0; i < Sdk().size(); ++i) {
    // Searching at position 0 with the comma included compares the complete id at the start of the
    // call, so a longer id with the same first digits does not pass.
    EXPECT_EQ(Sdk()[i].rfind("DownloadCfg(" + std::to_string(kIds[i]) + ",", 0), 0u) << Sdk()[i];
    EXPECT_NE(Sdk()[i].find(",8000,0)"), std::string::npos) << Sdk()[i];
  }
  EXPECT_EQ(Sdk()[0], "DownloadCfg(601,Config\\Avatar_levelup_OL,8000,0)");
  EXPECT_EQ(tables->GetStuffTable(685), 99);  // an existing entry stays
  // Requesting the tables also registers some of them, 738 with 3 and 726 with 16. Table 601 is
  // requested but not registered, so the lookup answers -1.
  EXPECT_EQ(tables->GetStuffTable(738), 3);
  EXPECT_EQ(tables->GetStuffTable(726), 16);
  EXPECT_EQ(tables->GetStuffTable(601), -1);
  context.Stop();
}

}  // namespace

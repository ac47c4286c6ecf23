// The SDK event handler's login end, the login component's callbacks and the service
// callbacks: what reaches the behaviours, the game service and the data store, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/NOVA/EventHandlerFixture.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Logic/NovaMsgHandler.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/NewMsgPara/CSResult.h"

namespace {

using eventtest::Calls;

// Calls the handler's callbacks directly, as the SDK and the login component would, and compares
// the fixture's shared call list with the list expected. Because SDK requests, behaviour calls and
// local events land in that one list, an exact comparison proves order and also that nothing else
// was called. The data store and the server clock are singletons that outlive a test, so the
// constructor plants what a test relies on and the destructor takes it out again.
class EventHandlerLoginTest : public ::testing::Test, public eventtest::EventHandlerFixture {
protected:
  EventHandlerLoginTest() {
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo[104] = "login failed";
    self()->m_nPingoVip = 0;
  }
  ~EventHandlerLoginTest() override {
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo.erase(104);
    // The clock test installs a lambda that refers to a local variable of its own body. Dropping
    // it here keeps the singleton from calling into a dead stack frame later.
    NovaServerClock::Instance().setLocalClock(nullptr);
  }
  static LMPlayerData* self() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }
  // Index of the first call that starts with the text; calls.size() when none.
  size_t Find(const std::string& start) const {
    for (size_t i = 0; i < calls.size(); ++i) {
      // Compares the beginning only, so a caller can leave out arguments it does not care about,
      // as with "QueryLockStatus(".
      if (calls[i].compare(0, start.size(), start) == 0) return i;
    }
    return calls.size();
  }
};

TEST_F(EventHandlerLoginTest, AFailedLoginTellsTheLoginBehaviourOnlyWithTheComposedText) {
  // The text joins string 104 and the code. Since the whole list is compared, a failed login must
  // also send no request and raise no local event.
  handler->OnGameLoginEnd(123060011);
  EXPECT_EQ(calls, (Calls{"OnLoginEnd(123060011,login failed 123060011)"}));
}

TEST_F(EventHandlerLoginTest, ASuccessfulLoginRunsItsStepsInOrder) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  NOVA::LoginResult& account = sdk.loginResult;
  account.dwUin = 778899;
  // Both flag bits are set here. Each alone gives 1 or 2 in the bounds test below, and together
  // they must give 2, so the second byte's bit decides.
  account.identity.cFirst = 0x80;
  account.identity.cSecond = 0x02;
  // Nine bytes are offered but the player's field takes four, so only the first four are compared
  // at the end.
  const unsigned char extra[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::memcpy(account.identity.data, extra, sizeof extra);
  account.identity.nLen = 9;
  account.WebKey() = "web-session-key-1";
  // An old key is planted so that the later comparison proves it was overwritten and not merely
  // filled when empty.
  store->getLoginInfoData()->setPingoWebSkey("left-from-an-earlier-login");
  self()->m_cViewChair = 2;

  handler->OnGameLoginEnd(0);

  EXPECT_EQ(store->getLoginInfoData()->m_uUin, 778899u);
  // The web pages and the activity centre send this login's web session key.
  EXPECT_EQ(store->getLoginInfoData()->getPingoWebSkey(), "web-session-key-1");
  const size_t scene = Find("ReqSceneOnline(8000,");
  const size_t timer = Find("startRefreshTimer");
  const size_t time = Find("RequestSyncSvrTime");
  const size_t login = Find("local 100121 0");
  const size_t query = Find("QueryInfoBitFlag(1983)");
  const size_t item = Find("reqGetBuyLimitInfo");
  const size_t lock = Find("QueryLockStatus(");
  const size_t end = Find("OnLoginEnd(0,)");
  const size_t order[] = {scene, timer, time, login, query, item, lock, end};
  for (size_t i = 0; i < sizeof order / sizeof order[0]; ++i) {
    // A step that never happened has the index calls.size(). The assertion stops there, before
    // that index could pass as a late but valid position.
    ASSERT_LT(order[i], calls.size()) << "step " << i;
    if (i > 0) {
      EXPECT_LT(order[i - 1], order[i]) << "step " << i;
    }
  }
  // The login behaviour is told last, when the account data is stored and every request above has
  // gone out.
  EXPECT_EQ(end, calls.size() - 1);
  EXPECT_EQ(self()->m_cViewChair, 0);
  EXPECT_EQ(self()->m_nPingoVip, 2);
  EXPECT_EQ(0, std::memcmp(self()->m_acLoginExtra, extra, 4));
}

TEST_F(EventHandlerLoginTest, TheLoginFlagsAndExtraBytesAreBounded) {
  struct Case {
    uint8_t first, second;
    int32_t extraCount;
    int vip;
    unsigned char expect[4];
  };
  // The third row sets every bit except the two that count and must give 0. In the first row two
  // bytes are copied and the rest of the field is zeroed.
  const Case kCases[] = {
      {0x80, 0x00, 2, 1, {7, 7, 0, 0}},
      {0x00, 0x02, 0, 2, {0, 0, 0, 0}},
      {0x7F, 0xFD, 4, 0, {7, 7, 7, 7}},
      // A negative count read unsigned is large: the field's 4 bytes.
      {0x00, 0x00, -1, 0, {7, 7, 7, 7}},
  };
  for (const Case& c : kCases) {
    sdk.loginResult.identity.cFirst = c.first;
    sdk.loginResult.identity.cSecond = c.second;
    std::memset(sdk.loginResult.identity.data, 7, sizeof sdk.loginResult.identity.data);
    sdk.loginResult.identity.nLen = c.extraCount;
    self()->m_nPingoVip = 0;
    // A filler that appears in no expected row, so the zeros expected there must have been written
    // by the handler.
    std::memset(self()->m_acLoginExtra, 0xEE, 4);
    handler->OnGameLoginEnd(0);
    EXPECT_EQ(self()->m_nPingoVip, c.vip) << int(c.first) << "/" << int(c.second);
    EXPECT_EQ(0, std::memcmp(self()->m_acLoginExtra, c.expect, 4)) << c.extraCount;
  }
}

TEST_F(EventHandlerLoginTest, AuthenticationStartsTheSdkLoginWithZeroedValues) {
  // Non-zero values go in first, so the zeros read back after AuthSuccess show that it resets them
  // before the SDK login is called.
  facade->setPlatformForLogin(5);
  facade->setAccountTypeForLogin(4);
  facade->setSimulator(1);
  facade->setAppId("app");
  handler->OnAuthUin(4242);
  const std::string ticket(40, 't');
  handler->OnAuthTicket(ticket.data(), static_cast<int>(ticket.size()));
  handler->OnAuthString("key-text", 8);
  handler->AuthSuccess();
  EXPECT_EQ(facade->getPlatformForLogin(), 0);
  EXPECT_EQ(facade->getAccountTypeForLogin(), 0);
  EXPECT_EQ(facade->getSimulator(), 0);
  EXPECT_EQ(calls, (Calls{"LoginWithGameUin(app,0,0,4242," + ticket + ",key-text,-1)"}));

  calls.clear();
  // Makes the recorded SDK call return this code. The login then fails at its start, and a local
  // event with the code and its error text follows the call.
  sdk.log.results["LoginWithGameUin"] = 123050002;
  handler->AuthSuccess();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], "local 4 123050002 0 " + std::string(NOVA::getCSPacketErrorString(123050002)));
}

TEST_F(EventHandlerLoginTest, ATicketTooLongForTheServiceIsRefusedWhole) {
  const std::string fits(512, 'a');
  handler->OnAuthTicket(fits.data(), 512);
  EXPECT_EQ(facade->getLoginTicket(), fits);
  const std::string tooLong(600, 'b');
  handler->OnAuthTicket(tooLong.data(), 600);
  // The long ticket is not cut to size, and the 512 characters stored before it are dropped too,
  // so no stale ticket can be used.
  EXPECT_EQ(facade->getLoginTicket(), "");
  handler->AuthFailure(true, "any");
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventHandlerLoginTest, ServiceCallbacksReachTheirBehaviours) {
  handler->OnResponseDownloadCfgEnd(5, 12, "x.bin", true);
  // The two calls differ only in their first argument, and just one of them may reach the
  // behaviour.
  handler->OnResponseDownloadCfgEnd(0, 12, "x.bin", true);
  handler->OnSceneOnline({{1, 2}, {3, 4}}, 9);
  handler->OnSvrReConnectStart(1);
  handler->OnSvrReConnectEnd(1, true);
  // One object is registered under both the login and the bankrupt-care names, so a single command
  // is noted twice.
  handler->OnNotifyClientCommand(0, nullptr);
  EXPECT_EQ(calls,
            (Calls{"OnDownloadCfgEnd(12,1,x.bin)", "OnSceneOnlineRsp(2)", "tips 17 80 10", "SendReConnectInfoToGame",
                   "room 40018 result 0 len 4", "OnNotifyClientCommand(0)", "OnNotifyClientCommand(0)"}));
  // The bankrupt-care behaviour hears the command without the login behaviour.
  calls.clear();
  // Removes one name only; the same object stays registered under the others and still hears the
  // command once.
  component->remove(NLogic::ILoginEvents::kUnitName);
  handler->OnNotifyClientCommand(3, nullptr);
  EXPECT_EQ(calls, (Calls{"OnNotifyClientCommand(3)"}));
  // With no behaviours at all nothing happens.
  calls.clear();
  component->clear();
  handler->OnGameLoginEnd(1);
  handler->OnFetchSelfInfo(0, "n", 'M', "u");
  handler->OnSvrReConnectStart(0);
  handler->OnSvrReConnectEnd(1, false);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventHandlerLoginTest, TheServerClockNeverRunsBackwards) {
  int32_t local = 1000000;
  NovaServerClock& clock = NovaServerClock::Instance();
  // The lambda reads the variable by reference, so changing local moves the clock without
  // installing it again.
  clock.setLocalClock([&local] { return local; });
  // Ties local 1000000 to server 5000, and both values are saved so that the pair can be found
  // later.
  handler->OnSynSvrTime(0, 5000);
  EXPECT_EQ(calls, (Calls{"saveLastTime(onedayagolcl,1000000)", "saveLastTime(onedayagosvr,5000)"}));
  local += 30;
  EXPECT_EQ(clock.serverNow(), 5030);
  EXPECT_EQ(clock.lastRead(), 1000030);
  local -= 3600 + 30;  // the local clock set back an hour
  // Local time is now 996400, which is 3600 before the synchronisation. The reading stops at the
  // synchronised 5000 instead of falling to 1400.
  EXPECT_EQ(clock.serverNow(), 5000);
  local += 3600;  // caught up again
  EXPECT_EQ(clock.serverNow(), 5000);
  local += 10;
  EXPECT_EQ(clock.serverNow(), 5010);
  // A failed synchronisation changes nothing.
  calls.clear();
  handler->OnSynSvrTime(1, 9);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(clock.serverNow(), 5010);
}

TEST_F(EventHandlerLoginTest, FileOffersAreLeftToTheSdk) {
  // Both flags start as true, so reading false afterwards proves that the handler wrote them.
  bool handled = true;
  bool result = true;
  handler->OnSaveCfgFile(1, "x", 1, "f", &handled, &result);
  EXPECT_FALSE(handled);
  EXPECT_FALSE(result);
  handled = result = true;
  uint8_t digest[16] = {};
  handler->OnLoadCfgFile(1, "f", digest, &handled, &result);
  EXPECT_FALSE(handled);
  EXPECT_FALSE(result);
  char buffer[8];
  int length = 8;
  EXPECT_FALSE(handler->GetAppStatusExtraBuffer(buffer, &length));
}

}  // namespace

namespace {

// A registered handler of plug-in messages and CGI replies.
class PassedOn : public NovaMsgHandler {
public:
  void OnRecvMsg(int result, const NOVA::CMsgHead*, const NOVA::CUnknowMsgPara* msg) override {
    // A failed reply can arrive without a body, so null is noted instead of being dereferenced.
    got.push_back("msg " + std::to_string(result) + " " + (msg ? std::to_string(msg->GetLength()) : "null"));
  }
  void OnCgiRsp(int id, int success, int code, const std::string& body) override {
    got.push_back("cgi " + std::to_string(id) + " " + std::to_string(success) + " " + std::to_string(code) + " " +
                  body);
  }
  void OnCgiRspOfRequest(int id, uint32_t tag, int success, int code, const std::string& body) override {
    got.push_back("tag " + std::to_string(tag));
    // The base version passes the reply on to OnCgiRsp, which is why one reply leaves a "tag"
    // entry and then a "cgi" entry.
    NovaMsgHandler::OnCgiRspOfRequest(id, tag, success, code, body);
  }
  std::vector<std::string> got;
};

TEST_F(EventHandlerLoginTest, PlugInRepliesAndCgiRepliesGoToTheRegistry) {
  PassedOn registered;
  NovaMsgManager::GetInstance()->registerMsgHandler(16033, &registered);
  NovaMsgManager::GetInstance()->registerCgiHandler(77, &registered);
  NOVA::CMsgHead head;
  head.shMsgID = 16033;
  NOVA::CUnknowMsgPara body;
  const char bytes[] = {0, 4, 1, 2};
  ASSERT_EQ(body.Unpack(bytes, 4), 0);
  EXPECT_TRUE(handler->OnTransparentMsgRsp(0, &head, &body));
  EXPECT_TRUE(handler->OnTransparentMsgRsp(123060011, &head, nullptr));
  handler->OnCgiRsp(77, 9, true, 200, "{}");
  // The registry is a singleton holding a pointer to a local object, so it is emptied before that
  // object goes out of scope.
  NovaMsgManager::GetInstance()->clearHandlers();
  EXPECT_EQ(registered.got, (std::vector<std::string>{"msg 0 4", "msg 123060011 null", "tag 9", "cgi 77 1 200 {}"}));
}

}  // namespace

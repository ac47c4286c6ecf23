// The client's road from login to logout over the real stack below the game logic (game
// service, SDK event handler, SDK transactions, connections, HTTP clients) against the four
// loopback peers: the HTTPS login service, the directory, the game and the report server.
// The game logic's side is watched through recording units and the event buses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameLogic/NOVA/EventHandlerFixture.h"
#include "support/HandOverLogin.h"
#include "support/RoadWorld.h"
#include "gen/GameLogic/GameSvrMsgParaBase/GameSvrMsgParaBase.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/Network/CurlHttp/HttpClientsCa.h"
#include "sdk/Transaction/RoomFixture.h"
#include "support/LogCapture.h"
#include "support/OneSceneStore.h"
#include "support/TempDir.h"

namespace {

using eventtest::Calls;

using roadtest::kAccountType;
using roadtest::kPacketKey;
using roadtest::kSessionKey;
using roadtest::kWebKey;
constexpr char kOpenId[] = "ROAD-OPENID-31";
constexpr char kOpenKey[] = "ROAD-OPENKEY-8c1e";
constexpr char kPayToken[] = "ROAD-PAYTOKEN-2b";
using roadtest::RoadWorld;

class ClientRoadTest : public RoadWorld, public eventtest::EventHandlerFixture {
protected:
  ClientRoadTest() : eventtest::EventHandlerFixture(NOVA::NOVAService::GetInstance()), tableType(&calls, kTableType) {
    sdktest::SetHttpClientsCa(RoadWorld::dir.file("ca.pem"));
    NOVA::UserInfo& user = Data()->m_userInfo;
    user.strPingoLoginHost = login.Base();
    user.strNtLoginHost = login.Base();
    user.strPingoProfileHost = login.Base();
    user.strNtProfileHost = login.Base();
    user.bHttps = 1;
    Data()->m_svrConfig.strGameGatewayHost = "gw";
    Data()->m_svrConfig.wGameGatewayPort = 8000;
    // What the launcher's hand-over stores: its two keys, the platform string and id.
    LMFramework::IGameServiceFacade* handOver = facade.get();
    handOver->setLaunchParam1(kOpenId);
    handOver->setLaunchParam2(kOpenKey);
    handOver->setPlatformString("desktop_m_pg");
    handOver->setPlatformId(NovaGameService::kDefaultLobbyChannel);
    facade->setPayToken(kPayToken);
  }

  bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end) {
      Frame(*facade);
      if (done()) return true;
      usleep(1000);
    }
    return done();
  }
  // The login behaviour heard a successful end.
  bool LoginEnded() const {
    return std::any_of(calls.begin(), calls.end(),
                       [](const std::string& c) { return c.rfind("OnLoginEnd(0,", 0) == 0; });
  }

  // The regular files under the run's folder whose bytes hold any of the texts.
  std::vector<std::string> FilesHolding(const std::vector<std::string>& texts) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RoadWorld::dir.path())) {
      if (!entry.is_regular_file()) continue;
      const std::string bytes = lmtest::ReadFile(entry.path().string());
      for (const std::string& text : texts) {
        if (bytes.find(text) != std::string::npos) {
          found.push_back(entry.path().string());
          break;
        }
      }
    }
    return found;
  }

  static constexpr int kTableType = 2;
  lmtest::OneSceneStore oneScene{9, 1};
  eventtest::TypeRecorder tableType;
};

TEST_F(ClientRoadTest, FromLoginToLogoutAgainstTheLoopbackServers) {
  // Login with a token: the safe login over HTTPS, then the directory server. The directory
  // answers every recommendation request, the lock query after the login among them.
  directory.SetReply(6100, roomtest::RecommendPara(roomtest::Recommend(), nettest::kGameId));
  // The launcher's keys go to the token login, started by the login behaviour as the login
  // scene starts it (the recording units hear its end).
  NLogic::CBehaviorLogin start;
  ASSERT_EQ(logintest::StartHandOverLogin(start), 0);
  ASSERT_TRUE(RunUntil([&] { return LoginEnded(); })) << ::testing::PrintToString(calls);
  ASSERT_FALSE(login.LoginTexts().empty());
  EXPECT_EQ(peers::FormField(login.LoginTexts().back(), "a1"), kOpenId);
  EXPECT_EQ(peers::FormField(login.LoginTexts().back(), "a2"), kOpenKey);
  EXPECT_EQ(Data()->m_loginResult.nAccountType, 4);
  EXPECT_EQ(
      std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("OnLoginEnd(", 0) == 0; }),
      1);
  ASSERT_TRUE(RunUntil([&] { return directory.CountOf(14700) >= 1 && directory.CountOf(10401) >= 1; }));
  EXPECT_EQ(Data()->m_userInfo.nLoginStage, 3);
  EXPECT_EQ(Data()->m_loginResult.dwUin, 5150u);

  // Quick entry: the recommendation, the gateway, the route booking and the room login.
  const size_t recommendsBefore = directory.CountOf(6100);
  peers::CGamePeer::LoginAnswer answer;
  answer.dialogId = 0x5678;
  answer.tableId = 7;
  gamePeer.AnswerRoomEntry(answer);
  calls.clear();
  const std::string transparent = "tp";
  ASSERT_EQ(facade->EnterRoomByQuick(9, 3, 0, nullptr, transparent.data(), static_cast<int>(transparent.size()), -1),
            0);
  ASSERT_TRUE(RunUntil([&] { return Saw("SendReConnectInfoToGame"); })) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls, (Calls{"local 100005 0 0 ", "initInner", "local 100417 0 0 ", "room 40169 result 0 len 15848",
                          "room 40005 result 0 len 40", "room 40022 result 0 len 12", "SendReConnectInfoToGame",
                          "room 40018 result 0 len 4"}));
  EXPECT_EQ(directory.CountOf(6100), recommendsBefore + 1);
  EXPECT_GE(gamePeer.CountOf(7601), 1u);
  EXPECT_EQ(gamePeer.CountOf(15801), 1u);
  EXPECT_EQ(handler->myself().nTableID, 7);
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 4);

  // A table message out as 15813, and the game data 15815 back to the logic.
  const char body[] = {0x11, 0x22, 0x33, 0x44};
  ASSERT_EQ(facade->SendGameMsg(kTableType, body, sizeof body), 0);
  ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(15813) == 1; }));
  for (const peers::PeerPacket& p : gamePeer.Requests()) {
    if (p.msgId == 15813) {
      EXPECT_NE(p.para.find(std::string(body, sizeof body)), std::string::npos);
    }
  }
  calls.clear();
  const std::string data = std::string("\0\0\0\x01", 4) + std::string("\0\0\0\x02\0\0\0\x01\x2a", 9);
  gamePeer.Push(15815, gamebytes::Be16(data.size() + 4) + gamebytes::Be16(data.size()) + data);
  ASSERT_TRUE(RunUntil([&] { return Saw("local table 2"); })) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls, (Calls{"game 2 byte 42", "local table 2"}));

  // Logout: the game server and the directory server hear of it and both links close.
  ASSERT_EQ(facade->Logout(), 0);
  ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(15802) == 1 && directory.CountOf(14701) == 1; }));
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 1);
  EXPECT_EQ(Data()->m_userInfo.nLoginStage, 1);
  EXPECT_FALSE(Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->IsConnected());
  EXPECT_FALSE(Net()->GetSvrConnect(NOVA::SVR_KIND_HERON)->IsConnected());

  // The run's monitor records go to the report server once the report interval passed.
  clock.advance(Data()->m_dataReport.dwReportInterval + 1);
  EXPECT_TRUE(RunUntil([&] { return report.CountOf(23801) >= 1; }));

  // No secret of the run reached the log, nor the account's open id or pf key in the clear.
  const std::string log = capture.allText();
  for (const char* secret : {kSessionKey, kPacketKey, kWebKey, kOpenKey, kPayToken, kOpenId}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }

  // Every file the run left that holds the account (its open id or its uin) is the user's
  // alone.
  const std::vector<std::string> accountFiles = FilesHolding({kOpenId, "5150", std::string("\x1e\x14\0\0", 4)});
  EXPECT_FALSE(accountFiles.empty()) << "the run keeps the account somewhere";
  for (const std::string& file : accountFiles) EXPECT_EQ(0600, lmtest::PermissionBits(file)) << file;
}

}  // namespace

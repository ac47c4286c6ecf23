// The network-state unit on the handler's road: the SDK's reconnect callbacks reach it through
// the event handler, the tips dialog shows for the directory and the game server, and the game
// logic hears once, through the message channel, that the game server is back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "GameLogic/Logic/BehaviorNetworkState.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/EventHandlerFixture.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"

namespace {

using eventtest::Calls;
using NLogic::CBehaviorNetworkState;

// Every unit manager's common set builds the unit under its name.
TEST(NetworkStateUnit, TheUnitNameMakesTheBehaviour) {
  std::unique_ptr<LMFramework::CLogicUnit> unit(NLogic::MakeLogicUnit(CBehaviorNetworkState::kUnitName));
  EXPECT_NE(dynamic_cast<CBehaviorNetworkState*>(unit.get()), nullptr);
}

class NetworkStateTest : public ::testing::Test, public eventtest::EventHandlerFixture {
protected:
  // Room events that reached "lm_GameLogic" with the reconnect kind they carry.
  std::vector<int32_t> ReconnectKinds() const {
    std::vector<int32_t> kinds;
    for (const LMNOVAOtherMsgParam& other : channelRecorder.others) {
      if (other.m_nCmd != 40018) continue;
      EXPECT_EQ(other.m_nDataLen, 4);
      EXPECT_EQ(other.m_nResult, 0);
      int32_t kind = 0;
      std::memcpy(&kind, other.m_szData, sizeof kind);
      kinds.push_back(kind);
    }
    return kinds;
  }
};

TEST_F(NetworkStateTest, AReconnectStartShowsTheTipsForTheDirectoryAndTheGameServerOnly) {
  struct Case {
    int svrKind;
    Calls expected;
  };
  const Case kCases[] = {
      {0, {"tips 17 80 10"}}, {1, {"tips 17 80 10"}}, {2, {}}, {3, {}}, {-1, {}},
  };
  for (const Case& c : kCases) {
    calls.clear();
    handler->OnSvrReConnectStart(c.svrKind);
    EXPECT_EQ(calls, c.expected) << c.svrKind;
  }
  EXPECT_TRUE(ReconnectKinds().empty());
}

TEST_F(NetworkStateTest, AFailedReconnectShowsTheTipsOfItsServer) {
  struct Case {
    int svrKind;
    Calls expected;
    bool shown;
  };
  // The directory server's failure repeats the dialog of the start; the game server's has its own.
  const Case kCases[] = {
      {0, {"tips 17 80 10"}, true},
      {1, {"tips 18 147 10"}, true},
      {2, {}, false},
      {9, {}, false},
  };
  for (const Case& c : kCases) {
    calls.clear();
    EXPECT_EQ(networkState.OnSvrReConnectEnd(c.svrKind, false), c.shown) << c.svrKind;
    EXPECT_EQ(calls, c.expected) << c.svrKind;
    calls.clear();
    handler->OnSvrReConnectEnd(c.svrKind, false);
    EXPECT_EQ(calls, c.expected) << c.svrKind;
  }
  EXPECT_TRUE(ReconnectKinds().empty());
  EXPECT_EQ(networkState.getLastReconnectKind(), 0);
}

TEST_F(NetworkStateTest, TheDirectoryServerBackClearsTheReconnectFlagAndTheAwayState) {
  struct Case {
    int32_t dirSvrState;
    int32_t expectedState;
  };
  // Only the away state 1 is cleared; another value is not the directory connection's.
  const Case kCases[] = {{1, 0}, {0, 0}, {2, 2}};
  for (const Case& c : kCases) {
    networkState.setDirectoryState(true, c.dirSvrState);
    calls.clear();
    handler->OnSvrReConnectEnd(0, true);
    EXPECT_FALSE(networkState.isReconnecting()) << c.dirSvrState;
    EXPECT_EQ(networkState.getDirSvrState(), c.expectedState) << c.dirSvrState;
    EXPECT_TRUE(calls.empty()) << c.dirSvrState;
  }
  EXPECT_EQ(networkState.getLastReconnectKind(), 0);
}

TEST_F(NetworkStateTest, TheGameServerBackIsToldToTheGameLogicOnceUntilReset) {
  handler->OnSvrReConnectEnd(1, true);
  EXPECT_EQ(calls, (Calls{"SendReConnectInfoToGame", "room 40018 result 0 len 4"}));
  EXPECT_EQ(ReconnectKinds(), (std::vector<int32_t>{3}));
  EXPECT_EQ(networkState.getLastReconnectKind(), 3);

  // A second return, and the fresh room entry's call, send nothing more.
  handler->OnSvrReConnectEnd(1, true);
  networkState.SendReConnectInfoToGame();
  EXPECT_EQ(ReconnectKinds(), (std::vector<int32_t>{3}));

  networkState.reset();
  EXPECT_EQ(networkState.getLastReconnectKind(), 0);
  handler->OnSvrReConnectEnd(1, true);
  EXPECT_EQ(ReconnectKinds(), (std::vector<int32_t>{3, 3}));
}

// The SDK ends a room reconnection with the network status of the game server, never with a
// reconnect end of kind 1: that status is what shows the failure's dialog or tells the return.
TEST_F(NetworkStateTest, TheRoomReconnectionsLinkStatusEndsTheGameServersReconnect) {
  struct Case {
    bool linkUp;
    Calls expected;
    std::vector<int32_t> kinds;
  };
  const Case kCases[] = {
      {false, {"tips 18 147 10"}, {}},
      {true, {"SendReConnectInfoToGame", "room 40018 result 0 len 4"}, {3}},
  };
  for (const Case& c : kCases) {
    calls.clear();
    channelRecorder.others.clear();
    networkState.reset();
    NOVA::INovaComEventHandler* sdkSide = handler;
    sdkSide->OnNetworkStatus(1, c.linkUp);
    EXPECT_EQ(calls, c.expected) << c.linkUp;
    EXPECT_EQ(ReconnectKinds(), c.kinds) << c.linkUp;
  }
}

TEST_F(NetworkStateTest, TheGameServerBackWaitsInTheChannelWhileTheTableHoldsMessages) {
  LMNOVAFacade::LMNOVAMsgChannel* channel = facade->getMsgChannel();
  ASSERT_NE(channel, nullptr);
  channel->PauseGameMsgFire("test");
  handler->OnSvrReConnectEnd(1, true);
  EXPECT_TRUE(ReconnectKinds().empty());
  channel->ContinueGameMsgFire("test", 0);
  channel->FireCacheGameMsg();
  EXPECT_EQ(ReconnectKinds(), (std::vector<int32_t>{3}));
}

TEST_F(NetworkStateTest, ReportServerCallbacksChangeNothing) {
  networkState.setDirectoryState(true, 1);
  handler->OnSvrReConnectStart(2);
  EXPECT_FALSE(networkState.OnSvrReConnectEnd(2, true));
  handler->OnSvrReConnectEnd(2, false);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(networkState.isReconnecting());
  EXPECT_EQ(networkState.getDirSvrState(), 1);
  EXPECT_EQ(networkState.getLastReconnectKind(), 0);

  networkState.reset();
  EXPECT_FALSE(networkState.isReconnecting());
  EXPECT_EQ(networkState.getDirSvrState(), 0);
}

// Without a game service there is no channel: the return is still noted once, and nothing breaks.
TEST(NetworkStateWithoutService, TheGameServerBackNeedsNoChannel) {
  CBehaviorNetworkState unit;
  EXPECT_FALSE(unit.OnSvrReConnectEnd(1, true));
  EXPECT_EQ(unit.getLastReconnectKind(), 3);
  EXPECT_TRUE(unit.OnSvrReConnectEnd(1, false));
}

}  // namespace

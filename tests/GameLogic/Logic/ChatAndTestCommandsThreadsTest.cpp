// Table chat and the developer test commands over the real road: the player seated at the
// loopback game server's table, the table's units current; what the chat presses, the send gate
// and the test panel send reaches the game peer byte for byte, and a chat notice the peer pushes
// reaches the chat panels, as do the table's openings and closings of its chat (the room's base
// information, the own stand-up).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/BehaviorChat.h"
#include "GameLogic/Logic/BehaviorTest.h"
#include "framework/Event/LMEventManager.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "peers/PackedPara.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/GameScript.h"
#include "support/LobbyWorld.h"
#include "ChatSamples.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using NLogic::CBehaviorChat;
using NLogic::CBehaviorTest;

constexpr uint16_t kTalkMsgId = 15821;
constexpr uint16_t kTableChatNoticeId = 15822;
constexpr int kClassicScene = 1000;  // the scene of the classic play mode (0) in this world
constexpr uint16_t kStandUpId = 15804;
constexpr uint16_t kRoomEventId = 15809;
constexpr int kStandUpEvent = 4;  // a room event: a player stood up

// A chat request as the game peer received it: "<type> <id> <target> <table> <data>".
std::string TalkText(const lobbytest::SentRequest& sent) {
  auto talk = std::make_unique<NOVAPARA::CRequestTalkOnTableRZ>();
  if (sent.para.size() < 2 || talk->Unpack(sent.para.data(), static_cast<int16_t>(sent.para.size())) != 0 ||
      talk->nMsgLen < 0)
    return "<not a chat request>";
  return std::to_string(talk->wTalkParam1) + " " + std::to_string(talk->wTalkParam2) + " " +
         std::to_string(talk->dwTalkParam3) + " " + std::to_string(talk->nTableID) + " " +
         std::string(talk->szMsg, static_cast<size_t>(talk->nMsgLen));
}

class TableAtPeerTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    savedInterval = LMCommonInfoManager::getInstance()->m_nChatMsgSendInterval;
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(EnterTable(kClassicScene, 5000));
    // The table's units of the classic mode become current, as the table scene makes them.
    LMDataManager* store = LMDataManager::GetInstancePtr();
    LMOneSceneData scene;
    scene.unSceneID = kClassicScene;
    scene.nPlayMode = 0;
    store->getOuterGameData()->m_vecSceneData = {scene};
    store->getInGameUserData()->setSceneID(kClassicScene);
    logic->initInner();
    chat = Unit<CBehaviorChat>();
    test = Unit<CBehaviorTest>();
    ASSERT_NE(chat, nullptr) << "the table's chat unit";
    ASSERT_NE(test, nullptr) << "the test panel's unit";
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_uUin = chatsamples::kOwnUin;
  }
  void TearDown() override {
    LMCommonInfoManager::getInstance()->m_nChatMsgSendInterval = savedInterval;
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData.clear();
    LMDataManager::GetInstancePtr()->getInGameUserData()->Reset();
    LobbyWorld::TearDown();
  }
  // A window event to the game logic, as the chat panel sends it.
  static void Press(int id, LMFramework::LMEventParam* param) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(9, id, param, events->GetHandlerByName(LM_ID_GAME_LOGIC), LMFramework::LMEventHandle());
  }
  std::vector<std::string> Talks() {
    std::vector<std::string> out;
    for (const lobbytest::SentRequest& sent : Sent(kTalkMsgId)) out.push_back(TalkText(sent));
    return out;
  }
  bool TalksReach(size_t count) {
    return RunUntil([&] { return Sent(kTalkMsgId).size() >= count; });
  }
  // The table commands of that type the game peer received, each as its command bytes.
  std::vector<std::string> Commands(int32_t type) {
    std::vector<std::string> out;
    for (const peers::PeerPacket& request : gamePeer.Requests()) {
      if (request.msgId != peers::CGamePeer::kPlayId) continue;
      const std::string data = peers::CGamePeer::PlayData(request);
      GameSvr::TableCmd cmd;
      uint32_t used = 0;
      if (data.empty() || cmd.unpack(data.data(), static_cast<uint32_t>(data.size()), &used, 0) != 0) continue;
      if (cmd.iMsgType == type) out.push_back(data);
    }
    return out;
  }

  CBehaviorChat* chat = nullptr;
  CBehaviorTest* test = nullptr;
  int32_t savedInterval = 1;
};

TEST_F(TableAtPeerTest, ChatPressesReachTheGameServerByteForByte) {
  std::vector<std::string> expected;
  for (const chatsamples::SentChat& c : chatsamples::PressEveryKind(Press))
    expected.push_back(std::to_string(c.type) + " " + std::to_string(c.id) + " 0 7 " + c.data);
  ASSERT_TRUE(TalksReach(expected.size()));
  Frames(20);
  EXPECT_EQ(Talks(), expected) << "the table's id 7, no target";
  for (const lobbytest::SentRequest& sent : Sent(kTalkMsgId)) EXPECT_EQ(sent.service, 3);
}

TEST_F(TableAtPeerTest, InteractionsPassTheGateOncePerIntervalOnTheSettableClock) {
  LMCommonInfoManager::getInstance()->m_nChatMsgSendInterval = 3000;
  struct Step {
    const char* what;
    int64_t advanceMs;  // the clock moves by this before the request
    bool sent;
  };
  const Step kSteps[] = {
      {"the first passes", 0, true},
      {"within the interval dropped", 2999, false},
      {"counted from the last that passed", 1, true},
      {"again within it", 1000, false},
  };
  size_t sent = 0;
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.what);
    clock.advance(s.advanceMs);
    chat->ReqSendChat(5, CBehaviorChat::kChatInteraction, 10002);
    sent += s.sent ? 1 : 0;
    ASSERT_TRUE(TalksReach(sent));
    Frames(10);
    EXPECT_EQ(Sent(kTalkMsgId).size(), sent);
  }
  EXPECT_EQ(Talks().back(), "8 5 10002 7 ");
}

TEST_F(TableAtPeerTest, AChatNoticeFromTheGameServerReachesThePanelsCopiedByLength) {
  chatsamples::NoticeTap tap;
  const auto notice = chatsamples::Notice();
  Push(kTableChatNoticeId, *notice);
  ASSERT_TRUE(RunUntil([&] { return !tap.heard.empty(); }));
  Frames(10);
  ASSERT_EQ(tap.heard.size(), 1u);
  chatsamples::ExpectNoticeHeard(tap.heard[0]);
}

TEST_F(TableAtPeerTest, TestPanelCommandsReachTheGameServer) {
  EXPECT_EQ(test->reqDebugWithAI(true), 0);
  EXPECT_EQ(test->reqDebugWithAI(false), 0);
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorTest::kDebugWithAIMsgId).size() >= 2; }));
  const auto ai = Sent(CBehaviorTest::kDebugWithAIMsgId);
  ASSERT_EQ(ai.size(), 2u);
  for (const auto& sent : ai) {
    EXPECT_EQ(sent.service, CBehaviorTest::kGameService);
    EXPECT_EQ(sent.timeoutMs, CBehaviorTest::kTimeoutMs);
  }
  // The body after its 2-byte length: the switch as one byte.
  EXPECT_EQ(ai[0].para.substr(2), std::string(1, '\x01'));
  EXPECT_EQ(ai[1].para.substr(2), std::string(1, '\x00'));

  // The order chair, three multiples and three scores, big-endian: 25 bytes after the head.
  EXPECT_EQ(test->sendDebugScores(2, {1, 2, 3, 4}, {-10, 256, 0x7FFFFFFF}), 0);
  EXPECT_EQ(test->sendFirstGive(1), 0);
  ASSERT_TRUE(RunUntil([&] {
    return !Commands(CBehaviorTest::kMsgTestValues).empty() && !Commands(CBehaviorTest::kMsgFirstGive).empty();
  }));
  const std::string values = Commands(CBehaviorTest::kMsgTestValues).at(0);
  const std::string golden = std::string("\x02", 1) + std::string("\0\0\0\x01\0\0\0\x02\0\0\0\x03", 12) +
                             std::string("\xFF\xFF\xFF\xF6\0\0\x01\0\x7F\xFF\xFF\xFF", 12);
  ASSERT_GE(values.size(), 25u);
  EXPECT_EQ(values.substr(values.size() - 25), golden);
  const std::string first = Commands(CBehaviorTest::kMsgFirstGive).at(0);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), '\x01') << "the switch as the command's one byte";
}

// The chat panel hears from the table when the chat opens and closes, whatever carried it from
// the game server: the room's base information (a table message as game data) opens it; the
// own stand-up closes it, as the stand-up's answer and as the room's event about the local
// player. Another player's stand-up and a refused stand-up leave the chat as it is.
TEST_F(TableAtPeerTest, TheTablesOpeningAndTheOwnStandUpReachTheChatPanel) {
  // The own seat's player id as the room login gave it (the table's units, made after the entry
  // here, start from empty seats).
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_iPlayerID = gamescript::kOwnId;
  auto standUpAnswer = [&](uint32_t result) {
    auto answer = std::make_unique<GameSvr::CResponseStandUpRZPara>();
    answer->dwResultID = result;
    gamePeer.SetReply(kStandUpId, peers::PackedPara(*answer));
    const size_t before = Sent(kStandUpId).size();
    ASSERT_EQ(facade->RequestStandUp(), 0);
    ASSERT_TRUE(RunUntil([&] { return Sent(kStandUpId).size() == before + 1; }));
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    bool standUp;            // settled once the table's units announce a player's exit
    std::vector<int> heard;  // the chat notices to "lm_mainUI", all of type 5
  };
  const Case kCases[] = {
      {"the base information",
       [&] { PushRaw(peers::CGamePeer::kGameDataId, peers::tablemsg::GameData(peers::tablemsg::BaseInfo())); },
       false,
       {LM_EV_CHAT_UI_SVR_ENTER_TABLE}},
      {"another player's stand-up",
       [&] {
         PushRaw(kRoomEventId, peers::tablemsg::RoomEvent(kStandUpEvent, gamescript::kOwnId + 1, gamescript::kTable,
                                                          classichand::kOwnChair));
       },
       true,
       {}},
      {"a refused stand-up", [&] { standUpAnswer(3); }, true, {}},
      {"the own stand-up's answer", [&] { standUpAnswer(0); }, true, {LM_EV_CHAT_UI_SVR_EXIT_TABLE}},
      {"the own stand-up as a room event",
       [&] {
         PushRaw(kRoomEventId, peers::tablemsg::RoomEvent(kStandUpEvent, gamescript::kOwnId, gamescript::kTable,
                                                          classichand::kOwnChair));
       },
       true,
       {LM_EV_CHAT_UI_SVR_EXIT_TABLE}},
  };
  local.listen({LM_EV_LGE_USER_EXIT});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const size_t before = mainUi.events.size();
    const size_t exits = local.Heard(LM_EV_LGE_USER_EXIT).size();
    const size_t openings = mainUi.Heard(LM_EV_CHAT_UI_SVR_ENTER_TABLE).size();
    c.act();
    ASSERT_TRUE(RunUntil([&] {
      return c.standUp ? local.Heard(LM_EV_LGE_USER_EXIT).size() > exits
                       : mainUi.Heard(LM_EV_CHAT_UI_SVR_ENTER_TABLE).size() > openings;
    }));
    Frames(10);
    std::vector<int> heard;
    for (size_t i = before; i < mainUi.events.size(); ++i) {
      const lobbytest::HeardEvent& e = mainUi.events[i];
      if (e.id != LM_EV_CHAT_UI_SVR_ENTER_TABLE && e.id != LM_EV_CHAT_UI_SVR_EXIT_TABLE) continue;
      EXPECT_EQ(e.type, 5) << e.id;
      heard.push_back(e.id);
    }
    EXPECT_EQ(heard, c.heard);
  }
}

}  // namespace

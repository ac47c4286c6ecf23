// A whole classic game on the client's real road — game service, SDK event handler, SDK
// transactions, connections and codecs — against the scripted game peer, with the real game
// logic and the table kit's UI stand-in playing the table UI's part. The peer plays the
// server side of the same hand as the logic-level classic game: what the client sends must
// decode to the same table commands, and the data store must end in the same state.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorMessageHold.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "RoadWorld.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "platform/ComponentManager.h"
#include "sdk/Transaction/GameSvrTransaction/ReconnectRoomTransaction.h"
#include "sdk/NOVAService/NOVAService.h"
#include "support/ClassicHand.h"
#include "support/ReplayScript.h"
#include "support/SeededGame.h"
#include "support/TableKit.h"
#include "GameLogic/Logic/GiveTestSupport.h"

namespace {

namespace hand = classichand;
using peers::CGamePeer;
using peers::PeerPacket;
using Calls = std::vector<std::string>;

constexpr uint32_t kOwnUin = 10001;
constexpr int32_t kOwnId = 101;
constexpr int16_t kTable = 7;
constexpr uint32_t kScene = 9;
// Frames per wait; a wait that needs more has failed. The first room entry of a run waits for
// the name cache's thread over about a thousand frames.
constexpr int kMaxFrames = 100000;

// A game-server message's para as its class packs it, the 2-byte length included.
template <class M>
std::string ParaOf(M& message) {
  std::vector<char> buffer(32767);
  int16_t length = static_cast<int16_t>(buffer.size());
  if (message.Pack(buffer.data(), length) != 0) return std::string();
  return std::string(buffer.data(), static_cast<size_t>(length));
}

// A table message as game data (15815), alone or as a wrapper carries it.
std::string GameData(const GameSvr::TableMsg& msg) { return CGamePeer::GameDataPara(hand::Packed(msg)); }
std::string Carried(const GameSvr::TableMsg& msg) { return CGamePeer::Carried(CGamePeer::kGameDataId, GameData(msg)); }

// The table command a play request carries, or none.
std::unique_ptr<GameSvr::TableCmd> CommandOf(const PeerPacket& request) {
  const std::string data = CGamePeer::PlayData(request);
  auto cmd = std::make_unique<GameSvr::TableCmd>();
  uint32_t used = 0;
  if (data.empty() || cmd->unpack(data.data(), static_cast<uint32_t>(data.size()), &used, 0) != 0) return nullptr;
  return cmd;
}
std::function<bool(const PeerPacket&)> PlayOf(int32_t type) {
  return [type](const PeerPacket& request) {
    const auto cmd = CommandOf(request);
    return cmd && cmd->iMsgType == type;
  };
}
std::function<bool(const PeerPacket&)> RequestOf(uint16_t msgId) {
  return [msgId](const PeerPacket& request) { return request.msgId == msgId; };
}

void PlayerInfo(GameSvr::GameSvrTLV& tlv, int32_t id, uint32_t uin, int16_t chair) {
  tlv.nType = 10001;
  GameSvr::GameSvrTlvPlayerInfo& value = tlv.stValue.stPlayerInfo;
  value.iPlayerID = id;
  value.dwUin = uin;
  value.nPlayerStatus = 2;
  value.nTableID = kTable;
  value.nSeatID = chair;
}

// The sit-down answer: seated at the table and chair, the two others listed.
std::string SitDownReply() {
  auto reply = std::make_unique<GameSvr::CResponseSitDownRZPara>();
  reply->dwResultID = 0;
  reply->nValue2 = kTable;
  reply->nValue3 = hand::kOwnChair;
  reply->nTLVNum = 2;
  PlayerInfo(reply->astTLV[0], kOwnId + 1, kOwnUin + 1, hand::kRightChair);
  PlayerInfo(reply->astTLV[1], kOwnId + 2, kOwnUin + 2, hand::kLeftChair);
  return ParaOf(*reply);
}

std::string ReadyReply() {
  auto reply = std::make_unique<GameSvr::CResponseReadyRZPara>();
  reply->dwResultID = 0;
  return ParaOf(*reply);
}

// A room-event notification (15809) of one event of the table.
std::string RoomEvent(int32_t eventId) {
  auto notice = std::make_unique<GameSvr::CNotifyGameEvent2ClientRZPara>();
  notice->nEventNum = 1;
  notice->astEvent[0].iEventID = eventId;
  notice->astEvent[0].iPlayerID = kOwnId;
  notice->astEvent[0].nTableID = kTable;
  notice->astEvent[0].nSeatID = hand::kOwnChair;
  notice->astEvent[0].nOtherInfoNum = 0;
  return ParaOf(*notice);
}

// The server information after a reconnect (15806, type 2): the two others playing, and the
// replay messages stored in the order that the handler delivers as given (it takes the second
// and third before the first, the rest after the room's reconnect notice).
std::string ReplayInfo(const std::vector<GameSvr::TableMsg>& replay) {
  auto reply = std::make_unique<GameSvr::CResponseSvrInfoRZPara>();
  reply->dwResultID = 0;
  reply->nInfoType = 2;
  PlayerInfo(reply->astTLV[0], kOwnId + 1, kOwnUin + 1, hand::kRightChair);
  PlayerInfo(reply->astTLV[1], kOwnId + 2, kOwnUin + 2, hand::kLeftChair);
  reply->astTLV[0].stValue.stPlayerInfo.nPlayerStatus = 3;
  reply->astTLV[1].stValue.stPlayerInfo.nPlayerStatus = 3;
  std::vector<size_t> order;
  for (size_t i = 0; i < replay.size(); ++i) order.push_back(i);
  if (replay.size() >= 3) order = {2, 0, 1};
  for (size_t i = 3; i < replay.size(); ++i) order.push_back(i);
  int16_t count = 2;
  for (size_t i : order) {
    const std::string bytes = hand::Packed(replay[i]);
    GameSvr::GameSvrTLV& tlv = reply->astTLV[count++];
    tlv.nType = 10008;
    tlv.stValue.stTlv10008.nMsgLen = static_cast<int16_t>(bytes.size());
    std::memcpy(tlv.stValue.stTlv10008.szMsg, bytes.data(),
                std::min(bytes.size(), sizeof tlv.stValue.stTlv10008.szMsg));
  }
  reply->nTLVNum = count;
  return ParaOf(*reply);
}

// The table as the server holds it after the first play and the two passes: the local
// player (chair 1, landlord, doubling refused) is on turn with the nines, the fours and the
// sevens; every seat's multiple is 2.
replayscript::TableState AfterFirstPlay() {
  replayscript::TableState s;
  s.myChair = hand::kOwnChair;
  s.section = 7;
  s.onTurnChair = hand::kOwnChair;
  s.lastChair = hand::kRightChair;
  s.thisChair = hand::kLeftChair;
  s.thisGiveChair = hand::kOwnChair;
  s.lordChair = hand::kOwnChair;
  s.order = {0, 1, 0};
  s.multiType = {0, 3, 0};
  replayscript::Codes own = hand::kNinesAndFours;
  own.insert(own.end(), hand::kSevens.begin(), hand::kSevens.end());
  s.hands[hand::kOwnChair] = own;
  s.hands[hand::kRightChair] = hand::OthersHand(hand::kRightChair);
  s.hands[hand::kLeftChair] = hand::OthersHand(hand::kLeftChair);
  s.multi = {2, 2, 2};
  s.bottom = hand::kSevens;
  s.plays[hand::kOwnChair] = {hand::kStraight};
  return s;
}

// The server side of the classic hand, one step per request of the client; beforeCall goes
// out between the deal's end and the call turn.
std::vector<CGamePeer::ScriptStep> ClassicScript(const std::vector<CGamePeer::Out>& beforeCall = {}) {
  using P = CGamePeer;
  const auto& plays = hand::Plays();
  std::vector<P::ScriptStep> steps;
  steps.push_back({"sit-down",
                   RequestOf(15803),
                   {P::ReplyOut(SitDownReply()), P::PushOut(P::kGameDataId, GameData(hand::BaseInfo()))}});
  steps.push_back({"ready",
                   RequestOf(15810),
                   {P::ReplyOut(ReadyReply()), P::WrapperOut({Carried(hand::GameStart()), Carried(hand::Deal())})}});
  std::vector<P::Out> dealt = beforeCall;
  dealt.push_back(P::PushOut(P::kGameDataId, GameData(hand::CallTurn())));
  steps.push_back({"dealt", PlayOf(1002), dealt});
  steps.push_back(
      {"called",
       PlayOf(6),
       {P::WrapperOut({Carried(hand::LordResult()), Carried(hand::Bottom()), Carried(hand::OfferDoubling())})}});
  steps.push_back({"no doubling",
                   PlayOf(11),
                   {P::WrapperOut({Carried(hand::RefusedDoubling()), Carried(hand::MultiSync(2)),
                                   Carried(hand::FirstPlayOwn())})}});
  for (size_t i = 0; i + 1 < plays.size(); ++i) {
    const hand::Play& p = plays[i];
    steps.push_back({"play " + std::to_string(i + 1),
                     PlayOf(4),
                     {P::WrapperOut({Carried(hand::Notice(hand::kOwnChair, hand::kRightChair, p.codes, p.type, p.max)),
                                     Carried(hand::Pass(hand::kRightChair, hand::kLeftChair)),
                                     Carried(hand::Pass(hand::kLeftChair, hand::kOwnChair))})}});
  }
  const hand::Play& last = plays.back();
  steps.push_back({"last play",
                   PlayOf(4),
                   {P::PushOut(P::kGameDataId, GameData(hand::Notice(hand::kOwnChair, hand::kRightChair, last.codes,
                                                                     last.type, last.max))),
                    P::PushOut(P::kGameDataId, GameData(hand::MultiSync(4))),
                    P::PushOut(P::kGameDataId, GameData(hand::Result())), P::PushOut(15809, RoomEvent(6))}});
  steps.push_back({"trust off", PlayOf(8), {}});
  return steps;
}

// The values of the room's reconnect notices (40018) as the game logic hears them.
class ReconnectValues : public IEventHandler {
public:
  ReconnectValues() { subscribeEvent(40018, this, &ReconnectValues::onNotice); }
  std::vector<int32_t> values;

private:
  void onNotice(int, LMFramework::LMEventParam* param) {
    const auto* notice = dynamic_cast<LMNOVAOtherMsgParam*>(param);
    int32_t value = -1;
    if (notice != nullptr && notice->m_nDataLen >= 4) std::memcpy(&value, notice->m_szData, sizeof value);
    values.push_back(value);
  }
};

class ClassicGameWireTest : public roadtest::RoadWorld {
protected:
  ClassicGameWireTest() {
    NovaEventHandler::Install();
    NovaGameService::SetLoginObjectMaker([]() -> Keygate::IKeygate* { return nullptr; });
    facade = std::make_unique<NovaGameService>(NOVA::NOVAService::GetInstance());
    facade->init();
    // Logged in to the directory with the packet key; the room entry comes next.
    Data()->m_userInfo.strKey = roadtest::kPacketKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_loginResult.dwUin = kOwnUin;
    Data()->m_userInfo.nLoginStage = 3;
    Data()->m_userInfo.nRoomStatus = 1;
    Data()->m_svrConfig.strGameGatewayHost = "gw";
    Data()->m_svrConfig.wGameGatewayPort = 8000;
    Net()->Init();
    Net()->GetSvrConnect(NOVA::SVR_KIND_HERON)->RefreshCipherKey();
    Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->RefreshCipherKey();

    LMDataManager* s = store();
    s->getInGameUserData()->Reset();
    s->getInGameUserData()->setSceneID(static_cast<int>(kScene));
    LMOneSceneData scene;
    scene.unSceneID = kScene;
    scene.nPlayMode = 0;
    s->getOuterGameData()->m_vecSceneData = {scene};
    s->getOuterGameData()->m_bWinRoundRankDirty = false;
    s->m_bIsLogicInGame = false;
    s->getInGameUserData()->m_TriggerPresentBeans = 1000;
    s->getInGameUserData()->setMultiType(0);
    s->getRoundData()->Reset();
    s->getRoundData()->setIsPlaying(false);
    s->getCardManager()->Reset();
    for (int8_t v = 0; v < 3; ++v) s->GetPlayerDataByViewChair(v)->Reset(false);

    ui.enableResponder();
    logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    if (logic != nullptr) {
      logic->setId(NLogic::CGameLogicComponent::kHandlerName);
      logic->createOuterUnitManager();
    }
    gamePeer.AnswerHelloAndPlay();
  }
  ~ClassicGameWireTest() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    facade.reset();
    NovaGameService::SetEventHandlerMaker(nullptr);
    NovaGameService::SetLoginObjectMaker(nullptr);
    LMDataManager* s = store();
    s->getOuterGameData()->m_vecSceneData.clear();
    s->getInGameUserData()->Reset();
    s->getRoundData()->Reset();
    s->getCardManager()->Reset();
    s->getCardManager()->giveCards().Clear();
    s->m_bIsLogicInGame = false;
    for (int8_t v = 0; v < 3; ++v) s->GetPlayerDataByViewChair(v)->Reset(false);
  }

  // No run leaves the packet key (the session's cipher key), the session key or the web key
  // in the log.
  void TearDown() override {
    const std::string log = capture.allText();
    for (const char* secret : {roadtest::kPacketKey, roadtest::kSessionKey, roadtest::kWebKey}) {
      EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
  }

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMRoundData* round() { return store()->getRoundData(); }
  static CCardManager* cards() { return store()->getCardManager(); }
  static void press(int id) { CEventManager::GetInstancePtr()->DispatchEvent(id, nullptr); }

  // Frames until done() holds, at most kMaxFrames; the resolver thread gets the processor
  // between frames, nothing sleeps.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kMaxFrames; ++i) {
      Frame(*facade);
      if (done()) return true;
      sched_yield();
    }
    return done();
  }

  // The room login's answer: the player at the table and chair, in that state, with 5000 beans.
  static CGamePeer::LoginAnswer RoomAnswer(int16_t ownStatus) {
    CGamePeer::LoginAnswer answer;
    answer.dialogId = kOwnId;
    answer.playerId = kOwnId;
    answer.uin = kOwnUin;
    answer.playerStatus = ownStatus;
    answer.tableId = kTable;
    answer.seatId = hand::kOwnChair;
    answer.bean = 5000;
    return answer;
  }
  bool Saw(const std::string& event) const {
    return std::find(heard.events.begin(), heard.events.end(), event) != heard.events.end();
  }

  // Quick entry into the classic scene; the peer answers as the room login at the table.
  void EnterRoom() {
    directory.SetReply(6100, roomtest::RecommendPara(roomtest::Recommend(), nettest::kGameId));
    gamePeer.AnswerRoomEntry(RoomAnswer(0));
    const std::string transparent = "tp";
    ASSERT_EQ(
        facade->EnterRoomByQuick(kScene, 3, 0, nullptr, transparent.data(), static_cast<int>(transparent.size()), -1),
        0);
    ASSERT_TRUE(RunUntil([&] { return store()->m_bIsLogicInGame && Data()->m_userInfo.nRoomStatus == 4; }));
  }

  // The table commands the peer received, in order; one that does not decode stays null.
  std::vector<std::unique_ptr<GameSvr::TableCmd>> Commands() const {
    std::vector<std::unique_ptr<GameSvr::TableCmd>> commands;
    for (const PeerPacket& p : gamePeer.Requests()) {
      if (p.msgId == CGamePeer::kPlayId) commands.push_back(CommandOf(p));
    }
    return commands;
  }
  std::vector<int32_t> CommandTypes() const {
    std::vector<int32_t> types;
    for (const auto& cmd : Commands()) types.push_back(cmd ? cmd->iMsgType : -1);
    return types;
  }
  // The received commands are those of the logic-level hand.
  void ExpectHandCommands() const {
    const auto commands = Commands();
    std::vector<const GameSvr::TableCmd*> seen;
    for (const auto& cmd : commands) seen.push_back(cmd.get());
    hand::ExpectHandCommands(seen);
  }
  // Seat and table requests in the order the peer received them.
  std::vector<uint16_t> TableRequests() const {
    std::vector<uint16_t> ids;
    for (const PeerPacket& p : gamePeer.Requests()) {
      if (p.msgId == 15803 || p.msgId == 15810 || p.msgId == CGamePeer::kPlayId) ids.push_back(p.msgId);
    }
    return ids;
  }

  // Plays the hand from the start button to the game end, as the player would.
  void PlayTheHand() {
    press(hand::kStartButton);  // not seated: a sit-down
    ASSERT_TRUE(RunUntil([&] { return store()->getInGameUserData()->m_nGiveCardLimit == 20; }))
        << ::testing::PrintToString(gamePeer.StepsTaken());
    press(hand::kStartButton);  // seated: ready
    ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 4; }))
        << ::testing::PrintToString(gamePeer.StepsTaken());
    press(hand::kCallButton);
    ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 5; }));
    press(hand::kNoDoubleButton);
    ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 7 && round()->m_cOnTurnViewChair == 0; }));
    for (const hand::Play& p : hand::Plays()) {
      ui.pressGive(p.codes);
      ASSERT_TRUE(RunUntil([&] {
        return *cards()->GetHandCount(0) == p.left && (p.left == 0 || round()->m_cOnTurnViewChair == 0);
      })) << p.left;
    }
    ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone(); })) << ::testing::PrintToString(gamePeer.StepsTaken());
  }

  void PlayAcrossALostLink(bool loginStalls);

  LMFramework::LMEventManager eventManager;
  tablekit::KitUI ui;
  givetest::LocalEvents heard;
  ReconnectValues reconnect;
  std::unique_ptr<NovaGameService> facade;
  NLogic::CGameLogicComponent* logic = nullptr;
};

TEST_F(ClassicGameWireTest, AWholeClassicGameAgainstTheScriptedGamePeer) {
  ASSERT_NE(logic, nullptr);
  EnterRoom();
  EXPECT_EQ(store()->GetSelfPlayer()->m_iPlayerID, kOwnId);
  gamePeer.Script(ClassicScript());
  PlayTheHand();

  ExpectHandCommands();
  std::vector<uint16_t> expected = {15803, 15810};
  for (size_t i = 0; i < hand::CommandTypes().size(); ++i) expected.push_back(CGamePeer::kPlayId);
  EXPECT_EQ(TableRequests(), expected);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_iPlayerID, kOwnId + 1);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_iPlayerID, kOwnId + 2);
  hand::ExpectEndOfHand();
  EXPECT_NE(std::find(ui.events.begin(), ui.events.end(), "window 10/100344"), ui.events.end())
      << ::testing::PrintToString(ui.events);
}

// The table UI pauses the table messages while it deals the cards out: the server goes on
// meanwhile with the call turn, the landlord and the bottom cards. The three reach the channel
// and stay there; the resume at the animation's end delivers nothing by itself, the next pump
// delivers all three in the order they came.
TEST_F(ClassicGameWireTest, MessagesPushedDuringAPauseArriveInOrderAfterTheResume) {
  ASSERT_NE(logic, nullptr);
  EnterRoom();
  std::vector<CGamePeer::ScriptStep> upToTheDeal = ClassicScript();
  upToTheDeal.resize(2);  // the sit-down and the ready answers
  gamePeer.Script(upToTheDeal);
  ui.animateDealing();
  heard.record({6, 27, 7});
  press(hand::kStartButton);
  ASSERT_TRUE(RunUntil([&] { return store()->getInGameUserData()->m_nGiveCardLimit == 20; }));
  press(hand::kStartButton);
  ASSERT_TRUE(RunUntil([&] { return ui.animating(); }));
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);

  for (const GameSvr::TableMsg& msg : {hand::CallTurn(), hand::LordResult(), hand::Bottom()}) {
    gamePeer.Push(CGamePeer::kGameDataId, GameData(msg));
  }
  LMNOVAFacade::LMNOVAMsgChannel* channel = facade->getMsgChannel();
  ASSERT_TRUE(RunUntil([&] { return channel->GetHeldCount() == 3; }));
  for (int i = 0; i < 20; ++i) Frame(*facade);
  EXPECT_EQ(heard.events, Calls{});
  EXPECT_EQ(round()->m_nCurSOSection, 3);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);

  ui.finishAnimation();
  EXPECT_EQ(heard.events, Calls{});
  EXPECT_EQ(channel->GetHeldCount(), 3u);
  facade->update();
  EXPECT_EQ(heard.events, (Calls{"6", "27", "7"}));
  EXPECT_EQ(channel->GetHeldCount(), 0u);
  EXPECT_EQ(round()->m_cLordViewChair, 0);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 20);
  // The animation's end told the server the deal was over.
  ASSERT_TRUE(RunUntil([&] { return !CommandTypes().empty(); }));
  EXPECT_EQ(CommandTypes(), std::vector<int32_t>{1002});
}

// Bad table messages from the peer between the deal and the call: a deal whose card count
// exceeds its room and a result cut short. Both are dropped where they are decoded, and the
// hand goes on to the same end.
TEST_F(ClassicGameWireTest, TableMessagesThatDoNotDecodeAreDroppedAndTheGameGoesOn) {
  ASSERT_NE(logic, nullptr);
  std::string tooMany = hand::Packed(hand::Deal());
  ASSERT_EQ(tooMany.substr(8, 2), std::string("\0\x11", 2));  // the count, 17, after type and number
  tooMany[9] = 18;
  tooMany.push_back(54);
  const std::string result = hand::Packed(hand::Result());
  const std::string cut = result.substr(0, result.size() / 2);
  using P = CGamePeer;
  EnterRoom();
  gamePeer.Script(ClassicScript({P::PushOut(P::kGameDataId, P::GameDataPara(tooMany)),
                                 P::WrapperOut({P::Carried(P::kGameDataId, P::GameDataPara(cut))})}));
  heard.record({1, 5});
  PlayTheHand();

  ExpectHandCommands();
  hand::ExpectEndOfHand();
  // Only the good deal and the good result reached the logic.
  EXPECT_EQ(heard.events, (Calls{"1", "5"}));
  EXPECT_EQ(capture.count("GameMsg dropped"), 2u);
}

// The game connection drops in the middle of the hand: the reconnect tips show, the SDK comes
// back and logs in to the room again, the server's replay rebuilds the table as it was, and
// the hand is played to its result. With `loginStalls`, the server leaves the first room login
// after the loss unanswered past its time-out and answers the next try.
void ClassicGameWireTest::PlayAcrossALostLink(bool loginStalls) {
  ASSERT_NE(logic, nullptr);
  heard.record({100528, 40169, 40018, 18, 24, 25, 36});
  EnterRoom();
  gamePeer.Script(ClassicScript());
  press(hand::kStartButton);
  ASSERT_TRUE(RunUntil([&] { return store()->getInGameUserData()->m_nGiveCardLimit == 20; }));
  press(hand::kStartButton);
  ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 4; }));
  press(hand::kCallButton);
  ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 5; }));
  press(hand::kNoDoubleButton);
  ASSERT_TRUE(RunUntil([&] { return round()->m_nCurSOSection == 7 && round()->m_cOnTurnViewChair == 0; }));
  ui.pressGive(hand::Plays()[0].codes);
  ASSERT_TRUE(RunUntil([&] { return *cards()->GetHandCount(0) == 8 && round()->m_cOnTurnViewChair == 0; }));
  const CardSet handBefore = *cards()->GetHandCards(0);

  // The server keeps the player at the table as playing and answers the information request
  // with the replay; then the link goes.
  CGamePeer::LoginAnswer again = RoomAnswer(3);
  gamePeer.AnswerRoomEntry(again);
  std::vector<GameSvr::TableMsg> replay = replayscript::Script(AfterFirstPlay(), false);
  ASSERT_EQ(replay.size(), 4u);
  // The replay leaves the multiples to the server's next sync.
  replay.push_back(hand::MultiSync(2));
  gamePeer.SetReply(15806, ReplayInfo(replay));
  const size_t loginsBefore = gamePeer.CountOf(CGamePeer::kLoginId);
  if (loginStalls) gamePeer.SilenceLogins();
  heard.events.clear();
  gamePeer.CloseClients();

  if (loginStalls) {
    // The stalled login times out; the server answers again before the next try.
    ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(CGamePeer::kLoginId) == loginsBefore + 1; }));
    clock.advance(Data()->m_svrConfig.dwGameProtocolTimeout);
    ASSERT_TRUE(RunUntil([&] { return NOVA::CReconnectRoomTransaction::GetInstance()->GetRetryTimerID() != 0; }));
    gamePeer.AnswerRoomEntry(again);
    clock.advance(NOVA::CReconnectRoomTransaction::kFirstRetryPauseMs);
  }
  ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(15806) == 1 && Saw("36"); }))
      << ::testing::PrintToString(heard.events);
  EXPECT_EQ(gamePeer.CountOf(CGamePeer::kLoginId), loginsBefore + (loginStalls ? 2 : 1));
  // The link-lost tip shows once per closed link: the stalled login's time-out closes it again.
  Calls expected{"100528 17 80 10", "40169", "25", "18", "24", "40018", "36"};
  if (loginStalls) expected.insert(expected.begin(), "100528 17 80 10");
  EXPECT_EQ(heard.events, expected);
  EXPECT_TRUE(*cards()->GetHandCards(0) == handBefore);
  EXPECT_EQ(*cards()->GetHandCount(1), 17);
  EXPECT_EQ(*cards()->GetHandCount(2), 17);
  EXPECT_EQ(round()->m_cLordViewChair, 0);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
  for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_n64Multi, 2) << int{v};

  // The rest of the hand on the new link.
  for (size_t i = 1; i < hand::Plays().size(); ++i) {
    const hand::Play& p = hand::Plays()[i];
    ui.pressGive(p.codes);
    ASSERT_TRUE(RunUntil([&] {
      return *cards()->GetHandCount(0) == p.left && (p.left == 0 || round()->m_cOnTurnViewChair == 0);
    })) << p.left;
  }
  ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone(); })) << ::testing::PrintToString(gamePeer.StepsTaken());
  ExpectHandCommands();
  hand::ExpectEndOfHand();
  // The first entry told the logic the game server was there (3), the return replayed (4).
  EXPECT_EQ(reconnect.values, (std::vector<int32_t>{3, 4}));
}

// ---------------------------------------------------------------- seeded whole games

struct SeededRun {
  const seededgame::Mode* mode;
  uint32_t seed;
  bool trusted;
};

std::vector<SeededRun> SeededRuns() {
  std::vector<SeededRun> runs;
  for (const seededgame::Mode& mode : seededgame::Modes()) {
    for (uint32_t seed : {3u, 4u, 8u}) runs.push_back({&mode, seed, seed % 2 == 0});
  }
  return runs;
}

// A seeded whole game over the wire (support/SeededGame.h): the peer plays the server side,
// dealing, naming the landlord and playing the two other seats, and answers each play the
// client sends; the local seat plays in trusteeship from before the first play or by taking
// the hint. Every seat acts, each own turn sends one play, the server finds nothing wrong with
// them and the table ends with the result it sent.
class SeededGameWireTest : public ClassicGameWireTest, public ::testing::WithParamInterface<SeededRun> {
protected:
  // The table messages as one wrapper, in order; the notices among them are counted.
  void Push(const std::vector<GameSvr::TableMsg>& msgs) {
    std::vector<std::string> carried;
    for (const GameSvr::TableMsg& msg : msgs) {
      carried.push_back(Carried(msg));
      m_notices += msg.iMsgType == 4 || msg.iMsgType == 42 ? 1 : 0;
    }
    if (!carried.empty()) gamePeer.PushWrapper(carried);
  }
  size_t NoticesHeard() const {
    return static_cast<size_t>(std::count_if(heard.events.begin(), heard.events.end(),
                                             [](const std::string& e) { return e.rfind("100095 ", 0) == 0; }));
  }
  // The plays and passes the logic reported as made (results 0 and 1).
  int OwnPlaysMade() const {
    return static_cast<int>(std::count_if(heard.events.begin(), heard.events.end(), [](const std::string& e) {
      return e.rfind("100093 0 ", 0) == 0 || e.rfind("100093 1 ", 0) == 0;
    }));
  }
  // The play commands the peer received since the last look.
  std::vector<std::unique_ptr<GameSvr::TableCmd>> NewPlays(int32_t type) {
    std::vector<std::unique_ptr<GameSvr::TableCmd>> out;
    const auto& requests = gamePeer.Requests();
    for (; m_seenRequests < requests.size(); ++m_seenRequests) {
      if (requests[m_seenRequests].msgId != CGamePeer::kPlayId) continue;
      auto cmd = CommandOf(requests[m_seenRequests]);
      if (cmd && cmd->iMsgType == type) out.push_back(std::move(cmd));
    }
    return out;
  }

  size_t m_notices = 0;
  size_t m_seenRequests = 0;
};

TEST_P(SeededGameWireTest, EverySeatActsAndTheGameEndsWithTheServersResult) {
  ASSERT_NE(logic, nullptr);
  const seededgame::Mode& mode = *GetParam().mode;
  const bool trusted = GetParam().trusted;
  store()->getOuterGameData()->m_vecSceneData[0].nPlayMode = mode.playMode;
  round()->m_nWildNumber = 0;
  round()->m_nExWildNumber = 0;
  round()->m_cWildType = 0;
  cards()->pool().destroy();
  heard.record({100093, 100095});
  EnterRoom();

  seededgame::Referee referee(mode, GetParam().seed);
  GameSvr::TableMsg base = hand::BaseInfo();
  base.stBody.stBaseInfo.iSvrRoomType = mode.roomType;
  auto carriedAll = [](const std::vector<GameSvr::TableMsg>& msgs) {
    std::vector<std::string> carried;
    for (const GameSvr::TableMsg& msg : msgs) carried.push_back(Carried(msg));
    return carried;
  };
  using P = CGamePeer;
  gamePeer.Script({
      {"sit-down", RequestOf(15803), {P::ReplyOut(SitDownReply()), P::PushOut(P::kGameDataId, GameData(base))}},
      {"ready", RequestOf(15810), {P::ReplyOut(ReadyReply()), P::WrapperOut(carriedAll(referee.dealing()))}},
      {"dealt", PlayOf(1002), {P::WrapperOut(carriedAll(referee.opening(trusted)))}},
  });
  press(hand::kStartButton);
  ASSERT_TRUE(RunUntil([&] { return store()->getInGameUserData()->m_nGiveCardLimit == 20; }));
  press(hand::kStartButton);
  ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone() && round()->m_nCurSOSection == 7; }))
      << ::testing::PrintToString(gamePeer.StepsTaken());

  Push(referee.playOthers());
  int ownTurns = 0;
  while (!referee.over()) {
    ASSERT_TRUE(referee.ownTurn());
    // A seat in trusteeship plays at the notice that gives it the turn, and so does a seat
    // that cannot but pass (after the rocket, one card against more).
    if (!trusted) {
      ASSERT_TRUE(RunUntil([&] { return NoticesHeard() == m_notices; }));
      if (OwnPlaysMade() == ownTurns) seededgame::PlayByHint(ui);
    }
    std::vector<std::unique_ptr<GameSvr::TableCmd>> plays;
    ASSERT_TRUE(RunUntil([&] {
      for (auto& play : NewPlays(mode.playMsg())) plays.push_back(std::move(play));
      return !plays.empty();
    })) << "own turn "
        << ownTurns;
    ASSERT_EQ(plays.size(), 1u) << "own turn " << ownTurns;
    ++ownTurns;
    Push(referee.answer(*plays[0]));
  }
  for (const std::string& fault : referee.faults()) ADD_FAILURE() << fault;

  std::vector<GameSvr::TableMsg> ending = referee.ending();
  Push(ending);
  gamePeer.Push(15809, RoomEvent(6));
  ASSERT_TRUE(RunUntil([&] { return !round()->getIsPlaying() && round()->m_nCurSOSection == 8; }));
  ASSERT_TRUE(RunUntil([&] { return !CommandTypes().empty() && CommandTypes().back() == 8; }));
  EXPECT_EQ(NoticesHeard(), m_notices);
  // One play per own turn, nothing after the game was decided, and no hand asked for again.
  EXPECT_TRUE(NewPlays(mode.playMsg()).empty());
  const std::vector<int32_t> types = CommandTypes();
  EXPECT_EQ(std::count(types.begin(), types.end(), 20), 0);
  EXPECT_GT(ownTurns, 0);
  for (int c = 0; c < 3; ++c) EXPECT_GT(referee.tally().actionsOf(c), 0) << "chair " << c;
  seededgame::ExpectStoredResult(referee);
}

INSTANTIATE_TEST_SUITE_P(Families, SeededGameWireTest, ::testing::ValuesIn(SeededRuns()),
                         [](const ::testing::TestParamInfo<SeededRun>& info) {
                           return std::string(info.param.mode->name) + "_seed" + std::to_string(info.param.seed) +
                                  (info.param.trusted ? "_trusted" : "_hints");
                         });

TEST_F(ClassicGameWireTest, AHandSurvivesTheLossOfTheGameConnection) { PlayAcrossALostLink(false); }

TEST_F(ClassicGameWireTest, AHandSurvivesARoomLoginStalledPastItsTimeOut) { PlayAcrossALostLink(true); }

}  // namespace

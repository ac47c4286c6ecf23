// The classic hand over the wire: the game peer's script of the server side, the room entry,
// the commands the peer received and the real road below the game logic (game service, SDK
// event handler, transactions, connections, codecs) with the game logic on top. Shared by the
// wire tests and the table tests, which play the same hand with the table scene presenting it.
#pragma once

#include <gtest/gtest.h>

#include <sched.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
#include "peers/PackedPara.h"
#include "support/RoadWorld.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "platform/ComponentManager.h"
#include "sdk/Transaction/GameSvrTransaction/ReconnectRoomTransaction.h"
#include "sdk/NOVAService/NOVAService.h"
#include "support/ClassicHand.h"
#include "support/GameScript.h"
#include "support/ReplayScript.h"
#include "support/SeededGame.h"
#include "support/TableKit.h"
#include "GameLogic/Logic/GiveTestSupport.h"
#include "framework/Base/LMComponentIds.h"

namespace classicwire {

namespace hand = classichand;
namespace tablemsg = peers::tablemsg;
using namespace gamescript;
using Calls = std::vector<std::string>;

// Frames per wait; a wait that needs more has failed. The first room entry of a run waits for
// the name cache's thread over about a thousand frames.
constexpr int kMaxFrames = 100000;
// The pay token the launch hands over with the login: the services the lobby asks on its entry
// (the player information among them) go with it; without it they ask the player to log in again.
constexpr char kPayToken[] = "WIRE-PAYTOKEN-7c";

// The server information after a reconnect (15806, type 2): the two others playing, and the
// replay messages stored in the order that the handler delivers as given (it takes the second
// and third before the first, the rest after the room's reconnect notice).
inline std::string ReplayInfo(const std::vector<GameSvr::TableMsg>& replay) {
  auto reply = std::make_unique<GameSvr::CResponseSvrInfoRZPara>();
  reply->dwResultID = 0;
  reply->nInfoType = 2;
  tablemsg::PlayerInfo(reply->astTLV[0], {kOwnId + 1, kOwnUin + 1, hand::kRightChair, "", 0}, kTable);
  tablemsg::PlayerInfo(reply->astTLV[1], {kOwnId + 2, kOwnUin + 2, hand::kLeftChair, "", 0}, kTable);
  reply->astTLV[0].stValue.stPlayerInfo.nPlayerStatus = 3;
  reply->astTLV[1].stValue.stPlayerInfo.nPlayerStatus = 3;
  std::vector<size_t> order;
  for (size_t i = 0; i < replay.size(); ++i) order.push_back(i);
  if (replay.size() >= 3) order = {2, 0, 1};
  for (size_t i = 3; i < replay.size(); ++i) order.push_back(i);
  int16_t count = 2;
  for (size_t i : order) {
    const std::string bytes = tablemsg::Packed(replay[i]);
    GameSvr::GameSvrTLV& tlv = reply->astTLV[count++];
    tlv.nType = 10008;
    tlv.stValue.stTlv10008.nMsgLen = static_cast<int16_t>(bytes.size());
    std::memcpy(tlv.stValue.stTlv10008.szMsg, bytes.data(),
                std::min(bytes.size(), sizeof tlv.stValue.stTlv10008.szMsg));
  }
  reply->nTLVNum = count;
  return peers::PackedPara(*reply);
}

// The table as the server holds it after the first play and the two passes: the local
// player (chair 1, landlord, doubling refused) is on turn with the nines, the fours and the
// sevens; every seat's multiple is 2.
inline replayscript::TableState AfterFirstPlay() {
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
inline std::vector<peers::CGamePeer::ScriptStep> ClassicScript(
    const std::vector<peers::CGamePeer::Out>& beforeCall = {}) {
  using P = peers::CGamePeer;
  const auto& plays = hand::Plays();
  std::vector<P::ScriptStep> steps;
  steps.push_back(SitDownAndStart(tablemsg::BaseInfo(), {tablemsg::GameStart(), hand::Deal()}));
  std::vector<P::Out> dealt = beforeCall;
  dealt.push_back(P::PushOut(P::kGameDataId, tablemsg::GameData(hand::CallTurn())));
  steps.push_back({"dealt", PlayOf(1002), dealt});
  steps.push_back({"called",
                   PlayOf(6),
                   {P::WrapperOut({tablemsg::Carried(hand::LordResult()), tablemsg::Carried(hand::Bottom()),
                                   tablemsg::Carried(hand::OfferDoubling())})}});
  steps.push_back(
      {"no doubling",
       PlayOf(11),
       {P::WrapperOut({tablemsg::Carried(hand::RefusedDoubling()), tablemsg::Carried(tablemsg::MultiSync(2)),
                       tablemsg::Carried(hand::FirstPlayOwn())})}});
  for (size_t i = 0; i + 1 < plays.size(); ++i) {
    const hand::Play& p = plays[i];
    steps.push_back({"play " + std::to_string(i + 1),
                     PlayOf(4),
                     {P::WrapperOut({tablemsg::Carried(
                                         tablemsg::Notice(hand::kOwnChair, hand::kRightChair, p.codes, p.type, p.max)),
                                     tablemsg::Carried(tablemsg::Pass(hand::kRightChair, hand::kLeftChair)),
                                     tablemsg::Carried(tablemsg::Pass(hand::kLeftChair, hand::kOwnChair))})}});
  }
  const hand::Play& last = plays.back();
  steps.push_back({"last play",
                   PlayOf(4),
                   {P::PushOut(P::kGameDataId, tablemsg::GameData(tablemsg::Notice(hand::kOwnChair, hand::kRightChair,
                                                                                   last.codes, last.type, last.max))),
                    P::PushOut(P::kGameDataId, tablemsg::GameData(tablemsg::MultiSync(4))),
                    P::PushOut(P::kGameDataId, tablemsg::GameData(hand::Result())),
                    P::PushOut(15809, tablemsg::RoomEvent(6, kOwnId, kTable, hand::kOwnChair))}});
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

class ClassicWireFixture : public roadtest::RoadWorld {
protected:
  // kitResponds: the table kit's UI stand-in answers the deal and the turns; a test whose table
  // presents the game leaves that to the table.
  explicit ClassicWireFixture(bool kitResponds = true) {
    NovaEventHandler::Install();
    NovaGameService::SetLoginObjectMaker([]() -> Keygate::IKeygate* { return nullptr; });
    facade = std::make_unique<NovaGameService>(NOVA::NOVAService::GetInstance());
    facade->init();
    facade->setPayToken(kPayToken);
    // Logged in to the directory with the packet key; the room entry comes next.
    Data()->m_userInfo.strKey = roadtest::kPacketKey;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_loginResult.dwUin = kOwnUin;
    Data()->m_userInfo.nLoginStage = 3;
    Data()->m_userInfo.nRoomStatus = 1;
    Data()->m_svrConfig.strGameGatewayHost = "gw";
    Data()->m_svrConfig.wGameGatewayPort = 8000;
    // No web service belongs to this world (the table's panels ask one, the exchange popup for
    // the saved contact details): its addresses lead to a closed loopback port.
    m_savedServiceUrls = {Data()->m_userInfo.strPingoServiceUrl, Data()->m_userInfo.strNtServiceUrl};
    Data()->m_userInfo.strPingoServiceUrl = Data()->m_userInfo.strNtServiceUrl = "http://127.0.0.1:9/cgi-bin/";
    Net()->Init();
    Net()->GetSvrConnect(NOVA::SVR_KIND_HERON)->RefreshCipherKey();
    Net()->GetSvrConnect(NOVA::SVR_KIND_GAMESVR)->RefreshCipherKey();

    LMDataManager* s = store();
    s->getInGameUserData()->Reset();
    s->getInGameUserData()->setSceneID(static_cast<int>(kScene));
    LMOneSceneData scene;
    scene.unSceneID = kScene;
    scene.nPlayMode = 0;
    // The room's start range: from 1000 beans, no upper limit (the player holds 5000).
    scene.n64BeanStartLow = 1000;
    scene.n64BeanStartUp = -1;
    s->getOuterGameData()->m_vecSceneData = {scene};
    s->getOuterGameData()->m_bWinRoundRankDirty = false;
    s->m_bIsLogicInGame = false;
    s->getInGameUserData()->m_TriggerPresentBeans = 1000;
    s->getInGameUserData()->setMultiType(0);
    s->getRoundData()->Reset();
    // The reset keeps the last end-of-round choice; an earlier game's start click would make a
    // ranked table open with the wait for the next game and hold its start button back.
    s->getRoundData()->m_nLastRoundEndClicked = enum_None_LClick;
    s->getRoundData()->setIsPlaying(false);
    s->getCardManager()->Reset();
    for (int8_t v = 0; v < 3; ++v) s->GetPlayerDataByViewChair(v)->Reset(false);

    if (kitResponds) ui.enableResponder();
    logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    if (logic != nullptr) {
      logic->setId(LM_ID_GAME_LOGIC);
      logic->createOuterUnitManager();
    }
    gamePeer.AnswerHelloAndPlay();
  }
  ~ClassicWireFixture() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    Data()->m_userInfo.strPingoServiceUrl = m_savedServiceUrls.first;
    Data()->m_userInfo.strNtServiceUrl = m_savedServiceUrls.second;
    facade.reset();
    NovaGameService::SetEventHandlerMaker(nullptr);
    NovaGameService::SetLoginObjectMaker(nullptr);
    LMDataManager* s = store();
    s->getOuterGameData()->m_vecSceneData.clear();
    s->getOuterGameData()->m_SessionCfg = SESSION_CFG();
    s->getInGameUserData()->Reset();
    s->getInGameUserData()->m_bIsEnterOKAutoSit = false;  // not part of the reset
    s->getRoundData()->Reset();
    s->getRoundData()->m_nLastRoundEndClicked = enum_None_LClick;
    s->getCardManager()->Reset();
    s->getCardManager()->giveCards().Clear();
    s->m_bIsLogicInGame = false;
    for (int8_t v = 0; v < 3; ++v) s->GetPlayerDataByViewChair(v)->Reset(false);
  }

  // No run leaves the packet key (the session's cipher key), the session key, the web key or the
  // pay token in the log.
  void TearDown() override {
    const std::string log = capture.allText();
    for (const char* secret : {roadtest::kPacketKey, roadtest::kSessionKey, roadtest::kWebKey, kPayToken}) {
      EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
  }

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMRoundData* round() { return store()->getRoundData(); }
  static CCardManager* cards() { return store()->getCardManager(); }
  static void press(int id) { CEventManager::GetInstancePtr()->DispatchEvent(id, nullptr); }

  // The rest of a frame of the program, after the peers and the game service (the engine's
  // frame when the test has one).
  virtual void AfterFrame() {}
  // Frames until done() holds, at most kMaxFrames; the resolver thread gets the processor
  // between frames, nothing sleeps.
  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kMaxFrames; ++i) {
      Frame(*facade);
      AfterFrame();
      if (done()) return true;
      sched_yield();
    }
    return done();
  }

  // The room login's answer: the player at the table and chair, in that state, with 5000 beans.
  static peers::CGamePeer::LoginAnswer RoomAnswer(int16_t ownStatus) {
    peers::CGamePeer::LoginAnswer answer;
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

  // Quick entry into the classic scene; the peer answers as the room login at the table, or
  // with the given answer (a para as the server packs it).
  void EnterRoom(const std::string& login = std::string()) {
    AnswerTheEntry(login);
    const std::string transparent = "tp";
    ASSERT_EQ(
        facade->EnterRoomByQuick(kScene, 3, 0, nullptr, transparent.data(), static_cast<int>(transparent.size()), -1),
        0);
    ASSERT_TRUE(RunUntil([&] { return store()->m_bIsLogicInGame && Data()->m_userInfo.nRoomStatus == 4; }));
  }

  // The peers' side of a quick entry into the classic scene: the directory recommends a room,
  // the game peer answers the room login as at the table, or with the given answer.
  void AnswerTheEntry(const std::string& login = std::string()) {
    directory.SetReply(6100, roomtest::RecommendPara(roomtest::Recommend(), nettest::kGameId));
    if (login.empty()) {
      gamePeer.AnswerRoomEntry(RoomAnswer(0));
    } else {
      gamePeer.AnswerBookRoutes(0);
      gamePeer.SetReply(peers::CGamePeer::kLoginId, login);
    }
  }

  // The table commands the peer received, in order; one that does not decode stays null.
  std::vector<std::unique_ptr<GameSvr::TableCmd>> Commands() const {
    std::vector<std::unique_ptr<GameSvr::TableCmd>> commands;
    for (const peers::PeerPacket& p : gamePeer.Requests()) {
      if (p.msgId == peers::CGamePeer::kPlayId) commands.push_back(tablemsg::CommandOf(p));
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
    for (const peers::PeerPacket& p : gamePeer.Requests()) {
      if (p.msgId == 15803 || p.msgId == 15810 || p.msgId == peers::CGamePeer::kPlayId) ids.push_back(p.msgId);
    }
    return ids;
  }

  // Plays the hand from the start button to the game end, as the player would: the start sits
  // the player down (not seated after the room entry) and the full table starts the game.
  void PlayTheHand() {
    press(hand::kStartButton);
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

  LMFramework::LMEventManager eventManager;
  tablekit::KitUI ui;
  givetest::LocalEvents heard;
  ReconnectValues reconnect;
  std::unique_ptr<NovaGameService> facade;
  NLogic::CGameLogicComponent* logic = nullptr;
  std::pair<std::string, std::string> m_savedServiceUrls;  // the web service addresses before
};

}  // namespace classicwire

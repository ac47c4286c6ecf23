// A whole classic game on the client's real road — game service, SDK event handler, SDK
// transactions, connections and codecs — against the scripted game peer, with the real game
// logic and the table kit's UI stand-in playing the table UI's part. The peer plays the
// server side of the same hand as the logic-level classic game: what the client sends must
// decode to the same table commands, and the data store must end in the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ClassicWireFixture.h"

namespace {

using namespace classicwire;

class ClassicGameWireTest : public ClassicWireFixture {
protected:
  void PlayAcrossALostLink(bool loginStalls);
};

TEST_F(ClassicGameWireTest, AWholeClassicGameAgainstTheScriptedGamePeer) {
  ASSERT_NE(logic, nullptr);
  EnterRoom();
  EXPECT_EQ(store()->GetSelfPlayer()->m_iPlayerID, kOwnId);
  gamePeer.Script(ClassicScript());
  PlayTheHand();

  ExpectHandCommands();
  // One sit-down started the game: no ready request before it.
  std::vector<uint16_t> expected = {15803};
  for (size_t i = 0; i < hand::CommandTypes().size(); ++i) expected.push_back(peers::CGamePeer::kPlayId);
  EXPECT_EQ(TableRequests(), expected);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_iPlayerID, kOwnId + 1);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_iPlayerID, kOwnId + 2);
  hand::ExpectEndOfHand();
  EXPECT_NE(std::find(ui.events.begin(), ui.events.end(), "window 10/100344"), ui.events.end())
      << ::testing::PrintToString(ui.events);

  // The next round: still seated after the result, the player's start is a ready request (no
  // sit-down), and the server's answer marks the own seat ready; the others keep their seats.
  gamePeer.Script({ReadyAndStart()});
  heard.record({100342});
  press(hand::kStartButton);
  ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone() && !heard.events.empty(); }))
      << ::testing::PrintToString(gamePeer.StepsTaken());
  expected.push_back(15810);
  EXPECT_EQ(TableRequests(), expected);
  EXPECT_EQ(heard.events, Calls{"100342 0 0 0"});
  EXPECT_EQ(store()->GetSelfPlayer()->m_nPlayerState, 3);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_iPlayerID, kOwnId + 1);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_iPlayerID, kOwnId + 2);
}

// The table UI pauses the table messages while it deals the cards out: the server goes on
// meanwhile with the call turn, the landlord and the bottom cards. The three reach the channel
// and stay there; the resume at the animation's end delivers nothing by itself, the next pump
// delivers all three in the order they came.
TEST_F(ClassicGameWireTest, MessagesPushedDuringAPauseArriveInOrderAfterTheResume) {
  ASSERT_NE(logic, nullptr);
  EnterRoom();
  std::vector<peers::CGamePeer::ScriptStep> upToTheDeal = ClassicScript();
  upToTheDeal.resize(1);  // the sit-down's answer: the game start and the deal
  gamePeer.Script(upToTheDeal);
  ui.animateDealing();
  heard.record({6, 27, 7});
  press(hand::kStartButton);
  ASSERT_TRUE(RunUntil([&] { return ui.animating(); }));
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);

  for (const GameSvr::TableMsg& msg : {hand::CallTurn(), hand::LordResult(), hand::Bottom()}) {
    gamePeer.Push(peers::CGamePeer::kGameDataId, tablemsg::GameData(msg));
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
  std::string tooMany = tablemsg::Packed(hand::Deal());
  ASSERT_EQ(tooMany.substr(8, 2), std::string("\0\x11", 2));  // the count, 17, after type and number
  tooMany[9] = 18;
  tooMany.push_back(54);
  const std::string result = tablemsg::Packed(hand::Result());
  const std::string cut = result.substr(0, result.size() / 2);
  using P = peers::CGamePeer;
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
  peers::CGamePeer::LoginAnswer again = RoomAnswer(3);
  gamePeer.AnswerRoomEntry(again);
  std::vector<GameSvr::TableMsg> replay = replayscript::Script(AfterFirstPlay(), false);
  ASSERT_EQ(replay.size(), 4u);
  // The replay leaves the multiples to the server's next sync.
  replay.push_back(tablemsg::MultiSync(2));
  gamePeer.SetReply(15806, ReplayInfo(replay));
  const size_t loginsBefore = gamePeer.CountOf(peers::CGamePeer::kLoginId);
  if (loginStalls) gamePeer.SilenceLogins();
  heard.events.clear();
  gamePeer.CloseClients();

  if (loginStalls) {
    // The stalled login times out; the server answers again before the next try.
    ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(peers::CGamePeer::kLoginId) == loginsBefore + 1; }));
    clock.advance(Data()->m_svrConfig.dwGameProtocolTimeout);
    ASSERT_TRUE(RunUntil([&] { return NOVA::CReconnectRoomTransaction::GetInstance()->GetRetryTimerID() != 0; }));
    gamePeer.AnswerRoomEntry(again);
    clock.advance(NOVA::CReconnectRoomTransaction::kFirstRetryPauseMs);
  }
  ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(15806) == 1 && Saw("36"); }))
      << ::testing::PrintToString(heard.events);
  EXPECT_EQ(gamePeer.CountOf(peers::CGamePeer::kLoginId), loginsBefore + (loginStalls ? 2 : 1));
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

// The game connection drops at the table and the server refuses the room login on the new
// link: the reconnect tips are followed by the failed reconnection's dialog, whose buttons
// leave the room (the table UI's part), and the logic is not told that the server is back.
TEST_F(ClassicGameWireTest, ARefusedRoomLoginAfterTheLossShowsTheFailedReconnectDialog) {
  ASSERT_NE(logic, nullptr);
  EnterRoom();
  peers::CGamePeer::LoginAnswer refused = RoomAnswer(0);
  refused.result = 10001;
  refused.text = "no";
  gamePeer.AnswerRoomEntry(refused);
  const size_t loginsBefore = gamePeer.CountOf(peers::CGamePeer::kLoginId);
  heard.record({100528, 40018});
  heard.events.clear();
  gamePeer.CloseClients();

  ASSERT_TRUE(RunUntil([&] { return Saw("100528 18 147 10"); })) << ::testing::PrintToString(heard.events);
  EXPECT_EQ(gamePeer.CountOf(peers::CGamePeer::kLoginId), loginsBefore + 1);
  EXPECT_EQ(heard.events, (Calls{"100528 17 80 10", "100528 18 147 10"}));
  EXPECT_EQ(reconnect.values, (std::vector<int32_t>{3})) << "only the first entry told the logic";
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
  size_t NoticesHeard() const { return SeededPlay::NoticesHeard(heard.events); }
  // The plays and passes the logic reported as made (results 0 and 1).
  int OwnPlaysMade() const {
    return static_cast<int>(std::count_if(heard.events.begin(), heard.events.end(), [](const std::string& e) {
      return e.rfind("100093 0 ", 0) == 0 || e.rfind("100093 1 ", 0) == 0;
    }));
  }

  // The seeded game to its result; with `loseOnAnOwnTurn`, the game connection drops when the
  // server has given the local seat its second turn, before the client hears of it, and the
  // re-entry's snapshot (support/SeededGame.h) brings the client to that turn.
  void PlayTheSeededGame(bool loseOnAnOwnTurn);
  // The link lost and the room entered again: the server keeps the seat playing and answers the
  // information request with the game as it holds it; back when the card record came.
  void LoseTheLinkAndReenter(const seededgame::Referee& referee);

  SeededPlay server{gamePeer};
};

void SeededGameWireTest::LoseTheLinkAndReenter(const seededgame::Referee& referee) {
  const bool wild = GetParam().mode->wildRanks > 0;
  gamePeer.AnswerRoomEntry(RoomAnswer(3));
  std::vector<GameSvr::TableMsg> replay =
      replayscript::Script(referee.tableState(static_cast<int32_t>(kScene), GetParam().trusted), wild);
  ASSERT_EQ(replay.size(), 4u);
  // The replay leaves the multiples to the server's next sync; a seat in trusteeship hears of
  // it first (a returning client holds no seat state of its own).
  replay.push_back(tablemsg::MultiSync(referee.multiple()));
  if (GetParam().trusted) {
    GameSvr::TableMsg trust = tablemsg::MsgOf(8);
    trust.stBody.stTrust.bTrustChair = static_cast<uint8_t>(seededgame::Referee::ownChair());
    trust.stBody.stTrust.iTrustFlags = 1;
    replay.insert(replay.begin(), trust);
  }
  gamePeer.SetReply(15806, ReplayInfo(replay));
  const size_t asked = gamePeer.CountOf(15806);
  gamePeer.CloseClients();
  ASSERT_TRUE(RunUntil([&] { return gamePeer.CountOf(15806) == asked + 1 && Saw("36"); }))
      << ::testing::PrintToString(heard.events);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0) << "back on the own turn";
  // A seat in trusteeship has played already at the replay's hand-over.
  if (!GetParam().trusted) seededgame::ExpectHands(referee);
}

TEST_P(SeededGameWireTest, EverySeatActsAndTheGameEndsWithTheServersResult) { PlayTheSeededGame(false); }

void SeededGameWireTest::PlayTheSeededGame(bool loseOnAnOwnTurn) {
  ASSERT_NE(logic, nullptr);
  const seededgame::Mode& mode = *GetParam().mode;
  const bool trusted = GetParam().trusted;
  store()->getOuterGameData()->m_vecSceneData[0].nPlayMode = mode.playMode;
  round()->m_nWildNumber = 0;
  round()->m_nExWildNumber = 0;
  round()->m_cWildType = 0;
  cards()->pool().destroy();
  heard.record({100093, 100095, 36});
  EnterRoom();

  seededgame::Referee referee(mode, GetParam().seed);
  gamePeer.Script(SeededStart(referee, mode.roomType, trusted));
  press(hand::kStartButton);
  ASSERT_TRUE(RunUntil([&] { return gamePeer.ScriptDone() && round()->m_nCurSOSection == 7; }))
      << ::testing::PrintToString(gamePeer.StepsTaken());

  server.Push(referee.playOthers());
  int ownTurns = 0;
  int reentries = 0;
  while (!referee.over()) {
    ASSERT_TRUE(referee.ownTurn());
    // A seat in trusteeship plays at the notice that gives it the turn, and so does a seat
    // that cannot but pass (after the rocket, one card against more).
    if (!trusted) {
      ASSERT_TRUE(RunUntil([&] { return NoticesHeard() == server.notices(); }));
      if (OwnPlaysMade() == ownTurns) seededgame::PlayByHint(ui);
    }
    std::vector<std::unique_ptr<GameSvr::TableCmd>> plays;
    ASSERT_TRUE(RunUntil([&] {
      for (auto& play : server.NewPlays(mode.playMsg())) plays.push_back(std::move(play));
      return !plays.empty();
    })) << "own turn "
        << ownTurns;
    ASSERT_EQ(plays.size(), 1u) << "own turn " << ownTurns;
    ++ownTurns;
    std::vector<GameSvr::TableMsg> answer = referee.answer(*plays[0]);
    if (loseOnAnOwnTurn && ownTurns == 1 && !referee.over()) {
      ASSERT_NO_FATAL_FAILURE(LoseTheLinkAndReenter(referee));
      ++reentries;
    } else {
      server.Push(answer);
    }
  }
  for (const std::string& fault : referee.faults()) ADD_FAILURE() << fault;
  EXPECT_EQ(reentries, loseOnAnOwnTurn ? 1 : 0);

  server.Push(referee.ending());
  gamePeer.Push(15809, tablemsg::RoomEvent(6, kOwnId, kTable, hand::kOwnChair));
  ASSERT_TRUE(RunUntil([&] { return !round()->getIsPlaying() && round()->m_nCurSOSection == 8; }));
  ASSERT_TRUE(RunUntil([&] { return !CommandTypes().empty() && CommandTypes().back() == 8; }));
  EXPECT_EQ(NoticesHeard(), server.notices());
  // One play per own turn, nothing after the game was decided, and no hand asked for again.
  EXPECT_TRUE(server.NewPlays(mode.playMsg()).empty());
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

// The same games losing the game connection on an own turn: the table hands the turn back
// after the replay as the table UI does (a trusted seat is played by the logic, the other
// takes the hint), and the game ends with the server's result.
class SeededReentryWireTest : public SeededGameWireTest {};

TEST_P(SeededReentryWireTest, AGameLostOnAnOwnTurnIsPlayedOnToItsResultAfterTheReentry) { PlayTheSeededGame(true); }

std::vector<SeededRun> ReentryRuns() {
  std::vector<SeededRun> runs;
  for (const seededgame::Mode& mode : seededgame::Modes()) {
    for (bool trusted : {false, true}) runs.push_back({&mode, trusted ? 8u : 3u, trusted});
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Families, SeededReentryWireTest, ::testing::ValuesIn(ReentryRuns()),
                         [](const ::testing::TestParamInfo<SeededRun>& info) {
                           return std::string(info.param.mode->name) + "_seed" + std::to_string(info.param.seed) +
                                  (info.param.trusted ? "_trusted" : "_hints");
                         });

TEST_F(ClassicGameWireTest, AHandSurvivesTheLossOfTheGameConnection) { PlayAcrossALostLink(false); }

TEST_F(ClassicGameWireTest, AHandSurvivesARoomLoginStalledPastItsTimeOut) { PlayAcrossALostLink(true); }

}  // namespace

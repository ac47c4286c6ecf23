// A game interrupted by a lost connection, through the table kit and the real units of each
// non-challenge table manager: the classic hand runs to the landlord's first play and the
// right player's pass, the connection is lost (40018 with 3) and the client forgets the hand;
// the re-entry brings the players back (40169, the user list, 40018 with 4) and the server's
// snapshot rebuilds the hand (bottom cards, the replay - the wild replay at wild tables -, the
// returning seat, the card record and, at competitive tables, the skills). The rebuilt table
// equals the one before the loss, and the hand is played on to its result.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ClassicGameSteps.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "support/ClassicHand.h"
#include "support/ReplayScript.h"

namespace {

using givetest::Calls;
using givetest::SortedCodes;
using ReplayCodes = replayscript::Codes;
namespace hand = classichand;
namespace tablemsg = peers::tablemsg;
namespace T = GameMsgTranlateUitl;

constexpr int32_t kReconnectLost = 3;
constexpr int32_t kReconnected = 4;

// One table manager: the play mode of its room and its wild play (the wild numbers are ranks
// the own plays hold once each, in the straight, as the competitive game has them).
struct ReconnectTable {
  const char* name;
  int mode;
  bool competitive;
  hand::WildTable wild;
};

const ReconnectTable kReconnectTables[] = {
    {"classic", 0, false, {0, 1, 0, 0}},
    {"one_wild", 1, false, {1, 2, 0, 10}},
    {"two_wild", 21, false, {2, 3, 8, 13}},
    {"competitive", 4, true, {0, 1, 0, 0}},
    {"competitive_one_wild", 5, true, {1, 2, 0, 10}},
    {"competitive_two_wild", 24, true, {2, 3, 8, 13}},
};

std::string Word(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); }

std::string Text(const ReplayCodes& codes) {
  std::string out;
  for (uint8_t code : codes) out += std::to_string(code) + " ";
  return out;
}

// A seated, playing user as the SDK's lists carry it.
std::string ReconnectRecord(int32_t id, uint32_t uin, int16_t chair) {
  auto info = std::make_unique<GameSvr::GameSvrTlvPlayerInfo>();
  info->iPlayerID = id;
  info->dwUin = uin;
  info->nSeatID = chair;
  info->nPlayerStatus = 3;
  info->nTableID = 7;
  info->llBean = 5000;
  info->stExtTlv.nType = 0;
  auto record = std::make_unique<T::PlayerRecord>();
  T::ConvertPlayerInfo(*record, *info);
  return std::string(reinterpret_cast<const char*>(record->bytes), sizeof record->bytes);
}

std::string List(const std::vector<std::string>& records) {
  auto array = std::make_unique<T::PlayerArrayRecord>();
  std::memset(array->bytes, 0, sizeof array->bytes);
  array->setCount(static_cast<int32_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    std::memcpy(array->player(static_cast<int>(i)), records[i].data(), records[i].size());
  }
  return std::string(reinterpret_cast<const char*>(array->bytes), sizeof array->bytes);
}

class ReconnectGameTest : public classicgame::TableSteps, public ::testing::WithParamInterface<ReconnectTable> {
protected:
  ReconnectGameTest() {
    clearCompetition();
    ui.recordLocal({100104, 100471});
    enterTable(GetParam().mode);
  }
  ~ReconnectGameTest() override { clearCompetition(); }

  // Skills outlive a table; every game here starts without them.
  void clearCompetition() {
    store()->getCompetitiveData()->clearData();
    store()->getCompetitiveData()->resetSeatSkills();
  }

  bool wild() const { return GetParam().wild.ranks > 0; }
  GameSvr::TableMsg pass(int giveChair, int nextChair) const {
    return wild() ? hand::WildNotice(giveChair, nextChair, {}, 0, 0) : tablemsg::Pass(giveChair, nextChair);
  }
  // The own play: pressed, sent, and repeated by the server's notice (at wild tables in the
  // command's order, with what the command said each card stands for).
  struct Sent {
    ReplayCodes codes;
    ReplayCodes playsAs;
  };
  Sent playOwn(const hand::Play& p) {
    ui.pressGive(p.codes);
    if (!wild()) {
      inject(tablemsg::Notice(hand::kOwnChair, hand::kRightChair, p.codes, p.type, p.max));
      return {p.codes, p.codes};
    }
    const auto& cmd = kit.sdk().commands.back().cmd->stBody.stWildGive;
    Sent sent{ReplayCodes(cmd.acCards, cmd.acCards + cmd.nCardNum),
              ReplayCodes(cmd.acPlayAsCards, cmd.acPlayAsCards + cmd.nCardNum)};
    inject(hand::WildNotice(hand::kOwnChair, hand::kRightChair, sent.codes, p.type, p.max, sent.playsAs));
    return sent;
  }

  // From sitting down to the landlord's straight and the right player's pass: the left
  // player is on turn.
  // Returns the straight as it was sent.
  Sent playToTheLoss() {
    const ReconnectTable& t = GetParam();
    press(hand::kStartButton);
    seatEveryone();
    GameSvr::TableMsg base = tablemsg::BaseInfo();
    base.stBody.stBaseInfo.iSvrRoomType = t.wild.roomType;
    inject(base);
    press(hand::kStartButton);
    inject(tablemsg::GameStart());
    if (t.wild.ranks == 2) inject(hand::WildCard(t.wild.firstWild, 1));
    inject(hand::Deal());
    if (t.wild.ranks > 0) inject(hand::WildCard(t.wild.wild, t.wild.wildType()));
    inject(hand::CallTurn());
    press(hand::kCallButton);
    inject(hand::LordResult());
    inject(hand::Bottom());
    inject(hand::OfferDoubling());
    press(hand::kNoDoubleButton);
    // The others do not double either; the local player's choice ends the doubling.
    for (int chair : {hand::kRightChair, hand::kLeftChair}) {
      GameSvr::TableMsg choice = hand::RefusedDoubling();
      choice.stBody.stMultiUp.chChair = static_cast<int8_t>(chair);
      choice.stBody.stMultiUp.chEnd = 0;
      inject(choice);
    }
    inject(hand::RefusedDoubling());
    inject(tablemsg::MultiSync(2));
    inject(hand::FirstPlayOwn());
    const Sent straight = playOwn(hand::Plays()[0]);
    inject(pass(hand::kRightChair, hand::kLeftChair));
    return straight;
  }

  // The same table as the server holds it.
  static replayscript::TableState ServerTable(const Sent& straight) {
    const ReconnectTable& t = GetParam();
    replayscript::TableState s;
    s.lastPlayAs = straight.playsAs;
    if (t.wild.ranks == 1) s.wildNumber = static_cast<int8_t>(t.wild.wild);
    if (t.wild.ranks == 2) {
      s.firstWild = static_cast<int8_t>(t.wild.firstWild);
      s.secondWild = static_cast<int8_t>(t.wild.wild);
    }
    if (t.competitive) s.skills[hand::kOwnChair] = {20007};
    s.myChair = hand::kOwnChair;
    s.section = 7;
    s.onTurnChair = hand::kLeftChair;
    s.lastChair = hand::kOwnChair;
    s.lastPlay = straight.codes;
    s.thisChair = hand::kRightChair;
    s.thisGiveChair = hand::kOwnChair;
    s.lordChair = hand::kOwnChair;
    s.order[hand::kOwnChair] = 1;
    s.multiType = {3, 3, 3};
    ReplayCodes own = hand::kNinesAndFours;
    own.insert(own.end(), hand::kSevens.begin(), hand::kSevens.end());
    s.hands[hand::kOwnChair] = own;
    s.hands[hand::kRightChair] = hand::OthersHand(hand::kRightChair);
    s.hands[hand::kLeftChair] = hand::OthersHand(hand::kLeftChair);
    s.bottom = hand::kSevens;
    s.bottomMulti = 0;
    s.plays[hand::kOwnChair] = {hand::Plays()[0].codes};
    s.sceneId = 1000;
    s.roundId = "R-7-42";
    return s;
  }

  // What the table shows of the hand: hands, plays, the play to beat, turn, landlord and
  // doubling kinds, the bottom cards and the card record.
  std::string table() {
    std::string out;
    for (int v = 0; v < 3; ++v) {
      const LMPlayerData* seat = store()->GetPlayerDataByViewChair(static_cast<int8_t>(v));
      out += "seat " + std::to_string(v) + ": chair " + std::to_string(seat->m_cChair) + " hand " +
             Text(SortedCodes(*cards()->GetHandCards(v))) + "count " + std::to_string(*cards()->GetHandCount(v)) +
             " played " + Text(SortedCodes(*cards()->GetGivenCards(v))) + "lord " + std::to_string(seat->m_bLord) +
             " multi " + std::to_string(seat->m_eMulti) + " record " +
             std::to_string(LMRecordCardData::getInstance()->getPlayed(v)->size()) + "\n";
    }
    const CardSet& last = cards()->lastGive();
    out += "to beat " + Text(SortedCodes(last)) + "type " + std::to_string(last.type) + " max " +
           std::to_string(last.max) + "\n";
    out += "turn " + std::to_string(round()->m_cOnTurnViewChair) + " given by " +
           std::to_string(round()->m_cLastGiveViewChair) + " last turn " +
           std::to_string(round()->m_cLastTurnViewChair) + " lord " + std::to_string(round()->m_cLordViewChair) +
           " section " + std::to_string(round()->m_nCurSOSection) + "\n";
    out += "bottom " + Text(SortedCodes(cards()->bottomCards())) + "multi " + std::to_string(round()->m_nBottomMulti) +
           " remaining " + std::to_string(LMRecordCardData::getInstance()->getRemainSet()->GetCount()) + "\n";
    out += "wild " + std::to_string(round()->m_nWildNumber) + " " + std::to_string(round()->m_nExWildNumber) + "\n";
    return out;
  }

  // A client that comes back holds nothing of the hand: only the server's snapshot can bring
  // it back.
  void forgetTheHand() {
    cards()->Reset();
    LMRecordCardData::getInstance()->reset();
    round()->m_cOnTurnViewChair = -1;
    round()->m_cLastGiveViewChair = -1;
    round()->m_cLastTurnViewChair = 0;
    round()->m_cLordViewChair = -1;
    round()->m_nCurSOSection = 1;
    round()->m_nBottomMulti = 0;
    round()->m_nWildNumber = 0;
    round()->m_nExWildNumber = 0;
    for (int8_t v = 0; v < 3; ++v) {
      store()->GetPlayerDataByViewChair(v)->m_bLord = false;
      store()->GetPlayerDataByViewChair(v)->m_eMulti = 0;
    }
  }
};

TEST_P(ReconnectGameTest, TheHandIsRebuiltAfterTheLossAndPlayedToItsResult) {
  ASSERT_NE(logic, nullptr);
  const ReconnectTable& t = GetParam();
  const Sent straight = playToTheLoss();
  ASSERT_EQ(round()->m_cOnTurnViewChair, 2);
  const std::string before = table();

  kit.injectOtherMsg(40018, Word(kReconnectLost));
  EXPECT_EQ(store()->GetSelfPlayer()->m_nPlayerState, 5);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_cChair, -1);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_cChair, -1);
  forgetTheHand();

  // The re-entry: the own record as the room entry carries it, the table's users as the
  // returning path lists them, then the reconnect is over.
  const std::string own = ReconnectRecord(101, 10001, hand::kOwnChair);
  kit.injectOtherMsg(40169, List({own}));
  kit.injectOtherMsg(40002, List({ReconnectRecord(102, 10002, hand::kRightChair), own,
                                  ReconnectRecord(103, 10003, hand::kLeftChair)}));
  kit.injectOtherMsg(40018, Word(kReconnected));
  for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_iPlayerID, 101 + v) << int{v};
  ui.events.clear();

  const replayscript::TableState server = ServerTable(straight);
  for (const GameSvr::TableMsg& msg : replayscript::Script(server, wild())) inject(msg);
  if (t.competitive) inject(replayscript::ReplaySkill(server));
  EXPECT_EQ(table(), before);
  EXPECT_EQ(round()->m_strRoundID, "R-7-42");  // the cheat-report unit saw the replay too
  Calls heard = {"window 1/100069", "local 100471", "local 100104", "window 7/100105", "window 7/100107"};
  if (wild()) heard.erase(heard.begin() + 1);  // the wild replay has no announcement before it
  EXPECT_EQ(ui.events, heard);
  if (t.competitive) {
    EXPECT_EQ(store()->getCompetitiveData()->getPlayerSkillInfos(0).count(20007), 1u);
  }

  // The hand goes on: the left player passes, the landlord plays out.
  inject(pass(hand::kLeftChair, hand::kOwnChair));
  ASSERT_EQ(round()->m_cOnTurnViewChair, 0);
  for (size_t i = 1; i < hand::Plays().size(); ++i) {
    const hand::Play& p = hand::Plays()[i];
    playOwn(p);
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), p.left) << i;
    if (p.left > 0) {
      inject(pass(hand::kRightChair, hand::kLeftChair));
      inject(pass(hand::kLeftChair, hand::kOwnChair));
    }
  }
  inject(tablemsg::MultiSync(4));
  inject(hand::Result());
  kit.injectOtherMsg(40015, std::string());
  hand::ExpectEndOfHand();
  std::vector<int32_t> plays;
  for (const auto& sent : kit.sdk().commandsOfType(wild() ? 42 : 4)) {
    plays.push_back(wild() ? sent.cmd->stBody.stWildGive.nCardNum : sent.cmd->stBody.stGive.nCardNum);
  }
  EXPECT_EQ(plays, (std::vector<int32_t>{12, 5, 3}));
}

INSTANTIATE_TEST_SUITE_P(Managers, ReconnectGameTest, ::testing::ValuesIn(kReconnectTables),
                         [](const ::testing::TestParamInfo<ReconnectTable>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

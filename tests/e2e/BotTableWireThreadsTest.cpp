// Whole classic hands on the client's real road against the game peer's own table with two bots
// (peers/LoopbackTable.h): the real game logic bids and plays, the table kit's UI stand-in plays
// the table UI's part. The table deals from its seed, runs the bidding, gives the landlord the
// bottom cards, checks every play of the player and ends the hand with its result; the next
// ready deals again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ClassicWireFixture.h"
#include "Data/Sub/RetentionData.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/LoopbackTable.h"
#include "peers/TableCards.h"

namespace {

using namespace classicwire;
using peers::CLoopbackTable;
using Phase = CLoopbackTable::Phase;

constexpr int kOwn = hand::kOwnChair;

std::vector<uint8_t> Sorted(std::vector<uint8_t> codes) {
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::vector<uint8_t> CodesIn(const CardSet& set) { return Sorted(peers::tablecards::CodesOf(set)); }

// How the player bids and whether the player's turns try plays the table must refuse. The seeds
// give among them a deal again after nobody called (4), robs with the caller's last word and
// bombs (3) and both kinds of wrong plays (5, 11).
struct BotHand {
  uint32_t seed;
  bool bids;
  bool tryWrongPlays;
};

class BotTableWireTest : public ClassicWireFixture, public ::testing::WithParamInterface<BotHand> {
protected:
  ~BotTableWireTest() override { LMOneWordSetting::getInstance()->setCheckCard(false); }

  void HostTable(uint32_t seed) {
    heard.record({100094});
    auto owned = std::make_unique<CLoopbackTable>(
        CLoopbackTable::SetupFor(kTable, static_cast<int16_t>(kOwn), kOwnId, kOwnUin, 5000, seed));
    table = owned.get();
    gamePeer.HostBotTable(std::move(owned));
  }

  static int8_t ViewOf(int chair) { return store()->GetPlayerDataByChair(static_cast<int8_t>(chair))->m_cViewChair; }

  // The client holds what the table dealt it, and the deal is one whole deck.
  void ExpectTheDeal() const {
    EXPECT_EQ(CodesIn(*cards()->GetHandCards(0)), Sorted(table->dealt(kOwn)));
    std::set<uint8_t> deck(table->bottom().begin(), table->bottom().end());
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(table->dealt(c).size(), 17u) << c;
      deck.insert(table->dealt(c).begin(), table->dealt(c).end());
    }
    EXPECT_EQ(table->bottom().size(), 3u);
    ASSERT_EQ(deck.size(), 54u);
    EXPECT_EQ(*deck.begin(), 1);
    EXPECT_EQ(*deck.rbegin(), 54);
  }

  // The client shows the table's latest bid (or the bidding's opening) and the player is asked.
  bool OwnBidShown() const {
    if (table->bidderOnTurn() != kOwn || round()->m_nCurSOSection != 4 || round()->m_cOnTurnViewChair != 0)
      return false;
    const auto& bids = table->bids();
    if (bids.empty()) return round()->chCurChair == -1;
    return round()->chCurChair == bids.back().chair && round()->chOrder == bids.back().value;
  }

  // The bidding from the deal to the landlord, the player bidding as the case says. Each deal
  // (a deal again after nobody called among them) is checked against the client's hand.
  void Bid(bool yes) {
    int deals = table->deals();
    for (int turn = 0; turn < 12; ++turn) {
      ASSERT_TRUE(RunUntil([&] { return table->phase() == Phase::kPlaying || OwnBidShown(); }))
          << "bidding turn " << turn;
      if (table->phase() == Phase::kPlaying) return;
      if (table->deals() != deals) {
        deals = table->deals();
        ExpectTheDeal();
      }
      const bool called = std::any_of(table->bids().begin(), table->bids().end(),
                                      [](const CLoopbackTable::Bid& b) { return b.value == 1; });
      const size_t before = table->bids().size();
      const int dealsBefore = table->deals();
      press(called ? (yes ? 100253 : 100254) : (yes ? hand::kCallButton : 100252));
      ASSERT_TRUE(RunUntil([&] { return table->bids().size() > before || table->deals() != dealsBefore; }));
    }
    FAIL() << "the bidding did not end";
  }

  // The bids of the deal go round from its first bidder; after a call the later seats rob or
  // not and, after a rob, the caller has the last word; the landlord is the last who called
  // or robbed, every rob doubles, and the client keeps each seat's last bid.
  void ExpectTheBidding() {
    ASSERT_TRUE(RunUntil([&] {
      return round()->m_nCurSOSection == 7 && round()->m_cLordViewChair == ViewOf(table->landlord()) &&
             CodesIn(cards()->bottomCards()) == Sorted(table->bottom());
    }));
    const auto& bids = table->bids();
    ASSERT_GE(bids.size(), 1u);
    ASSERT_LE(bids.size(), 4u);
    for (size_t i = 0; i < std::min<size_t>(bids.size(), 3); ++i)
      EXPECT_EQ(bids[i].chair, (table->firstBidder() + static_cast<int>(i)) % 3) << i;
    int caller = -1;
    int landlord = -1;
    int robs = 0;
    for (const CLoopbackTable::Bid& b : bids) {
      if (caller < 0) {
        EXPECT_TRUE(b.value == 1 || b.value == -1) << int{b.value};
        if (b.value == 1) caller = landlord = b.chair;
      } else {
        EXPECT_TRUE(b.value == 2 || b.value == -2) << int{b.value};
        if (b.value == 2) landlord = b.chair, ++robs;
      }
    }
    if (bids.size() == 4) {
      EXPECT_EQ(bids[3].chair, caller);
      EXPECT_GT(robs - (bids[3].value == 2 ? 1 : 0), 0);
    }
    EXPECT_EQ(table->landlord(), landlord);
    for (int c = 0; c < 3; ++c) {
      int8_t last = 0;
      for (const CLoopbackTable::Bid& b : bids) last = b.chair == c ? b.value : last;
      EXPECT_EQ(store()->GetPlayerDataByChair(static_cast<int8_t>(c))->m_cOrderType, last) << "chair " << c;
    }
    EXPECT_EQ(round()->m_cLordViewChair, ViewOf(landlord));
  }

  // Every seat's cards as the table holds them: the own hand, the counts of the others.
  bool HandsAsTheTable() const {
    if (CodesIn(*cards()->GetHandCards(0)) != Sorted(table->hand(kOwn))) return false;
    for (int c = 0; c < 3; ++c) {
      if (*cards()->GetHandCount(ViewOf(c)) != static_cast<int>(table->hand(c).size())) return false;
    }
    return true;
  }

  // The landlord has the 20 cards of the deal and the bottom: the player holds them all at the
  // first turn as landlord; a bot landlord's count and the plays the client saw make 20.
  void ExpectTheLandlordsCards() const {
    const int lord = table->landlord();
    if (lord == kOwn) {
      std::vector<uint8_t> twenty = table->dealt(kOwn);
      twenty.insert(twenty.end(), table->bottom().begin(), table->bottom().end());
      EXPECT_EQ(CodesIn(*cards()->GetHandCards(0)), Sorted(twenty));
      return;
    }
    int played = 0;
    for (const auto& play : *cards()->GetHistory(ViewOf(lord))) played += play->GetCount();
    EXPECT_EQ(*cards()->GetHandCount(ViewOf(lord)) + played, 20);
    EXPECT_EQ(CodesIn(cards()->bottomCards()), Sorted(table->bottom()));
  }

  // A play the table must refuse, sent with the card check of the client off: the table's
  // notice gives the cards back, the hand the client then asks for is the table's and the turn
  // stays the player's.
  void RefusedPlay(const std::vector<uint8_t>& codes, const std::string& why) {
    SCOPED_TRACE(why);
    const int refusals = table->refusals();
    const size_t syncs = SyncRequests();
    const size_t synced = HandsSynced();
    LMOneWordSetting::getInstance()->setCheckCard(true);
    ui.pressGive(codes);
    LMOneWordSetting::getInstance()->setCheckCard(false);
    ASSERT_TRUE(RunUntil([&] {
      return table->refusals() == refusals + 1 && SyncRequests() == syncs + 1 && HandsSynced() == synced + 1 &&
             HandsAsTheTable();
    })) << table->lastRefusal();
    EXPECT_EQ(table->lastRefusal(), why);
    EXPECT_EQ(table->onTurn(), kOwn);
    EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
    ++wrongPlays;
  }

  // The hands the client asked the table for.
  size_t SyncRequests() const {
    const std::vector<int32_t> types = CommandTypes();
    return static_cast<size_t>(std::count(types.begin(), types.end(), 20));
  }

  // The hands the table sent back that the logic took (100094 follows each).
  size_t HandsSynced() const {
    return static_cast<size_t>(std::count(heard.events.begin(), heard.events.end(), "100094"));
  }

  // Two cards of different ranks, neither a pair nor the rocket: no reading at all.
  void TryAPlayOfNoType() {
    const CardSet& own = *cards()->GetHandCards(0);
    for (int i = 1; i < own.GetCount(); ++i) {
      const CCard* a = own.GetCard(0);
      const CCard* b = own.GetCard(static_cast<int16_t>(i));
      if (a->getNumber() == b->getNumber() || a->getCode() >= 53 || b->getCode() >= 53) continue;
      RefusedPlay({a->getCode(), b->getCode()}, "a type and key card that are not a reading of the cards");
      return;
    }
  }

  // The lowest single against a play it does not beat.
  void TryAPlayThatDoesNotBeat() {
    const CardSet& own = *cards()->GetHandCards(0);
    const CCard* lowest = own.GetCard(static_cast<int16_t>(own.GetCount() - 1));
    const auto single = peers::tablecards::PlayableReading(peers::tablecards::SetOf({lowest->getCode()}), nullptr);
    if (single == nullptr || cards()->lastGive().GetCount() == 0 || *single > cards()->lastGive()) return;
    RefusedPlay({lowest->getCode()}, "a play that does not beat the play to beat");
  }

  // The hand from the start button to the result, the player taking the hint on each turn.
  void PlayAHand(int startButtonRequest, bool bids, bool tryWrongPlays) {
    const int dealsBefore = table->deals();
    press(hand::kStartButton);
    ASSERT_TRUE(RunUntil([&] {
      return table->deals() == dealsBefore + 1 && CodesIn(*cards()->GetHandCards(0)) == Sorted(table->dealt(kOwn));
    })) << ::testing::PrintToString(TableRequests());
    std::vector<uint16_t> seatRequests = TableRequests();
    seatRequests.erase(std::remove(seatRequests.begin(), seatRequests.end(), peers::CGamePeer::kPlayId),
                       seatRequests.end());
    ASSERT_FALSE(seatRequests.empty());
    EXPECT_EQ(seatRequests.back(), startButtonRequest);
    ExpectTheDeal();

    Bid(bids);
    ExpectTheBidding();
    bool landlordChecked = false;
    int ownTurns = 0;
    for (int guard = 0; guard < 60; ++guard) {
      ASSERT_TRUE(RunUntil([&] {
        return table->phase() == Phase::kResult || (table->onTurn() == kOwn && round()->m_nCurSOSection == 7 &&
                                                    round()->m_cOnTurnViewChair == 0 && HandsAsTheTable());
      })) << "own turn "
          << ownTurns;
      if (table->phase() == Phase::kResult) break;
      if (!landlordChecked) {
        ExpectTheLandlordsCards();
        landlordChecked = true;
      }
      if (tryWrongPlays && ownTurns == 0) TryAPlayOfNoType();
      if (tryWrongPlays && round()->m_cLastGiveViewChair != 0) TryAPlayThatDoesNotBeat();
      const int refusals = table->refusals();
      const int actions = table->actions();
      seededgame::PlayByHint(ui);
      ASSERT_TRUE(RunUntil([&] { return table->actions() > actions || table->refusals() > refusals; }))
          << "own turn " << ownTurns;
      EXPECT_EQ(table->refusals(), refusals) << "a hinted play refused: " << table->lastRefusal();
      ++ownTurns;
    }
    ASSERT_EQ(table->phase(), Phase::kResult);
    ASSERT_TRUE(RunUntil([&] { return !round()->getIsPlaying() && round()->m_nCurSOSection == 8; }));
    ExpectTheResult();
  }

  // The result: the landlord wins or loses twice what each farmer loses or wins, the base times
  // the multiple; the multiple counts the robs, the bombs and a spring; the client stores it.
  void ExpectTheResult() const {
    const GameSvr::TableMsgResult& result = table->result();
    const int lord = table->landlord();
    int winner = -1;
    for (int c = 0; c < 3; ++c) winner = table->hand(c).empty() ? c : winner;
    ASSERT_GE(winner, 0);
    const bool lordWon = winner == lord;
    const int64_t stake = 100 * table->multiple();
    EXPECT_EQ(result.allOffsetScore[0] + result.allOffsetScore[1] + result.allOffsetScore[2], 0);
    for (int c = 0; c < 3; ++c) {
      const int64_t expected = (c == lord ? 2 : 1) * stake * ((c == lord) == lordWon ? 1 : -1);
      EXPECT_EQ(result.allOffsetScore[c], expected) << "chair " << c;
      EXPECT_EQ(result.allOffsetBean[c], expected) << "chair " << c;
      const LMPlayerData* seat = store()->GetPlayerDataByChair(static_cast<int8_t>(c));
      EXPECT_EQ(seat->m_n64OffsetScore, expected) << "chair " << c;
      EXPECT_EQ(seat->m_n64OffsetBean, expected) << "chair " << c;
      EXPECT_EQ(seat->m_n64Multi, table->multiple()) << "chair " << c;
      EXPECT_EQ(CodesIn(*cards()->GetHandCards(ViewOf(c))), Sorted(table->hand(c))) << "chair " << c;
    }
    int robs = 0;
    for (const CLoopbackTable::Bid& b : table->bids()) robs += b.value == 2 ? 1 : 0;
    EXPECT_EQ(table->multiple(), (int64_t{1} << (robs + table->bombs())) * (result.bSpring ? 2 : 1));
    EXPECT_EQ(round()->m_cSpring, result.bSpring);
  }

  CLoopbackTable* table = nullptr;
  int wrongPlays = 0;
};

TEST_P(BotTableWireTest, TwoWholeHandsAgainstTheBots) {
  ASSERT_NE(logic, nullptr);
  const BotHand& c = GetParam();
  EnterRoom();
  HostTable(c.seed);

  PlayAHand(15803, c.bids, c.tryWrongPlays);
  const std::vector<uint8_t> firstDeal = table->dealt(kOwn);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_iPlayerID, kOwnId + 1);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_iPlayerID, kOwnId + 2);
  if (c.tryWrongPlays) {
    EXPECT_GE(wrongPlays, 2);
  }

  // Still seated after the result: the start is a ready, and the table deals another hand.
  PlayAHand(15810, !c.bids, false);
  EXPECT_NE(table->dealt(kOwn), firstDeal);
  const std::vector<uint16_t> requests = TableRequests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), 15803), 1);
}

// Three hands in a row at one table (a sit-down, then two readies), the room left as the table's
// leave button leaves it: the game server answers the logout and lets the seat go; then another
// room entered (the directory recommends it, the game server answers its room login from the same
// table) and a fourth hand started by a sit-down at a table whose last hand is over. Each hand
// is dealt, bid, played and ended with its result; the seat's level and beans are the table's
// record of the player, at the room login and after every result.
TEST_F(BotTableWireTest, ThreeHandsInARowThenAFourthInAnotherRoom) {
  ASSERT_NE(logic, nullptr);
  CLoopbackTable::Setup setup = CLoopbackTable::SetupFor(kTable, static_cast<int16_t>(kOwn), kOwnId, kOwnUin, 5000, 3);
  setup.player.level = 12;
  setup.player.experience = 3400;
  auto owned = std::make_unique<CLoopbackTable>(setup);
  table = owned.get();
  heard.record({100094});
  table->AnswerRoomLogins(gamePeer, kOwnId);
  gamePeer.HostBotTable(std::move(owned));
  directory.SetReply(6100, roomtest::RecommendPara(roomtest::Recommend(), nettest::kGameId));
  const std::string transparent = "tp";
  auto enter = [&](uint32_t scene) {
    // As the lobby's room click: the scene chosen, then the quick entry.
    store()->getInGameUserData()->setSceneID(static_cast<int>(scene));
    ASSERT_EQ(
        facade->EnterRoomByQuick(scene, 3, 0, nullptr, transparent.data(), static_cast<int>(transparent.size()), -1),
        0);
    ASSERT_TRUE(RunUntil([&] { return store()->m_bIsLogicInGame && Data()->m_userInfo.nRoomStatus == 4; }))
        << "room status " << Data()->m_userInfo.nRoomStatus << ", in game " << store()->m_bIsLogicInGame
        << ", room logins " << gamePeer.CountOf(peers::CGamePeer::kLoginId) << ", recommendations "
        << directory.CountOf(6100);
  };
  auto expectOwnRecord = [&](const char* when) {
    SCOPED_TRACE(when);
    const LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
    EXPECT_EQ(self->m_nLevel, 12);
    EXPECT_EQ(self->m_n64Bean, table->beans(kOwn));
  };
  ASSERT_NO_FATAL_FAILURE(enter(kScene));
  const struct {
    int request;
    bool bids;
  } kHands[] = {{15803, true}, {15810, false}, {15810, true}};
  for (const auto& h : kHands) {
    SCOPED_TRACE(h.request);
    ASSERT_NO_FATAL_FAILURE(PlayAHand(h.request, h.bids, false));
    expectOwnRecord("after the result");
  }
  EXPECT_GE(table->deals(), 3);

  // The leave: the logout at the game server, answered; the seat let go; the logic out of the room.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_PINGO_LEAVE_ROOM_REQ, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_ON_TOUCH_LEAVE_ROOM, nullptr);
  ASSERT_TRUE(RunUntil([&] { return table->logouts() == 1 && Data()->m_userInfo.nRoomStatus < 4; }));
  EXPECT_EQ(table->phase(), Phase::kEmpty);
  ASSERT_TRUE(RunUntil([&] { return !store()->m_bIsLogicInGame; })) << "back in the lobby's logic";

  // Another room of the scene, the same table behind it: the start sits the player down again.
  roomtest::Recommend other;
  other.room = 4;
  directory.SetReply(6100, roomtest::RecommendPara(other, nettest::kGameId));
  const size_t logins = gamePeer.CountOf(peers::CGamePeer::kLoginId);
  ASSERT_NO_FATAL_FAILURE(enter(kScene));
  EXPECT_EQ(gamePeer.CountOf(peers::CGamePeer::kLoginId), logins + 1);
  expectOwnRecord("at the second room's login");
  const int dealsBefore = table->deals();
  ASSERT_NO_FATAL_FAILURE(PlayAHand(15803, true, false));
  EXPECT_GT(table->deals(), dealsBefore);
  expectOwnRecord("after the fourth result");
  const std::vector<uint16_t> requests = TableRequests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), 15803), 2) << "a sit-down in each room";
  EXPECT_EQ(std::count(requests.begin(), requests.end(), 15810), 2) << "a ready for the second and third hands";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotTableWireTest,
                         ::testing::Values(BotHand{3, true, false}, BotHand{4, false, false}, BotHand{5, true, true},
                                           BotHand{11, false, true}),
                         [](const ::testing::TestParamInfo<BotHand>& info) {
                           return "seed" + std::to_string(info.param.seed) + (info.param.bids ? "_bids" : "_passes") +
                                  (info.param.tryWrongPlays ? "_wrong_plays" : "");
                         });

}  // namespace

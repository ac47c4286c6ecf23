// The replay units rebuild a running hand from the server's snapshot: the plain replay, the
// bottom cards, the returning player's seat, the card record and the wild forms; and a bad
// snapshot of any kind leaves the table exactly as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Source/CardWild.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "GameLogic/Logic/BehaviorReplay.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GiveTestSupport.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "support/ReplayScript.h"

namespace {

using givetest::Calls;
using givetest::MessageOf;
using givetest::SortedCodes;
using ReplayCodes = replayscript::Codes;
using replayscript::TableState;

// Notes the window events a unit sends: "<target> <type>/<id> <nParam1>".
class WindowSends : public LMFramework::ILocalEventSender {
public:
  // The parameter is not looked at; a local event is noted by its id alone, as "local 5" for id 5.
  void sendLocalEvent(int id, LMFramework::LMEventParam*) override { calls.push_back("local " + std::to_string(id)); }
  // The cast gives null both for a missing parameter and for one of another kind, and either is
  // noted as "-". A test can so tell "no number sent" from "0 sent". A seat event with nParam1 2
  // to lm_mainUI becomes "lm_mainUI 7/100105 2".
  void sendGlobalEvent(int type, int id, LMFramework::LMEventParam* param, const std::string& target) override {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    calls.push_back(target + " " + std::to_string(type) + "/" + std::to_string(id) + " " +
                    (base != nullptr ? std::to_string(base->nParam1) : std::string("-")));
  }
  Calls calls;
};

// Builds the set from codes in the order given, without sorting it or working out a type; callers
// that need either do it themselves.
CardSet SetOf(const ReplayCodes& codes) {
  CardSet set;
  set.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  return set;
}

// The first typed reading of the cards, as the play to beat takes it.
CardSet FirstReading(const ReplayCodes& codes) {
  // The vector owns the readings and frees them on return, so the first one is handed back as a
  // copy. Cards without a reading give an empty set.
  std::vector<std::unique_ptr<CardSet>> readings;
  SetOf(codes).GetAllTypedSets(readings);
  return readings.empty() ? CardSet() : *readings.front();
}

// Codes 13 apart are the same rank: 3 and 16 are two threes, 4 and 17 two fours, and the tens
// below are 23 and 36.
const ReplayCodes kOwnHand = {3, 16, 5, 6, 7};
const ReplayCodes kHiddenHand = {8, 9, 10, 11, 12, 13, 21, 22, 24, 25};
const ReplayCodes kOpenHand = {30, 31, 32, 33, 34, 35, 36, 37};
const ReplayCodes kFours = {4, 17};
const ReplayCodes kTens = {10 + 13, 10 + 26};

// One table and one pair of event logs serve three replay units. The recorder notes the two replay
// events, while what a unit sends to a window goes to sends.
class ReplayTest : public givetest::TableFixture {
protected:
  // The starting values differ from what MidHand brings wherever a test must see a write: section
  // 1 against 7, no landlord against chair 1, and m_bAlreadyGiveCards true against the false
  // expected for the local seat.
  ReplayTest() {
    recorder.record({CBehaviorReplayEvents::kBefore, CBehaviorReplayEvents::kReplay});
    plain.setLocalEventSender(&sends);
    wild.setLocalEventSender(&sends);
    wildEx.setLocalEventSender(&sends);
    inGame()->m_bNeedCalcTotalTimer = true;
    inGame()->m_iTotalTimeOutLeft = 0;
    round()->m_nCurSOSection = 1;
    round()->m_cLordViewChair = -1;
    for (int8_t v = 0; v < 3; ++v) {
      LMPlayerData* seat = store()->GetPlayerDataByViewChair(v);
      seat->m_bLord = false;
      seat->m_eMulti = 0;
      seat->m_bCanMulti = false;
      seat->m_bSuperMulti = true;
      seat->m_bAlreadyGiveCards = true;
      seat->m_nSectionValue = 0;
      seat->m_cShareType = 0;
    }
  }
  // Runs before the base fixture is torn down, also when a test stops early at an ASSERT. It puts
  // back the seat numbers, because one test moves a seat to view chair 5, and drops the landlord
  // marks and the timer flag set here.
  ~ReplayTest() override {
    for (int8_t v = 0; v < 3; ++v) {
      store()->GetPlayerDataByViewChair(v)->m_cViewChair = v;
      store()->GetPlayerDataByViewChair(v)->m_bLord = false;
    }
    inGame()->m_bNeedCalcTotalTimer = false;
  }

  struct CBehaviorReplayEvents {
    static constexpr int kBefore = NLogic::CBehaviorReplay::kEvReplayBefore;
    static constexpr int kReplay = NLogic::CBehaviorReplay::kEvLocalReplay;
  };

  // Mid-hand, the local player (chair 0) on turn: chair 1 (the landlord, hidden hand) played
  // the fours, chair 2 (open hand) beat them with the tens.
  static TableState MidHand() {
    // The valid baseline that tests alter one or two fields at a time. With the local player at
    // chair 0, server chairs and view chairs have the same numbers, so the expectations can use
    // either.
    TableState s;
    s.myChair = 0;
    s.section = 7;
    s.onTurnChair = 0;
    s.lastChair = 1;
    // The older of the two plays. thisPlay is the newer one and becomes the play to beat.
    s.lastPlay = kFours;
    s.thisChair = 2;
    s.thisPlay = kTens;
    s.thisGiveChair = 2;
    s.lordChair = 1;
    s.order = {0, 1, 0};
    // These are message types, not multiples: 0, 1 and 2 end up in m_eMulti as 1, 2 and 4.
    s.multiType = {0, 1, 2};
    // Just chair 2 shows its hand. That is why the cards of chair 1 are expected back as a bare
    // count although the snapshot is given their codes.
    s.share = {0, 0, 1};
    s.hands = {kOwnHand, kHiddenHand, kOpenHand};
    s.playerValue = {-2, 5, 0};
    s.totalTimeOutLeft = 41000;
    return s;
  }

  // Sends the message as type 1, the type under which the units take table messages. The body
  // lives until the call is over. The result is the unit's own: true lets the event go on to
  // others, false keeps it.
  bool offer(NLogic::CBehaviorReplay& unit, const GameSvr::TableMsg& msg) {
    auto body = MessageOf(msg.stBody);
    return unit.onEvent(1, msg.iMsgType, body.get());
  }

  // Everything a replay may write, as text, to tell a table that changed from one that did not.
  std::string tableDump() {
    // Two dumps are compared as plain strings, so a value is watched only if it is appended here.
    // A field that a replay newly writes has to be added, or the bad snapshot test will not notice
    // it.
    std::string out;
    // Cards are written in their stored order, so a set that was merely reordered also counts as
    // changed. Type and max follow, which catches a set typed anew with the same cards.
    auto codes = [&out](const CardSet& set) {
      for (int i = 0; i < set.GetCount(); ++i)
        out += std::to_string(set.GetCard(static_cast<int16_t>(i))->getCode()) + ",";
      out += "t" + std::to_string(set.type) + "m" + std::to_string(set.max) + ";";
    };
    for (int v = 0; v < 3; ++v) {
      codes(*cards()->GetHandCards(v));
      codes(*cards()->GetGivenCards(v));
      // The count is dumped beside the hand set because a hidden hand has a count but no cards in
      // its set.
      out += "n" + std::to_string(*cards()->GetHandCount(v)) + "h" + std::to_string(cards()->GetHistory(v)->size());
      const LMPlayerData* seat = store()->GetPlayerDataByViewChair(static_cast<int8_t>(v));
      out += " s" + std::to_string(seat->m_cShareType) + std::to_string(seat->m_bShare) +
             std::to_string(seat->m_cOrderType) + std::to_string(seat->m_eMulti) + std::to_string(seat->m_bLord) +
             std::to_string(seat->m_bAlreadyGiveCards) + std::to_string(seat->m_nSectionValue) + "|";
      out += std::to_string(LMRecordCardData::getInstance()->getPlayed(v)->size()) + "|";
    }
    codes(cards()->lastGive());
    codes(cards()->giveCards());
    codes(cards()->bottomCards());
    out += std::to_string(round()->m_nCurSOSection) + "," + std::to_string(round()->m_cOnTurnViewChair) + "," +
           std::to_string(round()->m_cLastGiveViewChair) + "," + std::to_string(round()->m_cLastTurnViewChair) + "," +
           std::to_string(round()->m_cLordViewChair) + "," + std::to_string(round()->m_nBottomMulti) + "," +
           round()->GetBottomMultiDesc() + "," + std::to_string(round()->m_nWildNumber) + "," +
           std::to_string(inGame()->m_iTotalTimeOutLeft);
    return out;
  }

  NLogic::CBehaviorReplay plain;
  NLogic::CBehaviorReplayWild wild;
  NLogic::CBehaviorReplayWildEx wildEx;
  // Shared by the three units, so the sends of whichever unit a test drives land in one list in
  // the order they happen.
  WindowSends sends;
};

TEST_F(ReplayTest, ReplayRebuildsSeatsHandsPlaysAndTurnThenAnnouncesItAndPassesItOn) {
  // What the client held before: stale plays, histories and an automatic player mid-search.
  hand(1, {40, 41});
  // Leftover fours in the local player's own area. The snapshot has that player on turn, so the
  // area must be empty afterwards.
  cards()->GetGivenCards(0)->AddCardsByCode(kFours.data(), 2);
  for (int v = 0; v < 3; ++v) cards()->GetHistory(v)->push_back(std::make_unique<CardSet>(SetOf({44})));
  // Any number but 0 would do; it shows that the replay starts the automatic player's search
  // afresh.
  round()->GetCCardsIntelligenceAuto()->m_add.m_nTried = 3;

  EXPECT_TRUE(offer(plain, replayscript::Replay(MidHand())));

  EXPECT_EQ(recorder.events, (Calls{"100471", "100104"}));
  // The full replay is announced through the recorded events, not by a direct send to a window.
  EXPECT_TRUE(sends.calls.empty());
  EXPECT_EQ(round()->m_nCurSOSection, 7);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
  EXPECT_EQ(round()->m_cLastTurnChair, 2);
  EXPECT_EQ(round()->m_cLastTurnViewChair, 2);
  EXPECT_EQ(round()->m_cLastGiveViewChair, 2);
  EXPECT_EQ(round()->m_cLordViewChair, 1);
  EXPECT_TRUE(store()->GetPlayerDataByViewChair(1)->m_bLord);
  EXPECT_EQ(round()->GetCCardsIntelligenceAuto()->m_add.m_nTried, 0);
  EXPECT_EQ(inGame()->m_iTotalTimeOutLeft, 41000);
  for (int v = 0; v < 3; ++v) EXPECT_TRUE(cards()->GetHistory(v)->empty()) << v;

  // The own and the open hand come back in display order; the hidden one only as a count.
  CardSet own = SetOf(kOwnHand);
  // This reorders the expected set in place, so it has to come before the comparison.
  NLogic::OrderHandCards(own);
  EXPECT_TRUE(*cards()->GetHandCards(0) == own);
  // The stale cards 40 and 41 are gone too: a hidden hand is emptied, not just left alone, and its
  // ten cards live on in the count below.
  EXPECT_EQ(cards()->GetHandCards(1)->GetCount(), 0);
  EXPECT_EQ(*cards()->GetHandCount(1), 10);
  EXPECT_EQ(SortedCodes(*cards()->GetHandCards(2)), SortedCodes(SetOf(kOpenHand)));
  EXPECT_EQ(*cards()->GetHandCount(2), 8);

  // Both plays on the table, the tens to beat, the own area cleared for the turn.
  EXPECT_EQ(SortedCodes(*cards()->GetGivenCards(1)), kFours);
  EXPECT_EQ(SortedCodes(*cards()->GetGivenCards(2)), kTens);
  EXPECT_EQ(cards()->GetGivenCards(0)->GetCount(), 0);
  // The expected type and max come from the first reading of the same pair, so the test does not
  // depend on how types are numbered.
  const CardSet tens = FirstReading(kTens);
  EXPECT_EQ(SortedCodes(cards()->lastGive()), kTens);
  EXPECT_EQ(cards()->lastGive().type, tens.type);
  EXPECT_EQ(cards()->lastGive().max, tens.max);
  // Keeps the two comparisons above from passing on a pair that neither side could type.
  EXPECT_GT(cards()->lastGive().type, 0);
  EXPECT_EQ(SortedCodes(cards()->giveCards()), kTens);

  struct Seat {
    int8_t share;
    bool shown;
    int8_t order;
    int32_t multi;
    bool played;
    int32_t value;
  };
  // In order: share, shown, order, multiple, played, value. Chair 0 has no play on the table, so
  // its played flag falls from true to false, while chairs 1 and 2, who played the fours and the
  // tens, have it set.
  const Seat kSeats[] = {{0, false, 0, 1, false, -2}, {0, false, 1, 2, true, 5}, {1, true, 0, 4, true, 0}};
  for (int8_t v = 0; v < 3; ++v) {
    const LMPlayerData* seat = store()->GetPlayerDataByViewChair(v);
    const Seat& want = kSeats[v];
    // The seat is streamed as an int because an int8_t would be printed as a character.
    EXPECT_EQ(seat->m_cShareType, want.share) << int{v};
    EXPECT_EQ(seat->m_bShare, want.shown) << int{v};
    EXPECT_EQ(seat->m_cOrderType, want.order) << int{v};
    EXPECT_EQ(seat->m_eMulti, want.multi) << int{v};
    EXPECT_EQ(seat->m_bAlreadyGiveCards, want.played) << int{v};
    EXPECT_EQ(seat->m_nSectionValue, want.value) << int{v};
  }
}

TEST_F(ReplayTest, MultipleTypesGiveTheirDoublingKinds) {
  struct Case {
    uint8_t type;
    int32_t multi;
    bool ownMayDouble;
  };
  // Types 0, 1 and 2 give 1, 2 and 4, and 3 gives 1 again but without the right to double. Type 7
  // is unknown and leaves the multiple at the 9 it was preset to.
  const Case kCases[] = {{0, 1, true}, {1, 2, false}, {2, 4, false}, {3, 1, false}, {7, 9, false}};
  for (const Case& c : kCases) {
    for (int8_t v = 0; v < 3; ++v) {
      // No known type maps to 9, so a 9 left afterwards means the multiple was not written. The
      // two flags start opposite to what type 0 must make of them.
      store()->GetPlayerDataByViewChair(v)->m_eMulti = 9;
      store()->GetPlayerDataByViewChair(v)->m_bCanMulti = false;
      store()->GetPlayerDataByViewChair(v)->m_bSuperMulti = true;
    }
    TableState s = MidHand();
    s.multiType = {c.type, c.type, c.type};
    offer(plain, replayscript::Replay(s));
    for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_eMulti, c.multi) << int{c.type};
    EXPECT_EQ(store()->GetSelfPlayer()->m_bCanMulti, c.ownMayDouble) << int{c.type};
    EXPECT_EQ(store()->GetSelfPlayer()->m_bSuperMulti, !c.ownMayDouble) << int{c.type};
    // Only the local seat is offered doubling: chair 1 gets the same type, even 0, and its flag
    // stays down.
    EXPECT_FALSE(store()->GetPlayerDataByViewChair(1)->m_bCanMulti) << int{c.type};
  }
}

// While the bidding runs the replay names no landlord; from the doubling on it does.
TEST_F(ReplayTest, TheLandlordIsTakenOnlyAfterTheBidding) {
  struct Case {
    int section;
    int8_t lord;
  };
  // Chair 1 is sent as landlord in every row, so the section alone decides: 4 still leaves the
  // table without one, 5 takes it.
  const Case kCases[] = {{3, -1}, {4, -1}, {5, 1}, {7, 1}};
  for (const Case& c : kCases) {
    // Cleared for each row, or a landlord taken in one would still be there in the next.
    round()->m_cLordViewChair = -1;
    store()->GetPlayerDataByViewChair(1)->m_bLord = false;
    TableState s = MidHand();
    s.section = c.section;
    offer(plain, replayscript::Replay(s));
    EXPECT_EQ(round()->m_cLordViewChair, c.lord) << c.section;
    EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_bLord, c.lord == 1) << c.section;
  }
}

// Nobody on turn: seats and hands are rebuilt, the plays on the table stay as they were.
TEST_F(ReplayTest, ANegativeOnTurnChairKeepsThePlays) {
  cards()->GetGivenCards(0)->AddCardsByCode(kFours.data(), 2);
  // Codes 44 and 45 occur nowhere in MidHand, so finding them afterwards proves that neither set
  // was rebuilt from the snapshot.
  cards()->lastGive() = SetOf({44});
  cards()->giveCards() = SetOf({45});
  TableState s = MidHand();
  // A negative chair is a valid "nobody". Chair 3, in contrast, makes the whole message drop, as
  // the bad snapshot test shows.
  s.onTurnChair = -1;
  offer(plain, replayscript::Replay(s));
  EXPECT_EQ(SortedCodes(*cards()->GetGivenCards(0)), kFours);
  // The snapshot still carries the tens of chair 2, yet they are not laid on the table.
  EXPECT_EQ(cards()->GetGivenCards(2)->GetCount(), 0);
  EXPECT_EQ(SortedCodes(cards()->lastGive()), ReplayCodes{44});
  EXPECT_EQ(SortedCodes(cards()->giveCards()), ReplayCodes{45});
  EXPECT_EQ(round()->m_cOnTurnViewChair, -1);
  EXPECT_EQ(*cards()->GetHandCount(1), 10);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 5);
}

TEST_F(ReplayTest, BottomCardsGoToTheLandlordWithTheirMultiple) {
  struct Case {
    int lordChair;
    int8_t multi;
    std::string text;
    std::string expectText;
    int handCards;  // cards in the landlord's hand set afterwards
  };
  // The local landlord's hand grows from 5 to 8 cards. For the hidden one the count goes from 17
  // to 20 and the set stays empty.
  const Case kCases[] = {
      {1, 1, "ignored", "", 0},  // hidden landlord: a count only; multiple 1 has no text
      {0, 3, "x3", "x3", 5 + 3},
      {0, 2, std::string(64, 'q'), std::string(64, 'q'), 5 + 3},  // a text that fills its field
  };
  for (const Case& c : kCases) {
    // Dealt again for each row because the bottom cards are added to the hand; a second row on the
    // same hand would end at 11 instead of 8.
    hand(0, kOwnHand);
    *cards()->GetHandCount(1) = 17;
    cards()->GetHandCards(1)->Clear();
    sends.calls.clear();
    TableState s = MidHand();
    s.lordChair = c.lordChair;
    s.bottom = {53, 1, 2};
    s.bottomMulti = c.multi;
    s.bottomText = c.text;
    // False: the unit keeps this message to itself, unlike the full replay, which is passed on.
    EXPECT_FALSE(offer(plain, replayscript::BeneathReplay(s))) << c.lordChair;
    const int8_t lord = static_cast<int8_t>(c.lordChair);
    // The landlord leads the first play, so taking the bottom cards also makes that seat the one
    // on turn, the last giver and the last turn.
    EXPECT_EQ(round()->m_cLordViewChair, lord);
    EXPECT_EQ(round()->m_cOnTurnViewChair, lord);
    EXPECT_EQ(round()->m_cLastGiveViewChair, lord);
    EXPECT_EQ(round()->m_cLastTurnViewChair, lord);
    EXPECT_TRUE(store()->GetPlayerDataByViewChair(lord)->m_bLord);
    EXPECT_EQ(round()->m_nBottomMulti, c.multi);
    // With multiple 1 the text that was sent is discarded and the description is empty.
    EXPECT_EQ(round()->GetBottomMultiDesc(), c.expectText);
    CardSet bottom = SetOf({53, 1, 2});
    bottom.Sort();
    EXPECT_TRUE(cards()->bottomCards() == bottom);
    EXPECT_EQ(cards()->GetHandCards(lord)->GetCount(), c.handCards);
    if (lord != 0) {
      EXPECT_EQ(*cards()->GetHandCount(lord), 20);
    }
    EXPECT_EQ(sends.calls, Calls{"lm_mainUI 1/100069 -"});
  }
}

TEST_F(ReplayTest, TheReturningSeatIsToldToTheTableByItsViewChair) {
  EXPECT_FALSE(offer(plain, replayscript::OtherReplay(2)));
  // The trailing 2 is the view chair carried in nParam1. A chair outside the table sends nothing
  // at all, which the bad snapshot test covers.
  EXPECT_EQ(sends.calls, Calls{"lm_mainUI 7/100105 2"});
}

TEST_F(ReplayTest, TheCardRecordIsCutIntoPlaysAtEveryEndMark) {
  GameSvr::TableMsg msg = replayscript::RememberCard(TableState());
  // 255 closes a play and 0 is skipped. This reads as {3, 4} and {17}; the final 9 has no end mark
  // after it and is dropped.
  const uint8_t own[] = {3, 4, 255, 0, 17, 255, 9};
  auto& streams = msg.stBody.stRememberCard.astPlayedCards;
  streams[0].bCardNum = sizeof own;
  std::memcpy(streams[0].acCards, own, sizeof own);
  // Five threes where the deck has four: the count stops at 0.
  const uint8_t threes[] = {16, 29, 42, 3, 255};
  streams[1].bCardNum = sizeof threes;
  std::memcpy(streams[1].acCards, threes, sizeof threes);

  EXPECT_FALSE(offer(plain, msg));
  LMRecordCardData* record = LMRecordCardData::getInstance();
  const auto* mine = record->getPlayed(0);
  // An ASSERT, since the next lines index both plays.
  ASSERT_EQ(mine->size(), 2u);
  EXPECT_EQ(SortedCodes(*(*mine)[0]), (ReplayCodes{3, 4}));
  EXPECT_EQ(SortedCodes(*(*mine)[1]), ReplayCodes{17});
  ASSERT_EQ(record->getPlayed(1)->size(), 1u);
  EXPECT_TRUE(record->getPlayed(2)->empty());
  // The counts are indexed by rank less one: [2] is the threes, 4 less 5 held at 0; [3] the fours,
  // 4 less codes 4 and 17; [8] the nines, still 4.
  EXPECT_EQ(record->getRemainCounts()[2]->nCount, 0);  // the threes
  EXPECT_EQ(record->getRemainCounts()[3]->nCount, 2);  // the fours
  EXPECT_EQ(record->getRemainCounts()[8]->nCount, 4);  // the dropped nine
  // Seven codes were played, but 3 came twice and can leave the deck just once: 3, 4, 16, 17, 29
  // and 42 make six.
  EXPECT_EQ(record->getRemainSet()->GetCount(), 54 - 6);
  EXPECT_EQ(sends.calls, Calls{"lm_mainUI 7/100107 -"});
}

// The wild card of the latest play stands for the card the server says, and the play to beat
// is typed with it: the same cards read as 3-7 or as 4-8 by what W stands for.
TEST_F(ReplayTest, WildReplayTypesTheLastPlayWithTheRepresentedCards) {
  constexpr uint8_t kWild = 9;  // a nine, wild at this table
  struct Case {
    uint8_t as;
    ReplayCodes plain;
  };
  // The second list is what the play amounts to once the nine is replaced: 4-5-6-7 with a 3 or
  // with an 8.
  const Case kCases[] = {{3, {3, 4, 5, 6, 7}}, {8, {4, 5, 6, 7, 8}}};
  for (const Case& c : kCases) {
    recorder.events.clear();
    TableState s = MidHand();
    s.wildNumber = 9;
    // No older play, so the wild one is the sole play on the table.
    s.lastPlay = {};
    s.thisPlay = {4, 5, 6, 7, kWild};
    // Runs parallel to thisPlay: the card at an index stands for the code at the same index, so
    // only the last entry differs from the card itself.
    s.thisPlayAs = {4, 5, 6, 7, c.as};
    EXPECT_TRUE(offer(wild, replayscript::WildReplay(s)));
    EXPECT_EQ(round()->m_nWildNumber, 9);
    // The wild unit sends just the one event, where the plain replay sends 100471 ahead of it.
    EXPECT_EQ(recorder.events, Calls{"100104"});
    const CardSet* played = cards()->GetGivenCards(2);
    // Without this flag the loop would pass silently if no card in the play were wild.
    bool found = false;
    for (int i = 0; i < played->GetCount(); ++i) {
      const auto* card = dynamic_cast<const CCardWild*>(played->GetCard(static_cast<int16_t>(i)));
      if (card == nullptr || !card->isWild()) continue;
      found = true;
      ASSERT_NE(card->realCard(), nullptr);
      EXPECT_EQ(card->realCard()->getCode(), c.as);
    }
    EXPECT_TRUE(found);
    const CardSet expected = FirstReading(c.plain);
    EXPECT_EQ(cards()->lastGive().type, expected.type) << int{c.as};
    EXPECT_EQ(cards()->lastGive().max, expected.max) << int{c.as};
  }
  // The wild number belongs to the table's round, so it is cleared here for whatever uses that
  // round next.
  round()->m_nWildNumber = 0;
}

TEST_F(ReplayTest, TwoWildReplayStoresBothNumbersInTheirOrder) {
  TableState s = MidHand();
  // Three different numbers show which field each unit reads: wildEx stores 5 and 9 and ignores 7,
  // while wild, given the same message, replaces the 9 with 7.
  s.wildNumber = 7;
  s.firstWild = 5;
  s.secondWild = 9;
  offer(wildEx, replayscript::WildReplay(s));
  EXPECT_EQ(round()->m_nExWildNumber, 5);
  EXPECT_EQ(round()->m_nWildNumber, 9);
  offer(wild, replayscript::WildReplay(s));
  EXPECT_EQ(round()->m_nWildNumber, 7);
  round()->m_nWildNumber = 0;
  round()->m_nExWildNumber = 0;
}

// Any part that does not fit drops the whole message: nothing half-applied, nothing announced.
TEST_F(ReplayTest, ABadSnapshotLeavesTheTableAsItWas) {
  struct Case {
    const char* name;
    std::function<GameSvr::TableMsg()> msg;
    std::function<void()> before;
    bool wildUnit;
  };
  // Returns a builder that starts from a valid replay and spoils it through the given change. The
  // change is captured by value because the parameter is gone by the time the builder runs.
  auto replayWith = [](std::function<void(GameSvr::TableMsgReplay&)> change) {
    return [change] {
      GameSvr::TableMsg msg = replayscript::Replay(MidHand());
      change(msg.stBody.stReplay);
      return msg;
    };
  };
  auto nothing = [] {};
  // The message is built when its row runs. The preparation runs first and may spoil the table
  // instead of the message, as the first row does with a seat number.
  const Case kCases[] = {
      {"seat at view chair 5", [] { return replayscript::Replay(MidHand()); },
       [this] { store()->GetPlayerDataByViewChair(2)->m_cViewChair = 5; }, false},
      {"hand of 21", replayWith([](GameSvr::TableMsgReplay& m) { m.astHandCards[1].nCardNum = 21; }), nothing, false},
      {"play of 18", replayWith([](GameSvr::TableMsgReplay& m) { m.nThisCardNum = 18; }), nothing, false},
      {"negative play", replayWith([](GameSvr::TableMsgReplay& m) { m.nLastCardNum = -1; }), nothing, false},
      {"on turn at chair 3", replayWith([](GameSvr::TableMsgReplay& m) { m.chOnTurnChair = 3; }), nothing, false},
      {"landlord at chair 9", replayWith([](GameSvr::TableMsgReplay& m) { m.chLordChair = 9; }), nothing, false},
      {"own card 60", replayWith([](GameSvr::TableMsgReplay& m) { m.astHandCards[0].acCards[0] = 60; }), nothing,
       false},
      {"wild hand of 21",
       [] {
         // The wild replay has its own message body, so its hand length needs a row of its own.
         GameSvr::TableMsg msg = replayscript::WildReplay(MidHand());
         msg.stBody.stWildReplay.astHandCards[0].nCardNum = 21;
         return msg;
       },
       nothing, true},
      {"six bottom cards",
       [] {
         GameSvr::TableMsg msg = replayscript::BeneathReplay(MidHand());
         msg.stBody.stBeneath.chBeneathCardNum = 6;
         return msg;
       },
       nothing, false},
      {"five bottom cards (the field holds four)",
       [] {
         GameSvr::TableMsg msg = replayscript::BeneathReplay(MidHand());
         msg.stBody.stBeneath.chBeneathCardNum = 5;
         msg.stBody.stBeneath.acBeneathCards[3] = 4;
         msg.stBody.stBeneath.bValue = 5;
         return msg;
       },
       nothing, false},
      {"bottom text of 128",
       [] {
         TableState s = MidHand();
         s.bottom = {1, 2, 3};
         // A multiple above 1 is needed for the text to count, since multiple 1 drops it.
         s.bottomMulti = 2;
         GameSvr::TableMsg msg = replayscript::BeneathReplay(s);
         msg.stBody.stBeneath.iBottomMultiDescLen = 128;
         return msg;
       },
       nothing, false},
      {"bottom text of 65 (the field holds 64)",
       [] {
         TableState s = MidHand();
         s.bottom = {1, 2, 3};
         s.bottomMulti = 2;
         // A text of exactly 64 is accepted in the bottom card test, so the length of 65 set below
         // is the first one too long.
         s.bottomText = std::string(64, 'x');
         GameSvr::TableMsg msg = replayscript::BeneathReplay(s);
         msg.stBody.stBeneath.iBottomMultiDescLen = 65;
         return msg;
       },
       nothing, false},
      {"bottom landlord at chair 3",
       [] {
         TableState s = MidHand();
         s.lordChair = 3;
         return replayscript::BeneathReplay(s);
       },
       nothing, false},
      {"45-byte stream",
       [] {
         GameSvr::TableMsg msg = replayscript::RememberCard(TableState());
         msg.stBody.stRememberCard.astPlayedCards[0].acCards[0] = 3;
         msg.stBody.stRememberCard.astPlayedCards[0].acCards[1] = 255;
         msg.stBody.stRememberCard.astPlayedCards[2].bCardNum = 45;
         return msg;
       },
       nothing, false},
      {"card 60 in a stream",
       [] {
         GameSvr::TableMsg msg = replayscript::RememberCard(TableState());
         // The stream is well formed, one card and its end mark; the card code is what does not
         // fit.
         msg.stBody.stRememberCard.astPlayedCards[1].bCardNum = 2;
         msg.stBody.stRememberCard.astPlayedCards[1].acCards[0] = 60;
         msg.stBody.stRememberCard.astPlayedCards[1].acCards[1] = 255;
         return msg;
       },
       nothing, false},
      {"returning seat at chair 5", [] { return replayscript::OtherReplay(5); }, nothing, false},
  };
  for (const Case& c : kCases) {
    // A table in play: what the bad snapshot must not touch.
    hand(0, kOwnHand);
    *cards()->GetHandCount(1) = 17;
    cards()->GetGivenCards(1)->AddCardsByCode(kFours.data(), 2);
    cards()->lastGive() = SetOf(kFours);
    LMRecordCardData::getInstance()->addPlayed(1, std::make_unique<CardSet>(SetOf(kFours)));
    // MidHand has chair 0 on turn, so a snapshot applied even in part would show here.
    round()->m_cOnTurnViewChair = 2;
    // Has to run before the dump, so that its own change belongs to the state the table must keep.
    c.before();
    const std::string table = tableDump();
    // Emptied after the setup, so that what is found later can come only from the message offered
    // next.
    recorder.events.clear();
    sends.calls.clear();

    GameSvr::TableMsg msg = c.msg();
    if (c.wildUnit) {
      offer(wild, msg);
    } else {
      offer(plain, msg);
    }
    EXPECT_EQ(tableDump(), table) << c.name;
    EXPECT_TRUE(recorder.events.empty()) << c.name;
    EXPECT_TRUE(sends.calls.empty()) << c.name;
    // Put back at once: with the seat still at 5, later rows could be dropped for that reason and
    // not for their own.
    store()->GetPlayerDataByViewChair(2)->m_cViewChair = 2;
    resetTable();
  }
}

TEST_F(ReplayTest, OnlyTableMessagesOfTheReplayAreTaken) {
  struct Case {
    int type;
    int id;
    bool plainPasses;
    bool wildPasses;
  };
  // Ids 24, 25 and 36 of type 1 are held back and the rest go on. Id 18 passes under type 1 and
  // type 2 alike, and both units agree in each row.
  const Case kCases[] = {{1, 18, true, true}, {1, 24, false, false}, {1, 25, false, false}, {1, 36, false, false},
                         {1, 43, true, true}, {2, 18, true, true},   {1, 4, true, true}};
  for (const Case& c : kCases) {
    LMEventParamGameMessage empty;
    // The answer depends on type and id, not on whether the content could be used: the three ids
    // are held back even with this body.
    empty.body[0] = 7;  // no seat at chair 7: nothing is written
    EXPECT_EQ(plain.onEvent(c.type, c.id, &empty), c.plainPasses) << c.type << "/" << c.id;
    EXPECT_EQ(wild.onEvent(c.type, c.id, &empty), c.wildPasses) << c.type << "/" << c.id;
  }
}

}  // namespace

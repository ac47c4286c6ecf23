// The wild-card units: the wild-number announcements of the one- and two-wild tables, and the
// wild play unit's command, play notice and clock re-basing, fed through the kit's real channel
// (table messages packed as the server sends them) with the recording SDK below the facade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/BehaviorGiveWild.h"
#include "GameLogic/Logic/BehaviorShowWild.h"
#include "GiveTestSupport.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/LogCapture.h"

namespace {

using givetest::Calls;
using givetest::Codes;
using givetest::S;
using givetest::TableFixture;
using NLogic::CBehaviorGiveWild;

// A unit entered for the test's lifetime, so that it hears the local bus.
template <class T>
struct Entered {
  Entered() {
    unit.init();
    unit.onEnter();
  }
  ~Entered() { unit.onExit(); }
  T unit;
};

using classichand::WildCard;

GameSvr::TableMsg WildGive(int giveChair, int nextChair, const std::vector<uint8_t>& codes,
                           const std::vector<uint8_t>& playsAs, int32_t type, int8_t max, int32_t eno = 0,
                           int32_t timeLeft = 0) {
  GameSvr::TableMsg msg = classichand::WildNotice(giveChair, nextChair, codes, type, max, playsAs, eno);
  msg.stBody.stWildGive.iTotalTimeOutLeft = timeLeft;
  return msg;
}

// "code" per card, "code->code" for a wild card standing for another.
std::string Shown(const CardSet& set) {
  std::string out;
  for (int16_t i = 0; i < set.GetCount(); ++i) {
    const CCard* card = set.GetCard(i);
    if (!out.empty()) out += ' ';
    out += std::to_string(card->getCode());
    const auto* wild = dynamic_cast<const CCardWild*>(card);
    if (wild != nullptr && wild->realCard() != nullptr) out += "->" + std::to_string(wild->realCard()->getCode());
  }
  return out;
}

std::vector<bool> WildFlags(const CardSet& set) {
  std::vector<bool> out;
  for (int16_t i = 0; i < set.GetCount(); ++i) {
    const auto* wild = dynamic_cast<const CCardWild*>(set.GetCard(i));
    out.push_back(wild != nullptr && wild->isWild());
  }
  return out;
}

class WildTest : public TableFixture {
protected:
  WildTest() {
    round()->m_nExWildNumber = 0;
    round()->m_cWildType = 0;
    recorder.record({100084, 100093, 100095});
  }
  ~WildTest() override {
    round()->m_nExWildNumber = 0;
    round()->m_nWildNumber = 0;
  }
  void inject(const GameSvr::TableMsg& msg) { ASSERT_TRUE(kit.injectTableMsg(msg)); }
  void bottom(const std::vector<uint8_t>& codes) {
    cards()->bottomCards().Clear();
    cards()->bottomCards().AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  }
};

// ---------------------------------------------------------------- announcements

TEST_F(WildTest, OneWildAnnouncementMakesHandAndBottomCardsWildAndResortsTheHands) {
  Entered<NLogic::CBehaviorShowWild> show;
  const auto dealt = Codes({S(5), S(13), S(3), S(5, 2), S(8), S(3, 2)});
  hand(0, dealt);
  hand(1, {S(5, 3), S(9)});
  bottom({S(5, 4), S(6), S(7)});

  inject(WildCard(5, 0));

  EXPECT_EQ(round()->m_nWildNumber, 5);
  EXPECT_EQ(round()->m_cWildType, 0);
  EXPECT_EQ(recorder.events, Calls{"100084 0 0 0"});
  // The same cards, wild where they are fives, in the order the hand order gives with 5 wild.
  CardSet expected;
  expected.AddCardsByCode(dealt.data(), static_cast<int>(dealt.size()));
  expected.ArrangeByType();
  EXPECT_EQ(Shown(*cards()->GetHandCards(0)), Shown(expected));
  EXPECT_NE(Shown(*cards()->GetHandCards(0)), Shown([&] {
              CardSet unsorted;
              unsorted.AddCardsByCode(dealt.data(), static_cast<int>(dealt.size()));
              return unsorted;
            }()));
  for (int v = 0; v < 2; ++v) {
    const CardSet& h = *cards()->GetHandCards(v);
    for (int16_t i = 0; i < h.GetCount(); ++i) {
      const auto* card = dynamic_cast<const CCardWild*>(h.GetCard(i));
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->isWild(), card->getNumber() == 5) << v << " " << int{card->getCode()};
    }
  }
  EXPECT_EQ(WildFlags(cards()->bottomCards()), (std::vector<bool>{true, false, false}));
}

TEST_F(WildTest, AnnouncementTypesPerTable) {
  struct Case {
    const char* name;
    bool twoWild;
    uint8_t type;
    uint8_t number;
    int32_t wildAfter, exWildAfter;
    bool tableCleared;
    const char* logged;  // the error logged, or null
  };
  const Case kCases[] = {
      {"one wild: type 0", false, 0, 5, 5, 0, false, nullptr},
      {"one wild: another type is logged and kept", false, 2, 6, 6, 0, false, "[doNotifyWild]: type not valid! type=2"},
      {"two wild: type 1 starts the deal over", true, 1, 9, 3, 9, true, nullptr},
      {"two wild: type 2 stores the other number", true, 2, 6, 6, 0, false, nullptr},
      {"two wild: type 3 only logs", true, 3, 6, 3, 0, false, "[doNotifyWild]: type invalid! type=3"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Entered<NLogic::CBehaviorShowWild> one;
    Entered<NLogic::CBehaviorShowWildEx> two;
    (c.twoWild ? one.unit : static_cast<NLogic::CBehaviorShowWild&>(two.unit)).onExit();
    round()->m_nWildNumber = 3;
    round()->m_nExWildNumber = 0;
    round()->m_cWildType = 7;
    hand(0, {S(3), S(9), S(6)});
    hand(1, {S(4)});
    *cards()->GetHandCount(1) = 17;
    bottom({S(10)});
    cards()->lastGive().Clear();
    cards()->lastGive().AddCardsByCode(Codes({S(11)}).data(), 1);
    for (int8_t v = 0; v < 3; ++v) {
      store()->GetPlayerDataByViewChair(v)->m_nPlayerState = 3;
      store()->GetPlayerDataByViewChair(v)->m_bShare = true;
    }
    recorder.events.clear();
    lmtest::LogCapture log;

    inject(WildCard(c.number, c.type));

    EXPECT_EQ(round()->m_nWildNumber, c.wildAfter);
    EXPECT_EQ(round()->m_nExWildNumber, c.exWildAfter);
    EXPECT_EQ(round()->m_cWildType, c.type);
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), c.tableCleared ? 0 : 3);
    EXPECT_EQ(*cards()->GetHandCount(1), c.tableCleared ? 0 : 17);
    EXPECT_EQ(cards()->bottomCards().GetCount(), c.tableCleared ? 0 : 1);
    EXPECT_EQ(cards()->lastGive().GetCount(), c.tableCleared ? 0 : 1);
    for (int8_t v = 0; v < 3; ++v) {
      EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_nPlayerState, c.tableCleared ? 4 : 3) << int{v};
      EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_bShare, !c.tableCleared) << int{v};
    }
    EXPECT_EQ(recorder.events, Calls{"100084 " + std::to_string(c.type) + " 0 0"});
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.contains(c.logged));
    } else {
      EXPECT_FALSE(log.contains("[doNotifyWild]: type"));
    }
    if (!c.tableCleared) {
      // The hand's cards follow the numbers the round now holds.
      const CardSet& h = *cards()->GetHandCards(0);
      for (int16_t i = 0; i < h.GetCount(); ++i) {
        const int number = h.GetCard(i)->getNumber();
        EXPECT_EQ(dynamic_cast<const CCardWild*>(h.GetCard(i))->isWild(),
                  number == c.wildAfter || number == c.exWildAfter)
            << number;
      }
    }
  }
}

TEST_F(WildTest, TwoWildNumbersMakeBothRanksWild) {
  Entered<NLogic::CBehaviorShowWildEx> show;
  inject(WildCard(9, 1));
  hand(0, {S(3), S(9), S(6), S(9, 2), S(12)});
  inject(WildCard(6, 2));
  EXPECT_EQ(round()->m_nExWildNumber, 9);
  EXPECT_EQ(round()->m_nWildNumber, 6);
  const CardSet& h = *cards()->GetHandCards(0);
  ASSERT_EQ(h.GetCount(), 5);
  int wild = 0;
  for (int16_t i = 0; i < h.GetCount(); ++i) {
    const int number = h.GetCard(i)->getNumber();
    const bool isWild = dynamic_cast<const CCardWild*>(h.GetCard(i))->isWild();
    EXPECT_EQ(isWild, number == 9 || number == 6) << number;
    wild += isWild ? 1 : 0;
  }
  EXPECT_EQ(wild, 3);
}

// ---------------------------------------------------------------- the play command

TEST_F(WildTest, WildPlayCommandIsSixtyBytesWithTheCodesTheCardsStandFor) {
  round()->m_nWildNumber = 9;
  CardSet play;  // 7 7 W, the nine standing for the seven of suit 3
  const auto codes = Codes({S(7), S(7, 2), S(9, 4)});
  play.AddCardsByCode(codes.data(), 3);
  ASSERT_TRUE(dynamic_cast<CCardWild*>(play.GetCard(2))->changeTo(S(7, 3)));
  play.type = 5;
  play.max = 5;
  char cmd[CBehaviorGiveWild::kWildGiveCmdSize];
  lmtest::LogCapture log;
  CBehaviorGiveWild::formWildGiveCmd(play, 0x01020304, 1200, cmd);
  const std::string expected = std::string("\x03\x00\x00\x00", 4) +  // card count 3, padding
                               std::string("\x05\x00\x00\x00", 4) +  // card type 5, a triple
                               std::string("\x05", 1) +              // key card (level of the seven)
                               std::string("\x07\x14\x30", 3) +      // 7, 7 of suit 2, 9 of suit 4
                               std::string(17, '\0') +               // unused played codes
                               std::string("\x07\x14\x21", 3) +      // 7, 7 of suit 2, the 9 as 7 of suit 3
                               std::string(17 + 3, '\0') +           // unused codes, padding
                               std::string("\x04\x03\x02\x01", 4) +  // give time at 52
                               std::string("\xb0\x04\x00\x00", 4);   // operation time 1200 at 56
  EXPECT_EQ(std::string(cmd, sizeof cmd), expected);
  // The upload times go to the log once, at event level like the other clock lines.
  std::vector<int> levels;
  for (const lmtest::CapturedRecord& r : log.records()) {
    if (r.text.find("upload iGiveTimeMs: 16909060, iOpTime: 1200") != std::string::npos) levels.push_back(r.level);
  }
  EXPECT_EQ(levels, std::vector<int>{2});

  // A free wild card and a pass: the own code; nothing but the times.
  CardSet free;
  free.AddCardsByCode(Codes({S(9)}).data(), 1);
  CBehaviorGiveWild::formWildGiveCmd(free, 0, 0, cmd);
  EXPECT_EQ(cmd[9], S(9));
  EXPECT_EQ(cmd[29], S(9));
  CardSet pass;
  CBehaviorGiveWild::formWildGiveCmd(pass, 7, 8, cmd);
  EXPECT_EQ(std::string(cmd, sizeof cmd), std::string(52, '\0') + std::string("\x07\x00\x00\x00\x08\x00\x00\x00", 8));
}

TEST_F(WildTest, PressingPlaySendsTheWildCommandAndShowsTheWildCardsFirst) {
  Entered<CBehaviorGiveWild> give;
  round()->m_nWildNumber = 9;
  hand(0, {S(7), S(7, 2), S(9, 4), S(13)});
  cards()->lastGive().Clear();
  round()->m_cLastGiveViewChair = 0;
  round()->m_cOnTurnViewChair = 0;
  give.unit.onNextPlayerGive(100097, nullptr);
  clock().advance(1500);
  const auto selected = Codes({S(7), S(7, 2), S(9, 4)});
  cards()->giveCards().AddCardsByCode(selected.data(), 3);
  give.unit.onPressGive(100259, nullptr);

  EXPECT_TRUE(kit.sdk().commandsOfType(4).empty());
  const auto sent = kit.sdk().commandsOfType(42);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(sent[0].cmd);
  const auto& cmd = sent[0].cmd->stBody.stWildGive;
  ASSERT_EQ(cmd.nCardNum, 3);
  EXPECT_EQ(cmd.iCardType, 5);
  EXPECT_EQ(cmd.bMaxCard, 5);
  EXPECT_EQ(cmd.iGiveTimeMs, 1500);
  EXPECT_EQ(cmd.iOpTime, 1500);
  // The nine plays as a seven; the plain sevens as themselves.
  int asSeven = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ((cmd.acPlayAsCards[i] - 1) % 13 + 1, 7) << i;
    asSeven += cmd.acCards[i] == S(9, 4) ? 1 : 0;
  }
  EXPECT_EQ(asSeven, 1);
  // The own play is applied and shown with the wild card first; the king stays in hand.
  EXPECT_EQ(Shown(*cards()->GetHandCards(0)), std::to_string(S(13)));
  const CardSet& shown = cards()->giveCards();
  ASSERT_EQ(shown.GetCount(), 3);
  EXPECT_EQ(shown.GetCard(0)->getCode(), S(9, 4));
  EXPECT_EQ(cards()->GetGivenCards(0)->GetCount(), 3);
  EXPECT_EQ(recorder.events, Calls{"100093 0 0 0"});
}

TEST_F(WildTest, APassWithASelectionStillHeldSendsNoCardsAndKeepsTheHand) {
  Entered<CBehaviorGiveWild> give;
  hand(0, {S(3), S(4), S(13)});
  cards()->lastGive().AddCardsByCode(Codes({S(2)}).data(), 1);
  cards()->lastGive().type = 1;
  cards()->lastGive().max = 13;
  round()->m_cLastGiveViewChair = 2;
  round()->m_cOnTurnViewChair = 0;
  cards()->giveCards().AddCardsByCode(Codes({S(3), S(4)}).data(), 2);  // selected, then the hint

  give.unit.onHint(100099, nullptr);

  const auto sent = kit.sdk().commandsOfType(42);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].cmd->stBody.stWildGive.nCardNum, 0);
  EXPECT_EQ(sent[0].cmd->stBody.stWildGive.acCards[0], 0);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 3);
  EXPECT_EQ(cards()->GetGivenCards(0)->GetCount(), 0);
  EXPECT_EQ(recorder.events, Calls{"100093 1 0 0"});
}

// ---------------------------------------------------------------- the play notice

TEST_F(WildTest, NoticeMakesWildCardsStandForTheirCodesAndShowsThemFirst) {
  Entered<CBehaviorGiveWild> give;
  round()->m_nWildNumber = 9;
  hand(1, {S(7), S(7, 2), S(9, 4), S(5)});
  *cards()->GetHandCount(1) = 4;
  store()->GetPlayerDataByViewChair(1)->m_bShare = true;  // an open hand loses the cards played
  inGame()->m_iTotalTimeOutLeft = 5;

  lmtest::LogCapture log;
  inject(WildGive(1, 2, {S(7), S(9, 4), S(7, 2)}, {S(7), S(7, 3), S(7, 2)}, 5, 5, 0, 77));

  // The seat's play holds the cards as the notice says; the play on show leads with the wild card.
  const CardSet& played = *cards()->GetGivenCards(1);
  EXPECT_EQ(played.GetCount(), 3);
  EXPECT_EQ(played.type, 5);
  EXPECT_EQ(played.max, 5);
  const std::string wildAsSeven = std::to_string(S(9, 4)) + "->" + std::to_string(S(7, 3));
  EXPECT_NE(Shown(played).find(wildAsSeven), std::string::npos) << Shown(played);
  EXPECT_EQ(Shown(cards()->giveCards()), wildAsSeven + " 7 20");
  EXPECT_EQ(cards()->lastGive().GetCount(), 3);
  EXPECT_EQ(Shown(*cards()->GetHandCards(1)), std::to_string(S(5)));
  EXPECT_EQ(*cards()->GetHandCount(1), 1);
  EXPECT_EQ(round()->m_cLastGiveViewChair, 1);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 2);
  EXPECT_EQ(round()->m_nCurSOSection, 7);
  EXPECT_EQ(inGame()->m_iTotalTimeOutLeft, 5);  // the next seat is not the local player's
  EXPECT_EQ(recorder.events, Calls{"100095 1 2 5"});
  EXPECT_FALSE(log.contains("wild not recognized"));

  // A plain card whose stated code differs is logged and plays as itself; the local player is
  // next, so the notice's own total time-out is taken.
  recorder.events.clear();
  inject(WildGive(2, 0, {S(8), S(8, 2), S(8, 3)}, {S(8), S(10), S(8, 3)}, 5, 6, 0, 77));
  EXPECT_TRUE(log.contains("[onNotifyGive]: wild not recognized!"));
  EXPECT_EQ(Shown(*cards()->GetGivenCards(2)), Shown([] {
              CardSet eights;
              eights.AddCardsByCode(Codes({S(8), S(8, 2), S(8, 3)}).data(), 3);
              eights.ArrangeByType();
              return eights;
            }()));
  EXPECT_EQ(inGame()->m_iTotalTimeOutLeft, 77);
  EXPECT_EQ(recorder.events, Calls{"100095 2 0 5"});

  // A wild card said to stand for a code outside the deck, the blank card's 0 too, stays free.
  for (uint8_t playsAs : {uint8_t{60}, uint8_t{0}}) {
    SCOPED_TRACE(int{playsAs});
    lmtest::LogCapture refused;
    inject(WildGive(0, 1, {S(9, 2)}, {playsAs}, 1, 7));
    EXPECT_EQ(Shown(*cards()->GetGivenCards(0)), std::to_string(S(9, 2)));
    EXPECT_TRUE(refused.contains("[onNotifyGive]: wild not recognized! code=" + std::to_string(playsAs)));
  }
}

TEST_F(WildTest, OwnNoticeAndBadNotices) {
  Entered<CBehaviorGiveWild> give;
  round()->m_nWildNumber = 9;
  // The own play as the server confirms it: the current play becomes the notice's cards.
  hand(0, {S(13)});
  cards()->giveCards().AddCardsByCode(Codes({S(7), S(9, 4)}).data(), 2);
  inject(WildGive(0, 1, {S(7), S(9, 4)}, {S(7), S(7, 2)}, 3, 5));
  EXPECT_EQ(Shown(cards()->giveCards()), "48->20 7");
  EXPECT_EQ(cards()->GetGivenCards(0)->GetCount(), 2);
  EXPECT_TRUE(cards()->GetGivenCards(0)->HasCard(*cards()->giveCards().GetCard(0)));
  EXPECT_EQ(recorder.events, Calls{"100095 0 1 3"});

  // Chairs outside the table and codes outside the deck change nothing; nor does a count above
  // 20, which the codec refuses, so it is handed to the unit as a decoded body.
  struct Bad {
    const char* name;
    GameSvr::TableMsg msg;
  };
  const Bad kBad[] = {
      {"chair 3", WildGive(3, 0, {S(3)}, {S(3)}, 1, 1)},
      {"next chair 5", WildGive(1, 5, {S(3)}, {S(3)}, 1, 1)},
      {"code 60", WildGive(1, 2, {60}, {S(3)}, 1, 1)},
  };
  recorder.events.clear();
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.name);
    lmtest::LogCapture log;
    ASSERT_TRUE(kit.injectTableMsg(b.msg));
    EXPECT_TRUE(log.contains("bad notice ignored"));
  }
  {
    GameSvr::TableMsg tooMany = WildGive(1, 2, {S(3)}, {S(3)}, 1, 1);
    tooMany.stBody.stWildGive.nCardNum = 21;
    LMEventParamGameMessage decoded;
    std::memcpy(decoded.body, static_cast<const void*>(&tooMany.stBody.stWildGive), sizeof tooMany.stBody.stWildGive);
    lmtest::LogCapture log;
    give.unit.onNotifyGive(42, &decoded);
    EXPECT_TRUE(log.contains("bad notice ignored, count=21"));
  }
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(round()->m_cOnTurnViewChair, 1);
  EXPECT_EQ(cards()->lastGive().GetCount(), 2);
}

// ---------------------------------------------------------------- the own play and the server's copy

// The local player's plays at both wild tables, confirmed by the server in the command's order,
// reversed, or arranged as the server's notice arranges them: the same cards ask for no hand;
// a card or a stand-for the server changed asks once.
TEST_F(WildTest, AnOwnWildPlayComesBackWithoutAResyncUnlessTheServerChangedIt) {
  enum class Order { kSent, kReversed, kByType };
  enum class Change { kNone, kStandsForAnother, kAnotherCard };
  struct Case {
    const char* name;
    uint8_t exWild, wild;  // two-wild tables announce a first number too
    std::vector<uint8_t> play;
    int32_t chosenType, chosenMax;  // a reading the player picked, or 0
    Order order;
    Change change;
    size_t resyncs;
  };
  const std::vector<Case> kCases = {
      {"one wild, as another rank, same order", 0, 9, {S(7), S(7, 2), S(9, 4)}, 0, 0, Order::kSent, Change::kNone, 0},
      {"one wild, as another rank, reversed", 0, 9, {S(7), S(7, 2), S(9, 4)}, 0, 0, Order::kReversed, Change::kNone, 0},
      {"one wild, as another rank, by type", 0, 9, {S(9, 4), S(7), S(7, 2)}, 0, 0, Order::kByType, Change::kNone, 0},
      {"one wild, as itself", 0, 9, {S(9, 3)}, 0, 0, Order::kSent, Change::kNone, 0},
      {"one wild, two as themselves, reversed", 0, 9, {S(9, 3), S(9)}, 0, 0, Order::kReversed, Change::kNone, 0},
      {"two wild, both as another rank", 9, 4, {S(7), S(4, 2), S(9, 3)}, 0, 0, Order::kReversed, Change::kNone, 0},
      {"two wild, as itself in a chosen straight",
       9,
       4,
       {S(5), S(6), S(7), S(8), S(9, 2)},
       2,
       7,
       Order::kByType,
       Change::kNone,
       0},
      {"two wild, as another rank in a straight",
       9,
       4,
       {S(3), S(4, 3), S(5), S(6), S(7)},
       0,
       0,
       Order::kReversed,
       Change::kNone,
       0},
      {"one wild, the server made it stand for another rank",
       0,
       9,
       {S(7), S(7, 2), S(9, 4)},
       0,
       0,
       Order::kSent,
       Change::kStandsForAnother,
       1},
      {"two wild, the server played another card",
       9,
       4,
       {S(7), S(4, 2), S(9, 3)},
       0,
       0,
       Order::kByType,
       Change::kAnotherCard,
       1},
  };
  Entered<CBehaviorGiveWild> give;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    round()->m_nExWildNumber = c.exWild;
    round()->m_nWildNumber = c.wild;
    kit.sdk().commands.clear();
    std::vector<uint8_t> held = c.play;
    held.push_back(S(13, 4));
    hand(0, held);
    cards()->lastGive().Clear();
    round()->m_cLastGiveViewChair = 0;
    round()->m_cOnTurnViewChair = 0;
    CardSet& selection = cards()->giveCards();
    selection.Clear();
    selection.AddCardsByCode(c.play.data(), static_cast<int>(c.play.size()));
    selection.type = c.chosenType;
    selection.max = c.chosenMax;
    give.unit.onPressGive(100259, nullptr);
    const auto sent = kit.sdk().commandsOfType(42);
    ASSERT_EQ(sent.size(), 1u);
    const auto& cmd = sent[0].cmd->stBody.stWildGive;
    ASSERT_EQ(cmd.nCardNum, static_cast<int16_t>(c.play.size()));

    std::vector<std::pair<uint8_t, uint8_t>> back;
    for (int i = 0; i < cmd.nCardNum; ++i) back.emplace_back(cmd.acCards[i], cmd.acPlayAsCards[i]);
    if (c.order == Order::kReversed) std::reverse(back.begin(), back.end());
    if (c.order == Order::kByType) std::sort(back.begin(), back.end());
    for (auto& card : back) {
      const bool wild = (card.first - 1) % 13 + 1 == c.wild || (card.first - 1) % 13 + 1 == c.exWild;
      if (!wild) continue;
      if (c.change == Change::kStandsForAnother) card.second = S(8, 3);
      if (c.change == Change::kAnotherCard) card = {S(12, 2), S(12, 2)};
      if (c.change != Change::kNone) break;
    }
    std::vector<uint8_t> codes;
    std::vector<uint8_t> playsAs;
    for (const auto& card : back) {
      codes.push_back(card.first);
      playsAs.push_back(card.second);
    }
    inject(WildGive(0, 1, codes, playsAs, cmd.iCardType, static_cast<int8_t>(cmd.bMaxCard)));
    EXPECT_EQ(kit.sdk().commandsOfType(20).size(), c.resyncs);
    EXPECT_EQ(cards()->giveCards().GetCount(), static_cast<int>(c.play.size()));
  }
}

// The type and key card recognition reads in four wild cards, as the only reading that beats
// the pair of twos the right-hand seat played.
std::pair<int32_t, int32_t> ReadingOf(const std::vector<uint8_t>& codes, const CardSet& toBeat) {
  CardSet cards;
  cards.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  std::vector<std::unique_ptr<CardSet>> readings;
  cards.GetAllTypedSets(readings);
  std::pair<int32_t, int32_t> beating{-1, -1};
  for (const auto& r : readings) {
    if (*r > toBeat) beating = {r->type, r->max};
  }
  return beating;
}

// Four wild cards played for the player, by trusteeship and by taking the hint, go out with the
// type and key card recognition gives them (never the hint search's own label), at the one-wild
// table (one number: a wild bomb) and the two-wild table (two numbers: the mixed wild bomb; one
// number: a wild bomb).
TEST_F(WildTest, FourWildCardsGoOutAsRecognitionReadsThem) {
  struct Case {
    const char* name;
    uint8_t exWild, wild;
    std::vector<uint8_t> wilds;
    int32_t type, max;
  };
  const Case kTables[] = {
      {"one wild", 0, 9, {S(9), S(9, 2), S(9, 3), S(9, 4)}, 22, 7},
      {"two wild, both numbers", 9, 4, {S(9), S(9, 2), S(4, 3), S(4, 4)}, 21, 1},
      {"two wild, one number", 9, 4, {S(4), S(4, 2), S(4, 3), S(4, 4)}, 22, 2},
  };
  Entered<CBehaviorGiveWild> give;
  for (const Case& c : kTables) {
    for (const bool byTrust : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (byTrust ? ", trusteeship" : ", hint"));
      round()->m_nExWildNumber = c.exWild;
      round()->m_nWildNumber = c.wild;
      kit.sdk().commands.clear();
      std::vector<uint8_t> held = c.wilds;
      held.push_back(53);  // a small joker: no pair, no soft bomb, below the twos' bombs
      hand(0, held);
      CardSet& last = cards()->lastGive();
      last.Clear();
      last.AddCardsByCode(Codes({S(2), S(2, 2)}).data(), 2);
      last.type = 3;
      last.max = 13;
      round()->m_cLastGiveViewChair = 1;
      round()->m_cOnTurnViewChair = 0;
      cards()->hintSets().clear();
      ASSERT_EQ(ReadingOf(c.wilds, last), std::make_pair(c.type, c.max));

      if (byTrust) {
        store()->GetSelfPlayer()->m_cTrust = 1;
        give.unit.onNextPlayerGive(100097, nullptr);
        store()->GetSelfPlayer()->m_cTrust = 0;
      } else {
        give.unit.onNextPlayerGive(100097, nullptr);
        give.unit.onHint(100099, nullptr);
        // The table UI selects the hint's cards in the hand; the play panel plays the selection.
        ASSERT_EQ(cards()->hintSet().GetCount(), 4);
        const std::vector<uint8_t> hinted = Codes(cards()->hintSet());
        CardSet& selection = cards()->giveCards();
        selection.Clear();
        selection.AddCardsByCode(hinted.data(), static_cast<int>(hinted.size()));
        give.unit.onPressGive(100259, nullptr);
      }
      const auto sent = kit.sdk().commandsOfType(42);
      ASSERT_EQ(sent.size(), 1u);
      const auto& cmd = sent[0].cmd->stBody.stWildGive;
      std::vector<uint8_t> played(cmd.acCards, cmd.acCards + std::max<int16_t>(0, cmd.nCardNum));
      std::vector<uint8_t> expected = c.wilds;
      std::sort(played.begin(), played.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(played, expected);
      EXPECT_EQ(cmd.iCardType, c.type);
      EXPECT_EQ(cmd.bMaxCard, c.max);
      EXPECT_EQ(Shown(*cards()->GetHandCards(0)), "53");
    }
  }
}

// W 4 5 6 7 at the one-wild table (the ten wild) reads as two straights; trusteeship plays the
// hand whole: leading, as the first reading (3 to 7); following a straight of 3 to 7, as the one
// that beats it (4 to 8).
TEST_F(WildTest, TrusteeshipPlaysAWholeHandOfSeveralReadings) {
  struct Case {
    const char* name;
    std::vector<uint8_t> last;
    int32_t max;
  };
  const Case kCases[] = {
      {"leading", {}, 5},
      {"following 3 to 7", {S(3, 2), S(4, 2), S(5, 2), S(6, 2), S(7, 2)}, 6},
  };
  const std::vector<uint8_t> whole = {S(10, 3), S(4), S(5), S(6), S(7)};
  Entered<CBehaviorGiveWild> give;
  round()->m_nWildNumber = 10;
  round()->m_nCurSOSection = 7;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    kit.sdk().commands.clear();
    hand(0, whole);
    CardSet& last = cards()->lastGive();
    last.Clear();
    if (!c.last.empty()) {
      last.AddCardsByCode(c.last.data(), static_cast<int>(c.last.size()));
      last.type = 2;
      last.max = 5;
    }
    round()->m_cLastGiveViewChair = c.last.empty() ? 0 : 2;
    round()->m_cOnTurnViewChair = 0;
    cards()->hintSets().clear();
    give.unit.onPressTrust(100249, nullptr);
    give.unit.onPressDontTrust(100250, nullptr);
    const auto sent = kit.sdk().commandsOfType(42);
    ASSERT_EQ(sent.size(), 1u);
    const auto& cmd = sent[0].cmd->stBody.stWildGive;
    EXPECT_EQ(cmd.nCardNum, 5);
    EXPECT_EQ(cmd.iCardType, 2);
    EXPECT_EQ(cmd.bMaxCard, c.max);
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 0);
  }
}

// ---------------------------------------------------------------- the wild replay

TEST_F(WildTest, WildReplayRebasesTheOwnTurnStart) {
  Entered<CBehaviorGiveWild> give;
  clock().setMonotonicMs(100000);
  const int64_t before = give.unit.getGiveStartTime();
  struct Case {
    int8_t onTurn;
    int32_t elapsed;
    int64_t startAfter;  // -1: unchanged
  };
  // Another seat's turn and no turn leave the clock; the own turn began that long ago.
  const Case kCases[] = {{1, 12, -1}, {-1, 12, -1}, {0, 12, 100000 - 12000}, {0, 0, 100000}};
  for (const Case& c : kCases) {
    GameSvr::TableMsg msg = peers::tablemsg::MsgOf(43);
    msg.stBody.stWildReplay.chOnTurnChair = c.onTurn;
    msg.stBody.stWildReplay.iTurnElapsed = c.elapsed;
    inject(msg);
    EXPECT_EQ(give.unit.getGiveStartTime(), c.startAfter < 0 ? before : c.startAfter) << int{c.onTurn};
  }
}

}  // namespace

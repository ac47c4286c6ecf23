// The wild-card units: the wild-number announcements of the one- and two-wild tables, and the
// wild play unit's command, play notice and clock re-basing, fed through the kit's real channel
// (table messages packed as the server sends them) with the recording SDK below the facade.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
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
    GameSvr::TableMsg msg = classichand::MsgOf(43);
    msg.stBody.stWildReplay.chOnTurnChair = c.onTurn;
    msg.stBody.stWildReplay.iTurnElapsed = c.elapsed;
    inject(msg);
    EXPECT_EQ(give.unit.getGiveStartTime(), c.startAfter < 0 ? before : c.startAfter) << int{c.onTurn};
  }
}

}  // namespace

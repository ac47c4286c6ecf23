// The classic game at the wild tables through the table-logic kit and the tables' real units,
// with the classic game's checks after every step (ClassicGameSteps.h) and what the wild tables
// add: the room type gives the pool its wild card class; one wild: the ten is announced wild
// after the deal, before and again after the bidding; two wild: the first number (ten) comes
// before the deal and starts it over, the second (jack) after it; the plays go out and come
// back as wild plays (42) with the codes the cards stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ClassicGameSteps.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "support/ClassicHand.h"

namespace {

using givetest::Calls;

// One wild manager and the room of its play mode.
struct Table {
  const char* name;
  int mode;
  int32_t roomType;
  uint8_t poolWildKind;
  bool twoWild;
};

const Table kTables[] = {
    {"one_wild", 1, 2, 1, false},
    {"two_wild", 21, 3, 2, true},
};

// The ten and the jack each stand once in the dealt straight, which they cannot but complete.
constexpr uint8_t kTen = 10;
constexpr uint8_t kJack = 11;

class WildGameTest : public classicgame::GameFixture, public ::testing::WithParamInterface<Table> {
protected:
  WildGameTest() { ui.recordLocal({100084}); }

  int32_t roomType() const override { return GetParam().roomType; }
  uint8_t poolWildKind() const override { return GetParam().poolWildKind; }
  int32_t playMsgType() const override { return 42; }
  int16_t lastSentPlayCount() override { return kit.sdk().commandsOfType(42).back().cmd->stBody.stWildGive.nCardNum; }
  // The server's wild play notice; an own play comes back with the codes its command said the
  // cards stand for.
  GameSvr::TableMsg playNotice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type,
                               int8_t max, int32_t eno) override {
    std::vector<uint8_t> playsAs = codes;
    const auto sent = kit.sdk().commandsOfType(42);
    if (giveChair == classichand::kOwnChair && !sent.empty()) {
      const auto& cmd = sent.back().cmd->stBody.stWildGive;
      for (size_t i = 0; i < codes.size(); ++i) {
        for (int k = 0; k < cmd.nCardNum; ++k) {
          if (cmd.acCards[k] == codes[i]) playsAs[i] = cmd.acPlayAsCards[k];
        }
      }
    }
    return classichand::WildNotice(giveChair, nextChair, codes, type, max, playsAs, eno);
  }

  void afterGameStart() override {
    if (!GetParam().twoWild) return;
    // The first number before the deal: the table starts it over, every seat playing.
    announce(kTen, 1);
    EXPECT_EQ(round()->m_nExWildNumber, kTen);
    EXPECT_EQ(round()->m_nWildNumber, 0);
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 0);
    for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_nPlayerState, 4) << int{v};
  }
  void afterDeal() override {
    if (GetParam().twoWild) {
      announce(kJack, 2);
      EXPECT_EQ(round()->m_nExWildNumber, kTen);
      EXPECT_EQ(round()->m_nWildNumber, kJack);
    } else {
      announce(kTen, 0);
      EXPECT_EQ(round()->m_nWildNumber, kTen);
    }
    expectWildHand(17);
  }
  void afterBottom() override {
    if (GetParam().twoWild) return;
    announce(kTen, 0);
    expectWildHand(20);
    // The bottom sevens were looked at again: no wild card among them.
    EXPECT_EQ(wildFlags(cards()->bottomCards()), std::vector<bool>(3, false));
  }

  // A wild announcement: the table hears it and nothing goes out.
  void announce(uint8_t number, uint8_t type) {
    inject(classichand::WildCard(number, type));
    EXPECT_EQ(round()->m_cWildType, type);
    EXPECT_EQ(heardSinceLast(), Calls{"local 100084"});
    EXPECT_TRUE(sentSinceLast().empty());
  }
  std::vector<bool> wildFlags(const CardSet& set) {
    std::vector<bool> flags;
    for (int16_t i = 0; i < set.GetCount(); ++i) {
      flags.push_back(dynamic_cast<const CCardWild&>(*set.GetCard(i)).isWild());
    }
    return flags;
  }
  // The hand's tens (and jacks at two-wild tables) are wild, no other card.
  void expectWildHand(int count) {
    const CardSet& hand = *cards()->GetHandCards(0);
    ASSERT_EQ(hand.GetCount(), count);
    int wild = 0;
    for (int16_t i = 0; i < hand.GetCount(); ++i) {
      const uint8_t number = hand.GetCard(i)->getNumber();
      const bool expected = number == kTen || (GetParam().twoWild && number == kJack);
      EXPECT_EQ(dynamic_cast<const CCardWild&>(*hand.GetCard(i)).isWild(), expected) << int{number};
      wild += expected ? 1 : 0;
    }
    EXPECT_EQ(wild, GetParam().twoWild ? 2 : 1);
  }
};

TEST_P(WildGameTest, SitReadyCallWinWithASpringAndEnd) {
  enterTable(GetParam().mode);
  playWholeGame(5000);

  // Each play went out with the codes its cards stand for: a plain card its own, the wild
  // cards what completes the play (at the two-wild table the ten and the jack may trade places).
  const auto plays = kit.sdk().commandsOfType(42);
  ASSERT_EQ(plays.size(), classichand::Plays().size());
  for (size_t p = 0; p < plays.size(); ++p) {
    const auto& cmd = plays[p].cmd->stBody.stWildGive;
    ASSERT_EQ(cmd.nCardNum, static_cast<int16_t>(classichand::Plays()[p].codes.size()));
    std::vector<uint8_t> sent(cmd.acCards, cmd.acCards + cmd.nCardNum);
    std::vector<uint8_t> standFor(cmd.acPlayAsCards, cmd.acPlayAsCards + cmd.nCardNum);
    for (size_t i = 0; i < sent.size(); ++i) {
      const uint8_t number = static_cast<uint8_t>((sent[i] - 1) % 13 + 1);
      const bool wild = number == kTen || (GetParam().twoWild && number == kJack);
      if (!wild) {
        EXPECT_EQ(standFor[i], sent[i]) << p << " " << i;
      }
    }
    std::vector<uint8_t> played = classichand::Plays()[p].codes;
    std::sort(sent.begin(), sent.end());
    std::sort(standFor.begin(), standFor.end());
    std::sort(played.begin(), played.end());
    EXPECT_EQ(sent, played) << p;
    EXPECT_EQ(standFor, played) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Managers, WildGameTest, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });

}  // namespace

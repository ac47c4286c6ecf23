// The classic game at the wild tables through the table-logic kit and the tables' real units,
// with the classic game's checks after every step and the wild tables' own (WildGameSteps.h):
// the room type gives the pool its wild card class; one wild: the ten is announced wild after
// the deal, before and again after the bidding; two wild: the first number (ten) comes before
// the deal and starts it over, the second (jack) after it; the plays go out and come back as
// wild plays (42) with the codes the cards stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "WildGameSteps.h"
#include "support/ClassicHand.h"

namespace {

// The ten and the jack each stand once in the dealt straight, which they cannot but complete.
constexpr uint8_t kTen = 10;
constexpr uint8_t kJack = 11;

// One wild manager, the play mode of its room and its wild play.
struct WildTable {
  const char* name;
  int mode;
  classichand::WildTable wild;
};

const WildTable kWildTables[] = {
    {"one_wild", 1, {1, 2, 0, kTen}},
    {"two_wild", 21, {2, 3, kTen, kJack}},
};

class WildGameTest : public wildgame::GameFixture, public ::testing::WithParamInterface<WildTable> {
protected:
  const classichand::WildTable& wildTable() const override { return GetParam().wild; }

  // With one wild rank the number is announced again once the bidding is over.
  void afterBottom() override {
    if (wildTable().ranks == 2) return;
    announce(kTen, 0);
    expectWildHand(20);
    // The bottom sevens were looked at again: no wild card among them.
    EXPECT_EQ(wildFlags(cards()->bottomCards()), std::vector<bool>(3, false));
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
      if (!wildTable().isWild(number)) {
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

INSTANTIATE_TEST_SUITE_P(Managers, WildGameTest, ::testing::ValuesIn(kWildTables),
                         [](const ::testing::TestParamInfo<WildTable>& info) { return std::string(info.param.name); });

}  // namespace

// Whole games in which every seat acts, through the table-logic kit and the real units of the
// classic, one-wild and two-wild tables: a seeded deal, a landlord the seed names, the other
// seats played by the server (support/SeededGame.h) and the local seat by its own logic, either
// in trusteeship from before the first play or taking the hint on every turn. Each play the
// local seat sends is checked by the server side; each own turn sends exactly one play; no
// play comes back as a reason to ask for the hand again; the game ends with the result the
// server sent stored at the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ClassicGameSteps.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "framework/Event/EventManager.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/SeededGame.h"

namespace {

using seededgame::Mode;
using seededgame::Referee;
using seededgame::Tally;

// One table for one game: the local player at chair 1 on the table of the mode.
class SeededTable : public classicgame::TableSteps {
public:
  SeededTable() {
    round()->m_nWildNumber = 0;
    round()->m_nExWildNumber = 0;
    round()->m_cWildType = 0;
  }
  void TestBody() override {}

  // Plays the game of the seed to its end; the tally of what every seat did.
  Tally play(const Mode& mode, uint32_t seed, bool trusted, bool springDeal) {
    enterTable(mode.playMode);
    EXPECT_NE(logic, nullptr);
    if (logic == nullptr) return Tally();
    press(classichand::kStartButton);  // sit down
    seatEveryone();
    GameSvr::TableMsg base = peers::tablemsg::BaseInfo();
    base.stBody.stBaseInfo.iSvrRoomType = mode.roomType;
    inject(base);
    press(classichand::kStartButton);  // ready

    Referee referee(mode, seed, springDeal);
    for (const GameSvr::TableMsg& msg : referee.dealing()) inject(msg);
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);
    EXPECT_EQ(kit.sdk().commandsOfType(1002).size(), 1u);
    for (const GameSvr::TableMsg& msg : referee.opening(trusted)) inject(msg);
    EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust & 1, trusted ? 1 : 0);
    if (!trusted || referee.landlord() != Referee::ownChair()) seededgame::ExpectHands(referee);

    while (!referee.over()) {
      if (!referee.ownTurn()) {
        for (const GameSvr::TableMsg& msg : referee.playOthers()) inject(msg);
        continue;
      }
      // A seat in trusteeship has played at the notice that gave it the turn, and so has a
      // seat that cannot but pass (after the rocket, one card against more).
      std::vector<const GameSvr::TableCmd*> plays = newPlays(mode.playMsg());
      if (!trusted && plays.empty()) {
        seededgame::PlayByHint(ui);
        plays = newPlays(mode.playMsg());
      }
      EXPECT_EQ(plays.size(), 1u) << "own turn " << ownTurns;
      if (plays.size() != 1u) break;
      ++ownTurns;
      for (const GameSvr::TableMsg& msg : referee.answer(*plays[0])) inject(msg);
      // In trusteeship the next own play may already be out, ahead of the server's count.
      if (!trusted || !referee.ownTurn()) seededgame::ExpectHands(referee);
    }
    for (const std::string& fault : referee.faults()) ADD_FAILURE() << fault;
    // Nothing more once the game is decided, even when the last notice names the local seat.
    EXPECT_TRUE(newPlays(mode.playMsg()).empty());

    for (const GameSvr::TableMsg& msg : referee.ending()) inject(msg);
    kit.injectOtherMsg(40015, std::string());
    seededgame::ExpectStoredResult(referee);
    EXPECT_TRUE(kit.sdk().commandsOfType(20).empty()) << "the hand was asked for again";
    return referee.tally();
  }

  int ownTurns = 0;

private:
  // The play commands sent since the last look.
  std::vector<const GameSvr::TableCmd*> newPlays(int32_t type) {
    std::vector<const GameSvr::TableCmd*> out;
    for (; m_seen < kit.sdk().commands.size(); ++m_seen) {
      const auto& sent = kit.sdk().commands[m_seen];
      if (sent.type == type) out.push_back(sent.cmd.get());
    }
    return out;
  }

  size_t m_seen = 0;
};

struct Run {
  const Mode* mode;
  bool trusted;
};

std::vector<Run> SeededRuns() {
  std::vector<Run> runs;
  for (const Mode& mode : seededgame::Modes()) {
    for (bool trusted : {true, false}) runs.push_back({&mode, trusted});
  }
  return runs;
}

// The games of each family: shuffled decks with landlords at every chair, the local seat
// winning and losing, bombs among them; and a spring deal with the landlord at each chair.
struct Game {
  uint32_t seed;
  bool springDeal;
};
const Game kGames[] = {{1, false},  {2, false},  {3, false}, {4, false}, {5, false},
                       {6, false},  {7, false},  {8, false}, {9, false}, {10, false},
                       {11, false}, {12, false}, {3, true},  {4, true},  {5, true}};

class SeededGameTest : public ::testing::TestWithParam<Run> {};

TEST_P(SeededGameTest, EverySeatActsAndTheGameEndsWithTheServersResult) {
  Tally all;
  int springs = 0;
  for (const Game& game : kGames) {
    SCOPED_TRACE("seed " + std::to_string(game.seed) + (game.springDeal ? ", spring deal" : ""));
    auto table = std::make_unique<SeededTable>();
    const Tally tally = table->play(*GetParam().mode, game.seed, GetParam().trusted, game.springDeal);
    // A spring deal may end with the landlord's first play; in a shuffled deal every seat acts.
    EXPECT_TRUE(tally.spring || !game.springDeal);
    for (int c = 0; c < 3; ++c) {
      if (!game.springDeal) {
        EXPECT_GT(tally.actionsOf(c), 0) << "chair " << c;
      }
      all.leads[c] += tally.leads[c];
      all.beats[c] += tally.beats[c];
      all.passes[c] += tally.passes[c];
      all.bombs[c] += tally.bombs[c];
    }
    springs += tally.spring ? 1 : 0;
    if (!game.springDeal) {
      EXPECT_GT(table->ownTurns, 0);
    }
  }
  // Over the seeds every seat led, beat a play and passed; bombs went off and a spring came.
  for (int c = 0; c < 3; ++c) {
    EXPECT_GT(all.leads[c], 0) << "chair " << c;
    EXPECT_GT(all.beats[c], 0) << "chair " << c;
    EXPECT_GT(all.passes[c], 0) << "chair " << c;
  }
  EXPECT_GT(all.bombs[0] + all.bombs[1] + all.bombs[2], 0);
  EXPECT_GT(springs, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, SeededGameTest, ::testing::ValuesIn(SeededRuns()),
                         [](const ::testing::TestParamInfo<Run>& info) {
                           return std::string(info.param.mode->name) + (info.param.trusted ? "_trusted" : "_hints");
                         });

}  // namespace

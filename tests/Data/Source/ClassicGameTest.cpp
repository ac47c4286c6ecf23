// Whole classic games played by three trusted seats: the plays are pinned by a digest recorded
// from the card model as it stands, so a change of speed that changes a choice shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "Data/CardTestSupport.h"
#include "Data/ClassicGame.h"

namespace {

// Digest of one seed's game, and of the 100 games of seeds 1000 to 1099 mixed in order.
struct Pinned {
  uint32_t seed;
  size_t turns;
  int winner;
  uint64_t digest;
};

TEST(ClassicGameTest, SeededGamesMakeThePinnedPlays) {
  cardtest::ScopedWild classic(0, 0);
  const Pinned kGames[] = {
      {1, 42, 1, 0xb25f6faa090b490aull},
      {2, 41, 1, 0x7cdb9f75f960a3a3ull},
      {7, 35, 1, 0x8b0d489fee129c2eull},
      {42, 50, 0, 0x541bcb1e52a84a53ull},
  };
  for (const Pinned& p : kGames) {
    const cardgame::GameRecord game = cardgame::PlayGame(p.seed);
    EXPECT_EQ(game.turns.size(), p.turns) << "seed " << p.seed;
    EXPECT_EQ(game.winner, p.winner) << "seed " << p.seed;
    EXPECT_EQ(cardgame::Digest(game), p.digest)
        << "seed " << p.seed << std::hex << " digest 0x" << cardgame::Digest(game);
  }
  uint64_t all = 0;
  for (uint32_t seed = 1000; seed < 1100; ++seed) all = all * 31 + cardgame::Digest(cardgame::PlayGame(seed));
  EXPECT_EQ(all, 0x709201c3afe52c62ull) << std::hex << "0x" << all;
}

// Every game ends with a winner whose hand is played out; no card is played twice, and only
// the landlord plays a bottom card.
TEST(ClassicGameTest, GamesEndWithEveryPlayedCardFromTheRightHand) {
  cardtest::ScopedWild classic(0, 0);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const cardgame::GameRecord game = cardgame::PlayGame(seed);
    ASSERT_GE(game.winner, 0) << "seed " << seed;
    const std::vector<uint8_t> deck = cardgame::ShuffledDeck(seed);
    std::set<uint8_t> played;
    size_t byWinner = 0;
    for (const cardgame::Turn& t : game.turns) {
      EXPECT_EQ(t.codes.empty(), t.type == 0) << "seed " << seed;
      for (uint8_t code : t.codes) {
        EXPECT_TRUE(played.insert(code).second) << "seed " << seed << " code " << int(code);
        size_t at = 0;
        while (deck[at] != code) ++at;
        const int dealtTo = at >= 51 ? game.landlord : static_cast<int>(at / 17);
        EXPECT_EQ(dealtTo, t.seat) << "seed " << seed << " code " << int(code);
      }
      if (t.seat == game.winner) byWinner += t.codes.size();
    }
    EXPECT_EQ(byWinner, game.winner == game.landlord ? 20u : 17u) << "seed " << seed;
  }
}

}  // namespace

// Automatic card selection: sequences of selection changes within one search cycle, the
// completing strategies for following and leading, the round's search cycle and the property
// that every proposal is drawn from the hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Data/CardCorpus.h"
#include "Data/CardTestSupport.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceAdd.h"
#include "Data/Source/CardsIntelligenceAddFirst.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Source/CardsRule.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"

using namespace cardtest;

namespace {

CCardsEx Cards(const std::string& faces) { return LoadCards(faces); }

// The selection engine as the round wires it: its own hint search and rule checker.
struct Engine {
  // Declared ahead of the engine, the hint search and the rule checker are built first and
  // destroyed last. attach receives the addresses of this object's own members, so each test
  // builds its Engine in place and does not copy it.
  CCardsHinter hinter;
  CCardsRule rule;
  CCardsIntelligenceAuto automatic;
  Engine() { automatic.attach(&hinter, &rule); }
};

// One call of search and the answer expected from it. The selection is the whole selection after
// the change, not just the card added, so a step that adds an 8 to a selected 6 reads "6 8".
struct Step {
  const char* selection;
  int result;
  const char* out;  // the proposal; with result 0, nothing
};

// The steps share one Engine, so a later step depends on the memory and counters the earlier ones
// left. Reordering steps, or dropping one, changes what the remaining ones should answer: "3"
// against the hand 3 3 3 4 gives the whole hand once and nothing the second time.
struct Sequence {
  const char* name;
  const char* last;  // empty when the player leads
  const char* hand;
  std::vector<Step> steps;
};

// Each sequence is one search cycle: the steps are successive changes of the selection.
const std::vector<Sequence>& Sequences() {
  // Expected proposals are written in rising level order, as LevelFaces prints them, whatever
  // order the selection was typed in: selecting "6 5" expects "4 5 6 7 8". A row with result 0
  // needs an empty proposal, because the text is compared in either case.
  static const std::vector<Sequence> kSequences = {
      {"a card not in the hand", "", "3 4 5 6 7", {{"3 4 5 6 8", 0, ""}}},
      {"trim leading: the singles run 3 to 7 out of 3 4 5 6 7 7",
       "",
       "3 4 5 6 7 7 9 J",
       {{"3 4 5 6 7 7", 1, "3 4 5 6 7"},
        // The memory holds the trim: the second call skips the trimming strategies.
        {"3 4 5 6 7 7", 0, ""}}},
      {"trim leading: a stray 2 is tolerated", "", "3 4 5 6 7 2 9", {{"3 4 5 6 7 2", 1, "3 4 5 6 7"}}},
      {"trim leading: a 2 and a K are not", "", "3 4 5 6 7 2 K 9", {{"3 4 5 6 7 2 K", 0, ""}}},
      // Too short a run for the trim; the completion takes it as the pair straight it is.
      {"trim leading: three pairs are too short a run", "", "3 3 4 4 5 5 9 J", {{"3 3 4 4 5 5", 1, "3 3 4 4 5 5"}}},
      {"trim leading: four pairs and a third 6",
       "",
       "3 3 4 4 5 5 6 6 6 9",
       {{"3 3 4 4 5 5 6 6 6", 1, "3 3 4 4 5 5 6 6"}}},
      {"complete leading: 3 and 7 fill the straight", "", "3 4 5 6 7 J J K", {{"3 7", 1, "3 4 5 6 7"}}},
      {"complete leading: the first straight of a cycle is long, later ones are five",
       "",
       "3 4 5 6 7 8 9 10 10 K",
       {{"3 5", 1, "3 4 5 6 7 8 9"}, {"3 5", 1, "3 4 5 6 7"}}},
      {"complete leading: two pairs grow into a pair straight",
       "",
       "3 3 4 4 5 5 7 7 7 9 K",
       {{"3 3 4 4", 1, "3 3 4 4 5 5"}}},
      {"complete leading: 5 and 9 with 555 and 99 are a triple with a single",
       "",
       "5 5 5 9 9 J K",
       {{"5 9", 1, "5 5 5 9"}}},
      {"complete leading: a 3 and the 7 fit two kinds, a 3, a 4 and the 7 a plane",
       "",
       "3 3 3 4 4 4 7 9 K",
       {{"3 7", 0, ""}, {"3 4 7", 1, "3 3 3 4 4 4 7"}}},
      {"complete leading: two jokers are played as they are", "", "3 5 9 SJ BJ", {{"SJ BJ", 0, ""}}},
      {"whole hand: proposed on the first call of a cycle only", "", "3 3 3 4", {{"3", 1, "3 3 3 4"}, {"3", 0, ""}}},
      {"whole hand: exactly four 8s", "", "8 8 8 8", {{"8", 1, "8 8 8 8"}}},
      {"whole hand: not a four with two singles", "", "8 8 8 8 3 5", {{"8", 0, ""}}},
      {"trim following: two groups beat the single", "5", "8 9 K", {{"8 9", 0, ""}}},
      {"trim following: once, then the memory holds the trim",
       "3 4 5 6 7",
       "5 6 7 8 9 K",
       {{"5 6 7 8 9 K", 1, "5 6 7 8 9"}, {"5 6 7 8 9 K", 0, ""}}},
      {"complete following: the bomb for a low single", "9", "5 5 5 5 K", {{"5", 1, "5 5 5 5"}}},
      {"complete following: no bomb for a higher single", "9", "J J J J 3", {{"J", 0, ""}}},
      {"complete following: one 9 against a pair of 6s", "6 6", "9 9 3 K", {{"9", 1, "9 9"}}},
      {"complete following: three 9s of four against a pair", "6 6", "9 9 9 9 3 K", {{"9 9 9", 1, "9 9 9 9"}}},
      {"complete following: 777K against a triple with a single", "4 4 4 3", "7 7 7 K 5", {{"7 K", 1, "7 7 7 K"}}},
      {"complete following: several straights and an empty memory", "3 4 5 6 7", "4 5 6 7 8 9 10", {{"6", 0, ""}}},
      {"complete following: the player extends the straight upward",
       "3 4 5 6 7",
       "4 5 6 7 8 9 10",
       {{"6", 0, ""}, {"6 8", 1, "6 7 8 9 10"}}},
      {"complete following: the player extends the straight downward",
       "3 4 5 6 7",
       "4 5 6 7 8 9 10",
       {{"6", 0, ""}, {"6 5", 1, "4 5 6 7 8"}}},
      {"complete following: after the direction, the cards every straight shares",
       "3 4 5 6 7",
       "4 5 6 7 8 9 10",
       {{"6", 0, ""}, {"6 8", 1, "6 7 8 9 10"}, {"7", 1, "6 7 8"}}},
      {"complete following: the rocket from one joker", "2 2", "SJ BJ 3", {{"SJ", 1, "SJ BJ"}}},
  };
  return kSequences;
}

// Plays each sequence through the complete engine and checks the return value, the proposal and
// the memory after each step. For the upward straight, the first call with "6" proposes nothing
// but leaves 6 in the memory; the second call with "6 8" then has an earlier selection to compare
// with and proposes 6 to 10.
TEST(CardsIntelligenceAutoTest, SequencesOfSelectionChanges) {
  for (const Sequence& s : Sequences()) {
    // Built once per sequence, outside the step loop: the steps need the state of the one before,
    // while nothing may carry over into the next sequence.
    Engine engine;
    const CCardsEx last = TypedPlay(s.last);
    const CCardsEx hand = Cards(s.hand);
    for (size_t i = 0; i < s.steps.size(); ++i) {
      const Step& step = s.steps[i];
      // A new object for each step, so a proposal of the previous step cannot pass for the answer
      // of this one.
      CCardsEx out;
      const int result = engine.automatic.search(last, hand, Cards(step.selection), out);
      EXPECT_EQ(result, step.result) << s.name << ", step " << i;
      // Also compared when the result is 0, which makes an empty proposal part of what search has
      // to deliver.
      EXPECT_EQ(LevelFaces(out), step.out) << s.name << ", step " << i;
      // The memory holds the proposal, else the selection.
      EXPECT_EQ(LevelFaces(engine.automatic.m_memory), result != 0 ? step.out : LevelFaces(Cards(step.selection)))
          << s.name << ", step " << i;
    }
  }
}

// Uses the whole-hand proposal as a probe for the start of a cycle, since it comes on the first
// call of a cycle only. The four calls expect 1, 0, 0 and 1: fresh cycle, used up, still used up
// after chair 1, fresh again after chair 0.
TEST(CardsIntelligenceAutoTest, TheRoundsTurnStartsTheCycleAfresh) {
  LMRoundData round;
  // The pointer is fetched once and used through all turn changes, so the round must outlive it
  // and has to restart the search in this same object.
  CCardsIntelligenceAuto* automatic = round.GetCCardsIntelligenceAuto();
  const CCardsEx hand = Cards("3 3 3 4");
  CCardsEx out;
  // Chair 0 is the player's own seat in this view, so this call opens the first cycle.
  round.SetOnTurnViewChair(0);
  EXPECT_EQ(automatic->search(CCardsEx(), hand, Cards("3"), out), 1);
  EXPECT_EQ(automatic->search(CCardsEx(), hand, Cards("3"), out), 0);
  // Another player's turn leaves the cycle as it is; the player's own turn starts a new one.
  round.SetOnTurnViewChair(1);
  // A 1 here would mean that the turn of chair 1 had restarted the cycle.
  EXPECT_EQ(automatic->search(CCardsEx(), hand, Cards("3"), out), 0);
  round.SetOnTurnViewChair(0);
  EXPECT_EQ(automatic->search(CCardsEx(), hand, Cards("3"), out), 1);
  EXPECT_EQ(LevelFaces(out), "3 3 3 4");
}

// Covers two ways of having nothing to work with: an engine on which attach was never called, and
// a selection without cards.
TEST(CardsIntelligenceAutoTest, NothingToAnswerWithoutAHintSearchOrASelection) {
  CCardsIntelligenceAuto automatic;
  CCardsEx out;
  // Following needs the hint search; leading trims without it.
  EXPECT_EQ(automatic.search(TypedPlay("5"), Cards("5 5 5 5 9"), Cards("5"), out), 0);
  // Separates the two calls, so that the leading one counts as the first of its cycle whatever the
  // following one left behind. A memory that already holds the trim would skip the trimming
  // strategies.
  automatic.resetSearch();
  EXPECT_EQ(automatic.search(CCardsEx(), Cards("3 4 5 6 7 7 K"), Cards("3 4 5 6 7 7"), out), 1);
  EXPECT_EQ(LevelFaces(out), "3 4 5 6 7");
  // A cleared selection stays cleared, even where the whole hand is one play.
  Engine engine;
  // With "3" selected this hand is proposed whole, as the round test shows. An empty selection
  // must suppress that, or cards the player has just put back would be raised again.
  EXPECT_EQ(engine.automatic.search(CCardsEx(), Cards("3 3 3 4"), CCardsEx(), out), 0);
  EXPECT_EQ(out.count(), 0);
  // The same rule when following: 9 9 would beat 6 6, but with nothing selected there is nothing
  // to complete.
  EXPECT_EQ(engine.automatic.search(TypedPlay("6 6"), Cards("9 9 3"), CCardsEx(), out), 0);
}

// ---- Completion when following, rule by rule -----------------------------------------------

TEST(CardsIntelligenceAddTest, CompletionRulesByTheLastPlaysType) {
  // Each row is a single call on the completing strategy alone, without the engine's trimming in
  // front of it. The result is 1 for a proposal and 0 for none.
  struct Case {
    const char* name;
    const char* last;
    const char* hand;
    const char* selection;
    int result;
    const char* out;
  };
  // A proposal need not be a finished play. Against 3 3 3 4 4 4 5 5 6 6, selecting "7 9" yields 7
  // 7 7 8 8 8 9, the plane with only the wing card selected so far. When several plays fit, the
  // cards they share may be proposed: a 7 lies in both 6 6 7 7 8 8 and 7 7 8 8 9 9, which gives 7
  // 7 8 8, while a 6 lies in the first alone and gives all of it.
  const Case kCases[] = {
      {"pair straight: the one run holding the 6", "3 3 4 4 5 5", "6 6 7 7 8 8 9 9 K", "6", 1, "6 6 7 7 8 8"},
      {"pair straight: the pairs both runs share", "3 3 4 4 5 5", "6 6 7 7 8 8 9 9 K", "7", 1, "7 7 8 8"},
      {"triple: three of the selected number", "5 5 5", "8 8 8 J J J 3", "J", 1, "J J J"},
      {"triple: a lone card gets no triple", "5 5 5", "8 8 8 J J J 3", "3", 0, ""},
      {"triple: four when the three would not beat", "9 9 9", "8 8 8 8 J J J", "8", 1, "8 8 8 8"},
      {"plane: the one plane holding the 7", "3 3 3 4 4 4", "7 7 7 8 8 8 9 9 9 K", "7", 1, "7 7 7 8 8 8"},
      {"plane: the triples both planes share", "3 3 3 4 4 4", "7 7 7 8 8 8 9 9 9 K", "8", 1, "8 8 8"},
      {"triple with pair: the one triple and the selected pair", "4 4 4 3 3", "7 7 7 9 9 K", "9", 1, "7 7 7 9 9"},
      {"triple with pair: the one triple and the hand's one pair", "4 4 4 3 3", "7 7 7 9 9 K", "7", 1, "7 7 7 9 9"},
      {"triple with pair: two triples above, the selected pair alone", "4 4 4 3 3", "7 7 7 J J J 9 9", "9", 1, "9 9"},
      {"triple with pair: the triple and the pair by the hand", "4 4 4 3 3", "7 7 7 J J J 9 9", "7 9", 1, "7 7 7 9 9"},
      {"triple with pair: two possible triples, both pairs", "4 4 4 3 3", "7 7 7 J J J 9 9", "7 J", 1, "7 7 J J"},
      {"triple with single: the one triple above, the selected single", "9 9 9 3", "7 7 7 J J J 5", "5", 1, "5 J J J"},
      {"triple with single: the one possible triple of two levels", "4 4 4 3", "7 7 7 J J J 5", "7 5", 1, "5 7 7 7"},
      {"triple with single: two possible triples, no proposal", "4 4 4 3", "7 7 7 J J J 5", "7 J", 0, ""},
      {"plane with singles: the plane and the selected wing", "3 3 3 4 4 4 5 6", "7 7 7 8 8 8 9 J K", "7 K", 1,
       "7 7 7 8 8 8 K"},
      {"plane with pairs: the plane and the selected wing", "3 3 3 4 4 4 5 5 6 6", "7 7 7 8 8 8 9 9 J J K", "7 9", 1,
       "7 7 7 8 8 8 9"},
      {"four with two: the four and the selected single", "5 5 5 5 3 4", "9 9 9 9 3 K J", "9 K", 1, "9 9 9 9 K"},
      {"four with two: a hand of five cards, only the bomb", "5 5 5 5 3 4", "9 9 9 9 K", "9", 1, "9 9 9 9"},
      {"four with two: a hand of five cards, no four with two", "5 5 5 5 3 4", "9 9 9 9 K", "9 K", 0, ""},
      {"four with two pairs: the four and the selected pair", "5 5 5 5 3 3 4 4", "9 9 9 9 3 3 K K J", "3", 1,
       "3 3 9 9 9 9"},
      {"four with two pairs: the four alone", "5 5 5 5 3 3 4 4", "9 9 9 9 3 3 K K J", "9", 1, "9 9 9 9"},
      {"four with two pairs: the four and both selected pairs", "5 5 5 5 3 3 4 4", "9 9 9 9 3 3 K K J", "3 K", 1,
       "3 3 9 9 9 9 K K"},
      {"bomb: the one bomb holding the 9", "6 6 6 6", "9 9 9 9 J J J J 3", "9", 1, "9 9 9 9"},
      {"rocket: nothing beats it", "SJ BJ", "3 3 3 3 5", "3", 0, ""},
      {"pair: two numbers selected, and no group holds both", "6 6", "9 9 3 3 3 3", "9 3", 0, ""},
      {"pair: a low number held four times is a bomb", "6 6", "9 9 3 3 3 3", "3", 1, "3 3 3 3"},
      // A rule without an answer falls back to the bombs the selection fits.
      {"triple: four selected cards, the bomb rule takes over", "5 5 5", "8 8 8 8 J J J 3", "8 8 8 8", 1, "8 8 8 8"},
      {"triple with single: the one triple ranks below, its bomb", "J J J 3", "7 7 7 7 5 K", "7", 1, "7 7 7 7"},
      {"triple with single: the one triple ranks below, a kicker selected", "J J J 3", "7 7 7 7 5 K", "7 5", 0, ""},
      {"triple with single: two of one level, its triple", "4 4 4 3", "7 7 7 J J J 5", "J J", 1, "J J J"},
      {"triple with pair: the one triple above and the selected pair", "8 8 8 3 3", "7 7 7 J J J 9 9", "9", 1,
       "9 9 J J J"},
      {"triple with pair: the one triple above selected", "8 8 8 3 3", "7 7 7 J J J 9 9", "J", 1, "J J J"},
      {"triple with pair: no triple above, the selected number's bomb", "A A A 3 3", "7 7 7 7 J J J 9", "7", 1,
       "7 7 7 7"},
      {"triple with pair: two of one level, the triple above and the pair", "8 8 8 3 3", "7 7 7 J J J 9 9", "9 9", 1,
       "9 9 J J J"},
      {"triple with pair: three of a four ranking below, the bomb", "J J J 3 3", "7 7 7 7 Q Q Q 9", "7 7 7", 1,
       "7 7 7 7"},
      {"four with two pairs: three levels, the one four and two pairs", "5 5 5 5 3 3 4 4", "9 9 9 9 3 3 K K J", "3 9 K",
       1, "3 3 9 9 9 9 K K"},
      {"four with two pairs: three levels, no four among them", "5 5 5 5 3 3 4 4", "9 9 9 9 3 3 K K J", "3 K J", 0, ""},
  };
  // The hint search and the strategy are new for each row, because the strategy keeps a counter
  // and reuses earlier hints. That keeps the rows independent of their order.
  for (const Case& c : kCases) {
    CCardsHinter hinter;
    CCardsIntelligenceAdd add;
    add.m_pHinter = &hinter;
    CCardsEx out;
    // The memory passed is empty, so no row can take a direction from an earlier selection. The
    // answer rests on the last play, the hand and the selection.
    EXPECT_EQ(add.select(TypedPlay(c.last), Cards(c.hand), Cards(c.selection), CCardsEx(), out), c.result) << c.name;
    // After a 0 the content of out is not pinned down at this level; the sequence test demands an
    // empty proposal from the engine as a whole.
    if (c.result != 0) {
      EXPECT_EQ(LevelFaces(out), c.out) << c.name;
    }
  }
}

// Here m_pHinter is left unset. The four 5s against a single 9 are still found, so that rule must
// keep working without hints, whereas 9 9 against 6 6 depends on the hint search and gives 0.
TEST(CardsIntelligenceAddTest, WithoutAHintSearchOnlyTheLowSingleBomb) {
  CCardsIntelligenceAdd add;
  CCardsEx out;
  EXPECT_EQ(add.select(TypedPlay("9"), Cards("5 5 5 5 K"), Cards("5"), CCardsEx(), out), 1);
  EXPECT_EQ(LevelFaces(out), "5 5 5 5");
  EXPECT_EQ(add.select(TypedPlay("6 6"), Cards("9 9 K"), Cards("9"), CCardsEx(), out), 0);
}

// The direction of a growing straight comes from the cards added since the previous call.
TEST(CardsIntelligenceAddTest, StraightDirectionFromTheAddedCards) {
  // The memory stands for the selection at the previous call. It is handed to select directly, so
  // a direction can be tested without a first call to set it up.
  struct Case {
    const char* memory;
    const char* selection;
    int result;
    const char* out;
  };
  // The straights that beat 3 to 7 run 4 to 8, 5 to 9 and 6 to 10. All three hold 6 and 8, and
  // going upward takes the highest, 6 to 10. Only the first two hold 5 and 6, and going downward
  // takes the lower, 4 to 8.
  const Case kCases[] = {
      {"6", "6 8", 1, "6 7 8 9 10"},  // added 8 above the memory: upward
      {"6", "6 5", 1, "4 5 6 7 8"},   // added 5 below: downward
      {"6 7", "6 7", 0, ""},          // nothing added: no direction
      {"", "6", 0, ""},               // no memory: no proposal
  };
  for (const Case& c : kCases) {
    CCardsHinter hinter;
    // Must be new for each row, since the check on m_nTried below counts from a fresh object. The
    // row "6 7" to "6 7" finds no direction yet still counts as tried; the row with an empty
    // memory leaves the counter at 0.
    CCardsIntelligenceAdd add;
    add.m_pHinter = &hinter;
    CCardsEx out;
    EXPECT_EQ(add.select(TypedPlay("3 4 5 6 7"), Cards("4 5 6 7 8 9 10"), Cards(c.selection), Cards(c.memory), out),
              c.result)
        << c.memory << " -> " << c.selection;
    if (c.result != 0) {
      EXPECT_EQ(LevelFaces(out), c.out) << c.memory << " -> " << c.selection;
    }
    // Once the direction was asked for, the cycle answers with the shared cards.
    EXPECT_EQ(add.m_nTried, c.memory[0] != 0 ? 1 : 0) << c.memory << " -> " << c.selection;
  }
}

// ---- Completion when leading, kind by kind ------------------------------------------------

TEST(CardsIntelligenceAddFirstTest, CompletionByTheKindTheSelectionPointsTo) {
  // There is no last play in these rows: when leading, the kind of play has to be inferred from
  // the selection and the hand.
  struct Case {
    const char* name;
    const char* hand;
    const char* selection;
    const char* memory;
    int result;
    const char* out;
  };
  // A proposal needs one kind that fits. With 3 3 3 4 4 4 7 9 K, selecting "3 4" could mean a
  // triple with a single or the plane, so the result is 0. Straights start from the selection: "6
  // 7" runs up to J because there is no Q, and turns down to 3 when the hand has no 8. In 3 4 5 6
  // 6 7 7 8 9 K the fifth card, 7, breaks a pair, so the run ends there although 8 and 9 follow.
  const Case kCases[] = {
      {"straight upward by default", "3 4 5 6 7 8 9 10 J K", "6 7", "", 1, "6 7 8 9 10 J"},
      {"straight downward below the memory", "3 4 5 6 7 8 9 10 J K", "6 7", "7 8", 1, "3 4 5 6 7"},
      {"four with two: three levels, one of them a four", "8 8 8 8 3 5 K", "8 3 5", "", 1, "3 5 8 8 8 8"},
      {"four with two pairs: the four and two selected pairs", "8 8 8 8 3 3 5 5 K", "8 3 3 5", "", 1,
       "3 3 5 5 8 8 8 8"},
      {"triple with pair: a triple and a pair of two levels", "5 5 5 9 9 J K", "9 9 5", "", 1, "5 5 5 9 9"},
      {"plane: the one plane holding the selection", "3 3 3 4 4 4 5 5 5 9 K", "3 3 3 4 5", "", 1, "3 3 3 4 4 4 5 5 5"},
      {"plane with pairs: the plane and a pair for each wing", "3 3 3 4 4 4 7 7 9 9 K", "3 4 7 7 9", "", 1,
       "3 3 3 4 4 4 7 7 9 9"},
      {"a triple fits and so does the plane", "3 3 3 4 4 4 7 9 K", "3 4", "", 0, ""},
      {"one card selected", "3 4 5 6 7 9 J", "5", "", 0, ""},
      {"one level selected", "3 3 4 5 6 9 J", "3 3", "", 0, ""},
      // Triple with single is checked before four with two, in one group: one kind, not two.
      {"a four's level and a single: the triple with a single", "8 8 8 8 3 5 K", "8 3", "", 1, "3 8 8 8"},
      {"a 2 never ends a straight", "10 J Q K A 2 5", "A 2", "", 0, ""},
      {"a straight up to the A", "10 J Q K A 2 5", "10 A", "", 1, "10 J Q K A"},
      {"straight: the other way when the preferred one runs out", "3 4 5 6 7 9 K", "6 7", "", 1, "3 4 5 6 7"},
      {"straight: the fifth card breaking a pair ends it", "3 4 5 6 6 7 7 8 9 K", "3 6", "", 1, "3 4 5 6 7"},
      {"pair straight upward by default", "3 3 4 4 5 5 6 6 9 K", "4 4 5 5", "", 1, "4 4 5 5 6 6"},
      {"pair straight downward below the memory", "3 3 4 4 5 5 6 6 9 K", "4 4 5 5", "5 5 6 6", 1, "3 3 4 4 5 5"},
      {"pair straight the other way when the preferred one has no pair", "3 3 4 4 5 5 7 7 9 K", "4 4 5 5", "", 1,
       "3 3 4 4 5 5"},
  };
  for (const Case& c : kCases) {
    CCardsRule rule;
    // New for each row, so each answer is the first of a cycle, where a straight may grow beyond
    // five cards.
    CCardsIntelligenceAddFirst addFirst;
    addFirst.m_pRule = &rule;
    CCardsEx out;
    EXPECT_EQ(addFirst.select(Cards(c.hand), Cards(c.selection), Cards(c.memory), out), c.result) << c.name;
    // Unlike the following rows, these compare out after a 0 as well, so a refused completion has
    // to leave it empty.
    EXPECT_EQ(LevelFaces(out), c.out) << c.name;
  }
}

// The steps build on one another through one object: the option and m_nTried are changed between
// calls, so their order matters.
TEST(CardsIntelligenceAddFirstTest, WholeHandFollowsThePairsOption) {
  CCardsRule rule;
  CCardsIntelligenceAddFirst addFirst;
  addFirst.m_pRule = &rule;
  CCardsEx out;
  // 3 3 3 4 4 is a single play only as a triple with a pair. With the option off the hand is
  // therefore not proposed whole.
  addFirst.m_bPairsAsAttachments = 0;
  EXPECT_EQ(addFirst.select(Cards("3 3 3 4 4"), Cards("3"), CCardsEx(), out), 0);
  // The failed attempt must not use up the whole-hand proposal. Since the counter is still 0, the
  // call below succeeds after switching the option on, without any reset.
  EXPECT_EQ(addFirst.m_nTried, 0);
  addFirst.m_bPairsAsAttachments = 1;
  EXPECT_EQ(addFirst.select(Cards("3 3 3 4 4"), Cards("3"), CCardsEx(), out), 1);
  EXPECT_EQ(LevelFaces(out), "3 3 3 4 4");
  // The proposal also carries its reading, so the type is checked besides the cards.
  EXPECT_EQ(out.readingType(0), E_CARD_TYPE_TRIPLE_WITH_PAIR);
  EXPECT_EQ(addFirst.m_nTried, 1);
  // Both jokers alone are the rocket; with another card they are not one play.
  addFirst.m_nTried = 0;
  EXPECT_EQ(addFirst.select(Cards("SJ BJ"), Cards("SJ"), CCardsEx(), out), 1);
  EXPECT_EQ(out.readingType(0), E_CARD_TYPE_ROCKET);
  // With the option off no kind with pairs attached is built from a selection either.
  addFirst.m_bPairsAsAttachments = 0;
  // These cards with J and K are not one play, so this exercises the completion from a selection.
  // The same call is repeated below with only the option changed, which ties the different answers
  // to the option.
  EXPECT_EQ(addFirst.select(Cards("5 5 5 9 9 J K"), Cards("9 9 5"), CCardsEx(), out), 0);
  addFirst.m_bPairsAsAttachments = 1;
  EXPECT_EQ(addFirst.select(Cards("5 5 5 9 9 J K"), Cards("9 9 5"), CCardsEx(), out), 1);
  EXPECT_EQ(LevelFaces(out), "5 5 5 9 9");
  // Without a rule checker the whole hand is never looked at.
  CCardsIntelligenceAddFirst bare;
  // With a rule checker attached the same hand and selection give 3 3 3 4, so the 0 comes from the
  // missing checker.
  EXPECT_EQ(bare.select(Cards("3 3 3 4"), Cards("3"), CCardsEx(), out), 0);
}

// ---- Every proposal is drawn from the hand -------------------------------------------------

bool SubMultisetOf(const CCardsEx& cards, const CCardsEx& hand) { return cards.count() > 0 && cards.isSubsetOf(hand); }

// Selections a player makes: random cards, or whole numbers of the hand, changed one card at a
// time.
class Selections {
public:
  // All random choices come from this one seeded generator. Adding, removing or reordering a draw
  // in any method shifts everything drawn after it and so changes the cases the test covers.
  explicit Selections(uint32_t seed) : m_rng(seed) {}

  // Aims at one to six cards. In the by-number mode a pick brings in all cards of its number, so
  // the target can be exceeded: with a target of 4, three 7s followed by three Ks give six cards.
  std::vector<uint8_t> First(const std::vector<uint8_t>& hand) {
    std::vector<uint8_t> chosen;
    const int size = 1 + Below(6);
    const bool byNumber = Below(2) == 0;
    // A pick that is already chosen adds nothing and the loop draws again. The second bound ends
    // it when the hand has fewer cards than the target; it relies on the codes in the hand being
    // distinct, as Hand makes them. An empty hand returns at once, before Below would be called
    // with 0.
    while (static_cast<int>(chosen.size()) < size && chosen.size() < hand.size()) {
      const uint8_t pick = hand[static_cast<size_t>(Below(static_cast<int>(hand.size())))];
      for (uint8_t c : hand) {
        const bool same = byNumber ? Number(c) == Number(pick) : c == pick;
        if (same && std::find(chosen.begin(), chosen.end(), c) == chosen.end()) chosen.push_back(c);
      }
    }
    return chosen;
  }

  // Removes a random card about one time in three, otherwise tries to add one. The selection may
  // become empty, or stay as it was when the drawn card is already in it. The hand must not be
  // empty, as Below divides by its size.
  void Change(const std::vector<uint8_t>& hand, std::vector<uint8_t>& chosen) {
    if (!chosen.empty() && Below(3) == 0) {
      chosen.erase(chosen.begin() + Below(static_cast<int>(chosen.size())));
      return;
    }
    const uint8_t pick = hand[static_cast<size_t>(Below(static_cast<int>(hand.size())))];
    if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end()) chosen.push_back(pick);
  }

  // Random cards, or a hand built of pairs, triples and fours of neighbouring numbers.
  std::vector<uint8_t> Hand() {
    std::vector<uint8_t> deck;
    for (uint8_t c = 1; c <= 54; ++c) deck.push_back(c);
    std::shuffle(deck.begin(), deck.end(), m_rng);
    // 4 to 20 cards. The grouped branch keeps to the same range: it starts with at least two pairs
    // and at most five fours.
    const size_t size = static_cast<size_t>(4 + Below(17));
    if (Below(2) == 0) {
      deck.resize(size);
      return deck;
    }
    std::vector<uint8_t> hand;
    // Starts anywhere from 1 to 13 and wraps after 13: first 12 with four numbers gives 12, 13, 1,
    // 2.
    const int first = 1 + Below(13);
    const int numbers = 2 + Below(4);
    for (int k = 0; k < numbers; ++k) {
      const int number = (first + k - 1) % 13 + 1;
      const int copies = 2 + Below(3);
      // A code is the number plus 13 for each shape after the first, so number 5 in shape 3 is 31.
      // Number below undoes this.
      for (int shape = 1; shape <= copies; ++shape) hand.push_back(static_cast<uint8_t>(number + (shape - 1) * 13));
    }
    // Fills up from the shuffled deck, skipping cards the groups already took, so codes stay
    // distinct. Groups that reach or exceed the size are left whole.
    for (uint8_t c : deck) {
      if (hand.size() >= size) break;
      if (std::find(hand.begin(), hand.end(), c) == hand.end()) hand.push_back(c);
    }
    return hand;
  }

  // Gives 0 to n - 1; n must be positive.
  int Below(int n) { return static_cast<int>(m_rng() % static_cast<uint32_t>(n)); }

private:
  // Codes 53 and 54, the jokers, become 14 and 15, so each is a number of its own and never joins
  // a group. Below that the shape drops out: 1, 14, 27 and 40 all give 1.
  static int Number(uint8_t code) { return code >= 53 ? code - 39 : (code - 1) % 13 + 1; }

  std::mt19937 m_rng;
};

// Checks a property instead of fixed answers: whatever is proposed, under each wild mode, must be
// a non-empty part of the hand. The completing strategies are checked directly first, then the
// engine, so a failure shows which of them produced the foreign card.
TEST(CardsIntelligenceAutoTest, EveryProposalIsDrawnFromTheHand) {
  const WildMode kModes[] = {WildMode::kClassic, WildMode::kOneWild, WildMode::kTwoWild};
  int proposals = 0;
  for (const WildMode mode : kModes) {
    // The seeds depend on the mode alone, so the cases of one mode do not shift when another mode
    // is changed.
    Selections selections(101 + static_cast<uint32_t>(mode));
    for (const CorpusGroup& g : CardCorpus::Make(mode, 600, 31 + static_cast<uint32_t>(mode))) {
      // Has to come before any cards of this group are loaded, so that they are read under the
      // group's wild numbers, and it lives until the end of the iteration.
      ScopedWild wild(g.wild, g.exWild);
      CardSet lastSet;
      lastSet.AddCardsByCode(g.codes.data(), static_cast<int>(g.codes.size()));
      CCardsEx last;
      // Half the groups are plays to beat, the others leave the player leading.
      if (selections.Below(2) == 0) {
        last.initFromSet(lastSet);
        // A group that forms no play cannot be followed, so it is emptied and counts as leading.
        if (last.readingCount() == 0) last.reset();
      }
      // Drawn without regard to the last play, so the two may share cards. That does no harm here,
      // as proposals are only measured against the hand.
      const std::vector<uint8_t> handCodes = selections.Hand();
      const CCardsEx hand = LoadCodes(handCodes);
      // One engine per group: its four steps form one cycle of successive selections.
      Engine engine;
      std::vector<uint8_t> chosen = selections.First(handCodes);
      for (int step = 0; step < 4; ++step) {
        const CCardsEx selection = LoadCodes(chosen);
        const std::string where = "mode " + std::to_string(static_cast<int>(mode)) + ", hand " + LevelFaces(hand) +
                                  ", last " + LevelFaces(last) + ", selection " + LevelFaces(selection) + ", step " +
                                  std::to_string(step);
        // The completing strategies on their own, before the engine's last check.
        CCardsEx out;
        // A reference, so the direct calls below work with the engine's own strategies, wiring and
        // memory.
        CCardsIntelligenceAuto& a = engine.automatic;
        if (last.count() > 0 && a.m_add.select(last, hand, selection, a.m_memory, out) != 0) {
          ASSERT_TRUE(SubMultisetOf(out, hand)) << "following: " << LevelFaces(out) << " / " << where;
        }
        // The direct call can use up what is offered only once in a cycle, such as the whole hand
        // or the long first straight. The counter is saved here and put back afterwards, so search
        // still meets those cases.
        const int tried = a.m_addFirst.m_nTried;
        // Called even when there is a play to follow, which gives the leading strategy more hands
        // to prove itself on.
        if (a.m_addFirst.select(hand, selection, a.m_memory, out) != 0) {
          ASSERT_TRUE(SubMultisetOf(out, hand)) << "leading: " << LevelFaces(out) << " / " << where;
        }
        a.m_addFirst.m_nTried = tried;
        // This is the call that moves the memory on; the direct calls only read it. The next step
        // therefore compares its selection with what search left here.
        if (a.search(last, hand, selection, out) != 0) {
          ++proposals;
          ASSERT_TRUE(SubMultisetOf(out, hand)) << LevelFaces(out) << " / " << where;
        } else {
          // out may still hold a proposal from the direct calls above, so this also requires
          // search to clear it when it has nothing to propose.
          EXPECT_EQ(out.count(), 0) << where;
        }
        // At most one card differs between steps, like a player tapping cards, which is what the
        // direction rules work from.
        selections.Change(handCodes, chosen);
      }
    }
  }
  // The corpus reaches the strategies often enough to mean something.
  EXPECT_GT(proposals, 300);
}

}  // namespace

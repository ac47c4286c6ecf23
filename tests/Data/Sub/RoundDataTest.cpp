// The round record: start values, turns, the reset between rounds, cheat-report ids and the
// multiple breakdown.
#include <gtest/gtest.h>

#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Sub/RoundData.h"
#include "sdk/Log/LMLog.h"
#include "support/LogCapture.h"

namespace {

TEST(RoundData, StartValues) {
  LMRoundData round;
  EXPECT_FALSE(round.getIsPlaying());
  // Follows from the turn chair starting at -1, which is no seat.
  EXPECT_FALSE(round.IsOnTurnChairValid());
  EXPECT_EQ(round.GetOnTurnViewChair(), -1);
  EXPECT_EQ(round.GetViewChairOfLord(), -1);
  EXPECT_FALSE(round.IsMySelfLord());
  EXPECT_EQ(round.m_cMaxShareTimes, 1);
  EXPECT_TRUE(round.m_bFirstGame);
  // The cast makes both sides of the comparison unsigned.
  EXPECT_EQ(round.m_nLastRoundEndClicked, static_cast<uint32_t>(enum_None_LClick));
  EXPECT_EQ(round.m_nCurSOSection, 1);
  EXPECT_EQ(round.m_cFirstFinish, -1);
  EXPECT_EQ(round.m_cCurSkillChair, -1);
  EXPECT_EQ(round.m_cLastGiveViewChair, -1);
  EXPECT_EQ(round.GetLastTurnChair(), -1);
  EXPECT_EQ(round.m_nWildNumber, 0);
  EXPECT_EQ(round.m_nExWildNumber, 0);
  EXPECT_EQ(round.GetBottomMulti(), 0);
  EXPECT_EQ(round.GetBottomMultiDesc(), "");
  EXPECT_EQ(round.m_unSuggestIndex, 0u);
  EXPECT_FALSE(round.m_bReplay);
  EXPECT_EQ(round.m_cSpring, 0);
  EXPECT_FALSE(round.m_bStartSkill);
  EXPECT_FALSE(round.m_bIsUseContinuousWin);
  EXPECT_TRUE(round.m_vecInGameUseItemList.empty());
  for (const auto& list : round.m_vecReplayItemList) EXPECT_TRUE(list.empty());
  EXPECT_FALSE(round.m_bLastRoundWin);
  EXPECT_TRUE(round.m_strRoundDetail.empty());
  EXPECT_EQ(round.m_nSceneID, 0);
  EXPECT_EQ(round.m_strRoundID, "");
  EXPECT_FALSE(round.m_bIsChallengeFinalShown);
  EXPECT_EQ(round.m_nTimerOutNumber, 0);
  EXPECT_FALSE(round.m_bIsSpecialClock);
}

TEST(RoundData, TurnsAndLandlord) {
  LMRoundData round;
  struct Case {
    int8_t chair;
    bool valid;
  };
  // Seats are 0 to 2. The setter stores whatever it is given, even -100, so callers must ask
  // IsOnTurnChairValid before using the chair as an index.
  const Case kCases[] = {{-1, false}, {0, true}, {1, true}, {2, true}, {3, false}, {-100, false}};
  for (const auto& c : kCases) {
    round.SetOnTurnViewChair(c.chair);
    EXPECT_EQ(round.GetOnTurnViewChair(), c.chair);
    EXPECT_EQ(round.IsOnTurnChairValid(), c.valid) << int(c.chair);
  }
  // View chair 0 is the local player, so the landlord is "myself" exactly when the landlord's
  // chair is 0.
  round.SetViewChairOfLord(0);
  EXPECT_TRUE(round.IsMySelfLord());
  round.SetViewChairOfLord(2);
  EXPECT_FALSE(round.IsMySelfLord());
  // Turns run 0, 1, 2, so a last turn at chair 2 completes the circle and one at chair 1 does not.
  round.m_cLastTurnViewChair = 2;
  EXPECT_TRUE(round.IsLastPlayerTurnEnd());
  round.m_cLastTurnViewChair = 1;
  EXPECT_FALSE(round.IsLastPlayerTurnEnd());
}

TEST(RoundData, ViewChairWaitingToGive) {
  LMRoundData round;
  struct Case {
    int8_t chair;
    int8_t next;
  };
  // Chairs that are not seats hand the turn to the local player.
  const Case kCases[] = {{0, 1}, {1, 2}, {2, 0}, {-1, 0}, {3, 0}, {-2, 0}, {127, 0}};
  // Seats go round as 0, 1, 2, 0. A plain (chair + 1) % 3 would agree for the seats but give 1 for
  // chair 3, 2 for 127 and -1 for -2, so the seat range has to be checked separately.
  for (const auto& c : kCases) {
    EXPECT_EQ(round.getViewChairWaitToGive(c.chair), c.next) << int(c.chair);
  }
}

TEST(RoundData, ResetClearsTheRoundAndKeepsTurnsBiddingAndCheatReport) {
  LMRoundData round;
  // Nearly every field gets a value other than its start value, so the checks after the reset can
  // tell what was cleared from what was kept. A new field of the round belongs in one of the two
  // groups below.
  round.setIsPlaying(true);
  round.m_bReplay = true;
  round.m_nWildNumber = 5;
  round.m_nExWildNumber = 9;
  round.m_cMaxShareTimes = 4;
  round.m_cFirstFinish = 2;
  round.m_bStartSkill = true;
  round.m_cCurSkillChair = 1;
  round.m_bIsUseContinuousWin = true;
  round.m_vecInGameUseItemList.resize(2);
  round.m_vecReplayItemList[1].resize(3);
  round.m_cLordViewChair = 1;
  round.m_bIsChallengeFinalShown = true;
  round.m_nTimerOutNumber = 2;
  round.m_bIsSpecialClock = true;
  round.m_nBottomMulti = 3;
  round.m_strBottomMultiText = "x3";
  round.m_strRoundDetail = "detail";
  round.setRoundData(77, "round-1");
  // Chair 2 is used because chair 0 would also start a new card search cycle.
  round.SetOnTurnViewChair(2);
  round.m_cLastGiveViewChair = 1;
  round.m_cLastTurnViewChair = 2;
  round.SetLastTurnChair(0);
  round.chOrder = 3;
  round.chCurChair = 1;
  round.m_unSuggestIndex = 4;
  round.m_bLastRoundWin = true;
  round.m_bFirstGame = false;
  round.m_stMultiDetail[1].astDetail[3].TypeCount = 8;
  round.m_stMultiDetail[1].nExtra = 6;

  // Clears what belongs to a single round. Whose turn it is, the bidding fields, the last result
  // and the ids of the round stay.
  round.Reset();

  EXPECT_FALSE(round.getIsPlaying());
  EXPECT_FALSE(round.m_bReplay);
  EXPECT_EQ(round.m_nWildNumber, 0);
  EXPECT_EQ(round.m_nExWildNumber, 0);
  EXPECT_EQ(round.m_cMaxShareTimes, 1);
  EXPECT_EQ(round.m_cFirstFinish, -1);
  EXPECT_FALSE(round.m_bStartSkill);
  EXPECT_EQ(round.m_cCurSkillChair, -1);
  EXPECT_FALSE(round.m_bIsUseContinuousWin);
  EXPECT_TRUE(round.m_vecInGameUseItemList.empty());
  EXPECT_TRUE(round.m_vecReplayItemList[1].empty());
  EXPECT_EQ(round.GetViewChairOfLord(), -1);
  EXPECT_FALSE(round.m_bIsChallengeFinalShown);
  EXPECT_EQ(round.m_nTimerOutNumber, 0);
  EXPECT_FALSE(round.m_bIsSpecialClock);
  // The number is cleared but its text is not: GetBottomMultiDesc still gives "x3" below. Whoever
  // sets a new multiple must set the text as well.
  EXPECT_EQ(round.GetBottomMulti(), 0);
  EXPECT_TRUE(round.m_strRoundDetail.empty());
  EXPECT_EQ(round.m_stMultiDetail[1].astDetail[3].TypeCount, 0);
  // The reset of the breakdown clears the detail entries only; the block's nExtra keeps its 6.
  EXPECT_EQ(round.m_stMultiDetail[1].nExtra, 6);
  // Kept.
  EXPECT_EQ(round.m_nSceneID, 77);
  EXPECT_EQ(round.m_strRoundID, "round-1");
  EXPECT_EQ(round.GetOnTurnViewChair(), 2);
  EXPECT_EQ(round.m_cLastGiveViewChair, 1);
  EXPECT_EQ(round.m_cLastTurnViewChair, 2);
  EXPECT_EQ(round.GetLastTurnChair(), 0);
  EXPECT_EQ(round.chOrder, 3);
  EXPECT_EQ(round.chCurChair, 1);
  EXPECT_EQ(round.m_unSuggestIndex, 4u);
  EXPECT_TRUE(round.m_bLastRoundWin);
  EXPECT_FALSE(round.m_bFirstGame);
  EXPECT_EQ(round.GetBottomMultiDesc(), "x3");

  // The scene and round ids have their own reset, so they outlive Reset() until this call.
  round.ResetCheatReport();
  EXPECT_EQ(round.m_nSceneID, 0);
  EXPECT_EQ(round.m_strRoundID, "");
}

TEST(RoundData, MultipleBlocksCarryTheirSeatIndex) {
  LMRoundData round;
  // MultiType is not zero at the start but holds the index of the block it sits in, so an entry of
  // block 2 has type 2.
  for (int seat = 0; seat < 3; ++seat) {
    for (const auto& d : round.m_stMultiDetail[seat].astDetail) {
      EXPECT_EQ(d.MultiType, seat);
      EXPECT_EQ(d.TypeCount, 0);
    }
  }
  for (int seat = 0; seat < 3; ++seat) {
    // Overwrites both fields with values that fit no block, so the reset has to write the index
    // back, not merely zero the counts.
    for (auto& d : round.m_stMultiDetail[seat].astDetail) {
      d.MultiType = 40;
      d.TypeCount = 9;
    }
    round.m_stMultiDetail[seat].nExtra = 100 + seat;
  }
  round.ResetMultiData();
  for (int seat = 0; seat < 3; ++seat) {
    for (const auto& d : round.m_stMultiDetail[seat].astDetail) {
      EXPECT_EQ(d.MultiType, seat);
      EXPECT_EQ(d.TypeCount, 0);
    }
    // nExtra differs per block (100, 101, 102), so a mix-up between blocks would show as well as a
    // clearing.
    EXPECT_EQ(round.m_stMultiDetail[seat].nExtra, 100 + seat);
  }
}

TEST(RoundData, BottomMultipleAndSpring) {
  LMRoundData round;
  round.SetBottomMulti(6);
  round.SetBottomMultiDesc("bottom x6");
  round.setSpring(1);
  EXPECT_EQ(round.GetBottomMulti(), 6);
  EXPECT_EQ(round.GetBottomMultiDesc(), "bottom x6");
  EXPECT_EQ(round.m_cSpring, 1);
}

TEST(RoundData, EveryRoundOwnsItsOwnCardObjects) {
  LMRoundData a;
  LMRoundData b;
  // Checked for null first: if just one round lacked its object, the comparison of the two
  // pointers below would still pass.
  ASSERT_NE(a.GetCardsHinter(), nullptr);
  ASSERT_NE(a.GetCardsRule(), nullptr);
  EXPECT_NE(a.GetCardsHinter(), b.GetCardsHinter());
  EXPECT_NE(a.GetCardsRule(), b.GetCardsRule());
  // A reset between rounds keeps them.
  CCardsHinter* hinter = a.GetCardsHinter();
  // The objects live as long as the round and not just for one game, so a pointer fetched earlier
  // stays usable across resets.
  a.Reset();
  EXPECT_EQ(a.GetCardsHinter(), hinter);
}

TEST(RoundData, TheAutomaticSelectionWorksWithTheRoundsOwnCardObjects) {
  LMRoundData a;
  LMRoundData b;
  CCardsIntelligenceAuto* automatic = a.GetCCardsIntelligenceAuto();
  ASSERT_NE(automatic, nullptr);
  EXPECT_NE(automatic, b.GetCCardsIntelligenceAuto());
  // The selection object and its search parts hold plain pointers to this round's hinter and rule.
  // A pointer into another round would dangle once that round is destroyed.
  EXPECT_EQ(automatic->m_pHinter, a.GetCardsHinter());
  EXPECT_EQ(automatic->m_add.m_pHinter, a.GetCardsHinter());
  EXPECT_EQ(automatic->m_addFirst.m_pHinter, a.GetCardsHinter());
  EXPECT_EQ(automatic->m_del.m_pHinter, a.GetCardsHinter());
  EXPECT_EQ(automatic->m_addFirst.m_pRule, a.GetCardsRule());
  // The parts point at a member of the object they sit in. A plain copy of the whole object would
  // still point into the old one, so it has to stay where it was built.
  EXPECT_EQ(automatic->m_add.m_pFun, &automatic->m_fun);
  EXPECT_EQ(automatic->m_addFirst.m_pFun, &automatic->m_fun);
  EXPECT_EQ(automatic->m_del.m_pFun, &automatic->m_fun);
  EXPECT_EQ(automatic->m_addFirst.m_bPairsAsAttachments, 1);
  // A fresh search cycle: nothing tried, nothing remembered.
  EXPECT_EQ(automatic->m_add.m_nTried, 0);
  EXPECT_EQ(automatic->m_addFirst.m_nTried, 0);
  EXPECT_EQ(automatic->m_del.m_nTried, 0);
  EXPECT_EQ(automatic->m_delFirst.m_nTried, 0);
  EXPECT_EQ(automatic->m_delFirst.m_working.count(), 0);
  EXPECT_EQ(automatic->m_memory.count(), 0);
  // The reset keeps the same object, and with it the pointers checked above.
  a.Reset();
  EXPECT_EQ(a.GetCCardsIntelligenceAuto(), automatic);
}

TEST(RoundData, TheLocalPlayersTurnStartsANewSearchCycleEveryTime) {
  LMRoundData round;
  CCardsIntelligenceAuto* automatic = round.GetCCardsIntelligenceAuto();
  ASSERT_NE(automatic, nullptr);
  // Leaves a trace in all four search parts and in the memory. The memory is emptied before the
  // card is added, so it holds exactly one card however often this runs, as isDirty expects.
  const auto dirty = [&] {
    automatic->m_add.m_nTried = 1;
    automatic->m_addFirst.m_nTried = 1;
    automatic->m_del.m_nTried = 1;
    automatic->m_delFirst.m_nTried = 1;
    automatic->m_memory.reset();
    automatic->m_memory.addCard(1, 5, 3, 3);
  };
  const auto isClean = [&] {
    return automatic->m_add.m_nTried == 0 && automatic->m_addFirst.m_nTried == 0 && automatic->m_del.m_nTried == 0 &&
           automatic->m_delFirst.m_nTried == 0 && automatic->m_memory.count() == 0;
  };
  // Not simply the opposite of isClean: after a partial clearing both would be false, so a chair
  // that wrongly clears just one part is caught too.
  const auto isDirty = [&] {
    return automatic->m_add.m_nTried == 1 && automatic->m_addFirst.m_nTried == 1 && automatic->m_del.m_nTried == 1 &&
           automatic->m_delFirst.m_nTried == 1 && automatic->m_memory.count() == 1;
  };
  struct Case {
    int8_t chair;
    bool resets;
  };
  // The second 0 in a row resets again: a turn that stays with the player is a new cycle.
  const Case kCases[] = {{1, false}, {2, false}, {-1, false}, {0, true}, {0, true}, {3, false}};
  for (const auto& c : kCases) {
    // Needed before every row, since the row before may have cleaned everything.
    dirty();
    round.SetOnTurnViewChair(c.chair);
    EXPECT_EQ(round.GetOnTurnViewChair(), c.chair);
    // Only chair 0 clears the search state. For the other chairs, including the invalid -1 and 3,
    // the turn is stored and the search is left as it was.
    EXPECT_TRUE(c.resets ? isClean() : isDirty()) << int(c.chair);
  }
}

TEST(RoundData, PlayingChangesAreLoggedWithOldAndNewValue) {
  LMRoundData round;
  // Starts after the round is built, so the loop at the end sees only what the three calls below
  // logged.
  lmtest::LogCapture capture;
  round.setIsPlaying(true);
  // Setting the same value is logged too, as "1 to 1"; the log records calls, not just changes.
  round.setIsPlaying(true);
  round.setIsPlaying(false);
  EXPECT_FALSE(round.getIsPlaying());
  EXPECT_EQ(capture.count("[setIsPlaying]: [[DataChg]] change value 0 to 1"), 1u);
  EXPECT_EQ(capture.count("[setIsPlaying]: [[DataChg]] change value 1 to 1"), 1u);
  EXPECT_EQ(capture.count("[setIsPlaying]: [[DataChg]] change value 1 to 0"), 1u);
  // Looks at every captured record, so an extra message with another level or tag would fail here.
  for (const auto& record : capture.records()) {
    EXPECT_EQ(record.level, NOVA::LOG_DEBUG);
    EXPECT_EQ(record.tag, "GAME");
  }
}

// A card object can be taken out of use and put back, but never handed to another round: each
// round frees exactly the three objects it made.
TEST(RoundData, CardObjectsStayWithTheRoundThatMadeThem) {
  LMRoundData a;
  LMRoundData b;
  // The pointers are kept because the getters return null once the objects are taken out, and only
  // these same objects can be put back.
  CCardsHinter* hinter = a.GetCardsHinter();
  CCardsRule* rule = a.GetCardsRule();
  CCardsIntelligenceAuto* automatic = a.GetCCardsIntelligenceAuto();
  // Null is accepted and reported as true; it takes the object out of use without freeing it.
  EXPECT_TRUE(a.SetCardsHinter(nullptr));
  EXPECT_TRUE(a.SetCardsRule(nullptr));
  EXPECT_TRUE(a.SetCCardsIntelligenceAuto(nullptr));
  EXPECT_EQ(a.GetCardsHinter(), nullptr);
  EXPECT_EQ(a.GetCardsRule(), nullptr);
  EXPECT_EQ(a.GetCCardsIntelligenceAuto(), nullptr);
  // Chair 0 normally clears the selection object's search state. With none in use that step must
  // be skipped, and the turn must still be stored.
  a.SetOnTurnViewChair(0);  // nothing to clear
  EXPECT_EQ(a.GetOnTurnViewChair(), 0);
  // Another round's objects are refused; the round's own go back.
  EXPECT_FALSE(a.SetCardsHinter(b.GetCardsHinter()));
  // If this were accepted, round a would be left with a pointer to an object that b frees in its
  // own destructor; b is declared later and so destroyed first.
  EXPECT_FALSE(a.SetCardsRule(b.GetCardsRule()));
  EXPECT_FALSE(a.SetCCardsIntelligenceAuto(b.GetCCardsIntelligenceAuto()));
  // A refused object leaves the slot as it was, here still null.
  EXPECT_EQ(a.GetCardsHinter(), nullptr);
  EXPECT_TRUE(a.SetCardsHinter(hinter));
  EXPECT_TRUE(a.SetCardsRule(rule));
  EXPECT_TRUE(a.SetCCardsIntelligenceAuto(automatic));
  EXPECT_EQ(a.GetCardsHinter(), hinter);
  EXPECT_EQ(a.GetCardsRule(), rule);
  EXPECT_EQ(a.GetCCardsIntelligenceAuto(), automatic);
  // Taking the hinter out of the round did not touch the selection object's own pointer to it, so
  // the two agree again.
  EXPECT_EQ(automatic->m_pHinter, hinter);
  // Taken out of use, the objects are still freed with their round (the leak checker sees it).
  LMRoundData c;
  // What the getters return and what the round owns are kept apart: emptying all three slots must
  // not make the destructor lose the objects.
  c.SetCardsHinter(nullptr);
  c.SetCardsRule(nullptr);
  c.SetCCardsIntelligenceAuto(nullptr);
}

}  // namespace

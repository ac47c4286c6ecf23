// The ranked newbie guide with a fresh player configuration: the room-selection steps chained
// by the mask's hides, the result steps on the ranked board's real layouts handing back to the
// board, the seen-markers, the statistics, the new season and the developer switch.
#include "RankedBoardFixture.h"

namespace {

using rankedboard::Log;

// Drives the newbie guide by sending the events it listens for, then compares three logs in turn:
// the masks shown, the board's ask and hand-back events, and the statistics sent. Reading a log
// empties it, so each expectation covers only what happened since the previous read, and moving or
// dropping a read changes what the next one sees.
class RecipientCompetitiveNewbieTest : public rankedboard::RankedBoardFixture {
protected:
  void SetUp() override {
    RankedBoardFixture::SetUp();
    LMPlayerConfigManager::getInstance()->initSections();  // nothing seen yet
    competitive()->m_nTotalGameCnt = 0;                    // a new ranked player
    // Subscribed last, so stores sent during the set-up above are not in the log.
    saving.subscribe(100176, &saves);
  }
  // The section stores asked of the server-access behaviour, as "100176 n<section>".
  class SaveEar : public IEventHandler {
  public:
    // The log is borrowed, and it is set before subscribing because onEvent writes through it
    // unchecked.
    void subscribe(int id, Log* heard) {
      m_heard = heard;
      subscribeEvent(id, this, &SaveEar::onEvent);
    }
    // A missing parameter or one of another type is logged as "n-1" instead of being dropped, so
    // an unexpected store still fails a comparison.
    int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
      auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
      m_heard->push_back(std::to_string(nEventID) + " n" + std::to_string(p ? p->nParam1 : -1));
      return 0;
    }

  private:
    Log* m_heard = nullptr;
  };
  // Declared before the ear that points at it, so it is destroyed after the ear.
  Log saves;
  SaveEar saving;
  static bool marker(int key) { return LMPlayerConfigManager::getInstance()->getValue(1, key, false); }
  // The parameter lives on this stack frame and the tests read the logs right after the call, so
  // they count on handlers running before SendEvent returns.
  static void send(int id, int value) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = value;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
  }
  // The lobby's ranked room selection as the guide finds it, under the provider's root: the
  // three targets at known places (or without the named one).
  void addRoomSelection(const char* without = "") {
    cocos2d::ui::Widget* root = guide->getProvider()->getWidget();
    // A fatal assertion leaves only this helper; the calling test carries on.
    ASSERT_NE(root, nullptr);
    cocos2d::ui::Layout* holder = nullptr;
    // Each layout goes inside the one before it, so holder ends as the innermost, Pnl_Segment. The
    // offsets add up to (130, 120) under the root, which a mask placed from local coordinates
    // alone would miss.
    for (const char* name : {"Panel_SelectArea_New", "Panel_HookPanel", "Panel_SelectRoom_05", "Pnl_Segment"}) {
      cocos2d::ui::Layout* layout = cocos2d::ui::Layout::create();
      layout->setName(name);
      layout->setSize(cocos2d::CCSize(600, 400));
      layout->setPosition(holder ? cocos2d::CCPoint(10, 20) : cocos2d::CCPoint(100, 60));
      (holder ? static_cast<cocos2d::ui::Widget*>(holder) : root)->addChild(layout);
      holder = layout;
    }
    for (int i = 1; i <= 3; ++i) {
      const std::string name = "Pnl_Select_Guid0" + std::to_string(i);
      if (name == without) continue;
      cocos2d::ui::Layout* target = cocos2d::ui::Layout::create();
      target->setName(name.c_str());
      // The fractional, differing sizes tell targets and rounding apart: target 1 is 121.5 by
      // 40.8, expected as 121 by 40. With the centred anchor its left edge is 39.25 inside the
      // holder, not its position of 100.
      target->setSize(cocos2d::CCSize(120.5f + i, 40.8f));
      target->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
      target->setPosition(cocos2d::CCPoint(100.f * i, 50));
      holder->addChild(target);
    }
  }
  // "mask <step> <left> <bottom> <width> <height> ..." of a target, from its own transform.
  std::string maskOf(int step, const char* name, int arrow, int text) {
    cocos2d::ui::Widget* target = guide->getProvider()->getWidget()->getOffspringByName(name);
    EXPECT_NE(target, nullptr) << name;
    // The check above is non-fatal, since a function returning a value cannot use ASSERT_NE; this
    // return avoids the null dereference.
    if (!target) return "";
    // Node space starts at the lower left corner whatever the anchor, so this includes the
    // target's own anchor and every parent's offset.
    const cocos2d::CCPoint corner = target->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCSize size = target->getSize();
    // The casts cut fractions off and do not round, so the mask's numbers must be truncated the
    // same way to match.
    return "mask " + std::to_string(step) + " " + std::to_string(static_cast<int>(corner.x)) + " " +
           std::to_string(static_cast<int>(corner.y)) + " " + std::to_string(static_cast<unsigned>(size.width)) + " " +
           std::to_string(static_cast<unsigned>(size.height)) + " " + std::to_string(arrow) + " guide " +
           std::to_string(text);
  }
  Log takeMasks() {
    Log out;
    out.swap(mask.shown);
    return out;
  }
};

// Only closing a mask moves the chain on: each hideMask(n) brings step n+1 until step 3.
TEST_F(RecipientCompetitiveNewbieTest, RoomSelectionStepsChainAsTheMaskCloses) {
  atRankedTable();
  addRoomSelection();
  send(100633, 0);
  EXPECT_EQ(takeMasks(), Log{maskOf(1, "Pnl_Select_Guid01", 0, 403)});
  EXPECT_TRUE(marker(10005));
  hideMask(1);
  EXPECT_EQ(takeMasks(), Log{maskOf(2, "Pnl_Select_Guid02", 3, 404)});
  hideMask(2);
  EXPECT_EQ(takeMasks(), Log{maskOf(3, "Pnl_Select_Guid03", 3, 405)});
  hideMask(3);
  EXPECT_EQ(takeMasks(), Log{}) << "the chain ends";
  EXPECT_EQ(sequence(), Log{}) << "no hand-back after step 3";
  EXPECT_EQ(takeRequests(), (Log{"stat 29100 29111", "stat 29100 29112", "stat 29100 29113"}));
  EXPECT_EQ(saves, (Log{"100176 n1"})) << "the newbie section stored once, when the marker was set";
  // A resize sends the step again, without a statistic.
  send(100632, 2);
  EXPECT_EQ(takeMasks(), Log{maskOf(2, "Pnl_Select_Guid02", 3, 404)});
  EXPECT_EQ(takeRequests(), Log{});
  // Seen: the next selection shows nothing; the developer switch shows it again.
  send(100633, 0);
  EXPECT_EQ(takeMasks(), Log{});
  // The marker set by the first pass is still there, so the mask can only come from the switch.
  keys->present = "CompetitiveNewbie";
  send(100633, 0);
  EXPECT_EQ(takeMasks().size(), 1u);
}

// A new season must not use up the marker, or the guide would be lost once the season flag clears.
TEST_F(RecipientCompetitiveNewbieTest, AMissingTargetEndsTheChainAndANewSeasonWaits) {
  atRankedTable();
  addRoomSelection("Pnl_Select_Guid02");
  competitive()->m_bNewFightSeason = true;
  send(100633, 0);
  EXPECT_EQ(takeMasks(), Log{});
  EXPECT_FALSE(marker(10005)) << "left for the next selection";
  competitive()->m_bNewFightSeason = false;
  send(100633, 0);
  EXPECT_EQ(takeMasks().size(), 1u);
  hideMask(1);
  EXPECT_EQ(takeMasks(), Log{}) << "step 2 has no target: no mask, so no further hide";
  // The step counter moves on even though nothing is drawn, while the step's statistic is not
  // sent.
  EXPECT_EQ(guide->getGuideStep(), 2);
  EXPECT_EQ(takeRequests(), Log{"stat 29100 29111"});
}

TEST_F(RecipientCompetitiveNewbieTest, FirstWinShowsOneStepThenTheBoardGoesOn) {
  atRankedTable();
  rankedResult(true, 240);
  toShownBoard();
  waitFor(0.8f);
  EXPECT_EQ(sequence(), Log{"100634 n0"}) << "the board waits for the guide";
  EXPECT_EQ(takeMasks(), Log{maskOf(4, "Pnl_NewbieGuid01_win", 3, 406)});
  EXPECT_TRUE(marker(10007));
  // A long wait with the mask still open shows that the board is held by the missing 100635, not
  // by a timer.
  waitFor(3.0f);
  EXPECT_FALSE(shownOnBoard("Pnl_Buttons")) << "still waiting";
  EXPECT_EQ(takeMasks(), Log{}) << "exactly one step";
  // Drops the requests gathered so far, so the later check sees only step 5's statistic.
  takeRequests();
  hideMask(4);
  EXPECT_EQ(sequence(), Log{"100635 n0"});
  waitFor(3.0f);
  EXPECT_TRUE(shownOnBoard("Pnl_Buttons"));
  // The score bar reached its end and reported (non-zero) after step 4: the bar's step.
  EXPECT_EQ(sequence(), Log{"100634 n1"});
  EXPECT_EQ(takeMasks(), Log{maskOf(5, "Pnl_NewbieGuid02_win", 3, 407)});
  hideMask(5);
  EXPECT_EQ(sequence(), Log{"100635 n1"});
  EXPECT_EQ(takeRequests(), Log{"stat 29100 29107"});
  // The next game's win: seen.
  send(100634, 0);
  // The first entry is the test's own send; the hand-back repeats its parameter, and comes even
  // when nothing is shown so that the board does not stall.
  EXPECT_EQ(sequence(), (Log{"100634 n0", "100635 n0"}));
  EXPECT_EQ(takeMasks(), Log{});
}

// On a loss the bar's step 7 comes before the heart's step 6, so the statistics arrive as 29109,
// then 29108.
TEST_F(RecipientCompetitiveNewbieTest, FirstLossShowsTheBarThenTheHearts) {
  atRankedTable();
  fight().iCurHeart = 2;
  rankedResult(false, 0);
  toShownBoard();
  waitFor(0.8f);
  EXPECT_EQ(sequence(), Log{"100636 n0"});
  EXPECT_EQ(takeMasks(), Log{maskOf(7, "Pnl_NewbieGuid01", 3, 409)});
  hideMask(7);
  EXPECT_EQ(sequence(), Log{"100637 n0"});
  waitFor(1.0f);
  EXPECT_EQ(sequence(), Log{"100636 n1"}) << "the heart broke; its step waits";
  EXPECT_EQ(takeMasks(), Log{maskOf(6, "Pnl_NewbieGuid02", 2, 408)});
  hideMask(6);
  EXPECT_EQ(sequence(), Log{"100637 n1"});
  EXPECT_TRUE(marker(10009));
  EXPECT_EQ(takeRequests(), (Log{"stat 29100 29109", "stat 29100 29108"}));
}

TEST_F(RecipientCompetitiveNewbieTest, AReturningPlayerNeverSeesTheScoreAndHeartSteps) {
  // Any earlier game makes the player a returning one; compare the zero in SetUp.
  competitive()->m_nTotalGameCnt = 7;
  atRankedTable();
  send(100636, 1);
  EXPECT_EQ(sequence(), (Log{"100636 n1", "100637 n1"})) << "handed back at once";
  send(100634, 0);
  EXPECT_EQ(sequence(), (Log{"100634 n0", "100635 n0"}));
  EXPECT_EQ(takeMasks(), Log{});
  EXPECT_FALSE(marker(10007));
  EXPECT_FALSE(marker(10009));
  // The bar's steps remain, with the returning players' statistics.
  rankedResult(true, 10);
  send(100634, 1);
  EXPECT_EQ(takeMasks().size(), 1u);
  // The same event gives 29107 for a new player, as in the first-win test.
  EXPECT_EQ(takeRequests(), Log{"stat 29100 29119"});
}

TEST_F(RecipientCompetitiveNewbieTest, RoundResultStepEndsWithoutEvent) {
  atRankedTable();
  cocos2d::ui::Widget* root = guide->getProvider()->getWidget();
  cocos2d::ui::Layout* panel = cocos2d::ui::Layout::create();
  panel->setName("Panel_FightRoundResult");
  cocos2d::ui::Layout* target = cocos2d::ui::Layout::create();
  target->setName("Pnl_Round_NewbieGuid01");
  target->setSize(cocos2d::CCSize(200, 50));
  target->setPosition(cocos2d::CCPoint(300, 200));
  panel->addChild(target);
  root->addChild(panel);
  // The null send must also leave the marker unset, or the next send would show nothing.
  CEventManager::GetInstancePtr()->SendEvent(100638, nullptr);
  EXPECT_EQ(takeMasks(), Log{}) << "needs a parameter";
  send(100638, 0);
  EXPECT_EQ(takeMasks(), Log{maskOf(8, "Pnl_Round_NewbieGuid01", 3, 410)});
  EXPECT_TRUE(marker(10008));
  hideMask(8);
  EXPECT_EQ(sequence(), Log{});
  EXPECT_EQ(takeMasks(), Log{});
  send(100638, 0);
  EXPECT_EQ(takeMasks(), Log{}) << "seen";
}

}  // namespace

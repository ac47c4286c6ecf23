// The hand's animations run on the real panel with engine time stepped: the deals, the bottom
// cards, played cards, the straight's entry, shrink and spread, cancellation, the smooth spread
// and the card-by-card deal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CardFixture.h"
#include "GameLogic/Logic/HandOrder.h"
#include "Source/Card/CardSetSmoothAction.h"
#include "engine/core/director/CCDirector.h"

namespace cardtest {
namespace {

using cocos2d::CCPoint;
using cocos2d::ui::LMCardPanel;
using cocos2d::ui::LMCardWidget;

constexpr float kStep = 0.05f;

// Cases share one pattern: start an animation on a panel, step the fixture's clock, then compare
// positions and recorded reports with times counted from `start`. Timing checks allow 0.015 to
// 0.02 s because an event can be noticed only on a clock step.
class CardAnimationTest : public CardFixture {
protected:
  // A panel 800 wide keeps even 20 cards in one row (19 gaps of 30 plus a card of 86 is 656), so
  // `centred` holds for the whole hand. The default panel breaks the same hand into rows of 18 and
  // 2.
  LMCardPanel* widePanel() {
    PanelSpec spec;
    spec.width = 800;
    return loadPanel(spec);
  }
  // Expected centre x of card i in a row centred in a panel of width W. The card width w cancels
  // out, leaving W/2 + (i - (count - 1) / 2) * spacing. For 17 cards at spacing 30, card 0 stands
  // at 400 - 240 = 160 and card 16 at 640.
  static float centred(int i, int count, float spacing, float W = 800, float w = 86) {
    return i * spacing + w / 2 + W / 2 - ((count - 1) * spacing + w) / 2;
  }
  // The deal runs in groups of six, starting at steps 9, 24 and 39, with one step between
  // neighbours in a group. Card 5 gives 14, card 6 gives 24 and card 16 gives 39 + 16 - 12 = 43.
  // Callers add the flight: 4 more steps to the landing, so card 0 lands on step 13.
  static int landStep(int i) {
    const int base = i < 6 ? 9 : i < 12 ? 24 : 39;
    const int first = i < 6 ? 0 : i < 12 ? 6 : 12;
    return base + i - first;
  }
  // Compares each axis separately, not the distance. The default half unit absorbs a small overrun
  // of the clock; pass a smaller eps where the moment of arrival itself is measured.
  static bool near(const CCPoint& a, const CCPoint& b, float eps = 0.5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
  }
  // Belongs to the fixture, so its records survive from one loop pass to the next. Cases that run
  // several panels clear the lists they index from 0.
  Completion m_done;
  // Kept in the fixture because a lambda that starts an animation returns long before the
  // animation ends; a local set would be destroyed while the animation still runs.
  CardSet m_next;  // the hand an animation of a case is given
};

// Own deal: each card lands on its place one step apart per group, turns up a step before it
// lands, the hand gathers, is re-sorted and spreads again; only the fold events report.
TEST_F(CardAnimationTest, TheOwnDealLandsTurnsGathersAndSpreadsOnItsSteps) {
  // 17 cards leave the third group at five and 20 extend it to eight, so the end of the deal has
  // to move with n and cannot be a fixed time.
  for (int n : {17, 20}) {
    SCOPED_TRACE(n);
    LMCardPanel* panel = widePanel();
    m_events.heard.clear();
    CardSet set = hand(n);
    const double start = now();
    panel->playNoShuffleDealCardSelf(&set, &m_done, m_done.callback());
    ASSERT_EQ(panel->getCardChildrenCount(), n);
    std::vector<LMCardWidget*> cards;
    for (int i = 0; i < n; ++i) {
      cards.push_back(panel->getCardAt(i));
      EXPECT_TRUE(cards[i]->isFaceDown());
      EXPECT_TRUE(near(cards[i]->getPosition(), CCPoint(400, 500)));
    }
    // -1 marks "not seen yet". Only the first sighting is stored, which matters because the cards
    // leave their places again when the hand gathers.
    std::vector<double> landed(n, -1), turned(n, -1);
    // Stops just short of step n + 38, so the check below can prove that no fold has been sent
    // yet. The advance of 0.03 after it then crosses that step: 2.75 s for 17 cards, 2.9 s for 20.
    while (now() - start < (n + 38) * kStep - 0.02) {
      advance(0.01);
      for (int i = 0; i < n; ++i) {
        // The tolerance is ten times tighter than the default, since a looser one could count a
        // card as landed while it is still flying and shift the measured time.
        if (landed[i] < 0 && near(cards[i]->getPosition(), CCPoint(centred(i, n, 30), 57), 0.05f))
          landed[i] = now() - start;
        if (turned[i] < 0 && !cards[i]->isFaceDown()) turned[i] = now() - start;
      }
    }
    for (int i = 0; i < n; ++i) {
      // Card 0 lands on step 13 (0.65 s), card 16 on step 47 (2.35 s). The face turns up three
      // steps earlier, so card 0 shows at 0.5 s.
      EXPECT_NEAR(landed[i], (landStep(i) + 4) * kStep, 0.015) << "card " << i;
      EXPECT_NEAR(turned[i], (landStep(i) + 1) * kStep, 0.015) << "card " << i;
    }
    EXPECT_TRUE(m_events.of(LM_EV_UI_LOCAL_NO_SHUFFLE_FOLD).empty());
    advance(0.03);
    const auto folds = m_events.of(LM_EV_UI_LOCAL_NO_SHUFFLE_FOLD);
    ASSERT_EQ(folds.size(), 1u);
    EXPECT_TRUE(folds[0].bParam1);
    // The last card lands on step n + 30, so eight steps pass between that landing and the first
    // fold.
    EXPECT_NEAR(folds[0].at - start, (n + 38) * kStep, 0.015);
    // The re-sorted hand spreads in three steps with 5 more between cards, then settles.
    CardSet sorted(set);
    NLogic::OrderHandCards(sorted);
    // The cards are fetched from the panel again here; the pointers gathered at the start belong
    // to the dealt order, not to the sorted one.
    ASSERT_EQ(panel->getCardChildrenCount(), n);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(panel->getCardAt(i)->getCardData().number, sorted.GetCard(static_cast<int16_t>(i))->getNumber());
      EXPECT_FALSE(panel->getCardAt(i)->isFaceDown());
    }
    // The spread starts as the deal's timeline ends, with the fold.
    advance(folds[0].at + 2 * kStep - now());
    // Two steps after the fold the gaps are 35 instead of 30: for 17 cards the last one stands at
    // 400 + 8 * 35 = 680, and it returns to 640 on the third step.
    EXPECT_NEAR(panel->getCardAt(n - 1)->getPositionX(), centred(n - 1, n, 35), 0.5) << "overshoot of 5 a gap";
    advance(kStep + 0.02);
    const auto after = m_events.of(LM_EV_UI_LOCAL_NO_SHUFFLE_FOLD);
    ASSERT_EQ(after.size(), 2u);
    // The flag tells the two folds apart: true when the hand has gathered, false when the spread
    // has settled three steps later, at 2.9 s for 17 cards.
    EXPECT_FALSE(after[1].bParam1);
    EXPECT_NEAR(after[1].at - start, (n + 41) * kStep, 0.02);
    for (int i = 0; i < n; ++i) EXPECT_TRUE(near(panel->getCardAt(i)->getPosition(), CCPoint(centred(i, n, 30), 57)));
    EXPECT_TRUE(m_done.names.empty()) << "the own deal never calls its completion";
    // The panel's tree leaves the stage before the next case loads its own, and the pointer is
    // cleared so that nothing uses the removed tree.
    m_root->removeFromParent();
    m_root = nullptr;
  }
}

TEST_F(CardAnimationTest, TheOtherSeatsDealSendsEachArrivalAndEndsOnce) {
  for (bool left : {true, false}) {
    SCOPED_TRACE(left);
    LMCardPanel* panel = widePanel();
    m_events.heard.clear();
    m_done.names.clear();
    m_done.times.clear();
    CardSet set = hand(17);
    const double start = now();
    panel->playNoShuffleDealCardOther(&set, left, &m_done, m_done.callback());
    // Long enough for everything: the 17th card arrives at 2.35 s and the completion follows at
    // 2.65 s.
    advance(2.7);
    // The cards gather 350 to the side of the panel's middle at 400, so at x 50 for the left seat
    // and x 750 for the right one.
    const float tx = left ? 400 - 350 : 400 + 350;
    for (int i = 0; i < 17; ++i) {
      LMCardWidget* card = panel->getCardAt(i);
      EXPECT_TRUE(near(card->getPosition(), CCPoint(tx, 350))) << i;
      EXPECT_FLOAT_EQ(card->getScale(), 0.35f);
      EXPECT_EQ(card->getOpacity(), 0);
    }
    const auto arrivals = m_events.of(LM_EV_UI_LOCAL_NO_SHUFFLE_DEAL_ONE);
    ASSERT_EQ(arrivals.size(), 17u);
    for (int i = 0; i < 17; ++i) {
      // The event carries the running count, starting at 1, not the card's index; a listener can
      // show it directly as the number of cards dealt so far.
      EXPECT_EQ(arrivals[i].nParam1, i + 1);
      EXPECT_EQ(arrivals[i].bParam1, left);
      EXPECT_NEAR(arrivals[i].at - start, (landStep(i) + 4) * kStep, 0.015);
    }
    ASSERT_EQ(m_done.names, std::vector<std::string>({"LMCardAnimation_NoShuffleDealCardOther"}));
    EXPECT_NEAR(m_done.times[0] - start, 2.65, 0.015);
    EXPECT_FALSE(m_done.doneFlags[0]);
    EXPECT_EQ(panel->getCurrentTimeline(), nullptr);
    m_root->removeFromParent();
    m_root = nullptr;
  }
}

TEST_F(CardAnimationTest, TheBottomFlipReportsOnceAfterTheLastCard) {
  // Three cards and one card must take the same 0.3 s: the duration covers the whole row, not each
  // card.
  for (int count : {3, 1}) {
    SCOPED_TRACE(count);
    LMCardPanel* panel = widePanel();
    m_done.names.clear();
    m_done.nodes.clear();
    CardSet bottom = hand(count);
    panel->addCardSetToSideRow(&bottom, false, true);
    const double start = now();
    panel->playShowBottomCardAnimation(0.3f, &m_done, m_done.callback());
    for (cocos2d::CCNode* node : panel->getSideCards()) EXPECT_TRUE(static_cast<LMCardWidget*>(node)->isFaceDown());
    // By 0.2 s the faces are already up, but the completion waits for the full 0.3 s. Both checks
    // are needed to show that turning and reporting are separate moments.
    advance(0.2);
    for (cocos2d::CCNode* node : panel->getSideCards()) EXPECT_FALSE(static_cast<LMCardWidget*>(node)->isFaceDown());
    EXPECT_TRUE(m_done.names.empty());
    advance(0.2);
    ASSERT_EQ(m_done.names, std::vector<std::string>({"LMCardAnimation_ShowBottomCard"}));
    EXPECT_EQ(m_done.nodes[0], panel->getSideCards().back());
    // The list of times is not cleared between the two cases, so the newest entry is read instead
    // of the first.
    EXPECT_NEAR(m_done.times.back() - start, 0.3, 0.02);
    advance(0.5);
    // Another half second of engine time shows that the report is not repeated for the other cards
    // or on a later step.
    EXPECT_EQ(m_done.names.size(), 1u);
    m_root->removeFromParent();
    m_root = nullptr;
  }
}

TEST_F(CardAnimationTest, InsertedBottomCardsSlideIntoTheWidenedRowAndDrop) {
  LMCardPanel* panel = widePanel();
  CardSet set = hand(17);
  panel->addCardSet(&set, false, true);
  // Inserted in rising order, so each index is already the card's final place in the row of 20.
  // Index 19 is valid only because two insertions have brought the row to 19 cards, which makes it
  // an append.
  const int at[3] = {0, 9, 19};
  for (int index : at) {
    LMCardWidget* card = LMCardWidget::create(1);
    card->setCardParam(4, 13, 11, -1);
    panel->insertCard(card, index);
  }
  ASSERT_EQ(panel->getCardChildrenCount(), 20);
  const double start = now();
  panel->playInsertBottomCardAnimation(&m_done, m_done.callback());
  // At the start old cards stand in the centred row of 17, new ones one row higher.
  int k = 0;
  for (int i = 0; i < 20; ++i) {
    LMCardWidget* card = panel->getCardAt(i);
    const float y = card->m_bNewInserted ? 57 + 40 : 57;
    // k counts old cards only, so a new card shares its x with the old card that follows it: both
    // index 0 and index 1 start at 160. The last new card, with k at 17, starts one gap past the
    // row, at 670.
    EXPECT_TRUE(near(card->getPosition(), CCPoint(centred(k, 17, 30), y))) << i;
    if (!card->m_bNewInserted) ++k;
  }
  advance(0.1);
  for (int i = 0; i < 20; ++i) {
    LMCardWidget* card = panel->getCardAt(i);
    // The first 0.1 s moves cards sideways only, into the row of 20 that begins at 115. The new
    // ones keep their height of 97 until the second 0.1 s drops them to 57.
    EXPECT_NEAR(card->getPositionX(), centred(i, 20, 30), 0.5) << i;
    EXPECT_NEAR(card->getPositionY(), card->m_bNewInserted ? 97 : 57, 0.5) << i;
  }
  EXPECT_TRUE(m_done.names.empty());
  advance(0.1);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(near(panel->getCardAt(i)->getPosition(), CCPoint(centred(i, 20, 30), 57)));
  ASSERT_EQ(m_done.names, std::vector<std::string>({"LMCardAnimation_InsertBottomCard"}));
  EXPECT_NEAR(m_done.times[0] - start, 0.2, 0.015);
}

TEST_F(CardAnimationTest, PlayedCardsFlyUpAndFadeWhileTheOthersCloseRanks) {
  LMCardPanel* panel = widePanel();
  CardSet set = hand(17);
  panel->addCardSet(&set, false, true);
  panel->playRemoveGiveCardAnimation(&m_done, m_done.callback());
  EXPECT_EQ(panel->getCurrentTimeline(), nullptr) << "nothing selected: nothing runs";
  // The call gives up before marking any card. Otherwise a play with nothing selected would leave
  // the hand deaf to clicks, as the end of this case shows for marked cards.
  EXPECT_FALSE(panel->getCardAt(0)->m_bInAction);
  const std::vector<int> chosen = {1, 4, 5, 10, 16};
  for (int i : chosen) panel->getCardAt(i)->setSelected(true);
  advance(0.05);
  const double start = now();
  panel->playRemoveGiveCardAnimation(&m_done, m_done.callback());
  ASSERT_NE(panel->getCurrentTimeline(), nullptr);
  // The cards that stay are marked as well, because they move too when the gap closes.
  for (int i = 0; i < 17; ++i) EXPECT_TRUE(panel->getCardAt(i)->m_bInAction);
  EXPECT_EQ(panel->getCardAt(4)->getOpacity(), 50);
  const float x4 = panel->getCardAt(4)->getPositionX();
  advance(kStep);
  EXPECT_NEAR(panel->getCardAt(4)->getPositionY(), 114 + 100, 0.5) << "straight up in one step";
  EXPECT_NEAR(panel->getCardAt(4)->getPositionX(), x4, 0.5);
  advance(kStep + 0.005);
  int flying = 0, kept = 0;
  for (int i = 0; i < 17; ++i) {
    LMCardWidget* card = panel->getCardAt(i);
    const bool isChosen = std::find(chosen.begin(), chosen.end(), i) != chosen.end();
    if (isChosen) {
      // The counters give each card its place within its own group, so the order is kept in both
      // rows. The five played cards spread over 340 to 460, the twelve others over 235 to 565.
      // Played cards are still children of the panel, only invisible.
      EXPECT_TRUE(near(card->getPosition(), CCPoint(centred(flying++, 5, 30), 214))) << i;
      EXPECT_EQ(card->getOpacity(), 0);
    } else {
      EXPECT_TRUE(near(card->getPosition(), CCPoint(centred(kept++, 12, 30), 57))) << i;
    }
  }
  ASSERT_EQ(m_done.names, std::vector<std::string>({"LMCardAnimation_RemoveCard"}));
  EXPECT_NEAR(m_done.times[0] - start, 0.1, 0.015);
  // Clicks are ignored until the flags are reset.
  m_music.heard.clear();
  // Touch is switched on so that a refused click cannot be put down to untouchable cards; the
  // action flag is what must stop it.
  panel->setCardsTouchable(true);
  LMCardWidget* card = panel->getCardAt(0);
  clickAt(world(card->getPositionX(), card->getPositionY()));
  EXPECT_FALSE(card->isSelected());
  panel->resetActionFlag();
  EXPECT_FALSE(card->m_bInAction);
}

TEST_F(CardAnimationTest, AStraightSlidesInFromItsSeatsSideOtherPlaysShowAtOnce) {
  CardSet straight;
  const int shapes[5] = {1, 2, 3, 4, 1};
  for (int i = 0; i < 5; ++i) straight.AddCard(static_cast<uint8_t>(shapes[i]), static_cast<uint8_t>(3 + i));
  struct Case {
    int chair;
    float fromX;
  };
  // Chair 1 comes in from the right, chairs 2 and 0 from the left. The whole panel moves, while
  // the cards keep their places inside it.
  const Case kCases[] = {{1, 800}, {2, -800}, {0, -800}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.chair);
    LMCardPanel* panel = widePanel();
    m_done.names.clear();
    m_done.times.clear();
    const double start = now();
    panel->playShowGiveCardAnimation(&straight, static_cast<int8_t>(c.chair), &m_done, m_done.callback());
    ASSERT_EQ(panel->getCardChildrenCount(), 5);
    EXPECT_TRUE(near(panel->getPosition(), CCPoint(c.fromX, kPanelY)));
    // Spacing 5 puts the last of five cards at 410. Once the panel has arrived, after 0.1 s, the
    // next 0.1 s widens the gaps to 30 and brings that card to 460.
    EXPECT_NEAR(panel->getCardAt(4)->getPositionX(), centred(4, 5, 5), 0.01) << "stacked at spacing 5";
    advance(0.1 + 0.005);
    EXPECT_TRUE(near(panel->getPosition(), CCPoint(kPanelX, kPanelY)));
    advance(0.1);
    EXPECT_NEAR(panel->getCardAt(4)->getPositionX(), centred(4, 5, 30), 0.01);
    ASSERT_EQ(m_done.names, std::vector<std::string>({"LMCardAnimation_GiveCard_shunzi"}));
    EXPECT_NEAR(m_done.times[0] - start, 0.2, 0.015);
    m_root->removeFromParent();
    m_root = nullptr;
  }
  LMCardPanel* panel = widePanel();
  CardSet pair;
  pair.AddCard(1, 9);
  pair.AddCard(2, 9);
  m_done.names.clear();
  panel->playShowGiveCardAnimation(&pair, 1, &m_done, m_done.callback());
  EXPECT_NEAR(panel->getCardAt(1)->getPositionX(), centred(1, 2, 30), 0.01);
  // A pair is laid out at full spacing in the call itself. With no timeline there is no completion
  // either, so a caller cannot wait for one after such a play.
  EXPECT_EQ(panel->getCurrentTimeline(), nullptr);
  advance(0.5);
  EXPECT_TRUE(m_done.names.empty());
  panel->playShowGiveCardAnimation(nullptr, 1, &m_done, m_done.callback());
  EXPECT_EQ(panel->getCardChildrenCount(), 2) << "no set: nothing";
}

// The seat's next play (or any stop) while a straight is still sliding in: the panel stands in
// its place for the cards shown next, not where the stopped entry left it.
TEST_F(CardAnimationTest, AStraightStoppedOnItsWayLeavesThePanelInItsPlace) {
  CardSet straight;
  for (int i = 0; i < 5; ++i) straight.AddCard(static_cast<uint8_t>(i % 4 + 1), static_cast<uint8_t>(3 + i));
  CardSet pair;
  pair.AddCard(1, 9);
  pair.AddCard(2, 9);
  for (bool byNextPlay : {true, false}) {
    SCOPED_TRACE(byNextPlay ? "the next play" : "a stop");
    LMCardPanel* panel = widePanel();
    m_done.names.clear();
    panel->playShowGiveCardAnimation(&straight, 1, &m_done, m_done.callback());
    advance(kStep);
    // Guards the case itself: if the entry were already over after one step, the checks below
    // would pass without any animation having been interrupted.
    ASSERT_GT(panel->getPositionX(), kPanelX + 100) << "still on its way in from the right";
    if (byNextPlay)
      panel->playShowGiveCardAnimation(&pair, 1, &m_done, m_done.callback());
    else
      panel->stopCurrentAnimation();
    EXPECT_TRUE(near(panel->getPosition(), CCPoint(kPanelX, kPanelY)));
    advance(0.5);
    EXPECT_TRUE(near(panel->getPosition(), CCPoint(kPanelX, kPanelY)));
    EXPECT_TRUE(m_done.names.empty()) << "a stopped entry is not reported";
    m_root->removeFromParent();
    m_root = nullptr;
  }
}

TEST_F(CardAnimationTest, ShrinkGathersEachRowOnItsAnchorThenTheNewHandSpreads) {
  struct Case {
    int align;
    int anchorOfFirstRow, anchorOfSecondRow;
  };
  // With align 1 a row gathers on its first card (0 and 18), with 0 and 2 on its last (17 and 19).
  // Each row has its own anchor, so the second row's two cards do not join the first.
  const Case kCases[] = {{1, 0, 18}, {0, 17, 19}, {2, 17, 19}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.align);
    PanelSpec spec;
    spec.align = c.align;
    LMCardPanel* panel = loadPanel(spec);
    CardSet set = hand(20);
    panel->addCardSet(&set, false, true);
    std::vector<CCPoint> before;
    for (int i = 0; i < 20; ++i) before.push_back(panel->getCardAt(i)->getPosition());
    std::vector<LMCardWidget*> old;
    for (int i = 0; i < 20; ++i) {
      old.push_back(panel->getCardAt(i));
      // Without this reference the positions below would be read from cards the panel has already
      // let go. Each retain is paired with the release after the checks.
      old.back()->retain();  // the spread replaces them
    }
    m_done.names.clear();
    m_done.times.clear();
    CardSet next = hand(19);
    const double start = now();
    panel->playShrinkAndSpreadCardAnimation(&next, &m_done, m_done.callback());
    // The extra 5 ms carries the clock past the end of the shrink. At that moment the old cards
    // stand on their anchors and the panel already holds the new hand of 19.
    advance(0.1 + 0.005);
    for (int i = 0; i < 18; ++i) EXPECT_TRUE(near(old[i]->getPosition(), before[c.anchorOfFirstRow])) << i;
    for (int i = 18; i < 20; ++i) EXPECT_TRUE(near(old[i]->getPosition(), before[c.anchorOfSecondRow])) << i;
    for (LMCardWidget* card : old) card->release();
    ASSERT_EQ(panel->getCardChildrenCount(), 19) << "replaced by the new hand";
    EXPECT_TRUE(m_done.names.empty());
    advance(0.11);
    ASSERT_EQ(m_done.names, std::vector<std::string>({"LMCardAnimation_ShrinkAndSpread"}));
    // The waiting hand is emptied once it has been used, so nothing is left over for a later
    // animation to deal out.
    EXPECT_TRUE(panel->getPendingCardSet().GetCount() == 0);
    EXPECT_NEAR(m_done.times[0] - start, 0.2, 0.02);
    for (int i = 0; i < 19; ++i) EXPECT_NEAR(panel->getCardAt(i)->getPositionX(), panel->getCardPosX(i, 30), 0.01);
    m_root->removeFromParent();
    m_root = nullptr;
  }
}

TEST_F(CardAnimationTest, ANewAnimationCancelsTheRunningOneAndItsSteps) {
  LMCardPanel* panel = widePanel();
  CardSet set = hand(17);
  panel->addCardSet(&set, false, true);
  // A second recorder, so that a report shows which of the two animations sent it.
  Completion first;
  // Insertion cancelled by a removal: only the removal reports.
  panel->getCardAt(3)->setSelected(true);
  panel->playInsertBottomCardAnimation(&first, first.callback());
  advance(kStep);
  panel->playRemoveGiveCardAnimation(&m_done, m_done.callback());
  advance(0.5);
  EXPECT_TRUE(first.names.empty());
  EXPECT_EQ(m_done.names, std::vector<std::string>({"LMCardAnimation_RemoveCard"}));
  // A removal started during a shrink keeps the hand it found: the pending set never comes.
  panel->clear();
  panel->addCardSet(&set, false, true);
  panel->getCardAt(0)->setSelected(true);
  panel->getCardAt(1)->setSelected(true);
  CardSet next = hand(5);
  first.names.clear();
  m_done.names.clear();
  panel->playShrinkAndSpreadCardAnimation(&next, &first, first.callback());
  // Half way through the 0.1 s shrink, before the new hand of five would replace the old one. The
  // 17 cards counted below prove that the swap was dropped together with the animation.
  advance(kStep);
  panel->playRemoveGiveCardAnimation(&m_done, m_done.callback());
  advance(0.5);
  EXPECT_TRUE(first.names.empty());
  EXPECT_EQ(m_done.names, std::vector<std::string>({"LMCardAnimation_RemoveCard"}));
  EXPECT_EQ(panel->getCardChildrenCount(), 17);
  // A stopped own deal sends no fold afterwards; a stopped flip reports nothing.
  m_events.heard.clear();
  panel->playNoShuffleDealCardSelf(&set, nullptr, nullptr);
  advance(1.0);
  panel->stopCurrentAnimation();
  // 3.5 s in total, which is beyond both folds of a 17-card deal (2.75 s and 2.9 s), so a fold
  // left running would have been heard.
  advance(2.5);
  EXPECT_TRUE(m_events.of(LM_EV_UI_LOCAL_NO_SHUFFLE_FOLD).empty());
  CardSet bottom = hand(3);
  panel->addCardSetToSideRow(&bottom, false, true);
  first.names.clear();
  panel->playShowBottomCardAnimation(0.3f, &first, first.callback());
  advance(0.1);
  panel->stopCurrentAnimation();
  advance(0.5);
  EXPECT_TRUE(first.names.empty());
}

// An animation stopped on its way leaves no card where the animation had it: the hand is laid
// out again in its row, every card touchable again.
TEST_F(CardAnimationTest, AStoppedAnimationLaysTheHandOutAgain) {
  const struct {
    const char* what;
    std::function<void(LMCardPanel*, Completion*)> start;
  } kCases[] = {
      {"a shrink and spread",
       [this](LMCardPanel* panel, Completion* done) {
         m_next = hand(12);
         panel->playShrinkAndSpreadCardAnimation(&m_next, done, done->callback());
       }},
      {"the own deal",
       [this](LMCardPanel* panel, Completion*) {
         m_next = hand(17);
         panel->playNoShuffleDealCardSelf(&m_next, nullptr, nullptr);
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    LMCardPanel* panel = widePanel();
    CardSet set = hand(17);
    panel->addCardSet(&set, false, true);
    Completion done;
    c.start(panel, &done);
    // In the own deal no card has landed by 0.3 s, since the first is due at 0.65 s; the stop
    // therefore finds the cards away from their row.
    advance(0.3);
    panel->stopCurrentAnimation();
    // Counted after the stop, because the animation may have replaced the hand: the shrink case
    // deals 12 cards over the 17. The check for more than 0 keeps the loop from passing on an
    // empty panel.
    const int count = panel->getCardChildrenCount();
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
      LMCardWidget* card = panel->getCardAt(i);
      EXPECT_TRUE(near(card->getPosition(), CCPoint(centred(i, count, 30), 57)))
          << i << " at " << card->getPositionX() << "," << card->getPositionY();
      EXPECT_FALSE(card->m_bInAction) << i;
    }
    m_root->removeFromParent();
    m_root = nullptr;
  }
}

TEST_F(CardAnimationTest, ThePanelLeavingTheStageDropsItsAnimation) {
  LMCardPanel* panel = widePanel();
  CardSet straight;
  for (int i = 0; i < 5; ++i) straight.AddCard(static_cast<uint8_t>(i % 4 + 1), static_cast<uint8_t>(5 + i));
  panel->playShowGiveCardAnimation(&straight, 1, &m_done, m_done.callback());
  m_root->removeFromParent();  // the panel's own track held it: leaving lets it go
  m_root = nullptr;
  // Well beyond the 0.2 s that a straight's entry and spread take, so a completion that survived
  // the removal would have arrived.
  advance(0.5);
  EXPECT_TRUE(m_done.names.empty());
}

TEST_F(CardAnimationTest, TheSmoothSpreadPushesCardsBackAndSlidesThemIn) {
  // One row of 17, to the right: card 16 starts 278 to the left, arrives 10 beyond at 1.152 s
  // and settles in 0.3 s; card 0 only settles.
  LMCardPanel* panel = widePanel();
  CardSet set = hand(17);
  panel->addCardSet(&set, false, true);
  const float place16 = panel->getCardAt(16)->getPositionX();
  const float place0 = panel->getCardAt(0)->getPositionX();
  panel->runAction(LMCardSetSmoothAction::create(LMCardSetSmoothAction::kSpreadRight));
  advance(0.001);
  // Each place to the right adds 18 of travel: 16 * 18 = 288, less the 10 of overshoot, gives 278.
  // At 250 units a second the 288 take 1.152 s. Card 0 has no travel, so it starts at its
  // overshoot.
  EXPECT_NEAR(panel->getCardAt(16)->getPositionX(), place16 - 278, 0.5);
  EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), place0 + 10, 0.5);
  advance(1.152);
  EXPECT_NEAR(panel->getCardAt(16)->getPositionX(), place16 + 10, 0.5);
  advance(0.31);
  EXPECT_NEAR(panel->getCardAt(16)->getPositionX(), place16, 0.01);
  EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), place0, 0.01);
  // Mirrored: card 0 travels farthest, 17 steps.
  panel->runAction(LMCardSetSmoothAction::create(LMCardSetSmoothAction::kSpreadLeft));
  advance(0.001);
  EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), place0 + 17 * 18 - 10, 0.5);
  // In the mirrored spread the last card still travels one step of 18, so it starts 18 - 10 = 8 to
  // the right.
  EXPECT_NEAR(panel->getCardAt(16)->getPositionX(), place16 + 18 - 10, 0.5);
  advance(17 * 18 / 250.f + 0.31f);
  EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), place0, 0.01);
  m_root->removeFromParent();
  m_root = nullptr;
  // Two rows of 18 and 2: the second row hides for the first row's longest slide, 1.224 s.
  LMCardPanel* rows = loadPanel();
  CardSet twenty = hand(20);
  rows->addCardSet(&twenty, false, true);
  const float place18 = rows->getCardAt(18)->getPositionX();
  const float place19 = rows->getCardAt(19)->getPositionX();
  rows->runAction(LMCardSetSmoothAction::create(LMCardSetSmoothAction::kSpreadRight));
  advance(0.001);
  EXPECT_FALSE(rows->getCardAt(18)->isVisible());
  // The hidden row is already set back for its own slide. Card 19 is second in its row, so it
  // starts 18 - 10 = 8 to the left of its place.
  EXPECT_NEAR(rows->getCardAt(19)->getPositionX(), place19 - 18 + 10, 0.5);
  advance(1.21);
  EXPECT_FALSE(rows->getCardAt(19)->isVisible());
  advance(0.03);
  EXPECT_TRUE(rows->getCardAt(18)->isVisible());
  EXPECT_TRUE(rows->getCardAt(19)->isVisible());
  // After the wait of 1.224 s the second row needs at most 18 / 250 + 0.3 = 0.372 s, which this
  // advance covers.
  advance(0.5);
  EXPECT_NEAR(rows->getCardAt(18)->getPositionX(), place18, 0.01);
  EXPECT_NEAR(rows->getCardAt(19)->getPositionX(), place19, 0.01);
  // Without cards, and with an unknown mode, nothing moves.
  rows->clear();
  rows->runAction(LMCardSetSmoothAction::create(0));
  rows->addCardSet(&set, false, true);
  const float x3 = rows->getCardAt(3)->getPositionX();
  rows->runAction(LMCardSetSmoothAction::create(5));
  advance(0.5);
  EXPECT_FLOAT_EQ(rows->getCardAt(3)->getPositionX(), x3);
}

TEST_F(CardAnimationTest, CardsDealtOneByOneSlideIntoACentredRowUntilTheSeventeenth) {
  LMCardPanel* panel = widePanel();
  LMCardDispatchController* dealer = LMCardDispatchController::getInstance();
  dealer->dispatchCard(panel, 1, 3, 1, false);
  ASSERT_EQ(panel->getCardChildrenCount(), 1);
  EXPECT_TRUE(near(panel->getCardAt(0)->getPosition(), CCPoint(400, 100))) << "the middle at once";
  EXPECT_EQ(panel->getCardAt(0)->getCardData().number, 3);
  advance(0.05);
  dealer->dispatchCard(panel, 2, 4, 2, false);
  advance(0.09);
  // A slide takes 180 ms. The second card widens the row from one place at 400 to 385 and 415, so
  // after 90 ms each card is 7.5 away from the middle.
  EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), 400 - 7.5, 0.6) << "half way after 90 ms";
  EXPECT_NEAR(panel->getCardAt(1)->getPositionX(), 400 + 7.5, 0.6);
  advance(0.1);
  EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), 385, 0.01);
  EXPECT_NEAR(panel->getCardAt(1)->getPositionX(), 415, 0.01);
  for (int i = 2; i < 17; ++i) {
    // Numbers wrap after 13, so the 14th card is a 1 again. Cards come every 50 ms, faster than a
    // slide ends, so the row is given new targets while it is still moving.
    dealer->dispatchCard(panel, 3, static_cast<int8_t>(i % 13 + 1), 1, i == 5);
    advance(0.05);
  }
  EXPECT_TRUE(dealer->isScheduled());
  advance(0.2);
  EXPECT_FALSE(dealer->isScheduled()) << "the 17th card's arrival stops the deal";
  EXPECT_EQ(dealer->getPanel(), nullptr);
  for (int i = 0; i < 17; ++i) EXPECT_NEAR(panel->getCardAt(i)->getPositionX(), 400 - 16 * 15 + i * 30, 0.01);
  EXPECT_TRUE(panel->getCardAt(5)->isLaizi());
  dealer->dispatchCard(panel, 3, 5, 1, false);
  EXPECT_EQ(panel->getCardChildrenCount(), 17) << "never more than 17";
  // The dealer is a single shared instance, so it is stopped here to keep this panel's deal from
  // running on into the next one.
  dealer->stopDispatch();
  // A panel taken off the stage while dealing ends the deal; nothing touches it afterwards.
  m_root->removeFromParent();
  m_root = nullptr;
  LMCardPanel* second = widePanel();
  dealer->dispatchCard(second, 1, 1, 1, false);
  dealer->dispatchCard(second, 1, 2, 1, false);
  m_root->removeFromParent();
  m_root = nullptr;
  EXPECT_FALSE(dealer->isScheduled());
  advance(0.5);  // the panel is gone (ASan)
  dealer->dispatchCard(nullptr, 1, 1, 1, false);
  EXPECT_FALSE(dealer->isScheduled());
}

// A redraw in the middle of the deal (the hand cleared and filled again, as when a wild rank's
// reveal ends while cards still arrive) ends the deal's slides: the redrawn row stays where the
// panel laid it out instead of sliding to where the deal never placed its cards.
TEST_F(CardAnimationTest, AHandRedrawnMidDealKeepsItsLaidOutRow) {
  LMCardPanel* panel = widePanel();
  LMCardDispatchController* dealer = LMCardDispatchController::getInstance();
  for (int i = 0; i < 13; ++i) {
    dealer->dispatchCard(panel, 1, static_cast<int8_t>(i % 13 + 1), 1, false);
    advance(0.05);
  }
  // The 13th card came only 50 ms ago, so slides are still running. Without that, clearing the
  // panel would have no deal to end.
  ASSERT_TRUE(dealer->isScheduled());
  panel->clear();
  EXPECT_FALSE(dealer->isScheduled()) << "the cleared panel's deal ends";
  EXPECT_EQ(dealer->getPanel(), nullptr);
  CardSet full = hand(17);
  panel->addCardSet(&full, true, true);
  // Longer than a 180 ms slide: a slide that had outlived the clearing would have pulled the new
  // cards away from their places by now.
  advance(0.5);
  ASSERT_EQ(panel->getCardChildrenCount(), 17);
  for (int i = 0; i < 17; ++i)
    EXPECT_TRUE(near(panel->getCardAt(i)->getPosition(), CCPoint(centred(i, 17, 30), 57))) << "card " << i;
  // A deal started again afterwards slides the cards as before.
  panel->clear();
  dealer->dispatchCard(panel, 1, 3, 1, false);
  dealer->dispatchCard(panel, 1, 4, 1, false);
  advance(0.2);
  EXPECT_NEAR(panel->getCardAt(0)->getPositionX(), 385, 0.01);
  EXPECT_NEAR(panel->getCardAt(1)->getPositionX(), 415, 0.01);
  dealer->stopDispatch();
}

}  // namespace
}  // namespace cardtest

// Card pool, card manager and card counter.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "Data/CardTestSupport.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardPool.h"
#include "Data/Source/CardWildEx.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"
#include "support/LogCapture.h"

using namespace cardtest;

namespace {

// Compares the exact dynamic type, so a card of a derived class is not counted for its base. Ids
// without a card are skipped, since typeid on a dereferenced null pointer would throw.
int CountOfClass(const CCardPool& pool, const std::type_info& type) {
  int n = 0;
  for (uint8_t id = 0; id < CCardPool::kNetIdCount; ++id) {
    const CCard* card = pool.getCard(id);
    if (card != nullptr && typeid(*card) == type) ++n;
  }
  return n;
}

TEST(CardPoolTest, PoolsPerModeAndTheNetIdMapping) {
  struct Case {
    int mode;
    const std::type_info* type;
  };
  // Modes 4 and 0 have no card class of their own here: the pool fills with plain cards for them,
  // as in mode 1.
  const Case kCases[] = {{1, &typeid(CCard)},
                         {2, &typeid(CCardWild)},
                         {3, &typeid(CCardWildEx)},
                         {4, &typeid(CCard)},
                         {0, &typeid(CCard)}};
  for (const Case& c : kCases) {
    CCardPool pool;
    pool.init(c.mode);
    // Codes 0 to 54 make 55 cards: the 54 of the deck and the card with number 0.
    EXPECT_EQ(pool.size(), 55) << c.mode;
    EXPECT_EQ(CountOfClass(pool, *c.type), 55) << c.mode;
    for (uint8_t id = 0; id < CCardPool::kNetIdCount; ++id) {
      ASSERT_NE(pool.getCard(id), nullptr) << c.mode << " " << int(id);
      EXPECT_EQ(pool.getCard(id)->getCode(), id) << c.mode;
    }
    // Codes run through 13 numbers per shape: for 14, (14 - 1) % 13 + 1 gives number 1 and (14 -
    // 1) / 13 + 1 gives shape 2. The jokers follow at 53 and 54.
    EXPECT_EQ(pool.getCard(14)->getNumber(), 1);
    EXPECT_EQ(pool.getCard(14)->getShape(), 2);
    EXPECT_EQ(pool.getCard(53)->getNumber(), 14);
    EXPECT_EQ(pool.getCard(0)->getNumber(), 0);
    EXPECT_EQ(pool.getCard(55), nullptr);
  }
}

TEST(CardPoolTest, KeepsOrRebuildsByClass) {
  CCardPool pool;
  pool.init(3);
  // The address stands for the identity of the card: if init rebuilt the pool, the later
  // comparisons would normally see another object.
  const CCard* before = pool.getCard(7);
  pool.init(2);  // a two-wild card is a one-wild card: kept
  EXPECT_EQ(pool.getCard(7), before);
  pool.init(1);  // plain mode keeps whatever is there
  EXPECT_EQ(pool.getCard(7), before);
  CCardPool wild;
  wild.init(2);
  wild.init(3);  // one-wild cards are not two-wild cards: rebuilt
  // Checked by class and not by address, because a new card may be placed where a freed one was.
  EXPECT_EQ(CountOfClass(wild, typeid(CCardWildEx)), 55);
  wild.destroy();
  EXPECT_EQ(wild.size(), 0);
}

TEST(CardPoolTest, UnknownModesAreLogged) {
  lmtest::LogCapture log;
  // Mode 4 gives no card when asked for directly, although init(4) fills a whole pool with plain
  // cards.
  EXPECT_EQ(CCardPool::createCard(4, 3, 1), nullptr);
  EXPECT_TRUE(log.contains("CCardPool::createCard, not found ucGameMode: 4"));
  CCardPool pool;
  pool.init(9);
  EXPECT_TRUE(log.contains("not found ucGameMode: 9"));
  // An unknown mode is logged, yet the pool still ends up complete with plain cards.
  EXPECT_EQ(CountOfClass(pool, typeid(CCard)), 55);
}

TEST(CardManagerTest, NewManagerCounts) {
  CCardManager manager;
  EXPECT_EQ(*manager.GetHandCount(1), 17);
  EXPECT_EQ(*manager.GetHandCount(2), 17);
  EXPECT_EQ(*manager.GetHandCount(0), 0);  // refreshed from the empty local hand
  FillSet(*manager.GetHandCards(0), "3 4 5");
  // The count of chair 0 is taken from its hand at each call, while chairs 1 and 2 hold a stored
  // number that starts at 17.
  EXPECT_EQ(*manager.GetHandCount(0), 3);
}

TEST(CardManagerTest, ChairsOutsideTheTableAreRefused) {
  lmtest::LogCapture log;
  CCardManager manager;
  FillSet(*manager.GetHandCards(0), "3 4 5");
  *manager.GetHandCount(0) = 9;
  for (int chair : {-1, 3, 255}) {
    EXPECT_EQ(manager.GetHandCards(chair), nullptr) << chair;
    // Compares addresses, not values: a refused chair gets the pointer to chair 0's count, so
    // callers can dereference it, whereas the other three getters return null.
    EXPECT_EQ(manager.GetHandCount(chair), manager.GetHandCount(0)) << chair;
    EXPECT_EQ(manager.GetGivenCards(chair), nullptr) << chair;
    EXPECT_EQ(manager.GetHistory(chair), nullptr) << chair;
  }
  // One line for each of the three bad chairs; the calls for chair 0 add none.
  EXPECT_EQ(log.count("[GetHandCount]: cViewChair invalid!"), 3u);
}

TEST(CardManagerTest, NegativeChairGivesChairZerosCountUnrefreshed) {
  CCardManager manager;
  FillSet(*manager.GetHandCards(0), "3 4 5");
  int32_t* count = manager.GetHandCount(-1);
  // Must be read before the next line, whose call for chair 0 refreshes the same integer to 3.
  EXPECT_EQ(*count, 17);  // not refreshed
  EXPECT_EQ(count, manager.GetHandCount(0));
}

TEST(CardManagerTest, ResetEmptiesTheTableButKeepsHints) {
  CCardManager manager;
  for (int chair = 0; chair < 3; ++chair) {
    FillSet(*manager.GetHandCards(chair), "3 4");
    FillSet(*manager.GetGivenCards(chair), "5");
    manager.GetHistory(chair)->push_back(std::make_unique<CardSet>());
  }
  FillSet(manager.bottomCards(), "K:1 K:2 2:3");
  EXPECT_TRUE(manager.HasBottomNumber(13));
  // The shape counts here, unlike in HasBottomNumber: 2:3 lies in the bottom cards and 2:4 does
  // not.
  EXPECT_TRUE(manager.HasBottomCard(CCard(2, 3)));
  EXPECT_FALSE(manager.HasBottomCard(CCard(2, 4)));
  FillSet(manager.lastGive(), "7");
  FillSet(manager.giveCards(), "8");
  manager.hintSets().resize(2);
  FillSet(manager.hintSet(), "9");
  manager.giveReadings().push_back(std::make_unique<CardSet>());
  FillSet(manager.aiChosen(), "10");
  manager.pool().init(1);

  manager.Reset();
  for (int chair = 0; chair < 3; ++chair) {
    EXPECT_EQ(manager.GetHandCards(chair)->GetCount(), 0);
    EXPECT_EQ(manager.GetGivenCards(chair)->GetCount(), 0);
    EXPECT_TRUE(manager.GetHistory(chair)->empty());
  }
  // Chair 1 is asked because its count is not recomputed from the hand: the 0 shows that Reset
  // itself overwrote the stored 17.
  EXPECT_EQ(*manager.GetHandCount(1), 0);
  EXPECT_EQ(manager.bottomCards().GetCount(), 0);
  EXPECT_EQ(manager.lastGive().GetCount(), 0);
  EXPECT_EQ(manager.giveCards().GetCount(), 0);
  // From here on, what Reset leaves alone: the hints, the readings, the chosen cards and the pool.
  EXPECT_EQ(manager.hintSets().size(), 2u);
  EXPECT_EQ(manager.hintSet().GetCount(), 1);
  EXPECT_EQ(manager.giveReadings().size(), 1u);
  EXPECT_EQ(manager.aiChosen().GetCount(), 1);
  EXPECT_EQ(manager.pool().size(), 55);
}

TEST(CardManagerTest, DataStoreHandsOutOneManager) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // Without this check, two null pointers would pass the comparison below.
  ASSERT_NE(store->getCardManager(), nullptr);
  EXPECT_EQ(store->getCardManager(), LMDataManager::GetInstancePtr()->getCardManager());
}

TEST(CardManagerTest, MyselfFirstGiveCardWithTwentyCards) {
  struct Case {
    int cards;
    bool first;
  };
  const Case kCases[] = {{17, false}, {20, true}, {0, false}, {19, false}};
  // This hand belongs to the shared data store, so it is cleared before each case and once more at
  // the end; otherwise its cards would reach later tests.
  CardSet* hand = LMDataManager::GetInstancePtr()->getCardManager()->GetHandCards(0);
  LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundDataPtr();
  for (const Case& c : kCases) {
    hand->Clear();
    for (uint8_t code = 1; code <= c.cards; ++code) hand->AddCardsByCode(&code, 1);
    // The answer depends on the hand's size: 20 cards are the 17 dealt plus the 3 bottom cards,
    // and 19 is already too few.
    EXPECT_EQ(round->IsMyselfFirstGiveCard(), c.first) << c.cards;
  }
  hand->Clear();
}

// Numbers start at 1 and the list at 0, so the small joker, 14, is at index 13. The number must be
// 1 to 15.
int RemainOf(const LMRecordCardData& counter, int number) {
  return counter.getRemainCounts()[static_cast<size_t>(number - 1)]->nCount;
}

std::unique_ptr<CardSet> SetOf(const std::string& faces) {
  auto set = std::make_unique<CardSet>();
  FillSet(*set, faces);
  return set;
}

TEST(RecordCardDataTest, ResetFillsTheDeck) {
  LMRecordCardData counter;
  // Gives reset something to undo: without it the count for 3 would stay at 2 and chair 0 would
  // still list a play.
  counter.addPlayed(0, SetOf("3 3"));
  counter.reset();
  ASSERT_EQ(counter.getRemainCounts().size(), 15u);
  for (int number = 1; number <= 15; ++number) {
    EXPECT_EQ(counter.getRemainCounts()[static_cast<size_t>(number - 1)]->nNumber, number);
    EXPECT_EQ(RemainOf(counter, number), number <= 13 ? 4 : 1);
  }
  EXPECT_EQ(counter.getFullCounts(), (std::vector<int32_t>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 1}));
  ASSERT_EQ(counter.getRemainSet()->GetCount(), 54);
  // The refilled set is in code order, with code 1 at position 0 and code 54 at position 53.
  for (int i = 0; i < 54; ++i) EXPECT_EQ(counter.getRemainSet()->GetCard(static_cast<int16_t>(i))->getCode(), i + 1);
  EXPECT_TRUE(counter.getPlayed(0)->empty());
}

TEST(RecordCardDataTest, PlaysCountDownOnceAndNeverBelowZero) {
  LMRecordCardData counter;
  counter.addPlayed(1, SetOf("7:1 7:2"));
  EXPECT_EQ(RemainOf(counter, 7), 2);
  EXPECT_EQ(counter.getRemainSet()->GetCount(), 52);
  EXPECT_FALSE(counter.getRemainSet()->HasCard(CCard(7, 1)));
  EXPECT_TRUE(counter.getRemainSet()->HasCard(CCard(7, 3)));
  EXPECT_EQ(counter.getPlayed(1)->size(), 1u);
  // The same two cards again: the counts fall, the remaining set loses nothing more.
  counter.addPlayed(1, SetOf("7:1 7:2"));
  EXPECT_EQ(RemainOf(counter, 7), 0);
  EXPECT_EQ(counter.getRemainSet()->GetCount(), 52);
  counter.addPlayed(2, SetOf("SJ"));
  counter.addPlayed(2, SetOf("SJ"));
  // The single small joker was counted by the first play; the second one finds 0 and leaves it
  // there.
  EXPECT_EQ(RemainOf(counter, 14), 0);
  // Another chair's play is counted but not listed; an empty play is ignored.
  counter.addPlayed(5, SetOf("K:1"));
  EXPECT_EQ(RemainOf(counter, 13), 3);
  EXPECT_FALSE(counter.getRemainSet()->HasCard(CCard(13, 1)));
  EXPECT_EQ(counter.getPlayed(5), nullptr);
  counter.addPlayed(0, SetOf(""));
  counter.addPlayed(0, nullptr);
  EXPECT_TRUE(counter.getPlayed(0)->empty());
  counter.countDown(nullptr);
  // The temporary set lives until the call ends, which is enough for the raw pointer. Only the
  // count falls: the set went from 52 to 51 with the joker and to 50 with the king, and it stays
  // at 50 after this ace.
  counter.countDown(SetOf("A").get());
  EXPECT_EQ(RemainOf(counter, 1), 3);
  EXPECT_EQ(counter.getRemainSet()->GetCount(), 50);
}

TEST(RecordCardDataTest, RefreshFollowsTheRoundsWildNumber) {
  LMRecordCardData counter;
  // Has to be in place before the refresh, which works with the round's wild number; its
  // destructor sets the number back to 0 for the tests that follow.
  ScopedWild wild(5, 0);
  counter.refreshRemainSet();
  // The cast gives null for a card of another class, so this also checks that the refreshed set
  // holds two-wild cards.
  const auto* first = dynamic_cast<const CCardWildEx*>(counter.getRemainSet()->GetCard(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getNumber(), 5);  // free wild cards sort first
  EXPECT_TRUE(first->isFree());
  // The four wild 5s fill positions 0 to 3, so position 4 is the first card that is not wild, the
  // big joker.
  EXPECT_EQ(counter.getRemainSet()->GetCard(4)->getNumber(), 15);
}

TEST(RecordCardDataTest, OneInstance) {
  EXPECT_EQ(LMRecordCardData::getInstance(), LMRecordCardData::getInstance());
  // The tests above count on their own local objects, so the shared counter still has the full
  // deck.
  EXPECT_EQ(LMRecordCardData::getInstance()->getRemainSet()->GetCount(), 54);
}

}  // namespace

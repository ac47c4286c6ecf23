// Exchange offers with their windows, limits, contact details and refresh times.
#include "Data/Sub/ExchangeDataManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/ServersTime.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace exchange_data_test {

// Server and PC time: 2026-01-01 18:00:00 UTC.
constexpr int kNow = 1767225600 + 18 * 3600;

// Pins the time for every test: the wall clock and the server time both stand at kNow, in UTC. The
// server time is a process-wide object, so the fixture saves it first and puts it back afterwards.
class ExchangeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Copies the whole object by value, and must come before setServersTime, or the changed time
    // would be what gets restored.
    m_savedClock = *LMServersTime::getInstance();
    clock.setWallMs(int64_t{kNow} * 1000);
    LMServersTime::getInstance()->setServersTime(kNow);
  }
  void TearDown() override { *LMServersTime::getInstance() = m_savedClock; }

  // Builds an offer priced at 10, or 6 at a discount. The discount window keeps its start values,
  // so tests that need one set it themselves.
  static ExchangeItem Offer(uint32_t id, uint32_t srcID, uint64_t begin, uint64_t end) {
    ExchangeItem offer;
    offer.exID = id;
    offer.exSrcID = srcID;
    offer.exSrcNum = 10;
    offer.exDiscountSrcNum = 6;
    offer.exBeginTime = begin;
    offer.exEndTime = end;
    return offer;
  }

  // As members, the zone and the clock are in place before SetUp and undone after TearDown, even
  // when a check fails.
  lmtest::ScopedTimeZone tz{"UTC"};
  lmtest::ScopedClock clock;
  LMExchangeDataManager exchange;

private:
  LMServersTime m_savedClock;
};

TEST_F(ExchangeTest, OffersAndTheirWindows) {
  EXPECT_EQ(ExchangeItem().exExtraText, "0");
  // Offer 1 ended long ago and offer 2 is open around the current time.
  exchange.m_vecExchangeItem = {Offer(1, 0, 0, 1), Offer(2, 500, kNow - 10, kNow + 10)};
  EXPECT_FALSE(exchange.isExchangeID(0));  // even though offer 1 takes item 0
  EXPECT_TRUE(exchange.isExchangeID(500));
  EXPECT_FALSE(exchange.isExchangeID(501));
  EXPECT_EQ(exchange.getExchangeItemByID(2).exSrcID, 500u);
  // An unknown offer yields an empty item with id 0, not null.
  EXPECT_EQ(exchange.getExchangeItemByID(3).exID, 0u);
  EXPECT_EQ(exchange.getExchangeItemList().size(), 2u);

  struct Case {
    uint64_t begin, end;
    bool inside;
  };
  // Both ends of a window belong to it: an offer that begins and ends at kNow is open for that
  // second. One that ended a second ago or starts in a second is closed.
  const Case kWindows[] = {{kNow, kNow, true}, {kNow - 5, kNow - 1, false}, {kNow + 1, kNow + 5, false}};
  for (const auto& c : kWindows) {
    ExchangeItem offer = Offer(9, 9, c.begin, c.end);
    EXPECT_EQ(offer.isInExchangeTime(), c.inside) << c.begin - kNow;
    offer.exDiscountBeginTime = c.begin;
    offer.exDiscountEndTime = c.end;
    EXPECT_EQ(offer.isInDiscountTime(), c.inside) << c.begin - kNow;
    EXPECT_EQ(offer.getCurSrcNum(), c.inside ? 6u : 10u) << c.begin - kNow;
  }

  EXPECT_TRUE(exchange.bHasAvailableExchange());
  // One offer is over and the other starts in a second, so having offers is not enough; one must
  // be open now.
  exchange.m_vecExchangeItem = {Offer(1, 0, 0, 1), Offer(2, 500, kNow + 1, kNow + 10)};
  EXPECT_FALSE(exchange.bHasAvailableExchange());
  exchange.m_vecExchangeItem.clear();
  EXPECT_FALSE(exchange.bHasAvailableExchange());
}

TEST_F(ExchangeTest, RefreshSeconds) {
  // From 18:00 to midnight in UTC is 6 hours, or 21600 seconds, which is also the upper limit for
  // the results below.
  EXPECT_EQ(exchange.getNextItemRefreshSeconds(), 6 * 3600);  // no offers: midnight
  EXPECT_EQ(exchange.getNextCategoryRefreshSeconds(), 6 * 3600);
  ExchangeItem offer = Offer(1, 1, kNow - 50, kNow + 7200);
  offer.exDiscountBeginTime = kNow;  // distance 0 does not count
  // An extreme end time must neither overflow nor win. The start 50 seconds ago is past, so the
  // offer's end in 7200 seconds is the nearest change before midnight.
  offer.exDiscountEndTime = UINT64_MAX;
  exchange.m_vecExchangeItem = {offer};
  EXPECT_EQ(exchange.getNextItemRefreshSeconds(), 7200);
  WelfareExchangeCategory category;
  category.n64BeginTime = kNow + 30;
  // Subtracting the current time from this value would overflow a signed 64-bit number. It has to
  // count as past, leaving the start in 30 seconds.
  category.n64EndTime = INT64_MIN;
  exchange.m_vecWelfareExchangeCategory = {category};
  EXPECT_EQ(exchange.getNextCategoryRefreshSeconds(), 30);
}

// Contact details are valid when saved and complete, with the e-mail address optional. The reset
// drops them together with the categories and details but keeps the e-mail address.
TEST_F(ExchangeTest, ContactDetailsLimitsAndRecords) {
  PersonInformation info;
  info.bSave = true;
  info.name = "n";
  info.idCardNo = "i";
  info.phoneNum = "p";
  info.pingo = "q";
  info.zipCode = "z";
  info.address = "a";
  EXPECT_TRUE(info.isValid());  // without an e-mail address
  info.zipCode.clear();
  EXPECT_FALSE(info.isValid());
  info.zipCode = "z";
  info.bSave = false;
  EXPECT_FALSE(info.isValid());
  info.bSave = true;
  info.EMail = "e";
  exchange.setPersonInfor(info);
  EXPECT_TRUE(exchange.isHasSavePersonInfo());
  exchange.m_vecWelfareExchangeCategory.resize(2);
  exchange.m_mapWelfareExchangeDetail[3].strName = "d";
  exchange.reset();
  EXPECT_FALSE(exchange.isHasSavePersonInfo());
  EXPECT_EQ(exchange.getPersonInfor().EMail, "e");  // kept
  EXPECT_TRUE(exchange.getPersonInfor().name.empty());
  EXPECT_TRUE(exchange.m_vecWelfareExchangeCategory.empty());
  EXPECT_TRUE(exchange.m_mapWelfareExchangeDetail.empty());

  // An unknown offer reports 0 left, just as a used-up one would, so hasExchangeLimit is needed to
  // tell them apart.
  EXPECT_FALSE(exchange.hasExchangeLimit(4));
  EXPECT_EQ(exchange.getExchangeLimit(4).iLeftNum, 0);
  ExchangeDynamicLimit limit;
  limit.dwExchangeID = 4;
  limit.iLeftNum = 3;
  exchange.setExchangeLimit(limit);
  limit.iLeftNum = 2;
  // The same exchange id overwrites the earlier limit, so the map still has one entry.
  exchange.setExchangeLimit(limit);
  EXPECT_EQ(exchange.getExchangeLimit(4).iLeftNum, 2);
  EXPECT_EQ(exchange.getExchangeLimitMap().size(), 1u);
  // Fixes the size of the record, so a field change that alters it is noticed here.
  EXPECT_EQ(sizeof(ExchangeDynamicLimit), 64u);

  exchange.m_nTotalExchangeRecord = 9;
  exchange.m_vecExchangeRecord.push_back(std::make_unique<ExchangeRecordListData>());
  exchange.clearExchangeRecord();
  EXPECT_EQ(exchange.m_nTotalExchangeRecord, 0);
  EXPECT_TRUE(exchange.m_vecExchangeRecord.empty());
}

// The tab shows for an exchange item in the bag that some offer takes, or for an offline ticket
// alone. The item table, bag and ticket are process-wide, and the checks are EXPECTs so that the
// restoring lines at the end still run after a failure.
TEST_F(ExchangeTest, ExchangeTabFromTheBagOrAnOfflineTicket) {
  LMItemInfoConfig* table = LMItemInfoConfig::getInstance();
  table->clear();
  auto card = std::make_unique<ItemInfo>();
  card->m_nID = 700;
  card->m_nType = E_ITEM_TYPE_EXCHANGE;
  table->addItemInfo(std::move(card));
  ItemInfoManager* items = ItemInfoManager::getInstance();
  const std::vector<ItemInfo*> savedPackage = items->m_vecUserItemPackage;
  items->m_vecUserItemPackage.clear();
  // A reference, so setting the ticket count below changes the shared data itself.
  TOfflineTicketInfo& ticket = LMMatchDataManager::getInstance()->getOfflineTicketInfo();
  const int32_t savedTickets = ticket.iTicketNum;
  ticket.iTicketNum = 0;

  EXPECT_FALSE(exchange.isCanShowExchangeTab());
  items->addItemCount(700, 1);
  EXPECT_FALSE(exchange.isCanShowExchangeTab());  // an exchange item but no offers
  // The call also collects the exchange items found in the bag, even when its answer is false.
  EXPECT_EQ(exchange.m_vecExchangeItemsInBag.size(), 1u);
  // This offer's window, 0 to 1, is long over and the tab still shows, so the window plays no part
  // here.
  exchange.m_vecExchangeItem = {Offer(1, 700, 0, 1)};
  EXPECT_TRUE(exchange.isCanShowExchangeTab());
  items->m_vecUserItemPackage.clear();
  EXPECT_FALSE(exchange.isCanShowExchangeTab());
  // The bag is empty at this point, so the ticket is the sole reason for the tab.
  ticket.iTicketNum = 1;
  EXPECT_TRUE(exchange.isCanShowExchangeTab());

  ticket.iTicketNum = savedTickets;
  items->m_vecUserItemPackage = savedPackage;
  table->clear();
}

}  // namespace exchange_data_test

// A hand on the main road through the table-logic kit: the classic table's real units take the
// deal, the bidding, the bottom cards and the first plays as the server sends them, and the UI
// stand-in answers as the table would.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GiveTestSupport.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "framework/Event/EventManager.h"

namespace {

using givetest::Calls;

const std::vector<uint8_t> kDealt = {3, 16, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 15, 28, 41};

class HandThroughKitTest : public givetest::TableFixture {
protected:
  HandThroughKitTest() {
    ui.enableResponder();
    ui.recordLocal({100064, 100065, 100082, 100067, 100095, 100093});
    logic.createOuterUnitManager();
    logic.initInner();
  }

  GameSvr::TableMsg msgOf(int32_t type) { return peers::tablemsg::MsgOf(type); }
  void notice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type, int8_t max) {
    ASSERT_TRUE(kit.injectTableMsg(peers::tablemsg::Notice(giveChair, nextChair, codes, type, max)));
  }

  tablekit::KitUI ui;
  NLogic::CGameLogicComponent logic;
};

TEST_F(HandThroughKitTest, DealBidBottomCardsAndTheFirstPlays) {
  GameSvr::TableMsg deal = msgOf(1);
  deal.stBody.stDeal.nCardNum = 17;
  std::memcpy(deal.stBody.stDeal.acCards, kDealt.data(), kDealt.size());
  ASSERT_TRUE(kit.injectTableMsg(deal));
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);
  // The dealing animation's end closes section 3.
  ASSERT_EQ(kit.sdk().commandsOfType(1002).size(), 1u);

  GameSvr::TableMsg order = msgOf(6);
  order.stBody.stOrder.chCurChair = -1;
  order.stBody.stOrder.chNextChar = 0;
  order.stBody.stOrder.chFirstChair = 0;
  ASSERT_TRUE(kit.injectTableMsg(order));
  EXPECT_EQ(round()->m_nCurSOSection, 4);
  CEventManager::GetInstancePtr()->DispatchEvent(100251, nullptr);
  const auto bids = kit.sdk().commandsOfType(6);
  ASSERT_EQ(bids.size(), 1u);
  EXPECT_EQ(bids[0].cmd->stBody.stOrder.bOrder, 1);

  GameSvr::TableMsg result = msgOf(27);
  result.stBody.stOrderResult.bLordChair = 0;
  ASSERT_TRUE(kit.injectTableMsg(result));
  GameSvr::TableMsg bottom = msgOf(7);
  bottom.stBody.stBeneath.bLordChair = 0;
  bottom.stBody.stBeneath.chBeneathCardNum = 3;
  const uint8_t bottomCodes[] = {53, 54, 14};
  std::memcpy(bottom.stBody.stBeneath.acBeneathCards, bottomCodes, 3);
  ASSERT_TRUE(kit.injectTableMsg(bottom));
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 20);
  EXPECT_EQ(round()->m_cLordViewChair, 0);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0);

  // The first play: the landlord's clock starts at the opening, the player leads a single three.
  GameSvr::TableMsg first = msgOf(46);
  first.stBody.stFirstGive.bFirstChair = 0;
  ASSERT_TRUE(kit.injectTableMsg(first));
  EXPECT_EQ(round()->m_nCurSOSection, 7);
  ui.pressGive({3});
  const auto plays = kit.sdk().commandsOfType(4);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].cmd->stBody.stGive.nCardNum, 1);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 19);

  // The server's notices: the own play, a higher single, a pass; the turn comes back.
  notice(0, 1, {3}, 1, 1);
  notice(1, 2, {9 + 13}, 1, 7);
  notice(2, 0, {}, 0, 0);
  EXPECT_TRUE(kit.sdk().commandsOfType(20).empty());
  EXPECT_EQ(round()->m_cLastGiveViewChair, 1);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
  EXPECT_EQ(*cards()->GetHandCount(1), 16);
  EXPECT_EQ(ui.events,
            (Calls{"local 100064", "window 1/100065", "local 100065", "window 1/100082", "local 100082",
                   "window 1/100068", "local 100067", "local 100093", "local 100095", "local 100095", "local 100095"}));
}

}  // namespace

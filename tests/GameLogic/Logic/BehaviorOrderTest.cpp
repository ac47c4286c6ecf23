// Bidding for the landlord: notices and turn data, the choices sent (byte-exact blocks with the
// operation time on the settable clock), trusteeship choices and the landlord result.
#include "GameLogic/Logic/BehaviorOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GiveTestSupport.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"

namespace {

using givetest::Calls;
using givetest::GlobalSends;
using givetest::TableFixture;

LMEventParamGameMessage OrderNotice(int8_t cur, int8_t next, int8_t order, int8_t first) {
  LMEventParamGameMessage msg;
  msg.body[0] = static_cast<uint8_t>(cur);
  msg.body[1] = static_cast<uint8_t>(next);
  msg.body[2] = static_cast<uint8_t>(order);
  msg.body[3] = static_cast<uint8_t>(first);
  return msg;
}

// The 8-byte block: choice, three zero bytes, the operation time.
std::string Block(uint8_t choice, int32_t opTime) {
  std::string out(8, '\0');
  out[0] = static_cast<char>(choice);
  std::memcpy(&out[4], &opTime, sizeof opTime);
  return out;
}

template <class Unit>
class OrderFixture : public TableFixture {
protected:
  OrderFixture() : sends(&recorder.events) {
    unit.init();
    unit.setLocalEventSender(&sends);
    unit.onEnter();
    recorder.record({100065, 100082});
    inGame()->m_bNeedCalcTotalTimer = false;
    for (int8_t chair = 0; chair < 3; ++chair) store()->GetPlayerDataByViewChair(chair)->m_cOrderType = 0;
  }
  ~OrderFixture() override { unit.onExit(); }

  // The blocks sent, as the facade got them (re-encoded from the decoded command).
  std::vector<std::string> blocks() {
    std::vector<std::string> out;
    for (const auto& sent : kit.sdk().commandsOfType(6)) {
      if (!sent.cmd) continue;
      out.push_back(Block(sent.cmd->stBody.stOrder.bOrder, sent.cmd->stBody.stOrder.iOpTimeMs));
    }
    return out;
  }

  Unit unit;
  GlobalSends sends;
};

using OrderTest = OrderFixture<NLogic::CBehaviorOrder>;
using OrderExTest = OrderFixture<NLogic::CBehaviorOrderEx>;

TEST_F(OrderTest, NoticesKeepTheTurnData) {
  // The first notice: nobody has acted; the next player is the last-turn view chair.
  auto firstNotice = OrderNotice(-1, 1, 0, 1);
  unit.doOrderNotifyLogic(6, &firstNotice);
  EXPECT_EQ(round()->m_nCurSOSection, 4);
  EXPECT_EQ(round()->chCurChair, -1);
  EXPECT_EQ(round()->chFirstChair, 1);
  EXPECT_EQ(round()->m_cLastTurnChair, -1);
  EXPECT_EQ(round()->m_cLastTurnViewChair, 1);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 1);
  for (int8_t chair = 0; chair < 3; ++chair) EXPECT_EQ(store()->GetPlayerDataByViewChair(chair)->m_cOrderType, 0);
  EXPECT_EQ(unit.getTurnStartMs(), 0);

  // Seat 1 calls; the local player is on turn: the turn start is taken, the AI starts afresh.
  CCardsIntelligenceAuto* ai = round()->GetCCardsIntelligenceAuto();
  const std::vector<uint8_t> five = {5};
  CardSet set;
  set.AddCardsByCode(five.data(), 1);
  ai->m_memory.initFromSet(set);
  auto later = OrderNotice(1, 0, 1, 1);
  unit.doOrderNotifyLogic(6, &later);
  EXPECT_EQ(round()->m_cLastTurnChair, 1);
  EXPECT_EQ(round()->m_cLastTurnViewChair, 1);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_cOrderType, 1);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
  EXPECT_EQ(ai->m_memory.count(), 0);
  EXPECT_EQ(unit.getTurnStartMs(), clock().WallMs());
  EXPECT_EQ(recorder.events, (Calls{"lm_mainUI 1/100065", "100065", "lm_mainUI 1/100065", "100065"}));
  EXPECT_TRUE(kit.sdk().commandsOfType(6).empty());

  // Without a body only the section; bad chairs change nothing.
  recorder.events.clear();
  round()->m_nCurSOSection = 3;
  unit.doOrderNotifyLogic(6, nullptr);
  EXPECT_EQ(round()->m_nCurSOSection, 4);
  for (auto bad : {OrderNotice(7, 1, 1, 1), OrderNotice(1, 7, 1, 1), OrderNotice(1, 2, 1, -3)}) {
    unit.doOrderNotifyLogic(6, &bad);
  }
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
  EXPECT_EQ(round()->m_cLastTurnChair, 1);
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(OrderTest, ChoicesAreSentAsFlagsWithTheOperationTime) {
  // A choice before any own turn took no time.
  unit.onPressOrder(100251, nullptr);
  auto myTurn = OrderNotice(2, 0, 0, 2);
  unit.doOrderNotifyLogic(6, &myTurn);
  clock().advance(1500);
  unit.onPressDontOrder(100252, nullptr);
  unit.onPressRob(100253, nullptr);
  unit.onPressDontRob(100254, nullptr);
  EXPECT_EQ(blocks(), (std::vector<std::string>{Block(1, 0), Block(0, 1500), Block(1, 1500), Block(0, 1500)}));
}

TEST_F(OrderTest, TheTotalTimerTakesTheOperationTime) {
  auto myTurn = OrderNotice(2, 0, 0, 2);
  for (bool timer : {false, true}) {
    SCOPED_TRACE(timer);
    inGame()->m_bNeedCalcTotalTimer = timer;
    inGame()->m_iTotalTimeOutLeft = 60000;
    unit.doOrderNotifyLogic(6, &myTurn);
    clock().advance(2000);
    unit.onPressOrder(100251, nullptr);
    EXPECT_EQ(inGame()->m_iTotalTimeOutLeft, timer ? 58000 : 60000);
  }
}

TEST_F(OrderTest, TrusteeshipRefuses) {
  struct Case {
    int8_t order;
    uint8_t flagSent;
  };
  // Order -1 refuses the call, any other value the rob: both send flag 0.
  for (const Case& c : {Case{-1, 0}, Case{1, 0}, Case{2, 0}}) {
    kit.sdk().commands.clear();
    store()->GetSelfPlayer()->m_cTrust = 0x04;
    auto notice = OrderNotice(2, 0, c.order, 2);
    unit.doOrderNotifyLogic(6, &notice);
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(blocks()[0][0]), c.flagSent);
  }
  // Another seat on turn: the trust bits do nothing.
  kit.sdk().commands.clear();
  auto other = OrderNotice(0, 1, 1, 2);
  unit.doOrderNotifyLogic(6, &other);
  EXPECT_TRUE(blocks().empty());
  // The trust button refuses at once while bidding, and only then.
  store()->GetSelfPlayer()->m_cTrust = 0;
  unit.onPressTrust(100249, nullptr);
  EXPECT_EQ(blocks().size(), 1u);
  round()->m_nCurSOSection = 7;
  unit.onPressTrust(100249, nullptr);
  EXPECT_EQ(blocks().size(), 1u);
}

TEST_F(OrderTest, TheLandlordResult) {
  LMEventParamGameMessage result;
  result.body[0] = 2;
  unit.onOrderResult(27, &result);
  EXPECT_EQ(round()->m_cLordViewChair, 2);
  EXPECT_EQ(recorder.events, (Calls{"lm_mainUI 1/100082", "100082"}));
  recorder.events.clear();
  unit.onOrderResult(27, nullptr);
  result.body[0] = 7;
  unit.onOrderResult(27, &result);
  EXPECT_EQ(round()->m_cLordViewChair, 2);
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(OrderExTest, ScoreBidsAndInheritedButtons) {
  auto myTurn = OrderNotice(2, 0, 0, 2);
  unit.doOrderNotifyLogic(6, &myTurn);
  clock().advance(700);
  unit.onPressNoOrder(100492, nullptr);
  unit.onPressOnePoint(100493, nullptr);
  unit.onPressTwoPoints(100494, nullptr);
  unit.onPressThreePoints(100495, nullptr);
  unit.onPressOrder(100251, nullptr);
  unit.onPressDontRob(100254, nullptr);
  EXPECT_EQ(blocks(), (std::vector<std::string>{Block(3, 700), Block(4, 700), Block(5, 700), Block(6, 700),
                                                Block(1, 700), Block(0, 700)}));
  // In trusteeship the score unit does not bid.
  kit.sdk().commands.clear();
  store()->GetSelfPlayer()->m_cTrust = 0x01;
  auto again = OrderNotice(2, 0, -1, 2);
  unit.doOrderNotifyLogic(6, &again);
  ASSERT_EQ(blocks().size(), 1u);
  EXPECT_EQ(blocks()[0][0], 3);
}

// The trust button refuses through the unit's own trusteeship choice: the score unit sends its
// no-bid code, not the call unit's refusal flag, and only while the bidding runs.
TEST_F(OrderExTest, TheTrustButtonRefusesWithTheNoBidCode) {
  struct Case {
    int32_t section;
    std::vector<std::string> sent;
  };
  const Case kCases[] = {{4, {Block(3, 0)}}, {3, {}}, {5, {}}, {7, {}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.section);
    kit.sdk().commands.clear();
    round()->m_nCurSOSection = c.section;
    CEventManager::GetInstancePtr()->DispatchEvent(100249, nullptr);
    EXPECT_EQ(blocks(), c.sent);
  }
}

}  // namespace

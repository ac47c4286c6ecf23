// Open hand: the button's request, the repeated request on every ready result with an
// open-hand start, and the server's announcements filling another player's visible hand.
#include "GameLogic/Logic/BehaviorOpenHand.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GameLogic/Logic/HandOrder.h"
#include "GiveTestSupport.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "support/TableKit.h"

namespace {

using givetest::Calls;
using givetest::Codes;
using givetest::TableFixture;

// A share announcement. With the default count of -1 the number of codes is used; any count from 0
// up is sent as given, so a message can claim more cards than it carries. At most 20 codes are
// copied.
LMEventParamGameMessage Notice(uint8_t chair, int8_t type, std::vector<uint8_t> codes, int16_t count = -1) {
  GameSvr::TableMsgShare n{};
  n.bShareChair = chair;
  n.chShareType = type;
  n.nCardNum = count >= 0 ? count : static_cast<int16_t>(codes.size());
  for (size_t i = 0; i < codes.size() && i < 20; ++i) n.acCards[i] = codes[i];
  LMEventParamGameMessage msg;
  std::memcpy(msg.body, static_cast<const void*>(&n), sizeof n);
  return msg;
}

class OpenHandTest : public TableFixture {
protected:
  OpenHandTest() {
    unit.init();
    unit.onEnter();
    recorder.record({100341});
    // No seat starts with an open hand, so a ready result sends nothing until a test sets the
    // local player's type.
    for (int8_t v = 0; v < 3; ++v) store()->GetPlayerDataByViewChair(v)->m_cShareType = 0;
  }
  ~OpenHandTest() override { unit.onExit(); }

  std::vector<int> shareBytes() {
    std::vector<int> out;
    // A command that did not decode is listed as -99, a value no test expects, instead of being
    // left out.
    for (const auto& sent : kit.sdk().commandsOfType(9))
      out.push_back(sent.cmd ? sent.cmd->stBody.stShare.chShareType : -99);
    return out;
  }
  std::vector<uint8_t> handCodes(int viewChair) { return Codes(*cards()->GetHandCards(viewChair)); }

  NLogic::CBehaviorShare unit;
};

TEST_F(OpenHandTest, TheButtonSendsTheChosenType) {
  // The chosen type travels in nParam1. The first press goes through the event manager, the second
  // straight to the handler, and both must send it unchanged.
  LMFramework::LMEventParamBase param;
  param.nParam1 = 3;
  CEventManager::GetInstancePtr()->DispatchEvent(100258, &param);
  param.nParam1 = 5;
  unit.onPressShare(100258, &param);
  EXPECT_EQ(shareBytes(), (std::vector<int>{3, 5}));
}

// Type 0 sends nothing; type 5 is sent again for each ready result, with no memory of having been
// sent. Event 40005, or 40004 on road 1, does not count, hence two sends. The true returned each
// time lets others see the ready result as well.
TEST_F(OpenHandTest, EveryReadyResultRepeatsAnOpenHandStart) {
  EXPECT_TRUE(unit.onEvent(2, 40004, nullptr));
  EXPECT_TRUE(shareBytes().empty());
  store()->GetSelfPlayer()->m_cShareType = 5;
  EXPECT_TRUE(unit.onEvent(2, 40004, nullptr));
  EXPECT_TRUE(unit.onEvent(2, 40004, nullptr));
  EXPECT_TRUE(unit.onEvent(2, 40005, nullptr));
  EXPECT_TRUE(unit.onEvent(1, 40004, nullptr));
  EXPECT_EQ(shareBytes(), (std::vector<int>{5, 5}));
}

// The announced cards arrive in any order and must end up sorted as OrderHandCards sorts them, so
// the expected hand is built from the same codes with that same function.
TEST_F(OpenHandTest, AnnouncementsFillAndOrderAnotherSeatsHand) {
  hand(0, {3, 4});
  auto other = Notice(2, 1, {3, 30, 53, 17});
  EXPECT_FALSE(unit.onEvent(1, 9, &other));
  EXPECT_TRUE(store()->GetPlayerDataByViewChair(2)->m_bShare);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_cShareType, 1);
  CardSet expected;
  const std::vector<uint8_t> codes = {3, 30, 53, 17};
  expected.AddCardsByCode(codes.data(), 4);
  NLogic::OrderHandCards(expected);
  EXPECT_EQ(handCodes(2), Codes(expected));

  // A count of 0 empties the visible hand; the own announcement keeps the own hand.
  auto none = Notice(2, 1, {});
  EXPECT_FALSE(unit.onEvent(1, 9, &none));
  EXPECT_TRUE(handCodes(2).empty());
  // The local player's announcement sets the flag but its cards, 9 and 10, must not replace the 3
  // and 4 already held.
  auto own = Notice(0, 5, {9, 10});
  EXPECT_FALSE(unit.onEvent(1, 9, &own));
  EXPECT_TRUE(store()->GetSelfPlayer()->m_bShare);
  EXPECT_EQ(handCodes(0), (std::vector<uint8_t>{3, 4}));
  EXPECT_EQ(recorder.events, (Calls{"100341 2 0 0", "100341 2 0 0", "100341 0 0 0"}));
}

// A message that is refused is refused whole: it returns true, sets no flag and sends no event.
// The causes are a chair nobody holds, a count of 21 where 20 is the most, and a card code of 0,
// even beside the valid code 3.
TEST_F(OpenHandTest, UnknownChairsAndBadCardsPassOn) {
  // Chair 7 leads to the shared empty record, so its flag is remembered to show that the refused
  // message did not write there.
  const bool emptyShare = store()->GetPlayerDataByChair(7)->m_bShare;
  store()->GetPlayerDataByViewChair(1)->m_cChair = -1;  // nobody at chair 1 any more
  auto seven = Notice(7, 1, {3});
  auto gone = Notice(1, 1, {3});
  auto tooMany = Notice(2, 1, {3}, 21);
  auto badCode = Notice(2, 1, {3, 0});
  for (auto* msg : {&seven, &gone, &tooMany, &badCode}) EXPECT_TRUE(unit.onEvent(1, 9, msg));
  EXPECT_EQ(store()->GetPlayerDataByChair(7)->m_bShare, emptyShare);
  EXPECT_FALSE(store()->GetPlayerDataByViewChair(2)->m_bShare);
  EXPECT_TRUE(recorder.events.empty());
  // Without a body the announcement is taken and nothing happens.
  EXPECT_FALSE(unit.onEvent(1, 9, nullptr));
  EXPECT_TRUE(unit.onEvent(1, 8, nullptr));
}

}  // namespace

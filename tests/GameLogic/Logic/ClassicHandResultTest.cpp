// A classic hand from the deal to the result through the table-logic kit and the classic
// table's real units: the local player calls, becomes landlord with the bottom cards, does not
// double, and empties his hand in three plays while the others pass; the result is a spring.
// Checked: the commands sent, the sections, the hands and counts, the multiples and the
// announcements to the table UI.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GiveTestSupport.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "framework/Event/EventManager.h"

namespace {

using givetest::Calls;

// Shape 0 is codes 1 to 13 (1 the ace); each further shape adds 13.
using classichand::kNinesAndFours;
using classichand::kSevens;
using classichand::kStraight;

class ClassicHandResultTest : public givetest::TableFixture {
protected:
  ClassicHandResultTest() {
    ui.enableResponder();
    ui.recordLocal({100071, 100072, 100073, 100496, 100344});
    logic.createOuterUnitManager();
    logic.initInner();
    for (int8_t v = 0; v < 3; ++v) store()->GetPlayerDataByViewChair(v)->m_n64Multi = 1;
    store()->getOuterGameData()->m_bWinRoundRankDirty = false;
  }

  static GameSvr::TableMsg msgOf(int32_t type) { return peers::tablemsg::MsgOf(type); }
  void inject(const GameSvr::TableMsg& msg) { ASSERT_TRUE(kit.injectTableMsg(msg)); }
  void notice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type, int8_t max) {
    ASSERT_TRUE(kit.injectTableMsg(peers::tablemsg::Notice(giveChair, nextChair, codes, type, max)));
  }
  void multiSync(int64_t m0, int64_t m1, int64_t m2) {
    GameSvr::TableMsg msg = msgOf(12);
    msg.stBody.stMultiSync.allMulti[0] = m0;
    msg.stBody.stMultiSync.allMulti[1] = m1;
    msg.stBody.stMultiSync.allMulti[2] = m2;
    msg.stBody.stMultiSync.chCommonMultiTypeNum = 0;
    inject(msg);
  }
  // The own play: the UI's play button, then the server's notice of it and two passes.
  void playAndPasses(const std::vector<uint8_t>& codes, int32_t type, int8_t max) {
    ui.pressGive(codes);
    notice(0, 1, codes, type, max);
    notice(1, 2, {}, 0, 0);
    notice(2, 0, {}, 0, 0);
  }

  tablekit::KitUI ui;
  NLogic::CGameLogicComponent logic;
};

TEST_F(ClassicHandResultTest, CallTakeTheBottomCardsDoNotDoubleAndWinWithASpring) {
  inGame()->setMultiType(0);
  inject(classichand::Deal());  // the straight, the nines and the fours
  EXPECT_EQ(round()->m_nCurSOSection, 3);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);

  GameSvr::TableMsg order = msgOf(6);
  order.stBody.stOrder.chCurChair = -1;
  order.stBody.stOrder.chNextChar = 0;
  order.stBody.stOrder.chFirstChair = 0;
  inject(order);
  EXPECT_EQ(round()->m_nCurSOSection, 4);
  CEventManager::GetInstancePtr()->DispatchEvent(100251, nullptr);

  GameSvr::TableMsg lord = msgOf(27);
  lord.stBody.stOrderResult.bLordChair = 0;
  inject(lord);
  GameSvr::TableMsg bottom = msgOf(7);
  bottom.stBody.stBeneath.bLordChair = 0;
  bottom.stBody.stBeneath.chBeneathCardNum = 3;
  std::memcpy(bottom.stBody.stBeneath.acBeneathCards, kSevens.data(), 3);
  inject(bottom);
  EXPECT_EQ(round()->m_cLordViewChair, 0);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 20);

  // Doubling: offered, refused with the button; the server's notice and sync follow.
  inject(classichand::OfferDoubling());
  EXPECT_EQ(round()->m_nCurSOSection, 5);
  EXPECT_TRUE(store()->GetSelfPlayer()->m_bCanMulti);
  CEventManager::GetInstancePtr()->DispatchEvent(100256, nullptr);
  const auto doubling = kit.sdk().commandsOfType(11);
  ASSERT_EQ(doubling.size(), 1u);
  EXPECT_EQ(doubling[0].cmd->stBody.stMultiUp.stMulti.chMultiMode, 1);
  EXPECT_EQ(doubling[0].cmd->stBody.stMultiUp.stMulti.chMulti, 1);
  GameSvr::TableMsg choice = msgOf(11);
  choice.stBody.stMultiUp.chChair = 0;
  choice.stBody.stMultiUp.stMulti.chMultiMode = 1;
  choice.stBody.stMultiUp.stMulti.chMulti = 1;
  choice.stBody.stMultiUp.chEnd = 1;
  inject(choice);
  EXPECT_EQ(store()->GetSelfPlayer()->m_eMulti, 1);
  multiSync(2, 2, 2);  // 1 to 2 at every seat: announced to the local player as a factor of 2

  GameSvr::TableMsg first = msgOf(46);
  first.stBody.stFirstGive.bFirstChair = 0;
  inject(first);
  EXPECT_EQ(round()->m_nCurSOSection, 7);
  playAndPasses(kStraight, 2, 12);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 8);
  playAndPasses(kNinesAndFours, 8, 7);
  ui.pressGive(kSevens);
  notice(0, 1, kSevens, 5, 5);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 0);
  // The spring doubles the multiples once more.
  multiSync(4, 4, 4);
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Multi, 4);

  GameSvr::TableMsg result = msgOf(5);
  auto& r = result.stBody.stResult;
  r.bSpring = 1;
  const int64_t scores[3] = {400, -200, -200};
  for (int c = 0; c < 3; ++c) {
    r.allOffsetScore[c] = scores[c];
    r.allOffsetBean[c] = scores[c] * 10;
    r.allMulti[c] = 4;
    r.astHandCards[c].iCardNum = c == 0 ? 0 : 17;
  }
  const uint8_t left1[17] = {2, 15, 28, 41, 14, 27, 40, 53, 54, 16, 29, 42, 18, 31, 44, 19, 32};
  const uint8_t left2[17] = {23, 36, 49, 24, 37, 50, 25, 38, 51, 26, 39, 52, 21, 34, 47, 43, 45};
  std::memcpy(r.astHandCards[1].acCards, left1, 17);
  std::memcpy(r.astHandCards[2].acCards, left2, 17);
  inject(result);
  EXPECT_EQ(round()->m_nCurSOSection, 8);
  EXPECT_EQ(round()->m_cSpring, 1);
  EXPECT_EQ(round()->m_cFirstFinish, 0);
  EXPECT_EQ(*cards()->GetHandCount(1), 17);
  EXPECT_EQ(cards()->GetHandCards(2)->GetCount(), 17);
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64OffsetBean, 4000);
  EXPECT_TRUE(store()->getOuterGameData()->m_bWinRoundRankDirty);

  // Exactly the commands of this hand: the end of the dealing animation, the call, the
  // refusal to double, three plays.
  EXPECT_EQ(commandTypes(), (std::vector<int32_t>{1002, 6, 11, 4, 4, 4}));
  EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust, 0);
  // The doubling and result announcements, in order, on their roads.
  Calls mine;
  for (const auto& e : ui.events) {
    for (const char* id : {"100071", "100072", "100073", "100496", "100344"}) {
      if (e.find(id) != std::string::npos) mine.push_back(e);
    }
  }
  EXPECT_EQ(mine, (Calls{"local 100071", "local 100072", "local 100073", "local 100496", "local 100073", "local 100496",
                         "window 10/100344", "local 100344"}));
}

// Another player becomes landlord and wins: the local hand is refilled from the result.
TEST_F(ClassicHandResultTest, AnotherLandlordWinsAndTheHandsComeFromTheResult) {
  inject(classichand::Deal());  // the straight, the nines and the fours
  GameSvr::TableMsg order = msgOf(6);
  order.stBody.stOrder.chCurChair = -1;
  order.stBody.stOrder.chNextChar = 0;
  order.stBody.stOrder.chFirstChair = 0;
  inject(order);
  CEventManager::GetInstancePtr()->DispatchEvent(100252, nullptr);
  GameSvr::TableMsg lord = msgOf(27);
  lord.stBody.stOrderResult.bLordChair = 1;
  inject(lord);
  EXPECT_EQ(round()->m_cLordViewChair, 1);
  GameSvr::TableMsg bottom = msgOf(7);
  bottom.stBody.stBeneath.bLordChair = 1;
  bottom.stBody.stBeneath.chBeneathCardNum = 3;
  std::memcpy(bottom.stBody.stBeneath.acBeneathCards, kSevens.data(), 3);
  inject(bottom);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);

  GameSvr::TableMsg result = msgOf(5);
  auto& r = result.stBody.stResult;
  const int64_t scores[3] = {-100, 200, -100};
  for (int c = 0; c < 3; ++c) {
    r.allOffsetScore[c] = scores[c];
    r.allOffsetBean[c] = scores[c];
    r.astHandCards[c].iCardNum = c == 1 ? 0 : 4;
  }
  const uint8_t leftOwn[4] = {3, 53, 22, 17};
  const uint8_t leftOther[4] = {2, 15, 28, 41};
  std::memcpy(r.astHandCards[0].acCards, leftOwn, 4);
  std::memcpy(r.astHandCards[2].acCards, leftOther, 4);
  inject(result);
  EXPECT_EQ(round()->m_cFirstFinish, 1);
  EXPECT_EQ(round()->m_cSpring, 0);
  CardSet expected;
  expected.AddCardsByCode(leftOwn, 4);
  NLogic::OrderHandCards(expected);
  EXPECT_TRUE(*cards()->GetHandCards(0) == expected);
  EXPECT_EQ(*cards()->GetHandCount(0), 4);
  EXPECT_EQ(*cards()->GetHandCount(1), 0);
  EXPECT_EQ(cards()->GetHandCards(2)->GetCount(), 4);
  EXPECT_FALSE(store()->getOuterGameData()->m_bWinRoundRankDirty);
  EXPECT_EQ(commandTypes(), (std::vector<int32_t>{1002, 6}));
  EXPECT_EQ(kit.sdk().commandsOfType(6)[0].cmd->stBody.stOrder.bOrder, 0);
}

// The table UI holds the messages while it animates: the units see them only after the resume
// and the next frame, in the order they came.
TEST_F(ClassicHandResultTest, HeldMessagesReachTheUnitsAfterTheResumeInOrder) {
  auto trust = [](uint8_t chair, int32_t flags) {
    GameSvr::TableMsg msg = msgOf(8);
    msg.stBody.stTrust.bTrustChair = chair;
    msg.stBody.stTrust.iTrustFlags = flags;
    return msg;
  };
  CEventManager::GetInstancePtr()->DispatchEvent(100112, nullptr);
  inject(trust(1, 1));
  inject(trust(1, 0));
  multiSync(3, 3, 3);
  kit.pump();
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_cTrust, 0);
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Multi, 1);
  CEventManager::GetInstancePtr()->DispatchEvent(100113, nullptr);
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Multi, 1);
  store()->GetPlayerDataByViewChair(1)->m_cTrust = 0x04;  // only the later notice may clear it
  kit.pump();
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_cTrust, 0);
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Multi, 3);
  Calls trustToUi;
  for (const auto& e : ui.events) {
    if (e.find("100098") != std::string::npos) trustToUi.push_back(e);
  }
  EXPECT_EQ(trustToUi, (Calls{"window 7/100098", "window 7/100098"}));
}

// Trusteeship by the server, and the button pressed in play on another seat's turn: only the
// trust command goes out.
TEST_F(ClassicHandResultTest, TrusteeshipFromTheServerAndTheButtonInPlay) {
  GameSvr::TableMsg on = msgOf(8);
  on.stBody.stTrust.bTrustChair = 0;
  on.stBody.stTrust.iTrustFlags = 1;
  inject(on);
  EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust, 1);

  CEventManager::GetInstancePtr()->DispatchEvent(100250, nullptr);
  EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust, 0);
  round()->m_nCurSOSection = 7;
  round()->m_cOnTurnViewChair = 1;
  kit.sdk().commands.clear();
  CEventManager::GetInstancePtr()->DispatchEvent(100249, nullptr);
  const auto sent = kit.sdk().commands;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 8);
  EXPECT_EQ(sent[0].cmd->stBody.stTrust.bTrust, 1);
  EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust, 1);
}

}  // namespace

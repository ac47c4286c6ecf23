// A whole classic game through the table-logic kit and the classic table's real units, from
// sitting down to the game's end: the local player (101, chair 1) sits down, readies, is dealt
// 17 cards, calls, takes the bottom cards, does not double and wins with a spring while the
// others pass. After each step: what was sent, the section, the hands, and which announcements
// went to the table UI's window and which to the local bus. Then the clock and repair paths of
// an own turn on the same table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/HandOrder.h"
#include "ClassicGameSteps.h"
#include "GiveTestSupport.h"
#include "support/ClassicHand.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace {

using classichand::kLeftChair;
using classichand::kNinesAndFours;
using classichand::kOwnChair;
using classichand::kRightChair;
using classichand::kSevens;
using classichand::kStraight;
using givetest::Calls;

// The classic table (play mode 0) and its manager.
class ClassicGameTest : public classicgame::GameFixture {
protected:
  ClassicGameTest() { enterTable(0); }
};

// Beans above the trigger: no present-bean check; below it, exactly one at the game start.
class ClassicGameFromTheSeat : public ClassicGameTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(ClassicGameFromTheSeat, SitReadyCallWinWithASpringAndEnd) { playWholeGame(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Beans, ClassicGameFromTheSeat, ::testing::Values(5000, 999));

// The clock runs out on the local turn: the first time the tip and an automatic play of the
// lowest group; at the scene's limit (2) the play goes out, then trusteeship is asked for.
TEST_F(ClassicGameTest, ClockTimeOutsPlayForThePlayerThenStartTrusteeship) {
  ASSERT_NE(logic, nullptr);
  sitReadyAndDeal();
  callAndLead();
  sentSinceLast();
  heardSinceLast();
  ASSERT_EQ(round()->m_cOnTurnViewChair, 0);
  auto timeOut = [] {
    LMFramework::LMEventParamBase clock;
    clock.nParam1 = 1;  // the local player's play clock
    CEventManager::GetInstancePtr()->DispatchEvent(100102, &clock);
  };

  timeOut();
  EXPECT_EQ(round()->m_nTimerOutNumber, 1);
  EXPECT_EQ(sentSinceLast(), Calls{"4"});
  const auto first = kit.sdk().commands.back().cmd->stBody.stGive;
  ASSERT_EQ(first.nCardNum, 1);  // the lowest single: a three
  EXPECT_EQ(first.acCards[0], 3);
  EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust, 0);
  const Calls heard = heardSinceLast();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "local 100096"), heard.end());

  notice(kOwnChair, kRightChair, {3}, 1, 3);
  notice(kRightChair, kLeftChair, {}, 0, 0);
  notice(kLeftChair, kOwnChair, {}, 0, 0);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 19);
  ASSERT_EQ(round()->m_cOnTurnViewChair, 0);
  sentSinceLast();

  timeOut();
  EXPECT_EQ(sentSinceLast(), (Calls{"4", "8"}));
  EXPECT_GT(kit.sdk().commandsOfType(4).back().cmd->stBody.stGive.nCardNum, 0);
  EXPECT_EQ(kit.sdk().commands.back().cmd->stBody.stTrust.bTrust, 1);
  EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust & 1, 1);
  const Calls second = heardSinceLast();
  EXPECT_NE(std::find(second.begin(), second.end(), "window 7/100098"), second.end());
}

// The server puts the landlord in trusteeship before the first play: the opening of the play
// section plays for him once, and the table UI's answer to the opening sends nothing more.
TEST_F(ClassicGameTest, TheFirstPlayUnderTrusteeshipGoesOutOnce) {
  ASSERT_NE(logic, nullptr);
  sitReadyAndDeal();
  callTurn();
  press(classichand::kCallButton);
  lordWithSevens();
  offerDoubling();
  press(classichand::kNoDoubleButton);
  refusedDoubling();
  multiSync(2);
  GameSvr::TableMsg trust = msgOf(8);
  trust.stBody.stTrust.bTrustChair = kOwnChair;
  trust.stBody.stTrust.iTrustFlags = 1;
  inject(trust);
  ASSERT_EQ(store()->GetSelfPlayer()->m_cTrust, 1);
  sentSinceLast();

  firstPlayOwn();
  EXPECT_EQ(sentSinceLast(), Calls{"4"});
  const auto plays = kit.sdk().commandsOfType(4);
  ASSERT_EQ(plays.size(), 1u);
  const int16_t played = plays[0].cmd->stBody.stGive.nCardNum;
  EXPECT_GT(played, 0);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 20 - played);
}

// An own play the server refuses: with event number 3 only the hand is asked for again; with
// 5 the played cards go back into the hand, the server's reading is taken out and the hand is
// asked for; the server's hand then replaces the own one and the table hears 100094.
TEST_F(ClassicGameTest, ARefusedOwnPlayIsRepairedFromTheServersHand) {
  ASSERT_NE(logic, nullptr);
  sitReadyAndDeal();
  callAndLead();
  sentSinceLast();
  heardSinceLast();

  ui.pressGive(kStraight);
  EXPECT_EQ(sentSinceLast(), Calls{"4"});
  notice(kOwnChair, kOwnChair, {}, 0, 0, 3);
  EXPECT_EQ(sentSinceLast(), Calls{"20"});
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 8);  // left as it is until the server's hand

  ui.pressGive(kNinesAndFours);
  EXPECT_EQ(sentSinceLast(), Calls{"4"});
  notice(kOwnChair, kRightChair, kSevens, 5, 5, 5);
  EXPECT_EQ(sentSinceLast(), Calls{"20"});
  CardSet sevens;
  sevens.AddCardsByCode(kSevens.data(), 3);
  EXPECT_TRUE(*cards()->GetGivenCards(0) == sevens);
  CardSet kept;
  kept.AddCardsByCode(kNinesAndFours.data(), 5);
  NLogic::OrderHandCards(kept);
  EXPECT_TRUE(*cards()->GetHandCards(0) == kept);

  GameSvr::TableMsg sync = msgOf(20);
  const std::vector<uint8_t> server = {3, 4, 5, 22, 35, 48, 17, 30};
  sync.stBody.stSyncHandCard.stHandCards.iCardNum = static_cast<int32_t>(server.size());
  std::memcpy(sync.stBody.stSyncHandCard.stHandCards.acCards, server.data(), server.size());
  heardSinceLast();
  inject(sync);
  CardSet expected;
  expected.AddCardsByCode(server.data(), static_cast<int>(server.size()));
  NLogic::OrderHandCards(expected);
  EXPECT_TRUE(*cards()->GetHandCards(0) == expected);
  EXPECT_EQ(heardSinceLast(), Calls{"local 100094"});
  EXPECT_TRUE(sentSinceLast().empty());
}

// The server puts the local player in trusteeship during play: his next turn plays by itself,
// and nothing else goes out.
TEST_F(ClassicGameTest, AServerTrustNoticeMakesTheNextTurnAutomatic) {
  ASSERT_NE(logic, nullptr);
  sitReadyAndDeal();
  callAndLead();
  ui.pressGive(kStraight);
  notice(kOwnChair, kRightChair, kStraight, 2, 12);
  sentSinceLast();
  heardSinceLast();

  GameSvr::TableMsg trust = msgOf(8);
  trust.stBody.stTrust.bTrustChair = kOwnChair;
  trust.stBody.stTrust.iTrustFlags = 1;
  inject(trust);
  EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust, 1);
  EXPECT_EQ(heardSinceLast(), Calls{"window 7/100098"});
  EXPECT_TRUE(sentSinceLast().empty());

  notice(kRightChair, kLeftChair, {}, 0, 0);
  EXPECT_TRUE(sentSinceLast().empty());
  notice(kLeftChair, kOwnChair, {}, 0, 0);
  EXPECT_EQ(sentSinceLast(), Calls{"4"});
  EXPECT_GT(kit.sdk().commands.back().cmd->stBody.stGive.nCardNum, 0);
}

}  // namespace

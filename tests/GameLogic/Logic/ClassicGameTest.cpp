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
#include <utility>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GiveTestSupport.h"
#include "support/ClassicHand.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "platform/ComponentManager.h"

namespace {

using classichand::kLeftChair;
using classichand::kNinesAndFours;
using classichand::kOwnChair;
using classichand::kRightChair;
using classichand::kSevens;
using classichand::kStraight;
using givetest::Calls;

// The announcements the table UI hears on the local bus, besides its window events.
const std::initializer_list<int> kLocalIds = {100064, 100067, 100071, 100072, 100073, 100094,
                                              100095, 100096, 100344, 100496, 100670, 100671};

class ClassicGameTest : public givetest::TableFixture {
protected:
  ClassicGameTest() {
    // The local player 101 at chair 1; the others at chairs 2 and 0, all on the table 7.
    seatEveryone();
    store()->GetSelfPlayer()->m_nPlayerState = 0;  // not seated yet
    store()->GetSelfPlayer()->m_n64Bean = 5000;
    inGame()->m_TriggerPresentBeans = 1000;
    inGame()->setMultiType(0);  // plain doubling announcements, whatever ran before
    store()->getOuterGameData()->m_bWinRoundRankDirty = false;
    round()->setIsPlaying(false);
    ui.enableResponder();
    ui.recordLocal(kLocalIds);
    // Registered as the game logic, so that units find their siblings by name.
    logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    if (logic != nullptr) {
      logic->setId(NLogic::CGameLogicComponent::kHandlerName);
      logic->createOuterUnitManager();
      logic->initInner();
    }
  }
  ~ClassicGameTest() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    round()->setIsPlaying(false);
    for (int8_t v = 0; v < 3; ++v) store()->GetPlayerDataByViewChair(v)->m_cChair = v;
  }

  // The seats as the SDK's user list fills them once the local player sits: 101 at chair 1.
  void seatEveryone() {
    const int chairs[3] = {kOwnChair, kRightChair, kLeftChair};
    for (int8_t v = 0; v < 3; ++v) {
      LMPlayerData* seat = store()->GetPlayerDataByViewChair(v);
      seat->m_cChair = static_cast<int8_t>(chairs[v]);
      seat->m_cViewChair = v;
      seat->m_uUin = 10001u + static_cast<uint32_t>(v);
      seat->m_iPlayerID = 101 + v;
      seat->m_shTableID = 7;
      seat->m_n64Multi = 1;
      seat->m_nPlayerState = 2;
    }
  }

  static GameSvr::TableMsg msgOf(int32_t type, int32_t eno = 0) { return classichand::MsgOf(type, eno); }
  void inject(const GameSvr::TableMsg& msg) { ASSERT_TRUE(kit.injectTableMsg(msg)); }
  static void press(int id) { CEventManager::GetInstancePtr()->DispatchEvent(id, nullptr); }

  void notice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type, int8_t max,
              int32_t eno = 0) {
    inject(classichand::Notice(giveChair, nextChair, codes, type, max, eno));
  }
  void multiSync(int64_t m) { inject(classichand::MultiSync(m)); }

  // The server's steps of the hand, one message (or two) each, with the local player at chair 1.
  void baseInfo() { inject(classichand::BaseInfo()); }
  void deal() { inject(classichand::Deal()); }
  void callTurn() { inject(classichand::CallTurn()); }
  void lordWithSevens() {
    inject(classichand::LordResult());
    inject(classichand::Bottom());
  }
  void offerDoubling() { inject(classichand::OfferDoubling()); }
  void refusedDoubling() { inject(classichand::RefusedDoubling()); }
  void firstPlayOwn() { inject(classichand::FirstPlayOwn()); }

  // Seated, readied and dealt; then called, landlord with 7 7 7, doubling refused, first to play.
  void sitReadyAndDeal() {
    press(100246);
    seatEveryone();
    baseInfo();
    press(100246);
    inject(msgOf(101));
    deal();
  }
  void callAndLead() {
    callTurn();
    press(100251);
    lordWithSevens();
    offerDoubling();
    press(100256);
    refusedDoubling();
    multiSync(2);
    firstPlayOwn();
  }

  // What was sent since the last look: table commands as "<type>", SDK requests by name.
  Calls sentSinceLast() {
    Calls out;
    for (size_t i = m_seenCalls; i < kit.sdk().log.calls.size(); ++i) {
      const std::string& call = kit.sdk().log.calls[i];
      const std::pair<const char*, const char*> kNames[] = {
          {"SendSitDown(", "sit-down"}, {"SendReady(", "ready"}, {"SendTransparentMsg(15807,", "15807"}};
      for (const auto& name : kNames) {
        if (call.rfind(name.first, 0) == 0) out.push_back(name.second);
      }
    }
    m_seenCalls = kit.sdk().log.calls.size();
    for (size_t i = m_seenCommands; i < kit.sdk().commands.size(); ++i) {
      out.push_back(std::to_string(kit.sdk().commands[i].type));
    }
    m_seenCommands = kit.sdk().commands.size();
    return out;
  }
  // The UI announcements since the last look, window and local, in order.
  Calls heardSinceLast() {
    Calls out(ui.events.begin() + static_cast<std::ptrdiff_t>(m_seenEvents), ui.events.end());
    m_seenEvents = ui.events.size();
    return out;
  }
  std::vector<int32_t> commandTypes() {
    std::vector<int32_t> out;
    for (const auto& sent : kit.sdk().commands) out.push_back(sent.type);
    return out;
  }

  tablekit::KitUI ui;
  NLogic::CGameLogicComponent* logic = nullptr;
  size_t m_seenCalls = 0;
  size_t m_seenCommands = 0;
  size_t m_seenEvents = 0;
};

// Beans above the trigger: no present-bean check; below it, exactly one at the game start.
class ClassicGameFromTheSeat : public ClassicGameTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(ClassicGameFromTheSeat, SitReadyCallWinWithASpringAndEnd) {
  ASSERT_NE(logic, nullptr);
  const bool below = GetParam() < 1000;
  store()->GetSelfPlayer()->m_n64Bean = GetParam();

  // Below the trigger every reset of the table asks for present beans first.
  auto withBeans = [below](Calls calls) {
    if (below) calls.insert(calls.begin(), "15807");
    return calls;
  };

  press(100246);  // the start button while not seated: a sit-down
  EXPECT_EQ(sentSinceLast(), withBeans({"sit-down"}));
  EXPECT_EQ(heardSinceLast(), Calls{});

  // The sit-down cleared the other seats; the SDK's reply and user list fill the table again.
  EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_nPlayerState, 5);
  seatEveryone();
  baseInfo();
  EXPECT_EQ(inGame()->m_nGiveCardLimit, 20);
  EXPECT_EQ(round()->m_nCurSOSection, 1);
  EXPECT_EQ(sentSinceLast(), withBeans({}));
  EXPECT_EQ(heardSinceLast(), Calls{"local 100670"});

  press(100246);
  EXPECT_EQ(sentSinceLast(), withBeans({"ready"}));
  EXPECT_EQ(heardSinceLast(), Calls{});

  round()->m_nCurSOSection = 0;
  round()->setIsPlaying(false);
  inject(msgOf(101));
  EXPECT_EQ(round()->m_nCurSOSection, 1);
  EXPECT_TRUE(round()->getIsPlaying());
  EXPECT_EQ(round()->m_cLordViewChair, -1);
  EXPECT_EQ(sentSinceLast(), withBeans({}));
  EXPECT_EQ(heardSinceLast(), Calls{"local 100671"});

  deal();
  EXPECT_EQ(round()->m_nCurSOSection, 3);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(*cards()->GetHandCount(v), 17) << v;
  const Calls dealEnd = sentSinceLast();
  EXPECT_EQ(dealEnd, Calls{"1002"});
  ASSERT_EQ(kit.sdk().commandsOfType(1002).size(), 1u);
  EXPECT_EQ(kit.sdk().commandsOfType(1002)[0].cmd->stBody.stSectionEnd.nSectionID, 3);
  EXPECT_EQ(heardSinceLast(), Calls{"local 100064"});

  callTurn();
  EXPECT_EQ(round()->m_nCurSOSection, 4);
  press(100251);
  EXPECT_EQ(sentSinceLast(), Calls{"6"});
  EXPECT_EQ(kit.sdk().commandsOfType(6)[0].cmd->stBody.stOrder.bOrder, 1);
  EXPECT_EQ(heardSinceLast(), Calls{"window 1/100065"});

  lordWithSevens();
  EXPECT_EQ(round()->m_cLordViewChair, 0);
  EXPECT_TRUE(store()->GetSelfPlayer()->m_bLord);
  EXPECT_FALSE(store()->GetPlayerDataByViewChair(1)->m_bLord);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 20);
  EXPECT_EQ(*cards()->GetHandCount(0), 20);
  EXPECT_EQ(*cards()->GetHandCount(1), 17);
  EXPECT_TRUE(sentSinceLast().empty());
  EXPECT_EQ(heardSinceLast(), (Calls{"window 1/100082", "window 1/100068"}));

  offerDoubling();
  EXPECT_EQ(round()->m_nCurSOSection, 5);
  press(100256);
  EXPECT_EQ(sentSinceLast(), Calls{"11"});
  EXPECT_EQ(kit.sdk().commandsOfType(11)[0].cmd->stBody.stMultiUp.stMulti.chMulti, 1);
  refusedDoubling();
  EXPECT_EQ(store()->GetSelfPlayer()->m_eMulti, 1);
  // The game start cleared the multiples: the first sync is stored, with nothing to announce.
  multiSync(2);
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Multi, 2);
  EXPECT_EQ(store()->GetPlayerDataByViewChair(2)->m_n64Multi, 2);
  EXPECT_EQ(heardSinceLast(), (Calls{"local 100071", "local 100072", "local 100496"}));

  firstPlayOwn();
  EXPECT_EQ(round()->m_nCurSOSection, 7);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
  EXPECT_TRUE(sentSinceLast().empty());
  EXPECT_EQ(heardSinceLast(), Calls{"local 100067"});

  for (const classichand::Play& p : classichand::Plays()) {
    ui.pressGive(p.codes);
    EXPECT_EQ(sentSinceLast(), Calls{"4"}) << p.left;
    EXPECT_EQ(kit.sdk().commands.back().cmd->stBody.stGive.nCardNum, static_cast<int16_t>(p.codes.size()));
    notice(kOwnChair, kRightChair, p.codes, p.type, p.max);
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), p.left);
    EXPECT_EQ(*cards()->GetHandCount(0), p.left);
    EXPECT_EQ(round()->m_cLastGiveViewChair, 0);
    EXPECT_EQ(cards()->lastGive().GetCount(), static_cast<int>(p.codes.size()));
    if (p.left > 0) {
      notice(kRightChair, kLeftChair, {}, 0, 0);
      notice(kLeftChair, kOwnChair, {}, 0, 0);
      EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
      EXPECT_EQ(*cards()->GetHandCount(1), 17);
      EXPECT_EQ(*cards()->GetHandCount(2), 17);
    }
    EXPECT_TRUE(sentSinceLast().empty()) << p.left;
    EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust, 0);
    // The own play, then the passes of the two others: each notice is announced locally.
    const Calls notices(p.left > 0 ? 3 : 1, "local 100095");
    EXPECT_EQ(heardSinceLast(), notices) << p.left;
  }
  multiSync(4);  // the spring doubles once more
  for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_n64Multi, 4) << int{v};
  EXPECT_EQ(heardSinceLast(), (Calls{"local 100073", "local 100496"}));

  inject(classichand::Result());
  EXPECT_EQ(round()->m_nCurSOSection, 8);
  EXPECT_EQ(round()->m_cSpring, 1);
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64OffsetBean, 4000);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 0);
  EXPECT_TRUE(sentSinceLast().empty());
  EXPECT_EQ(heardSinceLast(), (Calls{"window 10/100344", "local 100344"}));

  kit.injectOtherMsg(40015, std::string());
  EXPECT_FALSE(round()->getIsPlaying());
  EXPECT_EQ(sentSinceLast(), Calls{"8"});
  EXPECT_EQ(kit.sdk().commands.back().cmd->stBody.stTrust.bTrust, 0);
  EXPECT_EQ(heardSinceLast(), Calls{});

  EXPECT_EQ(commandTypes(), classichand::CommandTypes());
  // The hands shown, the beans and the multiples as the result left them.
  classichand::ExpectEndOfHand();
}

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

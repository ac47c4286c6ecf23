// The classic game through the table-logic kit, step by step with the checks after each step,
// for every table manager that plays it: the local player (101, chair 1) sits down, readies, is
// dealt 17 cards, calls, takes the bottom cards, does not double and wins with a spring while the
// others pass (support/ClassicHand.h). A mode's test enters its table and overrides the steps its
// table adds or changes (extra server messages, the play message); every other check stays.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardPool.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GiveTestSupport.h"
#include "framework/Event/EventManager.h"
#include "peers/TableMessages.h"
#include "platform/ComponentManager.h"
#include "support/ClassicHand.h"
#include "framework/Base/LMComponentIds.h"

namespace classicgame {

using givetest::Calls;

// The seats as the SDK's user list fills them once the local player sits: 101, 102 and 103 at
// view chairs 0, 1 and 2 on the table 7, at these chairs.
inline void SeatPlayers(const int (&chairs)[3]) {
  for (int8_t v = 0; v < 3; ++v) {
    LMPlayerData* seat = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(v);
    seat->m_cChair = static_cast<int8_t>(chairs[v]);
    seat->m_cViewChair = v;
    seat->m_uUin = 10001u + static_cast<uint32_t>(v);
    seat->m_iPlayerID = 101 + v;
    seat->m_shTableID = 7;
    seat->m_n64Multi = 1;
    seat->m_nPlayerState = 2;
  }
}

// A table of the classic hand with the real game logic: the local player 101 at chair 1, the
// others at chairs 2 and 0, all on the table 7, not yet seated; the manager is the one the
// scene of the play mode entered picks.
class TableSteps : public givetest::TableFixture {
protected:
  TableSteps() {
    seatEveryone();
    store()->GetSelfPlayer()->m_nPlayerState = 0;  // not seated yet
    store()->GetSelfPlayer()->m_n64Bean = 5000;
    inGame()->m_TriggerPresentBeans = 1000;
    inGame()->setMultiType(0);  // plain doubling announcements, whatever ran before
    store()->getOuterGameData()->m_bWinRoundRankDirty = false;
    round()->setIsPlaying(false);
    for (int8_t v = 0; v < 3; ++v) {
      store()->GetPlayerDataByViewChair(v)->m_eMulti = 0;
      store()->GetPlayerDataByViewChair(v)->m_bLord = false;
    }
    // A pool keeps a derived card class once made: each game starts from an empty one.
    cards()->pool().destroy();
    ui.enableResponder();
  }
  ~TableSteps() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    round()->setIsPlaying(false);
    round()->m_nWildNumber = 0;
    round()->m_nExWildNumber = 0;
    cards()->pool().destroy();
    for (int8_t v = 0; v < 3; ++v) {
      LMPlayerData* seat = store()->GetPlayerDataByViewChair(v);
      seat->m_cChair = v;
      seat->m_cViewChair = v;
      seat->m_bLord = false;
    }
  }

  // The table of a play mode: its scene, then the game logic with the manager the scene picks,
  // registered so that units find their siblings by name.
  void enterTable(int mode) {
    seats.enterMode(mode);
    logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    if (logic == nullptr) return;
    logic->setId(LM_ID_GAME_LOGIC);
    logic->createOuterUnitManager();
    logic->initInner();
  }

  // The seats as the SDK's user list fills them once the local player sits: 101 at chair 1.
  static void seatEveryone() {
    SeatPlayers({classichand::kOwnChair, classichand::kRightChair, classichand::kLeftChair});
  }

  void inject(const GameSvr::TableMsg& msg) { ASSERT_TRUE(kit.injectTableMsg(msg)); }
  static void press(int id) { CEventManager::GetInstancePtr()->DispatchEvent(id, nullptr); }

  tablekit::KitUI ui;
  NLogic::CGameLogicComponent* logic = nullptr;
};

class GameFixture : public TableSteps {
protected:
  GameFixture() {
    // The announcements the table UI hears on the local bus, besides its window events.
    for (int id : {100064, 100067, 100071, 100072, 100073, 100094, 100095, 100096, 100344, 100496, 100670, 100671}) {
      ui.recordLocal({id});
    }
  }

  // ---- what a mode's table changes

  // The room type of the base information, and the card class it gives the pool (the card's
  // wild kind: 0 plain, 1 one wild rank, 2 two wild ranks).
  virtual int32_t roomType() const { return 1; }
  virtual uint8_t poolWildKind() const { return 0; }
  // The table message of a play, sent and notified.
  virtual int32_t playMsgType() const { return 4; }
  virtual GameSvr::TableMsg playNotice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type,
                                       int8_t max, int32_t eno) {
    return peers::tablemsg::Notice(giveChair, nextChair, codes, type, max, eno);
  }
  // The card count of the last play command sent.
  virtual int16_t lastSentPlayCount() { return kit.sdk().commandsOfType(4).back().cmd->stBody.stGive.nCardNum; }
  // The server's further messages at three points of the hand, with the mode's checks.
  virtual void afterGameStart() {}
  virtual void afterDeal() {}
  virtual void afterBottom() {}
  // ... after each own play and the passes that follow it (play index from 0), and after the
  // result.
  virtual void afterPlay(size_t index) { (void)index; }
  virtual void afterResult() {}

  // ---- the steps

  static GameSvr::TableMsg msgOf(int32_t type, int32_t eno = 0) { return peers::tablemsg::MsgOf(type, eno); }

  void notice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type, int8_t max,
              int32_t eno = 0) {
    inject(playNotice(giveChair, nextChair, codes, type, max, eno));
  }
  void multiSync(int64_t m) { inject(peers::tablemsg::MultiSync(m)); }

  // The server's steps of the hand, one message (or two) each, with the local player at chair 1.
  void baseInfo() {
    GameSvr::TableMsg base = peers::tablemsg::BaseInfo();
    base.stBody.stBaseInfo.iSvrRoomType = roomType();
    inject(base);
  }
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
    press(classichand::kStartButton);
    seatEveryone();
    baseInfo();
    press(classichand::kStartButton);
    inject(msgOf(101));
    afterGameStart();
    deal();
    afterDeal();
  }
  void callAndLead() {
    callTurn();
    press(classichand::kCallButton);
    lordWithSevens();
    afterBottom();
    offerDoubling();
    press(classichand::kNoDoubleButton);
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
  Calls heardSinceLast() { return ui.heardSinceLast(); }

  // The whole game from the seat with the player's beans: below the trigger every reset of the
  // table asks for present beans first. After each step what was sent, the section, the hands
  // and what the table UI heard on its window and on the local bus.
  void playWholeGame(int64_t beans) {
    ASSERT_NE(logic, nullptr);
    const bool below = beans < 1000;
    store()->GetSelfPlayer()->m_n64Bean = beans;
    auto withBeans = [below](Calls calls) {
      if (below) calls.insert(calls.begin(), "15807");
      return calls;
    };

    press(classichand::kStartButton);  // the start button while not seated: a sit-down
    EXPECT_EQ(sentSinceLast(), withBeans({"sit-down"}));
    EXPECT_EQ(heardSinceLast(), Calls{});

    // The sit-down cleared the other seats; the SDK's reply and user list fill the table again.
    EXPECT_EQ(store()->GetPlayerDataByViewChair(1)->m_nPlayerState, 5);
    seatEveryone();
    baseInfo();
    EXPECT_EQ(inGame()->m_nGiveCardLimit, 20);
    EXPECT_EQ(round()->m_nCurSOSection, 1);
    const CCard* pooled = cards()->pool().getCard(3);
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->wildKind(), poolWildKind());
    EXPECT_EQ(sentSinceLast(), withBeans({}));
    // The chat unit opens the table's chat on the base information.
    EXPECT_EQ(heardSinceLast(), (Calls{"window 5/100148", "local 100670"}));

    press(classichand::kStartButton);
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
    afterGameStart();

    deal();
    EXPECT_EQ(round()->m_nCurSOSection, 3);
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(*cards()->GetHandCount(v), 17) << v;
    EXPECT_EQ(sentSinceLast(), Calls{"1002"});
    const auto sectionEnds = kit.sdk().commandsOfType(1002);
    ASSERT_EQ(sectionEnds.size(), 1u);
    EXPECT_EQ(sectionEnds[0].cmd->stBody.stSectionEnd.nSectionID, 3);
    EXPECT_EQ(heardSinceLast(), Calls{"local 100064"});
    afterDeal();

    callTurn();
    EXPECT_EQ(round()->m_nCurSOSection, 4);
    press(classichand::kCallButton);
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
    afterBottom();

    offerDoubling();
    EXPECT_EQ(round()->m_nCurSOSection, 5);
    press(classichand::kNoDoubleButton);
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

    const std::string play = std::to_string(playMsgType());
    for (size_t index = 0; index < classichand::Plays().size(); ++index) {
      const classichand::Play& p = classichand::Plays()[index];
      ui.pressGive(p.codes);
      EXPECT_EQ(sentSinceLast(), Calls{play}) << p.left;
      EXPECT_EQ(lastSentPlayCount(), static_cast<int16_t>(p.codes.size()));
      notice(classichand::kOwnChair, classichand::kRightChair, p.codes, p.type, p.max);
      EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), p.left);
      EXPECT_EQ(*cards()->GetHandCount(0), p.left);
      EXPECT_EQ(round()->m_cLastGiveViewChair, 0);
      EXPECT_EQ(cards()->lastGive().GetCount(), static_cast<int>(p.codes.size()));
      if (p.left > 0) {
        notice(classichand::kRightChair, classichand::kLeftChair, {}, 0, 0);
        notice(classichand::kLeftChair, classichand::kOwnChair, {}, 0, 0);
        EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
        EXPECT_EQ(*cards()->GetHandCount(1), 17);
        EXPECT_EQ(*cards()->GetHandCount(2), 17);
      }
      EXPECT_TRUE(sentSinceLast().empty()) << p.left;
      EXPECT_EQ(store()->GetSelfPlayer()->m_cTrust, 0);
      // The own play, then the passes of the two others: each notice is announced locally.
      const Calls notices(p.left > 0 ? 3 : 1, "local 100095");
      EXPECT_EQ(heardSinceLast(), notices) << p.left;
      afterPlay(index);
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
    afterResult();

    kit.injectOtherMsg(40015, std::string());
    EXPECT_FALSE(round()->getIsPlaying());
    EXPECT_EQ(sentSinceLast(), Calls{"8"});
    EXPECT_EQ(kit.sdk().commands.back().cmd->stBody.stTrust.bTrust, 0);
    EXPECT_EQ(heardSinceLast(), Calls{});

    std::vector<int32_t> types = classichand::CommandTypes();
    for (int32_t& type : types) type = type == 4 ? playMsgType() : type;
    EXPECT_EQ(commandTypes(), types);
    // The hands shown, the beans and the multiples as the result left them.
    classichand::ExpectEndOfHand();
  }

  size_t m_seenCalls = 0;
  size_t m_seenCommands = 0;
};

}  // namespace classicgame

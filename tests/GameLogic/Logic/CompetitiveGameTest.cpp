// A whole game at a competitive table through the table-logic kit and the competitive table's
// real units: the classic hand (sit down, ready, 17 cards, call, 7 7 7 from the bottom, no
// doubling, a spring), with a skill used by the left seat during play and every seat's skills
// replayed, then the result followed by the competition points (17) and the dropped items (35).
// After each step: what was sent, what the table UI heard, and the data store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GiveTestSupport.h"
#include "framework/Event/EventManager.h"
#include "platform/ComponentManager.h"
#include "support/ClassicHand.h"

namespace {

using givetest::Calls;
namespace hand = classichand;

// The announcements the table UI hears on the local bus, the skill ones included.
const std::initializer_list<int> kLocalIds = {100064, 100067, 100071, 100072, 100073, 100094, 100095,
                                              100096, 100344, 100412, 100413, 100496, 100670, 100671};

// One competitive manager and the play mode of its room.
struct Table {
  const char* name;
  int mode;
};

const Table kTables[] = {
    {"classic", 4},
};

class CompetitiveGameTest : public givetest::TableFixture, public ::testing::WithParamInterface<Table> {
protected:
  CompetitiveGameTest() {
    seatEveryone();
    store()->GetSelfPlayer()->m_nPlayerState = 0;  // not seated yet
    store()->GetSelfPlayer()->m_n64Bean = 5000;
    inGame()->m_TriggerPresentBeans = 1000;
    inGame()->setMultiType(0);
    store()->getOuterGameData()->m_bWinRoundRankDirty = false;
    store()->getOuterGameData()->m_bCompetitiveRankDirty = false;
    competitive()->clearData();
    competitive()->resetSeatSkills();
    round()->setIsPlaying(false);
    ui.enableResponder();
    ui.recordLocal(kLocalIds);
  }
  ~CompetitiveGameTest() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    round()->setIsPlaying(false);
    competitive()->clearData();
    competitive()->resetSeatSkills();
    for (int8_t v = 0; v < 3; ++v) store()->GetPlayerDataByViewChair(v)->m_cChair = v;
  }

  // The table's manager, chosen by the scene's play mode.
  void enterTable(int mode) {
    seats.enterMode(mode);
    logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    ASSERT_NE(logic, nullptr);
    logic->setId(NLogic::CGameLogicComponent::kHandlerName);
    logic->createOuterUnitManager();
    logic->initInner();
  }
  // 101 at chair 1; chair 2 is view chair 1 and chair 0 view chair 2.
  void seatEveryone() {
    const int chairs[3] = {hand::kOwnChair, hand::kRightChair, hand::kLeftChair};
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

  LMCompetitiveData* competitive() { return store()->getCompetitiveData(); }
  void inject(const GameSvr::TableMsg& msg) { ASSERT_TRUE(kit.injectTableMsg(msg)); }
  static void press(int id) { CEventManager::GetInstancePtr()->DispatchEvent(id, nullptr); }

  // Table commands as "<type>", the SDK's sit-down and ready by name.
  Calls sentSinceLast() {
    Calls out;
    const auto& calls = kit.sdk().log.calls;
    for (size_t i = m_seenCalls; i < calls.size(); ++i) {
      if (calls[i].rfind("SendSitDown(", 0) == 0) out.push_back("sit-down");
      if (calls[i].rfind("SendReady(", 0) == 0) out.push_back("ready");
    }
    m_seenCalls = calls.size();
    for (size_t i = m_seenCommands; i < kit.sdk().commands.size(); ++i) {
      out.push_back(std::to_string(kit.sdk().commands[i].type));
    }
    m_seenCommands = kit.sdk().commands.size();
    return out;
  }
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
  const CompetitiveSkillMsg* kept(int viewChair, int32_t id) {
    const auto& seat = competitive()->getPlayerSkillInfos(static_cast<int8_t>(viewChair));
    auto it = seat.find(id);
    return it == seat.end() ? nullptr : &it->second;
  }

  // The left seat (chair 0) changes the wild number: the range and the number before.
  static GameSvr::TableMsg skillUse() {
    GameSvr::TableMsg msg = hand::MsgOf(30);
    auto& skill = msg.stBody.stSkill;
    skill.chChair = hand::kLeftChair;
    skill.stSkillRecord.iSkillID = 40012;
    skill.stSkillRecord.iValueCount = 3;
    skill.stSkillRecord.aiValue[0] = 3;
    skill.stSkillRecord.aiValue[1] = 13;
    skill.stSkillRecord.aiValue[2] = 7;
    const char text[] = "wild change";
    skill.nSkillDescLen = static_cast<int16_t>(sizeof text - 1);
    std::memcpy(skill.szSkillDesc, text, sizeof text - 1);
    skill.iExtraType = 0;
    skill.stExtra.stValue.bValue = 1;
    return msg;
  }
  // Every seat's skills: the left seat's change, and one skill of the local player with its
  // extra record.
  static GameSvr::TableMsg skillReplay() {
    GameSvr::TableMsg msg = hand::MsgOf(32);
    auto& replay = msg.stBody.stReplaySkill;
    auto& left = replay.astSkillRecordList[hand::kLeftChair];
    left.iSkillCount = 1;
    left.astSkillRecord[0].iSkillID = 40012;
    left.astSkillRecord[0].iValueCount = 1;
    left.astSkillRecord[0].aiValue[0] = 9;
    auto& own = replay.astSkillRecordList[hand::kOwnChair];
    own.iSkillCount = 1;
    own.astSkillRecord[0].iSkillID = 20007;
    auto& ownExtra = replay.astExtraList[hand::kOwnChair];
    ownExtra.nExtraNum = 1;
    ownExtra.astExtra[0].iExtraType = 1;
    ownExtra.astExtra[0].stExtra.stExtraInfo.iValue1 = 5;
    ownExtra.astExtra[0].stExtra.stExtraInfo.nItemNum = 1;
    ownExtra.astExtra[0].stExtra.stExtraInfo.astItems[0].iValue3 = 66;
    return msg;
  }
  // A won game: 240 points from two kinds of play, two skills adding score, a scene addition.
  static GameSvr::TableMsg points() {
    GameSvr::TableMsg msg = hand::MsgOf(17);
    auto& p = msg.stBody.stChallengePoint;
    p.bWin = 1;
    p.iCurHeart = 3;
    p.iPointUpCount = 3;
    const int32_t types[3] = {30, 31, 2};
    const int32_t ups[3] = {40, 60, 100};
    for (int i = 0; i < 3; ++i) {
      p.aiPointUpType[i] = types[i];
      p.aiPointUp[i] = ups[i];
    }
    p.iContinueWin = 4;
    p.iRoundWinScore = 200;
    p.iGameingScore = 240;
    p.stSkillInfo.iSkillInfoNum = 2;
    p.stSkillInfo.astSkillInfo[0].iSkillID = 40012;
    p.stSkillInfo.astSkillInfo[0].iAddScoreProbability = 10;
    p.stSkillInfo.astSkillInfo[1].iSkillID = 20007;
    p.stSkillInfo.astSkillInfo[1].iAddScoreProbability = 15;
    p.iSceneAddition = 20;
    p.iLastContinueWinPoint = 30;
    return msg;
  }
  static GameSvr::TableMsg drops() {
    GameSvr::TableMsg msg = hand::MsgOf(35);
    auto& d = msg.stBody.stDropItem;
    d.iDropNum = 2;
    d.aiItemID[0] = 3001;
    d.aiItemCount[0] = 1;
    d.aiItemID[1] = 3002;
    d.aiItemCount[1] = 5;
    return msg;
  }

  tablekit::KitUI ui;
  NLogic::CGameLogicComponent* logic = nullptr;
  size_t m_seenCalls = 0;
  size_t m_seenCommands = 0;
  size_t m_seenEvents = 0;
};

TEST_P(CompetitiveGameTest, SitReadyUseASkillWinWithASpringAndScore) {
  enterTable(GetParam().mode);
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(inGame()->m_eLifeStyle, 1);
  competitive()->m_stFightInfor.iCurScore = 1000;

  press(hand::kStartButton);  // not seated: a sit-down
  EXPECT_EQ(sentSinceLast(), Calls{"sit-down"});
  EXPECT_EQ(heardSinceLast(), Calls{});
  seatEveryone();
  inject(hand::BaseInfo());
  EXPECT_EQ(inGame()->m_nGiveCardLimit, 20);
  EXPECT_EQ(heardSinceLast(), Calls{"local 100670"});
  press(hand::kStartButton);
  EXPECT_EQ(sentSinceLast(), Calls{"ready"});

  // A skill left over from the last game goes with the game start.
  competitive()->setSkill(1, CompetitiveSkillMsg());
  round()->m_nCurSOSection = 0;
  inject(hand::GameStart());
  EXPECT_EQ(round()->m_nCurSOSection, 1);
  EXPECT_TRUE(round()->getIsPlaying());
  EXPECT_TRUE(competitive()->getPlayerSkillInfos(1).empty());
  EXPECT_EQ(heardSinceLast(), Calls{"local 100671"});

  inject(hand::Deal());
  EXPECT_EQ(round()->m_nCurSOSection, 3);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(*cards()->GetHandCount(v), 17) << v;
  EXPECT_EQ(sentSinceLast(), Calls{"1002"});
  EXPECT_EQ(heardSinceLast(), Calls{"local 100064"});

  inject(hand::CallTurn());
  EXPECT_EQ(round()->m_nCurSOSection, 4);
  press(hand::kCallButton);
  EXPECT_EQ(sentSinceLast(), Calls{"6"});
  EXPECT_EQ(kit.sdk().commandsOfType(6)[0].cmd->stBody.stOrder.bOrder, 1);
  EXPECT_EQ(heardSinceLast(), Calls{"window 1/100065"});

  inject(hand::LordResult());
  inject(hand::Bottom());
  EXPECT_EQ(round()->m_cLordViewChair, 0);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 20);
  EXPECT_EQ(*cards()->GetHandCount(1), 17);
  EXPECT_EQ(heardSinceLast(), (Calls{"window 1/100082", "window 1/100068"}));

  inject(hand::OfferDoubling());
  EXPECT_EQ(round()->m_nCurSOSection, 5);
  press(hand::kNoDoubleButton);
  EXPECT_EQ(sentSinceLast(), Calls{"11"});
  inject(hand::RefusedDoubling());
  inject(hand::MultiSync(2));
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Multi, 2);
  EXPECT_EQ(heardSinceLast(), (Calls{"local 100071", "local 100072", "local 100496"}));

  inject(hand::FirstPlayOwn());
  EXPECT_EQ(round()->m_nCurSOSection, 7);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
  EXPECT_EQ(heardSinceLast(), Calls{"local 100067"});

  // The left seat uses a skill: kept under its view chair (2) as the current skill.
  inject(skillUse());
  EXPECT_EQ(heardSinceLast(), Calls{"local 100412"});
  EXPECT_EQ(competitive()->getCurSkillChair(), 2);
  EXPECT_EQ(competitive()->getCurSkillID(), 40012);
  const Skill_competitive used = competitive()->getCurStSkill();
  EXPECT_EQ(used.iValueCount, 3);
  EXPECT_EQ(used.Value[1], 13);
  EXPECT_EQ(used.strSkillDesc, "wild change");
  EXPECT_TRUE(sentSinceLast().empty());

  const std::vector<hand::Play>& plays = hand::Plays();
  for (size_t i = 0; i < plays.size(); ++i) {
    const hand::Play& p = plays[i];
    ui.pressGive(p.codes);
    EXPECT_EQ(sentSinceLast(), Calls{"4"}) << p.left;
    inject(hand::Notice(hand::kOwnChair, hand::kRightChair, p.codes, p.type, p.max));
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), p.left);
    EXPECT_EQ(round()->m_cLastGiveViewChair, 0);
    if (p.left > 0) {
      inject(hand::Pass(hand::kRightChair, hand::kLeftChair));
      inject(hand::Pass(hand::kLeftChair, hand::kOwnChair));
      EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
    }
    const Calls notices(p.left > 0 ? 3 : 1, "local 100095");
    EXPECT_EQ(heardSinceLast(), notices) << p.left;

    // After the first play every seat's skills come again, as after a return to the table.
    if (i == 0) {
      inject(skillReplay());
      EXPECT_EQ(heardSinceLast(), (Calls{"local 100413", "local 100413", "local 100413"}));
      ASSERT_NE(kept(2, 40012), nullptr);
      EXPECT_EQ(kept(2, 40012)->iValueCount, 1) << "the replayed copy replaces the used one";
      EXPECT_EQ(kept(2, 40012)->aiValue[0], 9);
      const CompetitiveSkillMsg* own = kept(0, 20007);
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(own->iExtraType, 1);
      EXPECT_EQ(own->stExtraInfo.astItems[0].iValue3, 66);
      EXPECT_TRUE(competitive()->getPlayerSkillInfos(1).empty());
      EXPECT_TRUE(sentSinceLast().empty());
    }
  }
  inject(hand::MultiSync(4));
  EXPECT_EQ(heardSinceLast(), (Calls{"local 100073", "local 100496"}));

  // The result as at a classic table, then the competition's points and dropped items.
  inject(hand::Result());
  EXPECT_EQ(round()->m_nCurSOSection, 8);
  EXPECT_EQ(heardSinceLast(), (Calls{"window 10/100344", "local 100344"}));
  inject(points());
  EXPECT_EQ(competitive()->m_nGameingScore, 240);
  EXPECT_EQ(competitive()->m_stFightInfor.iCurScore, 1240);
  EXPECT_EQ(competitive()->getGameingCardPoint(6), 100) << "types 30 and 31 count as 6";
  EXPECT_EQ(competitive()->getGameingCardPoint(2), 100);
  EXPECT_EQ(competitive()->m_stFightInfor.iCurContinueWin, 4);
  EXPECT_EQ(competitive()->m_nRoundWinScore, 200);
  EXPECT_EQ(competitive()->m_nSceneAddition, 20);
  EXPECT_EQ(competitive()->m_nLastContinueWinPoint, 30);
  EXPECT_EQ(competitive()->m_nSkillAddition, 25);
  EXPECT_TRUE(store()->getOuterGameData()->m_bCompetitiveRankDirty);
  inject(drops());
  ASSERT_EQ(competitive()->m_vecDropItemInfo.size(), 2u);
  EXPECT_EQ(competitive()->m_vecDropItemInfo[1].nItemID, 3002);
  EXPECT_EQ(competitive()->m_vecDropItemInfo[1].nItemCount, 5);
  EXPECT_TRUE(sentSinceLast().empty());

  kit.injectOtherMsg(40015, std::string());
  EXPECT_EQ(sentSinceLast(), Calls{"8"});
  hand::ExpectEndOfHand();
  EXPECT_EQ(commandTypes(), hand::CommandTypes());
  // The skills stay for the result boards until the next game starts.
  EXPECT_NE(kept(2, 40012), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Managers, CompetitiveGameTest, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });

}  // namespace

// A whole game at a competitive table through the table-logic kit, once per competitive
// manager: the classic game with every check of the classic table (ClassicGameSteps.h), and what
// a competitive table adds: a skill used by the left seat during play and every seat's skills
// replayed, then after the result the competition points (17) and the dropped items (35). The
// wild managers play the hand in their own way besides, with the wild tables' checks
// (WildGameSteps.h): the room type of their cards, the wild numbers announced (one after the
// deal; with two wild ranks the first before the deal) and the plays as 60-byte wild commands
// and notices.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "WildGameSteps.h"
#include "support/ClassicHand.h"

namespace {

namespace hand = classichand;
namespace tablemsg = peers::tablemsg;
using givetest::Calls;

// One competitive manager, the play mode of its room and its wild play. The wild numbers are
// ranks the own plays hold once each, in the straight, and the right seat never holds: each
// play has one reading, and the shown hands stay as at the classic table.
struct CompetitiveTable {
  const char* name;
  int mode;
  classichand::WildTable wild;
};

const CompetitiveTable kCompetitiveTables[] = {
    {"classic", 4, {0, 1, 0, 0}},
    {"one_wild", 5, {1, 2, 0, 10}},
    {"two_wild", 24, {2, 3, 8, 13}},
};

class CompetitiveGameTest : public wildgame::GameFixture, public ::testing::WithParamInterface<CompetitiveTable> {
protected:
  CompetitiveGameTest() {
    clearTableState();
    ui.recordLocal({100412, 100413});
    enterTable(GetParam().mode);
  }
  ~CompetitiveGameTest() override { clearTableState(); }

  const classichand::WildTable& wildTable() const override { return GetParam().wild; }

  // Skills and points outlive a table; every game here starts without them.
  void clearTableState() {
    competitive()->clearData();
    competitive()->resetSeatSkills();
    store()->getOuterGameData()->m_bCompetitiveRankDirty = false;
  }

  // ---- the competitive table's additions

  void afterPlay(size_t index) override {
    if (index == 0) useSkill();
    if (index == 1) replaySkills();
  }
  // The left seat (chair 0) changes the wild number: kept under its view chair (2) as the
  // current skill.
  void useSkill() {
    GameSvr::TableMsg msg = tablemsg::MsgOf(30);
    auto& skill = msg.stBody.stSkill;
    skill.chChair = hand::kLeftChair;
    skill.stSkillRecord.iSkillID = 40012;
    skill.stSkillRecord.iValueCount = 3;
    skill.stSkillRecord.aiValue[0] = 3;
    skill.stSkillRecord.aiValue[1] = 13;
    skill.stSkillRecord.aiValue[2] = 7;
    const std::string text = "wild change";
    skill.nSkillDescLen = static_cast<int16_t>(text.size());
    std::memcpy(skill.szSkillDesc, text.data(), text.size());
    skill.stExtra.stValue.bValue = 1;
    inject(msg);
    EXPECT_EQ(heardSinceLast(), Calls{"local 100412"});
    EXPECT_EQ(competitive()->getCurSkillChair(), 2);
    EXPECT_EQ(competitive()->getCurSkillID(), 40012);
    const Skill_competitive used = competitive()->getCurStSkill();
    EXPECT_EQ(used.iValueCount, 3);
    EXPECT_EQ(used.Value[1], 13);
    EXPECT_EQ(used.strSkillDesc, text);
    EXPECT_TRUE(sentSinceLast().empty());
  }
  // Every seat's skills again, as after a return to the table: the left seat's change and one
  // skill of the local player with its extra record; the right seat has none.
  void replaySkills() {
    GameSvr::TableMsg msg = tablemsg::MsgOf(32);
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
    ownExtra.astExtra[0].stExtra.stExtraInfo.nItemNum = 1;
    ownExtra.astExtra[0].stExtra.stExtraInfo.astItems[0].iValue3 = 66;
    inject(msg);
    EXPECT_EQ(heardSinceLast(), (Calls{"local 100413", "local 100413", "local 100413"}));
    ASSERT_NE(kept(2, 40012), nullptr);
    EXPECT_EQ(kept(2, 40012)->iValueCount, 1) << "the replayed copy replaces the used one";
    EXPECT_EQ(kept(2, 40012)->aiValue[0], 9);
    const CompetitiveSkillMsg* ownSkill = kept(0, 20007);
    ASSERT_NE(ownSkill, nullptr);
    EXPECT_EQ(ownSkill->iExtraType, 1);
    EXPECT_EQ(ownSkill->stExtraInfo.astItems[0].iValue3, 66);
    EXPECT_TRUE(competitive()->getPlayerSkillInfos(1).empty());
    EXPECT_TRUE(sentSinceLast().empty());
  }
  // A won game: 240 points from three point-ups (types 30 and 31 count as 6), two skills adding
  // score, a scene addition; then two dropped items.
  void afterResult() override {
    GameSvr::TableMsg points = tablemsg::MsgOf(17);
    auto& p = points.stBody.stChallengePoint;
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
    inject(points);
    EXPECT_EQ(competitive()->m_nGameingScore, 240);
    EXPECT_EQ(competitive()->m_stFightInfor.iCurScore, 1240);
    EXPECT_EQ(competitive()->getGameingCardPoint(6), 100);
    EXPECT_EQ(competitive()->getGameingCardPoint(2), 100);
    EXPECT_EQ(competitive()->m_stFightInfor.iCurContinueWin, 4);
    EXPECT_EQ(competitive()->m_nRoundWinScore, 200);
    EXPECT_EQ(competitive()->m_nSceneAddition, 20);
    EXPECT_EQ(competitive()->m_nLastContinueWinPoint, 30);
    EXPECT_EQ(competitive()->m_nSkillAddition, 25);
    EXPECT_TRUE(store()->getOuterGameData()->m_bCompetitiveRankDirty);

    GameSvr::TableMsg drops = tablemsg::MsgOf(35);
    auto& d = drops.stBody.stDropItem;
    d.iDropNum = 2;
    d.aiItemID[0] = 3001;
    d.aiItemCount[0] = 1;
    d.aiItemID[1] = 3002;
    d.aiItemCount[1] = 5;
    inject(drops);
    ASSERT_EQ(competitive()->m_vecDropItemInfo.size(), 2u);
    EXPECT_EQ(competitive()->m_vecDropItemInfo[1].nItemID, 3002);
    EXPECT_EQ(competitive()->m_vecDropItemInfo[1].nItemCount, 5);
    EXPECT_TRUE(sentSinceLast().empty());
    EXPECT_EQ(heardSinceLast(), Calls{});
  }
};

TEST_P(CompetitiveGameTest, SitReadyUseASkillWinWithASpringAndScore) {
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(inGame()->m_eLifeStyle, 1);
  competitive()->m_stFightInfor.iCurScore = 1000;
  // A skill left over from the last game goes with the game start.
  competitive()->setSkill(1, CompetitiveSkillMsg());
  playWholeGame(5000);
  EXPECT_TRUE(competitive()->getPlayerSkillInfos(1).empty());
  // The skills stay for the result boards until the next game starts.
  EXPECT_NE(kept(2, 40012), nullptr);
  EXPECT_NE(kept(0, 20007), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Managers, CompetitiveGameTest, ::testing::ValuesIn(kCompetitiveTables),
                         [](const ::testing::TestParamInfo<CompetitiveTable>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

// A whole game at a competitive table through the table-logic kit, once per competitive
// manager: the classic game with every check of the classic table (ClassicGameSteps.h), and what
// a competitive table adds: a skill used by the left seat during play and every seat's skills
// replayed, then after the result the competition points (17) and the dropped items (35). The
// wild managers play the hand in their own way besides: the room type of their cards, the wild
// numbers announced (one after the deal; with two wild ranks the first before the deal) and the
// plays as 60-byte wild commands and notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ClassicGameSteps.h"
#include "Data/Source/CardWild.h"
#include "Data/Sub/CompetitiveData.h"
#include "support/ClassicHand.h"

namespace {

namespace hand = classichand;
using givetest::Calls;

// One competitive manager, the play mode of its room and its wild ranks. The wild numbers are
// ranks the own plays hold once each, in the straight, and the right seat never holds: each
// play has one reading, and the shown hands stay as at the classic table.
struct Table {
  const char* name;
  int mode;
  int wildRanks;      // 0, 1 or 2
  int32_t roomType;   // of the base information: 1 plain, 2 one wild, 3 two wild cards
  uint8_t firstWild;  // two wild ranks: announced before the deal
  uint8_t wild;       // announced after the deal
};

const Table kTables[] = {
    {"classic", 4, 0, 1, 0, 0},
    {"one_wild", 5, 1, 2, 0, 10},
    {"two_wild", 24, 2, 3, 8, 13},
};

GameSvr::TableMsg WildCard(uint8_t number, uint8_t type) {
  GameSvr::TableMsg msg = hand::MsgOf(29);
  msg.stBody.stWildCard.bWildNumber = number;
  msg.stBody.stWildCard.bWildType = type;
  return msg;
}

// The play notice of the wild tables: the cards and the codes they stand for.
GameSvr::TableMsg WildNotice(int giveChair, int nextChair, const uint8_t* codes, const uint8_t* playsAs, int count,
                             int32_t type, int8_t max, int32_t eno) {
  GameSvr::TableMsg msg = hand::MsgOf(42, eno);
  auto& give = msg.stBody.stWildGive;
  give.bGiveChair = static_cast<uint8_t>(giveChair);
  give.bNextChair = static_cast<uint8_t>(nextChair);
  give.nCardNum = static_cast<int16_t>(count);
  give.iCardType = type;
  give.bMaxCard = static_cast<uint8_t>(max);
  if (count > 0) {
    std::memcpy(give.acCards, codes, static_cast<size_t>(count));
    std::memcpy(give.acPlayAsCards, playsAs, static_cast<size_t>(count));
  }
  return msg;
}

std::vector<int> SortedRanks(const uint8_t* codes, int count) {
  std::vector<int> ranks;
  for (int i = 0; i < count; ++i) ranks.push_back(codes[i] > 52 ? codes[i] : (codes[i] - 1) % 13 + 1);
  std::sort(ranks.begin(), ranks.end());
  return ranks;
}

class CompetitiveGameTest : public classicgame::GameFixture, public ::testing::WithParamInterface<Table> {
protected:
  CompetitiveGameTest() {
    clearTableState();
    ui.recordLocal({100084, 100412, 100413});
    enterTable(GetParam().mode);
  }
  ~CompetitiveGameTest() override { clearTableState(); }

  // Skills, points and wild state outlive a table; every game here starts without them.
  void clearTableState() {
    competitive()->clearData();
    competitive()->resetSeatSkills();
    store()->getOuterGameData()->m_bCompetitiveRankDirty = false;
    round()->m_nWildNumber = 0;
    round()->m_nExWildNumber = 0;
    round()->m_cWildType = 0;
    cards()->pool().destroy();
  }
  LMCompetitiveData* competitive() { return store()->getCompetitiveData(); }
  bool wild() const { return GetParam().wildRanks > 0; }
  const CompetitiveSkillMsg* kept(int viewChair, int32_t id) {
    const auto& seat = competitive()->getPlayerSkillInfos(static_cast<int8_t>(viewChair));
    auto it = seat.find(id);
    return it == seat.end() ? nullptr : &it->second;
  }

  // ---- the wild tables' differences

  int32_t roomType() const override { return GetParam().roomType; }
  uint8_t poolWildKind() const override { return static_cast<uint8_t>(GetParam().wildRanks); }
  int32_t playMsgType() const override { return wild() ? 42 : 4; }
  const GameSvr::TableMsgWildGiveCmd& lastWildCommand() {
    m_lastWild = kit.sdk().commandsOfType(42).back().cmd->stBody.stWildGive;
    return m_lastWild;
  }
  int16_t lastSentPlayCount() override {
    return wild() ? lastWildCommand().nCardNum : GameFixture::lastSentPlayCount();
  }
  // The server repeats the own play as the command said it; the others' plays (passes here)
  // carry no cards.
  GameSvr::TableMsg playNotice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type,
                               int8_t max, int32_t eno) override {
    if (!wild()) return GameFixture::playNotice(giveChair, nextChair, codes, type, max, eno);
    if (giveChair != hand::kOwnChair || codes.empty()) {
      return WildNotice(giveChair, nextChair, codes.data(), codes.data(), static_cast<int>(codes.size()), type, max,
                        eno);
    }
    const GameSvr::TableMsgWildGiveCmd& sent = lastWildCommand();
    // The cards stand for the ranks they show: the wild cards of the straight fill its gaps.
    EXPECT_EQ(SortedRanks(sent.acPlayAsCards, sent.nCardNum), SortedRanks(codes.data(), sent.nCardNum));
    return WildNotice(giveChair, nextChair, sent.acCards, sent.acPlayAsCards, sent.nCardNum, type, max, eno);
  }
  // With two wild ranks the first comes before the deal: the deal starts over, the seats play.
  void afterGameStart() override {
    if (GetParam().wildRanks != 2) return;
    inject(WildCard(GetParam().firstWild, 1));
    EXPECT_EQ(round()->m_nExWildNumber, GetParam().firstWild);
    for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_nPlayerState, 4) << int{v};
    EXPECT_EQ(heardSinceLast(), Calls{"local 100084"});
  }
  // The wild rank after the deal: the own cards of each wild rank turn wild.
  void afterDeal() override {
    if (!wild()) return;
    inject(WildCard(GetParam().wild, GetParam().wildRanks == 1 ? 0 : 2));
    EXPECT_EQ(round()->m_nWildNumber, GetParam().wild);
    EXPECT_EQ(heardSinceLast(), Calls{"local 100084"});
    const CardSet& own = *cards()->GetHandCards(0);
    int wildCards = 0;
    for (int16_t i = 0; i < own.GetCount(); ++i) {
      const auto* card = dynamic_cast<const CCardWild*>(own.GetCard(i));
      wildCards += card != nullptr && card->isWild() ? 1 : 0;
    }
    EXPECT_EQ(wildCards, GetParam().wildRanks);
    EXPECT_TRUE(sentSinceLast().empty());
  }

  // ---- the competitive table's additions

  void afterPlay(size_t index) override {
    if (index == 0) useSkill();
    if (index == 1) replaySkills();
  }
  // The left seat (chair 0) changes the wild number: kept under its view chair (2) as the
  // current skill.
  void useSkill() {
    GameSvr::TableMsg msg = hand::MsgOf(30);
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
    GameSvr::TableMsg points = hand::MsgOf(17);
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

    GameSvr::TableMsg drops = hand::MsgOf(35);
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

  GameSvr::TableMsgWildGiveCmd m_lastWild;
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

INSTANTIATE_TEST_SUITE_P(Managers, CompetitiveGameTest, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });

}  // namespace

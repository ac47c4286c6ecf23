// Competitive play: points, seat skills with their bounds, the tier table, rewards and display
// texts, and what the two resets clear.
#include "Data/Sub/CompetitiveData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "Data/Sub/DataManager.h"
#include "support/LogCapture.h"

namespace competitive_data_test {

// Builds a skill record whose value slots hold 100, 101, 102 and so on. All slots are filled
// whatever valueCount says, so a reader that ignores the count shows up through a value that
// should not be there.
CompetitiveSkillMsg Skill(int32_t id, int32_t valueCount = 0, const std::string& text = "") {
  CompetitiveSkillMsg record;
  record.iSkillID = id;
  record.iValueCount = valueCount;
  for (int i = 0; i < CompetitiveSkillMsg::kMaxValues; ++i) record.aiValue[i] = 100 + i;
  // At most kMaxDesc bytes are copied, but the length field below takes the full size of the text.
  // Only the length marks the end here, as no terminator is written.
  std::memcpy(record.szSkillDesc, text.data(), std::min<size_t>(text.size(), CompetitiveSkillMsg::kMaxDesc));
  record.nSkillDescLen = static_cast<int16_t>(text.size());
  return record;
}

FightDuanEntry Tier(int32_t id, int32_t star, int32_t order, const std::string& name = "") {
  FightDuanEntry entry;
  entry.iFightDuanID = id;
  entry.iFightStar = star;
  entry.iOrder = order;
  entry.strName = name;
  return entry;
}

TEST(LMCompetitiveData, PointsByType) {
  LMCompetitiveData data;
  EXPECT_EQ(data.m_nHandClickTrustGiveTime, 1000);
  EXPECT_EQ(data.m_nTimeoutTrustGiveTime, 10000);
  EXPECT_EQ(data.getGameingCardPoint(6), 0);
  // Types 30 and 31 are counted under type 6: 5 + 2 + 1 gives 8. Nothing is kept under 30 or 31
  // themselves, so reading them gives 0, as for a type never summed.
  data.sumGameingCardPoint(30, 5);
  data.sumGameingCardPoint(6, 2);
  data.sumGameingCardPoint(31, 1);
  data.sumGameingCardPoint(4, 3);
  EXPECT_EQ(data.getGameingCardPoint(6), 8);
  EXPECT_EQ(data.getGameingCardPoint(30), 0);
  EXPECT_EQ(data.getGameingCardPoint(31), 0);
  EXPECT_EQ(data.getGameingCardPoint(4), 3);
}

// Points come from the server: sums at the ends of the range wrap as 32-bit counters do.
TEST(LMCompetitiveData, GameingCardPointSumsWrapAtTheRangeEnds) {
  LMCompetitiveData data;
  // Type 30 lands on type 6, so the next sum is INT32_MAX + 1. Signed overflow is undefined in
  // C++, so the addition must not be done as a plain int32_t sum if the result is to wrap to
  // INT32_MIN.
  data.sumGameingCardPoint(30, INT32_MAX);
  data.sumGameingCardPoint(6, 1);
  EXPECT_EQ(data.getGameingCardPoint(6), INT32_MIN);
  data.sumGameingCardPoint(5, INT32_MIN);
  data.sumGameingCardPoint(5, -1);
  EXPECT_EQ(data.getGameingCardPoint(5), INT32_MAX);
}

TEST(LMCompetitiveData, SeatSkills) {
  LMCompetitiveData data;
  lmtest::LogCapture log;
  // Seats run from 0 to 2. A chair on either side of that range is logged and ignored, leaving the
  // current chair at -1 and the current skill at 0.
  for (int8_t chair : {int8_t{3}, int8_t{-1}}) {
    data.setSkill(chair, Skill(50001));
    EXPECT_EQ(data.getCurSkillChair(), -1) << int{chair};
    EXPECT_EQ(data.getCurSkillID(), 0) << int{chair};
  }
  EXPECT_EQ(log.count("[setSkill] view chair error, cViewChair="), 2u);
  for (int8_t chair = 0; chair < 3; ++chair) EXPECT_TRUE(data.getPlayerSkillInfos(chair).empty());

  data.setSkill(1, Skill(50001, 1, "first"));
  // The same id on the same seat replaces the earlier record, so three calls leave two entries,
  // and 50001 holds the count of the second call. The current skill is whichever was set last,
  // here 20003.
  data.setSkill(1, Skill(50001, 2, "second"));
  data.setSkill(1, Skill(20003));
  EXPECT_TRUE(log.contains("[LMCompetitiveData::setSkill]: cViewChair=1, iSkillID=50001"));
  ASSERT_EQ(data.getPlayerSkillInfos(1).size(), 2u);
  EXPECT_EQ(data.getPlayerSkillInfos(1).at(50001).iValueCount, 2);
  EXPECT_EQ(data.getCurSkillChair(), 1);
  EXPECT_EQ(data.getCurSkillID(), 20003);
  EXPECT_EQ(data.getCurSkill().iSkillID, 20003);
  // The kind is the leading digit of the five-digit id: 5 finds 50001. A kind the seat lacks, or a
  // chair out of range, gives a record with id 0.
  EXPECT_EQ(data.getSeatSkillByKind(1, 5).iSkillID, 50001);
  EXPECT_EQ(data.getSeatSkillByKind(1, 7).iSkillID, 0);
  EXPECT_EQ(data.getSeatSkillByKind(5, 5).iSkillID, 0);
  EXPECT_TRUE(data.getPlayerSkillInfos(5).empty());
  EXPECT_TRUE(data.getPlayerSkillInfos(-1).empty());

  // getStSkill turns the stored record into the display form. Only the first iValueCount values
  // are taken over: with a count of 2, Value[1] is 101 and Value[2] is 0, although the record
  // holds 102 there.
  const Skill_competitive shown = data.getStSkill(1, 50001);
  EXPECT_EQ(shown.chViewChair, 1);
  EXPECT_EQ(shown.iValueCount, 2);
  EXPECT_EQ(shown.Value[1], 101);
  EXPECT_EQ(shown.Value[2], 0);
  EXPECT_EQ(shown.strSkillDesc, "second");
  const Skill_competitive absent = data.getStSkill(2, 777);
  EXPECT_EQ(absent.chViewChair, 2);
  EXPECT_EQ(absent.iSkillID, 0);  // the all-zero record supplies the id
  EXPECT_EQ(data.getCurStSkill().iSkillID, 20003);
}

TEST(LMCompetitiveData, SkillRecordBounds) {
  LMCompetitiveData data;
  // A record that claims more than it can hold: 12 values and 300 characters, in a buffer without
  // a terminator. The conversion must limit both by its own bounds, to 8 values and 127
  // characters, and cannot rely on finding an end mark.
  CompetitiveSkillMsg wide = Skill(50002, 12);
  std::memset(wide.szSkillDesc, 'a', sizeof(wide.szSkillDesc));
  wide.nSkillDescLen = 300;
  data.setSkill(0, wide);
  Skill_competitive shown = data.getStSkill(0, 50002);
  EXPECT_EQ(shown.iValueCount, 8);
  EXPECT_EQ(shown.Value[7], 107);
  EXPECT_EQ(shown.strSkillDesc, std::string(127, 'a'));

  // The explicit length 5 keeps the bytes after the embedded null in the std::string. The shown
  // text still ends at that null, giving "ab", and the negative count becomes 0.
  CompetitiveSkillMsg cut = Skill(50003, -4, std::string("ab\0cd", 5));
  data.setSkill(0, cut);
  shown = data.getStSkill(0, 50003);
  EXPECT_EQ(shown.iValueCount, 0);
  EXPECT_EQ(shown.strSkillDesc, "ab");
  // A negative length must be caught before it is used as a size, where it would turn into a huge
  // unsigned number. The text is then empty.
  cut.nSkillDescLen = -3;
  data.setSkill(0, cut);
  EXPECT_EQ(data.getStSkill(0, 50003).strSkillDesc, "");

  Skill_competitive copy(shown);
  EXPECT_EQ(copy.iSkillID, 50003);
  Skill_competitive many;
  // The count exceeds the eight slots of Value, so an assignment that copied iValueCount elements
  // would run past the array. The eighth value must still arrive.
  many.iValueCount = 40;
  for (int i = 0; i < 8; ++i) many.Value[i] = i + 1;
  Skill_competitive assigned;
  assigned = many;
  EXPECT_EQ(assigned.Value[7], 8);
}

TEST(LMCompetitiveData, ResetColumns) {
  // Two objects with overlapping contents, because the resets clear different fields: data goes
  // through clearData and seats through resetSeatSkills.
  LMCompetitiveData data;
  data.m_nPower = 5;
  data.m_vecReliveDiamond = {1};
  data.m_nHandClickTrustGiveTime = 7;
  data.m_nGameingScore = 9;
  data.sumGameingCardPoint(1, 1);
  data.m_nPointChange = 3;
  data.m_nLastContinueWinPoint = 4;
  data.m_vecDropItemInfo.resize(1);
  data.m_nRoundWinScore = 6;
  data.m_stFightInfor.iCurScore = 80;
  data.m_iCurFightDuanID = 12;
  data.setSkill(2, Skill(50001));
  data.m_bTriggerReverseSkill = true;
  data.m_bCompetitiveAutoSit = true;
  data.m_bFightCountAutoAdd = true;
  data.m_stSkillMsg = Skill(60001, 3, "kept");

  LMCompetitiveData seats;
  seats.m_nPower = 5;
  seats.m_nPointChange = 3;
  seats.m_nLastContinueWinPoint = 4;
  seats.m_vecDropItemInfo.resize(1);
  seats.m_nRoundWinScore = 6;
  seats.setSkill(2, Skill(50001));
  seats.m_bCompetitiveAutoSit = true;
  seats.m_bFightCountAutoAdd = true;
  seats.m_stSkillMsg = Skill(60001, 3, "kept");
  seats.m_stSkillMsg.chChair = 2;

  // Clears the scores, card points, drops and flags of play, but keeps the point change, the
  // current tier, the seat skills, the last skill message and the trust time.
  data.clearData();
  EXPECT_EQ(data.m_nPower, 0);
  EXPECT_TRUE(data.m_vecReliveDiamond.empty());
  EXPECT_EQ(data.m_nHandClickTrustGiveTime, 7);
  EXPECT_EQ(data.m_nGameingScore, 0);
  EXPECT_TRUE(data.m_mapGameingCardPoint.empty());
  EXPECT_EQ(data.m_nPointChange, 3);
  EXPECT_EQ(data.m_nLastContinueWinPoint, 0);
  EXPECT_TRUE(data.m_vecDropItemInfo.empty());
  EXPECT_EQ(data.m_nRoundWinScore, 0);
  EXPECT_EQ(data.m_stFightInfor.iCurScore, 0);
  EXPECT_EQ(data.m_stFightInfor.nPetLvl, 0);
  EXPECT_EQ(data.m_iCurFightDuanID, 12);
  EXPECT_EQ(data.getCurSkillChair(), 2);
  EXPECT_EQ(data.getPlayerSkillInfos(2).size(), 1u);
  EXPECT_FALSE(data.m_bTriggerReverseSkill);
  EXPECT_FALSE(data.m_bCompetitiveAutoSit);
  EXPECT_FALSE(data.m_bFightCountAutoAdd);
  EXPECT_EQ(data.m_stSkillMsg.iSkillID, 60001);

  // Nearly the reverse of clearData: the seat skills and the point change go, while power, the
  // continued-win points, the drops and the auto-sit flag stay. The round score and the
  // fight-count flag are cleared by both.
  seats.resetSeatSkills();
  EXPECT_EQ(seats.m_nPower, 5);
  EXPECT_EQ(seats.m_nPointChange, 0);
  EXPECT_EQ(seats.m_nLastContinueWinPoint, 4);
  EXPECT_EQ(seats.m_vecDropItemInfo.size(), 1u);
  EXPECT_EQ(seats.m_nRoundWinScore, 0);
  EXPECT_EQ(seats.getCurSkillChair(), -1);
  EXPECT_EQ(seats.getCurSkillID(), 0);
  EXPECT_TRUE(seats.getPlayerSkillInfos(2).empty());
  EXPECT_TRUE(seats.m_bCompetitiveAutoSit);
  EXPECT_FALSE(seats.m_bFightCountAutoAdd);
  EXPECT_EQ(seats.m_stSkillMsg.chChair, -1);
  EXPECT_EQ(seats.m_stSkillMsg.iSkillID, 0);
  EXPECT_EQ(seats.m_stSkillMsg.iValueCount, 0);
  EXPECT_EQ(seats.m_stSkillMsg.nSkillDescLen, 0);
  EXPECT_EQ(seats.m_stSkillMsg.aiValue[0], 100);  // only the four fields are cleared
  // With the current chair back at -1 there is no seat to read, so getCurSkill logs the chair and
  // returns a record with id 0 instead of indexing with it.
  lmtest::LogCapture log;
  EXPECT_EQ(seats.getCurSkill().iSkillID, 0);
  EXPECT_TRUE(log.contains("[getCurSkill]: skill chair invalid! m_cCurSkillChair=-1"));
}

TEST(LMCompetitiveData, FreshFightInformation) {
  LMCompetitiveData data;
  EXPECT_FALSE(data.m_stFightInfor.bInStyle);
  // The two times start at -1, which keeps a real 0 distinguishable from a time that was never
  // set.
  EXPECT_EQ(data.m_stFightInfor.iStartTime, -1);
  EXPECT_EQ(data.m_stFightInfor.iRoundEndLeftTime, -1);
  EXPECT_EQ(data.m_stFightInfor.iValue2, 0);
  EXPECT_EQ(data.m_stSkill.chViewChair, -1);
  EXPECT_EQ(data.m_stDefaultFightDuan.iFightDuanID, -1);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getCompetitiveDataPtr(),
            LMDataManager::GetInstancePtr()->getCompetitiveData());
}

TEST(LMCompetitiveData, TierTable) {
  LMCompetitiveData data;
  // Orders are not unique: 7 belongs to both tier 1 star 2 and tier 3 star 1. The cases below use
  // this to fix which row wins.
  data.m_vecFightDuan = {Tier(1, 1, 3, "bronze"), Tier(1, 2, 7, "bronze II"), Tier(2, 1, 10, "silver"),
                         Tier(3, 1, 7, "gold")};
  // An unknown tier gives an entry with id -1, an empty name and order 0, so callers need no null
  // check.
  EXPECT_EQ(data.findFightDuanEntry(9, 9).iFightDuanID, -1);
  EXPECT_EQ(data.getFightDuanName(2, 1), "silver");
  EXPECT_EQ(data.getFightDuanName(9, 9), "");
  EXPECT_EQ(data.getFightDuanOrder(9, 9), 0);
  data.m_iCurFightDuanID = 2;
  data.m_iCurFightStar = 1;
  EXPECT_EQ(data.getCurFightDuanEntry().strName, "silver");

  FightDisplayEntry display;
  display.fFactor = 0.5f;
  data.setFightDisplay(0, display);  // key of tier 2: 2 / 10
  // Both variables go in as B's present tier and star and are overwritten when a row matches the
  // computed order.
  int32_t tier = 1;
  int32_t star = 1;
  data.inheritFightDuan(2, 1, tier, star);  // 10 + (3 - 10) * 0.5 = 10 - 3 = 7: the last row wins
  EXPECT_EQ(tier, 3);
  EXPECT_EQ(star, 1);

  // Without a display entry the sum is 10 + (7 - 10) * 1 = 7. Rows 1/2 and 3/1 both have that
  // order, and the later one is taken, so B changes row even though its order is unchanged.
  data.m_mapFightDisplay.clear();
  tier = 1;
  star = 1;
  star = 2;
  data.inheritFightDuan(2, 1, tier, star);  // factor 1: B keeps its own order (7: the last row)
  EXPECT_EQ(tier, 3);
  EXPECT_EQ(star, 1);
  tier = 9;
  star = 9;
  data.inheritFightDuan(9, 8, tier, star);  // order 0 matches no row: B stays
  EXPECT_EQ(tier, 9);
}

// The factor comes from the display table as raw float bytes: one that is no number or far too
// large moves B nowhere, as a target beyond every order would.
TEST(LMCompetitiveData, InheritedTierWithAnUnusableFactorStays) {
  LMCompetitiveData data;
  data.m_vecFightDuan = {Tier(1, 1, 3), Tier(2, 1, 10), Tier(3, 1, 7)};
  // With B at order 7 the target is 10 + (7 - 10) * factor, for example about -3e30 for 1e30.
  // Converting such a value, an infinity or a NaN to an integer is undefined in C++, so the range
  // has to be checked before the conversion.
  for (const float factor : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f}) {
    FightDisplayEntry display;
    display.fFactor = factor;
    data.setFightDisplay(0, display);
    int32_t tier = 3;
    int32_t star = 1;
    data.inheritFightDuan(2, 1, tier, star);
    EXPECT_EQ(tier, 3) << factor;
    EXPECT_EQ(star, 1) << factor;
  }
}

TEST(LMCompetitiveData, RewardsAndDisplayTexts) {
  LMCompetitiveData data;
  // Compares addresses: a tier without rewards yields the default member itself, not a copy of it.
  EXPECT_EQ(&data.getFightDuanRewards(5), &data.m_vecDefaultReward);
  data.setFightDuanReward(5, 50, "five", {{1, 2}});
  data.setFightDuanReward(6, 50, "six", {{3, 4}});
  data.setFightDuanReward(7, 70, "seven", {});
  // Setting the same id again replaces its text and items.
  data.setFightDuanReward(5, 50, "five again", {{1, 9}});
  EXPECT_EQ(data.getFightDuanRewards(5).at(0).iItemNum, 9);
  // The entry under 1 is there to show that collecting empties the map first. The result is keyed
  // by the second argument of setFightDuanReward: ids 5 and 6 both carry 50, so only the lower id
  // survives, and together with 70 that makes two entries.
  std::map<int32_t, FightDuanRewardEntry> rewards{{1, {}}};
  data.collectFightDuanRewards(rewards);
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards.at(50).strText, "five again");  // the first of two equal values stays
  EXPECT_EQ(rewards.at(70).strText, "seven");

  FightDisplayEntry display;
  for (int n = 0; n < 6; ++n) display.strText[n] = "text" + std::to_string(n);
  data.setFightDisplay(123, display);
  // These getters drop the last digit of the id to get the key: 1234 and 1239 both lead to 123,
  // while 1240 leads to 124, which has no entry and gives an empty text.
  EXPECT_EQ(data.getFightDisplayString0(1234), "text0");
  EXPECT_EQ(data.getFightDisplayString5(1239), "text5");
  EXPECT_EQ(data.getFightDisplayString3(1240), "");
  // The ByKey form takes the key as it is, so 123 is found and 1234 is not.
  EXPECT_EQ(data.getFightDisplayString4ByKey(123), "text4");
  EXPECT_EQ(data.getFightDisplayString4ByKey(1234), "");
}

}  // namespace competitive_data_test

// Ranked competitive play as the client knows it: power and relive prices, trusteeship delays,
// the points of the running game, the last result, the player's fight information, the skills
// each seat used in the round, the rank-tier table with its rewards and display texts, and the
// tier history.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveSkillMsg.h"

struct FightInfo_Competitive {
  bool bInStyle = false;
  int32_t iStartTime = -1;
  int32_t iSceneID = -1;
  int32_t iCurHeart = -1;
  int32_t iReliveCount = -1;
  int32_t iMaxReliveCount = -1;
  int32_t iFinishGameCount = -1;
  int32_t iCurScore = -1;
  int32_t iMaxWeekScore = -1;
  int32_t iCurContinueWin = -1;
  int32_t iMaxContinueWin = -1;
  int32_t iSprintCount = -1;
  int32_t iAntiSprintCount = -1;
  int32_t iWinBeanCount = -1;
  int32_t iMaxMultiple = -1;
  int32_t iRankState = -1;
  int32_t iRescueCount = -1;
  int32_t iMaxRescueCount = -1;
  int32_t iMaxHeartCout = -1;
  int16_t nPlayerLvl = -1;
  int32_t iPlayerLvlPlus = -1;
  int32_t iAvatarID = -1;
  int16_t nAvatarLvl = -1;
  int32_t iAvatarLvlPlus = -1;
  int32_t iPetID = -1;
  int16_t nPetLvl = -1;
  int32_t iPetLvlPlus = -1;
  int32_t iHistoryMaxFightScore = -1;
  int32_t iHistoryMaxFightScorePlus = -1;
  int16_t nHistoryMaxContinueWinCnt = -1;
  int16_t nHistoryMaxContinueWinCntPlus = -1;
  int32_t iMaxLastWeekFightScore = -1;
  int32_t iGoldPrizeNum = -1;
  int32_t iSilverPrizeNum = -1;
  int32_t iCopperPrizeNum = -1;
  int32_t iFightScoreBeforeLvlPlus = -1;
  int32_t iTotalReliveCnt = -1;
  int32_t iTotalRescueCnt = -1;
  int32_t iRoundEndLeftTime = -1;
  int32_t iValue1 = 0;
  int32_t iValue2 = 0;
};

// A standing in the rank tiers of a season, as the fight service reports it.
struct FightDuanInfo_Competitive {
  int32_t iFightSeasonID = 0;
  int32_t iFightDuanID = 0;
  int32_t iFightStar = 0;
  int32_t iFightPoint = 0;
  int32_t iBestFightDuanID = 0;
  int32_t iFightPoint2AddStar = 0;
  int32_t iFightScore2AddStar = 0;
};

// One change of stars at the end of a fight: why, and the tier and star after it.
struct FightStarChange_Competitive {
  int32_t iReason = 0;
  int32_t iFightDuanID = 0;
  int32_t iFightStar = 0;
};

// The name the result screens use for a standing.
using FightDuanInfo = FightDuanInfo_Competitive;

struct DropItem_competitve {
  int32_t nItemID = 0;
  int32_t nItemCount = 0;
};

// A skill use as the table UI and the scripts see it.
class Skill_competitive {
public:
  static constexpr int kMaxValues = CompetitiveSkillMsg::kMaxValues;

  Skill_competitive() = default;
  // Copies the chair, the id, the count, the first `iValueCount` values (at most 8), the text.
  Skill_competitive(const Skill_competitive& other);
  Skill_competitive& operator=(const Skill_competitive& other);

  int8_t chViewChair = -1;
  int32_t iSkillID = 0;
  int32_t iValueCount = 0;
  int32_t Value[kMaxValues] = {};
  std::string strSkillDesc;
};

// One pair of tier and star of the rank-tier table: its name, the stars of the tier (iExtra1),
// the score (iExtra2) and the fight points (iExtra3) one more star needs.
struct FightDuanEntry {
  int32_t iFightDuanID = -1;
  std::string strName;
  int32_t iExtra1 = -1;
  int32_t iFightStar = -1;
  int32_t iExtra2 = -1;
  int32_t iExtra3 = -1;
  // Place of the tier and star in one running order.
  int32_t iOrder = -1;
  std::map<int32_t, int32_t> mapPairs;
};

// An item of a reward list: the item and its count, with the reward's kind and value that the
// tier reward table gives beside them (kind, item, value, count).
using FighterDuanEntry = FightDuanEntry;

struct FightRewardItem {
  int32_t iItemID = 0;
  int32_t iItemNum = 0;
  int32_t iKind = 0;
  int32_t iValue = 0;
};

struct FightDuanRewardEntry {
  int32_t iValue = 0;
  std::string strText;
  std::vector<FightRewardItem> vecRewards;
};

struct FightDisplayEntry {
  std::string strText[6];
  int32_t iValue = 0;
  float fFactor = 1.0f;
};

struct FightStrategyEntry {
  int32_t iStrategyID = 0;
  std::string strText[5];
  bool bFlag = false;
};

// The tier history as a successful fetch gives it.
struct FightDuanRecord {
  static constexpr int kMaxRecords = 32;

  int32_t iResult = 0;
  int8_t chCount = 0;
  int32_t aiRecords[kMaxRecords][6] = {};
};

class LMCompetitiveData {
public:
  using SkillMap = std::map<int32_t, CompetitiveSkillMsg>;
  static constexpr int kSeatCount = 3;

  LMCompetitiveData();
  virtual ~LMCompetitiveData() = default;
  LMCompetitiveData(const LMCompetitiveData&) = delete;
  LMCompetitiveData& operator=(const LMCompetitiveData&) = delete;

  // Power, relive prices, the game's points and result and the fight information back to
  // start; tables, tier and trusteeship delays stay.
  void clearData();
  // A new game: the seats' skills, the running points and the current skill go.
  void resetSeatSkills();
  // Points of types 30 and 31 count as type 6.
  void sumGameingCardPoint(int32_t type, int32_t points);
  int32_t getGameingCardPoint(int32_t type) const;

  // Keeps a skill use of a seat (view chair 0..2) and makes it the current skill.
  void setSkill(int8_t viewChair, const CompetitiveSkillMsg& record);
  const CompetitiveSkillMsg& getCurSkill() const;
  Skill_competitive getStSkill(int8_t viewChair, int32_t skillId) const;
  Skill_competitive getCurStSkill() const { return getStSkill(m_cCurSkillChair, m_iCurSkillID); }
  int8_t getCurSkillChair() const { return m_cCurSkillChair; }
  int32_t getCurSkillID() const { return m_iCurSkillID; }
  // The seat's skills; a shared empty map for a view chair outside 0..2.
  const SkillMap& getPlayerSkillInfos(int8_t viewChair) const;
  // The seat's first skill (by id) of that kind (id / 10000); the shared all-zero record when none.
  const CompetitiveSkillMsg& getSeatSkillByKind(int8_t viewChair, int32_t kind) const;

  const FightDuanEntry& findFightDuanEntry(int32_t tierId, int32_t star) const;
  // The icon path of a tier: text 4 of the display entry of its group (tier id / 10); "" when
  // the group has no entry.
  std::string getSkillString4(int32_t tierId) const { return getFightDisplayString4(tierId); }
  std::string getFightDuanIconPath(int32_t fightDuanId) const { return getFightDisplayString4(fightDuanId); }
  // The display text of a tier entry (its name); "" when no entry matches.
  std::string getSkillEntryString(int32_t fightDuanId, int32_t star) const {
    return getFightDuanName(fightDuanId, star);
  }
  const FightDuanEntry& getCurFightDuanEntry() const { return findFightDuanEntry(m_iCurFightDuanID, m_iCurFightStar); }
  // The current tier's entry, whose score points the result board's progress bar marks.
  const FightDuanEntry& getCurSkillEntry() const { return getCurFightDuanEntry(); }
  std::string getFightDuanName(int32_t tierId, int32_t star) const;
  int32_t getFightDuanOrder(int32_t tierId, int32_t star) const;
  // The tier and star B ends up at when it inherits from A by the display factor of A.
  void inheritFightDuan(int32_t tierA, int32_t starA, int32_t& tierB, int32_t& starB) const;
  // The tier another player's tier is shown as beside the own one: the own tier inherits the
  // other's by the own display factor; unchanged when no tier matches.
  void adjustShownFightDuan(int32_t selfId, int32_t selfExtra, int32_t& otherId, int32_t& otherExtra) const {
    inheritFightDuan(selfId, selfExtra, otherId, otherExtra);
  }
  // The current tier, mirrored into the tier, star and star score the table UI reads.
  void setCurFightDuan(const FightDuanInfo_Competitive& info) {
    m_stFightDuanInfo = info;
    m_iCurFightDuanID = info.iFightDuanID;
    m_iCurFightStar = info.iFightStar;
    m_iFightScore2AddStar = info.iFightScore2AddStar;
  }
  void setFightDuanReward(int32_t key, int32_t value, const std::string& text,
                          const std::vector<FightRewardItem>& rewards);
  const std::vector<FightRewardItem>& getFightDuanRewards(int32_t key) const;
  // Every reward entry keyed by its own value; the first of two equal values stays.
  void collectFightDuanRewards(std::map<int32_t, FightDuanRewardEntry>& out) const;
  void setFightDisplay(int32_t key, const FightDisplayEntry& entry) { m_mapFightDisplay[key] = entry; }
  // Text n of the display entry of the tier (tier id / 10).
  std::string getFightDisplayString(int n, int32_t tierId) const;
  std::string getFightDisplayString0(int32_t tierId) const { return getFightDisplayString(0, tierId); }
  std::string getFightDisplayString1(int32_t tierId) const { return getFightDisplayString(1, tierId); }
  std::string getFightDisplayString2(int32_t tierId) const { return getFightDisplayString(2, tierId); }
  std::string getFightDisplayString3(int32_t tierId) const { return getFightDisplayString(3, tierId); }
  std::string getFightDisplayString4(int32_t tierId) const { return getFightDisplayString(4, tierId); }
  std::string getFightDisplayString5(int32_t tierId) const { return getFightDisplayString(5, tierId); }
  std::string getFightDisplayString4ByKey(int32_t key) const;
  // The tier group's texts by their use: name, icon, base picture, animated base document, small
  // icon.
  std::string getDuanGroupName(int32_t tierId) const { return getFightDisplayString0(tierId); }
  std::string getDuanGroupIcon(int32_t tierId) const { return getFightDisplayString1(tierId); }
  std::string getDuanGroupBase(int32_t tierId) const { return getFightDisplayString2(tierId); }
  std::string getDuanGroupAnimBase(int32_t tierId) const { return getFightDisplayString3(tierId); }
  std::string getDuanGroupSmallIcon(int32_t tierId) const { return getFightDisplayString4(tierId); }
  std::string getDuanGroupSmallIconByGroup(int32_t group) const { return getFightDisplayString4ByKey(group); }
  const FightDuanEntry& findFighterDuanEntry(int32_t tierId, int32_t star) const {
    return findFightDuanEntry(tierId, star);
  }
  std::string getFighterDuanName(int32_t tierId, int32_t star) const { return getFightDuanName(tierId, star); }

  int32_t m_nPower = 0;
  int32_t m_nPowerTimer = 0;
  // Hearts the player holds as items (the item list and item changes in play).
  int32_t m_nHeart = 0;
  int32_t m_nMaxPower = 0;
  int32_t m_nSecondPerPower = 0;
  int32_t m_nTicketPower = 0;
  std::vector<int32_t> m_vecReliveDiamond;
  int32_t m_nHandClickTrustGiveTime = 1000;
  int32_t m_nTimeoutTrustGiveTime = 10000;
  int32_t m_nGameingScore = 0;
  std::map<int32_t, int32_t> m_mapGameingCardPoint;
  int32_t m_nPointChange = 0;
  int32_t m_nSkillPointType = 0;
  int32_t m_nSkillPoint = 0;
  int32_t m_nLastContinueWinPoint = 0;
  std::vector<DropItem_competitve> m_vecDropItemInfo;
  int32_t m_nRoundWinScore = 0;
  int32_t m_nSceneAddition = 0;
  int32_t m_nItemAddition = 0;
  int32_t m_nSkillAddition = 0;
  int32_t m_nOtherAddition = 0;
  FightInfo_Competitive m_stFightInfor;
  // The run's score at which it gains a star (the current tier's iFightScore2AddStar).
  int32_t m_iFightScore2AddStar = 0;
  // Ranked games played in all (the fight detail's iTotalGameCnt): 0 for a new player.
  int32_t m_nTotalGameCnt = 0;
  // A new season has begun (the fight detail's or the last fight end's report).
  bool m_bNewFightSeason = false;
  // The tier and its stars the player holds for the new season (0: none yet).
  int32_t m_nSeasonDuanID = 0;
  int32_t m_nSeasonStar = 0;
  // The streak bonus by streak length from 1, in hundredths of a percent ("WinningScore").
  std::map<int32_t, int32_t> m_mapWinningScore;
  // The player's current rank tier.
  int32_t m_iFightDuanValue = 0;
  int32_t m_iCurFightDuanID = 0;
  int32_t m_iCurFightStar = 0;
  int32_t m_iFightDuanValue2 = 0;
  int32_t m_iFightDuanValue3 = 0;
  int32_t m_nValue1 = 0;
  int32_t m_nValue2 = 0;
  Skill_competitive m_stSkill;
  int8_t m_cCurSkillChair = -1;
  int32_t m_iCurSkillID = 0;
  SkillMap m_mapSeatSkills[kSeatCount];
  bool m_bTriggerReverseSkill = false;
  CompetitiveSkillMsg m_stSkillMsg;
  CompetitiveSkillMsg m_stSkillMsg2;
  bool m_bCompetitiveAutoSit = false;
  bool m_bFightCountAutoAdd = false;
  FightDuanRecord m_stFightDuanRecord;
  std::map<int32_t, int32_t> m_mapValues;
  std::vector<FightDuanEntry> m_vecFightDuan;
  FightDuanEntry m_stDefaultFightDuan;
  // Written by the competitive behaviour from the fight service's replies: the server time at
  // which the running round ends, the current tier, the tier before the last fight's end, last
  // season's tier, last season's rewards (four integers each) and the last end's star changes.
  int64_t m_n64RoundEndTime = 0;
  FightDuanInfo_Competitive m_stFightDuanInfo;
  FightDuanInfo_Competitive m_stBeforeEndFightDuanInfo;
  FightDuanInfo_Competitive m_stLastFightDuanInfo;
  std::vector<std::array<int32_t, 4>> m_vecFightSeasonReward;
  std::vector<FightStarChange_Competitive> m_vecFightStarChange;
  std::vector<FightStrategyEntry> m_vecFightStrategy;
  std::map<int32_t, FightDuanRewardEntry> m_mapFightDuanReward;
  std::vector<FightRewardItem> m_vecDefaultReward;
  std::map<int32_t, FightDisplayEntry> m_mapFightDisplay;

private:
  static bool ValidChair(int8_t viewChair) { return viewChair >= 0 && viewChair < kSeatCount; }
};

// Competitive play: points, seat skills, the tier table and its rewards and display texts.
#include "Data/Sub/CompetitiveData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sdk/Log/LMLog.h"

namespace {

// Point types that count as type 6.
constexpr int32_t kMergedPointType = 6;
// The longest skill text handed to the UI.
constexpr size_t kMaxSkillText = 127;
// A shift of an order by this much or more leaves the range of the orders, whatever it starts at.
constexpr float kBeyondEveryOrder = 4294967296.0f;

// Holds the state of competitive play and answers lookups in it, by seat for skills and by tier
// for names, orders, rewards and display texts. A skill use enters through setSkill, which files
// it under its seat and marks it current; the getters then read it by the current chair and id or
// by explicit ones. Lookups that miss give a shared zero record, an empty container or a default
// row instead of failing, so callers tell a miss by the content. Several getters return references
// into the stored containers, which a later write or reset can change or end.
const CompetitiveSkillMsg& ZeroSkill() {
  static const CompetitiveSkillMsg zero{};
  return zero;
}

const LMCompetitiveData::SkillMap& EmptySkills() {
  static const LMCompetitiveData::SkillMap empty;
  return empty;
}

}  // namespace

// The member defaults are already in place when the body runs, so the assignment works on a
// complete object and the value slots past the count stay 0.
Skill_competitive::Skill_competitive(const Skill_competitive& other) { *this = other; }

Skill_competitive& Skill_competitive::operator=(const Skill_competitive& other) {
  if (this == &other) return *this;
  chViewChair = other.chViewChair;
  iSkillID = other.iSkillID;
  iValueCount = other.iValueCount;
  // Bounds the copy to the array whatever the count says: a negative count copies nothing, 12
  // copies eight. Slots past the count keep what this object held before.
  const int count = std::clamp(other.iValueCount, 0, kMaxValues);
  std::copy(other.Value, other.Value + count, Value);
  strSkillDesc = other.strSkillDesc;
  return *this;
}

LMCompetitiveData::LMCompetitiveData() = default;

// The fight information ends up 0 throughout, unlike a fresh one, where most fields are -1. The
// seats' skills and the current skill are left alone; resetSeatSkills drops those.
void LMCompetitiveData::clearData() {
  m_nPower = m_nPowerTimer = m_nMaxPower = m_nSecondPerPower = m_nTicketPower = 0;
  m_vecReliveDiamond.clear();
  m_nGameingScore = 0;
  m_mapGameingCardPoint.clear();
  m_nSkillPointType = m_nSkillPoint = 0;
  m_nLastContinueWinPoint = 0;
  m_vecDropItemInfo.clear();
  m_nRoundWinScore = m_nSceneAddition = m_nItemAddition = m_nSkillAddition = m_nOtherAddition = 0;
  // All zero, as the clear of the original record leaves it.
  std::memset(static_cast<void*>(&m_stFightInfor), 0, sizeof(m_stFightInfor));
  m_bTriggerReverseSkill = false;
  m_bCompetitiveAutoSit = false;
  m_bFightCountAutoAdd = false;
}

void LMCompetitiveData::resetSeatSkills() {
  m_nGameingScore = 0;
  m_mapGameingCardPoint.clear();
  m_nPointChange = 0;
  m_nSkillPointType = m_nSkillPoint = 0;
  m_nRoundWinScore = m_nSceneAddition = m_nItemAddition = m_nSkillAddition = m_nOtherAddition = 0;
  // With chair -1 getCurSkill returns the zero record until the next setSkill.
  m_cCurSkillChair = -1;
  m_iCurSkillID = 0;
  for (SkillMap& seat : m_mapSeatSkills) seat.clear();
  m_bTriggerReverseSkill = false;
  m_stSkillMsg.chChair = -1;
  m_stSkillMsg.iSkillID = 0;
  // A zero count and text length are enough to empty the message; the old values and text bytes
  // stay in its arrays, so read them only up to these two numbers.
  m_stSkillMsg.iValueCount = 0;
  m_stSkillMsg.nSkillDescLen = 0;
  m_bFightCountAutoAdd = false;
}

void LMCompetitiveData::sumGameingCardPoint(int32_t type, int32_t points) {
  if (type == 30 || type == 31) type = kMergedPointType;
  // The server's points are added as its 32-bit counters add them: a sum past the range wraps
  // instead of overflowing.
  int32_t& sum = m_mapGameingCardPoint[type];
  // Unsigned addition is defined to wrap where signed overflow is not: 2147483647 plus 1 gives
  // -2147483648. A type without points so far starts from 0.
  sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(points));
}

int32_t LMCompetitiveData::getGameingCardPoint(int32_t type) const {
  auto it = m_mapGameingCardPoint.find(type);
  return it == m_mapGameingCardPoint.end() ? 0 : it->second;
}

void LMCompetitiveData::setSkill(int8_t viewChair, const CompetitiveSkillMsg& record) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[%s]: cViewChair=%d, iSkillID=%d", "LMCompetitiveData::setSkill", viewChair,
         record.iSkillID);
  // The cast turns negative chairs into large numbers, -1 into 255, so one comparison rejects both
  // ends. A rejected record leaves the current skill as it was.
  if (static_cast<uint8_t>(viewChair) > 2) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[setSkill] view chair error, cViewChair=%d", viewChair);
    return;
  }
  m_iCurSkillID = record.iSkillID;
  m_cCurSkillChair = viewChair;
  SkillMap& seat = m_mapSeatSkills[static_cast<size_t>(viewChair)];
  // emplace keeps an existing record, so without the erase a second use of the same skill would
  // still show its first values. References to the old record end here.
  seat.erase(record.iSkillID);
  seat.emplace(record.iSkillID, record);
}

const CompetitiveSkillMsg& LMCompetitiveData::getCurSkill() const {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[getCurSkill]: m_cCurSkillChair=%d", m_cCurSkillChair);
  if (!ValidChair(m_cCurSkillChair)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[getCurSkill]: skill chair invalid! m_cCurSkillChair=%d", m_cCurSkillChair);
    return ZeroSkill();
  }
  const SkillMap& seat = m_mapSeatSkills[static_cast<size_t>(m_cCurSkillChair)];
  auto it = seat.find(m_iCurSkillID);
  return it == seat.end() ? ZeroSkill() : it->second;
}

Skill_competitive LMCompetitiveData::getStSkill(int8_t viewChair, int32_t skillId) const {
  Skill_competitive skill;
  skill.chViewChair = viewChair;
  skill.iSkillID = skillId;
  const CompetitiveSkillMsg* record = &ZeroSkill();
  if (ValidChair(viewChair)) {
    const SkillMap& seat = m_mapSeatSkills[static_cast<size_t>(viewChair)];
    auto it = seat.find(skillId);
    if (it != seat.end()) record = &it->second;
  }
  // Replaces the id asked for with the stored one, so a miss returns id 0 while the chair stays as
  // requested.
  skill.iSkillID = record->iSkillID;
  // A count beyond the eight values would let a reader run past them.
  skill.iValueCount = std::clamp(record->iValueCount, 0, Skill_competitive::kMaxValues);
  std::copy(record->aiValue, record->aiValue + skill.iValueCount, skill.Value);
  // Limits the stated length to the buffer and then to the UI's maximum: 200 becomes 128, then
  // 127, and a negative length gives an empty text.
  const size_t length = std::min<size_t>(
      static_cast<size_t>(std::clamp<int>(record->nSkillDescLen, 0, CompetitiveSkillMsg::kMaxDesc)), kMaxSkillText);
  const char* text = record->szSkillDesc;
  // Stops at the first zero byte or at the length, so the text needs no terminator.
  skill.strSkillDesc.assign(text, std::find(text, text + length, '\0'));
  return skill;
}

const LMCompetitiveData::SkillMap& LMCompetitiveData::getPlayerSkillInfos(int8_t viewChair) const {
  if (!ValidChair(viewChair)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[getPlayerSkillInfos]: view chair error, cViewChair=%d", viewChair);
    return EmptySkills();
  }
  return m_mapSeatSkills[static_cast<size_t>(viewChair)];
}

const CompetitiveSkillMsg& LMCompetitiveData::getSeatSkillByKind(int8_t viewChair, int32_t kind) const {
  if (!ValidChair(viewChair)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[getSeatSkillByKind]: view chair error, cViewChair=%d", viewChair);
    return ZeroSkill();
  }
  for (const auto& [skillId, record] : m_mapSeatSkills[static_cast<size_t>(viewChair)]) {
    // Integer division drops the last four digits: id 30005 is of kind 3.
    if (skillId / 10000 == kind) return record;
  }
  return ZeroSkill();
}

const FightDuanEntry& LMCompetitiveData::findFightDuanEntry(int32_t tierId, int32_t star) const {
  for (const FightDuanEntry& entry : m_vecFightDuan) {
    if (entry.iFightDuanID == tierId && entry.iFightStar == star) return entry;
  }
  return m_stDefaultFightDuan;
}

std::string LMCompetitiveData::getFightDuanName(int32_t tierId, int32_t star) const {
  const FightDuanEntry& entry = findFightDuanEntry(tierId, star);
  // A miss is recognised by the address of the default row, not by its fields, so a table row with
  // the same content would still count as found.
  return &entry == &m_stDefaultFightDuan ? std::string() : entry.strName;
}

int32_t LMCompetitiveData::getFightDuanOrder(int32_t tierId, int32_t star) const {
  const FightDuanEntry& entry = findFightDuanEntry(tierId, star);
  // A miss counts as order 0, not as the -1 the default row starts with.
  return &entry == &m_stDefaultFightDuan ? 0 : entry.iOrder;
}

void LMCompetitiveData::inheritFightDuan(int32_t tierA, int32_t starA, int32_t& tierB, int32_t& starB) const {
  const int32_t a = getFightDuanOrder(tierA, starA);
  const int32_t b = getFightDuanOrder(tierB, starB);
  auto display = m_mapFightDisplay.find(tierA / 10);
  const float factor = display == m_mapFightDisplay.end() ? 1.0f : display->second.fFactor;
  // The subtraction is done in 64 bits because the difference of two 32-bit orders can exceed 32
  // bits.
  const float product = static_cast<float>(int64_t{b} - a) * factor;
  // A factor of the display table that is no number, or so large that the target lies beyond
  // every order a row can hold, leads to no row.
  if (!(std::fabs(product) < kBeyondEveryOrder)) return;
  // The cast drops the fraction toward zero: orders 10 and 15 with factor 0.5 give 2.5, so the
  // target is 12.
  const int64_t target = int64_t{a} + static_cast<int64_t>(product);
  for (const FightDuanEntry& entry : m_vecFightDuan) {
    // The loop runs to the end, so among rows sharing the target order the last one wins.
    if (entry.iOrder != target) continue;
    tierB = entry.iFightDuanID;
    starB = entry.iFightStar;
  }
}

void LMCompetitiveData::setFightDuanReward(int32_t key, int32_t value, const std::string& text,
                                           const std::vector<FightRewardItem>& rewards) {
  FightDuanRewardEntry& entry = m_mapFightDuanReward[key];
  entry.iValue = value;
  entry.strText = text;
  entry.vecRewards = rewards;
}

const std::vector<FightRewardItem>& LMCompetitiveData::getFightDuanRewards(int32_t key) const {
  auto it = m_mapFightDuanReward.find(key);
  return it == m_mapFightDuanReward.end() ? m_vecDefaultReward : it->second.vecRewards;
}

void LMCompetitiveData::collectFightDuanRewards(std::map<int32_t, FightDuanRewardEntry>& out) const {
  out.clear();
  // Entries are visited by ascending key and emplace skips a value already present, so of two
  // equal values the one with the lower key stays.
  for (const auto& [key, entry] : m_mapFightDuanReward) out.emplace(entry.iValue, entry);
}

std::string LMCompetitiveData::getFightDisplayString(int n, int32_t tierId) const {
  if (n < 0 || n >= 6) return std::string();
  // Tiers share a display entry per group of ten: tiers 20 to 29 all read entry 2.
  auto it = m_mapFightDisplay.find(tierId / 10);
  return it == m_mapFightDisplay.end() ? std::string() : it->second.strText[n];
}

std::string LMCompetitiveData::getFightDisplayString4ByKey(int32_t key) const {
  auto it = m_mapFightDisplay.find(key);
  return it == m_mapFightDisplay.end() ? std::string() : it->second.strText[4];
}

// A skill used at the table in competitive play, as the skill notification carries it: the
// seat, the skill with its values, the description and the skill's extra data. The table's
// skill behaviour copies the notification into it, because the data store sits below the
// protocol layer and cannot see the message classes.
#pragma once

#include <cstdint>

struct CompetitiveSkillExtraItem {
  static constexpr int kMaxData = 64;

  int32_t iValue1 = 0;
  uint8_t bValue2 = 0;
  int32_t iValue3 = 0;
  int16_t nDataLen = 0;
  char szData[kMaxData] = {};
};

struct CompetitiveSkillExtraInfo {
  static constexpr int kMaxItems = 8;

  int32_t iValue1 = 0;
  int16_t nItemNum = 0;
  CompetitiveSkillExtraItem astItems[kMaxItems];
  int32_t iValue2 = 0;
  int32_t iValue3 = 0;
};

struct CompetitiveSkillMsg {
  static constexpr int kMaxValues = 8;
  static constexpr int kMaxDesc = 128;
  // Extra-data selectors: one byte, or the extra record.
  static constexpr int32_t kExtraByte = 0;
  static constexpr int32_t kExtraInfo = 1;

  // Server chair of the player who used the skill.
  int8_t chChair = 0;
  int32_t iSkillID = 0;
  int32_t iValueCount = 0;
  int32_t aiValue[kMaxValues] = {};
  int16_t nSkillDescLen = 0;
  char szSkillDesc[kMaxDesc] = {};
  int32_t iExtraType = kExtraByte;
  uint8_t bExtraValue = 0;
  CompetitiveSkillExtraInfo stExtraInfo;
};

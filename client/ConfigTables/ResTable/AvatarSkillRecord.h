// The record of the avatar-skill table (RES_TABLE_AVATAR_SKILL, "AvatarSkillCfg.bin"), one per
// skill, found by the skill id as a 4-byte key:
//   LMConfigMgr::GetInstance()->GetRecord<AvatarSkillRecord>(RES_TABLE_AVATAR_SKILL, skillId, 4)
// A missing skill gives the zero-filled record (skill id 0). The texts are offsets into the
// table's own text store (LMConfigMgr::GetRecordByIndex with the table's id).
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct AvatarSkillRecord {
  int32_t iMinClientVersion;
  int32_t iSkillID;
  int32_t iCost;
  int32_t iCostType;      // 1 beans, 2 diamonds
  int32_t iDiscountRate;  // in ten-thousandths; below 10000 the price is discounted
  int32_t iDiscountStart;
  int32_t iDiscountEnd;  // the sale's first and last second
  int32_t iName;         // texts
  int32_t iIconName;
  int32_t iDescription;
};
#pragma pack(pop)

static_assert(sizeof(AvatarSkillRecord) == 40, "the table's records are byte-packed");

// After the fixed fields: the count of the skill's values, then that many 32-bit values (one
// per level: the show-cards multiples of the share skill), as far as the table's record size
// reaches.
constexpr int kAvatarSkillValueCountOffset = 40;

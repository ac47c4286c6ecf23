// Writes the avatar-skill table (RES_TABLE_AVATAR_SKILL) for tests in the record layout the
// client reads (ConfigTables/ResTable/AvatarSkillRecord.h): leading word, skill id, price, money
// kind, discount rate and period, the texts of the name, icon and description, then the count
// of values and the values.
//   lmtest::AvatarSkillRow bombs;
//   bombs.id = 50010001;
//   bombs.description = "doubles the bombs";
//   dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName,
//             lmtest::AvatarSkillTable({bombs}));
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/KelpTableWriter.h"

namespace lmtest {

struct AvatarSkillRow {
  int32_t id = 0;
  int32_t cost = 0;
  int32_t costType = 1;
  int32_t discountRate = 10000;
  int32_t discountStart = 0;
  int32_t discountEnd = 0;
  std::string name;
  std::string icon;
  std::string description;
  std::vector<int32_t> values;
};

// One record per row; the default record size leaves room for five values.
inline std::string AvatarSkillTable(const std::vector<AvatarSkillRow>& rows, int unit = 64) {
  KelpTableWriter table(unit, static_cast<int>(rows.size()));
  // An empty text is stored as the offset -1.
  auto text = [&table](const std::string& value) { return value.empty() ? -1 : table.addString(value); };
  for (const AvatarSkillRow& row : rows) {
    RecordBytes record;
    record.i32(0).i32(row.id).i32(row.cost).i32(row.costType).i32(row.discountRate);
    record.i32(row.discountStart).i32(row.discountEnd);
    record.i32(text(row.name)).i32(text(row.icon)).i32(text(row.description));
    record.i32(static_cast<int64_t>(row.values.size()));
    for (int32_t value : row.values) record.i32(value);
    table.addRecord(record);
  }
  return table.build();
}

// Two skills as the screens show them: "Bombs" (50010001, beans) and "Bottom" (50020002,
// diamonds, two values), each with its icon and description.
inline std::vector<AvatarSkillRow> TwoAvatarSkills() {
  AvatarSkillRow bombs;
  bombs.id = 50010001;
  bombs.cost = 3000;
  bombs.name = "Bombs";
  bombs.icon = "skill_bombs";
  bombs.description = "doubles the bombs";
  AvatarSkillRow bottom = bombs;
  bottom.id = 50020002;
  bottom.costType = 2;
  bottom.name = "Bottom";
  bottom.icon = "skill_bottom";
  bottom.description = "sees the bottom";
  bottom.values = {3, 4};
  return {bombs, bottom};
}

}  // namespace lmtest

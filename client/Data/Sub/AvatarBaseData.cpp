// Avatar configuration and the level table's look-ups.
#include "Data/Sub/AvatarBaseData.h"
#include "Data/DataContext.h"

#include <algorithm>

// Answers questions about avatars from two tables: the configuration map by avatar id, and the
// level table by a text key of avatar id and level. The getters share findAvatarConfig() and fall
// back to a default for an unknown id. The level functions step from level to level through
// getAvatarLevelConfig() and stop at the first absent row, so rows behind a gap in the levels are
// not reached.
LMAvatarBaseData* LMAvatarBaseData::GetInstancePtr() { return DataSlot<LMAvatarBaseData>::Get(); }

const stAvatarConfigItem* LMAvatarBaseData::findAvatarConfig(int32_t id) const {
  auto it = m_mapAvatarConfig.find(id);
  return it == m_mapAvatarConfig.end() ? nullptr : &it->second;
}

char LMAvatarBaseData::getAvartarSex(int32_t id) const {
  const stAvatarConfigItem* avatar = findAvatarConfig(id);
  return avatar ? avatar->cAvatarSex : kDefaultSex;
}

int32_t LMAvatarBaseData::getAvatarMaxLevel(int32_t id) const {
  const stAvatarConfigItem* avatar = findAvatarConfig(id);
  return avatar ? avatar->nAvatarMaxlevel : 0;
}

std::string LMAvatarBaseData::getAvartarName(int32_t id) const {
  const stAvatarConfigItem* avatar = findAvatarConfig(id);
  return avatar ? avatar->strAvatarName : std::string();
}

std::string LMAvatarBaseData::getAvatarDesc(int32_t id) const {
  const stAvatarConfigItem* avatar = findAvatarConfig(id);
  return avatar ? avatar->strAvatarDesc : std::string();
}

std::string LMAvatarBaseData::getFileName(int32_t id) const {
  const stAvatarConfigItem* avatar = findAvatarConfig(id);
  return avatar ? avatar->strFileName : std::string();
}

bool LMAvatarBaseData::IsEffectiveAvatar(int32_t id) const { return findAvatarConfig(id) != nullptr; }

std::map<std::string, stAvatarLevelConfig>& getConfigMap() {
  // Allocated once and not deleted, so references to the table stay valid even while static
  // objects are destroyed at exit.
  static auto* levels = new std::map<std::string, stAvatarLevelConfig>();
  return *levels;
}

std::string avatarLevelKey(int32_t avatarId, int32_t level) {
  return std::to_string(avatarId) + "_" + std::to_string(level);
}

const stAvatarLevelConfig* getAvatarLevelConfig(int32_t avatarId, int32_t level) {
  const auto& levels = getConfigMap();
  // Rows are fetched by key rather than by iterating, since the map sorts its keys as text: "3_10"
  // comes before "3_2".
  auto it = levels.find(avatarLevelKey(avatarId, level));
  return it == levels.end() ? nullptr : &it->second;
}

int32_t calcLevelByExp(int32_t avatarId, uint32_t exp, int32_t startLevel) {
  int32_t level = startLevel == 0 ? 1 : startLevel;
  // The table has a row per level, so the walk ends at its last row.
  for (const stAvatarLevelConfig* row = getAvatarLevelConfig(avatarId, level); row;
       row = getAvatarLevelConfig(avatarId, level)) {
    // Experience equal to the row's value passes the level. With 100 for level 1 and 300 for level
    // 2, 150 passes level 1 and stops at 2, while 300 goes on to 3. The result is not below the
    // start level unless the cap below lowers it.
    if (exp < static_cast<uint32_t>(row->nExp)) break;
    ++level;
  }
  const stAvatarConfigItem* avatar = LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(avatarId);
  // Passing the last row leaves `level` one above it; the cap brings that back when the configured
  // highest level is the last row's.
  return avatar ? std::min(level, avatar->nAvatarMaxlevel) : level;
}

int32_t getSkillUnlockLevel(int32_t avatarId, int32_t startLevel, int32_t skillId) {
  // Zero is refused first, because unused skill fields default to 0 and would match.
  if (skillId == 0) return 0;
  std::vector<const stAvatarLevelConfig*> rows;
  for (int32_t level = startLevel == 0 ? 1 : startLevel;; ++level) {
    const stAvatarLevelConfig* row = getAvatarLevelConfig(avatarId, level);
    if (!row) break;
    if (row->nSkillID1 == skillId || row->nSkillID2 == skillId || row->nSkillID3 == skillId) rows.push_back(row);
  }
  if (rows.empty()) return 0;
  // The lowest experience decides, not the lowest level; on a tie min_element keeps the earlier
  // row, which is the lower level.
  const auto first = std::min_element(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
    return static_cast<uint32_t>(a->nExp) < static_cast<uint32_t>(b->nExp);
  });
  return (*first)->nLevel;
}

void getLevelAttributes(int32_t avatarId, int32_t level, std::vector<int32_t>& out) {
  out.clear();
  const stAvatarLevelConfig* row = getAvatarLevelConfig(avatarId, level);
  if (!row) return;
  // The order of this array is the order of the output. There is no kind 7, so a kind cannot be
  // used as an index here.
  const std::pair<int32_t, int32_t> kinds[] = {{1, row->nAttribute1}, {3, row->nAttribute3}, {2, row->nAttribute2},
                                               {4, row->nAttribute4}, {5, row->nAttribute5}, {6, row->nAttribute6},
                                               {8, row->nAttribute8}};
  for (const auto& [kind, flag] : kinds) {
    if (flag != 0) out.push_back(kind);
  }
}

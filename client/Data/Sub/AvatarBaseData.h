// The avatars (playable roles) as configured: resource, name, sex, highest level and action
// timings of each, and the level table that says what each level of each avatar costs and brings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct stAvatarConfigItem {
  static constexpr int kActionCount = 37;

  int32_t nAvatarID = 0;
  std::string strFileName;
  std::string strAvatarName;
  std::string strAvatarDesc;
  char cAvatarSex = 0;
  int32_t nAvatarMaxlevel = 0;
  int32_t nConfigActionTime[kActionCount] = {};
  std::string nConfigActionName[kActionCount];
};

class LMAvatarBaseData {
public:
  // Sex letter of an avatar nobody configured ('M').
  static constexpr char kDefaultSex = 77;

  static LMAvatarBaseData* GetInstancePtr();

  char getAvartarSex(int32_t id) const;
  int32_t getAvatarMaxLevel(int32_t id) const;
  std::string getAvartarName(int32_t id) const;
  std::string getAvatarDesc(int32_t id) const;
  std::string getFileName(int32_t id) const;
  bool IsEffectiveAvatar(int32_t id) const;
  // Null when the avatar is not configured.
  const stAvatarConfigItem* findAvatarConfig(int32_t id) const;
  void setResourcePath(const std::string& path) { m_strResourcePath = path; }

  std::map<int32_t, stAvatarConfigItem> m_mapAvatarConfig;
  std::string m_strResourcePath;
};

// One row of the avatar level table.
struct stAvatarLevelConfig {
  int32_t nAvatarID = 0;
  int32_t nLevel = 0;
  // The experience at which this level is passed.
  int32_t nExp = 0;
  int32_t nLevelParam = 0;
  int32_t nSkillID1 = 0;
  int32_t nSkillID2 = 0;
  int32_t nSkillID3 = 0;
  // Whether the level raises the attributes of kind 1, 2, 3, 4, 5, 6 and 8.
  int32_t nAttribute1 = 0;
  int32_t nAttribute2 = 0;
  int32_t nAttribute3 = 0;
  int32_t nAttribute4 = 0;
  int32_t nAttribute5 = 0;
  int32_t nAttribute6 = 0;
  int32_t nAttribute8 = 0;
};

// The level table by key "<avatar id>_<level>", filled by its parser.
std::map<std::string, stAvatarLevelConfig>& getConfigMap();
// The key of a row: "3_12" for level 12 of avatar 3.
std::string avatarLevelKey(int32_t avatarId, int32_t level);
// Null when the row is absent.
const stAvatarLevelConfig* getAvatarLevelConfig(int32_t avatarId, int32_t level);
// The level reached with that experience, from the start level (0: 1) on, capped at the
// avatar's highest level when the avatar is configured.
int32_t calcLevelByExp(int32_t avatarId, uint32_t exp, int32_t startLevel);
// The level (from the start level on) that brings the skill first by experience; 0 when none.
int32_t getSkillUnlockLevel(int32_t avatarId, int32_t startLevel, int32_t skillId);
// The attribute kinds the level raises, in the order 1, 3, 2, 4, 5, 6, 8.
void getLevelAttributes(int32_t avatarId, int32_t level, std::vector<int32_t>& out);

// The avatar tables of the configuration unit: the avatar records (record table 13 in
// "bincfg") and the avatar level-up text table; each replaces what it owns, and a table that
// cannot be read keeps what was loaded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ConfigTables/Config/Config2D.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/RecordTable.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/ConfigRecordFields.h"
#include "framework/DirUtil.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr const char* kAvatarTag = "GAME";
// Offsets of an avatar record: sex flag, highest level, the texts of file, name and
// description, the action count and the first action text.
constexpr int kSexOffset = 8;
constexpr int kMaxLevelOffset = 12;
constexpr int kFileOffset = 20;
constexpr int kNameOffset = 24;
constexpr int kDescOffset = 28;
constexpr int kActionCountOffset = 32;
constexpr int kFirstActionOffset = 36;
// Cells of a level-up row read (cell 0 is the row's name).
constexpr size_t kLevelupCells = 15;

stAvatarConfigItem AvatarFromRecord(const IRecordTable& table, const char* record, int recordSize) {
  stAvatarConfigItem item;
  item.nAvatarID = RecordInt32(record, 4);
  item.strFileName = RecordText(table, record, kFileOffset);
  item.strAvatarName = RecordText(table, record, kNameOffset);
  item.strAvatarDesc = RecordText(table, record, kDescOffset);
  item.cAvatarSex = RecordInt32(record, kSexOffset) != 0 ? 'F' : 'M';
  item.nAvatarMaxlevel = RecordInt32(record, kMaxLevelOffset);
  const int32_t count = RecordInt32(record, kActionCountOffset);
  for (int32_t j = 0; j < count && j < stAvatarConfigItem::kActionCount; ++j) {
    const int offset = kFirstActionOffset + 4 * j;
    // Action texts beyond the record's end are not read.
    if (offset + 4 > recordSize) break;
    const std::string action = RecordText(table, record, offset);
    const size_t cut = action.find('_');
    item.nConfigActionName[j] = action.substr(0, cut);
    item.nConfigActionTime[j] = cut == std::string::npos ? 0 : ClampedAtoi(action.substr(cut + 1));
  }
  return item;
}

// A level-up cell as strtoul reads it in base 10, kept in 32 bits; a missing cell is 0.
uint32_t LevelupCell(const std::vector<std::string>& row, size_t cell) {
  if (cell >= row.size()) return 0;
  return static_cast<uint32_t>(std::strtoul(row[cell].c_str(), nullptr, 10));
}

stAvatarLevelConfig LevelFromRow(const std::vector<std::string>& row) {
  const auto cell = [&row](size_t n) { return static_cast<int32_t>(LevelupCell(row, n)); };
  stAvatarLevelConfig level;
  level.nAvatarID = cell(1);
  level.nLevel = cell(2);
  level.nExp = cell(3);
  level.nLevelParam = static_cast<uint8_t>(LevelupCell(row, 4));
  level.nSkillID1 = cell(5);
  level.nSkillID2 = cell(6);
  level.nSkillID3 = cell(7);
  level.nAttribute1 = cell(8);
  // Cells 9 and 10 are stored swapped.
  level.nAttribute2 = cell(10);
  level.nAttribute3 = cell(9);
  level.nAttribute4 = cell(11);
  level.nAttribute5 = cell(12);
  level.nAttribute6 = cell(13);
  level.nAttribute8 = cell(kLevelupCells - 1);
  return level;
}

}  // namespace

void CBehaviorConfigFile::addAvatarTableParsers() {
  m_mapTransformCfgFunc[601] = &CBehaviorConfigFile::readAvatarLevelup;
  m_mapTransformCfgFunc[744] = &CBehaviorConfigFile::parseAvatarConfig;
}

void CBehaviorConfigFile::parseAvatarConfig(int32_t nArg) {
  (void)nArg;
  LMConfigMgr* records = LMConfigMgr::GetInstance();
  LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
  if (records == nullptr || avatars == nullptr) return;
  std::vector<const char*> rows;
  records->GetRecordsOfTable(RES_TABLE_AVATAR, rows);
  const IRecordTable* table = records->GetTable(RES_TABLE_AVATAR);
  const int size = records->GetRecordSize(RES_TABLE_AVATAR);
  if (table == nullptr || size < kFirstActionOffset) {
    LM_LOG(NOVA::LOG_ERROR, kAvatarTag, "%s avatar table not read (record size %d)",
           "NLogic::CBehaviorConfigFile::parseAvatarConfig", size);
    return;
  }
  avatars->m_mapAvatarConfig.clear();
  for (const char* row : rows) {
    stAvatarConfigItem item = AvatarFromRecord(*table, row, size);
    avatars->m_mapAvatarConfig[item.nAvatarID] = std::move(item);
  }
}

void CBehaviorConfigFile::readAvatarLevelup(int32_t nArg) {
  (void)nArg;
  const std::string online = DirUtil::getResourceDir() + "Config/Avatar_levelup_OL";
  const std::string path = DirUtil::isPathExist(online) ? online : DirUtil::getResourceDir() + "Config/Avatar_levelup";
  Config2D table;
  if (!table.load(path)) {
    // The loaded levels stay: an unreadable copy would otherwise leave every avatar at level 1.
    LM_LOG(NOVA::LOG_EVENT, kAvatarTag, "AvatarLevelup::readAvatarLevelup there is no Avatar_levelup config");
    return;
  }
  std::map<std::string, stAvatarLevelConfig>& levels = getConfigMap();
  levels.clear();
  for (unsigned i = 0; i < table.rowCount(); ++i) {
    const stAvatarLevelConfig level = LevelFromRow(table.getRowByIndex(i));
    // The first row of a key counts.
    levels.emplace(avatarLevelKey(level.nAvatarID, level.nLevel), level);
  }
}

}  // namespace NLogic

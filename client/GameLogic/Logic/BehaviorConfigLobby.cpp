// The lobby's selection tables and mission tables: which play modes, sessions and rooms this
// client version offers ("SessionRoomCfgNew"), the mission library ("MissionSysConfig") and
// the mission tabs with their display orders ("MissionSystemTabConfig").
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/ConfigTableCount.h"
#include "GameLogic/Logic/VersionKeyedValue.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Turns three INI tables into the lobby's session data and the mission data. addLobbyTableParsers
// enters the parsers in two handler maps under their numbers. Each parser shown here fetches its
// table and its target store, returns with the old data untouched if either is null, and otherwise
// clears its lists and refills them through the Read helpers. Sessions are built before modes,
// because modes point into the session list. The two mission parsers write different fields of
// DataMission and read none of each other's, so they can run in either order.
constexpr const char* kLobbyTablesTag = "GAME";
constexpr const char* kSessionTable = "SessionRoomCfgNew";
constexpr const char* kMissionTable = "MissionSysConfig";
constexpr const char* kMissionTabTable = "MissionSystemTabConfig";

LMConfigDataBase* FetchLobbyTable(const char* name) {
  return ConfigManager::GetInstance()->GetConfigDataEx(name, CONFIG_FILE_INI, true);
}

// A number as atoi reads it, kept within 32 bits.
int32_t LobbyAtoi(const std::string& text) {
  // strtoll stops at the first character that is no digit, so "12x" gives 12 and "abc" gives 0.
  // The wide value is clamped before the cast: "4294967296" becomes 2147483647 instead of wrapping
  // to 0.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

std::string NumberedSection(const char* format, int32_t number) {
  // Both formats in use fit: "Btn_Session" and ten digits take 21 characters plus the terminator.
  // %02d pads to at least two digits, so 1 gives "Btn_Session01" and 100 gives "Btn_Session100".
  char name[32];
  std::snprintf(name, sizeof(name), format, static_cast<int>(number));
  return name;
}

int32_t VersionKeyedCount(LMConfigDataBase& table, const char* key, const char* entry,
                          const std::string& clientVersion) {
  // The value arrives unsigned. Without the cap, one above INT64_MAX would turn negative in the
  // cast before BoundedTableCount sees it. The caller passes the result to resize as a size_t, so
  // it must not be negative.
  const uint64_t count = getVersionKeyedInt(table, "all", key, clientVersion);
  return BoundedTableCount(count > INT64_MAX ? INT64_MAX : static_cast<int64_t>(count), table, entry, kSessionTable,
                           key);
}

// Fills the button in place and appends its rooms, so it expects a newly made button; a second
// call on the same one would add the rooms again.
void ReadSessionButton(LMConfigDataBase& table, const std::string& section, const std::string& clientVersion,
                       SESSION_BTN_CFG& button) {
  // Without keys every value reads empty: the new button keeps its defaults.
  if (table.getSection(section).empty()) return;
  button.bVisible = table.getIntValue(section, "SessionDisplay", false, 0) != 0;
  button.nRoomPanelIndex = table.getIntValue(section, "RoomPanelIndex", false, 0);
  button.bSelectEffect = table.getIntValue(section, "SelectEffect", false, 0) != 0;
  button.nMatchId = table.getIntValue(section, "MatchId", false, 0);
  button.strBackColor = table.getString(section, "BackColor", false);
  button.strResource = table.getString(section, "Resource", false);
  button.nGameType = table.getIntValue(section, "GameType", false, 0);
  std::vector<std::string> scenes;
  splitToVector(getVersionKeyedString(table, section, "RoomByVer", clientVersion), ",", scenes);
  for (const std::string& scene : scenes) {
    // One room per listed scene. Ids pass through 32 unsigned bits and are not clamped as in
    // LobbyAtoi: "4294967295" becomes -1.
    ROOM_BTN_CFG room;
    room.bVisible = true;
    // A scene id is read as strtoul reads it: a non-numeric one is 0.
    room.nSceneID = static_cast<int32_t>(static_cast<uint32_t>(std::strtoul(scene.c_str(), nullptr, 10)));
    button.vecRoomCfg.push_back(room);
  }
}

// Stores addresses of elements of sessions in the mode. The vector must therefore be at its final
// size before the call, and must not grow or be cleared while the mode is in use.
void ReadModeButton(LMConfigDataBase& table, const std::string& section, const std::string& clientVersion,
                    std::vector<SESSION_BTN_CFG>& sessions, MODE_BTN_CFG& mode) {
  if (table.getSection(section).empty()) return;  // the new mode keeps its defaults
  mode.bChooseSession = table.getIntValue(section, "ChooseSession", false, 0) != 0;
  mode.bShowQuickStart = table.getIntValue(section, "ShowQuickStart", false, 0) != 0;
  mode.strResource = table.getString(section, "Resource", false);
  mode.strCCBName = table.getString(section, "CCBName", false);
  std::vector<std::string> numbers;
  StringUtil::split(getVersionKeyedString(table, section, "SessionIDByVer", clientVersion), ",", numbers);
  for (const std::string& text : numbers) {
    const int32_t number = LobbyAtoi(text);
    // Session numbers count from 1; one that names no session is left out, so that the index
    // and the reference of every entry stay valid and parallel.
    if (number < 1 || static_cast<size_t>(number) > sessions.size()) {
      // With four sessions, "0,2,9" logs 0 and 9 and keeps 2 as index 1. The mode itself stays,
      // with fewer sessions.
      LM_LOG(NOVA::LOG_ERROR, kLobbyTablesTag, "%s: session %s of %s names no session (count %d)", kSessionTable,
             text.c_str(), section.c_str(), static_cast<int>(sessions.size()));
      continue;
    }
    // Index and pointer are pushed as a pair; adding one without the other would shift all later
    // entries against each other.
    mode.vecSessionBtnCfgIndex.push_back(number - 1);
    mode.vecSessionBtnCfgPtr.push_back(&sessions[static_cast<size_t>(number - 1)]);
  }
}

void ReadMissionItem(LMConfigDataBase& table, const std::string& section, MissionSysItem& item) {
  if (table.getSection(section).empty()) return;  // the new item keeps its defaults
  item.nMissionEnumType = table.getIntValue(section, "idtype", false, 0);
  item.nMissionID = table.getIntValue(section, "id", false, 0);
  item.strDesc = table.getString(section, "desc", false);
  item.strTitle = table.getString(section, "title", false);
  item.nCount = table.getIntValue(section, "count", false, 0);
  item.strRewardDesc = table.getString(section, "rewarddesc", false);
  item.nRewardValue = table.getIntValue(section, "value", false, 0);
  item.strRewardUnit = table.getString(section, "unit", false);
  item.nItemID = table.getIntValue(section, "itemID", false, 0);
  item.strTime = table.getString(section, "time", false);
  item.nSpecialID = table.getIntValue(section, "specialID", false, 0);
  item.strGoto = table.getString(section, "goto", false);
  item.strGotoFuli = table.getString(section, "gotoFuli", false);
  item.strPCGoto = table.getString(section, "pcGoto", false);
  // Exactly 1 turns this on, whereas the button flags above accept any non-zero value.
  item.bPCShow = table.getIntValue(section, "pcShow", false, 0) == 1;
}

// The mission ids of an order list ("3,1,2"), in the order written; empty pieces are dropped.
void ReadMissionOrder(LMConfigDataBase& table, const char* section, std::vector<int32_t>& order) {
  order.clear();
  std::vector<std::string> pieces;
  StringUtil::split(table.getString(section, "idSort", false), ",", pieces);
  // Duplicates are kept, and a piece that is no number adds the id 0.
  for (const std::string& piece : pieces) order.push_back(LobbyAtoi(piece));
}

}  // namespace

// Assignment through [] replaces a handler already entered under the same number. The tab parser
// goes into the customize map, the others into the transform map.
void CBehaviorConfigFile::addLobbyTableParsers() {
  m_mapTransformCfgFunc[643] = &CBehaviorConfigFile::parseSessionRoomCfg;
  m_mapTransformCfgFunc[kCommonInfoStuff] = &CBehaviorConfigFile::parseCommonInfo;
  m_mapTransformCfgFunc[136] = &CBehaviorConfigFile::parseMissionSysCfgInfo;
  m_mapCustomizeCfgFunc[60007] = &CBehaviorConfigFile::parseMissionSystemTabConfig;
}

void CBehaviorConfigFile::parseSessionRoomCfg(int32_t nArg) {
  (void)nArg;
  LMConfigDataBase* table = FetchLobbyTable(kSessionTable);
  LMDataManager* data = LMDataManager::GetInstancePtr();
  if (table == nullptr || data == nullptr) return;
  SESSION_CFG& cfg = data->getOuterGameData()->m_SessionCfg;
  // Read once, so that both counts and every version-keyed list are chosen for the same version.
  const std::string clientVersion = ConfigClientVersionText();
  const int32_t modeCount = VersionKeyedCount(*table, "ModeCountByVer", "Btn_Mode", clientVersion);
  const int32_t sessionCount = VersionKeyedCount(*table, "SessionCountByVer", "Btn_Session", clientVersion);

  // The table counts from 1 and the setting from 0: 3 is stored as 2, while 0 gives -1 and is
  // raised to 0. The subtraction is done in 64 bits so that the smallest int32_t cannot overflow.
  const int64_t quickStart = static_cast<int64_t>(table->getIntValue("all", "DefaultQuickStart", false, 0)) - 1;
  cfg.nDefaultQuickStart = quickStart < 0 ? 0 : static_cast<int32_t>(quickStart);
  cfg.nDefaultGameType = table->getIntValue("all", "DefaultGameType", false, 1);

  // The sessions are complete before any mode refers to them; both lists are rebuilt together.
  cfg.vecModeBtnCfg.clear();
  // Clearing destroys the sessions the old modes point to, which is why the modes are emptied
  // first.
  cfg.vecSessionBtnCfg.clear();
  // Sized once and then filled by index. Growing it with push_back after the modes are read could
  // move the elements and leave the modes' pointers dangling.
  cfg.vecSessionBtnCfg.resize(static_cast<size_t>(sessionCount));
  // Sections count from 1 and slots from 0: Btn_Session01 fills slot 0.
  for (int32_t j = 1; j <= sessionCount; ++j) {
    ReadSessionButton(*table, NumberedSection("Btn_Session%02d", j), clientVersion,
                      cfg.vecSessionBtnCfg[static_cast<size_t>(j - 1)]);
  }
  cfg.vecModeBtnCfg.resize(static_cast<size_t>(modeCount));
  for (int32_t w = 1; w <= modeCount; ++w) {
    ReadModeButton(*table, NumberedSection("Btn_Mode%02d", w), clientVersion, cfg.vecSessionBtnCfg,
                   cfg.vecModeBtnCfg[static_cast<size_t>(w - 1)]);
  }
}

void CBehaviorConfigFile::parseMissionSysCfgInfo(int32_t nArg) {
  (void)nArg;
  LM_LOG(NOVA::LOG_DEBUG, kLobbyTablesTag, "parseMissionSysCfgInfo");
  LMConfigDataBase* table = FetchLobbyTable(kMissionTable);
  DataMission* missions = DataMission::GetInstancePtr();
  if (table == nullptr || missions == nullptr) return;
  std::map<int32_t, MissionSysItem>& library = missions->m_stMissionSysInfo.mapMissionSysInfo;
  // Emptied only after the null checks, so a failed fetch keeps the previous library. Without
  // this, emplace below would keep old items over new ones with the same id.
  library.clear();
  const int32_t count = BoundedTableCount(table->getIntValue("all", "LibCount", false, 0), *table, "MissonLib",
                                          kMissionTable, "LibCount");
  missions->nNewBieValidDays =
      table->getIntValue("NewBieMission", "validDays", false, DataMission::kDefaultNewBieValidDays);
  LM_LOG(NOVA::LOG_DEBUG, kLobbyTablesTag, "nCountLib:%d, nNewBieValidDays:%d", count, missions->nNewBieValidDays);
  // Defaults to 1, so the missions are shown unless the table sets another value.
  missions->bFuliMissionPCShow = table->getIntValue("FuliMission", "pcShow", false, 1) == 1;
  missions->pcGoToWelfare = table->getString("FuliMission", "pcGoToWelfare", false);
  LM_LOG(NOVA::LOG_DEBUG, kLobbyTablesTag, "bFuliMissionPCShow:%d, pcGoToWelfare:%s",
         missions->bFuliMissionPCShow ? 1 : 0, missions->pcGoToWelfare.c_str());
  // Unlike the buttons, these sections count from 0 without padding: a LibCount of 3 reads
  // MissonLib0 to MissonLib2. A section without keys is still entered, under the default id of a
  // new item.
  for (int32_t i = 0; i < count; ++i) {
    MissionSysItem item;
    // The library's sections are spelt "MissonLib".
    ReadMissionItem(*table, "MissonLib" + std::to_string(i), item);
    // The first section of an id keeps it.
    library.emplace(item.nMissionID, item);
  }
}

void CBehaviorConfigFile::parseMissionSystemTabConfig(int32_t nArg) {
  (void)nArg;
  LM_LOG(NOVA::LOG_DEBUG, kLobbyTablesTag, "parseMissionSysCfgInfo");
  LMConfigDataBase* table = FetchLobbyTable(kMissionTabTable);
  DataMission* missions = DataMission::GetInstancePtr();
  if (table == nullptr || missions == nullptr) return;
  const int32_t count = BoundedTableCount(table->getIntValue("all", "TypeCount", false, 0), *table, "MissionType",
                                          kMissionTabTable, "TypeCount");
  std::vector<MissionTypeInfo>& tabs = missions->m_stMissionSysInfo.vecMissionType;
  tabs.clear();
  for (int32_t i = 0; i < count; ++i) {
    const std::string section = "MissionType" + std::to_string(i);
    MissionTypeInfo tab;
    // An empty section still takes its place, so that position i in the list matches section
    // MissionType i. Skipping it would shift the later tabs.
    if (table->getSection(section).empty()) {
      tabs.push_back(tab);  // without keys: the defaults
      continue;
    }
    tab.strName = table->getString(section, "name", false);
    tab.nType = table->getIntValue(section, "type", false, 0);
    tab.nChange = table->getIntValue(section, "change", false, 0);
    tab.strDesc = table->getString(section, "desc", false);
    tab.nValue = table->getIntValue(section, "value", false, 0);
    tabs.push_back(tab);
  }
  // Both lists are replaced even when the tab count is 0, and an empty idSort leaves its list
  // empty.
  ReadMissionOrder(*table, "DailyLoopMissionSort", missions->vecDailyLoopMissionSort);
  ReadMissionOrder(*table, "WeeklyMissionSort", missions->vecWeeklyMissionSort);
}

}  // namespace NLogic

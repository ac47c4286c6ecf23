// The configuration unit's own tables: numbered strings, sounds, the table's quick-chat
// phrases, the level curve and the marquee's pacing.
#include <cstdio>
#include <string>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/ConfigTableCount.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Reads INI tables through ConfigManager and copies their values into the shared game-data store
// and the marquee manager. Apart from parseMarquee(), a parser takes the entry count the table
// states, bounds it, and walks the numbered sections from 0. Strings and sounds replace the stored
// maps, while voice phrases and levels only add what is not there yet. A missing table or store
// leaves the old content in place; the two parsers that return bool report this as false, which
// ends the chain in parseAfterLogin().
constexpr const char* kTablesTag = "GAME";
// Default seconds between two marquee requests.
constexpr int32_t kDefaultReqInterval = 20;

// Null when the data manager does not exist; the callers check it together with the table.
LMOuterGameData* TableStore() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data != nullptr ? data->getOuterGameData() : nullptr;
}

LMConfigDataBase* FetchTable(const char* name, bool reload) {
  return ConfigManager::GetInstance()->GetConfigDataEx(name, CONFIG_FILE_INI, reload);
}

// The tables write a blank as "^".
std::string WithBlanks(std::string text) {
  // Example: "Good^luck" becomes "Good luck". The text is taken by value, so the caller's string
  // is not changed.
  for (char& c : text) {
    if (c == '^') c = ' ';
  }
  return text;
}

// A missing count key reads as 0 and gives an empty table. The entry argument is the prefix of the
// numbered sections, such as "str" for "str0".
int32_t TableCount(LMConfigDataBase& table, const char* name, const char* section, const char* key, const char* entry) {
  return BoundedTableCount(table.getIntValue(section, key, false, 0), table, entry, name, key);
}

}  // namespace

void CBehaviorConfigFile::parseStringInfo(int32_t nArg) {
  (void)nArg;
  LMConfigDataBase* table = FetchTable("StringInfo", true);
  LMOuterGameData* store = TableStore();
  if (table == nullptr || store == nullptr) return;
  const int32_t count = TableCount(*table, "StringInfo", "all", "StrCount", "str");
  // Cleared only after the table and store were found, so a failed read keeps the old strings. The
  // map key is the section number: "str7" is stored under 7.
  store->m_mapStringInfo.clear();
  for (int32_t i = 0; i < count; ++i) {
    store->m_mapStringInfo[static_cast<uint32_t>(i)] =
        WithBlanks(table->getString("str" + std::to_string(i), "strValue", false));
  }
}

void CBehaviorConfigFile::parseSoundInfo(int32_t nArg) {
  (void)nArg;
  LMConfigDataBase* table = FetchTable("SoundInfo", true);
  LMOuterGameData* store = TableStore();
  if (table == nullptr || store == nullptr) return;
  const int32_t count = TableCount(*table, "SoundInfo", "all", "SoundCount", "sound");
  store->m_mapSoundInfo.clear();
  for (int32_t i = 0; i < count; ++i) {
    const std::string section = "sound" + std::to_string(i);
    // Unlike the strings, a sound is keyed by its own nID and not by its section number. When two
    // sections share an nID the later one wins, and a section without nID goes under 0.
    const auto id = static_cast<uint32_t>(table->getIntValue(section, "nID", false, 0));
    store->m_mapSoundInfo[id] = WithBlanks(table->getString(section, "strValue", false));
  }
}

bool CBehaviorConfigFile::parseSysVoiceData() {
  LMConfigDataBase* table = FetchTable("SysVoiceData", true);
  LMOuterGameData* store = TableStore();
  if (table == nullptr || store == nullptr) return false;
  const int32_t count = TableCount(*table, "SysVoiceData", "all", "StrCount", "str");
  // Nothing is cleared first, so phrases beyond a shorter new table stay. Section "str3" becomes
  // id 3 with the voice name "Chat_3", and its text is stored without replacing "^".
  for (int32_t i = 0; i < count; ++i) {
    LMOneSysVoiceData phrase;
    phrase.unId = static_cast<uint32_t>(i);
    phrase.strValue = table->getString("str" + std::to_string(i), "strValue", false);
    phrase.strVoice = "Chat_" + std::to_string(i);
    // A phrase known from an earlier login keeps its entry.
    store->m_mapSysVoiceData.emplace(phrase.unId, phrase);
  }
  return true;
}

bool CBehaviorConfigFile::parseGlobalLevelExp(int32_t nArg) {
  (void)nArg;
  LMConfigDataBase* table = FetchTable("GlobalLevelExp", true);
  LMOuterGameData* store = TableStore();
  if (table == nullptr || store == nullptr) return false;
  // The count is read as unsigned: a negative text is a very large count, cut to the bound.
  const auto num = static_cast<uint32_t>(table->getIntValue("base", "num", false, 0));
  const int32_t count = BoundedTableCount(num, *table, "", "GlobalLevelExp", "num");
  for (int32_t i = 0; i < count; ++i) {
    const std::string section = std::to_string(i);
    LMOneGlobalLevelExpData level;
    // A default level is stored under its default number, so several empty sections add at most
    // one entry. The loop goes on, as later sections may be filled.
    if (table->getSection(section).empty()) {
      store->m_mapLevelExpData.emplace(level.nlevel, level);  // without keys: the defaults
      continue;
    }
    level.nlevel = table->getIntValue(section, "level", false, 0);
    level.unExp = static_cast<uint32_t>(table->getIntValue(section, "exp", false, 0));
    level.unBeans = static_cast<uint32_t>(table->getIntValue(section, "beans", false, 0));
    level.nPower = table->getIntValue(section, "power", false, 0);
    level.unAddition = static_cast<uint32_t>(table->getIntValue(section, "addition", false, 0));
    // Keyed by the "level" value, not by the section number. emplace() keeps the first entry, so a
    // repeated level within the table is ignored as well.
    store->m_mapLevelExpData.emplace(level.nlevel, level);
  }
  return true;
}

void CBehaviorConfigFile::parseMarquee(int32_t nArg) {
  (void)nArg;
  LM_LOG(NOVA::LOG_DEBUG, kTablesTag, "parseMarquee");
  LMConfigDataBase* table = FetchTable("Marquee", true);
  LMMarqueeDataManager* marquee = LMMarqueeDataManager::getInstance();
  if (table == nullptr || marquee == nullptr) return;
  // A missing Speed is stored as 0, whereas a StayTime that does not start with a number keeps the
  // previous value and a missing ReqIntervalTime becomes 20.
  marquee->m_nSpeed = table->getIntValue("GameMarquee", "Speed", false, 0);
  float stay = 0.0f;
  // StayTime is read as text because it may have a fraction: "2.5" gives 2.5. sscanf() returns 1
  // only when a number was found, so an empty text changes nothing.
  if (std::sscanf(table->getString("GameMarquee", "StayTime", false).c_str(), "%f", &stay) == 1) {
    marquee->m_fStayTime = stay;
  }
  marquee->m_nReqIntervalTime = table->getIntValue("GameMarquee", "ReqIntervalTime", false, kDefaultReqInterval);
  LM_LOG(NOVA::LOG_DEBUG, kTablesTag, "m_nReqIntervalTime:%d", marquee->m_nReqIntervalTime);
}

}  // namespace NLogic

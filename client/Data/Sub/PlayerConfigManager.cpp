// The per-player sections kept on the server.
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/DataContext.h"

#include <cstdlib>
#include <initializer_list>

#include "sdk/Log/LMLog.h"

namespace {

// Key of every section that tells whether it was pulled from the server.
constexpr int kPulledKey = 0;
const char kSaveFile[] = "NewDivideAccount";

}  // namespace

bool LMPlayerConfig::setValue(int key, int value) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "ServerAccess-%s, %d+++++++++, m_sectionName:%s, key:%d, value:%d", __func__,
         __LINE__, m_sectionName.c_str(), key, value);
  m_mapValues[key] = std::to_string(value);
  return true;
}

bool LMPlayerConfig::setValue(int key, const std::string& value) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "ServerAccess-%s, %d+++++++++, m_sectionName:%s, key:%d, value:%s", __func__,
         __LINE__, m_sectionName.c_str(), key, value.c_str());
  m_mapValues[key] = value;
  return true;
}

// The default covers only an absent key. A key that is present but holds no leading number reads
// as 0, so "12ab" gives 12 and "ab" gives 0 whatever the default is.
int LMPlayerConfig::getValue(int key, int defaultValue) const {
  auto it = m_mapValues.find(key);
  // atoi's reading without its undefined result for numbers out of range.
  const int result =
      it == m_mapValues.end() ? defaultValue : static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
  LM_LOG(NOVA::LOG_EVENT, "GAME", "ServerAccess-%s, %d+++++++++, m_sectionName:%s, key:%d, defaultValue:%d retValue:%d",
         __func__, __LINE__, m_sectionName.c_str(), key, defaultValue, result);
  return result;
}

void LMPlayerConfig::print() const {
  for (const auto& [key, value] : m_mapValues) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "ServerAccess-%s, %d+++++++++key:%d, value:%s\n", __func__, __LINE__, key,
           value.c_str());
  }
}

LMPlayerConfigManager* LMPlayerConfigManager::getInstance() { return DataSlot<LMPlayerConfigManager>::Get(); }

void LMPlayerConfigManager::addSection(int type, const char* name, std::initializer_list<int> zeroKeys,
                                       bool withPulledKey) {
  // Indexing creates the section when the type is new. An existing one would keep its other keys,
  // which is why initSections empties the map first.
  LMPlayerConfig& section = m_mapSections[type];
  section.m_sectionName = name;
  section.m_saveFileName = kSaveFile;
  section.m_bPerUserFile = true;
  section.m_bKeyByClientType = false;
  for (int key : zeroKeys) section.setValue(key, 0);
  if (withPulledKey) section.setValue(kPulledKey, 0);
}

// Drops whatever was merged or set before, so each section is back to unpulled. Pointers and
// references to the old sections dangle afterwards.
void LMPlayerConfigManager::initSections() {
  m_mapSections.clear();
  addSection(E_PLAYER_CONFIG_BACKGROUND, "BACKGROUND", {}, false);
  m_mapSections[E_PLAYER_CONFIG_BACKGROUND].setValue(kBackgroundKey, kDefaultBackground);
  m_mapSections[E_PLAYER_CONFIG_BACKGROUND].setValue(kPulledKey, 0);
  addSection(E_PLAYER_CONFIG_INGAMENEWBIETIPS, "INGAMENEWBIETIPS",
             {70013, 70014, 70015, 70001, 70002, 70003, 70004, 70005, 70006}, true);
  addSection(E_PLAYER_CONFIG_UNLOCK, "UNLOCK", {50001, 50002}, false);
  m_mapSections[E_PLAYER_CONFIG_UNLOCK].setValue(50003, 1);
  m_mapSections[E_PLAYER_CONFIG_UNLOCK].setValue(50004, 0);
  m_mapSections[E_PLAYER_CONFIG_UNLOCK].setValue(kPulledKey, 0);
  // The newbie section has no pulled key until the server-access behaviour stores it.
  addSection(E_PLAYER_CONFIG_NEWBIE, "NEWBIE", {10010, 10011, 10005, 10007, 10008, 10009}, false);
}

const LMPlayerConfig* LMPlayerConfigManager::find(int type) const {
  auto it = m_mapSections.find(type);
  return it == m_mapSections.end() ? nullptr : &it->second;
}

// Looks the type up with find, because indexing the map would silently create a nameless section
// for an unknown type.
bool LMPlayerConfigManager::setValue(int type, int key, int value) {
  auto it = m_mapSections.find(type);
  if (it == m_mapSections.end()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "ServerAccess-%s, %d+++++++++error, type:%d, key:%d, value:%d", __func__, __LINE__,
           type, key, value);
    return false;
  }
  return it->second.setValue(key, value);
}

// The conditional yields an int, so this forwards to the int overload and does not call itself.
bool LMPlayerConfigManager::setValue(int type, int key, bool value) { return setValue(type, key, value ? 1 : 0); }

int LMPlayerConfigManager::getValue(int type, int key, int defaultValue) const {
  const LMPlayerConfig* section = find(type);
  if (!section) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "ServerAccess-%s, %d+++++++++error, type:%d, key:%d, defaultValue:%d", __func__,
           __LINE__, type, key, defaultValue);
    return defaultValue;
  }
  // An absent pulled key counts as 0, so a newbie section that was never pulled warns as well. The
  // read still goes on and returns the local start value.
  if (section->getValue(kPulledKey, 0) == 0) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "ServerAccess-waring+++++++had not pull data, type:%d, key:%d", type, key);
  }
  return section->getValue(key, defaultValue);
}

// The default travels as 1 or 0, and any non-zero number stored under the key reads as true.
bool LMPlayerConfigManager::getValue(int type, int key, bool defaultValue) const {
  return getValue(type, key, defaultValue ? 1 : 0) != 0;
}

void LMPlayerConfigManager::mergeSection(int type, const LMPlayerConfig& section) {
  auto it = m_mapSections.find(type);
  if (it == m_mapSections.end()) {
    m_mapSections.emplace(type, section);
    return;
  }
  // Incoming values win and keys found only in the store stay. With 10010=0 and 10011=0 held,
  // merging 10010=1 and 0=1 leaves 10010=1, 10011=0 and the section marked as pulled, since key 0
  // is merged like the others.
  for (const auto& [key, value] : section.m_mapValues) it->second.setValue(key, value);
}

// Judges the section passed in, not the one in the store. With their start values all four
// sections answer true.
bool needCheckServerData(int type, const LMPlayerConfig& section) {
  // All of the keys non-zero, read in order and stopping at the first zero.
  auto allSet = [&section](std::initializer_list<int> keys) {
    for (int key : keys) {
      if (section.getValue(key, 0) == 0) return false;
    }
    return true;
  };
  switch (type) {
    case E_PLAYER_CONFIG_BACKGROUND:
    case E_PLAYER_CONFIG_INGAMENEWBIETIPS: return true;
    // Having been pulled is not enough here: with key 0 at 1, 50004 at 1 and 50002 still 0, the
    // server is asked again. Only when all three are non-zero does the asking stop.
    case E_PLAYER_CONFIG_UNLOCK: return !allSet({50004, 50002, kPulledKey});
    case E_PLAYER_CONFIG_NEWBIE: return !allSet({10010, 10011, kPulledKey});
    default: return section.getValue(kPulledKey, 0) == 0;
  }
}

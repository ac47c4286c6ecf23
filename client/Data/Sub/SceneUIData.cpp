// Scene backgrounds and the choice of the current one.
#include "Data/Sub/SceneUIData.h"
#include "Data/DataContext.h"

#include <map>

#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/ServersTime.h"

SceneUIDataManager* SceneUIDataManager::getInstancePtr() { return DataSlot<SceneUIDataManager>::Get(); }

// Takes over the new list but keeps what is known of scenes already listed: an entry whose id was
// there before gets the old ownership, validity and time, whatever the new entry says. New ids
// keep their own values, and ids missing from the new list are dropped.
void SceneUIDataManager::setSceneUIData(const std::vector<SceneUIData>& list) {
  std::vector<SceneUIData> fresh = list;
  if (!m_vecSceneUIData.empty()) {
    // The last old entry of an id counts when ids repeat.
    std::map<int32_t, const SceneUIData*> old;
    for (const SceneUIData& entry : m_vecSceneUIData) old[entry.nID] = &entry;
    for (SceneUIData& entry : fresh) {
      auto it = old.find(entry.nID);
      if (it == old.end()) continue;
      entry.bOwned = it->second->bOwned;
      entry.bValid = it->second->bValid;
      entry.nValidTime = it->second->nValidTime;
    }
  }
  // The old list must stay in place until here, because the map points into it.
  m_vecSceneUIData = std::move(fresh);
}

SceneUIData& SceneUIDataManager::getSceneUIDataByID(int32_t id) {
  for (SceneUIData& entry : m_vecSceneUIData) {
    if (entry.nID == id) return entry;
  }
  // Reset on every miss, so that what a caller wrote through an earlier reference does not show up
  // in the next answer. All misses share this one object.
  m_placeholder = SceneUIData();
  return m_placeholder;
}

// Runs through the whole list without stopping at a match, so repeated ids are all expired.
void SceneUIDataManager::expireSceneUIData(int32_t id) {
  for (SceneUIData& entry : m_vecSceneUIData) {
    if (entry.nID != id) continue;
    entry.bOwned = false;
    entry.bValid = false;
  }
}

SceneUIData SceneUIDataManager::getDefaultSceneUIData() const {
  for (const SceneUIData& entry : m_vecSceneUIData) {
    if (entry.nID == kDefaultSceneID) return entry;
  }
  return m_fallback;
}

// Takes ownership and validity from every scene whose time has run out, except the default one.
// The result is the size of the whole list, not the number of expired scenes.
int SceneUIDataManager::checkExpired() {
  LMServersTime* clock = LMServersTime::getInstance();
  std::vector<int32_t> expired;
  for (const SceneUIData& entry : m_vecSceneUIData) {
    if (entry.nID == kDefaultSceneID) continue;
    // The end itself counts as expired: a valid time of 100 at server time 100 leaves 0 and
    // expires, while 101 leaves 1 and stays.
    if (int64_t{entry.nValidTime} - clock->calcCurServersTime() <= 0) expired.push_back(entry.nID);
  }
  for (int32_t id : expired) expireSceneUIData(id);
  return static_cast<int>(m_vecSceneUIData.size());
}

SceneUIData SceneUIDataManager::getCurSceneUIData() {
  const int id = LMPlayerConfigManager::getInstance()->getValue(E_PLAYER_CONFIG_BACKGROUND,
                                                                LMPlayerConfigManager::kBackgroundKey, kDefaultSceneID);
  SceneUIData chosen = getSceneUIDataByID(id);
  // Either flag is enough to keep the chosen scene, and the default scene needs neither. The time
  // is not looked at here, so a scene that ran out stays current until checkExpired clears its
  // flags.
  if (chosen.nID != kDefaultSceneID && !chosen.bOwned && !chosen.bValid) return getDefaultSceneUIData();
  return chosen;
}

SceneUIData SceneUIDataManager::makeSceneUIDataFromItem(const ItemInfo& item) {
  SceneUIData data;
  data.nID = static_cast<int32_t>(item.m_nID);
  data.sName = item.m_sName;
  data.sIconUrl = item.m_sIconName;
  // For scenery items the use text is the picture and the second command the animation.
  data.sPicUrl = item.m_sUseGet;
  // The text "0" means no animation and leaves the field at its initial value.
  if (item.m_sFakeUrl2 != "0") data.sAnimUrl = item.m_sFakeUrl2;
  // Other scenes start without ownership; setSceneUIData restores it for ids already in the list.
  data.bOwned = data.bValid = data.nID == kDefaultSceneID;
  return data;
}

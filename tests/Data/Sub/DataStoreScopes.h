// Scopes over the process-wide data store for the record tests: each keeps what it changes
// and puts it back, so tests leave the store as they found it in any order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"

namespace lmtest {

// Texts of the outer-game string table for the scope.
class ScopedOuterStrings {
public:
  explicit ScopedOuterStrings(const std::map<uint32_t, std::string>& texts)
      : m_data(LMDataManager::GetInstancePtr()->getOuterGameData()), m_saved(m_data->m_mapStringInfo) {
    for (const auto& [id, text] : texts) m_data->m_mapStringInfo[id] = text;
  }
  ~ScopedOuterStrings() { m_data->m_mapStringInfo = m_saved; }
  ScopedOuterStrings(const ScopedOuterStrings&) = delete;
  ScopedOuterStrings& operator=(const ScopedOuterStrings&) = delete;

  void set(uint32_t id, const std::string& text) { m_data->m_mapStringInfo[id] = text; }

private:
  LMOuterGameData* m_data;
  std::map<uint32_t, std::string> m_saved;
};

// The local player's record, the scene table and the current scene for the scope.
class ScopedSelfAndScenes {
public:
  ScopedSelfAndScenes()
      : m_store(LMDataManager::GetInstancePtr()),
        m_self(*m_store->GetSelfPlayer()),
        m_scenes(m_store->getOuterGameData()->m_vecSceneData),
        m_sceneID(m_store->getInGameUserData()->m_nSceneID) {}
  ~ScopedSelfAndScenes() {
    *m_store->GetSelfPlayer() = m_self;
    m_store->getOuterGameData()->m_vecSceneData = m_scenes;
    m_store->getInGameUserData()->m_nSceneID = m_sceneID;
  }
  ScopedSelfAndScenes(const ScopedSelfAndScenes&) = delete;
  ScopedSelfAndScenes& operator=(const ScopedSelfAndScenes&) = delete;

  LMPlayerData& self() { return *m_store->GetSelfPlayer(); }
  std::vector<LMOneSceneData>& scenes() { return m_store->getOuterGameData()->m_vecSceneData; }
  void setCurrentScene(int32_t id) { m_store->getInGameUserData()->m_nSceneID = id; }

private:
  LMDataManager* m_store;
  LMPlayerData m_self;
  std::vector<LMOneSceneData> m_scenes;
  int32_t m_sceneID;
};

}  // namespace lmtest

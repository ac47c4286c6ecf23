// The data store with one scene, the player's current one, and the logic out of a game: what a
// room entry by scene needs to find. The scene list is emptied again when the object goes.
#pragma once

#include <cstdint>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"

namespace lmtest {

class OneSceneStore {
public:
  OneSceneStore(uint32_t sceneId, int32_t playMode) {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->getInGameUserData()->setSceneID(static_cast<int32_t>(sceneId));
    LMOneSceneData scene;
    scene.unSceneID = sceneId;
    scene.nPlayMode = playMode;
    store->getOuterGameData()->m_vecSceneData = {scene};
    store->m_bIsLogicInGame = false;
  }
  ~OneSceneStore() { LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData.clear(); }
  OneSceneStore(const OneSceneStore&) = delete;
  OneSceneStore& operator=(const OneSceneStore&) = delete;
};

}  // namespace lmtest

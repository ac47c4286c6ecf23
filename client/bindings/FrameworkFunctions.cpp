#include "bindings/FrameworkFunctions.h"

#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/SceneManager.h"
#include "Source/Scene/SceneServices.h"

bool isRunningSceneGameScene() {
  const LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  return scenes != nullptr && dynamic_cast<LMGameScene*>(scenes->getCurrentScene()) != nullptr;
}

namespace {

// The scene layer cannot see the table's class: its answer comes from here.
const bool kTableQueryGiven = (LMSceneServices::setTableQuery(&isRunningSceneGameScene), true);

}  // namespace

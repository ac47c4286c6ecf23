// The table scene as the table benchmarks start it: the engine in a 960x640 view on the shipped
// resources, the table's package recorded as downloaded in a temporary program folder, the
// display and toolkit contexts, a one-scene store, and the table entered through the scene
// manager. Torn down in the client's order; a benchmark undoes its own additions first.
#pragma once

#include <memory>

#include "support/OneSceneStore.h"
#include "support/TempProgramDir.h"

class CDisplayContext;
class CToolkitContext;
class LMGameScene;
class LMSceneManager;
namespace LMFramework {
class LMEventManager;
}
namespace cocos2d {
class CCDirector;
}

namespace benchtable {

class TableEngine {
public:
  TableEngine(int sceneId, int playMode);
  ~TableEngine();
  TableEngine(const TableEngine&) = delete;
  TableEngine& operator=(const TableEngine&) = delete;

  // Runs an empty scene, then replaces it with the table; the table scene, or null.
  LMGameScene* enterTable();
  cocos2d::CCDirector* director() const { return m_director; }

private:
  lmtest::TempProgramDir m_program;
  lmtest::OneSceneStore m_scene;
  cocos2d::CCDirector* m_director = nullptr;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<LMSceneManager> m_manager;
};

}  // namespace benchtable

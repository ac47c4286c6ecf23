// The one per-frame update the program hooks into the engine's loop, and the owner of the
// window/server event manager, the UI event centre and the game-service facade.
#pragma once

#include <memory>

#include "engine/core/base/CCObject.h"
#include "framework/Base/LMSingleton.h"

namespace LMFramework {
class LMEventManager;
class LMUIEventCenter;
class IFrameNeighbours;
class IGameServiceFacade;
}  // namespace LMFramework

class LMFrameDispatcher : public cocos2d::CCObject, public LMSingleton<LMFrameDispatcher> {
public:
  // Creates the event manager, the UI event centre and the facade (set up at once), then
  // writes the first log line. The neighbours (may be null) are only used.
  explicit LMFrameDispatcher(LMFramework::IFrameNeighbours* pNeighbours);
  // The UI event centre, the event manager, then the facade (shut down first).
  ~LMFrameDispatcher() override;

  // One frame of dt seconds: queued window/server events, sound, components, the current
  // scene, count-downs, the facade's pump, popup panels.
  void update(float dt) override;

  LMFramework::LMEventManager* getEventManager() const { return m_pEventManager.get(); }
  LMFramework::LMUIEventCenter* getUIEventCenter() const { return m_pUIEventCenter.get(); }
  LMFramework::IGameServiceFacade* getGameService() const { return m_pGameService.get(); }

private:
  LMFramework::IFrameNeighbours* m_pNeighbours;
  std::unique_ptr<LMFramework::LMEventManager> m_pEventManager;
  std::unique_ptr<LMFramework::LMUIEventCenter> m_pUIEventCenter;
  std::unique_ptr<LMFramework::IGameServiceFacade> m_pGameService;
};

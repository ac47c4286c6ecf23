// What the frame dispatcher reaches above the frame in this program: it makes the game service
// facade, updates the game sound, the scene manager's current scene and the popup queue, and
// ticks the count-down manager and offers UI events to the background scene, then to the
// running scene.
#pragma once

#include <memory>

#include "framework/Frame/FrameNeighbours.h"

class CAppFrameNeighbours : public LMFramework::IFrameNeighbours {
public:
  // The game service over the SDK's own service.
  std::unique_ptr<LMFramework::IGameServiceFacade> createGameService() override;

  // The game sound's update: sounds that ran out report their end here.
  void updateGameSound() override;
  void updateCurrentScene(float dt) override;
  void tickCountDowns(float dt) override;
  void updatePopupPanels(float dt) override;
  bool offerToBackScene(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                        const LMFramework::LMEventHandle& sender) override;
  bool offerToRunningScene(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                           const LMFramework::LMEventHandle& sender) override;
};

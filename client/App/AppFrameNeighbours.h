// What the frame dispatcher reaches above the frame in this program: it makes the game service
// facade, updates the game sound, the scene manager's current scene and the popup queue, and
// offers UI events to the background scene, then to the running scene. The count-downs are not
// part of the program yet, so their per-frame hook has nothing to run.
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
  void tickCountDowns(float) override {}
  void updatePopupPanels(float dt) override;
  bool offerToBackScene(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                        const LMFramework::LMEventHandle& sender) override;
  bool offerToRunningScene(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                           const LMFramework::LMEventHandle& sender) override;
};

// The parts above the frame that its per-frame update and the UI event centre reach: the game
// sound, the scene manager and its scenes, the count-down manager, the popup panels and the
// background scene. The layers that own them implement this; the frame knows nothing more.
#pragma once

#include <memory>

#include "framework/Event/LMEventHandle.h"
#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

class IGameServiceFacade;

class IFrameNeighbours {
public:
  virtual ~IFrameNeighbours() = default;

  // Makes the game-service facade (null: the program runs without one).
  virtual std::unique_ptr<IGameServiceFacade> createGameService() = 0;

  // The game sound's per-frame update (the audio engine's update).
  virtual void updateGameSound() = 0;
  // The per-frame update of the scene manager's current scene.
  virtual void updateCurrentScene(float dt) = 0;
  // The count-down manager's tick.
  virtual void tickCountDowns(float dt) = 0;
  // The popup-panel manager's per-frame update.
  virtual void updatePopupPanels(float dt) = 0;

  // The background scene's window/server event procedure; true when it handled the event.
  virtual bool offerToBackScene(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& sender) = 0;
  // The running scene's procedure when it is a scene of the program's scene base; false when
  // it did not handle the event or is no such scene.
  virtual bool offerToRunningScene(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& sender) = 0;
};

}  // namespace LMFramework

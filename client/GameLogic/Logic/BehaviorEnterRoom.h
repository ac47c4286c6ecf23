// CBehaviorEnterRoom: the scene-entry check that every entry path asks (scene known, power for
// ranked scenes, beans within the scene's bounds), and the change of room asked from inside a
// room: leave, then enter the wanted scene quickly once the leave is confirmed. One of the
// common units of every unit manager, named outside the logic namespace.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/Control/LobbyUnitSeams.h"
#include "framework/Logic/Behavior.h"

class CBehaviorEnterRoom : public LMFramework::CBehavior, public NLogic::IEnterRoomScene {
public:
  static constexpr const char* kUnitName = "class CBehaviorEnterRoom";
  static constexpr int kMinRankedPower = 3;

  void registerEvents() override;

  // 0 may enter, 1 too many beans, 4 too few (message filled), 5 too little power for a ranked
  // scene, 7 an unknown scene (message: text 8).
  int checkCanEnterScene(uint32_t unSceneId, std::string* text) override;
  // The room change from the table: enterRoomFromInRoom.
  void enterScene(uint32_t unSceneId) override { enterRoomFromInRoom(unSceneId); }
  void enterRoomFromInRoom(uint32_t unSceneId);

private:
  int onLeaveRoomResponse(int nEventID, LMFramework::LMEventParam* pParam);
  int onEnterRoomResult(int nEventID, LMFramework::LMEventParam* pParam);
};

// NLogic::CBehaviorOuterRoom: the lobby's way into a game. It recommends a scene by the
// player's beans, enters the selected scene (or enrols in a ranked fight), re-enters a game
// that still holds the player, handles failed entries (the lock retry, the ban, the errors the
// UI shows) and answers the leave notification. All its state lives in the data store.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorOuterRoom : public LMFramework::CBehavior, public IOuterRoomEvents {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOuterRoom";
  // Check results of the scene entry (CBehaviorEnterRoom::checkCanEnterScene).
  static constexpr int kCanEnter = 0;
  static constexpr int kTooManyBeans = 1;
  static constexpr int kTooFewBeans = 4;
  static constexpr int kTooLittlePower = 5;
  static constexpr int kUnknownScene = 7;
  // Entry errors with their own handling.
  static constexpr int kErrBanned = 10606;
  static constexpr int kErrLocked = 10516;
  static constexpr int kErrRoomFull = 11007;
  // Texts of the string table.
  static constexpr uint32_t kTextHeldGame = 6;
  static constexpr uint32_t kTextUnknownScene = 8;
  static constexpr uint32_t kTextErrorTitle = 246;
  static constexpr uint32_t kTextErrorBody = 248;
  // Dialog and error kinds of the events raised.
  static constexpr int kDialogHeldGame = 2;
  static constexpr int kDialogTooManyBeans = 33;
  static constexpr int kErrorKindEntry = 36;
  // The relief state's query bit of the player information.
  static constexpr int64_t kReliefQueryFlag = 512;
  static constexpr int kLeaveRoomArg = 8000;
  static constexpr int kQuickEntryMode = 3;
  static constexpr int kQuickEntryIntervalMs = 15000;
  static constexpr int kDirectEntryIntervalMs = 16000;
  static constexpr int kTicketKeyType = 4;
  static constexpr int kTicketRecordRoom = 1752;
  static constexpr int16_t kLifeStyleFriends = 2;
  static constexpr int16_t kLifeStyleMatch = 3;

  void registerEvents() override;
  // Type 0, 100006 (the UI's leave request): leaves the room; consumed. Everything else not.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  // Enters the selected scene, or tells the UI why it cannot.
  void doInSession();
  // EnterGame with the table data's scene and life style (the held game's return).
  void enterCurrentScene();
  // Starts an entry: into the held game or with the match ticket directly, else quick.
  void EnterGame(uint32_t unSceneId, int16_t shLifeStyle);
  // After the game service reported a failed entry.
  void onEnterRoomFail(int code, const std::string& text) override;

  // The first suitable visible room of the play-mode button whose scene is of that game type;
  // its scene id, 0 when none. *roomIndex: the room's index in its session, else -1.
  int getRecommandSceneIDByModeIndexAndPlayMode(int nModeIndex, int nGameType, int* roomIndex);
  // The first suitable visible room of one session of the play-mode button.
  int getRecommandSceneIDByModeIndexAndSessionIndex(int nModeIndex, int nSessionIndex, int* roomIndex);
  // The recommendation of the selected play mode (the running fight's scene for ranked play).
  int getRecommandSceneIDOfCurMode();
  // Selects the recommendation of the current mode; its scene name, "" when not listed.
  std::string getRecommandSceneName();
  // Writes the selected game type and mode index into the player's local data.
  void saveQuickStartSetting();
  // The local data file of the quick-start setting for that user number.
  static std::string QuickStartFile(uint32_t uin);

private:
  int onQuickSvrParamRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onLeaveRoomNotify(int nEventID, LMFramework::LMEventParam* pParam);
};

}  // namespace NLogic

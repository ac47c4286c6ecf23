// NLogic::CBehaviorPunish tells the player about a punishment (a bar from games for a time):
// the game server's punishment notice, the directory's punished and room-entry-failure events
// and a room entry the room behaviour saw refused for a punishment all raise the common error
// dialog with the punishment's text; a punished notice also tells the main UI.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/Logic/RoomEntrySeams.h"
#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorPunish : public LMFramework::CBehavior, public IPunishEnterRoomFail {
public:
  static constexpr const char* kUnitName = IPunishEnterRoomFail::kUnitName;
  static constexpr int kPunishInfoMsgId = 16030;
  // The room-entry failure code of a punished player.
  static constexpr int kPunishedEntryError = 10606;
  // Strings of the outer-game table: punished without an end, punished until (date follows).
  static constexpr uint32_t kTextPunished = 178;
  static constexpr uint32_t kTextPunishedUntil = 179;
  // The most text bytes a notice carries.
  static constexpr int kMaxShowMsgLen = 256;

  void registerEvents() override;
  // Takes the directory's punished (100425) and room-entry-failure (100418) events of type 11;
  // both count as consumed whatever they carry.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
  // A room entry refused for a punishment; the server's text is only logged.
  void onEnterRoomFail(int nError, const std::string& text) override;

  // String 178 for an end time of 0 or below; else string 179, the end's local date
  // "yyyy-MM-dd", a blank and its local time "hh:mm".
  static std::string buildPunishText(int64_t endTime);

private:
  void onPunished(LMFramework::LMEventParam* pParam);
  void onEnterRoomFailEvent(LMFramework::LMEventParam* pParam);
  void showPunishError(const std::string& text);
  void raisePunished();
};

}  // namespace NLogic

// Rebuilds a running hand from the server's snapshot when the client comes back to a table:
// round data, seats, hands, plays, bottom cards and the card recorder, then asks the table UI
// to redraw. These units take their table messages on the window/server road (onEvent), so a
// replay is applied before the units of the local bus see the same message.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}
namespace GameSvr {
struct TableMsgWildReplay;
}

namespace NLogic {

class CBehaviorReplay : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorReplay";
  // Table messages, taken as window/server events of type 1.
  static constexpr int kTypeGameMsg = 1;
  static constexpr int kTypeClientInner = 7;
  static constexpr int kMsgReplay = 18;
  static constexpr int kMsgOtherReplay = 24;
  static constexpr int kMsgBeneathReplay = 25;
  static constexpr int kMsgRememberCard = 36;
  static constexpr int kMsgWildReplay = 43;
  // Announcements to the table UI.
  static constexpr int kEvReplayBefore = 100471;
  static constexpr int kEvLocalReplay = 100104;
  static constexpr int kEvOtherReplay = 100105;
  static constexpr int kEvGiveBottomReplay = 100069;
  static constexpr int kEvRecordCardReplay = 100107;
  // The room each list of the snapshot has.
  static constexpr int kMaxHandCards = 20;
  static constexpr int kMaxPlayCards = 17;
  // The bottom cards and the bottom-multiple text have the room of their message fields.
  static constexpr int kMaxBottomCards = 4;
  static constexpr int kMaxStreamBytes = 40;
  static constexpr int kMaxBottomTextBytes = 64;
  static constexpr uint8_t kStreamPlayEnd = 255;

  // Consumes 24, 25 and 36; passes 18 on so the play and cheat-report units see it too.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void onPlayerReplayNotify(LMFramework::LMEventParam* pParam);
  void onOtherReplayNotify(LMFramework::LMEventParam* pParam);
  void onBeneathNotify(LMFramework::LMEventParam* pParam);
  void onReplayItemRecordCard(LMFramework::LMEventParam* pParam);
};

class CBehaviorReplayWild : public CBehaviorReplay {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorReplayWild";

  // 43 first (passed on), then what the plain replay unit takes.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void onPlayerReplayNotifyWild(LMFramework::LMEventParam* pParam);

  // The round's wild number from the wild replay.
  virtual void setWildNumber(const GameSvr::TableMsgWildReplay& replay);
};

class CBehaviorReplayWildEx : public CBehaviorReplayWild {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorReplayWildEx";

  // Both wild numbers of two-wild play: the first-announced and the second-announced.
  void setWildNumber(const GameSvr::TableMsgWildReplay& replay) override;
};

}  // namespace NLogic

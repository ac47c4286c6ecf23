// What the room entry asks of lobby units built elsewhere: the ranked fight's enrolment, the
// punishment view of a banned entry and the login unit's logout message. Each unit implements
// its interface under its unit name; a missing unit makes the step a no-op.
#pragma once

#include <cstdint>
#include <string>

namespace NLogic {

// The ranked behaviour's enrolment in a fight of a scene (enrol type 0 from the lobby).
class IRankedFightEnrol {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorCompetitive";
  virtual void onReqEnrollFight(uint32_t unSceneId, int nEnrollType) = 0;

protected:
  ~IRankedFightEnrol() = default;
};

// The punishment unit shows the ban that refused a room entry (error 10606).
class IPunishEnterRoomFail {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPunish";
  virtual void onEnterRoomFail(int nError, const std::string& text) = 0;

protected:
  ~IPunishEnterRoomFail() = default;
};

// The login unit's dialog of a logout the server asked for.
class ILogoutMessage {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorLogin";
  virtual void showLogoutMessage(const std::string& text) = 0;

protected:
  ~ILogoutMessage() = default;
};

}  // namespace NLogic

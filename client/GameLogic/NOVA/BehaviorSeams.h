// What the game service reaches of behaviours built elsewhere, each a small interface that
// the behaviour implements and that the behaviour look-up (getBehavior) finds under the
// behaviour's unit name. A behaviour that is missing makes its step a no-op.
#pragma once

#include <cstdint>

namespace NLogic {

// The online-count behaviour's refresh timer, which the logout stops.
class IOnlineNumTimer {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOnlineNum";
  // The run-loop timer id of the refresh; 0 when none runs.
  virtual uint32_t getRefreshTimerId() const = 0;
  virtual void setRefreshTimerId(uint32_t timerId) = 0;

protected:
  ~IOnlineNumTimer() = default;
};

// The online-count behaviour's recount after a new match list: the lobby entries that list
// matches add the matches' online numbers, the scenes sum their rooms again.
class IOnlineNumRecompute {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOnlineNum";
  virtual void recomputeOnlineNum() = 0;

protected:
  ~IOnlineNumRecompute() = default;
};

// The login check and the delayed log upload: the login behaviour starts the hourly check
// after a successful login and the logout stops it, the settings behaviour starts the upload
// after a feedback.
class IRefreshToken {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorRefreshToken";
  virtual void startRefresh() = 0;
  virtual void startUploadTimer() = 0;
  // The logout ends the hourly check: it would go on sending the logged-out session's key.
  virtual void stopRefresh() = 0;

protected:
  ~IRefreshToken() = default;
};

}  // namespace NLogic

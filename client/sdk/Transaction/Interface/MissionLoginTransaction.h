// The mission side of the login.
#pragma once

namespace NOVA {

class IMissionLoginTransaction {
public:
  // Announces the player to the mission service; the sending result.
  virtual int MissionLogin() = 0;

protected:
  ~IMissionLoginTransaction() = default;
};

}  // namespace NOVA

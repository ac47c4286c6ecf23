// The mission side of the login.
#pragma once

namespace NOVA {

class IMissionLoginTransaction {
public:
  virtual void MissionLogin() = 0;

protected:
  ~IMissionLoginTransaction() = default;
};

}  // namespace NOVA

// Server time and the login notification to the report side.
#pragma once

namespace NOVA {

class IAppStatusTransaction {
public:
  virtual int RequestSyncSvrTime() = 0;
  // The login notification to the report side once the directory server is reached.
  virtual void NotifyLogin() = 0;

protected:
  ~IAppStatusTransaction() = default;
};

}  // namespace NOVA

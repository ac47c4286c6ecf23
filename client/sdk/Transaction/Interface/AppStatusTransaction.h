// The directory server's view of the client: login, logout, the periodic hello and the
// hello that asks for the server time.
#pragma once

namespace NOVA {

class IAppStatusTransaction {
public:
  virtual int RequestSyncSvrTime() = 0;
  // The login notification once the directory server is reached; a sent one starts the hello.
  virtual int NotifyLogin() = 0;
  // Stops the hello and tells the directory server the account leaves.
  virtual int NotifyLogOut() = 0;

protected:
  ~IAppStatusTransaction() = default;
};

}  // namespace NOVA

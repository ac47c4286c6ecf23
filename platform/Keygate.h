// The login component: an account-and-password login whose outcome arrives through five
// authentication callbacks. On this platform the component is our own (platform/KeygateLogin.h):
// it logs in against the login service named by the settings file "Keygate.ini" in the program
// folder, and makes no login object when that file names none.
#pragma once

#include <string>

namespace Keygate {

class IAuthEventHandler {
public:
  // The account was accepted; the number, ticket and key callbacks came before.
  virtual void AuthSuccess() = 0;
  // bReconnect: the component tries again by itself; false ends the login.
  virtual void AuthFailure(bool bReconnect, const std::string& strReason) = 0;
  virtual void OnAuthUin(unsigned int uGameUin) = 0;
  virtual void OnAuthTicket(const char* pTicket, int nLength) = 0;
  virtual void OnAuthString(const char* pText, int nLength) = 0;

protected:
  ~IAuthEventHandler() = default;
};

class IKeygate {
public:
  virtual void SetAuthEventHandler(IAuthEventHandler* pHandler) = 0;
  // Starts a login; false when it cannot be started.
  virtual bool LoginWithPassword(const std::string& strAccount, const std::string& strPassword) = 0;
  // Gives the object back to the component (nFlag 1 at shut-down); it must not be used after.
  virtual void Release(int nFlag) = 0;
  // Hands the events that came in since the last call to the handler, on the calling thread
  // (the owner's per-frame pump). An object that calls the handler directly does nothing here.
  virtual void DeliverEvents() {}

protected:
  virtual ~IKeygate() = default;
};

// The login object, or null when the component offers none (no login service set).
IKeygate* CreateKeygateInstance();

}  // namespace Keygate

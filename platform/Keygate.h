// The login component: an account-and-password login whose outcome arrives through five
// authentication callbacks. The component is a closed Windows library; here the factory
// makes no login object, so a password login is never possible and the client logs in with
// the launcher's token only.
#pragma once

#include <string>

namespace Keygate {

class IAuthEventHandler {
public:
  // The account was accepted; the number, ticket and key callbacks came before.
  virtual void AuthSuccess() = 0;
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

protected:
  virtual ~IKeygate() = default;
};

// The login object, or null when the component offers none (always on this platform).
IKeygate* CreateKeygateInstance();

}  // namespace Keygate

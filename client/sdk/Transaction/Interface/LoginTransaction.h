// The login conversation: account, token and game-uin logins and their cancel.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

// The platform's account values handed to a token or ticket login.
struct PlatformAccountData {
  std::string strOpenId;
  std::string strAccessToken;
  std::string strPayToken;
  std::string strPf;
  std::string strPfKey;
};

class ILoginTransaction {
public:
  virtual int Login(int accountType, bool simulator, int interval) = 0;
  virtual int LoginWithToken(int accountType, bool simulator, const PlatformAccountData& account, int interval) = 0;
  virtual int LoginWithGameUin(int accountType, bool simulator, uint32_t gameUin, const PlatformAccountData& account,
                               const std::string& text, int interval) = 0;
  virtual int CancelLogin(int errorCode) = 0;
  // The directory-server connection's result.
  virtual void OnHeronSvrConnected(int errorCode) = 0;

protected:
  ~ILoginTransaction() = default;
};

}  // namespace NOVA

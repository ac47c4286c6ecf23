// The login conversation: account, token and game-uin logins and their cancel.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

// The platform's account values handed to a token login, and the record a ticket refresh
// hands back to the social-network handler.
struct PlatformAccountData {
  std::string strOpenId;
  std::string strAccessToken;
  std::string strPayToken;
  std::string strPf;
  std::string strPfKey;
  std::string strDesc;
  int nPlatform = 0;
  std::string strUserId;
};
using SocialPlatformAccount = PlatformAccountData;

class ILoginTransaction {
public:
  // simulator picks the client type (1 to 5; any other value the device's own); interval is
  // the login time-out in milliseconds, -1 for the configured one.
  virtual int Login(int accountType, int simulator, int interval) = 0;
  virtual int LoginWithToken(int accountType, int simulator, const PlatformAccountData& account, int interval) = 0;
  // A login with a uin and keys the caller already holds: the session key bytes (at most 512
  // kept) and the packet key.
  virtual int LoginWithGameUin(int accountType, int simulator, uint32_t gameUin, const std::string& sessionKey,
                               const std::string& packetKey, int interval) = 0;
  virtual int CancelLogin(int errorCode) = 0;
  // The directory-server connection's result.
  virtual void OnHeronSvrConnected(int errorCode) = 0;

protected:
  ~ILoginTransaction() = default;
};

}  // namespace NOVA

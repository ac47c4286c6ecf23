// The SDK's interface to a social-platform service; the desktop platform has none, so the
// factory hands out null and its users do without.
#pragma once

#include <string>

namespace NOVA {

struct PlatformAccountData;

// Receives the service's answers, on the main thread.
class ISocialPlatformServiceObserver {
public:
  virtual void OnPlatformLoginSucess(const PlatformAccountData& account) = 0;
  virtual void OnPlatformLoginFail(int platform, int flag, const std::string& desc, const std::string& userId) = 0;
  virtual void OnWakeup(bool fromCentre) = 0;
  virtual void OnPlatformReady(const std::string& channelId, const std::string& version) = 0;

protected:
  ~ISocialPlatformServiceObserver() = default;
};

class ISnsAdapter {
public:
  // The service's step in the SDK pump.
  virtual void Update() = 0;
  // Where the service's answers go (the login transaction); null for nowhere.
  virtual void SetObserver(ISocialPlatformServiceObserver* observer) = 0;
  // Starts the platform's own login (platform code 1, 2 or 3); the answer comes later.
  virtual void Login(int platformCode) = 0;
  virtual void Logout(int flag) = 0;
  virtual ~ISnsAdapter() = default;
};

}  // namespace NOVA

// NLogic::CBehaviorRefreshToken keeps the web side of a login alive and uploads the log after a
// feedback: once logged in it asks the login-check CGI at once and then every hour; a feedback
// starts a one-second timer after which the current log file is uploaded. Both timers are the
// SDK run loop's and end with the behaviour.
#pragma once

#include <cstdint>
#include <string>

#include "GameLogic/NOVA/BehaviorSeams.h"
#include "framework/Logic/Behavior.h"
#include "sdk/RunLoopObserver.h"

namespace NLogic {

class CBehaviorRefreshToken : public LMFramework::CBehavior, public IRefreshToken, public NOVA::IRunLoopObserver {
public:
  static constexpr const char* kUnitName = IRefreshToken::kUnitName;
  static constexpr int kIsLoginCgiId = 32785;
  static constexpr uint32_t kRefreshIntervalMs = 3600000;
  static constexpr uint32_t kUploadDelayMs = 1000;
  static constexpr const char* kIsLoginPath = "/cgi-bin/CommonMobileCGI/Common_IsLogin";

  CBehaviorRefreshToken() = default;
  // Both timers go with the behaviour.
  ~CBehaviorRefreshToken() override;

  void init() override;
  // The check's answer arrives through the registry and is not looked at.
  void registerEvents() override;

  void startRefresh() override;
  void startUploadTimer() override;
  void stopRefresh() override;
  // Sends the login check.
  void requestIsLogin();

  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  uint32_t getRefreshTimerId() const { return m_uRefreshTimerId; }
  uint32_t getUploadTimerId() const { return m_uUploadTimerId; }

  // The check's form: open id, open key and pf percent-encoded (they come from the launcher's
  // command line and must not add fields), then the game id, client type and account type.
  static std::string makeIsLoginData(const std::string& openId, const std::string& openKey, const std::string& pf,
                                     int gameId, int clientType, int accountType);

private:
  void uploadLog();

  uint32_t m_uUploadTimerId = 0;
  uint32_t m_uRefreshTimerId = 0;
};

}  // namespace NLogic

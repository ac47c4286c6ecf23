// Recording fakes of the login and logout transactions.
#pragma once

#include <cstdint>
#include <string>

#include "CallLog.h"
#include "sdk/Transaction/Interface/LoginTransaction.h"
#include "sdk/Transaction/Interface/LogoutTransaction.h"

namespace sdktest {

class FakeLogin : public NOVA::ILoginTransaction {
public:
  explicit FakeLogin(CallLog* log) : m_log(log) {}
  int Login(int type, int sim, int interval) override { return m_log->Note("Login", type, sim, interval); }
  int LoginWithToken(int type, int sim, const NOVA::PlatformAccountData& a, int interval) override {
    return m_log->Note("LoginWithToken", type, sim, a.strOpenId, a.strAccessToken, a.strPayToken, a.strPf, a.strPfKey,
                       interval);
  }
  int LoginWithGameUin(int type, int sim, uint32_t uin, const std::string& sessionKey, const std::string& packetKey,
                       int interval) override {
    return m_log->Note("LoginWithGameUin", type, sim, uin, sessionKey, packetKey, interval);
  }
  int CancelLogin(int code) override { return m_log->Note("CancelLogin", code); }
  void OnHeronSvrConnected(int code) override { m_log->Note("Login.OnHeronSvrConnected", code); }

private:
  CallLog* m_log;
};

class FakeLogout : public NOVA::ILogoutTransaction {
public:
  explicit FakeLogout(CallLog* log) : m_log(log) {}
  int Logout(bool stop) override { return m_log->Note("Logout", stop); }

private:
  CallLog* m_log;
};

}  // namespace sdktest

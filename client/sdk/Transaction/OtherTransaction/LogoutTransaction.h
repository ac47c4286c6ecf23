// NOVA::CLogoutTransaction takes the SDK back to where it stood before a login: the room left or
// its entry abandoned, the directory server left or its login abandoned, the web requests of the
// login and game clients cancelled, the account forgotten and the send queues emptied, so that
// the next login starts from nothing.
#pragma once

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/LogoutTransaction.h"

namespace NOVA {

class CLogoutTransaction : public IBaseTransaction,
                           public ILogoutTransaction,
                           public NOVASingleton<CLogoutTransaction> {
public:
  // The code with which an entry or a login under way is abandoned.
  static constexpr int kCancelledByLogout = 123070043;

  // Always 0. With the flag the report server's account is forgotten too.
  int Logout(bool stopReportService) override;

private:
  static void LeaveRoom();
  static void LeaveDirectory();
};

}  // namespace NOVA

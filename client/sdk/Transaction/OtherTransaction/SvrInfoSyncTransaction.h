// NOVA::SvrInfoSyncTracsaction: asks the directory server for its clock after login and keeps
// asking at the synchronisation interval until a time arrives; the first valid time becomes
// the SDK's server-time offset for the rest of the run. Beside it, the reset of the server
// address lists and the comma-separated INI list reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"
#include "sdk/Transaction/Interface/SvrInfoSyncTransaction.h"

namespace NOVA {

class SvrInfoSyncTracsaction : public ISvrInfoSyncTransaction,
                               public IRunLoopObserver,
                               public NOVASingleton<SvrInfoSyncTracsaction> {
public:
  ~SvrInfoSyncTracsaction() override;

  // Asks once more unless the time has been taken; one retry timer at a time.
  void RequestSvrInfoSync() override;
  // A time of 0 or less, or one after the first accepted, is ignored.
  void OnNotifySvrTime(int32_t seconds) override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;
  // Ends the request cycle with the report service; a later request starts it again.
  void Stop() { StopTimer(); }

  bool IsSynchronised() const { return m_bSynchronised; }
  uint32_t GetTimerId() const { return m_unTimerId; }

private:
  void StopTimer();

  uint32_t m_unTimerId = 0;
  bool m_bSynchronised = false;
};

// Drops the hand-over server data and every hand-over entry of the directory-server and
// game-server address lists.
void ResetSvrAddressLists();

// Appends the ","-separated pieces of (section, key) of the SDK's open INI file to out;
// out stays as it was when the key is absent.
void GetIniStringList(const std::string& section, const std::string& key, std::vector<std::string>& out);

}  // namespace NOVA

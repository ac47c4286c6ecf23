// Network interruptions declared by the game side (for example while the window is in the
// background): nothing is sent while one lasts, and one that outlasts its close delay makes
// every server link reconnect when it ends. Network changes reported by the network-access
// manager re-read the server lists, and a network that became reachable under a new type
// makes every link reconnect.
#pragma once

#include <cstdint>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {

class CNetTransaction : public NOVASingleton<CNetTransaction>, public IBaseTransaction, public IApnObserver {
public:
  static constexpr int kAlreadyInterrupted = 123070028;
  static constexpr int kNotInterrupted = 123070029;

  // Observes the network-access manager.
  CNetTransaction();
  ~CNetTransaction() override;

  // 0, or 123070028 while an interruption is in force. With 0 seconds the report, directory
  // and game-server links close at once (their pending requests fail with 123060014).
  int EnterInterrupt(uint64_t secondsUntilClose);
  // 0, or 123070029 when no interruption is in force. Past the close deadline every
  // connection is made to reconnect.
  int LeaveInterrupt();

  // Network type 0 is unreachable.
  void OnNetworkChanged(int eLastApn, int eCurrentApn) override;
  void OnAccessPointChanged() override;
  // The hand-over server data cleared and the directory-server and game-server lists read again.
  static void ReloadSvrConfig();

  bool IsInterrupted() const { return m_u64CloseTime != 0; }
  // Seconds since the epoch; 0 while not interrupted.
  uint64_t GetCloseTime() const { return m_u64CloseTime; }

private:
  uint64_t m_u64CloseTime = 0;
};

}  // namespace NOVA

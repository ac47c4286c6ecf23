// NOVA::CEnterRoomTransactionBase: what the quick and the direct room entries share: the
// checks before an entry starts, the one-shot entry timer, the end of a successful entry and
// the cancel that closes the game link and forgets the entry.
#pragma once

#include <cstdint>

#include "sdk/RunLoopObserver.h"
#include "sdk/Transaction/BaseTransaction.h"

namespace NOVA {

class CEnterRoomTransactionBase : public IBaseTransaction, public IRunLoopObserver {
public:
  static constexpr int kIntervalZero = 123070018;
  static constexpr int kNoEntry = 123070027;
  static constexpr int kLocked = 123070033;
  static constexpr int kEntryTimeout = 123070042;
  static constexpr int kMonitorType = 3000;
  static constexpr int kEntryMonitorId = 30099;

  // 0 when no entry or leave runs; 123070027 else.
  static int CheckNoEntryRunning();
  // The interval an entry waits in all: -1 gives the configured entry time-out.
  static int EntryInterval(int interval);
  static bool Entering();
  // Forgets the entry values and extras of the room-entry data. The lock stays: it is the
  // server's hold on the player, which a later failed entry still has to release.
  static void ForgetEntryData();

protected:
  CEnterRoomTransactionBase() = default;
  // No timer may call back into a deleted entry.
  virtual ~CEnterRoomTransactionBase();

  void StartEntryTimer(int intervalMs);
  void StopEntryTimer();
  bool IsEntryTimer(uint32_t timerId) const { return timerId != 0 && timerId == m_unTimerID; }
  // 0, or 123070027 when no entry runs: the timer off, the end reported, the waiting game
  // requests failed, the game link closed and the entry's data forgotten (ResetData).
  int CancelEntry(int errorCode);
  // A successful end: timer off, room status 4, the end reported.
  void EnterSucceeded();
  // The login reply's failure before any answer: reported; a time-out reconnects the game link
  // (a new connection brings a new login while the entry timer runs).
  static void LoginNotAnswered(int errorCode);
  virtual void ResetData() = 0;

private:
  uint32_t m_unTimerID = 0;
};

}  // namespace NOVA

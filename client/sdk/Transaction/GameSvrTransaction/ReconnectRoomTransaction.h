// NOVA::CReconnectRoomTransaction logs in to the game server again when its connection comes
// back while the player is in a room: the game-server part of a room entry (gateway preamble,
// route booking, login) under the reconnection's monitor type, then the end of the attempt to
// the rest of the SDK and to the game side. A server that does not answer (a failed connect, a
// login that times out) may still keep the player's seat for a while: the login is tried again,
// with growing pauses, until the seat-keeping span has passed.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/GameSvrConnectWaiter.h"

namespace NOVA {

class CReconnectRoomTransaction : public IBaseTransaction,
                                  public IGameSvrConnectWaiter,
                                  public IRunLoopObserver,
                                  public NOVASingleton<CReconnectRoomTransaction> {
public:
  static constexpr int kMonitorType = 7000;
  // The end of a reconnection whose tries all went unanswered while the seat was kept.
  static constexpr int kSeatNotKept = 123070046;
  // Pause before the first new try; each further pause doubles, up to the longest.
  static constexpr uint32_t kFirstRetryPauseMs = 1000;
  static constexpr uint32_t kLongestRetryPauseMs = 8000;

  CReconnectRoomTransaction() = default;
  // Drops a pending try: its timer must not call back into a deleted object.
  ~CReconnectRoomTransaction() override;

  // The result of a connection attempt while in a room: logs in again, tries again later, or
  // ends the attempt.
  void OnGameSvrConnected(int eErrorCode) override;
  // The route booking's reply goes to the monitor; the login's reply or time-out ends the
  // attempt (or, for a time-out within the seat-keeping span, leads to a new try). Replies
  // failed in bulk (pending requests dropped elsewhere) are not ours to end.
  bool OnRecvMsg(int result, CMsg* msg) override;
  // The room entry's reply classes.
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
  // Ends an attempt: a failure fails the pending game-server requests and closes the link; in
  // every case the link status goes to the transaction manager and the game side.
  void OnReconnectEnd(int eErrorCode, CMsgPara* para);
  // A pending try's pause is over: connects again.
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  // The timer of the pending try, 0 when none.
  uint32_t GetRetryTimerID() const { return m_unRetryTimerID; }
  // Tries made again since the link was lost.
  int GetRetryCount() const { return m_nRetries; }

private:
  // A failure the seat may outlast: arms the next try and returns true while the span allows
  // one; false when the attempt must end (the span is over or set to 0).
  bool RetryLater(int code);
  // The code that ends tries which all went unanswered: kSeatNotKept, so the game side can say
  // that the seat is lost rather than show an unknown error; the code itself when no try was
  // made.
  int TriesEnded(int code) const;
  // Forgets the tries of the last lost link.
  void EndTries();

  uint64_t m_ullSeatKeptUntilMs = 0;  // 0: no try made since the link was last lost
  uint32_t m_unNextPauseMs = kFirstRetryPauseMs;
  uint32_t m_unRetryTimerID = 0;
  int m_nRetries = 0;
};

}  // namespace NOVA

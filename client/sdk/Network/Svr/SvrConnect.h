// Interface of the four server connections (directory, game, report, diagnosis) as the network
// manager and the transaction manager use them.
#pragma once

#include <sys/select.h>

#include <cstdint>

namespace NOVA {

class CMsg;

// The connections by their index in the network manager; also the transaction manager's
// server kinds.
enum ESvrKind : int {
  SVR_KIND_HERON = 0,
  SVR_KIND_GAMESVR = 1,
  SVR_KIND_LOOKOUTEYE = 2,
  SVR_KIND_DIAGNOSIS = 3,
  SVR_KIND_COUNT = 4,
};

class ISvrConnect {
public:
  // Copies the connection's settings (its cipher key) from the data store.
  virtual int RefreshCipherKey() = 0;
  // Packs the message into a packet and sends or queues it; 0 or an error code.
  virtual int SendMsg(CMsg* msg, bool withTicket) = 0;
  virtual int ConnectSvr() = 0;
  virtual void ResetRetryCount() = 0;
  virtual int ReconnectSvr(bool force) = 0;
  virtual bool IsConnected() = 0;
  // Cancels the connection's own timer and closes its connector.
  virtual int Close() = 0;
  // Adds the socket to the sets it waits on; the socket, or -1 when it waits on none.
  virtual int FillFdSets(fd_set* readSet, fd_set* writeSet) = 0;
  virtual int ProcessEvents(fd_set* readSet, fd_set* writeSet, fd_set* exceptSet) = 0;
  virtual int CheckConnectFailed() = 0;
  // Drops a queued outgoing packet of that message, if any.
  virtual void RemovePendingMsg(uint16_t msgId, uint32_t sequence) = 0;
  virtual void ClearPendingMsgs() = 0;
  virtual ~ISvrConnect() = default;
};

}  // namespace NOVA

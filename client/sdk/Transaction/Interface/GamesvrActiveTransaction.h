// The seat requests at the table: sit down, ready, stand up, view seat.
#pragma once

#include <cstdint>

namespace NOVA {

class CMsgPara;

class IGamesvrActiveTransaction {
public:
  // Registers the seat notifications (sit down, ready, stand up, view seat), stopping at the
  // first refusal; 0 or that refusal.
  virtual int RegisterNotifyIds() = 0;
  virtual int SendSitDown(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SendReady(int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SendStandUp(int timeoutMs, uint32_t* sequenceOut) = 0;
  virtual int SendViewSeat(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) = 0;

protected:
  ~IGamesvrActiveTransaction() = default;
};

}  // namespace NOVA

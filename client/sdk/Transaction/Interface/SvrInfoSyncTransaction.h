// The server information sync.
#pragma once

#include <cstdint>

namespace NOVA {

class ISvrInfoSyncTransaction {
public:
  virtual void RequestSvrInfoSync() = 0;
  // A server time (seconds since 1970) learnt elsewhere, e.g. from a login reply's Date.
  virtual void OnNotifySvrTime(int32_t seconds) = 0;

protected:
  ~ISvrInfoSyncTransaction() = default;
};

}  // namespace NOVA

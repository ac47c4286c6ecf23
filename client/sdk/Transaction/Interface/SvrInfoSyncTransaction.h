// The server information sync.
#pragma once

namespace NOVA {

class ISvrInfoSyncTransaction {
public:
  virtual void RequestSvrInfoSync() = 0;

protected:
  ~ISvrInfoSyncTransaction() = default;
};

}  // namespace NOVA

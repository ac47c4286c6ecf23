// Configuration files downloaded from the directory server.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

// A configuration file asked of the directory server by stuff id.
struct CfgDownloadRequest {
  uint16_t wStuffId = 0;
  std::string strFileName;
  int nTimeoutMs = -1;               // -1: the directory-server protocol time-out
  uint32_t* pSequenceOut = nullptr;  // may be null
};

class IDownloadCfgTransaction {
public:
  virtual int DownloadCfg(const CfgDownloadRequest& request) = 0;
  virtual void OnHeronSvrConnected(int errorCode) = 0;

protected:
  ~IDownloadCfgTransaction() = default;
};

}  // namespace NOVA

// NOVA::CResDownloadTransaction: downloads a file the game side names to the place it names,
// through the download worker, and reports progress and outcome by the caller's index.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/NOVASingleton.h"
#include "sdk/Network/DownloadMgr/DownloadRequest.h"
#include "sdk/Transaction/Interface/ResDownloadTransaction.h"

namespace NOVA {

class CResDownloadTransaction : public IResDownloadTransaction,
                                public IDownloadEvent,
                                public NOVASingleton<CResDownloadTransaction> {
public:
  // The worker's indexes of resource downloads are the caller's plus this.
  static constexpr int kIndexOffset = 100;

  void DownloadResource(int index, const std::string& url, const std::string& filePath, const std::string& fileName,
                        int timeoutSec) override;
  void OnDownloadProgress(int32_t index, double dlTotal, double dlNow) override;
  void OnDownloadResponse(const DownloadResponse* response) override;
};

}  // namespace NOVA

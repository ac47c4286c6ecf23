// What the SDK's download worker takes and hands back: the request, progress and completion
// records, and the observer that receives them on the main thread.
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

class IDownloadEvent;

// The largest file a download may bring when its caller names no size.
constexpr int64_t kDefaultDownloadLimitBytes = int64_t{1} << 30;

struct DownloadRequest {
  int32_t nIndex = -1;  // the caller's number; -1 marks an empty record
  std::string strUrl;
  int32_t nConnectTimeoutSec = 0;
  int32_t nTimeoutSec = 0;
  std::string strFilePath;  // target folder
  std::string strFileName;
  // The body's size cap; past it the download fails with 63 (CURLE_FILESIZE_EXCEEDED).
  // 0 or less: kDefaultDownloadLimitBytes.
  int64_t llMaxBytes = 0;
  IDownloadEvent* pObserver = nullptr;  // not owned
};

struct DownloadResponse {
  DownloadRequest request;
  bool bSuccess = false;  // completed with status 200 and, when a target was named, written
  int32_t nCode = 0;      // libcurl's result when the transfer failed, else the HTTP status
  std::string strHeader;  // emptied once a download succeeded
  // Never the file: a failed answer's body, its first 64 KiB.
  std::string strBody;
  std::string strError;
};

struct DownloadProgress {
  DownloadRequest request;
  double dlTotal = 0;
  double dlNow = 0;
};

// True for a name that stays inside its folder: not empty, not "." or "..", and without a
// path separator ("/" or "\\").
bool IsPlainFileName(const std::string& name);

class IDownloadEvent {
public:
  virtual void OnDownloadProgress(int32_t index, double dlTotal, double dlNow) = 0;
  // Valid during the call only.
  virtual void OnDownloadResponse(const DownloadResponse* response) = 0;

protected:
  ~IDownloadEvent() = default;
};

}  // namespace NOVA

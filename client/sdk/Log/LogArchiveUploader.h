// Sends the logger's upload archives through the HTTP manager's third client and has the
// logger delete each archive once the client hands the finished request back.
#pragma once

#include <string>

#include "sdk/Log/LogUploadHooks.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"

namespace NOVA {

class CCurlHttpManager;
class LMLoggerService;

class LogArchiveUploader : public ILogArchiveUploader, public ICurlHttpEvent {
public:
  static constexpr int kClientIndex = 2;  // the HTTP client of the logger's uploads
  static constexpr int32_t kRequestCode = 10;
  static constexpr int32_t kConnectTimeoutSec = 60;
  static constexpr int32_t kTimeoutSec = 300;

  // manager null: the process's HTTP manager, looked up at each upload.
  LogArchiveUploader(LMLoggerService* logger, CCurlHttpManager* manager = nullptr);

  // Writer thread. False when the HTTP client refused (not running yet): the archive stays.
  bool UploadArchive(const std::string& archivePath, const std::string& url) override;
  // Main thread, from the HTTP pump.
  void OnCurlHttpResponse(const CurlHttpResponse* response) override;

  // The request handed to the HTTP client for an archive.
  static CurlHttpRequest MakeRequest(const std::string& archivePath, const std::string& url);

private:
  LMLoggerService* m_pLogger;  // not owned
  CCurlHttpManager* m_pManager;
};

}  // namespace NOVA

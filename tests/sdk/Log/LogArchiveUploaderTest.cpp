// Log archives go to the HTTP manager's third client as upload requests; the finished request
// has the logger delete the archive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../FreshSdk.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LogArchiveUploader.h"
#include "sdk/Log/UploadFixture.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"

namespace {

using lmtest::FileExists;
using lmtest::UploadFixture;

// Stands in for the curl client: keeps what it was given.
class RecordingClient : public NOVA::ICurlHttpClient {
public:
  explicit RecordingClient(std::vector<NOVA::CurlHttpRequest>* sent) : m_sent(sent) {}
  bool SendRequest(int32_t* sequenceOut, NOVA::CurlHttpRequest request) override {
    if (!m_bRunning) return false;
    request.nSequence = static_cast<int32_t>(m_sent->size()) + 1;
    if (sequenceOut) *sequenceOut = request.nSequence;
    m_sent->push_back(request);
    return true;
  }
  void DispatchProgress() override {}
  void DispatchResponses() override {}
  void CancelPendingRequests() override {}
  void RemoveObserver(int32_t) override {}
  void SetRunning(bool running) override { m_bRunning = running; }

private:
  std::vector<NOVA::CurlHttpRequest>* m_sent;
  bool m_bRunning = false;
};

TEST_F(UploadFixture, ArchiveUploadRequestAndDeletionWhenDone) {
  NOVA::CCurlHttpManager http;
  std::vector<NOVA::CurlHttpRequest> sent;
  http.SetClient(2, std::make_unique<RecordingClient>(&sent));
  NOVA::LogArchiveUploader uploader(logger.get(), &http);
  const std::string archive = dir.write("Log7/a.zip", "zip bytes");

  // Refused while the client is not running: the archive stays.
  EXPECT_FALSE(uploader.UploadArchive(archive, "http://upload.test/post"));
  http.SetClientsRunning(true);
  EXPECT_FALSE(uploader.UploadArchive(archive, ""));  // no address, nothing to send to
  ASSERT_TRUE(uploader.UploadArchive(archive, "http://upload.test/post"));
  ASSERT_EQ(sent.size(), 1u);
  const NOVA::CurlHttpRequest& r = sent[0];
  EXPECT_EQ(r.nIndex, 10);
  EXPECT_EQ(r.nTaskType, NOVA::CURL_TASK_UPLOAD);
  EXPECT_EQ(r.nConnectTimeoutSec, 60);
  EXPECT_EQ(r.nTimeoutSec, 300);
  EXPECT_EQ(r.strUrl, "http://upload.test/post");
  EXPECT_EQ(r.strFilePath, archive);
  EXPECT_EQ(r.strPostData, "");
  EXPECT_EQ(r.pObserver, &uploader);
  EXPECT_TRUE(FileExists(archive));

  // Handed back, failed or not, the archive is deleted.
  NOVA::CurlHttpResponse response;
  response.m_request = r;
  response.m_bSuccess = false;
  response.m_nRspCode = 500;
  uploader.OnCurlHttpResponse(&response);
  EXPECT_FALSE(FileExists(archive));
}

TEST_F(UploadFixture, LoggerTakesTheUploadAddressAtStartup) {
  sdktest::FreshSdk sdk;
  auto store = NOVA::CNovaDataMgr::GetInstance();
  store->m_svrConfig.strReportUploadUrl = "https://cgi.test/up";
  auto other = std::make_unique<NOVA::LMLoggerService>();
  ASSERT_TRUE(other->Startup(10240, 7, false));
  EXPECT_EQ(other->GetUploadUrl(), "https://cgi.test/up");
  other.reset();
}

}  // namespace

// The logout and the SDK's real HTTP clients against the loopback HTTP peer: the requests of
// the login and game clients that are under way when the player logs out never reach their
// observers, while the upload client's request completes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "WebFixture.h"
#include "sdk/Network/CurlHttp/CurlHttpRequest.h"
#include "sdk/Transaction/OtherTransaction/LogoutTransaction.h"

namespace {

class ResponseRecorder : public NOVA::ICurlHttpEvent {
public:
  void OnCurlHttpResponse(const NOVA::CurlHttpResponse* response) override {
    indexes.push_back(response->m_request.nIndex);
  }
  std::vector<int> indexes;
};

class LogoutWebTest : public sdktest::WebFixture {};

TEST_F(LogoutWebTest, LateAnswersOfTheLoginAndGameClientsAreDropped) {
  ResponseRecorder observer;
  NOVA::CCurlHttpManager* http = NOVA::CCurlHttpManager::GetInstance();
  for (int index = 0; index < NOVA::CCurlHttpManager::kClientCount; ++index) {
    NOVA::CurlHttpRequest request;
    request.nIndex = index;
    request.nTaskType = NOVA::CURL_TASK_GET;
    request.nConnectTimeoutSec = 5;
    request.nTimeoutSec = 10;
    request.strUrl = peer.Base() + "/client" + std::to_string(index);
    request.pObserver = &observer;
    int32_t sequence = -1;
    ASSERT_TRUE(http->GetClient(index)->SendRequest(&sequence, request)) << index;
  }
  // No frame runs until the logout: the answers are on their way or wait for the frame that
  // hands them over.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (peer.Requests().size() < 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(peer.Requests().size(), 3u);

  ASSERT_EQ(NOVA::CLogoutTransaction::GetInstance()->Logout(false), 0);
  ASSERT_TRUE(PumpUntil([&] { return !observer.indexes.empty(); }));
  // Frames enough for any late answer of the other two.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
  EXPECT_EQ(observer.indexes, std::vector<int>{2});
}

}  // namespace

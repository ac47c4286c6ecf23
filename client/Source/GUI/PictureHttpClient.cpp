// Head-picture requests over the SDK's curl client.
#include "Source/GUI/PictureHttpClient.h"

#include <map>
#include <utility>

#include "engine/core/base/CCObject.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "sdk/Network/CurlHttp/CurlHttpClient.h"

namespace {

// Room for the reply's header lines beside the body.
constexpr int64_t kHeaderAllowance = 64 * 1024;
constexpr int32_t kConnectTimeoutSec = 10;
constexpr int32_t kTimeoutSec = 30;

class CCurlPictureHttpClient : public IPictureHttpClient, public NOVA::ICurlHttpEvent, public cocos2d::CCObject {
public:
  // No HTTP manager: the session's cookie and referer stay with the operator's own services.
  CCurlPictureHttpClient() : m_client(nullptr) { m_client.SetRunning(true); }
  // The director unschedules everything when it ends, before this goes at the program's exit.
  ~CCurlPictureHttpClient() override { m_client.SetRunning(false); }

  bool get(const std::string& url, int64_t maxBodyBytes, Callback callback) override {
    NOVA::CurlHttpRequest request;
    request.nTaskType = NOVA::CURL_TASK_GET;
    request.strUrl = url;
    request.nConnectTimeoutSec = kConnectTimeoutSec;
    request.nTimeoutSec = kTimeoutSec;
    request.llMaxReplyBytes = maxBodyBytes + kHeaderAllowance;
    request.pObserver = this;
    int32_t sequence = 0;
    if (!m_client.SendRequest(&sequence, request)) return false;
    m_pending[sequence] = Body{maxBodyBytes, std::move(callback)};
    // Scheduling again is harmless, and reaches a director made since the last request.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
    return true;
  }

  void OnCurlHttpResponse(const NOVA::CurlHttpResponse* response) override {
    if (!response) return;
    auto it = m_pending.find(response->m_request.nSequence);
    if (it == m_pending.end()) return;
    Body pending = std::move(it->second);
    m_pending.erase(it);
    PictureHttpResponse answer;
    answer.nCode = response->m_nRspCode;
    answer.bSucceed = response->m_bSuccess && static_cast<int64_t>(response->m_strRspData.size()) <= pending.maxBytes;
    if (answer.bSucceed) answer.strBody = response->m_strRspData;
    pending.callback(answer);
  }

  void update(float) override {
    m_client.DispatchProgress();
    m_client.DispatchResponses();
    if (m_pending.empty()) cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
  }

private:
  struct Body {
    int64_t maxBytes = 0;
    Callback callback;
  };
  NOVA::CCurlHttpClient m_client;
  std::map<int32_t, Body> m_pending;
};

}  // namespace

std::unique_ptr<IPictureHttpClient> MakeCurlPictureHttpClient() { return std::make_unique<CCurlPictureHttpClient>(); }

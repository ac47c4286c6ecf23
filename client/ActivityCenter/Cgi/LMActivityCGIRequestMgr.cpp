// The activity centre's web requests and the routing of their answers.
#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"

#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr char kCgiMgrTag[] = "LMActivityCGIRequestMgr";

// Keeps the low 32 bits of the address, to fit the %x of the logs. On a 64-bit build the result
// only helps to match log lines and can't be turned back into a pointer.
unsigned CgiObserverBits(const cocos2d::CCObject* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

// Works on a copy, so the caller's URL keeps its real values: "a=1&openkey=abc&b=2" gives
// "a=1&openkey=***&b=2", while "myopenkey=abc" stays as it is.
std::string ActivityUrlForLog(const std::string& strUrl) {
  std::string out = strUrl;
  for (const char* key : {"webskey=", "openkey=", "paytoken="}) {
    const std::string name(key);
    // Only a whole key: one that starts the query or follows "?" or "&".
    for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + 1)) {
      if (at != 0 && out[at - 1] != '?' && out[at - 1] != '&') continue;
      // The value runs to the next "&" or, for the last parameter, to the end of the text. A key
      // that occurs twice is masked both times, since the search goes on behind each match.
      size_t end = out.find('&', at);
      if (end == std::string::npos) end = out.size();
      out = out.substr(0, at + name.size()) + "***" + out.substr(end);
    }
  }
  return out;
}

LMActivityCGIRequestMgr* LMActivityCGIRequestMgr::getInstance() {
  // The host is tested before the manager, so callers get null without a host even if a manager
  // was made earlier; they must check the result.
  if (ActivityCenterInterface::GetInstancePtr() == nullptr) return nullptr;
  LMActivityCGIRequestMgr* mgr = GetInstancePtr();
  return mgr != nullptr ? mgr : new LMActivityCGIRequestMgr();
}

LMActivityCGIRequestMgr::LMActivityCGIRequestMgr() {
  ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_CGI_RESPONSE_IN, this,
                                                           &LMActivityCGIRequestMgr::OnCGIRespone);
}

LMActivityCGIRequestMgr::~LMActivityCGIRequestMgr() {
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
}

// Works in a fixed order: forget the requests that lost their answer, refuse an equal waiting one,
// record the new one, then hand it over. Forgetting comes first so that a lost answer can't block
// its kind for good.
bool LMActivityCGIRequestMgr::request(int32_t nCgiType, int32_t nActivityID, int32_t nMissionID,
                                      const std::string& strUrl, cocos2d::CCObject* ptrRspObserver) {
  LM_LOG(NOVA::LOG_DEBUG, kCgiMgrTag,
         "LMActivityCGIRequestMgr::request eCgiType:%d nActivityID:%d nMissionID:%d strUrl:%s ptrRspObserver:%x",
         nCgiType, nActivityID, nMissionID, ActivityUrlForLog(strUrl).c_str(), CgiObserverBits(ptrRspObserver));
  const uint64_t now = lm::MonotonicMs();
  for (auto it = m_listWaiting.begin(); it != m_listWaiting.end();) {
    // A request exactly 120000 ms old still waits; at 120001 ms it is given up.
    if (now - it->nSentAtMs <= kLostAnswerMs) {
      ++it;
      continue;
    }
    LM_LOG(NOVA::LOG_EVENT, kCgiMgrTag, "request without answer given up eCgiType:%d nResponseIndex:%d", it->eCgiType,
           it->nResponseIndex);
    it = m_listWaiting.erase(it);
  }
  for (const ActivityCgiRequestInfo& waiting : m_listWaiting) {
    if (waiting.eCgiType != nCgiType) continue;
    // With mission 5 waiting, another request for mission 5 is refused but mission 6 passes,
    // whatever the activity ids. A type outside these three is never held back.
    const bool blocks = (nCgiType == ACTIVITY_CGI_RED_DOT) ||
                        (nCgiType == ACTIVITY_CGI_PRIZE && waiting.nActivityID == nActivityID) ||
                        (nCgiType == ACTIVITY_CGI_MISSION && waiting.nMissionID == nMissionID);
    if (blocks) {
      LM_LOG(NOVA::LOG_EVENT, "Shop", "Waiting last http requst respond, new request rejected");
      return false;
    }
  }
  ActivityCgiRequestInfo info;
  info.eCgiType = nCgiType;
  info.nActivityID = nActivityID;
  info.nMissionID = nMissionID;
  info.ptrRspObserver = ptrRspObserver;
  // A mission request, type 2, gets 32788. Requests of one type share this index, which is why the
  // answer must match the request id too.
  info.nResponseIndex = kResponseIndexBase + nCgiType;
  // 0 stands for "no id" on the road back; a wrapped counter skips it.
  if (++m_uLastRequestId == 0) ++m_uLastRequestId;
  info.uRequestId = m_uLastRequestId;
  info.nSentAtMs = now;
  // The entry is listed before the host is called, so an answer that arrives from within
  // sendCgiRequest already finds it.
  m_listWaiting.push_back(info);
  LM_LOG(NOVA::LOG_DEBUG, kCgiMgrTag, "reqInfo.nResponseIndex:%d", info.nResponseIndex);
  if (ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr())
    host->sendCgiRequest(strUrl, info.nResponseIndex, info.uRequestId);
  return true;
}

// The parameter must point to an ActivityCgiResponse, as the cast is unchecked; only null is
// caught. True means that a waiting request was matched, even if it failed or had no observer.
bool LMActivityCGIRequestMgr::OnCGIRespone(void* pEventParam) {
  auto* response = static_cast<ActivityCgiResponse*>(pEventParam);
  if (response == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kCgiMgrTag, "OnCGIRespone NULL == pEventParam");
    return false;
  }
  LM_LOG(NOVA::LOG_EVENT, kCgiMgrTag, "nErrorCode:%d nResponseIndex:%d", response->nErrorCode,
         response->nResponseIndex);
  auto it = m_listWaiting.begin();
  while (it != m_listWaiting.end() &&
         (it->nResponseIndex != response->nResponseIndex || it->uRequestId != response->uRequestId))
    ++it;
  // A second answer to the same request also ends here, because the first one removed the entry.
  if (it == m_listWaiting.end()) {
    LM_LOG(NOVA::LOG_EVENT, kCgiMgrTag, "OnCGIRespone !finded response->nResponseIndex:%d", response->nResponseIndex);
    LM_LOG(NOVA::LOG_EVENT, kCgiMgrTag, "OnCGIRespone no waiting request uRequestId:%u, answer dropped",
           response->uRequestId);
    return false;
  }
  // Copied because erasing destroys the entry. It is erased before the event goes out, so an
  // observer that asks again from its handler isn't refused by its own finished request.
  const ActivityCgiRequestInfo info = *it;
  m_listWaiting.erase(it);
  // An error is only logged here; the answer still goes to the observer, which has to look at
  // nErrorCode itself.
  if (response->nErrorCode != 0)
    LM_LOG(NOVA::LOG_EVENT, kCgiMgrTag, "OnCGIRespone Error! response->nErrorCode:%d response->nResponseIndex:%d",
           response->nErrorCode, response->nResponseIndex);
  LM_LOG(NOVA::LOG_DEBUG, kCgiMgrTag,
         "OnCGIRespone eCgiType:%d nActivityID:%d nMissionID:%d ptrRspObserver:%x nResponseIndex:%d", info.eCgiType,
         info.nActivityID, info.nMissionID, CgiObserverBits(info.ptrRspObserver), info.nResponseIndex);
  // A null target would reach every subscriber of the event: an answer nobody waits for goes
  // to nobody.
  if (info.ptrRspObserver != nullptr)
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_CGI_RESPONSE, response, info.ptrRspObserver);
  return true;
}

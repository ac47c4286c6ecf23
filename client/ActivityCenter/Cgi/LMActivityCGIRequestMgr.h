// The one road of the activity centre's web requests (red-dot status, prize, mission): refuses a
// request while an equal one waits, hands the path with a response index and a request id to the
// host, and sends each answer back as AC_EV_CGI_RESPONSE to the object that asked, and to it
// only. The request id, not the order of arrival, pairs an answer with its request: answers of one
// type may come back in any order, and one whose request was given up reaches nobody.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "engine/core/base/CCObject.h"
#include "framework/Base/LMSingleton.h"

enum eCgiType : int32_t {
  ACTIVITY_CGI_RED_DOT = 0,
  ACTIVITY_CGI_PRIZE = 1,
  ACTIVITY_CGI_MISSION = 2,
};

// One waiting request.
struct ActivityCgiRequestInfo {
  int32_t eCgiType = 0;
  int32_t nActivityID = 0;
  int32_t nMissionID = 0;
  cocos2d::CCObject* ptrRspObserver = nullptr;  // not retained
  int32_t nResponseIndex = 0;
  uint32_t uRequestId = 0;  // this request's own number, never 0
  uint64_t nSentAtMs = 0;   // monotonic time of the hand-over
};

// An answer as it comes in (AC_EV_CGI_RESPONSE_IN) and goes out (AC_EV_CGI_RESPONSE). The body
// belongs to the sender and is valid during the event only; it is not NUL-terminated.
struct ActivityCgiResponse {
  const char* data = nullptr;
  int32_t length = 0;
  int32_t nErrorCode = 0;  // 0: the HTTP request succeeded
  int32_t nResponseIndex = 0;
  uint32_t uRequestId = 0;  // the request id given with the request
};

// The URL as the logs show it: the values of the session keys "webskey=", "openkey=" and
// "paytoken=" replaced by "***".
std::string ActivityUrlForLog(const std::string& strUrl);

class LMActivityCGIRequestMgr : public cocos2d::CCObject, public LMSingleton<LMActivityCGIRequestMgr> {
public:
  // The response index of a type is this plus the type.
  static constexpr int32_t kResponseIndexBase = 32786;
  // A web request ends within 15 seconds, answered or failed; a request still waiting after
  // this long lost its answer (a transport that dropped it), and no longer holds back the
  // requests of its kind.
  static constexpr uint64_t kLostAnswerMs = 120000;

  // Null while the host interface does not exist; else made on the first call and kept.
  static LMActivityCGIRequestMgr* getInstance();

  LMActivityCGIRequestMgr();
  ~LMActivityCGIRequestMgr() override;

  // True when the request was handed to the host, false when an equal one still waits: any
  // red-dot request, a prize request of the same activity, a mission request of the same
  // mission. Requests that waited longer than kLostAnswerMs are forgotten first.
  bool request(int32_t nCgiType, int32_t nActivityID, int32_t nMissionID, const std::string& strUrl,
               cocos2d::CCObject* ptrRspObserver);
  // AC_EV_CGI_RESPONSE_IN: the waiting request of the answer's index and request id gets the
  // answer; an answer of no waiting request is logged and dropped.
  bool OnCGIRespone(void* pEventParam);

  const std::list<ActivityCgiRequestInfo>& waiting() const { return m_listWaiting; }

private:
  std::list<ActivityCgiRequestInfo> m_listWaiting;  // oldest first
  uint32_t m_uLastRequestId = 0;
};

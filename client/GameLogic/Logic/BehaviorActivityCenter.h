// NLogic::CBehaviorActivityCenter: the activity centre's web requests. It sends each request the
// activity centre hands it (a path with its parameters, after the common web base address) and
// raises every reply as LM_EV_ACTIVITY_CENTER_RESPONSE_CGI for the activity-centre panel; it
// knows nothing of what the requests and replies hold.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorActivityCenter : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorActivityCenter";
  // The reply ids the activity centre chooses among.
  static constexpr int kReplyIds[] = {32786, 32787, 32788};
  static constexpr int kTimeoutSec = 15;

  void registerEvents() override;
  // Sends the base address followed directly by the path text, with an empty body; the reply
  // carries the request id back.
  void sendActivityCgi(const std::string& strPath, int nReplyId, uint32_t uRequestId);
  // Raises 100484: nParam1 the reply id, unParam1 the request id, nResult 0 on success else the
  // response code, bParam1 the success flag, strParam1 the body.
  void OnCgiRspOfRequest(int nCgiId, uint32_t uRequestTag, int bSuccess, int nResponseCode,
                         const std::string& strResponse) override;
  // A reply without its request's id (request id 0).
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override;
};

}  // namespace NLogic

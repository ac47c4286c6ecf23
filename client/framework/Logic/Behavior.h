// The behaviour base: a logic unit that also takes server messages and CGI replies. Both
// callbacks leave what they get unhandled; a behaviour overrides the ones it registers for.
#pragma once

#include "framework/Logic/LogicUnit.h"
#include "framework/Logic/NovaMsgHandler.h"

namespace LMFramework {

class CBehavior : public CLogicUnit, public NovaMsgHandler {
public:
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override {
    (void)nResult, (void)pMsgHead, (void)pMsg;
  }
  void OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) override {
    (void)nCgiId, (void)bSuccess, (void)nResponseCode, (void)strResponse;
  }
};

}  // namespace LMFramework

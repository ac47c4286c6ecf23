// The activity centre's web requests and their replies.
#include "GameLogic/Logic/BehaviorActivityCenter.h"

#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

void CBehaviorActivityCenter::registerEvents() {
  for (int id : kReplyIds) NovaMsgManager::GetInstance()->registerCgiHandler(id, this);
}

void CBehaviorActivityCenter::sendActivityCgi(const std::string& strPath, int nReplyId, uint32_t uRequestId) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  facade->SendCgiRequest(nReplyId, facade->getCgiBaseUrl() + strPath, std::string(), kCgiRequestType, kTimeoutSec, 0,
                         uRequestId);
}

void CBehaviorActivityCenter::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  OnCgiRspOfRequest(nCgiId, 0, bSuccess, nResponseCode, strResponse);
}

void CBehaviorActivityCenter::OnCgiRspOfRequest(int nCgiId, uint32_t uRequestTag, int bSuccess, int nResponseCode,
                                                const std::string& strResponse) {
  LM_LOG(NOVA::LOG_ERROR, kGame, "%s,nIndex = %d", "NLogic::CBehaviorActivityCenter::OnCgiRsp", nCgiId);
  LMFramework::LMEventParamBase param;
  param.nParam1 = nCgiId;
  param.unParam1 = uRequestTag;
  param.nResult = bSuccess == 1 ? 0 : nResponseCode;
  param.bParam1 = bSuccess != 0;
  param.strParam1 = strResponse;
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_ACTIVITY_CENTER_RESPONSE_CGI, &param);
}

}  // namespace NLogic

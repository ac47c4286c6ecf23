// The storage tank's notices.
#include "GameLogic/Logic/BehaviorStorageTank.h"

#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRReactRtiMsgPara/MRReactRtiMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

void CBehaviorStorageTank::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kStorageTankAddMsgId, this);
  // The handler entry above is made even without a game service; the notify registration needs one
  // and is skipped otherwise.
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kStorageTankAddMsgId);
}

void CBehaviorStorageTank::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  (void)nResult;
  // The id is checked because the body is unpacked as a storage-tank notice whatever message it
  // came from. The result code plays no part in the decision.
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kStorageTankAddMsgId) return;
  // A message without a body posts nothing, so the icons get no event with made-up values.
  if (pMsg == nullptr || pMsg->GetData() == nullptr) return;
  MRReactRtiMsgPara::CStorageTankAdd notice;
  (void)notice.Unpack(pMsg->GetData(), pMsg->GetLength());
  LM_LOG(NOVA::LOG_EVENT, "CBehaviorStorageTank", "CBehaviorStorageTank::OnRecvMsg iAddNumber = %d,iIsFull = %d",
         notice.iAddNumber, notice.iIsFull);
  // The generic parameter has no named fields for these two values, so listeners rely on the order
  // set here.
  LMFramework::LMEventParamBase param;
  param.nParam1 = notice.iAddNumber;
  param.nParam2 = notice.iIsFull;
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_STORAGE_TANK_ADD, &param);
}

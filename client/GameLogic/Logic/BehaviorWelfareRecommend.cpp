// The welfare centre's recommendation cover: request, answer and record.
#include "GameLogic/Logic/BehaviorWelfareRecommend.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/WelfareRecommendData.h"
#include "GameLogic/Logic/DuoBaoRequests.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

constexpr const char* kRecommendTag = "GAME";

// A text of the answer by its length field, within its room.
template <size_t N>
std::string ShowText(const char (&field)[N], int16_t length) {
  if (length <= 0) return std::string();
  return std::string(field, std::min<size_t>(static_cast<size_t>(length), N));
}

}  // namespace

CBehaviorWelfareRecommend::~CBehaviorWelfareRecommend() { NOVA::LMRunLoop::DropTimer(m_uReqTimerId); }

void CBehaviorWelfareRecommend::onEnter() {
  LM_LOG(NOVA::LOG_DEBUG, kRecommendTag, "NLogic::CBehaviorWelfareRecommend::onEnter");
  LMFramework::CBehavior::onEnter();
}

void CBehaviorWelfareRecommend::onExit() {
  LM_LOG(NOVA::LOG_DEBUG, kRecommendTag, "NLogic::CBehaviorWelfareRecommend::onExit");
  NOVA::LMRunLoop::DropTimer(m_uReqTimerId);
  LMFramework::CBehavior::onExit();
}

void CBehaviorWelfareRecommend::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kMsgId);
}

void CBehaviorWelfareRecommend::OnTimer(uint32_t timerId, int64_t elapsed) {
  (void)elapsed;
  if (timerId != 0 && timerId == m_uReqTimerId) reqRecommendInfo();
}

int32_t CBehaviorWelfareRecommend::reqRecommendInfo() {
  LM_LOG(NOVA::LOG_EVENT, kRecommendTag, "NLogic::CBehaviorWelfareRecommend::reqRecommendInfo");
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return -1;
  auto req = std::make_unique<MRDuoBaoSvrMsgPara::CReqFetchShowArea>();
  // An open id too long for its field goes empty.
  FillDuoBaoUserInfo(req->stUserInfo, SessionServiceAccount(*facade), DuoBaoClientVersion());
  const int64_t sent = facade->SendMsgPara(kMsgId, 0, 0, kService, req.get(), kTimeoutMs, nullptr);
  return static_cast<int32_t>(static_cast<uint32_t>(sent));
}

void CBehaviorWelfareRecommend::fillRecommendData(const MRDuoBaoSvrMsgPara::CRspFetchShowArea& rsp,
                                                  CWelfareRecommendData& record) {
  WelfareShowItem items[CWelfareRecommendData::kMaxItems];
  int count = rsp.nShowNum < 0 ? 0 : rsp.nShowNum;
  if (count > CWelfareRecommendData::kMaxItems) {
    LM_LOG(NOVA::LOG_ERROR, kRecommendTag, "recommendation: %d entries, the first %d kept", count,
           CWelfareRecommendData::kMaxItems);
    count = CWelfareRecommendData::kMaxItems;
  }
  for (int i = 0; i < count; ++i) {
    const MRDuoBaoSvrMsgPara::DuoBaoShowList& show = rsp.astShowList[i];
    WelfareShowItem& item = items[i];
    item.dwShowType = static_cast<int32_t>(show.dwShowType);
    item.strJumpCmd = ShowText(show.szJumpCmd, show.nJumpLen);
    item.strIconUrl = ShowText(show.szIconUrl, show.nIconLen);
    item.strTitle = ShowText(show.szTitle, show.nTitleLen);
    item.strSubTitle = ShowText(show.szSubTitle, show.nSubTitleLen);
    switch (show.dwShowType) {
      case 1:
        item.iParam1 = show.stShowElem.stMatch.iMatchID;
        item.iParam2 = static_cast<int32_t>(show.stShowElem.stMatch.dwStartTime);
        item.iParam3 = static_cast<int32_t>(show.stShowElem.stMatch.dwEndTime);
        break;
      case 2:
        item.iParam1 = show.stShowElem.stDuoBao.iDuobaoID;
        item.iParam2 = static_cast<int32_t>(show.stShowElem.stDuoBao.dwPeriod);
        break;
      case 3: item.iParam1 = show.stShowElem.stExchange.iExchangeID; break;
      default: break;
    }
  }
  record.setRecommendInfo(static_cast<int16_t>(count), items);
}

void CBehaviorWelfareRecommend::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead,
                                          const NOVA::CUnknowMsgPara* pMsg) {
  if (nResult != 0 || pMsgHead == nullptr || pMsgHead->shMsgID != kMsgId) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = kNoAnswer;
  if (pMsg == nullptr || pMsg->GetData() == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "pMsg=null");
  } else {
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchShowArea>();
    if (rsp->Unpack(pMsg->GetData(), pMsg->GetLength()) != 0) {
      // A damaged answer keeps the record; the panel shows its failure view.
      LM_LOG(NOVA::LOG_ERROR, kRecommendTag, "recommendation answer of %d bytes does not decode",
             static_cast<int>(pMsg->GetLength()));
    } else {
      param.nParam1 = rsp->nResultID;
      LM_LOG(NOVA::LOG_EVENT, kRecommendTag, "nResultID:%d, nShowNum:%d", rsp->nResultID, rsp->nShowNum);
      LMDataManager* data = LMDataManager::GetInstancePtr();
      if (rsp->nResultID == 0 && data != nullptr && data->getWelfareRecommendData() != nullptr)
        fillRecommendData(*rsp, *data->getWelfareRecommendData());
    }
  }
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_UPDATE_WELFARE_RECOMMEND_COVER, &param);
}

}  // namespace NLogic

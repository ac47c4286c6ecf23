// Mission rewards and treasure boxes.
#include "GameLogic/Logic/BehaviorTreasurePackage.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RemindWareData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/PfKey.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRMissionTreasureRewardPara/MRMissionTreasureRewardPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

constexpr const char* kTreasurePackageTag = "CBehaviorTreasurePackage";
// Upper limit for the count a message claims; the reward arrays of both messages must hold at
// least this many.
constexpr int kMaxRewards = 8;
// The bag's operations red dots that an opened box clears.
constexpr const char* kBagRedDots[] = {"llcustom@bag_ui_RedDot_ForYunying", "llcustom@bag_ui_RedDot_ForYunyingPlaying"};

// Copies the string when it is 1 to maxLen bytes long; otherwise the field stays empty.
template <size_t N>
void CopyBounded(const std::string& text, size_t maxLen, char (&field)[N], int16_t& count) {
  count = 0;
  // A string that is too long is left out whole rather than cut: an open id of 40 bytes against a
  // limit of 39 leaves the count 0. The check against N keeps the copy inside the field even if a
  // caller passes a larger limit.
  if (text.empty() || text.size() > maxLen || text.size() > N) return;
  std::memcpy(field, text.data(), text.size());
  count = static_cast<int16_t>(text.size());
}

// Serves both the reward notice and the open-box reply, which name their reward fields alike.
template <class Reply>
std::vector<TreasureReward> Rewards(const Reply& reply) {
  // The count comes from the message, so it is bounded before it is used as an index: -1 reads
  // nothing and 12 reads eight.
  const int count = std::clamp<int>(reply.nRewardCount, 0, kMaxRewards);
  std::vector<TreasureReward> rewards;
  rewards.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    rewards.push_back({reply.astRewardInfo[i].iItemID, reply.astRewardInfo[i].iItemCount});
  return rewards;
}

void QueryBitFlags() {
  IPlayerInfoEvents* info = nullptr;
  // Without a unit that offers the interface nothing is asked, and the reward is still shown.
  if (getBehavior(&info)) info->QueryInfoBitFlag(3);
}

void ClearBagRedDots() {
  CRemindWareData* reminders = CRemindWareData::getInstance();
  if (reminders == nullptr) return;
  for (const char* key : kBagRedDots) {
    // Skips a reminder that is not in the list, so no index is looked up for it.
    if (reminders->countByKey(key) == 0) continue;
    TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(key));
    if (item == nullptr) continue;
    item->bOperateShow = false;
    reminders->indexOf(item);
  }
}

}  // namespace

// The box reply and the reward notice both arrive through OnRecvMsg, so each id needs its handler
// entry, and its notify registration when there is a service.
void CBehaviorTreasurePackage::registerEvents() {
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  registry->registerMsgHandler(kOpenBoxMsgId, this);
  registry->registerMsgHandler(kNotifyRewardMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    facade->RegisterNotifyMsgId(kOpenBoxMsgId);
    facade->RegisterNotifyMsgId(kNotifyRewardMsgId);
  }
}

bool CBehaviorTreasurePackage::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  // Other events are passed on. The open request is consumed even when its parameter turns out to
  // be unusable.
  if (nType != kUiEventType || nEventID != LM_EV_UTE_REQ_OPEN_TRESURE_PACKAGE) return true;
  reqOpenTreasurePackage(pParam);
  return false;
}

void CBehaviorTreasurePackage::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead,
                                         const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  if (pMsgHead->shMsgID == kNotifyRewardMsgId) {
    onNotifyGetTreasureBox(nResult, pMsg);
  } else if (pMsgHead->shMsgID == kOpenBoxMsgId) {
    onRspOpenTreasurePackage(nResult, pMsg);
  }
}

// The text ends at the given length, at kMaxDescribe or at the first zero byte, whichever comes
// first: length 10 over "Gift" and a zero byte gives "Gift". This way the field needs no
// terminator.
std::string CBehaviorTreasurePackage::describeText(const char* text, int16_t length) {
  if (text == nullptr || length <= 0) return std::string();
  const size_t bytes = std::min(static_cast<size_t>(length), kMaxDescribe);
  return std::string(text, strnlen(text, bytes));
}

void CBehaviorTreasurePackage::fillOpenRequest(int itemId, int itemSeq,
                                               MRMissionTreasureRewardPara::CReqMROpenTreasureBoxPara& req) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  req.iGameID = store != nullptr && store->getOuterGameData() != nullptr ? store->getOuterGameData()->m_nGameID : 0;
  // Without a service the identity fields keep what the request was constructed with; the game id,
  // pf key and item are filled in either case.
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    req.iAccountType = facade->getAccountType();
    req.iClientType = facade->getClientType();
    CopyBounded(facade->getOpenId(), 39, req.szOpenID, req.nOpenIDLen);
    CopyBounded(facade->getOpenKey(), 255, req.szOpenKey, req.nOpenKeyLen);
    CopyBounded(facade->getPayToken(), 128, req.szPayToken, req.nPayTokenLen);
    CopyBounded(facade->getPf(), 128, req.szPf, req.nPfLen);
  }
  CopyBounded(Protocol::kPfKey, 128, req.szPfKey, req.nPfKeyLen);
  req.iItemID = itemId;
  req.iItemSeq = itemSeq;
}

void CBehaviorTreasurePackage::reqOpenTreasurePackage(LMFramework::LMEventParam* pParam) {
  // A null parameter or one of another type gives null here, and no request is sent.
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (param == nullptr) return;
  auto req = std::make_unique<MRMissionTreasureRewardPara::CReqMROpenTreasureBoxPara>();
  fillOpenRequest(param->nParam1, param->nParam2, *req);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr())
    facade->SendMsgPara(kOpenBoxMsgId, 0, 0, kService, req.get(), kTimeoutMs, nullptr);
}

void CBehaviorTreasurePackage::onNotifyGetTreasureBox(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  if (nResult != 0 || pMsg == nullptr || pMsg->GetData() == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s nResult = %d", "NLogic::CBehaviorTreasurePackage::onNotifyGetTreasureBox",
           nResult);
    return;
  }
  IItemQuery* items = nullptr;
  // Asks for the item list anew, as the server has just added something. It comes before the
  // unpacking, so it does not depend on what the notice holds.
  if (getBehavior(&items)) items->reqQueryItems();

  auto notice = std::make_unique<MRMissionTreasureRewardPara::CNtfMRGetMissionRewardPara>();
  (void)notice->Unpack(pMsg->GetData(), pMsg->GetLength());
  const std::vector<TreasureReward> rewards = Rewards(*notice);
  const std::string text = describeText(notice->szDesc, notice->nDescLen);

  LMFramework::LMEventParamBase param;
  // The event type decides what pParam points to: a map from item id to count for a drop, a
  // TreasurePackage otherwise. Listeners must cast to the type that belongs to the event id they
  // receive.
  if (notice->iRewardEventType == 1) {
    std::map<int, int> dropped;
    for (size_t i = 0; i < rewards.size(); ++i) {
      LM_LOG(NOVA::LOG_DEBUG, kTreasurePackageTag, "Item(%d)ID=%d,Count=%d", static_cast<int>(i), rewards[i].iItemID,
             rewards[i].iItemCount);
      // The map holds one count per item id: two rewards of item 5 with counts 1 and 3 leave 3.
      dropped[rewards[i].iItemID] = rewards[i].iItemCount;
    }
    param.strParam1 = text;
    // The map is a local of this branch, so listeners may use the pointer during the call but must
    // not keep it.
    param.pParam = &dropped;
    sendGlobalEvent(kLogicEventType, LM_EV_LGE_REWARD_DROP_ITEM, &param, LM_ID_MAIN_UI);
  } else {
    TreasurePackage package{text, rewards};
    param.pParam = &package;
    sendGlobalEvent(kLogicEventType, LM_EV_LGE_GET_TREASURE_PACKAGE, &param, LM_ID_MAIN_UI);
  }
  QueryBitFlags();
}

void CBehaviorTreasurePackage::onRspOpenTreasurePackage(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  // On a failed transfer or a missing body no event goes out, so the UI hears nothing of this
  // request from here.
  if (nResult != 0 || pMsg == nullptr || pMsg->GetData() == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s nResult = %d", "NLogic::CBehaviorTreasurePackage::onRspOpenTreasurePackage",
           nResult);
    return;
  }
  auto reply = std::make_unique<MRMissionTreasureRewardPara::CRspMROpenTreasureBoxPara>();
  (void)reply->Unpack(pMsg->GetData(), pMsg->GetLength());

  LMFramework::LMEventParamBase param;
  // Set for refusals as well. Listeners must look at it first, because pParam gets a package just
  // when the result is 0.
  param.m_nResultID = reply->iResultID;
  // Declared outside the branch so that it is still alive when the event below passes its address
  // on.
  TreasurePackage package;
  if (reply->iResultID == 0) {
    package.strDescribe = describeText(reply->szDesc, reply->nDescLen);
    package.vecPackage = Rewards(*reply);
    param.pParam = &package;
    QueryBitFlags();
  }
  sendGlobalEvent(kLogicEventType, LM_EV_LGE_OPEN_TREASURE_PACKAGE, &param, LM_ID_MAIN_UI);
  ClearBagRedDots();
  // Comes after the red dots are cleared, so the check already sees them switched off.
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
}

}  // namespace NLogic

// The player's items: the item list, item changes in play, used items at the table, buy limits,
// the in-room item use and the ranked head frame; and the program's small common helpers.
#include "GameLogic/Logic/BehaviorItem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/SceneUIData.h"
#include "Data/Sub/ShopData.h"
#include "Data/Sub/StItem.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorFuka.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/ShopLimitReplies.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"
#include "gen/GameLogic/LimitSvr/LimitMsgPara.h"
#include "gen/GameLogic/MRGetBuyLimitInfo/MRGetBuyLimitInfoPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// Upper bound for the records read from one item-list reply, whatever count the reply states.
constexpr int kMaxListItems = 256;
constexpr int kMaxOpenIdLen = 128;
// Byte offsets in the item change record. The chair takes 2 bytes and the other fields 4 each, so
// the last one, at 28, ends at 32.
constexpr int kItemChangeChairAt = 6;
constexpr int kItemChangeValueAt = 12;
constexpr int kItemChangeCountAt = 16;
constexpr int kItemChangeIdAt = 20;
constexpr int kItemChangeSeqAt = 24;
constexpr int kItemChangeValidAt = 28;

// Copies a field out of the raw bytes instead of casting the pointer, which keeps unaligned
// offsets legal. It does no length check: the caller must know that at + sizeof(T) bytes are
// there.
template <class T>
T ItemRecordValue(const LMNOVAOtherMsgParam& message, int at) {
  T value{};
  std::memcpy(&value, message.m_szData + at, sizeof value);
  return value;
}

void SendItemEvent(int id, int result) {
  LMFramework::LMEventParamBase param;
  param.m_nResultID = result;
  CEventManager::GetInstancePtr()->SendEvent(id, &param);
}

// The message unpacked by its codec; null (logged) when the body does not unpack.
template <class M>
std::unique_ptr<M> UnpackItemReply(const NOVA::CUnknowMsgPara& body, const char* what) {
  auto message = std::make_unique<M>();
  if (message->Unpack(body.GetData(), body.GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "%s: the reply does not unpack", what);
    return nullptr;
  }
  return message;
}

// One used item of the table protocol as the round keeps it: only its counted values.
ST_ITEM ToStItem(const GameSvr::ItemValue& value) {
  ST_ITEM item;
  item.iItemID = static_cast<int32_t>(value.unItemId);
  item.iParam = value.iItemParam;
  // The count comes from the message and drives the copy below, so it is held to the room of the
  // kept item; a negative count gives an item without values.
  item.nValueCount = std::clamp<int32_t>(value.iValueCount, 0, ST_ITEM::kMaxValues);
  for (int i = 0; i < item.nValueCount; ++i) item.aiValue[i] = value.aiValue[i];
  return item;
}

// Adds to the end of the list and does not clear it; a caller that wants a replacement clears
// first, as onUseItemNotify does.
void AppendItems(const GameSvr::ItemValueList& list, std::vector<ST_ITEM>& out) {
  // Taken from the array itself, so the limit follows the protocol struct if its size changes.
  constexpr int kRoom = static_cast<int>(sizeof list.astItem / sizeof list.astItem[0]);
  const int count = std::clamp<int32_t>(list.iItemCount, 0, kRoom);
  for (int i = 0; i < count; ++i) out.push_back(ToStItem(list.astItem[i]));
}

void MarkSceneryOwned(const ItemInfo& config, int32_t validTime) {
  SceneUIDataManager* scenery = SceneUIDataManager::getInstancePtr();
  const auto id = static_cast<int32_t>(config.m_nID);
  // An nID of -1 is how the lookup reports a miss; the scenery is then built from the item's
  // config and added, so an owned scenery gets an entry.
  if (scenery->getSceneUIDataByID(id).nID == -1) {
    scenery->getSceneUIData().push_back(SceneUIDataManager::makeSceneUIDataFromItem(config));
  }
  // Looked up again after the push_back: this finds the new entry, and a reference taken earlier
  // could dangle once the container grows.
  SceneUIData& entry = scenery->getSceneUIDataByID(id);
  entry.bOwned = true;
  entry.bValid = true;
  // The default scenery keeps 0 here, whatever valid time the server sent with it.
  entry.nValidTime = id == CBehaviorItem::kDefaultSceneryID ? 0 : validTime;
}

void MarkHeadFrameOwned(int32_t id, int32_t validTime) {
  LMHeadFrameInfo& frame = LMHeadFrameData::getInstance()->findHeadFrame(id);
  if (frame.nFrameID == -1) return;  // a frame without an entry is not kept
  frame.bFrameOwned = true;
  frame.bFrameValid = true;
  frame.nFrameValidTime = id == CBehaviorItem::kDefaultHeadFrameID ? 0 : validTime;
}

}  // namespace

// Each reply id is registered twice: with the message manager, so that OnRecvMsg is called, and
// with the game service. When the service does not exist, just the second registration is left
// out.
void CBehaviorItem::registerEvents() {
  subscribeEvent(LM_EV_UTE_REQ_USE_ITEM, this, &CBehaviorItem::onReqUseItemEvent);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  for (int id : {kQueryItemsMsgId, kBatchLimitMsgId, kBuyLimitMsgId, kUseItemMsgId, kHeadFrameMsgId}) {
    NovaMsgManager::GetInstance()->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
}

// Returns false for the four events handled here and true for the rest. The false does not depend
// on success: a message of the wrong parameter type is dropped and still answered with false.
bool CBehaviorItem::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == kTypeOtherMsg && (nEventID == kItemChangeEvent || nEventID == kUseItemReplyEvent)) {
    if (const auto* message = dynamic_cast<const LMNOVAOtherMsgParam*>(pParam)) {
      if (nEventID == kItemChangeEvent) {
        onChangePlayerItemRsp(*message);
      } else {
        onUseItemRsp(*message);
      }
    }
    return false;
  }
  if (nType == kTypeGameMsg && (nEventID == kTableUseItem || nEventID == kTableReplayItem)) {
    if (nEventID == kTableUseItem) {
      onUseItemNotify(pParam);
    } else {
      onReplayItemRsp(pParam);
    }
    return false;
  }
  return true;
}

// Picks the handler by message id. The order of the tests matters: use-item and head-frame replies
// are handled before the check of nResult, while the item list and the two limit replies are
// dropped when it is not 0.
void CBehaviorItem::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr || pMsg == nullptr || pMsg->GetData() == nullptr) return;
  const int id = pMsgHead->shMsgID;
  if (id == kUseItemMsgId) {
    // The result travels on with the reply, so a failed request is still reported as long as its
    // body unpacks.
    onRspUseItem(nResult, *pMsg);
    return;
  }
  if (id == kHeadFrameMsgId) {
    // Here nResult is not consulted; the handler goes by the result inside the body.
    onRspUpdateFightHeadFrame(*pMsg);
    return;
  }
  if (nResult != 0) return;
  if (id == kQueryItemsMsgId) onRspQueryItems(*pMsg);
  if (id == kBatchLimitMsgId) onRspBatchQueryLimit(*pMsg);
  if (id == kBuyLimitMsgId) onRspGetBuyLimitInfo(*pMsg);
}

void CBehaviorItem::reqQueryItems() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  auto req = std::make_unique<DBAssistSvr::CReqGetItemInfo>();
  req->nTransparentLen = 0;
  req->dwUin = facade->getUserNumber();
  req->iAccountType = facade->getAccountType();
  req->iAppID = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
  req->iClientType = facade->getClientType();
  // No item ids are named. The reply is taken as the complete list, since onRspQueryItems empties
  // the bag before filling it.
  req->nItemIDCount = 0;
  req->iReqBitFlag = 1;
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorItem::reqQueryItems uin = %u", req->dwUin);
  facade->SendMsgPara(kQueryItemsMsgId, 0, 0, kItemService, req.get(), kTimeoutMs, nullptr);
}

// The NLogic:: prefix is needed: without it the name would find this member again and recurse
// without end.
void CBehaviorItem::reqGetBuyLimitInfo() { NLogic::reqGetBuyLimitInfo(); }

// Asks to use the one fixed item kUseItemID. The answer takes a detour: OnRecvMsg hands it to
// onRspUseItem, which posts it as kUseItemReplyEvent, and onEvent passes that to onUseItemRsp,
// which tells the UI.
void CBehaviorItem::onReqUseItem() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  GameSvr::CRequestUseItemRZPara req;
  req.iItemID = kUseItemID;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onReqUseItem]: [[Competitive]] [[Result]] Send Use Item %d!", req.iItemID);
  facade->SendMsgPara(kUseItemMsgId, 0, 0, kUseItemService, &req, kTimeoutMs, nullptr);
}

void CBehaviorItem::reqUpdateFightHeadFrame(int32_t itemId) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorItem::reqUpdateFightHeadFrame");
  auto req = std::make_unique<FightSvr::CReqUpdateFightHeadFrame>();
  // The service gives the app id as text; atoi turns text without a leading number into 0.
  req->iAppID = std::atoi(facade->getAppId().c_str());
  req->iClientType = facade->getClientType();
  req->iAccountType = facade->getAccountType();
  // An open id goes whole or not at all: a cut one names nobody.
  const std::string openId = facade->getOpenId();
  // This length stands if the id does not fit; the request is then still sent, without an open id.
  req->nOpenIdLen = 0;
  // An id that fills the field to the last byte is accepted. It then has no terminating zero, so
  // the length field is what marks its end.
  if (openId.size() <= sizeof req->szOpenId) {
    req->nOpenIdLen = static_cast<int16_t>(openId.size());
    std::memcpy(req->szOpenId, openId.data(), openId.size());
  }
  req->iFightHeadFrameItemID = itemId;
  facade->SendMsgPara(kHeadFrameMsgId, 0, 0, kFightService, req.get(), kTimeoutMs, nullptr);
}

int CBehaviorItem::onReqUseItemEvent(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  onReqUseItem();
  return 0;
}

// Replaces the whole bag with the server's list and passes certain item types on to the stores
// that show them. A body that does not unpack changes nothing, but once it unpacks the bag is
// emptied and the UI events go out, even with a failing iResult.
void CBehaviorItem::onRspQueryItems(const NOVA::CUnknowMsgPara& body) {
  auto rsp = UnpackItemReply<DBAssistSvr::CRspGetItemInfo>(body, "CBehaviorItem::onRspQueryItems");
  if (rsp == nullptr) return;
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorItem::onRspQueryItems iResult = %d", rsp->iResult);
  ItemInfoManager* bag = ItemInfoManager::getInstance();
  // Cleared before iResult is looked at, so a refused query leaves an empty bag, not the old one.
  bag->m_vecUserItemPackage.clear();
  if (rsp->iResult == 0) {
    // A negative count becomes 0 and one above 256 is cut to 256, which bounds the walk over
    // astItem.
    const int count = std::clamp<int>(rsp->nItemCount, 0, kMaxListItems);
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorItem::onRspQueryItems ItemInfo->nItemCount = %d", count);
    std::vector<ItemInfo> fuka;
    LMDataManager* store = LMDataManager::GetInstancePtr();
    for (int i = 0; i < count; ++i) {
      const DBAssistSvr::TItem& record = rsp->astItem[i];
      const auto id = static_cast<uint32_t>(record.iID);
      ItemInfo owned;
      owned.m_nID = id;
      owned.m_nItemSeq = record.iSeq;
      owned.m_nCount = record.iCount;
      owned.m_nBuyTime = static_cast<uint32_t>(record.iBuyTime);
      owned.m_nStartTime = static_cast<uint32_t>(record.iStartTime);
      owned.m_nValidTime = static_cast<uint32_t>(record.iValidTime);
      // Collected before the config lookup, so these records reach the fuka unit even if the
      // config has no entry for the item.
      if (id == kFukaItemID) fuka.push_back(owned);
      const ItemInfo* config = LMItemInfoConfig::getInstance()->find(id);
      if (config == nullptr) {
        LM_LOG(NOVA::LOG_ERROR, kNova, "CBehaviorItem::onRspQueryItems pData == NULL id = %d", record.iID);
        // An item the config does not know is skipped by itself; the records after it are still
        // read.
        continue;
      }
      bag->updateItem(owned);
      // The type comes from the config, not from the reply. Hearts, sceneries and head frames go
      // into their own stores in addition to the bag.
      if (config->m_nType == kHeartItemType) {
        store->getCompetitiveData()->m_nHeart = record.iCount;
        LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorItem::onRspQueryItems m_nHeart :%d", record.iCount);
      } else if (config->m_nType == kSceneryItemType) {
        MarkSceneryOwned(*config, record.iValidTime);
      } else if (config->m_nType == kHeadFrameItemType) {
        MarkHeadFrameOwned(record.iID, record.iValidTime);
      }
    }
    // The fuka unit gets all its records in one call after the loop, and the UI is told once
    // instead of once per record.
    if (!fuka.empty()) {
      CBehaviorFuka* cards = nullptr;
      // The event below is posted whether or not the fuka unit was found.
      if (getBehavior(&cards)) cards->updateFukaItems(fuka);
      LMFramework::LMEventParamBase param;
      param.nParam1 = static_cast<int>(CBehaviorFuka::kFukaQueryFlag);
      CEventManager::GetInstancePtr()->PostEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, &param);
    }
    LM_LOG(NOVA::LOG_DEBUG, "Ver86", "onGetItemInfoResponse end");
  }
  sendGlobalEvent(kTypeGameMsg, LM_EV_UI_GAMEMSG_GETITEMINFO, nullptr, LM_ID_MAIN_UI);
  // Of the events sent here just this one carries iResult; the two after it report 0 even when the
  // query failed.
  SendItemEvent(LM_EV_UI_GAMEMSG_GETITEMINFO, rsp->iResult);
  SendItemEvent(LM_EV_UTE_UPDATE_SHOP_EXCHANGE, 0);
  SendItemEvent(LM_EV_UI_BACKGROUND_INFO_RSP, 0);
}

void CBehaviorItem::onRspBatchQueryLimit(const NOVA::CUnknowMsgPara& body) {
  auto rsp = std::make_unique<LimitSvr::CRspBatchQueryLimitPara>();
  const int unpacked = rsp->Unpack(body.GetData(), body.GetLength());
  // The unpack result goes in with the reply, and ApplyLimitBatch decides whether the batch
  // counts. On false the failure is logged and no event is sent, so listeners hear nothing.
  if (!ApplyLimitBatch(unpacked, *rsp, *ShopDataManager::getInstancePtr())) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "CBehaviorItem::onRspBatchQueryLimit unpack = %d", unpacked);
    return;
  }
  SendItemEvent(LM_EV_NTE_HALL_QUERY_LIMITE_RSP, 0);
}

void CBehaviorItem::onRspGetBuyLimitInfo(const NOVA::CUnknowMsgPara& body) {
  auto rsp = std::make_unique<MRGetBuyLimitInfo::CRspGetBuyLimitInfo>();
  const int unpacked = rsp->Unpack(body.GetData(), body.GetLength());
  if (!ApplyBuyLimits(unpacked, *rsp, *ShopDataManager::getInstancePtr())) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "CBehaviorItem::onRspGetBuyLimitInfo unpack = %d", unpacked);
    return;
  }
  // The same event and result as for a batch reply, so a listener cannot tell from it which of the
  // two limit queries was answered.
  SendItemEvent(LM_EV_NTE_HALL_QUERY_LIMITE_RSP, 0);
}

void CBehaviorItem::onRspUseItem(int nResult, const NOVA::CUnknowMsgPara& body) {
  auto rsp = UnpackItemReply<GameSvr::CResponseUseItemRZPara>(body, "CBehaviorItem::postOtherMsg");
  if (rsp == nullptr) return;
  const int32_t first = rsp->iResult;
  // Sends iResult as a 4-byte record, the form onUseItemRsp reads back from offset 0, with the
  // transport result beside it.
  GameMsgTranlateUitl::SendOtherMsg(kUseItemReplyEvent, nResult, &first, static_cast<int32_t>(sizeof first));
}

// Changes no data: it checks that the head frame the server confirms is the one the local player
// already has, and logs when they differ. The player's own record must therefore be set elsewhere.
void CBehaviorItem::onRspUpdateFightHeadFrame(const NOVA::CUnknowMsgPara& body) {
  constexpr const char* kWhere = "NLogic::CBehaviorItem::onRspUpdateFightHeadFrame";
  LM_LOG(NOVA::LOG_DEBUG, kGame, "%s", kWhere);
  auto rsp = UnpackItemReply<FightSvr::CRspUpdateFightHeadFrame>(body, kWhere);
  if (rsp == nullptr) return;
  if (rsp->iResult != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "%s, result = %d", kWhere, rsp->iResult);
    return;
  }
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  if (self != nullptr && self->GetHeadFrameItemID() != rsp->iFightHeadFrameItemID) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "%s, set iFightHeadFrameItemID failed, %d", kWhere, rsp->iFightHeadFrameItemID);
  }
}

// Applies an item change announced by the game side. The bag and the heart count follow only for
// the local player, while the closing UI event goes out for other chairs too.
void CBehaviorItem::onChangePlayerItemRsp(const LMNOVAOtherMsgParam& message) {
  // The record's fields are read only when the game side wrote them all.
  if (message.m_nDataLen < kItemChangeRecordSize) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "[onChangePlayerItemRsp]: record of %d bytes ignored", message.m_nDataLen);
    return;
  }
  const auto chair = ItemRecordValue<int16_t>(message, kItemChangeChairAt);
  const auto change = ItemRecordValue<int32_t>(message, kItemChangeValueAt);
  const auto count = ItemRecordValue<int32_t>(message, kItemChangeCountAt);
  const auto itemId = ItemRecordValue<uint32_t>(message, kItemChangeIdAt);
  const auto seq = ItemRecordValue<int32_t>(message, kItemChangeSeqAt);
  const auto validTime = ItemRecordValue<uint32_t>(message, kItemChangeValidAt);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onChangePlayerItemRsp]: nSeatID:%d", chair);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // A chair no seat carries names nobody here (never the shared empty record).
  const LMPlayerData* player = chair < 0 ? store->GetSelfPlayer() : SeatAtChair(chair);
  // Stays -1 when no seat was found, which keeps the bag untouched and shows up in the log line
  // below.
  const int viewChair = player != nullptr ? player->m_cViewChair : -1;
  if (player != nullptr && viewChair == 0) {
    const ItemInfo* config = LMItemInfoConfig::getInstance()->find(itemId);
    // Leaves the whole method: for the local player an item without a config entry updates no bag
    // and sends no UI event either.
    if (config == nullptr) return;
    if (config->m_nType == kHeartItemType) {
      // The count is the new total, not the difference: a change of 2 that ends at 5 hearts stores
      // 5. The change value itself is used just for the log.
      store->getCompetitiveData()->m_nHeart = count;
      LM_LOG(NOVA::LOG_INFO, kGame, " CBehaviorItem::onRspChangePlayerItem iCurHeart = %d", count);
      sendGlobalEvent(kTypeUiEvent, LM_EV_LGE_NOTIFY_COMPETITIVE_HERAT_CHANGE, nullptr, LM_ID_MAIN_UI);
    }
    // The record has no buy or start time, so those two fields keep what a new ItemInfo starts
    // with.
    ItemInfo update;
    update.m_nID = itemId;
    update.m_nItemSeq = seq;
    update.m_nCount = count;
    update.m_nValidTime = validTime;
    ItemInfoManager::getInstance()->updateItem(update);
  }
  LM_LOG(NOVA::LOG_INFO, kGame,
         "onChangePlayerItemRsp :nItemID:%lu m_nCount:%d,nItemChangeValue:%d,chair::%d ,ViewChair::%d",
         static_cast<unsigned long>(itemId), count, change, chair, viewChair);
  // Carries the item id and the new count but no chair, so the receiver cannot see from the event
  // whose item changed.
  LMFramework::LMEventParamBase param;
  param.nParam1 = static_cast<int>(itemId);
  param.nParam2 = count;
  sendGlobalEvent(kTypeUiEvent, LM_EV_LGE_RSP_CHANGE_PLAYER_ITEM, &param, LM_ID_MAIN_UI);
}

void CBehaviorItem::onUseItemRsp(const LMNOVAOtherMsgParam& message) {
  LMFramework::LMEventParamBase param;
  // A record too short for a 4-byte result is reported as 0 instead of being read past its end.
  param.m_nResultID = message.m_nDataLen >= 4 ? ItemRecordValue<int32_t>(message, 0) : 0;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_USE_ITEM_IN_ROOM, &param);
}

void CBehaviorItem::onUseItemNotify(LMFramework::LMEventParam* pParam) {
  auto body = std::make_unique<GameSvr::TableMsgUseItem>();
  // Checked before the list is cleared, so an unreadable message leaves the last list in place.
  if (!ReadMsgBody(pParam, body.get())) return;
  std::vector<ST_ITEM>& list = LMDataManager::GetInstancePtr()->getRoundData()->m_vecInGameUseItemList;
  // A reference, so clearing and filling work directly on the round's list; each notice replaces
  // the one before.
  list.clear();
  AppendItems(body->stItemList, list);
  sendGlobalEvent(kTypeUiEvent, LM_EV_UI_LOCAL_USE_ITEM, nullptr, LM_ID_MAIN_UI);
}

// Spreads the items used so far over the seats after a replay. The message sorts them by table
// chair and the round by view chair: if table chair 2 is shown at view chair 0, astItemList[2] is
// appended to m_vecReplayItemList[0].
void CBehaviorItem::onReplayItemRsp(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, kGame, "[onReplayItemRsp]: enter!");
  auto body = std::make_unique<GameSvr::TableMsgReplayItem>();
  if (!ReadMsgBody(pParam, body.get())) return;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMRoundData* round = store->getRoundData();
  for (int chair = 0; chair < kSeatCount; ++chair) {
    const LMPlayerData* player = store->GetPlayerDataByChair(static_cast<int8_t>(chair));
    const int viewChair = player != nullptr ? player->m_cViewChair : -1;
    // The view chair becomes an index in the next line, so values outside 0 to kSeatCount - 1 have
    // to stop here.
    if (viewChair < 0 || viewChair >= kSeatCount) continue;  // nobody to show them at
    AppendItems(body->astItemList[chair], round->m_vecReplayItemList[viewChair]);
  }
  sendGlobalEvent(kTypeUiEvent, LM_EV_UI_LOCAL_USE_ITEM_REPLAY, nullptr, LM_ID_MAIN_UI);
}

// Gathers the account's details and lets FillBuyLimitRequest write them into the request. A free
// function, so it can be called without an item unit; the reply still arrives at
// CBehaviorItem::OnRecvMsg under kBuyLimitMsgId.
void reqGetBuyLimitInfo() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  PurchaseAccount account;
  account.uin = facade->getUserNumber();
  account.accountType = facade->getAccountType();
  account.clientType = facade->getClientType();
  account.gameId = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
  account.openId = facade->getOpenId();
  auto req = std::make_unique<MRGetBuyLimitInfo::CReqGetBuyLimitInfo>();
  FillBuyLimitRequest(*req, NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber(), account);
  // Stops the build if the open id field of the generated request no longer has 128 bytes.
  static_assert(sizeof req->szOpenID == kMaxOpenIdLen, "the open id's room");
  LM_LOG(NOVA::LOG_INFO, kGame, "reqGetBuyLimitInfo open id length = %d", req->nOpenIDLen);
  facade->SendMsgPara(CBehaviorItem::kBuyLimitMsgId, 0, 0, CBehaviorItem::kBuyLimitService, req.get(),
                      CBehaviorItem::kTimeoutMs, nullptr);
}

// The number travels in nParam2 here but in nParam1 for showCommonTimerTips; a listener that mixes
// them up reads the wrong field.
void showCommonErrorDialog(const std::string& text, int number) {
  LMFramework::LMEventParamBase param;
  param.strParam1 = text;
  param.nParam2 = number;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, &param);
}

// Looks the text up in the outer game data and shows it with the number 0.
void showCommonErrorDialogById(int stringId) {
  const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  showCommonErrorDialog(outer->getStringByID(static_cast<uint32_t>(stringId)), 0);
}

void showCommonTimerTips(const std::string& text, int number) {
  LMFramework::LMEventParamBase param;
  param.strParam1 = text;
  param.nParam1 = number;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_COMMON_TIMER_TIPS, &param);
}

// Replaces the matches from left to right in a copy; the text passed in stays unchanged.
std::string replaceAll(const std::string& text, const std::string& what, const std::string& by) {
  // An empty search text matches at every position, so the loop below would insert without end.
  if (what.empty()) return text;
  std::string out = text;
  size_t at = out.find(what);
  while (at != std::string::npos) {
    out.replace(at, what.size(), by);
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "a" by "aa" turns "aba" into "aabaa" and stops.
    at = out.find(what, at + by.size());
  }
  return out;
}

}  // namespace NLogic

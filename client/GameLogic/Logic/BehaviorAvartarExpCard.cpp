// Experience cards and limited avatars: the card exchange, the expiry count-downs, the game
// server's avatar changes and the reminders after a game.
#include "GameLogic/Logic/BehaviorAvartarExpCard.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "ConfigTables/ResTable/LMDataUtil.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/Logic/CountDownMgr.h"
#include "GameLogic/Logic/ExchangeReplies.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamCountDownTimeUp.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

constexpr int kCardQueryFlag = 8;
constexpr int kTipsKind = 3;
constexpr int kRewardShowType = 5;
constexpr int kRewardModuleLocal = 8;
// The most characters of the share text and of the reminders.
constexpr size_t kShareTextRoom = 259;
constexpr size_t kTipsTextRoom = 255;

std::string CardString(int id) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(id));
}

std::string Clipped(std::string text, size_t room) {
  if (text.size() > room) text.resize(room);
  return text;
}

int32_t CardNow() { return LMServersTime::getInstance()->getCurServersTime(); }

bool AtTable() { return LMDataManager::GetInstancePtr()->m_bIsLogicInGame; }

void CardPost(int id, LMFramework::LMEventParam* param) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->PostEvent(id, param);
}

void RefreshCardAvatars() {
  IPlayerInfoEvents* playerInfo = nullptr;
  if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kCardQueryFlag);
}

// The name of the role shop's entry of the avatar; "" when the shop has none.
std::string RoleGoodsName(int32_t avatarId) {
  const std::vector<GoodData>& roles = ShopDataManager::getInstancePtr()->getGoodDataByType(E_ROLE_SHOP);
  const auto id = static_cast<uint32_t>(avatarId);
  const auto entry = std::find_if(roles.begin(), roles.end(), [&](const GoodData& g) { return g.m_nGoodID == id; });
  return entry != roles.end() ? entry->m_strFoodName : std::string();
}

void ShowCardTips(const std::string& text) { showCommonTimerTips(text, kTipsKind); }

// The session the exchange request carries.
ExchangeSession CardSession(NovaGameService& facade) {
  ExchangeSession session;
  session.account = SessionServiceAccount(facade);
  session.pfKey = facade.getPfKey();
  session.clientVersion = NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  return session;
}

}  // namespace

void CBehaviorAvartarExpCard::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kMsgAvatarExchange, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kMsgAvatarExchange);
  subscribeEvent(kAvatarChangeEvent, this, &CBehaviorAvartarExpCard::onAvartarChange);
  subscribeEvent(LM_EV_COUNT_DOWN_TIMEUP, this, &CBehaviorAvartarExpCard::onTimeCountDownTimeUp);
  subscribeEvent(kGameEndEvent, this, &CBehaviorAvartarExpCard::onGameEndMsg);
}

void CBehaviorAvartarExpCard::reqExchangeExpCard(int32_t nItemID) {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s :iItemID:%d  ", "NLogic::CBehaviorAvartarExpCard::reqExchangeExpCard", nItemID);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  auto req = std::make_unique<ItemExchangeMsgPara::CRequestAvatarExchange>();
  CBehaviorExchange* exchange = nullptr;
  FillAvatarExchangeRequest(*req, CardSession(*facade), getBehavior(&exchange), nItemID);
  facade->SendMsgPara(kMsgAvatarExchange, 0, 0, kLogicService, req.get(), kTimeoutMs, nullptr);
}

void CBehaviorAvartarExpCard::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kMsgAvatarExchange) return;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorAvartarExpCard::OnRecvMsg nResult=%d", nResult);
  // A body without bytes behind its length is no answer either.
  if (pMsg == nullptr || pMsg->GetLength() <= 2) {
    showCommonErrorDialogById(kStrExchangeFailed);
    return;
  }
  auto rsp = std::make_unique<ItemExchangeMsgPara::CResponseAvatarExchange>();
  if (rsp->Unpack(pMsg->GetData(), pMsg->GetLength()) != 0) {
    // A reply that does not decode changes nothing.
    showCommonErrorDialogById(kStrExchangeFailed);
    return;
  }
  rsp->visualize(LMDataUtil::visualizeBuffer(), static_cast<uint32_t>(LMDataUtil::kVisualizeBufferSize), nullptr);
  LMDataUtil::OutputVisualize("S2C", "NLogic::CBehaviorAvartarExpCard::OnRecvMsg");
  if (rsp->nResultID != 0) {
    showCommonErrorDialogById(rsp->nResultID == kRefusedResult ? kStrExchangeRefused : kStrExchangeFailed);
    return;
  }
  ItemInfoManager* bag = ItemInfoManager::getInstance();
  if (rsp->nExchangeResultType == 0) {
    updateAvartarData(*rsp);
  } else {
    const auto rewardId = static_cast<uint32_t>(rsp->iRewardItemID);
    const LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
    if (items != nullptr && items->find(rewardId) != nullptr) {
      LMFramework::LMEventParamGetReward reward;
      reward.nSourceID = this;
      reward.nItemCount = 1;
      reward.nItemID[0] = rsp->iRewardItemID;
      reward.nItemNum[0] = rsp->iRewardItemNum;
      reward.strItemName[0] = items->getName(rewardId);
      reward.strDesc = CardString(kStrRewardCaption);
      reward.nShowType = kRewardShowType;
      sendGlobalEvent(kRewardModuleLocal, LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT, &reward, LM_ID_MAIN_UI);
    }
    bag->addItemCount(rewardId, rsp->iRewardItemNum);
  }
  const auto cardId = static_cast<uint32_t>(rsp->iSourceItemID);
  if (rsp->iSourceItemRemain > 0) {
    bag->setItemCount(cardId, rsp->iSourceItemRemain);
  } else {
    bag->deltItemInfoByID(cardId, 0);
  }
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(LM_EV_UI_UPDATE_BAG_UI, nullptr);
}

void CBehaviorAvartarExpCard::updateAvartarData(const ItemExchangeMsgPara::CResponseAvatarExchange& rsp) {
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  shop->_removeOneAvatarSvrData(rsp.iAvatarID, E_AVATAR_TYPE_BY_TIME);
  shop->_removeOneAvatarSvrData(rsp.iAvatarID, E_AVATAR_TYPE_BY_COUNT);
  RoleSvrData record;
  record.m_nAvatarID = rsp.iAvatarID;
  record.m_nCurrentLevel = rsp.iAvatarLvl;
  record.m_nExperience = rsp.iAvatarExp;
  record.m_nAvatarSeqNo = rsp.iAvatarSeq;
  record.m_nValidValue = rsp.iAvatarValidValue;
  record.m_nAvatarType = rsp.iAvatarType;
  record.m_nSkillIDCount = rsp.chSkillIDCount;
  const int skills = std::clamp<int>(rsp.chSkillIDCount, 0, RoleSvrData::kMaxSkillID);
  std::copy(rsp.SkillID, rsp.SkillID + skills, record.m_arrSkillID);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "%s, iAvatarID = %d, m_nValidValue = %d",
         "NLogic::CBehaviorAvartarExpCard::updateAvartarData", rsp.iAvatarID, rsp.iAvatarValidValue);
  shop->addAvatarSvrData(rsp.iAvatarID, record);
  CardPost(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED, nullptr);
  CBehaviorPlayerInfo* playerInfo = nullptr;
  if (getBehavior(&playerInfo)) playerInfo->changeAvatar(rsp.iAvatarID, rsp.iAvatarType);
  LMFramework::LMEventParamBase share;
  share.nParam1 = rsp.iAvatarID;
  share.bParam1 = true;
  share.strParam1 = Clipped(StringUtil::formatText(CardString(kStrShareText), {rsp.iAvatarLvl}), kShareTextRoom);
  share.strParam2 =
      shop->formatRoleLeftTime(rsp.iAvatarID, rsp.iAvatarType,
                               static_cast<int32_t>(int64_t{rsp.iAvatarValidValue} - rsp.iExpressAvatarValidValue));
  CardPost(LM_EV_UI_ROLE_SHARE, &share);
  unregExpiry(rsp.iAvatarID);
  if (rsp.iAvatarType == E_AVATAR_TYPE_BY_TIME) registerExpiry(rsp.iAvatarID, rsp.iAvatarValidValue);
  if (!AtTable()) RefreshCardAvatars();
}

void CBehaviorAvartarExpCard::registerExpiry(int32_t nAvatarID, int32_t nExpiryTime) {
  unregExpiry(nAvatarID);
  const int32_t now = CardNow();
  int64_t end = int64_t{nExpiryTime} + kExpiryGrace;
  if (end < now) end = int64_t{now} + kLateExpiry;
  m_mapExpiry[nAvatarID] = LMService::LMCountDownMgr::getInstance()->regCountDownByEndTime(
      static_cast<int32_t>(std::min<int64_t>(end, INT32_MAX)), false, kExpiryPeriod);
}

void CBehaviorAvartarExpCard::unregExpiry(int32_t nAvatarID) {
  auto it = m_mapExpiry.find(nAvatarID);
  if (it == m_mapExpiry.end()) return;
  LMService::LMCountDownMgr::getInstance()->unregCountDown(it->second);
  m_mapExpiry.erase(it);
}

int CBehaviorAvartarExpCard::onTimeCountDownTimeUp(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* timeUp = dynamic_cast<const LMFramework::LMEventParamCountDownTimeUp*>(pParam);
  if (timeUp == nullptr || m_mapExpiry.empty()) return 0;
  bool any = false;
  for (const auto& [avatarId, token] : m_mapExpiry) {
    const std::vector<int32_t>& tokens = timeUp->m_vecCountDownIDs;
    if (std::find(tokens.begin(), tokens.end(), token) == tokens.end()) continue;
    LM_LOG(NOVA::LOG_DEBUG, kGame, "onTimeCountDownTimeUp avatar:%d", avatarId);
    any = true;
  }
  if (any && !AtTable()) RefreshCardAvatars();
  return 0;
}

int CBehaviorAvartarExpCard::onAvartarChange(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* notice = dynamic_cast<const LMNOVAOtherMsgParam*>(pParam);
  if (notice == nullptr) return 0;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s :m_nResultID:%d  ", "NLogic::CBehaviorAvartarExpCard::onAvartarChange",
         notice->m_nResult);
  if (notice->m_nResult != 0) return 0;
  auto event = std::make_unique<GameSvr::RoomEvent>();
  const size_t carried = static_cast<size_t>(std::clamp(notice->m_nDataLen, 0, LMNOVAOtherMsgParam::kMaxDataLen));
  std::memset(static_cast<void*>(event.get()), 0, sizeof(GameSvr::RoomEvent));
  std::memcpy(static_cast<void*>(event.get()), notice->m_szData, std::min(carried, sizeof(GameSvr::RoomEvent)));
  const int records = std::clamp<int>(event->nOtherInfoNum, 0, 4);
  const GameSvr::GameSvrTlvAvatarChange* change = nullptr;
  for (int i = 0; i < records; ++i) {
    const GameSvr::GameSvrTLV& tlv = event->astOtherInfo[i];
    if (tlv.nType != kAvatarChangeTag) continue;
    // Only a value that holds the whole record is read.
    if (tlv.wLen >= GameSvr::GameSvrTlvAvatarChange::kMaxPackedSize) change = &tlv.stValue.stAvatarChange;
    break;
  }
  if (change == nullptr) return 0;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s :pEvent->iPlayerID:%d iAvatarID:%d ",
         "NLogic::CBehaviorAvartarExpCard::onAvartarChange", event->iPlayerID, change->stAvatar.iAvatarID);
  LMPlayerData* player = LMDataManager::GetInstancePtr()->GetPlayerDataByID(event->iPlayerID);
  if (player == nullptr) return 0;
  if (player->m_cViewChair == 0) {
    ShopDataManager* shop = ShopDataManager::getInstancePtr();
    CBehaviorPlayerInfo* playerInfo = nullptr;
    if (shop->getRoleSvrData(change->stAvatar.iAvatarID, change->stAvatar.iAvatarType) != nullptr &&
        getBehavior(&playerInfo)) {
      playerInfo->changeAvatar(change->stAvatar.iAvatarID, change->stAvatar.iAvatarType);
    }
    if (change->nChangeType == 0) {
      shop->_removeOneAvatarSvrData(change->stExpiredAvatar.iAvatarID, change->stExpiredAvatar.iAvatarType);
      RefreshCardAvatars();
      showAvartarExpiredTime(change->stExpiredAvatar.iAvatarID);
    }
  }
  player->m_iAvatarID = change->stAvatar.iAvatarID;
  LMFramework::LMEventParamBase changed;
  changed.unParam1 = static_cast<uint32_t>(static_cast<int32_t>(player->m_cViewChair));
  CardPost(LM_EV_LGE_AVATAR_CHANGE, &changed);
  return 0;
}

void CBehaviorAvartarExpCard::showAvartarExpiredTime(int32_t nAvatarID) {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s :iAvartarID:%d  ", "NLogic::CBehaviorAvartarExpCard::showAvartarExpiredTime",
         nAvatarID);
  const std::string fmt = CardString(kStrExpiredNotice);
  if (fmt.empty()) return;
  ShowCardTips(Clipped(StringUtil::formatText(fmt, {RoleGoodsName(nAvatarID)}), kTipsTextRoom));
}

int CBehaviorAvartarExpCard::onGameEndMsg(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "%s", "NLogic::CBehaviorAvartarExpCard::onGameEndMsg");
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const int32_t id = shop->getCurrentRoleID();
  const int32_t type = shop->m_nCurrentRoleType;
  if (type == E_AVATAR_TYPE_BY_COUNT) shop->offsetRoleSvrData(id, type);
  const RoleSvrData* record = shop->getRoleSvrData(id, type);
  if (record == nullptr) return 0;
  std::string left;
  if (type == E_AVATAR_TYPE_BY_COUNT && record->m_nValidValue == 1) left = shop->formatRoleLeftTime(id, type, 0);
  const int32_t now = CardNow();
  const int64_t seconds = int64_t{record->m_nValidValue} - now;
  if (type == E_AVATAR_TYPE_BY_TIME && seconds >= 0 && seconds <= kReminderSeconds) {
    left = shop->formatRoleLeftTime(id, type, now);
  }
  if (left.empty()) return 0;
  ShowCardTips(
      Clipped(StringUtil::formatText(CardString(kStrGameEndReminder), {RoleGoodsName(id), left}), kTipsTextRoom));
  return 0;
}

}  // namespace NLogic

// The avatar list, the change of the worn avatar and the role shop's avatar purchase.
#include "GameLogic/Logic/BehaviorAvatar.h"

#include <algorithm>
#include <memory>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorAvartarExpCard.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/ShopBuyReqParam.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/DBAssistReaders.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

// Turns avatar requests from the views and replies from the server into messages, shop records and
// follow-up events. A purchase request is matched to a role-shop entry and handed on as a shop
// order; a successful answer posts the change event, so a bought avatar goes through the same path
// as one picked by the player. That path ends in the change reply, where the avatar is put on
// after the server has agreed. Avatar lists come in by message or from a bit-flag reply, and both
// routes meet in onAvatarListResponse, which rebuilds the shop's records before it updates the
// role-shop entries and the local player.
constexpr int kAvatarQueryFlag = 8;

// Without an event manager the event is dropped and the caller is not told.
void AvatarSend(int id, LMFramework::LMEventParam* param) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(id, param);
}

void AvatarPost(int id, LMFramework::LMEventParam* param) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->PostEvent(id, param);
}

// Gives 0 without a game service, so a reply that carries a real account number fails the
// comparison in both reply handlers and is ignored.
uint32_t SessionUin() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  return facade != nullptr ? facade->getUserNumber() : 0;
}

void WearAvatar(int32_t avatarId, int32_t type) {
  CBehaviorPlayerInfo* playerInfo = nullptr;
  if (getBehavior(&playerInfo)) playerInfo->changeAvatar(avatarId, type);
}

// Asks for the avatar information again through the player-info behaviour; does nothing when that
// behaviour is not found.
void RefreshAvatarInfo() {
  IPlayerInfoEvents* playerInfo = nullptr;
  if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kAvatarQueryFlag);
}

// The server record of one list entry, with its round statistics.
RoleSvrData RecordOfListEntry(const DBAssistSvr::TAvatar& avatar, int type,
                              const DBAssistSvr::TAvatarRoundStatInfo& rounds) {
  RoleSvrData record;
  record.m_nAvatarID = avatar.iID;
  record.m_nAvatarSeqNo = avatar.iSeqID;
  record.m_nCurrentLevel = avatar.nLvl;
  record.m_nExperience = avatar.iExp;
  // For a by-time avatar this is the expiry time that onAvatarListResponse also passes to
  // registerExpiry.
  record.m_nValidValue = avatar.iValidTime;
  record.m_nAvatarType = type;
  record.m_nSkillIDCount = avatar.chSkillIDCount;
  // The whole array is copied whatever the count says, so readers must stop at m_nSkillIDCount.
  // The target array must be at least as long as the message's.
  std::copy(std::begin(avatar.SkillID), std::end(avatar.SkillID), record.m_arrSkillID);
  // The length comes from the server, so it is limited before it is used as a loop bound: 70 logs
  // 64 items and -1 logs none. The loop does nothing but log; the figures stored below come from
  // RoundStatsOf.
  const int listed = std::clamp<int>(rounds.nAvatarRoundInfoListLen, 0, 64);
  for (int i = 0; i < listed; ++i) {
    const DBAssistSvr::TAvatarRoundStatItem& item = rounds.astAvatarRoundInfoList[i];
    LM_LOG(NOVA::LOG_DEBUG, kGame, "astAvatarRoundInfoList[%d] data: iAvatarID=%d, iTotalRoundNum=%d, iWinRoundNum=%d",
           i, item.iAvatarID, item.iTotalRoundNum, item.iWinRoundNum);
  }
  const Protocol::AvatarRounds stats = Protocol::RoundStatsOf(rounds, avatar.iID);
  record.m_nTotalRoundNum = stats.total;
  record.m_nWinRoundNum = stats.won;
  return record;
}

// The list entry's level, experience, skills and sequence on a role-shop entry.
void CopyListEntry(GoodData& goods, const DBAssistSvr::TAvatar& avatar) {
  // Id, name and price are left alone, so an entry created from scratch must get its id and name
  // from the caller. Being in the server's list is what marks the avatar as bought.
  goods.m_nExperience = avatar.iExp;
  goods.m_nSkillIDCount = avatar.chSkillIDCount;
  std::copy(std::begin(avatar.SkillID), std::end(avatar.SkillID), goods.m_arrSkillID);
  goods.m_nCurrentLevel = avatar.nLvl;
  goods.m_nSeqNo = avatar.iSeqID;
  goods.m_bHasBuy = true;
}

}  // namespace

void CBehaviorAvatar::registerEvents() {
  subscribeEvent(LM_EV_LGE_REQ_ROLE_SHOP_BUY_AVATAR, this, &CBehaviorAvatar::onReqBuyAvatar);
  subscribeEvent(LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR, this, &CBehaviorAvatar::onReqChangeAvatar);
  subscribeEvent(LM_EV_LTU_RSP_CGI_BUY, this, &CBehaviorAvatar::onRspBuyAvatar);
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Both ids get this object as handler even when there is no game service; just the notify
  // registration is skipped then.
  for (int id : {kMsgChangeAvatar, kMsgGetAvatarInfo}) {
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
}

// Sends the change request and leaves the worn avatar as it is until onRspChangeAvatar hears the
// server's result. nParam1 is the avatar id and nParam2 its sequence number, the layout
// onRspBuyAvatar fills in as well. Without a usable parameter or a game service nothing is sent
// and no answer event follows.
int CBehaviorAvatar::onReqChangeAvatar(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  // The cast gives null both for a null parameter and for one of another type, so one test covers
  // both.
  const auto* p = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (p == nullptr || facade == nullptr) return 0;
  DBAssistSvr::CReqChangeAvatar req;
  req.dwUin = facade->getUserNumber();
  req.iAppID = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
  req.iClientType = facade->getClientType();
  req.iAccountType = facade->getAccountType();
  req.iAvatarID = p->nParam1;
  req.iAvatarSeqID = p->nParam2;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorAvatar::onReqChangeAvatar");
  facade->SendMsgPara(kMsgChangeAvatar, 0, 0, kDbAssistService, &req, kTimeoutMs, nullptr);
  return 0;
}

// Looks the goods id up in the role shop and passes a single-piece order to the shop's purchase
// event. The outcome comes back later through onRspBuyAvatar.
int CBehaviorAvatar::onReqBuyAvatar(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* p = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (p == nullptr) return 0;
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const std::vector<GoodData>& roles = shop->getGoodDataByType(E_ROLE_SHOP);
  const auto goodsId = static_cast<uint32_t>(p->nParam1);
  const auto entry =
      std::find_if(roles.begin(), roles.end(), [&](const GoodData& g) { return g.m_nGoodID == goodsId; });
  if (entry == roles.end()) {
    // The shop's empty entry would be bought at price 0: the purchase is refused.
    LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorAvatar::onReqBuyAvatar id = %d not in the role shop", p->nParam1);
    LMFramework::LMEventParamBase refused;
    refused.nResult = -1;
    AvatarSend(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR, &refused);
    return 0;
  }
  ShopBuyReqParam req;
  // The order names the goods by sequence, not by id: an entry with id 3001 and sequence 12 is
  // ordered as 12. onRspBuyAvatar makes the way back from sequence to id.
  req.m_nGoodsIndex = entry->m_nGoodSeq;
  req.m_nQueryLimitGoodsCount = 0;
  req.m_nBuyCount = 1;
  req.m_nMoneyType = entry->m_nMoneytype;
  req.m_nShopType = E_ROLE_SHOP;
  req.m_nQuernType = kRoleShopSource;
  req.m_nBuyprice = static_cast<int32_t>(entry->getCurrentPrice());
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorAvatar::onReqBuyAvatar id = %d,price = %d", p->nParam1, req.m_nBuyprice);
  LMFramework::LMEventParamBase buy;
  // The event carries a plain pointer to a local object, so receivers must read or copy the order
  // before this method returns.
  buy.pParam = &req;
  AvatarSend(LM_EV_UTE_REQ_SHOP_BUY_GOODS, &buy);
  return 0;
}

int CBehaviorAvatar::onRspBuyAvatar(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (p == nullptr) return 0;
  // The pointer is untyped and this cast checks nothing, so whoever sends the purchase answer must
  // attach a ShopBuyRspParam or null.
  const auto* rsp = static_cast<const ShopBuyRspParam*>(p->pParam);
  if (p->nResult == 0 && rsp != nullptr && rsp->m_nShopType == E_ROLE_SHOP) {
    const GoodData& entry =
        ShopDataManager::getInstancePtr()->getDataBySeq(static_cast<int32_t>(rsp->m_nIndex), E_ROLE_SHOP);
    // The lookup returns a reference, so there is no null to test. Comparing the sequence tells
    // whether the entry is the one that was bought; otherwise no avatar is put on.
    if (static_cast<uint32_t>(entry.m_nGoodSeq) == rsp->m_nIndex) {
      LM_LOG(NOVA::LOG_EVENT, kGame, "%s", "NLogic::CBehaviorAvatar::onRspBuyAvatar");
      LMFramework::LMEventParamBase wear;
      wear.nParam1 = static_cast<int32_t>(entry.m_nGoodID);
      // This is the sequence number of the avatar just bought, taken from the answer, not the shop
      // sequence compared above. onReqChangeAvatar sends it as iAvatarSeqID.
      wear.nParam2 = rsp->m_nSeq;
      AvatarPost(LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR, &wear);
    }
  }
  // Reached after failures too, with the incoming parameter passed on as it came, so listeners
  // must look at nResult themselves.
  AvatarSend(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR, p);
  return 0;
}

void CBehaviorAvatar::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  // Change replies go on whatever nResult is, because onRspChangeAvatar reports the failure. For
  // list replies, a failed or empty one ends below without an event.
  if (pMsgHead->shMsgID == kMsgChangeAvatar) {
    onRspChangeAvatar(nResult, pMsg);
    return;
  }
  if (pMsgHead->shMsgID != kMsgGetAvatarInfo) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "LMNOVAHallEvent::OnHeronSvrCommonProtocolResult:ID_C2S_GET_AVATAR_INFO");
  if (nResult != 0 || pMsg == nullptr || pMsg->GetLength() <= 2) return;
  auto rsp = std::make_unique<DBAssistSvr::CRspGetAvatarInfo>();
  if (rsp->Unpack(pMsg->GetData(), pMsg->GetLength()) != 0) {
    // A list that does not decode changes nothing; the views hear the failure.
    LMFramework::LMEventParamBase failed;
    failed.nResult = -1;
    AvatarSend(LM_EV_LTU_RSP_GET_AVATAR_LIST, &failed);
    return;
  }
  onAvatarListResponse(*rsp);
}

// nResult counts only when there is no body to decode; otherwise the iResult inside the body
// decides. A body of two bytes or fewer is treated as empty.
void CBehaviorAvatar::onRspChangeAvatar(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LMFramework::LMEventParamBase param;
  if (pMsg == nullptr || pMsg->GetLength() <= 2) {
    param.nResult = nResult;
    AvatarSend(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, &param);
    return;
  }
  auto rsp = std::make_unique<DBAssistSvr::CRspChangeAvatar>();
  if (rsp->Unpack(pMsg->GetData(), pMsg->GetLength()) != 0) {
    param.nResult = -1;
    AvatarSend(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, &param);
    return;
  }
  // A reply for another account is dropped before it can change the worn avatar, open a dialog or
  // raise an event.
  if (rsp->dwUin != SessionUin()) return;
  if (rsp->iResult == kChangeRefused) showCommonErrorDialogById(kRefusedStringId);
  // An expired avatar brings up the notice and a fresh query, since the local list still shows it.
  // The failure event at the end is sent as well.
  if (rsp->iResult == kChangeExpired) {
    CBehaviorAvartarExpCard* cards = nullptr;
    if (getBehavior(&cards)) cards->showAvartarExpiredTime(rsp->iAvatarID);
    RefreshAvatarInfo();
  }
  if (rsp->iResult == 0) {
    const int type = Protocol::AvatarKind(*rsp);
    const RoleSvrData* record = ShopDataManager::getInstancePtr()->getRoleSvrData(rsp->iAvatarID, type);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "svrData->m_nSkillIDCount=%d", record != nullptr ? record->m_nSkillIDCount : -1);
    if (record != nullptr) {
      // The count is the reply's but the array is the stored record's, so the limit keeps the
      // index inside that array. The record serves the log alone, and a missing one does not stop
      // the change.
      const int shown = std::clamp<int>(rsp->chSkillIDCount, 0, RoleSvrData::kMaxSkillID);
      for (int i = 0; i < shown; ++i) {
        LM_LOG(NOVA::LOG_DEBUG, kGame, "svrData->m_arrSkillID[%d]=%d", i, record->m_arrSkillID[i]);
      }
    }
    WearAvatar(rsp->iAvatarID, type);
  }
  // Refusals and expiry arrive here too: with 159022 the dialog is opened first and listeners then
  // get 159022 as nResult.
  param.nResult = rsp->iResult;
  param.nParam1 = rsp->iAvatarID;
  AvatarSend(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, &param);
}

// A failure code given by the caller is reported without reading rsp; the result inside rsp is
// tested separately in onAvatarListResponse.
void CBehaviorAvatar::onRspAvatarList(int nResult, const DBAssistSvr::CRspGetAvatarInfo& rsp) {
  if (nResult != 0) {
    LMFramework::LMEventParamBase failed;
    failed.nResult = nResult;
    AvatarSend(LM_EV_LTU_RSP_GET_AVATAR_LIST, &failed);
    return;
  }
  onAvatarListResponse(rsp);
}

void CBehaviorAvatar::onAvatarListResponse(const DBAssistSvr::CRspGetAvatarInfo& rsp) {
  if (rsp.iResult != 0) {
    LMFramework::LMEventParamBase failed;
    failed.nResult = rsp.iResult;
    AvatarSend(LM_EV_LTU_RSP_GET_AVATAR_LIST, &failed);
    return;
  }
  if (rsp.dwUin != SessionUin()) return;
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // Cleared after the result and account checks, so a failed or foreign list leaves the old
  // records in place. The list is taken as complete: an avatar it lacks has no record afterwards.
  shop->m_mapRoleSvrData.clear();
  LM_LOG(NOVA::LOG_DEBUG, kGame, "stAvatarRoundStatInfo.nAvatarRoundInfoListLen = %d",
         rsp.stAvatarRoundStatInfo.nAvatarRoundInfoListLen);
  // Bounds both passes over the array: a count of 300 handles 256 entries and a negative one
  // handles none.
  const int count = std::clamp<int>(rsp.nAvatarCount, 0, 256);
  CBehaviorAvartarExpCard* cards = nullptr;
  getBehavior(&cards);
  int32_t currentId = 0;
  int currentType = 0;
  for (int i = 0; i < count; ++i) {
    const DBAssistSvr::TAvatar& avatar = rsp.astAvatar[i];
    const int type = Protocol::AvatarKind(avatar);
    const RoleSvrData record = RecordOfListEntry(avatar, type, rsp.stAvatarRoundStatInfo);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "%s, iAvatarID = %d, m_nValidValue = %d",
           "NLogic::CBehaviorAvatar::onAvatarListResponse", avatar.iID, avatar.iValidTime);
    shop->addAvatarSvrData(avatar.iID, record);
    // An index outside the handled range, such as -1, matches no entry; currentId then stays 0 and
    // no avatar is put on.
    if (i == rsp.iCurrentAvatarIndex) {
      currentId = avatar.iID;
      currentType = type;
    }
    if (type == E_AVATAR_TYPE_BY_TIME && cards != nullptr) cards->registerExpiry(avatar.iID, avatar.iValidTime);
  }
  if (currentId != 0) WearAvatar(currentId, currentType);
  AvatarPost(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED, nullptr);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "Role list count =%d,current rold i=%d", rsp.nAvatarCount, rsp.iCurrentAvatarID);

  // Indexing creates an empty role-shop list if there is none yet, so owned avatars can be added
  // before any shop goods exist.
  std::vector<GoodData>& roles = shop->m_mapGoodData[E_ROLE_SHOP];
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  for (int i = 0; i < count; ++i) {
    const DBAssistSvr::TAvatar& avatar = rsp.astAvatar[i];
    const auto id = static_cast<uint32_t>(avatar.iID);
    // Searched anew for each avatar because push_back can invalidate iterators. Two avatars with
    // one id share an entry and the later one wins: sequences 1 and 2 leave 2 in m_nSeqNo.
    const auto entry = std::find_if(roles.begin(), roles.end(), [&](const GoodData& g) { return g.m_nGoodID == id; });
    if (entry != roles.end()) {
      CopyListEntry(*entry, avatar);
    } else if (LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(avatar.iID) != nullptr) {
      LM_LOG(NOVA::LOG_INFO, kGame, "shop data not found id=%d", avatar.iID);
      // An owned avatar the shop does not offer still gets an entry, provided it is configured.
      // One that is in neither place is skipped here but keeps its record from the first pass.
      GoodData added;
      added.m_nGoodSeq = 1;
      added.m_nGoodID = id;
      added.m_strFoodName = LMAvatarBaseData::GetInstancePtr()->getAvartarName(avatar.iID);
      CopyListEntry(added, avatar);
      added.m_bUse = avatar.iID == rsp.iCurrentAvatarID;
      roles.push_back(added);
    }
    // The id alone is not enough, because the list can hold the same avatar under several sequence
    // numbers.
    if (avatar.iID == rsp.iCurrentAvatarID && avatar.iSeqID == rsp.iCurrentAvatarSeqID && self != nullptr) {
      self->m_iAvatarID = avatar.iID;
      self->m_iAvatarLevel = avatar.nLvl;
      const int skills = std::clamp<int>(avatar.chSkillIDCount, 0, RoleSvrData::kMaxSkillID);
      self->m_iAvatarSkillNum = avatar.chSkillIDCount;
      for (int s = 0; s < skills; ++s) self->m_aiSkillID[s] = avatar.SkillID[s];
    }
  }
  LMDataManager::GetInstancePtr()->m_avatarCnt = rsp.nAvatarCount;
  LM_LOG(NOVA::LOG_EVENT, kGame, "[onAvatarList]: [[Login]] avatarCnt = %d", rsp.nAvatarCount);
  LMFramework::LMEventParamBase done;
  // Sent after the records, the shop entries and the player's own data are updated, so listeners
  // can read all three.
  AvatarSend(LM_EV_LTU_RSP_GET_AVATAR_LIST, &done);
  AvatarSend(LOCAL_EVENT_REFRESH_AVATAR, nullptr);
}

}  // namespace NLogic

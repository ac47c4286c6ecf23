// Shop purchases over the web services, their effects, the purchase checks and the pay limit.
#include "GameLogic/Logic/BehaviorPurchase.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/SceneUIData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/ShopBuyReqParam.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "GameLogic/Logic/ShopLimitReplies.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRHighPayLimit/MRHighPayLimitMsgPara.h"
#include "gen/GameLogic/MRPurchaseRestrictionMsgPara/MRPurchaseRestrictionMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

// A purchase starts in reqBuyGoodsCgi, called directly or from a subscribed event, and goes out
// under the bean or the diamond id. OnCgiRsp reads the money kind back from that id, parses the
// reply and lets onRspBuyResult update the local data before listeners are told. Restriction
// checks, purchase reports and the pay limit travel as server messages instead and return through
// OnRecvMsg. The limit itself lives in ShopDataManager, written by its reply handler and read by
// checkCanPayWithLimit. m_nReportValue carries a number from the buy event to the statistic of a
// round-bean purchase.
constexpr int kPurchaseCgiTimeoutSec = 120;

// Reads the account anew for each request, so nothing is cached between them. Callers have already
// tested the service for null; the data manager and its outer-game data must exist by then.
PurchaseAccount PurchaseAccountNow(NovaGameService& facade) {
  PurchaseAccount account;
  account.uin = facade.getUserNumber();
  account.accountType = facade.getAccountType();
  account.clientType = facade.getClientType();
  account.gameId = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
  account.openId = facade.getOpenId();
  return account;
}

uint32_t PurchaseClientVersion() {
  return static_cast<uint32_t>(NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber());
}

// The text of a counted byte field, never beyond the field.
template <size_t N>
std::string PurchaseText(const char (&field)[N], int16_t length) {
  // A length of zero or below gives an empty text and one past the field is cut to it: with 64
  // bytes, 80 becomes 64 and -1 becomes 0. The count alone decides, so a zero byte inside does not
  // end the text.
  const size_t n = length <= 0 ? 0 : (static_cast<size_t>(length) < N ? static_cast<size_t>(length) : N);
  return std::string(field, n);
}

// Null means that the body did not decode, which is already logged, so callers simply return. M
// needs an Unpack that gives 0 on success, and the body must have data, which OnRecvMsg checks
// beforehand.
template <class M>
std::unique_ptr<M> UnpackPurchaseReply(const NOVA::CUnknowMsgPara& body, const char* what) {
  auto message = std::make_unique<M>();
  if (message->Unpack(body.GetData(), body.GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "%s: the reply does not unpack", what);
    return nullptr;
  }
  return message;
}

}  // namespace

void CBehaviorPurchase::registerEvents() {
  subscribeEvent(LM_EV_UI_SELF_POWER_BUY_LIMIT_REQ, this, &CBehaviorPurchase::onPowerBuyLimitReq);
  subscribeEvent(LM_EV_UI_BUY_POWER_REQ, this, &CBehaviorPurchase::onBuyPowerReq);
  subscribeEvent(LM_EV_UTE_REQ_SHOP_BUY_GOODS, this, &CBehaviorPurchase::onShopBuyGoodsReq);
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Server messages need two steps, a handler in the registry and the id announced to the game
  // service. The web replies below need only their handler.
  for (int id : {kCheckPurchaseMsgId, kReportPurchaseMsgId, kPayLimitMsgId}) {
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
  registry->registerCgiHandler(kDiamondCgiId, this);
  registry->registerCgiHandler(kBeanCgiId, this);
}

void CBehaviorPurchase::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s nResult = %d", "NLogic::CBehaviorPurchase::OnRecvMsg", nResult);
  if (pMsgHead == nullptr) return;
  const bool hasBody = pMsg != nullptr && pMsg->GetData() != nullptr;
  switch (pMsgHead->shMsgID) {
    case kCheckPurchaseMsgId:
      if (nResult == 0 && hasBody) onRspCheckPurchase(*pMsg);
      break;
    case kReportPurchaseMsgId:
      if (nResult == 0 && hasBody) onRspReportPurchase(*pMsg);
      break;
    // Passed on even after a failure, so that the handler can log the result; it makes its own
    // check for a bad result or a null body. The two cases above drop such replies here.
    case kPayLimitMsgId: onRspQueryHightPayLimitInfo(nResult, hasBody ? pMsg : nullptr); break;
    default: break;
  }
}

std::string CBehaviorPurchase::makeBuyQuery(int32_t goodsIndex, int32_t queryLimitCount, int32_t buyCount,
                                            int32_t shopType, int32_t source, int32_t price) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Takes the getter as a member pointer, so the four session fields share one null test and one
  // encoding. Without a game service the fields stay in the query with empty values.
  const auto text = [facade](std::string (NovaGameService::*get)() const) {
    // The session values are form values: encoded so that none can add a field.
    return facade != nullptr ? NOVA::PercentEncode((facade->*get)()) : std::string();
  };
  std::string query = "openid=" + text(&NovaGameService::getOpenId);
  query += "&openkey=" + text(&NovaGameService::getOpenKey);
  query += "&paytoken=" + text(&NovaGameService::getPayToken);
  query += "&pf=" + text(&NovaGameService::getPf);
  query += "&pfkey=pfkey";
  // The numbers need no encoding: their text holds nothing but digits and perhaps a minus sign.
  query += "&goodsindex=" + std::to_string(goodsIndex);
  query += "&buycount=" + std::to_string(buyCount);
  query += "&querylimitgoodscount=" + std::to_string(queryLimitCount);
  query += "&shopType=" + std::to_string(shopType);
  query += "&seq=0";
  query += "&QuernGameSource=" + std::to_string(source);
  query += "&buyprice=" + std::to_string(price);
  return query;
}

void CBehaviorPurchase::reqBuyGoodsCgi(int32_t goodsIndex, int32_t queryLimitCount, int32_t buyCount, int32_t moneyType,
                                       int32_t shopType, int32_t source, int32_t price) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  const std::string query = makeBuyQuery(goodsIndex, queryLimitCount, buyCount, shopType, source, price);
  // This one flag picks the path, the monitor id and the reply id, so the three cannot disagree.
  // OnCgiRsp later has just the reply id to tell beans from diamonds.
  const bool beans = moneyType == kMoneyBean;
  const std::string url = facade->getPayCgiBaseUrl() + (beans ? kBeanCgiPath : kDiamondCgiPath);
  // The query holds the session's keys, so only a masked copy is logged; the request below sends
  // the full text.
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorPurchase::reqBuyGoodsCgi url = %s, query = %s", url.c_str(),
         NOVA::MaskSecretValues(query).c_str());
  const int monitorId = beans ? kMonitorBean : kMonitorDiamond;
  // OnCgiRsp reports under the same kind and id, so a change to how the id is chosen has to be
  // made in both places.
  facade->StartMonitor(kMonitorKind, monitorId, "");
  facade->SendCgiRequest(beans ? kBeanCgiId : kDiamondCgiId, url, query, kCgiRequestType, kPurchaseCgiTimeoutSec, 0);
}

void CBehaviorPurchase::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  if (nCgiId != kDiamondCgiId && nCgiId != kBeanCgiId) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorPurchase::OnCgiRsp nIndex = %d,bSuccess = %d,rspCode = %ld", nCgiId, bSuccess,
         static_cast<long>(nResponseCode));
  // A failed transfer is neither parsed nor applied, and LM_EV_LTU_RSP_CGI_BUY is not sent for it.
  if (!bSuccess) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "OnBuyStagePropertyRsp =%s", NOVA::MaskSecretValues(strResponse).c_str());
  ShopBuyRspParam rsp;
  const int result = FillShopBuyRsp(strResponse, rsp);
  // Built before onRspBuyResult, which takes the reply by non-const reference and passes its
  // address to listeners; the monitor thus gets the values as parsed.
  const std::string report =
      "goodsindex=" + std::to_string(rsp.m_nIndex) + "&leftbean=" + std::to_string(rsp.m_n64LeftBean) +
      "&leftdiamond=" + std::to_string(rsp.m_nleftdiamond) + "&shopType=" + std::to_string(rsp.m_nShopType) +
      "&AvatarSeq=" + std::to_string(rsp.m_nSeq);
  int monitorId = kMonitorDiamond;
  if (nCgiId == kBeanCgiId) {
    monitorId = kMonitorBean;
    // The money kind is set from the reply id, since onRspBuyResult uses it to decide which
    // balance to write.
    rsp.m_nMoneyType = kMoneyBean;
    onRspBuyResult(result, rsp);
  } else {
    rsp.m_nMoneyType = kMoneyDiamond;
    // A limit query only asks how many may still be bought: nothing was bought.
    if (rsp.m_nQueryLimitGoodsCount != 1) onRspBuyResult(result, rsp);
  }
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    // Runs for failed purchases and limit queries too, with the parsed result as the code.
    facade->ReportMonitor(kMonitorKind, monitorId, result, "", report.c_str());
  }
}

// Local data changes only for result 0, but the closing event goes out either way, so listeners
// must look at m_nResultID before they treat the purchase as done.
void CBehaviorPurchase::onRspBuyResult(int nResult, ShopBuyRspParam& rsp) {
  LM_LOG(NOVA::LOG_INFO, kGame,
         "onRspBuyResult nResult = %d,m_nleftdiamond = %d,m_nIndex = %d,m_nQueryLimitGoodsCount = %d,"
         "m_nAlreadyBuyCount = %d,m_nMaxBuyCount = %d,m_nBuyTime = %d,m_nValidTime = %d,m_nItemCount = %d,"
         "m_nShopType = %d,m_nSeq = %d",
         nResult, static_cast<int>(rsp.m_nleftdiamond), static_cast<int>(rsp.m_nIndex), rsp.m_nQueryLimitGoodsCount,
         rsp.m_nAlreadyBuyCount, rsp.m_nMaxBuyCount, static_cast<int>(rsp.m_nBuyTime),
         static_cast<int>(rsp.m_nValidTime), rsp.m_nItemCount, rsp.m_nShopType, rsp.m_nSeq);
  if (nResult == 0) {
    ShopDataManager* shop = ShopDataManager::getInstancePtr();
    // The lookup returns a reference and so cannot signal a miss with null; comparing addresses
    // with the default entry is how a miss is noticed.
    GoodData& found = shop->getDataBySeq(static_cast<int32_t>(rsp.m_nIndex), rsp.m_nShopType);
    // The shop's default entry stands for "no such good": it is never written.
    GoodData* good = &found == &shop->m_defaultGoodData ? nullptr : &found;
    // An unknown good does not end the handling: the balances are still taken over and the refresh
    // queries still sent. Only applyToGood is skipped, and the statistic gets a price of 0.
    if (good == nullptr) {
      LM_LOG(NOVA::LOG_ERROR, kNova, "onRspBuyResult: no good %d in shop %d", static_cast<int>(rsp.m_nIndex),
             rsp.m_nShopType);
    }
    LMDataManager* store = LMDataManager::GetInstancePtr();
    if (LMPlayerData* self = store->GetSelfPlayer()) {
      if (rsp.m_nMoneyType == kMoneyBean) {
        // The reply carries what is left, not what was spent, so the balance is replaced and never
        // subtracted from.
        self->m_n64Bean = rsp.m_n64LeftBean;
      } else if (rsp.m_nMoneyType == kMoneyDiamond) {
        self->m_n64Diamond = rsp.m_nleftdiamond;
        // A bean count of 0 in a diamond reply leaves the local beans alone: with 5000 held, 0
        // keeps 5000 and 5200 replaces it. A bean reply, by contrast, writes 0 as well.
        if (rsp.m_n64LeftBean > 0) self->m_n64Bean = rsp.m_n64LeftBean;
      }
    }
    if (good != nullptr) applyToGood(*good, rsp);
    if (rsp.m_nShopType == E_POWER_SHOP && rsp.m_nQueryLimitGoodsCount == 0) {
      // The item count is stored as the new total, not added: with 40 held and 100 in the reply,
      // the power becomes 100.
      store->getCompetitiveData()->m_nPower = rsp.m_nItemCount;
    }
    // The writes above show the purchase at once; these two queries then ask for the player's
    // information and items again. A behaviour that is not found only skips its own refresh.
    IPlayerInfoEvents* playerInfo = nullptr;
    if (getBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kRefreshInfoFlag);
    IItemQuery* items = nullptr;
    if (getBehavior(&items)) items->reqQueryItems();
    reportPurchaseStatistic(good, rsp.m_nShopType);
  }
  LMFramework::LMEventParamBase param;
  param.m_nResultID = nResult;
  // Points at the caller's object, which in OnCgiRsp is a local variable, so a listener must not
  // keep the pointer after the event.
  param.pParam = &rsp;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_CGI_BUY, &param);
}

// `good` has to be the shop's own entry, because the role branch writes into it, and must not be
// the shared default entry; onRspBuyResult ensures both. The bag is updated for every shop kind,
// the scenery list and the role fields only for theirs.
void CBehaviorPurchase::applyToGood(GoodData& good, const ShopBuyRspParam& rsp) {
  ItemInfo bought;
  // The id comes from the shop entry; sequence, count and times come from the reply.
  bought.m_nID = good.m_nGoodID;
  bought.m_nItemSeq = rsp.m_nSeq;
  bought.m_nCount = rsp.m_nItemCount;
  bought.m_nBuyTime = rsp.m_nBuyTime;
  bought.m_nValidTime = rsp.m_nValidTime;
  ItemInfoManager::getInstance()->updateItem(bought);
  if (rsp.m_nShopType == kShopScenery) {
    SceneUIDataManager* scenery = SceneUIDataManager::getInstancePtr();
    const auto id = static_cast<int32_t>(good.m_nGoodID);
    // An id of -1 marks the lookup's "not found" entry. A background not yet listed is built from
    // its item configuration and appended, provided that configuration exists.
    if (scenery->getSceneUIDataByID(id).nID == -1) {
      if (const ItemInfo* config = LMItemInfoConfig::getInstance()->find(good.m_nGoodID)) {
        scenery->getSceneUIData().push_back(SceneUIDataManager::makeSceneUIDataFromItem(*config));
      }
    }
    // Looked up again because the entry may just have been appended. If the id is still -1,
    // neither the list nor the configuration knows the background, and the "not found" entry must
    // stay unwritten.
    SceneUIData& entry = scenery->getSceneUIDataByID(id);
    if (entry.nID != -1) {
      entry.bOwned = true;
      entry.bValid = true;
      entry.nValidTime = static_cast<int32_t>(rsp.m_nValidTime);
    }
  }
  // A bought role starts at level 1 with no experience and a single skill, taken from its level 1
  // configuration. Without that configuration the slot holds 0 while the count stays 1.
  if (rsp.m_nShopType == E_ROLE_SHOP) {
    good.m_nExperience = 0;
    good.m_nCurrentLevel = 1;
    good.m_nSkillIDCount = 1;
    const stAvatarLevelConfig* level = getAvatarLevelConfig(static_cast<int32_t>(good.m_nGoodID), 1);
    good.m_arrSkillID[0] = level != nullptr ? level->nSkillID1 : 0;
    good.m_bHasBuy = true;
    good.m_nSeqNo = rsp.m_nSeq;
  }
}

void CBehaviorPurchase::reportPurchaseStatistic(const GoodData* good, int shopType) {
  // Only the two bean shops are counted; other purchases leave m_nReportValue untouched.
  if (shopType != E_BEAN_SHOP && shopType != kShopRoundBeans) return;
  const auto scene = static_cast<uint32_t>(LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID());
  // The fraction is dropped, so 6.99 is reported as 6, and a missing good as 0. The step through
  // int32_t matters: converting a negative float straight to an unsigned type is undefined.
  const auto price = static_cast<uint32_t>(static_cast<int32_t>(good != nullptr ? good->m_fPrice : 0.0f));
  IClientStatisticValues* statistic = nullptr;
  if (shopType == E_BEAN_SHOP) {
    if (getBehavior(&statistic)) statistic->oWrenClientStatistic_VecVal(29310, 29312, {price, 0, 0, 0, scene});
    return;
  }
  // Taken and cleared before the statistics behaviour is looked up, so a value is used at most
  // once, even if that behaviour is missing. A second round-bean purchase without a new buy event
  // reports 0.
  const auto kept = static_cast<uint32_t>(m_nReportValue);
  m_nReportValue = 0;
  if (getBehavior(&statistic)) statistic->oWrenClientStatistic_VecVal(29330, 29334, {price, 0, 0, kept, scene});
}

// True means only that the request was handed to the service. The verdict comes later through
// onRspCheckPurchase, as LM_EV_UI_RSP_CHECK_PURCHASE.
bool CBehaviorPurchase::reqCheckPurchase(int32_t goodsId) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return false;
  auto req = std::make_unique<MRPurchaseRestrictionMsgPara::CRequestCheckPurchase>();
  FillPurchaseRequest(*req, PurchaseAccountNow(*facade), goodsId, PurchaseClientVersion());
  LM_LOG(NOVA::LOG_INFO, kGame, "%s goodsId = %d", "NLogic::CBehaviorPurchase::reqCheckPurchase", goodsId);
  // The service gets a plain pointer; the request stays owned by this function and is freed when
  // it returns.
  facade->SendMsgPara(kCheckPurchaseMsgId, 0, 0, kServiceFlag, req.get(), kTimeoutMs, nullptr);
  return true;
}

// Built and sent like reqCheckPurchase, under its own message id. The reply is only logged, so no
// event tells the caller how it went.
bool CBehaviorPurchase::reqReportPurchaseInfo(int32_t goodsId) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return false;
  auto req = std::make_unique<MRPurchaseRestrictionMsgPara::CRequestReportPurchaseInfo>();
  FillPurchaseRequest(*req, PurchaseAccountNow(*facade), goodsId, PurchaseClientVersion());
  LM_LOG(NOVA::LOG_INFO, kGame, "%s goodsId = %d", "NLogic::CBehaviorPurchase::reqReportPurchaseInfo", goodsId);
  facade->SendMsgPara(kReportPurchaseMsgId, 0, 0, kServiceFlag, req.get(), kTimeoutMs, nullptr);
  return true;
}

void CBehaviorPurchase::reqQueryPayLimitInfo(int kind) {
  LM_LOG(NOVA::LOG_INFO, kGame, "%s eType=%d", "NLogic::CBehaviorPurchase::reqQueryPayLimitInfo", kind);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // Kind 2 is what checkCanPayWithLimit passes after it has turned a price down.
  const EPayLimitScene scene = kind == 1   ? EPayLimitScene::AfterPayPage
                               : kind == 2 ? EPayLimitScene::AfterLimitRefused
                                           : EPayLimitScene::ShopCheck;
  auto req = std::make_unique<MRHighPayLimit::CRequestQueryPayLimitInfo>();
  FillPayLimitRequest(*req, PurchaseAccountNow(*facade), scene);
  facade->SendMsgPara(kPayLimitMsgId, 0, 0, kServiceFlag, req.get(), kTimeoutMs, nullptr);
}

void CBehaviorPurchase::onRspCheckPurchase(const NOVA::CUnknowMsgPara& body) {
  auto rsp = UnpackPurchaseReply<MRPurchaseRestrictionMsgPara::CResponseCheckPurchase>(body, "ID_C2S_CHECK_PURCHASE");
  if (rsp == nullptr) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "ID_C2S_CHECK_PURCHASE");
  LMFramework::LMEventParamBase param;
  // The service's verdict is passed on unfiltered, so a refusal raises the same event as a consent
  // and the listener has to read m_nResultID.
  param.m_nResultID = rsp->iResultID;
  param.nParam1 = rsp->iGoodsID;
  param.strParam1 = PurchaseText(rsp->szDesc, rsp->nDescLen);
  param.strParam2 = PurchaseText(rsp->szFakeUrl, rsp->nFakeUrlLen);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_RSP_CHECK_PURCHASE, &param);
}

void CBehaviorPurchase::onRspReportPurchase(const NOVA::CUnknowMsgPara& body) {
  constexpr const char* kWhere = "NLogic::CBehaviorPurchase::onRspReportPurchase";
  auto rsp = UnpackPurchaseReply<MRPurchaseRestrictionMsgPara::CResponseReportPurchaseInfo>(body, kWhere);
  if (rsp == nullptr) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, pRsponseReport.nResult = %d", kWhere, rsp->iResultID);
}

void CBehaviorPurchase::onRspQueryHightPayLimitInfo(int nResult, const NOVA::CUnknowMsgPara* body) {
  constexpr const char* kWhere = "NLogic::CBehaviorPurchase::onRspQueryHightPayLimitInfo";
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, nResult = %d", kWhere, nResult);
  if (nResult != 0 || body == nullptr) return;
  auto rsp = UnpackPurchaseReply<MRHighPayLimit::CResponseQueryPayLimitInfo>(*body, kWhere);
  if (rsp == nullptr) return;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s, rsp.iResultID = %d, More(%d) TipsType(%d) Len(%d) dayLimit(%d) dayAlreadyPay(%d) ",
         kWhere, rsp->iM_iResultID, rsp->chM_iIsCloesMoreMountPayTab, rsp->nM_iTipsType, rsp->nM_shTipsLen,
         rsp->iM_iTodayPayLimit, rsp->iM_iTodayAlreadyPayNum);
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // Set before the early return, so each decoded reply decides it: 1 switches the limit off, and
  // any other result, errors included, switches it on. The amounts below change only with result 0
  // and otherwise keep their earlier values.
  shop->m_bCloseLimit = rsp->iM_iResultID == 1;
  if (rsp->iM_iResultID != 0) return;
  shop->m_bCloseMoreMountPayTab = rsp->chM_iIsCloesMoreMountPayTab != 0;
  shop->m_nDayLimit = rsp->iM_iTodayPayLimit;
  shop->m_nDayAlreadyPay = rsp->iM_iTodayAlreadyPayNum;
  // With tips type 0 the new limits are stored silently; the event is only for replies that have a
  // text to show.
  if (rsp->nM_iTipsType == 0) return;
  LMFramework::LMEventParamBase param;
  // Always 0 at this point, as any other result has returned above.
  param.nParam1 = rsp->iM_iResultID;
  param.strParam1 = PurchaseText(rsp->szM_szTips, rsp->nM_shTipsLen);
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_HIGHT_PAY_LIMIT_RSP, &param);
}

bool CBehaviorPurchase::checkCanPayWithLimit(int price) {
  const ShopDataManager* shop = ShopDataManager::getInstancePtr();
  LM_LOG(NOVA::LOG_INFO, kGame, "%s CloseLimit = %d, dayLimit(%d) AlreadyPay(%d) nPayPrice = %d",
         "NLogic::CBehaviorPurchase::checkCanPayWithLimit", shop->m_bCloseLimit ? 1 : 0, shop->m_nDayLimit,
         shop->m_nDayAlreadyPay, price);
  // In 64 bits: the hundredths of a large price do not wrap.
  const int64_t room = static_cast<int64_t>(shop->m_nDayLimit) - shop->m_nDayAlreadyPay;
  // The limit counts hundredths of the price's unit. With a limit of 10000 and 4000 already paid,
  // 6000 is left: a price of 60 just fits, 61 does not.
  if (shop->m_bCloseLimit || room >= static_cast<int64_t>(price) * 100) return true;
  // The answer arrives too late for this call, which still refuses; a later call sees the
  // refreshed limit.
  reqQueryPayLimitInfo(2);
  return false;
}

GoodData CBehaviorPurchase::GetRecommandDiamondBuyGood(int64_t needed) {
  const LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  if (!common->m_bRecommandDiamond) return GoodData();
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // Zero or negative when the player already holds enough. Every amount of zero or more then
  // covers it, and the first good at or above the least price is taken.
  const int64_t missing = needed - (self != nullptr ? self->m_n64Diamond : 0);
  const std::vector<GoodData> goods = ShopDataManager::getInstancePtr()->getGoodDataByType(E_DIAMOND_SHOP);
  for (const GoodData& good : goods) {
    // Presented units count towards the amount: 600 sold plus 60 presented cover a shortfall of
    // 650. The first match in shop order wins, even if a later good would fit more closely.
    const int64_t amount = static_cast<int64_t>(good.m_nSaleNum) + good.m_presentationNum;
    if (good.m_fPrice >= common->m_fRecommandDiamondLeastPrice && amount >= missing) return good;
  }
  LM_LOG(NOVA::LOG_ERROR, kNova, "%s, not found recommand diamond goods!",
         "NLogic::CBehaviorPurchase::GetRecommandDiamondBuyGood");
  return GoodData();
}

void CBehaviorPurchase::getSceneRecommendBeanGood(int32_t sceneId, int32_t& goodsSeq, int32_t& shopType,
                                                  int64_t extra) {
  // Cleared first so that each early return reads as "nothing found". shopType is written only on
  // success, so callers must test goodsSeq before they use it.
  goodsSeq = 0;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMOneSceneData* scene = store->getOuterGameData()->getSceneDataBySceneID(sceneId);
  if (scene == nullptr) return;
  const LMPlayerData* self = store->GetSelfPlayer();
  // A base score of 100, a multiplier of 2 and 10 losses make 2000; with 500 extra and 1500 beans
  // held, 1000 are missing. The first factor is widened so that the product is computed in 64
  // bits. The result is negative when the player holds more than that.
  const int64_t shortfall = static_cast<int64_t>(scene->nBaseScore) * scene->nStandardMulti * scene->nLoseTimes +
                            extra - (self != nullptr ? self->m_n64Bean : 0);
  const GoodData* best = nullptr;
  int64_t bestDistance = 0;
  for (const GoodData& good : ShopDataManager::getInstancePtr()->getGoodDataByType(kShopRoundBeans)) {
    const int64_t amount = static_cast<int64_t>(good.m_nSaleNum) + good.m_presentationNum;
    const int64_t distance = amount > shortfall ? amount - shortfall : shortfall - amount;
    // The nearest amount wins, even one that falls short: for 1000 missing, 900 beats 1300. On a
    // tie the larger is preferred, so 1200 replaces an earlier 800, while an 800 found after 1200
    // does not replace it.
    if (best == nullptr || distance < bestDistance || (distance == bestDistance && amount > shortfall)) {
      best = &good;
      bestDistance = distance;
    }
  }
  if (best == nullptr) return;
  goodsSeq = best->m_nGoodSeq;
  shopType = kShopRoundBeans;
}

int CBehaviorPurchase::onPowerBuyLimitReq(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  const GoodData& power = ShopDataManager::getInstancePtr()->getDataBySeq(kPowerGoodSeq, E_POWER_SHOP);
  // The first 1 makes this a limit query, the second is the buy count. The price is taken from the
  // shop entry, without its fraction.
  reqBuyGoodsCgi(kPowerGoodSeq, 1, 1, kMoneyDiamond, E_POWER_SHOP, kPowerBuySource,
                 static_cast<int32_t>(power.m_fPrice));
  return 0;
}

int CBehaviorPurchase::onBuyPowerReq(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  return 0;
}

int CBehaviorPurchase::onShopBuyGoodsReq(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (param == nullptr || param->pParam == nullptr) return 0;
  // pParam carries no type of its own, so the cast checks nothing: whoever raises this event must
  // put a ShopBuyReqParam there.
  const auto* req = static_cast<const ShopBuyReqParam*>(param->pParam);
  // Kept for the statistic that follows a successful round-bean purchase. There is one slot, so a
  // further buy event before the reply overwrites it.
  m_nReportValue = param->nParam2;
  reqBuyGoodsCgi(req->m_nGoodsIndex, req->m_nQueryLimitGoodsCount, req->m_nBuyCount, req->m_nMoneyType,
                 req->m_nShopType, req->m_nQuernType, req->m_nBuyprice);
  return 0;
}

}  // namespace NLogic

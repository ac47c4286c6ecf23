// The treasure hunt: status page and purchase, forwarded to the panel.
#include "GameLogic/Logic/BehaviorXunBao.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/ActivityRequests.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamXunBao.h"
#include "gen/GameLogic/LogicServiceTreasureHuntForClient/TreasureHuntForClientMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

using LogicServiceTreasureHuntForClient::CReqTreasureBuy;
using LogicServiceTreasureHuntForClient::CReqTreasurePage;
using LogicServiceTreasureHuntForClient::CRspTreasureBuy;
using LogicServiceTreasureHuntForClient::CRspTreasurePage;

// A description text of the page: up to its first zero byte, never past its field.
template <size_t N>
std::string PageText(const char (&field)[N]) {
  // strnlen stops at N, so a field filled to its last byte without a terminator gives exactly N
  // characters instead of reading on.
  return std::string(field, strnlen(field, N));
}

// pMsg is tested first because GetData is called through it. Both answer handlers rely on this
// check before they read the body.
bool XunBaoHasBody(const NOVA::CUnknowMsgPara* pMsg) { return pMsg != nullptr && pMsg->GetData() != nullptr; }

}  // namespace

// Both ids need the same two registrations. A missing service skips only the notify part; the
// handler is registered either way.
void CBehaviorXunBao::registerEvents() {
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  for (int id : {kPageMsgId, kBuyMsgId}) {
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
}

// The two ids differ, so at most one handler runs for a message. Each receives nResult unchecked
// and must test it together with the body.
void CBehaviorXunBao::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  if (pMsgHead->shMsgID == kPageMsgId) onResponseXunBaoStatus(nResult, pMsg);
  if (pMsgHead->shMsgID == kBuyMsgId) OnResponseXunBaoBuyInfo(nResult, pMsg);
}

// Returns -1 when there is no service and nothing is sent. The page itself comes later through
// OnRecvMsg and reaches the panel as LM_EV_LTU_RSP_XUNBAO_STATUS.
int32_t CBehaviorXunBao::queryXunBaoStatus() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return -1;
  auto req = std::make_unique<CReqTreasurePage>();
  Protocol::FillTreasurePageRequest(*req, SessionServiceAccount(*facade));
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorXunBao::queryXunBaoStatus");
  const int64_t sent = facade->SendMsgPara(kPageMsgId, 0, 0, kService, req.get(), kTimeoutMs, nullptr);
  return static_cast<int32_t>(static_cast<uint32_t>(sent));
}

// Nothing is returned, so the caller cannot tell a purchase that was sent from one that was
// dropped here. The outcome comes only as LM_EV_LTU_RSP_XUNBAO_BUY, and only when the answer
// decodes.
void CBehaviorXunBao::requestXunBaoBuy(int32_t iBuyGiftType, int32_t iBuyType, int32_t iBuyValue) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  auto req = std::make_unique<CReqTreasureBuy>();
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  // Without device information the request goes out with version 0 rather than being held back.
  const int32_t version = device != nullptr ? device->GetClientVersionNumber() : 0;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorXunBao::requestXunBaoBuy");
  if (!Protocol::FillTreasureBuyRequest(*req, SessionServiceAccount(*facade), iBuyGiftType, iBuyType, iBuyValue,
                                        version)) {
    // A cut open key or pay token would only be refused by the payment side.
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s: a session text does not fit the purchase, not sent",
           "NLogic::CBehaviorXunBao::requestXunBaoBuy");
    return;
  }
  facade->SendMsgPara(kBuyMsgId, 0, 0, kService, req.get(), kTimeoutMs, nullptr);
}

// Only the decoding decides the return value: iRet is copied without being judged, so a page on
// which the service reports an error still returns true and reaches the panel. On false the
// caller's page is unchanged, because nothing is written before Unpack succeeds.
bool CBehaviorXunBao::readPage(const char* body, int16_t length, LMXunBaoPageData& page) {
  auto rsp = std::make_unique<CRspTreasurePage>();
  if (rsp->Unpack(body, length) != 0) return false;
  page.iRet = rsp->iRet;
  page.iNormalGiftBuyType = rsp->iNormalGiftBuyType;
  page.iNormalGiftBuyValue = rsp->iNormalGiftBuyValue;
  page.iHighGiftBuyType = rsp->iHighGiftBuyType;
  page.iHighGiftBuyValue = rsp->iHighGiftBuyValue;
  page.iTopGiftBuyType = rsp->iTopGiftBuyType;
  page.iTopGiftBuyValue = rsp->iTopGiftBuyValue;
  page.iSecondsToTakeNormalGiftForFree = rsp->iSecondsToTakeNormalGiftForFree;
  page.nNormalGiftBuyDiscount = rsp->nNormalGiftBuyDiscount;
  page.iNormalGiftDiscountBeginTime = rsp->iNormalGiftDiscountBeginTime;
  page.iNormalGiftDiscountEndTime = rsp->iNormalGiftDiscountEndTime;
  page.nHighGiftBuyDiscount = rsp->nHighGiftBuyDiscount;
  page.iHighGiftDiscountBeginTime = rsp->iHighGiftDiscountBeginTime;
  page.iHighGiftDiscountEndTime = rsp->iHighGiftDiscountEndTime;
  page.nTopGiftBuyDiscount = rsp->nTopGiftBuyDiscount;
  page.iTopGiftDiscountBeginTime = rsp->iTopGiftDiscountBeginTime;
  page.iTopGiftDiscountEndTime = rsp->iTopGiftDiscountEndTime;
  page.iNormalGiftPresentItemID = rsp->iNormalGiftPresentItemID;
  page.strNormalGiftDesc = PageText(rsp->szNormalGiftDescStr);
  page.iHighGiftPresentItemID = rsp->iHighGiftPresentItemID;
  page.strHighGiftDesc = PageText(rsp->szHighGiftDescStr);
  page.iTopGiftPresentItemID = rsp->iTopGiftPresentItemID;
  page.strTopGiftDesc = PageText(rsp->szTopGiftDescStr);
  return true;
}

// Unlike readPage, this clears the target before decoding, so after a false return the caller
// holds an empty record and not its former contents.
bool CBehaviorXunBao::readBuy(const char* body, int16_t length, LMXunBaoBuyData& buy) {
  // Needed for a reused record as well: only the first `items` slots of the arrays are written
  // below, and old values would remain in the others.
  buy = LMXunBaoBuyData();
  auto rsp = std::make_unique<CRspTreasureBuy>();
  if (rsp->Unpack(body, length) != 0) return false;
  buy.iRet = rsp->iRet;
  buy.iBuyGiftType = rsp->iBuyGiftType;
  buy.iSecondsToTakeNormalGiftForFree = rsp->iSecondsToTakeNormalGiftForFree;
  // Kept as sent, without a bound. Code that walks the arrays must clamp it first, as itemText
  // does.
  buy.iItemNum = rsp->iItemNum;
  // Clamped as a signed number before the cast, so -1 copies nothing instead of becoming a huge
  // size. With 3 items, slots 0 to 2 are copied and the rest stay cleared.
  const size_t items = static_cast<size_t>(std::clamp(rsp->iItemNum, 0, LMXunBaoBuyData::kMaxItems));
  // The five arrays run in parallel: index i in each of them describes the same item, so they must
  // all be copied with the same count.
  std::copy_n(rsp->ItemIndex, items, buy.ItemIndex);
  std::copy_n(rsp->ItemCount, items, buy.ItemCount);
  std::copy_n(rsp->ItemLevel, items, buy.ItemLevel);
  std::copy_n(rsp->ItemColor, items, buy.ItemColor);
  std::copy_n(rsp->ItemOrder, items, buy.ItemOrder);
  buy.iEconomyChangedFlag = rsp->iEconomyChangedFlag;
  buy.iLeftDiamondCount = rsp->iLeftDiamondCount;
  buy.llLeftBeanCount = rsp->llLeftBeanCount;
  // This length is also the raw one from the answer and can differ from the number of bytes copied
  // below.
  buy.nRetDescStrLen = rsp->nRetDescStrLen;
  // A negative length copies nothing, and one above kMaxDescLen copies kMaxDescLen bytes. After a
  // shorter text the zeros from the clearing at the top remain.
  const size_t desc = static_cast<size_t>(std::clamp<int>(rsp->nRetDescStrLen, 0, LMXunBaoBuyData::kMaxDescLen));
  std::memcpy(buy.szRetDescStr, rsp->szRetDescStr, desc);
  buy.iPresentItemID = rsp->iPresentItemID;
  buy.iPresentCount = rsp->iPresentCount;
  buy.iPresentFinalCount = rsp->iPresentFinalCount;
  buy.iPresentItemVaildTime = rsp->iPresentItemVaildTime;
  return true;
}

// Clamps the count again, since iItemNum is stored raw and a caller may pass a record that readBuy
// did not fill. Two items could read "{5,1,0,2,0}{7,3,0,1,1}"; no items give an empty string.
std::string CBehaviorXunBao::itemText(const LMXunBaoBuyData& buy) {
  std::string text;
  const int items = std::clamp(buy.iItemNum, 0, LMXunBaoBuyData::kMaxItems);
  for (int i = 0; i < items; ++i) {
    text += "{" + std::to_string(buy.ItemIndex[i]) + "," + std::to_string(buy.ItemCount[i]) + "," +
            std::to_string(buy.ItemLevel[i]) + "," + std::to_string(buy.ItemColor[i]) + "," +
            std::to_string(buy.ItemOrder[i]) + "}";
  }
  return text;
}

// Checks the result and body, decodes straight into the event's data, then dispatches. A transport
// failure is dropped without a log line, a decoding failure with one; neither sends an event.
void CBehaviorXunBao::onResponseXunBaoStatus(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  // A failed page leaves the panel with the one it has.
  if (nResult != 0 || !XunBaoHasBody(pMsg)) return;
  LMFramework::LMEventParamXunBaoPage param;
  if (!readPage(pMsg->GetData(), pMsg->GetLength(), param.data)) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorXunBao: a status page of %d bytes does not decode",
           static_cast<int>(pMsg->GetLength()));
    return;
  }
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LTU_RSP_XUNBAO_STATUS, &param);
}

// Every failure path here writes a log line and returns without an event, so the panel hears only
// of answers that decoded. Those include purchases the service refused, which the panel has to
// recognise by iRet.
void CBehaviorXunBao::OnResponseXunBaoBuyInfo(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  if (nResult != 0 || !XunBaoHasBody(pMsg)) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "CBehaviorXunBao::OnResponseXunBaoBuyInfo result = %d", nResult);
    return;
  }
  LMFramework::LMEventParamXunBaoBuy param;
  // A reference into the event parameter: readBuy fills the very record that is dispatched below,
  // with no further copy.
  LMXunBaoBuyData& buy = param.data;
  if (!readBuy(pMsg->GetData(), pMsg->GetLength(), buy)) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorXunBao: a purchase answer of %d bytes does not decode",
           static_cast<int>(pMsg->GetLength()));
    return;
  }
  LM_LOG(NOVA::LOG_EVENT, kGame,
         "iRet = %d,iBuyGiftType = %d,secondForFree = %d,itemNum = %d,flag = %d,leftDiamond = %d,leftBean = %lld",
         buy.iRet, buy.iBuyGiftType, buy.iSecondsToTakeNormalGiftForFree, buy.iItemNum, buy.iEconomyChangedFlag,
         buy.iLeftDiamondCount, static_cast<long long>(buy.llLeftBeanCount));
  // The temporary string from itemText lives until the end of this statement, so its c_str() stays
  // valid for the whole log call.
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorXunBao::OnResponseXunBaoBuyInfo itemInfo: %s", itemText(buy).c_str());
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LTU_RSP_XUNBAO_BUY, &param);
}

}  // namespace NLogic

// The purchase checker: the buy request, the confirmation and shortage dialogs, the request to
// the purchase behaviour with its time-out, the automatic retry after the diamond shop, the
// purchase answer, the daily pay-limit tips and the payment statistics.
#include "Display/CommonRecipient/Shop/RecipientShopBuyChecker.h"

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/Shop/RecipientShopRound.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "GameLogic/Logic/BehaviorReadyToBuy.h"
#include "GameLogic/Logic/ShopBuyReqParam.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using NLogic::CBehaviorPurchase;
using NLogic::CBehaviorReadyToBuy;

// Carries a purchase from the request to the answer. The goods and count are stored as the pending
// purchase in the ready-to-buy behaviour, and the later steps read them back from there instead of
// passing them on. Goods of the confirm shop are sent after a dialog, others at once, and both
// ways pass the money check in sendBuyMsg(). When diamonds are short, the OK button marks the
// pending purchase valid and opens the diamond shop, whose closing starts a delayed retry. Two
// one-shot timers, for the retry and for a missing answer, are cancelled on exit and on
// destruction. The pay source decides where the statistics are booked.
cocos2d::CCScheduler* CheckerScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Gives an empty text when the outer game data is missing, so callers need no check of their own.
std::string CheckerString(int nId) {
  const LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  return outer ? outer->getStringByID(nId) : std::string();
}

// A configured text filled with the values (never read as a format), cut to the buffer's size.
std::string CheckerFill(int nStringId, std::initializer_list<FormatArg> args, size_t size) {
  // The size counts a terminating zero, so a size of 64 leaves at most 63 bytes of text. It must
  // be at least 1, or the subtraction wraps.
  std::string text = StringUtil::formatText(CheckerString(nStringId), args);
  if (text.size() > size - 1) text.resize(size - 1);
  return text;
}

// The confirmation, bean-shortage and diamond-shortage dialogs share these widget names, so the
// layouts used for them must all contain them.
void CheckerNames(cocos2d::ui::LMTipsDialog* pDialog) {
  pDialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                           "Label_neir02_tips_Copy0", "");
}

// Count times the current price, truncated.
int64_t CheckerTotal(const GoodData& goods, int32_t nCount) {
  // A count of 3 at a price of 2.5 gives 7.5 and so a total of 7.
  return static_cast<int64_t>(static_cast<float>(nCount) * goods.getCurrentPrice());
}

// Converting a negative float to an unsigned integer is undefined in C++, so anything not above
// zero becomes 0. A price of 6.5 gives 6.
uint32_t CheckerUnsigned(float fValue) { return fValue > 0.f ? static_cast<uint32_t>(fValue) : 0u; }

}  // namespace

RecipientShopBuyChecker::~RecipientShopBuyChecker() {
  // Both timers call back into this object, so none may be left once it is gone.
  if (cocos2d::CCScheduler* scheduler = CheckerScheduler()) scheduler->unscheduleAllForTarget(this);
}

void RecipientShopBuyChecker::registerEvents() {
  subscribeEvent(LM_EV_LTU_RSP_CGI_BUY, this, &RecipientShopBuyChecker::onCgiBuyRsp);
  subscribeEvent(LM_EV_UI_BUY_GOODS_REQ, this, &RecipientShopBuyChecker::onBuyGoodsReq);
  subscribeEvent(LM_EV_UIE_CLOSE_DIAMOND_SHOP, this, &RecipientShopBuyChecker::onCloseDiamondShop);
  subscribeEvent(LM_EV_UI_LOGIN_QUERY_PAY_LIMIT, this, &RecipientShopBuyChecker::onQueryPayLimit);
  subscribeEvent(LM_EV_UI_SHOW_DAY_PAY_LIMIT_TIPS, this, &RecipientShopBuyChecker::onShowDayPayLimitTips);
}

void RecipientShopBuyChecker::onExit() {
  CBehaviorReadyToBuy* ready = nullptr;
  // Drops the pending purchase, so that a diamond shop closed later does not start a retry for it.
  if (fetchLogicBehavior(&ready)) ready->clearData();
  if (cocos2d::CCScheduler* scheduler = CheckerScheduler()) scheduler->unscheduleAllForTarget(this);
  NDisplay::CRecipient::onExit();
}

// ---------------------------------------------------------------- the request

int RecipientShopBuyChecker::onBuyGoodsReq(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "RecipientShopBuyChecker::onBuyGoodsReq");
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // The event carries the goods' sequence number, the shop type and the count in its three integer
  // parameters. Goods with sequence number 0 are turned away later, in sendBuyMsg().
  const GoodData goods = ShopDataManager::getInstancePtr()->getDataBySeq(param->nParam1, param->nParam2);
  CBehaviorReadyToBuy* ready = nullptr;
  // Stored before the branch because sendBuyMsg() takes its goods from the behaviour, whether it
  // is called below or from the dialog's OK.
  if (fetchLogicBehavior(&ready)) ready->setPendingPurchase(goods, param->nParam3, CBehaviorReadyToBuy::kPriceByCount);
  if (param->nParam2 == kConfirmShop) {
    showConfirmDialog(goods);
    return 0;
  }
  // Must be set before sendBuyMsg(), which puts it into the request, and whose money check may
  // already report with it.
  m_nPaySource = static_cast<int32_t>(param->unParam1);
  sendBuyMsg();
  return 0;
}

void RecipientShopBuyChecker::showConfirmDialog(const GoodData& goods) {
  // The text shows the price of one unit, cut to a whole number: 12.9 appears as 12.
  const int price = static_cast<int>(goods.getCurrentPrice());
  const std::string text =
      CheckerFill(goods.m_nMoneytype == CBehaviorPurchase::kMoneyBean ? kConfirmBeanString : kConfirmDiamondString,
                  {price, goods.m_strFoodName}, kTextSize);
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::Widget* body = m_pProvider ? m_pProvider->getBody(kDialogBody) : nullptr;
  cocos2d::ui::LMTipsDialog* dialog = dialogs && body ? dialogs->createTipsDialog(body, 1, kConfirmLayout) : nullptr;
  if (!dialog) return;
  CheckerNames(dialog);
  dialog->setButtonCallbacks(this, dialogcallback(RecipientShopBuyChecker::onDialogOk),
                             dialogcallback(RecipientShopBuyChecker::onDialogCancel));
  // The ID comes back as the tag in onDialogOk() and onDialogCancel(), which serve three dialogs
  // and tell them apart only by it.
  dialog->setDialogId(kConfirmTag);
  dialog->setTipsText(text, false);
  dialog->show();
}

void RecipientShopBuyChecker::sendBuyMsg() {
  CBehaviorReadyToBuy* ready = nullptr;
  if (!fetchLogicBehavior(&ready)) return;
  const GoodData goods = ready->getGoods();
  // Sequence number 0 means that no goods are pending; nothing is sent and no dialog appears.
  if (goods.m_nGoodSeq == 0) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "RecipientShopBuyChecker::sendBuyMsg  seq invaild    %d   %d", goods.m_nGoodSeq,
           goods.m_curCfgShopType);
    return;
  }
  LM_LOG(NOVA::LOG_EVENT, "GAME", "RecipientShopBuyChecker::sendBuyMsg  seq vaild    %d   %d", goods.m_nGoodSeq,
         goods.m_curCfgShopType);
  const int32_t count = ready->getCount();
  // A failed check has tried to open its own shortage dialog, so there is nothing more to tell the
  // player here.
  if (!checkMoney(goods, count)) return;
  ShopBuyReqParam req;
  req.m_nGoodsIndex = goods.m_nGoodSeq;
  req.m_nBuyCount = count;
  req.m_nMoneyType = goods.m_nMoneytype;
  req.m_nShopType = goods.m_curCfgShopType;
  req.m_nQuernType = LMDataManager::GetInstancePtr()->IsPlayerOnTable(0) ? kQuernOnTable : kQuernInLobby;
  // The purchase behaviour reads the request from pParam: an address does not fit nParam1.
  LMFramework::LMEventParamBase param;
  // The request is a local variable, so a receiver must read or copy it while SendEvent() runs.
  param.pParam = &req;
  param.nParam2 = m_nPaySource;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_SHOP_BUY_GOODS, &param);
  // Cleared once it has travelled with the request, so that the next purchase is not booked under
  // this source.
  m_nPaySource = 0;
  startLoading();
  cocos2d::CCScheduler* scheduler = CheckerScheduler();
  // Removing an earlier timer first makes the waiting time count from the latest request. A repeat
  // count of 0 lets it fire once.
  scheduler->unscheduleSelector(schedule_selector(RecipientShopBuyChecker::onReplyTimeout), this);
  scheduler->scheduleSelector(schedule_selector(RecipientShopBuyChecker::onReplyTimeout), this, kReplySeconds, 0, 0.f,
                              false);
}

bool RecipientShopBuyChecker::checkMoney(const GoodData& goods, int32_t nCount) {
  const int64_t total = CheckerTotal(goods, nCount);
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // Without player data both balances count as 0, so goods with a total above 0 are refused.
  const int64_t beans = self ? self->m_n64Bean : 0;
  const int64_t diamonds = self ? self->m_n64Diamond : 0;
  if (goods.m_nMoneytype == CBehaviorPurchase::kMoneyBean) {
    // An exact balance is enough: 500 beans pay for a total of 500.
    if (beans >= total) return true;
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
    cocos2d::ui::LMTipsDialog* dialog = dialogs && root ? dialogs->createTipsDialog(root, 1, kConfirmLayout) : nullptr;
    if (!dialog) return false;
    CheckerNames(dialog);
    dialog->setButtonCallbacks(this, dialogcallback(RecipientShopBuyChecker::onDialogOk),
                               dialogcallback(RecipientShopBuyChecker::onDialogCancel));
    dialog->setDialogId(kBeanShortTag);
    dialog->setTipsText(CheckerString(kBeanShortString), false);
    dialog->show();
    return false;
  }
  if (goods.m_nMoneytype == CBehaviorPurchase::kMoneyDiamond) {
    if (diamonds >= total) return true;
    CBehaviorReadyToBuy* ready = nullptr;
    // showDiamondShortDialog() takes the total and the name from the behaviour, so it must hold
    // these very goods and this count.
    if (fetchLogicBehavior(&ready)) ready->setPendingPurchase(goods, nCount, CBehaviorReadyToBuy::kPriceByCount);
    showDiamondShortDialog();
    return false;
  }
  // Goods in another currency are not checked here; their request goes out as it is.
  return true;
}

// ---------------------------------------------------------------- diamonds short

void RecipientShopBuyChecker::showDiamondShortDialog() {
  CBehaviorReadyToBuy* ready = nullptr;
  CBehaviorPurchase* purchase = nullptr;
  if (!fetchLogicBehavior(&ready) || !fetchLogicBehavior(&purchase)) return;
  const GoodData recommended = purchase->GetRecommandDiamondBuyGood(ready->getTotalPrice());
  // Kept for tryAutoBuy(), which reports the goods recommended here after the diamond shop has
  // closed.
  ready->setSecondGood(recommended);
  const std::string name = ready->getGoodsName();
  // With a recommendation the text names its price and the diamonds received, gift included: 60
  // sold plus 6 given are shown as 66. Sequence number 0 means there is none, and another text
  // with just the goods' name is used.
  const std::string text =
      recommended.m_nGoodSeq != 0
          ? CheckerFill(kRecommendString,
                        {static_cast<double>(recommended.m_fPrice),
                         static_cast<int>(recommended.m_nSaleNum + recommended.m_presentationNum), name},
                        kDiamondTextSize)
          : CheckerFill(kNoRecommendString, {name}, kDiamondTextSize);
  // Reported before the dialog is created, so the shortage is counted even if the dialog cannot be
  // shown.
  reportDiamond(LM_WREN_PAYMENT_BEAN_NOT_ENOUGH_DIAMOND, LM_WREN_PAYMENT_GAME_BEAN_SECOND_CHOOSE,
                diamondReportValues(recommended, false, true));
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs && root ? dialogs->createTipsDialog(root, 1, kDiamondShortLayout) : nullptr;
  if (!dialog) return;
  CheckerNames(dialog);
  dialog->setButtonCallbacks(this, dialogcallback(RecipientShopBuyChecker::onDialogOk),
                             dialogcallback(RecipientShopBuyChecker::onDialogCancel));
  dialog->setDialogId(kDiamondShortTag);
  dialog->setTipsText(text, false);
  dialog->show();
}

void RecipientShopBuyChecker::onDialogOk(int nTag, cocos2d::ui::LMDialogBase*) {
  if (nTag == kConfirmTag) {
    sendBuyMsg();
    return;
  }
  if (nTag == kBeanShortTag) {
    // Opens the bean tab and nothing more: no timer is started here to repeat the purchase.
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_BEAN, nullptr);
    return;
  }
  if (nTag != kDiamondShortTag) return;
  CBehaviorReadyToBuy* ready = nullptr;
  CBehaviorPurchase* purchase = nullptr;
  if (!fetchLogicBehavior(&ready) || !fetchLogicBehavior(&purchase)) return;
  // This mark is what onCloseDiamondShop() tests; without it the diamond shop would close and no
  // retry would follow.
  ready->setDataValid();
  const int32_t total = ready->getTotalPrice();
  const GoodData recommended = purchase->GetRecommandDiamondBuyGood(total);
  reportDiamond(LM_WREN_PAYMENT_BEAN_NOT_ENOUGH_DIAMOND_OK, LM_WREN_PAYMENT_GAME_BEAN_SECOND_CHOOSE_OK,
                diamondReportValues(recommended, false, false));
  LMFramework::LMEventParamBase param;
  // The shop is told the amount sold without the gift, or the missing purchase's whole total if
  // nothing is recommended. For a total of 45, goods of 60 plus 6 give 60, and no recommendation
  // gives 45.
  param.nParam1 = recommended.m_nGoodSeq != 0 ? recommended.m_nSaleNum : total;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_DIAMOND, &param);
  reportPlain(LM_WREN_USE_DIAMOND, LM_WREN_AUTO_BUY_DIALOG_TOUCH_OK);
}

void RecipientShopBuyChecker::onDialogCancel(int nTag, cocos2d::ui::LMDialogBase*) {
  // Cancelling the confirmation or the bean dialog changes nothing here; its goods stay stored
  // until the next request replaces them or they are cleared.
  if (nTag != kDiamondShortTag) return;
  CBehaviorReadyToBuy* ready = nullptr;
  CBehaviorPurchase* purchase = nullptr;
  if (!fetchLogicBehavior(&ready) || !fetchLogicBehavior(&purchase)) return;
  ready->setDataValid();
  const GoodData recommended = purchase->GetRecommandDiamondBuyGood(ready->getTotalPrice());
  reportDiamond(LM_WREN_PAYMENT_BEAN_NOT_ENOUGH_DIAMOND_CANCEL, LM_WREN_PAYMENT_GAME_BEAN_SECOND_CHOOSE_CANCEL,
                diamondReportValues(recommended, false, false));
  // Comes last, because the total and the reported values above are read from the pending
  // purchase.
  ready->clearData();
}

// ---------------------------------------------------------------- the retry after the diamond shop

int RecipientShopBuyChecker::onCloseDiamondShop(int, LMFramework::LMEventParam*) {
  CBehaviorReadyToBuy* ready = nullptr;
  if (!fetchLogicBehavior(&ready)) return 0;
  const bool valid = ready->isDataValid();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "dataValid=%d", valid ? 1 : 0);
  // The diamond shop is also closed by players with no purchase waiting; they get no loading sign
  // and no retry.
  if (!valid) return 0;
  startLoading();
  cocos2d::CCScheduler* scheduler = CheckerScheduler();
  // The balance is read only when this timer fires, not at the moment of closing. A second close
  // within the delay starts the wait anew instead of adding another retry.
  scheduler->unscheduleSelector(schedule_selector(RecipientShopBuyChecker::tryAutoBuy), this);
  scheduler->scheduleSelector(schedule_selector(RecipientShopBuyChecker::tryAutoBuy), this, kRetrySeconds, 0, 0.f,
                              false);
  reportPlain(LM_WREN_USE_DIAMOND, LM_WREN_AUTO_BUY_DIALOG_SHOW);
  return 0;
}

void RecipientShopBuyChecker::tryAutoBuy(float) {
  // Taken down before any early return, so the loading sign cannot be left standing; sendBuyMsg()
  // puts it up again if a request goes out.
  stopLoading();
  CBehaviorReadyToBuy* ready = nullptr;
  CBehaviorPurchase* purchase = nullptr;
  if (!fetchLogicBehavior(&ready) || !fetchLogicBehavior(&purchase)) return;
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  const int64_t diamonds = self ? self->m_n64Diamond : 0;
  const int32_t total = ready->getTotalPrice();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "tryAutoBuy slefDimon=%lld,cost=%d", static_cast<long long>(diamonds), total);
  // A balance equal to the total is not short.
  const bool shortOfDiamonds = diamonds < total;
  // Reads the goods recommended when the dialog was shown, without asking for a new
  // recommendation.
  const GoodData recommended = ready->getSecondGood();
  const std::vector<uint32_t> values = diamondReportValues(recommended, shortOfDiamonds, false);
  reportDiamond(LM_WREN_PAYMENT_BEAN_RESULT, LM_WREN_PAYMENT_GAME_BUY_RESULT, values);
  // The first three values may be indexed directly, as diamondReportValues() returns at least
  // five.
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "tryAutoBuy vecVar[0]=%d, vecVar[1]=%d, vecVar[2]=%d, Seq=%d, m_fPrice=%f",
         static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]), recommended.m_nGoodSeq,
         static_cast<double>(recommended.m_fPrice));
  // Cleared after the report above, which still needs it, and before the resend, so the automatic
  // purchase goes out with source 0. A shortage dialog opened below is then booked under the
  // shop's bean tab.
  if (m_nPaySource >= 1) m_nPaySource = 0;
  if (shortOfDiamonds) {
    // The dialog is repeated only if the behaviour's own check also finds the purchase too dear;
    // otherwise the retry ends here without a word.
    if (!ready->canAfford()) showDiamondShortDialog();
    return;
  }
  sendBuyMsg();
  reportPlain(LM_WREN_USE_DIAMOND, LM_WREN_AUTO_BUY_DOING_PROCESS);
}

// ---------------------------------------------------------------- the answer

int RecipientShopBuyChecker::onCgiBuyRsp(int, LMFramework::LMEventParam* pParam) {
  stopLoading();
  // Without this, the time-out would later show a failure for a purchase that has been answered.
  CheckerScheduler()->unscheduleSelector(schedule_selector(RecipientShopBuyChecker::onReplyTimeout), this);
  NLogic::CBehaviorItem* items = nullptr;
  // The buy limits are asked for again after a failure too, and before the answer's contents are
  // looked at.
  if (fetchLogicBehavior(&items)) items->reqGetBuyLimitInfo();
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The answer travels in pParam, as the purchase behaviour sends it.
  const auto* rsp = param ? static_cast<const ShopBuyRspParam*>(param->pParam) : nullptr;
  if (!rsp) return 0;
  // The answer names the goods only by number and shop type; the full entry is needed for the name
  // in the tips and for the comparison with the pending purchase below.
  const GoodData goods =
      ShopDataManager::getInstancePtr()->getDataBySeq(static_cast<int32_t>(rsp->m_nIndex), rsp->m_nShopType);
  if (param->m_nResultID == 0) {
    LM_LOG(NOVA::LOG_EVENT, "Economics_module",
           "onCgiBuyRsp SUC !!! pRsp->m_nIndex=%d, pRsp->m_nleftdiamond=%d, pRsp->m_nAlreadyBuyCount=%d, "
           "pRsp->m_nQueryLimitGoodsCount=%d",
           static_cast<int>(rsp->m_nIndex), static_cast<int>(rsp->m_nleftdiamond), rsp->m_nAlreadyBuyCount,
           rsp->m_nQueryLimitGoodsCount);
    if (rsp->m_nShopType == kBeanShop) playSound(kBeanSound);
    if (rsp->m_nShopType == kPropShop) playSound(kPropSound);
    // The scenery shop has a timed tip of its own, the confirm shop gets none, and the other types
    // hand their goods to the tips event.
    if (rsp->m_nShopType == kSceneryShop) {
      const std::string text = CheckerFill(kSceneryString, {goods.m_strFoodName}, kTextSize);
      LMDialogManager* dialogs = LMDialogManager::getInstance();
      cocos2d::ui::Widget* body = m_pProvider ? m_pProvider->getBody(kDialogBody) : nullptr;
      // An empty configured text suppresses the tip, whatever the goods are called.
      if (!CheckerString(kSceneryString).empty() && dialogs && body) {
        if (cocos2d::ui::LMTimerTipsDialog* tips = dialogs->createTimerTipsDialog(body, kSceneryLayout)) {
          tips->setTextLabelName(kTimerTipsLabel);
          tips->setTipsText(text, false);
          tips->setShowSeconds(kTimerTipsSeconds);
          tips->show();
        }
      }
    } else if (rsp->m_nShopType != kConfirmShop) {
      LMFramework::LMEventParamBase tips;
      // The event's pointer is not const, hence the cast. The goods are a const local, so
      // listeners may only read them, and only while the event is being sent.
      tips.pParam = const_cast<GoodData*>(&goods);
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_TIPS, &tips);
    }
  } else {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "onCgiBuyRsp ERROR! pRsp->m_nRet=%d", param->m_nResultID);
    showFailTips(param->m_nResultID, rsp->m_strTips);
  }
  CBehaviorReadyToBuy* ready = nullptr;
  // A failed answer clears the pending purchase as well. The sequence numbers are compared so that
  // the answer to another purchase does not wipe out one still waiting for its retry.
  if (fetchLogicBehavior(&ready) && ready->isDataValid() && ready->getGoodsSeq() == goods.m_nGoodSeq)
    ready->clearData();
  return 0;
}

void RecipientShopBuyChecker::onReplyTimeout(float) {
  stopLoading();
  // There is no answer to take a code or text from, so -1 and an empty text are passed and a
  // configured string is shown. The request itself is not withdrawn: an answer arriving later
  // still goes through onCgiBuyRsp().
  showFailTips(-1, std::string());
}

void RecipientShopBuyChecker::showFailTips(int nResult, const std::string& text) {
  // A text sent with the answer wins over the configured ones; without it the result code chooses
  // between the busy and the general failure text.
  const std::string shown = !text.empty() ? text : CheckerString(nResult == kBusyResult ? kBusyString : kFailString);
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::Widget* body = m_pProvider ? m_pProvider->getBody(kDialogBody) : nullptr;
  if (dialogs && body) {
    if (cocos2d::ui::LMTimerTipsDialog* tips = dialogs->createTimerTipsDialog(body, kFailLayout)) {
      tips->setTextLabelName(kTimerTipsLabel);
      tips->setTipsText(shown, false);
      tips->setShowSeconds(kTimerTipsSeconds);
      tips->show();
    }
  }
  // Outside the block above, so the failure is heard even when no tip can be shown.
  playSound(kFailSound);
}

void RecipientShopBuyChecker::playSound(const char* szPath) {
  LMMusicParam param;
  param.setMusicPath(szPath);
  param.m_enmOperation = LM_EFFECT_PLAY;
  sendGlobalEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &param, LM_ID_MUSIC_CONTROLLER);
}

void RecipientShopBuyChecker::startLoading() {
  cocos2d::ui::Widget* body = m_pProvider ? m_pProvider->getBody(kLoadingBody) : nullptr;
  if (body) LoadingSprite::getInstance()->startOnWidget(body, 1);
}

void RecipientShopBuyChecker::stopLoading() {
  // The pointer may be null when no loading sign exists, and then there is nothing to stop.
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
}

// ---------------------------------------------------------------- the pay limit

int RecipientShopBuyChecker::onQueryPayLimit(int, LMFramework::LMEventParam*) {
  CBehaviorPurchase* purchase = nullptr;
  if (fetchLogicBehavior(&purchase)) purchase->reqQueryPayLimitInfo(0);
  return 0;
}

int RecipientShopBuyChecker::onShowDayPayLimitTips(int, LMFramework::LMEventParam*) {
  showPayLimitTips(m_pProvider ? m_pProvider->getWidget() : nullptr);
  return 0;
}

int64_t RecipientShopBuyChecker::remainingPayLimit() {
  const ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // In 64 bits: a day limit far below the amount paid does not wrap.
  const int64_t remaining = (static_cast<int64_t>(shop->m_nDayLimit) - shop->m_nDayAlreadyPay) / 100;
  // With a limit of 5000 and 1250 paid, 3750 / 100 gives 37. Fewer than 100 left also comes out as
  // 0, as does a day on which more than the limit was paid.
  return remaining > 0 ? remaining : 0;
}

void RecipientShopBuyChecker::showPayLimitTips(cocos2d::ui::Widget* pParent) {
  const int64_t remaining = remainingPayLimit();
  // A remainder of 0 switches to the text without a number, so no tip ever reads "0 left".
  const std::string text = remaining > 0
                               ? CheckerFill(kPayLimitLeftString, {static_cast<long long>(remaining)}, kTextSize)
                               : CheckerString(kPayLimitUsedUpString);
  if (!pParent) return;
  cocos2d::ui::LMTipsDialogURL* dialog = cocos2d::ui::LMTipsDialogURL::create(pParent, kPayLimitLayout);
  if (!dialog) return;
  dialog->setControlNames("Btn_tips_URL_OK", "Btn_quxiao_tips", "Label_neir_tips", "Btn_tips_URL_close",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsText(text, false);
  dialog->setLink(CheckerString(kPayLimitLinkString), LMCommonInfoManager::getInstance()->m_strBuyLimitUrl);
  dialog->show();
}

// ---------------------------------------------------------------- statistics

std::vector<uint32_t> RecipientShopBuyChecker::diamondReportValues(const GoodData& recommended, bool bRetryShort,
                                                                   bool bShownReport) const {
  CBehaviorReadyToBuy* ready = nullptr;
  const int32_t total = fetchLogicBehavior(&ready) ? ready->getTotalPrice() : 0;
  // The values are told apart by position: total, recommended price, short on retry, pay source,
  // then the scene. A total of 45 with goods at 6.5, short on retry and no source, starts 45, 6,
  // 1, 0.
  std::vector<uint32_t> values = {static_cast<uint32_t>(total), CheckerUnsigned(recommended.m_fPrice),
                                  bRetryShort ? 1u : 0u, m_nPaySource > 0 ? static_cast<uint32_t>(m_nPaySource) : 0u};
  const LMInGameUserData* inGame = LMDataManager::GetInstancePtr()->getInGameUserData();
  // Added before the optional last value, so the scene keeps the fifth place whether or not
  // anything is recommended; outside a game it is 0.
  values.push_back(static_cast<uint32_t>(inGame ? inGame->getSceneID() : 0));
  // The report of the dialog being shown reads "none recommended" from the price it carries.
  if (bShownReport ? values[1] == 0 : recommended.m_nGoodSeq == 0) values.push_back(1);
  // The closing 1 is there only when nothing is recommended, so the list has five or six entries.
  return values;
}

void RecipientShopBuyChecker::reportDiamond(int nBeanSubType, int nGameSubType, const std::vector<uint32_t>& values) {
  NLogic::IClientStatisticValues* statistic = nullptr;
  if (!fetchLogicBehavior(&statistic)) return;
  // A source below 1 books the report under the shop's bean tab, a higher one under the game's
  // report, each with its own sub-type; callers therefore pass both. Clearing m_nPaySource too
  // early would move the report to the other side.
  if (m_nPaySource < 1)
    statistic->oWrenClientStatistic_VecVal(LM_WREN_PAYMENT_SHOP_BEAN_TAB, nBeanSubType, values);
  else
    statistic->oWrenClientStatistic_VecVal(LM_WREN_PAYMENT_GAME_REPORT, nGameSubType, values);
}

void RecipientShopBuyChecker::reportPlain(int nModule, int nAction) {
  NLogic::IClientStatistic* statistic = nullptr;
  // If the statistics behaviour cannot be fetched the report is dropped and the purchase goes on.
  if (fetchLogicBehavior(&statistic)) statistic->oWrenClientStatistic(nModule, nAction);
}

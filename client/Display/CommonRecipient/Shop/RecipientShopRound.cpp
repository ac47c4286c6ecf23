// The bean top-up dialog: its layout, the recommended goods, the two forms, the purchase request,
// the count-down, closing with the bankrupt care after it, and the purchase replies.
#include "Display/CommonRecipient/Shop/RecipientShopRound.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorBankruptCare.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "Source/Scene/ShopItem.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;

LMDataManager* RoundStore() { return LMDataManager::GetInstancePtr(); }
LMOuterGameData* RoundOuter() { return RoundStore()->getOuterGameData(); }
cocos2d::CCScheduler* RoundScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// A zero or negative price counts as 0, because converting a negative float to an unsigned integer
// is undefined in C++. Fractions are cut off, not rounded: 6.9 becomes 6.
uint32_t RoundPrice(float fPrice) { return fPrice > 0.f ? static_cast<uint32_t>(fPrice) : 0u; }

}  // namespace

// The scheduler calls onTick through a plain pointer, so the object takes itself off it before it
// goes. The item is tested here first because dropShopItem logs an error when there is none, which
// is the normal state after onExit.
CRecipientShopRound::~CRecipientShopRound() {
  if (cocos2d::CCScheduler* scheduler = RoundScheduler()) scheduler->unscheduleAllForTarget(this);
  if (m_pShopItem) dropShopItem("CRecipientShopRound::~CRecipientShopRound");
}

void CRecipientShopRound::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_SHOP_ROUND, this, &CRecipientShopRound::onShowShopRound);
  subscribeEvent(LM_EV_UTE_HIDE_SHOP_ROUND, this, &CRecipientShopRound::onHideShopRoundEvent);
  subscribeEvent(LM_EV_LTU_RSP_CGI_BUY, this, &CRecipientShopRound::onBuyReply);
}

// The count-down stops before the widgets go, since onTick looks up the give-up button under the
// root. The panel is found again by name in the provider's tree, and the member pointers are
// cleared whether or not it was found, so the next buildDialog starts afresh.
void CRecipientShopRound::onExit() {
  NDisplay::CRecipient::onExit();
  stopTick();
  if (m_pPanelRoundRoot) m_pPanelRoundRoot->setVisible(false);
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (Widget* panel = FindNamedWidget(root, kRoot)) {
    removeFullScreenWidget(panel);
    panel->removeFromParent();
  }
  m_pPanelRoundRoot = nullptr;
  m_pGoodsPanel = nullptr;
  m_pTextLabel = nullptr;
  dropShopItem("CRecipientShopRound::onExit");
}

// ---------------------------------------------------------------- building and showing

void CRecipientShopRound::buildDialog() {
  // The dialog is built once and then only shown and hidden. A failed build leaves the root null,
  // so the next show event tries again.
  if (m_pPanelRoundRoot) return;
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  Widget* panel = FindNamedWidget(root, kRoot);
  // A panel already in the provider's tree is reused; the layout file is read only when the name
  // is not found there and the provider has a body to hold it.
  if (!panel && m_pProvider) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
    panel = cache && body ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (panel) body->addChild(panel);
  }
  m_pPanelRoundRoot = panel;
  if (!m_pPanelRoundRoot) {
    NDisplay::LogNullMember("m_pPanelRoundRoot");
    return;
  }
  // Paired with removeFullScreenWidget in onExit; the two must stay in step.
  addFullScreenWidget(m_pPanelRoundRoot);
  m_pPanelRoundRoot->setVisible(false);
  m_pGoodsPanel = FindNamedWidget(m_pPanelRoundRoot, kGoodsPanel);
  m_pTextLabel = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pPanelRoundRoot, kTextLabel));
  // The confirm and buy buttons share one handler, as do close and give up. The form being shown
  // decides which of them the player sees, not what they do.
  NDisplay::BindChild(this, m_pPanelRoundRoot, kConfirmButton, toucheventselector(CRecipientShopRound::onTouchBuy));
  NDisplay::BindChild(this, m_pPanelRoundRoot, kBuyButton, toucheventselector(CRecipientShopRound::onTouchBuy));
  NDisplay::BindChild(this, m_pPanelRoundRoot, kCloseButton, toucheventselector(CRecipientShopRound::onTouchGiveUp));
  NDisplay::BindChild(this, m_pPanelRoundRoot, kGiveUpButton, toucheventselector(CRecipientShopRound::onTouchGiveUp));
}

void CRecipientShopRound::showControl(const char* szName, bool bShow) {
  NDisplay::ShowWidget(FindNamedWidget(m_pPanelRoundRoot, szName), bShow, szName);
}

// Order matters here: the sequence number is cleared, the dialog is built, the form is chosen,
// initShopItem fills in the recommendation, and only then is the show statistic sent with the
// resulting number.
int CRecipientShopRound::onShowShopRound(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[CRecipientShopRound]:onShowShopRound:NULL");
    return 0;
  }
  LMOuterGameData* outer = RoundOuter();
  // Zero means that nothing is recommended. Clearing it first keeps the goods of an earlier
  // showing from being reported if no recommendation is made this time.
  outer->m_uBuyBeanSeq = 0;
  buildDialog();
  if (m_pPanelRoundRoot) m_pPanelRoundRoot->setVisible(true);
  if (!param->bParam1) {
    showControl(kConfirmButton, true);
    showControl(kBuyButton, false);
    showControl(kGiveUpButton, false);
  } else {
    const int wait = RoundStore()->getChallengeData()->m_nStartWaitSeconds;
    // The wait is raised to kMinWait before the margin is taken off, so the limit is never below
    // 5. A wait of 3 gives 10 - 5 = 5 ticks, and a wait of 20 gives 15.
    m_nTimeLimit = (wait < kMinWait ? kMinWait : wait) - kWaitMargin;
    showControl(kConfirmButton, false);
    showControl(kBuyButton, true);
    showControl(kGiveUpButton, true);
    m_nTickCount = 0;
    // A count-down left from an earlier showing is removed first, so that the new one starts with
    // its own repeat count and delay.
    stopTick();
    // The first tick comes after kFirstTickDelay instead of a full second, so the button shows its
    // number almost at once. The repeat count is only an upper bound: onTick stops the timer
    // itself when the limit is reached.
    RoundScheduler()->scheduleSelector(schedule_selector(CRecipientShopRound::onTick), this, kTickSeconds,
                                       static_cast<unsigned int>(m_nTimeLimit), kFirstTickDelay, false);
  }
  initShopItem(param->nParam1);
  reportRecommend(LM_WREN_RECOMMEND_BUY_BEANS_SHOW, outer->m_uBuyBeanSeq);
  onResize();
  return 0;
}

void CRecipientShopRound::initShopItem(int nSource) {
  if (!m_pPanelRoundRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[CRecipientShopRound::initShopItem]: Root null");
    return;
  }
  LMOuterGameData* outer = RoundOuter();
  int shopType = E_INVALID_SHOP;
  // The behaviour writes its choice into the sequence number and the shop type. Without the
  // behaviour they stay 0 and E_INVALID_SHOP, and a goods record with sequence 0 ends the method
  // below.
  NLogic::CBehaviorPurchase* purchase = nullptr;
  if (fetchLogicBehavior(&purchase))
    purchase->getSceneRecommendBeanGood(static_cast<int32_t>(outer->m_uBuyBeanSceneId), outer->m_uBuyBeanSeq, shopType,
                                        0);
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const GoodData good = shop->getDataBySeq(outer->m_uBuyBeanSeq, shopType);
  if (good.m_nGoodSeq == 0) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "[onRoundBuyCancel]: recomment good seq invalide,seq=%d", outer->m_uBuyBeanSeq);
    return;
  }
  // The goods cell, the purchase request and the payment statistic address goods by shop type and
  // position, so the sequence number is turned into an index. A match on the third entry gives 2.
  const std::vector<GoodData>& goods = shop->getGoodDataByType(shopType);
  int index = 0;
  for (size_t i = 0; i < goods.size(); ++i) {
    if (goods[i].m_nGoodSeq == good.m_nGoodSeq) {
      index = static_cast<int>(i);
      break;
    }
  }
  // The earlier item goes in any case: a layout without the goods panel must not keep it.
  dropShopItem("CRecipientShopRound::initShopItem");
  // These three are set before reportPayment, which reads all of them to find the price and the
  // source.
  m_nSource = nSource;
  m_nGoodsIndex = index;
  m_nShopType = shopType;
  reportPayment(LM_WREN_PAYMENT_GAME_NOT_ENOUGH_BEAN);
  // The new item starts with the one reference that dropShopItem later releases. Without a goods
  // panel there is no item, and onTouchBuy then refuses the purchase.
  if (m_pGoodsPanel) m_pShopItem = new LMShopItem(m_pGoodsPanel, shopType, index, 0);

  // A missing player record counts as 0 beans. The table text needs both conditions: with a
  // minimum of 1000, a player holding 800 gets kTextInGameString during a game but kTextString
  // outside one.
  const int64_t beans = RoundStore()->GetSelfPlayer() ? RoundStore()->GetSelfPlayer()->m_n64Bean : 0;
  const bool shortAtTable = beans < static_cast<int64_t>(LMCommonInfoManager::getInstance()->m_nMinStartGameBean) &&
                            RoundStore()->m_bIsLogicInGame;
  if (m_pTextLabel) m_pTextLabel->setText(outer->getStringByID(shortAtTable ? kTextInGameString : kTextString));
}

// ---------------------------------------------------------------- buttons and tick

void CRecipientShopRound::onTouchBuy(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (!m_pShopItem) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMShopRoundDialog::onTouchButtonBuy m_pShopItem == NULL");
    return;
  }
  const GoodData good = ShopDataManager::getInstancePtr()->getDataByIndex(m_nGoodsIndex, m_nShopType);
  reportPayment(LM_WREN_PAYMENT_GAME_NOT_ENOUGH_BEAN_OK);
  LMFramework::LMEventParamBase param;
  param.nParam1 = good.m_nGoodSeq;
  param.nParam2 = m_nShopType;
  param.nParam3 = m_pShopItem->getBuyCount();
  param.unParam1 = static_cast<uint32_t>(m_nSource);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BUY_GOODS_REQ, &param);
}

// The dialog closes first, and the statistics follow only while a recommendation is open.
// onBuyReply clears the number on success, so a finished purchase is not reported as abandoned.
// hideView keeps the index and shop type, which reportPayment still needs here.
void CRecipientShopRound::onTouchGiveUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  onHideShopRound();
  LMOuterGameData* outer = RoundOuter();
  if (outer->m_uBuyBeanSeq == 0) return;
  reportPayment(LM_WREN_PAYMENT_GAME_NOT_ENOUGH_BEAN_CLOSE);
  reportRecommend(LM_WREN_RECOMMEND_BUY_BEANS_ABANDON, outer->m_uBuyBeanSeq);
  outer->m_uBuyBeanSeq = 0;
}

// With a limit of 5 the button shows (4), (3), (2) and (1), and the fifth tick closes the dialog
// without writing a number. A missing label does not hold up the count.
void CRecipientShopRound::onTick(float) {
  ++m_nTickCount;
  const int remaining = m_nTimeLimit - m_nTickCount;
  if (remaining > 0) {
    Widget* giveUp = FindNamedWidget(m_pPanelRoundRoot, kGiveUpButton);
    if (auto* label = dynamic_cast<cocos2d::ui::LabelBMFont*>(FindNamedWidget(giveUp, kTimerLabel)))
      label->setText(("(" + std::to_string(remaining) + ")").c_str());
  }
  if (m_nTickCount >= m_nTimeLimit) {
    stopTick();
    // Closing by time goes past onTouchGiveUp, so no abandon statistic is sent and the recommended
    // number stays set for a later purchase reply.
    onHideShopRound();
  }
}

void CRecipientShopRound::stopTick() {
  if (cocos2d::CCScheduler* scheduler = RoundScheduler())
    scheduler->unscheduleSelector(schedule_selector(CRecipientShopRound::onTick), this);
}

// ---------------------------------------------------------------- closing

int CRecipientShopRound::onHideShopRoundEvent(int, LMFramework::LMEventParam*) {
  onHideShopRound();
  return 0;
}

// Closes the dialog without going on to the bankrupt care, which is what onBuyReply needs after
// beans were bought. The panel stays in the tree for the next showing, while the goods item is
// made anew each time.
void CRecipientShopRound::hideView() {
  stopTick();
  if (m_pPanelRoundRoot)
    m_pPanelRoundRoot->setVisible(false);
  else
    NDisplay::LogNullMember("m_pPanelRoundRoot");
  dropShopItem("CRecipientShopRound::hideView");
}

// The way out when nothing was bought. With a notice pending, type kBeanPoolCare sends its
// activation request directly and any other type opens the bankrupt-care view by event. With none
// pending, closing ends here.
void CRecipientShopRound::onHideShopRound() {
  hideView();
  CBankruptCareInfoManager* care = RoundStore()->getBankruptCareInfoManager();
  const bool pending = care && care->getData().m_bHasData;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, bBankruptCare=%d", "CRecipientShopRound::onHideShopRound", pending ? 1 : 0);
  if (!pending) return;
  if (care->getData().m_eType == kBeanPoolCare) {
    NLogic::CBehaviorBankruptCare* behaviour = nullptr;
    if (fetchLogicBehavior(&behaviour)) behaviour->reqActivateTaoDou();
  } else {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_BANKRUPT_CARE, nullptr);
  }
}

void CRecipientShopRound::dropShopItem(const char* szCaller) {
  if (!m_pShopItem) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s m_pShopItem == NULL", szCaller);
    return;
  }
  // The member is cleared before the item is taken apart, so nothing reached from these calls
  // finds a half-released item through it. Its timers are stopped before the release, which may
  // give up the last reference.
  LMShopItem* item = m_pShopItem;
  m_pShopItem = nullptr;
  item->stopAllSchedules();
  if (cocos2d::CCScheduler* scheduler = RoundScheduler()) scheduler->unscheduleAllForTarget(item);
  item->release();
}

int CRecipientShopRound::onBuyReply(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A failed purchase changes nothing: the dialog stays open and the recommendation stays set.
  if (!param || param->m_nResultID != 0 || !param->pParam) return 0;
  // The sender must put a ShopBuyRspParam behind pParam; this cast does not check it.
  const auto* reply = static_cast<const ShopBuyRspParam*>(param->pParam);
  const int32_t seq = static_cast<int32_t>(reply->m_nIndex);
  // The search covers all shops, as the reply need not belong to this dialog's goods. Any purchase
  // with the beans goods ID closes the dialog, even if another item was recommended.
  const GoodData good = ShopDataManager::getInstancePtr()->getDataBySeq(seq, E_ALL_SHOP);
  if (good.m_nGoodID == kBeansGoodsID) hideView();
  LMOuterGameData* outer = RoundOuter();
  // The test against 0 matters because the stored number is 0 when nothing is recommended; a reply
  // with index 0 would otherwise match it and count as a success.
  if (seq != 0 && seq == outer->m_uBuyBeanSeq) {
    reportRecommend(LM_WREN_RECOMMEND_BUY_BEANS_SUCCESS, seq);
    outer->m_uBuyBeanSeq = 0;
  }
  return 0;
}

// ---------------------------------------------------------------- statistics

void CRecipientShopRound::reportPayment(int nSubType) {
  NLogic::IClientStatisticValues* statistic = nullptr;
  if (!fetchLogicBehavior(&statistic)) return;
  const GoodData good = ShopDataManager::getInstancePtr()->getDataByIndex(m_nGoodsIndex, m_nShopType);
  const LMInGameUserData* inGame = RoundStore()->getInGameUserData();
  // The receiver gets bare numbers, so their order carries the meaning: price, two zeros, source,
  // scene. Outside a game, with no in-game data, the scene is 0.
  const std::vector<uint32_t> values = {RoundPrice(good.m_fPrice), 0, 0, static_cast<uint32_t>(m_nSource),
                                        static_cast<uint32_t>(inGame ? inGame->getSceneID() : 0)};
  statistic->oWrenClientStatistic_VecVal(LM_WREN_PAYMENT_GAME_REPORT, nSubType, values);
}

// Callers pass the number before they clear it in the outer data; only the scene is read from
// there.
void CRecipientShopRound::reportRecommend(int nSubType, int nSeq) {
  NLogic::IClientStatisticInts* statistic = nullptr;
  if (!fetchLogicBehavior(&statistic)) return;
  statistic->oWrenClientStatistic_int_int(LM_WREN_RECOMMEND_BUY_BEANS, nSubType,
                                          static_cast<int>(RoundOuter()->m_uBuyBeanSceneId), nSeq);
}

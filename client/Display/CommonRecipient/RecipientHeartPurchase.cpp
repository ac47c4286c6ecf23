// The heart purchase panel.
#include "Display/CommonRecipient/RecipientHeartPurchase.h"

#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

CRecipientHeartPurchase::~CRecipientHeartPurchase() {
  // A disappear animation still running must not call back into a gone panel.
  cocos2d::extension::ActionManager::shareManager()->stopActionsReportingTo(this);
}

// The two subscriptions are the two ends of one purchase: the first opens the panel, the second
// handles the shop's reply. In between, onTouchConfirm only sends a request, so nothing in this
// class changes the heart count itself.
void CRecipientHeartPurchase::registerEvents() {
  subscribeEvent(LM_EV_UI_SHOW_BUY_POWER, this, &CRecipientHeartPurchase::onTouchPowerPurchase);
  subscribeEvent(LM_EV_LTU_RSP_CGI_BUY, this, &CRecipientHeartPurchase::onRspPowerBuy);
}

int CRecipientHeartPurchase::onTouchPowerPurchase(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientRecipientOuterHeartPurchase::onTouchPowerPurchase");
  const int32_t hearts = LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nPower;
  // The limit itself already counts as full: 998 hearts open the purchase panel, 999 lead to the
  // tips dialog below.
  if (hearts < kMaxHearts) {
    showPurchasePanel();
    return 0;
  }
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  // Without a root widget or a dialog manager there is nothing to attach the tips to, and the
  // request ends silently.
  cocos2d::ui::LMTipsDialog* dialog = root && dialogs ? dialogs->createTipsDialog(root, 1, kFullTipsLayout) : nullptr;
  if (!dialog) return 0;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips", "", "");
  dialog->setTipsText(
      LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(kStrHeartsFull)), false);
  dialog->show();
  return 0;
}

// The panel is looked up by name in the body every time instead of being kept in a member, so no
// pointer can outlive a panel removed along with its scene.
cocos2d::ui::Widget* CRecipientHeartPurchase::findPanel() const {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  return FindNamedWidget(body, kPanel);
}

void CRecipientHeartPurchase::showPurchasePanel() {
  if (!m_pProvider || !m_pProvider->getWidget()) return;
  cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
  cocos2d::ui::Widget* panel = findPanel();
  // The layout is loaded only when the body does not hold the panel yet. Closing merely hides it,
  // so later openings reuse the same widget.
  if (!panel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    panel = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (panel) body->addChild(panel);
  }
  if (!panel) return;
  panel->setVisible(true);
  // Adding the panel again makes it the newest child, which puts it above siblings of the same z
  // order. The retain bridges the moment without a parent, when the panel could otherwise be
  // destroyed, and passing false keeps its running actions.
  if (cocos2d::CCNode* parent = panel->getParent()) {
    panel->retain();
    panel->removeFromParentAndCleanup(false);
    if (body) {
      body->addChild(panel);
    } else {
      parent->addChild(panel);
    }
    panel->release();
  }
  addFullScreenWidget(panel);
  onResize();
  BindTouch(this, FindNamedWidget(panel, "Btn_QueDing_Playing"),
            toucheventselector(CRecipientHeartPurchase::onTouchConfirm));
  BindTouch(this, FindNamedWidget(panel, "Btn_QuXiao_Playing"),
            toucheventselector(CRecipientHeartPurchase::onTouchCancel));
  // Price and amount are read from the shop at each opening because the reused panel still carries
  // the texts of the last one. The cast to int drops any fraction of the price.
  if (auto* price = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(panel, "Label_price"))) {
    const GoodData& good = ShopDataManager::getInstancePtr()->getDataBySeq(kHeartGoodSeq, kHeartShopType);
    price->setText(std::to_string(static_cast<int>(good.getCurrentPrice())));
    if (auto* count = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(panel, "Label_num")))
      count->setText(std::to_string(good.m_nSaleNum));
  }
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutFile, "Panel_chuxian");
}

// Only the end of a touch counts, so one click sends one request. The panel closes without waiting
// for the outcome, which arrives later in onRspPowerBuy.
void CRecipientHeartPurchase::onTouchConfirm(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = kHeartGoodSeq;
  param.nParam2 = kHeartShopType;
  param.nParam3 = kBuyCount;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BUY_GOODS_REQ, &param);
  closePanel();
}

void CRecipientHeartPurchase::onTouchCancel(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) closePanel();
}

// There are two ways to close. If the disappear action starts, the panel stays visible while it
// plays and onDisappeared hides it. If no action is returned, no callback will come either, so the
// panel is hidden here at once.
void CRecipientHeartPurchase::closePanel() {
  cocos2d::extension::ActionObject* action = cocos2d::extension::ActionManager::shareManager()->playActionByName(
      kLayoutFile, "Panel_xiaoshi", this, actionobjecteventselector(CRecipientHeartPurchase::onDisappeared));
  if (action) return;
  cocos2d::ui::Widget* panel = findPanel();
  if (!panel) return;
  panel->setVisible(false);
  removeFullScreenWidget(panel);
}

// The panel is searched for again because it may have left the body while the action was playing.
void CRecipientHeartPurchase::onDisappeared(cocos2d::extension::ActionObject*, cocos2d::CCNode*, bool) {
  if (cocos2d::ui::Widget* panel = findPanel()) panel->setVisible(false);
}

int CRecipientHeartPurchase::onRspPowerBuy(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !param->pParam) return 0;
  // The static_cast checks nothing at run time: whoever raises this event must put a
  // ShopBuyRspParam behind pParam.
  const auto* reply = static_cast<const ShopBuyRspParam*>(param->pParam);
  // Replies for other shop types come in on the same event, so both conditions matter: the heart
  // shop's type and a result of 0. A failed purchase changes nothing and is not announced.
  if (reply->m_nShopType != kHeartShopType || param->m_nResultID != 0) return 0;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientHeartPurchase::onRspPowerBuy");
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, nullptr);
  return 0;
}

}  // namespace NDisplay

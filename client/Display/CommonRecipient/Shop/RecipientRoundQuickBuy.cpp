// The quick-buy panel: showing it with the offered goods, its goods cells, and closing it.
#include "Display/CommonRecipient/Shop/RecipientRoundQuickBuy.h"

#include <iterator>

#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Scene/ShopItem.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/RoundQuickBuyParam.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {

// Opens and tears down a small panel of goods in answer to a show and a hide event. A show builds
// the layout picked by the request's index, writes the hint and makes a goods cell wherever a
// wanted ID has both a numbered panel and an entry in the shop's list. The root pointer doubles as
// the open flag and is set only once the widget hangs in the body. The hide event, the close
// button, the exit and the destructor end in close(), which may therefore run with nothing left to
// close.
CRecipientRoundQuickBuy::~CRecipientRoundQuickBuy() { close(); }

void CRecipientRoundQuickBuy::registerEvents() {
  subscribeEvent(LM_EV_SHOW_ROUND_QUICK_BUY, this, &CRecipientRoundQuickBuy::onShow);
  subscribeEvent(LM_EV_HIDE_ROUND_QUICK_BUY, this, &CRecipientRoundQuickBuy::onHide);
}

void CRecipientRoundQuickBuy::onExit() {
  close();
  CRecipient::onExit();
}

int CRecipientRoundQuickBuy::onShow(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The request lives only while the event is sent: what the panel keeps is copied.
  const auto* request = param ? static_cast<const RoundQuickBuyParam*>(param->pParam) : nullptr;
  // While the panel is open a new request is ignored, even with other goods: the panel is only
  // raised and laid out again.
  if (m_pRootWidget) {
    showOnTop(m_pRootWidget);
    onResize();
    return 0;
  }
  if (!request) return 0;
  // An index outside the table of layouts shows nothing.
  if (request->nLayoutIndex < 0 || static_cast<size_t>(request->nLayoutIndex) >= std::size(kLayouts)) return 0;
  const RoundQuickBuyParam copy = *request;
  close();
  // A failed build leaves the root null; fill() then returns at once, and a later show tries
  // again.
  build(kLayouts[copy.nLayoutIndex]);
  fill(copy.strTips, copy.vecGoodsID);
  onResize();
  return 0;
}

int CRecipientRoundQuickBuy::onHide(int, LMFramework::LMEventParam*) {
  close();
  return 0;
}

void CRecipientRoundQuickBuy::build(const char* szLayout) {
  if (m_pRootWidget) {
    removeFullScreenWidget(m_pRootWidget);
    m_pRootWidget->removeFromParent();
    m_pRootWidget = nullptr;
  }
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* root = cache ? cache->createWidgetFromJsonFile(szLayout) : nullptr;
  if (!root) return;
  BindChild(this, root, kCloseButton, toucheventselector(CRecipientRoundQuickBuy::onTouchClose));
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  if (!body) return;
  body->addChild(root);
  m_pRootWidget = root;
  addFullScreenWidget(m_pRootWidget);
}

void CRecipientRoundQuickBuy::fill(const std::string& strTips, const std::vector<uint32_t>& vecGoodsID) {
  if (!m_pRootWidget) return;
  // An empty hint leaves the label as the layout has it.
  if (!strTips.empty()) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pRootWidget, kTipsLabel))) {
      label->setText(strTips);
      if (auto* parent = dynamic_cast<cocos2d::ui::Layout*>(label->getParent())) parent->requestDoLayout();
    }
  }
  const std::vector<GoodData> goods = ShopDataManager::getInstancePtr()->getGoodDataByType(kRoundShop);
  for (size_t i = 0; i < vecGoodsID.size(); ++i) {
    const std::string name = kGoodsPanelPrefix + std::to_string(i);
    cocos2d::ui::Widget* panel = FindNamedWidget(m_pRootWidget, name.c_str());
    // A missing panel skips only its own ID: with panels 0 and 2, the third ID still gets a cell.
    if (!panel) continue;
    int index = -1;
    // With list IDs 5, 9, 9 and 9 wanted, the index becomes 2.
    for (size_t g = 0; g < goods.size(); ++g)
      if (goods[g].m_nGoodID == vecGoodsID[i]) index = static_cast<int>(g);  // the last match wins
    if (index < 0) continue;
    // The cell receives its place in the list, not the goods ID. The vector keeps the reference
    // made by new until close() releases it.
    m_vecItems.push_back(new LMShopItemRoundQuickBuy(panel, kRoundShop, index, 0));
  }
}

void CRecipientRoundQuickBuy::close() {
  std::vector<LMShopItemRoundQuickBuy*> items;
  // Emptying the member first means that a close() reached from within the loop finds no cell to
  // release twice.
  items.swap(m_vecItems);
  for (LMShopItemRoundQuickBuy* item : items) {
    // Timers go before the reference: the cocos2d-x scheduler retains its targets, so a cell left
    // scheduled would outlive the panel.
    item->stopAllSchedules();
    if (cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler())
      scheduler->unscheduleAllForTarget(item);
    item->release();
  }
  if (!m_pRootWidget) return;
  removeFullScreenWidget(m_pRootWidget);
  m_pRootWidget->removeFromParent();
  m_pRootWidget = nullptr;
}

void CRecipientRoundQuickBuy::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) close();
}

}  // namespace NDisplay

// The diamond top-up page: the pay-limit check, the framed panel and its web view, the page's
// address, the page's commands, the browser link and closing.
#include "Display/CommonRecipient/Shop/RecipientShopDiamondWebView.h"

#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/Shop/PayPages.h"
#include "Display/CommonRecipient/Shop/RecipientShopBuyChecker.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/DelayVisitPanel.h"
#include "Source/GUI/LMWebView.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"
#include "framework/Base/FakeUrlOps.h"

namespace {

using cocos2d::ui::Widget;
using NDisplay::FindNamedWidget;

// The three looks of the browser label: at rest or after the pointer leaves, under the pointer,
// and held down. setLabelLook applies them together with the underline.
const cocos2d::ccColor3B kLabelColour = {76, 219, 255};
const cocos2d::ccColor3B kLabelHoverColour = {105, 239, 255};
const cocos2d::ccColor3B kLabelPressedColour = {60, 170, 255};

// The session's keys and tokens: never in an address that leaves the program.
bool IsSecretKey(const std::string& key) {
  // Keys are compared whole and case-sensitively, so "webskey" needs its own entry beside "skey".
  return key == "openkey" || key == "accesstoken" || key == "skey" || key == "webskey" || key == "paytoken";
}

// Rebuilds the query piece by piece, leaving out pairs whose key is secret and empty pieces. The
// separator starts as '?' and becomes '&' once a piece has been kept, so a dropped first pair
// still leaves a well-formed query: "page?skey=x&&b=2&c=3" becomes "page?b=2&c=3".
std::string WithoutSecrets(const std::string& url) {
  const size_t query = url.find('?');
  if (query == std::string::npos) return url;
  std::string out = url.substr(0, query);
  char separator = '?';
  size_t begin = query + 1;
  // The bound includes url.size() because a trailing '&' puts begin exactly there; substr then
  // gives an empty piece, which is skipped. After the last piece begin is size + 1 and the loop
  // ends.
  while (begin <= url.size()) {
    size_t end = url.find('&', begin);
    if (end == std::string::npos) end = url.size();
    const std::string piece = url.substr(begin, end - begin);
    begin = end + 1;
    // A piece without '=' is compared as a whole, since find returns npos and substr then takes
    // everything.
    if (piece.empty() || IsSecretKey(piece.substr(0, piece.find('=')))) continue;
    out += separator + piece;
    separator = '&';
  }
  return out;
}

}  // namespace

CRecipientShopDiamondWebView::~CRecipientShopDiamondWebView() {
  // Balances the retain in init.
  if (m_pDelayVisitPanel) m_pDelayVisitPanel->release();
}

void CRecipientShopDiamondWebView::init(NDisplay::IProvider* pProvider) {
  NDisplay::CRecipient::init(pProvider);
  // A repeated init keeps the first panel; creating another would overwrite the pointer and lose
  // the reference that the destructor releases.
  if (m_pDelayVisitPanel) return;
  m_pDelayVisitPanel = LMDelayVisitPanel::create();
  if (m_pDelayVisitPanel) m_pDelayVisitPanel->retain();
}

void CRecipientShopDiamondWebView::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_SHOP_DIAMOND, this, &CRecipientShopDiamondWebView::onShowShopDiamond);
}

void CRecipientShopDiamondWebView::onExit() {
  NDisplay::CRecipient::onExit();
  // The panel is built on its first opening: a scene left without it ever being asked for has
  // no root to hide, and that is no fault. A root missing after its set-up is.
  if (m_pPanelDiamondRoot)
    m_pPanelDiamondRoot->setVisible(false);
  else if (m_bPanelSetUp)
    NDisplay::LogNullMember("m_pPanelDiamondRoot");
  // The view is dropped even when the panel is already hidden. Unlike onHideShopDiamond, this path
  // starts no holdings query and sends no close event.
  if (m_pModalWebView) {
    m_pModalWebView->removeFromParent();
    m_pModalWebView = nullptr;
  }
}

int CRecipientShopDiamondWebView::onShowShopDiamond(int, LMFramework::LMEventParam* pParam) {
  // A missing parameter, or one of another type, counts as 0 diamonds, and the page address then
  // carries no diamondCount.
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  buyDiamondByMoney(param ? param->nParam1 : 0);
  return 0;
}

// Chooses between the top-up page and the pay-limit tips. The recommended goods serve only to
// price the check; the page itself is opened with the requested count.
void CRecipientShopDiamondWebView::buyDiamondByMoney(int nDiamondCount) {
  NLogic::CBehaviorPurchase* purchase = nullptr;
  const bool hasPurchase = fetchLogicBehavior(&purchase);
  const GoodData recommended = hasPurchase ? purchase->GetRecommandDiamondBuyGood(nDiamondCount) : GoodData();
  // A sequence number of 0 means no goods were found. The price then falls back to 1, so the limit
  // is still tested against the smallest whole amount.
  const int price = recommended.m_nGoodSeq != 0 ? static_cast<int>(recommended.m_fPrice) : 1;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, nDiamondCnt(%d) nPayPrice(%d) m_nGoodSeq(%d)",
         "CRecipientShopDiamondWebView::buyDiamondByMoney", nDiamondCount, price, recommended.m_nGoodSeq);
  bool allowed = false;
  if (hasPurchase) {
    allowed = purchase->checkCanPayWithLimit(price);
  } else {
    // Without the purchase behaviour the limit is checked here from the shop data. The day figures
    // are in hundredths of the price's unit: with a limit of 10000 and 7000 already paid, a price
    // of 30 needs 3000 and just passes, while 31 does not. The 64-bit casts keep the subtraction
    // and the product from overflowing an int.
    const ShopDataManager* shop = ShopDataManager::getInstancePtr();
    allowed = shop->m_bCloseLimit ||
              static_cast<int64_t>(shop->m_nDayLimit) - shop->m_nDayAlreadyPay >= static_cast<int64_t>(price) * 100;
  }
  if (allowed)
    showPayWebView(nDiamondCount);
  else
    RecipientShopBuyChecker::showPayLimitTips(m_pProvider ? m_pProvider->getWidget() : nullptr);
}

// ---------------------------------------------------------------- the panel

void CRecipientShopDiamondWebView::initDiamondPanel() {
  // The guard is on the root, so a set-up that failed to produce one is tried again at the next
  // opening, while a finished panel is never laid out or bound twice.
  if (m_pPanelDiamondRoot) return;
  // Set before anything can fail, so that onExit can tell a failed set-up from a panel nobody
  // opened.
  m_bPanelSetUp = true;
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  Widget* root = FindNamedWidget(body, kRoot);
  // The layout is loaded only when the body does not already hold a root of that name.
  if (!root && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    root = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (root) body->addChild(root);
  }
  m_pPanelDiamondRoot = root;
  if (!m_pPanelDiamondRoot) {
    NDisplay::LogNullMember("m_pPanelDiamondRoot");
    return;
  }
  addFullScreenWidget(m_pPanelDiamondRoot);
  m_pPanelDiamondRoot->setVisible(false);
  m_pImgFrame = FindNamedWidget(m_pPanelDiamondRoot, kFrame);
  m_pImgPage = FindNamedWidget(m_pPanelDiamondRoot, kPage);
  // The frame keeps its size while the window's size changes.
  if (m_pImgFrame) m_pImgFrame->setResizeCompensation(true);
  Widget* label = FindNamedWidget(m_pPanelDiamondRoot, kBrowserLabel);
  NDisplay::ShowWidget(label, true, kBrowserLabel);
  if (label) label->setTouchEnabled(true);
  NDisplay::BindTouch(this, label, toucheventselector(CRecipientShopDiamondWebView::onTouchLabel));

  const ShopUIDataManager* size = ShopUIDataManager::getInstancePtr();
  const float width = size->getWebBuyWidth();
  const float height = size->getWebBuyHeight();
  // Without both configured sizes the layout file's own geometry stays. With 800 by 600 the frame
  // becomes 830 by 665, a close button 40 high goes to (421, 311) and the browser label to (398,
  // -306).
  if (m_pImgFrame && width != 0.f && height != 0.f) {
    m_pImgFrame->setSize(cocos2d::CCSize(width + 30, height + 65));
    // The frame's children count from its anchor point, its middle.
    if (m_pImgPage) {
      m_pImgPage->setSize(cocos2d::CCSize(width, height));
      m_pImgPage->setPosition(cocos2d::CCPoint(0, 20));
    }
    if (Widget* close = FindNamedWidget(m_pImgFrame, kCloseButton)) {
      close->setPosition(cocos2d::CCPoint(width / 2 + 21, (height + 30) / 2 - close->getSize().height / 2 + 16));
    }
    const cocos2d::CCPoint labelAt(width / 2 - 2, -(height + 30) / 2 + 9);
    if (label) label->setPosition(labelAt);
    auto* line = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pPanelDiamondRoot, kBrowserLine));
    if (line) {
      line->setVisible(false);
      line->loadTexture(kLineTexture);
      line->setPosition(labelAt);
      // The image must stop following its texture's size first, or the one-pixel height and the
      // label's width set next would not hold. It also keeps that size when setLabelLook swaps the
      // texture.
      line->ignoreContentAdaptWithSize(false);
      line->setSize(cocos2d::CCSize(label ? label->getSize().width : 0, 1));
    }
  }
  if (m_pImgFrame) m_pImgFrame->setVisible(true);
  NDisplay::BindChild(this, m_pImgFrame ? m_pImgFrame : m_pPanelDiamondRoot, kCloseButton,
                      toucheventselector(CRecipientShopDiamondWebView::onTouchClose));
}

void CRecipientShopDiamondWebView::showPayWebView(int nDiamondCount) {
  initDiamondPanel();
  if (!m_pPanelDiamondRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "m_pPanelDiamondRoot NULL");
    return;
  }
  m_pPanelDiamondRoot->setVisible(true);
  // Each opening starts with a fresh view. The class keeps no reference of its own, so the pointer
  // is cleared as soon as the parent lets the view go.
  if (m_pModalWebView) {
    m_pModalWebView->removeFromParent();
    m_pModalWebView = nullptr;
  }
  m_pModalWebView = ModalWebView::create();
  if (!m_pModalWebView) return;
  m_pModalWebView->setModalLevel(kModalLevel);
  if (m_pImgFrame) m_pImgFrame->addChild(m_pModalWebView);
  m_pModalWebView->bindToWidget(m_pImgPage);
  m_pModalWebView->openUrl(getPayUrl(nDiamondCount));
  // The callback holds a bare this, so the view must not outlive this object; onExit and
  // onHideShopDiamond both remove it.
  m_pModalWebView->addJsFunction(kPageFunction, [this](std::vector<std::string> args) { onFakeUrl(std::move(args)); });
  m_pModalWebView->setVisible(true);
  onResize();
}

std::string CRecipientShopDiamondWebView::getPayUrl(int nDiamondCount, bool bOutside) {
  // The web controller adds the session's values in their fixed order, percent-encoded, and
  // only to the operator's https pages.
  std::string url =
      LMWebGeneralController::buildPageUrl(std::string(NDisplay::PayPages::kSite) + NDisplay::PayPages::kPayPagePath);
  // Stripping comes before the count and the debug flag are appended, so it only has to deal with
  // what the web controller added.
  if (bOutside) url = WithoutSecrets(url);
  if (nDiamondCount > 0) url += "&diamondCount=" + std::to_string(nDiamondCount);
  url += NDisplay::PayPages::sandboxBuy() ? "&debug=true" : "&debug=false";
  return url;
}

// ---------------------------------------------------------------- the page's commands and closing

void CRecipientShopDiamondWebView::onFakeUrl(std::vector<std::string> args) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientShopDiamondWebView::onFakeUrl");
  // The page and its view go first: the list is this call's own copy.
  onHideShopDiamond();
  NLogic::CBehaviorPurchase* purchase = nullptr;
  if (fetchLogicBehavior(&purchase)) purchase->reqQueryPayLimitInfo(1);
  for (const std::string& command : args) {
    if (command.empty()) continue;
    ILMFakeUrlHandler* handler = NDisplay::DisplayServices::fakeUrlHandler;
    // The handler is looked up anew for each command. A missing one is logged and costs only that
    // command.
    if (!handler) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientShopDiamondWebView::onFakeUrl, strllcustom ==  == NULL!");
      continue;
    }
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientShopDiamondWebView::onFakeUrl, strllcustom == %s", command.c_str());
    handler->go(command, 1);
  }
}

void CRecipientShopDiamondWebView::onHideShopDiamond() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientShopDiamondWebView::onHideShopDiamond");
  // Only the hiding depends on the panel being visible. The query and both close events below go
  // out on every call, whether or not the player paid anything.
  if (m_pPanelDiamondRoot && m_pPanelDiamondRoot->isVisible()) {
    m_pPanelDiamondRoot->setVisible(false);
    if (m_pModalWebView) {
      m_pModalWebView->setVisible(false);
      m_pModalWebView->removeFromParent();
      m_pModalWebView = nullptr;
    }
  }
  // The holdings are asked for before the close is announced, so the request has already been made
  // when listeners react.
  NLogic::IPlayerInfoEvents* info = nullptr;
  if (fetchLogicBehavior(&info)) info->QueryInfoBitFlag(kHoldingsQuery);
  // The same event goes out twice by different routes: through the local event manager, and as a
  // global event addressed to the main UI.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_CLOSE_DIAMOND_SHOP, nullptr);
  sendGlobalEvent(LM_EV_TP_MODULE_LOCAL, LM_EV_UIE_CLOSE_DIAMOND_SHOP, nullptr, LM_ID_MAIN_UI);
}

void CRecipientShopDiamondWebView::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) onHideShopDiamond();
}

// Widgets are found by name on each call. A missing label is passed over silently, while a missing
// underline is logged and ends the call.
void CRecipientShopDiamondWebView::setLabelLook(const cocos2d::ccColor3B& colour, bool bLine, const char* szTexture) {
  auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(m_pPanelDiamondRoot, kBrowserLabel));
  if (label) {
    label->setColor(colour);
    label->enableOutline(cocos2d::ccc4(60, 73, 115, 255), 1);
  }
  auto* line = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pPanelDiamondRoot, kBrowserLine));
  if (!line) {
    NDisplay::LogNullMember("pImageLine");
    return;
  }
  line->setVisible(bLine);
  line->loadTexture(szTexture);
}

void CRecipientShopDiamondWebView::onTouchLabel(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  switch (type) {
    case cocos2d::ui::TOUCH_EVENT_ENDED: {
      // The system browser gets the page without the session's keys.
      const std::string command = std::string("llcustom@") + FAKE_URL_OP_URLOUT + "~" + getPayUrl(0, true);
      if (ILMFakeUrlHandler* handler = NDisplay::DisplayServices::fakeUrlHandler)
        handler->go(command, 1);
      else
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientShopDiamondWebView::onTouchLabel, ILMFakeUrlHandler == NULL!");
      setLabelLook(kLabelColour, false, kLineTexture);
      break;
    }
    case cocos2d::ui::TOUCH_EVENT_HOVER_IN:
      LMCursorController::getInstance()->showHandCursor();
      setLabelLook(kLabelHoverColour, true, kLineTexture);
      break;
    case cocos2d::ui::TOUCH_EVENT_HOVER_OUT:
      LMCursorController::getInstance()->showArrowCursor();
      setLabelLook(kLabelColour, false, kLineTexture);
      break;
    case cocos2d::ui::TOUCH_EVENT_BEGAN: setLabelLook(kLabelPressedColour, true, kLinePressedTexture); break;
    default: break;
  }
}

// The roles tab: its layout in the shop's container, the goods list rebuilt from the shop data,
// the refreshes that follow the replies and downloads, paging, and the release of the tab.
#include "Display/CommonRecipient/Shop/RecipientRoleShop.h"

#include <algorithm>
#include <cmath>

#include "Data/Sub/AvatarBaseData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Must stay an array: onResourceReady skips sizeof of it, which counts the closing NUL, so 12
// letters plus 1 also step over the slash after the folder name.
const char kSkeletonFolder[] = "SkeletonData";

// Gives -1 for a null parameter or one of another type; no tab has that number, so such an event
// is ignored by both tab handlers.
int tabOf(LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  return param ? param->nParam1 : -1;
}

int currentRole() { return ShopDataManager::getInstancePtr()->getCurrentRoleID(); }

}  // namespace

// Indexed by the kAction constants, so the order here must follow theirs: 0 is kActionFighting and
// 5, the "cannot get" picture, is kActionNone.
const char* const CRecipientRoleShop::kActionWidgets[6] = {"CBtn_Avatar_Fighting", "CBtn_Avatar_GoTo",
                                                           "CBtn_Avatar_xunbao",   "CBtn_Avatar_shengji",
                                                           "CBtn_Avatar_Buy",      "Img_CanNot_get"};

// The scheduler keeps plain pointers to its targets, so pending callbacks are dropped here before
// the object goes away.
CRecipientRoleShop::~CRecipientRoleShop() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  releaseAvatar();
}

void CRecipientRoleShop::setProvider(IProvider* pProvider) {
  CRecipient::init(pProvider);
  if (pProvider) pProvider->registerUpdate("", this);
}

// The diamond shop's closing and the configuration reload are not subscribed here; they arrive
// through onEvent.
void CRecipientRoleShop::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOP_SHOW_TAB, this, &CRecipientRoleShop::onShowShopTab);
  subscribeEvent(LM_EV_UTE_SHOP_HIDE_TAB, this, &CRecipientRoleShop::onHideShopTab);
  subscribeEvent(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR, this, &CRecipientRoleShop::onRspBuyAvatar);
  subscribeEvent(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, this, &CRecipientRoleShop::onRspChangeAvatar);
  subscribeEvent(LM_EV_UI_AVATAR_LEVELUP_RSP, this, &CRecipientRoleShop::onAvatarLevelUpRsp);
  subscribeEvent(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED, this, &CRecipientRoleShop::onAvatarListUpdated);
}

// Guards the refreshes: replies, reloads and downloads may arrive while another tab or no shop is
// up, and are then dropped. The next showing of the tab reads the shop data afresh in initShopUI.
bool CRecipientRoleShop::shownOnRoleTab() const {
  const ShopDataManager* shop = ShopDataManager::getInstancePtr();
  return shop->IsShopShown() && shop->getCurrShowTab() == kRoleTab;
}

bool CRecipientRoleShop::onEvent(int nType, int nEventID, LMFramework::LMEventParam*) {
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LM_EV_UIE_CLOSE_DIAMOND_SHOP && shownOnRoleTab()) {
    refreshAllButtons();
  } else if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RELOAD_SHOP_CONFIG && shownOnRoleTab() &&
             m_pLayout) {
    refreshGoods(-1, false);
  }
  return true;
}

int CRecipientRoleShop::onShowShopTab(int, LMFramework::LMEventParam* pParam) {
  if (tabOf(pParam) == kRoleTab) initShopUI();
  return 0;
}

int CRecipientRoleShop::onHideShopTab(int, LMFramework::LMEventParam* pParam) {
  if (tabOf(pParam) == kRoleTab) releaseShopUI();
  return 0;
}

// The goods id is the low 32 bits of the 64-bit parameter. The signed cast turns 0xffffffff into
// -1, which refreshGoods takes as "check every goods".
int CRecipientRoleShop::onAvatarLevelUpRsp(int, LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && shownOnRoleTab()) refreshGoods(static_cast<int32_t>(param->n64Param1 & 0xffffffff), false);
  return 0;
}

int CRecipientRoleShop::onAvatarListUpdated(int, LMFramework::LMEventParam*) {
  if (shownOnRoleTab()) refreshGoods(-1, false);
  return 0;
}

// Takes the layout already held, else a panel already in the container, else builds one from the
// JSON file. On false the tab stays unbuilt; onResourceReady calls initShopUI again once the
// layout file is reported ready.
bool CRecipientRoleShop::loadShopLayout() {
  if (m_pLayout) return true;
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* container = FindNamedWidget(root, kContainer);
  if (!container) return false;
  if (cocos2d::ui::Widget* panel = FindNamedWidget(container, kPanel)) {
    m_pLayout = panel;
    return true;
  }
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* made = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
  if (!made) return false;
  container->addChild(made);
  m_pLayout = made;
  return true;
}

void CRecipientRoleShop::initShopUI() {
  if (!loadShopLayout()) return;
  auto* list = dynamic_cast<cocos2d::ui::ListView*>(FindNamedWidget(m_pLayout, "ListView_Role"));
  cocos2d::ui::Widget* model = FindNamedWidget(m_pLayout, "Panel_Item_Role");
  if (!list || !model) return;
  m_pLeftItem = FindNamedWidget(m_pLayout, "Panel_Item_Role_Left");
  m_pListViewRole = list;
  model->setVisible(false);
  list->setItemModel(model);
  list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_HORIZONTAL);
  updatePageButtons();
  if (cocos2d::ui::Widget* up = FindNamedWidget(m_pLayout, "CBtn_PageUp"))
    up->addTouchEventListener(this, toucheventselector(CRecipientRoleShop::onTouchPageUp));
  if (cocos2d::ui::Widget* next = FindNamedWidget(m_pLayout, "CBtn_PageNext"))
    next->addTouchEventListener(this, toucheventselector(CRecipientRoleShop::onTouchPageNext));
  // The copy must be taken before doReloadAvatar, which makes one card per entry and uses
  // positions in this vector as card indices.
  m_vecGoods = ShopDataManager::getInstancePtr()->getGoodDataByType(E_ROLE_SHOP);
  doReloadAvatar();
  updatePageButtons();
  playShopLight(0);
}

// Goods 0 belongs to the left card and goods i to list item i-1, so n goods need n-1 list items.
// Callers set m_vecGoods first and call updatePageButtons afterwards, since an empty list returns
// early.
void CRecipientRoleShop::doReloadAvatar() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientRoleShop::doReloadAvatar()");
  if (!m_pListViewRole) return;
  const int n = static_cast<int>(m_vecGoods.size());
  // The list shows 3 of its n-1 cards, leaving n-4 to scroll; a page moves 3 of them. With 8 goods
  // that is 3/4 = 0.75 of the scroll range. Up to 4 goods there is nothing to scroll and the step
  // is not used beyond page 0.
  if (n > 4) m_fPageStep = 3.0f / static_cast<float>(n - 4);
  // Old avatars go first: getAvatarByIndex returns the first entry with a matching index, so a
  // leftover would hide the new one.
  releaseAvatar();
  m_vecFillQueue.clear();
  m_vecFillOrder.clear();
  m_nCurPage = 0;
  if (n == 0) return;
  for (int i = 1; i < n; ++i) {
    m_pListViewRole->pushBackDefaultItem();
    cocos2d::ui::Widget* item = m_pListViewRole->getItem(static_cast<unsigned>(i - 1));
    if (!item) continue;
    // The goods index itself is stored in the pointer value; it must never be dereferenced or
    // freed.
    item->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    m_vecFillQueue.push_back(item);
  }
  const int worn = currentRole();
  // Stays 0 when the worn role is not among the goods, and the cards are then filled from left to
  // right.
  int current = 0;
  for (int i = 0; i < n; ++i) {
    if (m_vecGoods[i].m_nGoodID == static_cast<uint32_t>(worn)) {
      current = i;
      break;
    }
  }
  auto indexOf = [](cocos2d::ui::Widget* card) {
    return static_cast<int>(reinterpret_cast<intptr_t>(card->getUserData()));
  };
  // Cards nearest the worn role are filled first, and equal distances keep list order. With 8
  // goods and the worn one at 4, the list cards go 4, 3, 5, 2, 6, 1, 7.
  std::stable_sort(m_vecFillQueue.begin(), m_vecFillQueue.end(), [&](cocos2d::ui::Widget* a, cocos2d::ui::Widget* b) {
    return std::abs(indexOf(a) - current) < std::abs(indexOf(b) - current);
  });
  // The left card is filled before the list cards whatever its distance; its null user data reads
  // back as index 0.
  if (m_pLeftItem) {
    m_pLeftItem->setUserData(nullptr);
    m_vecFillQueue.insert(m_vecFillQueue.begin(), m_pLeftItem);
  }
  while (!m_vecFillQueue.empty()) {
    cocos2d::ui::Widget* card = m_vecFillQueue.front();
    m_vecFillQueue.erase(m_vecFillQueue.begin());
    const int i = indexOf(card);
    fillItemInfo(card, i);
    fillItemDetail(card, i);
    setButtonStatus(card, i);
  }
  // The jump below computes its offset from the inner container's width, so the list has to be
  // laid out with its new items first.
  m_pListViewRole->refreshView();
  jumpToCurrentRolePage();
  updatePageButtons();
}

// Redraws details and buttons only. The avatar is left running, because fillItemInfo is called
// just from the full rebuild.
void CRecipientRoleShop::refreshCard(int nIndex) {
  cocos2d::ui::Widget* card = getItemByIndex(nIndex);
  fillItemDetail(card, nIndex);
  setButtonStatus(card, nIndex);
}

// With -1 the whole list is compared with the shop data; with an id only that goods' card is
// updated and bForce has no effect. Without a list, before the tab is built or after its release,
// nothing happens.
void CRecipientRoleShop::refreshGoods(int64_t nGoodsId, bool bForce) {
  if (!m_pListViewRole) return;
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const std::vector<GoodData>& now = shop->getGoodDataByType(E_ROLE_SHOP);
  if (nGoodsId == -1) {
    // Cards are tied to positions, so a changed count, order, id or level needs new cards.
    // Differing sizes set the flag at once, which also keeps the loop from indexing past the
    // shorter vector.
    bool rebuild = bForce || now.size() != m_vecGoods.size();
    for (size_t i = 0; !rebuild && i < now.size(); ++i)
      rebuild = now[i].m_nGoodID != m_vecGoods[i].m_nGoodID || now[i].m_nCurrentLevel != m_vecGoods[i].m_nCurrentLevel;
    if (rebuild) {
      m_vecGoods = now;
      doReloadAvatar();
    } else {
      // Same goods at the same positions and levels: the records are copied over, since other
      // fields may have changed, and the cards are redrawn in place.
      for (size_t i = 0; i < now.size(); ++i) {
        m_vecGoods[i] = now[i];
        refreshCard(static_cast<int>(i));
      }
    }
    updatePageButtons();
    return;
  }
  const GoodData& found = shop->getDataByID(static_cast<uint32_t>(nGoodsId), E_ROLE_SHOP);
  // A record with id 0 means the shop no longer has the goods, unless 0 itself was asked for. The
  // whole list is then rebuilt; the -1 branch returns by itself, so this recurses only once.
  if (found.m_nGoodID == 0 && static_cast<int64_t>(found.m_nGoodID) != nGoodsId) {
    refreshGoods(-1, true);
    return;
  }
  // Goods the shop knows but this tab's copy lacks change nothing here.
  for (size_t i = 0; i < m_vecGoods.size(); ++i) {
    if (static_cast<int64_t>(m_vecGoods[i].m_nGoodID) != nGoodsId) continue;
    m_vecGoods[i] = found;
    refreshCard(static_cast<int>(i));
    return;
  }
}

// Counts list cards only, without the left one: 8 goods give ceil(7/3) = 3 pages. No goods count
// as 1 page, a single goods as 0.
int CRecipientRoleShop::getPageCount() const {
  const int n = static_cast<int>(m_vecGoods.size());
  if (n == 0) return 1;
  return static_cast<int>(std::ceil(static_cast<float>(n - 1) / kCardsPerPage));
}

float CRecipientRoleShop::getPagePercent(int nPage) const {
  if (nPage < 0 || nPage >= getPageCount()) return 0.0f;
  const float percent = static_cast<float>(nPage) * m_fPageStep;
  // The last page is often not full, so its multiple overshoots and is capped at the end of the
  // list. With 8 goods, pages 0, 1 and 2 give 0, 0.75 and 1.5, the last becoming 1.
  return percent - 0.001f > 1.0f ? 1.0f : percent;
}

void CRecipientRoleShop::onTouchPageUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // There is no range check here or in onTouchPageNext; both rely on updatePageButtons hiding the
  // button that would leave the range.
  --m_nCurPage;
  updatePageButtons();
  setPageBtnStatus();
}

void CRecipientRoleShop::onTouchPageNext(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  ++m_nCurPage;
  updatePageButtons();
  setPageBtnStatus();
}

// Despite its name this scrolls the list to the current page and touches no button.
void CRecipientRoleShop::setPageBtnStatus() {
  if (!m_pListViewRole) return;
  const float position = getPagePercent(m_nCurPage);
  LM_LOG(NOVA::LOG_DEBUG, "GAME",
         "CRecipientRoleShop::setPageBtnStatus fCurPos = %f, m_pListViewRole->getInnerContainerSize().width = %f",
         static_cast<double>(position), static_cast<double>(m_pListViewRole->getInnerContainerSize().width));
  // The engine wants 0 to 100 while getPagePercent gives 0 to 1; the scroll takes half a second at
  // even speed.
  m_pListViewRole->scrollToPercentHorizontal(position * 100.0f, 0.5f, false);
}

void CRecipientRoleShop::jumpToCurrentRolePage() {
  m_nCurPage = 0;
  const int worn = currentRole();
  // Starts at 1 because goods 0 is on the left card and in sight on any page; wearing it, or a
  // role not listed, leaves page 0.
  for (size_t i = 1; i < m_vecGoods.size(); ++i) {
    if (m_vecGoods[i].m_nGoodID != static_cast<uint32_t>(worn)) continue;
    // Goods 1 to 3 fall on page 0 and 4 to 6 on page 1: for 4, ceil(4/3) - 1 = 1.
    m_nCurPage = static_cast<int>(std::ceil(static_cast<float>(i) / kCardsPerPage)) - 1;
    if (cocos2d::ui::Layout* inner = m_pListViewRole->getInnerContainer()) {
      // The container is placed directly, without a scroll animation. Its x runs from 0 at the
      // first page to minus the width that does not fit into the view, at the last.
      const float span = m_pListViewRole->getInnerContainerSize().width - m_pListViewRole->getSize().width;
      inner->setPosition(cocos2d::CCPoint(-getPagePercent(m_nCurPage) * span, inner->getPosition().y));
    }
    return;
  }
}

void CRecipientRoleShop::updatePageButtons() {
  cocos2d::ui::Widget* up = FindNamedWidget(m_pLayout, "CBtn_PageUp");
  cocos2d::ui::Widget* next = FindNamedWidget(m_pLayout, "CBtn_PageNext");
  const int n = static_cast<int>(m_vecGoods.size());
  const int pages = getPageCount();
  bool showUp = true;
  bool showNext = true;
  // Four goods are the left card plus one full page of three, so there is nothing to turn.
  if (n <= 4) {
    showUp = showNext = false;
  } else if (m_nCurPage == 0) {
    showUp = false;
  } else if (m_nCurPage + 1 == pages) {
    showNext = false;
  }
  ShowWidget(up, showUp, "CBtn_PageUp");
  ShowWidget(next, showNext, "CBtn_PageNext");
  // All dots are hidden first, as an earlier, longer list may have shown more of them than are
  // needed now.
  std::vector<cocos2d::ui::Widget*> dots;
  for (int k = 1; k <= kDots; ++k) {
    const std::string name = "Button_dot_" + std::to_string(k);
    dots.push_back(FindNamedWidget(m_pLayout, name.c_str()));
    ShowWidget(dots.back(), false, name.c_str());
  }
  const int shown =
      n == 0 ? 0 : std::min(kDots, static_cast<int>(std::ceil(static_cast<float>(n - 1) / kCardsPerPage)));
  // A single page gets no dots at all.
  if (shown <= 1) return;
  for (int k = 1; k <= shown; ++k) {
    cocos2d::ui::Widget* dot = dots[static_cast<size_t>(k - 1)];
    if (!dot) continue;
    dot->setVisible(true);
    const bool lit = k - 1 == m_nCurPage;
    dot->setEnabled(lit);
    dot->setBright(lit);
  }
}

// Called for any resource, so it filters by name: the tab's own layout builds the tab, and a path
// with the skeleton folder goes to onSkeletonReady with the rest of the path, its slashes removed.
void CRecipientRoleShop::onResourceReady(std::string name) {
  if (!shownOnRoleTab()) return;
  if (name == kLayout) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientRoleShop::onResourceReady");
    initShopUI();
    return;
  }
  const size_t at = name.find(kSkeletonFolder);
  if (at == std::string::npos) return;
  // The start is clamped because substr throws beyond the end: a name ending right at the folder
  // would start one past its size. The clamped result is empty and is ignored below.
  std::string file = name.substr(std::min(name.size(), at + sizeof kSkeletonFolder));
  file.erase(std::remove(file.begin(), file.end(), '/'), file.end());
  if (!file.empty()) onSkeletonReady(file);
}

// Takes the tab down in order: avatars while their cards still exist, then the panel, then the
// caches. A second call does nothing, and the nulled layout makes loadShopLayout look for or build
// a panel next time.
void CRecipientRoleShop::releaseShopUI() {
  if (!m_pLayout) return;
  releaseAvatar();
  m_vecFillQueue.clear();
  hideWaiting(0.0f);
  m_pLayout->removeFromParent();
  m_pLayout = nullptr;
  // The list and left card are children of the removed panel and not owned, so the pointers must
  // not outlive it; a null list also turns later refreshes into no-ops.
  m_pListViewRole = nullptr;
  m_pLeftItem = nullptr;
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  // Comes last, since only what nothing references any more can be freed. Sprite frames go before
  // textures because each frame holds a reference to its texture.
  LMAvatarBaseFactory::getInstance()->purgeCache();
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
  cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

cocos2d::ui::Widget* CRecipientRoleShop::getItemByIndex(int nIndex) const {
  if (nIndex == 0) return m_pLeftItem;
  // Negative indices are turned away before the unsigned cast, which would make them huge.
  if (!m_pListViewRole || nIndex < 0) return nullptr;
  return m_pListViewRole->getItem(static_cast<unsigned>(nIndex - 1));
}

LMAvatarAtRoom* CRecipientRoleShop::getAvatarByIndex(int nIndex) const {
  if (nIndex == 0) return m_pLeftAvatar;
  // Searched by stored index, because the vector is in fill order and not in card order.
  for (const CardAvatar& card : m_vecAvatars)
    if (card.nIndex == nIndex) return card.pAvatar;
  return nullptr;
}

}  // namespace NDisplay

// The level-up window: its views, opening and closing, and the news passed between the views.
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewAvatarSelect.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewBottom.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewExpItemSelect.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewScore.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewSkill.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewTop.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

// Creates the six views once and keeps them for its own lifetime, while the layout is loaded on
// show and removed on hide. The views do not call each other: one changes the shared context,
// calls a refresh or notify method here, and the news goes to the whole list in the order of
// creation. Showing resets the context, loads the layout hidden, makes it visible and then
// refreshes the views; hiding tells the views first and removes the layout afterwards.
CRecipientAvatarLevelUp::CRecipientAvatarLevelUp() {
  AvatarLevelViewBase* views[] = {new AvatarLevelUpViewTop(),    new AvatarLevelUpViewAvatarSelect(),
                                  new AvatarLevelUpViewBottom(), new AvatarLevelUpViewSkill(),
                                  new AvatarLevelUpViewScore(),  new AvatarLevelUpViewExpItemSelect()};
  for (AvatarLevelViewBase* view : views) {
    view->setRecipient(this);
    m_views.push_back(view);
  }
}

CRecipientAvatarLevelUp::~CRecipientAvatarLevelUp() {
  for (AvatarLevelViewBase* view : m_views) delete view;
  m_views.clear();
}

void CRecipientAvatarLevelUp::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW, this, &CRecipientAvatarLevelUp::onShowView);
  subscribeEvent(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, this, &CRecipientAvatarLevelUp::onHideView);
}

// Looked up by name on each call, so it is null before the layout is loaded and again after
// hide().
cocos2d::ui::Widget* CRecipientAvatarLevelUp::getRecipientRoot() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  return body ? body->getOffspringByName(kRootName) : nullptr;
}

void CRecipientAvatarLevelUp::onResourceReady(std::string name) {
  for (AvatarLevelViewBase* view : m_views) view->onResourceReady(name);
}

void CRecipientAvatarLevelUp::refreshAllViews() {
  // Chosen items belong to the avatar and kind shown before, so they are dropped before the views
  // redraw.
  m_context.m_vecSelectedItems.clear();
  // Without a record there is no card to look at, so the kind falls back and the card panel is not
  // drawn empty.
  if (!ShopDataManager::getInstancePtr()->getRoleSvrDataAnyType(m_context.m_nAvatarID))
    m_context.m_nAvatarType = E_AVATAR_TYPE_BY_TIME;
  for (AvatarLevelViewBase* view : m_views) view->onAvatarChanged();
}

void CRecipientAvatarLevelUp::notifyExpItemsChanged() {
  for (AvatarLevelViewBase* view : m_views) view->onExpItemsChanged();
}

void CRecipientAvatarLevelUp::notifyLevelUpgraded() {
  // The chosen items are spent; cleared before the views hear of it, so none of them previews the
  // same items again.
  m_context.m_vecSelectedItems.clear();
  for (AvatarLevelViewBase* view : m_views) view->onLevelUpgraded();
  // The upgrade may have cost money, so the counters are asked for again.
  queryMoney();
}

void CRecipientAvatarLevelUp::notifySkillUpgraded() {
  for (AvatarLevelViewBase* view : m_views) view->onSkillUpgraded();
  queryMoney();
}

void CRecipientAvatarLevelUp::queryMoney() {
  NLogic::IPlayerInfoEvents* playerInfo = nullptr;
  if (fetchLogicBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kQueryMoneyFlags);
}

cocos2d::ui::Widget* CRecipientAvatarLevelUp::loadLayout() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  if (!body) return nullptr;
  // A root still in the body is reused, so a second show event does not stack another copy of the
  // layout.
  cocos2d::ui::Widget* root = getRecipientRoot();
  if (!root) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    root = cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr;
    if (root) body->addChild(root);
  }
  if (root) {
    showOnTop(root);
    // Stays hidden until onShowView has registered and resized it. Null is returned when the body
    // or the layout is missing.
    root->setVisible(false);
  }
  return root;
}

int CRecipientAvatarLevelUp::onShowView(int, LMFramework::LMEventParam* pParam) {
  // Comes before the context reset and the layout, so a view's onShow must not count on the new
  // avatar or on finding its widgets.
  for (AvatarLevelViewBase* view : m_views) view->onShow();
  NLogic::IItemQuery* items = nullptr;
  if (fetchLogicBehavior(&items)) items->reqQueryItems();
  int avatarId = 0;
  int kind = E_AVATAR_TYPE_PERMANENT;
  // The event names the avatar and, by its flag, the kind. Without such a parameter the window
  // opens on the first avatar of the role shop as permanent, or on id 0 when the shop list is
  // empty.
  if (const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam)) {
    avatarId = param->nParam1;
    kind = param->bParam1 ? E_AVATAR_TYPE_BY_COUNT : E_AVATAR_TYPE_BY_TIME;
  } else {
    const std::vector<GoodData>& goods = ShopDataManager::getInstancePtr()->getGoodDataByType(E_ROLE_SHOP);
    avatarId = goods.empty() ? 0 : static_cast<int>(goods.front().m_nGoodID);
  }
  // The reset wipes leftovers of the last opening, so id and kind have to be set after it.
  m_context.reset();
  m_context.m_nAvatarID = avatarId;
  m_context.m_nAvatarType = kind;
  cocos2d::ui::Widget* root = loadLayout();
  addFullScreenWidget(root);
  onResize();
  if (root) root->setVisible(true);
  // May still change the kind: an avatar asked for by count but without a record ends up as
  // E_AVATAR_TYPE_BY_TIME.
  refreshAllViews();
  NDisplay::BindChild(this, root, "Button_close", toucheventselector(CRecipientAvatarLevelUp::onTouchClose));
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutFile, kShowAction);
  return 0;
}

void CRecipientAvatarLevelUp::hide() {
  // The views go first because they still need the root: dropLoadingSprite, for one, compares the
  // animation's host with it.
  for (AvatarLevelViewBase* view : m_views) view->onHide();
  cocos2d::ui::Widget* root = getRecipientRoot();
  if (!root) return;
  removeFullScreenWidget(root);
  root->removeFromParent();
}

// The purge follows the hide because it frees just what is no longer in use, and until then the
// layout still holds its frames and textures.
void CRecipientAvatarLevelUp::hideAndPurge() {
  hide();
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
  cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

int CRecipientAvatarLevelUp::onHideView(int, LMFramework::LMEventParam*) {
  hideAndPurge();
  return 0;
}

void CRecipientAvatarLevelUp::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) hideAndPurge();
}

// Leaves the window through hide() without purging the texture caches.
void CRecipientAvatarLevelUp::onExit() {
  hide();
  CRecipient::onExit();
}

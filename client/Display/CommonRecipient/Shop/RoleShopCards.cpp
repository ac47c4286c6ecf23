// The roles tab's cards: name, level, worn marks, voice and experience-card icons, the one action
// a card offers with its price, and what buying, wearing, levelling up and seeking a role send.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Data/Sub/AvatarBaseData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/CommonRecipient/Shop/RecipientRoleShop.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

// Reads back what tagWithIndex stored. A sender that is no widget gives -1, which the range checks
// reject. An untagged widget has null user data and reads as 0, the left card, so a control must
// be tagged before its touches are handled.
int cardIndexOf(cocos2d::CCObject* pSender) {
  auto* widget = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  return widget ? static_cast<int>(reinterpret_cast<intptr_t>(widget->getUserData())) : -1;
}

void tagWithIndex(cocos2d::ui::Widget* pWidget, int nIndex) {
  if (pWidget) pWidget->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(nIndex)));
}

void setLabel(cocos2d::ui::Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pParent, szName))) label->setText(text);
}

void sendLocal(int nEventID, LMFramework::LMEventParam* pParam) {
  CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
}

// These three take the unsigned goods id and ask the shop data anew on each call, so the answer
// follows the current state and not the moment the card was filled.
bool wornForGood(uint32_t id) {
  return ShopDataManager::getInstancePtr()->isCurrentPermanentRole(static_cast<int32_t>(id));
}
bool wornAsTrial(uint32_t id) { return ShopDataManager::getInstancePtr()->isCurrentRole(static_cast<int32_t>(id)); }
bool ownedForGood(uint32_t id) { return ShopDataManager::getInstancePtr()->hasPermanentRole(static_cast<int32_t>(id)); }

// The purchase record a successful role purchase reply carries; null otherwise.
const ShopBuyRspParam* rolePurchase(LMFramework::LMEventParam* pParam) {
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || param->nResult != 0 || !param->pParam) return nullptr;
  // The type behind this pointer is not checked, so the function may be used only on the purchase
  // reply. Purchases in other shops share that reply and are told apart by the shop type.
  const auto* record = static_cast<const ShopBuyRspParam*>(param->pParam);
  return record->m_nShopType == E_ROLE_SHOP ? record : nullptr;
}

// A price of the goods table (a float that may hold anything) as the whole number shown: truncated
// toward zero, not a number as 0, and held at the ends of the 64-bit range instead of wrapping.
int64_t WholeAmount(double amount) {
  // Has to come first: a NaN fails both comparisons below and would reach the cast, whose result
  // is then undefined.
  if (std::isnan(amount)) return 0;
  // INT64_MAX becomes 2^63 as a double, which is already one too large for the type, hence >= and
  // not >. Ordinary values are just cut: 19.9 gives 19 and -0.5 gives 0.
  if (amount >= static_cast<double>(INT64_MAX)) return INT64_MAX;
  if (amount <= static_cast<double>(INT64_MIN)) return INT64_MIN;
  return static_cast<int64_t>(amount);
}

// A missing handler means the command is dropped. The log text names onTouchGotoGetAvatar because
// that is the caller that asks for the message.
void runUrlCommand(const std::string& command, bool bLogMissing) {
  if (ILMFakeUrlHandler* urls = DisplayServices::fakeUrlHandler) {
    urls->go(command, 1);
  } else if (bLogMissing) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientRoleShop::onTouchGotoGetAvatar, ILMFakeUrlHandler == NULL!");
  }
}

}  // namespace

// Writes everything on the card except its action and its avatar. It can be run again on a filled
// card, since each mark is set to shown or hidden explicitly and not merely switched on.
void CRecipientRoleShop::fillItemDetail(cocos2d::ui::Widget* pCard, int nIndex) {
  if (!pCard || nIndex < 0 || nIndex >= static_cast<int>(m_vecGoods.size())) return;
  const GoodData& g = m_vecGoods[static_cast<size_t>(nIndex)];
  const bool left = nIndex == 0;
  // One card layout serves both places and contains each of these widgets twice. Index 0 shows the
  // left set and hides the right one; every other index does the reverse.
  const struct {
    const char* left;
    const char* right;
  } kSides[] = {{"Btn_xiangqing_left", "Btn_xiangqing_right"},
                {"Lab_Avatar_Name_Left", "Lab_Avatar_Name_Right"},
                {"Img_Level_bg_left", "Img_Level_bg_right"},
                {"Lab_Level_left", "Lab_Level_right"}};
  for (const auto& side : kSides) {
    ShowWidget(FindNamedWidget(pCard, side.left), left, side.left);
    ShowWidget(FindNamedWidget(pCard, side.right), !left, side.right);
  }
  ShowWidget(FindNamedWidget(pCard, "Img_jingzi"), left, "Img_jingzi");
  ShowWidget(FindNamedWidget(pCard, "Label_Introduction"), left, "Label_Introduction");
  const bool voice = LMAvatarSound::getInstance()->hasOwnVoice(static_cast<int>(g.m_nGoodID));
  ShowWidget(FindNamedWidget(pCard, "Img_zhuanshuyuyin_left"), left && voice, "Img_zhuanshuyuyin_left");
  ShowWidget(FindNamedWidget(pCard, "Img_zhuanshuyuyin_right"), !left && voice, "Img_zhuanshuyuyin_right");
  // Both buttons are tagged and bound, whichever is visible, and both lead to the level-up view of
  // this card's role.
  for (const char* name : {"Btn_xiangqing_left", "Btn_xiangqing_right"}) {
    cocos2d::ui::Widget* button = FindNamedWidget(pCard, name);
    tagWithIndex(button, nIndex);
    BindChild(this, pCard, name, toucheventselector(CRecipientRoleShop::onTouchLevelUp));
  }
  setLabel(pCard, "Lab_Avatar_Name_Left", g.m_strFoodName);
  setLabel(pCard, "Lab_Avatar_Name_Right", g.m_strFoodName);
  const int maxLevel = LMAvatarBaseData::GetInstancePtr()->getAvatarMaxLevel(static_cast<int32_t>(g.m_nGoodID));
  char level[260];
  // A role owned for good shows its level out of the maximum, so level 3 of 9 reads "等级3/9"; any
  // other role shows just the maximum, "最高9级".
  if (ownedForGood(g.m_nGoodID))
    std::snprintf(level, sizeof level, "等级%d/%d", g.m_nCurrentLevel, maxLevel);
  else
    std::snprintf(level, sizeof level, "最高%d级", maxLevel);
  setLabel(pCard, left ? "Lab_Level_left" : "Lab_Level_right", level);
  // A tip of "0" stands for no text in the goods data and is shown as an empty label.
  if (left) setLabel(pCard, "Label_Introduction", g.m_strTips == "0" ? std::string() : g.m_strTips);
  removeCardEffects(pCard);
  const bool good = wornForGood(g.m_nGoodID);
  const bool trial = wornAsTrial(g.m_nGoodID);
  ShowWidget(FindNamedWidget(pCard, "Img_Already_Fight"), good, "Img_Already_Fight");
  // The two worn marks exclude each other: the trial mark yields when the role is also worn for
  // good.
  ShowWidget(FindNamedWidget(pCard, "Img_Already_Fight_Exp"), trial && !good, "Img_Already_Fight_Exp");
  cocos2d::ui::Widget* card = FindNamedWidget(pCard, "Img_Exp_Card");
  ShowWidget(card, ShopDataManager::getInstancePtr()->hasLimitedRole(static_cast<int32_t>(g.m_nGoodID)),
             "Img_Exp_Card");
  if (card) {
    // Showing or hiding the icon changes what the row contains, so its parent must lay out its
    // children again.
    if (auto* parent = dynamic_cast<cocos2d::ui::Layout*>(card->getParent())) parent->requestDoLayout();
    // onHoverExpCard finds the role through this index.
    tagWithIndex(card, nIndex);
    card->setTouchEnabled(true);
    BindTouch(this, card, toucheventselector(CRecipientRoleShop::onHoverExpCard));
  }
}

// Chooses the single action the card offers, shows its widget, hides the others and binds the
// matching handler.
void CRecipientRoleShop::setButtonStatus(cocos2d::ui::Widget* pCard, int nIndex) {
  if (!pCard) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientRoleShop::setButtonStatus nIndex=%d", nIndex);
    return;
  }
  if (nIndex < 0 || nIndex >= static_cast<int>(m_vecGoods.size())) return;
  const GoodData& g = m_vecGoods[static_cast<size_t>(nIndex)];
  cocos2d::ui::Widget* panel = FindNamedWidget(pCard, "Panel_Button");
  ShowWidget(panel, true, "Panel_Button");
  ShowWidget(FindNamedWidget(pCard, "Img_Avatar_Status"), false, "Img_Avatar_Status");
  int kind = -1;
  cocos2d::ui::SEL_TouchEvent handler = nullptr;
  // Ownership is tested before the money type, so a role owned for good offers levelling up even
  // if its goods entry still has a price.
  if (ownedForGood(g.m_nGoodID)) {
    kind = kActionLevelUp;
    handler = toucheventselector(CRecipientRoleShop::onTouchLevelUp);
  } else if (g.m_nMoneytype == kMoneyBeans || g.m_nMoneytype == kMoneyDiamonds) {
    kind = kActionBuy;
    handler = toucheventselector(CRecipientRoleShop::onTouchBuy);
  } else if (g.m_nMoneytype == kMoneyTreasureHunt) {
    kind = kActionTreasureHunt;
    handler = toucheventselector(CRecipientRoleShop::onTouchXunbao);
  } else if (g.m_nMoneytype == kMoneyOwnCommand) {
    kind = kActionGoTo;
    handler = toucheventselector(CRecipientRoleShop::onTouchGotoGetAvatar);
  } else if (g.m_nMoneytype == kMoneyNone) {
    kind = kActionNone;
  } else {
    // An unknown money type leaves the action widgets as they were. Returning here also keeps kind
    // from being -1 when it is used as an index into kActionWidgets below.
    return;
  }
  for (int k = 0; k < 6; ++k) ShowWidget(FindNamedWidget(panel, kActionWidgets[k]), k == kind, kActionWidgets[k]);
  cocos2d::ui::Widget* action = FindNamedWidget(panel, kActionWidgets[kind]);
  // The kind for no action has no handler and ends here, after its widget has been shown.
  if (!action || !handler) return;
  action->addTouchEventListener(this, handler);
  tagWithIndex(action, nIndex);
  if (kind == kActionBuy) setBuyPanel(action, nIndex);
}

// Does not check the index; setBuyPanel does so before calling.
int64_t CRecipientRoleShop::getItemPrice(int nIndex) const {
  return WholeAmount(m_vecGoods[static_cast<size_t>(nIndex)].getCurrentPrice());
}

// Fills the buy button with the sale marks, the timer for the end of the sale and the current
// price. setButtonStatus calls it only for beans and diamonds, so here anything that is not beans
// is treated as diamonds.
void CRecipientRoleShop::setBuyPanel(cocos2d::ui::Widget* pButton, int nIndex) {
  if (!pButton || nIndex < 0 || nIndex >= static_cast<int>(m_vecGoods.size())) return;
  const GoodData& g = m_vecGoods[static_cast<size_t>(nIndex)];
  const bool sale = g.isOnSale();
  cocos2d::ui::Widget* origin = FindNamedWidget(pButton, "Panel_originPrice_shop");
  ShowWidget(FindNamedWidget(pButton, "Img_discount"), sale, "Img_discount");
  ShowWidget(origin, sale, "Panel_originPrice_shop");
  if (sale) {
    ShowWidget(FindNamedWidget(origin, "Img_Bean_icon"), g.m_nMoneytype == kMoneyBeans, "Img_Bean_icon");
    ShowWidget(FindNamedWidget(origin, "Img_Diamond_icon"), g.m_nMoneytype != kMoneyBeans, "Img_Diamond_icon");
    setLabel(origin, "Label_OriginPrice", std::to_string(WholeAmount(g.m_fPrice)));
    // A price of 0 or below has no ratio to show.
    const std::string discount =
        g.m_fPrice > 0.0f ? std::to_string(WholeAmount((g.m_fLimitPrice / g.m_fPrice + 0.05f) * 10.0f)) : std::string();
    // The figure is the sale price in tenths of the full price. Adding 0.05 before the cut rounds
    // it to the nearest tenth: 78 of 100 gives 8.3 and shows 8, while 73 of 100 gives 7.8 and
    // shows 7.
    setLabel(pButton, "Lab_Dis", discount);
    if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(origin)) layout->requestDoLayout();
  }
  // The button may still carry the timer of an earlier fill. Without this stop, each refresh would
  // add another one and onSaleEnd would run several times. It must come before the new timer is
  // started.
  pButton->stopAllActions();
  const int64_t left = g.getLeftTimeInSecond();
  // The refresh fires two seconds after the remaining time has run out: with 60 seconds left the
  // delay is 62. The callback gets the goods id and not the card index, so it does not depend on
  // the order of the cards.
  if (g.m_nTag == ShopTagEnum_TimeLimit && left > 0) {
    pButton->runAction(cocos2d::CCSequence::createWithTwoActions(
        cocos2d::CCDelayTime::create(static_cast<float>(left + 2)),
        cocos2d::CCCallFuncNI::create(this, callfuncNI_selector(CRecipientRoleShop::onSaleEnd),
                                      static_cast<int>(g.m_nGoodID))));
  }
  const int64_t price = getItemPrice(nIndex);
  cocos2d::ui::Widget* buy = FindNamedWidget(pButton, "Panel_Cur_Buy");
  const char* const kBeanPanels[] = {"Panel_Cur_Buy_douzi_9999", "Panel_Cur_Buy_douzi_99999",
                                     "Panel_Cur_Buy_douzi_999999"};
  if (g.m_nMoneytype == kMoneyBeans) {
    ShowWidget(FindNamedWidget(buy, "Panel_Cur_Buy_zuan"), false, "Panel_Cur_Buy_zuan");
    // The three bean panels are for prices of different length: 9999 uses the first, 10000 the
    // second, and everything from 100000 upwards the third.
    const int shown = price <= 9999 ? 0 : price <= 99999 ? 1 : 2;
    for (int k = 0; k < 3; ++k) ShowWidget(FindNamedWidget(buy, kBeanPanels[k]), k == shown, kBeanPanels[k]);
    // The label is searched below the chosen panel because the same name is looked up whichever of
    // the three is shown.
    setLabel(FindNamedWidget(buy, kBeanPanels[shown]), "Lab_Fee_douzi", std::to_string(price));
  } else {
    cocos2d::ui::Widget* diamonds = FindNamedWidget(buy, "Panel_Cur_Buy_zuan");
    ShowWidget(diamonds, true, "Panel_Cur_Buy_zuan");
    for (const char* name : kBeanPanels) ShowWidget(FindNamedWidget(buy, name), false, name);
    setLabel(diamonds, "Lab_Fee_zuan", std::to_string(price));
  }
}

void CRecipientRoleShop::onSaleEnd(cocos2d::CCNode*, int nGoodsId) {
  if (nGoodsId > 0) refreshGoods(nGoodsId, false);
}

// The left card is always index 0. List items carry their goods index as user data, which is read
// here in place of the position in the list, as the list does not contain goods 0. Items must
// therefore be tagged when they are created.
void CRecipientRoleShop::refreshAllButtons() {
  if (m_pLeftItem) setButtonStatus(m_pLeftItem, 0);
  if (!m_pListViewRole) return;
  for (unsigned i = 0;; ++i) {
    cocos2d::ui::Widget* item = m_pListViewRole->getItem(i);
    if (!item) break;
    setButtonStatus(item, static_cast<int>(reinterpret_cast<intptr_t>(item->getUserData())));
  }
}

// Serves both the detail buttons and the level-up action. The event carries the role's id, not the
// card index.
void CRecipientRoleShop::onTouchLevelUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const int i = cardIndexOf(pSender);
  if (i < 0 || i >= static_cast<int>(m_vecGoods.size())) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = static_cast<int32_t>(m_vecGoods[static_cast<size_t>(i)].m_nGoodID);
  sendLocal(LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW, &param);
}

// The index is passed on unchecked; reqBuyAvatar logs and drops one that is out of range.
void CRecipientRoleShop::onTouchBuy(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) reqBuyAvatar(cardIndexOf(pSender));
}

void CRecipientRoleShop::onTouchXunbao(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientRoleShop::onTouchXunbao");
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) runUrlCommand(std::string("llcustom@") + FAKE_URL_OP_XUNBAO_UI, false);
}

void CRecipientRoleShop::onTouchGotoGetAvatar(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const int i = cardIndexOf(pSender);
  if (i < 0 || i >= static_cast<int>(m_vecGoods.size())) return;
  // Taken as a copy, so the command stays intact even if listeners of the hide event below change
  // m_vecGoods. A command of "0" means there is nowhere to go, and the shop then stays open.
  const std::string command = m_vecGoods[static_cast<size_t>(i)].m_strFakeUrl;
  if (command == "0") return;
  sendLocal(LM_EV_UTE_HIDE_SHOP, nullptr);
  runUrlCommand(command, true);
}

// Hovering swaps the cursor and toggles the skill bubble. A finished click replays the avatar and
// then, depending on what the player holds, asks to wear the role or to buy it.
void CRecipientRoleShop::onTouchAvatar(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  const int i = cardIndexOf(pSender);
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    LMCursorController::getInstance()->showHandCursor();
    showAvatarBubble(i, true);
    return;
  }
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    LMCursorController::getInstance()->showArrowCursor();
    showAvatarBubble(i, false);
    return;
  }
  // The index is checked only now because the bubble functions called for hovering do their own
  // range checks.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || i < 0 || i >= static_cast<int>(m_vecGoods.size())) return;
  selectAvatar(i);
  const GoodData& g = m_vecGoods[static_cast<size_t>(i)];
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const auto id = static_cast<int32_t>(g.m_nGoodID);
  // A role already worn needs no request; the click has just replayed its action.
  if (wornForGood(g.m_nGoodID) || wornAsTrial(g.m_nGoodID)) return;
  const std::vector<RoleSvrData>* held = shop->getRoleSvrDataList(id);
  if (held && !held->empty()) {
    // The trial record is preferred and supplies both the avatar id and the sequence number the
    // change request needs; the goods entry's own number is used only without such a record.
    if (const RoleSvrData* trial = shop->getRoleSvrDataAnyType(id)) {
      reqChangeAvatar(trial->m_nAvatarID, trial->m_nAvatarSeqNo);
    } else if (g.m_nGoodSeq != 0 && g.m_nGoodID != 0) {
      reqChangeAvatar(id, g.m_nSeqNo);
    }
    // Returns even when neither request was sent, so a click on a role the player holds never
    // turns into a purchase.
    return;
  }
  // Roles obtained in other ways are not reached by clicking the avatar, but through their action
  // button.
  if (g.m_nMoneytype == kMoneyBeans || g.m_nMoneytype == kMoneyDiamonds) reqBuyAvatar(i);
}

void CRecipientRoleShop::onHoverExpCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) showExpCardTips(cardIndexOf(pSender), true);
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) showExpCardTips(cardIndexOf(pSender), false);
}

void CRecipientRoleShop::reqChangeAvatar(int nAvatarId, int nSeqNo) {
  // The wait starts before the request goes out. In the other order, a reply handled during the
  // send would find nothing to hide, and the animation would then run until its timeout.
  showWaiting(kChangeWait);
  LMFramework::LMEventParamBase param;
  param.nParam1 = nAvatarId;
  param.nParam2 = nSeqNo;
  sendLocal(LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR, &param);
}

// The goods are named by their shop sequence number and not by the role id; onRspBuyAvatar uses
// the same kind of number to find them again.
void CRecipientRoleShop::reqBuyAvatar(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_vecGoods.size())) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s index = %d", "NDisplay::CRecipientRoleShop::reqBuyAvatar", nIndex);
    return;
  }
  LMFramework::LMEventParamBase param;
  param.nParam1 = m_vecGoods[static_cast<size_t>(nIndex)].m_nGoodSeq;
  param.nParam2 = E_ROLE_SHOP;
  param.nParam3 = 1;
  sendLocal(LM_EV_UI_BUY_GOODS_REQ, &param);
}

void CRecipientRoleShop::showWaiting(float fSeconds) {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  cocos2d::ui::Widget* panel = FindNamedWidget(root, kPanel);
  if (!panel) return;
  cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  // Dropping a pending timeout first gives the new wait its full time, so a second request is not
  // cut short by the timer of the first.
  scheduler->unscheduleSelector(schedule_selector(CRecipientRoleShop::hideWaiting), this);
  LoadingSprite::getInstance()->startOnWidget(panel, 0);
  scheduler->scheduleSelector(schedule_selector(CRecipientRoleShop::hideWaiting), this, fSeconds, false);
}

// Runs either as the timeout or directly from onRspChangeAvatar, which is why the argument is
// ignored. The scheduled call would repeat at its interval, so it is cancelled here in both cases.
void CRecipientRoleShop::hideWaiting(float) {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
      schedule_selector(CRecipientRoleShop::hideWaiting), this);
  // Only our own wait: the shared animation may hang over another panel meanwhile.
  LoadingSprite* loading = LoadingSprite::peekInstance();
  // The host is tested for null on its own: if the panel cannot be found either, two null pointers
  // would compare as equal.
  if (loading && loading->isShowing() && loading->getHost() &&
      loading->getHost() == FindNamedWidget(m_pProvider ? m_pProvider->getWidget() : nullptr, kPanel))
    loading->stopOnWidget();
}

int CRecipientRoleShop::onRspBuyAvatar(int, LMFramework::LMEventParam* pParam) {
  const ShopBuyRspParam* record = rolePurchase(pParam);
  if (!record) return 0;
  const GoodData& goods =
      ShopDataManager::getInstancePtr()->getDataBySeq(static_cast<int32_t>(record->m_nIndex), E_ROLE_SHOP);
  // The lookup returns a reference and has no way to say that nothing matched, so the sequence
  // number is compared with the one asked for.
  const bool found = static_cast<uint32_t>(goods.m_nGoodSeq) == record->m_nIndex;
  // Copied before any event is sent, because goods refers to an entry of the shop data that
  // listeners might alter.
  const uint32_t goodsId = goods.m_nGoodID;
  sendLocal(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, nullptr);
  if (found) {
    LMFramework::LMEventParamBase share;
    share.nParam1 = static_cast<int32_t>(goodsId);
    CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_ROLE_SHARE, &share);
  }
  // The balance event goes out for every successful role purchase and the share event for each one
  // found, but cards are refreshed only while the roles tab is on screen.
  if (found && shownOnRoleTab()) refreshGoods(goodsId, false);
  return 0;
}

int CRecipientRoleShop::onRspChangeAvatar(int, LMFramework::LMEventParam* pParam) {
  // Done before the result is examined, so a refused change ends the wait as well. If the tab is
  // not shown, the timeout from showWaiting ends it.
  if (shownOnRoleTab()) hideWaiting(0.0f);
  const auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  if (param->nResult != 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "NDisplay::CRecipientRoleShop::onRspChangeAvatar");
    return 0;
  }
  const ShopDataManager* shop = ShopDataManager::getInstancePtr();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s IsShopShown=%d getCurrShowTab=%d",
         "NDisplay::CRecipientRoleShop::onRspChangeAvatar", shop->IsShopShown() ? 1 : 0, shop->getCurrShowTab());
  if (!shownOnRoleTab()) return 0;
  refreshGoods(-1, false);
  sendLocal(LOCAL_EVENT_REFRESH_AVATAR, nullptr);
  return 0;
}

}  // namespace NDisplay

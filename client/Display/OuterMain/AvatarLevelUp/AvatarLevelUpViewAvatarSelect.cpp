// The avatar figure, arrows, voice and deploy buttons and the buy or get strip of the window.
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewAvatarSelect.h"

#include <sstream>

#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace {

// Draws the middle of the window from the shared context and turns its buttons into events. A
// redraw works out whether the avatar is owned, on an experience card or already in use, then
// shows the matching figure, marks and panel, and binds the touch handlers. The arrows change the
// context's avatar and have the recipient refresh all views; deploying and buying send a request,
// and the answer, which arrives as an event while the view is shown, leads to the next redraw. The
// figure is created on first need and kept until the view hides or is destroyed.
void avatarSelectSend(int nEventID, LMFramework::LMEventParam* pParam) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(nEventID, pParam);
}

void avatarSelectLabel(cocos2d::ui::Widget* pWidget, const std::string& text) {
  // The cast gives null for a missing widget as well as for one that is not a label, so either is
  // skipped.
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

bool avatarSelectOwned(int nAvatarID) {
  // Owned means the permanent version is held; having just an experience card for the avatar does
  // not count.
  return ShopDataManager::getInstancePtr()->getRoleSvrDataByType(nAvatarID, E_AVATAR_TYPE_PERMANENT) != nullptr;
}

}  // namespace

// Repeats the figure's clean-up from onHide for a view destroyed without being hidden. onHide
// clears the pointer, so the figure is not released twice.
AvatarLevelUpViewAvatarSelect::~AvatarLevelUpViewAvatarSelect() {
  if (m_pAvatar) {
    m_pAvatar->onExit();
    m_pAvatar->release();
    m_pAvatar = nullptr;
  }
}

// Subscribes and draws nothing; onHide drops these subscriptions again, so each showing has to
// make them anew.
void AvatarLevelUpViewAvatarSelect::onShow() {
  subscribeEvent(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR, this, &AvatarLevelUpViewAvatarSelect::onRspBuyAvatar);
  subscribeEvent(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, this, &AvatarLevelUpViewAvatarSelect::onRspChangeAvatar);
}

void AvatarLevelUpViewAvatarSelect::onHide() {
  if (m_pAvatar) {
    // The figure leaves its node before the reference is given up; after release the pointer may
    // no longer be used, hence the reset to null, which also makes the next showAvatar build a new
    // one.
    m_pAvatar->onExit();
    m_pAvatar->release();
    m_pAvatar = nullptr;
  }
  removeEffects(widget("Img_avatar_guadian"), kGuideTag);
  unRegisterAllEvents();
}

int AvatarLevelUpViewAvatarSelect::onRspBuyAvatar(int, LMFramework::LMEventParam*) {
  // A full redraw, because a purchase swaps the buy panel for the level-up panel and can bring up
  // the deploy button.
  updateUI();
  return 0;
}

// Keeps one figure across redraws: a new avatar id takes the old one off and enters the new, while
// an unchanged id just replays the event on the figure already standing there.
void AvatarLevelUpViewAvatarSelect::showAvatar() {
  AvatarLevelUpContext& context = getContext();
  cocos2d::ui::Widget* node = widget("Img_avatar_guadian");
  bool changed = false;
  if (!m_pAvatar) {
    m_pAvatar = new LMAvatarAtRoom();
    changed = true;
  } else {
    changed = m_pAvatar->getAvatarId() != context.m_nAvatarID;
  }
  if (changed) {
    m_pAvatar->onExit();
    m_pAvatar->onEnter(context.m_nAvatarID, node, kAvatarEvent, false, nullptr, nullptr, 1.0f);
  } else {
    m_pAvatar->avatarPlayEvent(kAvatarEvent);
  }
  // Done after the figure has entered and on each redraw, and skipped while there is no animation
  // object.
  if (CAvatarAnimBase* anim = m_pAvatar->getAvatarAnim()) {
    anim->showShadow(true, false, false);
    anim->placeForView(kLevelUpPlacement, node);
  }
  // Limited to a real change, so a redraw caused by a purchase or the sale timer does not replay
  // the transition.
  if (changed)
    cocos2d::extension::ActionManager::shareManager()->playActionByName(CRecipientAvatarLevelUp::kLayoutFile,
                                                                        "Chu_Change");
}

void AvatarLevelUpViewAvatarSelect::updateUI() {
  // The buttons are bound past this point, so their handlers rely on the recipient checked here
  // and use it without a test of their own.
  if (!m_pRecipient || !root()) return;
  AvatarLevelUpContext& context = getContext();
  const GoodData goods = context.getGoodData();
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const int id = context.m_nAvatarID;
  const bool owned = avatarSelectOwned(id);
  // expMode says which version the window shows; usingOwned and usingExpCard say which version is
  // deployed. The two questions are separate, as an avatar can be viewed in one version while the
  // other is in use.
  const bool expMode = context.m_nAvatarType == AvatarLevelUpContext::kExpCardKind;
  const RoleSvrData* card = shop->getRoleSvrDataAnyType(id);
  const bool hasExpCard = card != nullptr;
  const bool current = shop->getCurrentRoleID() == id;
  const bool usingOwned = current && shop->getCurrentRoleType() == E_AVATAR_TYPE_PERMANENT;
  // The avatar must be the current one and the card's kind must match the kind in use; without the
  // second test a deployed permanent version would pass for the card.
  const bool usingExpCard = current && card && card->m_nAvatarType == shop->getCurrentRoleType();
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewAvatarSelect::updateUI() goodData id = %d,hasBuy = %d,price = %d",
         id, owned ? 1 : 0, static_cast<int>(goods.getCurrentPrice()));
  cocos2d::ui::Widget* rootWidget = root();
  NDisplay::BindChild(this, rootWidget, "Button_jiantou_left",
                      toucheventselector(AvatarLevelUpViewAvatarSelect::onTouchArrowLeft));
  NDisplay::BindChild(this, rootWidget, "Button_jiantou_right",
                      toucheventselector(AvatarLevelUpViewAvatarSelect::onTouchArrowRight));
  showAvatar();
  NDisplay::ShowWidget(widget("Btn_AvatarSound"), LMAvatarSound::getInstance()->hasOwnVoice(id), "Btn_AvatarSound");
  // Offers the version on show when the player has it and it is not in use. With the avatar
  // deployed through its card, usingOwned is false, so the permanent view of an owned avatar still
  // shows this button while the card view shows its mark instead.
  NDisplay::ShowWidget(widget("Button_chuzhan"),
                       (expMode && hasExpCard && !usingExpCard) || (!expMode && owned && !usingOwned),
                       "Button_chuzhan");
  NDisplay::ShowWidget(widget("Img_yichuzhan"), usingOwned && !expMode, "Img_yichuzhan");
  NDisplay::ShowWidget(widget("Img_yichuzhan_exp_card"), usingExpCard && expMode, "Img_yichuzhan_exp_card");
  NDisplay::BindChild(this, rootWidget, "Button_chuzhan",
                      toucheventselector(AvatarLevelUpViewAvatarSelect::onTouchBtnUse));
  NDisplay::BindChild(this, rootWidget, "Btn_AvatarSound",
                      toucheventselector(AvatarLevelUpViewAvatarSelect::onTouchAvatarSound));
  cocos2d::ui::Widget* node = widget("Img_avatar_guadian");
  // Taken off before it may be added again; otherwise repeated redraws would stack guides on the
  // node, and an avatar not in use would keep the last one.
  removeEffects(node, kGuideTag);
  if (usingOwned || usingExpCard) {
    if (cocos2d::CCNode* guide = addEffect(node, "xuanjuese_Guide", kGuideTag, 0.0f, 0.0f, nullptr))
      guide->setScale(kGuideScale);
  }
  // Exactly one of these three panels is meant to show: the card panel in card mode, otherwise the
  // level-up or the buy panel, depending on ownership.
  NDisplay::ShowWidget(widget("Panel_buy_levelup"), !owned && !expMode, "Panel_buy_levelup");
  NDisplay::ShowWidget(widget("Panel_levelup_area"), owned && !expMode, "Panel_levelup_area");
  NDisplay::ShowWidget(widget("Panel_exp_card"), expMode, "Panel_exp_card");
  NDisplay::BindChild(this, rootWidget, "Button_duiju",
                      toucheventselector(AvatarLevelUpViewAvatarSelect::onTouchPlayMatch));
  if (!owned && !expMode) updateBuyStrip(goods);
}

// Picks one button of the strip by the goods' money type. Beans and diamonds lead to the priced
// button with its sale marks, three other types to a button without a price, and an unlisted type
// leaves the strip empty.
void AvatarLevelUpViewAvatarSelect::updateBuyStrip(const GoodData& goods) {
  cocos2d::ui::Widget* buy = widget("button_buy_levelup");
  const char* const kStrip[] = {"button_buy_levelup", "Button_xunbao", "Button_get", "Button_canGet"};
  // All four are hidden first, since the avatar shown before may have used a different one.
  for (const char* name : kStrip) NDisplay::ShowWidget(widget(name), false, name);
  const int kind = goods.m_nMoneytype;
  if (kind == kMoneyBeans || kind == kMoneyDiamonds) {
    NDisplay::ShowWidget(buy, true, "button_buy_levelup");
    NDisplay::ShowWidget(widget("Img_buy_ico_zuan"), kind != kMoneyBeans, "Img_buy_ico_zuan");
    NDisplay::ShowWidget(widget("Img_buy_ico_bean"), kind == kMoneyBeans, "Img_buy_ico_bean");
    NDisplay::BindTouch(this, buy, toucheventselector(AvatarLevelUpViewAvatarSelect::onTouchBuyAvatar));
    avatarSelectLabel(widget("Label_price_buy"), std::to_string(static_cast<long long>(goods.getCurrentPrice())));
    const bool sale = goods.isOnSale();
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(buy, "Img_zhekou_shop"), sale, "Img_zhekou_shop");
    cocos2d::ui::Widget* origin = NDisplay::FindNamedWidget(buy, "Panel_originPrice");
    NDisplay::ShowWidget(origin, sale, "Panel_originPrice");
    if (sale) {
      // A price of 0 has no ratio to show.
      const std::string digit =
          goods.m_fPrice > 0.0f
              ? std::to_string(static_cast<long long>((goods.m_fLimitPrice / goods.m_fPrice + 0.05f) * 10.0f))
              : std::string();
      // The sale price in tenths of the full price, rounded by the added half tenth before the
      // cast cuts the fraction: 76 of 100 gives (0.76 + 0.05) * 10 = 8.1, shown as 8, and 74 gives
      // 7.9, shown as 7.
      avatarSelectLabel(NDisplay::FindNamedWidget(buy, "Label_zhekou"), digit);
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(origin, "Img_Diamond_icon"), kind == kMoneyDiamonds,
                           "Img_Diamond_icon");
      NDisplay::ShowWidget(NDisplay::FindNamedWidget(origin, "Img_Bean_icon"), kind == kMoneyBeans, "Img_Bean_icon");
      std::ostringstream price;
      price << goods.m_fPrice;
      avatarSelectLabel(NDisplay::FindNamedWidget(origin, "Label_OriginPrice"), price.str());
    }
    if (buy) {
      // Cancels the timer of an earlier redraw. Without this, each redraw during a sale would
      // leave one more timer on the button.
      buy->stopAllActions();
      const int64_t left = goods.getLeftTimeInSecond();
      // The redraw is set two seconds past the end, so 60 seconds left means a delay of 62. By
      // then the time left should have run out, and this test stops the redraw from arming another
      // timer.
      if (goods.m_nTag == ShopTagEnum_TimeLimit && left > 0) {
        buy->runAction(cocos2d::CCSequence::createWithTwoActions(
            cocos2d::CCDelayTime::create(static_cast<float>(left + 2)),
            cocos2d::CCCallFunc::create(this, callfunc_selector(AvatarLevelUpViewAvatarSelect::onSaleTimer))));
      }
    }
  } else if (kind == kMoneyTreasureHunt || kind == kMoneyOwnCommand || kind == kMoneyNone) {
    const char* name = kind == kMoneyTreasureHunt ? "Button_xunbao"
                       : kind == kMoneyOwnCommand ? "Button_get"
                                                  : "Button_canGet";
    cocos2d::ui::Widget* button = widget(name);
    NDisplay::ShowWidget(button, true, name);
    // These buttons share one handler, which reads the money type again to tell them apart.
    NDisplay::BindTouch(this, button, toucheventselector(AvatarLevelUpViewAvatarSelect::onTouchGotoGetAvatar));
  }
}

void AvatarLevelUpViewAvatarSelect::onSaleTimer() { updateUI(); }

void AvatarLevelUpViewAvatarSelect::onTouchArrowLeft(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Acts on the release of the finger alone; without the test, the other phases of one touch would
  // each move the selection too.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  getContext().selectPrevAvatar();
  // The context is changed first because the views read the avatar from it when they refresh.
  m_pRecipient->refreshAllViews();
}

void AvatarLevelUpViewAvatarSelect::onTouchArrowRight(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  getContext().selectNextAvatar();
  m_pRecipient->refreshAllViews();
}

void AvatarLevelUpViewAvatarSelect::onTouchAvatarSound(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LMAvatarSound* sound = LMAvatarSound::getInstance();
  // A tap during a running trial voice is dropped, so voices do not overlap and the figure does
  // not restart.
  if (sound->isTryVoicePlaying(LM_EFFECT_TRY_VOICE)) return;
  const int id = getContext().m_nAvatarID;
  if (m_pAvatar) {
    // Brings the figure in line with the context if it stands for another avatar, otherwise
    // replays its event, so that it moves along with the voice.
    if (m_pAvatar->getAvatarId() != id) {
      m_pAvatar->onExit();
      m_pAvatar->onEnter(id, widget("Img_avatar_guadian"), kAvatarEvent, false, nullptr, nullptr, 1.0f);
    } else {
      m_pAvatar->avatarPlayEvent(kAvatarEvent);
    }
  }
  LMAvatarSoundParam param;
  param.enmResType = LM_EFFECT_TRY_VOICE;
  param.nAvatarID = id;
  sound->playEffect(param);
}

void AvatarLevelUpViewAvatarSelect::onTouchBtnUse(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewAvatarSelect::onTouchBtnUse");
  // Uses the data of the version on show, so the sequence number decides between card and
  // permanent version. With no such data nothing is sent.
  if (const RoleSvrData* data = getContext().getAvatarSvrData())
    reqChangeAvatar(data->m_nAvatarID, data->m_nAvatarSeqNo);
}

void AvatarLevelUpViewAvatarSelect::reqChangeAvatar(int nGoodID, int nSeq) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewAvatarSelect::reqChangeAvatar nGooID = %d,seq = %d", nGoodID, nSeq);
  LMFramework::LMEventParamBase param;
  param.nParam1 = nGoodID;
  param.nParam2 = nSeq;
  // The parameter lives on this function's stack; a receiver that works on it later has to take a
  // copy.
  avatarSelectSend(LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR, &param);
}

// A non-zero result is logged and leaves the window as it is. On success the window moves to the
// avatar named in the answer, which need not be the one on show if the player has paged on since
// the request.
int AvatarLevelUpViewAvatarSelect::onRspChangeAvatar(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewAvatarSelect::onRspChangeAvatar");
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  if (param->nResult != 0) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewAvatarSelect::onRspChangeAvatar m_result = %d", param->nResult);
    return 0;
  }
  getContext().m_nAvatarID = param->nParam1;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewAvatarSelect::onRspChangeAvatar id = %d", param->nParam1);
  m_pRecipient->refreshAllViews();
  return 0;
}

void AvatarLevelUpViewAvatarSelect::onTouchBuyAvatar(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewAvatarSelect::onTouchBuyAvatar");
  const GoodData& goods =
      ShopDataManager::getInstancePtr()->getDataByID(static_cast<uint32_t>(getContext().m_nAvatarID), E_ROLE_SHOP);
  LMFramework::LMEventParamBase param;
  // The request names the goods by their shop sequence number, not by the avatar id used to find
  // them.
  param.nParam1 = goods.m_nGoodSeq;
  param.nParam2 = 1;
  param.nParam3 = 1;
  avatarSelectSend(LM_EV_UI_BUY_GOODS_REQ, &param);
}

// Hands the command to the registered handler. With none registered nothing happens, and
// bLogMissing decides whether that leaves an error in the log.
void AvatarLevelUpViewAvatarSelect::runUrlCommand(const std::string& command, bool bLogMissing) {
  if (ILMFakeUrlHandler* urls = NDisplay::DisplayServices::fakeUrlHandler) {
    urls->go(command, 1);
  } else if (bLogMissing) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientRoleShop::onTouchGotoGetAvatar, ILMFakeUrlHandler == NULL!");
  }
}

void AvatarLevelUpViewAvatarSelect::onTouchGotoGetAvatar(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Read at the time of the touch, so it follows the context's current avatar and not the goods
  // the strip was drawn with.
  const GoodData goods = getContext().getGoodData();
  if (goods.m_nMoneytype == kMoneyTreasureHunt) {
    avatarSelectSend(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, nullptr);
    avatarSelectSend(LM_EV_UTE_SHOW_SHOP_TREASURE, nullptr);
  } else if (goods.m_nMoneytype == kMoneyOwnCommand) {
    avatarSelectSend(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, nullptr);
    avatarSelectSend(LM_EV_UTE_HIDE_SHOP, nullptr);
    // The text "0" stands for no command; the window and the shop are closed all the same.
    if (goods.m_strFakeUrl != "0") runUrlCommand(goods.m_strFakeUrl, true);
  }
}

void AvatarLevelUpViewAvatarSelect::onTouchPlayMatch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The window and the shop are told to hide before the command runs, so that what it opens is not
  // left behind them.
  avatarSelectSend(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, nullptr);
  avatarSelectSend(LM_EV_UTE_HIDE_SHOP, nullptr);
  runUrlCommand(std::string("llcustom@") + FAKE_URL_OP_SELECTSESSION_UI + "~1", false);
}

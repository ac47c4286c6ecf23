// The welfare exchange's detail popup.
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeDetail.h"

#include <cstdint>
#include <map>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/ExchangeInfoRequest.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/WelfareExchangeCommon.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using welfareexchange::ShowNamed;

// Runs one exchange popup from opening to reward. The show event rebuilds the popup and stores the
// exchange id in it; refreshView then derives the stock, price, tips and buttons from the exchange
// store. A click on the exchange button copies the goods into the store's m_curExchangeItem, which
// the request and the answer handler both read later. The request goes out at once or after the
// personal-info form confirms, depending on the goods' type. m_bAwaitingAnswer spans the time from
// showLoading to hideLoading and blocks a second request.
constexpr int kTextRoom = 128;
// These are values of exType. Types 2 and 4 are sent straight away, while 1 and 3 go through the
// personal-info form first. In the request, 1 and 3 fill strPhone, 2 fills strPingo and 4 fills
// neither.
constexpr int kTypePhone = 1;
constexpr int kTypePingo = 2;
constexpr int kTypeGoods = 3;
constexpr int kTypePlain = 4;

cocos2d::CCScheduler* DetailScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

LMExchangeDataManager* ExchangeStore() { return LMExchangeDataManager::getInstancePtr(); }

std::string StringByID(int id) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(id));
}

// "<description> <count>", cut to the popup's text room.
std::string PriceText(const std::string& description, int64_t count) {
  char text[kTextRoom];
  // The 64-bit count is passed as text, so the format needs no width-specific specifier. A
  // description "Gold" with 100 gives "Gold 100".
  StringUtil::format(text, sizeof text, "%s %s", description.c_str(), std::to_string(count).c_str());
  return text;
}

// The source item's way to get more of it; empty when the item has no record.
std::string GetWayCommand(uint32_t itemId) {
  const ItemInfo* info = LMItemInfoConfig::getInstance()->find(itemId);
  // The empty result matters to both callers: refreshView hides the get button for it, and
  // onTouchBtnGet stops.
  return info ? info->m_sFakeUrl : std::string();
}

void LayoutAgain(cocos2d::ui::Widget* pWidget) {
  // The cast fails for null and for widgets that are not layouts, so callers can pass a lookup
  // result or a parent unchecked.
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(pWidget)) layout->requestDoLayout();
}

}  // namespace

// Removes a loading timeout that may still be pending, so that it cannot call into a destroyed
// object.
CRecipientWelfareExchangeDetail::~CRecipientWelfareExchangeDetail() { DetailScheduler()->unscheduleAllForTarget(this); }

void CRecipientWelfareExchangeDetail::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOW_EXCHANGE_DETAIL, this, &CRecipientWelfareExchangeDetail::onShowView);
  subscribeEvent(LM_EV_UI_LIMIT_EXCHANGE_CONFIG_RSP, this, &CRecipientWelfareExchangeDetail::onLimitConfigRsp);
  subscribeEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, this, &CRecipientWelfareExchangeDetail::onPersonInfoConfirm);
  subscribeEvent(LM_EV_LGE_RSP_EXCAHGNE_STUFF, this, &CRecipientWelfareExchangeDetail::onRspExchangeStuff);
}

void CRecipientWelfareExchangeDetail::onExit() {
  LoadingSprite::getInstance()->stopOnWidget();
  DetailScheduler()->unscheduleAllForTarget(this);
  // The loading state is taken down by hand here: sprite, timer and flag. The popup is found
  // through m_pProvider, so it is released before the base class does its own exit.
  m_bAwaitingAnswer = false;
  releaseView();
  CRecipient::onExit();
}

// The popup is looked up by name on each call and no pointer to it is kept. Null means that it is
// closed or that there is no provider, and callers must check for it.
cocos2d::ui::Widget* CRecipientWelfareExchangeDetail::getPopup() const {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  return body ? FindNamedWidget(body, kRootName) : nullptr;
}

// ---- the popup -------------------------------------------------------------------------------

void CRecipientWelfareExchangeDetail::onShowView(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, "NOVA", "NDisplay::CRecipientWelfareExchangeDetail::onShowView");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // A popup opened anew has sent nothing yet.
  m_bAwaitingAnswer = false;
  // The old popup must go first: createView returns early when a widget with the root name is
  // already in the body, and the old view would stay.
  releaseView();
  createView();
  showGoods(param->nParam1);
  onResize();
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, kAppear);
}

void CRecipientWelfareExchangeDetail::createView() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  // Keeps the body at one popup at most; calling this while one is open changes nothing.
  if (!body || FindNamedWidget(body, kRootName)) return;
  CWidgetCache* cache = CWidgetCache::getInstance();
  cocos2d::ui::Widget* popup = cache ? cache->createWidgetFromJsonFile(kLayoutPath) : nullptr;
  if (!popup) return;
  body->addChild(popup);
  addFullScreenWidget(popup);
}

void CRecipientWelfareExchangeDetail::releaseView() {
  // The actions registered for this layout file are dropped before the widgets they animate leave
  // the tree.
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  if (cocos2d::ui::Widget* popup = getPopup()) {
    popup->removeFromParent();
    removeFullScreenWidget(popup);
  }
}

void CRecipientWelfareExchangeDetail::showGoods(int nExchangeID) {
  cocos2d::ui::Widget* popup = getPopup();
  if (!popup) return;
  // The id is kept twice. refreshView reads it from the popup, while onTouchBtnGet needs the
  // member because it closes the popup before looking the goods up.
  popup->setUserDataInt(static_cast<unsigned int>(nExchangeID));
  m_nExchangeID = nExchangeID;
  refreshView();
}

// Rebuilds the whole content from the id stored in the popup, so it can be called again whenever
// limits change. With the popup closed it does nothing.
void CRecipientWelfareExchangeDetail::refreshView() {
  cocos2d::ui::Widget* popup = getPopup();
  if (!popup) return;
  const uint32_t id = popup->getUserDataInt();
  LMExchangeDataManager* store = ExchangeStore();
  const ExchangeItem goods = store->getExchangeItemByID(id);
  welfareexchange::LoadPicture(FindNamedWidget(popup, "Img_Icon"), goods.exTargetIcon);
  welfareexchange::SetLabelText(FindNamedWidget(popup, "CLab_Title"), goods.exTargetName);
  initDescriptionList(static_cast<int>(id));

  // Stock and the player's own limit.
  const bool hasLimits = store->hasExchangeLimit(id);
  ShowNamed(popup, "Panel_Nums_Left", hasLimits);
  ShowNamed(popup, "Panel_Limit", hasLimits);
  // Goods without a limit record keep this false, so only the player's balance decides whether
  // they can be exchanged.
  bool limitReached = false;
  if (hasLimits) {
    const ExchangeDynamicLimit limit = store->getExchangeLimit(id);
    cocos2d::ui::Widget* left = FindNamedWidget(popup, "Label_nums_left");
    welfareexchange::SetLabelText(left, std::to_string(limit.iLeftNum));
    // The new number can change the label's width, so the row around it is laid out again.
    LayoutAgain(left ? left->getWidgetParent() : nullptr);
    const bool lifetime = limit.aiReserved[0] == 0;  // the personal limit's period
    ShowNamed(popup, "Panel_total_limit", lifetime);
    ShowNamed(popup, "Panel_day_limit", !lifetime);
    // The two panels name their labels differently, so the same flag has to pick the panel and
    // both label names.
    cocos2d::ui::Widget* panel = FindNamedWidget(popup, lifetime ? "Panel_total_limit" : "Panel_day_limit");
    if (panel) {
      welfareexchange::SetLabelText(
          FindNamedWidget(panel, lifetime ? "Label_daylimit_total_remain" : "Label_daylimit_today_remain"),
          std::to_string(limit.iMyLeftNum));
      welfareexchange::SetLabelText(
          FindNamedWidget(panel, lifetime ? "Label_daylimit_total_limit" : "Label_daylimit02_today_limit"),
          std::to_string(limit.iMyTotalNum));
      LayoutAgain(panel);
    }
    // Either count at zero blocks the exchange: 5 left in stock with 0 left for this player still
    // counts as reached.
    limitReached = limit.iLeftNum == 0 || limit.iMyLeftNum == 0;
  }

  // The price, with the original beside the discount price inside the discount window.
  const uint64_t now = welfareexchange::ServerNowSeconds();
  const bool discount = welfareexchange::InWindow(goods.exDiscountBeginTime, goods.exDiscountEndTime, now);
  // This price drives both the discount label and the affordability check. With an original price
  // of 100, a discount price of 80 and 90 owned, the goods are affordable inside the window and
  // not outside it.
  const int64_t price = discount ? int64_t{goods.exDiscountSrcNum} : int64_t{goods.exSrcNum};
  ShowNamed(popup, "Panel_price_no_discount", !discount);
  ShowNamed(popup, "Panel_price_with_discount", discount);
  const std::string icon = welfareexchange::SourceIconPath(goods.exSrcID);
  // Built from the original count even during a discount, because the discount panel shows it next
  // to the reduced price.
  const std::string originText = PriceText(goods.exSrcName, goods.exSrcNum);
  if (discount) {
    if (cocos2d::ui::Widget* panel = FindNamedWidget(popup, "Panel_price_with_discount")) {
      welfareexchange::LoadPicture(FindNamedWidget(panel, "Img_price_icon"), icon);
      welfareexchange::LoadPicture(FindNamedWidget(panel, "Label_price_origin_discount"), icon);
      welfareexchange::SetLabelText(FindNamedWidget(panel, "Label_price_origin_price"), originText);
      welfareexchange::SetLabelText(FindNamedWidget(panel, "Label_price_discount_price"),
                                    PriceText(goods.exSrcName, price));
      welfareexchange::DrawGray(FindNamedWidget(panel, "Img_price_icon_discount"));
      LayoutAgain(panel);
    }
  } else if (cocos2d::ui::Widget* panel = FindNamedWidget(popup, "Panel_price_no_discount")) {
    welfareexchange::LoadPicture(FindNamedWidget(panel, "Img_price_icon"), icon);
    welfareexchange::SetLabelText(FindNamedWidget(panel, "Label_price_origin"), originText);
    LayoutAgain(panel);
  }

  // What the player can do.
  const int64_t owned = ItemInfoManager::getInstance()->getItemCount(goods.exSrcID, -1);
  // Compared as 64-bit values. Owning exactly the price is enough.
  const bool affordable = owned >= price;
  const bool canExchange = affordable && !limitReached;
  ShowNamed(popup, "Panel_tips", !canExchange);
  // The get button needs somewhere to lead. The fuka item is exempt from the command check because
  // onTouchBtnGet handles it with an event of its own; other items without a command never show
  // the button.
  if (goods.exSrcID != welfareexchange::kFukaItemID && GetWayCommand(goods.exSrcID).empty())
    ShowNamed(popup, "Button_get", false);
  else
    ShowNamed(popup, "Button_get", !affordable);
  ShowNamed(popup, "Button_exchange", canExchange);
  if (!canExchange) {
    // The table's texts are formats from outside: only the checked formatter fills them.
    const std::string text = affordable ? StringByID(kStrLimitReached)
                                        : StringUtil::formatText(StringByID(kStrNotEnough), {goods.exSrcName});
    cocos2d::ui::Widget* tips = FindNamedWidget(popup, "Panel_tips");
    cocos2d::ui::Widget* label = tips ? FindNamedWidget(tips, "Label_tips") : nullptr;
    welfareexchange::SetLabelText(label, text);
    cocos2d::ui::Widget* centre = tips ? FindNamedWidget(tips, "Panel_tips_center") : nullptr;
    // The centre panel is widened to the label plus a fixed padding. This has to follow the text
    // change, since the width is read from the label.
    if (centre && label)
      centre->setSize(cocos2d::CCSize(kTipsCentrePadding + label->getSize().width, centre->getSize().height));
    LayoutAgain(tips);
  }
  cocos2d::ui::Widget* getButton = FindNamedWidget(popup, "Button_get");
  cocos2d::ui::Widget* exchangeButton = FindNamedWidget(popup, "Button_exchange");
  BindTouch(this, getButton, toucheventselector(CRecipientWelfareExchangeDetail::onTouchBtnGet));
  BindTouch(this, exchangeButton, toucheventselector(CRecipientWelfareExchangeDetail::onTouchBtnExchange));
  BindTouch(this, FindNamedWidget(popup, "CBtn_Close"),
            toucheventselector(CRecipientWelfareExchangeDetail::onTouchBtnClose));
  popup->setUserDataInt(id);
  // The buttons carry the id as well, because onTouchBtnExchange takes it from the touched widget
  // and not from the popup.
  if (getButton) getButton->setUserDataInt(id);
  if (exchangeButton) exchangeButton->setUserDataInt(id);
}

void CRecipientWelfareExchangeDetail::initDescriptionList(int nExchangeID) {
  cocos2d::ui::Widget* popup = getPopup();
  auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(popup ? FindNamedWidget(popup, "ListView_Content") : nullptr);
  cocos2d::ui::Widget* lineTemplate = popup ? FindNamedWidget(popup, "Panel_item_template") : nullptr;
  if (!list || !lineTemplate) return;
  list->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(welfareexchange::kScrollThumb),
                                 cocos2d::CCScale9Sprite::create(welfareexchange::kScrollChannel), kScrollBarOffset, 0,
                                 kScrollBarLength);
  list->setTranslucentBorderDirty(false);
  list->setTranslucentBorderEnable(true);
  list->setButtomTranslucentBorderPercent(0.1f);
  list->setUpperTranslucentBorderPercent(1.0f);
  lineTemplate->setVisible(false);
  list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  // Cleared before the lookup, so goods without a description show an empty list and not the lines
  // of an earlier call.
  list->removeAllItems();
  const ExchangeItem goods = ExchangeStore()->getExchangeItemByID(static_cast<uint32_t>(nExchangeID));
  const auto& details = ExchangeStore()->m_mapWelfareExchangeDetail;
  // Descriptions are keyed by the target item, not by the exchange id, so two exchanges for the
  // same item share their lines.
  const auto found = details.find(static_cast<int32_t>(goods.exTargetID));
  if (found == details.end()) return;
  for (const std::string& line : found->second.vecDesc) {
    cocos2d::ui::Widget* item = lineTemplate->clone();
    if (!item) continue;
    item->setVisible(true);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(item, "CLab_Content"))) {
      // The label is wrapped first and the row then takes its size, so a long line gets a row as
      // tall as its wrapped text.
      LMUIUtility::setLabelWrapWidth(label, line, false, true);
      item->setSize(label->getSize());
    }
    list->pushBackCustomItem(item);
  }
}

void CRecipientWelfareExchangeDetail::onLimitConfigRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Only a reply with the flag set redraws the popup. It may arrive after closing, which
  // refreshView tolerates.
  if (param && param->bParam1) refreshView();
}

// ---- exchanging ------------------------------------------------------------------------------

void CRecipientWelfareExchangeDetail::onTouchBtnExchange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // One exchange at a time: a second click while the first waits for its answer would spend the
  // price again.
  if (m_bAwaitingAnswer) return;
  // Checked before m_curExchangeItem is written, so a refused click leaves the current goods as
  // they were.
  if (LMDataManager::GetInstancePtr()->isSelfSeverelyPunished()) {
    LM_LOG(NOVA::LOG_EVENT, "NOVA", "%s, player is punish level 4",
           "NDisplay::CRecipientWelfareExchangeDetail::onTouchBtnExchange");
    showPunishTips();
    return;
  }
  auto* button = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  const uint32_t id = button ? button->getUserDataInt() : 0;
  // Stores a copy that outlives the popup. The form's confirmation and the server's answer arrive
  // later and read the goods from here.
  ExchangeStore()->m_curExchangeItem = ExchangeStore()->getExchangeItemByID(id);
  startExchange();
}

// Chooses the route by the current goods' type. A type outside the four constants sends nothing
// and shows no loading.
void CRecipientWelfareExchangeDetail::startExchange() {
  const ExchangeItem& goods = ExchangeStore()->m_curExchangeItem;
  const int type = static_cast<int>(goods.exType);
  if (type == kTypePlain || type == kTypePingo) {
    // The waiting state is set before sending. In the other order, an answer delivered during the
    // dispatch would be cleared first and the flag would then stay set.
    showLoading(kLoadingSeconds);
    sendExchangeRequest("");
    return;
  }
  if (type == kTypePhone || type == kTypeGoods) {
    ExchangeInfoRequest request;
    // No loading starts on this route yet: the player may leave the form without confirming, and
    // onPersonInfoConfirm starts it when a request really goes out.
    request.bForExchange = true;
    request.nExType = type;
    request.strItemName = goods.exTargetName;
    request.pRequester = this;
    // The form reads its request by address, for the dispatch only.
    LMFramework::LMEventParamBase param;
    param.pParam = &request;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, &param);
  }
}

// Builds the request from m_curExchangeItem, which must be set beforehand. The text is the
// player's input from the form, or empty to use the stored personal information.
void CRecipientWelfareExchangeDetail::sendExchangeRequest(const std::string& text) {
  const ExchangeItem& goods = ExchangeStore()->m_curExchangeItem;
  const PersonInformation person = ExchangeStore()->getPersonInfor();
  const int type = static_cast<int>(goods.exType);
  NLogic::ExchangeInformationReq req;
  req.iExchangeID = static_cast<int32_t>(goods.exID);
  req.iSourceItemNum = static_cast<int32_t>(goods.getCurSrcNum());
  req.iSourceItemID = static_cast<int32_t>(goods.exSrcID);
  req.iDestItemNum = static_cast<int32_t>(goods.exTargetNum);
  req.iDestItemID = static_cast<int32_t>(goods.exTargetID);
  // For type 2 an empty text falls back to the stored pingo. Types 1 and 3 do the same with the
  // stored phone number, and type 4 leaves both fields unset.
  if (type == kTypePingo) req.strPingo = text.empty() ? person.pingo : text;
  if (type == kTypePhone || type == kTypeGoods) req.strPhone = text.empty() ? person.phoneNum : text;
  // The exchange unit reads the record by address while the event is dispatched.
  LMFramework::LMEventParamBase param;
  param.pParam = &req;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_EXCHANGE_STUFF, &param);
}

void CRecipientWelfareExchangeDetail::onPersonInfoConfirm(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The confirmation is an event others can receive too, so it counts only when it carries this
  // object's address, the one given as pRequester. A second confirmation during a pending request
  // is dropped.
  if (!param || param->pParam != static_cast<void*>(this) || m_bAwaitingAnswer) return;
  showLoading(kLoadingSeconds);
  sendExchangeRequest(param->strParam1);
}

void CRecipientWelfareExchangeDetail::onRspExchangeStuff(int, LMFramework::LMEventParam* pParam) {
  // Done before the parameter is checked, so even an answer that cannot be read frees the exchange
  // button.
  hideLoading();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  std::string text = param->strParam1;
  if (param->nResult != 0) {
    // The text that came with the answer wins. Only without one is the table's failure format
    // filled with the result code. This path returns before the hide event below, so it does not
    // ask for the form to be closed.
    if (text.empty()) text = StringUtil::formatText(StringByID(kStrFailure), {param->nResult});
    showTipsDialog(text);
    return;
  }
  // The cast from the untyped pointer is unchecked, so the sender of this event must put an
  // ExchangeInformationRsp there, or null.
  if (const auto* rsp = static_cast<const ExchangeInformationRsp*>(param->pParam)) {
    const ExchangeItem& goods = ExchangeStore()->m_curExchangeItem;
    // The current goods may have changed since the request: after a timeout the player can pick
    // others, and a late answer then names a different item. The reward effect runs only when both
    // ids match, so it does not show the wrong icon and name.
    if (static_cast<int32_t>(goods.exTargetID) == rsp->iDestItemID) {
      LMFramework::LMEventParamGetReward reward;
      reward.bWelfareReward = 1;
      reward.strWelfareIcon = goods.exTargetIcon;
      reward.strWelfareName = goods.exTargetName;
      reward.strWelfareTips = text.empty() ? StringByID(kStrSuccess) : text;
      CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, &reward);
    } else {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMExchangeInfor::onRspExchangeStuff  target = %ud,rsp = %d", goods.exTargetID,
             rsp->iDestItemID);
    }
  }
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_HIDE_EXCHANGE_PERSONAL_INFO, nullptr);
}

void CRecipientWelfareExchangeDetail::showPunishTips() { showTipsDialog(StringByID(kStrPunished)); }

void CRecipientWelfareExchangeDetail::showTipsDialog(const std::string& text) {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  // The dialog needs the provider's widget as its parent. Without it, or without the dialog
  // manager, the message is dropped silently.
  cocos2d::ui::LMTipsDialog* dialog = root && dialogs ? dialogs->createTipsDialog(root, 1, kTipsLayout) : nullptr;
  if (!dialog) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips", "", "");
  dialog->setTipsText(text, false);
  dialog->show();
}

// ---- loading ---------------------------------------------------------------------------------

void CRecipientWelfareExchangeDetail::showLoading(float seconds) {
  m_bAwaitingAnswer = true;
  // An earlier timeout is removed first, so the full time counts from this call.
  DetailScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareExchangeDetail::onLoadingTimeout), this);
  DetailScheduler()->scheduleSelector(schedule_selector(CRecipientWelfareExchangeDetail::onLoadingTimeout), this,
                                      seconds, false);
  if (cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr)
    LoadingSprite::getInstance()->startOnWidget(root, 0);
}

// Undoes showLoading for both an answer and a timeout. Dropping the timer matters, as an old one
// could otherwise end the wait of the next request early.
void CRecipientWelfareExchangeDetail::hideLoading() {
  m_bAwaitingAnswer = false;
  DetailScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareExchangeDetail::onLoadingTimeout), this);
  LoadingSprite::getInstance()->stopOnWidget();
}

// Without this, a lost answer would leave the exchange button blocked until the popup is opened
// again or the recipient exits.
void CRecipientWelfareExchangeDetail::onLoadingTimeout(float) { hideLoading(); }

// ---- the other buttons -----------------------------------------------------------------------

void CRecipientWelfareExchangeDetail::onTouchBtnGet(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  releaseView();
  // An id of -1 is treated as no goods, and the method ends with the popup closed.
  if (m_nExchangeID == -1) return;
  const ExchangeItem goods = ExchangeStore()->getExchangeItemByID(static_cast<uint32_t>(m_nExchangeID));
  if (goods.exSrcID == welfareexchange::kFukaItemID) {
    cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
    LMFramework::LMEventParamBase param;
    // Hands over the widget found by name in the body, or null when there is no body or no such
    // widget.
    param.pParam = body ? FindNamedWidget(body, "Pnl_MethodToGetFuka_Welfare") : nullptr;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_TO_GET_FUKA, &param);
    NLogic::IClientStatistic* stats = nullptr;
    if (fetchLogicBehavior(&stats)) stats->oWrenClientStatistic(welfareexchange::kStatWelfare, kStatGetFuka);
    return;
  }
  const std::string command = GetWayCommand(goods.exSrcID);
  ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler;
  if (command.empty() || !commands) return;
  // The command is first passed with 0. Only a result of 0 hides the welfare centre and passes the
  // same command again with 1; any other result leaves the centre open.
  if (commands->go(command, 0) == 0) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_REQUEST_HIDE_WELARE_MAIN, nullptr);
    commands->go(command, 1);
  }
}

void CRecipientWelfareExchangeDetail::onTouchBtnClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Closing does not touch the waiting flag or its timer, so the answer to a request already sent
  // is still handled.
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) releaseView();
}

}  // namespace NDisplay

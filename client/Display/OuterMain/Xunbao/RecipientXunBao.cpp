// The treasure hunt's recipient: status, purchases, the diamond check, the time-out and the
// treasure tab's panel.
#include "Display/OuterMain/Xunbao/RecipientXunBao.h"

#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ShopData.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/OuterMain/Xunbao/XunbaoAnimationView.h"
#include "Display/OuterMain/Xunbao/XunbaoMainView.h"
#include "Display/OuterMain/Xunbao/XunbaoTujianView.h"
#include "Display/OuterMain/Xunbao/XunbaoWidgets.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorAvatarLevelUp.h"
#include "GameLogic/Logic/BehaviorXunBao.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/Protocol/TreasureHuntPrice.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/Layout.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using xunbaoui::XunbaoFind;
using xunbaoui::XunbaoSetText;
using xunbaoui::XunbaoShow;

namespace {

// Runs the treasure tab between the server's replies and three views. A status reply is stored and
// redrawn; a purchase goes from the diamond check to the time-out to the request, and its reply
// ends the time-out, marks won avatars as owned and starts the animation. The shop's tab events
// build the panel or take it down, and m_pPanel is the state they share: showTreasurePanel fills
// it, clearTreasurePanel empties it. The time-out runs in the director's scheduler with the
// recipient as its target, so closing the tab has to unschedule it.
cocos2d::CCScheduler* XunbaoRecipientScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// The tips dialogs' control names.
void XunbaoNameTipsControls(cocos2d::ui::LMTipsDialog* dialog) {
  // Both the shortage dialog and the plain tip come through here right after they are created,
  // ahead of their text and buttons.
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
}

}  // namespace

// The views live from here to the destructor, so the tab's methods call them without a null test.
// They get their provider only in init.
CRecipientXunBao::CRecipientXunBao() : LMFramework::LMEventHandler(true) {
  m_pMainView = new XunbaoMainView();
  m_pTujianView = new XunbaoTujianView();
  m_pAnimationView = new XunbaoAnimationView();
}

CRecipientXunBao::~CRecipientXunBao() {
  cocos2d::CCScheduler* scheduler = XunbaoRecipientScheduler();
  scheduler->unscheduleAllForTarget(this);
  // The main view is a scheduler target of its own, which unscheduling this object does not reach.
  if (m_pMainView) scheduler->unscheduleAllForTarget(m_pMainView);
  CC_SAFE_RELEASE_NULL(m_pMainView);
  CC_SAFE_RELEASE_NULL(m_pTujianView);
  CC_SAFE_RELEASE_NULL(m_pAnimationView);
}

void CRecipientXunBao::init(NDisplay::IProvider* pProvider) {
  CRecipient::init(pProvider);
  // No panel exists yet, hence the null; showTreasurePanel calls the same three inits again with
  // the real one.
  m_pMainView->init(this, pProvider, nullptr);
  m_pTujianView->init(this, pProvider, nullptr);
  m_pAnimationView->init(this, pProvider, nullptr);
}

void CRecipientXunBao::onEnter() {
  CRecipient::onEnter();
  // Asked for on entry and not when the tab opens, so the page may already be stored by then; a
  // later reply redraws the panel.
  requestStatus();
}

void CRecipientXunBao::onExit() {
  // Only the main view's timers go here, as clearTreasurePanel drops this object's own. It also
  // closes the animation once more, which by then has no layout left and merely forgets its panel.
  XunbaoRecipientScheduler()->unscheduleAllForTarget(m_pMainView);
  m_pAnimationView->hide();
  m_pTujianView->hide();
  clearTreasurePanel();
  CRecipient::onExit();
}

void CRecipientXunBao::registerEvents() {
  subscribeEvent(LM_EV_UTE_SHOP_HIDE_TAB, this, &CRecipientXunBao::onHideShopTab);
  subscribeEvent(LM_EV_UTE_SHOP_SHOW_TAB, this, &CRecipientXunBao::onShowShopTab);
  subscribeEvent(LM_EV_LTU_RSP_XUNBAO_STATUS, this, &CRecipientXunBao::onXunBaoStatusRsp);
  subscribeEvent(LM_EV_LTU_RSP_XUNBAO_BUY, this, &CRecipientXunBao::onXunBaoBuyRsp);
  subscribeEvent(LM_EV_UI_SHARE_CONTINUE, this, &CRecipientXunBao::onShareContinue);
}

void CRecipientXunBao::requestStatus() {
  NLogic::CBehaviorXunBao* xunbao = nullptr;
  if (fetchLogicBehavior(&xunbao)) xunbao->queryXunBaoStatus();
}

// ---- prices ----------------------------------------------------------------------------------

bool CRecipientXunBao::isDiscountActive(int nDiscount, int nBeginTime, int nEndTime) {
  // Both ends are exclusive: with a begin of 1000 and an end of 2000, the seconds 1001 to 1999 are
  // discounted, 1000 and 2000 are not. An end of 0 means no end. A rate of 10000 is the full price
  // and counts as no discount, while 0 is accepted as one.
  const int64_t now = DateTime::nowSeconds();
  const int64_t begin = nBeginTime;
  const int64_t end = nEndTime;
  // A negative rate would make a negative price: never applied, as the price rule has it.
  return nDiscount >= 0 && nDiscount < kFullDiscount && now > begin && (end == 0 || now < end);
}

int CRecipientXunBao::calcDiscountPrice(int nValue, int nDiscount, int nBeginTime, int nEndTime) {
  if (!isDiscountActive(nDiscount, nBeginTime, nEndTime)) return nValue;
  // The cast to 16 bits loses nothing, because the test above has limited the rate to 0 to 9999.
  // The clock is read a second time here, after the reading made for the test.
  return Protocol::DiscountedTreasurePrice(nValue, static_cast<int16_t>(nDiscount), nBeginTime, nEndTime,
                                           DateTime::nowSeconds());
}

int CRecipientXunBao::getXunBaoPrice(int iBuyGiftType) {
  int price = 0;
  // Prices come from the last stored status page, so between two replies only the clock can change
  // the result, when a discount begins or ends.
  const TXunBaoStatusInfo& info = m_xunBaoInfo;
  switch (iBuyGiftType) {
    case kGiftNormal:
      price = calcDiscountPrice(info.iNormalGiftBuyValue, info.nNormalGiftBuyDiscount,
                                info.iNormalGiftDiscountBeginTime, info.iNormalGiftDiscountEndTime);
      break;
    case kGiftHigh:
      price = calcDiscountPrice(info.iHighGiftBuyValue, info.nHighGiftBuyDiscount, info.iHighGiftDiscountBeginTime,
                                info.iHighGiftDiscountEndTime);
      break;
    case kGiftTop:
      price = calcDiscountPrice(info.iTopGiftBuyValue, info.nTopGiftBuyDiscount, info.iTopGiftDiscountBeginTime,
                                info.iTopGiftDiscountEndTime);
      break;
    // Free and single openings stay at 0. An unknown type ends at 0 as well, but leaves an error
    // in the log.
    case kGiftFree:
    case kGiftSingle: break;
    default: LM_LOG(NOVA::LOG_ERROR, "NOVA", "CRecipientXunBao::getXunBaoPrice iBuyGiftType = %d", iBuyGiftType); break;
  }
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientXunBao::getXunBaoPrice iBuyGiftType = %d,ret = %d", iBuyGiftType, price);
  return price;
}

void CRecipientXunBao::updatePriceView(cocos2d::ui::Widget* pButton, int nValue, int nDiscount, int nBeginTime,
                                       int nEndTime) {
  if (!pButton) return;
  int shown = nValue;
  if (isDiscountActive(nDiscount, nBeginTime, nEndTime)) {
    cocos2d::ui::Widget* badge = XunbaoFind(pButton, "Img_zhekou_shop");
    XunbaoShow(badge, "Img_zhekou_shop", true);
    cocos2d::ui::Widget* rate = XunbaoFind(badge, "Label_zhekou");
    XunbaoShow(rate, "Label_zhekou", true);
    cocos2d::ui::Widget* origin = XunbaoFind(XunbaoFind(pButton, "Panel_originPrice_shop"), "Label_OriginPrice");
    XunbaoShow(origin, "Label_OriginPrice", true);
    // Integer division keeps the whole thousands only: a rate of 8000 shows 8, and so does 8500.
    XunbaoSetText(badge, "Label_zhekou", StringUtil::intToString(nDiscount / 1000));
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(origin)) label->setText(StringUtil::intToString(nValue));
    shown = calcDiscountPrice(nValue, nDiscount, nBeginTime, nEndTime);
  } else {
    xunbaoui::XunbaoShowByName(pButton, "Img_zhekou_shop", false);
    xunbaoui::XunbaoShowByName(pButton, "Panel_originPrice_shop", false);
  }
  XunbaoSetText(pButton, "Label_price", StringUtil::intToString(shown));
  // The number itself is stored in the pointer, not an address: a reader has to cast it back to an
  // integer and must not follow or free it.
  pButton->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(shown)));
}

// ---- purchases -------------------------------------------------------------------------------

void CRecipientXunBao::buyGift(int iBuyGiftType, int iPrice) {
  int buyType = 0;
  // A free opening goes out with the normal gift's buy type. A single opening or an unknown gift
  // type keeps buy type 0.
  if (iBuyGiftType == kGiftNormal || iBuyGiftType == kGiftFree)
    buyType = m_xunBaoInfo.iNormalGiftBuyType;
  else if (iBuyGiftType == kGiftHigh)
    buyType = m_xunBaoInfo.iHighGiftBuyType;
  else if (iBuyGiftType == kGiftTop)
    buyType = m_xunBaoInfo.iTopGiftBuyType;
  buyReq(iBuyGiftType, buyType, iPrice);
}

void CRecipientXunBao::buyReq(int iBuyGiftType, int iBuyType, int iBuyValue) {
  // First of all steps, so that a short balance leaves no time-out and no loading indicator
  // behind, only the shortage dialog.
  if (!checkDiamon(iBuyValue)) return;
  // Started before the behaviour is looked up: should there be none, nothing is sent, and the
  // time-out still takes the indicator down after ten seconds.
  startBuyTimeout(kBuyTimeoutSeconds);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "#xunbao CRecipientXunBao::buyReq iBuyGiftType = %d,iBuyType = %d,iBuyValue = %d",
         iBuyGiftType, iBuyType, iBuyValue);
  m_nLastPrice = iBuyValue;
  NLogic::CBehaviorXunBao* xunbao = nullptr;
  if (fetchLogicBehavior(&xunbao)) xunbao->requestXunBaoBuy(iBuyGiftType, iBuyType, iBuyValue);
}

void CRecipientXunBao::buyAgain() {
  switch (m_lastBuyInfo.iBuyGiftType) {
    case kGiftNormal:
    case kGiftFree:
      // While the count-down runs the opening is paid for; at zero or below the free one is asked
      // for at price 0. Whether the last opening was paid or free makes no difference.
      if (m_pMainView->m_timeLeft > 0)
        buyGift(kGiftNormal, getXunBaoPrice(kGiftNormal));
      else
        buyGift(kGiftFree, 0);
      break;
    case kGiftHigh:
    case kGiftTop: buyGift(m_lastBuyInfo.iBuyGiftType, getXunBaoPrice(m_lastBuyInfo.iBuyGiftType)); break;
    // A single opening has no repeat, nor does a last purchase that was never filled in with a
    // known type.
    default: break;
  }
}

bool CRecipientXunBao::checkDiamon(int iPrice) {
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // Without player data the balance counts as 0, so only a price of 0 or less passes.
  const int64_t diamonds = self ? self->m_n64Diamond : 0;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientXunBao::checkDiamon price = %d , m_n64Diamond = %d", iPrice,
         static_cast<int>(diamonds));
  // Compared in 64 bits, since the balance can be larger than an int; the log line above narrows
  // it for display only. A balance equal to the price is enough.
  if (diamonds >= static_cast<int64_t>(iPrice)) return true;
  const std::string text = LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kStrNoDiamond);
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = dialogs ? dialogs->createTipsDialog(root, 1, kTipsLayout) : nullptr;
  if (dialog) {
    XunbaoNameTipsControls(dialog);
    dialog->setTipsText(text, false);
    // The shortage travels with the dialog: a price of 500 against 120 diamonds stores 380. It is
    // above zero here because the comparison above failed. onDiamondTipsClick passes it on to the
    // shop's diamond page.
    dialog->setUserDataInt(static_cast<unsigned int>(static_cast<uint64_t>(static_cast<int64_t>(iPrice) - diamonds)));
    dialog->setDialogId(kDiamondDialogId);
    dialog->setButtonCallbacks(this, dialogcallback(CRecipientXunBao::onDiamondTipsClick), nullptr);
    dialog->show();
  }
  // Reached with or without a dialog, so the purchase stops even when none could be made.
  return false;
}

void CRecipientXunBao::onDiamondTipsClick(int nDialogId, cocos2d::ui::LMDialogBase* pDialog) {
  // The id keeps a click from some other dialog from being read as a shortage.
  if (nDialogId != kDiamondDialogId || !pDialog) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = static_cast<int>(pDialog->getUserDataInt());
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_DIAMOND, &param);
}

void CRecipientXunBao::startBuyTimeout(float seconds) {
  cocos2d::CCScheduler* scheduler = XunbaoRecipientScheduler();
  // An earlier timer goes first, so the new purchase counts its seconds from zero instead of
  // inheriting what is left of the old wait.
  scheduler->unscheduleSelector(schedule_selector(CRecipientXunBao::onBuyTimeout), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientXunBao::onBuyTimeout), this, seconds, false);
  m_pMainView->showLoading(true);
}

void CRecipientXunBao::stopBuyTimeout() {
  XunbaoRecipientScheduler()->unscheduleSelector(schedule_selector(CRecipientXunBao::onBuyTimeout), this);
  m_pMainView->showLoading(false);
}

void CRecipientXunBao::onBuyTimeout(float) {
  // A scheduled selector repeats, so without this the text would come back every ten seconds. Only
  // the waiting ends here, not the purchase: a reply that arrives later is still handled by
  // onXunBaoBuyRsp.
  XunbaoRecipientScheduler()->unscheduleSelector(schedule_selector(CRecipientXunBao::onBuyTimeout), this);
  m_pMainView->showLoading(false);
  showTipsText(kTimeoutText);
}

void CRecipientXunBao::showTipsText(const std::string& text) {
  cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  // With no widget to hang the dialog on, the text is dropped without a trace.
  if (!root) return;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = dialogs ? dialogs->createTipsDialog(root, 0, nullptr) : nullptr;
  if (!dialog) return;
  XunbaoNameTipsControls(dialog);
  dialog->setTipsText(text, false);
  dialog->show();
}

// ---- red dot ---------------------------------------------------------------------------------

void CRecipientXunBao::setRedDot(bool on) {
  CRemindWareData* reminders = CRemindWareData::getInstance();
  // A reminder not registered under this key is left alone; the event below, which asks for the
  // red dots to be checked again, goes out in either case.
  if (reminders->m_mapNameToIndex.count(kRedDotKey) != 0) {
    TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(kRedDotKey));
    if (item) {
      item->bOperateShow = on;
      reminders->indexOf(item);
    }
  }
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT, nullptr);
}

void CRecipientXunBao::setFreeRedDot() { setRedDot(true); }

void CRecipientXunBao::clearFreeRedDot() { setRedDot(false); }

// ---- the tab ---------------------------------------------------------------------------------

int CRecipientXunBao::onHideShopTab(int, LMFramework::LMEventParam* pParam) {
  // The cast gives null for a null parameter as well as for one of another type, so both are
  // ignored.
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && param->nParam1 == kShopTab) clearTreasurePanel();
  return 0;
}

int CRecipientXunBao::onShowShopTab(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param && param->nParam1 == kShopTab) showTreasurePanel();
  return 0;
}

void CRecipientXunBao::showTreasurePanel() {
  // Three ways lead to a panel: the one kept from before, one already standing in the container
  // under its name, or a new one from the layout file. The container owns it, which is why the
  // pointer has to be emptied when the panel is removed.
  if (!m_pPanel) {
    cocos2d::ui::Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
    auto* container = dynamic_cast<cocos2d::ui::Layout*>(XunbaoFind(root, kContainer));
    if (!container) return;
    m_pPanel = dynamic_cast<cocos2d::ui::Layout*>(XunbaoFind(container, kPanel));
    if (!m_pPanel) {
      CWidgetCache* cache = CWidgetCache::getInstance();
      m_pPanel = dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(kLayout) : nullptr);
      // A missing layout, or one whose root is no Layout, leaves the pointer null, so the next
      // showing tries again.
      if (!m_pPanel) return;
      container->addChild(m_pPanel);
    }
  }
  // Repeated at every showing, because closing makes the animation view forget its panel. The
  // refresh draws the tab at once instead of waiting for the next status reply.
  m_pMainView->init(this, m_pProvider, m_pPanel);
  m_pMainView->refreshView(m_pPanel);
  m_pTujianView->init(this, m_pProvider, m_pPanel);
  m_pAnimationView->init(this, m_pProvider, m_pPanel);
}

void CRecipientXunBao::clearTreasurePanel() {
  // The views are emptied while the panel and its children still exist.
  m_pMainView->clearWidgets();
  m_pTujianView->close();
  m_pAnimationView->close();
  if (m_pPanel) {
    m_pPanel->removeFromParentAndCleanup(true);
    // The null makes the next showTreasurePanel search or build again instead of using a removed
    // widget.
    m_pPanel = nullptr;
  }
  cocos2d::CCScheduler* scheduler = XunbaoRecipientScheduler();
  // A purchase still waiting loses its time-out here, and with it the only thing that would
  // take its loading indicator down: it goes now, or it stays over the lobby for good.
  if (scheduler->isScheduled(schedule_selector(CRecipientXunBao::onBuyTimeout), this)) m_pMainView->showLoading(false);
  // Has to follow the test above, which would find no time-out any more once this has run.
  scheduler->unscheduleAllForTarget(this);
  // Frames before textures: a cached frame holds its texture, which would still count as used if
  // the order were turned round.
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
  cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

// ---- replies ---------------------------------------------------------------------------------

int CRecipientXunBao::onXunBaoStatusRsp(int, LMFramework::LMEventParam* pParam) {
  auto* page = dynamic_cast<LMFramework::LMEventParamXunBaoPage*>(pParam);
  if (!page) return 0;
  m_xunBaoInfo = page->data;
  // The panel is null while the tab is closed, so refreshView must accept that. The page is stored
  // either way for the next opening.
  m_pMainView->refreshView(m_pPanel);
  m_pMainView->setTimeLeft(m_xunBaoInfo.iSecondsToTakeNormalGiftForFree);
  return 0;
}

void CRecipientXunBao::unlockAvatar(int nItemID, int nOrder) {
  // A reference into the shop's own store, so the writes below change the good for everyone who
  // reads it there.
  GoodData& good = ShopDataManager::getInstancePtr()->getDataByID(static_cast<uint32_t>(nItemID), 1);
  // The store's stand-in for an absent good is shared by every caller: never written.
  if (good.m_nGoodID != static_cast<uint32_t>(nItemID)) return;
  // The avatar is entered as owned at level 1 right away, ahead of the answers to refreshPlayer's
  // queries.
  good.m_nSeqNo = nOrder;
  good.m_bHasBuy = true;
  good.m_nCurrentLevel = 1;
  good.m_nExperience = 0;
  NLogic::CBehaviorAvatarLevelUp* levelUp = nullptr;
  // getSkillList is static and the fetched behaviour only decides whether it is called; without
  // one the list is empty.
  const std::vector<int32_t> skills = fetchLogicBehavior(&levelUp) ? NLogic::CBehaviorAvatarLevelUp::getSkillList(
                                                                         static_cast<int32_t>(good.m_nGoodID), 1)
                                                                   : std::vector<int32_t>();
  const std::map<std::string, stAvatarLevelConfig>& levels = getConfigMap();
  // The key is the good's id with the level behind it: good 3001 is looked up as 3001_1.
  const auto row = levels.find(std::to_string(good.m_nGoodID) + "_1");
  if (row != levels.end()) {
    good.m_arrSkillID[0] = row->second.nSkillID1;
    good.m_arrSkillID[1] = row->second.nSkillID2;
    good.m_arrSkillID[2] = row->second.nSkillID3;
    // The ids come from the configuration row, the count from the skill list, so the two have
    // separate sources and without the behaviour the count is 0.
    good.m_nSkillIDCount = static_cast<int32_t>(skills.size());
  } else {
    good.m_nSkillIDCount = 0;
    good.m_arrSkillID[0] = good.m_arrSkillID[1] = good.m_arrSkillID[2] = 0;
  }
}

void CRecipientXunBao::refreshPlayer() {
  NLogic::IPlayerInfoEvents* playerInfo = nullptr;
  if (fetchLogicBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kBuyQueryFlag);
  NLogic::IItemQuery* items = nullptr;
  if (fetchLogicBehavior(&items)) items->reqQueryItems();
}

int CRecipientXunBao::onXunBaoBuyRsp(int, LMFramework::LMEventParam* pParam) {
  auto* buy = dynamic_cast<LMFramework::LMEventParamXunBaoBuy*>(pParam);
  if (!buy) return 0;
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // A reply counts only while the shop is on and stands on the treasure tab. Otherwise it is
  // dropped before the time-out, the last purchase or any good is touched.
  if (!shop->getShopSwitch() || shop->getShopState() != kShopTab) return 0;
  // Any accepted reply ends the wait, a refusal as much as a success, so this comes before the
  // result is read.
  stopBuyTimeout();
  m_lastBuyInfo = buy->data;
  m_pMainView->setTimeLeft(m_lastBuyInfo.iSecondsToTakeNormalGiftForFree);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientXunBao::onXunBaoBuyRsp iRet = %d", m_lastBuyInfo.iRet);
  if (m_lastBuyInfo.iRet != 0) {
    // The length the server gave, within the text's room.
    int length = m_lastBuyInfo.nRetDescStrLen;
    if (length < 0) length = 0;
    if (length > TXunBaoBuyInfo::kMaxDescLen) length = TXunBaoBuyInfo::kMaxDescLen;
    // Built from a pointer and a length, so the server's text needs no terminator; a length of 0
    // gives an empty tip.
    showTipsText(std::string(m_lastBuyInfo.szRetDescStr, static_cast<size_t>(length)));
    LM_LOG(NOVA::LOG_EVENT, "GAME", "CRecipientXunBao::onXunBaoBuyRsp iRet = %d", m_lastBuyInfo.iRet);
  } else {
    // Never beyond the reply's arrays, whatever count it claims.
    int count = m_lastBuyInfo.iItemNum;
    // Only the upper end needs a limit, as a negative count simply skips the loop.
    if (count > TXunBaoBuyInfo::kMaxItems) count = TXunBaoBuyInfo::kMaxItems;
    LMAvatarBaseData* avatars = LMAvatarBaseData::GetInstancePtr();
    for (int i = 0; i < count; ++i) {
      // Avatars alone are written into the shop's data here; other items are left to the item
      // query in refreshPlayer.
      if (avatars->IsEffectiveAvatar(m_lastBuyInfo.ItemIndex[i]))
        unlockAvatar(m_lastBuyInfo.ItemIndex[i], m_lastBuyInfo.ItemOrder[i]);
      LM_LOG(NOVA::LOG_EVENT, "GAME",
             "CRecipientXunBao::onXunBaoBuyRsp itemID:%d, itemCount:%d, Level:%d, Order:%d,Color:%d",
             m_lastBuyInfo.ItemIndex[i], m_lastBuyInfo.ItemCount[i], m_lastBuyInfo.ItemLevel[i],
             m_lastBuyInfo.ItemOrder[i], m_lastBuyInfo.ItemColor[i]);
    }
    // Started after the loop, so the avatars are already marked as owned when the rewards appear.
    // The view works on its own copy of the reply.
    if (m_pAnimationView) m_pAnimationView->playBuyResult(m_lastBuyInfo);
  }
  // Runs after a refusal too, bringing the player's information and items up to date whatever the
  // outcome.
  refreshPlayer();
  return 0;
}

int CRecipientXunBao::onShareContinue(int, LMFramework::LMEventParam*) {
  // The way back from a shared avatar: the fifteen-item reveal, paused on it, goes on from here.
  m_pAnimationView->onShareContinue();
  return 0;
}

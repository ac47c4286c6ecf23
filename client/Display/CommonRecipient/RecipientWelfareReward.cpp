// The prize notice of the welfare centre's treasure draws.
#include "Display/CommonRecipient/RecipientWelfareReward.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/ExchangeInfoRequest.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// Shows one prize at a time from m_award and drives its claim. A pending notice goes through the
// popup queue, whose turn calls onShow, while a given notice builds and presents at once. Closing
// or claiming takes the panel away but keeps m_award, because the later steps still read it. A
// claim runs from the contact form to onEnsurePersonalInfo, the award request and onRspAwardStuff,
// with a loading animation and a ten-second timer covering the wait. m_bShowNext decides whether
// the end of a notice asks for the next one.
constexpr const char* kWelfareRewardEffectFolder = "image/CCB/CCBEffect/";
// Tried only when the effect folder gives no sprite with a CCB node.
constexpr const char* kWelfareRewardFallbackFolder = "image/CCB/main_ccb/";
// "第" and "期夺宝奖品——" in the GBK code page.
constexpr const char* kWelfareRewardIssueGbk = "\xB5\xDA";
constexpr const char* kWelfareRewardPrizeGbk = "\xC6\xDA\xB6\xE1\xB1\xA6\xBD\xB1\xC6\xB7\xA1\xAA\xA1\xAA";

cocos2d::CCScheduler* WelfareRewardScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Gives an empty string while the outer-game data is not there, so callers need no null check.
std::string WelfareRewardString(int nId) {
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  return outer ? outer->getStringByID(static_cast<uint32_t>(nId)) : std::string();
}

CWelfareDuobaoAward* WelfareRewardAwards() { return LMDataManager::GetInstancePtr()->getWelfareDuobaoAward(); }

}  // namespace

CRecipientWelfareReward::CRecipientWelfareReward() { m_award = LMRewardItemInfo(); }

// After onExit the panel pointer is already null and only the timers are left to drop. If a panel
// is still held, it goes without the hide notice that release() would send.
CRecipientWelfareReward::~CRecipientWelfareReward() {
  WelfareRewardScheduler()->unscheduleAllForTarget(this);
  if (m_pPanel) {
    removeFullScreenWidget(m_pPanel);
    m_pPanel->removeFromParent();
  }
}

void CRecipientWelfareReward::registerEvents() {
  subscribeEvent(LM_EV_LTU_WELFARE_REWARD_EFFECT, this, &CRecipientWelfareReward::onShowPendingNotice);
  subscribeEvent(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD, this, &CRecipientWelfareReward::onEnsurePersonalInfo);
  subscribeEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_AWARD, this, &CRecipientWelfareReward::onRspAwardStuff);
  subscribeEvent(LM_EV_UTU_WELFARE_CLOSE_ENSURE_AWARD, this, &CRecipientWelfareReward::onCloseEnsurePnl);
  subscribeEvent(LM_EV_LTU_WELFARE_REWARD_EFFECT_EX, this, &CRecipientWelfareReward::onShowGivenNotice);
}

// stopWaiting drops only the wait timer, so the two tip delays need unscheduleAllForTarget;
// otherwise they could still fire after the exit and touch the queue.
void CRecipientWelfareReward::onExit() {
  WelfareRewardScheduler()->unscheduleAllForTarget(this);
  release();
  LMPopupPanelNormal::hidePanel();
  stopWaiting();
  CRecipient::onExit();
}

bool CRecipientWelfareReward::isShown() const { return m_pPanel && m_pPanel->isVisible(); }

// ---- showing

void CRecipientWelfareReward::build() {
  // The old panel has to go first, since m_pPanel is overwritten below. A panel that came from the
  // scene is taken out of it here, so a later build no longer finds it there and loads the layout
  // file instead.
  release();
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  m_pPanel = root ? dynamic_cast<cocos2d::ui::Layout*>(root->getChildByName(kScenePanel)) : nullptr;
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  if (!m_pPanel && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    const std::string file = std::string(kLayoutFolder) + kLayoutFile;
    m_pPanel = dynamic_cast<cocos2d::ui::Layout*>(cache ? cache->createWidgetFromJsonFile(file.c_str()) : nullptr);
    if (m_pPanel) {
      m_pPanel->setZOrder(1);
      body->addChild(m_pPanel);
    }
  }
  if (!m_pPanel) return;
  addFullScreenWidget(m_pPanel);
  // Hidden until present() shows it; present() takes the hidden state as the sign that the show
  // notice is still due.
  m_pPanel->setVisible(false);
  for (const char* name : {"Btn_IKnow", "Btn_Close", "Btn_IKnow_Center"})
    BindTouch(this, FindNamedWidget(m_pPanel, name), toucheventselector(CRecipientWelfareReward::onTouchClose));
  // The panel itself closes too, so a touch that lands beside the buttons ends the notice.
  BindTouch(this, m_pPanel, toucheventselector(CRecipientWelfareReward::onTouchClose));
  BindTouch(this, FindNamedWidget(m_pPanel, "Btn_Award"), toucheventselector(CRecipientWelfareReward::onTouchAward));
}

// Award types 2 and 4 count as delivered and get the centre button with the description; other
// types get the pair of close and claim buttons. Type 2 thus shows Btn_IKnow_Center, type 1 shows
// Btn_IKnow and Btn_Award.
void CRecipientWelfareReward::fill() {
  Widget* reward = FindNamedWidget(m_pPanel, "Panel_Welfare_Reward");
  ShowWidget(reward, true, "Panel_Welfare_Reward");
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pPanel, "Img_icon")))
    icon->loadTexture(m_award.strText1.c_str());
  if (auto* name = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(reward, "Label_name"))) {
    const std::string issue =
        std::string(kWelfareRewardIssueGbk) + std::to_string(m_award.iPeriod) + kWelfareRewardPrizeGbk;
    // Only the fixed words and the number are converted from GBK. strText2 is appended as it
    // stands, so it must already be UTF-8. Period 12 puts "12" between the two constants, followed
    // by the prize name.
    name->setText(StringUtil::gbkToUtf8(issue) + m_award.strText2);
  }
  const bool delivered = isDelivered(m_award.nValue2);
  ShowWidget(FindNamedWidget(m_pPanel, "Btn_IKnow_Center"), delivered, "Btn_IKnow_Center");
  ShowWidget(FindNamedWidget(m_pPanel, "Btn_IKnow"), !delivered, "Btn_IKnow");
  ShowWidget(FindNamedWidget(m_pPanel, "Btn_Award"), !delivered, "Btn_Award");
  Widget* desc = FindNamedWidget(m_pPanel, "Lab_Desc");
  ShowWidget(desc, delivered, "Lab_Desc");
  if (delivered) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(desc)) label->setText(WelfareRewardString(kStrDelivered));
  }
}

void CRecipientWelfareReward::present() {
  // Runs before the panel check, so the award is marked as shown by its message id even when no
  // panel could be built.
  if (CWelfareDuobaoAward* awards = WelfareRewardAwards()) awards->setAwardShown(m_award.nMsgID);
  m_award.bShown = true;
  if (!m_pPanel) return;
  fill();
  // Sent only for a hidden panel, which pairs it with the hide notice that release() sends only
  // for a visible one.
  if (!m_pPanel->isVisible()) notifyShow(kModalLevel, getDialogName());
  showOnTop(m_pPanel);
  placeEffect("Panel_zhuan_BG", "gongxihuode_xiao_PC", kTagTurn, true);
  placeEffect("Panel_donghuajiedian", "guang04_common", kTagLight, false);
  if (m_pProvider) m_pProvider->playAnimation(m_pPanel, cocos2d::CCString::create("Panel_Tips"));
  onResize();
  PlayEffectSound(kSound);
}

// szName is both the file's base name and the animation to run: "guang04_common" loads
// guang04_common.ccbi and plays the animation of that name. A missing anchor or file just leaves
// the effect out.
void CRecipientWelfareReward::placeEffect(const char* szAnchor, const char* szName, int nTag, bool bLoop) {
  Widget* anchor = FindNamedWidget(m_pPanel, szAnchor);
  if (!anchor) return;
  // Clears earlier effects under this tag so they don't pile up. A node with the tag that is not a
  // CCB sprite ends the loop and stays, since removing it would take away something this method
  // did not place.
  while (cocos2d::CCNode* old = anchor->getNodeByTag(nTag)) {
    if (!dynamic_cast<CCSpriteCCB*>(old)) break;
    anchor->removeNodeByTag(nTag);
  }
  const std::string file = std::string(szName) + ".ccbi";
  CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi((kWelfareRewardEffectFolder + file).c_str());
  if (!sprite || !sprite->getCCBNode())
    sprite = CCSpriteCCB::createByCcbi((kWelfareRewardFallbackFolder + file).c_str());
  if (!sprite || !sprite->getCCBNode()) return;
  anchor->addNode(sprite, 0, nTag);
  sprite->runAnimation(szName, false, bLoop, true);
}

// Called when the queue grants the turn. The prize is the one onShowPendingNotice stored in
// m_award when it asked for that turn.
void CRecipientWelfareReward::onShow() {
  build();
  present();
}

// Can be called again without a panel: it then only stops the layout's actions. Visibility is read
// before the removal because the hide notice depends on it. m_award is left untouched for the
// callers that go on with it.
void CRecipientWelfareReward::release() {
  cocos2d::extension::ActionManager::shareManager()->stopActionsByFile(kLayoutFile);
  if (!m_pPanel) return;
  if (m_pPanel->isVisible()) notifyHide(kModalLevel, getDialogName());
  removeFullScreenWidget(m_pPanel);
  m_pPanel->removeFromParent();
  m_pPanel = nullptr;
}

// Looks the award up by the number in nParam1 and only queues the dialog. An iDuobao of -1 means
// there is no award to show, and a notice already on screen makes the event a no-op.
int CRecipientWelfareReward::onShowPendingNotice(int, LMFramework::LMEventParam* pParam) {
  if (isShown()) return 0;
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  CWelfareDuobaoAward* awards = WelfareRewardAwards();
  m_award = LMRewardItemInfo();
  if (param && awards) m_award = awards->getAward(param->nParam1);
  if (m_award.iDuobao == -1) return 0;
  // This notice belongs to the chain, so its end asks for the following one.
  m_bShowNext = true;
  LMPopupPanelNormal::requestShow();
  return 0;
}

// The event carries the award itself, which is copied, so the sender's object is not needed
// afterwards. It bypasses the queue and stands alone: closing it asks for no further notice.
int CRecipientWelfareReward::onShowGivenNotice(int, LMFramework::LMEventParam* pParam) {
  if (isShown()) return 0;
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  m_award = LMRewardItemInfo();
  if (param && param->pParam) m_award = *static_cast<const LMRewardItemInfo*>(param->pParam);
  if (m_award.iDuobao == -1) return 0;
  m_bShowNext = false;
  build();
  present();
  return 0;
}

// ---- closing and claiming

void CRecipientWelfareReward::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LMPopupPanelNormal::hidePanel();
  release();
  // The panel is gone by now, but m_award still describes the prize that was shown. An unclaimed
  // prize keeps its mail.
  if (isDelivered(m_award.nValue2)) deleteDeliveredMail();
  if (m_bShowNext) askNextNotice();
}

void CRecipientWelfareReward::deleteDeliveredMail() {
  CWelfareDuobaoAward* awards = WelfareRewardAwards();
  // The mail is found by draw and period; an id of 0 or less means there is nothing to delete.
  const int32_t mailId = awards ? awards->getAwardMsgId(m_award.iDuobao, m_award.iPeriod) : 0;
  NLogic::CBehaviorMailSystem* mail = nullptr;
  if (mailId > 0 && fetchLogicBehavior(&mail)) mail->ReqDelMail(mailId);
}

void CRecipientWelfareReward::askNextNotice() {
  NLogic::CBehaviorMailSystem* mail = nullptr;
  if (fetchLogicBehavior(&mail)) mail->notifyWelfareAwardEffect();
}

// Ends the notice and continues the chain. The wait's time-out, a failed claim and a closed form
// call hidePanel alone, so the chain stops there.
void CRecipientWelfareReward::hideAndGoOn() {
  LMPopupPanelNormal::hidePanel();
  if (m_bShowNext) askNextNotice();
}

// The panel makes way for the contact form, but on the claiming path the popup is not hidden in
// the queue yet. That happens after the answer's tip, at the wait's time-out or when the form is
// closed.
void CRecipientWelfareReward::onTouchAward(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  release();
  // Only types 1 and 3 can be claimed. With type 2, or a negative iDuobao, the form is skipped and
  // the chain moves on.
  if (m_award.iDuobao < 0 || isDelivered(m_award.nValue2) || (m_award.nValue2 != 1 && m_award.nValue2 != 3)) {
    hideAndGoOn();
    return;
  }
  ExchangeInfoRequest request;
  request.bForExchange = true;
  request.nExType = m_award.nValue2;
  request.strItemName = m_award.strText3;
  // This address is what onEnsurePersonalInfo compares with, to tell its own confirmation from one
  // meant for another requester.
  request.pRequester = this;
  LMFramework::LMEventParamBase param;
  // request lives on this stack frame, so the pointer is valid only until the method returns; a
  // receiver must not keep it.
  param.pParam = &request;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, &param);
}

int CRecipientWelfareReward::onEnsurePersonalInfo(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // One claim at a time: the form's confirmation given again while the first waits would claim
  // the prize twice, and the second answer would end the chain of pending notices.
  if (!param || param->pParam != this || m_bWaitingAnswer) return 0;
  // The wait starts before the request goes out, so that an answer arriving during the call would
  // find the flag and timer set and clear them.
  startWaiting();
  reqAward(param->strParam1);
  return 0;
}

// Type 1 sends the form's text with the claim, type 3 sends empty strings. If the logic behavior
// can't be fetched nothing is sent, and the wait ends through its timer.
void CRecipientWelfareReward::reqAward(const std::string& text) {
  NLogic::CBehaviorWelfareDuobao* draws = nullptr;
  if (!fetchLogicBehavior(&draws)) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, awardType = %d", "NDisplay::CRecipientWelfareReward::doReqAwardStuff",
         m_award.nValue2);
  const uint32_t period = static_cast<uint32_t>(m_award.iPeriod);
  const uint32_t extra = static_cast<uint32_t>(m_award.nValue1);
  if (m_award.nValue2 == 1)
    draws->reqDuobaoAward(m_award.iDuobao, period, extra, text, std::string());
  else if (m_award.nValue2 == 3)
    draws->reqDuobaoAward(m_award.iDuobao, period, extra, std::string(), std::string());
}

void CRecipientWelfareReward::startWaiting() {
  m_bWaitingAnswer = true;
  cocos2d::CCScheduler* scheduler = WelfareRewardScheduler();
  // Removing the timer first restarts the full ten seconds instead of going on with an older
  // count.
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfareReward::onWaitTimeout), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientWelfareReward::onWaitTimeout), this, kWaitSeconds, false);
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  if (LoadingSprite* loading = LoadingSprite::getInstance(); loading && root) loading->startOnWidget(root, 0);
}

// Shared by the answer, the time-out and the exit; calling it with no wait running does no harm.
// Clearing the flag lets a new confirmation through.
void CRecipientWelfareReward::stopWaiting() {
  m_bWaitingAnswer = false;
  WelfareRewardScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareReward::onWaitTimeout), this);
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
}

void CRecipientWelfareReward::onWaitTimeout(float) {
  stopWaiting();
  LMPopupPanelNormal::hidePanel();
}

int CRecipientWelfareReward::onRspAwardStuff(int, LMFramework::LMEventParam* pParam) {
  // Comes before the parameter check, so even an answer without a usable parameter ends the
  // loading animation.
  stopWaiting();
  cocos2d::CCScheduler* scheduler = WelfareRewardScheduler();
  // A delay left from an earlier answer must not act on this one; only the latest answer schedules
  // a follow-up.
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfareReward::onSuccessTimeout), this);
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfareReward::onFailureTimeout), this);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s m_nResultID = %d", "NDisplay::CRecipientWelfareReward::onRspAwardStuff",
         param->m_nResultID);
  if (param->m_nResultID == 0) {
    showTips(kSuccessTips, param->strParam1.empty() ? WelfareRewardString(kStrClaimed) : param->strParam1);
    // The form is told to hide only after success; a failed claim sends it no such event.
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_HIDE_EXCHANGE_PERSONAL_INFO, nullptr);
    scheduler->scheduleSelector(schedule_selector(CRecipientWelfareReward::onSuccessTimeout), this, kTipsTimeout,
                                false);
  } else {
    // The answer's own text wins and is shown uncut. With an empty text and result 5, string 280
    // is filled with 5 and then limited to kMaxFailureText with no suffix.
    std::string text = param->strParam1;
    if (text.empty()) {
      // The format comes from the downloaded string table: it is filled, never run as a format.
      text = StringUtil::formatText(WelfareRewardString(kStrClaimFailed), {param->m_nResultID});
      StringUtil::cutUtf8StringWithSuffix(text, kMaxFailureText, "");
    }
    showTips(kFailureTips, text);
    scheduler->scheduleSelector(schedule_selector(CRecipientWelfareReward::onFailureTimeout), this, kTipsTimeout,
                                false);
  }
  return 0;
}

// Without a root widget or dialog manager no tip appears, yet the caller's three-second delay
// still runs and finishes the claim.
void CRecipientWelfareReward::showTips(const char* szLayout, const std::string& text) {
  Widget* root = m_pProvider ? m_pProvider->getWidget() : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  if (!root || !dialogs) return;
  cocos2d::ui::LMTimerTipsDialog* dialog = dialogs->createTimerTipsDialog(root, szLayout);
  if (!dialog) return;
  dialog->setTextLabelName(kTipsLabel);
  dialog->setTipsText(text, false);
  dialog->setShowSeconds(kTipsSeconds);
  dialog->show();
}

void CRecipientWelfareReward::onSuccessTimeout(float) {
  // The scheduler repeats the selector at its interval, so without this the chain would be pushed
  // on again every three seconds.
  WelfareRewardScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareReward::onSuccessTimeout), this);
  hideAndGoOn();
}

void CRecipientWelfareReward::onFailureTimeout(float) {
  WelfareRewardScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareReward::onFailureTimeout), this);
  LMPopupPanelNormal::hidePanel();
}

// Leaving the form gives up the claim: the popup is hidden and no next notice is asked for.
int CRecipientWelfareReward::onCloseEnsurePnl(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s", "NDisplay::CRecipientWelfareReward::onCloseEnsurePnl");
  LMPopupPanelNormal::hidePanel();
  return 0;
}

}  // namespace NDisplay

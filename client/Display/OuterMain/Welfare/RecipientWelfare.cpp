// The welfare centre page.
#include "Display/OuterMain/Welfare/RecipientWelfare.h"

#include <algorithm>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/Controller/CursorController.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/RecipientWelfareDuobao.h"
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeCover.h"
#include "Display/OuterMain/Welfare/RecipientWelfareExchangeSeries.h"
#include "Display/OuterMain/Welfare/RecipientWelfareRecommend.h"
#include "Display/OuterMain/Welfare/RecipientWelfareRecord.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

const std::string kWelfareWeeklyReportCommand = "llcustom@" + FAKE_URL_OP_WELFARE_WEEKLYREPORT;

cocos2d::CCScheduler* WelfareScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// The state belongs to the data manager, so the open count and the showing flag outlive both the
// page and this recipient.
CWelfareState* WelfarePageState() { return LMDataManager::GetInstancePtr()->getWelfareDuobaoData()->getWelfareState(); }

// The parameters are mostly locals of the calling methods and end with them, so a receiver must
// not keep the pointer. The posted events in this code carry null instead.
void WelfareSend(int nEventID, LMFramework::LMEventParamBase* pParam) {
  CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
}

void WelfareSendFlag(int nEventID, bool bFlag) {
  LMFramework::LMEventParamBase param;
  param.bParam1 = bFlag;
  WelfareSend(nEventID, &param);
}

}  // namespace

// The scheduler knows this object by its address. A close still waiting for its delay would
// otherwise call onDelayedClose on a deleted recipient.
CRecipientWelfare::~CRecipientWelfare() { WelfareScheduler()->unscheduleAllForTarget(this); }

void CRecipientWelfare::init(IProvider* pProvider) {
  CRecipient::init(pProvider);
  // The sections in slot order; the slots of sections this build does not make stay as the
  // page's layout has them.
  auto* recommend = new CRecipientWelfareRecommend();
  // Each section gets its parent before it is added, and onRecipientInit runs only when all five
  // are in place.
  recommend->setParentRecipient(this);
  addRecipientChild(recommend);
  auto* duobao = new CRecipientWelfareDuobao();
  duobao->setParentRecipient(this);
  addRecipientChild(duobao);
  auto* exchangeCover = new CRecipientWelfareExchangeCover();
  exchangeCover->setParentRecipient(this);
  addRecipientChild(exchangeCover);
  auto* record = new CRecipientWelfareRecord();
  record->setParentRecipient(this);
  addRecipientChild(record);
  auto* exchangeSeries = new CRecipientWelfareExchangeSeries();
  exchangeSeries->setParentRecipient(this);
  addRecipientChild(exchangeSeries);
  onRecipientInit();
}

void CRecipientWelfare::onEnter() {
  CRecipient::onEnter();
  onRecipientEnter();
}

// Leaving the scene does not wait for the close delay: the pending step is cancelled and the page
// released at once. This happens before the base class's exit, as the page is found through the
// provider.
void CRecipientWelfare::onExit() {
  WelfareScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfare::onDelayedClose), this);
  releasePage();
  // The page went with the scene: the program-wide flag must not report it as still showing.
  WelfarePageState()->bShowing = 0;
  onRecipientExit();
  CRecipient::onExit();
}

// The page's timelines end for its sections too (the exchange series goes with its own).
void CRecipientWelfare::onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) {
  // A copy of the list, so a section that changes the children while it handles the finish does
  // not disturb the loop.
  const std::vector<IRecipientChild*> children = getChildren();
  for (IRecipientChild* child : children)
    if (child) child->onAnimationFinish(pFirst, pSecond);
}

// Looked up by name on every call instead of being kept, so no pointer goes stale when releasePage
// removes the page. Null means that there is no body or that no page is loaded.
cocos2d::ui::Widget* CRecipientWelfare::getRecipientRoot() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  return body ? FindNamedWidget(body, kRootName) : nullptr;
}

// The play area click and the exchange event both open the page, the latter directly at the
// exchange series; the hide request and the switch to a session close it.
void CRecipientWelfare::registerEvents() {
  subscribeEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA, this, &CRecipientWelfare::onOpenWelfare);
  subscribeEvent(LM_EV_UI_REQUEST_HIDE_WELARE_MAIN, this, &CRecipientWelfare::onRequestHide);
  subscribeEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, this, &CRecipientWelfare::onEconomicChange);
  subscribeEvent(LM_EV_UTE_WELFARE_EXCHANGE_SHOW, this, &CRecipientWelfare::onExchangeShow);
  subscribeEvent(LM_EV_UIE_SWITCH_TO_SESSION, this, &CRecipientWelfare::onSwitchToSession);
}

bool CRecipientWelfare::isShowing() const { return WelfarePageState()->bShowing != 0; }

// ---- opening and closing -------------------------------------------------------------------

bool CRecipientWelfare::beginOpening() {
  // Tested before anything changes: with the system off there is no count, no flag and no page.
  // True means only that the opening began, so both openers still ask getRecipientRoot whether the
  // page was loaded.
  if (!LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem) return false;
  // An opening that follows a close at once (a command run just after the hide request) keeps
  // the page: the close's release step must not tear down the page that is opening.
  WelfareScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfare::onDelayedClose), this);
  CWelfareState* state = WelfarePageState();
  // Raised before the statistics are sent, so the count they carry includes this opening.
  ++state->nOpenCount;
  state->bShowing = 1;
  report(kStatWelfare, kStatEnter);
  NLogic::IClientStatisticInts* stats = nullptr;
  if (fetchLogicBehavior(&stats))
    stats->oWrenClientStatistic_int_int(kStatWelfare, kStatEnterFukaNum, state->nOpenCount, fukaCount());
  loadPage();
  return true;
}

// Both openers call this before showPage, so there is no blur to take off and the lobby has not
// been told to hide; only the timeline and the marquee are dealt with.
void CRecipientWelfare::failOpening() {
  playTimeline(kDisappear);
  WelfareSend(LM_EV_UI_HIDE_WELFARE_MARQUEE, nullptr);
}

// What is done here to the lobby and the blur is undone in onDelayedClose, so a change to one
// needs its counterpart in the other.
void CRecipientWelfare::showPage() {
  WelfareSendFlag(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, false);
  cocos2d::ui::Widget* holder = m_pProvider ? m_pProvider->getWidget() : nullptr;
  holder = holder ? FindNamedWidget(holder, kBlurHolder) : nullptr;
  if (holder) {
    cocos2d::CCArray* filters = cocos2d::CCArray::create();
    // A Gaussian blur can be split by direction: a vertical and a horizontal pass together blur
    // the holder both ways.
    filters->addObject(cocos2d::extension::CCGaussianVBlurFilter::create(kBlurStrength));
    filters->addObject(cocos2d::extension::CCGaussianHBlurFilter::create(kBlurStrength));
    addFilterNode(holder, filters, 2, 1, cocos2d::CCFadeIn::create(1.0f), cocos2d::CCFadeOut::create(1.0f));
  }
  // The page is fitted and the count filled in before the appear timeline starts, so it does not
  // come in with the layout file's size or an old number. A page loaded after the last resize
  // would otherwise not be fitted at all.
  onResize();
  refreshFukaCount();
  playTimeline(kAppear);
}

void CRecipientWelfare::onOpenWelfare(int, LMFramework::LMEventParam*) {
  if (!beginOpening()) return;
  if (!getRecipientRoot()) {
    failOpening();
    return;
  }
  showPage();
  WelfareSendFlag(LM_EV_UTU_WELFARE_MODLE_DISPLAY, true);
  WelfareSend(LM_EV_UI_SHOW_WELFARE_MARQUEE, nullptr);
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, nullptr);
  // An absent record reads as 0 too and counts as a first visit. The record is only read here, not
  // written.
  if (NLogic::getLocalRecordInt64(kTipsSection, kTipsKey, 0, false) == 0) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = kExplainFirstVisit;
    WelfareSend(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, &param);
  }
  NLogic::IPlayerInfoEvents* info = nullptr;
  // showPage has already put the count at hand into the label. This asks for a fresh one, and
  // onEconomicChange updates the label when an event carries the same flag.
  if (fetchLogicBehavior(&info)) info->QueryInfoBitFlag(kFukaQueryFlag);
}

void CRecipientWelfare::onExchangeShow(int, LMFramework::LMEventParam* pParam) {
  if (!beginOpening()) return;
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The parameter is passed on to the exchange series below, so the opening cannot go on without
  // it.
  if (!getRecipientRoot() || !param) {
    failOpening();
    return;
  }
  showPage();
  WelfareSend(LM_EV_UI_SHOW_WELFARE_MARQUEE, nullptr);
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, nullptr);
  // Sent last, when the page is loaded, fitted and appearing, so the section that shows the series
  // finds its widgets. This way in brings no first visit explanation and asks for no new count.
  WelfareSend(LM_EV_UTE_SHOW_WELFARE_EXCHANGE_SERIES, param);
}

void CRecipientWelfare::onRequestHide(int, LMFramework::LMEventParam*) { closePage(); }

void CRecipientWelfare::onSwitchToSession(int, LMFramework::LMEventParam*) {
  // Without this test a switch to a session with no page open would play the disappear timeline
  // and send the closing events for nothing.
  if (isShowing()) closePage();
}

void CRecipientWelfare::onEconomicChange(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // The same flag that onOpenWelfare queries with; other changes of the player's economy do not
  // touch the label.
  if (param && param->nParam1 == kFukaQueryFlag) refreshFukaCount();
}

// Closing takes two steps. The notice, the disappear timeline and the cleared flag come at once;
// onDelayedClose releases the page after kCloseDelay, so the timeline still has widgets to move.
// During the delay isShowing is already false although the page exists.
void CRecipientWelfare::closePage() {
  WelfareSendFlag(LM_EV_UTU_WELFARE_MODLE_DISPLAY, false);
  playTimeline(kDisappear);
  cocos2d::CCScheduler* scheduler = WelfareScheduler();
  // A second close within the delay replaces the first timer, so one release step is pending and
  // the wait starts again.
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfare::onDelayedClose), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientWelfare::onDelayedClose), this, kCloseDelay, false);
  WelfarePageState()->bShowing = 0;
}

void CRecipientWelfare::onDelayedClose(float) {
  // The scheduled selector repeats at its interval, so the first call has to remove it to make it
  // a single step.
  WelfareScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfare::onDelayedClose), this);
  WelfareSendFlag(LM_EV_UTU_OUT_MAIN_MODLE_DISPLAY, true);
  cocos2d::ui::Widget* holder = m_pProvider ? m_pProvider->getWidget() : nullptr;
  holder = holder ? FindNamedWidget(holder, kBlurHolder) : nullptr;
  if (holder) removeFilterNode(holder, true);
  WelfareSend(LM_EV_UI_HIDE_WELFARE_MARQUEE, nullptr);
  releasePage();
}

// ---- the page ------------------------------------------------------------------------------

void CRecipientWelfare::loadPage() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  cocos2d::ui::Widget* root = body ? FindNamedWidget(body, kRootName) : nullptr;
  // A page still there from a close that was overtaken by this opening is used again. Only a new
  // one is built, measured and added.
  if (!root && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    root = cache ? cache->createWidgetFromJsonFile(kLayoutPath) : nullptr;
    if (root) {
      // Must come before addChild: fitPage measures every shift from the layout file's own sizes
      // and positions, which joining the body could already change.
      notePlaces(root);
      body->addChild(root);
      // Undone by removeFullScreenWidget in releasePage, just before the root leaves its parent.
      addFullScreenWidget(root);
    }
  }
  if (root)
    root->setVisible(true);
  else
    LogNullMember("pWidget");
  // The buttons are bound at every opening, for a page used again as well as for a new one.
  BindTouch(this, root ? FindNamedWidget(root, "CBtn_Close") : nullptr,
            toucheventselector(CRecipientWelfare::onTouchClose));
  cocos2d::ui::Widget* info = root ? FindNamedWidget(root, "Pnl_Information") : nullptr;
  BindChild(this, info, "Pnl_FukaNum", toucheventselector(CRecipientWelfare::onTouchFukaNum));
  BindChild(this, info, "Pnl_Rule", toucheventselector(CRecipientWelfare::onTouchRule));
  BindChild(this, info, "Pnl_MyWelfare", toucheventselector(CRecipientWelfare::onTouchMyWelfare));
  BindChild(this, info, "Pnl_Report", toucheventselector(CRecipientWelfare::onTouchReport));
  LoadWidget();
}

// Runs for a delayed close and for a scene exit, and copes with a page already gone. The noted
// places go first because they hold plain pointers to the page's widgets; UnloadWidget and the
// release of the layout's actions follow while those widgets still exist, and the root is removed
// last.
void CRecipientWelfare::releasePage() {
  m_vecSlotPlaces.clear();
  m_vecOverPlaces.clear();
  UnloadWidget();
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutFile);
  WelfareScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfare::onDelayedClose), this);
  if (cocos2d::ui::Widget* root = getRecipientRoot()) {
    removeFullScreenWidget(root);
    root->removeFromParent();
  }
}

// Without the card interface the count is 0, both in the label and in the opening statistic.
int CRecipientWelfare::fukaCount() const {
  NLogic::IWelfareCardCount* cards = nullptr;
  return fetchLogicBehavior(&cards) ? cards->getFukaTotalCount() : 0;
}

void CRecipientWelfare::refreshFukaCount() {
  cocos2d::ui::Widget* root = getRecipientRoot();
  cocos2d::ui::Widget* info = root ? FindNamedWidget(root, "Pnl_Information") : nullptr;
  cocos2d::ui::Widget* panel = info ? FindNamedWidget(info, "Pnl_FukaNum") : nullptr;
  auto* label = dynamic_cast<cocos2d::ui::Label*>(root ? FindNamedWidget(root, "Lab_FuCardNum") : nullptr);
  if (!panel || !label) return;
  label->setText(StringUtil::intToString(fukaCount()));
  // Read after setText, as the width follows the new number. The panel becomes the larger of this
  // width and kFukaLabelMinWidth, plus kFukaPanelExtra, so a short number does not shrink it below
  // a fixed size; the hover image gets the same width to cover it.
  float width = label->getSize().width;
  if (width < kFukaLabelMinWidth) width = kFukaLabelMinWidth;
  panel->setSize(cocos2d::CCSize(width + kFukaPanelExtra, panel->getSize().height));
  if (cocos2d::ui::Widget* hover = FindNamedWidget(panel, "Img_Hover"))
    hover->setSize(cocos2d::CCSize(width + kFukaPanelExtra, hover->getSize().height));
  // The panel's width has changed, so the row that holds it must be laid out again for its
  // neighbours to move.
  if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(info)) layout->requestDoLayout();
}

// ---- fitting the page to the body -------------------------------------------------------

void CRecipientWelfare::onResize() {
  CRecipient::onResize();
  fitPage();
}

// Notes the geometry of the untouched layout, from which fitPage works. The slots are looked for
// inside the scroll body, the other three widgets in the whole page; a name that is not found is
// left out and is then not moved.
void CRecipientWelfare::notePlaces(cocos2d::ui::Widget* root) {
  m_vecSlotPlaces.clear();
  m_vecOverPlaces.clear();
  m_designPage = root->getSize();
  auto* scroll = dynamic_cast<cocos2d::ui::ScrollView*>(FindNamedWidget(root, kScrollBody));
  m_designContent = scroll ? scroll->getInnerContainerSize() : cocos2d::CCSize();
  for (const char* name : {"Pnl_Recommond", "Pnl_Duobao", "Pnl_Exchange"})
    if (cocos2d::ui::Widget* slot = scroll ? FindNamedWidget(scroll, name) : nullptr)
      m_vecSlotPlaces.emplace_back(slot, slot->getPosition());
  for (const char* name : {"Pnl_Record", "Pnl_ExchangeSeries", "Pnl_Marquee"})
    if (cocos2d::ui::Widget* over = FindNamedWidget(root, name)) {
      m_vecOverPlaces.emplace_back(over, over->getPosition());
      // Placed here from now on, not by the page's size.
      over->setPositionType(cocos2d::ui::POSITION_ABSOLUTE);
    }
}

void CRecipientWelfare::fitPage() {
  cocos2d::ui::Widget* root = getRecipientRoot();
  auto* scroll = dynamic_cast<cocos2d::ui::ScrollView*>(root ? FindNamedWidget(root, kScrollBody) : nullptr);
  // A width of 0 means that no layout has been measured, so there is nothing to shift from.
  if (!scroll || m_designPage.width <= 0.f) return;
  const cocos2d::CCSize page = root->getSize();
  cocos2d::ui::Widget* head = FindNamedWidget(root, "Pnl_Head");
  // The scroll body gets what the head leaves: a page 800 high with a head of 100 gives 700. The
  // lower limit keeps a very small page from giving a negative height.
  const float bodyHeight = std::max(0.f, page.height - (head ? head->getSize().height : 0.f));
  scroll->setSize(cocos2d::CCSize(page.width, bodyHeight));
  // At least the body's size, so that a content shorter than the body starts at its top.
  const cocos2d::CCSize content(std::max(page.width, m_designContent.width),
                                std::max(bodyHeight, m_designContent.height));
  // With a design content of 1000 by 900 and a body of 1200 by 700 the content becomes 1200 by
  // 900: it fills the width and scrolls in height.
  scroll->setInnerContainerSize(content);
  // Positions are worked out from the noted ones, not the current ones, so repeated resizes do not
  // add up. In the example above each slot moves right by (1200 - 1000) / 2 = 100 and keeps its
  // height. As y grows upwards, a content 100 higher than designed lifts the slots by 100, which
  // keeps their distance from the top.
  for (const Place& place : m_vecSlotPlaces)
    place.first->setPosition(cocos2d::CCPoint(place.second.x + (content.width - m_designContent.width) / 2.f,
                                              place.second.y + content.height - m_designContent.height));
  // The widgets over the body keep their distance from the page's top.
  for (const Place& place : m_vecOverPlaces)
    place.first->setPosition(cocos2d::CCPoint(place.second.x + (page.width - m_designPage.width) / 2.f,
                                              place.second.y + page.height - m_designPage.height));
}

// ---- buttons -------------------------------------------------------------------------------

bool CRecipientWelfare::hoverOrClick(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  // Handles the hover itself and answers true only for a finished touch. The handlers that begin
  // with this call therefore act once per click and pass over hovering, pressing and moving.
  auto* panel = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN || type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    const bool enter = type == cocos2d::ui::TOUCH_EVENT_HOVER_IN;
    welfaresection::ShowHoverCursor(enter);
    ShowWidget(panel ? FindNamedWidget(panel, "Img_Hover") : nullptr, enter, "Img_Hover");
    return false;
  }
  return type == cocos2d::ui::TOUCH_EVENT_ENDED;
}

void CRecipientWelfare::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) closePage();
}

void CRecipientWelfare::onTouchFukaNum(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (!hoverOrClick(pSender, type)) return;
  report(kStatWelfare, kStatFukaNum);
  LMFramework::LMEventParamBase param;
  auto* panel = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  // A plain pointer into the page, or null when the panel is not found; it is good only until
  // releasePage removes the page.
  param.pParam = panel ? FindNamedWidget(panel, "Pnl_MethodToGetFuka_Welfare") : nullptr;
  WelfareSend(LM_EV_UTU_WELFARE_TO_GET_FUKA, &param);
}

void CRecipientWelfare::onTouchRule(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (!hoverOrClick(pSender, type)) return;
  report(kStatWelfare, kStatRule);
  LMFramework::LMEventParamBase param;
  // The same explanation event as on the first visit; nParam1 tells the two texts apart.
  param.nParam1 = kExplainRules;
  WelfareSend(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, &param);
}

void CRecipientWelfare::onTouchMyWelfare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (!hoverOrClick(pSender, type)) return;
  report(kStatWelfare, kStatRecord);
  cocos2d::ui::Widget* root = getRecipientRoot();
  cocos2d::ui::Widget* info = root ? FindNamedWidget(root, "Pnl_Information") : nullptr;
  cocos2d::ui::Widget* arrow = info ? FindNamedWidget(info, "Img_MyRecordArrow") : nullptr;
  // The arrow is a condition for the whole action: without it the click is counted, but the record
  // section hears nothing.
  if (!arrow) return;
  // The event carries true at every click, so it does not say whether the record opens or closes.
  // The arrow is mirrored each time and is back in its first direction after two clicks.
  WelfareSendFlag(LM_EV_UTU_WELFARE_MODLE_RECORD, true);
  arrow->setFlipX(!arrow->isFlipX());
}

void CRecipientWelfare::onTouchReport(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (!hoverOrClick(pSender, type)) return;
  // Counted under a statistic type of its own, not under the page's kStatWelfare like the other
  // buttons.
  report(kStatReport, kStatReportClick);
  if (ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler) commands->go(kWelfareWeeklyReportCommand, 1);
}

// ---- helpers -------------------------------------------------------------------------------

void CRecipientWelfare::playTimeline(const char* szName) {
  // A provider that is not an LMSceneBase plays no timeline. Closing still completes then, because
  // the release waits for the timer and not for the timeline's end.
  if (auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider)) scene->playUIAction(kLayoutFile, szName);
}

void CRecipientWelfare::report(int nType, int nSubType) {
  NLogic::IClientStatistic* stats = nullptr;
  // Without the statistic interface the report is dropped, and the button or opening that caused
  // it goes on.
  if (fetchLogicBehavior(&stats)) stats->oWrenClientStatistic(nType, nSubType);
}

}  // namespace NDisplay

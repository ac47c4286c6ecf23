// The player's own records in the welfare centre.
#include "Display/OuterMain/Welfare/RecipientWelfareRecord.h"

#include <memory>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/CommonRecipient/ExchangeInfoRequest.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/PageCtrl.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/Recipient.h"
#include "Display/OuterMain/Welfare/WelfareDuobaoRecord.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "Source/GUI/CustomListView.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/input/CCTouch.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Fills and drives a drop-open panel with two paged record lists. LoadWidget finds the widgets and
// leaves the panel hidden; an event opens it through onShowHideView, which starts on tab 0.
// switchTab resets the tab's page control and asks for its first page; the answer comes back as an
// event whose handler stops the loading, fills the list and sets the page control. A timer for
// each tab turns a missing answer into a retry panel. stopSection takes down timers, spinners and
// page controls and may run more than once, so the other methods test those pointers before use.
constexpr const char* kRecordName = "NDisplay::CRecipientWelfareRecord";

// Timers are registered under a selector and this object together, so unscheduleAllForTarget(this)
// takes off both time-outs and the delayed refresh in one call.
cocos2d::CCScheduler* RecordScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// Where fetchLogicBehavior finds no statistics behaviour, nothing is counted and the caller
// carries on.
void RecordReport(int nType, int nSubType) {
  NLogic::IClientStatistic* stats = nullptr;
  if (fetchLogicBehavior(&stats)) stats->oWrenClientStatistic(nType, nSubType);
}

// A widget absent from the layout is logged under szMember and otherwise ignored, so one missing
// name does not stop the rest of the panel.
void RecordShow(cocos2d::ui::Widget* pWidget, bool bShow, const char* szMember) {
  if (pWidget)
    pWidget->setVisible(bShow);
  else
    LogNullMember(szMember);
}

// A null parent, a missing child and a child that is not a label all end in the same log line.
void RecordText(cocos2d::ui::Widget* parent, const char* name, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? FindNamedWidget(parent, name) : nullptr))
    label->setText(text);
  else
    LogNullMember(name);
}

// An empty text passes as all digits, so maskName checks the length before it calls this. Bytes of
// multi-byte UTF-8 characters lie outside '0' to '9' and fail the test.
bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Where a touch lands, searched from the front: nothing, the record's frame, or a control drawn
// in front of the frame.
enum class TouchHit { kNone, kPanel, kControlInFront };

// Depth first, last child first, and children before their parent, so the first hit is the
// frontmost one. Take a page holding a button, then the record, then a popup button: a touch on
// the popup button gives kControlInFront, while a touch on the page button reaches the record
// first and gives kPanel.
TouchHit SearchTouch(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& at) {
  // A hidden widget ends the search of its whole branch. A child that is not a Widget arrives here
  // as null and is passed over the same way.
  if (!widget || !widget->isVisible()) return TouchHit::kNone;
  // The frame is matched by name without a hit test: reaching it means nothing in front took the
  // touch, and what lies behind it does not matter. onPenetration tests the frame's area itself.
  if (widget->getName() == "Pnl_Container") return TouchHit::kPanel;
  if (cocos2d::CCArray* children = widget->getChildren()) {
    // The index is unsigned, so the loop runs from count down to 1 and reads i - 1; a test for i
    // >= 0 would never end.
    for (unsigned int i = children->count(); i > 0; --i) {
      auto* child = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i - 1));
      const TouchHit hit = SearchTouch(child, at);
      if (hit != TouchHit::kNone) return hit;
    }
  }
  if (widget->isTouchEnabled() && widget->hitTest(at)) return TouchHit::kControlInFront;
  return TouchHit::kNone;
}

}  // namespace

CRecipientWelfareRecord::~CRecipientWelfareRecord() {
  // Timers and the penetration entry refer to this object by pointer, so they go before anything
  // is freed.
  RecordScheduler()->unscheduleAllForTarget(this);
  if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
  releaseLoadingSprites();
  // Both page controls are made with new in this class and owned by it. stopSection leaves them
  // null, which makes a second delete harmless.
  delete m_pDuobaoPageCtrl;
  delete m_pExchangePageCtrl;
}

// The draw and exchange answers arrive here apart from the calls that asked for them, so their
// handlers have to cope with an answer that comes after a time-out, a tab change or a close.
void CRecipientWelfareRecord::registerEvents() {
  subscribeEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_RECORD_RSP, this, &CRecipientWelfareRecord::onDuobaoRecordRsp);
  subscribeEvent(LM_EV_UTU_WELFARE_MODLE_RECORD, this, &CRecipientWelfareRecord::onModuleRecord);
  subscribeEvent(LM_EV_LGE_RSP_EXCHANGE_RECORD, this, &CRecipientWelfareRecord::onRspFetchExchangeRecord);
  subscribeEvent(LM_EV_UTU_WELFARE_REFRESH_DUOBAO_RECORD, this, &CRecipientWelfareRecord::onDuobaoRecordRefresh);
  subscribeEvent(LM_EV_UTU_WELFARE_MODLE_DISPLAY, this, &CRecipientWelfareRecord::onModuleDisplay);
  subscribeEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_AWARD, this, &CRecipientWelfareRecord::onDuobaoAward);
}

void CRecipientWelfareRecord::releaseLoadingSprites() {
  // Each spinner is taken off its widget before its reference is given up, and the pointer is
  // cleared so that stopSection followed by the destructor does not release it twice.
  if (m_pExchangeLoadingSpr) {
    m_pExchangeLoadingSpr->stopOnWidget();
    m_pExchangeLoadingSpr->release();
    m_pExchangeLoadingSpr = nullptr;
  }
  if (m_pDuobaoLoadingSpr) {
    m_pDuobaoLoadingSpr->stopOnWidget();
    m_pDuobaoLoadingSpr->release();
    m_pDuobaoLoadingSpr = nullptr;
  }
}

// Called from both onExit and UnloadWidget, so each step must stand being repeated. The widgets
// stay; UnloadWidget alone lets go of them.
void CRecipientWelfareRecord::stopSection() {
  if (LMPenetration* penetration = LMPenetration::peekInstance()) penetration->removeWidget(this);
  RecordScheduler()->unscheduleAllForTarget(this);
  // Needs the spinner still alive, so it comes before releaseLoadingSprites.
  stopDuobaoLoading();
  releaseLoadingSprites();
  delete m_pDuobaoPageCtrl;
  // The draw page control is made again only by LoadWidget. Until then it stays null, and the draw
  // handlers test for that.
  m_pDuobaoPageCtrl = nullptr;
  delete m_pExchangePageCtrl;
  m_pExchangePageCtrl = nullptr;
}

void CRecipientWelfareRecord::onExit() {
  stopSection();
  CRecipientChild::onExit();
}

// Gives null while the section is not loaded, so callers can use it at any time as long as they
// accept a null widget.
cocos2d::ui::Widget* CRecipientWelfareRecord::find(const char* name) const {
  return m_pWgtContainer ? FindNamedWidget(m_pWgtContainer, name) : nullptr;
}

void CRecipientWelfareRecord::LoadWidget() {
  cocos2d::ui::Widget* part =
      welfaresection::PlaceSectionPart(welfaresection::SectionSlot(m_pParent, kSlot), kPart, kLayoutPath);
  // The other methods take a null container to mean that the section is not loaded.
  m_pWgtContainer = part;
  if (!m_pWgtContainer) {
    LogNullMember("m_pWgtContainer");
    return;
  }
  // Stays hidden until onModuleRecord asks for it; onShowHideView uses this visibility as its open
  // or closed state.
  m_pWgtContainer->setVisible(false);
  // Draw widgets are looked up under their own tab because names such as Pnl_Page are used in both
  // tabs; a search from the container could find the wrong one.
  cocos2d::ui::Widget* duobaoTab = find("Pnl_ListView_DuoBao");
  m_pListViewDuobao =
      dynamic_cast<cocos2d::ui::ListView*>(duobaoTab ? FindNamedWidget(duobaoTab, "ListView_Record_DuoBao") : nullptr);
  if (m_pListViewDuobao) {
    m_pListViewDuobao->removeAllItems();
    m_pListViewDuobao->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_CENTER_VERTICAL);
    m_pListViewDuobao->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  }
  m_pPnlDuobaoTemplateNormal = duobaoTab ? FindNamedWidget(duobaoTab, "Pnl_Duobao_Item") : nullptr;
  m_pPnlDuobaoTemplateLosing = duobaoTab ? FindNamedWidget(duobaoTab, "Pnl_Duobao_Losing") : nullptr;
  m_pImgTemplate = duobaoTab ? FindNamedWidget(duobaoTab, "Img_Segmentation") : nullptr;
  // The templates stay in the layout, hidden, as patterns for fillDuobaoList, which has to show
  // each clone itself.
  RecordShow(m_pPnlDuobaoTemplateNormal, false, "m_pPnlDuobaoTemplateNormal");
  RecordShow(m_pPnlDuobaoTemplateLosing, false, "m_pPnlDuobaoTemplateLosing");
  RecordShow(m_pImgTemplate, false, "m_pImgTemplate");

  cocos2d::ui::Widget* tabDuobao = find("Btn_Tab_Duobao");
  cocos2d::ui::Widget* tabExchange = find("Btn_Tab_Exchange");
  BindTouch(this, tabDuobao, toucheventselector(CRecipientWelfareRecord::onTouchTab));
  BindTouch(this, tabExchange, toucheventselector(CRecipientWelfareRecord::onTouchTab));
  // The number stored on each button is the tab index that onTouchTab hands to switchTab, so it
  // must agree with the 0 and 1 tested there.
  if (tabDuobao) tabDuobao->setUserDataInt(0);
  if (tabExchange) tabExchange->setUserDataInt(1);
  BindTouch(this, find("CBtn_PersonInfo"), toucheventselector(CRecipientWelfareRecord::onTouchPersonInfo));

  m_pImgLoading = find("Img_Loading");
  // The fail panel is attached with Img_Loading as its host, which is why the loading code stops
  // or hides the spinner but leaves Img_Loading itself shown. The current pointer is passed in
  // along with the host.
  m_pWgtLoadFail = welfaresection::AttachLoadFailPanel(m_pImgLoading, kLoadFail, m_pWgtLoadFail, kLoadFailPath);
  RecordShow(m_pWgtLoadFail, false, "m_pWgtLoadFail");
  if (m_pWgtLoadFail)
    BindTouch(this, FindNamedWidget(m_pWgtLoadFail, "Btn_jiazaishibao"),
              toucheventselector(CRecipientWelfareRecord::onTouchDuobaoReload));
  m_pImgEmpty = find("Img_Empty");
  RecordShow(m_pImgEmpty, false, "m_pImgEmpty");

  // Frees the control of an earlier load, since LoadWidget can run again without an unload
  // between.
  delete m_pDuobaoPageCtrl;
  m_pDuobaoPageCtrl = new CPageCtrl(duobaoTab ? FindNamedWidget(duobaoTab, "Pnl_Page") : nullptr, this,
                                    pagechanged_selector(CRecipientWelfareRecord::onDuobaoPage));
}

void CRecipientWelfareRecord::UnloadWidget() {
  // The spinners sit on widgets inside the container, so they are stopped before the container is
  // taken down.
  stopSection();
  if (m_pWgtContainer) {
    // Cancels a hide still waiting from onShowHideView before the widget leaves the tree.
    m_pWgtContainer->stopAllActions();
    m_pWgtContainer->removeFromParent();
  }
  m_pWgtContainer = nullptr;
  // These pointers are borrowed from the container's tree and mean nothing once it is gone, so
  // they are all cleared together.
  m_pListViewDuobao = nullptr;
  m_pPnlDuobaoTemplateNormal = m_pPnlDuobaoTemplateLosing = m_pImgTemplate = nullptr;
  m_pImgLoading = m_pWgtLoadFail = m_pImgEmpty = nullptr;
}

// ---- opening and closing -------------------------------------------------------------------

void CRecipientWelfareRecord::onModuleRecord(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !m_pWgtContainer) return;
  // Puts this object on the list whose touches reach onPenetration, which closes the panel on a
  // touch outside. stopSection takes it off again.
  if (LMPenetration* penetration = LMPenetration::getInstance()) penetration->addWidget(this);
  onShowHideView(param->bParam1 != 0);
}

void CRecipientWelfareRecord::onModuleDisplay(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // This event can only close the panel; a zero bParam1 leaves it as it is.
  if (param && param->bParam1) onShowHideView(false);
}

void CRecipientWelfareRecord::onShowHideView(bool bShow) {
  cocos2d::ui::Widget* root = m_pWgtContainer;
  auto* scene = dynamic_cast<LMSceneBase*>(m_pProvider);
  if (bShow) {
    // A second request to open does nothing, so an open panel keeps its tab and page. A panel
    // still playing its closing animation counts as visible too.
    if (!root || root->isVisible()) return;
    root->setVisible(true);
    // Each opening starts on the draw tab and fetches its first page anew, whatever tab was open
    // before.
    switchTab(0);
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s, playRecordAnimation", "NDisplay::CRecipientWelfareRecord::onShowHideView");
    if (scene) scene->playUIAction(kLayoutFile, kAppear);
    return;
  }
  if (!root || !root->isVisible()) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, stopRecordAnimation", "NDisplay::CRecipientWelfareRecord::onShowHideView");
  if (scene) scene->playUIAction(kLayoutFile, kDisappear);
  // The root stays visible for kHideDelay, 0.3 seconds, so that the disappear animation can be
  // seen; hiding it at once would cut the animation off.
  cocos2d::CCAction* hide =
      cocos2d::CCSequence::createWithTwoActions(cocos2d::CCDelayTime::create(kHideDelay), cocos2d::CCHide::create());
  // The tag lets onPenetration find a running hide. The action leaves the widget when it finishes,
  // so the tag is found only while the panel is closing.
  hide->setTag(kHideActionTag);
  root->runAction(hide);
}

void CRecipientWelfareRecord::onPenetration(cocos2d::CCTouch* pTouch) {
  if (!pTouch) return;
  const cocos2d::CCPoint at = pTouch->getLocation();
  cocos2d::ui::Widget* root = m_pWgtContainer;
  if (!root || !root->isVisible()) return;
  // The search starts from the provider's widget, the whole page, because a control in front of
  // the record lies outside the record's own tree.
  const TouchHit hit = SearchTouch(m_pProvider ? m_pProvider->getWidget() : nullptr, at);
  cocos2d::ui::Widget* frame = find("Pnl_Container");
  const bool inFrame = frame && frame->hitTest(at);
  // Three things keep the panel from closing here: a hide already running, which would otherwise
  // be started twice, a touch inside the frame, and a touch on a control in front of it.
  if (!root->getActionByTag(kHideActionTag) && !inFrame && hit != TouchHit::kControlInFront) onShowHideView(false);
}

// ---- tabs ----------------------------------------------------------------------------------

void CRecipientWelfareRecord::onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* button = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  // Acts when the finger lifts on the button, not when it goes down.
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && button) switchTab(static_cast<int>(button->getUserDataInt()));
}

void CRecipientWelfareRecord::switchTab(int nTab) {
  m_nCurTab = nTab;
  // The chosen tab's button is dimmed and takes no touches, so tapping the open tab does not fetch
  // its page again.
  for (const auto& [name, tab] : {std::pair<const char*, int>{"Btn_Tab_Duobao", 0}, {"Btn_Tab_Exchange", 1}}) {
    if (cocos2d::ui::Widget* button = find(name)) {
      button->setBright(nTab != tab);
      button->setTouchEnabled(nTab != tab);
    }
  }
  ShowWidget(find("Pnl_ListView_DuoBao"), nTab == 0, "Pnl_ListView_DuoBao");
  ShowWidget(find("Pnl_ListView_Exchange"), nTab == 1, "Pnl_ListView_Exchange");
  if (nTab == 0) {
    RecordReport(kStatWelfare, kStatTabDuobao);
    startDuobaoLoading();
    // A total of 0 clears the pages of the last visit until onDuobaoRecordRsp brings the real
    // total.
    if (m_pDuobaoPageCtrl) m_pDuobaoPageCtrl->setPageInfo(0, kDuobaoPageSize);
    requestDuobaoRecords(0);
  } else if (nTab == 1) {
    RecordReport(kStatWelfare, kStatTabExchange);
    if (auto* list = dynamic_cast<cocos2d::ui::ListView*>(find("ListView_Record_Exchange"))) list->removeAllItems();
    // The exchange control is made anew at each visit to the tab, unlike the draw control, which
    // lives from LoadWidget to stopSection.
    delete m_pExchangePageCtrl;
    cocos2d::ui::Widget* exchangeTab = find("Pnl_ListView_Exchange");
    m_pExchangePageCtrl = new CPageCtrl(exchangeTab ? FindNamedWidget(exchangeTab, "Pnl_Page") : nullptr, this,
                                        pagechanged_selector(CRecipientWelfareRecord::onExchangePage));
    m_pExchangePageCtrl->setPageInfo(0, kExchangePageSize);
    // Stored records of an earlier visit are dropped before page 0 is asked for, so the list is
    // filled from fresh answers.
    LMExchangeDataManager::getInstancePtr()->clearExchangeRecord();
    requestExchangePage(0);
  }
}

void CRecipientWelfareRecord::onTouchPersonInfo(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  RecordReport(kStatWelfare, kStatPersonInfo);
  // The form copies the request while the event is dispatched.
  ExchangeInfoRequest request;
  request.bForExchange = false;
  request.nExType = -1;
  // Names this object as the one asking; bForExchange is false because the form is opened here
  // without an exchange under way.
  request.pRequester = this;
  LMFramework::LMEventParamBase param;
  param.pParam = &request;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, &param);
}

// ---- the draw tab --------------------------------------------------------------------------

void CRecipientWelfareRecord::requestDuobaoRecords(int nFrom) {
  NLogic::CBehaviorWelfareDuobao* draws = nullptr;
  if (fetchLogicBehavior(&draws)) draws->reqDuobaoRecord(nFrom, kDuobaoPageSize);
}

void CRecipientWelfareRecord::startDuobaoLoading() {
  // Without Img_Loading there is nowhere to show the spinner or the fail panel, so the time-out is
  // not armed either.
  if (!m_pImgLoading) return;
  m_pImgLoading->setVisible(true);
  if (!m_pDuobaoLoadingSpr) m_pDuobaoLoadingSpr = RegionLoadingSprite::create();
  if (m_pDuobaoLoadingSpr)
    m_pDuobaoLoadingSpr->startOnWidget(m_pImgLoading, false, 1.0f);
  else
    LogNullMember("m_pDuobaoLoadingSpr");
  // Results of the last request are cleared so that neither the empty picture nor the fail panel
  // shows next to the spinner.
  RecordShow(m_pImgEmpty, false, "m_pImgEmpty");
  RecordShow(m_pWgtLoadFail, false, "m_pWgtLoadFail");
  cocos2d::CCScheduler* scheduler = RecordScheduler();
  // The old timer is taken off first so that the kDuobaoTimeout seconds, 50, count from this
  // request and not from an earlier one.
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfareRecord::onDuobaoTimeout), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientWelfareRecord::onDuobaoTimeout), this, kDuobaoTimeout, false);
}

void CRecipientWelfareRecord::stopDuobaoLoading() {
  RecordScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareRecord::onDuobaoTimeout), this);
  if (m_pDuobaoLoadingSpr) m_pDuobaoLoadingSpr->stopOnWidget();
}

void CRecipientWelfareRecord::onDuobaoTimeout(float) {
  // A scheduled selector repeats, so it takes itself off to fire once per request.
  RecordScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareRecord::onDuobaoTimeout), this);
  if (m_pDuobaoLoadingSpr) {
    m_pDuobaoLoadingSpr->stopOnWidget();
    m_pDuobaoLoadingSpr->setVisible(false);
  }
  RecordShow(m_pWgtLoadFail, true, "m_pWgtLoadFail");
}

void CRecipientWelfareRecord::removeDuobaoItems() {
  if (m_pListViewDuobao) m_pListViewDuobao->removeAllItems();
}

void CRecipientWelfareRecord::onDuobaoPage(int nPage) {
  // The control's callback counts only while the draw tab is open.
  if (m_nCurTab != 0) return;
  // This fetch brings the page up to date, so a refresh still waiting would only load it a second
  // time.
  RecordScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareRecord::onDuobaoRefresh), this);
  removeDuobaoItems();
  startDuobaoLoading();
  // Widened: a page far out must not overflow the first index.
  const int64_t from = static_cast<int64_t>(nPage) * kDuobaoPageSize;
  // Page 3 starts at record 3 * 4 = 12. A first index below 0 or above INT32_MAX is not sent.
  if (from >= 0 && from <= INT32_MAX) requestDuobaoRecords(static_cast<int>(from));
}

void CRecipientWelfareRecord::onTouchDuobaoReload(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  startDuobaoLoading();
  RecordShow(m_pWgtLoadFail, false, "m_pWgtLoadFail");
  // A retry goes back to the first page, not to the page that failed.
  if (m_nCurTab == 0) onDuobaoPage(0);
}

void CRecipientWelfareRecord::onDuobaoRecordRefresh(int, LMFramework::LMEventParam*) {
  cocos2d::CCScheduler* scheduler = RecordScheduler();
  // Each new event restarts the wait, so several in a row lead to one refresh, kRefreshDelay (6)
  // seconds after the last.
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfareRecord::onDuobaoRefresh), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientWelfareRecord::onDuobaoRefresh), this, kRefreshDelay, false);
}

void CRecipientWelfareRecord::onDuobaoRefresh(float) {
  // Taken off at once, or the refresh would repeat every 6 seconds.
  RecordScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareRecord::onDuobaoRefresh), this);
  if (!m_pDuobaoPageCtrl) return;
  removeDuobaoItems();
  startDuobaoLoading();
  // Loads the page the player is on, not the first one; a negative page from the control is taken
  // as 0.
  int page = m_pDuobaoPageCtrl->getCurPage();
  if (page < 0) page = 0;
  requestDuobaoRecords(page * kDuobaoPageSize);
}

void CRecipientWelfareRecord::onDuobaoAward(int, LMFramework::LMEventParam*) {
  // A new award reloads the list only while it is on screen. A hidden panel needs nothing, as
  // opening it fetches again.
  if (m_nCurTab != 0 || !m_pWgtContainer || !m_pWgtContainer->isVisible()) return;
  const int page = m_pDuobaoPageCtrl ? m_pDuobaoPageCtrl->getCurPage() : 0;
  if (page >= 0) onDuobaoPage(page);
}

void CRecipientWelfareRecord::onDuobaoRecordRsp(int, LMFramework::LMEventParam* pParam) {
  // The time-out is stopped before the checks below, so even an answer that is then dropped cannot
  // be followed by the fail panel.
  stopDuobaoLoading();
  if (m_pDuobaoLoadingSpr) m_pDuobaoLoadingSpr->setVisible(false);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // An answer that arrives after a change to the exchange tab is ignored; coming back to the draw
  // tab asks again.
  if (!param || m_nCurTab != 0) return;
  if (param->nResult != 0) {
    RecordShow(m_pWgtLoadFail, true, "m_pWgtLoadFail");
    removeDuobaoItems();
    // After a failure no old rows or page count stay behind: the list is emptied and the control
    // set to a total of 0.
    if (m_pDuobaoPageCtrl) m_pDuobaoPageCtrl->setPageInfo(0, kDuobaoPageSize);
    return;
  }
  RecordShow(m_pWgtLoadFail, false, "m_pWgtLoadFail");
  if (m_pDuobaoPageCtrl) {
    m_pDuobaoPageCtrl->setPageInfo(param->nParam3, kDuobaoPageSize);
    // nParam1 is the first index of the answered page, so 8 / 4 gives page 2. Taking the page from
    // the answer keeps control and rows on the same page.
    m_pDuobaoPageCtrl->refreshPage(param->nParam1 / kDuobaoPageSize);
  }
  std::map<int, WelfareDuobaoInfo> records;
  CWelfareDuobaoRecordData* store = LMDataManager::GetInstancePtr()->getWelfareDuobaoRecordData();
  // The rows come from the data store, not the event. A negative result leaves the list untouched,
  // while an empty page is passed on and shows the empty picture.
  if (store && store->getBuyRecordPage(param->nParam1 / kDuobaoPageSize, records) >= 0) fillDuobaoList(records);
}

void CRecipientWelfareRecord::fillDuobaoList(const std::map<int, WelfareDuobaoInfo>& records) {
  // Checked before the list is cleared, so a layout with a part missing keeps what it shows.
  if (!m_pListViewDuobao || !m_pPnlDuobaoTemplateNormal || !m_pPnlDuobaoTemplateLosing || !m_pImgTemplate) return;
  removeDuobaoItems();
  if (records.empty()) {
    RecordShow(m_pImgEmpty, true, "m_pImgEmpty");
    return;
  }
  RecordShow(m_pImgEmpty, false, "m_pImgEmpty");
  // The map gives the rows in ascending key order.
  for (const auto& entry : records) {
    const WelfareDuobaoInfo& info = entry.second;
    // Both conditions are needed for the losing template: state 5 with award status 1 still gets
    // the normal one.
    const bool drawn = info.nDuoBaoState >= 4 && info.dwAwardStatus == 2;
    cocos2d::ui::Widget* clone = (drawn ? m_pPnlDuobaoTemplateLosing : m_pPnlDuobaoTemplateNormal)->clone();
    clone->setVisible(true);
    if (CWelfareDuobaoRecord* item = CWelfareDuobaoRecord::create(clone, info)) {
      // Widened first: a large draw id must not overflow the key.
      const int64_t key = static_cast<int64_t>(info.iDuobaoID) * kCellKeyFactor + info.dwCurPeriod;
      // Draw 12 in period 34 gets 12 * 1000000 + 34 = 12000034.
      item->setUserDataInt(static_cast<unsigned int>(key));
      m_pListViewDuobao->pushBackCustomItem(item);
    }
    // A separator follows each record, the last one too, so two records make four list items and a
    // list index is not a record index.
    cocos2d::ui::Widget* separator = m_pImgTemplate->clone();
    separator->setVisible(true);
    m_pListViewDuobao->pushBackCustomItem(separator);
  }
}

// ---- the exchange tab ----------------------------------------------------------------------

void CRecipientWelfareRecord::requestExchangePage(int nPage) {
  // Widened: the last index of a page far out must not overflow.
  const int64_t first = static_cast<int64_t>(nPage) * kExchangePageSize;
  // Both ends are included: page 2 asks for records 22 to 32, eleven in all.
  const int64_t last = first + kExchangePageSize - 1;
  // A page out of range is refused before any widget or timer changes, so the view stays as it
  // was.
  if (first < 0 || last > INT32_MAX) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = static_cast<int>(first);
  param.nParam2 = static_cast<int>(last);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_EXCHANGE_RECORD, &param);
  // Everything but the loading container is hidden here; onRspFetchExchangeRecord or
  // showExchangeFail then shows only what its own outcome needs.
  ShowWidget(find("Panel_Exchange_Empty"), false, "Panel_Exchange_Empty");
  ShowWidget(find("Panel_ExchangeItem_Head"), false, "Panel_ExchangeItem_Head");
  ShowWidget(find("Panel_ExchangeItem_Template"), false, "Panel_ExchangeItem_Template");
  ShowWidget(find("Panel_Exchange_Fail"), false, "Panel_Exchange_Fail");
  ShowWidget(find("Panel_Exchange_loading_container"), true, "Panel_Exchange_loading_container");
  ShowWidget(find("ListView_Record_Exchange"), false, "ListView_Record_Exchange");
  cocos2d::CCScheduler* scheduler = RecordScheduler();
  // Restarted so that quick page changes give each request its full 10 seconds.
  scheduler->unscheduleSelector(schedule_selector(CRecipientWelfareRecord::onExchangeTimeout), this);
  scheduler->scheduleSelector(schedule_selector(CRecipientWelfareRecord::onExchangeTimeout), this, kExchangeTimeout,
                              false);
  // A change of page during loading finds the last spinner still running; it is given up before
  // the pointer is overwritten.
  if (m_pExchangeLoadingSpr) {
    m_pExchangeLoadingSpr->stopOnWidget();
    m_pExchangeLoadingSpr->release();
  }
  m_pExchangeLoadingSpr = RegionLoadingSprite::create();
  if (cocos2d::ui::Widget* host = find("Img_Loading_Exchange"))
    if (m_pExchangeLoadingSpr) m_pExchangeLoadingSpr->startOnWidget(host, false, 1.0f);
}

void CRecipientWelfareRecord::onExchangePage(int nPage) { requestExchangePage(nPage); }

void CRecipientWelfareRecord::onTouchExchangeReload(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) requestExchangePage(0);
}

// Ends the wait for the answer and the time-out alike. Since it takes off the timer,
// onExchangeTimeout fires once.
void CRecipientWelfareRecord::stopExchangeLoading() {
  RecordScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareRecord::onExchangeTimeout), this);
  ShowWidget(find("Panel_Exchange_loading_container"), false, "Panel_Exchange_loading_container");
  if (m_pExchangeLoadingSpr) {
    m_pExchangeLoadingSpr->stopOnWidget();
    m_pExchangeLoadingSpr->release();
    m_pExchangeLoadingSpr = nullptr;
  }
}

void CRecipientWelfareRecord::onExchangeTimeout(float) {
  stopExchangeLoading();
  showExchangeFail(-1);
}

void CRecipientWelfareRecord::showExchangeFail(int) {
  ShowWidget(find("Panel_Exchange_Fail"), true, "Panel_Exchange_Fail");
  cocos2d::ui::Widget* host = find("Img_Exchange_fail");
  if (!host) return;
  // Clears the panel left by an earlier failure, so repeated failures do not pile panels on top of
  // each other.
  host->removeAllChildren();
  cocos2d::ui::Widget* fail = welfaresection::AttachLoadFailPanel(host, nullptr, nullptr, kLoadFailPath);
  if (!fail) return;
  fail->setVisible(true);
  BindTouch(this, FindNamedWidget(fail, "Btn_jiazaishibao"),
            toucheventselector(CRecipientWelfareRecord::onTouchExchangeReload));
}

void CRecipientWelfareRecord::onRspFetchExchangeRecord(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s", "NDisplay::CRecipientWelfareRecord::onRspFetchExchangeRecord");
  // Comes before the checks, so the spinner and time-out end even when the answer carries no
  // usable parameter.
  stopExchangeLoading();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  if (param->nResult != 0) {
    showExchangeFail(param->nResult);
    return;
  }
  const LMExchangeDataManager* store = LMExchangeDataManager::getInstancePtr();
  const bool empty = store->m_nTotalExchangeRecord == 0;
  ShowWidget(find("Panel_empty_or_not"), true, "Panel_empty_or_not");
  ShowWidget(find("Panel_Exchange_Empty"), empty, "Panel_Exchange_Empty");
  ShowWidget(find("Panel_ExchangeItem_Head"), !empty, "Panel_ExchangeItem_Head");
  ShowWidget(find("ListView_Record_Exchange"), true, "ListView_Record_Exchange");
  if (!empty) fillExchangeList();
  if (m_pExchangePageCtrl) {
    m_pExchangePageCtrl->setPageInfo(store->m_nTotalExchangeRecord, kExchangePageSize);
    // The page follows from the first index in the store: 22 / 11 gives page 2.
    m_pExchangePageCtrl->refreshPage(store->m_nExchangeStart / kExchangePageSize);
  }
}

void CRecipientWelfareRecord::fillExchangeList() {
  auto* list = dynamic_cast<cocos2d::ui::ListView*>(find("ListView_Record_Exchange"));
  cocos2d::ui::Widget* templ = find("Panel_ExchangeItem_Template");
  // Without the list or the row template nothing is touched.
  if (!list || !templ) return;
  list->removeAllItems();
  list->setGravity(cocos2d::ui::LISTVIEW_GRAVITY_CENTER_VERTICAL);
  list->setDirection(cocos2d::ui::SCROLLVIEW_DIR_VERTICAL);
  if (auto* custom = dynamic_cast<cocos2d::ui::CustomListView*>(list))
    custom->setThumbAndChannelSprite(cocos2d::CCScale9Sprite::create(kScrollThumb),
                                     cocos2d::CCScale9Sprite::create(kScrollChannel), -5, 0, 1.0f);
  const auto& records = LMExchangeDataManager::getInstancePtr()->m_vecExchangeRecord;
  size_t shown = 0;
  for (const auto& record : records) {
    // Counts rows shown, not entries read, so a null entry skipped below does not use up one of
    // the eleven places.
    if (shown >= static_cast<size_t>(kExchangePageSize)) break;
    if (!record) continue;
    cocos2d::ui::Widget* row = templ->clone();
    fillExchangeRow(row, *record);
    list->pushBackCustomItem(row);
    // The template is hidden and its clone starts out the same way, so each row has to be shown.
    row->setVisible(true);
    ++shown;
  }
}

void CRecipientWelfareRecord::fillExchangeRow(cocos2d::ui::Widget* row, const ExchangeRecordListData& record) {
  // Records with an even index get the background, which stripes the list.
  ShowWidget(FindNamedWidget(row, "Img_bg"), record.nDataIndex % 2 == 0, "Img_bg");
  RecordText(row, "Label_title", record.strGiftName);
  RecordText(row, "Label_name", maskName(record.strExchanger));
  const DateTime at = DateTime::fromSeconds(static_cast<int64_t>(record.unExchangeTime));
  char text[32];
  // A time such as 2020.01.02 03:04 takes 16 characters and the ending zero, well within the 32
  // bytes.
  StringUtil::format(text, sizeof(text), "%04d.%02d.%02d %02d:%02d", at.m_nYear, at.m_nMonth, at.m_nDay, at.m_nHour,
                     at.m_nMinute);
  RecordText(row, "Label_time", text);
}

// Works on bytes for plain numbers and on whole UTF-8 characters for anything else, so a
// multi-byte character is not cut in half.
std::string CRecipientWelfareRecord::maskName(const std::string& name) {
  const size_t length = name.size();
  // Keeps the first three and last four digits: 12345678901 becomes 123****8901.
  if (length == 11 && AllDigits(name)) return name.substr(0, 3) + "****" + name.substr(7);
  // Keeps two digits at each end: 123456 becomes 12**56. At least 5 digits are needed for one star
  // to remain, as in 12*45; shorter numbers fall through to the rule for characters.
  if (length >= 5 && length <= 10 && AllDigits(name))
    return name.substr(0, 2) + std::string(length - 4, '*') + name.substr(length - 2);
  std::vector<std::string> chars;
  StringUtil::splitUtf8Chars(name, chars);
  // An empty name or a single character is returned as it is.
  if (chars.size() <= 1) return name;
  if (chars.size() == 2) return chars[0] + "*";
  // Keeps the first and last character with one star for each between: Anna becomes A**a.
  return chars.front() + std::string(chars.size() - 2, '*') + chars.back();
}

}  // namespace NDisplay

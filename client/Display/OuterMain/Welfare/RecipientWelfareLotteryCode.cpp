// The treasure draws' lottery code popup.
#include "Display/OuterMain/Welfare/RecipientWelfareLotteryCode.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/PageCtrl.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/Welfare/WelfareSectionSupport.h"
#include "GameLogic/Logic/BehaviorWelfareDuobao.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {

namespace {

// Serves the codes of one draw and period page by page from the data manager's cache and fills
// gaps by asking the server. The show event builds the view, stores draw and period, resets the
// cache and asks for page 0. showPage then either fills the rows or starts the loading and sends a
// request; the reply event leads back into showPage, so one page can take several round trips.
// m_nRequestedFrom ties request and reply together: when a reply leaves the same index missing,
// the failure panel comes up instead of another request.
const cocos2d::ccColor3B kLuckyColour = {208, 105, 37};
const cocos2d::ccColor3B kCodeColour = {50, 93, 164};

cocos2d::CCScheduler* CodeScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

CWelfareLotteryCodeData* CodeCache() { return LMDataManager::GetInstancePtr()->getWelfareLotteryCodeData(); }

// The server sends the codes unsigned; the cache keeps their bits.
std::string CodeText(int32_t code) { return std::to_string(static_cast<uint32_t>(code)); }

}  // namespace

CRecipientWelfareLotteryCode::~CRecipientWelfareLotteryCode() {
  CodeScheduler()->unscheduleAllForTarget(this);
  // The page control is owned here through a raw pointer; after onExit it is null and the delete
  // does nothing.
  delete m_pPageCtrl;
  if (m_pLoadingSpr) m_pLoadingSpr->release();
}

void CRecipientWelfareLotteryCode::registerEvents() {
  subscribeEvent(LM_EV_LTU_WELFARE_FETCH_DUOBAO_LOTTERY_CODE, this, &CRecipientWelfareLotteryCode::onLotteryCodeRsp);
  subscribeEvent(LM_EV_UTU_WELFARE_LOTTERY_CODE, this, &CRecipientWelfareLotteryCode::onShowLotteryCode);
}

void CRecipientWelfareLotteryCode::onExit() {
  CRecipient::onExit();
  delete m_pPageCtrl;
  // Nulled because showPage tests this pointer and both initView and the destructor delete it
  // again.
  m_pPageCtrl = nullptr;
  CodeScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareLotteryCode::onLoadingTimeout), this);
  if (m_pLoadingSpr) m_pLoadingSpr->stopOnWidget();
  stopLoading();
}

// Runs on each opening. A popup already under the body is found by name and reused, so the layout
// is loaded once, but the child pointers are looked up again and the page control is rebuilt.
void CRecipientWelfareLotteryCode::initView() {
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  cocos2d::ui::Widget* popup = body ? FindNamedWidget(body, kRootName) : nullptr;
  if (!popup && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    popup = cache ? cache->createWidgetFromJsonFile(kLayoutPath) : nullptr;
    if (popup) body->addChild(popup);
  }
  if (popup) {
    m_pWgtLotteryCode = popup;
    addFullScreenWidget(popup);
    bringToFront(popup);
  }
  cocos2d::ui::Widget* root = m_pWgtLotteryCode;
  m_pListCodeContainer =
      dynamic_cast<cocos2d::ui::ListView*>(root ? FindNamedWidget(root, "ListView_CodeContainer") : nullptr);
  // A reused popup still holds the rows of its last opening.
  if (m_pListCodeContainer) m_pListCodeContainer->removeAllItems();
  m_pPnlTemplate = root ? FindNamedWidget(root, "Pnl_Codes") : nullptr;
  if (!m_pPnlTemplate) LogNullMember("m_pPnlTemplate");
  m_pImgLoading = root ? FindNamedWidget(root, "Img_Loading") : nullptr;
  m_pWgtLoadFail = welfaresection::AttachLoadFailPanel(m_pImgLoading, kLoadFail, m_pWgtLoadFail, kLoadFailPath);
  if (m_pWgtLoadFail) {
    // Hidden here because a failure shown during the last opening would otherwise still be
    // visible.
    m_pWgtLoadFail->setVisible(false);
    BindTouch(this, FindNamedWidget(m_pWgtLoadFail, "Btn_jiazaishibao"),
              toucheventselector(CRecipientWelfareLotteryCode::onTouchRetry));
  }
  m_pImgEmpty = root ? FindNamedWidget(root, "Img_Empty") : nullptr;
  if (!m_pImgEmpty) LogNullMember("m_pImgEmpty");
  // The former control goes first, as nothing else holds it. The new one is built even when
  // Pnl_Page is not found and reports page turns to onPageChanged.
  delete m_pPageCtrl;
  m_pPageCtrl = new CPageCtrl(root ? FindNamedWidget(root, "Pnl_Page") : nullptr, this,
                              pagechanged_selector(CRecipientWelfareLotteryCode::onPageChanged));
  BindTouch(this, root ? FindNamedWidget(root, "CBtn_Close") : nullptr,
            toucheventselector(CRecipientWelfareLotteryCode::onTouchClose));
}

void CRecipientWelfareLotteryCode::onShowLotteryCode(int, LMFramework::LMEventParam* pParam) {
  initView();
  if (m_pWgtLotteryCode)
    m_pWgtLotteryCode->setVisible(true);
  else
    LogNullMember("m_pWgtLotteryCode");
  onResize();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Without a parameter of this type the popup is visible, but draw and period stay as they were
  // and nothing is requested.
  if (!param) return;
  m_iDuobaoID = param->nParam1;
  m_dwPeriod = param->nParam2;
  CodeCache()->reset();
  // Forgets a request of the former opening, so that its start index is not compared with the new
  // draw's.
  m_nRequestedFrom = -1;
  onPageChanged(0);
}

// A page turn by the player is not a reply, so it may ask again from an index that was asked for
// before.
void CRecipientWelfareLotteryCode::onPageChanged(int nPage) { showPage(nPage, false); }

// A result of 0 means the cache holds the whole page. With -1 the request starts at the page's
// first missing code, and with other results at index 0. Page 2 begins at 2 * 21 = 42; if 42 to 49
// are cached, the request starts at 50.
void CRecipientWelfareLotteryCode::showPage(int nPage, bool bFromReply) {
  CWelfareLotteryCodeData* cache = CodeCache();
  const int total = cache->getLotteryCodeTotal(m_iDuobaoID, m_dwPeriod);
  // Set on each call, since a reply can change the total and with it the number of pages.
  if (m_pPageCtrl) m_pPageCtrl->setPageInfo(total, kCodesPerPage);
  const int first = nPage * kCodesPerPage;
  std::map<int, int32_t> codes;
  const int result = cache->getLotteryCodePage(m_iDuobaoID, m_dwPeriod, first, kCodesPerPage, codes);
  if (result == 0) {
    m_nRequestedFrom = -1;
    fillCodes(codes);
    if (m_pPageCtrl) m_pPageCtrl->refreshPage(nPage);
    return;
  }
  removeAllRows();
  int from = 0;
  if (result == -1) {
    // The first code of the page the cache lacks: the codes before it are there already.
    from = first;
    while (cache->m_mapCodes.count(from) != 0) ++from;
  }
  // Asked from 50, a reply that brings 50 to 59 moves the first gap to 60 and the next request
  // goes out. If 50 is still missing, the two indices are equal and the exchange ends here.
  if (bFromReply && from == m_nRequestedFrom) {
    // The server's answer brought nothing from where it was asked: asking again would only
    // repeat the same exchange.
    CodeScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareLotteryCode::onLoadingTimeout), this);
    if (m_pLoadingSpr) m_pLoadingSpr->stopOnWidget();
    showLoadFail();
    return;
  }
  startLoading();
  // Without the behaviour no request goes out; a loading that has started then runs into its
  // time-out, which shows the failure panel.
  NLogic::CBehaviorWelfareDuobao* draws = nullptr;
  if (fetchLogicBehavior(&draws)) {
    m_nRequestedFrom = from;
    draws->reqDuobaoLotteryCode(m_iDuobaoID, static_cast<uint32_t>(m_dwPeriod), static_cast<uint32_t>(from));
  }
  // After -2 the request covers the list from its start, so the control goes back to page 0 as
  // well.
  if (m_pPageCtrl) m_pPageCtrl->refreshPage(result == -2 ? 0 : nPage);
}

void CRecipientWelfareLotteryCode::removeAllRows() {
  if (m_pListCodeContainer) m_pListCodeContainer->removeAllItems();
}

// The map is ordered by code index, so counting its entries gives the place in the grid. The
// eighth code has n = 7, which is row 7 / 3 = 2 and column 7 % 3 = 1, both counted from 0. Rows
// and cells are added when the list has none at that place, so a short page ends in a short row.
void CRecipientWelfareLotteryCode::fillCodes(const std::map<int, int32_t>& codes) {
  if (!m_pListCodeContainer || !m_pPnlTemplate) return;
  removeAllRows();
  const int32_t lucky = CodeCache()->getLuckyCode(m_iDuobaoID, m_dwPeriod);
  int n = 0;
  for (const auto& entry : codes) {
    const int row = n / kCodesPerRow;
    const int column = n % kCodesPerRow;
    ++n;
    cocos2d::ui::Widget* rowItem = m_pListCodeContainer->getItem(row);
    if (!rowItem) {
      rowItem = m_pPnlTemplate->clone();
      if (!rowItem) continue;
      rowItem->setVisible(true);
      m_pListCodeContainer->pushBackCustomItem(rowItem);
    }
    auto* rowList = dynamic_cast<cocos2d::ui::ListView*>(FindNamedWidget(rowItem, "ListView_Codes"));
    cocos2d::ui::Widget* cellTemplate = FindNamedWidget(rowItem, "Pnl_Code");
    // The row's own template cell stays hidden; its clones inherit that and are made visible one
    // by one.
    if (cellTemplate)
      cellTemplate->setVisible(false);
    else
      LogNullMember("pTemp");
    if (!rowList) continue;
    cocos2d::ui::Widget* cell = rowList->getItem(column);
    if (!cell) {
      if (!cellTemplate) continue;
      cell = cellTemplate->clone();
      if (!cell) continue;
      cell->setVisible(true);
      rowList->pushBackCustomItem(cell);
    }
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(cell, "Lab_Code"))) {
      // Both values are compared as signed numbers with the same bits; the conversion to unsigned
      // is for the text alone, where -1 reads 4294967295.
      label->setColor(entry.second == lucky ? kLuckyColour : kCodeColour);
      label->setText(CodeText(entry.second));
    }
  }
}

void CRecipientWelfareLotteryCode::onLotteryCodeRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A late answer for a draw or period opened before is not this page's: the loading for the
  // shown one goes on.
  if (param && param->nResult == 0 && m_pWgtLotteryCode && m_pWgtLotteryCode->isVisible() &&
      (param->nParam1 != m_iDuobaoID || param->nParam2 != m_dwPeriod))
    return;
  // Stopped before the visibility check, so a reply that arrives after the popup was closed still
  // ends the loading.
  CodeScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareLotteryCode::onLoadingTimeout), this);
  if (m_pLoadingSpr)
    m_pLoadingSpr->stopOnWidget();
  else
    LogNullMember("m_pLoadingSpr");
  if (!m_pWgtLotteryCode || !m_pWgtLotteryCode->isVisible() || !param) return;
  // A failed reply is not matched against the shown draw and period, so its failure panel appears
  // for whichever draw is open.
  if (param->nResult != 0) {
    showLoadFail();
    return;
  }
  if (m_pWgtLoadFail) m_pWgtLoadFail->setVisible(false);
  m_pWgtLotteryCode->setVisible(true);
  m_iDuobaoID = param->nParam1;
  m_dwPeriod = param->nParam2;
  // The reply's lucky code, as the draw unit stored it with the codes.
  m_dwLuckyCode = CodeCache()->getLuckyCode(m_iDuobaoID, m_dwPeriod);
  if (cocos2d::ui::Widget* title = FindNamedWidget(m_pWgtLotteryCode, "Pnl_Title")) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(title, "Lab_LuckCode")))
      label->setText(CodeText(m_dwLuckyCode));
    if (auto* layout = dynamic_cast<cocos2d::ui::Layout*>(title)) layout->requestDoLayout();
  }
  // nParam3 is a code index: 50 / 21 gives page 2. Passing true turns on the check for a reply
  // without progress; if codes are still missing, showPage starts the loading again.
  showPage(param->nParam3 / kCodesPerPage, true);
}

void CRecipientWelfareLotteryCode::startLoading() {
  if (!m_pImgLoading) return;
  m_pImgLoading->setVisible(true);
  if (!m_pLoadingSpr) m_pLoadingSpr = RegionLoadingSprite::create();
  if (m_pLoadingSpr) m_pLoadingSpr->startOnWidget(m_pImgLoading, false, 1.0f);
  // Removing the running timer first makes the 50 seconds count from the latest start.
  CodeScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareLotteryCode::onLoadingTimeout), this);
  CodeScheduler()->scheduleSelector(schedule_selector(CRecipientWelfareLotteryCode::onLoadingTimeout), this,
                                    kLoadingTimeout, false);
}

void CRecipientWelfareLotteryCode::stopLoading() {
  CodeScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareLotteryCode::onLoadingTimeout), this);
  if (m_pLoadingSpr) m_pLoadingSpr->stopOnWidget();
}

void CRecipientWelfareLotteryCode::onLoadingTimeout(float) {
  // The scheduler would call this again at each interval, so the timer is removed to fire once.
  CodeScheduler()->unscheduleSelector(schedule_selector(CRecipientWelfareLotteryCode::onLoadingTimeout), this);
  if (m_pLoadingSpr)
    m_pLoadingSpr->stopOnWidget();
  else
    LogNullMember("m_pLoadingSpr");
  showLoadFail();
}

void CRecipientWelfareLotteryCode::showLoadFail() {
  if (m_pWgtLoadFail)
    m_pWgtLoadFail->setVisible(true);
  else
    LogNullMember("m_pWgtLoadFail");
}

// Starts over at page 0, whichever page had failed. Clearing the request index marks the former
// request as settled.
void CRecipientWelfareLotteryCode::onTouchRetry(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  startLoading();
  if (m_pWgtLoadFail) m_pWgtLoadFail->setVisible(false);
  m_nRequestedFrom = -1;
  onPageChanged(0);
}

// Closing just hides the popup. A running request or timer goes on, and the next opening reuses
// the widgets.
void CRecipientWelfareLotteryCode::onTouchClose(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED && m_pWgtLotteryCode) m_pWgtLotteryCode->setVisible(false);
}

}  // namespace NDisplay

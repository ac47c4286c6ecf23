// Page markers and page buttons.
#include "Display/Functional/PageCtrl.h"

#include <algorithm>
#include <cmath>

#include "Display/Functional/FunctionalHelpers.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

// Tints for the number on a marker: setMarkerLook gives the current page's label the white and the
// other labels the blue.
const cocos2d::ccColor3B kNormalColour = {58, 126, 207};
const cocos2d::ccColor3B kSelectedColour = {255, 255, 255};
constexpr float kSmallFont = 10.f;
constexpr float kFont = 14.f;
// Above this many pages the numbers take the small font.
constexpr int kSmallFontPages = 999;

// A button missing from the layout is logged and skipped, so the control still works with the
// widgets that were found.
void Listen(cocos2d::ui::Widget* pWidget, cocos2d::CCObject* pTarget, cocos2d::ui::SEL_TouchEvent pfn) {
  if (pWidget)
    pWidget->addTouchEventListener(pTarget, pfn);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
}

}  // namespace

// With a null root the list, the template and the buttons stay null, and setPageInfo and
// refreshPage then return at their own checks. A null target or selector is allowed too: notify
// skips the call.
CPageCtrl::CPageCtrl(cocos2d::ui::Widget* pRoot, cocos2d::CCObject* pTarget, SEL_PageChanged pfnSelector)
    : m_pPageRoot(pRoot), m_pTarget(pTarget), m_pfnSelector(pfnSelector) {
  if (!pRoot) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  m_pList = dynamic_cast<cocos2d::ui::ListView*>(NDisplay::FindNamedWidget(pRoot, "ListView_Page"));
  if (m_pList) m_pList->removeAllItems();
  m_pWdgPageItem = NDisplay::FindNamedWidget(pRoot, "Img_Page_Item");
  m_pBtnUp = NDisplay::FindNamedWidget(pRoot, "CBtn_Page_Up");
  m_pBtnDown = NDisplay::FindNamedWidget(pRoot, "CBtn_Page_Down");
  Listen(m_pBtnUp, this, toucheventselector(CPageCtrl::onPageUp));
  Listen(m_pBtnDown, this, toucheventselector(CPageCtrl::onPageDown));
}

// Markers and buttons hold this object as their touch target, so the links are cut before it goes;
// a later touch would otherwise call into a deleted control. The widgets are reached through plain
// pointers, so the layout must still be alive at this point.
CPageCtrl::~CPageCtrl() {
  if (m_pList) {
    if (cocos2d::CCArray* items = m_pList->getItems())
      for (unsigned int i = 0; i < items->count(); ++i)
        if (auto* item = dynamic_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i)))
          item->addTouchEventListener(nullptr, nullptr);
    m_pList->removeAllItems();
  }
  if (m_pBtnUp) m_pBtnUp->addTouchEventListener(nullptr, nullptr);
  if (m_pBtnDown) m_pBtnDown->addTouchEventListener(nullptr, nullptr);
}

void CPageCtrl::setItemImages(const std::string& selected, const std::string& normal) {
  m_strSelectedImage = selected;
  m_strNormalImage = normal;
}

int CPageCtrl::getPageCount() const {
  // A page of no items has no pages: nothing is divided by it.
  if (m_nItemsPerPage <= 0 || m_nItemCount <= 0) return 0;
  // Divided as doubles so that a part-filled last page counts: 11 items at 5 a page give 2.2,
  // hence 3 pages.
  return static_cast<int>(std::ceil(static_cast<double>(m_nItemCount) / m_nItemsPerPage));
}

int CPageCtrl::markerCount() const {
  cocos2d::CCArray* items = m_pList ? m_pList->getItems() : nullptr;
  return items ? static_cast<int>(items->count()) : 0;
}

void CPageCtrl::hideRoot() {
  if (m_pPageRoot)
    m_pPageRoot->setVisible(false);
  else
    NDisplay::LogNullMember("m_pPageRoot");
}

void CPageCtrl::showRoot() {
  if (m_pPageRoot)
    m_pPageRoot->setVisible(true);
  else
    NDisplay::LogNullMember("m_pPageRoot");
}

// Only rebuilds the markers, all in the template's look: highlighting, sizing and scrolling wait
// for refreshPage, which the caller runs next. The current page survives a rebuild unless
// everything fits on one page, when it returns to -1, meaning none.
void CPageCtrl::setPageInfo(int nItemCount, int nItemsPerPage) {
  m_nItemCount = nItemCount;
  m_nItemsPerPage = nItemsPerPage;
  if (!m_pList || !m_pWdgPageItem) return;
  if (nItemCount <= nItemsPerPage || nItemsPerPage <= 0) {
    hideRoot();
    m_nCurPage = -1;
  }
  m_pWdgPageItem->setVisible(false);
  // The old markers lose their listener before they are removed, so one still referenced elsewhere
  // can't report a page of the former list.
  if (cocos2d::CCArray* items = m_pList->getItems())
    for (unsigned int i = 0; i < items->count(); ++i)
      if (auto* item = dynamic_cast<cocos2d::ui::Widget*>(items->objectAtIndex(i)))
        item->addTouchEventListener(nullptr, nullptr);
  m_pList->removeAllItems();
  const int pages = getPageCount();
  for (int j = 0; j < pages; ++j) {
    cocos2d::ui::Widget* marker = m_pWdgPageItem->clone();
    // The template was hidden above, so each copy is shown explicitly.
    marker->setVisible(true);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(marker, "Lab_Page_Index"))) {
      label->setText(StringUtil::intToString(j + 1));
      // The size depends on the page total, not on the single number: with 1000 pages even marker
      // 1 takes the small font.
      label->setFontSize(pages > kSmallFontPages ? kSmallFont : kFont);
    }
    if (auto* button = dynamic_cast<cocos2d::ui::Button*>(marker)) button->setPressedActionEnabled(true);
    marker->setTouchEnabled(true);
    // The stored index counts from 0 while the label counts from 1: the marker reading "3" carries
    // 2, which onPageItemTouch reads back.
    marker->setUserDataInt(static_cast<unsigned int>(j));
    marker->addTouchEventListener(this, toucheventselector(CPageCtrl::onPageItemTouch));
    m_pList->pushBackCustomItem(marker);
  }
}

// A page without a marker is ignored, which covers -1 before the first selection and an old page
// beyond a shortened list. The range check also covers a null list, as markerCount is 0 then.
void CPageCtrl::setMarkerLook(int nPage, bool bSelected) {
  if (nPage < 0 || nPage >= markerCount()) return;
  cocos2d::ui::Widget* marker = m_pList->getItem(static_cast<unsigned int>(nPage));
  if (!marker) return;
  const std::string& chosen = bSelected ? m_strSelectedImage : m_strNormalImage;
  const std::string image = chosen.empty() ? (bSelected ? kSelectedImage : kNormalImage) : chosen;
  if (auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(marker)) picture->loadTexture(image.c_str());
  if (cocos2d::ui::Widget* label = NDisplay::FindNamedWidget(marker, "Lab_Page_Index"))
    label->setColor(bSelected ? kSelectedColour : kNormalColour);
}

// Does not tell the owner, so the owner can call it to set a page itself; only the touch handlers
// go on to notify. The page isn't clamped here.
void CPageCtrl::refreshPage(int nPage) {
  if (!m_pList || !m_pWdgPageItem) return;
  if (m_nItemCount <= m_nItemsPerPage || m_nItemsPerPage <= 0) hideRoot();
  const int pages = getPageCount();
  if (pages >= 1) {
    // Sized for the markers shown, about the same centre.
    const float centre = m_pList->getPositionX() + m_pList->getContentSize().width / 2;
    const int shown = std::min(pages, kVisibleMarkers);
    // The margins lie between markers, one fewer than the markers: 8 pages with markers 40 wide
    // and a margin of 10 give 5 * 40 + 4 * 10 = 240.
    const float width = shown * m_pWdgPageItem->getSize().width + (shown - 1) * m_pList->getItemsMargin();
    m_pList->setSize(cocos2d::CCSize(width, m_pList->getSize().height));
    m_pList->setPositionX(centre - m_pList->getContentSize().width / 2);
  }
  // Lays out the markers at the new size before the jumps below, which work in percent of the
  // scrollable width.
  m_pList->refreshView();
  // Puts the chosen marker in the middle of the five. With 9 pages there are 4 steps of scrolling,
  // so page 4 jumps to (4 - 2) / 4 = 50 percent. The test for more than five pages also keeps the
  // divisor above zero. Pages near either end go to 0 or 100 percent.
  if (nPage - 2 >= 0 && nPage < pages - 2 && pages > kVisibleMarkers)
    m_pList->jumpToPercentHorizontal((nPage - 2) * (1.f / (pages - kVisibleMarkers)) * 100.f);
  else if (nPage < 2)
    m_pList->jumpToPercentHorizontal(0.f);
  else if (nPage >= pages - 2)
    m_pList->jumpToPercentHorizontal(100.f);
  // The old marker is reset before the new one is lit, so choosing the same page again leaves it
  // highlighted. m_nCurPage must keep the old page until then, hence its update at the end.
  setMarkerLook(m_nCurPage, false);
  setMarkerLook(nPage, true);
  if (pages >= 1) showRoot();
  const bool paged = pages > kVisibleMarkers;
  NDisplay::ShowWidget(m_pBtnUp, paged && nPage >= 1, "CBtn_Page_Up");
  NDisplay::ShowWidget(m_pBtnDown, paged && nPage < pages - 1, "CBtn_Page_Down");
  m_nCurPage = nPage;
}

// The touch handlers call this as their last step, after refreshPage has stored the new page;
// nothing may use a member after it.
void CPageCtrl::notify() {
  // Called through copies: the owner may delete this control from its handler.
  cocos2d::CCObject* target = m_pTarget;
  const SEL_PageChanged selector = m_pfnSelector;
  const int page = m_nCurPage;
  if (target && selector) (target->*selector)(page);
}

void CPageCtrl::onPageItemTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType eType) {
  if (eType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* marker = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  if (!marker) return;
  const int page = static_cast<int>(marker->getUserDataInt());
  // A tap on the current marker changes nothing and isn't reported.
  if (page == m_nCurPage) return;
  refreshPage(page);
  notify();
}

void CPageCtrl::onPageDown(cocos2d::CCObject*, cocos2d::ui::TouchEventType eType) {
  if (eType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  const int markers = markerCount();
  // Stops at the last marker: of 12 pages, page 3 goes to 8 and page 9 to 11. Without markers the
  // target is -1 and the next check returns.
  const int target = m_nCurPage + kPageJump < markers ? m_nCurPage + kPageJump : markers - 1;
  if (!m_pList || target < 0 || target >= markers) return;
  refreshPage(target);
  notify();
}

void CPageCtrl::onPageUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType eType) {
  if (eType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // Stops at the first page: page 8 goes to 3, page 3 to 0.
  const int target = m_nCurPage - kPageJump > 0 ? m_nCurPage - kPageJump : 0;
  if (!m_pList) return;
  refreshPage(target);
  notify();
}

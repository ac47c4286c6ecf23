// The page navigator of the welfare centre's horizontal lists.
#include "Display/OuterMain/Welfare/ListViewNavigationCtrl.h"

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "sdk/Log/LMLog.h"

// Must run before buildDots and selectPage, which use the page count. Adding one less than the
// page size rounds up: 9 items at 4 per page give 12 / 4 = 3 pages, 8 items give 11 / 4 = 2. The
// counts are kept even without a list; scrollToPage then does nothing.
void ListViewNavigationCtrl::setListView(cocos2d::ui::ScrollView* pListView, int nItemsPerPage, int nItemCount) {
  m_pListView = pListView;
  m_nItemsPerPage = nItemsPerPage;
  m_nItemCount = nItemCount;
  // A non-positive page size would divide by zero: no pages then.
  m_nPageCount = nItemsPerPage > 0 && nItemCount > 0 ? (nItemCount + nItemsPerPage - 1) / nItemsPerPage : 0;
  if (!m_pListView) return;
  m_pListView->setTouchChildrenOnly(true);
  m_pListView->setTouchEnabled(false);
}

// The pointers are kept before the test, so updateButtons still shows and hides a button given
// alone, though it gets no listener.
void ListViewNavigationCtrl::setPageButtons(cocos2d::ui::Widget* pPrev, cocos2d::ui::Widget* pNext) {
  m_pBtnPrev = pPrev;
  m_pBtnNext = pNext;
  if (!pPrev || !pNext) return;
  pPrev->addTouchEventListener(this, toucheventselector(ListViewNavigationCtrl::onTouchPrev));
  pNext->addTouchEventListener(this, toucheventselector(ListViewNavigationCtrl::onTouchNext));
}

// Makes as many dots as setListView counted pages. The image names are kept because updateDots and
// currentPage look the two images up by name inside each dot.
void ListViewNavigationCtrl::buildDots(cocos2d::ui::Widget* pContainer, cocos2d::ui::Widget* pTemplate, int nSpacing,
                                       const std::string& strOffImage, const std::string& strOnImage) {
  m_pDotContainer = pContainer;
  m_strOffImage = strOffImage;
  m_strOnImage = strOnImage;
  m_vecDots.clear();
  if (pContainer && pTemplate) {
    m_vecDots = LMUIUtility::cloneItemsInRow(pContainer, pTemplate, m_nPageCount, nSpacing);
    for (size_t i = 0; i < m_vecDots.size(); ++i) {
      cocos2d::ui::Widget* dot = m_vecDots[i];
      // Shown explicitly, so that a dot does not depend on the template's own visibility, which is
      // turned off below.
      dot->setVisible(true);
      // The index stored here is the page that onTouchDot selects.
      dot->setUserDataInt(static_cast<unsigned int>(i));
      dot->setTouchEnabled(true);
      dot->addTouchEventListener(this, toucheventselector(ListViewNavigationCtrl::onTouchDot));
    }
  }
  if (pTemplate) pTemplate->setVisible(false);
  if (pContainer) pContainer->setVisible(m_nPageCount >= 2);
}

// The target is not retained here, so it must outlive the navigator or be replaced by null. A null
// in either argument turns the notice off.
void ListViewNavigationCtrl::setPageChangedCallback(cocos2d::CCObject* pTarget, SEL_NavigationPageChanged pFunc) {
  m_pCallbackTarget = pTarget;
  m_pCallback = pFunc;
}

// The page counts from 0 and is not clamped here, so callers pass one below the page count. The
// callback comes last, when currentPage already answers with the new page.
void ListViewNavigationCtrl::selectPage(int nPage, bool bNotify) {
  updateDots(nPage);
  updateButtons(nPage);
  scrollToPage(nPage);
  if (bNotify && m_pCallbackTarget && m_pCallback) m_pCallback(m_pCallbackTarget, nPage);
}

// No member holds the page: it is read back from the dots. The previous and next steps therefore
// need buildDots and one selectPage before them.
int ListViewNavigationCtrl::currentPage() const {
  for (size_t i = 0; i < m_vecDots.size(); ++i) {
    cocos2d::ui::Widget* on = NDisplay::FindNamedWidget(m_vecDots[i], m_strOnImage.c_str());
    if (on && on->isVisible()) return static_cast<int>(i);
  }
  return -1;
}

// A page outside the row turns every dot off, after which currentPage gives -1.
void ListViewNavigationCtrl::updateDots(int nPage) {
  for (size_t i = 0; i < m_vecDots.size(); ++i) {
    const bool current = static_cast<int>(i) == nPage;
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_vecDots[i], m_strOffImage.c_str()), !current,
                         m_strOffImage.c_str());
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(m_vecDots[i], m_strOnImage.c_str()), current, m_strOnImage.c_str());
  }
}

// Of three pages, page 0 shows only next, page 1 both and page 2 only previous. With one page or
// none, page 0 hides both.
void ListViewNavigationCtrl::updateButtons(int nPage) {
  if (m_pBtnPrev) m_pBtnPrev->setVisible(nPage > 0);
  if (m_pBtnNext) m_pBtnNext->setVisible(nPage < m_nPageCount - 1);
}

void ListViewNavigationCtrl::scrollToPage(int nPage) {
  if (!m_pListView) return;
  // Items added since the last frame count for the inner width.
  auto* list = dynamic_cast<cocos2d::ui::ListView*>(m_pListView);
  if (list && list->isRefreshViewDirty()) list->refreshView();
  const float viewWidth = m_pListView->getSize().width;
  const float extent = m_pListView->getInnerContainerSize().width - viewWidth;
  float percent = 0.0f;
  // The percentage is of the scrollable rest, not of the whole width. A view of 400 over a content
  // of 1000 leaves 600: page 1 starts at 400, so 66.7 percent, and page 2 would start at 800, so
  // it stops at 100 with the content's end at the view's edge. A content that fits stays at 0,
  // which also avoids dividing by zero.
  if (extent > 0.0f) {
    const float offset = static_cast<float>(nPage) * viewWidth;
    percent = extent > offset ? offset / extent * 100.0f : 100.0f;
  }
  m_pListView->scrollToPercentHorizontal(percent, kScrollTime, false);
}

void ListViewNavigationCtrl::onTouchDot(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* dot = dynamic_cast<cocos2d::ui::Widget*>(pSender);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !dot) return;
  selectPage(static_cast<int>(dot->getUserDataInt()), true);
}

// Stays in range because updateButtons hides this button on page 0, as it hides the next one on
// the last page.
void ListViewNavigationCtrl::onTouchPrev(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) selectPage(currentPage() - 1, true);
}

void ListViewNavigationCtrl::onTouchNext(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) selectPage(currentPage() + 1, true);
}

// The looping carousel with navigation dots.
#include "Source/Scene/ListViewLoopScrollAndNavigationCtrl.h"

#include "Display/Functional/LMUIUtility.h"
#include "engine/ui/ListView.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"

// Turns a list view whose last item repeats the first into a loop with one dot per real page.
// setListView has to come before initNavigation, because it sets the dot count the row is built
// from. A repeating timer and a click on a dot both end in selectPage, which marks the dots and
// scrolls. When the copy is reached, a second, one-shot timer jumps the list back to its start.
// Both timers arrive in OnTimer, told apart by their stored ids.
ListViewLoopScrollAndNavigationCtrl::~ListViewLoopScrollAndNavigationCtrl() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "~ListViewLoopScrollAndNavigationCtrl");
  stopLoopScrollAction();
  // The dots may outlive the controller: a later click must not reach it.
  for (cocos2d::ui::Widget* dot : m_vecDots) dot->addTouchEventListener(nullptr, nullptr);
  m_vecDots.clear();
}

void ListViewLoopScrollAndNavigationCtrl::setListView(cocos2d::ui::ListView* pListView, int nItemNums) {
  m_pListView = pListView;
  m_nItemNums = nItemNums;
  // The trailing copy gets no dot: 5 items give 4 dots, while 1 item gives 1 and 0 items give
  // none.
  m_nDotNums = nItemNums >= 2 ? nItemNums - 1 : nItemNums;
  if (m_pListView) {
    m_pListView->setTouchEnabled(false);
    m_pListView->setTouchChildrenOnly(true);
  }
}

void ListViewLoopScrollAndNavigationCtrl::initNavigation(cocos2d::ui::Widget* pContainer,
                                                         cocos2d::ui::Widget* pTemplate, int nSpacing,
                                                         const std::string& normalMark,
                                                         const std::string& currentMark) {
  m_strNormalMark = normalMark;
  m_strCurrentMark = currentMark;
  m_pContainer = pContainer;
  // Dots from an earlier call lose their listener before the vector forgets them, as they could
  // not be reached afterwards.
  for (cocos2d::ui::Widget* dot : m_vecDots) dot->addTouchEventListener(nullptr, nullptr);
  // The template usually sits in the container, whose children the row replaces: it is kept
  // alive until it is hidden.
  if (pTemplate) pTemplate->retain();
  m_vecDots = LMUIUtility::cloneItemsInRow(pContainer, pTemplate, m_nDotNums, nSpacing);
  for (size_t i = 0; i < m_vecDots.size(); ++i) {
    cocos2d::ui::Widget* dot = m_vecDots[i];
    dot->setVisible(true);
    // The dot carries its page index, which onDotTouched reads back.
    dot->setUserDataInt(static_cast<unsigned int>(i));
    dot->setTouchEnabled(true);
    dot->addTouchEventListener(this, toucheventselector(ListViewLoopScrollAndNavigationCtrl::onDotTouched));
  }
  if (pTemplate) {
    pTemplate->setVisible(false);
    pTemplate->release();
  }
  if (m_pContainer) m_pContainer->setVisible(m_vecDots.size() >= 2);
}

void ListViewLoopScrollAndNavigationCtrl::selectPage(int nIndex) {
  markDots(nIndex);
  scrollToPage(nIndex);
}

void ListViewLoopScrollAndNavigationCtrl::markDots(int nIndex) {
  m_nCurrentIndex = nIndex;
  for (size_t i = 0; i < m_vecDots.size(); ++i) {
    // The index of the copy matches no dot: with 5 items, index 4 leaves all 4 dots on the normal
    // mark until markDots(0) follows.
    const bool current = static_cast<int>(i) == nIndex;
    // The loop runs over pointers so that the two marks are told apart by address and not by their
    // text.
    for (const std::string* mark : {&m_strNormalMark, &m_strCurrentMark}) {
      cocos2d::ui::Widget* child = m_vecDots[i]->getOffspringByName(mark->c_str());
      if (!child) {
        LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", mark->c_str());
        continue;
      }
      child->setVisible(mark == &m_strCurrentMark ? current : !current);
    }
  }
}

void ListViewLoopScrollAndNavigationCtrl::scrollToPage(int nIndex) {
  if (!m_pListView) return;
  // With 5 items page 1 lies at 25 percent and the copy, page 4, at 100. The test for fewer than
  // two dots also keeps a single item from dividing by zero.
  const float percent = m_nDotNums < 2 ? 0.f : static_cast<float>(nIndex) * 100.f / static_cast<float>(m_nItemNums - 1);
  m_pListView->scrollToPercentHorizontal(percent, kScrollSeconds, false);
}

void ListViewLoopScrollAndNavigationCtrl::startLoopScrollAction() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "startLoopScrollAction");
  if (m_nItemNums < 2) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "m_nItemNums<=1, don't need loop scroll action");
    return;
  }
  // A second start replaces the running timer, so the pages do not advance at double speed.
  NOVA::LMRunLoop::DropTimer(m_nAdvanceTimer);
  m_nAdvanceTimer = NOVA::LMRunLoop::GetInstance()->AddTimer(kAdvanceMs, true, this);
}

void ListViewLoopScrollAndNavigationCtrl::stopLoopScrollAction() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "stopLoopScrollAction");
  NOVA::LMRunLoop::DropTimer(m_nAdvanceTimer);
  NOVA::LMRunLoop::DropTimer(m_nWrapTimer);
}

void ListViewLoopScrollAndNavigationCtrl::OnTimer(uint32_t timerId, int64_t) {
  // An idle timer is stored as 0, so an id of 0 would match it by mistake.
  if (timerId == 0) return;
  if (timerId == m_nAdvanceTimer) {
    const int next = m_nCurrentIndex + 1;
    if (next < m_nItemNums) selectPage(next);
    if (next == m_nItemNums - 1) {
      // The copy of the first page scrolls in; the first dot lights up at once and the list
      // jumps back to the real first page once the scroll is over.
      NOVA::LMRunLoop::DropTimer(m_nWrapTimer);
      // The 600 ms outlast the 0.5 s scroll, so the jump does not cut it short.
      m_nWrapTimer = NOVA::LMRunLoop::GetInstance()->AddTimer(kWrapMs, false, this);
      // This also sets the current index to 0, so the next advance goes to page 1.
      markDots(0);
    }
  } else if (timerId == m_nWrapTimer) {
    m_nWrapTimer = 0;
    if (m_pListView) m_pListView->jumpToLeft();
    markDots(0);
  }
}

void ListViewLoopScrollAndNavigationCtrl::onDotTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* dot = static_cast<cocos2d::ui::Widget*>(pSender);
  selectPage(static_cast<int>(dot->getUserDataInt()));
}

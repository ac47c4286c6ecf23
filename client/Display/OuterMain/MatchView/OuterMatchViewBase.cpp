// The common part of the match panel's views.
#include "Display/OuterMain/MatchView/OuterMatchViewBase.h"

#include "Display/OuterMain/MatchView/IRecipientOuterMatchView.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"

namespace {
// Keeps a view's root and host, asks the host for the chosen match's series when the view is
// shown, and runs a spinner with a time limit. The reply handlers answer false unless a derived
// view overrides them. The first showLoading creates the spinner, and the time-out, hideLoading
// and the destructor all act on that same object.
cocos2d::CCScheduler* MatchViewScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }
}  // namespace

COuterMatchViewBase::COuterMatchViewBase(cocos2d::ui::Widget* pRoot, IRecipientOuterMatchView* pHost)
    : m_pRoot(pRoot), m_pHost(pHost) {}

COuterMatchViewBase::~COuterMatchViewBase() {
  MatchViewScheduler()->unscheduleAllForTarget(this);
  if (m_pLoading) {
    m_pLoading->stopOnWidget();
    m_pLoading->release();
  }
}

void COuterMatchViewBase::onShow() {
  if (m_nCurrentMatchID >= 0 && m_pHost) m_pHost->reqMatchSeries(m_nCurrentMatchID);
}

bool COuterMatchViewBase::onMatchEvent(LMFramework::LMEventParam*) { return false; }
bool COuterMatchViewBase::onMatchSeries(LMFramework::LMEventParam*) { return false; }
bool COuterMatchViewBase::onGameNotice(LMFramework::LMEventParam*) { return false; }

void COuterMatchViewBase::showLoading(cocos2d::ui::Widget* pWidget, float fSeconds) {
  cocos2d::CCScheduler* scheduler = MatchViewScheduler();
  // An earlier time-out is dropped so that the new one gets its full time: 10 seconds asked for 4
  // seconds into another run end at second 14.
  scheduler->unscheduleSelector(schedule_selector(COuterMatchViewBase::onLoadingTimeout), this);
  scheduler->scheduleSelector(schedule_selector(COuterMatchViewBase::onLoadingTimeout), this, fSeconds, false);
  if (!m_pLoading) m_pLoading = RegionLoadingSprite::create();
  if (m_pLoading) m_pLoading->startOnWidget(pWidget, false, 0.f);
}

void COuterMatchViewBase::onLoadingTimeout(float) {
  // The schedule repeats, so the callback removes itself to run once.
  MatchViewScheduler()->unscheduleSelector(schedule_selector(COuterMatchViewBase::onLoadingTimeout), this);
  if (m_pLoading) m_pLoading->stopOnWidget();
}

void COuterMatchViewBase::hideLoading() {
  if (m_pLoading) m_pLoading->stopOnWidget();
}

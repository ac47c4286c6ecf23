// A multi-step mission item: the steps of one counter along a bar.
#include "ActivityCenter/Mission/LMSingleMissionMultiProgress.h"

#include <algorithm>

#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Mission/LMMissionActivityLogic.h"
#include "sdk/Log/LMLog.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::ImageView;
using cocos2d::ui::Label;
using cocos2d::ui::Widget;

namespace {

// Draws a group of missions as steps along one bar, with the details of the one step at
// m_nShowIndex. setGroup stores the records, clones one milestone button per step and calls
// refresh; refresh and onTouchMilestone choose the index, and both end in delayShowUI, which
// redraws everything. The records belong to the logic, so they are read only through member(),
// which gives null once the logic has rebuilt them. A redraw that meets such a record stops early
// and leaves what was drawn before.
constexpr char kMissionMultiTag[] = "LMSingleMissionMultiProgress";

}  // namespace

LMSingleMissionMultiProgress* LMSingleMissionMultiProgress::create(float width) {
  auto* item = new LMSingleMissionMultiProgress();
  if (item->initWithWidth(width)) {
    item->autorelease();
    return item;
  }
  item->release();
  return nullptr;
}

// Drops a redraw still pending from refresh. Clearing the vectors deletes nothing, since they hold
// plain pointers: the records are the logic's and the milestones are children of the bar.
LMSingleMissionMultiProgress::~LMSingleMissionMultiProgress() {
  unschedule(schedule_selector(LMSingleMissionMultiProgress::delayShowUI));
  m_vecGroupMissionItem.clear();
  m_vecMilestones.clear();
  LM_LOG(NOVA::LOG_DEBUG, kMissionMultiTag, "LMSingleMissionMultiProgress release");
}

bool LMSingleMissionMultiProgress::initWithWidth(float width) {
  if (!LMMissionItemUIBase::init()) return false;
  if (!loadItemLayout("ActivityCenter_SingleMissionMultiProcess.json", "LMSingleMissionMultiProgress", width))
    return false;
  // A missing child does not fail the init: the results are not looked at here, and the fresh
  // methods test the pointers they use.
  getChildAs(m_pRoot, m_pPanelTitle, "Panel_title");
  getChildAs(m_pRoot, m_pImgCurrentProgress, "Img_current_progress");
  getChildAs(m_pRoot, m_pLabelDescription, "Label_description");
  getChildAs(m_pRoot, m_pLabelProgressTotal, "Label_progress_total");
  getChildAs(m_pRoot, m_pLabelProgressFinish, "Label_progress_finish");
  getChildAs(m_pRoot, m_pImgProgressBg, "Img_progress_bg");
  getChildAs(m_pRoot, m_pImgProgressFinish, "Img_progress_finish");
  getChildAs(m_pRoot, m_pButtonAction, "Button_action");
  return true;
}

ActivityMissionItem* LMSingleMissionMultiProgress::member(size_t i) const {
  return i < m_vecGroupMissionItem.size() ? liveMission(m_vecGroupMissionItem[i]) : nullptr;
}

bool LMSingleMissionMultiProgress::setGroup(int32_t nActivityID, const std::vector<ActivityMissionItem*>& vecMembers) {
  m_nActivityID = nActivityID;
  m_vecGroupMissionItem = vecMembers;
  // Must come before refresh: member() compares against the generation noted here, and with an old
  // one it would return null and nothing would be drawn.
  takeMissions();
  // The old buttons leave the bar before their pointers are dropped; otherwise they would stay on
  // it beneath the new ones, with nothing left to remove them by.
  for (Widget* milestone : m_vecMilestones) milestone->removeFromParentAndCleanup(true);
  m_vecMilestones.clear();
  Widget* stone = nullptr;
  if (getChildAs(m_pRoot, stone, "Button_stone") && m_pImgProgressBg != nullptr) {
    for (size_t k = 0; k < m_vecGroupMissionItem.size(); ++k) {
      Widget* clone = stone->clone();
      if (clone == nullptr) continue;
      // The button carries the index of its step, which onTouchMilestone reads back.
      clone->setUserDataInt(static_cast<unsigned>(k));
      // The template waits hidden in the layout; its copies are the milestones shown.
      clone->setVisible(true);
      clone->setTouchEnabled(true);
      clone->addTouchEventListener(this, toucheventselector(LMSingleMissionMultiProgress::onTouchMilestone));
      m_pImgProgressBg->addChild(clone);
      m_vecMilestones.push_back(clone);
    }
  }
  // Resetting the index keeps a choice made in the previous group from carrying over to this one.
  refresh(false, true);
  return true;
}

// Statuses 4, 3, 2 give 1, the first match. When no step has status 2 or 3, or the records are
// stale, the result is 0, also for an empty group, so callers still need the bounds check in
// member().
int LMSingleMissionMultiProgress::currentIndex() const {
  for (size_t i = 0; i < m_vecGroupMissionItem.size(); ++i) {
    const ActivityMissionItem* m = member(i);
    if (m != nullptr && (m->nStatus == 3 || m->nStatus == 2)) return static_cast<int>(i);
  }
  return 0;
}

ActivityMissionItem* LMSingleMissionMultiProgress::getMissionData() {
  return member(static_cast<size_t>(currentIndex()));
}

void LMSingleMissionMultiProgress::refresh(bool bDelayed, bool bResetIndex) {
  // The index is settled now, not when the delayed redraw runs, so a touch during the 0.2 seconds
  // still decides what is shown.
  if (bResetIndex) m_nShowIndex = currentIndex();
  if (bDelayed)
    scheduleOnce(schedule_selector(LMSingleMissionMultiProgress::delayShowUI), 0.2f);
  else
    delayShowUI();
}

void LMSingleMissionMultiProgress::onTouchMilestone(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* milestone = dynamic_cast<Widget*>(pSender);
  if (milestone == nullptr) return;
  const unsigned k = milestone->getUserDataInt();
  if (k >= m_vecGroupMissionItem.size()) return;
  m_nShowIndex = static_cast<int>(k);
  // The index must not be reset here, or the display would jump back to the current step instead
  // of the touched one.
  refresh(false, false);
}

void LMSingleMissionMultiProgress::delayShowUI(float /*dt*/) {
  // Checked again on each run, because a delayed redraw can find another group or rebuilt records.
  if (m_nShowIndex < 0 || static_cast<size_t>(m_nShowIndex) >= m_vecGroupMissionItem.size()) return;
  ActivityMissionItem* m = member(static_cast<size_t>(m_nShowIndex));
  if (m == nullptr) return;
  LM_LOG(NOVA::LOG_DEBUG, kMissionMultiTag, "delayShowUI index=%d,activityID=%d,missionID=%d,groupID=%d", m_nShowIndex,
         m->nActivityID, m->nMissionID, m->nGroupID);
  freshProgress(*m);
  freshMissionMilestone();
  fillRewardPanels(*m);
  updateActionButton(m_pButtonAction, m);
}

// Lays the texts out from the right edge, each width being read after its text is set. With a
// title 400 wide, a total 40 wide and a finish 20 wide, the total goes to x 350 and the finish to
// 330; a description at x 30 gets 290, ending 10 short of the finish.
void LMSingleMissionMultiProgress::freshProgress(const ActivityMissionItem& mission) {
  const float w = m_pPanelTitle != nullptr ? m_pPanelTitle->getSize().width : 0.f;
  float t = 0.f, f = 0.f;
  if (m_pLabelProgressTotal != nullptr && m_pLabelProgressFinish != nullptr) {
    m_pLabelProgressTotal->setText("/" + formatShortNumber(mission.nTotalStep, true));
    t = m_pLabelProgressTotal->getSize().width;
    m_pLabelProgressTotal->setPositionX(w - 10.f - t);
    m_pLabelProgressFinish->setText(formatShortNumber(mission.nFinishStep, true));
    f = m_pLabelProgressFinish->getSize().width;
    m_pLabelProgressFinish->setPositionX(w - 10.f - t - f);
  }
  if (m_pLabelDescription != nullptr) {
    m_pLabelDescription->setText(mission.strDescription);
    m_pLabelDescription->setSize(
        CCSize(w - m_pLabelDescription->getPositionX() - 20.f - t - f, m_pLabelDescription->getSize().height));
  }
}

void LMSingleMissionMultiProgress::freshMissionMilestone() {
  if (m_pImgProgressBg == nullptr || m_pImgProgressFinish == nullptr) return;
  const size_t n = m_vecGroupMissionItem.size();
  const float W = m_pImgProgressBg->getSize().width;
  const float H = m_pImgProgressBg->getSize().height;
  const float fn = static_cast<float>(n);
  int32_t maxFinish = 0;
  size_t curIndex = 0;
  for (size_t i = 0; i < n; ++i) {
    const ActivityMissionItem* m = member(i);
    // One stale record ends the redraw before the bar is touched. The unchecked member() calls
    // below rely on this.
    if (m == nullptr) return;
    // This check and the next only log; drawing goes on with the values as they are.
    if (m->nTotalStep < m->nFinishStep)
      LM_LOG(NOVA::LOG_EVENT, kMissionMultiTag, "curFinishStep = %d, curTotalStep = %d", m->nFinishStep, m->nTotalStep);
    if (const ActivityMissionItem* next = member(i + 1)) {
      if (next->nFinishStep < m->nFinishStep || m->nTotalStep >= next->nTotalStep)
        LM_LOG(NOVA::LOG_EVENT, kMissionMultiTag,
               "i = %d, curFinishStep = %d, m_vecGroupMissionItem[i + 1]->nFinishStep = %d, curTotalStep= %d,  "
               "m_vecGroupMissionItem[i + 1]->nTotalStep = %d",
               static_cast<int>(i), m->nFinishStep, next->nFinishStep, m->nTotalStep, next->nTotalStep);
    }
    // The strict comparison keeps the earliest step among equals: finishes of 10, 10, 10 leave
    // curIndex at 0.
    if (m->nFinishStep > maxFinish) {
      maxFinish = m->nFinishStep;
      curIndex = i;
    }
    // Without the milestone template there are no buttons to place.
    if (i >= m_vecMilestones.size()) continue;
    Widget* button = m_vecMilestones[i];
    // Milestones split the bar evenly, whatever their targets: on a bar 300 wide, three steps
    // stand at 100, 200 and 300.
    button->setPosition(CCPoint((static_cast<float>(i) + 1.f) * W / fn, button->getAnchorPoint().y * H + 10.f));
    ImageView* select = nullptr;
    ImageView* unselect = nullptr;
    Label* selectLabel = nullptr;
    Label* unselectLabel = nullptr;
    if (getChildAs(button, select, "Img_status_select") && getChildAs(button, unselect, "Img_status_unselect") &&
        getChildAs(button, selectLabel, "Label_select") && getChildAs(button, unselectLabel, "Label_unselect")) {
      // Status 3 counts as done here and as current in currentIndex, so a lit milestone can also
      // be the current step.
      const bool done = m->nStatus == 3 || m->nStatus == 4;
      select->setVisible(done);
      selectLabel->setVisible(done);
      unselect->setVisible(!done);
      unselectLabel->setVisible(!done);
      selectLabel->setText(formatShortNumber(m->nTotalStep, false));
      unselectLabel->setText(formatShortNumber(m->nTotalStep, false));
    }
  }
  // The marker follows the step shown, while the filled part below follows the furthest progress.
  if (m_pImgCurrentProgress != nullptr && n > 0) {
    m_pImgCurrentProgress->setPositionX((static_cast<float>(m_nShowIndex) + 1.f) * W / fn);
    LM_LOG(NOVA::LOG_DEBUG, kMissionMultiTag, "freshMissionMilestone positionY=%f",
           m_pImgCurrentProgress->getPositionY());
  }
  float width = 0.f;
  if (maxFinish > 0 && n > 0) {
    // Each step fills its own equal share of the bar. With W 300, targets 10, 20, 50 and finishes
    // 10, 20, 35, curIndex is 2, prev 20 and span 30: two full shares make 200, and 15 of 30 adds
    // 50, giving 250.
    const int32_t prev = curIndex == 0 ? 0 : member(curIndex - 1)->nTotalStep;
    const int32_t span = member(curIndex)->nTotalStep - prev;
    // Two steps with one target leave no span to run across: the bar stands at the milestone.
    if (span > 0)
      width = static_cast<float>(curIndex) * W / fn +
              static_cast<float>(maxFinish - prev) * W / (static_cast<float>(span) * fn);
    else
      width = (static_cast<float>(curIndex) + 1.f) * W / fn;
  }
  // Any progress shows at least 20 wide, so a computed 5 becomes 20; a width of 0 stays and hides
  // the fill.
  if (width > 0.f && width < 20.f) width = 20.f;
  m_pImgProgressFinish->setSize(CCSize(std::max(0.f, width), m_pImgProgressFinish->getSize().height));
  m_pImgProgressFinish->setVisible(width >= 20.f);
}

// A single-progress mission item.
#include "ActivityCenter/Mission/LMSingleMissionSingleProgress.h"

#include <algorithm>

#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Mission/LMMissionActivityLogic.h"
#include "sdk/Log/LMLog.h"

using cocos2d::CCSize;

namespace {

// Draws one mission: its description, a progress bar with "finish/total" over it, its rewards and
// its action button. setMission stores the record and redraws through refresh, which runs
// delayShowUI at once or after 0.2 seconds. The record belongs to the logic, so delayShowUI looks
// it up through liveMission each time and draws nothing once it is stale.
constexpr char kMissionSingleTag[] = "ActivityCenter";

}  // namespace

LMSingleMissionSingleProgress* LMSingleMissionSingleProgress::create(float width) {
  auto* item = new LMSingleMissionSingleProgress();
  if (item->initWithWidth(width)) {
    item->autorelease();
    return item;
  }
  item->release();
  return nullptr;
}

LMSingleMissionSingleProgress::~LMSingleMissionSingleProgress() {
  // A redraw put off by refresh may still be pending here.
  unschedule(schedule_selector(LMSingleMissionSingleProgress::delayShowUI));
}

bool LMSingleMissionSingleProgress::initWithWidth(float width) {
  if (!LMMissionItemUIBase::init()) return false;
  if (!loadItemLayout("ActivityCenter_SingleMissionSingleProcess.json", "LMSingleMissionSingleProgress", width))
    return false;
  getChildAs(m_pRoot, m_pPanelTitle, "Panel_title");
  getChildAs(m_pRoot, m_pLabelDescription, "Label_description");
  getChildAs(m_pRoot, m_pLabelProgressTotal, "Label_progress_total");
  getChildAs(m_pRoot, m_pLabelProgressFinish, "Label_progress_finish");
  getChildAs(m_pRoot, m_pImgProgressBg, "Img_progress_bg");
  getChildAs(m_pRoot, m_pImgProgressFinish, "Img_progress_finish");
  getChildAs(m_pRoot, m_pButtonAction, "Button_action");
  return true;
}

bool LMSingleMissionSingleProgress::setMission(int32_t nActivityID, ActivityMissionItem* pMission) {
  m_nActivityID = nActivityID;
  m_pMission = pMission;
  // Notes the generation of the record just stored; liveMission in the redraw that follows depends
  // on it.
  takeMissions();
  refresh(false, false);
  return true;
}

// There is only one step to show, so the index flag has no effect.
void LMSingleMissionSingleProgress::refresh(bool bDelayed, bool /*bResetIndex*/) {
  if (bDelayed)
    scheduleOnce(schedule_selector(LMSingleMissionSingleProgress::delayShowUI), 0.2f);
  else
    delayShowUI();
}

void LMSingleMissionSingleProgress::delayShowUI(float /*dt*/) {
  ActivityMissionItem* mission = liveMission(m_pMission);
  if (mission == nullptr) return;
  LM_LOG(NOVA::LOG_DEBUG, kMissionSingleTag, "delayShowUI activityID=%d,missionID=%d,groupID=%d,parentID=%d",
         mission->nActivityID, mission->nMissionID, mission->nGroupID, mission->nParentID);
  freshProgress(*mission);
  fillRewardPanels(*mission);
  updateActionButton(m_pButtonAction, mission);
}

// Everything is placed from the right edge. With a title 400 wide and a bar 200 wide, the bar goes
// to x 190, and a description at x 30 gets 150, ending 10 before it.
void LMSingleMissionSingleProgress::freshProgress(const ActivityMissionItem& mission) {
  const float w = m_pPanelTitle != nullptr ? m_pPanelTitle->getSize().width : 0.f;
  const bool bar = m_pImgProgressBg != nullptr && m_pImgProgressFinish != nullptr;
  const float b = bar ? m_pImgProgressBg->getSize().width : 0.f;
  if (bar) {
    m_pImgProgressBg->setPositionX(w - 10.f - b);
    // Zero progress hides the fill. Other progress with a total of 0 takes neither branch, which
    // avoids dividing by zero and leaves the fill as it was.
    if (mission.nFinishStep == 0) {
      m_pImgProgressFinish->setVisible(false);
    } else if (mission.nTotalStep > 0) {
      // With b 200 and total 50 a step would be 4 wide, so finish 1 gives 20 and finish 50 gives
      // 49 * 180 / 49 + 20 = 200. With total 5 a step is 40 wide, and finish 2 gives a plain 80.
      const float total = static_cast<float>(mission.nTotalStep);
      const float finish = static_cast<float>(mission.nFinishStep);
      // Steps narrower than 20 would leave the first one invisible: it gets 20 and the rest
      // share what is left. A single step has nothing to share.
      const float width = (b / total < 20.f && mission.nTotalStep > 1)
                              ? (finish - 1.f) * (b - 20.f) / (total - 1.f) + 20.f
                              : finish * b / total;
      m_pImgProgressFinish->setVisible(true);
      m_pImgProgressFinish->setSize(CCSize(std::max(0.f, width), m_pImgProgressFinish->getSize().height));
    }
  }
  if (m_pLabelProgressTotal != nullptr && m_pLabelProgressFinish != nullptr) {
    m_pLabelProgressTotal->setText("/" + formatShortNumber(mission.nTotalStep, true));
    // The total starts at the middle of the bar and the finish ends there, so the slash stays put
    // as the numbers grow: in the example above both meet at x 290.
    m_pLabelProgressTotal->setPositionX(w - 10.f - b / 2.f);
    m_pLabelProgressFinish->setText(formatShortNumber(mission.nFinishStep, true));
    m_pLabelProgressFinish->setPositionX(w - 10.f - m_pLabelProgressFinish->getSize().width - b / 2.f);
  }
  if (m_pLabelDescription != nullptr) {
    m_pLabelDescription->setText(mission.strDescription);
    m_pLabelDescription->setSize(
        CCSize(w - m_pLabelDescription->getPositionX() - 20.f - b, m_pLabelDescription->getSize().height));
  }
}

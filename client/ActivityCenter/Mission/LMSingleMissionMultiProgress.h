// A group of type-3 missions that are steps of one counter: one milestone button per step along
// a bar, a marker on the step shown, and for that step its description, "finish/total", rewards
// and action button. Touching a milestone shows its step.
#pragma once

#include <cstdint>
#include <vector>

#include "ActivityCenter/Mission/LMMissionItemUIBase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

class LMSingleMissionMultiProgress : public LMMissionItemUIBase {
public:
  // Autoreleased, or null when the layout cannot be read.
  static LMSingleMissionMultiProgress* create(float width);

  ~LMSingleMissionMultiProgress() override;

  bool initWithWidth(float width);
  // Takes the group's steps (ascending display order), remakes the milestones and shows the
  // current step; true.
  bool setGroup(int32_t nActivityID, const std::vector<ActivityMissionItem*>& vecMembers);
  void refresh(bool bDelayed, bool bResetIndex) override;
  float getItemHeight() override { return m_fItemHeight; }
  // The step at the current index (not the one shown).
  ActivityMissionItem* getMissionData() override;
  // The first step in progress or waiting for its reward; 0 when there is none.
  int currentIndex() const;

  void onTouchMilestone(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void delayShowUI(float dt = 0.f);
  void freshProgress(const ActivityMissionItem& mission);
  void freshMissionMilestone();

  int shownIndex() const { return m_nShowIndex; }
  const std::vector<cocos2d::ui::Widget*>& milestones() const { return m_vecMilestones; }
  cocos2d::ui::Button* actionButton() const { return m_pButtonAction; }
  cocos2d::ui::Widget* rewardPanel(int i) const { return m_arrRewardPanels[i]; }

private:
  ActivityMissionItem* member(size_t i) const;

  std::vector<ActivityMissionItem*> m_vecGroupMissionItem;
  int m_nShowIndex = 0;
  cocos2d::ui::Layout* m_pPanelTitle = nullptr;
  cocos2d::ui::ImageView* m_pImgCurrentProgress = nullptr;
  cocos2d::ui::Label* m_pLabelDescription = nullptr;
  cocos2d::ui::Label* m_pLabelProgressTotal = nullptr;
  cocos2d::ui::Label* m_pLabelProgressFinish = nullptr;
  cocos2d::ui::ImageView* m_pImgProgressBg = nullptr;
  cocos2d::ui::ImageView* m_pImgProgressFinish = nullptr;
  std::vector<cocos2d::ui::Widget*> m_vecMilestones;  // children of the bar
  cocos2d::ui::Button* m_pButtonAction = nullptr;
};

// One mission of type 1 or 2 in the mission list: its description, a progress bar with
// "finish/total", up to four reward icons and the action button.
#pragma once

#include <cstdint>

#include "ActivityCenter/Mission/LMMissionItemUIBase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

class LMSingleMissionSingleProgress : public LMMissionItemUIBase {
public:
  // Autoreleased, or null when the layout cannot be read.
  static LMSingleMissionSingleProgress* create(float width);

  ~LMSingleMissionSingleProgress() override;

  bool initWithWidth(float width);
  // Shows the mission at once; true.
  bool setMission(int32_t nActivityID, ActivityMissionItem* pMission);
  void refresh(bool bDelayed, bool bResetIndex) override;
  float getItemHeight() override { return m_fItemHeight; }
  ActivityMissionItem* getMissionData() override { return liveMission(m_pMission); }

  void delayShowUI(float dt = 0.f);
  void freshProgress(const ActivityMissionItem& mission);

  cocos2d::ui::Button* actionButton() const { return m_pButtonAction; }
  cocos2d::ui::Widget* rewardPanel(int i) const { return m_arrRewardPanels[i]; }

private:
  ActivityMissionItem* m_pMission = nullptr;
  cocos2d::ui::Layout* m_pPanelTitle = nullptr;
  cocos2d::ui::Label* m_pLabelDescription = nullptr;
  cocos2d::ui::Label* m_pLabelProgressTotal = nullptr;
  cocos2d::ui::Label* m_pLabelProgressFinish = nullptr;
  cocos2d::ui::ImageView* m_pImgProgressBg = nullptr;
  cocos2d::ui::ImageView* m_pImgProgressFinish = nullptr;
  cocos2d::ui::Button* m_pButtonAction = nullptr;
};

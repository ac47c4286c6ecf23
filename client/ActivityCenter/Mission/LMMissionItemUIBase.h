// What the two mission item widgets share: the action button of a mission, whose look and touch
// follow the mission's status; the claim of a finished mission's reward through the mission web
// service and the handling of its answer; the running of a mission's action; and the reward
// panels with their item tips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ActivityCenter/Common/ActivityCommon.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

struct ActivityMissionItem;

// The claim answer as read: the log text of the first check it failed (null when it passed),
// the result codes, the mission and the first rewards.
struct MissionGiftAnswer {
  const char* failure = nullptr;
  std::string strParseError;  // empty when the body was JSON
  int32_t nResult = -1, nCgiRet = -1, nRpcRet = -1, nServiceRet = -1;
  int32_t nMissionID = 0;
  ActivityRewardList rewards;
};
MissionGiftAnswer ParseMissionGiftAnswer(const char* pBody, size_t nLength);

class LMMissionItemUIBase : public cocos2d::ui::Widget {
public:
  static constexpr int kRewardPanels = 4;

  LMMissionItemUIBase();
  ~LMMissionItemUIBase() override;

  bool init() override;

  // Sends the claim of the mission's reward; true.
  virtual bool GetMissionGiftCgiRequest(int32_t nMissionID);
  // Sets up the action button for the mission.
  virtual void updateActionButton(cocos2d::ui::Button* pButton, ActivityMissionItem* pMission);
  // Redraws the item, at once or 0.2 seconds later; resetIndex brings a group back to its
  // current step.
  virtual void refresh(bool bDelayed, bool bResetIndex) = 0;
  virtual float getItemHeight() = 0;
  // The record the item stands for; null when none (or its records were rebuilt since).
  virtual ActivityMissionItem* getMissionData() = 0;

  void onTouchActionButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // AC_EV_CGI_RESPONSE: the answer of this item's claim.
  bool OnGetMissionGiftCgiRsp(void* pResponse);
  void showActivityTips(int nKind, const std::string& strText);
  // Hover over a reward panel: the item's detail tips.
  void onTouchRewardIcon(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  int32_t activityID() const { return m_nActivityID; }
  const ActivityRewardList& lastRewards() const { return m_stRewardList; }
  ActivityMissionItem* currentMission() const { return liveMission(m_pCurMission, m_nCurGeneration); }

protected:
  // The mission records the item was given belong to the logic's records as they are now.
  void takeMissions();
  // The record, or null when the logic rebuilt its records since the generation given (by
  // default the one of the records the item holds).
  ActivityMissionItem* liveMission(ActivityMissionItem* pMission) const {
    return liveMission(pMission, m_nMissionGeneration);
  }
  ActivityMissionItem* liveMission(ActivityMissionItem* pMission, uint32_t nGeneration) const;
  // Reads the layout into the item: the root scaled to the item width, the background at
  // (0, 5); false when the layout or its background is missing.
  bool loadItemLayout(const char* fileName, const char* logName, float width);
  // Fills the reward panels with the mission's rewards.
  void fillRewardPanels(const ActivityMissionItem& mission);
  void findRewardPanels();

  float m_fItemWidth = 0.f;
  int32_t m_nActivityID = 0;
  float m_fUnused = 0.f;
  ActivityRewardList m_stRewardList;
  ActivityMissionItem* m_pCurMission = nullptr;
  uint32_t m_nMissionGeneration = 0;  // of the records the item holds
  uint32_t m_nCurGeneration = 0;      // of the current mission
  cocos2d::ui::Widget* m_pRoot = nullptr;
  float m_fItemHeight = 0.f;
  cocos2d::ui::Widget* m_arrRewardPanels[kRewardPanels] = {};
};

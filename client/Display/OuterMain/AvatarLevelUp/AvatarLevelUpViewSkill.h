// The skills of the level-up window: the avatar's skill (or up to three skill buttons), the
// chosen skill's level and descriptions, and the block that strengthens a skill by one level
// for beans or diamonds or says why it cannot be strengthened yet. It sends the upgrade to the
// level-up unit, waits behind the loading animation, shows a failure in a tips dialog and plays
// the upgrade effect on success.
#pragma once

#include <cstdint>
#include <vector>

#include "Display/OuterMain/AvatarLevelUp/AvatarLevelViewBase.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventHandler.h"

struct AvatarSkillRecord;

namespace cocos2d::ui {
class LMDialogBase;
}

class AvatarLevelUpViewSkill : public AvatarLevelViewBase, public IEventHandler {
public:
  static constexpr int kEffectTag = 10003;
  static constexpr int kSkillButtons = 3;
  static constexpr int kSkillKind = 10000;
  static constexpr float kRequestWait = 8.0f;
  static constexpr int kUpgradeSound = 1019;
  static constexpr int kDiamondLessString = 125;
  static constexpr int kBeanLessString = 124;
  static constexpr int kTimeoutString = 55;
  static constexpr int kCostBeans = 1;
  static constexpr int kCostDiamonds = 2;

  AvatarLevelUpViewSkill() = default;
  ~AvatarLevelUpViewSkill() override;

  void onShow() override;
  void onHide() override;
  void onAvatarChanged() override;
  void onLevelUpgraded() override { updateSkillUI(false); }
  void onSkillUpgraded() override { updateSkillUI(false); }
  void refreshView() override { updateSkillUI(true); }
  void onLoadingSpriteTime(float fElapsed) override;

  void updateSkillUI(bool bInitButtons);

private:
  struct SkillState;
  SkillState readState();
  int selectedIndex(const std::vector<int32_t>& skills);
  int selectedSkillId(const SkillState& state, int nIndex);
  int skillToUpgrade(const SkillState& state);
  int skillAtLevel(const SkillState& state, int nLevel);
  static const AvatarSkillRecord* skillRecord(int nSkillID);
  static std::string skillText(int nOffset);
  void setSkillIcon(cocos2d::ui::Widget* pHolder, int nSkillID);
  void drawUpgradeBlock(const SkillState& state, cocos2d::ui::Widget* pArea);
  void onTouchSkillButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnUpgradeSkill(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onDiamondLessConfirm(int nDialogID, cocos2d::ui::LMDialogBase* pDialog);
  void onBeanLessConfirm(int nDialogID, cocos2d::ui::LMDialogBase* pDialog);
  int onSkillLevelUpRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void playSkillUpgradeEffect(int nSkillID);
  void onSkillUpgradeEffectEnd(float fDelta);
  void clearSkillEffects();
  void onSaleTimer();
  void setUpgradeTouchable(bool bOn);
};

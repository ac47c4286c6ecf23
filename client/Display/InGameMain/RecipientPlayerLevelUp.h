// The panel that congratulates the player on a new level at the table: the new level, the
// head, what the levels gained bring (the score bonus before and after in ranked scenes, the
// rewarded items elsewhere), with its animations, effects and sound over a blurred table. It
// opens on each level-up the result boards announce and closes when the reward is taken.
#pragma once

#include <cstdint>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientPlayerLevelUp : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/result/";
  static constexpr const char* kLayoutName = "PlayerUpgrade.json";
  static constexpr const char* kPanelName = "Pnl_PlayerUpgrade";
  static constexpr int kPanelBody = 4;
  static constexpr int kLevelUpSound = 1013;
  // The items a level rewards: power and beans.
  static constexpr uint32_t kPowerItem = 30000000;
  static constexpr uint32_t kBeanItem = 40000001;
  static constexpr int kEffectDownTag = 1000066;
  static constexpr int kEffectDescTag = 1000067;
  static constexpr int kEffectUpTag = 1000068;
  static constexpr float kBlurValue = 1.0f;

  CRecipientPlayerLevelUp() = default;
  ~CRecipientPlayerLevelUp() override = default;

  const char* getName() const override { return "class NDisplay::CRecipientPlayerLevelUp"; }
  void setProvider(IProvider* pProvider) { m_pProvider = pProvider; }
  void onExit() override;
  void registerEvents() override;

  void initPanel();
  void onPlayerLevelUp(int nEventID, LMFramework::LMEventParam* pParam);
  void onGetRewardClicked(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  // "Bmf_To" the new bonus, "Bmf_From" the old one: hundredths as a percentage ("1.5%").
  void showLevelAddition(cocos2d::ui::Widget* pPanel, uint32_t nNewAddition, uint32_t nOldAddition);
  void releasePanel();

  // The panel in body 4, null when there is none.
  cocos2d::ui::Layout* getPanel() const;
};

}  // namespace NDisplay

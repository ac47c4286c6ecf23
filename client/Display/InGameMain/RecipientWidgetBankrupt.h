// The bean-pool room's side widget: the pool's score and reward, the time left until the pool
// closes (counted down every second), and the pool's rules twice, as a fold-out panel at the top
// and as a panel in the middle of the table that shows between games.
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

class CRecipientWidgetBankrupt : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFile = "image/UI/playing_pc/InGame_Widget_Bankrupt.json";
  static constexpr const char* kRootName = "Panel_Widget_Bankrupt";
  // The pool's rules among the common tips.
  static constexpr int kRuleExplanation = 18;
  // The bean item: with several rewards the bean reward is the one named.
  static constexpr int32_t kBeanItem = 40000001;
  // Time-left formats (hours and minutes, minutes and seconds) and the several-rewards suffix.
  static constexpr int kHoursFormat = 381;
  static constexpr int kMinutesFormat = 382;
  static constexpr int kRewardSuffix = 383;
  static constexpr float kMarqueeMargin = 23.f;

  CRecipientWidgetBankrupt() = default;
  ~CRecipientWidgetBankrupt() override;

  const char* getName() const override { return "class NDisplay::CRecipientWidgetBankrupt"; }
  void setProvider(IProvider* pProvider);
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;

  // Writes the time left and returns it in seconds (0 once the pool has closed).
  int64_t updateLeftTime();
  void updateScoreAndReward();
  void updateRulePanels();
  void showRuleDetail(bool bShow);

  cocos2d::ui::Layout* getRoot() const { return m_pWidgetBankrupt; }
  cocos2d::ui::Layout* getTopPanel() const { return m_pPanelTotal; }
  cocos2d::ui::Layout* getMiddlePanel() const { return m_pPanelMiddleRule; }
  bool isTicking() const { return m_bTicking; }

private:
  void onLeftTimeTick(float dt);
  void stopLeftTimeTick();
  void updateBankruptRulePanel(cocos2d::ui::Widget* pPanel, int nExplanationID);
  void onTouchRuleUnfold(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchRuleFold(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  int onHideMiddleRule(int nEventID, LMFramework::LMEventParam* pParam);
  int onLocalPlayerReplay(int nEventID, LMFramework::LMEventParam* pParam);
  int onMarqueeShowOrHide(int nEventID, LMFramework::LMEventParam* pParam);
  void setTopMargin(float fTop);

  cocos2d::ui::Layout* m_pWidgetBankrupt = nullptr;    // the provider's tree owns these
  cocos2d::ui::Layout* m_pPanelTotal = nullptr;        // score, reward, time left, fold-out rules
  cocos2d::ui::Layout* m_pPanelMiddleRule = nullptr;   // the middle panel
  cocos2d::ui::Layout* m_pPanelLeftTopRule = nullptr;  // the fold-out rules
  bool m_bTicking = false;
};

}  // namespace NDisplay

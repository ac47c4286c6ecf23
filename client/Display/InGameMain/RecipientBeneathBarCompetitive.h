// The beneath bar of ranked play: the reverse skill, which lets its owner change the round's
// first wild rank within a range the server grants. The initial wild rank with the skill's
// panel and bubble; at the own bidding turn a button asks for the change; the confirmed rank,
// or a dialog when the server refuses. Made after the plain beneath bar, on the same layouts.
#pragma once

#include "Display/InGameMain/RecipientBeneathBar.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

struct CompetitiveSkillMsg;

namespace NDisplay {

class CRecipientBeneathBarCompetitive : public cocos2d::CCObject, public CRecipientBeneathBar {
public:
  static constexpr int kSkillReverse = 5005;
  static constexpr int kEffectTag = 1001052;
  static constexpr unsigned int kStrAnnounced = 296;
  static constexpr unsigned int kStrNoChange = 297;
  static constexpr unsigned int kStrCanChange = 298;
  static constexpr unsigned int kStrRefused = 299;

  CRecipientBeneathBarCompetitive() = default;

  const char* getName() const override { return "class NDisplay::CRecipientBeneathBarCompetitive"; }
  void onExitCleanup() override;
  void registerEvents() override;

  void onOrder(int nEventID, LMFramework::LMEventParam* pParam);
  void onPreShowWild(int nEventID, LMFramework::LMEventParam* pParam);
  void onChangeWildRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onReverseSkillReplay(int nEventID, LMFramework::LMEventParam* pParam);
  void onOrderResult(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchChangeWild(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

private:
  // The three forms of the skill panel.
  void showAnnouncement();
  void showChangePossible();
  void showNoChange();
  void hideSkillPanel();
  void clearEffects();
  void startEffect();
  // Shows one bubble with its text, hides the other; the shown one's label.
  cocos2d::ui::Widget* showBubble(int nBubble, unsigned int nText);
  void onNoChangeBubbleTimeout();
  void showInitialWild(const CompetitiveSkillMsg& record);
};

}  // namespace NDisplay

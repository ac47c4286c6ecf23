// The play-score bonuses of the level-up window: seven bars, one per bonus category of the
// level table, each with the current level's bonus against the highest level's, a preview of
// what the chosen items would add and an animation from the old to the new bonus after a level
// upgrade.
#pragma once

#include "Display/OuterMain/AvatarLevelUp/AvatarLevelViewBase.h"
#include "engine/core/base/CCGeometry.h"
#include "engine/ui/Widget.h"

class LMAnimationLoadingBar;
struct stAvatarLevelConfig;

class AvatarLevelUpViewScore : public AvatarLevelViewBase {
public:
  static constexpr int kBars = 7;
  static constexpr int kAnimSlots = 8;

  AvatarLevelUpViewScore() = default;
  ~AvatarLevelUpViewScore() override;

  void onHide() override { stopBarAnims(); }
  void onAvatarChanged() override { updateUI(); }
  void onExpItemsChanged() override { showGainPreview(); }
  void onLevelUpgraded() override { playUpgradeAnim(); }
  void refreshView() override { updateUI(); }
  void updateUI() override;

  void showGainPreview();
  void playUpgradeAnim();
  void stopBarAnims();
  LMAnimationLoadingBar* getBarAnim(int nIndex) const { return m_barAnims[nIndex]; }

  // The bonus of bar 1 to 7 in a level record; the global maximum of the bar.
  static int barValue(const stAvatarLevelConfig& row, int nBar);
  static int barGlobalMax(int nBar);

private:
  LMAnimationLoadingBar* drawBar(cocos2d::ui::Widget* pPanel, int nCur, int nMax, int nGlobalMax);
  void previewBar(cocos2d::ui::Widget* pPanel, int nCur, int nNew, int nMax);
  LMAnimationLoadingBar* animateBar(cocos2d::ui::Widget* pPanel, int nBefore, int nAfter, int nMax);
  static void getTemplateSizes(cocos2d::ui::Widget* pPanel, cocos2d::CCSize& blue, cocos2d::CCSize& green);
  cocos2d::ui::Widget* barPanel(cocos2d::ui::Widget* pContainer, int nBar) const;
  void onBarAnimEnd() {}

  LMAnimationLoadingBar* m_barAnims[kAnimSlots] = {};  // owned
};

// The upper region of the level-up window: the tabs of the owned avatar and of its experience
// card, the level with its experience bar and the experience still needed, the introduction of
// an avatar not owned and the card's level and time left. It previews what the chosen items
// would add and, after a level upgrade, runs the bar through the levels gained.
#pragma once

#include <utility>
#include <vector>

#include "Display/OuterMain/AvatarLevelUp/AvatarLevelViewBase.h"
#include "engine/ui/Widget.h"

class LMAnimationLoadingBar;

class AvatarLevelUpViewTop : public AvatarLevelViewBase {
public:
  static constexpr int kTabSound = 1018;

  AvatarLevelUpViewTop() = default;
  ~AvatarLevelUpViewTop() override;

  void onHide() override { stopExpAnimation(); }
  void onAvatarChanged() override;
  void onExpItemsChanged() override;
  void onLevelUpgraded() override { playExpAnimation(); }
  void refreshView() override { onAvatarChanged(); }
  virtual void updateTopUI();

  void previewExpGain(const std::vector<std::pair<int, int>>& items, int nExp);
  void playExpAnimation();
  void stopExpAnimation();
  LMAnimationLoadingBar* getExpBar() const { return m_pExpBar; }

private:
  void onExpLevelPassed();
  void onExpAnimationEnd();
  void onTouchTabOwned(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchTabCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // The tab's images hidden, then the one named shown.
  void showTabImage(cocos2d::ui::Widget* pTab, const char* szImage);
  bool hasExpCard() const;

  LMAnimationLoadingBar* m_pExpBar = nullptr;  // owned
};

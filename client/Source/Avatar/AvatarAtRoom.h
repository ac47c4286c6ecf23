// The figure in the lobby's views: shows the avatar showing off, greets and then shows off
// again, places itself for the view the event names, and shows a default picture while no
// figure can be shown. An event that comes while the figure loads waits for it.
#pragma once

#include "Source/Avatar/AvatarBase.h"

class RegionLoadingSprite;

class LMAvatarAtRoom : public LMAvatarBase {
public:
  // The default picture's tag on the caller's widget.
  static constexpr int kDefaultPictureTag = static_cast<int>(0xaabbccdd);
  static constexpr int kNoPendingEvent = -1;

  using LMAvatarBase::onEnter;
  ~LMAvatarAtRoom() override;

  bool onEnter(int avatarId, cocos2d::ui::Widget* widget, int type, bool async = false,
               cocos2d::CCObject* loadTarget = nullptr, SEL_AvatarEntered loadCallback = nullptr, float scale = 1.0f);
  void avatarPlayEvent(int type) override;
  void onLoadAvatarFinish(int avatarId, cocos2d::ui::Widget* widget, CAvatarAnimBase* anim) override;
  void onExit() override;
  // Stops the figure's actions and the greeting's timer.
  void stopAction();
  // The end of the greeting: showing off again.
  void onGreetingEnd();
  void onGreetingTimer(float dt);

  int getPendingEvent() const { return m_nPendingEvent; }
  // The spinner over the default picture; null while a figure shows.
  RegionLoadingSprite* getLoadingSprite() const { return m_pLoading; }

protected:
  void onLoadAvatarFailed() override;

private:
  void showDefaultPicture(cocos2d::ui::Widget* widget, float scale);
  void stopLoading();

  int m_nPendingEvent = kNoPendingEvent;
  float m_fScale = 1.0f;
  RegionLoadingSprite* m_pLoading = nullptr;  // owned
};

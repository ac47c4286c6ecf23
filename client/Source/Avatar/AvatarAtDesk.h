// The figure of a seat at the card table: hidden until its player sits down, hands the moment
// its play-card action lets the cards go to the table (LM_EV_ANIM_AVATAR_COMPLETED) and
// returns to normal play a while after a pleased, lost or skill action.
#pragma once

#include "Source/Avatar/AvatarBase.h"

class LMAvatarAtDesk : public LMAvatarBase {
public:
  // Seconds after which the play-card moment is handed over without its frame event, and
  // after which the other timed actions end.
  static constexpr float kPlayCardSeconds = 1.0f;
  static constexpr float kPleasedSeconds = 1.5f;
  static constexpr float kDefeatSeconds = 2.0f;

  using LMAvatarBase::avatarPlayEvent;
  using LMAvatarBase::onEnter;

  // The idle figure of the id (else the default avatar) in the widget, hidden; false when
  // not even the default avatar can be shown.
  bool onEnter(int avatarId, cocos2d::ui::Widget* widget);
  // Dropped while a play-card moment is pending.
  void avatarPlayEvent(int type, bool last);
  void AvatarEventTimer(float dt);
  // The play-card frame event of the figure.
  void animListener(cocos2d::CCNode* node, void* event);
  virtual void registerAnimListener();
  // Also forgets a pending play-card moment, whose timer goes with the figure.
  void removeAvatarAnim() override;

  void setViewChair(char chair) { m_cViewChair = chair; }
  char getViewChair() const { return m_cViewChair; }
  bool getSitFlag() const { return m_bSitFlag; }
  bool isPlayCardPending() const { return m_bPlayCardPending; }

private:
  void sendPlayCardDone();

  char m_cViewChair = 0;
  bool m_bSitFlag = false;
  bool m_bPlayCardPending = false;
};

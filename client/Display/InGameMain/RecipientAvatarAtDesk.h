// The desk avatars of the table's three seats, kept in step with the game: the own avatar seated
// when the table enters, a seat's avatar replaced when its player changes avatar, the cards-left
// counts cleared at the result and the other seats' avatars removed when the table is cleared.
// The pointer over a seat's information area asks for (and then hides) that player's personal
// information. The seats' figures shrink on a table too low for them. The avatars themselves are
// the desk manager's.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class LMAvatarDeskManager;

namespace NDisplay {

class CRecipientAvatarAtDesk : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kNoChair = 255;

  CRecipientAvatarAtDesk() = default;

  const char* getName() const override { return "class NDisplay::CRecipientAvatarAtDesk"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void registerEvents() override;
  // The seats' scale for the table's height, then the full-screen widgets.
  void onResize() override;
  // The result's start and the table's clearing; every event goes on to later recipients.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipient::onEvent;

  void onLogicAvatarChange(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchInfo(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

  cocos2d::ui::Widget* getAvatarImage(int nViewChair) const;

private:
  // The view chair whose information image or background is the widget; kNoChair otherwise.
  int chairOf(const cocos2d::CCObject* pSender) const;

  LMAvatarDeskManager* m_pDeskManager = nullptr;
  cocos2d::ui::Widget* m_pAvatarImages[3] = {};
  cocos2d::ui::Widget* m_pInfoImages[3] = {};
  cocos2d::ui::Widget* m_pInfoBackgrounds[3] = {};
};

}  // namespace NDisplay

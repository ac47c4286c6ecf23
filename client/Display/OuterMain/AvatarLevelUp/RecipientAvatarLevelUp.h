// The avatar level-up window, in the lobby and at every table: one full-screen panel on which
// the player looks at an avatar (its level, experience, score bonuses and skills), chooses
// experience items and upgrades the avatar or a skill. The recipient opens and closes the window
// on two local events, owns the selection the six views share and passes each view's news on
// to all of them; the views draw their own regions of the one layout.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpContext.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class AvatarLevelViewBase;

class CRecipientAvatarLevelUp : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kLayout = "image/UI/AvatarLevelUp/AvatarLevelUp_1.json";
  static constexpr const char* kLayoutFile = "AvatarLevelUp_1.json";
  static constexpr const char* kRootName = "Panel_AvatarLevelUp";
  static constexpr const char* kShowAction = "Img_container";
  static constexpr int kBody = 2;
  // Both money counters: beans (1) and diamonds (2).
  static constexpr int kQueryMoneyFlags = 3;

  CRecipientAvatarLevelUp();
  ~CRecipientAvatarLevelUp() override;

  const char* getName() const override { return "class CRecipientAvatarLevelUp"; }
  void onExit() override;
  void onResourceReady(std::string name) override;
  cocos2d::ui::Widget* getRecipientRoot() override;
  void registerEvents() override;

  AvatarLevelUpContext& getContext() { return m_context; }
  void refreshAllViews();
  void notifyExpItemsChanged();
  void notifyLevelUpgraded();
  void notifySkillUpgraded();

  const std::vector<AvatarLevelViewBase*>& getViews() const { return m_views; }

private:
  int onShowView(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideView(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  cocos2d::ui::Widget* loadLayout();
  void hide();
  void hideAndPurge();
  void queryMoney();

  AvatarLevelUpContext m_context;
  std::vector<AvatarLevelViewBase*> m_views;  // owned
};

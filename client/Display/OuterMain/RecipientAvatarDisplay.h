// The player's worn role in the lobby, beside the rank panel: a live avatar that greets the
// pointer and offers two buttons while it is over it (change the role: the shop's roles tab;
// level it up: the level-up view), and under it, for a trial role, the trial's time left.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class LMAvatarAtRoom;

namespace NDisplay {

class CRecipientAvatarDisplay : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kMainLayout = "main_1.json";
  static constexpr const char* kPanel = "Panel_Role_Ranking";
  static constexpr float kGreetingPause = 2.2f;
  static constexpr float kShowDelay = 0.2f;
  // Client statistics of the two buttons.
  static constexpr int kStatistic = 29000;
  static constexpr int kStatisticChange = 29011;
  static constexpr int kStatisticLevelUp = 29012;

  CRecipientAvatarDisplay() = default;
  ~CRecipientAvatarDisplay() override;

  const char* getName() const override { return "class NDisplay::CRecipientAvatarDisplay"; }
  void setProvider(IProvider* pProvider);
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void onEnter() override;
  void onEnterFinish() override;
  void onExit() override;
  void onResourceReady(std::string name) override;
  void registerEvents() override;

  virtual void setAvatarNode(cocos2d::ui::Widget* pAttachNode, cocos2d::ui::Widget* pEffectPanel);
  virtual void showAvatar(int nAvatarId);

  LMAvatarAtRoom* getAvatar() const { return m_pAvatar; }
  bool isHoverBusy() const { return m_bHoverBusy; }

private:
  void refreshAvatar();
  void makeAvatar();
  void clearHoverBusy(float fDelta);
  cocos2d::ui::Widget* widget(const char* szName) const;
  int onRspAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  int onRefreshAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  int onOutMainModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchAvatarNode(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAvatarArea(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchChangeAvatar(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchLevelUpAvatar(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  LMAvatarAtRoom* m_pAvatar = nullptr;            // owned
  cocos2d::ui::Widget* m_pAvatarNode = nullptr;   // not owned
  cocos2d::ui::Widget* m_pEffectPanel = nullptr;  // not owned
  bool m_bHoverBusy = false;
};

}  // namespace NDisplay

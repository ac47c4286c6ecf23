// The middle of the level-up window: the avatar's figure with the previous and next arrows,
// its voice button, the deploy button and marks, and for an avatar the player does not own the
// strip that buys it or says where to get it.
#pragma once

#include <string>

#include "Data/Sub/ShopData.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelViewBase.h"
#include "engine/ui/Widget.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LocalEventHandler.h"

class LMAvatarAtRoom;

class AvatarLevelUpViewAvatarSelect : public AvatarLevelViewBase,
                                      public LMFramework::CLocalEventHandler,
                                      public LMFramework::LMEventHandler {
public:
  static constexpr int kGuideTag = 1231;
  static constexpr int kAvatarEvent = 30;
  static constexpr int kLevelUpPlacement = 10;
  static constexpr float kGuideScale = 0.6f;
  // How the goods are obtained (their money type).
  static constexpr int kMoneyBeans = 1;
  static constexpr int kMoneyDiamonds = 2;
  static constexpr int kMoneyOwnCommand = 4;
  static constexpr int kMoneyNone = 5;
  static constexpr int kMoneyTreasureHunt = 6;

  AvatarLevelUpViewAvatarSelect() = default;
  ~AvatarLevelUpViewAvatarSelect() override;

  void onShow() override;
  void onHide() override;
  void onAvatarChanged() override { updateUI(); }
  void refreshView() override { AvatarLevelViewBase::updateUI(); }

  // Redraws the region (also the sale timer's call).
  void updateUI() override;
  LMAvatarAtRoom* getAvatar() const { return m_pAvatar; }

private:
  int onRspBuyAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspChangeAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  void updateBuyStrip(const GoodData& goods);
  void showAvatar();
  void reqChangeAvatar(int nGoodID, int nSeq);
  void runUrlCommand(const std::string& command, bool bLogMissing);
  void onTouchArrowLeft(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchArrowRight(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAvatarSound(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnUse(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBuyAvatar(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGotoGetAvatar(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchPlayMatch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onSaleTimer();

  LMAvatarAtRoom* m_pAvatar = nullptr;  // owned
};

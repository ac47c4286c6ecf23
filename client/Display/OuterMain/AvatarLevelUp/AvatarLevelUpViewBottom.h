// The strip under the avatar for an avatar the player owns: the chosen and held experience
// items, the bean price of the upgrade, the add-all and add-item buttons and the upgrade
// button. It builds the level-upgrade request from the chosen items, checks the beans, hands
// the request to the level-up unit and plays the upgrade's effects when the answer comes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelViewBase.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d::ui {
class LMDialogBase;
}

class AvatarLevelUpViewBottom : public AvatarLevelViewBase, public IEventHandler, public LMFramework::LMEventHandler {
public:
  static constexpr int kItemEffectTag = 10001;
  static constexpr int kLevelEffectTag = 10002;
  static constexpr int kPlainEffectTag = 10003;
  static constexpr int kMaxRequestItems = 32;
  static constexpr float kRequestWait = 20.0f;
  static constexpr int kItemSound = 1016;
  static constexpr int kLevelSound = 1017;
  static constexpr int kBeanLessString = 124;
  static constexpr int kTimeoutString = 55;
  // The avatar list (E_FLAG_QUERY_AVATAR_LIST).
  static constexpr int kQueryAvatarList = 8;
  static constexpr int kNoParamResult = 12345;

  AvatarLevelUpViewBottom() = default;
  ~AvatarLevelUpViewBottom() override;

  void onShow() override;
  void onHide() override;
  void onAvatarChanged() override;
  void onExpItemsChanged() override { updateUI(); }
  void onLevelUpgraded() override { updateUI(); }
  void refreshView() override { updateUI(); }
  void updateUI() override;

  void reqItems();
  void reqUpgradeLevel();
  // "count,id" records joined by ";".
  static std::string itemListText(const std::vector<std::pair<ItemInfo, int>>& records);

private:
  int onUpgradeLevelRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onItemInfo(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchAddAll(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAddItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnLevelUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onBeanLessConfirm(int nDialogID, cocos2d::ui::LMDialogBase* pDialog);
  void removeEffectNodes();
  void playItemEffect();
  void onItemEffectEnd(float fDelta);
  void onLevelEffectEnd(float fDelta);
  // The bean cost of that much experience: stopped at the highest level, at least 1.
  int costOf(int nExp);
};

// Treasure packages: the items the server grants the player and the boxes the player opens from
// the bag. A granted package waits for a fitting moment (at once in some play modes, after the
// round's result board in others), then shows the box dialog when it holds a box, else hands the
// items to the reward popup. A box opened from the bag is asked of the game logic under a
// loading animation of at most ten seconds; the won items go to the reward popup and the box
// leaves the bag. After the first confirmed box dialog the bag icon's bubble may show for five
// seconds. The lobby and the four table modes make one.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d::ui {
class Layout;
}

namespace cocos2d::extension {
class ActionObject;
}

namespace LMFramework {
class LMEventParamGetReward;
}

namespace NDisplay {

class CRecipientTreasurePackage : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kDiamondPack = 31000003;
  static constexpr int kMysteryPack = 31000004;
  static constexpr int kBoxItemType = 36;
  static constexpr int kBody = 2;
  static constexpr const char* kPanelName = "Pnl_GetReward_Tip_Ex";
  static constexpr const char* kLayoutFolder = "image/UI/RewardDialog/";
  static constexpr const char* kLayoutFile = "RewardDialog_2.json";
  static constexpr const char* kTipsAnimation = "Img_TipsAnim";
  static constexpr const char* kDiamondName = "image/UI/RewardDialog/zuanshilibao.png";
  static constexpr const char* kMysteryName = "image/UI/RewardDialog/shenmilibao.png";
  static constexpr const char* kBoxPicturePrefix = "image/UI/RewardDialog/lihe/TreasurePackage_";
  static constexpr const char* kFailureLayout = "image/UI/Tips_1/Tips_4.json";
  static constexpr const char* kBubbleReminder = "llcustom@bag_ui_Bubble_ForYunyingPlaying";
  static constexpr int kOnceLightTag = 1000055;
  static constexpr int kLoopLightTag = 1000054;
  static constexpr float kOpenTimeout = 10.0f;
  static constexpr float kBubbleSeconds = 5.0f;
  static constexpr float kTipsWidth = 200.f;
  // Outer-game strings: the time-out, the bubble text, the box's hover note; a refused opening
  // shows the string of its result plus 255.
  static constexpr int kTextTimeout = 215;
  static constexpr int kTextFailureBase = 255;
  static constexpr int kTextBubble = 262;
  static constexpr int kTextBoxNote = 263;

  CRecipientTreasurePackage() = default;
  ~CRecipientTreasurePackage() override;

  const char* getName() const override { return "class NDisplay::CRecipientTreasurePackage"; }
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;
  // The package (10, 100392), the bag's open request (8, 100542) and its answer (10, 100393) are
  // consumed; the result board's start and finish (8, 100531 and 100533) pass on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void onGetTreasurePackage(LMFramework::LMEventParam* pParam);
  void onReqOpenTreasureBox(LMFramework::LMEventParam* pParam);
  void onOpenTreasurePackage(LMFramework::LMEventParam* pParam);
  void onShowResultStart();
  void onShowResultFinish();
  void checkShowPackage();
  void onNotifyGetTresurePackage();
  void onTouchOK(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchTreasureBox(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onOpenBoxTimeout(float dt);
  void hideBubble(float dt);
  void onTipsAnimationDone(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);

  cocos2d::ui::Layout* getRewardRoot() const { return m_pRewardRoot; }
  int getBoxType() const { return m_nBoxType; }
  int getBoxItemID() const { return m_nBoxItemID; }
  int getBoxItemSeq() const { return m_nBoxItemSeq; }
  bool isPackageWaiting() const { return m_bPackageWaiting; }
  bool isPackageShown() const { return m_bPackageShown; }
  bool isResultPanelShown() const { return m_bShowResultPanel; }
  bool isResultFinished() const { return m_bShowResultFinish; }
  bool isBubbleChecked() const { return m_bAlreadShowTips; }
  const std::vector<std::pair<int, int>>& getBoxInfo() const { return m_vecBoxInfo; }
  const TreasurePackage& getPackage() const { return m_treasurePackage; }

private:
  int onInRoom(int nEventID, LMFramework::LMEventParam* pParam);
  int onForceClose(int nEventID, LMFramework::LMEventParam* pParam);
  void showIfWaiting();
  void initRewardRoot();
  void playRewardTreasure();
  void refreshBoxView();
  void popBoxInfo();
  void releaseRewardRoot();
  void checkShowBubble();
  void playLight(const char* szAnchor, int nTag, const char* szName, bool bLoop);
  void fillReward(const TreasurePackage& package, LMFramework::LMEventParamGetReward& param) const;
  void sendReward(const TreasurePackage& package);
  void showFailureTips(const std::string& text);
  std::string stringOf(uint32_t nId) const;

  cocos2d::ui::Layout* m_pRewardRoot = nullptr;
  int m_nBoxType = 0;
  bool m_bNotifyGetBox = false;
  bool m_bAlreadShowTips = false;
  bool m_bShowResultPanel = false;
  bool m_bShowResultFinish = false;
  bool m_bPackageShown = false;
  bool m_bPackageWaiting = false;
  int m_nBoxItemID = 0;
  int m_nBoxItemSeq = 0;
  std::vector<std::pair<int, int>> m_vecBoxInfo;
  TreasurePackage m_treasurePackage;
};

}  // namespace NDisplay

// The shop's frame, in the lobby and at every table: seven tab buttons over one layout, a
// container per tab, the beans and diamonds of the player, the close, bag and recharge buttons
// and the light effect. The content of a tab belongs to the tab panel that hears the frame's
// show-tab and hide-tab events (the tab number in nParam1); the frame writes the tab on show
// and whether it is open into the shop data, where the tab panels and the purchase tips read it.
#pragma once

#include <map>
#include <string>

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCNode;
namespace ui {
class Label;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

class CRecipientShop : public cocos2d::CCObject, public NDisplay::CRecipient, public LMPopupPanelNormal {
public:
  static constexpr const char* kLayout = "image/UI/New_Shop_pc/Shop_pc.json";
  static constexpr const char* kLayoutFile = "Shop_pc.json";
  static constexpr const char* kAction = "Panel_shop";
  static constexpr const char* kRoot = "Panel_new_shop";
  static constexpr int kBody = 2;
  // The tabs.
  static constexpr int kTabBean = 1;
  static constexpr int kTabProp = 2;
  static constexpr int kTabRole = 3;
  static constexpr int kTabTreasure = 4;
  static constexpr int kTabScene = 5;
  static constexpr int kTabExchange = 6;
  static constexpr int kTabDiamond = 7;
  static constexpr int kTabCount = 7;
  // The light effect over the frame.
  static constexpr const char* kLight = "dengguang_newshop";
  static constexpr int kLightTag = 10000013;
  static constexpr float kLightX = 640.f;
  static constexpr float kLightY = -10.f;
  // The "+" effect beside the diamonds.
  static constexpr const char* kDiamondEffect = "image/CCB/CCBEffect/Add_PC.ccbi";
  static constexpr const char* kDiamondTimeline = "Add_PC";
  static constexpr float kDiamondEffectX = 77.f;
  static constexpr float kDiamondEffectY = -11.f;
  // Economic change flags of 100505.
  static constexpr int kEconomicBeans = 1;
  static constexpr int kEconomicDiamonds = 2;
  // The mission reward failure: its result code with a text of its own, and the two texts.
  static constexpr int kRewardFailCode = 141;
  static constexpr int kRewardFailString = 295;
  static constexpr int kRewardOtherString = 103;
  static constexpr const char* kTimerTipsLayout = "image/UI/Tips_1/Tips_3.json";
  static constexpr const char* kTimerTipsLabel = "Label_wenzi_tips";
  static constexpr int kTimerTipsSeconds = 2;

  // The tab's widget names (tab 1 to 7); null outside.
  static const char* tabButtonName(int nTab);
  static const char* tabContainerName(int nTab);

  CRecipientShop();
  ~CRecipientShop() override;

  const char* getName() const override { return "class CRecipientShop"; }
  const char* getDialogName() const override { return "class CRecipientShop"; }
  // Keeps the provider and asks to hear when the shop's layout is ready.
  void init(NDisplay::IProvider* pProvider) override;
  void onEnter() override;
  void onExit() override;
  void onResourceReady(std::string name) override;
  void registerEvents() override;

  // Popup slots: build, show, nothing, release.
  void onInit() override { showShopPanel(); }
  void onShow() override;
  void onHide() override {}
  void removeUI() override;

  void showShopPanel();
  void hideShopPanel();

  cocos2d::ui::Widget* getRoot() const { return m_pShopPanelRoot; }
  int getCurrentTab() const { return m_nCurTab; }
  cocos2d::CCNode* getDiamondEffect() const { return m_pDiamondEffect; }

private:
  int onShowShop(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowShopTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideShop(int nEventID, LMFramework::LMEventParam* pParam);
  int onTabHideFinish(int nEventID, LMFramework::LMEventParam* pParam);
  int onEconomicChange(int nEventID, LMFramework::LMEventParam* pParam);
  int onMissionRewardSuccess(int nEventID, LMFramework::LMEventParam* pParam);
  int onMissionRewardFail(int nEventID, LMFramework::LMEventParam* pParam);
  int onForceClose(int nEventID, LMFramework::LMEventParam* pParam);

  void openOnTab(int nTab);
  void chooseTab(int nTab);
  void switchTab(int nFrom, int nTo);
  // Hide-tab for the current tab, then the end of the tab's hiding (100463).
  void hideShopSequence();
  void onEconomicInfoChange(int nFlags);
  void playDiamondEffect();
  void removeLight();
  void forgetWidgets();

  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBag(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchRecharge(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pShopPanelRoot = nullptr;  // in the engine's tree
  cocos2d::ui::Widget* m_pContainerParent = nullptr;
  cocos2d::ui::Widget* m_pShopPanelEmpty = nullptr;
  cocos2d::ui::Widget* m_pEffectAnchor = nullptr;
  cocos2d::ui::Label* m_pLabelBean = nullptr;
  cocos2d::ui::Label* m_pLabelDiamond = nullptr;
  cocos2d::ui::Widget* m_pNodeDiamond = nullptr;
  cocos2d::CCNode* m_pDiamondEffect = nullptr;  // retained while held
  int m_nCurTab = 0;
  std::map<int, int> m_mapEvent2Tab;
  std::map<int, cocos2d::ui::Widget*> m_mapName2Container;
  std::map<int, cocos2d::ui::Widget*> m_mapName2TabButton;
};

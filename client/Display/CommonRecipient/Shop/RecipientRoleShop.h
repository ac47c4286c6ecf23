// The roles tab of the shop, in the lobby and at every table: the first role on a large card on
// the left, the others in a paged list on the right (three cards a page), each as a live avatar
// with its name, level, worn marks and one action (buy, level up, seek it in the treasure hunt,
// go where it is won). Touching an avatar wears an owned role or buys a buyable one; hovering it
// shows the role's skills, hovering the experience-card icon the trial's time left. The tab is
// built when the shop frame shows tab 3 and released when it hides it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/ShopData.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class CAvatarAnimBase;
class LMAvatarAtRoom;

namespace cocos2d::ui {
class ListView;
}

namespace NDisplay {

class CRecipientRoleShop : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kRoleTab = 3;
  static constexpr const char* kLayout = "image/UI/RoleShop/RoleShop_1.json";
  static constexpr const char* kContainer = "Panel_Role_Shop_Container";
  static constexpr const char* kPanel = "Panel_RoleShop";
  static constexpr const char* kLight = "dengguan_juese_newshop";
  static constexpr int kLightTag = 10101;
  static constexpr int kCardEffectTag = 268435459;  // effects others hang on a card
  static constexpr int kCardsPerPage = 3;
  static constexpr int kDots = 6;
  static constexpr float kAvatarScale = 0.52f;
  static constexpr float kChangeWait = 8.0f;
  static constexpr int kTrialTipsString = 441;
  // How a role is obtained (the goods' money type).
  static constexpr int kMoneyBeans = 1;
  static constexpr int kMoneyDiamonds = 2;
  static constexpr int kMoneyOwnCommand = 4;
  static constexpr int kMoneyNone = 5;
  static constexpr int kMoneyTreasureHunt = 6;
  // The action widgets under a card's "Panel_Button", by kind.
  static constexpr int kActionFighting = 0;
  static constexpr int kActionGoTo = 1;
  static constexpr int kActionTreasureHunt = 2;
  static constexpr int kActionLevelUp = 3;
  static constexpr int kActionBuy = 4;
  static constexpr int kActionNone = 5;
  static const char* const kActionWidgets[6];

  CRecipientRoleShop() = default;
  ~CRecipientRoleShop() override;

  const char* getName() const override { return "class NDisplay::CRecipientRoleShop"; }
  // Stores the provider and asks to hear of every resource that becomes ready.
  void setProvider(IProvider* pProvider);
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void onResourceReady(std::string name) override;
  // The diamond shop closing (8, 100467) and a shop configuration reload (10, 100394); every
  // event passes on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void registerEvents() override;

  // The card of goods i: the left card for 0, else list item i-1; null when absent.
  cocos2d::ui::Widget* getItemByIndex(int nIndex) const;
  // The avatar shown on card i (the left avatar for 0); null when none.
  LMAvatarAtRoom* getAvatarByIndex(int nIndex) const;
  // Brings the cards up to date with the shop data: -1 checks every goods.
  void refreshGoods(int64_t nGoodsId, bool bForce);
  void updatePageButtons();

  cocos2d::ui::Widget* getLayout() const { return m_pLayout; }
  cocos2d::ui::ListView* getList() const { return m_pListViewRole; }
  const std::vector<GoodData>& getGoods() const { return m_vecGoods; }
  int getCurrentPage() const { return m_nCurPage; }
  float getPageStep() const { return m_fPageStep; }
  int getPageCount() const;
  // The list's scroll percent (0 to 1) of a page; 0 outside the pages.
  float getPagePercent(int nPage) const;
  // The avatar starts in the order their cards were filled.
  const std::vector<int>& getFillOrder() const { return m_vecFillOrder; }

private:
  struct CardAvatar {
    int nIndex;
    LMAvatarAtRoom* pAvatar;  // owned
  };

  // The panel, list and paging.
  bool shownOnRoleTab() const;
  bool loadShopLayout();
  void initShopUI();
  void releaseShopUI();
  void doReloadAvatar();
  void jumpToCurrentRolePage();
  void setPageBtnStatus();
  int onShowShopTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideShopTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onAvatarLevelUpRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onAvatarListUpdated(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchPageUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchPageNext(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void refreshCard(int nIndex);

  // The cards and what their buttons send.
  void fillItemDetail(cocos2d::ui::Widget* pCard, int nIndex);
  void setButtonStatus(cocos2d::ui::Widget* pCard, int nIndex);
  void setBuyPanel(cocos2d::ui::Widget* pButton, int nIndex);
  void refreshAllButtons();
  int64_t getItemPrice(int nIndex) const;
  void onSaleEnd(cocos2d::CCNode* pNode, int nGoodsId);
  void reqChangeAvatar(int nAvatarId, int nSeqNo);
  void reqBuyAvatar(int nIndex);
  void showWaiting(float fSeconds);
  void hideWaiting(float fDelta);
  int onRspBuyAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspChangeAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  void onTouchLevelUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBuy(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchXunbao(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGotoGetAvatar(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAvatar(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onHoverExpCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  // The avatars, the light and the bubbles.
  void fillItemInfo(cocos2d::ui::Widget* pCard, int nIndex);
  void startAvatar(LMAvatarAtRoom* pAvatar, cocos2d::ui::Widget* pCard, int nIndex);
  void onAvatarLoaded(int nAvatarId, cocos2d::ui::Widget* pAttachNode, CAvatarAnimBase* pAnim);
  void selectAvatar(int nIndex);
  void releaseAvatar();
  void playShopLight(int nIndex);
  void removeShopLight(int nIndex);
  void removeCardEffects(cocos2d::ui::Widget* pCard);
  void showAvatarBubble(int nIndex, bool bShow);
  void fillSkillBubble(cocos2d::ui::Widget* pBubble, int nIndex);
  void fillSkillRow(cocos2d::ui::Widget* pRow, const std::string& text, const std::string& icon, bool bLocked);
  void showExpCardTips(int nIndex, bool bShow);
  void onSkeletonReady(const std::string& fileName);

  cocos2d::ui::Widget* m_pLayout = nullptr;          // in the container, not owned
  cocos2d::ui::ListView* m_pListViewRole = nullptr;  // not owned
  cocos2d::ui::Widget* m_pLeftItem = nullptr;        // not owned
  std::vector<GoodData> m_vecGoods;                  // the tab's copy of the role goods
  std::vector<CardAvatar> m_vecAvatars;              // the list cards' avatars, in fill order
  LMAvatarAtRoom* m_pLeftAvatar = nullptr;           // owned
  std::vector<cocos2d::ui::Widget*> m_vecFillQueue;  // not owned
  std::vector<int> m_vecFillOrder;
  float m_fPageStep = 0.0f;
  int m_nCurPage = 0;
};

}  // namespace NDisplay

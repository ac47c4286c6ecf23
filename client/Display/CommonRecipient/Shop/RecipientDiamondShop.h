// The shop's diamond tab: a grid of the diamond goods (and of the restricted treasure goods while
// a role of the treasure skill is sold), the weekly recharge mission with its progress, text and
// reward button, and the red dots of the diamond tab and the operations' shop entries. Buying a
// goods checks today's pay limit and opens the pay site's page in the in-app web view; the
// restricted goods are first checked by the purchase-restriction service. The page's result is
// reported back and the pay limit asked for again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Data/Sub/ShopData.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class LMShopItemDiamond;

namespace cocos2d::ui {
class CustomGridView;
class LMDialogBase;
class Widget;
}  // namespace cocos2d::ui

namespace LMFramework {
class LMEventParam;
}

// Client statistics of the diamond tab.
enum DiamondShopStatistic {
  LM_WREN_COMMON = 10000,
  LM_WREN_COMMON_ONSHOW_WEEK_RECHARGE_MISSION = 10026,
  LM_WREN_MoneyGod = 15000,
  LM_Wren_MoneyGod_CAN_TREASURE = 15001,
  LM_Wren_MoneyGod_CLICK_TREASURE = 15002,
  LM_WREN_OPEN_SPECIAL_DIALOG = 25000,
  LM_WREN_BUY_DIAOMOND_WEBVIEW_CLICK = 25001,
  LM_WREN_PAYMENT_SHOP_DIAMOND_TAB = 29320,
  LM_WREN_PAYMENT_SHOP_DIAMOND_CLICK = 29321,
  LM_WREN_PAYMENT_DIAMOND_RESULT = 29322,
};

namespace NDisplay {

class CRecipientDiamondShop : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kTab = 7;
  static constexpr const char* kContainer = "Panel_Diamond_Shop_Container";
  static constexpr const char* kPanel = "Panel_Diamond_Shop";
  static constexpr const char* kLayout = "image/UI/New_Shop_pc/Shop_Diamond_pc.json";
  static constexpr const char* kWithMission = "Panel_ShopWithMission";
  static constexpr const char* kGoodsOnly = "Panel_shangpin_shop";
  static constexpr const char* kGridName = "EXPGridView";
  static constexpr const char* kScrollView = "ScrollView_shangpin_shop";
  static constexpr const char* kTemplate = "Panel_dangeshangpin_shop";
  static constexpr const char* kListBackground = "Panel_GridViewBG_shop";
  static constexpr const char* kSelection = "Img_xuanzhong_shop";
  static constexpr const char* kScrollTrack = "image/Icon/Utility/dialog_scrollbar_1.png";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/dialog_scrollbar_2.png";
  static constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_2.json";
  static constexpr const char* kLinkTipsLayout = "image/UI/Tips_1/Tips_URL.json";
  static constexpr int kMission = 852;
  static constexpr int kMissionRewardReady = 3;
  static constexpr int kTreasureSkill = 5009;
  static constexpr int kRestrictedShop = 12;
  static constexpr int kRoleShop = 1;
  static constexpr int kDiamondShop = 3;
  static constexpr int kRestrictionOffered = 1002;
  static constexpr int kNoReplyString = 154;
  static constexpr int kPayLimitLeftString = 455;
  static constexpr int kPayLimitLinkString = 456;
  static constexpr int kPayLimitUsedUpString = 457;
  static constexpr float kCheckSeconds = 8.f;
  static constexpr int kGridHoverEvent = 4;
  static constexpr size_t kMissionTextSize = 512;

  // A goods of the grid: its position in its shop type's list and a copy of the record.
  struct GoodsEntry {
    int nPosition = 0;
    GoodData goods;
  };

  CRecipientDiamondShop() = default;
  ~CRecipientDiamondShop() override;

  const char* getName() const override { return "class NDisplay::CRecipientDiamondShop"; }
  void onEnter() override;
  void registerEvents() override;

  // The diamond goods, then the restricted goods that qualify; and those alone.
  static std::vector<GoodsEntry> goodsList();
  static std::vector<GoodsEntry> restrictedGoodsList();
  // The pay page's address (before the size suffix) and the pay window's.
  static std::string payPageUrl(int nDiamondCount, int nSeq, bool bFromPurchaseCheck);
  static std::string payWindowUrl();
  // The page's result text as keys and values: tabs become spaces, pieces between "&" that split
  // at "=" into exactly two non-empty parts count, a later key replaces an earlier one.
  static std::map<std::string, std::string> parseUrlKeyValue(const std::string& text);

  cocos2d::ui::Widget* getContent() const;
  cocos2d::ui::CustomGridView* getGrid() const;
  const std::vector<LMShopItemDiamond*>& getItems() const { return m_vecItems; }
  int getPayingDiamondCount() const { return m_nPayingDiamondCount; }
  float getPayingPrice() const { return m_fPayingPrice; }

private:
  int onShowTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onUpdateShop(int nEventID, LMFramework::LMEventParam* pParam);
  int onMissionStatus(int nEventID, LMFramework::LMEventParam* pParam);
  int onMissionChanged(int nEventID, LMFramework::LMEventParam* pParam);
  int onTouchButtonBuy(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspCheckPurchase(int nEventID, LMFramework::LMEventParam* pParam);
  int onWebViewResult(int nEventID, LMFramework::LMEventParam* pParam);
  int onHighPayLimit(int nEventID, LMFramework::LMEventParam* pParam);
  int showTillBoxWebView(int nEventID, LMFramework::LMEventParam* pParam);

  static bool shownOnOwnTab();
  void requestMissionStatus();
  void refresh();
  cocos2d::ui::Widget* ensureContent();
  cocos2d::ui::Widget* goodsContainer();
  cocos2d::ui::CustomGridView* gridOf(cocos2d::ui::Widget* pContainer);
  void rebuildGrid(cocos2d::ui::Widget* pContainer);
  void updateMissionUI();
  void updateRedDots();
  void releaseItems();
  void onGridEvent(cocos2d::CCObject* pSender, int nType);
  void onTouchGetReward(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  void payWithLimitCheck(const GoodData& goods, bool bFromPurchaseCheck);
  void openPayPage(int nDiamondCount, int nSeq, bool bFromPurchaseCheck);
  void checkPurchase(const GoodData& goods);
  void hideLoading(float fDelta = 0.f);
  void showTips(const std::string& text, int nDialogId);
  void onTipsOk(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);
  void showLinkTips(const std::string& text);
  void reportBuyRestriction(int nSeq);

  std::vector<LMShopItemDiamond*> m_vecItems;  // one reference each
  int m_nPayingDiamondCount = 0;
  float m_fPayingPrice = 0.f;
  bool m_bCheckLoading = false;  // the loading of a restriction check is up
};

}  // namespace NDisplay

// The treasure hunt: tab 4 of the shop, in the lobby and at every table. The recipient keeps the
// last status page and the last purchase, sends status and purchase requests to the treasure-hunt
// behaviour, guards a purchase with the diamond check and a time-out, and owns the three views:
// the boxes with their prices and the free opening's count-down, the opening animation with the
// rewards, and the catalogue.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/Param/LMEventParamXunBao.h"

namespace cocos2d::ui {
class Layout;
class LMDialogBase;
}  // namespace cocos2d::ui

class XunbaoMainView;
class XunbaoAnimationView;
class XunbaoTujianView;

// The status page and a purchase's result as the treasure-hunt behaviour hands them over.
using TXunBaoStatusInfo = LMXunBaoPageData;
using TXunBaoBuyInfo = LMXunBaoBuyData;

class CRecipientXunBao : public cocos2d::CCObject, public NDisplay::CRecipient, public LMFramework::LMEventHandler {
public:
  // Gift types.
  static constexpr int kGiftNormal = 1;
  static constexpr int kGiftHigh = 2;
  static constexpr int kGiftTop = 3;
  static constexpr int kGiftFree = 4;
  static constexpr int kGiftSingle = 5;
  // The shop's treasure tab.
  static constexpr int kShopTab = 4;
  static constexpr const char* kContainer = "Panel_Treasure_Shop_Container";
  static constexpr const char* kPanel = "Panel_Treasure_Shop";
  static constexpr const char* kLayout = "image/UI/New_Shop_pc/Shop_Treasure_pc.json";
  // The shortage dialog.
  static constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_1.json";
  static constexpr int kStrNoDiamond = 125;
  static constexpr int kDiamondDialogId = 28;
  static constexpr float kBuyTimeoutSeconds = 10.f;
  static constexpr const char* kTimeoutText = "购买宝箱超时，请检查网络连接";
  static constexpr const char* kRedDotKey = "Img_RedDot_NewShop_Treasure";
  // Player information asked for after every purchase reply.
  static constexpr int64_t kBuyQueryFlag = 267;
  // Discounts are per 10000.
  static constexpr int kFullDiscount = 10000;

  CRecipientXunBao();
  ~CRecipientXunBao() override;

  const char* getName() const override { return "class CRecipientXunBao"; }
  // Keeps the provider and gives it to the views (without the tab's panel).
  void init(NDisplay::IProvider* pProvider) override;
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override {
    return LMFramework::LMEventHandler::EventProc(nType, nEventID, pParam, sender);
  }

  void requestStatus();
  TXunBaoStatusInfo getXunBaoInfo() const { return m_xunBaoInfo; }
  // The price to pay now for a gift type.
  int getXunBaoPrice(int iBuyGiftType);
  void buyGift(int iBuyGiftType, int iPrice);
  void buyReq(int iBuyGiftType, int iBuyType, int iBuyValue);
  // The animation's buy-again: the last reply's gift type once more.
  void buyAgain();
  bool checkDiamon(int iPrice);
  void updatePriceView(cocos2d::ui::Widget* pButton, int nValue, int nDiscount, int nBeginTime, int nEndTime);
  void showTipsText(const std::string& text);
  void setFreeRedDot();
  void clearFreeRedDot();

  void showTreasurePanel();
  void clearTreasurePanel();

  // The active-discount test and the price it gives, by the wall clock.
  static bool isDiscountActive(int nDiscount, int nBeginTime, int nEndTime);
  static int calcDiscountPrice(int nValue, int nDiscount, int nBeginTime, int nEndTime);

  cocos2d::ui::Layout* getPanel() const { return m_pPanel; }
  XunbaoMainView* getMainView() const { return m_pMainView; }
  XunbaoTujianView* getTujianView() const { return m_pTujianView; }
  XunbaoAnimationView* getAnimationView() const { return m_pAnimationView; }
  const TXunBaoBuyInfo& getLastBuyInfo() const { return m_lastBuyInfo; }
  int getLastPrice() const { return m_nLastPrice; }

  void onDiamondTipsClick(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);
  void onBuyTimeout(float dt);

private:
  int onHideShopTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowShopTab(int nEventID, LMFramework::LMEventParam* pParam);
  int onXunBaoStatusRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onXunBaoBuyRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onShareContinue(int nEventID, LMFramework::LMEventParam* pParam);

  void startBuyTimeout(float seconds);
  void stopBuyTimeout();
  void unlockAvatar(int nItemID, int nOrder);
  void refreshPlayer();
  void setRedDot(bool on);

  TXunBaoStatusInfo m_xunBaoInfo;
  cocos2d::ui::Layout* m_pPanel = nullptr;  // not retained
  XunbaoMainView* m_pMainView = nullptr;
  XunbaoTujianView* m_pTujianView = nullptr;
  XunbaoAnimationView* m_pAnimationView = nullptr;
  TXunBaoBuyInfo m_lastBuyInfo;
  int m_nLastPrice = 0;
};

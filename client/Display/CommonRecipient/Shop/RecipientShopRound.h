// The small dialog that offers beans when the player has too few to go on: the purchase
// behaviour recommends the one bean goods that best covers the shortfall of the current scene,
// the dialog shows it in a goods cell with a short text and asks for the purchase on confirm.
// Its timed form (a match waiting for the player) counts down on the give-up button and closes
// itself. Closing without buying leads on to the bankrupt care when a notice is pending.
#pragma once

#include <cstdint>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class LMShopItem;

namespace cocos2d {
namespace ui {
class Label;
}  // namespace ui
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

// Client statistics of the dialog.
enum ShopRoundStatistic {
  LM_WREN_RECOMMEND_BUY_BEANS = 23100,
  LM_WREN_RECOMMEND_BUY_BEANS_SHOW = 23101,
  LM_WREN_RECOMMEND_BUY_BEANS_ABANDON = 23102,
  LM_WREN_RECOMMEND_BUY_BEANS_SUCCESS = 23103,
  LM_WREN_PAYMENT_GAME_REPORT = 29330,
  LM_WREN_PAYMENT_GAME_NOT_ENOUGH_BEAN = 29331,
  LM_WREN_PAYMENT_GAME_NOT_ENOUGH_BEAN_OK = 29332,
  LM_WREN_PAYMENT_GAME_NOT_ENOUGH_BEAN_CLOSE = 29333,
};

class CRecipientShopRound : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kLayout = "image/UI/New_Shop_pc/Shop_dialog1_pc.json";
  static constexpr const char* kRoot = "Panel_dialog1_shop";
  static constexpr const char* kGoodsPanel = "Panel_dangeshangpin_dialog1_shop";
  static constexpr const char* kTextLabel = "Label_wenzi_dialog1_shop";
  static constexpr const char* kConfirmButton = "Btn_queren_dialog1_shop";
  static constexpr const char* kBuyButton = "Btn_Buy_shop";
  static constexpr const char* kCloseButton = "Btn_guanbi_dialog1_shop";
  static constexpr const char* kGiveUpButton = "Btn_GiveUp_shop";
  static constexpr const char* kTimerLabel = "LabBMF_timer_shop";
  static constexpr int kBody = 2;
  // The shop type of the recommended goods and the beans goods.
  static constexpr int kRoundGoodsShop = 14;
  static constexpr uint32_t kBeansGoodsID = 40000001;
  // The texts: the usual one, and the one at a table with fewer beans than a game needs.
  static constexpr int kTextString = 199;
  static constexpr int kTextInGameString = 200;
  // The timed form: the wait is taken as at least this, less the margin.
  static constexpr int kMinWait = 10;
  static constexpr int kWaitMargin = 5;
  static constexpr int kDefaultTimeLimit = 20;
  static constexpr float kTickSeconds = 1.f;
  static constexpr float kFirstTickDelay = 0.01f;
  // The bankrupt-care notice that offers the bean pool.
  static constexpr int kBeanPoolCare = 102;

  CRecipientShopRound() = default;
  ~CRecipientShopRound() override;

  const char* getName() const override { return "class CRecipientShopRound"; }
  void onExit() override;
  void registerEvents() override;

  cocos2d::ui::Widget* getRoot() const { return m_pPanelRoundRoot; }
  LMShopItem* getShopItem() const { return m_pShopItem; }
  int getTimeLimit() const { return m_nTimeLimit; }
  int getTickCount() const { return m_nTickCount; }

private:
  int onShowShopRound(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideShopRoundEvent(int nEventID, LMFramework::LMEventParam* pParam);
  int onBuyReply(int nEventID, LMFramework::LMEventParam* pParam);
  void buildDialog();
  void initShopItem(int nSource);
  void onHideShopRound();
  void hideView();
  void dropShopItem(const char* szCaller);
  void stopTick();
  void onTick(float fDelta);
  void reportPayment(int nSubType);
  void reportRecommend(int nSubType, int nSeq);
  void showControl(const char* szName, bool bShow);

  void onTouchBuy(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGiveUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pPanelRoundRoot = nullptr;  // in the engine's tree
  cocos2d::ui::Widget* m_pGoodsPanel = nullptr;
  cocos2d::ui::Label* m_pTextLabel = nullptr;
  LMShopItem* m_pShopItem = nullptr;  // owned (one reference)
  int m_nGoodsIndex = -1;
  int m_nShopType = -1;
  int m_nTickCount = 0;
  int m_nTimeLimit = kDefaultTimeLimit;
  int m_nSource = 0;
};

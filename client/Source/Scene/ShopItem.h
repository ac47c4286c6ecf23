// The controller of one goods cell of the shops: it fills a cloned cell widget from the current
// goods record of the shop store (name, picture, price with its currency, sale and gift badges,
// buy buttons, counter), keeps the counter between the goods' minimum and maximum, refreshes
// time- and quantity-limited sales once a second and raises the purchase request when a buy
// button is clicked. The diamond-shop and quick-buy cells change only what a click does.
#pragma once

#include <cstdint>
#include <string>

#include "Source/GUI/UIController.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

class DateTime;
class GoodData;

namespace cocos2d::ui {
class Button;
class ImageView;
class Label;
}  // namespace cocos2d::ui

class LMShopItem : public LMUIController {
public:
  // Shop types with behaviour of their own here.
  static constexpr int kBeanShop = 2;
  static constexpr int kRoundShop = 9;
  static constexpr int kQuickBuyShop = 13;
  static constexpr int kNoBuyPanelShop = 14;
  static constexpr int kOrangeShop = 12;

  // Binds and fills the cell (retained) for the goods at `nGoodsIndex` of `nShopType`. Every
  // caller passes 0 as the fixed-layout flag: the captions are centred.
  LMShopItem(cocos2d::ui::Widget* pCell, int nShopType, int nGoodsIndex, int nFixedLayout = 0);
  // Stops the sale tick and takes the item's listeners off the cell's widgets, which may
  // outlive it.
  ~LMShopItem() override;

  bool isValid() override { return m_pCell != nullptr; }
  // Unschedules every selector of the item; true.
  bool stopAllSchedules() override;
  // Both buy buttons: a purchase request on a click (type 2).
  virtual void onBuyTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  // (Re)binds and fills the cell: a null widget keeps the cell, -1 the shop type, a negative
  // index the goods index.
  void initUI(cocos2d::ui::Widget* pCell, int nShopType, int nGoodsIndex);
  void updatePriceDisplay();
  void showRegularPrice();
  void refreshSaleState();
  void refreshCountdown();
  void updateTotalPrice(int nCount);
  void validateCounter();
  // The count a purchase asks for: 1 without a counter, else the field's value, at least the
  // minimum.
  int getBuyCount();
  // The current record in the store, or null when the index is outside its list.
  GoodData* getGoodData() const;
  // The price text of an amount in a money type: "豆" beans, "钻" diamonds, "￥" money.
  static std::string formatPrice(int64_t llAmount, int nMoneyType);
  // Seconds to the end of the sale period, or to its start before it; 0 after it.
  static int64_t getRemainingSeconds(const GoodData& good);
  // Hours, minutes and seconds of a count of seconds (date fields 0).
  static DateTime secondsToTime(uint64_t ullSeconds);
  // Reports the bean shop's click statistic and sends the purchase request (100207).
  void requestBuy();
  void onSaleTick(float fElapsed);

  int getShopType() const { return m_nShopType; }
  int getGoodsIndex() const { return m_nGoodsIndex; }
  int getCount() const { return m_nCount; }
  bool isOnSale() const { return m_bOnSale; }
  // The tick's accumulator shared by every shop item.
  static float& saleTickAccumulator();

protected:
  void onPlusTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onMinusTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // Pointer over the picture (6) shows the item's tips, leaving it (7) hides them.
  void onPictureTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onCounterTextEvent(cocos2d::CCObject* pSender, cocos2d::ui::TextFiledEventType type);

private:
  cocos2d::ui::Widget* find(const char* szName) const;
  // Shows or hides a named member widget; a missing one is logged.
  static void show(cocos2d::ui::Widget* pWidget, bool bShow, const char* szName);
  void bindHandler(const char* szName, cocos2d::ui::SEL_TouchEvent pfnHandler);
  void unbindAll();
  void restartSaleTick();
  void stopSaleTick();
  void showSoldOut();
  void showTextPanels(bool bSale);
  void showListPrice(const std::string& text);
  void showLimitedSale(const std::string& salePrice);
  // x = 80 - w / 2 for a caption starting a text block w wide (unless the layout is fixed).
  void centre(cocos2d::ui::Widget* pCaption, float fBlockWidth) const;
  void placeRemainingAfterCaption();
  void setCounterButtons(cocos2d::ui::Widget* pButton, bool bEnabled);
  std::string counterText() const;
  void setCounterText(const std::string& text);

  cocos2d::ui::Widget* m_pCell = nullptr;  // retained
  cocos2d::ui::Widget* m_pGiftImage = nullptr;
  cocos2d::ui::Label* m_pGiftLabel = nullptr;
  cocos2d::ui::ImageView* m_pPicture = nullptr;
  cocos2d::ui::Widget* m_pBadgePanel = nullptr;
  cocos2d::ui::Widget* m_apBadges[4] = {};
  cocos2d::ui::Widget* m_pSimpleTextPanel = nullptr;
  cocos2d::ui::Label* m_pSimpleNameLabel = nullptr;
  cocos2d::ui::Label* m_pSimplePriceLabel = nullptr;
  cocos2d::ui::Widget* m_pBuyPanel = nullptr;
  cocos2d::ui::Widget* m_pBuyButton = nullptr;
  cocos2d::ui::Widget* m_pSaleBuyButton = nullptr;
  cocos2d::ui::Widget* m_pNotStartedImage = nullptr;
  cocos2d::ui::Widget* m_pEndedImage = nullptr;
  cocos2d::ui::Widget* m_pSoldOutImage = nullptr;
  cocos2d::ui::Widget* m_pSaleTextPanel = nullptr;
  cocos2d::ui::Label* m_pSaleNameLabel = nullptr;
  cocos2d::ui::Label* m_pListPriceLabel = nullptr;
  cocos2d::ui::Label* m_pRemainingLabel = nullptr;
  cocos2d::ui::Label* m_pSalePriceLabel = nullptr;
  cocos2d::ui::Widget* m_pStrikeLine = nullptr;
  cocos2d::ui::Widget* m_pCounterPanel = nullptr;
  cocos2d::ui::Widget* m_pPlusButton = nullptr;
  cocos2d::ui::Widget* m_pMinusButton = nullptr;
  cocos2d::ui::TextField* m_pCounterField = nullptr;
  int m_nShopType;
  int m_nGoodsIndex;
  bool m_bOnSale = false;
  int m_nCount = 1;
  std::string m_strCount = "1";
  int m_nFixedLayout;
};

// A goods cell of the diamond shop: a click tells the diamond shop which goods were chosen
// (100473 with shop type and goods index); no purchase request, no count.
class LMShopItemDiamond : public LMShopItem {
public:
  using LMShopItem::LMShopItem;
  void onBuyTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) override;
};

// A goods cell of the table's quick-buy box: the purchase request, then the request to close
// the box (100222), whose handler deletes this cell.
class LMShopItemRoundQuickBuy : public LMShopItem {
public:
  using LMShopItem::LMShopItem;
  void onBuyTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) override;
};

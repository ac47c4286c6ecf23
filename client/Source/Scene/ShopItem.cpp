// The shop's goods cells.
#include "Source/Scene/ShopItem.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "Source/GUI/LMButton.h"
#include "Source/GUI/UIUtils.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/PresentationGoods.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

using cocos2d::ui::Widget;

namespace {

// Fills one shop cell from a goods entry and keeps its prices, sale state, countdown and purchase
// counter up to date. The entry is looked up by shop type and index whenever it is needed, so the
// cell follows changes in the store. initUI sets a neutral state, updatePriceDisplay then picks
// the layout for the sale tag, and a repeating tick refreshes sales that depend on time. Touches
// and typing pass through validateCounter, which settles the count and rewrites the prices. A
// purchase leaves the cell as an event, and two subclasses change only what the buy touch sends.
constexpr const char* kCaptionPrice = "售价:";
constexpr const char* kCaptionListPrice = "原价:";
constexpr const char* kCaptionTotal = "总价:";
constexpr const char* kCaptionRemaining = "剩余:";
const cocos2d::ccColor3B kListPriceColour = {124, 137, 156};
const cocos2d::ccColor3B kRemainingColour = {87, 127, 196};
// With a counter the picture sits 5 units higher than without one.
constexpr float kPictureYWithCounter = -76.f;
constexpr float kPictureYWithoutCounter = -81.f;
constexpr float kGiftBadgeMinWidth = 64.f;
// The x about which centre() lays out the list price or the remaining text.
constexpr float kCaptionCentre = 80.f;
constexpr float kPlainTipsWidth = 200.f;
constexpr int kStatisticShopBeanTab = 29310;    // LM_WREN_PAYMENT_SHOP_BEAN_TAB
constexpr int kStatisticShopBeanClick = 29311;  // LM_WREN_PAYMENT_SHOP_BEAN_CLICK

// In tag order: the badge for tag 1 is at index 0 and the one for tag 4 at index 3, so a change of
// the tags' order must be made here too.
const char* const kBadgeNames[4] = {"Img_cuxiao_shop", "Img_dazhe_shop", "Img_xianshi_shop", "Img_xianliang_shop"};

// A float amount truncated toward zero into the range of T (a price table may hold anything).
template <typename T>
T Truncated(double amount) {
  // NaN fails both range tests below, and converting it to an integer is undefined.
  if (std::isnan(amount)) return 0;
  // As a double INT64_MAX rounds up to 2^63, which no longer fits, so the test has to include
  // equality. Within the range 2.9 gives 2 and -2.9 gives -2.
  if (amount >= static_cast<double>(INT64_MAX)) return static_cast<T>(INT64_MAX);
  if (amount <= static_cast<double>(INT64_MIN)) return static_cast<T>(INT64_MIN);
  return static_cast<T>(static_cast<int64_t>(amount));
}

uint32_t TruncatedUnsigned(double amount) {
  // Negative amounts become 0 instead of being converted out of range: -5 gives 0, and 12.9 gives
  // 12 below.
  if (std::isnan(amount) || amount <= 0) return 0;
  if (amount >= static_cast<double>(UINT32_MAX)) return UINT32_MAX;
  return static_cast<uint32_t>(amount);
}

// A missing widget counts as width 0, so layout sums still work for a cell that lacks a label.
float WidthOf(Widget* pWidget) { return pWidget ? pWidget->getContentSize().width : 0.f; }

void SetText(cocos2d::ui::Label* pLabel, const std::string& text) {
  if (pLabel) pLabel->setText(text);
}

void SetColour(Widget* pWidget, const cocos2d::ccColor3B& colour) {
  if (pWidget) pWidget->setColor(colour);
}

void SetPictureY(Widget* pPicture, float y) {
  if (pPicture) pPicture->setPositionY(y);
}

template <typename T>
T* As(Widget* pWidget) {
  // Null and a widget of another class both give null, so callers need only one test.
  return dynamic_cast<T*>(pWidget);
}

}  // namespace

// One accumulator for all cells: what one cell's tick leaves over counts towards the next tick,
// whichever cell it belongs to.
float& LMShopItem::saleTickAccumulator() {
  static float accumulator = 0.f;
  return accumulator;
}

// A null cell leaves the item without bindings. Otherwise the item holds its own reference to the
// cell, given back in the destructor, and the two -1 arguments tell initUI to keep the type and
// index just stored.
LMShopItem::LMShopItem(Widget* pCell, int nShopType, int nGoodsIndex, int nFixedLayout)
    : LMUIController(pCell, nullptr, 0),
      m_pCell(pCell),
      m_nShopType(nShopType),
      m_nGoodsIndex(nGoodsIndex),
      m_nFixedLayout(nFixedLayout) {
  if (!m_pCell) return;
  m_pCell->retain();
  initUI(nullptr, -1, -1);
}

LMShopItem::~LMShopItem() {
  // The scheduler does not hold the item: a tick left running would reach a deleted object.
  stopAllSchedules();
  // The cell may outlive this item if others hold it, so its widgets must stop pointing here
  // before the item is gone.
  unbindAll();
  if (m_pCell) m_pCell->release();
}

bool LMShopItem::stopAllSchedules() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  return true;
}

Widget* LMShopItem::find(const char* szName) const { return getCtrl(szName); }

// A control the layout lacks is logged under its name and skipped, so the remaining setup goes on.
void LMShopItem::show(Widget* pWidget, bool bShow, const char* szName) {
  if (pWidget)
    pWidget->setVisible(bShow);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", szName);
}

// The result points into the store's vector and may dangle once that list changes, so it is
// fetched anew in each method and not kept in a member. A missing store, a negative index and an
// index past the end all give null.
GoodData* LMShopItem::getGoodData() const {
  ShopDataManager* store = ShopDataManager::getInstancePtr();
  if (!store || m_nGoodsIndex < 0) return nullptr;
  const std::vector<GoodData>& goods = store->getGoodDataByType(m_nShopType);
  if (static_cast<size_t>(m_nGoodsIndex) >= goods.size()) return nullptr;
  // The store's lists may be changed in place (an expired discount loses its tag).
  return const_cast<GoodData*>(&goods[static_cast<size_t>(m_nGoodsIndex)]);
}

// Can be called again to refresh the cell or to move the item to another one: a null cell, a shop
// type of -1 or a negative index keeps the present value. Without a goods entry it stops before
// any control is changed.
void LMShopItem::initUI(Widget* pCell, int nShopType, int nGoodsIndex) {
  if (pCell) {
    // Retained before the old cell is released, so passing the cell already held does not destroy
    // it.
    pCell->retain();
    if (m_pCell) m_pCell->release();
    m_pCell = pCell;
    setRootWidget(pCell);
  }
  if (nShopType != -1) m_nShopType = nShopType;
  if (nGoodsIndex >= 0) m_nGoodsIndex = nGoodsIndex;

  GoodData* stored = getGoodData();
  if (!stored) return;
  GoodData good = *stored;
  // A discount outside its period is a regular entry from now on, in the store as well.
  if (good.m_nTag == ShopTagEnum_DisCount && stored->getTimePeriod() != 0) {
    // Both copies must lose the tag: the rest of this method reads the local one, while
    // updatePriceDisplay fetches the stored one again.
    stored->m_nTag = ShopTagEnum_NoTag;
    good.m_nTag = ShopTagEnum_NoTag;
  }

  show(find("Img_xuanzhong_shop"), false, "Img_xuanzhong_shop");

  m_pGiftImage = find("Img_duosong_shop");
  m_pGiftLabel = As<cocos2d::ui::Label>(find("Label_duosong_shop"));
  m_pPicture = As<cocos2d::ui::ImageView>(find("Img_shangpintupian_shop"));
  // The text "0" stands for no gift badge.
  if (good.m_strTips != "0") {
    SetText(m_pGiftLabel, good.m_strTips);
    show(m_pGiftLabel, true, "Label_duosong_shop");
    show(m_pGiftImage, true, "Img_duosong_shop");
    // Measured only after the text is set. A label 30 wide needs 40, is raised to the minimum of
    // 64 and starts at 32 - 15 = 17; a label 100 wide gives a badge of 110 and starts at 55 - 50 =
    // 5.
    const float labelWidth = WidthOf(m_pGiftLabel);
    float width = labelWidth + 10.f;
    if (width < kGiftBadgeMinWidth) {
      width = kGiftBadgeMinWidth;
      if (m_pGiftLabel) m_pGiftLabel->setPositionX(kGiftBadgeMinWidth / 2 - labelWidth / 2);
    } else if (m_pGiftLabel) {
      m_pGiftLabel->setPositionX(width / 2 - labelWidth / 2);
    }
    if (m_pGiftImage) m_pGiftImage->setSize(cocos2d::CCSize(width, m_pGiftImage->getSize().height));
  } else {
    show(m_pGiftImage, false, "Img_duosong_shop");
  }

  if (m_pPicture)
    m_pPicture->loadTexture(("image/Icon/Item/" + std::to_string(good.m_nPicture) + ".png").c_str(),
                            cocos2d::ui::UI_TEX_TYPE_LOCAL);

  m_pBadgePanel = find("Panel_jiaobiao_shop");
  for (int i = 0; i < 4; ++i) {
    m_apBadges[i] = find(kBadgeNames[i]);
    // All four are hidden first, since a reused cell may still show the badge of its former goods.
    hideCtrl(m_apBadges[i]);
  }
  if (good.m_nTag != ShopTagEnum_NoTag) {
    show(m_pBadgePanel, true, "Panel_jiaobiao_shop");
    // The range test protects the four-entry array; a tag outside 1 to 4 shows the panel without a
    // badge.
    if (good.m_nTag >= 1 && good.m_nTag <= 4) show(m_apBadges[good.m_nTag - 1], true, kBadgeNames[good.m_nTag - 1]);
  } else {
    show(m_pBadgePanel, false, "Panel_jiaobiao_shop");
  }

  m_pSimpleTextPanel = find("Panel_wenzi2_shop");
  m_pSimpleNameLabel = As<cocos2d::ui::Label>(find("Label_mingcheng2_shop"));
  m_pSimplePriceLabel = As<cocos2d::ui::Label>(find("Label_jiage2_shop"));
  m_pSaleTextPanel = find("Panel_wenzi3_shop");
  m_pSaleNameLabel = As<cocos2d::ui::Label>(find("Label_mingcheng3_shop"));
  m_pListPriceLabel = As<cocos2d::ui::Label>(find("Label_yuanjia3_shop"));
  m_pRemainingLabel = As<cocos2d::ui::Label>(find("Label_shengyu3_shop"));
  m_pSalePriceLabel = As<cocos2d::ui::Label>(find("Label_jiage3_shop"));
  m_pStrikeLine = find("Img_shanchuxian_shop");
  // Both name labels are filled, because the choice between the plain and the sale panel is made
  // later and can change during a sale.
  SetText(m_pSimpleNameLabel, good.m_strFoodName);
  SetText(m_pSaleNameLabel, good.m_strFoodName);
  // The neutral state, with plain text and the regular buy button, which updatePriceDisplay
  // adjusts for the tag. It also clears what earlier goods left in a reused cell.
  show(m_pSimpleTextPanel, true, "Panel_wenzi2_shop");
  show(m_pSaleTextPanel, false, "Panel_wenzi3_shop");
  show(m_pRemainingLabel, false, "Label_shengyu3_shop");
  show(m_pStrikeLine, false, "Img_shanchuxian_shop");

  m_pBuyPanel = find("Panel_goumai_shop");
  m_pBuyButton = find("Btn_goumai_shop");
  m_pSaleBuyButton = find("Btn_youhuigoumai_shop");
  m_pNotStartedImage = find("Img_weikaishi_shop");
  m_pEndedImage = find("Img_yijieshu_shop");
  m_pSoldOutImage = find("Img_yishouwan_shop");
  show(m_pBuyPanel, true, "Panel_goumai_shop");
  show(m_pBuyButton, true, "Btn_goumai_shop");
  show(m_pSaleBuyButton, false, "Btn_youhuigoumai_shop");
  show(m_pNotStartedImage, false, "Img_weikaishi_shop");
  show(m_pEndedImage, false, "Img_yijieshu_shop");
  show(m_pSoldOutImage, false, "Img_yishouwan_shop");
  // No later step shows this panel again, so it stays hidden for these two shop types whatever the
  // sale state does to the buttons.
  if (m_nShopType == kRoundShop || m_nShopType == kNoBuyPanelShop) show(m_pBuyPanel, false, "Panel_goumai_shop");

  m_pCounterPanel = find("Panel_jishuqi_shop");
  m_pPlusButton = find("Btn_jia_shop");
  m_pMinusButton = find("Btn_jian_shop");
  m_pCounterField = As<cocos2d::ui::TextField>(find("TextField_jishuqi_shop"));
  if (m_pCounterField) {
    m_pCounterField->addEventListenerTextField(this, textfieldeventselector(LMShopItem::onCounterTextEvent));
    m_pCounterField->setInputRestricted(true);
  }
  if (good.m_bShowTextfield) {
    SetPictureY(m_pPicture, kPictureYWithCounter);
    show(m_pCounterPanel, true, "Panel_jishuqi_shop");
    // The minimum is both the starting count and the first text validateCounter can fall back to.
    m_strCount = std::to_string(good.m_nMinNum);
    m_nCount = good.m_nMinNum;
    setCounterText(m_strCount);
  } else {
    SetPictureY(m_pPicture, kPictureYWithoutCounter);
    show(m_pCounterPanel, false, "Panel_jishuqi_shop");
    m_nCount = 1;
    m_strCount = "1";
  }

  updatePriceDisplay();

  // Both buy buttons share one handler, since a sale only swaps which of them is visible.
  bindHandler("Btn_goumai_shop", toucheventselector(LMShopItem::onBuyTouched));
  bindHandler("Btn_youhuigoumai_shop", toucheventselector(LMShopItem::onBuyTouched));
  bindHandler("Btn_jia_shop", toucheventselector(LMShopItem::onPlusTouched));
  bindHandler("Btn_jian_shop", toucheventselector(LMShopItem::onMinusTouched));
  bindHandler("Img_shangpintupian_shop", toucheventselector(LMShopItem::onPictureTouched));

  // Runs after the price layout because it rewrites the price labels for the current count, and
  // after the field has its text because it reads that text.
  validateCounter();

  // The shop type picks exactly one of the two backgrounds.
  show(find("Img_shangpin_bg_lan"), m_nShopType != kOrangeShop, "Img_shangpin_bg_lan");
  show(find("Img_shangpin_bg_cheng"), m_nShopType == kOrangeShop, "Img_shangpin_bg_cheng");
}

// A program button with its pressed action takes the handler as its click listener, anything
// else as its touch listener. Pointers to the virtual buy handler reach a subclass's override.
void LMShopItem::bindHandler(const char* szName, cocos2d::ui::SEL_TouchEvent pfnHandler) {
  if (!m_pCell) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
    return;
  }
  Widget* widget = find(szName);
  if (!widget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
    return;
  }
  auto* button = dynamic_cast<cocos2d::ui::LMButton*>(widget);
  if (button && button->isPressedActionEnabled())
    button->addClickEventListener(this, pfnHandler);
  else
    widget->addTouchEventListener(this, pfnHandler);
}

void LMShopItem::unbindAll() {
  for (Widget* widget :
       {m_pBuyButton, m_pSaleBuyButton, m_pPlusButton, m_pMinusButton, static_cast<Widget*>(m_pPicture)}) {
    if (!widget) continue;
    // Both kinds of listener are cleared, which covers either choice bindHandler made for the
    // widget.
    widget->addTouchEventListener(nullptr, nullptr);
    if (auto* button = dynamic_cast<cocos2d::ui::LMButton*>(widget)) button->addClickEventListener(nullptr, nullptr);
  }
  if (m_pCounterField) m_pCounterField->addEventListenerTextField(nullptr, nullptr);
}

// Types 1 and 2 put their unit after the number and type 3 puts the sign before it: with the
// number text "50" they give "50豆", "50钻" and "￥50". Any other type gives an empty string, leaving
// only the caller's caption.
std::string LMShopItem::formatPrice(int64_t llAmount, int nMoneyType) {
  std::string number;
  const int level = LMUIUtils::formatNumberWithUnits(number, llAmount, false);
  if (level == 1)
    number += "万";
  else if (level == 2)
    number += "亿";
  switch (nMoneyType) {
    case 1: return number + "豆";
    case 2: return number + "钻";
    case 3: return "￥" + number;
    default: return std::string();
  }
}

// A fixed layout keeps the label where it is. Otherwise a block 60 wide starts at 80 - 30 = 50.
void LMShopItem::centre(Widget* pCaption, float fBlockWidth) const {
  if (m_nFixedLayout != 0 || !pCaption) return;
  pCaption->setPositionX(kCaptionCentre - fBlockWidth / 2);
}

// The caption "剩余:" and the text after it, centred as one block.
void LMShopItem::placeRemainingAfterCaption() {
  // The list price label doubles as the caption here. With a caption 40 wide and a text 30 wide
  // the block is 70, so the caption starts at 45 and the text at 85. In a fixed layout the caption
  // stays put and the text still follows it.
  const float caption = WidthOf(m_pListPriceLabel);
  centre(m_pListPriceLabel, caption + WidthOf(m_pRemainingLabel));
  if (m_pListPriceLabel && m_pRemainingLabel)
    m_pRemainingLabel->setPositionX(m_pListPriceLabel->getPositionX() + caption);
}

void LMShopItem::updatePriceDisplay() {
  GoodData* stored = getGoodData();
  // A tag beyond the known ones keeps the neutral state set by initUI.
  if (!stored || stored->m_nTag > ShopTagEnum_AmountLimit) return;
  const GoodData good = *stored;
  // Fractions are dropped, so 9.9 is shown as 9.
  const auto price = [&good](float amount) { return formatPrice(Truncated<int64_t>(amount), good.m_nMoneytype); };
  switch (good.m_nTag) {
    case ShopTagEnum_NoTag:
    case ShopTagEnum_Promotion:
      showTextPanels(false);
      SetText(m_pSimplePriceLabel, kCaptionPrice + price(good.m_fPrice));
      if (good.m_bShowOnSaleButton) {
        // The tick starts before the state is refreshed, because the refresh stops it when the
        // period is over; in the reverse order a finished sale would go on ticking.
        restartSaleTick();
        refreshSaleState();
      }
      break;
    case ShopTagEnum_DisCount:
      showTextPanels(true);
      showListPrice(kCaptionListPrice + price(good.m_fPrice));
      show(m_pStrikeLine, true, "Img_shanchuxian_shop");
      show(m_pRemainingLabel, false, "Label_shengyu3_shop");
      SetText(m_pSalePriceLabel, kCaptionPrice + price(good.m_fLimitPrice));
      if (good.m_bShowOnSaleButton) {
        restartSaleTick();
        refreshSaleState();
      }
      break;
    case ShopTagEnum_TimeLimit:
      showLimitedSale(kCaptionPrice + price(good.m_fLimitPrice));
      // Started before refreshCountdown for the same reason: an ended sale stops its tick there.
      restartSaleTick();
      // Set before the refresh, which clears it when the sale has ended or the regular price takes
      // over.
      m_bOnSale = true;
      refreshCountdown();
      break;
    case ShopTagEnum_AmountLimit:
      showLimitedSale(kCaptionPrice + price(good.m_fLimitPrice));
      SetText(m_pListPriceLabel, kCaptionRemaining);
      SetColour(m_pListPriceLabel, kRemainingColour);
      // A quantifier of "0" means none: 5 left is shown as "5", or as "5件" with the quantifier
      // "件". The text must be in place before the next call measures it.
      SetText(m_pRemainingLabel,
              std::to_string(good.m_nLastCountOfLimit) + (good.m_strQuantifier == "0" ? "" : good.m_strQuantifier));
      placeRemainingAfterCaption();
      // With nothing left the goods either return to their regular price or are marked sold out;
      // neither case needs a tick.
      if (good.m_nLastCountOfLimit == 0) {
        if (good.m_bShowOriginPriceDuringNonLimit)
          showRegularPrice();
        else
          showSoldOut();
      } else if (good.m_bShowOnSaleButton) {
        restartSaleTick();
        refreshSaleState();
      }
      break;
    default: break;
  }
}

void LMShopItem::showTextPanels(bool bSale) {
  show(m_pSaleTextPanel, bSale, "Panel_wenzi3_shop");
  show(m_pSimpleTextPanel, !bSale, "Panel_wenzi2_shop");
}

// The list price of a discount, centred, with the strike line across it.
void LMShopItem::showListPrice(const std::string& text) {
  SetText(m_pListPriceLabel, text);
  SetColour(m_pListPriceLabel, kListPriceColour);
  const float width = WidthOf(m_pListPriceLabel);
  centre(m_pListPriceLabel, width);
  if (!m_pStrikeLine) return;
  m_pStrikeLine->setSize(cocos2d::CCSize(width + 6, m_pStrikeLine->getSize().height));
  if (m_pListPriceLabel) m_pStrikeLine->setPositionX(m_pListPriceLabel->getPositionX() + width / 2);
}

// The sale text of a time- or quantity-limited sale: its price and the remaining label.
void LMShopItem::showLimitedSale(const std::string& salePrice) {
  showTextPanels(true);
  SetText(m_pSalePriceLabel, salePrice);
  show(m_pStrikeLine, false, "Img_shanchuxian_shop");
  show(m_pRemainingLabel, true, "Label_shengyu3_shop");
}

// Takes away every way to buy, counter included, and lowers the picture to its place without a
// counter. It leaves the tick alone, so a caller with one running has to stop it.
void LMShopItem::showSoldOut() {
  SetPictureY(m_pPicture, kPictureYWithoutCounter);
  show(m_pCounterPanel, false, "Panel_jishuqi_shop");
  show(m_pBuyButton, false, "Btn_goumai_shop");
  show(m_pSaleBuyButton, false, "Btn_youhuigoumai_shop");
  show(m_pSoldOutImage, true, "Img_yishouwan_shop");
}

// Undoes the marks of a sale, whichever state came before, and is harmless to repeat on each tick.
// Stopping the tick is left to the caller.
void LMShopItem::showRegularPrice() {
  GoodData* good = getGoodData();
  if (!good) return;
  show(m_pBadgePanel, false, "Panel_jiaobiao_shop");
  show(m_pBuyButton, true, "Btn_goumai_shop");
  show(m_pSaleBuyButton, false, "Btn_youhuigoumai_shop");
  show(m_pEndedImage, false, "Img_yijieshu_shop");
  show(m_pNotStartedImage, false, "Img_weikaishi_shop");
  show(m_pSoldOutImage, false, "Img_yishouwan_shop");
  showTextPanels(false);
  SetText(m_pSimplePriceLabel, kCaptionPrice + formatPrice(Truncated<int64_t>(good->m_fPrice), good->m_nMoneytype));
}

// Picks the regular or the sale button by the sale period. A period of 0 means the sale is
// running, 1 that it is over, and a negative one that it has not begun.
void LMShopItem::refreshSaleState() {
  GoodData* good = getGoodData();
  if (!good) return;
  const int period = good->getTimePeriod();
  if (period != 0) {
    show(m_pBuyButton, true, "Btn_goumai_shop");
    show(m_pSaleBuyButton, false, "Btn_youhuigoumai_shop");
    // Before the start the tick goes on, so that the cell switches to the sale button when the
    // time comes.
    if (period == 1) stopSaleTick();
    return;
  }
  show(m_pBuyButton, false, "Btn_goumai_shop");
  show(m_pSaleBuyButton, true, "Btn_youhuigoumai_shop");
  // Within the period but no longer on sale. This has to follow the button changes above, since
  // showRegularPrice and showSoldOut override them.
  if (good->m_nTag == ShopTagEnum_AmountLimit && !good->isOnSale()) {
    if (good->m_bShowOriginPriceDuringNonLimit)
      showRegularPrice();
    else
      showSoldOut();
    stopSaleTick();
  }
}

void LMShopItem::restartSaleTick() {
  cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
  // Removing the old tick first restarts its interval and leaves one tick per item however often
  // the display is updated.
  scheduler->unscheduleSelector(schedule_selector(LMShopItem::onSaleTick), this);
  scheduler->scheduleSelector(schedule_selector(LMShopItem::onSaleTick), this, 1.0f, false);
}

void LMShopItem::stopSaleTick() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(LMShopItem::onSaleTick),
                                                                            this);
}

void LMShopItem::onSaleTick(float fElapsed) {
  float& accumulated = saleTickAccumulator();
  accumulated += fElapsed;
  // From an empty accumulator a tick of 1.02 refreshes and leaves 0.02, while one of exactly 1.0
  // only accumulates. Subtracting instead of resetting carries the surplus over.
  if (accumulated <= 1.0f) return;
  accumulated -= 1.0f;
  GoodData* good = getGoodData();
  // The tag is read afresh on each tick, as initUI can move the item to other goods. Only a
  // time-limited sale has a countdown to redraw.
  if (good && good->m_nTag == ShopTagEnum_TimeLimit)
    refreshCountdown();
  else
    refreshSaleState();
}

// Counts to the end during a sale and to the start before it, by the server's time and not the
// local clock. The added 1000 ms keeps the last moment from reading 0: 500 ms left gives 1 and the
// exact end also gives 1, so only a sale that is past gives 0.
int64_t LMShopItem::getRemainingSeconds(const GoodData& good) {
  const int64_t now = DateTime::fromSeconds(LMServersTime::getInstance()->calcCurServersTime()).toMilliseconds();
  const int64_t start = good.m_dtStartTime.toMilliseconds();
  const int64_t end = good.m_dtEndTime.toMilliseconds();
  if (now >= start && now <= end) return (end - now + 1000) / 1000;
  if (now < start) return (start - now + 1000) / 1000;
  return 0;
}

DateTime LMShopItem::secondsToTime(uint64_t ullSeconds) {
  // Hours are not carried into days, which holds because the caller passes less than a day: 3725
  // gives 1 hour, 2 minutes and 5 seconds.
  return DateTime(0, 0, 0, static_cast<int32_t>(ullSeconds / 3600), static_cast<int32_t>(ullSeconds % 3600 / 60),
                  static_cast<int32_t>(ullSeconds % 60), 0);
}

// Redraws the remaining time of a time-limited sale and moves the cell between not started, on
// sale and ended. It runs on each effective tick, so every branch sets all the controls it depends
// on.
void LMShopItem::refreshCountdown() {
  GoodData* stored = getGoodData();
  if (!stored) return;
  const GoodData good = *stored;
  SetText(m_pListPriceLabel, kCaptionRemaining);
  SetColour(m_pListPriceLabel, kRemainingColour);
  const int64_t seconds = getRemainingSeconds(good);
  // From one day on only whole days are shown: 90000 seconds read "1天", while 3725 are shown as a
  // time.
  const int64_t days = seconds / 86400;
  SetText(m_pRemainingLabel, days > 0 ? std::to_string(days) + "天"
                                      : secondsToTime(static_cast<uint64_t>(seconds < 0 ? 0 : seconds)).formatTime(1));
  placeRemainingAfterCaption();

  if (good.isOnSale()) {
    // The cell may come here straight from the not-started state, so the counter, buttons and text
    // hidden there are brought back.
    show(m_pEndedImage, false, "Img_yijieshu_shop");
    show(m_pNotStartedImage, false, "Img_weikaishi_shop");
    show(m_pSoldOutImage, false, "Img_yishouwan_shop");
    show(m_pSaleBuyButton, good.m_bShowOnSaleButton, "Btn_youhuigoumai_shop");
    show(m_pBuyButton, !good.m_bShowOnSaleButton, "Btn_goumai_shop");
    if (good.m_bShowTextfield) {
      SetPictureY(m_pPicture, kPictureYWithCounter);
      show(m_pCounterPanel, true, "Panel_jishuqi_shop");
    }
    showTextPanels(true);
    // The count in the field is priced again, so a tick does not throw away what the player has
    // entered. Goods without a counter are priced as one.
    updateTotalPrice(good.m_bShowTextfield ? ShopText::leadingInteger(counterText()) : 1);
    show(m_pStrikeLine, false, "Img_shanchuxian_shop");
    show(m_pRemainingLabel, true, "Label_shengyu3_shop");
    m_bOnSale = true;
    return;
  }
  const int period = good.getTimePeriod();
  if (good.m_bShowOriginPriceDuringNonLimit) {
    m_bOnSale = false;
    showRegularPrice();
    // Before the start the tick must go on, or the regular price would never give way to the sale.
    if (period == 1) stopSaleTick();
    return;
  }
  SetPictureY(m_pPicture, kPictureYWithoutCounter);
  show(m_pCounterPanel, false, "Panel_jishuqi_shop");
  show(m_pBuyButton, false, "Btn_goumai_shop");
  show(m_pSaleBuyButton, false, "Btn_youhuigoumai_shop");
  // A sale still to come keeps its tick and countdown; one that is over stops for good and shows
  // the ended image.
  if (period < 0) {
    show(m_pNotStartedImage, true, "Img_weikaishi_shop");
  } else {
    stopSaleTick();
    m_bOnSale = false;
    show(m_pEndedImage, true, "Img_yijieshu_shop");
  }
}

// Writes the price for a count into the labels. The total caption appears only above the minimum:
// with a minimum of 1, a count of 1 reads "售价:" and a count of 3 reads "总价:".
void LMShopItem::updateTotalPrice(int nCount) {
  GoodData* good = getGoodData();
  if (!good) return;
  // Only a counter makes a total.
  const char* caption = good->m_bShowTextfield && nCount > good->m_nMinNum ? kCaptionTotal : kCaptionPrice;
  const int tag = good->m_nTag;
  // The regular price applies unless the goods are on sale. A time or amount limited entry that
  // does not fall back to its regular price keeps the sale price even off sale.
  float unit = good->m_fPrice;
  if ((tag == ShopTagEnum_DisCount || tag == ShopTagEnum_TimeLimit || tag == ShopTagEnum_AmountLimit) &&
      good->isOnSale())
    unit = good->m_fLimitPrice;
  else if ((tag == ShopTagEnum_TimeLimit || tag == ShopTagEnum_AmountLimit) && !good->m_bShowOriginPriceDuringNonLimit)
    unit = good->m_fLimitPrice;
  // Multiplied as double and truncated only at the end: 3 at 19.5 make 58.5, shown as 58, where
  // truncating the unit first would give 57.
  const std::string total =
      caption + formatPrice(Truncated<int64_t>(static_cast<double>(nCount) * unit), good->m_nMoneytype);
  // Both labels are written, so the right price is there whichever text panel is visible.
  SetText(m_pSimplePriceLabel, total);
  SetText(m_pSalePriceLabel, total);
  // Only a discount has a list price to multiply; in limited sales the same label holds the
  // remaining caption and must not be overwritten.
  if (tag != ShopTagEnum_DisCount) return;
  showListPrice(kCaptionListPrice +
                formatPrice(Truncated<int64_t>(static_cast<double>(nCount) * good->m_fPrice), good->m_nMoneytype));
}

std::string LMShopItem::counterText() const {
  return m_pCounterField ? m_pCounterField->getStringValue() : std::string();
}

void LMShopItem::setCounterText(const std::string& text) {
  if (m_pCounterField) m_pCounterField->setText(text);
}

void LMShopItem::setCounterButtons(Widget* pButton, bool bEnabled) {
  if (!pButton) return;
  pButton->setTouchEnabled(bEnabled);
  pButton->setBright(bEnabled);
}

// Brings the field, the stored count, the prices and the two counter buttons into agreement;
// anything that changes the field's text has to end here.
void LMShopItem::validateCounter() {
  GoodData* good = getGoodData();
  if (!good) return;
  if (!good->m_bShowTextfield) {
    // Goods without a counter are bought one at a time: the hidden field's text (often empty,
    // which read as a count of 0 showed the price 0) has no say.
    m_nCount = 1;
    m_strCount = "1";
    updateTotalPrice(1);
    return;
  }
  int value = ShopText::leadingInteger(counterText());
  // An entry out of range is replaced by the last accepted text: with a maximum of 99, typing
  // "120" after "12" goes back to "12". An empty field passes, so that the player can clear it and
  // type anew.
  if ((value < good->m_nMinNum && !counterText().empty()) || value > good->m_nMaxNum) {
    setCounterText(m_strCount);
    value = ShopText::leadingInteger(counterText());
  }
  // The accepted text becomes the next fallback. An empty one is kept as such and counts as 0.
  m_strCount = counterText();
  m_nCount = m_strCount.empty() ? 0 : value;
  updateTotalPrice(m_nCount);
  if (m_nCount > good->m_nMinNum) {
    setCounterButtons(m_pMinusButton, true);
  } else {
    setCounterButtons(m_pMinusButton, false);
    // Replaces the price written above, so a cleared field shows the price of the minimum instead
    // of 0, matching the count getBuyCount gives for it.
    updateTotalPrice(good->m_nMinNum);
  }
  setCounterButtons(m_pPlusButton, m_nCount < good->m_nMaxNum);
}

// Raises a low or empty entry to the minimum but sets no upper limit: the maximum is kept by
// validateCounter when the text changes.
int LMShopItem::getBuyCount() {
  GoodData* good = getGoodData();
  if (!good || !good->m_bShowTextfield) return 1;
  const int value = ShopText::leadingInteger(counterText());
  return value < good->m_nMinNum ? good->m_nMinNum : value;
}

void LMShopItem::onPlusTouched(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  GoodData* good = getGoodData();
  const int count = getBuyCount();
  // The step starts from getBuyCount, so a cleared field with a minimum of 1 goes to 2. At the
  // maximum nothing happens, even if the button still takes the touch.
  if (!good || count >= good->m_nMaxNum) return;
  setCounterText(std::to_string(count + 1));
  validateCounter();
}

void LMShopItem::onMinusTouched(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  GoodData* good = getGoodData();
  const int count = getBuyCount();
  // Stops at the minimum: with a minimum of 1, a count of 2 becomes "1" and validateCounter then
  // disables this button.
  if (!good || count <= good->m_nMinNum) return;
  setCounterText(std::to_string(count - 1));
  validateCounter();
}

void LMShopItem::onCounterTextEvent(cocos2d::CCObject*, cocos2d::ui::TextFiledEventType type) {
  // An empty field is tolerated while typing, but once the player leaves it the minimum is filled
  // in, before the check below reads the text.
  if (type == cocos2d::ui::TEXTFIELD_EVENT_DETACH_WITH_IME || type == cocos2d::ui::TEXTFIELD_EVENT_INPUT_ENDED) {
    GoodData* good = getGoodData();
    if (good && counterText().empty()) setCounterText(std::to_string(good->m_nMinNum));
  }
  validateCounter();
}

// The pointer on the picture: the item's tips, as a list when goods come with it.
void LMShopItem::onPictureTouched(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // The tips follow the pointer only; presses on the picture end here.
  if (type != cocos2d::ui::TOUCH_EVENT_HOVER_IN && type != cocos2d::ui::TOUCH_EVENT_HOVER_OUT) return;
  GoodData* stored = getGoodData();
  LMItemInfoConfig* config = LMItemInfoConfig::getInstance();
  if (!stored || !config) return;
  const GoodData good = *stored;
  const ItemInfo* info = config->find(good.m_nGoodID);
  if (!info) return;
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  if (!tips) return;
  // Hiding is decided before the description is looked at, so a pointer that leaves removes the
  // tips even for goods without one.
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    tips->hideTips();
    return;
  }
  if (info->m_sDescribe.empty()) return;
  std::vector<std::pair<uint32_t, uint32_t>> given;
  // A sequence number of 0 skips the goods that come along, so the plain tips are shown.
  if (good.m_nGoodSeq != 0) given = ShopText::parsePresentationGoods(good.m_strPresentationGoods);
  if (given.empty()) {
    tips->setTipsContent(DetailTipsInfo{info->m_sName, info->m_sDescribe, kPlainTipsWidth});
    // The argument goes with the content just set: 0 for plain tips and 1 for the list.
    tips->showTips(0);
    return;
  }
  DetailTipsListInfo list;
  list.nItemId = static_cast<int32_t>(good.m_nGoodID);
  list.strDetail = info->m_sDescribe;
  for (const auto& [id, count] : given) {
    DetailTipsListLine line;
    // An item the configuration does not know keeps its count only.
    if (const ItemInfo* item = config->find(id)) {
      line.strIcon = item->m_sIconName;
      line.strName = item->m_sName;
    }
    // A count above INT32_MAX, such as 3000000000, would turn negative in the signed field, so it
    // is capped.
    line.nCount = count > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(count);
    list.lines.push_back(line);
  }
  tips->setListTipsContent(list);
  tips->showTips(1);
}

// Only the touch filter is here; the purchase itself is in requestBuy, so a subclass can replace
// the one and still use the other.
void LMShopItem::onBuyTouched(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) requestBuy();
}

void LMShopItem::requestBuy() {
  GoodData* stored = getGoodData();
  if (!stored) return;
  // A copy, since the calls below leave this class and may change the store's list.
  const GoodData good = *stored;
  if (m_nShopType == kBeanShop) {
    const LMInGameUserData* inGame = LMDataManager::GetInstancePtr()->getInGameUserData();
    // The statistic reads its values by position: price first and scene ID fifth, with 0 as the
    // scene when there is no in-game data.
    const std::vector<uint32_t> values = {TruncatedUnsigned(good.m_fPrice), 0, 0, 0,
                                          static_cast<uint32_t>(inGame ? inGame->getSceneID() : 0)};
    NLogic::IClientStatisticValues* statistic = nullptr;
    // Without a statistics interface the report is skipped and the purchase goes on.
    if (getBehavior(&statistic))
      statistic->oWrenClientStatistic_VecVal(kStatisticShopBeanTab, kStatisticShopBeanClick, values);
  }
  // The parameter lives on this stack frame, so a receiver that needs it after SendEvent returns
  // has to copy it.
  LMFramework::LMEventParamBase param;
  // The goods are named by sequence number, not by item ID or list index.
  param.nParam1 = good.m_nGoodSeq;
  param.nParam2 = m_nShopType;
  param.nParam3 = getBuyCount();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BUY_GOODS_REQ, &param);
}

// Sends the shop type and list index instead of a sequence number and count, and skips the bean
// shop statistic, as requestBuy is not called.
void LMShopItemDiamond::onBuyTouched(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = getShopType();
  param.nParam2 = getGoodsIndex();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOP_DIAMOND_ITEM_BUY, &param);
}

void LMShopItemRoundQuickBuy::onBuyTouched(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  // The purchase goes first because it reads the goods entry and the counter through this item.
  requestBuy();
  // The quick-buy box deletes this cell while it handles the request to close: nothing of the
  // cell is touched after this send.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_HIDE_ROUND_QUICK_BUY, nullptr);
}

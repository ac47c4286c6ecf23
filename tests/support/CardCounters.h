// The bottom bar's card counters as the table tests sell them: two counter items (of the counter
// kind, in the item table) which the round shop sells and the player owns none of, and the
// quick-buy box's title; the box the counter's button opens without one, the server's notice of
// a counter used, and the counter's figures against the cards the other two seats hold.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/Shop/RecipientRoundQuickBuy.h"
#include "Display/InGameMain/RecipientBottomBar.h"
#include "Source/Card/RecordCardUI.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "peers/TableCards.h"
#include "peers/TableMessages.h"

namespace cardcounters {

inline constexpr const char* kOffer = "Count the cards";
inline constexpr const char* kNames[2] = {"Counter for a day", "Counter for a week"};

// The two counters in the item table and the round shop; the quick-buy box's title, when given
// (else the string table's).
inline void Offer(const char* title) {
  std::vector<GoodData> goods;
  for (size_t i = 0; i < 2; ++i) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = NDisplay::CRecipientBottomBar::kCounterItems[i];
    item->m_nType = NDisplay::CRecipientBottomBar::kCounterItemType;
    item->m_sName = kNames[i];
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    GoodData good;
    good.m_nGoodSeq = static_cast<int32_t>(71 + i);
    good.m_nGoodID = NDisplay::CRecipientBottomBar::kCounterItems[i];
    good.m_strFoodName = kNames[i];
    good.m_fPrice = 500.f;
    good.m_nMoneytype = 1;
    good.m_nMinNum = 1;
    good.m_nMaxNum = 99;
    good.m_curCfgShopType = NDisplay::CRecipientRoundQuickBuy::kRoundShop;
    goods.push_back(good);
  }
  ShopDataManager::getInstancePtr()->m_mapGoodData[NDisplay::CRecipientRoundQuickBuy::kRoundShop] = goods;
  if (title)
    LMDataManager::GetInstancePtr()
        ->getOuterGameData()
        ->m_mapStringInfo[NDisplay::CRecipientBottomBar::kStrQuickBuyTitle] = title;
}

inline void Clear() {
  LMItemInfoConfig::getInstance()->clear();
  ShopDataManager::getInstancePtr()->m_mapGoodData.clear();
}

// The quick-buy box the counter's button opens without a counter: that title and a cell for each
// counter, named after it.
inline void ExpectTheOffer(NDisplay::CRecipientRoundQuickBuy* offer, const std::string& title) {
  cocos2d::ui::Widget* box = offer->getRootWidget();
  ASSERT_NE(box, nullptr) << "the quick-buy offer";
  auto text = [](cocos2d::ui::Widget* widget) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
    return label ? label->getStringValue() : std::string("<no label>");
  };
  EXPECT_EQ(text(box->getOffspringByName("Label_tips")), title);
  ASSERT_EQ(offer->getItems().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    cocos2d::ui::Widget* cell = box->getOffspringByName(("Panel_dangeshangpin_shop_" + std::to_string(i)).c_str());
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_EQ(text(cell->getOffspringByName("Label_mingcheng2_shop")), kNames[i]) << i;
  }
}

// The server's notice that the player used the first counter.
inline GameSvr::TableMsg CounterUsed() {
  GameSvr::TableMsg used = peers::tablemsg::MsgOf(33);
  used.stBody.stUseItem.stItemList.iItemCount = 1;
  used.stBody.stUseItem.stItemList.astItem[0].unItemId = NDisplay::CRecipientBottomBar::kCounterItems[0];
  return used;
}

// The counter's figure for every number: the cards of that number in the two other seats' hands.
inline void ExpectShows(cocos2d::ui::Widget* counter, const std::vector<std::vector<uint8_t>>& otherHands) {
  ASSERT_NE(counter, nullptr) << "the counter";
  int unseen[16] = {};
  for (const std::vector<uint8_t>& hand : otherHands) {
    const CardSet held = peers::tablecards::SetOf(hand);
    for (int i = 0; i < held.GetCount(); ++i) ++unseen[held.GetCard(static_cast<int16_t>(i))->getNumber()];
  }
  for (int number = 1; number <= 15; ++number) {
    const std::string name = "Atl_Num_" + LMRecordCardUI::numberName(number);
    auto* figure = dynamic_cast<cocos2d::ui::LabelAtlas*>(counter->getOffspringByName(name.c_str()));
    ASSERT_NE(figure, nullptr) << name;
    EXPECT_EQ(figure->getStringValue(), std::to_string(unseen[number])) << name;
  }
}

}  // namespace cardcounters

// NLogic::CBehaviorReadyToBuy: the one shop purchase that waits for the player's diamonds (the
// shop's purchase checker records it, makes it valid once the player confirms, and finishes or
// drops it afterwards) and a second goods record the checker keeps beside it. Data only: it
// subscribes nothing and takes no server message.
#pragma once

#include <cstdint>
#include <string>

#include "Data/Sub/ShopData.h"
#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorReadyToBuy : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorReadyToBuy";
  // How the total is reckoned.
  static constexpr int32_t kPriceByCount = 1;
  static constexpr int32_t kFixedPrice = 2;
  // The record's state.
  static constexpr int32_t kStateValid = 1;
  static constexpr int32_t kStateRecorded = 2;

  // The waiting purchase, in its fixed field order.
  struct PendingPurchase {
    int32_t nCount = 0;
    int32_t nState = kStateRecorded;
    GoodData goods;
    int64_t n64Price = 0;
    int32_t nKind = kPriceByCount;
  };

  // Back to the values after construction (goods reset).
  virtual void clearData();
  // Records the purchase (not valid yet); the fixed price starts at 0.
  void setPendingPurchase(const GoodData& goods, int32_t count, int32_t kind);
  void setDataValid();
  // Valid, and either a goods sequence number or a fixed price kind.
  bool isDataValid() const;
  // Fixed price: its low 32 bits; else count times the current price without its fraction.
  int32_t getTotalPrice() const;
  std::string getGoodsName() const { return m_stPending.goods.m_strFoodName; }
  int32_t getGoodsSeq() const { return m_stPending.goods.m_nGoodSeq; }
  int32_t getCount() const { return m_stPending.nCount; }
  int32_t getKind() const { return m_stPending.nKind; }
  const GoodData& getGoods() const { return m_stPending.goods; }
  // True only when the player's diamonds (their low 32 bits) exceed the total price.
  bool canAfford() const;
  void setSecondGood(const GoodData& goods) { m_stSecondGood = goods; }
  const GoodData& getSecondGood() const { return m_stSecondGood; }

private:
  PendingPurchase m_stPending;
  GoodData m_stSecondGood;
};

}  // namespace NLogic

// The purchase waiting for diamonds.
#include "GameLogic/Logic/BehaviorReadyToBuy.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr const char* kReadyToBuyTag = "GAME";

}  // namespace

// Only the waiting purchase is reset; the second goods record keeps its value.
void CBehaviorReadyToBuy::clearData() {
  LM_LOG(NOVA::LOG_INFO, kReadyToBuyTag, "clear data!");
  m_stPending.nCount = 0;
  m_stPending.nState = kStateRecorded;
  m_stPending.goods.reset();
  m_stPending.n64Price = 0;
  m_stPending.nKind = kPriceByCount;
}

void CBehaviorReadyToBuy::setPendingPurchase(const GoodData& goods, int32_t count, int32_t kind) {
  m_stPending.nCount = count;
  m_stPending.nState = kStateRecorded;
  m_stPending.goods = goods;
  m_stPending.n64Price = 0;
  m_stPending.nKind = kind;
}

void CBehaviorReadyToBuy::setDataValid() {
  LM_LOG(NOVA::LOG_INFO, kReadyToBuyTag, "set data valid");
  m_stPending.nState = kStateValid;
}

bool CBehaviorReadyToBuy::isDataValid() const {
  // A purchase priced by count with goods sequence number 0 stays invalid even after setDataValid,
  // while a fixed-price one needs no sequence number.
  return m_stPending.nState == kStateValid && (m_stPending.goods.m_nGoodSeq != 0 || m_stPending.nKind == kFixedPrice);
}

int32_t CBehaviorReadyToBuy::getTotalPrice() const {
  if (m_stPending.nKind == kFixedPrice) return static_cast<int32_t>(static_cast<uint32_t>(m_stPending.n64Price));
  // The fraction goes before the multiplication; the product wraps like the 32-bit total.
  const auto unit = static_cast<int32_t>(m_stPending.goods.getCurrentPrice());
  // With a unit price of 9.9 and a count of 3 the total is 27, not 29. The multiplication is done
  // unsigned because signed overflow would be undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(m_stPending.nCount) * static_cast<uint32_t>(unit));
}

bool CBehaviorReadyToBuy::canAfford() const {
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  const int64_t diamonds = self != nullptr ? self->m_n64Diamond : 0;
  const auto low = static_cast<int32_t>(static_cast<uint32_t>(diamonds));
  // The comparison is strict: 100 diamonds against a total of 100 gives false. Without a local
  // player the balance counts as 0.
  return low > getTotalPrice();
}

}  // namespace NLogic

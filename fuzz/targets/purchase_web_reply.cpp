// Fuzz target: a purchase web service's answer handed to the purchase behaviour, as both the
// bean and the diamond service: read, applied to the shop, the player and the bag, announced.
// Whatever the text, the shop's default good is never written.
#include <string>

#include "Data/Sub/ShopData.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorPurchase.h"

LM_FUZZ_TARGET(purchase_web_reply) {
  if (size > 65536) return 0;
  static NLogic::CBehaviorPurchase purchase;
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  if (shop->m_mapGoodData.empty()) {
    for (int kind : {1, 2, 4, 10, 14}) {
      GoodData good;
      good.m_nGoodSeq = kind;
      good.m_nGoodID = 10000000u + static_cast<uint32_t>(kind);
      good.m_fPrice = 6.0f;
      shop->m_mapGoodData[kind].push_back(good);
    }
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  purchase.OnCgiRsp(NLogic::CBehaviorPurchase::kBeanCgiId, 1, 200, text);
  purchase.OnCgiRsp(NLogic::CBehaviorPurchase::kDiamondCgiId, 1, 200, text);
  purchase.OnCgiRsp(NLogic::CBehaviorPurchase::kDiamondCgiId, 0, 500, text);
  if (shop->m_defaultGoodData.m_bHasBuy || shop->m_defaultGoodData.m_nSeqNo != 0) __builtin_trap();
  return 0;
}

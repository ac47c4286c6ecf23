// Fuzz target: decoded table-message bodies as the card units take them. The first byte picks
// the message (deal, bottom cards, play notice, hand re-synchronisation, bidding notice, first
// play, result of the bidding), the rest is the body. Whatever arrives, no hand grows beyond
// a dealt hand with the bottom cards and the seats stay the three seats.
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorBeneath.h"
#include "GameLogic/Logic/BehaviorDeal.h"
#include "GameLogic/Logic/BehaviorGive.h"
#include "GameLogic/Logic/BehaviorOrder.h"
#include "GameLogic/Logic/BehaviorRound.h"
#include "TableBodies.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"

LM_FUZZ_TARGET(table_card_bodies) {
  if (size == 0) return 0;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  CCardManager* cards = lmfuzz::EmptyTable(store);
  LMEventParamGameMessage message;
  lmfuzz::TakeBody(message, data, size);
  message.nEno = data[0] >> 4;
  switch (data[0] % 7) {
    case 0: {
      NLogic::CBehaviorDeal deal;
      deal.onDealCardRsp(1, &message);
      break;
    }
    case 1: {
      NLogic::CBehaviorBeneath beneath;
      beneath.onGiveBeneathCardRsp(7, &message);
      break;
    }
    case 2: {
      NLogic::CBehaviorGive give;
      give.onNotifyGive(4, &message);
      break;
    }
    case 3: {
      NLogic::CBehaviorRound round;
      round.onEvent(1, 20, &message);
      break;
    }
    case 4: {
      NLogic::CBehaviorOrder order;
      order.doOrderNotifyLogic(6, &message);
      break;
    }
    case 5: {
      NLogic::CBehaviorGive give;
      give.onFirstGive(46, &message);
      break;
    }
    default: {
      NLogic::CBehaviorOrder order;
      order.onOrderResult(27, &message);
      break;
    }
  }
  for (int viewChair = 0; viewChair < 3; ++viewChair) {
    if (cards->GetHandCards(viewChair)->GetCount() > lmfuzz::kLargestHand) __builtin_trap();
    if (store->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair))->m_cViewChair != viewChair) __builtin_trap();
  }
  if (cards->bottomCards().GetCount() > NLogic::CBehaviorBeneath::kMaxBottomCards) __builtin_trap();
  cards->Reset();
  return 0;
}

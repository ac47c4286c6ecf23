/*
 * Rebuilds hand 0 in the card manager from one message body, a 32-bit count in native byte order
 * followed by one code byte per card; both are checked before the old hand is cleared, so a
 * refused message leaves the hand alone and sends no kEvResetGive.
 */
#include "GameLogic/Logic/BehaviorRound.h"

#include <cstring>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/Logic/TableInput.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

bool CBehaviorRound::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != 1 || nEventID != kMsgSyncHandCard) return true;
  onSyncHandCard(pParam);
  return false;
}

void CBehaviorRound::onSyncHandCard(LMFramework::LMEventParam* pParam) {
  if (auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam)) {
    int32_t count = 0;
    std::memcpy(&count, message->body, sizeof count);
    const uint8_t* codes = message->body + sizeof count;
    // The range test has to come first: with a count of 21 or -1 the condition is settled before
    // AreCardCodes reads a single code.
    if (count < 0 || count > kMaxHandCards || !AreCardCodes(codes, count)) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onSyncHandCard]: bad hand ignored, count=%d", count);
      return;
    }
    CardSet* hand = LMDataManager::GetInstancePtr()->getCardManager()->GetHandCards(0);
    hand->Clear();
    hand->AddCardsByCode(codes, count);
    OrderHandCards(*hand);
  }
  CEventManager::GetInstancePtr()->DispatchEvent(kEvResetGive, nullptr);
}

}  // namespace NLogic

// Fuzz target: decoded table-message bodies as the trusteeship, doubling, open-hand and result
// units take them. The first byte picks the message (trust notice, open-hand notice, doubling
// offer, doubling notice, multiple sync, result, competition result, dropped items), the rest
// is the body. Whatever arrives, the shared record of an empty chair stays unwritten and no
// hand grows beyond its room.
#include <cstring>
#include <memory>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorMulti.h"
#include "GameLogic/Logic/BehaviorOpenHand.h"
#include "GameLogic/Logic/BehaviorResult.h"
#include "GameLogic/Logic/BehaviorTrust.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"

namespace {

constexpr int kResultLargestHand = 20;

void SeatTwo(LMDataManager* store) {
  // Chair 2 is empty, so a message naming it must leave the empty record alone.
  for (int8_t chair = 0; chair < 3; ++chair) {
    LMPlayerData* seat = store->GetPlayerDataByViewChair(chair);
    seat->m_cChair = chair < 2 ? chair : -1;
    seat->m_cViewChair = chair;
  }
}

}  // namespace

LM_FUZZ_TARGET(table_result_bodies) {
  if (size == 0) return 0;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  SeatTwo(store);
  store->getCardManager()->Reset();
  LMPlayerData* empty = store->GetPlayerDataByChair(2);
  const int8_t emptyTrust = empty->m_cTrust;
  const int64_t emptyScore = empty->m_n64Score;
  const int64_t emptyMulti = empty->m_n64Multi;
  auto message = std::make_unique<LMEventParamGameMessage>();
  const size_t bodySize = size - 1 < sizeof message->body ? size - 1 : sizeof message->body;
  std::memcpy(message->body, data + 1, bodySize);
  switch (data[0] % 8) {
    case 0: NLogic::CBehaviorTrust().onTrustNotify(8, message.get()); break;
    case 1: NLogic::CBehaviorShare().onNotifyShare(message.get()); break;
    case 2: NLogic::CBehaviorMultiUp().onCanMultiUpNotify(10, message.get()); break;
    case 3: NLogic::CBehaviorMultiUp().doMultiUpResultNotifyLogic(11, message.get()); break;
    case 4: NLogic::CBehaviorMulti().onMultiUpChangeNotify(message.get()); break;
    case 5: NLogic::CBehaviorResult().onResultRsp(5, message.get()); break;
    case 6: NLogic::CBehaviorResultCompetitive().onRspCompetitionResult(17, message.get()); break;
    default: NLogic::CBehaviorResultCompetitive().onCompetitionDropItemRsp(35, message.get()); break;
  }
  if (empty->m_cTrust != emptyTrust || empty->m_n64Score != emptyScore || empty->m_n64Multi != emptyMulti) {
    __builtin_trap();
  }
  for (int viewChair = 0; viewChair < 3; ++viewChair) {
    if (store->getCardManager()->GetHandCards(viewChair)->GetCount() > kResultLargestHand) __builtin_trap();
  }
  return 0;
}

// Fuzz target: the server's snapshot of a running hand as the replay units take it. The first
// byte picks the message (replay, wild replay at a one- or two-wild table, bottom cards, the
// returning seat, the card record), the rest is the decoded body. Whatever arrives, no hand
// grows beyond a dealt hand with the bottom cards, the seats stay the three seats and the
// bottom cards and their text keep to their room.
#include <memory>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorReplay.h"
#include "TableBodies.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"

namespace {

using lmfuzz::kLargestHand;
using NLogic::CBehaviorReplay;

constexpr int kDeck = 54;

}  // namespace

LM_FUZZ_TARGET(table_replay_bodies) {
  if (size == 0) return 0;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  CCardManager* cards = lmfuzz::EmptyTable(store);
  auto message = std::make_unique<LMEventParamGameMessage>();
  lmfuzz::TakeBody(*message, data, size);
  static const int kIds[] = {CBehaviorReplay::kMsgReplay,      CBehaviorReplay::kMsgWildReplay,
                             CBehaviorReplay::kMsgWildReplay,  CBehaviorReplay::kMsgBeneathReplay,
                             CBehaviorReplay::kMsgOtherReplay, CBehaviorReplay::kMsgRememberCard};
  const int pick = data[0] % 6;
  if (pick == 2) {
    NLogic::CBehaviorReplayWildEx unit;
    unit.onEvent(CBehaviorReplay::kTypeGameMsg, kIds[pick], message.get());
  } else if (pick == 1) {
    NLogic::CBehaviorReplayWild unit;
    unit.onEvent(CBehaviorReplay::kTypeGameMsg, kIds[pick], message.get());
  } else {
    NLogic::CBehaviorReplay unit;
    unit.onEvent(CBehaviorReplay::kTypeGameMsg, kIds[pick], message.get());
  }
  for (int viewChair = 0; viewChair < 3; ++viewChair) {
    if (cards->GetHandCards(viewChair)->GetCount() > kLargestHand + CBehaviorReplay::kMaxBottomCards) __builtin_trap();
    if (cards->GetGivenCards(viewChair)->GetCount() > CBehaviorReplay::kMaxPlayCards) __builtin_trap();
    if (store->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair))->m_cViewChair != viewChair) __builtin_trap();
  }
  if (cards->bottomCards().GetCount() > CBehaviorReplay::kMaxBottomCards) __builtin_trap();
  if (store->getRoundData()->GetBottomMultiDesc().size() > CBehaviorReplay::kMaxBottomTextBytes) __builtin_trap();
  LMRecordCardData* record = LMRecordCardData::getInstance();
  if (record->getRemainSet()->GetCount() > kDeck) __builtin_trap();
  cards->Reset();
  record->reset();
  LMRoundData* round = store->getRoundData();
  round->m_nWildNumber = 0;
  round->m_nExWildNumber = 0;
  return 0;
}

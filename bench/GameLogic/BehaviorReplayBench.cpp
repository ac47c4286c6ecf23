// A whole table rebuilt from the server's snapshot, as a client coming back mid-hand takes it:
// the bottom cards, the replay of three 17-card hands with both plays on the table, and the
// card record with every stream full (ten plays of three cards per player).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "Data/Source/CardManager.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/BehaviorReplay.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"

namespace {

using NLogic::CBehaviorReplay;

// Body has to be a flat struct that fits into message->body, because its bytes are copied as they
// lie in memory. The message keeps its own copy, so the builders below can let their struct go on
// return.
template <class Body>
std::unique_ptr<LMEventParamGameMessage> MessageOf(const Body& body) {
  auto message = std::make_unique<LMEventParamGameMessage>();
  std::memcpy(message->body, static_cast<const void*>(&body), sizeof body);
  return message;
}

// Chair c holds the cards c*17+1 .. c*17+17; chair 1 played a pair, chair 2 beat it.
std::unique_ptr<LMEventParamGameMessage> Replay() {
  auto replay = std::make_unique<GameSvr::TableMsgReplay>();
  replay->chMyChair = 0;
  replay->bSection = 7;
  replay->chOnTurnChair = 0;
  replay->chLastChair = 1;
  for (int c = 0; c < 3; ++c) {
    replay->abShare[c] = c == 2 ? 1 : 0;
    replay->abMultiType[c] = 3;
    replay->astHandCards[c].nCardNum = 17;
    // Each chair gets its own run of 17 codes: chair 0 holds 1 to 17, chair 1 holds 18 to 34,
    // chair 2 holds 35 to 51. That leaves 52 to 54 for Bottom().
    for (int i = 0; i < 17; ++i) replay->astHandCards[c].acCards[i] = static_cast<uint8_t>(c * 17 + i + 1);
  }
  replay->nLastCardNum = 2;
  // Codes 13 apart share a rank, so 4 and 17 make a pair, as do 23 and 36 below.
  replay->acLastCards[0] = 4;
  replay->acLastCards[1] = 17;
  replay->nThisCardNum = 2;
  replay->acThisCards[0] = 23;
  replay->acThisCards[1] = 36;
  replay->chThisChair = 2;
  replay->chThisGiveChair = 2;
  replay->chLordChair = 1;
  return MessageOf(*replay);
}

std::unique_ptr<LMEventParamGameMessage> Bottom() {
  auto bottom = std::make_unique<GameSvr::TableMsgBeneath>();
  // The same chair as chLordChair in Replay(), so that both messages tell of one table.
  bottom->bLordChair = 1;
  bottom->chBeneathCardNum = 3;
  bottom->acBeneathCards[0] = 52;
  bottom->acBeneathCards[1] = 53;
  bottom->acBeneathCards[2] = 54;
  bottom->bBottomMulti = 2;
  bottom->iBottomMultiDescLen = 2;
  // Only the two letters are copied, without a closing zero; iBottomMultiDescLen tells where the
  // text ends.
  std::memcpy(bottom->szBottomMultiDesc, "x2", 2);
  return MessageOf(*bottom);
}

std::unique_ptr<LMEventParamGameMessage> FullRecord() {
  auto record = std::make_unique<GameSvr::TableMsgRememberCard>();
  std::memset(record->abValues, 0, sizeof record->abValues);
  for (int c = 0; c < 3; ++c) {
    GameSvr::RememberCardList& stream = record->astPlayedCards[c];
    // The length counts bytes, not cards: each play takes three card codes and one end mark, so
    // ten plays fill indexes 0 to 39.
    stream.bCardNum = CBehaviorReplay::kMaxStreamBytes;
    for (int play = 0; play < 10; ++play) {
      // The remainder keeps each code within 1 to 54. For chair 1, play 8, the first card is (30 +
      // 24 + 0) % 54 + 1 = 1, so the codes start over there.
      for (int i = 0; i < 3; ++i) stream.acCards[play * 4 + i] = static_cast<uint8_t>((c * 30 + play * 3 + i) % 54 + 1);
      stream.acCards[play * 4 + 3] = CBehaviorReplay::kStreamPlayEnd;
    }
  }
  return MessageOf(*record);
}

void BM_FullReplayRebuild(benchmark::State& state) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // Table chair and view chair are made equal, which fits chMyChair = 0 in the replay.
  for (int8_t chair = 0; chair < 3; ++chair) {
    store->GetPlayerDataByViewChair(chair)->m_cChair = chair;
    store->GetPlayerDataByViewChair(chair)->m_cViewChair = chair;
  }
  // The messages are built once, outside the timed loop, and lent to the unit as raw pointers, so
  // they have to outlive it.
  const auto bottom = Bottom();
  const auto replay = Replay();
  const auto record = FullRecord();
  CBehaviorReplay unit;
  for (auto _ : state) {
    unit.onEvent(CBehaviorReplay::kTypeGameMsg, CBehaviorReplay::kMsgBeneathReplay, bottom.get());
    unit.onEvent(CBehaviorReplay::kTypeGameMsg, CBehaviorReplay::kMsgReplay, replay.get());
    unit.onEvent(CBehaviorReplay::kTypeGameMsg, CBehaviorReplay::kMsgRememberCard, record.get());
  }
  // Both counters are read after the last rebuild. The stores are shared and nothing in this loop
  // clears them between iterations.
  state.counters["recorded"] = static_cast<double>(LMRecordCardData::getInstance()->getPlayed(0)->size() +
                                                   LMRecordCardData::getInstance()->getPlayed(1)->size() +
                                                   LMRecordCardData::getInstance()->getPlayed(2)->size());
  state.counters["hand"] = static_cast<double>(store->getCardManager()->GetHandCards(0)->GetCount());
}
BENCHMARK(BM_FullReplayRebuild);

}  // namespace

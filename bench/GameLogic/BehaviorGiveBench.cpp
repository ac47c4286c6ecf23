// One turn of the playing-cards unit on a 20-card hand with two wild ranks (the hint search of
// the turn start, then the play panel's can-only-pass check), against a bomb and against a
// five-card straight; and the selection check of a selection with many readings.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/BehaviorGive.h"

namespace {

// Wild ranks 2 and 7; the hand holds four of each beside ordinary cards.
const std::vector<uint8_t> kHand = {2, 15, 28, 41, 7, 20, 33, 46, 3, 16, 4, 17, 5, 6, 9, 10, 11, 12, 13, 53};

void SetTable(const std::vector<uint8_t>& last) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  for (int8_t chair = 0; chair < 3; ++chair) {
    store->GetPlayerDataByViewChair(chair)->m_cChair = chair;
    store->GetPlayerDataByViewChair(chair)->m_cViewChair = chair;
    store->GetPlayerDataByViewChair(chair)->m_cTrust = 0;
  }
  LMRoundData* round = store->getRoundData();
  round->m_nWildNumber = 2;
  round->m_nExWildNumber = 7;
  CCardManager* cards = store->getCardManager();
  CardSet* hand = cards->GetHandCards(0);
  hand->Clear();
  hand->AddCardsByCode(kHand.data(), static_cast<int>(kHand.size()));
  CardSet& lastGive = cards->lastGive();
  lastGive.Clear();
  lastGive.AddCardsByCode(last.data(), static_cast<int>(last.size()));
  std::vector<std::unique_ptr<CardSet>> readings;
  lastGive.GetAllTypedSets(readings);
  if (!readings.empty()) lastGive.Copy(*readings.front());
  round->m_cLastGiveViewChair = 2;
  round->m_cOnTurnViewChair = 0;
}

void TurnAgainst(benchmark::State& state, const std::vector<uint8_t>& last) {
  SetTable(last);
  NLogic::CBehaviorGive unit;
  int32_t seconds = 0;
  for (auto _ : state) {
    unit.onNextPlayerGive(100097, nullptr);
    benchmark::DoNotOptimize(unit.canOnlyPass(&seconds));
  }
  state.counters["hints"] = static_cast<double>(LMDataManager::GetInstancePtr()->getCardManager()->hintSets().size());
}

void BM_TurnAgainstABomb(benchmark::State& state) { TurnAgainst(state, {8, 21, 34, 47}); }
void BM_TurnAgainstAStraight(benchmark::State& state) { TurnAgainst(state, {8, 9, 10, 11, 12}); }

void BM_CheckSelectionWithManyReadings(benchmark::State& state) {
  SetTable({});
  LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
  round->m_cLastGiveViewChair = 0;
  round->m_cOnTurnViewChair = 0;
  NLogic::CBehaviorGive unit;
  // A seven with the four wild twos and three wild sevens reads many ways.
  const std::vector<uint8_t> codes = {9, 2, 15, 28, 41, 7, 20, 33};
  std::vector<std::unique_ptr<CardSet>> candidates;
  for (auto _ : state) {
    CardSet selection;
    selection.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
    benchmark::DoNotOptimize(unit.checkGiveCard(selection, candidates));
  }
  state.counters["kept"] = static_cast<double>(candidates.size());
}

BENCHMARK(BM_TurnAgainstABomb);
BENCHMARK(BM_TurnAgainstAStraight);
BENCHMARK(BM_CheckSelectionWithManyReadings);

}  // namespace

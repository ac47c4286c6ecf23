// Round wild numbers as the card model sees them.
#include "Data/Source/RoundWildNumbers.h"

#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"

RoundWildNumbers ReadRoundWildNumbers() {
  RoundWildNumbers numbers;
  // The store's slot read in place (LMDataManager::GetInstancePtr reads the same slot): every
  // typed comparison asks for the wild numbers.
  const LMDataManager* store = DataSlot<LMDataManager>::Get();
  const LMRoundData* round = store != nullptr ? store->getRoundDataPtr() : nullptr;
  if (round == nullptr) return numbers;
  numbers.wild = round->m_nWildNumber;
  numbers.exWild = round->m_nExWildNumber;
  return numbers;
}

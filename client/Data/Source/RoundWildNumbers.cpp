// Round wild numbers as the card model sees them.
#include "Data/Source/RoundWildNumbers.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"

RoundWildNumbers ReadRoundWildNumbers() {
  RoundWildNumbers numbers;
  const LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundDataPtr();
  if (round == nullptr) return numbers;
  numbers.wild = round->m_nWildNumber;
  numbers.exWild = round->m_nExWildNumber;
  return numbers;
}

// Reading a table message where it enters a unit: the body copied into its record, and the
// seat a server chair names.
#pragma once

#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"

namespace NLogic {

// True and *out filled when the parameter carries a table message.
template <class T>
bool ReadMsgBody(LMFramework::LMEventParam* pParam, T* out) {
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  if (message == nullptr) return false;
  static_assert(sizeof(T) <= LMEventParamGameMessage::kBodySize, "the body holds the record");
  std::memcpy(static_cast<void*>(out), message->body, sizeof(T));
  return true;
}

// The seat at a server chair; null when no seat carries it, so the shared empty record of an
// unseated chair is never written.
inline LMPlayerData* SeatAtChair(int chair) {
  if (chair < 0 || chair > 2) return nullptr;
  LMPlayerData* seat = LMDataManager::GetInstancePtr()->GetPlayerDataByChair(static_cast<int8_t>(chair));
  return seat != nullptr && seat->m_cChair == chair && seat->m_cViewChair >= 0 && seat->m_cViewChair <= 2 ? seat
                                                                                                          : nullptr;
}

}  // namespace NLogic

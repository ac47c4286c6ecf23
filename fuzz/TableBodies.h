// What the fuzz targets of the table-message bodies share: a table of three seats (each view
// chair its own chair) with empty hands, and the message's body taken from the input after its
// first byte, which picks the message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Data/Source/CardManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"

namespace lmfuzz {

// A dealt hand with the bottom cards.
constexpr int kLargestHand = 20;

// Seats the three players and empties the hands; the card manager.
inline CCardManager* EmptyTable(LMDataManager* store) {
  for (int8_t chair = 0; chair < 3; ++chair) {
    LMPlayerData* seat = store->GetPlayerDataByViewChair(chair);
    seat->m_cChair = chair;
    seat->m_cViewChair = chair;
  }
  CCardManager* cards = store->getCardManager();
  cards->Reset();
  return cards;
}

// The input after its first byte as the message's body, cut to the body's room.
inline void TakeBody(LMEventParamGameMessage& message, const uint8_t* data, size_t size) {
  if (size == 0) return;
  const size_t bodySize = size - 1 < sizeof message.body ? size - 1 : sizeof message.body;
  std::memcpy(message.body, data + 1, bodySize);
}

}  // namespace lmfuzz

// One card object per card code (net id 0..54), of the card class of the room's game mode.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Data/Source/Card.h"

class CCardPool {
public:
  static constexpr uint8_t kNetIdCount = 55;

  CCardPool() = default;
  CCardPool(const CCardPool&) = delete;
  CCardPool& operator=(const CCardPool&) = delete;
  virtual ~CCardPool();

  // Makes the pool hold the card class of the mode (1 plain, 2 one wild rank, 3 two wild
  // ranks); a pool already holding that class (or a derived one) is kept. Any other mode
  // gives the plain cards.
  void init(int gameMode);
  // A new card of the mode's class; null (logged) for a mode without a class.
  static std::unique_ptr<CCard> createCard(int gameMode, uint8_t number, uint8_t shape);
  // Deletes every card and empties the pool.
  void destroy();

  // The card of a net id; null when the pool has none.
  CCard* getCard(uint8_t netId) const;
  int size() const { return static_cast<int>(m_cards.size()); }

private:
  std::map<uint8_t, std::unique_ptr<CCard>> m_cards;
};

// Card pool: fills the 55 net ids with the card class of the game mode.
#include "Data/Source/CardPool.h"

#include "Data/Source/CardWildEx.h"
#include "sdk/Log/LMLog.h"

namespace {

// Fills a map from net id to card object with one class per game mode and lends the cards out by
// id. These mode numbers choose the class in createCard and decide in init whether a filled pool
// can stay.
constexpr int kPlainMode = 1;
constexpr int kWildMode = 2;
constexpr int kDoubleWildMode = 3;

bool IsModeClass(int gameMode, const CCard* card) {
  if (gameMode == kWildMode) return dynamic_cast<const CCardWild*>(card) != nullptr;
  if (gameMode == kDoubleWildMode) return dynamic_cast<const CCardWildEx*>(card) != nullptr;
  return true;
}

}  // namespace

CCardPool::~CCardPool() = default;

std::unique_ptr<CCard> CCardPool::createCard(int gameMode, uint8_t number, uint8_t shape) {
  switch (gameMode) {
    case kPlainMode: return std::make_unique<CCard>(number, shape);
    case kWildMode: return std::make_unique<CCardWild>(number, shape);
    case kDoubleWildMode: return std::make_unique<CCardWildEx>(number, shape);
    default:
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, not found ucGameMode: %d", "CCardPool::createCard", gameMode);
      return nullptr;
  }
}

void CCardPool::init(int gameMode) {
  if (!m_cards.empty()) {
    // Plain and unknown modes accept whatever cards are there, since every class is a CCard.
    if (gameMode != kWildMode && gameMode != kDoubleWildMode) return;
    // Each fill uses a single class, so the blank card at id 0 answers for the whole pool.
    const auto blank = m_cards.find(0);
    if (blank != m_cards.end() && IsModeClass(gameMode, blank->second.get())) return;
  }
  // From here on, pointers obtained earlier from getCard are invalid.
  destroy();
  int mode = gameMode;
  if (mode != kPlainMode && mode != kWildMode && mode != kDoubleWildMode) {
    // A mode without a card class of its own plays with plain cards; no slot stays empty.
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, not found ucGameMode: %d", "CCardPool::init", gameMode);
    mode = kPlainMode;
  }
  m_cards[0] = createCard(mode, 0, 0);
  for (uint8_t shape = 1; shape <= 4; ++shape) {
    for (uint8_t number = 1; number <= 13; ++number) {
      // CodeOf gives 1 to 52 here; with the blank at 0 and the jokers at 53 and 54, all 55 ids are
      // filled.
      m_cards[CCard::CodeOf(number, shape)] = createCard(mode, number, shape);
    }
  }
  m_cards[53] = createCard(mode, CCard::kSmallJoker, 0);
  m_cards[54] = createCard(mode, CCard::kBigJoker, 0);
}

void CCardPool::destroy() {
  for (uint8_t id = 0; id < m_cards.size(); ++id) {
    if (m_cards.find(id) == m_cards.end()) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[destroy]: not include card: netid=%d", id);
    }
  }
  m_cards.clear();
}

// Uses find because operator[] would insert an empty entry for an unknown id. The pool keeps
// ownership.
CCard* CCardPool::getCard(uint8_t netId) const {
  const auto it = m_cards.find(netId);
  return it == m_cards.end() ? nullptr : it->second.get();
}

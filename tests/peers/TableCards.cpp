// The card work of a loopback table.
#include "peers/TableCards.h"

#include <algorithm>
#include <random>
#include <utility>

#include "Data/Source/CardType.h"
#include "Data/Source/CardWild.h"

namespace peers::tablecards {

std::vector<uint8_t> ShuffledDeck(uint32_t seed) {
  std::vector<uint8_t> deck;
  for (uint8_t code = 1; code <= 54; ++code) deck.push_back(code);
  std::mt19937 engine(seed);
  for (size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[engine() % (i + 1)]);
  return deck;
}

CardSet SetOf(const std::vector<uint8_t>& codes, const std::vector<uint8_t>& playsAs) {
  CardSet set;
  set.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  for (size_t i = 0; i < playsAs.size() && i < codes.size(); ++i) {
    auto* wild = dynamic_cast<CCardWild*>(set.GetCard(static_cast<int16_t>(i)));
    if (wild != nullptr && wild->isWild()) wild->changeTo(playsAs[i]);
  }
  return set;
}

std::vector<uint8_t> CodesOf(const CardSet& set) {
  std::vector<uint8_t> codes;
  for (int i = 0; i < set.GetCount(); ++i) codes.push_back(set.GetCard(static_cast<int16_t>(i))->getCode());
  return codes;
}

std::vector<uint8_t> PlaysAsOf(const CardSet& set) {
  std::vector<uint8_t> codes;
  for (int i = 0; i < set.GetCount(); ++i) {
    const CCard* card = set.GetCard(static_cast<int16_t>(i));
    const auto* wild = dynamic_cast<const CCardWild*>(card);
    codes.push_back(wild != nullptr && wild->isWild() && wild->realCard() != nullptr ? wild->realCard()->getCode()
                                                                                     : card->getCode());
  }
  return codes;
}

std::vector<std::unique_ptr<CardSet>> ReadingsOf(const CardSet& cards) {
  CardSet bare(cards);
  bare.type = 0;
  bare.max = 0;
  std::vector<std::unique_ptr<CardSet>> readings;
  bare.GetAllTypedSets(readings);
  return readings;
}

std::unique_ptr<CardSet> PlayableReading(const CardSet& cards, const CardSet* toBeat) {
  for (auto& reading : ReadingsOf(cards)) {
    if (toBeat == nullptr || *reading > *toBeat) return std::move(reading);
  }
  return nullptr;
}

bool IsBomb(int32_t type) {
  return type == E_CARD_TYPE_BOMB || (type >= E_CARD_TYPE_SOFT_BOMB && type <= E_CARD_TYPE_ROCKET);
}

bool Holds(std::vector<uint8_t> whole, const std::vector<uint8_t>& part) {
  for (uint8_t code : part) {
    auto it = std::find(whole.begin(), whole.end(), code);
    if (it == whole.end()) return false;
    whole.erase(it);
  }
  return true;
}

}  // namespace peers::tablecards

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
  // Fisher-Yates from the back, drawing straight from mt19937, whose sequence the standard fixes;
  // std::shuffle may differ between libraries, so a seed would no longer name one deck.
  for (size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[engine() % (i + 1)]);
  return deck;
}

// bombs indexes hands, so it must be 0, 1 or 2. That hand gets all the threes to sixes and one
// two, 17 cards; the other three twos form the bottom.
std::vector<uint8_t> ShortHandDeck(int bombs, int bigJoker) {
  // A code is its suit (0 to 3) times 13 plus its number (1 the ace, 2 the two, 3 to 13).
  const auto code = [](int suit, int number) { return static_cast<uint8_t>(suit * 13 + number); };
  std::vector<uint8_t> hands[3];
  std::vector<uint8_t> bottom;
  for (int number : {3, 4, 5, 6, 2})
    for (int suit = 0; suit < 4; ++suit)
      (number == 2 && suit > 0 ? bottom : hands[bombs]).push_back(code(suit, number));
  const int first = bombs == 0 ? 1 : 0;
  // The seat numbers add up to 3, so the last seat is what remains: bombs 1 gives first 0 and
  // second 2.
  const int second = 3 - bombs - first;
  // Each of these hands gets two suits of eight numbers, 16 cards, and a joker makes 17. No number
  // comes more than twice, so neither holds four of a kind.
  for (int number : {7, 8, 9, 10, 11, 12, 13, 1})
    for (int suit = 0; suit < 4; ++suit) hands[suit < 2 ? first : second].push_back(code(suit, number));
  // Any bigJoker other than first, even the bombs seat, gives 54 to second.
  hands[bigJoker == first ? first : second].push_back(54);
  hands[bigJoker == first ? second : first].push_back(53);
  std::vector<uint8_t> deck;
  for (const std::vector<uint8_t>& hand : hands) deck.insert(deck.end(), hand.begin(), hand.end());
  deck.insert(deck.end(), bottom.begin(), bottom.end());
  return deck;
}

CardSet SetOf(const std::vector<uint8_t>& codes, const std::vector<uint8_t>& playsAs) {
  CardSet set;
  set.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  // playsAs pairs with the set's cards by position; entries for cards that aren't wild are
  // ignored, as are surplus ones.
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
    // A wild card without a real card yet gives its own code, so the result keeps one entry per
    // card, in step with CodesOf.
    codes.push_back(wild != nullptr && wild->isWild() && wild->realCard() != nullptr ? wild->realCard()->getCode()
                                                                                     : card->getCode());
  }
  return codes;
}

std::vector<std::unique_ptr<CardSet>> ReadingsOf(const CardSet& cards) {
  // The type and max are cleared on a copy, leaving the caller's set as it was.
  CardSet bare(cards);
  bare.type = 0;
  bare.max = 0;
  std::vector<std::unique_ptr<CardSet>> readings;
  bare.GetAllTypedSets(readings);
  return readings;
}

std::unique_ptr<CardSet> PlayableReading(const CardSet& cards, const CardSet* toBeat) {
  // Takes the first reading that beats toBeat, not the weakest; null when none does.
  for (auto& reading : ReadingsOf(cards)) {
    if (toBeat == nullptr || *reading > *toBeat) return std::move(reading);
  }
  return nullptr;
}

bool IsBomb(int32_t type) {
  // The range test depends on the enumerators' order: a type added between these two counts as a
  // bomb.
  return type == E_CARD_TYPE_BOMB || (type >= E_CARD_TYPE_SOFT_BOMB && type <= E_CARD_TYPE_ROCKET);
}

// whole is a copy to strike cards from, so duplicates count: {3, 5} doesn't hold {3, 3}. An empty
// part is always held.
bool Holds(std::vector<uint8_t> whole, const std::vector<uint8_t>& part) {
  for (uint8_t code : part) {
    auto it = std::find(whole.begin(), whole.end(), code);
    if (it == whole.end()) return false;
    whole.erase(it);
  }
  return true;
}

}  // namespace peers::tablecards

// The card work of a loopback table, on the client's own card model: a deck shuffled from a
// seed, card sets made from codes (wild cards standing for other codes) and back, the readings
// of a group of cards, the reading that may go against a play, and the checks a server makes
// of a play (the seat holds the cards, the play is a bomb).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Data/Source/CardSet.h"

namespace peers::tablecards {

// The 54 codes in the order of a Fisher-Yates shuffle driven by the engine's raw outputs (the
// standard library's distributions may differ between libraries; the engine may not).
std::vector<uint8_t> ShuffledDeck(uint32_t seed);
// A deck of a short hand, dealt 17 a chair from chair 0 and 3 at the bottom: the seat at
// `bombs` holds the fours of 3 to 6 and of 2 (three twos at the bottom), the two others the
// rest, two of each number and a joker each (the big one at `bigJoker`), no four and no rocket
// among them. The bomb holder calls or robs, the others are too weak to call (a bot's bid); it
// leads a bomb after a bomb that nobody can beat and goes out after a few leads.
std::vector<uint8_t> ShortHandDeck(int bombs, int bigJoker);
// The cards of the codes, each wild card standing for its code in playsAs (when given).
CardSet SetOf(const std::vector<uint8_t>& codes, const std::vector<uint8_t>& playsAs = {});
std::vector<uint8_t> CodesOf(const CardSet& set);
// The codes the cards stand for: a substituted wild card its substitute's, others their own.
std::vector<uint8_t> PlaysAsOf(const CardSet& set);
// The readings of the cards as they stand, their own label set aside.
std::vector<std::unique_ptr<CardSet>> ReadingsOf(const CardSet& cards);
// The reading of the cards that may go against the play to beat (any reading when leading).
std::unique_ptr<CardSet> PlayableReading(const CardSet& cards, const CardSet* toBeat);
// Whether a play of that type is a bomb (the rocket and the wild bombs included).
bool IsBomb(int32_t type);
// Whether every code of part is in whole, as many times as it is in part.
bool Holds(std::vector<uint8_t> whole, const std::vector<uint8_t>& part);

}  // namespace peers::tablecards

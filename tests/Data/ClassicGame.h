// A whole classic game at the card-set level, every seat played by the automatic choices the
// table makes for a trusted seat: deal from a seeded deck, bids, the landlord takes the bottom
// cards, then each turn the whole hand when it is one play that may go, else the lead
// suggestion or the first hint against the play to beat (a pass when there is none), until a
// hand is empty. Shared by the test that pins the plays and the game benchmark.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Data/Source/CardSet.h"
#include "Data/Source/CardType.h"

namespace cardgame {

// What one seat did on its turn: the cards (none for a pass) with their type and key level.
struct Turn {
  int seat = 0;
  int32_t type = 0;
  int32_t max = 0;
  std::vector<uint8_t> codes;
};

struct GameRecord {
  int landlord = 0;
  int bid = 0;
  int winner = -1;
  int bombs = 0;  // bombs and rockets played: each doubles the stake
  std::vector<Turn> turns;
};

// The 54 codes in the order of a Fisher-Yates shuffle driven by the engine's raw outputs (the
// standard library's distributions may differ between libraries; the engine may not).
inline std::vector<uint8_t> ShuffledDeck(uint32_t seed) {
  std::vector<uint8_t> deck;
  for (uint8_t code = 1; code <= 54; ++code) deck.push_back(code);
  std::mt19937 engine(seed);
  for (size_t i = deck.size() - 1; i > 0; --i) {
    const size_t j = static_cast<size_t>(engine() % (i + 1));
    std::swap(deck[i], deck[j]);
  }
  return deck;
}

// A seat's bid from its 17 cards: one point per joker, per 2 and per four of a kind, capped at 3.
inline int BidOf(const CardSet& hand) {
  int counts[16] = {};
  for (int i = 0; i < hand.GetCount(); ++i) ++counts[hand.GetCard(static_cast<int16_t>(i))->getNumber()];
  int points = counts[CCard::kSmallJoker] + counts[CCard::kBigJoker] + counts[2];
  for (int n = 1; n <= 13; ++n) points += counts[n] == 4 ? 1 : 0;
  return points > 3 ? 3 : points;
}

// The play a trusted seat makes: the whole hand when its first reading may go, else the lead
// suggestion, or the first hint against `last`; empty for a pass.
inline void ChoosePlay(const CardSet& hand, const CardSet& last, CardSet& play) {
  play.Clear();
  std::vector<std::unique_ptr<CardSet>> whole;
  if (hand.GetAllTypedSets(whole) && !whole.empty()) {
    for (const auto& reading : whole) {
      if (last.GetCount() == 0 || *reading > last) {
        play = *reading;
        return;
      }
    }
  }
  if (last.GetCount() == 0) {
    hand.GetLowestGroup(play);
    return;
  }
  std::vector<CardSet> hints;
  if (hand.GetBiggerSets(last, hints)) play = hints.front();
}

// Plays the game of one seed to its end (at most 200 turns: a stuck game ends without winner).
inline GameRecord PlayGame(uint32_t seed) {
  GameRecord record;
  const std::vector<uint8_t> deck = ShuffledDeck(seed);
  CardSet hands[3];
  for (int seat = 0; seat < 3; ++seat) hands[seat].AddCardsByCode(deck.data() + seat * 17, 17);
  CardSet bottom;
  bottom.AddCardsByCode(deck.data() + 51, 3);

  const int first = static_cast<int>(seed % 3);
  record.landlord = first;
  for (int k = 0; k < 3; ++k) {
    const int seat = (first + k) % 3;
    const int bid = BidOf(hands[seat]);
    if (bid > record.bid) {
      record.bid = bid;
      record.landlord = seat;
    }
  }
  if (record.bid == 0) record.bid = 1;
  hands[record.landlord].Add(bottom);
  for (CardSet& hand : hands) hand.Sort();

  CardSet last;
  CardSet play;
  int lastSeat = -1;
  int seat = record.landlord;
  for (int turn = 0; turn < 200 && record.winner < 0; ++turn, seat = (seat + 1) % 3) {
    if (seat == lastSeat) {
      last.Clear();  // both others passed: the seat leads again
      lastSeat = -1;
    }
    ChoosePlay(hands[seat], last, play);
    Turn t;
    t.seat = seat;
    if (play.GetCount() > 0) {
      t.type = play.type;
      t.max = play.max;
      t.codes.resize(static_cast<size_t>(play.GetCount()));
      play.ToCodes(t.codes.data(), play.GetCount());
      if (play.type == E_CARD_TYPE_BOMB || play.type == E_CARD_TYPE_ROCKET) ++record.bombs;
      hands[seat] -= play;
      last = play;
      lastSeat = seat;
      if (hands[seat].GetCount() == 0) record.winner = seat;
    }
    record.turns.push_back(std::move(t));
  }
  return record;
}

// FNV-1a over everything the game decided: landlord, bid, each turn's seat, type, key level and
// codes, the winner and the bombs.
inline uint64_t Digest(const GameRecord& record) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](int64_t value) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint64_t>(value >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  mix(record.landlord);
  mix(record.bid);
  for (const Turn& t : record.turns) {
    mix(t.seat);
    mix(t.type);
    mix(t.max);
    mix(static_cast<int64_t>(t.codes.size()));
    for (uint8_t code : t.codes) mix(code);
  }
  mix(record.winner);
  mix(record.bombs);
  return h;
}

}  // namespace cardgame

// Helpers of the card-model tests: round wild numbers for one test, and card sets written as
// faces ("3 4 5 J Q K A 2 SJ BJ", a shape after a colon: "A:3").
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Source/CardSet.h"
#include "Data/Source/CardsEx.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"

namespace cardtest {

// Levels by face, for readable expectations.
enum Level : int { L3 = 1, L4, L5, L6, L7, L8, L9, L10, LJ, LQ, LK, LA, L2, LSJ, LBJ };

// Sets the round's wild numbers for the lifetime of the object.
class ScopedWild {
public:
  ScopedWild(int wild, int exWild) { Set(wild, exWild); }
  ~ScopedWild() { Set(0, 0); }
  ScopedWild(const ScopedWild&) = delete;
  ScopedWild& operator=(const ScopedWild&) = delete;

private:
  static void Set(int wild, int exWild) {
    LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundDataPtr();
    round->m_nWildNumber = wild;
    round->m_nExWildNumber = exWild;
  }
};

inline uint8_t NumberOfFace(const std::string& face) {
  if (face == "A") return 1;
  if (face == "J") return 11;
  if (face == "Q") return 12;
  if (face == "K") return 13;
  if (face == "SJ") return 14;
  if (face == "BJ") return 15;
  return static_cast<uint8_t>(std::stoi(face));
}

// Cards in the order written. Without a shape, equal numbers take shapes 1, 2, 3, 4 in turn.
inline void FillSet(CardSet& set, const std::string& faces) {
  std::istringstream in(faces);
  std::string token;
  int used[16] = {};
  while (in >> token) {
    const size_t colon = token.find(':');
    const uint8_t number = NumberOfFace(token.substr(0, colon));
    uint8_t shape = 0;
    if (colon != std::string::npos) {
      shape = static_cast<uint8_t>(std::stoi(token.substr(colon + 1)));
    } else if (number < 14) {
      shape = static_cast<uint8_t>(used[number] % 4 + 1);
      ++used[number];
    }
    set.AddCard(shape, number);
  }
}

// The cards loaded into an analysis buffer as they are (no readings, no sort).
inline CCardsEx LoadCards(const std::string& faces) {
  CardSet set;
  FillSet(set, faces);
  CCardsEx buffer;
  buffer.loadCards(set);
  return buffer;
}

// Cards by code loaded into an analysis buffer (no readings, no sort).
inline CCardsEx LoadCodes(const std::vector<uint8_t>& codes) {
  CardSet set;
  set.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
  CCardsEx buffer;
  buffer.loadCards(set);
  return buffer;
}

// A play with its readings, as the table hands over the last play; "" is no play.
inline CCardsEx TypedPlay(const std::string& faces) {
  if (faces.empty()) return CCardsEx();
  CardSet set;
  FillSet(set, faces);
  CCardsEx buffer;
  buffer.initFromSet(set);
  return buffer;
}

// Faces of the cards by effective level, ascending ("W" a free wild card).
inline std::string LevelFaces(const CCardsEx& cards) {
  std::vector<int> levels;
  for (int i = 0; i < cards.count(); ++i) levels.push_back(cards.entry(i).effLevel);
  std::sort(levels.begin(), levels.end());
  static const char* const kFaces[] = {"0", "3", "4", "5", "6", "7",  "8",  "9", "10",
                                       "J", "Q", "K", "A", "2", "SJ", "BJ", "W"};
  std::string text;
  for (int l : levels) text += (text.empty() ? "" : " ") + std::string(kFaces[l]);
  return text;
}

inline std::vector<uint8_t> Codes(const CardSet& set) {
  std::vector<uint8_t> codes(static_cast<size_t>(set.GetCount()));
  set.ToCodes(codes.data(), set.GetCount());
  return codes;
}

inline std::string Text(const CardSet& set) {
  char buffer[300];
  return set.toString(buffer, sizeof(buffer));
}

}  // namespace cardtest

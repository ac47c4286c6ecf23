// One classic hand as the server plays it and the local player answers it, shared by the
// tests that play it through the table kit and over the wire against the game peer: the local
// player (101) sits at chair 1, is dealt 17 cards, calls, takes 7 7 7 from the bottom, does not
// double and wins with a spring while the others pass. Server chairs: chair 2 is view chair 1,
// chair 0 is view chair 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "peers/TableMessages.h"

namespace classichand {

extern const std::vector<uint8_t> kStraight;
extern const std::vector<uint8_t> kNinesAndFours;
extern const std::vector<uint8_t> kSevens;

constexpr int kOwnChair = 1;
constexpr int kRightChair = 2;
constexpr int kLeftChair = 0;

// The table UI's buttons the player presses: start (sit down, then ready), call, no doubling.
constexpr int kStartButton = 100246;
constexpr int kCallButton = 100251;
constexpr int kNoDoubleButton = 100256;

// The own plays: the cards, the type and highest card the server reads, the cards left after.
struct Play {
  std::vector<uint8_t> codes;
  int32_t type;
  int8_t max;
  int left;
};
const std::vector<Play>& Plays();

// The server's table messages of the hand, in the order it sends them (the ones every table
// sends, the base information and the game start among them, are peers::tablemsg's).
GameSvr::TableMsg Deal();  // the straight, the nines and the fours
GameSvr::TableMsg CallTurn();
GameSvr::TableMsg LordResult();
GameSvr::TableMsg Bottom();  // 7 7 7 to the local player
GameSvr::TableMsg OfferDoubling();
GameSvr::TableMsg RefusedDoubling();
GameSvr::TableMsg FirstPlayOwn();
// The spring: scores -200, 400, -200 by chair, the others' 17 cards each shown.
GameSvr::TableMsg Result();

// The wild tables' messages (peers::tablemsg's).
using peers::tablemsg::WildCard;
using peers::tablemsg::WildNotice;

// A table's wild play of the hand: its wild ranks, the room type of its base information and
// the numbers announced. A table without wild ranks plays the plain hand.
struct WildTable {
  int ranks;          // 0, 1 or 2
  int32_t roomType;   // 1 plain, 2 one wild, 3 two wild cards
  uint8_t firstWild;  // two wild ranks: announced before the deal
  uint8_t wild;       // announced after the deal

  // The announcement type of the number after the deal: 0 the one wild, 2 the second of two.
  uint8_t wildType() const { return ranks == 1 ? 0 : 2; }
  // Whether a card of this number (1 to 13) is wild once both numbers are announced.
  bool isWild(uint8_t number) const { return ranks > 0 && (number == wild || (ranks == 2 && number == firstWild)); }
};

// The 17 cards one of the others (by chair) holds all the hand long.
std::vector<uint8_t> OthersHand(int chair);

// The table commands the local player's side sends in the hand, by type, in order.
const std::vector<int32_t>& CommandTypes();

// The commands sent in the hand, against CommandTypes and what each one says: the deal's
// section (3), the call (1), no doubling (x1), the cards of each play, trusteeship off.
void ExpectHandCommands(const std::vector<const GameSvr::TableCmd*>& commands);

// The data store once the result and the game end were taken: the section, the spring, the
// beans, the hands shown, the multiples and the table no longer playing.
void ExpectEndOfHand();

}  // namespace classichand

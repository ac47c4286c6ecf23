// A whole game of one seed as the game server plays it, for the tests in which every seat acts:
// the deck is shuffled from the seed, a seat the seed names becomes the landlord, the other two
// seats are played here (the whole hand when it may go, else the lead or the first hint, a
// farmer passing on his partner's play) and the local seat's commands are checked like a
// separate rule checker would (its own cards, a reading of the cards that says the type and key
// card sent, beating the play to beat, no pass when leading) before they are answered with the
// play notice. The game ends with the multiple, the spring and the result the client must store.
//
// Chairs are the server's: the local seat sits at classichand::kOwnChair and the turn passes from
// chair c to chair (c + 1) mod 3. Card sets are made when a turn is played, so the wild numbers
// the client took from the announcements are the ones the checks use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "peers/WildRules.h"
#include "support/ReplayScript.h"

namespace tablekit {
class KitUI;
}

namespace seededgame {

// One family of play modes: its scene's play mode, the room type of its base information, the
// table message of its plays and its wild ranks.
struct Mode {
  const char* name;
  int playMode;
  int32_t roomType;
  int wildRanks;
  int32_t playMsg() const { return peers::WildRules{wildRanks}.playMsg(); }
};
// The families: classic, one wild rank, two wild ranks.
const std::vector<Mode>& Modes();
// The play modes of the normal table: the families' and the unnamed table of the deal without
// shuffle (the classic cards).
const std::vector<Mode>& NormalModes();
// The ranked tables: classic, one wild rank, two wild ranks and the unnamed ranked table (the deal
// without shuffle).
const std::vector<Mode>& RankedModes();

// What the seats did over a game, by server chair.
struct Tally {
  int leads[3] = {};
  int beats[3] = {};  // plays against a play to beat
  int passes[3] = {};
  int bombs[3] = {};
  bool spring = false;
  int actionsOf(int chair) const { return leads[chair] + beats[chair] + passes[chair]; }
};

class Referee {
public:
  // A shuffled deck; or, for a spring deal, the landlord holds every 3 to 7 (wild at the wild
  // tables: the 7, and the 6 as the first number) and the farmers split the rest without a
  // bomb or the rocket between them.
  Referee(const Mode& mode, uint32_t seed, bool springDeal = false);

  int landlord() const { return m_landlord; }
  int onTurn() const { return m_onTurn; }
  bool over() const { return m_winner >= 0; }
  bool ownTurn() const { return !over() && m_onTurn == ownChair(); }
  static int ownChair();
  uint8_t wildNumber() const { return m_wild.wild; }
  // The wild rank changed after the deal (the ranked table's reverse skill): the game goes on
  // with it.
  void setWildNumber(uint8_t number) { m_wild.wild = number; }
  uint8_t firstWildNumber() const { return m_wild.firstWild; }
  const Tally& tally() const { return m_tally; }
  // Each fault of the local seat's commands, as text (seed, turn, what was wrong).
  const std::vector<std::string>& faults() const { return m_faults; }
  // The cards a seat still holds, by code.
  const std::vector<uint8_t>& handOf(int chair) const { return m_hands[static_cast<size_t>(chair)]; }
  // The seat's latest action was a pass.
  bool passedLast(int chair) const { return m_passedLast[chair]; }

  // The game start and wild numbers before the deal, the deal of the local seat's 17 cards and
  // the wild number after it (each in the order sent); afterwards, once the dealing is over:
  // the landlord, the bottom cards, the multiple, the local seat's trusteeship when asked for,
  // and the first play's opening.
  std::vector<GameSvr::TableMsg> dealing() const;
  std::vector<GameSvr::TableMsg> opening(bool trustOwnSeat) const;

  // A call-and-rob bidding that ends with the seed's landlord, the local seat bidding once, and
  // the local seat's doubling; every rob and the doubling double the stake of every seat.
  // Without a rob the local seat bids first: the seats before the landlord do not call, the
  // landlord calls and the seats after him do not rob. With a rob the seat before the local seat
  // calls first, the landlord robs (when not the caller) and the others do not, and after a rob
  // the caller has the last word: no rob.
  struct Bid {
    int chair;
    int8_t value;  // 1 call, -1 no call, 2 rob, -2 no rob
  };
  void setBidding(bool rob, bool ownDoubles);
  const std::vector<Bid>& bids() const { return m_bids; }
  // The local seat's bid and whether it doubles.
  int8_t ownBid() const;
  bool ownDoubles() const { return m_ownDoubles; }
  // The bidding's messages once the dealing is over: the first bidder's turn and the bids up to
  // the local seat's turn; after its bid: that bid reported, the rest, the landlord, the bottom
  // cards, the multiple and the doubling offered to the local seat; after its doubling: the
  // choice reported, the multiple, the local seat's trusteeship when asked for, the first play.
  std::vector<GameSvr::TableMsg> biddingToOwnTurn() const;
  std::vector<GameSvr::TableMsg> biddingAfterOwnBid() const;
  std::vector<GameSvr::TableMsg> afterDoubling(bool trustOwnSeat) const;
  // The other seats' turns up to the local seat's turn or the game's end: their play notices.
  std::vector<GameSvr::TableMsg> playOthers();
  // The local seat's play command (4 or 42), checked and answered with its notice, followed by
  // the other seats' turns as playOthers gives them.
  std::vector<GameSvr::TableMsg> answer(const GameSvr::TableCmd& cmd);
  // Once over: the multiple with the bombs and the spring, then the result.
  std::vector<GameSvr::TableMsg> ending() const;
  const GameSvr::TableMsgResult& result() const { return m_result; }
  int64_t multiple() const;
  // The running game as the server holds it, for the snapshot a returning client is sent: the
  // hands, the last two actions, the play to beat's giver, the plays so far and the wild
  // numbers, at the scene; the local seat in trusteeship or not.
  replayscript::TableState tableState(int32_t sceneId, bool ownTrust) const;

private:
  GameSvr::TableMsg notice(int chair, const peers::WildRules::Play& play) const;
  // Applies a seat's action (no codes: a pass) and moves the turn on.
  void act(int chair, const peers::WildRules::Play& play);
  void fault(const std::string& what);

  Mode m_mode;
  uint32_t m_seed;
  peers::WildRules m_wild;
  int m_landlord = 0;
  std::vector<uint8_t> m_hands[3];
  std::vector<uint8_t> m_bottom;
  int m_onTurn = 0;
  // The play to beat (cards, what they stand for, type, key card) and its seat; -1 when leading.
  int m_lastChair = -1;
  std::vector<uint8_t> m_last;
  std::vector<uint8_t> m_lastPlaysAs;
  int32_t m_lastType = 0;
  int32_t m_lastMax = 0;
  int m_plays[3] = {};
  // The last two actions (a pass has no codes), the seat of the latest play with cards and
  // every seat's plays in order.
  struct Action {
    int chair = -1;
    std::vector<uint8_t> codes;
    std::vector<uint8_t> playsAs;
  };
  Action m_previousAction;
  Action m_latestAction;
  int m_lastPlayer = -1;
  bool m_passedLast[3] = {};
  std::vector<std::vector<uint8_t>> m_history[3];
  int m_winner = -1;
  int m_turns = 0;
  Tally m_tally;
  std::vector<std::string> m_faults;
  GameSvr::TableMsgResult m_result;
  std::vector<Bid> m_bids;
  bool m_ownDoubles = false;
  int64_t m_stake = 1;  // the bidding's and the doubling's factor
  // The bidding's messages from that bid on (the first bidder's turn first when from is -1) up to
  // the local seat's bid (exclusive) or, with toEnd, to the end.
  std::vector<GameSvr::TableMsg> bidMsgs(int from, bool toEnd) const;
  std::vector<GameSvr::TableMsg> lordAndBottom() const;
  std::vector<GameSvr::TableMsg> firstPlay(bool trustOwnSeat) const;
};

// The local player's turn as a player who takes the hint: the hint, then the play button with
// the hint's cards selected; when they read several ways, the first reading the logic offers.
// No hint: the hint passed by itself.
void PlayByHint(tablekit::KitUI& ui);

// The hands the table keeps against the server's: the own cards and every seat's count.
void ExpectHands(const Referee& referee);

// The table once the result and the game's end were taken: the section, the spring, each
// seat's beans, score, multiple and landlord flag as the result said, the hands shown.
void ExpectStoredResult(const Referee& referee);

}  // namespace seededgame

// The wild ranks of a table as the game server plays them, shared by every server side of a
// wild game (the seeded referee, the loopback world's table): the numbers (one rank; or two, the
// first announced before the deal and the second after it), their announcements, the cards a
// play command carries with what each stands for, the play notice, and the card model reading
// the server's numbers while the server reads cards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"

namespace peers {

struct WildRules {
  int ranks = 0;          // 0 (no wild card), 1 or 2
  uint8_t wild = 0;       // the (second) wild number, announced after the deal
  uint8_t firstWild = 0;  // two ranks: the number announced before the deal

  // The numbers a seed draws for a table of that many wild ranks.
  static WildRules Drawn(int ranks, uint32_t seed);
  // The base information's room type (1 plain, 2 one wild, 3 two wild cards) and the table
  // message of the plays.
  int32_t roomType() const { return ranks + 1; }
  int32_t playMsg() const { return ranks > 0 ? 42 : 4; }
  // The announcements before the deal and after it, in the order sent.
  std::vector<GameSvr::TableMsg> beforeDeal() const;
  std::vector<GameSvr::TableMsg> afterDeal() const;

  // A play: the cards, what each stands for (its own code unless a wild card stands for
  // another), the type and key card it was sent as. No cards: a pass.
  struct Play {
    std::vector<uint8_t> codes;
    std::vector<uint8_t> playsAs;
    int32_t type = 0;
    int32_t max = 0;
  };
  // The play a command of the table's play message carries; empty with why when it is not one.
  std::string playOf(const GameSvr::TableCmd& cmd, Play& play) const;
  // The notice of a seat's play, the cards listed by code whatever order they came in.
  GameSvr::TableMsg notice(int chair, int next, const Play& play, int32_t eno = 0) const;

  // While one lives, the card model reads the table's numbers: the server's reading of cards
  // does not hang on what the client has taken from the announcements. The client's numbers
  // are back at its end. The numbers live in the client's data store: in a program without
  // one the card model knows no wild number, and every card reads as itself.
  class Reading {
  public:
    explicit Reading(const WildRules& rules);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

  private:
    int32_t m_wild = 0;
    int32_t m_exWild = 0;
  };
};

}  // namespace peers

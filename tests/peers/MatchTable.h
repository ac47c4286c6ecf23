// The game server's table of the loopback world with its matches: the rooms' table (a
// CLoopbackTable) for every room login, and for a room login after the match server started a
// match (a MatchEntry taken from it) that match's table. There the client's match
// synchronisation (15835) is answered with the match's introduction (its name and rewards, and
// the player's status): at a global match (play modes 6, 7, 23, 30) the player, signed up in the
// lobby, waits for the start; at a normal match (2, 3, 22, 29) the player enrols at the table
// (15830, answered with the table full: three players, none missing; 15831 takes the enrolment
// back). Nobody sits down: at the match's start time, by the game server's clock, once the
// player is enrolled, the table tells the player's status (playing, round 1, game 1 of kGames)
// and deals the first game; kNextGameSeconds after each game's result the next game of the round is
// told and dealt, and after the last one the round's end. Sit-downs and readies at a match
// table deal nothing; every other request goes to the rooms' table. A rooms' table that plays
// by itself is dealt a hand at the kSelfDealHellos-th hello (15812, every two seconds from the
// room entry) after each room login: by then the client has opened its table.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peers/LoopbackTable.h"
#include "peers/MatchEntry.h"

namespace peers {

class CMatchTable : public CGamePeer::CHostedTable {
public:
  static constexpr int kGames = 3;
  static constexpr int kNextGameSeconds = 3;
  static constexpr int kSelfDealHellos = 2;
  static constexpr uint16_t kPlayerStatusId = 15834;
  static constexpr uint16_t kSynPlayerInfoId = 15835;
  static constexpr uint16_t kEnrollId = 15830;
  static constexpr uint16_t kCancelEnrollId = 15831;
  // The player's match status: free to enrol, enrolled and waiting, playing.
  static constexpr int16_t kCanEnrol = 0;
  static constexpr int16_t kEnrolled = 1;
  static constexpr int16_t kPlaying = 3;
  // The round status the last game's result brings.
  static constexpr int16_t kRoundEnded = 10;

  // takeEntry: the match the match server started, for the next room login (false: none);
  // clock: the game server's seconds.
  CMatchTable(std::unique_ptr<CLoopbackTable> rooms, std::function<bool(MatchEntry*)> takeEntry,
              std::function<time_t()> clock);

  std::vector<CGamePeer::Out> Heard(const PeerPacket& request) override;
  std::vector<CGamePeer::Out> Due() override;

  CLoopbackTable& rooms() { return *m_rooms; }
  // The room login entered a match, and which.
  bool inMatch() const { return m_inMatch; }
  const MatchEntry& match() const { return m_match; }
  // The match's games dealt so far.
  int gamesDealt() const { return m_games; }

  // A match of that play mode takes its enrolment at the table (a normal match).
  static bool EnrolsAtTable(int playMode);
  // The answer to the match synchronisation, and the player's status notification, of a match.
  static std::string IntroductionPara(const MatchEntry& match, int16_t status);
  static std::string PlayerStatusPara(const MatchEntry& match, int16_t status, int16_t game, int16_t roundStatus);

private:
  std::unique_ptr<CLoopbackTable> m_rooms;
  std::function<bool(MatchEntry*)> m_takeEntry;
  std::function<time_t()> m_clock;
  bool m_inMatch = false;
  MatchEntry m_match;
  int m_games = 0;
  bool m_enrolled = false;
  int m_hellosToDeal = 0;
  time_t m_nextDeal = 0;  // when the next game is dealt; 0: none waits
};

}  // namespace peers

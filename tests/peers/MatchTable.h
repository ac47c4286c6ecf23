// The game server's table of the loopback world with its matches: the rooms' table (a
// CLoopbackTable) for every room login, and for a room login after the match server started a
// match (a MatchEntry taken from it) that match's table. There the client's match
// synchronisation (15835) is answered with the match's introduction (its name and rewards, and
// the player's status): at a global match (play modes 6, 7, 23, 30) the player, signed up in the
// lobby, waits for the start; at a normal match (2, 3, 22, 29) the player enrols at the table
// (15830, answered with the table full: three players, none missing; 15831 takes the enrolment
// back). A match the player is in when he logs in (a held entry) counts him enrolled already, and
// its first game waits for the kSelfDealHellos-th hello after the room login as well: the
// client has opened its table by then. Nobody sits down: at the match's start time, by the game
// server's clock, once the player is enrolled, the table tells the player's status (playing, round 1, game 1 of the
// round's games) and deals the first game. Each game's result carries every seat's match total
// (the sum of its score changes in the match); a normal match's game stakes the seats' beans as
// a room's game does, a global match's moves no beans (it plays for points alone); and the player's status follows it with the
// standings: the seats' match identifiers (player id + kMatchIdBase), totals and ranks (1 and
// one more for each seat with a higher total), the player's rank and the players in the match;
// a game before the round's last leaves the player placed at the table while the next table is
// awaited (session status 3). The match session request (15836) is answered with the player's
// status, the round and when the match began, by the game server's clock.
// kNextGameSeconds after each game's result the next game of the round is told and dealt (at a
// rooms' table that plays by itself, whose hands reach the client at once and are shown play by
// play, kNextWatchedGameSeconds after the client's game end: its trusteeship taken off), and
// kAssignLeadSeconds before that deal the player's status tells the next table being assigned
// (session status 0, which the session answer names too until the deal); the
// round's last game ends the match: its status tells the round ended and the match over (the
// player may enrol for the next match) with the final rank and the rewards; a player ranked
// below the places the match gives (setPlaces) is eliminated instead, without a reward. Sit-downs and readies at a match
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
  static constexpr int kNextWatchedGameSeconds = 8;
  static constexpr int kSelfDealHellos = 2;
  static constexpr int kAssignLeadSeconds = 1;
  static constexpr uint16_t kPlayerStatusId = 15834;
  static constexpr uint16_t kSynPlayerInfoId = 15835;
  static constexpr uint16_t kEnrollId = 15830;
  static constexpr uint16_t kCancelEnrollId = 15831;
  // The player's match status: free to enrol, enrolled and waiting, playing.
  static constexpr int16_t kCanEnrol = 0;
  static constexpr int16_t kEnrolled = 1;
  static constexpr int16_t kPlaying = 3;
  // The player may enrol for the next match: the status at the match's end.
  static constexpr int16_t kMatchOver = 4;
  // The player's and the match's status for a player the match's end does not place.
  static constexpr int16_t kEliminated = 5;
  // The match's status for the player: the next table being assigned; running; after a game of
  // the round that is not its last, the player's place at the table told and the next table
  // awaited; over with the player among the placed.
  static constexpr int16_t kSessionWaitAssign = 0;
  static constexpr int16_t kSessionRunning = 1;
  static constexpr int16_t kSessionRanked = 3;
  static constexpr int16_t kSessionOver = 7;
  // The round status the last game's result brings: the round ended, or the player out of it.
  static constexpr int16_t kRoundEnded = 10;
  static constexpr int16_t kRoundOut = 5;
  static constexpr uint16_t kMatchSessionId = 15836;
  static constexpr int32_t kMatchIdBase = 20000;
  // The players of the match: the table's three.
  static constexpr int16_t kPlayers = 3;
  // The world's bean item, the reward of every place.
  static constexpr int32_t kRewardItem = 40000001;
  // The reward of a place as the match's end names it: "place,item,count,name" (the name GBK on
  // the wire); the beans of the introduction's rewards.
  static std::string RewardOf(int rank);

  // A seat's standing after a game.
  struct Standing {
    uint32_t matchId = 0;
    int32_t total = 0;
    int16_t rank = 0;
  };
  // The player's status notification: the deal's (no standings) or a result's.
  struct Status {
    int16_t player = kPlaying;
    int16_t session = kSessionRunning;
    int16_t game = 0;
    int16_t round = 0;
    int16_t games = kGames;  // of the round
    uint16_t rank = 1;       // the player's
    std::vector<Standing> standings;
    std::string rewards;  // UTF-8
  };

  // takeEntry: the match the match server started, for the next room login (false: none);
  // clock: the game server's seconds.
  // games: the round's games, the last ending the match.
  CMatchTable(std::unique_ptr<CLoopbackTable> rooms, std::function<bool(MatchEntry*)> takeEntry,
              std::function<time_t()> clock, int games = kGames);
  // The rooms' table reports to this one.
  CMatchTable(const CMatchTable&) = delete;
  CMatchTable& operator=(const CMatchTable&) = delete;

  std::vector<CGamePeer::Out> Heard(const PeerPacket& request) override;
  std::vector<CGamePeer::Out> Due() override;

  CLoopbackTable& rooms() { return *m_rooms; }
  // The room login entered a match, and which.
  bool inMatch() const { return m_inMatch; }
  const MatchEntry& match() const { return m_match; }
  // The match's games dealt so far.
  int gamesDealt() const { return m_games; }
  // The player's last status after a game's result, as sent.
  const Status& lastStatus() const { return m_lastStatus; }
  // The places the match's end gives (from the first); a player ranked below them is eliminated.
  void setPlaces(int places) { m_places = places; }

  // A match of that play mode takes its enrolment at the table (a normal match).
  static bool EnrolsAtTable(int playMode);
  // The answer to the match synchronisation, and the player's status notification, of a match.
  static std::string IntroductionPara(const MatchEntry& match, int16_t status);
  static std::string PlayerStatusPara(const MatchEntry& match, const Status& status);
  // The answer to the match session request (15836) at the server's time: the player's status,
  // the round, the players and when the match and its round began.
  static std::string SessionPara(const MatchEntry& match, const Status& status, time_t now);

private:
  // The status after the game just ended: the standings by the match totals.
  Status resultStatus() const;

  std::unique_ptr<CLoopbackTable> m_rooms;
  std::function<bool(MatchEntry*)> m_takeEntry;
  std::function<time_t()> m_clock;
  bool m_inMatch = false;
  MatchEntry m_match;
  int m_roundGames = kGames;
  int m_places = kPlayers;
  int m_games = 0;
  int32_t m_totals[3] = {};
  Status m_lastStatus;
  bool m_enrolled = false;
  int m_hellosToDeal = 0;
  time_t m_nextDeal = 0;         // when the next game is dealt; 0: none waits
  bool m_assignDue = false;      // the next table's assignment is still to be told before the deal
  bool m_assigning = false;      // told, the deal still to come
  bool m_awaitsGameEnd = false;  // the next game waits for the client's game end
};

}  // namespace peers

// A classic table the loopback game peer hosts for one player and two bots. The player's
// sit-down (or, after a hand, the ready) starts a hand: a deck shuffled from the table's seed is
// dealt, 17 cards each and 3 at the bottom. Once the player's deal animation is over, the
// bidding goes round from the hand's first bidder: call or not; after a call, each later seat
// may rob once and, when somebody robbed, the caller has the last word; every rob doubles the
// multiple; when nobody calls the cards are dealt again. The landlord takes the bottom cards and
// leads. The bots bid by the strength of their hands and play simple legal answers: the whole
// hand when it may go, else the lead suggestion, or the smallest play that beats (a bomb only
// against an opponent close to going out); a farmer lets his partner's play stand. The player's
// plays are checked as the server checks them (the player's turn, cards held, a reading of the
// cards with the type and key card sent, beating the play to beat, no pass when leading); a
// wrong play is refused with a play notice for the player's own seat that moves nothing and
// carries kRefusedPlay, and the hand the player then asks for is sent back. The player's
// trusteeship is confirmed to the seat as asked. The hand ends with
// the multiple and the result (scores and beans: the stake is the base times the multiple,
// doubled per bomb and for a spring; the landlord wins or loses it twice; the seats' levels as
// their records hold them), then the room's game end and the seats' new beans (money-change
// events); the table waits for the next ready.
// A table of wild ranks (Setup::wild) announces its numbers around each deal (the first of two
// before it, the other after it), names its room type in the base information, takes and tells
// the plays as wild plays (table message 42: each card with what it stands for) and reads cards
// with its own numbers.
// A sit-down after a finished hand (the player left the table and came back, or sat down at
// another room the game server answers from this table) deals a new hand as the first does. The
// room logout (15802) is answered; it lets the seat go unless a hand runs.
// The table keeps the player's seat while a hand runs. A player who comes back (a room login
// answered by RoomLoginReply, as playing) and asks for the table's state (15806) gets the two
// other seats and the hand as it stands: the bottom cards once there is a landlord, the
// table's snapshot, the player's seat as the others hear it, the card record and the
// multiples; the hand then goes on from there. A return during the deal counts as the end of
// the deal for the player's seat.
// (A return to a wild table gets the plain table's state: no wild numbers, no cards' stand-ins.)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "peers/PeerServer.h"
#include "peers/TableMessages.h"
#include "peers/WildRules.h"

class CardSet;

namespace peers {

class CLoopbackTable : public CGamePeer::CHostedTable {
public:
  // The event number of the notice that refuses a play.
  static constexpr int32_t kRefusedPlay = 1;
  // The room's chat switches the room login names: quick phrases and emoji allowed. The player's
  // table chat (15821) is answered and told back to the table (15822).
  static constexpr int32_t kTalkSwitches = 0x44;

  struct Setup {
    int16_t tableId = 7;
    // The player's seat (chair, id, uin, beans); the bots sit at the next chairs, in turn order.
    tablemsg::SeatRecord player;
    tablemsg::SeatRecord bots[2];
    uint32_t seed = 1;
    int64_t baseScore = 100;
    // The room's fee and entry minimum, which the room login's answer names.
    tablemsg::RoomRules room = tablemsg::ClassicRoom();
    // A table that plays by itself: the player's seat of each hand dealt is in trusteeship from
    // the deal on and played as the bots play (the host deals the first one, StartHand).
    bool playsItself = false;
    // The bean pool the player holds, which each room login's answer names; none: no pool.
    std::optional<tablemsg::BeanPool> pool;
    // The deck of every deal in place of a shuffled one: 17 codes a chair from chair 0, the
    // last 3 at the bottom (a short hand for a test); empty: shuffled from the seed.
    std::vector<uint8_t> deck;
    // The wild ranks and numbers of every deal; no ranks: a plain table.
    WildRules wild;
    // The seconds of a play's clock the base information of each deal names.
    int32_t playSeconds = 20;
  };
  // A setup of the player at that table and chair, bots with the next ids and uins.
  static Setup SetupFor(int16_t tableId, int16_t chair, int32_t playerId, uint32_t uin, int64_t beans, uint32_t seed);
  // The room login's answer (15801) that seats the setup's player at its table and chair: result
  // 0, the dialog id, the player's record (id, uin, table, chair, nickname, beans) and the room's
  // rules with its fee and entry minimum, and the bean pool the player holds; empty when it does
  // not pack.
  static std::string LoginReply(const Setup& setup, uint32_t dialogId);
  // The room login's answer as the table stands, for a host that answers every room login from
  // the table: as LoginReply while no hand runs; while one runs, the player at the seat in the
  // running hand (state 3: a return to a game in progress) with the beans as they stand.
  std::string RoomLoginReply(uint32_t dialogId) const;
  // The game peer books every route and answers every room login from now on from this table as
  // it stands (RoomLoginReply); the table outlives the peer's answers (the peer hosts it).
  void AnswerRoomLogins(CGamePeer& game, uint32_t dialogId) const;

  explicit CLoopbackTable(Setup setup);
  ~CLoopbackTable() override;

  std::vector<CGamePeer::Out> Heard(const PeerPacket& request) override;
  // The server deals a hand by itself (a match's game, where nobody sits down): the seats as a
  // sit-down's answer names them (pushed), the base information and the deal, as after a
  // sit-down; nothing while a hand runs.
  std::vector<CGamePeer::Out> StartHand();

  enum class Phase { kEmpty, kDealing, kBidding, kPlaying, kResult };
  struct Bid {
    int chair;
    int8_t value;  // 1 call, -1 no call, 2 rob, -2 no rob
  };
  Phase phase() const { return m_phase; }
  // A hand is dealt and not yet over: the server keeps the player's seat in it.
  bool handRuns() const {
    return m_phase == Phase::kDealing || m_phase == Phase::kBidding || m_phase == Phase::kPlaying;
  }
  // The player's room logouts (15802) so far.
  int logouts() const { return m_logouts; }
  // The player's beans as the world's other servers changed them (a mail's beans), for the
  // next room login and hand; a running hand keeps the beans it started with.
  void setPlayerBeans(int64_t beans);
  // The hearts of the player's ranked run as the fight service holds them, which the next room
  // login names.
  void setPlayerHearts(int16_t hearts) { m_setup.player.hearts = hearts; }
  // The answers to the player's requests for the table's state (15806) so far.
  int replays() const { return m_replays; }
  int playerChair() const { return m_setup.player.chair; }
  // The player id of the seat at that chair.
  int32_t seatId(int chair) const { return seatAt(chair).playerId; }
  bool playsItself() const { return m_setup.playsItself; }
  // From the next deal on, the table plays by itself (Setup::playsItself).
  void setPlaysItself() { m_setup.playsItself = true; }
  // From the next deal on, a play's clock has those seconds (Setup::playSeconds).
  void setPlaySeconds(int32_t seconds) { m_setup.playSeconds = seconds; }
  // Deals made so far (a deal again after nobody called counts).
  int deals() const { return m_deals; }
  const std::vector<uint8_t>& dealt(int chair) const { return m_dealt[chair]; }
  const std::vector<uint8_t>& hand(int chair) const { return m_hands[chair]; }
  const std::vector<uint8_t>& bottom() const { return m_bottom; }
  int firstBidder() const { return m_firstBidder; }
  // The bids of the current deal, in order; the seat asked next (-1 when none is).
  const std::vector<Bid>& bids() const { return m_bids; }
  int bidderOnTurn() const { return m_phase == Phase::kBidding && !m_toAsk.empty() ? m_toAsk.front() : -1; }
  int landlord() const { return m_landlord; }
  int onTurn() const { return m_onTurn; }
  // Plays and passes made this hand, by every seat.
  int actions() const { return m_actions; }
  int64_t multiple() const { return m_multiple; }
  // Whether the seat's latest action of the hand was a pass.
  bool passedLast(int chair) const;
  int refusals() const { return m_refusals; }
  // Why the player's last play command was refused; empty when it went.
  const std::string& lastRefusal() const { return m_lastRefusal; }
  // Plays made with a bomb or the rocket this hand, by any seat.
  int bombs() const { return m_bombs; }
  // The result of the last hand that ended.
  const GameSvr::TableMsgResult& result() const { return *m_pResult; }
  // Called with each hand's result before it goes out, to add what the table's host counts
  // (a match's totals) or change what it stakes (a match for points moves no beans): the seats'
  // beans then move by the result's bean offsets.
  void setResultFiller(std::function<void(GameSvr::TableMsgResult&)> filler) { m_resultFiller = std::move(filler); }
  // Called with each hand's result for the table messages that go just before it (a ranked
  // game's points).
  void setResultNotes(std::function<std::vector<GameSvr::TableMsg>(const GameSvr::TableMsgResult&)> notes) {
    m_resultNotes = std::move(notes);
  }
  int64_t beans(int chair) const { return m_beans[chair]; }

private:
  using Msgs = std::vector<GameSvr::TableMsg>;
  bool isBot(int chair) const { return chair != m_setup.player.chair || m_setup.playsItself; }
  const tablemsg::SeatRecord& seatAt(int chair) const;
  // The sit-down's answer: the player's table and chair, the bots with their beans.
  std::string sitDownReply() const;
  // A new deal: the game start and the player's 17 cards.
  Msgs deal();
  // The bidding from where it stands up to the player's turn or its end.
  void bid(int chair, bool yes, Msgs& out);
  void runBots(Msgs& out);
  bool botBids(int chair) const;
  void playBot(int chair, Msgs& out);
  // Applies a seat's play (no codes: a pass), notes its notice, moves the turn on; at the end
  // of the hand the multiple, the result and the room's game end follow.
  void act(int chair, const WildRules::Play& play, Msgs& out);
  void finish(Msgs& out);
  // Why the player's play command is refused; empty when it is good.
  std::string fault(const GameSvr::TableCmd& cmd, WildRules::Play& play) const;
  std::unique_ptr<CardSet> lastPlay() const;
  std::vector<CGamePeer::Out> wrap(const Msgs& msgs) const;
  // The running hand's state for a returning player, in the order the client is to take it.
  Msgs replay() const;
  // The answer to a request for the table's state (15806) while a hand runs.
  std::string serverInfoReply() const;
  static std::string LoginReplyAt(const Setup& setup, uint32_t dialogId, int16_t status);

  Setup m_setup;
  Phase m_phase = Phase::kEmpty;
  int m_deals = 0;
  std::vector<uint8_t> m_dealt[3];
  std::vector<uint8_t> m_hands[3];
  std::vector<uint8_t> m_bottom;
  int64_t m_beans[3] = {};
  // Bidding: the seats still to be asked, in order; the caller and the landlord to be.
  int m_firstBidder = 0;
  std::vector<Bid> m_bids;
  std::vector<int> m_toAsk;
  int m_caller = -1;
  int m_candidate = -1;
  bool m_robbed = false;
  bool m_callerAsked = false;
  // Play: the play to beat and its seat (-1 when leading), plays per seat, the winner.
  int m_landlord = -1;
  int m_onTurn = -1;
  int m_lastChair = -1;
  std::vector<uint8_t> m_last;
  std::vector<uint8_t> m_lastPlaysAs;
  int32_t m_lastType = 0;
  int32_t m_lastMax = 0;
  int m_plays[3] = {};
  int m_bombs = 0;
  int m_actions = 0;
  int m_winner = -1;
  int64_t m_multiple = 1;
  int m_refusals = 0;
  std::string m_lastRefusal;
  // Every play and pass of the hand, in order (no codes: a pass).
  struct Act {
    int chair;
    std::vector<uint8_t> codes;
  };
  std::vector<Act> m_acts;
  bool m_playerTrusts = false;
  int m_replays = 0;
  int m_logouts = 0;
  std::unique_ptr<GameSvr::TableMsgResult> m_pResult;
  std::function<void(GameSvr::TableMsgResult&)> m_resultFiller;
  std::function<std::vector<GameSvr::TableMsg>(const GameSvr::TableMsgResult&)> m_resultNotes;
  bool m_endPending = false;  // the room's game end goes out after the result
};

}  // namespace peers

// The classic table of the loopback game peer.
#include "peers/LoopbackTable.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "Data/Source/CardSet.h"
#include "peers/TableCards.h"

namespace peers {

namespace {

using tablecards::CodesOf;
using tablecards::Holds;
using tablecards::IsBomb;
using tablecards::PlayableReading;
using tablecards::PlaysAsOf;
using tablecards::ReadingsOf;
using tablecards::SetOf;

constexpr uint16_t kLogoutId = 15802;
constexpr uint16_t kSitDownId = 15803;
constexpr uint16_t kReadyId = 15810;
constexpr uint16_t kRoomEventId = 15809;
constexpr int32_t kRoomGameEnd = 6;
// The command types Heard acts on. Both kinds of give take the same path: fault checks them and
// act plays them.
constexpr int32_t kCmdGive = 4;
constexpr int32_t kCmdWildGive = 42;
constexpr int32_t kCmdOrder = 6;
constexpr int32_t kCmdTrust = 8;
constexpr int32_t kCmdSyncHand = 20;
constexpr int32_t kCmdSectionEnd = 1002;
constexpr uint16_t kServerInfoId = 15806;
// These sections go into the replay's bSection. The deal section is also the one the client must
// name as ended before the bidding starts.
constexpr int16_t kDealSection = 3;
constexpr int16_t kBidSection = 4;
constexpr int16_t kPlaySection = 7;
// The player's state in the room login's answer: in the room, and at the seat in a running hand.
constexpr int16_t kInRoomStatus = 0;
constexpr int16_t kPlayingStatus = 3;
// The server information's kind that carries the table's state, and its stored table messages.
constexpr int16_t kTableStateInfo = 2;
constexpr int16_t kStoredMsgTlv = 10008;
// The seconds of a turn, as the base information gives them.
constexpr int32_t kTurnSeconds = 20;
// The room of each of the two latest plays in the table's snapshot.
constexpr size_t kPlayRoom = sizeof(GameSvr::TableMsgReplay::acLastCards);
static_assert(sizeof(GameSvr::TableMsgReplay::acThisCards) == kPlayRoom, "both plays have the same room");
// A seat's played cards in the card record end with this byte.
constexpr uint8_t kPlayEnd = 255;
// Three hands of 17 are 51 cards; with the 3 bottom cards that makes the deck of 54 that deal()
// slices.
constexpr size_t kDealt = 17;
// A bot calls with a hand of this strength and robs with one of the second.
constexpr int kCallStrength = 7;
constexpr int kRobStrength = 10;
// A bot bombs only a play of an opponent who holds this many cards or fewer.
constexpr size_t kBombAgainst = 5;
// Messages per wrapper are cut at this many bytes, far under what the client takes.
constexpr size_t kWrapperBytes = 4000;

// One step of the bidding: cur has just answered and next is asked. The value is 1 for a call, 2
// for a rob, -1 or -2 for declining them, and 0 with cur -1 for the opening, when nobody has
// answered yet.
GameSvr::TableMsg OrderMsg(int cur, int next, int8_t value, int first) {
  GameSvr::TableMsg order = tablemsg::MsgOf(6);
  order.stBody.stOrder.chCurChair = static_cast<int8_t>(cur);
  order.stBody.stOrder.chNextChar = static_cast<int8_t>(next);
  order.stBody.stOrder.chOrder = value;
  order.stBody.stOrder.chFirstChair = static_cast<int8_t>(first);
  return order;
}

// A hand's strength for the bidding: the jokers, the twos, the aces and the bombs in it.
int Strength(const std::vector<uint8_t>& hand) {
  int strength = 0;
  int perNumber[14] = {};
  for (uint8_t code : hand) {
    if (code == 54) {
      strength += 4;
    } else if (code == 53) {
      strength += 3;
    } else {
      // Codes 1 to 52 run in suits of 13, so code 15 gives 14 % 13 + 1 = 2, a two, and code 14
      // gives 1, an ace.
      const int number = (code - 1) % 13 + 1;
      ++perNumber[number];
      strength += number == 2 ? 2 : number == 1 ? 1 : 0;
    }
  }
  // The bomb's 4 comes on top of the single cards: four twos count 4 * 2 + 4 = 12, four aces 4 * 1
  // + 4 = 8, four kings just 4.
  for (int n = 1; n <= 13; ++n) strength += perNumber[n] == 4 ? 4 : 0;
  return strength;
}

}  // namespace

// Fills a setup around the player's seat. The bots get the two ids after the player's and the two
// chairs after it, so the three chairs differ and cover 0 to 2.
CLoopbackTable::Setup CLoopbackTable::SetupFor(int16_t tableId, int16_t chair, int32_t playerId, uint32_t uin,
                                               int64_t beans, uint32_t seed) {
  Setup setup;
  setup.tableId = tableId;
  setup.player.playerId = playerId;
  setup.player.uin = uin;
  setup.player.chair = chair;
  setup.player.beans = beans;
  setup.seed = seed;
  const char* names[2] = {"蓝天", "朱竹"};
  for (int i = 0; i < 2; ++i) {
    tablemsg::SeatRecord& bot = setup.bots[i];
    bot.playerId = playerId + 1 + i;
    bot.uin = uin + 1 + static_cast<uint32_t>(i);
    // Wraps round the table: a player at chair 2 gets bots at chairs 0 and 1.
    bot.chair = static_cast<int16_t>((chair + 1 + i) % 3);
    bot.nick = names[i];
    bot.beans = 20000;
    bot.level = 8;
    bot.experience = 2100;
  }
  return setup;
}

// Needs no table object, so it can answer a login before any hand; the status is the plain in-room
// one and the beans are the setup's.
std::string CLoopbackTable::LoginReply(const Setup& setup, uint32_t dialogId) {
  return LoginReplyAt(setup, dialogId, kInRoomStatus);
}

// Works on a copy of the setup so that the beans are those after the hands played so far, while
// the setup itself keeps its starting values.
std::string CLoopbackTable::RoomLoginReply(uint32_t dialogId) const {
  Setup now = m_setup;
  now.player.beans = m_beans[m_setup.player.chair];
  return LoginReplyAt(now, dialogId, handRuns() ? kPlayingStatus : kInRoomStatus);
}

// The reply is made anew at each login, so it shows the table as it is then. The maker holds a
// pointer to this table, which must therefore outlive the peer's use of it.
void CLoopbackTable::AnswerRoomLogins(CGamePeer& game, uint32_t dialogId) const {
  game.AnswerBookRoutes(0);
  game.SetReplyMaker(CGamePeer::kLoginId, [this, dialogId](const PeerPacket&) { return RoomLoginReply(dialogId); });
}

std::string CLoopbackTable::LoginReplyAt(const Setup& setup, uint32_t dialogId, int16_t status) {
  auto reply = std::make_unique<GameSvr::CResponseLoginRZPara>();
  reply->dwResultID = 0;
  reply->nValue2 = 0;
  reply->iValue6 = static_cast<int32_t>(dialogId);
  reply->iValue7 = 0;
  reply->iValue9 = kTalkSwitches;
  reply->nTLVNum = 2;
  tablemsg::PlayerInfo(reply->astTLV[0], setup.player, setup.tableId);
  // Set after PlayerInfo has filled the record, so that this status stands whatever was put there.
  reply->astTLV[0].stValue.stPlayerInfo.nPlayerStatus = status;
  tablemsg::RoomInfo(reply->astTLV[1], setup.room);
  // The pool's entry is optional: it takes index 2 and raises the count from 2 to 3 in the same
  // step.
  if (setup.pool) tablemsg::TaoDouInfo(reply->astTLV[reply->nTLVNum++], *setup.pool);
  return PackedPara(*reply);
}

CLoopbackTable::CLoopbackTable(Setup setup)
    : m_setup(std::move(setup)), m_pResult(std::make_unique<GameSvr::TableMsgResult>()) {
  // Reads m_setup, since the parameter has been moved from by now. The beans are indexed by chair,
  // so the setup's chairs must be distinct and within 0 to 2.
  m_beans[m_setup.player.chair] = m_setup.player.beans;
  for (const tablemsg::SeatRecord& bot : m_setup.bots) m_beans[bot.chair] = bot.beans;
}

CLoopbackTable::~CLoopbackTable() = default;

// Any chair that no bot holds yields the player's record, so an out-of-range chair is not noticed
// here.
const tablemsg::SeatRecord& CLoopbackTable::seatAt(int chair) const {
  for (const tablemsg::SeatRecord& bot : m_setup.bots)
    if (bot.chair == chair) return bot;
  return m_setup.player;
}

// Looks back for the seat's latest action; an action without cards is a pass. A seat that has not
// acted in this hand counts as not having passed.
bool CLoopbackTable::passedLast(int chair) const {
  for (auto it = m_acts.rbegin(); it != m_acts.rend(); ++it)
    if (it->chair == chair) return it->codes.empty();
  return false;
}

// Ignored while a hand runs, so that finish() adds its offsets to the amount the seat had during
// the hand.
void CLoopbackTable::setPlayerBeans(int64_t beans) {
  if (!handRuns()) m_beans[m_setup.player.chair] = beans;
}

// Turns one client request into everything the server sends for it. Direct answers go into outs at
// once; table messages gather in msgs and are wrapped behind them; the room events of a finished
// hand come last. The bots move within the same call, so on return the table waits for the client.
// A request that does not fit the phase gets no answer.
std::vector<CGamePeer::Out> CLoopbackTable::Heard(const PeerPacket& request) {
  using P = CGamePeer;
  const int player = m_setup.player.chair;
  const WildRules::Reading reading(m_setup.wild);
  std::vector<P::Out> outs;
  Msgs msgs;
  tablemsg::Talk talk;
  if (tablemsg::TalkOf(request, talk)) {
    // The player's chat, accepted and told to the table (the player the only one listening).
    return {P::ReplyOut(tablemsg::TalkReply()),
            P::PushOut(tablemsg::kChatNoticeId, tablemsg::ChatNotice(m_setup.player.playerId, talk))};
  }
  if (request.msgId == kSitDownId && (m_phase == Phase::kEmpty || m_phase == Phase::kResult)) {
    // A seat free or a hand over: the player sits down (again) and a new hand is dealt.
    outs.push_back(P::ReplyOut(sitDownReply()));
    outs.push_back(P::PushOut(P::kGameDataId,
                              tablemsg::GameData(tablemsg::BaseInfo(m_setup.wild.roomType(), m_setup.playSeconds))));
    // Leaves the table in the dealing phase: no seat bids until the client reports the end of the
    // deal section or asks for the server information.
    msgs = deal();
  } else if (request.msgId == kLogoutId) {
    // The player leaves the room: answered at once; a seat whose hand is over is let go, so
    // that the next room login and sit-down start afresh. A running hand keeps the seat.
    outs.push_back(P::ReplyOut(tablemsg::LogoutReply()));
    if (!handRuns()) m_phase = Phase::kEmpty;
    ++m_logouts;
  } else if (request.msgId == kReadyId && (m_phase == Phase::kResult || m_phase == Phase::kEmpty)) {
    // Unlike a sit-down, this deals the next hand without sending the seats and the base
    // information again.
    outs.push_back(P::ReplyOut(tablemsg::ReadyReply()));
    msgs = deal();
  } else if (request.msgId == kServerInfoId && handRuns()) {
    // The player is back: the deal is over for the seat, and the hand goes on from its state.
    if (m_phase == Phase::kDealing) {
      m_phase = Phase::kBidding;
      // The bids made here are not sent as messages; the reply built below carries their outcome.
      // The player is still to be asked, so runBots stops at the player's bid at the latest and
      // cannot reach a new deal.
      Msgs moved;
      runBots(moved);
    }
    ++m_replays;
    outs.push_back(P::ReplyOut(serverInfoReply()));
  } else if (request.msgId == P::kPlayId) {
    const auto cmd = tablemsg::CommandOf(request);
    if (cmd == nullptr) return outs;
    switch (cmd->iMsgType) {
      case kCmdSectionEnd:
        // A repeated or late report is dropped by the phase check, so the bidding of a hand is
        // opened once.
        if (m_phase != Phase::kDealing || cmd->stBody.stSectionEnd.nSectionID != kDealSection) break;
        m_phase = Phase::kBidding;
        msgs.push_back(OrderMsg(-1, m_firstBidder, 0, m_firstBidder));
        runBots(msgs);
        break;
      case kCmdOrder:
        // Counts only when the player is the seat being asked. The empty check has to come before
        // front().
        if (m_phase != Phase::kBidding || m_toAsk.empty() || m_toAsk.front() != player) break;
        bid(player, cmd->stBody.stOrder.bOrder != 0, msgs);
        runBots(msgs);
        break;
      case kCmdGive:
      case kCmdWildGive: {
        if (m_phase != Phase::kPlaying) break;
        WildRules::Play play;
        // Fills play while checking it. The reason is replaced at every attempt and becomes empty
        // again with an accepted play.
        m_lastRefusal = fault(*cmd, play);
        if (!m_lastRefusal.empty()) {
          ++m_refusals;
          // Names the player as both the acting and the next seat, with no cards. Hand, turn and
          // play to beat are untouched, so the player can try again.
          msgs.push_back(m_setup.wild.notice(player, player, {}, kRefusedPlay));
          break;
        }
        act(player, play, msgs);
        runBots(msgs);
        break;
      }
      case kCmdTrust: {
        // The seat's trusteeship as the player set it, while a hand runs.
        if (m_phase == Phase::kEmpty || m_phase == Phase::kResult) break;
        // Kept so that a replay can repeat it in aiTrust; the next deal resets it.
        m_playerTrusts = cmd->stBody.stTrust.bTrust != 0;
        GameSvr::TableMsg trust = tablemsg::MsgOf(8);
        trust.stBody.stTrust.bTrustChair = static_cast<uint8_t>(player);
        trust.stBody.stTrust.iTrustFlags = cmd->stBody.stTrust.bTrust != 0 ? 1 : 0;
        msgs.push_back(trust);
        break;
      }
      case kCmdSyncHand: {
        // Answered in any phase from the hand as it stands now, which for a landlord who has not
        // played yet is 20 cards.
        GameSvr::TableMsg sync = tablemsg::MsgOf(20);
        const std::vector<uint8_t>& hand = m_hands[player];
        sync.stBody.stSyncHandCard.stHandCards.iCardNum = static_cast<int32_t>(hand.size());
        std::memcpy(sync.stBody.stSyncHandCard.stHandCards.acCards, hand.data(), hand.size());
        msgs.push_back(sync);
        break;
      }
      default: break;
    }
  }
  for (P::Out& out : wrap(msgs)) outs.push_back(std::move(out));
  // Set by finish(). It is cleared here so that the events go out once, after the wrapper with the
  // result.
  if (m_endPending) {
    m_endPending = false;
    outs.push_back(P::PushOut(kRoomEventId, tablemsg::RoomEvent(kRoomGameEnd, m_setup.player.playerId, m_setup.tableId,
                                                                static_cast<int16_t>(player))));
    // The game server's record of every seat's beans, changed by the result, as the room tells it.
    std::vector<tablemsg::MoneyChange> changes;
    for (int c = 0; c < 3; ++c)
      changes.push_back({seatAt(c).playerId, static_cast<int16_t>(c), m_pResult->allOffsetBean[c], m_beans[c]});
    // Offset and balance go together, the balance already including the offset: a seat that had
    // 1000 and won 200 is told as 200 and 1200.
    outs.push_back(P::PushOut(kRoomEventId, tablemsg::MoneyChangeEvents(m_setup.tableId, changes)));
  }
  return outs;
}

std::string CLoopbackTable::sitDownReply() const {
  std::vector<tablemsg::SeatRecord> bots(std::begin(m_setup.bots), std::end(m_setup.bots));
  // Only the copies get the current beans; the setup keeps the starting ones.
  for (tablemsg::SeatRecord& bot : bots) bot.beans = m_beans[bot.chair];
  return tablemsg::SitDownReply(m_setup.tableId, m_setup.player.chair, bots);
}

std::vector<CGamePeer::Out> CLoopbackTable::StartHand() {
  // A running hand is not dealt over: the caller gets nothing to send.
  if (handRuns()) return {};
  // Nobody sat down: the server seats the player and the bots, as a sit-down's answer does.
  std::vector<CGamePeer::Out> outs = {
      CGamePeer::PushOut(kSitDownId, sitDownReply()),
      CGamePeer::PushOut(CGamePeer::kGameDataId,
                         tablemsg::GameData(tablemsg::BaseInfo(m_setup.wild.roomType(), m_setup.playSeconds)))};
  for (CGamePeer::Out& out : wrap(deal())) outs.push_back(std::move(out));
  return outs;
}

// Packs the messages in order into as few wrappers as the limit allows when filled one after
// another. With messages of 1998 bytes, two fit (2000 + 1998 = 3998) and the third starts a new
// wrapper. A message above the limit travels alone.
std::vector<CGamePeer::Out> CLoopbackTable::wrap(const Msgs& msgs) const {
  std::vector<CGamePeer::Out> outs;
  std::vector<std::string> carried;
  size_t bytes = 0;
  for (const GameSvr::TableMsg& msg : msgs) {
    std::string one = tablemsg::Carried(msg);
    // The check for carried messages keeps an oversized first message from sending an empty
    // wrapper ahead of it.
    if (!carried.empty() && bytes + one.size() > kWrapperBytes) {
      outs.push_back(CGamePeer::WrapperOut(std::move(carried)));
      // A moved-from vector has no specified content, so it is cleared before it is filled again.
      carried.clear();
      bytes = 0;
    }
    bytes += one.size() + 2;
    carried.push_back(std::move(one));
  }
  if (!carried.empty()) outs.push_back(CGamePeer::WrapperOut(std::move(carried)));
  return outs;
}

// Starts a hand: sets cards, bidding and play back, then returns the messages that announce it.
// Fields that outlive a hand, such as the beans and the count of deals, are not reset.
CLoopbackTable::Msgs CLoopbackTable::deal() {
  // A scripted deck is used when it has exactly 54 cards, and then for every deal. Otherwise the
  // shuffle depends on the seed and the deal's number, so a run can be repeated while its hands
  // differ in seed.
  const std::vector<uint8_t> deck =
      m_setup.deck.size() == 3 * kDealt + 3
          ? m_setup.deck
          : tablecards::ShuffledDeck(m_setup.seed + 7919u * static_cast<uint32_t>(m_deals));
  // Moves on by one seat per deal: seed 4 gives chairs 1, 2, 0. It must be computed before the
  // count is raised, as the shuffle above is.
  m_firstBidder = static_cast<int>((m_setup.seed + static_cast<uint32_t>(m_deals)) % 3);
  ++m_deals;
  for (int c = 0; c < 3; ++c) {
    // Chair 0 gets cards 0 to 16, chair 1 cards 17 to 33, chair 2 cards 34 to 50, and the bottom
    // is the last three. m_dealt keeps the hand as dealt while m_hands shrinks with the plays.
    m_dealt[c].assign(deck.begin() + static_cast<long>(kDealt) * c, deck.begin() + static_cast<long>(kDealt) * (c + 1));
    m_hands[c] = m_dealt[c];
  }
  m_bottom.assign(deck.begin() + 3 * kDealt, deck.end());
  m_bids.clear();
  m_toAsk = {m_firstBidder, (m_firstBidder + 1) % 3, (m_firstBidder + 2) % 3};
  // -1 stands for "no seat" in all of these; m_lastChair at -1 means that the seat on turn leads.
  m_caller = m_candidate = m_landlord = m_onTurn = m_lastChair = m_winner = -1;
  m_robbed = m_callerAsked = false;
  m_last.clear();
  m_lastPlaysAs.clear();
  m_lastType = m_lastMax = 0;
  std::fill(std::begin(m_plays), std::end(m_plays), 0);
  m_bombs = m_actions = 0;
  m_acts.clear();
  m_playerTrusts = false;
  m_multiple = 1;
  m_phase = Phase::kDealing;

  GameSvr::TableMsg dealMsg = tablemsg::MsgOf(1);
  // Only the player's own 17 cards are in the deal message.
  const std::vector<uint8_t>& own = m_dealt[m_setup.player.chair];
  dealMsg.stBody.stDeal.nCardNum = static_cast<int16_t>(own.size());
  std::memcpy(dealMsg.stBody.stDeal.acCards, own.data(), own.size());
  Msgs out = {tablemsg::GameStart()};
  for (GameSvr::TableMsg& msg : m_setup.wild.beforeDeal()) out.push_back(msg);
  out.push_back(dealMsg);
  for (GameSvr::TableMsg& msg : m_setup.wild.afterDeal()) out.push_back(msg);
  if (!m_setup.playsItself) return out;
  // The player's seat in trusteeship, as the seat's notice tells it.
  m_playerTrusts = true;
  GameSvr::TableMsg trust = tablemsg::MsgOf(kCmdTrust);
  trust.stBody.stTrust.bTrustChair = static_cast<uint8_t>(m_setup.player.chair);
  trust.stBody.stTrust.iTrustFlags = 1;
  out.push_back(trust);
  return out;
}

// The bar rises once somebody has called: a hand of strength 8 calls, but does not rob, nor rob
// back when the caller is asked again.
bool CLoopbackTable::botBids(int chair) const {
  return Strength(m_hands[chair]) >= (m_caller < 0 ? kCallStrength : kRobStrength);
}

// Takes the answer of the seat at the front of m_toAsk, which must not be empty. Example: chair 0
// calls, 1 robs (multiple 2), 2 declines; the list is empty, so 0 is asked once more. If it robs,
// it is landlord at multiple 4; if not, chair 1 is landlord at 2.
void CLoopbackTable::bid(int chair, bool yes, Msgs& out) {
  m_toAsk.erase(m_toAsk.begin());
  int8_t value = 0;
  if (m_caller < 0) {
    value = yes ? 1 : -1;
    if (yes) m_caller = m_candidate = chair;
  } else {
    value = yes ? 2 : -2;
    if (yes) {
      m_candidate = chair;
      m_robbed = true;
      m_multiple *= 2;
    }
  }
  m_bids.push_back({chair, value});
  if (m_caller < 0 && m_toAsk.empty()) {
    // Nobody called: the cards are dealt again.
    out.push_back(OrderMsg(chair, chair, value, m_firstBidder));
    // deal() has already replaced the bidding state and returned to the dealing phase, so nothing
    // below may run for the old hand, and runBots stops until the new deal section ends.
    for (const GameSvr::TableMsg& msg : deal()) out.push_back(msg);
    return;
  }
  // After robs the caller has the last word.
  if (m_caller >= 0 && m_toAsk.empty() && m_robbed && !m_callerAsked && chair != m_caller) {
    m_toAsk.push_back(m_caller);
    // Without this mark the caller could be given the last word a second time.
    m_callerAsked = true;
  }
  const bool done = m_toAsk.empty();
  // While seats remain, next is the seat to ask; at the end it is the winner of the bidding.
  out.push_back(OrderMsg(chair, done ? m_candidate : m_toAsk.front(), value, m_firstBidder));
  if (!done) return;

  m_landlord = m_candidate;
  std::vector<uint8_t>& lordHand = m_hands[m_landlord];
  // The landlord now holds 20 cards. m_bottom keeps its three, because the message below and a
  // later replay show them.
  lordHand.insert(lordHand.end(), m_bottom.begin(), m_bottom.end());
  GameSvr::TableMsg lord = tablemsg::MsgOf(27);
  lord.stBody.stOrderResult.bLordChair = static_cast<uint8_t>(m_landlord);
  out.push_back(lord);
  GameSvr::TableMsg bottom = tablemsg::MsgOf(7);
  bottom.stBody.stBeneath.bLordChair = static_cast<uint8_t>(m_landlord);
  bottom.stBody.stBeneath.chBeneathCardNum = static_cast<int8_t>(m_bottom.size());
  std::memcpy(bottom.stBody.stBeneath.acBeneathCards, m_bottom.data(), m_bottom.size());
  out.push_back(bottom);
  out.push_back(tablemsg::MultiSync(m_multiple));
  GameSvr::TableMsg first = tablemsg::MsgOf(46);
  first.stBody.stFirstGive.bFirstChair = static_cast<uint8_t>(m_landlord);
  out.push_back(first);
  m_onTurn = m_landlord;
  // From here runBots plays instead of bidding, beginning with the landlord if that seat is a bot.
  m_phase = Phase::kPlaying;
}

// Loops because one bot's move often leads to the next bot's. It ends when the seat to act is no
// bot, or when a bid or play has led to a new deal or a result, since neither of those phases
// matches a branch.
void CLoopbackTable::runBots(Msgs& out) {
  for (;;) {
    if (m_phase == Phase::kBidding && !m_toAsk.empty() && isBot(m_toAsk.front())) {
      const int chair = m_toAsk.front();
      bid(chair, botBids(chair), out);
    } else if (m_phase == Phase::kPlaying && isBot(m_onTurn)) {
      playBot(m_onTurn, out);
    } else {
      return;
    }
  }
}

std::unique_ptr<CardSet> CLoopbackTable::lastPlay() const {
  if (m_lastChair < 0) return nullptr;
  auto last = std::make_unique<CardSet>(SetOf(m_last, m_lastPlaysAs));
  // The reading the play was made under is restored, as the same cards may have more than one.
  last->type = m_lastType;
  last->max = m_lastMax;
  return last;
}

// Chooses a bot's action: the whole hand if it may go, a suggested lead when leading, else the
// first hint that beats the last play without being a bomb, else perhaps a bomb, else a pass.
void CLoopbackTable::playBot(int chair, Msgs& out) {
  const CardSet hand = SetOf(m_hands[chair]);
  const std::unique_ptr<CardSet> last = lastPlay();
  // The whole hand when it may go.
  std::unique_ptr<CardSet> play = PlayableReading(hand, last.get());
  // True when both this seat and the one to beat are farmers. With landlord 0, chair 2 passes on
  // chair 1's play unless its whole hand can go.
  const bool partners = last != nullptr && chair != m_landlord && m_lastChair != m_landlord;
  if (play == nullptr && !partners) {
    if (last == nullptr) {
      CardSet lead;
      hand.GetLowestGroup(lead);
      play = PlayableReading(lead, nullptr);
      // A lead always goes: the lowest card alone when the suggestion reads as nothing.
      if (play == nullptr) play = PlayableReading(SetOf({m_hands[chair].front()}), nullptr);
    } else {
      std::vector<CardSet> hints;
      hand.GetBiggerSets(*last, hints);
      std::unique_ptr<CardSet> bomb;
      for (const CardSet& hint : hints) {
        std::unique_ptr<CardSet> reading = PlayableReading(hint, last.get());
        if (reading == nullptr) continue;
        if (!IsBomb(reading->type)) {
          play = std::move(reading);
          break;
        }
        // Keeps the first bomb found and goes on looking, since a later hint may be an ordinary
        // play.
        if (bomb == nullptr) bomb = std::move(reading);
      }
      // With 6 cards left in the opponent's hand the bot passes and keeps its bomb; with 5 it
      // plays it.
      if (play == nullptr && bomb != nullptr && m_hands[m_lastChair].size() <= kBombAgainst) play = std::move(bomb);
    }
  }
  // Stays without cards when no play was found, which act() takes as a pass. That happens only
  // when following, as a lead has its lowest-card fallback.
  WildRules::Play action;
  if (play != nullptr) action = {CodesOf(*play), PlaysAsOf(*play), play->type, play->max};
  act(chair, action, out);
}

// Returns the reason a play is refused, or "" when it may go, and fills play on the way. It
// changes nothing at the table, so a refusal needs no undoing.
std::string CLoopbackTable::fault(const GameSvr::TableCmd& cmd, WildRules::Play& play) const {
  const int player = m_setup.player.chair;
  if (m_winner >= 0 || m_onTurn != player) return "a play out of turn";
  const std::string unread = m_setup.wild.playOf(cmd, play);
  if (!unread.empty()) return unread;
  const std::vector<uint8_t>& codes = play.codes;
  if (!Holds(m_hands[player], codes)) return "cards the seat does not hold";
  // A pass ends the checks here: it has no reading to compare, and it is legal only against a
  // play.
  if (codes.empty()) return m_lastChair < 0 ? "a pass while leading" : std::string();
  CardSet played = SetOf(codes, play.playsAs);
  bool labelRead = false;
  for (const auto& reading : ReadingsOf(played))
    labelRead = labelRead || (reading->type == play.type && reading->max == play.max);
  if (!labelRead) return "a type and key card that are not a reading of the cards";
  if (const std::unique_ptr<CardSet> last = lastPlay()) {
    // The comparison uses the type and key card the client declared, which were found among the
    // possible readings just above.
    played.type = play.type;
    played.max = play.max;
    if (!(played > *last)) return "a play that does not beat the play to beat";
  }
  return std::string();
}

// Carries out a play or pass already decided on. The cards must be in the seat's hand: the erase
// below looks them up without a check, and erasing at end() is undefined.
void CLoopbackTable::act(int chair, const WildRules::Play& play, Msgs& out) {
  const std::vector<uint8_t>& codes = play.codes;
  ++m_actions;
  // Passes are recorded too, with no codes; passedLast and the replay depend on them.
  m_acts.push_back({chair, codes});
  if (!codes.empty()) {
    std::vector<uint8_t>& hand = m_hands[chair];
    for (uint8_t code : codes) hand.erase(std::find(hand.begin(), hand.end(), code));
    m_lastChair = chair;
    m_last = codes;
    m_lastPlaysAs = play.playsAs;
    m_lastType = play.type;
    m_lastMax = play.max;
    ++m_plays[chair];
    if (IsBomb(play.type)) {
      ++m_bombs;
      m_multiple *= 2;
    }
    if (hand.empty()) m_winner = chair;
  }
  // Example: chair 0 plays, 1 and 2 pass, and the turn is back at 0, the seat of the last play.
  // Clearing m_lastChair is enough to make it a lead, because lastPlay() looks at that first.
  m_onTurn = (chair + 1) % 3;
  // Both others passed: the seat that played leads again.
  if (m_onTurn == m_lastChair) m_lastChair = -1;
  // The hand's last notice names the seat that has just gone out as next.
  const int next = m_winner >= 0 ? chair : m_onTurn;
  // Goes out ahead of finish(), so the client sees the last cards before the result.
  out.push_back(m_setup.wild.notice(chair, next, play));
  if (m_winner >= 0) finish(out);
}

// Settles the hand once m_winner is set. The multiple must be final before the stake is taken, and
// the filler must have run before the beans move and the result is copied into its message.
void CLoopbackTable::finish(Msgs& out) {
  const bool lordWon = m_winner == m_landlord;
  const int farmersPlays = m_plays[(m_landlord + 1) % 3] + m_plays[(m_landlord + 2) % 3];
  // The landlord wins before either farmer has played a card, or the farmers win after the
  // landlord's opening play was its only one.
  const bool spring = lordWon ? farmersPlays == 0 : m_plays[m_landlord] == 1;
  if (spring) m_multiple *= 2;
  *m_pResult = GameSvr::TableMsgResult();
  GameSvr::TableMsgResult& result = *m_pResult;
  result.bSpring = spring ? 1 : 0;
  const int64_t stake = m_setup.baseScore * m_multiple;
  for (int c = 0; c < 3; ++c) {
    const bool isLord = c == m_landlord;
    // The landlord wins or loses double, so the three scores add up to zero: a base of 100 at
    // multiple 4 gives +800, -400, -400 when the landlord wins.
    const int64_t score = (isLord ? 2 : 1) * stake * (isLord == lordWon ? 1 : -1);
    result.allOffsetScore[c] = score;
    result.allOffsetBean[c] = score;
    result.allMulti[c] = m_multiple;
    // The seats' levels and experience as their records hold them (no game changes a level).
    const tablemsg::SeatRecord& seat = seatAt(c);
    result.aiLevel[c] = result.aiOldLevel[c] = seat.level;
    result.aiExperience[c] = result.aiOldExperience[c] = static_cast<int32_t>(seat.experience);
    result.astHandCards[c].iCardNum = static_cast<int32_t>(m_hands[c].size());
    std::memcpy(result.astHandCards[c].acCards, m_hands[c].data(), m_hands[c].size());
  }
  // The player wins when being the landlord and the landlord's winning are both true or both
  // false.
  result.bLastRoundWin = (m_setup.player.chair == m_landlord) == lordWon ? 1 : 0;
  // Runs on a filled-in result, so it can change single fields, and its changes reach the beans,
  // the notes and the message.
  if (m_resultFiller) m_resultFiller(result);
  // The seats' beans move by the result's bean offsets, as the filler left them.
  for (int c = 0; c < 3; ++c) m_beans[c] += result.allOffsetBean[c];
  out.push_back(tablemsg::MultiSync(m_multiple));
  if (m_resultNotes)
    for (GameSvr::TableMsg& note : m_resultNotes(result)) out.push_back(std::move(note));
  GameSvr::TableMsg msg = tablemsg::MsgOf(5);
  msg.stBody.stResult = result;
  out.push_back(msg);
  m_phase = Phase::kResult;
  // Leaves the room events to Heard, which sends them behind the wrapped messages.
  m_endPending = true;
}

// Rebuilds a running hand for a returning client: the bottom cards if there is a landlord, the
// snapshot, the seat, the played cards and the multiple. serverInfoReply depends on this order.
CLoopbackTable::Msgs CLoopbackTable::replay() const {
  const int player = m_setup.player.chair;
  Msgs out;
  if (m_landlord >= 0) {
    GameSvr::TableMsg bottom = tablemsg::MsgOf(25);
    bottom.stBody.stBeneath.bLordChair = static_cast<uint8_t>(m_landlord);
    bottom.stBody.stBeneath.chBeneathCardNum = static_cast<int8_t>(m_bottom.size());
    std::memcpy(bottom.stBody.stBeneath.acBeneathCards, m_bottom.data(), m_bottom.size());
    bottom.stBody.stBeneath.bBottomMulti = 1;
    bottom.stBody.stBeneath.iBottomMultiDescLen = 0;
    out.push_back(bottom);
  }

  GameSvr::TableMsg snapshot = tablemsg::MsgOf(18);
  GameSvr::TableMsgReplay& r = snapshot.stBody.stReplay;
  r.chMyChair = static_cast<int8_t>(player);
  const bool playing = m_phase == Phase::kPlaying;
  r.bSection = static_cast<uint8_t>(playing ? kPlaySection : m_phase == Phase::kBidding ? kBidSection : kDealSection);
  r.chOnTurnChair = static_cast<int8_t>(playing ? m_onTurn : bidderOnTurn());
  // The latest action, the one before it, and the seat of the latest play with cards.
  const Act* latest = m_acts.empty() ? nullptr : &m_acts.back();
  const Act* before = m_acts.size() < 2 ? nullptr : &m_acts[m_acts.size() - 2];
  const auto fill = [](const Act* act, int8_t& chair, int16_t& count, uint8_t* cards) {
    chair = static_cast<int8_t>(act != nullptr ? act->chair : -1);
    // Cut to the field's room, and the count is taken after the cut, so it matches the bytes
    // copied. With no action the chair is -1 and the count 0.
    const size_t n = act != nullptr ? std::min(act->codes.size(), kPlayRoom) : 0;
    count = static_cast<int16_t>(n);
    if (n > 0) std::memcpy(cards, act->codes.data(), n);
  };
  fill(before, r.chLastChair, r.nLastCardNum, r.acLastCards);
  fill(latest, r.chThisChair, r.nThisCardNum, r.acThisCards);
  // Differs from chThisChair after a pass: if chair 0 plays and 1 passes, the latest action is
  // chair 1's with no cards, while this field names chair 0. It stays -1 until cards are played.
  r.chThisGiveChair = -1;
  for (auto it = m_acts.rbegin(); it != m_acts.rend() && r.chThisGiveChair < 0; ++it)
    if (!it->codes.empty()) r.chThisGiveChair = static_cast<int8_t>(it->chair);
  r.chLordChair = static_cast<int8_t>(m_landlord);
  for (int c = 0; c < 3; ++c) {
    int8_t bid = 0;
    // The seat's last answer stands: a caller who then declines to rob back shows -2, not 1. A
    // seat not asked yet shows 0.
    for (const Bid& b : m_bids) bid = b.chair == c ? b.value : bid;
    r.abOrder[c] = static_cast<uint8_t>(bid);
    r.abMultiType[c] = 0;
    r.abShare[c] = 0;
    r.astHandCards[c].nCardNum = static_cast<int16_t>(m_hands[c].size());
    if (!m_hands[c].empty()) std::memcpy(r.astHandCards[c].acCards, m_hands[c].data(), m_hands[c].size());
    r.aiTrust[c] = c == player && m_playerTrusts ? 1 : 0;
    r.aiMulti[c] = static_cast<int32_t>(m_multiple);
    r.anPlayerValue[c] = 0;
  }
  r.iRemainTime = kTurnSeconds;
  r.iSceneID = 0;
  r.nRoundIDLen = 0;
  r.iTurnElapsed = 0;
  r.iValue = 0;
  r.iTotalTimeOutLeft = 0;
  out.push_back(snapshot);

  GameSvr::TableMsg seat = tablemsg::MsgOf(24);
  seat.stBody.stOtherReplay.bReplayChair = static_cast<uint8_t>(player);
  out.push_back(seat);

  GameSvr::TableMsg record = tablemsg::MsgOf(36);
  for (int c = 0; c < 3; ++c) {
    // The seat's plays in order, each closed by the end byte: codes 3, 16 and then 5 become 3, 16,
    // 255, 5, 255, a count of 5. Passes leave no trace.
    std::vector<uint8_t> stream;
    for (const Act& act : m_acts) {
      if (act.chair != c || act.codes.empty()) continue;
      stream.insert(stream.end(), act.codes.begin(), act.codes.end());
      stream.push_back(kPlayEnd);
    }
    GameSvr::RememberCardList& list = record.stBody.stRememberCard.astPlayedCards[c];
    const size_t count = std::min(stream.size(), sizeof list.acCards);
    list.bCardNum = static_cast<uint8_t>(count);
    if (count > 0) std::memcpy(list.acCards, stream.data(), count);
  }
  out.push_back(record);
  out.push_back(tablemsg::MultiSync(m_multiple));
  return out;
}

// Puts the two bots' records first, with their current beans, then the replay's messages as stored
// entries; count runs through both and ends as the number of entries.
std::string CLoopbackTable::serverInfoReply() const {
  auto reply = std::make_unique<GameSvr::CResponseSvrInfoRZPara>();
  reply->dwResultID = 0;
  reply->nInfoType = kTableStateInfo;
  int16_t count = 0;
  for (const tablemsg::SeatRecord& bot : m_setup.bots) {
    tablemsg::SeatRecord now = bot;
    now.beans = m_beans[bot.chair];
    GameSvr::GameSvrTLV& tlv = reply->astTLV[count++];
    tablemsg::PlayerInfo(tlv, now, m_setup.tableId);
    tlv.stValue.stPlayerInfo.nPlayerStatus = kPlayingStatus;
  }
  // Stored so that the client, which takes the second and the third stored message before the
  // first and the rest after its own reconnect notice, takes them in the replay's order.
  const Msgs msgs = replay();
  std::vector<size_t> order;
  // With a landlord there are five messages, stored as 2, 0, 1, 3, 4; taking the second, the third
  // and then the first gives 0, 1, 2 again. Before that there are four, stored as 2, 0, 1, 3.
  if (msgs.size() >= 3) order = {2, 0, 1};
  for (size_t i = order.size(); i < msgs.size(); ++i) order.push_back(i);
  for (size_t i : order) {
    const std::string bytes = tablemsg::Packed(msgs[i]);
    GameSvr::GameSvrTLV& tlv = reply->astTLV[count++];
    tlv.nType = kStoredMsgTlv;
    tlv.stValue.stTlv10008.nMsgLen = static_cast<int16_t>(bytes.size());
    std::memcpy(tlv.stValue.stTlv10008.szMsg, bytes.data(),
                std::min(bytes.size(), sizeof tlv.stValue.stTlv10008.szMsg));
  }
  reply->nTLVNum = count;
  return PackedPara(*reply);
}

}  // namespace peers

// The server side of a seeded whole game.
#include "support/SeededGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "framework/Event/EventManager.h"
#include "peers/TableCards.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/TableKit.h"

namespace seededgame {

using peers::tablecards::CodesOf;
using peers::tablecards::Holds;
using peers::tablecards::IsBomb;
using peers::tablecards::PlayableReading;
using peers::tablecards::PlaysAsOf;
using peers::tablecards::ReadingsOf;
using peers::tablecards::SetOf;
using peers::tablecards::ShuffledDeck;
using peers::tablemsg::MsgOf;
using peers::tablemsg::MultiSync;

namespace {

// Score of one farmer at multiple 1. act pays the landlord twice this and counts beans at ten
// times the score, so a plain win at stake 1 gives him 200 points and 2000 beans.
constexpr int64_t kBase = 100;
// A game that runs longer than this is stuck.
constexpr int kMaxTurns = 300;

// Takes its argument by value, so callers' hands keep their order; that order matters, because
// dealing reads the first 17 cards of a hand.
std::vector<uint8_t> Sorted(std::vector<uint8_t> codes) {
  std::sort(codes.begin(), codes.end());
  return codes;
}

LMDataManager* Store() { return LMDataManager::GetInstancePtr(); }
CCardManager* Cards() { return Store()->getCardManager(); }

}  // namespace

const std::vector<Mode>& Modes() {
  static const std::vector<Mode> modes = {
      {"classic", 0, 1, 0},
      {"one_wild", 1, 2, 1},
      {"two_wild", 21, 3, 2},
  };
  return modes;
}

const std::vector<Mode>& NormalModes() {
  // Built once, on the first call, from a copy of Modes, so a family added there appears here too.
  static const std::vector<Mode> modes = [] {
    std::vector<Mode> all = Modes();
    all.push_back({"normal_table", 26, 1, 0});
    return all;
  }();
  return modes;
}

const std::vector<Mode>& RankedModes() {
  static const std::vector<Mode> modes = {
      {"ranked_classic", 4, 1, 0},
      {"ranked_one_wild", 5, 2, 1},
      {"ranked_two_wild", 24, 3, 2},
      {"ranked_table", 27, 1, 0},
  };
  return modes;
}

int Referee::ownChair() { return classichand::kOwnChair; }

// The seed fixes the landlord as well as the cards: seed 7 gives chair 1, who also has the first
// turn. Both deals leave the landlord's hand with its three bottom cards at the end, which dealing
// relies on.
Referee::Referee(const Mode& mode, uint32_t seed, bool springDeal) : m_mode(mode), m_seed(seed) {
  m_landlord = static_cast<int>(seed % 3);
  m_onTurn = m_landlord;
  if (springDeal) {
    const int farmers[2] = {(m_landlord + 1) % 3, (m_landlord + 2) % 3};
    for (uint8_t suit = 1; suit <= 4; ++suit) {
      for (uint8_t number = 1; number <= 13; ++number) {
        // Codes run suit by suit, 13 to a suit: suit 3, number 5 is 5 + 26 = 31.
        const uint8_t code = static_cast<uint8_t>(number + (suit - 1) * 13);
        const bool lords = number >= 3 && number <= 7;
        // Five ranks in four suits make the landlord's twenty. Suits 1 and 2 of the other eight
        // ranks go to the first farmer and suits 3 and 4 to the second, so each has 16 cards, at
        // most two of a rank.
        m_hands[lords ? m_landlord : farmers[(suit - 1) / 2]].push_back(code);
      }
    }
    // One joker each brings both farmers to 17 cards and keeps the pair of jokers apart.
    m_hands[farmers[0]].push_back(53);
    m_hands[farmers[1]].push_back(54);
    // The last three of the landlord's twenty are the bottom cards.
    m_bottom.assign(m_hands[m_landlord].end() - 3, m_hands[m_landlord].end());
    m_wild.ranks = mode.wildRanks;
    // The wild ranks lie within 3 to 7, so the landlord holds every wild card and the farmers have
    // none to complete a bomb with.
    if (mode.wildRanks >= 1) m_wild.wild = 7;
    if (mode.wildRanks == 2) m_wild.firstWild = 6;
    return;
  }
  // Chair c takes cards 17c to 17c + 16 of the deck; cards 51 to 53 are the bottom and join the
  // landlord's hand after his own 17.
  const std::vector<uint8_t> deck = ShuffledDeck(seed);
  for (int c = 0; c < 3; ++c) m_hands[c].assign(deck.begin() + 17 * c, deck.begin() + 17 * (c + 1));
  m_bottom.assign(deck.begin() + 51, deck.end());
  m_hands[m_landlord].insert(m_hands[m_landlord].end(), m_bottom.begin(), m_bottom.end());
  m_wild = peers::WildRules::Drawn(mode.wildRanks, seed);
}

std::vector<GameSvr::TableMsg> Referee::dealing() const {
  std::vector<GameSvr::TableMsg> out = {MsgOf(101)};
  for (GameSvr::TableMsg& msg : m_wild.beforeDeal()) out.push_back(msg);
  GameSvr::TableMsg deal = MsgOf(1);
  deal.stBody.stDeal.nCardNum = 17;
  // The first 17 codes are the hand without the bottom cards, even when the local seat is the
  // landlord. This holds before the first play; act removes cards from the same vector.
  std::memcpy(deal.stBody.stDeal.acCards, m_hands[ownChair()].data(), 17);
  out.push_back(deal);
  for (GameSvr::TableMsg& msg : m_wild.afterDeal()) out.push_back(msg);
  return out;
}

std::vector<GameSvr::TableMsg> Referee::lordAndBottom() const {
  std::vector<GameSvr::TableMsg> out;
  GameSvr::TableMsg lord = MsgOf(27);
  lord.stBody.stOrderResult.bLordChair = static_cast<uint8_t>(m_landlord);
  out.push_back(lord);
  GameSvr::TableMsg bottom = MsgOf(7);
  bottom.stBody.stBeneath.bLordChair = static_cast<uint8_t>(m_landlord);
  bottom.stBody.stBeneath.chBeneathCardNum = 3;
  std::memcpy(bottom.stBody.stBeneath.acBeneathCards, m_bottom.data(), 3);
  out.push_back(bottom);
  return out;
}

std::vector<GameSvr::TableMsg> Referee::firstPlay(bool trustOwnSeat) const {
  std::vector<GameSvr::TableMsg> out;
  if (trustOwnSeat) {
    GameSvr::TableMsg trust = MsgOf(8);
    trust.stBody.stTrust.bTrustChair = static_cast<uint8_t>(ownChair());
    trust.stBody.stTrust.iTrustFlags = 1;
    out.push_back(trust);
  }
  GameSvr::TableMsg first = MsgOf(46);
  first.stBody.stFirstGive.bFirstChair = static_cast<uint8_t>(m_landlord);
  out.push_back(first);
  return out;
}

// The short way into play, with no bidding messages. The stake is 1 unless setBidding has changed
// it.
std::vector<GameSvr::TableMsg> Referee::opening(bool trustOwnSeat) const {
  std::vector<GameSvr::TableMsg> out = lordAndBottom();
  out.push_back(MultiSync(m_stake));
  for (GameSvr::TableMsg& msg : firstPlay(trustOwnSeat)) out.push_back(msg);
  return out;
}

void Referee::setBidding(bool rob, bool ownDoubles) {
  const int own = ownChair();
  // With a rob the bidding starts one seat before the local seat, so the local seat is second and
  // the extra last word falls to another chair. Either way it bids exactly once.
  const int first = rob ? (own + 2) % 3 : own;
  // Bids and stake start afresh, so a second call replaces the first instead of doubling on top of
  // it.
  m_bids.clear();
  m_stake = 1;
  if (rob) {
    m_bids.push_back({first, 1});
    for (int i = 1; i < 3; ++i) {
      const int chair = (first + i) % 3;
      m_bids.push_back({chair, static_cast<int8_t>(chair == m_landlord ? 2 : -2)});
    }
    // When the caller is the landlord himself nobody robs: the bids are 1, -2, -2 and the stake
    // stays 1. Otherwise one rob doubles it and the caller gets a fourth bid.
    if (m_landlord != first) {
      m_bids.push_back({first, -2});
      m_stake *= 2;
    }
  } else {
    bool called = false;
    for (int i = 0; i < 3; ++i) {
      const int chair = (first + i) % 3;
      // Turns true at the landlord and stays so, which splits the refusals: with the landlord
      // second the bids are -1, 1, -2.
      called = called || chair == m_landlord;
      m_bids.push_back({chair, static_cast<int8_t>(chair == m_landlord ? 1 : called ? -2 : -1)});
    }
  }
  m_ownDoubles = ownDoubles;
  if (ownDoubles) m_stake *= 2;
}

int8_t Referee::ownBid() const {
  for (const Bid& bid : m_bids)
    if (bid.chair == ownChair()) return bid.value;
  // No bidding was set up.
  return 0;
}

std::vector<GameSvr::TableMsg> Referee::bidMsgs(int from, bool toEnd) const {
  std::vector<GameSvr::TableMsg> out;
  if (m_bids.empty()) return out;
  const int first = m_bids.front().chair;
  const auto order = [&](int cur, int next, int8_t value) {
    GameSvr::TableMsg msg = MsgOf(6);
    msg.stBody.stOrder.chCurChair = static_cast<int8_t>(cur);
    msg.stBody.stOrder.chNextChar = static_cast<int8_t>(next);
    msg.stBody.stOrder.chOrder = value;
    msg.stBody.stOrder.chFirstChair = static_cast<int8_t>(first);
    out.push_back(msg);
  };
  // The opening message has no current bidder and no bid; it just hands the turn to the first
  // seat.
  if (from < 0) {
    order(-1, first, 0);
    from = 0;
  }
  for (size_t i = static_cast<size_t>(from); i < m_bids.size(); ++i) {
    // Stops before the local seat's bid, which the client has yet to make. biddingAfterOwnBid
    // resumes at this same index, so the two calls together report each bid once.
    if (!toEnd && m_bids[i].chair == ownChair()) break;
    // The last bid names the landlord as the next seat.
    const int next = i + 1 < m_bids.size() ? m_bids[i + 1].chair : m_landlord;
    order(m_bids[i].chair, next, m_bids[i].value);
  }
  return out;
}

std::vector<GameSvr::TableMsg> Referee::biddingToOwnTurn() const { return bidMsgs(-1, false); }

std::vector<GameSvr::TableMsg> Referee::biddingAfterOwnBid() const {
  int own = 0;
  while (own < static_cast<int>(m_bids.size()) && m_bids[static_cast<size_t>(own)].chair != ownChair()) ++own;
  std::vector<GameSvr::TableMsg> out = bidMsgs(own, true);
  for (GameSvr::TableMsg& msg : lordAndBottom()) out.push_back(msg);
  // m_stake already contains the local seat's doubling, which has not been offered yet, so it is
  // taken out here. With a rob and a doubling the stake is 4: this message says 2 and
  // afterDoubling says 4.
  out.push_back(MultiSync(m_stake / (m_ownDoubles ? 2 : 1)));
  GameSvr::TableMsg offer = MsgOf(10);
  offer.stBody.stCanMulti.stModes.cModeCount = 1;
  offer.stBody.stCanMulti.stModes.astMulti[0].chMultiMode = 1;
  offer.stBody.stCanMulti.stModes.astMulti[0].chMulti = 2;
  out.push_back(offer);
  return out;
}

std::vector<GameSvr::TableMsg> Referee::afterDoubling(bool trustOwnSeat) const {
  GameSvr::TableMsg choice = MsgOf(11);
  choice.stBody.stMultiUp.chChair = static_cast<int8_t>(ownChair());
  choice.stBody.stMultiUp.stMulti.chMultiMode = 1;
  // A refusal is reported as a factor of 1, so the message goes out in both cases.
  choice.stBody.stMultiUp.stMulti.chMulti = m_ownDoubles ? 2 : 1;
  choice.stBody.stMultiUp.chEnd = 1;
  std::vector<GameSvr::TableMsg> out = {choice, MultiSync(m_stake)};
  for (GameSvr::TableMsg& msg : firstPlay(trustOwnSeat)) out.push_back(msg);
  return out;
}

// Faults are collected rather than thrown, so a game can run on and the test sees them together.
void Referee::fault(const std::string& what) {
  m_faults.push_back(std::string(m_mode.name) + " seed " + std::to_string(m_seed) + " turn " + std::to_string(m_turns) +
                     ": " + what);
}

// Call it after act, which has already moved m_onTurn to the next seat.
GameSvr::TableMsg Referee::notice(int chair, const peers::WildRules::Play& play) const {
  // The game's last notice names the seat that has just gone out as next.
  return m_wild.notice(chair, over() ? chair : m_onTurn, play);
}

// The one place where a turn changes the game, for the local seat and the others alike. It checks
// nothing: the caller must pass cards the seat holds, and no codes for a pass.
void Referee::act(int chair, const peers::WildRules::Play& play) {
  const std::vector<uint8_t>& codes = play.codes;
  ++m_turns;
  // Read before m_lastChair is overwritten below, or no play would count as a lead.
  const bool leading = m_lastChair < 0;
  m_previousAction = m_latestAction;
  m_latestAction = Action{chair, codes, play.playsAs};
  m_passedLast[chair] = codes.empty();
  if (!codes.empty()) {
    m_lastPlayer = chair;
    m_history[chair].push_back(codes);
  }
  if (codes.empty()) {
    ++m_tally.passes[chair];
  } else {
    (leading ? m_tally.leads : m_tally.beats)[chair] += 1;
    if (IsBomb(play.type)) ++m_tally.bombs[chair];
    std::vector<uint8_t>& hand = m_hands[chair];
    // Removes one card per code. A code missing from the hand would make find return end, which
    // erase must not be given; answer checks with Holds first, and playOthers builds its plays
    // from the hand.
    for (uint8_t code : codes) hand.erase(std::find(hand.begin(), hand.end(), code));
    m_lastChair = chair;
    m_last = codes;
    // The reading is stored with the cards because the same cards, wild ones above all, can read
    // as several types; later plays must beat the reading that was played.
    m_lastPlaysAs = play.playsAs;
    m_lastType = play.type;
    m_lastMax = play.max;
    ++m_plays[chair];
    if (hand.empty()) m_winner = chair;
  }
  m_onTurn = (chair + 1) % 3;
  // Both others passed: the seat that played leads again.
  if (m_onTurn == m_lastChair) m_lastChair = -1;
  if (!over() && m_turns >= kMaxTurns) {
    fault("the game is stuck");
    // Naming a winner makes over() true, which ends the loop in playOthers.
    m_winner = m_landlord;
  }
  if (!over()) return;

  // The result: the landlord against the two farmers, doubled per bomb and for a spring.
  const bool lordWon = m_winner == m_landlord;
  const int farmersPlays = m_plays[(m_landlord + 1) % 3] + m_plays[(m_landlord + 2) % 3];
  // A spring for the landlord means neither farmer played a card; against him it means he never
  // played again after his opening lead. It must be set before multiple() is called below, which
  // reads it.
  m_tally.spring = lordWon ? farmersPlays == 0 : m_plays[m_landlord] == 1;
  m_result = GameSvr::TableMsgResult();
  m_result.bSpring = m_tally.spring ? 1 : 0;
  const int64_t stake = kBase * multiple();
  for (int c = 0; c < 3; ++c) {
    const bool isLord = c == m_landlord;
    // With one bomb, a spring and stake 1 the multiple is 4: a winning landlord gets 800 and each
    // farmer loses 400, so the scores add up to zero.
    const int64_t score = (isLord ? 2 : 1) * stake * (isLord == lordWon ? 1 : -1);
    m_result.allOffsetScore[c] = score;
    m_result.allOffsetBean[c] = score * 10;
    m_result.allMulti[c] = multiple();
    m_result.astHandCards[c].iCardNum = static_cast<int32_t>(m_hands[c].size());
    std::memcpy(m_result.astHandCards[c].acCards, m_hands[c].data(), m_hands[c].size());
  }
}

// Two bombs, a spring and stake 2 give 4 * 2 * 2 = 16. During the game the spring flag is still
// false, so the value covers the stake and the bombs so far.
int64_t Referee::multiple() const {
  int bombs = 0;
  for (int c = 0; c < 3; ++c) bombs += m_tally.bombs[c];
  return (int64_t{1} << bombs) * (m_tally.spring ? 2 : 1) * m_stake;
}

replayscript::TableState Referee::tableState(int32_t sceneId, bool ownTrust) const {
  replayscript::TableState s;
  s.myChair = ownChair();
  s.section = 7;
  s.onTurnChair = over() ? -1 : m_onTurn;
  s.lastChair = m_previousAction.chair;
  s.lastPlay = m_previousAction.codes;
  s.lastPlayAs = m_previousAction.playsAs;
  s.thisChair = m_latestAction.chair;
  s.thisPlay = m_latestAction.codes;
  s.thisPlayAs = m_latestAction.playsAs;
  // Not m_lastChair: that one is reset to -1 after two passes, while this keeps the seat that last
  // put cards down.
  s.thisGiveChair = m_lastPlayer;
  s.lordChair = m_landlord;
  s.order[static_cast<size_t>(m_landlord)] = 1;
  // Nobody doubled: every seat refused.
  s.multiType = {3, 3, 3};
  for (int c = 0; c < 3; ++c) {
    s.hands[static_cast<size_t>(c)] = m_hands[c];
    s.plays[static_cast<size_t>(c)] = m_history[c];
    s.multi[static_cast<size_t>(c)] = static_cast<int32_t>(multiple());
  }
  s.trust[static_cast<size_t>(ownChair())] = ownTrust ? 1 : 0;
  s.sceneId = sceneId;
  s.roundId = std::string("R-") + m_mode.name + "-" + std::to_string(m_seed);
  s.bottom = m_bottom;
  s.bottomMulti = 1;
  // With one wild rank the number is in m_wild.wild; with two, that field is the second number and
  // firstWild the first.
  if (m_mode.wildRanks == 1) s.wildNumber = static_cast<int8_t>(m_wild.wild);
  if (m_mode.wildRanks == 2) {
    s.firstWild = static_cast<int8_t>(m_wild.firstWild);
    s.secondWild = static_cast<int8_t>(m_wild.wild);
  }
  return s;
}

std::vector<GameSvr::TableMsg> Referee::playOthers() {
  // Stays in scope for the whole loop, so it covers every card set built below.
  const peers::WildRules::Reading reading(m_wild);
  std::vector<GameSvr::TableMsg> out;
  while (!over() && m_onTurn != ownChair()) {
    const int chair = m_onTurn;
    const CardSet hand = SetOf(m_hands[chair]);
    std::unique_ptr<CardSet> last;
    if (m_lastChair >= 0) {
      last = std::make_unique<CardSet>(SetOf(m_last, m_lastPlaysAs));
      // Type and key card are set from the stored play, not worked out again from the cards.
      last->type = m_lastType;
      last->max = m_lastMax;
    }
    // The whole hand when it may go; else a farmer lets his partner's play stand; else the
    // lead suggestion, or the first hint that reads as a play that beats.
    std::unique_ptr<CardSet> play = PlayableReading(hand, last.get());
    // True when both this seat and the seat to beat are farmers. It is tested after the whole hand
    // was tried, so a farmer still goes out over his partner's play.
    const bool partners = m_lastChair >= 0 && chair != m_landlord && m_lastChair != m_landlord;
    if (play == nullptr && !partners) {
      if (last == nullptr) {
        CardSet lead;
        hand.GetLowestGroup(lead);
        play = PlayableReading(lead, nullptr);
      } else {
        std::vector<CardSet> hints;
        hand.GetBiggerSets(*last, hints);
        for (const CardSet& hint : hints) {
          play = PlayableReading(hint, last.get());
          if (play != nullptr) break;
        }
      }
    }
    // Only a lead must have cards; against a play to beat, no play found simply means a pass.
    if (play == nullptr && last == nullptr) {
      fault("seat " + std::to_string(chair) + " found no lead");
      m_winner = m_landlord;
      break;
    }
    // Left as it is, this has no codes, which act takes as a pass.
    peers::WildRules::Play action;
    if (play != nullptr) action = {CodesOf(*play), PlaysAsOf(*play), play->type, play->max};
    act(chair, action);
    out.push_back(notice(chair, action));
  }
  return out;
}

// Unreadable commands, plays out of turn and cards not held leave the game untouched and get no
// messages. The other faults are noted and the play still goes through, so the game carries on
// with what the client sent.
std::vector<GameSvr::TableMsg> Referee::answer(const GameSvr::TableCmd& cmd) {
  peers::WildRules::Play play;
  const std::string unread = m_wild.playOf(cmd, play);
  if (!unread.empty()) {
    fault(unread);
    return {};
  }
  if (!ownTurn()) {
    fault("a play out of turn");
    return {};
  }
  const peers::WildRules::Reading reading(m_wild);
  const std::vector<uint8_t>& codes = play.codes;
  // Must come before act, which erases these codes from the hand without checking.
  if (!Holds(m_hands[ownChair()], codes)) {
    fault("cards the seat does not hold");
    return {};
  }
  if (codes.empty() && m_lastChair < 0) fault("a pass while leading");
  if (!codes.empty()) {
    CardSet played = SetOf(codes, play.playsAs);
    bool labelRead = false;
    // The cards may read several ways, so the type and key card sent need to match just one of the
    // readings.
    for (const auto& read : ReadingsOf(played))
      labelRead = labelRead || (read->type == play.type && read->max == play.max);
    if (!labelRead) {
      fault("sent as type " + std::to_string(play.type) + " key " + std::to_string(play.max) +
            ", not a reading of its cards");
    }
    if (m_lastChair >= 0) {
      CardSet last = SetOf(m_last, m_lastPlaysAs);
      last.type = m_lastType;
      last.max = m_lastMax;
      // The comparison uses the reading the client named, so a right set of cards under a label
      // that does not beat is a fault too.
      played.type = play.type;
      played.max = play.max;
      if (!(played > last)) fault("a play that does not beat the play to beat");
    }
  }
  act(ownChair(), play);
  std::vector<GameSvr::TableMsg> out = {notice(ownChair(), play)};
  for (GameSvr::TableMsg& msg : playOthers()) out.push_back(msg);
  return out;
}

// Sends what act stored when the game ended, so call it once over() is true. The multiple now
// includes the spring.
std::vector<GameSvr::TableMsg> Referee::ending() const {
  std::vector<GameSvr::TableMsg> out;
  out.push_back(MultiSync(multiple()));
  GameSvr::TableMsg result = MsgOf(5);
  result.stBody.stResult = m_result;
  out.push_back(result);
  return out;
}

void PlayByHint(tablekit::KitUI& ui) {
  CEventManager* bus = CEventManager::GetInstancePtr();
  bus->DispatchEvent(100099, nullptr);
  // The dispatch above has to come first: the hint set is read back from the card manager
  // afterwards.
  const std::vector<uint8_t> hinted = CodesOf(Cards()->hintSet());
  if (hinted.empty()) return;
  ui.pressGive(hinted);
  // A play that went out stays the current play; a refused one is emptied.
  if (Cards()->giveCards().GetCount() > 0 || Cards()->giveReadings().empty()) return;
  // A copy, taken before the selection is cleared and refilled.
  const CardSet chosen = *Cards()->giveReadings().front();
  // A reference, so the changes below land in the card manager's own set. The type and key card
  // must be in place before the dispatch that follows, since the cards alone were ambiguous.
  CardSet& selection = Cards()->giveCards();
  selection.Clear();
  selection.AddCardsByCode(hinted.data(), static_cast<int>(hinted.size()));
  selection.type = chosen.type;
  selection.max = chosen.max;
  bus->DispatchEvent(100259, nullptr);
}

void ExpectHands(const Referee& referee) {
  EXPECT_EQ(Sorted(CodesOf(*Cards()->GetHandCards(0))), Sorted(referee.handOf(Referee::ownChair())));
  for (int8_t v = 0; v < 3; ++v) {
    // View chairs count from the local player, the referee's from the server; m_cChair translates
    // between them.
    const int chair = Store()->GetPlayerDataByViewChair(v)->m_cChair;
    EXPECT_EQ(*Cards()->GetHandCount(v), static_cast<int>(referee.handOf(chair).size())) << int{v};
  }
}

void ExpectStoredResult(const Referee& referee) {
  const GameSvr::TableMsgResult& result = referee.result();
  LMRoundData* round = Store()->getRoundData();
  EXPECT_EQ(round->m_nCurSOSection, 8);
  EXPECT_EQ(round->m_cSpring, result.bSpring);
  EXPECT_FALSE(round->getIsPlaying());
  for (int8_t v = 0; v < 3; ++v) {
    const LMPlayerData* seat = Store()->GetPlayerDataByViewChair(v);
    const int chair = seat->m_cChair;
    EXPECT_EQ(seat->m_n64OffsetBean, result.allOffsetBean[chair]) << int{v};
    EXPECT_EQ(seat->m_n64OffsetScore, result.allOffsetScore[chair]) << int{v};
    EXPECT_EQ(seat->m_n64Multi, referee.multiple()) << int{v};
    EXPECT_EQ(seat->m_bLord, chair == referee.landlord()) << int{v};
    // Includes the other seats' cards, which the client learns from the result; the winner's hand
    // must be empty.
    EXPECT_EQ(Sorted(CodesOf(*Cards()->GetHandCards(v))), Sorted(referee.handOf(chair))) << int{v};
  }
  // Holds also for games played in trusteeship: the flag must be cleared by the end.
  EXPECT_EQ(Store()->GetSelfPlayer()->m_cTrust, 0);
}

}  // namespace seededgame

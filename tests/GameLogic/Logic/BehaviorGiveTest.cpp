// The playing-cards unit: selection checks, the play command, play notices, turns, hints, the
// automatic choice, trusteeship and the turn clock, driven through the unit's handlers with the
// kit's recording SDK below the real facade.
#include "GameLogic/Logic/BehaviorGive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GiveTestSupport.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"

namespace {

using givetest::Calls;
using givetest::Codes;
using givetest::S;
using givetest::TableFixture;
using NLogic::CBehaviorGive;

// Builds a play notice the way the handler receives it, with the struct copied byte for byte into
// the message body. The card count is taken from codes, so a test that wants a false count has to
// patch the body afterwards.
LMEventParamGameMessage GiveNotice(int giveChair, int nextChair, const std::vector<uint8_t>& codes, int32_t type,
                                   int8_t max, int eno = 0, int32_t timeLeft = 0) {
  LMEventParamGameMessage msg;
  GameSvr::TableMsgGive give;
  give.bGiveChair = static_cast<uint8_t>(giveChair);
  give.bNextChair = static_cast<uint8_t>(nextChair);
  give.nCardNum = static_cast<int16_t>(codes.size());
  give.iCardType = type;
  give.bMaxCard = static_cast<uint8_t>(max);
  // An empty vector's data() may be null, which memcpy does not accept even for zero bytes, so a
  // pass skips the copy. The size is capped at the array, so surplus codes are dropped while
  // nCardNum still counts them.
  if (!codes.empty()) std::memcpy(give.acCards, codes.data(), std::min<size_t>(codes.size(), sizeof give.acCards));
  give.iTotalTimeOutLeft = timeLeft;
  std::memcpy(msg.body, static_cast<const void*>(&give), sizeof give);
  msg.nEno = eno;
  return msg;
}

// A test double for the sort setting. As a CBehavior it can be registered as a component, and the
// test changes byLevel directly between repairs.
class GiveSortSetting : public LMFramework::CBehavior, public NLogic::IHandOrderSetting {
public:
  bool isSortByLevel() const override { return byLevel; }
  void setSortByLevel(bool bByLevel) override { byLevel = bByLevel; }
  bool byLevel = false;
};

// The unit is initialised and entered before the recorder gets its ids, so events posted on
// entering are not in the list. Recorded lines hold the id, then three numbers and a text when the
// event carries them; ids not named here are not recorded.
class GiveTest : public TableFixture {
protected:
  GiveTest() {
    unit.init();
    unit.onEnter();
    recorder.record({100093, 100095, 100096, 100164, 100100, 100091, 100067, 100479, 100176});
  }
  ~GiveTest() override { unit.onExit(); }

  // Sets the play to beat as another seat's play and makes it the local player's turn.
  void following(const std::vector<uint8_t>& last) {
    CardSet& lastGive = cards()->lastGive();
    lastGive.Clear();
    lastGive.AddCardsByCode(last.data(), static_cast<int>(last.size()));
    std::vector<std::unique_ptr<CardSet>> readings;
    // The cards alone do not say how they were played. The first reading found is copied back into
    // the last play, so that it has a type and a key to be beaten.
    ASSERT_TRUE(lastGive.GetAllTypedSets(readings));
    lastGive.Copy(*readings.front());
    round()->m_cLastGiveViewChair = 2;
    round()->m_cOnTurnViewChair = 0;
  }
  // Leading means that there is no play to beat and that the last play was the local player's own.
  // View chair 0 is the local seat, both as last giver and on turn.
  void leading() {
    cards()->lastGive().Clear();
    round()->m_cLastGiveViewChair = 0;
    round()->m_cOnTurnViewChair = 0;
  }

  CBehaviorGive unit;
};

// ---------------------------------------------------------------- checkGiveCard

TEST_F(GiveTest, CheckGiveCardResults) {
  struct Case {
    const char* name;
    std::vector<uint8_t> last;  // empty: leading
    std::vector<uint8_t> selection;
    int32_t rule;
    // A type and key preset on the selection, as if the player had picked one reading from
    // several; 0 and 0 mean that no choice was made.
    int32_t chosenType, chosenMax;
    bool noCheck;
    // The results in this table: 0 the cards may be played, 1 a pass, -1 nothing selected while
    // leading, -2 no reading fits, -3 the last play is not beaten, -4 several readings remain, -5
    // the rule forbids leading this kind.
    int expected;
    int candidatesLeft;  // -1: not checked
    int32_t typeAfter, maxAfter;
  };
  // The key is a level, for these cards the number minus 2: queens give 10, fives 3, fours 2. Four
  // fours with four fives can be built on either number, so two readings of type 14 remain and the
  // selection is left with key 3. Presetting 14 and 2 settles it with one candidate; 14 and 5
  // would need four sevens and gives -2. Under rule 1 a triple with a pair may not be led but may
  // still follow another one.
  const std::vector<Case> cases = {
      {"empty leading", {}, {}, 0, 0, 0, false, -1, -1, 0, 0},
      {"empty following is a pass", {S(9)}, {}, 0, 0, 0, false, 1, -1, 0, 0},
      {"no card type", {}, {S(3), S(5)}, 0, 0, 0, false, -2, 0, 0, 0},
      {"cannot beat", {S(10), S(10, 2)}, {S(4), S(4, 2)}, 0, 0, 0, false, -3, 0, 0, 0},
      {"beats and takes the reading", {S(10), S(10, 2)}, {S(12), S(12, 2)}, 0, 0, 0, false, 0, 1, 3, 10},
      {"several readings",
       {},
       {S(4), S(4, 2), S(4, 3), S(4, 4), S(5), S(5, 2), S(5, 3), S(5, 4)},
       0,
       0,
       0,
       false,
       -4,
       2,
       14,
       3},
      {"the chosen reading",
       {},
       {S(4), S(4, 2), S(4, 3), S(4, 4), S(5), S(5, 2), S(5, 3), S(5, 4)},
       0,
       14,
       2,
       false,
       0,
       1,
       14,
       2},
      {"a chosen reading the cards lack",
       {},
       {S(4), S(4, 2), S(4, 3), S(4, 4), S(5), S(5, 2), S(5, 3), S(5, 4)},
       0,
       14,
       5,
       false,
       -2,
       0,
       14,
       5},
      {"rule 1 forbids leading a triple with a pair",
       {},
       {S(3), S(3, 2), S(3, 3), S(4), S(4, 2)},
       1,
       0,
       0,
       false,
       -5,
       0,
       0,
       0},
      {"rule 1 leaves following alone",
       {S(3), S(3, 2), S(3, 3), S(5), S(5, 2)},
       {S(4), S(4, 2), S(4, 3), S(3, 4), S(6)},
       1,
       0,
       0,
       false,
       -2,
       0,
       0,
       0},
      {"rule 1 following with a triple and a pair",
       {S(3), S(3, 2), S(3, 3), S(5), S(5, 2)},
       {S(4), S(4, 2), S(4, 3), S(6), S(6, 2)},
       1,
       0,
       0,
       false,
       0,
       1,
       8,
       2},
      {"rule 1 keeps one allowed reading", {}, {S(3), S(4), S(5), S(6), S(7)}, 1, 0, 0, false, 0, 1, 2, 5},
      {"the no-check switch", {}, {S(3), S(5)}, 0, 0, 0, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.last.empty()) {
      leading();
    } else {
      following(c.last);
    }
    inGame()->setCardRuleType(c.rule);
    // With this switch on, a three and a five pass with result 0 although they have no reading:
    // the candidate list stays empty and the type stays 0.
    LMOneWordSetting::getInstance()->setCheckCard(c.noCheck);
    CardSet selection;
    selection.AddCardsByCode(c.selection.data(), static_cast<int>(c.selection.size()));
    selection.type = c.chosenType;
    selection.max = c.chosenMax;
    std::vector<std::unique_ptr<CardSet>> candidates;
    EXPECT_EQ(unit.checkGiveCard(selection, candidates), c.expected);
    if (c.candidatesLeft >= 0) {
      EXPECT_EQ(static_cast<int>(candidates.size()), c.candidatesLeft);
    }
    EXPECT_EQ(selection.type, c.typeAfter);
    EXPECT_EQ(selection.max, c.maxAfter);
  }
  // The setting is a singleton and would otherwise stay as the last case left it, which is with
  // the check off.
  LMOneWordSetting::getInstance()->setCheckCard(false);
}

TEST_F(GiveTest, TypeFilterDropsMiddleKeyCardsOfOneType) {
  // With 2 wild, a seven and four twos read as five straights (keys 5 to 9) and a bomb-like
  // reading: only the lowest and highest straight stay beside the other type.
  round()->m_nWildNumber = 2;
  leading();
  CardSet selection;
  const auto codes = Codes({S(7), S(2), S(2, 2), S(2, 3), S(2, 4)});
  selection.AddCardsByCode(codes.data(), 5);
  std::vector<std::unique_ptr<CardSet>> candidates;
  EXPECT_EQ(unit.checkGiveCard(selection, candidates), CBehaviorGive::E_GIVE_CARD_TYPE_TOO_MANY);
  std::vector<std::pair<int32_t, int32_t>> kept;
  for (const auto& c : candidates) kept.emplace_back(c->type, c->max);
  // The straights keyed 6, 7 and 8 are gone, and 5 and 9 remain as the two ends. The single
  // reading of type 8 has no middle to drop. More than one reading is left, hence the result for
  // too many.
  EXPECT_EQ(kept, (std::vector<std::pair<int32_t, int32_t>>{{2, 5}, {2, 9}, {8, 5}}));
  round()->m_nWildNumber = 0;
}

// ---------------------------------------------------------------- the play command

TEST_F(GiveTest, PlayCommandIsFortyBytesLittleEndian) {
  CardSet straight;
  const auto codes = Codes({S(3), S(4, 2), S(5), S(6, 3), S(7, 4)});
  straight.AddCardsByCode(codes.data(), 5);
  straight.type = 2;
  straight.max = 5;
  char cmd[CBehaviorGive::kGiveCmdSize];
  CBehaviorGive::formGiveCmd(straight, 0x01020304, 1200, cmd);
  // A card code is 13 times the suit minus 1, plus the number: the four of suit 2 is 13 + 4 = 17
  // or 0x11, the six of suit 3 is 26 + 6 = 32 or 0x20, the seven of suit 4 is 39 + 7 = 46 or 0x2e.
  // The codes start at byte 9 and have room for 20, so three padding bytes bring the times to
  // bytes 32 and 36.
  const std::string expected = std::string("\x05\x00\x00\x00", 4) +      // card count, padding
                               std::string("\x02\x00\x00\x00", 4) +      // card type 2, a straight
                               std::string("\x05", 1) +                  // key card (level of the seven)
                               std::string("\x03\x11\x05\x20\x2e", 5) +  // 3, 4 of suit 2, 5, 6 of suit 3, 7 of suit 4
                               std::string(15 + 3, '\0') +               // unused codes, padding
                               std::string("\x04\x03\x02\x01", 4) +      // give time
                               std::string("\xb0\x04\x00\x00", 4);       // operation time 1200
  EXPECT_EQ(std::string(cmd, sizeof cmd), expected);

  // A pass uses the same layout with 32 zero bytes before the two times. The buffer still holds
  // the straight, so this also shows that formGiveCmd overwrites old codes.
  CardSet pass;
  CBehaviorGive::formGiveCmd(pass, 7, 8, cmd);
  EXPECT_EQ(std::string(cmd, sizeof cmd), std::string(32, '\0') + std::string("\x07\x00\x00\x00\x08\x00\x00\x00", 8));
}

TEST_F(GiveTest, PressingPlaySendsAndAppliesTheOwnPlayBeforeTheNotice) {
  hand(0, {S(3), S(4, 2), S(5), S(6, 3), S(7, 4), S(13)});
  leading();
  // Starting the turn sets the time from which the play is measured, so it has to come before the
  // clock moves: 2500 ms later the command reports 2500.
  unit.onNextPlayerGive(100097, nullptr);
  clock().advance(2500);
  const auto straight = Codes({S(3), S(4, 2), S(5), S(6, 3), S(7, 4)});
  cards()->giveCards().AddCardsByCode(straight.data(), 5);
  unit.onPressGive(100259, nullptr);

  const auto sent = kit.sdk().commandsOfType(4);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(sent[0].cmd);
  const auto& give = sent[0].cmd->stBody.stGive;
  EXPECT_EQ(give.nCardNum, 5);
  EXPECT_EQ(give.iCardType, 2);
  EXPECT_EQ(give.bMaxCard, 5);
  EXPECT_EQ(give.iGiveTimeMs, 2500);
  EXPECT_EQ(give.iOpTime, 2500);
  // The cards leave the hand as soon as the command is sent: six less five leaves the king, and
  // the five are on show without waiting for a notice.
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 1);
  EXPECT_EQ(cards()->GetGivenCards(0)->GetCount(), 5);
  // The first event is the turn clock of kind 1 from the start of the turn, the second the result
  // 0 of the play. There is no 100095, because that event belongs to a notice.
  EXPECT_EQ(recorder.events, (Calls{"100164 1 0 0", "100093 0 0 0"}));

  // Nothing while leading with no cards; a pass while following.
  recorder.events.clear();
  cards()->giveCards().Clear();
  unit.onPressGive(100259, nullptr);
  EXPECT_EQ(kit.sdk().commandsOfType(4).size(), 1u);
  following({S(9)});
  unit.onPressGive(100259, nullptr);
  ASSERT_EQ(kit.sdk().commandsOfType(4).size(), 2u);
  EXPECT_EQ(kit.sdk().commandsOfType(4)[1].cmd->stBody.stGive.nCardNum, 0);
  // Result -1 is the empty press while leading, which sent no command; result 1 is the pass while
  // following, which did.
  EXPECT_EQ(recorder.events, (Calls{"100093 -1 0 0", "100093 1 0 0"}));
  EXPECT_EQ(cards()->GetGivenCards(0)->GetCount(), 0);
}

TEST_F(GiveTest, TheFourTipCountersOfTheTipSection) {
  struct Case {
    const char* name;
    std::vector<uint8_t> play;
    bool emptyBomb;
    bool inMatch;
    // How often this tip has been shown so far. It is kept in section 7 of the player's
    // configuration under key, and the tip stops once the count reaches the limit set below.
    int shownBefore;
    int key;
    uint32_t text;
    int result;
    bool shown;
  };
  // The first three kinds are refused with -5 under rule 1, and the tip explains why. The bomb is
  // different: it is played with result 0 and the tip merely goes with it. A current match
  // suppresses the tip in both cases but leaves the result as it is.
  const std::vector<Case> cases = {
      {"triple with a pair", {S(3), S(3, 2), S(3, 3), S(4), S(4, 2)}, false, false, 0, 70003, 354, -5, true},
      {"plane with pairs",
       {S(3), S(3, 2), S(3, 3), S(4), S(4, 2), S(4, 3), S(5), S(5, 2), S(6), S(6, 2)},
       false,
       false,
       0,
       70004,
       356,
       -5,
       true},
      {"four with two pairs",
       {S(4), S(4, 2), S(4, 3), S(4, 4), S(5), S(5, 2), S(5, 3), S(5, 4)},
       false,
       false,
       0,
       70002,
       355,
       -5,
       true},
      {"a bomb while the table has none", {S(9), S(9, 2), S(9, 3), S(9, 4)}, true, false, 0, 70006, 358, 0, true},
      {"a bomb in a match", {S(9), S(9, 2), S(9, 3), S(9, 4)}, true, true, 0, 70006, 358, 0, false},
      {"a forbidden kind in a match", {S(3), S(3, 2), S(3, 3), S(4), S(4, 2)}, false, true, 0, 70003, 354, -5, false},
      {"at the limit", {S(3), S(3, 2), S(3, 3), S(4), S(4, 2)}, false, false, 2, 70003, 354, -5, false},
  };
  // With a limit of 2, a count of 0 still allows the tip, while the row starting at 2 gets none.
  LMCommonInfoManager::getInstance()->m_nRVQGuideTipsTimes = 2;
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  TMatchInfo match;
  match.nMatchId = 77;
  match.nMatchType = 1;
  // The match is entered in the list so that id 77, made current for the rows inside a match,
  // belongs to a known match.
  matches->getAllMatchInfo().push_back(match);
  LMPlayerConfigManager* config = LMPlayerConfigManager::getInstance();
  inGame()->setCardRuleType(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.events.clear();
    config->setValue(7, c.key, c.shownBefore);
    store()->getOuterGameData()->m_mapStringInfo[c.text] = "text" + std::to_string(c.text);
    inGame()->m_bHasEmptyBomb = c.emptyBomb;
    matches->setCurMatchId(c.inMatch ? 77 : 0);
    hand(0, c.play);
    leading();
    cards()->giveCards().Clear();
    cards()->giveCards().AddCardsByCode(c.play.data(), static_cast<int>(c.play.size()));
    unit.onPressGive(100259, nullptr);
    Calls expected;
    if (c.shown) {
      // The order counts: the tip with its text, then the event for configuration section 7, and
      // the result last.
      expected = {"100479 0 0 0 text" + std::to_string(c.text), "100176 7 0 0"};
    }
    expected.push_back("100093 " + std::to_string(c.result) + " 0 0");
    EXPECT_EQ(recorder.events, expected);
    // The counter goes up by one exactly when the tip is shown. The default of -1 would reveal a
    // key that is missing.
    EXPECT_EQ(config->getValue(7, c.key, -1), c.shownBefore + (c.shown ? 1 : 0));
  }
  // Another kind refused while leading under the rule (several straights with wild twos): a
  // tip without text, nothing counted.
  recorder.events.clear();
  matches->setCurMatchId(0);
  round()->m_nWildNumber = 2;
  leading();
  const auto wildStraights = Codes({S(7), S(2), S(2, 2), S(2, 3), S(2, 4)});
  cards()->giveCards().AddCardsByCode(wildStraights.data(), 5);
  unit.onPressGive(100259, nullptr);
  EXPECT_EQ(recorder.events, (Calls{"100479 0 0 0", "100093 -4 0 0"}));
  // The refused selection is emptied, so the player starts choosing again from nothing.
  EXPECT_EQ(cards()->giveCards().GetCount(), 0);
  // Takes out the match pushed above. This relies on it still being the last entry of the list.
  matches->getAllMatchInfo().pop_back();
  LMCommonInfoManager::getInstance()->m_nRVQGuideTipsTimes = 0;
  inGame()->m_bHasEmptyBomb = false;
}

// ---------------------------------------------------------------- play notices

TEST_F(GiveTest, NoticesOfOtherSeats) {
  hand(1, {S(9), S(9, 2), S(11)});
  *cards()->GetHandCount(1) = 17;
  cards()->hintSets().emplace_back();
  auto notice = GiveNotice(1, 2, {S(9), S(9, 2)}, 3, 7);
  unit.onNotifyGive(4, &notice);
  EXPECT_EQ(round()->m_nCurSOSection, 7);
  EXPECT_EQ(cards()->GetHistory(1)->size(), 1u);
  // The remaining count comes down by the cards in the notice, 17 - 2 = 15, independently of the
  // three cards placed in the seat's hand.
  EXPECT_EQ(*cards()->GetHandCount(1), 15);
  EXPECT_EQ(cards()->GetHandCards(1)->GetCount(), 3);  // a closed hand is not known
  EXPECT_EQ(cards()->lastGive().GetCount(), 2);
  EXPECT_EQ(round()->m_cLastGiveViewChair, 1);
  EXPECT_EQ(round()->m_cOnTurnViewChair, 2);

  // A pass keeps the play to beat; an open hand loses the played cards; nv 0 takes the time
  // and starts a new automatic search.
  CCardsIntelligenceAuto* ai = round()->GetCCardsIntelligenceAuto();
  // The automatic player's memory gets one five, so that its being emptied can be seen when the
  // turn comes to the local seat.
  const auto five = Codes({S(5)});
  CardSet remembered;
  remembered.AddCardsByCode(five.data(), 1);
  ai->m_memory.initFromSet(remembered);
  // Marks the seat's hand as open. That makes the unit take the two queens out of it further down,
  // whereas the closed hand of seat 1 kept its three cards.
  store()->GetPlayerDataByViewChair(2)->m_bShare = true;
  hand(2, {S(12), S(12, 2), S(1)});
  auto pass = GiveNotice(2, 0, {}, 0, 0, 0, 41000);
  unit.onNotifyGive(4, &pass);
  // The pass changes who had the last turn but not what has to be beaten: the pair of nines from
  // seat 1 still stands.
  EXPECT_EQ(cards()->lastGive().GetCount(), 2);
  EXPECT_EQ(round()->m_cLastGiveViewChair, 1);
  EXPECT_EQ(round()->m_cLastTurnViewChair, 2);
  EXPECT_EQ(inGame()->m_iTotalTimeOutLeft, 41000);
  EXPECT_EQ(ai->m_memory.count(), 0);
  auto open = GiveNotice(2, 0, {S(12), S(12, 2)}, 3, 10);
  unit.onNotifyGive(4, &open);
  EXPECT_EQ(cards()->GetHandCards(2)->GetCount(), 1);
  // The numbers are the giving seat, the next seat and the card type; a pass has type 0.
  EXPECT_EQ(recorder.events, (Calls{"100095 1 2 3", "100095 2 0 0", "100095 2 0 3"}));
  // Commands of type 20 ask the server for synchronisation. Notices of other seats do not lead to
  // one.
  EXPECT_TRUE(kit.sdk().commandsOfType(20).empty());
}

TEST_F(GiveTest, OwnNoticeSynchronisesWhenItDiffers) {
  struct Case {
    const char* name;
    std::vector<uint8_t> sent;
    std::vector<uint8_t> notified;
    int eno;
    size_t syncs;
    bool notice;
    int handAfter;
  };
  // The hand starts with three cards, and playing one leaves two. Another card than the one sent
  // asks for synchronisation but leaves the hand alone while eno is 0. With eno 3 the notice is
  // not passed on. With eno 5 the hand is put right from the notice, yet synchronisation is still
  // asked for.
  const std::vector<Case> cases = {
      {"equal", {S(5)}, {S(5)}, 0, 0, true, 2},
      {"different", {S(5)}, {S(6)}, 0, 1, true, 2},
      {"refused outright", {S(5)}, {S(5)}, 3, 1, false, 2},
      {"repaired from the notice", {S(5)}, {S(6)}, 5, 1, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit.sdk().commands.clear();
    recorder.events.clear();
    hand(0, {S(5), S(6), S(8)});
    leading();
    cards()->giveCards().Clear();
    cards()->giveCards().AddCardsByCode(c.sent.data(), static_cast<int>(c.sent.size()));
    // Applies the own play locally without a command, as happens when a play is sent, so that the
    // notice has something to be compared with.
    unit.updateSelfGive(0);
    auto notice = GiveNotice(0, 1, c.notified, 1, static_cast<int8_t>(c.notified[0]), c.eno);
    unit.onNotifyGive(4, &notice);
    EXPECT_EQ(kit.sdk().commandsOfType(20).size(), c.syncs);
    EXPECT_EQ(recorder.events.size(), c.notice ? 1u : 0u);
    EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), c.handAfter);
    // Two cards are left either way, so the count alone cannot show the repair: the five sent goes
    // back, and the six that the server took comes out.
    if (c.eno == 5) {
      // The refused five is back, the six the server took is gone.
      EXPECT_TRUE(cards()->GetHandCards(0)->HasNumber(5));
      EXPECT_FALSE(cards()->GetHandCards(0)->HasNumber(6));
      EXPECT_EQ(cards()->GetGivenCards(0)->GetCard(0)->getNumber(), 6);
    }
  }
}

// The local player plays the last card; the server's notice then names him as next (as a last
// notice may). Whatever prompts a play afterwards, nothing goes out and no result is reported.
TEST_F(GiveTest, AfterTheLastCardNothingIsSentWhateverPromptsAPlay) {
  LMFramework::LMEventParamBase clockRanOut;
  clockRanOut.nParam1 = 1;
  struct Prompt {
    const char* name;
    std::function<void()> prompt;
  };
  // Six ways in which the unit may be asked to play. The fifth time-out is included because
  // reaching the limit starts trusteeship, which would play by itself.
  const Prompt kPrompts[] = {
      {"the turn with the trust bit",
       [&] {
         store()->GetSelfPlayer()->m_cTrust = 1;
         unit.onNextPlayerGive(100097, nullptr);
       }},
      {"the clock", [&] { unit.onClockTimeOut(100102, &clockRanOut); }},
      {"the clock at the trusteeship limit",
       [&] {
         round()->m_nTimerOutNumber = 5;
         unit.onClockTimeOut(100102, &clockRanOut);
       }},
      {"a hint", [&] { unit.onHint(100099, nullptr); }},
      {"the trust button", [&] { unit.onPressTrust(100249, nullptr); }},
      {"the play button", [&] { unit.onPressGive(100259, nullptr); }},
  };
  for (const Prompt& p : kPrompts) {
    SCOPED_TRACE(p.name);
    kit.sdk().commands.clear();
    hand(0, {S(9)});
    leading();
    round()->m_nCurSOSection = 7;
    cards()->giveCards().Clear();
    // The temporary vector lives until the end of this statement, so its pointer is good for the
    // call but must not be kept.
    cards()->giveCards().AddCardsByCode(Codes({S(9)}).data(), 1);
    unit.onPressGive(100259, nullptr);
    ASSERT_EQ(kit.sdk().commandsOfType(4).size(), 1u);
    // The notice names seat 0 both as giver and as next, so the unit believes it is on turn while
    // its hand is empty. The two assertions below make sure that this state is reached before the
    // prompt.
    auto last = GiveNotice(0, 0, {S(9)}, 1, 7);
    unit.onNotifyGive(4, &last);
    ASSERT_EQ(cards()->GetHandCards(0)->GetCount(), 0);
    ASSERT_EQ(round()->m_cOnTurnViewChair, 0);
    // Drops the events of the last play itself, so that whatever is heard from here on comes from
    // the prompt.
    recorder.events.clear();

    p.prompt();
    EXPECT_EQ(kit.sdk().commandsOfType(4).size(), 1u);
    EXPECT_TRUE(recorder.events.empty()) << ::testing::PrintToString(recorder.events);
    // The last play stays on show.
    EXPECT_EQ(cards()->GetGivenCards(0)->GetCount(), 1);
    // Undoes the trust bit and the time-out count, which two of the prompts set and which would
    // change the following ones.
    store()->GetSelfPlayer()->m_cTrust = 0;
    round()->m_nTimerOutNumber = 0;
  }
}

TEST_F(GiveTest, ARepairedHandFollowsTheSortSetting) {
  GiveSortSetting setting;
  novatest::ScopedUnitComponent component;
  // The component is registered under the text of its class name, so the text has to match exactly
  // for the setting to be found.
  component.add("class NLogic::CBehaviorSetting", &setting);
  for (bool byLevel : {true, false}) {
    SCOPED_TRACE(byLevel);
    setting.byLevel = byLevel;
    hand(0, {S(9), S(5), S(13), S(5, 2), S(8)});
    leading();
    const auto sent = Codes({S(13)});
    cards()->giveCards().Clear();
    cards()->giveCards().AddCardsByCode(sent.data(), 1);
    unit.updateSelfGive(0);
    // The server took the eight instead: the king is back, in the hand's order.
    auto notice = GiveNotice(0, 1, {S(8)}, 1, 6, 5);
    unit.onNotifyGive(4, &notice);
    std::vector<int> numbers;
    for (int i = 0; i < cards()->GetHandCards(0)->GetCount(); ++i) {
      numbers.push_back(cards()->GetHandCards(0)->GetCard(static_cast<int16_t>(i))->getNumber());
    }
    // After the repair the hand is nine, king and two fives. By level it runs downwards, 13, 9, 5,
    // 5; otherwise the pair comes first and the single cards follow downwards, 5, 5, 13, 9.
    EXPECT_EQ(numbers, byLevel ? (std::vector<int>{13, 9, 5, 5}) : (std::vector<int>{5, 5, 13, 9}));
  }
}

TEST_F(GiveTest, BadNoticesChangeNothing) {
  struct Case {
    const char* name;
    int giveChair, nextChair;
    std::vector<uint8_t> codes;
    int16_t count;
  };
  // Each row breaks one limit: a count above the 20 codes of a play or below zero, a seat that
  // does not exist, and codes outside 1 to 54, where 53 and 54 are the jokers.
  const std::vector<Case> cases = {
      {"count 21", 1, 2, {S(3)}, 21},    {"count -1", 1, 2, {S(3)}, -1}, {"chair 7", 7, 2, {S(3)}, 1},
      {"next chair 7", 1, 7, {S(3)}, 1}, {"code 0", 1, 2, {0}, 1},       {"code 60", 1, 2, {60}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good notice moves the section to 7, so a section still at 5 shows that the checks come
    // before the first change.
    round()->m_nCurSOSection = 5;
    auto notice = GiveNotice(c.giveChair, c.nextChair, c.codes, 1, 1);
    // The count is patched after building, because GiveNotice derives it from the codes. Copying
    // out and back avoids reading the body through a pointer of another type.
    GameSvr::TableMsgGive give;
    std::memcpy(static_cast<void*>(&give), notice.body, sizeof give);
    give.nCardNum = c.count;
    std::memcpy(notice.body, static_cast<const void*>(&give), sizeof give);
    unit.onNotifyGive(4, &notice);
    EXPECT_EQ(round()->m_nCurSOSection, 5);
    EXPECT_EQ(cards()->lastGive().GetCount(), 0);
    EXPECT_TRUE(recorder.events.empty());
  }
}

// ---------------------------------------------------------------- turns

TEST_F(GiveTest, TurnClockKinds) {
  struct Case {
    const char* name;
    std::vector<uint8_t> last;
    std::vector<uint8_t> hand;
    int kind;
    bool automaticPass;
  };
  // Kind 1 means that something beats the play, 2 that nothing does, 3 that the hand has fewer
  // cards than the play, and 4 that the rocket lies on the table. A pass goes out by itself
  // against the rocket or with one card left; two cards against a triple are also too few, but the
  // player still passes himself.
  const std::vector<Case> cases = {
      {"can beat", {S(3)}, {S(9), S(10)}, 1, false},
      {"cannot beat", {S(13)}, {S(9), S(10)}, 2, false},
      {"one card against a pair", {S(13), S(13, 2)}, {S(9)}, 3, true},
      {"two cards against a triple", {S(13), S(13, 2), S(13, 3)}, {S(9), S(10)}, 3, false},
      {"the rocket", {53, 54}, {S(9), S(9, 2), S(9, 3), S(9, 4)}, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit.sdk().commands.clear();
    recorder.events.clear();
    hand(0, c.hand);
    following(c.last);
    unit.onNextPlayerGive(100097, nullptr);
    Calls expected;
    // The tip comes with the kinds that leave nothing to play, before the clock starts; an
    // automatic pass is reported after both.
    if (c.kind != 1) expected.push_back("100096 2 0 0");
    expected.push_back("100164 " + std::to_string(c.kind) + " 0 0");
    if (c.automaticPass) expected.push_back("100093 1 0 0");
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(kit.sdk().commandsOfType(4).size(), c.automaticPass ? 1u : 0u);
  }
  // Another seat's turn: nothing.
  recorder.events.clear();
  round()->m_cOnTurnViewChair = 1;
  unit.onNextPlayerGive(100097, nullptr);
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GiveTest, TheTrustBitPlaysTheTurn) {
  hand(0, {S(9), S(9, 2), S(11)});
  following({S(3)});
  store()->GetSelfPlayer()->m_cTrust = 1;
  unit.onNextPlayerGive(100097, nullptr);
  const auto sent = kit.sdk().commandsOfType(4);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].cmd->stBody.stGive.nCardNum, 1);
  // The time reported is the configured one, not the time that passed on the clock, which does not
  // move in this test.
  EXPECT_EQ(sent[0].cmd->stBody.stGive.iGiveTimeMs, store()->getCompetitiveData()->m_nTimeoutTrustGiveTime);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 2);
}

TEST_F(GiveTest, HintsCycleAndAHintWithNothingToBeatPasses) {
  hand(0, {S(5), S(9), S(12)});
  following({S(4)});
  unit.onNextPlayerGive(100097, nullptr);
  std::vector<int> offered;
  // Against a four the five, nine and queen are three possible plays, so the fourth hint comes
  // back to the first. The comparisons do not fix which card is offered first.
  for (int i = 0; i < 4; ++i) {
    unit.onHint(100099, nullptr);
    offered.push_back(cards()->hintSet().GetCard(0)->getNumber());
  }
  EXPECT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered[3], offered[0]);
  EXPECT_NE(offered[0], offered[1]);
  EXPECT_NE(offered[1], offered[2]);

  recorder.events.clear();
  following({53, 54});
  // The count is set to 1 so that its return to 0 can be seen: using the hint shows that the
  // player is there, even when it ends in a pass.
  round()->m_nTimerOutNumber = 1;
  // Without this the hints found against the four could still be offered against the rocket.
  cards()->hintSets().clear();
  unit.onHint(100099, nullptr);
  EXPECT_EQ(recorder.events, (Calls{"100093 1 0 0"}));
  EXPECT_EQ(kit.sdk().commandsOfType(4).size(), 1u);
  EXPECT_EQ(round()->m_nTimerOutNumber, 0);
}

TEST_F(GiveTest, TheSameAiChoiceTwiceComesBackEmpty) {
  // The AI works from the previous choice: an empty one gives nothing.
  hand(0, {S(5), S(5, 2), S(5, 3), S(9), S(9, 2), S(12)});
  following({S(4), S(4, 2), S(4, 3), S(3), S(3, 2)});
  unit.onAIChooseCards(100090, nullptr);
  EXPECT_EQ(cards()->aiChosen().GetCount(), 0);
  const auto one = Codes({S(5)});
  cards()->aiChosen().AddCardsByCode(one.data(), 1);
  unit.onAIChooseCards(100090, nullptr);
  const int first = cards()->aiChosen().GetCount();
  // A copy is needed, because the next call empties the choice in place.
  CardSet chosen(cards()->aiChosen());
  unit.onAIChooseCards(100090, nullptr);
  // From one five the AI builds the triple with a pair that beats the play; asked again it
  // finds the same and the choice empties.
  EXPECT_EQ(first, 5);
  EXPECT_TRUE(chosen.HasNumber(5) && chosen.HasNumber(9));
  EXPECT_EQ(cards()->aiChosen().GetCount(), 0);
  // The event is posted after each of the three calls, also when the choice is empty, so a
  // listener has to look at the cards and not take the event as success.
  EXPECT_EQ(recorder.events, (Calls{"100091", "100091", "100091"}));

  // Nothing beats the rocket: the choice fails.
  following({53, 54});
  cards()->hintSets().clear();
  // The choice gets a five again, since an empty one gives nothing anyway; the empty result below
  // is then due to the rocket.
  cards()->aiChosen().AddCardsByCode(one.data(), 1);
  unit.onAIChooseCards(100090, nullptr);
  EXPECT_EQ(cards()->aiChosen().GetCount(), 0);
}

TEST_F(GiveTest, TrusteeshipPlaysAOnePlayHandWhole) {
  // The nines with the pair of fours beat the threes with the pair of fives, because the triple
  // decides: level 7 against 1. The whole hand is one play, so it goes out at once.
  hand(0, {S(9), S(9, 2), S(9, 3), S(4), S(4, 2)});
  following({S(3), S(3, 2), S(3, 3), S(5), S(5, 2)});
  // Section 7 is the play section. Trusteeship starts only there, as the last part of this test
  // shows with section 5.
  round()->m_nCurSOSection = 7;
  unit.onPressTrust(100249, nullptr);
  EXPECT_EQ(unit.getTrustMode(), CBehaviorGive::kTrustAsked);
  const auto sent = kit.sdk().commandsOfType(4);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].cmd->stBody.stGive.nCardNum, 5);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 0);
  unit.onPressDontTrust(100250, nullptr);
  EXPECT_EQ(unit.getTrustMode(), CBehaviorGive::kTrustNone);

  // Leading with a hand of several plays: the lead suggestion goes, with the asked-for time.
  kit.sdk().commands.clear();
  hand(0, {S(4), S(9), S(9, 2), S(12)});
  leading();
  unit.onPressTrust(100249, nullptr);
  const auto lead = kit.sdk().commandsOfType(4);
  ASSERT_EQ(lead.size(), 1u);
  EXPECT_GT(lead[0].cmd->stBody.stGive.nCardNum, 0);
  EXPECT_EQ(lead[0].cmd->stBody.stGive.iGiveTimeMs, store()->getCompetitiveData()->m_nTimeoutTrustGiveTime);
  // Which cards are led is left to the suggestion; the test fixes only that the hand shrinks by
  // the number of cards sent.
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 4 - lead[0].cmd->stBody.stGive.nCardNum);
  unit.onPressDontTrust(100250, nullptr);

  // Not in the play section: trusteeship waits.
  hand(0, {S(9)});
  round()->m_nCurSOSection = 5;
  unit.onPressTrust(100249, nullptr);
  EXPECT_EQ(unit.getTrustMode(), CBehaviorGive::kTrustNone);
}

TEST_F(GiveTest, ClockTimeOuts) {
  auto* scene = store()->getOuterGameData()->getSceneDataBySceneID(inGame()->getSceneID());
  ASSERT_NE(scene, nullptr);
  // Sets the limit for this scene: the first time-out still plays with a tip, and the second one
  // switches trusteeship on.
  scene->nTimeoutTrust = 2;
  LMFramework::LMEventParamBase kind1;
  kind1.nParam1 = 1;
  hand(0, {S(5), S(9), S(12)});
  leading();
  unit.onNextPlayerGive(100097, nullptr);
  recorder.events.clear();
  unit.onClockTimeOut(100102, &kind1);
  // The tip carries the time-outs so far and the limit, 1 of 2. The unit then plays a card, as a
  // player who leads cannot pass.
  EXPECT_EQ(recorder.events, (Calls{"100096 3 1 2", "100093 0 0 0"}));
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 2);

  // The second time-out reaches the limit: trusteeship plays instead of the tip.
  recorder.events.clear();
  following({S(3)});
  unit.onClockTimeOut(100102, &kind1);
  EXPECT_EQ(unit.getTrustMode(), CBehaviorGive::kTrustTimeOut);
  EXPECT_EQ(recorder.events, (Calls{"100093 0 0 0"}));
  // Trusteeship that starts from time-outs reports m_nHandClickTrustGiveTime, while the trust
  // button and the trust bit report m_nTimeoutTrustGiveTime.
  EXPECT_EQ(kit.sdk().commandsOfType(4).back().cmd->stBody.stGive.iGiveTimeMs,
            store()->getCompetitiveData()->m_nHandClickTrustGiveTime);

  // The short clock counts nothing and shows no tip; other kinds and other turns do nothing.
  recorder.events.clear();
  round()->m_nTimerOutNumber = 0;
  // Marks the clock as the short one. Such a time-out still passes for the player but is not held
  // against him, so the count stays 0.
  round()->m_bIsSpecialClock = true;
  following({S(13)});
  unit.onClockTimeOut(100102, &kind1);
  EXPECT_EQ(recorder.events, (Calls{"100093 1 0 0"}));
  EXPECT_EQ(round()->m_nTimerOutNumber, 0);
  round()->m_bIsSpecialClock = false;
  recorder.events.clear();
  LMFramework::LMEventParamBase kind2;
  kind2.nParam1 = 2;
  // The turn is still the local player's here, so the kind alone stops this call; the next one has
  // the right kind but another seat on turn.
  unit.onClockTimeOut(100102, &kind2);
  round()->m_cOnTurnViewChair = 1;
  unit.onClockTimeOut(100102, &kind1);
  EXPECT_TRUE(recorder.events.empty());

  // An unknown scene: the limit is 2.
  round()->m_cOnTurnViewChair = 0;
  inGame()->setSceneID(99999);
  // Starting from 1, this time-out makes 2 and so reaches the limit used when the scene is not
  // found.
  round()->m_nTimerOutNumber = 1;
  unit.onClockTimeOut(100102, &kind1);
  EXPECT_EQ(unit.getTrustMode(), CBehaviorGive::kTrustTimeOut);
}

TEST_F(GiveTest, CanOnlyPassAndItsFallbacks) {
  auto* common = LMCommonInfoManager::getInstance();
  // Both times live in a singleton, so they are kept here and put back after the last case.
  const int joker = common->m_nLessJokerTime;
  const int normal = common->m_nLessNormalTime;
  struct Case {
    std::vector<uint8_t> last;
    int jokerTime, normalTime;
    bool onlyPass;
    int32_t seconds;
  };
  // A player who leads or can beat the play has 25 seconds. Against the rocket the joker time
  // counts, 4, or 3 when it is set to 0. Against a king, which nine and ten cannot beat, the
  // normal time counts, 6, or 5 when it is -1.
  const std::vector<Case> cases = {
      {{}, 4, 6, false, 25},     {{S(3)}, 4, 6, false, 25}, {{53, 54}, 4, 6, true, 4},
      {{53, 54}, 0, 6, true, 3}, {{S(13)}, 4, 6, true, 6},  {{S(13)}, 4, -1, true, 5},
  };
  hand(0, {S(9), S(10)});
  for (const Case& c : cases) {
    common->m_nLessJokerTime = c.jokerTime;
    common->m_nLessNormalTime = c.normalTime;
    if (c.last.empty()) {
      leading();
    } else {
      following(c.last);
    }
    int32_t seconds = 0;
    EXPECT_EQ(unit.canOnlyPass(&seconds), c.onlyPass);
    EXPECT_EQ(seconds, c.seconds);
  }
  common->m_nLessJokerTime = joker;
  common->m_nLessNormalTime = normal;
}

TEST_F(GiveTest, FirstPlayAndReplayRebaseTheTurnStart) {
  LMEventParamGameMessage first;
  // Byte 1 of this message is the seat that plays first; 0 is the local player, so his turn starts
  // to be measured now.
  first.body[1] = 0;
  unit.onFirstGive(46, &first);
  EXPECT_EQ(round()->m_nCurSOSection, 7);
  EXPECT_EQ(unit.getGiveStartTime(), static_cast<int64_t>(clock().MonotonicMs()));
  EXPECT_EQ(recorder.events, (Calls{"100067"}));

  LMEventParamGameMessage replay;
  replay.body[2] = 0;
  const int32_t elapsed = 12;
  // The replay message holds the seat on turn in byte 2 and, at byte 224, the seconds already
  // gone. They are copied in with memcpy, which needs no alignment.
  std::memcpy(replay.body + 224, &elapsed, sizeof elapsed);
  clock().advance(30000);
  unit.onNotifyReplay(18, &replay);
  // The start is moved back from the present by the time already used, 12 seconds or 12000 ms. The
  // 30000 ms since the first play no longer matter.
  EXPECT_EQ(unit.getGiveStartTime(), static_cast<int64_t>(clock().MonotonicMs()) - 12000);
  // Another seat on turn: unchanged.
  replay.body[2] = 1;
  clock().advance(1000);
  unit.onNotifyReplay(18, &replay);
  // With seat 1 on turn the start stays where it was; it is now 12000 + 1000 = 13000 ms ago
  // because the clock moved on by a second.
  EXPECT_EQ(unit.getGiveStartTime(), static_cast<int64_t>(clock().MonotonicMs()) - 13000);
}

}  // namespace

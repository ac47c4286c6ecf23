// Dealing, bottom cards and hand re-synchronisation: the units' handlers fed decoded bodies,
// with the kit's recording SDK below the facade, a recorder of window events sent by name and a
// setting unit stand-in in the lobby manager for the card order.
#include "GameLogic/Logic/BehaviorDeal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/BehaviorBeneath.h"
#include "GameLogic/Logic/BehaviorRound.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GiveTestSupport.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"

namespace {

using givetest::Calls;
using givetest::GlobalSends;
using givetest::TableFixture;

constexpr const char* kSettingUnit = "class NLogic::CBehaviorSetting";

// Two bases because it plays two parts: CBehavior lets the unit component hold it, and
// IHandOrderSetting is what the card order is asked through.
class SortSetting : public LMFramework::CBehavior, public NLogic::IHandOrderSetting {
public:
  bool isSortByLevel() const override { return s_byLevel; }
  void setSortByLevel(bool bByLevel) override { s_byLevel = bByLevel; }
  // Static, so a value set by one test would carry over to the next; the fixture's constructor
  // puts it back to false.
  static bool s_byLevel;
};
bool SortSetting::s_byLevel = false;

// Card numbers in the order of the set, which makes sorting visible in a plain vector. The suit is
// lost: codes 3 and 16 both give 3, since a suit spans 13 codes, while the jokers 53 and 54 give
// 14 and 15.
std::vector<int> Numbers(const CardSet& set) {
  std::vector<int> out;
  for (int i = 0; i < set.GetCount(); ++i) out.push_back(set.GetCard(static_cast<int16_t>(i))->getNumber());
  return out;
}

// Layout: a two-byte count, then one byte per card code from offset 2. The count is passed apart
// from the codes, so a test can announce 21 cards and supply 17.
LMEventParamGameMessage DealBody(int16_t count, const std::vector<uint8_t>& codes) {
  LMEventParamGameMessage msg;
  std::memcpy(msg.body, &count, sizeof count);
  // The data pointer of an empty vector may be null, which memcpy must not be given even for zero
  // bytes.
  if (!codes.empty()) std::memcpy(msg.body + 2, codes.data(), codes.size());
  return msg;
}

// Layout: lord chair at 0, card count at 1, codes from 2, multiple at 7, a four-byte text length
// at 8 and the text from 12. There is room for five codes; a sixth would be overwritten by the
// multiple. The length is separate from the text so that the two can disagree.
LMEventParamGameMessage BeneathBody(uint8_t lord, int8_t count, const std::vector<uint8_t>& codes, int8_t multi,
                                    int32_t textLength, const std::string& text) {
  LMEventParamGameMessage msg;
  msg.body[0] = lord;
  msg.body[1] = static_cast<uint8_t>(count);
  if (!codes.empty()) std::memcpy(msg.body + 2, codes.data(), codes.size());
  msg.body[7] = static_cast<uint8_t>(multi);
  std::memcpy(msg.body + 8, &textLength, sizeof textLength);
  if (!text.empty()) std::memcpy(msg.body + 12, text.data(), text.size());
  return msg;
}

// The count takes four bytes here, not two as in a deal, so the codes start at offset 4.
LMEventParamGameMessage SyncBody(int32_t count, const std::vector<uint8_t>& codes) {
  LMEventParamGameMessage msg;
  std::memcpy(msg.body, &count, sizeof count);
  if (!codes.empty()) std::memcpy(msg.body + 4, codes.data(), codes.size());
  return msg;
}

// Seventeen cards in dealing order: 3 to K of suit 1, then ace, two and the jokers.
const std::vector<uint8_t> kSeventeen = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 14, 27, 53, 54};

// Holds the units under test with two separate logs: recorder.events for the events chosen in the
// constructor, and globalCalls for what the bottom card unit sends through its replaced sender.
// Only deal and beneath are entered; roundUnit is driven by calling onEvent directly.
class DealTest : public TableFixture {
protected:
  DealTest() {
    SortSetting::s_byLevel = false;
    deal.onEnter();
    // From here on the unit's window events end up in globalCalls, as "lm_mainUI 1/100068" for
    // instance, and the tests compare them there and not in recorder.events.
    beneath.setLocalEventSender(&sends);
    beneath.onEnter();
    recorder.record({100064, 100094});
  }
  ~DealTest() override {
    deal.onExit();
    beneath.onExit();
  }
  // A current manager holding the setting unit, so that the card order can be looked up.
  void withSettingUnit() {
    // On a second call the new component would be built before the old one is destroyed, because
    // the assignment follows make_unique. A loop that needs a fresh component for a case therefore
    // resets logic first.
    logic = std::make_unique<novatest::ScopedUnitComponent>();
    logic->add(kSettingUnit, &setting);
  }

  // Declared before logic, which is given its address: members are destroyed in reverse order, so
  // the component goes first.
  SortSetting setting;
  std::unique_ptr<novatest::ScopedUnitComponent> logic;
  NLogic::CBehaviorDeal deal;
  NLogic::CBehaviorBeneath beneath;
  NLogic::CBehaviorRound roundUnit;
  // Must stay above sends, whose initialiser takes its address.
  Calls globalCalls;
  GlobalSends sends{&globalCalls};
};

// By type is the fallback when no setting unit can be found. The last step changes the flag after
// the unit was added, so the answer has to follow the current value and not one kept from an
// earlier call.
TEST_F(DealTest, TheSettingUnitDecidesTheCardOrder) {
  EXPECT_FALSE(NLogic::isCardSortByLevel());
  withSettingUnit();
  EXPECT_FALSE(NLogic::isCardSortByLevel());
  SortSetting::s_byLevel = true;
  EXPECT_TRUE(NLogic::isCardSortByLevel());
}

TEST_F(DealTest, DealTakesSeventeenCardsInTheSceneOrder) {
  struct Case {
    const char* name;
    int mode;
    bool settingUnit, byLevel;
    // Only the start of the sorted hand is compared. Codes 1, 14 and 27 are three aces, so by type
    // the hand opens with 1, 1, 1; by level it opens with both jokers, the two and an ace: 15, 14,
    // 2, 1.
    std::vector<int> firstNumbers;
  };
  const std::vector<Case> cases = {
      {"by type without the setting unit", 0, false, false, {1, 1, 1}},
      {"by type per the setting", 0, true, false, {1, 1, 1}},
      {"by level per the setting", 0, true, true, {15, 14, 2, 1}},
      {"mode 26 keeps the dealt order", 26, true, true, {3, 4, 5}},
      {"mode 27", 27, false, false, {3, 4, 5}},
      {"mode 29", 29, false, false, {3, 4, 5}},
      {"mode 30", 30, false, false, {3, 4, 5}},
      {"mode 31", 31, false, false, {3, 4, 5}},
  };
  // A play mode is reached through a scene, so the special modes need scene entries before
  // setSceneID can select them. Mode 26 becomes scene 2026; mode 0 uses a scene of the table kit.
  auto& scenes = store()->getOuterGameData()->m_vecSceneData;
  for (int mode : {26, 27, 29, 30, 31}) {
    LMOneSceneData scene;
    scene.unSceneID = static_cast<uint32_t>(2000 + mode);
    scene.nPlayMode = mode;
    scenes.push_back(scene);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lives through the whole loop, so the setting unit of the previous case has to go
    // before a case that expects none.
    logic.reset();
    if (c.settingUnit) withSettingUnit();
    SortSetting::s_byLevel = c.byLevel;
    inGame()->setSceneID(c.mode == 0 ? tablekit::ThreeSeats::SceneOf(0) : 2000 + c.mode);
    recorder.events.clear();
    // Leftovers of a previous game: a card in another seat's hand and a raised share flag. Without
    // them the checks for an empty hand and a lowered flag would pass even if the deal cleared
    // nothing.
    hand(1, {9});
    store()->GetPlayerDataByViewChair(2)->m_bShare = true;
    // The previous game's bidding: its last bidder and that seat's call.
    round()->SetLastTurnChair(2);
    store()->GetPlayerDataByViewChair(1)->m_cOrderType = 1;
    auto msg = DealBody(17, kSeventeen);
    deal.onDealCardRsp(1, &msg);
    EXPECT_EQ(round()->m_nCurSOSection, 3);
    EXPECT_EQ(round()->GetLastTurnChair(), -1) << "nobody has bid in the new deal";
    const std::vector<int> numbers = Numbers(*cards()->GetHandCards(0));
    ASSERT_EQ(numbers.size(), 17u);
    // The mode 26 case has the setting at by level and still expects 3, 4, 5, which shows that the
    // mode wins over the setting.
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + static_cast<long>(c.firstNumbers.size())),
              c.firstNumbers);
    EXPECT_EQ(cards()->GetHandCards(1)->GetCount(), 0);  // the table was cleared
    for (int8_t chair = 0; chair < 3; ++chair) {
      EXPECT_EQ(*cards()->GetHandCount(chair), 17);
      EXPECT_EQ(store()->GetPlayerDataByViewChair(chair)->m_nPlayerState, 4);
      EXPECT_FALSE(store()->GetPlayerDataByViewChair(chair)->m_bShare);
      EXPECT_EQ(store()->GetPlayerDataByViewChair(chair)->m_cOrderType, 0);
    }
    EXPECT_EQ(recorder.events, (Calls{"100064"}));
  }
  EXPECT_TRUE(kit.sdk().commandsOfType(9).empty());
}

TEST_F(DealTest, OpenHandStartAndTheEndOfTheDealingSection) {
  // A nonzero share type on the local player makes the deal send a command of type 9 carrying that
  // value. The previous test leaves the type alone and expects no such command.
  store()->GetSelfPlayer()->m_cShareType = 5;
  auto msg = DealBody(17, kSeventeen);
  deal.onDealCardRsp(1, &msg);
  const auto shares = kit.sdk().commandsOfType(9);
  ASSERT_EQ(shares.size(), 1u);
  ASSERT_TRUE(shares[0].cmd);
  EXPECT_EQ(shares[0].cmd->stBody.stShare.chShareType, 5);
  store()->GetSelfPlayer()->m_cShareType = 0;

  deal.onDealAnimEnd(100276, nullptr);
  const auto ends = kit.sdk().commandsOfType(1002);
  ASSERT_EQ(ends.size(), 1u);
  ASSERT_TRUE(ends[0].cmd);
  // The section reported as ended is 3, the same number the deal stores in m_nCurSOSection.
  EXPECT_EQ(ends[0].cmd->stBody.stSectionEnd.nSectionID, 3);

  // A deal without a body still readies the seats, tells the table and asks for the open
  // hand.
  recorder.events.clear();
  // The first deal already left the seats at 4, so they are moved to 2 to prove that the deal
  // without a body writes the state itself.
  for (int8_t v = 0; v < 3; ++v) store()->GetPlayerDataByViewChair(v)->m_nPlayerState = 2;
  store()->GetSelfPlayer()->m_cShareType = 5;
  deal.onDealCardRsp(1, nullptr);
  EXPECT_EQ(recorder.events, (Calls{"100064"}));
  // The seventeen cards of the first deal are gone, so the table is cleared even when there is no
  // body to read new cards from.
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 0);
  for (int8_t v = 0; v < 3; ++v) EXPECT_EQ(store()->GetPlayerDataByViewChair(v)->m_nPlayerState, 4) << int{v};
  // The kit keeps earlier commands: one from the first deal and one from this one.
  EXPECT_EQ(kit.sdk().commandsOfType(9).size(), 2u);
  store()->GetSelfPlayer()->m_cShareType = 0;

  // The two-wild dealing unit leaves the table as it is.
  NLogic::CBehaviorDealWildEx wildEx;
  // The same leftover card as in the ordinary deal, with the opposite expectation: it stays, while
  // the local hand still receives its seventeen cards.
  hand(1, {9});
  wildEx.onDealCardRsp(1, &msg);
  EXPECT_EQ(cards()->GetHandCards(1)->GetCount(), 1);
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 17);
}

// Each case makes one seat the lord. What happens to the hand depends on whether the table shows
// it: the local and the open lord get the cards themselves, a hidden lord only a higher count.
TEST_F(DealTest, BottomCardsAndTheLandlord) {
  struct Case {
    const char* name;
    int lordChair;
    bool share;
    int8_t multi;
    std::string text;
    std::string textKept;
    int handAfter;
  };
  const std::string longText(200, 'x');
  const std::vector<Case> cases = {
      {"the local lord", 0, false, 2, "double", "double", 3 + 3},
      {"a multiple of 1 keeps no text", 0, false, 1, "double", "", 3 + 3},
      // The text field holds 64 bytes; a longer length says nothing of the bytes after it.
      {"a long text is cut to its field", 0, false, 3, longText, std::string(64, 'x'), 3 + 3},
      {"a text of the field's size is kept whole", 0, false, 3, std::string(64, 'y'), std::string(64, 'y'), 3 + 3},
      {"a hidden lord gets only the count", 1, false, -2, "", "", 0},
      {"an open lord takes the cards", 2, true, 2, "", "", 3 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    globalCalls.clear();
    cards()->Reset();
    const int lordView = c.lordChair;
    hand(lordView, {3, 20, 33});
    *cards()->GetHandCount(1) = 17;
    *cards()->GetHandCount(2) = 17;
    store()->GetPlayerDataByViewChair(static_cast<int8_t>(lordView))->m_bShare = c.share;
    // The announced length is the full size of the text, but at most 190 bytes are copied into the
    // body. The long case thus announces 200 and must still end up with the 64 bytes of the field.
    auto msg = BeneathBody(static_cast<uint8_t>(c.lordChair), 3, {53, 3, 2}, c.multi,
                           static_cast<int32_t>(c.text.size()), c.text.substr(0, 190));
    beneath.onGiveBeneathCardRsp(7, &msg);
    EXPECT_EQ(round()->m_nBottomMulti, c.multi);
    EXPECT_EQ(round()->GetBottomMultiDesc(), c.textKept);
    EXPECT_EQ(round()->m_cLordViewChair, lordView);
    EXPECT_EQ(round()->m_cLastGiveViewChair, lordView);
    EXPECT_EQ(round()->m_cLastTurnViewChair, lordView);
    EXPECT_EQ(round()->m_cOnTurnViewChair, lordView);
    EXPECT_TRUE(store()->GetPlayerDataByViewChair(static_cast<int8_t>(lordView))->m_bLord);
    // Codes 53, 3, 2 are stored sorted as 14, 2, 3: the joker first, and the two ranks above the
    // three.
    EXPECT_EQ(Numbers(cards()->bottomCards()), (std::vector<int>{14, 2, 3}));
    if (lordView == 1) {
      // 17 + 3 = 20 in the count, while the hand keeps the three cards it was given, as the new
      // ones are not shown.
      EXPECT_EQ(*cards()->GetHandCount(1), 20);
      EXPECT_EQ(cards()->GetHandCards(1)->GetCount(), 3);
    } else {
      EXPECT_EQ(cards()->GetHandCards(lordView)->GetCount(), c.handAfter);
    }
    EXPECT_EQ(globalCalls, (Calls{"lm_mainUI 1/100068"}));
    // The next case sets this flag for its own lord only, so a seat opened here would otherwise
    // stay open.
    store()->GetPlayerDataByViewChair(static_cast<int8_t>(lordView))->m_bShare = false;
  }
  EXPECT_TRUE(recorder.events.empty());

  // Without a body only the window event goes.
  globalCalls.clear();
  beneath.onGiveBeneathCardRsp(7, nullptr);
  EXPECT_EQ(globalCalls, (Calls{"lm_mainUI 1/100068"}));
}

// The bottom cards join a hand the table shows, which is then ordered afresh as the setting
// says: they are not left at its end. The lord's count grows by them whoever the lord is.
TEST_F(DealTest, TheLordsHandTakesTheBottomCardsInTheSettingsOrder) {
  struct Case {
    const char* name;
    int lordChair;
    bool open;
    bool byLevel;
  };
  const Case kCases[] = {
      {"the local lord, by level", 0, false, true},
      {"the local lord, by type", 0, false, false},
      {"an open lord, by level", 2, true, true},
      {"an open lord, by type", 2, true, false},
  };
  // Two fours, a nine and a ten in the hand; a joker, an ace and the third four below.
  const std::vector<uint8_t> handCodes = {4, 17, 9, 10};
  const std::vector<uint8_t> bottomCodes = {53, 1, 30};
  withSettingUnit();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SortSetting::s_byLevel = c.byLevel;
    cards()->Reset();
    for (int v = 0; v < 3; ++v) *cards()->GetHandCount(v) = 17;
    const int lordView = c.lordChair;
    hand(lordView, handCodes);
    // The hand starts out ordered under the current setting, so a difference afterwards comes from
    // the bottom cards alone.
    NLogic::OrderHandCards(*cards()->GetHandCards(lordView));
    store()->GetPlayerDataByViewChair(static_cast<int8_t>(lordView))->m_bShare = c.open;
    const int countBefore = *cards()->GetHandCount(lordView);
    // What the hand would be with the bottom cards only put behind it, and what it must be.
    CardSet appended = *cards()->GetHandCards(lordView);
    CardSet bottom;
    bottom.AddCardsByCode(bottomCodes.data(), static_cast<int>(bottomCodes.size()));
    bottom.Sort();
    appended.Add(bottom);
    CardSet ordered = appended;
    // The expected hand comes from the shared ordering function, so this test proves that the
    // ordering is applied after the cards join. Which order is right is pinned by the literal
    // numbers in the deal and re-synchronisation tests.
    NLogic::OrderHandCards(ordered);
    ASSERT_FALSE(ordered == appended) << "the case must tell the two apart";

    // Sent as a whole table message through the kit instead of a hand-built body, so decoding and
    // delivery to the entered unit are covered too.
    GameSvr::TableMsg msg;
    msg.iMsgType = 7;
    msg.stBody.stBeneath.bLordChair = static_cast<uint8_t>(c.lordChair);
    msg.stBody.stBeneath.chBeneathCardNum = 3;
    std::memcpy(msg.stBody.stBeneath.acBeneathCards, bottomCodes.data(), bottomCodes.size());
    msg.stBody.stBeneath.bBottomMulti = 1;
    ASSERT_TRUE(kit.injectTableMsg(msg));

    // The numbers come first because they print readably on failure; the comparison of the sets
    // then covers the cards themselves.
    EXPECT_EQ(Numbers(*cards()->GetHandCards(lordView)), Numbers(ordered));
    EXPECT_TRUE(*cards()->GetHandCards(lordView) == ordered);
    EXPECT_EQ(*cards()->GetHandCount(lordView), countBefore + 3);
    EXPECT_EQ(*cards()->GetHandCount(1), 17);  // not the lord's
    store()->GetPlayerDataByViewChair(static_cast<int8_t>(lordView))->m_bShare = false;
  }
}

// The search memory is seeded with one card so that a reset can be seen. Another seat's lordship
// goes first and must leave the memory alone; only the local one empties it, so the reverse order
// would prove nothing.
TEST_F(DealTest, ALocalLordStartsANewAutomaticSearch) {
  CCardsIntelligenceAuto* ai = round()->GetCCardsIntelligenceAuto();
  ASSERT_NE(ai, nullptr);
  const auto codes = std::vector<uint8_t>{5};
  CardSet five;
  five.AddCardsByCode(codes.data(), 1);
  ai->m_memory.initFromSet(five);
  ASSERT_GT(ai->m_memory.count(), 0);
  auto other = BeneathBody(1, 3, {53, 3, 2}, 1, 0, "");
  beneath.onGiveBeneathCardRsp(7, &other);
  EXPECT_GT(ai->m_memory.count(), 0);
  auto mine = BeneathBody(0, 3, {53, 3, 2}, 1, 0, "");
  beneath.onGiveBeneathCardRsp(7, &mine);
  EXPECT_EQ(ai->m_memory.count(), 0);
}

// Codes 3, 53, 16, 2 are the numbers 3, 14, 3, 2. By type the pair of threes leads, by level the
// joker and the two do. A false result means the event was consumed here.
TEST_F(DealTest, SyncHandCardReplacesAndSortsTheHand) {
  hand(0, {9, 10});
  auto msg = SyncBody(4, {3, 53, 16, 2});
  EXPECT_FALSE(roundUnit.onEvent(1, 20, &msg));
  EXPECT_EQ(Numbers(*cards()->GetHandCards(0)), (std::vector<int>{3, 3, 14, 2}));  // by type: the pair first
  withSettingUnit();
  SortSetting::s_byLevel = true;
  EXPECT_FALSE(roundUnit.onEvent(1, 20, &msg));
  EXPECT_EQ(Numbers(*cards()->GetHandCards(0)), (std::vector<int>{14, 2, 3, 3}));
  // Without a body the four cards stay, yet the window event still goes out, which makes three
  // events for three calls.
  EXPECT_FALSE(roundUnit.onEvent(1, 20, nullptr));
  EXPECT_EQ(cards()->GetHandCards(0)->GetCount(), 4);
  EXPECT_EQ(recorder.events, (Calls{"100094", "100094", "100094"}));
  // Other events pass on.
  EXPECT_TRUE(roundUnit.onEvent(1, 21, &msg));
  EXPECT_TRUE(roundUnit.onEvent(2, 20, &msg));
}

// Input is refused as a whole: a wrong count, chair or code must leave hand, section, lord and
// bottom cards untouched and send no event, unlike a missing body, which still sends one.
TEST_F(DealTest, BadInputChangesNothing) {
  struct Case {
    const char* name;
    int unit;  // 0 deal, 1 bottom cards, 2 hand re-synchronisation
    LMEventParamGameMessage msg;
  };
  std::vector<Case> cases;
  cases.push_back({"deal count 21", 0, DealBody(21, kSeventeen)});
  cases.push_back({"deal count -1", 0, DealBody(-1, kSeventeen)});
  cases.push_back({"deal code 0", 0, DealBody(17, std::vector<uint8_t>(17, 0))});
  cases.push_back({"deal code 60", 0, DealBody(1, {60})});
  cases.push_back({"bottom count 21", 1, BeneathBody(0, 21, {3, 4, 5}, 1, 0, "")});
  cases.push_back({"bottom count -1", 1, BeneathBody(0, -1, {3, 4, 5}, 1, 0, "")});
  cases.push_back({"bottom chair 7", 1, BeneathBody(7, 3, {3, 4, 5}, 1, 0, "")});
  // The bad code sits behind a good one, so a handler that stored cards while still checking them
  // would be caught by the bottom card count.
  cases.push_back({"bottom code 0", 1, BeneathBody(0, 3, {3, 0, 5}, 1, 0, "")});
  cases.push_back({"bottom code 60", 1, BeneathBody(0, 3, {3, 60, 5}, 1, 0, "")});
  // All 21 codes are present and valid, which leaves the count as the only reason to refuse.
  cases.push_back({"hand count 21", 2, SyncBody(21, std::vector<uint8_t>(21, 3))});
  cases.push_back({"hand count -1", 2, SyncBody(-1, {3})});
  cases.push_back({"hand code 0", 2, SyncBody(2, {3, 0})});
  cases.push_back({"hand code 60", 2, SyncBody(2, {60, 3})});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    hand(0, {9, 10});
    // Marker values that an accepted message would replace: a deal sets the section to 3, and the
    // bottom cards set the lord's seat.
    round()->m_nCurSOSection = 7;
    round()->m_cLordViewChair = -1;
    recorder.events.clear();
    globalCalls.clear();
    if (c.unit == 0) deal.onDealCardRsp(1, &c.msg);
    if (c.unit == 1) beneath.onGiveBeneathCardRsp(7, &c.msg);
    if (c.unit == 2) roundUnit.onEvent(1, 20, &c.msg);
    EXPECT_EQ(Numbers(*cards()->GetHandCards(0)), (std::vector<int>{9, 10}));
    EXPECT_EQ(round()->m_nCurSOSection, 7);
    EXPECT_EQ(round()->m_cLordViewChair, -1);
    EXPECT_EQ(cards()->bottomCards().GetCount(), 0);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(globalCalls.empty());
  }
}

}  // namespace

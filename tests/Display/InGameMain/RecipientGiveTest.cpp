// The play panel at the table, used as a player uses it: cards and buttons of the shipped layout
// clicked through the window, the real play unit of the table checking each play and the table
// kit's SDK service recording what goes to the server; the logic's messages to the panel come
// from that unit or, where it only relays a table message, on the local bus as it sends them.
#include "Display/InGameMain/RecipientGive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ViewSeatUserData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/InGameMain/RecipientGiveCompetitive.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/TableScreen.h"

namespace {

using tablescreen::Log;

// Card codes: number + (shape - 1) x 13.
uint8_t GiveCode(int number, int shape = 1) { return static_cast<uint8_t>(number + (shape - 1) * 13); }

constexpr int kAvatar = 100;  // a male avatar without own voices

// Seats a player at a real table with the play panel in it. Tests act by clicking widgets or by
// sending local messages, then read three records: the local bus log, the commands given to the
// SDK service and the captured log lines. The data manager is a singleton that outlives each test,
// so whatever a test changes there has to be put back.
class RecipientGiveTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    // The callback makes the panel when the table scene asks for it, so the panel pointer is null
    // until sitDown has run. Competitive mode gets the derived class, which the ranked tests check
    // with a dynamic_cast. The provider is set before the panel is added to it.
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      panel = mode == GameSceneMode::Competitive ? new NDisplay::CRecipientGiveCompetitive()
                                                 : new NDisplay::CRecipientGive();
      panel->setProvider(provider);
      provider->addRecipient(panel);
    };
    // Both config tables are written to disk before LMConfigMgr is made, so that the manager finds
    // them whenever it reads.
    lmtest::KelpTableWriter avatars(32, 1);
    avatars.addRecord(lmtest::RecordBytes().i32(0).i32(kAvatar).i32(0));
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, avatars.build());
    lmtest::KelpTableWriter skills(64, 1);
    // The id 50030002 begins with 5003, the skill kind the ranked show-cards test refers to. The
    // closing values 2, 3, 4 are the multiples; that test expects the last one, shown as x4.
    skills.addRecord(lmtest::RecordBytes().i32(0).i32(50030002).i32(4).chars("", 28).i32(3).i32(2).i32(3).i32(4));
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName, skills.build());
    configs = std::make_unique<LMConfigMgr>(100);
    // The sound counters are static and would carry over between tests. Resetting them here and in
    // TearDown keeps numbered voice files such as Man_buyao1 predictable.
    LMAvatarSound::resetCounters();
    // Only messages listed here reach the log. A test that expects zero of some message proves
    // something only if its id is in this list, so add an id here before checking for its absence.
    locals.record({100259, 100236, 100673, 100672, 100090, 100099, 100258, 100269, 100272, 100481, 100479});
  }
  // Shared data is put back first, then the base class closes the table, and the config manager
  // goes last so that it still exists while the table is taken down.
  void TearDown() override {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->getDateInfoData()->m_bIsPrivateRoom = false;
    store->getViewSeatUserData()->m_bWatching = 0;
    store->getInGameUserData()->setCardRuleType(0);
    store->getCardManager()->bottomCards().Clear();
    store->getCardManager()->lastGive().Clear();
    TableScreenFixture::TearDown();
    configs.reset();
    LMAvatarSound::resetCounters();
  }

  LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  CCardManager* cards() { return store()->getCardManager(); }

  // At the table of the mode with the hand dealt, the own avatar set and the own turn open: the
  // buttons of the index and the own clock in them.
  void atTable(int playMode, const std::vector<uint8_t>& hand, bool leading, int buttons) {
    // An ASSERT in a helper leaves only the helper; the calling test runs on. The panel check
    // guards the calls below, which use the pointer directly.
    ASSERT_NE(sitDown(playMode), nullptr);
    ASSERT_NE(panel, nullptr);
    store()->GetPlayerDataByViewChair(0)->SetAvatarID(kAvatar);
    dealOwnHand(hand);
    ownTurn(leading);
    panel->showGiveCardsPanel(buttons, true);
    // The clock is placed inside the image the panel currently shows, so the buttons must be shown
    // first. It starts at 15, the number the button style test counts down from.
    CSingClockGroup::getInstance()->showSelfClock(panel->getCurrentButtonsImage(), 15, nullptr, nullptr, true);
    step();
    // Drops everything the setup itself sent, so a test's first take holds only what its own
    // actions caused.
    locals.take();
  }
  // The play to beat: the left seat's, typed as the logic types it.
  void toBeat(const std::vector<uint8_t>& codes) {
    // The set is filled from bare codes, which carry no card type yet. The typed readings are
    // computed from it and the first one is copied back, giving the play unit a type to compare
    // against. The ASSERT keeps front() from being called when the codes form no play.
    CardSet& last = cards()->lastGive();
    last.Clear();
    last.AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
    std::vector<std::unique_ptr<CardSet>> readings;
    ASSERT_TRUE(last.GetAllTypedSets(readings));
    last.Copy(*readings.front());
  }
  // Clicks the hand's cards of these codes.
  void select(const std::vector<uint8_t>& codes) {
    // Cards are found by code at the moment of each click, so tests need not know how the hand is
    // sorted. A code that is not in the hand fails here with its number and skips the remaining
    // clicks.
    for (uint8_t code : codes) {
      const int index = cardIndexOf(code);
      ASSERT_GE(index, 0) << int(code);
      clickCard(index);
    }
  }
  // Several button images hold children of the same name, Btn_chupai for one, so the search starts
  // at the image now shown and not at the table root. The result may be a hidden button; callers
  // check isVisible where that matters.
  cocos2d::ui::Widget* shownButton(const char* name) {
    cocos2d::ui::Widget* image = panel->getCurrentButtonsImage();
    return image ? image->getOffspringByName(name) : nullptr;
  }
  // Sorted codes make the comparison independent of the order in which cards were picked. A five
  // of shape 2 comes out as 5 + 13 = 18.
  std::vector<int> codesOf(const CardSet& set) {
    std::vector<int> out;
    for (int16_t i = 0; i < set.GetCount(); ++i)
      out.push_back(cocos2d::ui::LMCardPanel::cardCode(set.GetCard(i)->getShape(), set.GetCard(i)->getNumber()));
    std::sort(out.begin(), out.end());
    return out;
  }
  // Counts lines that start with the prefix, so a bare id counts every message of that id, while a
  // longer prefix also pins the parameters. The match is open at the end: "100258 n1" would count
  // a line with n12 too.
  int heard(const Log& log, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  // Yields the text only while its panel is visible, so an empty result means that no tip is on
  // screen, whatever the label still holds.
  std::string tipsText() {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Label_Tips_playing"));
    return label && control("Panel_Tipswenzi_playing")->isVisible() ? label->getStringValue() : "";
  }
  // Sends a message as the logic would and runs one frame, so that changes made on the next update
  // are visible to the caller. Parameters left out are zero.
  void send(int id, int n1 = 0, int n2 = 0, int n3 = 0) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = n1;
    param.nParam2 = n2;
    param.nParam3 = n3;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
    step();
  }

  NDisplay::CRecipientGive* panel = nullptr;  // owned by the scene
  std::unique_ptr<LMConfigMgr> configs;
};

// Follows one accepted play all the way: clicks select the cards, the button raises 100259, the
// play unit types the cards and one command of type 4 goes out. Leading means there is nothing to
// beat, so the pair only has to be a valid type.
TEST_F(RecipientGiveTest, TwoCardsClickedAndPlayedReachTheServer) {
  atTable(0, {GiveCode(5), GiveCode(5, 2), GiveCode(3), GiveCode(10), GiveCode(12)}, true,
          NDisplay::CRecipientGive::kPanelPlay);
  select({GiveCode(5), GiveCode(5, 2)});
  EXPECT_EQ(handPanel()->getSelectCardSize(), 2);
  locals.take();
  lmtest::LogCapture logs;
  clickOn(shownButton("Btn_chupai"));
  EXPECT_EQ(logs.count("avatarPlayEvent  cViewChair :0  enType:13 bLast:0"), 1u) << "the own avatar plays";
  const Log log = locals.take();
  EXPECT_EQ(heard(log, "100259"), 1);
  EXPECT_EQ(codesOf(cards()->giveCards()), (std::vector<int>{GiveCode(5), GiveCode(5, 2)}));
  const auto sent = kit->sdk().commandsOfType(4);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(sent[0].cmd);
  EXPECT_EQ(sent[0].cmd->stBody.stGive.nCardNum, 2);
  EXPECT_EQ(sent[0].cmd->stBody.stGive.iCardType, 3) << "a pair";
  // Accepted: buttons and clock gone, the total timer paused, the cards leave the hand.
  EXPECT_FALSE(panel->getCurrentButtonsImage()->isVisible());
  EXPECT_FALSE(CSingClockGroup::getInstance()->getClockState(nullptr));
  EXPECT_EQ(heard(log, "100673"), 1);
  EXPECT_EQ(store()->m_nCurGiveCardType, 3);
}

// With nothing selected the panel stops the play itself: 100259 is never raised. The can't-beat
// state differs, since there an empty selection does go out as a play.
TEST_F(RecipientGiveTest, PlayWithNothingSelectedShowsTheTipForTwoSeconds) {
  atTable(0, {GiveCode(5), GiveCode(3)}, true, NDisplay::CRecipientGive::kPanelLead);
  clickOn(shownButton("Btn_chupai"));
  EXPECT_EQ(heard(locals.take(), "100259"), 0);
  EXPECT_TRUE(kit->sdk().commandsOfType(4).empty());
  EXPECT_EQ(tipsText(), peers::StringTexts().at(188));
  // 1.9 s and then 0.2 s more place the checks on either side of the two-second limit, at 1.9 and
  // 2.1.
  steps(1.9f);
  EXPECT_EQ(tipsText(), peers::StringTexts().at(188));
  steps(0.2f);
  EXPECT_EQ(tipsText(), "");
  EXPECT_TRUE(panel->getCurrentButtonsImage()->isVisible()) << "the turn stays open";
}

TEST_F(RecipientGiveTest, PassingAndCantBeatSendAnEmptyPlay) {
  atTable(0, {GiveCode(5), GiveCode(3)}, false, NDisplay::CRecipientGive::kPanelPlay);
  toBeat({GiveCode(13), GiveCode(13, 2)});
  // A card is selected on purpose: the pass must send zero cards in spite of it and must also
  // clear the selection.
  select({GiveCode(5)});
  locals.take();
  lmtest::LogCapture logs;
  clickOn(shownButton("Btn_buchu"));
  const Log log = locals.take();
  EXPECT_EQ(logs.count("avatarPlayEvent  cViewChair :0  enType:7 bLast:0"), 1u);
  EXPECT_EQ(heard(log, "100259"), 1);
  EXPECT_EQ(cards()->giveCards().GetCount(), 0);
  EXPECT_TRUE(control("Panel_SeftTips_playing", "Img_buchu")->isVisible());
  ASSERT_EQ(kit->sdk().commandsOfType(4).size(), 1u);
  EXPECT_EQ(kit->sdk().commandsOfType(4)[0].cmd->stBody.stGive.nCardNum, 0);
  EXPECT_EQ(heard(log, "100236 1 Man/Man_buyao1.ogg"), 1) << "the pass voice";
  EXPECT_EQ(handPanel()->getSelectCardSize(), 0);

  // Under the can't-beat button the play button is gone; a right click on the table plays the
  // empty selection.
  ownTurn(false);
  panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelPlay, true);
  // Tip kind 2 is what brings up the can't-beat button in place of the play button.
  send(100096, 2);
  EXPECT_TRUE(shownButton("Btn_yaobuqi")->isVisible());
  EXPECT_FALSE(shownButton("Btn_chupai")->isVisible());
  locals.take();
  clickOn(control("Panel_tuipai_dianji"), cocos2d::kCCMouseButtonRight);
  EXPECT_EQ(heard(locals.take(), "100259"), 1);
  // The recorded commands add up over the test, so the second play is the entry at index 1.
  ASSERT_EQ(kit->sdk().commandsOfType(4).size(), 2u);
  EXPECT_EQ(kit->sdk().commandsOfType(4)[1].cmd->stBody.stGive.nCardNum, 0);
}

// The same right click is made twice with the same card selected, and only the seat on turn
// differs. Out of turn it must neither play nor lose the selection; the double click then drops
// it, which leaves a clean start for the second half.
TEST_F(RecipientGiveTest, RightClickPlaysOnlyInTheOwnTurnAndDoubleClickDrops) {
  atTable(0, {GiveCode(9), GiveCode(4)}, true, NDisplay::CRecipientGive::kPanelLead);
  select({GiveCode(9)});
  store()->getRoundData()->m_cOnTurnViewChair = 1;
  locals.take();
  clickOn(control("Panel_tuipai_dianji"), cocos2d::kCCMouseButtonRight);
  EXPECT_EQ(heard(locals.take(), "100259"), 0) << "not the own turn";
  EXPECT_EQ(handPanel()->getSelectCardSize(), 1);
  doubleClickOn(control("Panel_tuipai_dianji"));
  EXPECT_EQ(handPanel()->getSelectCardSize(), 0);

  ownTurn(true);
  select({GiveCode(9)});
  locals.take();
  clickOn(control("Panel_tuipai_dianji"), cocos2d::kCCMouseButtonRight);
  EXPECT_EQ(heard(locals.take(), "100259"), 1);
  ASSERT_EQ(kit->sdk().commandsOfType(4).size(), 1u);
  EXPECT_EQ(kit->sdk().commandsOfType(4)[0].cmd->stBody.stGive.nCardNum, 1);
}

// Runs four refused plays through the real play unit. In all of them the tip appears, nothing is
// sent to the server, and buttons and clock stay so that the player can try again.
TEST_F(RecipientGiveTest, CheckResultsOfThePlayUnit) {
  struct Case {
    const char* what;
    std::vector<uint8_t> hand, last, selection;
    int rule;
    bool yaobuqi;
    int result;
  };
  // The result column selects the expectations. For -2 (3 and 5 form no type) and -3 (a pair of 4
  // against a pair of 10) the avatar event is logged and the selection is cancelled. For -1 (empty
  // play) and -5 (three 3s with two 4s under rule 1) the avatar event must not be logged.
  const std::vector<Case> kCases = {
      {"nothing to play", {GiveCode(5), GiveCode(3)}, {}, {}, 0, true, -1},
      {"forbidden by the table's rule",
       {GiveCode(3), GiveCode(3, 2), GiveCode(3, 3), GiveCode(4), GiveCode(4, 2), GiveCode(9)},
       {},
       {GiveCode(3), GiveCode(3, 2), GiveCode(3, 3), GiveCode(4), GiveCode(4, 2)},
       1,
       false,
       -5},
      {"no card type", {GiveCode(3), GiveCode(5), GiveCode(9)}, {}, {GiveCode(3), GiveCode(5)}, 0, false, -2},
      {"does not beat",
       {GiveCode(4), GiveCode(4, 2), GiveCode(9)},
       {GiveCode(10), GiveCode(10, 2)},
       {GiveCode(4), GiveCode(4, 2)},
       0,
       false,
       -3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // An empty last play means the player leads; otherwise toBeat sets the play to answer. The
    // rule is set after the table is up and before the click that has it checked.
    atTable(0, c.hand, c.last.empty(), NDisplay::CRecipientGive::kPanelPlay);
    if (!c.last.empty()) toBeat(c.last);
    store()->getInGameUserData()->setCardRuleType(c.rule);
    if (c.yaobuqi) panel->setYaobuqi(true);
    select(c.selection);
    locals.take();
    lmtest::LogCapture logs;
    // The can't-beat state hides the play button, so the empty play can only be made by a right
    // click on the table.
    if (c.yaobuqi)
      clickOn(control("Panel_tuipai_dianji"), cocos2d::kCCMouseButtonRight);
    else
      clickOn(shownButton("Btn_chupai"));
    const Log log = locals.take();
    const bool refused = c.result == -2 || c.result == -3;
    EXPECT_EQ(logs.count("avatarPlayEvent  cViewChair :0  enType:7 bLast:0"), refused ? 1u : 0u);
    EXPECT_EQ(heard(log, "100259"), 1);
    EXPECT_TRUE(kit->sdk().commandsOfType(4).empty()) << "nothing reaches the server";
    EXPECT_EQ(tipsText(), peers::StringTexts().at(188));
    EXPECT_EQ(heard(log, "100673"), 0);
    EXPECT_TRUE(panel->getCurrentButtonsImage()->isVisible()) << "the buttons stay";
    EXPECT_TRUE(CSingClockGroup::getInstance()->getClockState(nullptr)) << "the clock runs on";
    if (refused) {
      EXPECT_EQ(handPanel()->getSelectCardSize(), 0) << "selection cancelled";
    }
    // Each case needs a table of its own: an empty scene closes the old one, two frames let that
    // finish, and the outer units are created again before the next sitDown. The rule and the last
    // play live in the shared store and would otherwise leak into the next case.
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    logic()->createOuterUnitManager();
    step();
    store()->getInGameUserData()->setCardRuleType(0);
    cards()->lastGive().Clear();
    steps(0.5f);  // the next case's first click is no double click
  }
}

// Four 4s and four 5s can be read as more than one card type. The panel then asks for a choice
// through 100269 and 100272 and sends nothing until an index comes back in 100273.
TEST_F(RecipientGiveTest, SeveralReadingsAskForTheChoiceAndTheChoiceIsPlayed) {
  atTable(0,
          {GiveCode(4), GiveCode(4, 2), GiveCode(4, 3), GiveCode(4, 4), GiveCode(5), GiveCode(5, 2), GiveCode(5, 3),
           GiveCode(5, 4), GiveCode(9)},
          true, NDisplay::CRecipientGive::kPanelPlay);
  steps(3.0f);
  select({GiveCode(4), GiveCode(4, 2), GiveCode(4, 3), GiveCode(4, 4), GiveCode(5), GiveCode(5, 2), GiveCode(5, 3),
          GiveCode(5, 4)});
  locals.take();
  // Ticks at 0.01 s and each second after: four done.
  EXPECT_EQ(CSingClockGroup::getInstance()->getSelfElapsed(), 4);
  clickOn(shownButton("Btn_chupai"));
  Log log = locals.take();
  EXPECT_EQ(heard(log, "100269 n0 b0"), 1);
  // 25 - 4 elapsed = 21. The 15 given to the clock in atTable does not enter into it.
  EXPECT_EQ(heard(log, "100272 n21"), 1) << "the turn's 25 seconds less the clock's count";
  EXPECT_TRUE(kit->sdk().commandsOfType(4).empty());
  const size_t readings = cards()->giveReadings().size();
  ASSERT_GT(readings, 1u);

  tablescreen::LocalRecorder noted;
  lmtest::LogCapture logs;
  // An index equal to the number of readings is one past the end. It is logged and ignored, and
  // the choice stays open, so the valid index 1 (the second reading) is still played afterwards.
  send(100273, static_cast<int>(readings));
  EXPECT_EQ(logs.count("[onSelCardType]: self give invalid! index=" + std::to_string(readings)), 1u);
  send(100273, 1);
  EXPECT_EQ(heard(locals.take(), "100259"), 1);
  ASSERT_EQ(kit->sdk().commandsOfType(4).size(), 1u);
  EXPECT_EQ(kit->sdk().commandsOfType(4)[0].cmd->stBody.stGive.nCardNum, 8);
}

// The first parameter of 100096 is the kind of tip. Kind 2 is the can't-beat tip, which has no
// time limit; kind 3 is the timeout notice, with the count so far and the limit as second and
// third parameters.
TEST_F(RecipientGiveTest, TipsOfTheLogic) {
  atTable(0, {GiveCode(5), GiveCode(3)}, false, NDisplay::CRecipientGive::kPanelPlay);
  send(100096, 2, 7);
  Log log = locals.take();
  EXPECT_EQ(tipsText(), peers::StringTexts().at(189));
  EXPECT_TRUE(store()->m_bIsHintDisableGiveBtn);
  EXPECT_TRUE(shownButton("Btn_yaobuqi")->isVisible());
  EXPECT_FALSE(shownButton("Btn_tishi")->isVisible());
  EXPECT_EQ(heard(log, "100481 n2"), 1) << "re-sent with the tip's parameter";
  steps(2.5f);
  EXPECT_EQ(tipsText(), peers::StringTexts().at(189)) << "kind 2 stays";

  send(100096, 3, 1, 3);
  cocos2d::ui::Widget* timeOut = control("Img_TimeOut");
  EXPECT_TRUE(timeOut->isVisible());
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(control("Lab_TimeOut1"))->getStringValue(), "您已经超时1次");
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(control("Lab_TimeOut2"))->getStringValue(), "如果超时3次将托管出牌");
  // The notice is still up at 2.9 s and gone at 3.1 s, which brackets its three seconds.
  steps(2.9f);
  EXPECT_TRUE(timeOut->isVisible());
  steps(0.2f);
  EXPECT_FALSE(timeOut->isVisible());
  // A count of 3 with a limit of 3 shows nothing; the notice is for counts below the limit.
  send(100096, 3, 3, 3);
  EXPECT_FALSE(timeOut->isVisible()) << "the count has reached the limit";

  // A private table's watcher with face-down cards gets no tips.
  send(100096, 0);
  store()->getDateInfoData()->m_bIsPrivateRoom = true;
  store()->getViewSeatUserData()->m_bWatching = 1;
  // A card of shape 0 and number 0 stands for a face-down one. It is added along with the private
  // room and watching flags, the three conditions under which the tip is withheld.
  cards()->GetHandCards(0)->AddCard(0, 0);
  send(100096, 1);
  EXPECT_EQ(tipsText(), "");
}

// Selecting a card asks the logic to complete the selection and sets m_bDealChoodeCard. While that
// flag is set, further clicks send no second request; emptying the selection clears it, so the
// next click can ask again.
TEST_F(RecipientGiveTest, SelectionsAskTheLogicOnceWhilePending) {
  atTable(0, {GiveCode(5), GiveCode(3), GiveCode(9), GiveCode(11)}, true, NDisplay::CRecipientGive::kPanelPlay);
  select({GiveCode(3)});
  EXPECT_EQ(heard(locals.take(), "100090"), 1);
  EXPECT_TRUE(store()->m_bDealChoodeCard);
  select({GiveCode(9)});
  EXPECT_EQ(heard(locals.take(), "100090"), 0) << "the first completion is pending";
  doubleClickOn(control("Panel_tuipai_dianji"));
  EXPECT_FALSE(store()->m_bDealChoodeCard) << "an emptied selection ends it";
}

TEST_F(RecipientGiveTest, TheRankedBottomCardTipShowsAtMostFourTimes) {
  atTable(4, {GiveCode(7), GiveCode(8), GiveCode(9)}, true, NDisplay::CRecipientGive::kPanelPlay);
  // The avatar is changed after atTable, because atTable sets the plain test avatar and would
  // overwrite it.
  store()->GetPlayerDataByViewChair(0)->SetAvatarID(NDisplay::CRecipientGive::kRankedTipAvatar);
  // The bottom card is a seven of shape 2, code 20, while the hand holds the seven of shape 1,
  // code 7. The tip appears all the same, so the match is by number and not by code.
  const uint8_t bottom[] = {GiveCode(7, 2), GiveCode(12), GiveCode(13)};
  cards()->bottomCards().AddCardsByCode(bottom, 3);
  int tips = 0;
  // Six selections give four tips, the number also kept in the shared record. The double click
  // empties the selection each time; without it the next click would deselect the seven instead of
  // selecting it.
  for (int i = 0; i < 6; ++i) {
    select({GiveCode(7)});
    tips += heard(locals.take(), std::string("100479 n0 b0 ") + peers::StringTexts().at(461));
    doubleClickOn(control("Panel_tuipai_dianji"));
    locals.take();
  }
  EXPECT_EQ(tips, 4);
  EXPECT_EQ(sharedRecord("TipsSelectBottomCard", "Pig_Skill"), 4);
  select({GiveCode(9)});
  EXPECT_EQ(heard(locals.take(), "100479"), 0) << "not a bottom card's number";
}

// Each 100297 flips the setting: the first turns sorting by level on, the second turns it off. The
// stored record, the logic's answer and the order of the hand must all agree.
TEST_F(RecipientGiveTest, SortingFlipsTheSettingAndReordersTheHand) {
  atTable(0, {GiveCode(3), GiveCode(3, 2), GiveCode(9), GiveCode(13)}, true, NDisplay::CRecipientGive::kPanelPlay);
  send(100297);
  EXPECT_EQ(sharedRecord("CardSetting", "IsSortByLevel"), 1);
  EXPECT_TRUE(NLogic::isCardSortByLevel());
  // The default of -1 lies outside the two stored values, so a missing record cannot pass for a
  // real setting.
  EXPECT_EQ(NLogic::CBehaviorLocalRecord().getLocalRecordInt("CardSetting", "IsSortByLevel", -1, true), 1)
      << "the setting unit's shared record";
  // The hand gets two seconds to settle in its new order before its first card is read.
  steps(2.0f);
  auto firstNumber = [this] { return int(handPanel()->getCardAt(0)->getCardData().number); };
  EXPECT_EQ(firstNumber(), 13) << "by level: the king first";
  send(100297);
  EXPECT_EQ(sharedRecord("CardSetting", "IsSortByLevel"), 0);
  EXPECT_FALSE(NLogic::isCardSortByLevel());
  steps(2.0f);
  EXPECT_EQ(firstNumber(), 3) << "by type: the pair first";
}

TEST_F(RecipientGiveTest, ButtonStyleFollowsTheRecordAndMovesTheClock) {
  atTable(0, {GiveCode(5), GiveCode(3)}, true, NDisplay::CRecipientGive::kPanelPlay);
  cocos2d::ui::Widget* mirrored = control("Panel_button_playing", "Img_Button_Playing_fan");
  cocos2d::ui::Widget* plain = control("Panel_button_playing", "Img_Button_Playing");
  EXPECT_EQ(panel->getCurrentButtonsImage(), mirrored) << "no style record: the mirrored set";
  EXPECT_EQ(CSingClockGroup::getInstance()->getClockWidget(0), mirrored);
  // The record is written before 100134 is sent, because the message carries no style itself and
  // the panel has to look it up.
  setSharedRecord("GiveCardStyle", "Style", 1);
  send(100134);
  EXPECT_TRUE(plain->isVisible());
  EXPECT_FALSE(mirrored->isVisible());
  EXPECT_EQ(CSingClockGroup::getInstance()->getClockWidget(0), plain);
  // One second after the move the clock reads 15 - 1 = 14: it was carried over to the new image
  // and not started again.
  steps(1.0f);
  auto* seconds = dynamic_cast<cocos2d::ui::LabelBMFont*>(plain->getOffspringByName("LabelBMFont_time"));
  ASSERT_NE(seconds, nullptr);
  EXPECT_EQ(seconds->getStringValue(), "14") << "the clock counts on in its new host";
  select({GiveCode(5)});
  locals.take();
  clickOn(plain->getOffspringByName("Btn_chupai"));
  EXPECT_EQ(heard(locals.take(), "100259"), 1) << "the new set's buttons act";
}

// Parameter 1 of 100298 switches trusteeship on, 0 switches it off. select still finds and clicks
// the card while the hand is locked, so the count of zero shows that the click was refused, not
// that it missed.
TEST_F(RecipientGiveTest, TrusteeshipHidesTheButtonsAndLocksTheHand) {
  atTable(0, {GiveCode(5), GiveCode(3)}, true, NDisplay::CRecipientGive::kPanelPlay);
  send(100298, 1);
  EXPECT_FALSE(panel->getCurrentButtonsImage()->isVisible());
  select({GiveCode(5)});
  EXPECT_EQ(handPanel()->getSelectCardSize(), 0) << "the hand does not take clicks";
  send(100298, 0);
  select({GiveCode(5)});
  EXPECT_EQ(handPanel()->getSelectCardSize(), 1);
}

TEST_F(RecipientGiveTest, RankedShowCardsMultipleComesFromTheSkill) {
  atTable(4, {GiveCode(5), GiveCode(3)}, true, NDisplay::CRecipientGive::kPanelShare);
  ASSERT_NE(dynamic_cast<NDisplay::CRecipientGiveCompetitive*>(panel), nullptr);
  auto* multiple =
      dynamic_cast<cocos2d::ui::Label*>(panel->getCurrentButtonsImage()->getOffspringByName("CLab_MingMulti"));
  ASSERT_NE(multiple, nullptr);
  // The marker text cannot come from the panel, so finding it unchanged shows that the label was
  // not written at all when the player has no matching skill.
  multiple->setText("x?");
  panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelShare, true);
  EXPECT_EQ(multiple->getStringValue(), "x?") << "no skill of kind 5003";
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  // The skill only takes effect when the panel is shown again, since the multiple is worked out at
  // that point. Id and count are set together and both reset below, as the player data outlives
  // the test.
  self->m_aiSkillID[0] = 50030002;
  self->m_iAvatarSkillNum = 1;
  panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelShare, true);
  EXPECT_EQ(multiple->getStringValue(), "x4") << "the skill's last multiple";
  self->m_aiSkillID[0] = 0;
  self->m_iAvatarSkillNum = 0;

  // The show-cards button: hover moves the label, a click asks to show the cards.
  cocos2d::ui::Widget* share = panel->getCurrentButtonsImage()->getOffspringByName("Btn_mingpai");
  // The resting position is read before the pointer moves on. Hovering shifts the label by 1 and
  // scales it to 1.1; leaving must restore both exactly, or the label would creep with every
  // hover.
  const cocos2d::CCPoint rest = multiple->getPosition();
  moveOnto(share);
  EXPECT_FLOAT_EQ(multiple->getScale(), 1.1f);
  EXPECT_EQ(multiple->getPosition().x, rest.x + 1);
  moveAway();
  EXPECT_FLOAT_EQ(multiple->getScale(), 1.0f);
  EXPECT_EQ(multiple->getPosition().x, rest.x);
  locals.take();
  clickOn(share);
  const Log log = locals.take();
  EXPECT_EQ(heard(log, "100258 n1"), 1);
  EXPECT_EQ(heard(log, "100236 1 Man/Man_Share.ogg"), 1);
  EXPECT_FALSE(share->isVisible());
}

}  // namespace

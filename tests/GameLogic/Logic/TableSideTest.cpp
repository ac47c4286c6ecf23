// The card counter's reset at each deal, the beginner tips, and the testers' preset deals
// from fixture files, on the table kit.
#include "GameLogic/Logic/BehaviorTableSide.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Source/CardSet.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LogCapture.h"
#include "support/TableKit.h"
#include "support/TempDir.h"

namespace {

using NLogic::CBehaviorCardRecorder;
using NLogic::CBehaviorConfigCard;
using NLogic::CBehaviorInGameNewbieTipsNormal;

// Makes a unit through the real maker table, enters it and hands the caller sole ownership. The
// result is null if the name yields no unit or one of another type, so tests check it before use.
template <class Unit>
std::unique_ptr<Unit> MakeSideUnit() {
  std::unique_ptr<LMFramework::CLogicUnit> unit(NLogic::MakeLogicUnit(Unit::kUnitName));
  Unit* typed = dynamic_cast<Unit*>(unit.get());
  if (typed == nullptr) return nullptr;
  // Ownership passes to the typed pointer only after the cast has succeeded; released any earlier,
  // a unit of the wrong type would leak.
  unit.release();
  // No logic component drives the unit here, so it has to be entered by hand.
  typed->onEnter();
  return std::unique_ptr<Unit>(typed);
}

TEST(TableSideTest, TheDealResetsTheCardCounterAndIsConsumed) {
  auto recorder = MakeSideUnit<CBehaviorCardRecorder>();
  ASSERT_NE(recorder, nullptr) << "the maker table makes the real unit";
  LMRecordCardData* counter = LMRecordCardData::getInstance();
  // The counter is a singleton and may still hold plays of an earlier test.
  counter->reset();
  auto play = std::make_unique<CardSet>();
  const uint8_t codes[] = {5, 18};
  ASSERT_TRUE(play->AddCardsByCode(codes, 2));
  counter->addPlayed(0, std::move(play));
  ASSERT_EQ(counter->getPlayed(0)->size(), 1u);
  // Anything but the deal passes on untouched.
  EXPECT_TRUE(recorder->onEvent(1, 13, nullptr));
  // Type and id must both match: 1/13 shares only the type with the deal and 2/1 only the id. True
  // means passed on, false consumed.
  EXPECT_TRUE(recorder->onEvent(2, 1, nullptr));
  EXPECT_EQ(counter->getPlayed(0)->size(), 1u);
  EXPECT_FALSE(recorder->onEvent(1, 1, nullptr)) << "consumed: later units never see the deal";
  EXPECT_TRUE(counter->getPlayed(0)->empty());
}

class TipTap : public IEventHandler {
public:
  TipTap() { subscribeEvent(LM_EV_UI_SHOW_INGAME_NEWBIE_TIPS, this, &TipTap::on); }
  std::vector<std::string> texts;

private:
  void on(int, LMFramework::LMEventParam* param) {
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    // A missing or different parameter is noted as "?", so it fails the comparison instead of
    // going unnoticed.
    texts.push_back(p ? p->strParam1 : "?");
  }
};

// The section saves as every saver of the table does: the request to store it on the server.
class SaveTap : public IEventHandler {
public:
  SaveTap() { subscribeEvent(NLogic::kEvSavePlayerConfigModule, this, &SaveTap::on); }
  std::vector<int> sections;

private:
  void on(int, LMFramework::LMEventParam* param) {
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    // Here nParam1 is the section to save; -1 stands for an event without the expected parameter.
    sections.push_back(p ? p->nParam1 : -1);
  }
};

// Runs the real tips unit against the shared player configuration and taps its two results, the
// tip shown and the save request.
class TipsTest : public ::testing::Test {
protected:
  TipsTest() {
    // Forgets tips that an earlier test marked as shown and makes section 7 count as not yet
    // received.
    LMPlayerConfigManager::getInstance()->initSections();
    auto& strings = LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapStringInfo;
    strings[316] = "tip316";
    strings[317] = "tip317";
    strings[318] = "tip318";
    tips = MakeSideUnit<CBehaviorInGameNewbieTipsNormal>();
  }
  ~TipsTest() override { LMPlayerConfigManager::getInstance()->initSections(); }
  // Any value written to section 7 makes it count as received. Key 0 is used because it is not one
  // of the tip keys checked below, 70013 and 70014.
  void pulled() { LMPlayerConfigManager::getInstance()->setValue(7, 0, 1); }
  void raise(int id, int nParam2 = 0) {
    // The parameter lives on the stack, which works because the handlers run before DispatchEvent
    // returns.
    LMFramework::LMEventParamBase param;
    param.nParam2 = nParam2;
    CEventManager::GetInstancePtr()->DispatchEvent(id, &param);
  }

  // Both taps are declared before the unit, so they listen before it is entered and outlive it.
  TipTap tap;
  SaveTap saved;
  std::unique_ptr<CBehaviorInGameNewbieTipsNormal> tips;
};

TEST_F(TipsTest, EachTipOnceAndOnlyAfterThePull) {
  ASSERT_NE(tips, nullptr);
  raise(LM_EV_UI_SELF_CAN_GIVE_CARD);
  raise(LM_EV_UI_SELF_CAN_NOT_GIVE_CARD);
  EXPECT_TRUE(tap.texts.empty()) << "the section has not come from the server";
  pulled();
  // Three raises give two tips once each and then nothing. Each tip has its own key and its own
  // save request, hence 7 twice. The raises before the pull must not have used them up.
  for (int i = 0; i < 3; ++i) raise(LM_EV_UI_SELF_CAN_GIVE_CARD);
  EXPECT_EQ(tap.texts, (std::vector<std::string>{"tip316", "tip318"}));
  EXPECT_EQ(saved.sections, (std::vector<int>{7, 7}));
  EXPECT_EQ(LMPlayerConfigManager::getInstance()->getValue(7, 70013, 0), 1);
  EXPECT_EQ(LMPlayerConfigManager::getInstance()->getValue(7, 70014, 0), 1);
}

TEST_F(TipsTest, TheCannotFollowTip) {
  pulled();
  // The suppressed raise must not mark the tip as shown, or the raise with 1 below would stay
  // silent.
  raise(LM_EV_UI_SELF_CAN_NOT_GIVE_CARD, 4);
  EXPECT_TRUE(tap.texts.empty()) << "never for nParam2 4";
  raise(LM_EV_UI_SELF_CAN_NOT_GIVE_CARD, 1);
  raise(LM_EV_UI_SELF_CAN_NOT_GIVE_CARD, 1);
  EXPECT_EQ(tap.texts, (std::vector<std::string>{"tip317"}));
  EXPECT_EQ(saved.sections, (std::vector<int>{7}));
}

// ---------------------------------------------------------------- preset deals

class ConfigCardTest : public ::testing::Test {
protected:
  ConfigCardTest() { unit = MakeSideUnit<CBehaviorConfigCard>(); }
  // The chooser is static and would otherwise go on naming a file in this test's temporary
  // directory.
  ~ConfigCardTest() override { CBehaviorConfigCard::SetFileChooser(nullptr); }

  // Plays the tester's whole action: write the preset, let the chooser name the file, press the
  // button.
  void choose(const std::string& text) {
    const std::string path = dir.write("preset.txt", text);
    // The path is captured by value because the chooser stays installed after this call. Returning
    // true means that a file was chosen, false that the dialog was cancelled.
    CBehaviorConfigCard::SetFileChooser([path](std::string& out) {
      out = path;
      return true;
    });
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UIE_BTN_PRESS_CONFIG_CARD, nullptr);
  }
  void state(int playerState) {
    LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->m_nPlayerState = playerState;
  }
  // Counts everything since the command list was last cleared, so within one test the numbers add
  // up.
  size_t sent(int type) { return kit.sdk().commandsOfType(type).size(); }

  tablekit::TableKit kit;
  tablekit::ThreeSeats seats;
  lmtest::TempDir dir;
  std::unique_ptr<CBehaviorConfigCard> unit;
};

// A raw preset: four lists of 2, 1, 0 and 3 cards, leading value 2.
std::string RawPreset(int lists, int firstCount = 2) {
  // Six lists are written whatever the head says, so RawPreset(4) and RawPreset(5) differ in that
  // one number only.
  std::string text = std::to_string(lists) + ";2;5;";
  const int counts[6] = {firstCount, 1, 0, 3, 2, 0};
  for (int r = 0; r < 6; ++r) {
    text += std::to_string(counts[r]) + ";";
    // Each list fills 60 slots, with -1 for the unused ones. Card k of list r is 10 * (r + 1) + k,
    // so list 3 holds 40, 41 and 42 and a code tells where it came from.
    for (int k = 0; k < 60; ++k) text += std::to_string(k < counts[r] ? 10 * (r + 1) + k : -1) + ";";
  }
  return text;
}

TEST_F(ConfigCardTest, ClassicBlockByteExactSentAtOnceOrOnTheNextBaseInfo) {
  ASSERT_NE(unit, nullptr);
  seats.enterMode(0);
  state(2);
  choose(RawPreset(4));
  ASSERT_EQ(sent(21), 1u) << "a seated player: sent at once";
  // Byte 0 is the leading value. From byte 4 each list takes 24 bytes, its count first and its
  // codes 4 bytes later: list 3 has its count at 76 and its codes at 80 to 82. All other bytes
  // must be 0.
  std::vector<unsigned char> expected(100, 0);
  expected[0] = 2;
  const int counts[4] = {2, 1, 0, 3};
  for (int i = 0; i < 4; ++i) {
    expected[4 + 24 * i] = static_cast<unsigned char>(counts[i]);
    for (int k = 0; k < counts[i]; ++k) expected[8 + 24 * i + k] = static_cast<unsigned char>(10 * (i + 1) + k);
  }
  EXPECT_EQ(std::vector<unsigned char>(unit->classicBlock(), unit->classicBlock() + 100), expected);
  // The server reads the block as its configured deal.
  const auto& classic = kit.sdk().commandsOfType(21)[0].cmd->stBody.stConfigCard;
  EXPECT_EQ(classic.bValue, 2);
  EXPECT_EQ(classic.astHandCards[0].iCardNum, 2);
  EXPECT_EQ(classic.astHandCards[0].acCards[1], 11);
  EXPECT_EQ(classic.astHandCards[1].acCards[0], 20);
  EXPECT_EQ(classic.astHandCards[2].iCardNum, 0);
  // The fourth list is not a hand; it becomes the beneath cards.
  EXPECT_EQ(classic.stBeneathCards.iCardNum, 3);
  EXPECT_EQ(classic.stBeneathCards.acCards[2], 42);

  // Standing: waits for the base information, then once.
  for (int standing : {0, 5}) {
    kit.sdk().commands.clear();
    state(standing);
    choose(RawPreset(3));
    EXPECT_EQ(sent(21), 0u);
    EXPECT_TRUE(unit->isPending());
    EXPECT_TRUE(unit->onEvent(1, 13, nullptr)) << "the base information is not consumed";
    // A second base information must send nothing more, so the count below stays 1.
    EXPECT_TRUE(unit->onEvent(1, 13, nullptr));
    EXPECT_EQ(sent(21), 1u);
    EXPECT_FALSE(unit->isPending());
  }
}

TEST_F(ConfigCardTest, WildBlockWithItsWildNumbers) {
  seats.enterMode(21);
  state(2);
  // A readable preset with two wild faces: five lists.
  choose("1;0, 3;4 ; ; ; 5;9");
  ASSERT_EQ(sent(40), 1u);
  const unsigned char* wild = unit->wildBlock();
  // The preset names only 3 and 4 for the first list, yet its count is 17: the rest is filled up
  // behind them.
  EXPECT_EQ(wild[4], 17);
  EXPECT_EQ(wild[8], 3);
  EXPECT_EQ(wild[9], 4);
  EXPECT_EQ(wild[4 + 24 * 3], 3);
  EXPECT_EQ(wild[100], 5);
  EXPECT_EQ(wild[101], 9);
  EXPECT_EQ(wild[102], 0);

  // One wild face only: byte 101 stays 0. Standing: the wild block waits as well.
  state(0);
  choose("1;0, 3 ; ; ; Q");
  EXPECT_TRUE(unit->isPending());
  unit->onEvent(1, 13, nullptr);
  // One command from the first preset plus this one, as the list is not cleared in between.
  EXPECT_EQ(sent(40), 2u);
  // The pointer taken earlier still shows the current block, since the unit refills it in place.
  // The letter Q is read as 12.
  EXPECT_EQ(wild[100], 12);
  EXPECT_EQ(wild[101], 0);
  // A raw five-list preset, byte for byte: lists 0 to 3 and the fifth list's first two codes.
  state(2);
  choose(RawPreset(5));
  ASSERT_EQ(sent(40), 3u);
  // The wild block is the classic layout of 100 bytes plus 4, of which only 100 and 101 are used.
  std::vector<unsigned char> expected(104, 0);
  expected[0] = 2;
  const int counts[4] = {2, 1, 0, 3};
  for (int i = 0; i < 4; ++i) {
    expected[4 + 24 * i] = static_cast<unsigned char>(counts[i]);
    for (int k = 0; k < counts[i]; ++k) expected[8 + 24 * i + k] = static_cast<unsigned char>(10 * (i + 1) + k);
  }
  // List 4 starts at 10 * 5, so its two codes 50 and 51 become the wild numbers.
  expected[100] = 50;
  expected[101] = 51;
  EXPECT_EQ(std::vector<unsigned char>(wild, wild + 104), expected);
  const auto& sentWild = kit.sdk().commandsOfType(40)[2].cmd->stBody.stConfigWildCard;
  EXPECT_EQ(sentWild.bValue, 2);
  EXPECT_EQ(sentWild.astHandCards[0].acCards[0], 10);
  EXPECT_EQ(sentWild.stBeneathCards.iCardNum, 3);
  EXPECT_EQ(sentWild.bWildNumber, 50);
  EXPECT_EQ(sentWild.bExWildNumber, 51);
  // Four lists in a wild scene: the classic block and message 21.
  state(2);
  choose(RawPreset(4));
  EXPECT_EQ(sent(21), 1u);
}

TEST_F(ConfigCardTest, RefusalsAndACancelledDialog) {
  seats.enterMode(0);
  state(2);
  lmtest::LogCapture log;
  choose(RawPreset(5));      // five lists in a classic scene
  // A list's 24 bytes spend 4 on the count and leave room for 20 codes; a 21st would run into the
  // next list.
  choose(RawPreset(4, 21));  // 21 cards in a list
  choose("1;0, 7;7;7;7;7");  // the reader refuses it
  choose(RawPreset(0));      // no list: nothing to send
  EXPECT_TRUE(log.contains("[ProcessConfigCard]: config card failed!"));
  CBehaviorConfigCard::SetFileChooser([](std::string&) { return false; });
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UIE_BTN_PRESS_CONFIG_CARD, nullptr);
  // With no chooser set, the button must do as little as with a cancelled dialog.
  CBehaviorConfigCard::SetFileChooser(nullptr);
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UIE_BTN_PRESS_CONFIG_CARD, nullptr);
  // One check covers all attempts: the player is seated, so any accepted preset would have been
  // sent at once and left a command here.
  EXPECT_TRUE(kit.sdk().commands.empty());
  EXPECT_FALSE(unit->isPending());
}

}  // namespace

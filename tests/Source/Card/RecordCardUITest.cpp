// The card counter on a fixture counter panel read by the real layout reader, with the real
// data store, card-counter data and card model; the close button clicked through the window.
#include <gtest/gtest.h>

#include "CardFixture.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/RoundData.h"
#include "Source/Card/RecordCardUI.h"
#include "engine/ui/LabelAtlas.h"
#include "support/LogCapture.h"
#include "support/OneSceneStore.h"

namespace cardtest {
namespace {

// The counter is attached to a panel built as a layout, written to disk and read back, and its
// number labels and wild marks are then looked up by name. Counts come from the remaining card
// set, which loses the cards of the own hand when the counter refreshes. The hand, the remaining
// set and the wild numbers live in shared stores that outlast a test, so they are cleared both
// before and after. Reset the remaining set before a fresh count, since removed cards do not
// return by themselves.
class RecordCardUITest : public CardFixture {
protected:
  void SetUp() override {
    CardFixture::SetUp();
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_jipaiqi").size(800, 600).anchor(0, 0);
    auto& bg = root.child("Layout", "Img_jipaiqi_bg").size(700, 100).pos(50, 300).anchor(0, 0);
    for (int n = 1; n <= 15; ++n) {
      const std::string name = LMRecordCardUI::numberName(n);
      // Names are built with the same function the counter uses, so layout and lookup agree for 1
      // to 15.
      bg.child("LabelAtlas", "Atl_Num_" + name).pos(n * 40, 30);
      if (n != 8) bg.child("Layout", "Img_Wild_" + name).size(20, 20).pos(n * 40, 60);  // no mark for 8
    }
    root.child("Button", "Btn_close").size(40, 40).pos(700, 500).anchor(0, 0).touch();
    m_dir.write("ui/counter.json", layout.json());
    m_panel = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/counter.json");
    ASSERT_NE(m_panel, nullptr);
    m_group->addWidget(m_panel);
    step();
    LMRecordCardData::getInstance()->reset();
    store()->getCardManager()->GetHandCards(0)->Clear();
    store()->getRoundData()->m_nWildNumber = 0;
    store()->getRoundData()->m_nExWildNumber = 0;
  }
  void TearDown() override {
    store()->getCardManager()->GetHandCards(0)->Clear();
    LMRecordCardData::getInstance()->reset();
    if (m_panel) m_panel->removeFromParent();
    CardFixture::TearDown();
  }
  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  std::string count(int n) {
    auto* label = dynamic_cast<cocos2d::ui::LabelAtlas*>(
        m_panel->getOffspringByName(("Atl_Num_" + LMRecordCardUI::numberName(n)).c_str()));
    // A missing label gives "(none)", which keeps it apart from a label whose text is still empty.
    return label ? label->getStringValue() : "(none)";
  }
  std::vector<int> marks() {
    std::vector<int> out;
    for (int n = 1; n <= 15; ++n) {
      cocos2d::ui::Widget* mark = m_panel->getOffspringByName(("Img_Wild_" + LMRecordCardUI::numberName(n)).c_str());
      // Number 8 has no mark in the layout, so the lookup can return null and is skipped.
      if (mark && mark->isVisible()) out.push_back(n);
    }
    return out;
  }
  cocos2d::ui::Widget* m_panel = nullptr;
};

TEST_F(RecordCardUITest, NumberNames) {
  const std::pair<int, const char*> kNames[] = {{1, "A"},         {2, "2"},  {9, "9"},  {10, "10"},
                                                {11, "J"},        {12, "Q"}, {13, "K"}, {14, "BlackJoker"},
                                                {15, "RedJoker"}, {0, ""},   {16, ""}};
  for (const auto& n : kNames) EXPECT_EQ(LMRecordCardUI::numberName(n.first), n.second) << n.first;
}

// The deck has 13 * 4 + 2 = 54 cards. The hand holds two 3s, one king and the red joker, which
// leaves 4 - 2 = 2, 4 - 1 = 3 and 1 - 1 = 0, and 54 - 4 = 50 in all.
TEST_F(RecordCardUITest, CountsAreTheDeckLessTheOwnHand) {
  CardSet* handCards = store()->getCardManager()->GetHandCards(0);
  handCards->AddCard(1, 3);
  handCards->AddCard(2, 3);
  handCards->AddCard(3, 13);
  handCards->AddCard(0, 15);
  LMRecordCardUI ui(m_panel);
  EXPECT_FALSE(m_panel->isVisible()) << "hidden from the start";
  ui.show(true, 0);
  EXPECT_TRUE(m_panel->isVisible());
  for (int n = 1; n <= 15; ++n) {
    const int expected = n == 3 ? 2 : n == 13 ? 3 : n == 15 ? 0 : n == 14 ? 1 : 4;
    EXPECT_EQ(count(n), std::to_string(expected)) << n;
  }
  EXPECT_TRUE(marks().empty()) << "no scene: the plain category";
  // The hand's cards are gone from the remaining set itself.
  EXPECT_EQ(LMRecordCardData::getInstance()->getRemainSet()->GetCount(), 50);
}

// An empty set makes the refresh return before it touches a label or mark.
TEST_F(RecordCardUITest, AnEmptyRemainingSetUpdatesNothing) {
  LMRecordCardUI ui(m_panel);
  cocos2d::ui::Widget* mark = m_panel->getOffspringByName("Img_Wild_5");
  // Shown by hand, because a refresh that ran would hide it again.
  mark->setVisible(true);
  LMRecordCardData::getInstance()->getRemainSet()->Clear();
  ui.refreshCounts();
  EXPECT_EQ(count(1), "");
  EXPECT_TRUE(mark->isVisible()) << "not even the marks";
  ui.show(true, 0);
  EXPECT_TRUE(m_panel->isVisible());
}

// Single wild modes mark the first wild number, double wild modes both, and plain modes neither,
// even when the numbers are set.
TEST_F(RecordCardUITest, WildModesMarkTheirWildNumbers) {
  struct Case {
    const char* what;
    int playMode;
    int wild, exWild;
    std::vector<int> marked;
  };
  const Case kCases[] = {
      {"wild mode 1", 1, 6, 9, {6}},          {"wild mode 7", 7, 12, 0, {12}},
      {"double wild 21", 21, 5, 11, {5, 11}}, {"double wild 24, equal numbers", 24, 4, 4, {4}},
      {"plain mode 2", 2, 6, 9, {}},          {"double wild with number 8 unmarked in the layout", 22, 8, 3, {3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Lives for one pass of the loop, so after the loop no scene is listed and the last check sees
    // the plain category.
    lmtest::OneSceneStore scene(500, c.playMode);
    store()->getRoundData()->m_nWildNumber = c.wild;
    store()->getRoundData()->m_nExWildNumber = c.exWild;
    // Each case counts from a full deck, whatever the case before removed.
    LMRecordCardData::getInstance()->reset();
    LMRecordCardUI ui(m_panel);
    lmtest::LogCapture log;
    ui.show(true, 0);
    EXPECT_EQ(marks(), c.marked);
    // Every refresh hides all marks first: the one the layout lacks is logged.
    EXPECT_TRUE(log.contains("[SHOW_CTRL]: node not valid! --> Img_Wild_8"));
  }
  // A scene that is not listed counts as plain.
  store()->getRoundData()->m_nWildNumber = 6;
  LMRecordCardUI ui(m_panel);
  ui.show(true, 0);
  EXPECT_TRUE(marks().empty());
}

// With 1 as its second argument, show toggles and ignores the first one: show(false, 1) hides the
// panel and the same call brings it back. With 0 it sets the visibility as given.
TEST_F(RecordCardUITest, TogglingTwiceRestoresWithoutRefreshingAndCloseHides) {
  LMRecordCardUI ui(m_panel);
  ui.show(true, 0);
  EXPECT_EQ(count(5), "4");
  // Added after the first count, so a hidden recount would be seen as 3 instead of 4.
  store()->getCardManager()->GetHandCards(0)->AddCard(1, 5);
  ui.show(false, 1);
  EXPECT_FALSE(m_panel->isVisible());
  ui.show(false, 1);
  EXPECT_TRUE(m_panel->isVisible());
  EXPECT_EQ(count(5), "4") << "a toggle does not count again";
  // Updates the marks alone; the count changes with refreshCounts.
  ui.updateRecordMarks();
  EXPECT_EQ(count(5), "4");
  ui.refreshCounts();
  EXPECT_EQ(count(5), "3");
  // The centre of the close button, 40 wide and high from (700, 500).
  clickAt(cocos2d::CCPoint(720, 520));
  step();
  EXPECT_FALSE(m_panel->isVisible());
  ui.show(true, 1);
  EXPECT_TRUE(m_panel->isVisible());
  ui.show(false, 0);
  EXPECT_FALSE(m_panel->isVisible());
}

TEST_F(RecordCardUITest, APanelWithoutCloseButtonOrNoPanelAtAll) {
  // Opened before the counter is made, since the missing button is logged by the constructor.
  lmtest::LogCapture log;
  cocos2d::ui::Widget* bare = cocos2d::ui::Widget::create();
  LMRecordCardUI ui(bare);
  EXPECT_TRUE(log.contains("[SET_COMMON_TOUCHEVENT]: wgt NULL"));
  EXPECT_FALSE(bare->isVisible());
  ui.show(true, 0);  // no background: counts are skipped
  EXPECT_TRUE(bare->isVisible());
  // Without a panel the calls have nothing to act on and must simply return; the test passes by
  // getting through them.
  LMRecordCardUI none(nullptr);
  none.show(true, 0);
  none.show(true, 1);
  none.refreshCounts();
}

}  // namespace
}  // namespace cardtest

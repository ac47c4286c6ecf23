// The up-star strategy help as a ranked player meets it: the tier result panel raises 100643, the
// help opens with one list row per strategy tip (picture, title, rich-text description, the button
// and its caption as the tip and the in-app commands say); hovering a button lifts its caption, a
// click runs the tip's command and closes the help when the command was carried out; the close
// button hides the help, which the next request finds again.
#include "Display/CommonRecipient/RecipientFightUpStarStrategy.h"

#include <gtest/gtest.h>

#include <set>

#include "CarePanelsWorld.h"
#include "Data/Sub/CompetitiveData.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "engine/core/base/CCArray.h"
#include "support/ViewInput.h"

namespace carepanels {
namespace {

using Strategy = NDisplay::CRecipientFightUpStarStrategy;

// The in-app commands: the known ones are carried out (0), the others refused (1).
class KnownCommands : public lmtest::RecordingUrls {
public:
  // The base call comes first so that refused commands are recorded as well; the test of the
  // refused command relies on finding its line in calls. The base's own result is dropped, and
  // membership in known alone decides the answer.
  int go(const std::string& command, int flag) override {
    RecordingUrls::go(command, flag);
    return known.count(command) ? 0 : 1;
  }
  // Covers the commands of the first, second and fourth tips in SetUp; "llcustom@friends~0" and
  // "llcustom@sleep~0" are left out, so go answers 1 for them.
  std::set<std::string> known{"llcustom@openshop~2", "llcustom@fight~1"};
};

// The strText slots are fixed by position: 0 title, 1 rich-text description, 2 picture, 3 button
// caption, 4 command. bFlag says whether the tip shows its button. The description wraps the title
// in a font tag, so a row that parses it yields "about Rest", not the raw markup.
FightStrategyEntry Tip(int id, const char* title, bool button, const char* caption, const char* command) {
  FightStrategyEntry tip;
  tip.iStrategyID = id;
  tip.strText[0] = title;
  tip.strText[1] = std::string("<font color=\"#ffffff\">about ") + title + "</font>";
  tip.strText[2] = "strategy_pic.png";
  tip.bFlag = button;
  tip.strText[3] = caption;
  tip.strText[4] = command;
  return tip;
}

class UpStarStrategyTest : public CareFixture {
protected:
  void SetUp() override {
    CareFixture::SetUp();
    // The five tips mix shown and hidden buttons with known and refused commands, and id 1 appears
    // twice with different commands so that a lookup by id can be told from one by row.
    tips() = {Tip(1, "Buy hearts", true, "Shop", "llcustom@openshop~2"),
              Tip(2, "Play often", false, "Play", "llcustom@fight~1"),
              Tip(3, "Ask friends", true, "Friends", "llcustom@friends~0"),
              Tip(1, "Again", true, "Twice", "llcustom@fight~1"), Tip(5, "Rest", false, "Sleep", "llcustom@sleep~0")};
    // The recipient is handed over through the returned vector; the fixture keeps a plain pointer
    // for its checks and never deletes it.
    enterPanels([this] {
      m_help = new Strategy();
      return std::vector<NDisplay::CRecipient*>{m_help};
    });
  }
  void TearDown() override {
    // The list lives in the shared data manager, so tips left here would still be there for the
    // next test.
    tips().clear();
    CareFixture::TearDown();
  }
  static std::vector<FightStrategyEntry>& tips() {
    return LMDataManager::GetInstancePtr()->getCompetitiveData()->m_vecFightStrategy;
  }
  void open() {
    raise(LM_EV_UT_SHOW_FIGHT_UP_STAR_STRATEGY);
    frames(2);
  }
  // Gives null when the list is not built or the index is past its end, instead of reading outside
  // the array.
  cocos2d::ui::Widget* row(unsigned i) {
    cocos2d::ui::CustomListView* list = m_help->getList();
    if (!list || i >= list->getItems()->count()) return nullptr;
    return dynamic_cast<cocos2d::ui::Widget*>(list->getItems()->objectAtIndex(i));
  }
  cocos2d::ui::Widget* caption(unsigned i) { return FindIn(row(i), "Lab_BtnTxt"); }
  static std::string richText(cocos2d::ui::Widget* item) {
    auto* rich = dynamic_cast<cocos2d::ui::RichText*>(FindIn(item, "RichTxt_Content"));
    if (!rich) return "<none>";
    std::string text;
    for (cocos2d::ui::RichElement* element : rich->getElements()) text += element->getText();
    return text;
  }
  // Searches the scene's body rather than asking m_help, which lets the tests tell a help that was
  // removed from one that is only hidden.
  cocos2d::ui::Widget* rootInBody() { return FindIn(scene()->getBody(2), Strategy::kRoot); }
  void moveTo(const cocos2d::CCPoint& design) {
    const cocos2d::CCPoint at = toWindow(design);
    // A failure here ends moveTo only; the calling test goes on.
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(at));
    frames(2);
  }
  cocos2d::CCPoint middleOf(cocos2d::ui::Widget* widget) {
    return widget->convertToWorldSpace(cocos2d::CCPoint(widget->getSize().width / 2, widget->getSize().height / 2));
  }

  KnownCommands m_commands;
  Strategy* m_help = nullptr;
};

TEST_F(UpStarStrategyTest, EveryTipBecomesARowWithItsButtonAndCaption) {
  open();
  ASSERT_NE(m_help->getRoot(), nullptr);
  EXPECT_TRUE(Shown(m_help->getRoot()));
  EXPECT_EQ(rootInBody(), m_help->getRoot());
  ASSERT_NE(m_help->getList(), nullptr);
  EXPECT_FLOAT_EQ(m_help->getList()->getSize().width, 710);
  EXPECT_NE(m_help->getList()->getThumb(), nullptr);
  ASSERT_EQ(m_help->getList()->getItems()->count(), 5u);
  struct Row {
    const char* title;
    bool button;
    const char* caption;
  };
  // Tip 2's button is hidden but its known command still sets the caption; tip 5's neither.
  const Row rows[] = {{"Buy hearts", true, "Shop"},
                      {"Play often", false, "Play"},
                      {"Ask friends", true, "Friends"},
                      {"Again", true, "Twice"},
                      {"Rest", false, ""}};
  for (unsigned i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(popuptest::LabelText(FindIn(row(i), "Lab_Txt")), rows[i].title);
    EXPECT_EQ(richText(row(i)), std::string("about ") + rows[i].title);
    EXPECT_EQ(FindIn(row(i), "CBtn_Common")->isVisible(), rows[i].button);
    EXPECT_EQ(popuptest::LabelText(caption(i)), rows[i].caption);
    EXPECT_TRUE(row(i)->isVisible());
  }
  // Rows and buttons carry the tip's id, not their index: row 0 holds 1, and the button of row 2
  // holds 3.
  EXPECT_EQ(row(0)->getUserDataInt(), 1u);
  EXPECT_EQ(FindIn(row(2), "CBtn_Common")->getUserDataInt(), 3u);
  // The checks asked the handler without running anything.
  for (const std::string& call : m_commands.calls) EXPECT_EQ(call.substr(call.size() - 2), " 0") << call;
}

TEST_F(UpStarStrategyTest, HoverLiftsTheCaptionAndAClickRunsTheCommandOfTheFirstTipWithThatId) {
  open();
  cocos2d::ui::Widget* button = FindIn(row(3), "CBtn_Common");  // the second tip with id 1
  ASSERT_NE(button, nullptr);
  // The pointer starts away from the button, so the next move is a real entry into it.
  moveTo(cocos2d::CCPoint(100, 580));
  moveTo(middleOf(button));
  EXPECT_FLOAT_EQ(caption(3)->getScaleX(), 1.01f);
  EXPECT_FLOAT_EQ(caption(3)->getPositionY(), 4);
  moveTo(cocos2d::CCPoint(100, 580));
  EXPECT_FLOAT_EQ(caption(3)->getScaleX(), 1.0f);
  // Leaving resets the scale from 1.01 to 1 but not the height, which stays at 4.
  EXPECT_FLOAT_EQ(caption(3)->getPositionY(), 4);

  // Opening already asked the handler about commands with flag 0; clearing leaves only what the
  // click causes.
  m_commands.calls.clear();
  cocos2d::ui::Widget* firstRoot = m_help->getRoot();
  clickOn(button);
  // The clicked row's own command is "llcustom@fight~1", but its button holds id 1 and the first
  // tip with that id is "Buy hearts", so the shop command runs, with flag 1.
  EXPECT_EQ(m_commands.calls, (Lines{"llcustom@openshop~2 1"}));
  EXPECT_EQ(m_help->getRoot(), nullptr) << "carried out: the help is removed";
  EXPECT_EQ(rootInBody(), nullptr);
  open();
  EXPECT_NE(m_help->getRoot(), nullptr);
  EXPECT_NE(m_help->getRoot(), firstRoot) << "made anew from the layout";
  EXPECT_EQ(m_help->getList()->getItems()->count(), 5u);
}

TEST_F(UpStarStrategyTest, ARefusedCommandLeavesTheHelpOpenWithTheCaptionPressed) {
  open();
  m_commands.calls.clear();
  clickOn(FindIn(row(2), "CBtn_Common"));
  EXPECT_EQ(m_commands.calls, (Lines{"llcustom@friends~0 1"}));
  EXPECT_TRUE(Shown(m_help->getRoot()));
  // A caption height of 2 is the pressed state, against 4 after a hover.
  EXPECT_FLOAT_EQ(caption(2)->getPositionY(), 2);
}

TEST_F(UpStarStrategyTest, CloseHidesTheHelpAndTheNextRequestRebuildsTheSameOne) {
  open();
  cocos2d::ui::Widget* first = m_help->getRoot();
  clickOn(FindIn(first, "Btn_Close"));
  EXPECT_FALSE(Shown(first));
  EXPECT_EQ(rootInBody(), first) << "kept in the body";
  // Added while the help is hidden, so it can appear only if the next request reads the tips
  // again: 5 + 1 gives 6 rows, where appending to the old list would give 11.
  tips().push_back(Tip(9, "New tip", false, "", ""));
  open();
  EXPECT_EQ(m_help->getRoot(), first);
  EXPECT_TRUE(Shown(first));
  EXPECT_EQ(m_help->getList()->getItems()->count(), 6u) << "rebuilt, not appended";
  // A request while open rebuilds in place.
  open();
  EXPECT_EQ(m_help->getList()->getItems()->count(), 6u);
}

TEST_F(UpStarStrategyTest, WithoutTheCommandHandlerOnlyTheTipsOwnButtonsHaveCaptions) {
  // Has to happen before open, because captions are decided while the rows are built. Tip 2 has a
  // hidden button and got its caption only through the handler, so it now stays empty.
  NDisplay::DisplayServices::fakeUrlHandler = nullptr;
  open();
  EXPECT_EQ(popuptest::LabelText(caption(1)), "");
  EXPECT_EQ(popuptest::LabelText(caption(0)), "Shop");
  clickOn(FindIn(row(0), "CBtn_Common"));
  EXPECT_TRUE(Shown(m_help->getRoot()));
  EXPECT_FLOAT_EQ(caption(0)->getPositionY(), 2);
  EXPECT_TRUE(m_commands.calls.empty());
}

TEST_F(UpStarStrategyTest, NoTipsGiveAnEmptyList) {
  // SetUp has filled the list, so it is emptied before the help is first built.
  tips().clear();
  open();
  EXPECT_TRUE(Shown(m_help->getRoot()));
  EXPECT_EQ(m_help->getList()->getItems()->count(), 0u);
}

}  // namespace
}  // namespace carepanels

// The ranked result board and its owner over the shipped layout, driven by the end-fight reply,
// the provider's timelines, effect ends and clicks: the queue of states, the static state of a
// won or lost game, the replay through full rings to the end state, the buttons and their
// dialogs, the owner's error dialogs and ways out, and hiding in the middle of a replay; the
// board's base on its own; and the board drawn in a real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFightDuanAnim.h"
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFinalBase.h"
#include "Display/CommonRecipient/CompetitiveFinal/FinalBoardWorld.h"
#include "Source/GUI/DialogBase.h"
#include "Source/GUI/DialogManager.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/nodes/CCProgressTimer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/window/WindowFixture.h"
#include "support/LogCapture.h"
#include "support/UIFixture.h"
#include "support/ViewInput.h"

namespace {

using finalboard::EnterCheckUnit;
using finalboard::FinalBoardWorld;
using Board = NDisplay::CCompetitiveFinalFightDuan;
using Owner = NDisplay::CRecipientCompetitiveFinal;

FightStarChange_Competitive Change(int kind, int tier, int star) { return {kind, tier, star}; }

class CompetitiveFinalTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_world.Start(m_dir, m_scene));
  }
  void TearDown() override {
    m_world.Stop();
    UIFixture::TearDown();
  }
  cocos2d::ui::Widget* on(const char* name) { return m_world.onBoard(name); }
  std::string text(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = parent ? dynamic_cast<cocos2d::ui::Label*>(parent->getOffspringByName(name)) : nullptr;
    return label ? label->getStringValue() : "<none>";
  }
  // The shown widget of the name under the parent (a hidden dialog may still stand before it).
  static cocos2d::ui::Widget* shownNamed(cocos2d::ui::Widget* parent, const char* name) {
    if (!parent) return nullptr;
    if (parent->getName() == std::string(name) && shown(parent)) return parent;
    cocos2d::CCArray* children = parent->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
      if (auto* hit = shownNamed(dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i)), name)) return hit;
    return nullptr;
  }
  static bool shown(cocos2d::ui::Widget* widget) {
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return widget != nullptr;
  }
  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(shown(widget)) << widget->getName();
    viewinput::ClickOn(widget);
    step();
  }
  bool runUntil(const std::function<bool()>& done, int frames = 1800) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // The sound names heard, without folder and extension.
  std::vector<std::string> soundsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.rfind("sound Special/", 0) == 0) out.push_back(line.substr(14, line.size() - 18));
    return out;
  }
  static int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  int played(const std::string& timeline) { return count(m_world.m_provider->played, timeline); }
  // A won game: 11/2 holding 50 points to 12/1 through a star won and two full rings of the 230
  // points gained (one more star each); the third ring stops at 80.
  void wonWithTwoFullRings() {
    FinalBoardWorld::EndFight(FinalBoardWorld::Duan(11, 2, 50), FinalBoardWorld::Duan(12, 1),
                              {Change(2, 11, 3), Change(2, 12, 0), Change(2, 12, 1), Change(2, 12, 2)});
    FinalBoardWorld::Reply(0, 230);
  }
  bool replayOver() { return count(all, "100638 n0 b0") > 0; }
  void runReplay() {
    ASSERT_TRUE(runUntil([&] {
      for (std::string& line : m_world.events.take()) all.push_back(line);
      return replayOver();
    })) << "the replay reaches its end";
    step(90);
    for (std::string& line : m_world.events.take()) all.push_back(line);
  }

  FinalBoardWorld m_world;
  std::vector<std::string> all;
};

TEST_F(CompetitiveFinalTest, TheQueueHoldsTheStatesUpToTheAfterStateAndTheResultType) {
  lmtest::LogCapture log;
  FinalBoardWorld::EndFight(FinalBoardWorld::Duan(11, 1, 30), FinalBoardWorld::Duan(11, 3), {});
  const struct {
    std::vector<FightStarChange_Competitive> changes;
    std::vector<std::pair<int, int>> queued;
    int type;
  } kCases[] = {
      // Later entries than the after state are not queued.
      {{Change(2, 11, 2), Change(2, 11, 3), Change(2, 12, 0)}, {{11, 2}, {11, 3}}, 1},
      // An unknown tier is skipped (logged); a star won with a higher tier id.
      {{Change(2, 77, 1), Change(2, 12, 0)}, {{12, 0}}, 2},
      {{Change(1, 11, 0)}, {{11, 0}}, -1},
      // No entry of kind 1 or 2: the type stays as it was.
      {{Change(3, 11, 2)}, {{11, 2}}, -1},
  };
  Board board;
  for (const auto& c : kCases) {
    board.setResultData(c.changes, 40);
    std::vector<std::pair<int, int>> queued;
    for (const FightDuanInfo& s : board.getDuanSteps()) {
      queued.push_back({s.iFightDuanID, s.iFightStar});
      EXPECT_EQ(s.iFightPoint, 0);
      EXPECT_EQ(s.iFightPoint2AddStar, fightduankit::kPointsPerStar);
    }
    EXPECT_EQ(queued, c.queued);
    EXPECT_EQ(board.getResultType(), c.type);
    EXPECT_EQ(board.getCurDuanInfo().iFightPoint, 30) << "the replay starts from the before state";
    EXPECT_EQ(board.getLeftFightPoint(), 40);
  }
  EXPECT_TRUE(log.contains("NDisplay::CCompetitiveFinalFightDuan::setResultData iFightDuanID = 11, iFightStar = 1"));
  Board fresh;
  fresh.setResultData({Change(3, 11, 2)}, 0);
  EXPECT_EQ(fresh.getResultType(), 0);
  fresh.setResultData({}, 5);
  EXPECT_FALSE(fresh.hasResultSteps());
}

TEST_F(CompetitiveFinalTest, AWonGameReplaysTwoFullRingsThenStopsPartWayAndEnds) {
  wonWithTwoFullRings();
  Board* board = m_world.board();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(FinalBoardWorld::ranked()->m_vecFightStarChange.empty()) << "the owner empties the list";
  // The won game's static state outside the table.
  for (const char* name : {"Img_Bg_Up", "Img_Pic_Win", "Pnl_UpStarStrategy", "Pnl_UpButtonEx"})
    EXPECT_TRUE(shown(on(name))) << name;
  for (const char* name : {"Img_Bg_Down", "Img_Pic_Lose", "Pnl_UpButton", "Pnl_DownButton", "Pnl_DownButtonEx",
                           "Pnl_FightPoint", "Pnl_Next"})
    EXPECT_FALSE(shown(on(name))) << name;
  EXPECT_EQ(dynamic_cast<cocos2d::ui::ImageView*>(on("Img_Title"))->getTextureFile(),
            "image/UI/Fight/pic_jjpw_jinjisucess1.png");
  EXPECT_NE(on("Pnl_CCBNodeSpark")->getNodeByTag(Board::kTagBackLight), nullptr);
  EXPECT_EQ(board->getRoot()->getParent(), m_world.m_provider->getBody(2));

  runReplay();
  EXPECT_EQ(count(soundsOf(all), "Special_JingjiDuanResultFighterPointAdd"), 2) << "two full rings";
  EXPECT_EQ(count(all, "100638 n0 b0"), 1);
  EXPECT_TRUE(shown(on("Pnl_Next")));
  EXPECT_TRUE(board->getDuanSteps().empty()) << "the state left in the queue is dropped";
  EXPECT_EQ(text(on("Pnl_FightDuan"), "CLab_DuanName"), fightduankit::TierName(12, 1));
  cocos2d::ui::Widget* points = on("Pnl_FightPointUp");
  EXPECT_TRUE(shown(points));
  EXPECT_EQ(text(points, "Lab_HavePoint"), "80");
  EXPECT_EQ(text(points, "Lab_FightPoint2AddStar"), "/100");
  EXPECT_EQ(text(points, "Lab_AddFightPoint"), "+230");
  EXPECT_EQ(text(points, "CLab_Fix2"), "每颗星100分");
  auto* ring = dynamic_cast<cocos2d::CCProgressTimer*>(on("Img_LoadingBar")->getNodeByTag(Board::kTagRing));
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->getPercentage(), 80.f);
  EXPECT_EQ(played("Pnl_FightIcon_Show_shengli"), 1);
  EXPECT_EQ(played("Pnl_FightPointAnim"), 1);
  EXPECT_EQ(played("Pnl_Next"), 1);
  // The strategy light runs once, then its resting light stays.
  cocos2d::ui::Widget* strategy = on("Img_Strategy");
  ASSERT_TRUE(runUntil([&] { return strategy->getNodeByTag(Board::kTagStrategyStay) != nullptr; }));
  EXPECT_EQ(strategy->getNodeByTag(Board::kTagStrategy), nullptr);

  // The next ranked game's reply shows the board again: the point timeline starts again.
  FinalBoardWorld::EndFight(FinalBoardWorld::Duan(12, 1, 80), FinalBoardWorld::Duan(12, 2), {Change(2, 12, 2)});
  FinalBoardWorld::Reply(0, 10);
  EXPECT_EQ(m_world.board(), board) << "the board is reused";
  all.clear();
  runReplay();
  EXPECT_EQ(played("Pnl_FightPointAnim"), 2);
  EXPECT_EQ(text(on("Pnl_FightDuan"), "CLab_DuanName"), fightduankit::TierName(12, 2));
}

TEST_F(CompetitiveFinalTest, ALostGameAndAFullRingWithNothingLeftToReplay) {
  // A star lost, then the ring fills from the 90 points held by the 20 gained: full, but no
  // state is left, so the replay ends without the ring's effect.
  FinalBoardWorld::EndFight(FinalBoardWorld::Duan(11, 2, 90), FinalBoardWorld::Duan(11, 1), {Change(1, 11, 1)});
  FinalBoardWorld::Reply(0, 20);
  for (const char* name : {"Img_Bg_Down", "Img_Pic_Lose", "Pnl_DownButtonEx"}) EXPECT_TRUE(shown(on(name))) << name;
  EXPECT_FALSE(shown(on("Pnl_UpButtonEx")));
  EXPECT_EQ(dynamic_cast<cocos2d::ui::ImageView*>(on("Img_Title"))->getTextureFile(),
            "image/UI/Fight/pic_jjpw_shengxingfail1.png");
  runReplay();
  EXPECT_EQ(count(soundsOf(all), "Special_JingjiDuanResultFighterPointAdd"), 0);
  EXPECT_EQ(count(soundsOf(all), "Special_JingjiDuanResultSubStar"), 1);
  EXPECT_EQ(text(on("Pnl_FightPointDown"), "Lab_HavePoint"), "100");
  EXPECT_EQ(played("Pnl_FightIcon_Show_shibai"), 1);
}

TEST_F(CompetitiveFinalTest, NoPointsNeededShowsAnEmptyRing) {
  for (FightDuanEntry& entry : FinalBoardWorld::ranked()->m_vecFightDuan)
    if (entry.iFightDuanID == 11 && entry.iFightStar == 3) entry.iExtra3 = 0;
  FinalBoardWorld::EndFight(FinalBoardWorld::Duan(11, 2, 40), FinalBoardWorld::Duan(11, 3), {Change(2, 11, 3)});
  FinalBoardWorld::Reply(0, 0);
  ASSERT_TRUE(runUntil([&] { return shown(on("Pnl_FightPoint")); }));
  auto* ring = dynamic_cast<cocos2d::CCProgressTimer*>(on("Img_LoadingBar")->getNodeByTag(Board::kTagRing));
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->getPercentage(), 0.f);
  EXPECT_EQ(text(on("Pnl_FightPointUp"), "Lab_FightPoint2AddStar"), "/0");
  runReplay();
  // Points lost below none needed: an empty ring, the replay ends.
  FinalBoardWorld::EndFight(FinalBoardWorld::Duan(11, 2, 0), FinalBoardWorld::Duan(11, 3), {Change(2, 11, 3)});
  FinalBoardWorld::Reply(0, -30);
  all.clear();
  runReplay();
  EXPECT_FLOAT_EQ(ring->getPercentage(), 0.f);
  EXPECT_EQ(text(on("Pnl_FightPointUp"), "Lab_AddFightPoint"), "+-30");
}

// Configured texts too long for their 256-byte buffers are cut between characters, never inside
// one: the unchanged result's bubble and the points a star needs.
TEST_F(CompetitiveFinalTest, LongTextsAreCutBetweenCharacters) {
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  const std::string pad(254, 'x');
  outer->m_mapStringInfo[Board::kStrPointsPerStar] = pad + "星%d";
  outer->m_mapStringInfo[CCompetitiveFightDuanAnim::kStrBubbleContent] = pad + "段%s";
  FinalBoardWorld::EndFight(FinalBoardWorld::Duan(11, 2, 50), FinalBoardWorld::Duan(11, 2), {Change(2, 11, 2)});
  FinalBoardWorld::Reply(0, 10);
  ASSERT_TRUE(runUntil([&] { return shown(on("Pnl_FightPoint")); }));
  EXPECT_TRUE(shown(on("Img_Bubble")));
  EXPECT_EQ(text(on("Img_Bubble"), "Lab_Content"), pad);
  EXPECT_EQ(text(on("Pnl_FightPointUp"), "CLab_Fix2"), pad);
}

TEST_F(CompetitiveFinalTest, TheButtonsByTheEntryCheck) {
  const struct {
    int answer;
    std::vector<std::string> events;
    bool boardStays;
  } kCases[] = {
      {0, {"100642"}, false},
      {4, {"100197 n3 b0"}, true},
      {5, {"100466 n1 b0"}, true},
      {7, {"100330"}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    EnterCheckUnit::answer = c.answer;
    wonWithTwoFullRings();
    ASSERT_NE(m_world.board(), nullptr);
    m_world.takeEvents();
    clickOn(on("Pnl_UpButtonEx")->getChildByName("CBtn_OK"));  // the close button outside a table
    EXPECT_EQ(m_world.takeEvents(), std::vector<std::string>({"100330"})) << "close leaves for the ranked panel";
    step();
    EXPECT_EQ(m_world.board(), nullptr) << "gone on the next frame";
    wonWithTwoFullRings();
    m_world.takeEvents();
    // The next-round button of a table's row, as a table shows it.
    cocos2d::ui::Widget* row = on("Pnl_UpButton");
    row->setVisible(true);
    clickOn(row->getChildByName("CBtn_Next"));
    EXPECT_EQ(m_world.takeEvents(), c.events);
    step();
    EXPECT_EQ(m_world.board() != nullptr, c.boardStays);
  }
  EXPECT_EQ(toolkittest::StatisticUnit::reports.back(), "29000,29020");
}

TEST_F(CompetitiveFinalTest, ShareAndStrategyActOnlyOnRelease) {
  wonWithTwoFullRings();
  m_world.takeEvents();
  toolkittest::StatisticUnit::reports.clear();
  cocos2d::ui::Widget* share = on("Pnl_UpButtonEx")->getChildByName("CBtnSave");
  // Pressed, moved away and released outside: nothing.
  const cocos2d::CCPoint at = viewinput::PointOf(share);
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  view->handleMouseDown(cocos2d::kCCMouseButtonLeft, at.x, at.y);
  view->handleMouseMove(at.x + 300, at.y);
  view->handleMouseUp(cocos2d::kCCMouseButtonLeft, at.x + 300, at.y);
  step();
  EXPECT_TRUE(m_world.takeEvents().empty());
  clickOn(share);
  clickOn(on("CBtn_UpStarStrategy"));
  EXPECT_EQ(m_world.takeEvents(), (std::vector<std::string>{"100644 n2 b0", "100643"}));
  EXPECT_EQ(toolkittest::StatisticUnit::reports, std::vector<std::string>({"29000,29021"}));
  EXPECT_NE(m_world.board(), nullptr);
}

// The tips dialogs between the player and the next game: a new season (shown even though the
// room could be entered) and too many beans (the fixed note whatever the check said); OK leaves
// for the ranked panel, cancel keeps the board.
struct TipsCase {
  bool newSeason;
  int answer;
  const char* button;
  const char* text;
  std::vector<std::string> events;
  bool boardStays;
};

class CompetitiveFinalTipsTest : public CompetitiveFinalTest, public ::testing::WithParamInterface<TipsCase> {};

TEST_P(CompetitiveFinalTipsTest, TheDialogAndItsButtons) {
  const TipsCase& c = GetParam();
  cocos2d::ui::Widget* root = m_world.m_provider->getWidget();
  FinalBoardWorld::ranked()->m_bNewFightSeason = c.newSeason;
  EnterCheckUnit::answer = c.answer;
  wonWithTwoFullRings();
  m_world.takeEvents();
  cocos2d::ui::Widget* row = on("Pnl_UpButton");
  row->setVisible(true);
  clickOn(row->getChildByName("CBtn_Next"));
  ASSERT_TRUE(runUntil([&] { return shownNamed(root, c.button) != nullptr; }, 120)) << c.button;
  EXPECT_EQ(text(shownNamed(root, "Img_tips_bg"), "Label_neir_tips"), c.text);
  EXPECT_EQ(EnterCheckUnit::asked.empty(), c.newSeason) << "a new season asks no entry check";
  EXPECT_TRUE(m_world.takeEvents().empty());
  clickOn(shownNamed(root, c.button));
  step(2);
  EXPECT_EQ(m_world.takeEvents(), c.events);
  EXPECT_EQ(m_world.board() != nullptr, c.boardStays);
  EXPECT_EQ(shownNamed(root, "Btn_queding_tips"), nullptr) << "the dialog went";
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CompetitiveFinalTipsTest,
    ::testing::Values(TipsCase{true, 0, "Btn_quxiao_tips", FinalBoardWorld::kNewSeasonText, {}, true},
                      TipsCase{true, 0, "Btn_queding_tips", FinalBoardWorld::kNewSeasonText, {"100330"}, false},
                      TipsCase{
                          false, 1, "Btn_queding_tips", "豆子太多啦，其他场次更适合您的水平哦", {"100330"}, false}));

// The tips dialogs let the board behind them be pressed: whatever closes the board takes its
// dialog along, so no OK is left to call a board that is gone, and a second press of the
// next-round button replaces the dialog instead of queueing another.
TEST_F(CompetitiveFinalTest, ATipsDialogGoesWithItsBoard) {
  cocos2d::ui::Widget* root = m_world.m_provider->getWidget();
  const struct {
    const char* what;
    bool newSeason;
    int answer;
  } kCases[] = {{"a new season", true, 0}, {"too many beans", false, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    FinalBoardWorld::ranked()->m_bNewFightSeason = c.newSeason;
    EnterCheckUnit::answer = c.answer;
    auto openDialog = [&](bool twice) {
      wonWithTwoFullRings();
      m_world.takeEvents();
      cocos2d::ui::Widget* row = on("Pnl_UpButton");
      row->setVisible(true);
      clickOn(row->getChildByName("CBtn_Next"));
      if (twice) {
        step(20);
        clickOn(row->getChildByName("CBtn_Next"));
      }
      return runUntil([&] { return shownNamed(root, "Btn_queding_tips") != nullptr; }, 120);
    };

    // The board's close pressed behind the dialog.
    ASSERT_TRUE(openDialog(false));
    clickOn(on("Pnl_UpButton")->getChildByName("CBtn_Close"));
    step(2);
    EXPECT_EQ(m_world.board(), nullptr);
    EXPECT_EQ(shownNamed(root, "Btn_queding_tips"), nullptr) << "the dialog went with the board";
    EXPECT_EQ(m_world.takeEvents(), std::vector<std::string>({"100330"}));

    // The owner closes the board on a failed reply.
    ASSERT_TRUE(openDialog(false));
    FinalBoardWorld::Reply(NDisplay::CRecipientCompetitiveFinal::kErrorSilent, 0);
    step(2);
    EXPECT_EQ(m_world.board(), nullptr);
    EXPECT_EQ(shownNamed(root, "Btn_queding_tips"), nullptr) << "the dialog went with the board";

    // Two presses, one dialog: its OK leaves once and nothing comes after it.
    ASSERT_TRUE(openDialog(true));
    clickOn(shownNamed(root, "Btn_queding_tips"));
    step(30);
    EXPECT_EQ(m_world.board(), nullptr);
    EXPECT_EQ(shownNamed(root, "Btn_queding_tips"), nullptr) << "no second dialog";
    EXPECT_EQ(m_world.takeEvents(), std::vector<std::string>({"100330"}));
  }
}

TEST_F(CompetitiveFinalTest, TheOwnerOnEmptyListsErrorsAndExit) {
  cocos2d::ui::Widget* root = m_world.m_provider->getWidget();
  // Success with nothing to replay: straight back to the ranked panel.
  FinalBoardWorld::EndFight(FinalBoardWorld::Duan(11, 1), FinalBoardWorld::Duan(11, 1), {});
  FinalBoardWorld::Reply(0, 0);
  EXPECT_EQ(m_world.takeEvents(), std::vector<std::string>({"100330"}));
  EXPECT_EQ(m_world.board(), nullptr);
  // Errors: their texts; the silent one shows nothing.
  const struct {
    int result;
    const char* text;
  } kCases[] = {{16231, FinalBoardWorld::kRoundOverText}, {16300, FinalBoardWorld::kFailedText}};
  for (const auto& c : kCases) {
    FinalBoardWorld::Reply(c.result, 0);
    ASSERT_TRUE(runUntil([&] { return shownNamed(root, "Btn_queding_tips") != nullptr; }, 120));
    EXPECT_EQ(text(shownNamed(root, "Img_tips_bg"), "Label_neir_tips"), c.text);
    clickOn(shownNamed(root, "Btn_queding_tips"));
    step(2);
    EXPECT_EQ(m_world.takeEvents(), std::vector<std::string>({"100330"})) << "OK leaves";
  }
  wonWithTwoFullRings();
  ASSERT_NE(m_world.board(), nullptr);
  FinalBoardWorld::Reply(16233, 0);
  step(5);
  EXPECT_EQ(m_world.board(), nullptr) << "the board closes";
  EXPECT_EQ(shownNamed(root, "Btn_queding_tips"), nullptr);
  EXPECT_TRUE(m_world.takeEvents().empty());
}

TEST_F(CompetitiveFinalTest, HidingOrLeavingInTheMiddleOfTheReplayLeavesNothingRunning) {
  // Closed by the owner while a star effect runs, then the frames go on.
  wonWithTwoFullRings();
  ASSERT_TRUE(runUntil([&] {
    cocos2d::ui::Widget* stars = on("Pnl_Star3");
    return stars && stars->getNodeByTag(CCompetitiveFightDuanAnim::kTagAddStar);
  }));
  m_world.m_owner->closeBoard();
  step(300);
  EXPECT_EQ(m_world.board(), nullptr);
  // Left while the ring fills.
  wonWithTwoFullRings();
  ASSERT_TRUE(runUntil([&] { return shown(on("Pnl_FightPoint")); }));
  step(20);
  clickOn(on("Pnl_UpButtonEx")->getChildByName("CBtn_OK"));
  step(300);
  EXPECT_EQ(m_world.board(), nullptr);
  EXPECT_EQ(m_world.m_provider->getBody(2)->getChildByName(Board::kRootName), nullptr) << "the layout went";
}

// The base on its own: shown above later siblings; a board without root shows and hides nothing.
class TestBoard : public NDisplay::CCompetitiveFinalBase {
public:
  void setRoot(cocos2d::ui::Widget* root) { m_pRoot = root; }
  void onBeforeShow() override { ++beforeShow; }
  int beforeShow = 0;
};

TEST_F(CompetitiveFinalTest, TheBaseShowsItsRootAboveLaterSiblings) {
  cocos2d::ui::Widget* parent = m_world.m_provider->getBody(5);
  auto* root = cocos2d::ui::Layout::create();
  parent->addChild(root);
  parent->addChild(cocos2d::ui::Layout::create());
  root->setVisible(false);
  TestBoard board;
  board.setRoot(root);
  board.show();
  EXPECT_EQ(board.beforeShow, 1);
  EXPECT_EQ(parent->getChildren()->lastObject(), root);
  EXPECT_TRUE(root->isVisible());
  board.hide();
  EXPECT_FALSE(root->isVisible());
  TestBoard empty;
  empty.show();
  empty.hide();
  EXPECT_EQ(empty.beforeShow, 1);
  EXPECT_EQ(empty.getRoot(), nullptr);
}

// The board at the end of a won replay in a real window, fitted to it as the full-screen widgets are.
// LM_WINDOW_SHOTS=<folder> keeps the frame as ranked_final_board.png.
class CompetitiveFinalWindowTest : public enginetest::WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    m_scene = runEmptyScene();
    ASSERT_NO_FATAL_FAILURE(m_world.Start(m_dir, m_scene));
  }
  void TearDown() override {
    m_world.Stop();
    WindowFixture::TearDown();
  }
  cocos2d::CCScene* m_scene = nullptr;
  FinalBoardWorld m_world;
};

TEST_F(CompetitiveFinalWindowTest, TheBoardAtTheEndOfAWonReplay) {
  FinalBoardWorld::EndFight(FinalBoardWorld::Duan(11, 2, 50), FinalBoardWorld::Duan(11, 3), {Change(2, 11, 3)});
  FinalBoardWorld::Reply(0, 30);
  bool over = false;
  for (int i = 0; i < 900 && !over; ++i) {
    step();
    for (const std::string& line : m_world.events.take()) over = over || line == "100638 n0 b0";
  }
  ASSERT_TRUE(over);
  // The board fills the client area: the whole of it in the window.
  const cocos2d::CCSize client = m_world.board()->getRoot()->getSize();
  m_world.m_provider->getWidget()->setScale(std::min(320.f / client.width, 240.f / client.height));
  for (int i = 0; i < 30; ++i) drawFrame();
  keepShot("ranked_final_board");
  const enginetest::Rgba middle = pixelAt(160, 120);
  EXPECT_FALSE(middle.r < 10 && middle.g < 10 && middle.b < 10) << "the board covers the middle";
}

}  // namespace

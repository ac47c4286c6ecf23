// The competitive win-progress bar on a fixture layout of the names it looks up: points and
// their places for the tier's thresholds and target, score to percent, the fill animation with
// each milestone's effect, reward and sound, the score text and the hover bubble, all under
// stepped engine time with the real data store, string table and game logic.
#include <memory>

#include "Data/Sub/CompetitiveData.h"
#include "Display/Functional/CompetitiveProgressBar.h"
#include "FunctionalFixture.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "support/DisplayStandIns.h"

namespace functionaltest {
namespace {

using cocos2d::ui::Widget;

constexpr const char* kMilestoneFile = "image/CCB/CCBEffect/icon_shengfen_effect.ccbi";
// The target's effect is only in the second folder.
constexpr const char* kTargetFile = "image/CCB/main_ccb/icon_shengxing_effect.ccbi";
constexpr const char* kSound = "1 Special/Special_JingjiProgressBarNode.ogg";

// The bar under test is built on a layout made here, with the effects, sounds and finish callbacks
// recorded. A test feeds it an entry, then sets or plays a score, and reads the widgets back by
// name or by index.
class CompetitiveProgressBarTest : public FunctionalFixture {
protected:
  void SetUp() override {
    FunctionalFixture::SetUp();
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_Bar").size(800, 300).anchor(0, 0);
    // Panel and loading bar start at the same x and are both 520 wide, so a share of the bar is
    // the same share of the panel: 85 percent lies at x 442.
    root.child("Layout", "Pnl_Progress").size(520, 40).pos(100, 150).anchor(0, 0);
    root.child("LoadingBar", "Ldb_Progress").size(520, 20).pos(100, 120).anchor(0, 0);
    // Template for the milestone markers. The one for the target, Img_FightScore below, has a
    // spark but no Lab_FightPoint, and that is how the tests tell the clones apart.
    auto& point = root.child("ImageView", "Img_FightPoint").size(30, 30).option("ignoreSize", false);
    point.child("Label", "Lab_FightPoint").option("text", "+0");
    point.child("ImageView", "Img_Spark").size(30, 30).option("ignoreSize", false);
    root.child("ImageView", "Img_FightScore")
        .size(30, 30)
        .option("ignoreSize", false)
        .child("ImageView", "Img_Spark")
        .size(30, 30)
        .option("ignoreSize", false);
    // Img_Txt is anchored at its right end, so it grows to the left when the score text needs more
    // room.
    root.child("ImageView", "Img_Txt")
        .size(150, 30)
        .pos(400, 60)
        .anchor(1, 0.5)
        .option("ignoreSize", false)
        .child("Label", "Lab_Txt")
        .pos(10, 12)
        .anchor(0, 0.5)
        .option("text", "x");
    auto& bubble = root.child("ImageView", "Img_Bubble").size(100, 60).pos(0, 220).option("ignoreSize", false);
    auto& content = bubble.child("Layout", "Pnl_Content").size(80, 40);
    content.child("Label", "Lab_Title");
    content.child("Label", "Lab_Content");
    m_root = load(layout);
    ASSERT_NE(m_root, nullptr);
    m_effects.timelines[kMilestoneFile] = {"icon_shengfen_effect"};
    m_effects.timelines[kTargetFile] = {"icon_shengxing_effect"};
    // 401 and 402 are the score text before and after the target is reached; 393 and 394 are title
    // and content of the target's bubble, 395 and 396 those of a milestone's.
    setString(401, "%d more");
    setString(402, "Done");
    setString(393, "Target");
    setString(394, "Reach %d");
    setString(395, "Milestone");
    setString(396, "At %d get %d");
    m_calls = new Callbacks();
    m_bar = std::make_unique<CCompetitiveProgressBar>(m_root, m_calls, callfunc_selector(Callbacks::onFinish));
  }
  void TearDown() override {
    // Deleted before the callbacks are released, because a fill still running calls the finish
    // callback as the bar goes. The recorders are alive here too; left to the members' own order,
    // they would be destroyed before the bar.
    m_bar.reset();
    m_calls->release();
    FunctionalFixture::TearDown();
  }
  // Thresholds 100, 200 and 400 worth 5, 10 and 20; the given target score.
  static FightDuanEntry Entry(int target, std::map<int32_t, int32_t> pairs = {{100, 5}, {200, 10}, {400, 20}},
                              int id = 11) {
    FightDuanEntry entry;
    entry.iFightDuanID = id;
    entry.strName = "Bronze";
    entry.iFightStar = 2;
    // This field carries the target score. The thresholds and their rewards are in mapPairs, which
    // is sorted by score whatever order a test writes them in.
    entry.iExtra2 = target;
    entry.mapPairs = std::move(pairs);
    return entry;
  }
  Widget* panel() { return m_root->getChildByName("Pnl_Progress"); }
  // The markers are tagged with their index in score order, the target included, so for target 300
  // index 2 is the target and index 3 the threshold 400.
  Widget* pointWidget(int i) { return dynamic_cast<Widget*>(panel()->getChildByTag(i)); }
  bool sparkShown(int i) { return pointWidget(i)->getChildByName("Img_Spark")->isVisible(); }
  int barPercent() {
    return static_cast<cocos2d::ui::LoadingBar*>(m_root->getChildByName("Ldb_Progress"))->getPercent();
  }
  Widget* bubble() { return m_root->getChildByName("Img_Bubble"); }
  std::string bubbleText(const char* name) {
    return static_cast<cocos2d::ui::Label*>(bubble()->getOffspringByName(name))->getStringValue();
  }
  // No such name is in the layout: the bar makes this rich text itself, next to Lab_Txt.
  cocos2d::ui::RichText* scoreText() {
    return dynamic_cast<cocos2d::ui::RichText*>(m_root->getOffspringByName("RLab_Txt"));
  }
  // Kinds, scores, values and percents of the points, in index order.
  std::string describe() {
    // For example "m100/5@28" is a milestone at score 100 worth 5 at 28 percent, and "T300/-1@85"
    // a target that is no threshold and so has no reward.
    std::string out;
    for (const auto& p : m_bar->getPoints())
      out += (out.empty() ? "" : " ") + std::string(p.second.nKind == TProgressPoint::kTarget ? "T" : "m") +
             std::to_string(p.second.nScore) + "/" + std::to_string(p.second.nValue) + "@" +
             std::to_string(p.second.nPercent);
    return out;
  }
  void runToEnd() {
    // The limit makes a fill that never ends fail instead of hang. The count of finishes must be 0
    // on entry, or no frame is stepped at all.
    for (int i = 0; i < 400 && m_calls->finishes == 0; ++i) step();
    ASSERT_EQ(m_calls->finishes, 1);
  }

  Widget* m_root = nullptr;
  Callbacks* m_calls = nullptr;
  std::unique_ptr<CCompetitiveProgressBar> m_bar;
  lmtest::RecordingEffectSprites m_effects;
  SoundRequests m_sounds;
};

TEST_F(CompetitiveProgressBarTest, PointsTakeTheirPlacesForTheTarget) {
  struct Case {
    const char* what;
    FightDuanEntry entry;
    const char* points;
    std::vector<float> xs;
  };
  // Points are spaced by rank, not by score. The target stands at 85 percent and those up to it
  // share that evenly: with three, 85 / 3 gives 28, 56 and 85. Those above split the remaining 15
  // with one part left free: three of them step by 3.75 to 88, 92 and 96. Places step in whole
  // pixels: 442 / 4 is cut to 110, so the third is at 330. A target equal to a threshold is one
  // point that keeps the reward.
  const Case kCases[] = {
      {"target between thresholds", Entry(300), "m100/5@28 m200/10@56 T300/-1@85 m400/20@92", {147, 294, 442, 481}},
      {"target equal to a threshold", Entry(200), "m100/5@42 T200/10@85 m400/20@92", {221, 442, 481}},
      {"target above all", Entry(500), "m100/5@21 m200/10@42 m400/20@63 T500/-1@85", {110, 220, 330, 442}},
      {"target below all", Entry(50), "T50/-1@85 m100/5@88 m200/10@92 m400/20@96", {442, 461, 480, 499}},
      {"no thresholds", Entry(300, {}), "", {}},
  };
  for (const Case& c : kCases) {
    // One bar takes all the entries in turn, so the count of children below also shows that the
    // markers of the entry before are gone.
    m_bar->setProgressData(c.entry);
    EXPECT_TRUE(m_root->isVisible()) << c.what;
    EXPECT_EQ(describe(), c.points) << c.what;
    ASSERT_EQ(panel()->getChildrenCount(), c.xs.size()) << c.what;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      Widget* w = pointWidget(static_cast<int>(i));
      ASSERT_NE(w, nullptr) << c.what << " " << i;
      EXPECT_FLOAT_EQ(w->getPositionX(), c.xs[i]) << c.what << " " << i;
      EXPECT_FLOAT_EQ(w->getPositionY(), 0.f);
      EXPECT_TRUE(w->isVisible() && w->isTouchEnabled());
      EXPECT_FALSE(sparkShown(static_cast<int>(i)));
      const bool target = m_bar->getPoints().at(static_cast<int>(i)).nKind == TProgressPoint::kTarget;
      EXPECT_EQ(w->getChildByName("Lab_FightPoint") == nullptr, target) << "markers are clones of their own template";
    }
    EXPECT_FALSE(m_root->getChildByName("Img_FightPoint")->isVisible());
    EXPECT_FALSE(m_root->getChildByName("Img_FightScore")->isVisible());
  }
  // An entry without id hides the bar and builds nothing.
  m_bar->setProgressData(Entry(300, {{100, 5}}, 0));
  EXPECT_FALSE(m_root->isVisible());
  EXPECT_EQ(panel()->getChildrenCount(), 0u) << "the last build (no thresholds) stays";
}

TEST_F(CompetitiveProgressBarTest, ScoresMapOntoTheBar) {
  m_bar->setProgressData(Entry(300));
  struct Case {
    int score, percent;
  };
  // Between two points the percent runs evenly from one whole percent to the other and is cut: 250
  // is halfway from 56 to 85, 70.5, so 70. 399 gives 85 + 0.99 * 7 = 91.93, so 91, and only 400
  // jumps to 100.
  const Case kCases[] = {
      {0, 0},      {1, 1},  // 0.28 truncates to 0: a positive score shows at least 1
      {-10, 0},    {100, 28}, {150, 42}, {200, 56},  {250, 70},
      {300, 85},   {350, 88}, {399, 91}, {400, 100},  // the last point's score fills the bar
      {9999, 100},
  };
  for (const Case& c : kCases) EXPECT_EQ(m_bar->scoreToPercent(c.score), c.percent) << c.score;
  m_bar->setLoadingScore(250);
  EXPECT_EQ(barPercent(), 70);
  // 250 has passed 100 and 200 but not the target at 300, so the first two sparks are lit.
  EXPECT_EQ(std::vector<bool>({sparkShown(0), sparkShown(1), sparkShown(2), sparkShown(3)}),
            std::vector<bool>({true, true, false, false}));
  m_bar->setLoadingScore(1);
  EXPECT_EQ(barPercent(), 1);
  EXPECT_FALSE(sparkShown(0)) << "sparks below the score go out again";
}

TEST_F(CompetitiveProgressBarTest, TheScoreTextTellsWhatIsMissing) {
  m_bar->setProgressData(Entry(300));
  m_bar->setLoadingScore(120);
  cocos2d::ui::RichText* text = scoreText();
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(m_root->getOffspringByName("Lab_Txt")->isVisible());
  const std::vector<cocos2d::ui::RichElement*>& elements = text->getElements();
  ASSERT_EQ(elements.size(), 5u) << "text, reached, star, not reached, star";
  const float width = m_root->getChildByName("Img_Txt")->getSize().width;
  EXPECT_GE(width, 150.f) << "at least 120 + 30";
  // The text's left end and place in its frame's own space (the label stands at 12 in it).
  Widget* frame = m_root->getChildByName("Img_Txt");
  // Measured through world space, so the result does not depend on which node the rich text hangs
  // from.
  const float textLeft = frame->convertToNodeSpace(text->convertToWorldSpace(cocos2d::CCPointZero)).x;
  EXPECT_FLOAT_EQ(textLeft, 14.f) << "on the frame, which grew to the left of its right end";
  // With the 14 in front this accounts for the 30 that the frame has beyond its text.
  EXPECT_LE(textLeft + text->getContentSize().width, width - 16.f) << "the text ends on the frame";
  Widget* label = m_root->getOffspringByName("Lab_Txt");
  // The label is anchored at half its height and stands at 12, so its lower edge is at 12 minus
  // half the height. With a height of 20, the text would belong at 12 - 10 - 1 = 1.
  const float y = 12.f - 0.5f * label->getContentSize().height - 1.f;
  auto placeY = [&] { return frame->convertToNodeSpace(text->convertToWorldSpace(text->getAnchorPointInPoints())).y; };
  EXPECT_FLOAT_EQ(placeY(), y) << "one below the label's lower-left corner";
  // Again, and after the target: the same place (no creeping down), one rich text.
  m_bar->setLoadingScore(300);
  // At 300 the target is reached and the text with its four further elements gives way to the
  // single finished one.
  EXPECT_EQ(text->getElements().size(), 1u);
  EXPECT_FLOAT_EQ(placeY(), y);
  int made = 0;
  cocos2d::CCArray* children = m_root->getChildByName("Img_Txt")->getChildren();
  for (unsigned int i = 0; i < children->count(); ++i)
    made += static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))->getName() == "RLab_Txt";
  EXPECT_EQ(made, 1) << "one rich text, made once";
  // Texts from the table that are no fit for their values, or hold markup, stay plain text.
  setString(401, "%s <b>missing</b> %d%%");
  m_bar->setLoadingScore(20);
  ASSERT_EQ(text->getElements().size(), 5u);
  // The %s stays since the value is a number, %d takes 300 - 20 = 280, and %% becomes one percent
  // sign. The comma is not in the table's text; the bar adds it.
  EXPECT_EQ(text->getElements()[0]->getText(), "%s <b>missing</b> 280%,") << "the markup in the text opens no tag";
}

TEST_F(CompetitiveProgressBarTest, FillingPlaysEachPassedPointOnce) {
  startLogic();
  m_bar->setProgressData(Entry(300));
  // Ends between the target at 300 and the last threshold at 400, so three of the four points are
  // passed.
  m_bar->playScoreAnim(0, 350);
  runToEnd();
  EXPECT_EQ(barPercent(), 88) << "the end applies the final score";
  EXPECT_EQ(std::vector<bool>({sparkShown(0), sparkShown(1), sparkShown(2), sparkShown(3)}),
            std::vector<bool>({true, true, true, false}));
  EXPECT_EQ(m_sounds.heard, std::vector<std::string>(3, kSound)) << "one sound per point passed";
  // In the order of passing: two milestones with create and run each, then the target, whose first
  // create finds nothing and is repeated in the second folder. That makes seven calls.
  EXPECT_EQ(m_effects.calls,
            (std::vector<std::string>{"create " + std::string(kMilestoneFile), "run icon_shengfen_effect",
                                      "create " + std::string(kMilestoneFile), "run icon_shengfen_effect",
                                      "create image/CCB/CCBEffect/icon_shengxing_effect.ccbi",
                                      "create " + std::string(kTargetFile), "run icon_shengxing_effect"}));
  EXPECT_NE(pointWidget(0)->getChildByTag(CCompetitiveProgressBar::kMilestoneEffectTag), nullptr);
  EXPECT_NE(pointWidget(2)->getChildByTag(CCompetitiveProgressBar::kTargetEffectTag), nullptr);
  auto* reward = static_cast<cocos2d::ui::Label*>(pointWidget(1)->getChildByName("Lab_FightPoint"));
  EXPECT_EQ(reward->getStringValue(), "+10");
  EXPECT_FALSE(reward->isVisible()) << "the reward flies off and hides";
  EXPECT_EQ(static_cast<cocos2d::ui::Label*>(pointWidget(3)->getChildByName("Lab_FightPoint"))->getStringValue(), "+0")
      << "the point not reached shows nothing";
  // Once played, a second fill plays nothing again.
  m_calls->finishes = 0;
  m_bar->playScoreAnim(0, 350);
  runToEnd();
  EXPECT_EQ(m_sounds.heard.size(), 3u);
  // Still the three sounds and seven effect calls of the first fill, although this one starts from
  // 0 and passes the same points again.
  EXPECT_EQ(m_effects.calls.size(), 7u);
  EXPECT_TRUE(sparkShown(2));
}

TEST_F(CompetitiveProgressBarTest, StoppingAndDeletingEndTheFillAtItsEnd) {
  m_bar->setProgressData(Entry(300));
  m_bar->playScoreAnim(0, 200);
  step(3);
  m_bar->stopLoadingAnim();
  // The finish comes from within the stop call itself, before another frame runs, and the bar is
  // already at 56, the place of 200. The frames stepped afterwards must not bring a second one.
  EXPECT_EQ(m_calls->finishes, 1);
  EXPECT_EQ(barPercent(), 56);
  step(5);
  EXPECT_EQ(m_calls->finishes, 1);
  m_bar->playScoreAnim(0, 100);
  step(2);
  // Deletes the bar two frames into the fill towards 100; the layout's widgets outlive it, so the
  // percent can still be read.
  m_bar.reset();
  EXPECT_EQ(barPercent(), 28) << "the running fill jumps to its end as the bar goes";
  EXPECT_EQ(m_calls->finishes, 2) << "and the owner hears of it";
  step(3);  // nothing of the bar runs any more (ASan)
}

TEST_F(CompetitiveProgressBarTest, HoveringAPointShowsItsBubbleAndReportsIt) {
  startLogic();
  m_bar->setProgressData(Entry(300));
  m_bar->setLoadingScore(0);
  hover(pointWidget(1));
  ASSERT_TRUE(bubble()->isVisible());
  // The bubble moves to the marker's x, 294 for the second point and 442 for the target.
  EXPECT_FLOAT_EQ(bubble()->getPositionX(), 294.f);
  EXPECT_EQ(bubbleText("Lab_Title"), "Milestone");
  EXPECT_EQ(bubbleText("Lab_Content"), "At 200 get 10");
  EXPECT_GE(bubble()->getSize().width, 110.f) << "at least 80 + 30";
  hover(pointWidget(2));
  EXPECT_TRUE(bubble()->isVisible());
  EXPECT_FLOAT_EQ(bubble()->getPositionX(), 442.f);
  EXPECT_EQ(bubbleText("Lab_Title"), "Target");
  EXPECT_EQ(bubbleText("Lab_Content"), "Reach 300");
  // One report for each hover, with its own last number for a milestone (29016) and for the target
  // (29017).
  EXPECT_EQ(StatisticUnit::reported, (std::vector<std::string>{"29000/29016", "29000/29017"}));
  moveTo(20, 20);
  EXPECT_FALSE(bubble()->isVisible()) << "leaving the point hides it";
  // A press on a point is no hover: the bubble stays hidden and nothing is reported.
  clickOn(pointWidget(0));
  EXPECT_FALSE(bubble()->isVisible());
  EXPECT_EQ(StatisticUnit::reported.size(), 2u);
  // A content text with a text placeholder where a number belongs shows it as it stands.
  setString(396, "%s of %d");
  hover(pointWidget(3));
  EXPECT_EQ(bubbleText("Lab_Content"), "%s of 400");
}

TEST_F(CompetitiveProgressBarTest, MissingWidgetsAreSkipped) {
  lmtest::LayoutBuilder layout(800, 600);
  layout.root("Layout", "Panel_Bare").size(100, 100);
  Widget* bare = load(layout, "ui/bare.json");
  ASSERT_NE(bare, nullptr);
  // The root has none of the names the bar looks up, and there is neither an owner nor a callback
  // to tell about the end.
  CCompetitiveProgressBar bar(bare, nullptr, nullptr);
  bar.setProgressData(Entry(300));
  // With its points placed, 200 would give 56.
  EXPECT_EQ(bar.scoreToPercent(200), 0) << "without the panel no point is placed";
  bar.setLoadingScore(100);
  bar.playScoreAnim(0, 300);
  // Long enough for the fill to come to its end, where the missing callback must be passed over as
  // well.
  step(200);
  // Not even a root: setting data and a score must both come back without touching a widget.
  CCompetitiveProgressBar nothing(nullptr, nullptr, nullptr);
  nothing.setProgressData(Entry(300));
  nothing.setLoadingScore(5);
}

}  // namespace
}  // namespace functionaltest

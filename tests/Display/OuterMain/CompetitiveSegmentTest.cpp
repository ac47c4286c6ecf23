// The ranked panel's tier area on the lobby, on the shipped panel layout in the hook panel: the
// badge with its star row, animated base ("_start" with its sound, then the loop) or plain base,
// the star condition, the season rewards of the best tier or the no-tier containers, the point
// ring; the rule button and the reward link clicked, the pointer resting on the points and on a
// reward item; and the area drawn in a window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/CommonRecipient/FightDuanBadge.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/RecipientFightDuanReward.h"
#include "Display/OuterMain/SelectPanels/CompetitiveSegmentView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/core/nodes/CCProgressTimer.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "support/FightDuanKit.h"
#include "support/LobbyScreen.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using Segment = NDisplay::CompetitiveSegmentView;
namespace fd = NDisplay::fightduan;

// Each test follows the same path: openPanel() binds the view to the layout, standing() writes the
// player's data, display() draws it, and the helpers read the result back from the widgets as
// short strings.
class CompetitiveSegmentTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    fightduankit::FillTiers(m_kitDir);
    // The file utils are shared by the whole process, so TearDown has to take this path off again.
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(m_kitDir.path().c_str());
    // Tier 11's row pays two items; tier 21's one unknown to the item table.
    ranked()->setFightDuanReward(11, 1, "黄金组", {{901, 5, 1, 0}, {902, 2, 1, 0}});
    // Within a pay entry the first number is the item's id and the second its count: {901, 5, 1,
    // 0} is later read back as "image/Icon/Item/901.png x5".
    ranked()->setFightDuanReward(21, 2, "白银组", {{999, 1, 1, 0}});
    // Item 999 stays out of the table; the cases with an unknown item depend on that.
    for (auto [id, name] : {std::pair<uint32_t, const char*>{901, "Beans"}, {902, "Diamonds"}}) {
      auto item = std::make_unique<ItemInfo>();
      item->m_nID = id;
      item->m_sName = name;
      item->m_sDescribe = std::string(name) + " to spend";
      item->m_sIconName = "image/Icon/Item/" + std::to_string(id) + ".png";
      // The table takes ownership, so the item has to be filled in before this call and must not
      // be used after it.
      LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    }
    outer()->m_mapStringInfo[Segment::kStrPointTipsTitle] = "Fight points";
    outer()->m_mapStringInfo[Segment::kStrPointTipsText] = "Win games to fill the ring";
    locals.record(
        {LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION, LM_EV_UT_SHOW_FIGHT_DUAN_REWARD_DETAIL, LM_EV_UI_MUSIC_CONTROL});
  }
  void TearDown() override {
    // The view is null when a test ended before openPanel() created it, and its segment is null
    // when the binding found none.
    if (m_pSegment && m_pSegment->getSegment()) {
      // The animated base is reached through the view, so its nodes must be removed before the
      // view is reset below.
      if (cocos2d::ui::Widget* base = m_pSegment->getSegment()->getChildByName("Img_Base")) base->removeAllNodes();
    }
    // The tips are a single shared object, so tips left open by one test would still be up in the
    // next.
    DetailTipsSprite::getInstance()->hideTips();
    m_pSegment.reset();
    // The ranked data and the item table also outlive the fixture. Each is put back to empty here,
    // so that no tier or reward row reaches another test.
    ranked()->m_stFightDuanInfo = FightDuanInfo_Competitive();
    ranked()->m_mapFightDuanReward.clear();
    fightduankit::ClearTiers();
    LMItemInfoConfig::getInstance()->clear();
    cocos2d::CCFileUtils::sharedFileUtils()->removeSearchPath(m_kitDir.path().c_str());
    LobbyScreenFixture::TearDown();
  }
  static LMCompetitiveData* ranked() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }

  // The lobby (fitted to the window) with the ranked panel's layout in the hook panel in place of
  // the mode list, the view bound to it as the ranked panel binds it.
  void openPanel(bool fitted = false) {
    if (fitted)
      openFitted();
    else
      openLobby();
    // The ASSERTs in this helper end only the helper. A test that goes on after such a failure may
    // have no bound view.
    cocos2d::ui::Widget* hook = control("Panel_HookPanel");
    ASSERT_NE(hook, nullptr);
    // The ranked panel loads its layout on the lobby's first entry; without it, it is loaded here.
    m_pPanel = hook->getOffspringByName(Segment::kRootName);
    // A layout that is already there is used again. Adding another would put two roots of the same
    // name under the hook, and a search by name could find the wrong one.
    if (!m_pPanel) {
      m_pPanel = CWidgetCache::getInstance()->createWidgetFromJsonFile("image/UI/main/ChooseRoom_05.json");
      ASSERT_NE(m_pPanel, nullptr);
      hook->addChild(m_pPanel);
    }
    m_pPanel->setVisible(true);
    if (cocos2d::ui::Widget* modes = control("Panel_SelectArea_New", "Panel_SelectPlay")) modes->setVisible(false);
    // A node is drawn only if all its ancestors are visible, so the whole chain from the hook up
    // to the scene is switched on.
    for (cocos2d::CCNode* node = hook; node; node = node->getParent()) node->setVisible(true);
    m_pSegment = std::make_unique<Segment>();
    m_pSegment->bind(hook, nullptr);
    ASSERT_NE(m_pSegment->getSegment(), nullptr);
    step();
  }
  // Replaces the whole record, so nothing remains from an earlier call, but the widgets change
  // only with the next display(). For example, standing(12, 2, 11, 30, 120, 50) is drawn as
  // "30/120" with the ring at 25 and a score of 50.
  void standing(int tier, int star, int best, int point, int point2AddStar, int score2AddStar) {
    FightDuanInfo_Competitive info;
    info.iFightDuanID = tier;
    info.iFightStar = star;
    info.iBestFightDuanID = best;
    info.iFightPoint = point;
    info.iFightPoint2AddStar = point2AddStar;
    info.iFightScore2AddStar = score2AddStar;
    ranked()->m_stFightDuanInfo = info;
  }
  // Searches below the bound segment, so it may be used only after openPanel() has succeeded.
  cocos2d::ui::Widget* part(const char* name) { return m_pSegment->getSegment()->getOffspringByName(name); }
  bool visible(const char* name) {
    cocos2d::ui::Widget* w = part(name);
    return w && w->isVisible();
  }
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(part(name));
    return label ? label->getStringValue() : "<none>";
  }
  std::string texture(const char* name) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(part(name));
    return image ? image->getTextureFile() : "<none>";
  }
  cocos2d::ui::ListView* rewards() { return dynamic_cast<cocos2d::ui::ListView*>(part("ListView_Reward")); }
  cocos2d::ui::Widget* rewardItem(unsigned int i) {
    cocos2d::ui::ListView* list = rewards();
    // An index past the end gives null, which is what ends the loop in rewardLines().
    return list && i < list->getItems()->count()
               ? dynamic_cast<cocos2d::ui::Widget*>(list->getItems()->objectAtIndex(i))
               : nullptr;
  }
  // Each reward item as "<icon> <count>".
  std::vector<std::string> rewardLines() {
    std::vector<std::string> out;
    for (unsigned int i = 0; rewardItem(i); ++i) {
      cocos2d::ui::Widget* item = rewardItem(i);
      auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(item->getChildByName("Img_Icon"));
      auto* count = dynamic_cast<cocos2d::ui::Label*>(item->getChildByName("CLab_RewardCount"));
      // The "x" of "x5" is part of the label's own text. A hidden item is marked, so it cannot
      // pass for a visible one in a comparison.
      out.push_back((icon ? icon->getTextureFile() : "<none>") + " " + (count ? count->getStringValue() : "<none>") +
                    (item->isVisible() ? "" : " (hidden)"));
    }
    return out;
  }
  cocos2d::CCProgressTimer* ring() {
    cocos2d::ui::Widget* holder = part("Img_LoadingBar");
    // The timer is a plain node and not a widget, so it is looked up by tag. The result is null
    // until a draw has created the ring.
    return holder ? dynamic_cast<cocos2d::CCProgressTimer*>(holder->getNodeByTag(Segment::kRingTag)) : nullptr;
  }
  // Null means that the tier is drawn with its plain base picture.
  CCSpriteCCB* animBase() { return dynamic_cast<CCSpriteCCB*>(part("Img_Base")->getNodeByTag(fd::kAnimBaseTag)); }
  int animBaseCount() {
    int n = 0;
    // A lookup by tag returns a single node. Counting them all shows whether an old base was left
    // beside the new one.
    for (cocos2d::CCNode* node : part("Img_Base")->getNodes()) n += node->getTag() == fd::kAnimBaseTag;
    return n;
  }
  // The visible star panel and its visible stars, as "Pnl_Star4:1100".
  std::string starRow() {
    std::string out;
    for (const char* name : {"Pnl_Star3", "Pnl_Star4", "Pnl_Star5", "Pnl_StarMore"}) {
      cocos2d::ui::Widget* panel = part(name);
      if (!panel || !panel->isVisible()) continue;
      // If two panels were visible at once both would be listed, separated by a space, and the
      // comparison would fail.
      out += std::string(out.empty() ? "" : " ") + name + ":";
      for (int k = 1; k <= 5; ++k)
        if (cocos2d::ui::Widget* star = panel->getChildByName(("Img_StartSpark0" + std::to_string(k)).c_str()))
          out += star->isVisible() ? "1" : "0";
    }
    return out;
  }

  lmtest::TempDir m_kitDir;
  cocos2d::ui::Widget* m_pPanel = nullptr;
  std::unique_ptr<Segment> m_pSegment;
};

TEST_F(CompetitiveSegmentTest, ATieredPlayerSeesBadgeConditionRewardsAndRing) {
  openPanel();
  // The present tier and the best tier differ here, which shows which part of the area follows
  // which: badge and name follow 12, the rewards follow 11.
  standing(12, 2, 11, 30, 120, 50);
  m_pSegment->display();

  EXPECT_EQ(texture("Img_Icon"), fightduankit::GroupIcon(1));
  // The tier has four stars, of which the player holds two, so the first two are lit.
  EXPECT_EQ(starRow(), "Pnl_Star4:1100");
  EXPECT_TRUE(visible("Lab_Shadow"));
  EXPECT_EQ(text("Lab_Shadow"), fightduankit::TierName(12, 2));
  EXPECT_EQ(text("CLab_DuanName"), fightduankit::TierName(12, 2));

  EXPECT_TRUE(visible("Pnl_Condition01"));
  EXPECT_FALSE(visible("Pnl_Condition02"));
  EXPECT_EQ(text("CLab_AddStarScore"), "50");

  EXPECT_TRUE(visible("Pnl_Container01"));
  EXPECT_FALSE(visible("Pnl_Container02"));
  // The heading is built from the tier's group and not from the name stored with the reward row,
  // which is 黄金组 for tier 11.
  EXPECT_EQ(text("CLab_SegmentReward"), "青铜奖励") << "the best tier's group names the rewards";
  EXPECT_EQ(rewardLines(), (std::vector<std::string>{"image/Icon/Item/901.png x5", "image/Icon/Item/902.png x2"}));
  EXPECT_FALSE(part("Pnl_RewardItem")->isVisible()) << "the template stays hidden";
  // The item widget carries the id of the item it shows.
  EXPECT_EQ(rewardItem(0)->getUserDataInt(), 901u);

  EXPECT_TRUE(visible("Pnl_FightPoint"));
  EXPECT_EQ(text("CLab_Fight2AddStar"), "30/120");
  ASSERT_NE(ring(), nullptr);
  // 30 of 120 points are a quarter of the ring.
  EXPECT_FLOAT_EQ(ring()->getPercentage(), 25.f);
  EXPECT_EQ(ring()->getPosition().x, 0.f);
  EXPECT_EQ(ring()->getType(), cocos2d::kCCProgressTimerTypeRadial);

  // A second answer: the list holds only the new row, the ring is the same node.
  cocos2d::CCProgressTimer* first = ring();
  // The needed score of 0 swaps the condition containers, and the needed points of 0 must not be
  // used as a divisor.
  standing(21, 5, 21, 7, 0, 0);
  m_pSegment->display();
  EXPECT_EQ(starRow(), "Pnl_Star5:11111");
  EXPECT_FALSE(visible("Pnl_Condition01"));
  EXPECT_TRUE(visible("Pnl_Condition02"));
  EXPECT_EQ(text("CLab_AddStarScore"), "0");
  EXPECT_EQ(text("CLab_SegmentReward"), "白银奖励");
  EXPECT_EQ(rewardLines(), std::vector<std::string>{"image/UI/main/reward_item.png x1"})
      << "an unknown item keeps the template's picture";
  EXPECT_EQ(text("CLab_Fight2AddStar"), "7/0");
  EXPECT_EQ(ring(), first);
  EXPECT_FLOAT_EQ(ring()->getPercentage(), 0.f) << "no points needed: an empty ring, no division";
}

// Tier 0 stands for no tier. The area is first drawn with one, so the test also shows what is
// hidden and what is merely left as it was.
TEST_F(CompetitiveSegmentTest, APlayerWithoutTierSeesTheSecondContainersOnly) {
  openPanel();
  standing(12, 2, 11, 30, 120, 50);
  m_pSegment->display();
  ASSERT_EQ(rewardLines().size(), 2u);

  standing(0, 0, 0, 0, 0, 0);
  // The capture starts after the first draw, so the line found below comes from the draw without a
  // tier.
  lmtest::LogCapture logs;
  m_pSegment->display();
  EXPECT_FALSE(visible("Pnl_Container01"));
  EXPECT_TRUE(visible("Pnl_Container02"));
  EXPECT_EQ(text("CLab_SegmentReward"), "段位奖励");
  EXPECT_FALSE(visible("Pnl_FightPoint"));
  // The old text remains in the label, but its panel is hidden, so the player does not see it.
  EXPECT_EQ(text("CLab_Fight2AddStar"), "30/120") << "the points are not redrawn";
  EXPECT_FALSE(visible("Lab_Shadow")) << "no tier name";
  EXPECT_EQ(starRow(), "");
  EXPECT_TRUE(logs.contains("NDisplay::LMSelectPlayCompetitive::FightSegmentDisplay iFightTotalStar ="));
}

// The panel is chosen by how many stars the tier has in total, not by how many the player holds.
TEST_F(CompetitiveSegmentTest, StarRowByTheTiersStarCount) {
  openPanel();
  {
    // Bound to the panel's root itself, the view finds the same area.
    Segment direct;
    direct.bind(m_pPanel, nullptr);
    EXPECT_EQ(direct.getSegment(), m_pSegment->getSegment());
  }
  // The second view was bound to the same widgets and ended with its block, so the view under test
  // is bound again before it draws.
  m_pSegment->bind(control("Panel_HookPanel"), nullptr);
  const struct {
    int tier, star;
    const char* row;
    const char* count;
    bool logged;
  } kCases[] = {
      {11, 3, "Pnl_Star3:111", "", false},
      {31, 6, "Pnl_StarMore:", "6", false},
      {41, 1, "", "", true},
  };
  // Tier 11 has a panel of its own size. Tier 31 shows the number 6 instead of single stars. Tier
  // 41 has a total of 2, for which there is no panel, so no row appears and the draw logs the two
  // numbers.
  for (const auto& c : kCases) {
    standing(c.tier, c.star, c.tier, 0, 100, 0);
    // A fresh capture for each case keeps the line logged for one tier from counting for the next.
    lmtest::LogCapture logs;
    m_pSegment->display();
    EXPECT_EQ(starRow(), c.row) << c.tier;
    if (*c.count) {
      EXPECT_EQ(text("Lab_StarNum"), c.count);
    }
    EXPECT_EQ(logs.contains("FightSegmentDisplay iFightTotalStar = 2, iFightStar = 1"), c.logged) << c.tier;
  }
}

TEST_F(CompetitiveSegmentTest, TheAnimatedBaseStartsWithItsSoundThenLoopsOnEveryDraw) {
  openPanel();
  standing(11, 1, 11, 0, 100, 0);
  m_pSegment->display();
  CCSpriteCCB* first = animBase();
  ASSERT_NE(first, nullptr);
  // The sequences are named after the group: tier 11 is in group 1, so "duanbase_g1_start" plays
  // once and "duanbase_g1" follows as the loop.
  EXPECT_EQ(first->getCurrentAnimation(), "duanbase_g1_start");
  EXPECT_FALSE(first->isLoop());
  EXPECT_EQ(first->getPosition().y, 40.f);
  EXPECT_FLOAT_EQ(first->getScale(), 0.6f);
  EXPECT_EQ(texture("Img_Base"), "image/UI/Fight/touminggaudian.png");
  // take() also empties the record, so the next check sees only the sound of the loop.
  EXPECT_EQ(locals.take(), Log{"100236 Special/Special_DuanResultAnimStart.ogg"});

  // The limit of 60 steps ends the wait even if the loop never begins; the checks below then fail
  // instead of the test hanging.
  for (int i = 0; i < 60 && !animBase()->isLoop(); ++i) step();
  // The change to the loop happens on the same node. Only a new draw builds another.
  EXPECT_EQ(animBase(), first);
  EXPECT_EQ(first->getCurrentAnimation(), "duanbase_g1");
  EXPECT_TRUE(first->isLoop()) << "the base keeps moving";
  EXPECT_EQ(locals.take(), Log{"100236 Special/Special_DuanResultAnimNormal.ogg"});

  // The same tier drawn again (the next fight detail): the base is built afresh and starts again.
  m_pSegment->display();
  EXPECT_NE(animBase(), first);
  // The old base must be gone, or two would play on top of each other.
  EXPECT_EQ(animBaseCount(), 1);
  EXPECT_EQ(animBase()->getCurrentAnimation(), "duanbase_g1_start");
  EXPECT_EQ(locals.take(), Log{"100236 Special/Special_DuanResultAnimStart.ogg"});

  // A group without its base document: the plain picture, silent.
  standing(21, 0, 21, 0, 100, 0);
  m_pSegment->display();
  EXPECT_EQ(animBase(), nullptr);
  EXPECT_EQ(texture("Img_Base"), fightduankit::GroupBase(2));
  // A sound could also come from a later step, so some steps pass before the silence is checked.
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(locals.take(), Log{});
}

TEST_F(CompetitiveSegmentTest, RuleAndRewardLinkClicksAskForTheirPanels) {
  openPanel();
  standing(12, 2, 11, 30, 120, 50);
  m_pSegment->display();
  // Drawing this tier has already sent the start sound of its animated base, which would otherwise
  // stand before the event of the click.
  locals.take();
  log.clear();

  clickOn(control("Panel_SelectRoom_05", "CBtn_SegmentRule"));
  EXPECT_EQ(locals.take(), Log{"100478 n21,0,0 u0 b0"});
  EXPECT_EQ(only({"statistic"}), Log{"statistic 29000 29002"});
  // Without this the next check would find the statistic line of the rule button again.
  log.clear();

  clickOn(part("Pnl_RewardDetail"));
  EXPECT_EQ(only({"statistic"}), Log{"statistic 29000 29010"});
  EXPECT_EQ(locals.take(), Log{"100621"});
  ASSERT_NE(control(NDisplay::CRecipientFightDuanReward::kRootName), nullptr) << "the reward details opened";

  // A press without its release asks for nothing.
  pressOn(control("Panel_SelectRoom_05", "CBtn_SegmentRule"));
  moveAway();
  // The release comes at a point away from the button, so the press never becomes a click. It also
  // leaves no mouse button held down for what follows.
  cocos2d::CCEGLView::sharedOpenGLView()->handleMouseUp(cocos2d::kCCMouseButtonLeft, 2, 2);
  step();
  EXPECT_EQ(locals.take(), Log{});
}

TEST_F(CompetitiveSegmentTest, PointerTipsOfThePointsAndOfARewardItem) {
  openPanel();
  standing(12, 2, 11, 30, 120, 50);
  m_pSegment->display();
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();

  // The title and text shown here are the two strings that SetUp stored under the view's string
  // ids.
  moveOnto(part("CLab_Fight2AddStar"));
  EXPECT_EQ(tips->getShownScene(), lobby());
  EXPECT_EQ(tips->getTitle(), "Fight points");
  EXPECT_EQ(tips->getDetail(), "Win games to fill the ring");
  moveAway();
  EXPECT_EQ(tips->getShownScene(), nullptr);

  moveOnto(rewardItem(1));
  EXPECT_EQ(tips->getShownScene(), lobby());
  EXPECT_EQ(tips->getTitle(), "Diamonds");
  EXPECT_EQ(tips->getDetail(), "Diamonds to spend");
  moveAway();
  EXPECT_EQ(tips->getShownScene(), nullptr);

  // An item the item table does not list shows no tips.
  standing(21, 1, 21, 0, 100, 0);
  // Tier 21 pays item 999, so the widget exists under the pointer but there is no name or
  // description to show.
  m_pSegment->display();
  moveOnto(rewardItem(0));
  EXPECT_EQ(tips->getShownScene(), nullptr);
}

// The area is drawn again (a fight detail answer) while the pointer rests on a reward item: the
// item taken away takes its tips along, and the best tier's new row shows none of its own.
TEST_F(CompetitiveSegmentTest, RewardsDrawnAgainUnderThePointerTakeTheOldItemsTipsAlong) {
  openPanel();
  standing(12, 2, 11, 30, 120, 50);
  m_pSegment->display();
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  moveOnto(rewardItem(1));
  ASSERT_EQ(tips->getShownScene(), lobby());
  ASSERT_EQ(tips->getTitle(), "Diamonds");
  standing(21, 1, 21, 0, 100, 0);
  // The pointer is not moved after this draw, so the tips have to vanish because their item was
  // removed and not because the pointer left it.
  m_pSegment->display();
  step();
  EXPECT_EQ(tips->getShownScene(), nullptr);
  cocos2d::ui::Widget* box = tips->getPlainBox();
  // A box that was never made and one taken off its parent are both fine; only a box still
  // attached would remain on the screen.
  EXPECT_TRUE(box == nullptr || box->getParent() == nullptr) << "no box left over the lobby";
}

// Runs the same set-up and helpers with a real window. The switch is set in the constructor
// because gtest calls SetUp only after that, and the base fixture has to know it by then.
class CompetitiveSegmentWindowTest : public CompetitiveSegmentTest {
protected:
  CompetitiveSegmentWindowTest() { m_bWindowed = true; }
};

TEST_F(CompetitiveSegmentWindowTest, TheTierAreaIsDrawnInThePanel) {
  openPanel(true);
  // 60 of 120 points fill half the ring.
  standing(12, 2, 11, 60, 120, 50);
  m_pSegment->display();
  settle(10);
  windowtest::Frame frame(m_window.get(), "lobby_ranked_tier_area.png");
  cocos2d::ui::Widget* segment = m_pSegment->getSegment();
  EXPECT_GE(frame.colourAt(segment, 0.5f, 0.5f), 0) << "inside the window";
  // The centre of the icon is compared with a spot near the segment's left edge. A difference
  // proves that something was drawn there, not that it is the right picture.
  EXPECT_NE(frame.colourAt(part("Img_Icon"), 0.5f, 0.5f), frame.colourAt(segment, 0.02f, 0.6f))
      << "the tier icon is drawn";
  // This has to be an ASSERT, since the next line uses the item without a further check.
  ASSERT_NE(rewardItem(0), nullptr);
  EXPECT_NE(frame.colourAt(rewardItem(0)->getChildByName("Img_Icon"), 0.5f, 0.5f), frame.colourAt(segment, 0.02f, 0.3f))
      << "the reward's icon is drawn";
}

}  // namespace
}  // namespace lobbyscreen

// The rank-tier badge drawer: the comparison of two states, the badge's icon, name and star row
// by the tier's star count, the animated base rebuilt only when the tier changes (with its start
// timeline, sound and listener) and the static base otherwise, and the star image of a state.
#include "Display/CommonRecipient/FightDuanBadge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/OuterGameData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/FightDuanKit.h"
#include "support/LogCapture.h"
#include "support/SoundRequests.h"
#include "support/UIFixture.h"

namespace {

namespace fd = NDisplay::fightduan;

// Fills in the tier and the star and leaves the other members of FightDuanInfo as its default
// construction sets them.
FightDuanInfo Duan(int tier, int star) {
  FightDuanInfo info;
  info.iFightDuanID = tier;
  info.iFightStar = star;
  return info;
}

// The first argument is the state before, the second the state after. The sign gives the direction
// and the size tells how far the step goes: 1 for other stars in one tier, 2 for another tier of
// one group, 3 for another group. The group is the tier divided by 10, so 19 to 20 crosses from
// group 1 to group 2 and gives 3. Stars count only within one tier: 12/4 to 21/0 is 3 although the
// stars fall.
TEST(FightDuanCompareTest, SameTierSameGroupAndAnotherGroup) {
  const struct {
    int bt, bs, at, as, expected;
  } kCases[] = {
      {11, 1, 11, 2, 1},  {11, 2, 11, 1, -1}, {11, 2, 11, 2, 0},  {11, 3, 12, 0, 2},
      {12, 0, 11, 3, -2}, {12, 4, 21, 0, 3},  {21, 0, 12, 4, -3}, {19, 0, 20, 0, 3},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(fd::CompareFightDuan(Duan(c.bt, c.bs), Duan(c.at, c.as)), c.expected)
        << c.bt << "/" << c.bs << " -> " << c.at << "/" << c.as;
}

// Loads one badge from a layout written for the test and reads its widgets back by name. The draws
// of a test go to this same badge, so what an earlier draw left behind is part of what the next
// one has to handle.
class FightDuanBadgeTest : public enginetest::UIFixture {
protected:
  // The base set-up comes first because the folder and the widget group used here belong to it. A
  // failed ASSERT in SetUp keeps the test body from running, so the tests use m_badge without a
  // null check.
  void SetUp() override {
    UIFixture::SetUp();
    fightduankit::FillTiers(m_dir);
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Pnl_FightDuan").size(800, 600).anchor(0, 0);
    fightduankit::AddBadge(root, 400, 300);
    m_dir.write("ui/badge.json", layout.json());
    m_root = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/badge.json");
    ASSERT_NE(m_root, nullptr);
    m_group->addWidget(m_root);
    m_badge = m_root->getChildByName("Img_FightDuan");
    ASSERT_NE(m_badge, nullptr);
  }
  void TearDown() override {
    fightduankit::ClearTiers();
    UIFixture::TearDown();
  }
  cocos2d::ui::Widget* find(const std::string& name) { return m_badge->getOffspringByName(name.c_str()); }
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(find(name));
    return label ? label->getStringValue() : "<none>";
  }
  std::string texture(const char* name) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(find(name));
    return image ? image->getTextureFile() : "<none>";
  }
  // The visible star panel and its visible stars, as "Pnl_Star4:1100".
  std::string starRow() {
    // Hidden panels are skipped and several visible ones are joined by a blank, so a panel left
    // over from an earlier draw spoils the comparison. A star the panel does not have adds no
    // digit: Pnl_Star3 gives three digits, and Pnl_StarMore ends at its colon.
    std::string out;
    for (const char* panel : {"Pnl_Star3", "Pnl_Star4", "Pnl_Star5", "Pnl_StarMore"}) {
      cocos2d::ui::Widget* w = find(panel);
      if (!w || !w->isVisible()) continue;
      out += std::string(out.empty() ? "" : " ") + panel + ":";
      for (int k = 1; k <= 5; ++k)
        if (cocos2d::ui::Widget* star = w->getChildByName(("Img_StartSpark0" + std::to_string(k)).c_str()))
          out += star->isVisible() ? "1" : "0";
    }
    return out;
  }
  cocos2d::ui::Widget* base() { return find("Img_Base"); }
  // Null when no node carries the tag, and also when the tagged node is no CCSpriteCCB.
  CCSpriteCCB* animBase() { return dynamic_cast<CCSpriteCCB*>(base()->getNodeByTag(fd::kAnimBaseTag)); }
  // A lookup by tag yields a single node, so an old base left beside the new one shows up only by
  // counting. Each comparison adds 0 or 1.
  int animBaseCount() {
    int n = 0;
    for (cocos2d::CCNode* node : base()->getNodes()) n += node->getTag() == fd::kAnimBaseTag;
    return n;
  }
  cocos2d::ui::Widget* m_root = nullptr;
  cocos2d::ui::Widget* m_badge = nullptr;
  CDataContext m_data;
};

// The cases run on one badge in this order, so each row also proves that the panel of the case
// before was hidden. Tier 41 has a name but a star count that no panel fits, and tier 99 has no
// entry at all; both end with no panel and a log line.
TEST_F(FightDuanBadgeTest, StarRowByTheTiersStarCount) {
  const struct {
    int tier, star;
    const char* row;
    bool logged;
  } kCases[] = {
      {11, 2, "Pnl_Star3:110", false},
      {12, 4, "Pnl_Star4:1111", false},
      {21, 0, "Pnl_Star5:00000", false},
      {31, 6, "Pnl_StarMore:", false},
      {41, 1, "", true},
      {99, 1, "", true},
  };
  for (const auto& c : kCases) {
    // A capture for each case, so that a line logged for one tier cannot satisfy the check of the
    // next.
    lmtest::LogCapture log;
    // Drawing succeeds even for the unknown tier 99; the null badge further down is what makes it
    // return false.
    ASSERT_TRUE(fd::DrawBadge(m_badge, c.tier, c.star, fd::BadgeBase(), "Caller"));
    EXPECT_EQ(starRow(), c.row) << c.tier << "/" << c.star;
    EXPECT_EQ(log.contains("Caller iFightTotalStar ="), c.logged) << c.tier;
    const bool known = c.tier != 99;
    EXPECT_EQ(text("CLab_DuanName"), known ? fightduankit::TierName(c.tier, c.star) : "");
    EXPECT_EQ(text("Lab_Shadow"), text("CLab_DuanName"));
    if (known) {
      // The icon belongs to the group, not to the tier: 31 / 10 is 3, so tier 31 shows the icon of
      // group 3.
      EXPECT_EQ(texture("Img_Icon"), fightduankit::GroupIcon(c.tier / 10)) << "an unknown group keeps the picture";
    }
    EXPECT_TRUE(find("Lab_Shadow")->isVisible());
    EXPECT_FALSE(find("Lab_Shadow_Copy0")->isVisible());
  }
  // Above five stars the count is written as a number instead of being drawn as single stars.
  fd::DrawBadge(m_badge, 31, 6, fd::BadgeBase(), "Caller");
  EXPECT_EQ(text("Lab_StarNum"), "6");

  lmtest::LogCapture log;
  // Without a badge the caller's text is the whole record, so the log names who passed the null.
  EXPECT_FALSE(fd::DrawBadge(nullptr, 11, 1, fd::BadgeBase(), "NoBadge::draw"));
  ASSERT_EQ(log.records().size(), 1u);
  EXPECT_EQ(log.records()[0].level, 2);
  EXPECT_EQ(log.records()[0].text, "NoBadge::draw");
}

TEST_F(FightDuanBadgeTest, AnimatedBaseIsRebuiltOnlyOnATierChange) {
  lmtest::SoundRequests sounds;
  fd::BadgeBase style;
  // Asks for the start timeline before the loop. Tier 11 is in group 1, hence duanbase_g1_start,
  // played once and not looped.
  style.bStartFirst = true;
  style.szStartSound = "Special_DuanResultAnimStart";
  fd::DrawBadge(m_badge, 11, 1, style, "Caller");
  // Kept to compare addresses: the same pointer later means the base was left running, another one
  // means it was rebuilt. It is not dereferenced after the rebuild.
  CCSpriteCCB* first = animBase();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getCurrentAnimation(), "duanbase_g1_start");
  EXPECT_FALSE(first->isLoop());
  EXPECT_EQ(first->getPosition().x, 0.f);
  EXPECT_EQ(first->getPosition().y, 58.f);
  EXPECT_FLOAT_EQ(first->getScale(), 0.85f);
  EXPECT_EQ(fd::BaseTier(base()), 11);
  // While the animation stands on it, Img_Base carries this picture instead of the group's own;
  // the last drawing test expects the same file for a group without pictures.
  EXPECT_EQ(texture("Img_Base"), "image/UI/Fight/touminggaudian.png");
  // The style gives the bare sound name; the folder and the extension are added on the way to the
  // player.
  EXPECT_EQ(sounds.heard, std::vector<std::string>({"1 Special/Special_DuanResultAnimStart.ogg"}));

  // Same tier, other stars: the running base stays, no sound.
  fd::DrawBadge(m_badge, 11, 3, style, "Caller");
  EXPECT_EQ(animBase(), first);
  // The list is not cleared between the draws, so a size still at 1 means that no second request
  // was made.
  EXPECT_EQ(sounds.heard.size(), 1u);

  // Another tier of the same group: rebuilt once, looping at once without the start timeline.
  fd::DrawBadge(m_badge, 12, 0, fd::BadgeBase(), "Caller");
  ASSERT_NE(animBase(), nullptr);
  // Tiers 11 and 12 share the group and so the animation name, yet the base is rebuilt: the
  // decision hangs on the tier kept with the base, not on the group.
  EXPECT_NE(animBase(), first);
  EXPECT_EQ(animBaseCount(), 1);
  EXPECT_EQ(animBase()->getCurrentAnimation(), "duanbase_g1");
  EXPECT_TRUE(animBase()->isLoop());
  EXPECT_EQ(fd::BaseTier(base()), 12);

  // A group without its base document: the static picture, the earlier animated base gone.
  fd::DrawBadge(m_badge, 21, 0, fd::BadgeBase(), "Caller");
  EXPECT_EQ(texture("Img_Base"), fightduankit::GroupBase(2));
  EXPECT_EQ(animBase(), nullptr);
  // With no animated base standing, the remembered tier is back to 0 and matches none of the tiers
  // drawn here.
  EXPECT_EQ(fd::BaseTier(base()), 0);

  // Static base only, even where the document exists.
  fd::BadgeBase still;
  // Group 1 does have its animation, as the first draw of this test showed, so the flag alone
  // decides for the picture.
  still.bStaticOnly = true;
  fd::DrawBadge(m_badge, 11, 0, still, "Caller");
  EXPECT_EQ(texture("Img_Base"), fightduankit::GroupBase(1));
  EXPECT_EQ(animBase(), nullptr);
}

TEST_F(FightDuanBadgeTest, RebuildAlwaysSoundIdAndHiddenEmptyName) {
  lmtest::SoundRequests sounds;
  // Here the sound comes by number through this table. The entry already ends in .ogg, and the
  // requested path carries the extension once.
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapSoundInfo[1028] = "Special_DuanInherit.ogg";
  fd::BadgeBase style;
  // Switches off the comparison with the remembered tier, so two equal draws build two bases and
  // ask for the sound twice.
  style.bRebuildAlways = true;
  style.nStartSoundId = 1028;
  style.bHideEmptyName = true;
  fd::DrawBadge(m_badge, 11, 1, style, "Caller");
  CCSpriteCCB* first = animBase();
  ASSERT_NE(first, nullptr);
  fd::DrawBadge(m_badge, 11, 1, style, "Caller");
  EXPECT_NE(animBase(), first) << "the same tier is built again";
  EXPECT_EQ(animBaseCount(), 1);
  // The constructor with a count: two copies of the same request, one for each draw.
  EXPECT_EQ(sounds.heard, std::vector<std::string>(2, "1 Special/Special_DuanInherit.ogg"));
  EXPECT_TRUE(find("Lab_Shadow")->isVisible());

  // A tier without a name: the shadow label hides (shown, empty, without the flag).
  fd::DrawBadge(m_badge, 99, 0, style, "Caller");
  EXPECT_FALSE(find("Lab_Shadow")->isVisible());
  // The label hidden by the draw before must come back, so a draw without the flag has to set the
  // visibility and not just leave it alone.
  fd::DrawBadge(m_badge, 99, 0, fd::BadgeBase(), "Caller");
  EXPECT_TRUE(find("Lab_Shadow")->isVisible());
  EXPECT_EQ(text("Lab_Shadow"), "");
  // Takes out the entry this test added to the shared sound table.
  LMDataManager::GetInstancePtr()->getOuterGameData()->m_mapSoundInfo.erase(1028);
}

// Derives from CCObject because the engine calls completion handlers through a member pointer of
// that class. It keeps the arguments of each call, so the test can check both how often and with
// what it was called.
class BaseListener : public cocos2d::CCObject {
public:
  void onDone(cocos2d::CCNode* parent, int tag) { heard.push_back({parent, tag}); }
  std::vector<std::pair<cocos2d::CCNode*, int>> heard;
};

TEST_F(FightDuanBadgeTest, StartTimelineTellsItsListenerWithTheBaseAndTheTag) {
  BaseListener listener;
  fd::BadgeBase style;
  style.bStartFirst = true;
  style.pListener = &listener;
  // Turns a member pointer of the derived class into one of the base. That is valid as long as the
  // object it is called on is a BaseListener, which pListener ensures.
  style.pfnListener = static_cast<CCSpriteCCB::SEL_CompletedData>(&BaseListener::onDone);
  fd::DrawBadge(m_badge, 11, 1, style, "Caller");
  // Steps frames until the handler is called, at most 60; if the timeline does not end by then,
  // the ASSERT below fails instead of the loop running on.
  for (int i = 0; i < 60 && listener.heard.empty(); ++i) step();
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].first, base());
  EXPECT_EQ(listener.heard[0].second, fd::kAnimBaseTag);
  // The animated base was given the address of a listener on the stack, so it is removed before
  // that listener goes out of scope.
  base()->removeAllNodes();
}

// A group without an icon or a base picture configured: the badge of its tier shows neither,
// rather than the pictures of the tier drawn before.
TEST_F(FightDuanBadgeTest, AGroupWithoutPicturesShowsNoneOfTheTierBefore) {
  FightDisplayEntry bare;
  // Sets the first text alone; the icon and the base picture stay empty. Tier 41 falls under this
  // entry, as 41 / 10 is 4.
  bare.strText[0] = "Group4";
  LMDataManager::GetInstancePtr()->getCompetitiveData()->m_mapFightDisplay[4] = bare;
  fd::BadgeBase plain;
  plain.bStaticOnly = true;
  // Real pictures have to be on the badge first, otherwise the draw of tier 41 would have nothing
  // to clear and the check would prove nothing.
  ASSERT_TRUE(fd::DrawBadge(m_badge, 21, 2, plain, "test"));
  EXPECT_EQ(texture("Img_Icon"), fightduankit::GroupIcon(2));
  EXPECT_EQ(texture("Img_Base"), fightduankit::GroupBase(2));
  ASSERT_TRUE(fd::DrawBadge(m_badge, 41, 1, plain, "test"));
  EXPECT_EQ(texture("Img_Icon"), "image/UI/Fight/touminggaudian.png");
  EXPECT_EQ(texture("Img_Base"), "image/UI/Fight/touminggaudian.png");
  // The name comes from the tier and not from the group's entry, so it is shown even without
  // pictures.
  EXPECT_EQ(text("CLab_DuanName"), fightduankit::TierName(41, 1));
  ASSERT_TRUE(fd::DrawBadge(m_badge, 21, 2, plain, "test"));
  EXPECT_EQ(texture("Img_Icon"), fightduankit::GroupIcon(2)) << "a group with pictures shows them again";
}

TEST_F(FightDuanBadgeTest, StarImageOfAState) {
  lmtest::LogCapture log;
  // Hidden beforehand, so that finding it visible later can only come from StarImage.
  find("Pnl_Star4")->setVisible(false);
  // Tier 12 has four stars in all, which picks Pnl_Star4, and the star 2 picks the image ending in
  // 02.
  cocos2d::ui::Widget* star = fd::StarImage(m_badge, 12, 2, "Caller");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->getName(), std::string("Img_StartSpark02"));
  EXPECT_EQ(star->getParent(), find("Pnl_Star4"));
  EXPECT_TRUE(find("Pnl_Star4")->isVisible()) << "its panel is shown";
  EXPECT_EQ(fd::StarImage(m_badge, 12, 0, "Caller"), nullptr) << "no star image for 0 stars";
  EXPECT_EQ(fd::StarImage(m_badge, 31, 6, "Caller"), nullptr);
  // The capture spans the whole test, so this check has to stand before the call for tier 41,
  // which does write that text.
  EXPECT_FALSE(log.contains("iFightTotalStar")) << "more than five stars: no log";
  // Tier 41 has two stars in all and no panel for that number, so the result is null and the log
  // names the total and the star asked for.
  EXPECT_EQ(fd::StarImage(m_badge, 41, 1, "Caller"), nullptr);
  EXPECT_TRUE(log.contains("Caller iFightTotalStar = 2, iFightStar = 1"));
  EXPECT_EQ(fd::StarImage(nullptr, 11, 1, "Caller::star"), nullptr);
  EXPECT_TRUE(log.contains("Caller::star"));
}

}  // namespace

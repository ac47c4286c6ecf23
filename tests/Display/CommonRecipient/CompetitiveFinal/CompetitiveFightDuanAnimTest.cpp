// One rank-tier change played on the shipped board's badge: each kind of step (a star gained or
// lost, the next or previous small tier with and without stars, another tier group either way,
// an unchanged result) runs on its effects and sounds to the after state and completes exactly
// once; the settle-down of a lower tier; the unchanged result's bubble; effects of one kind
// replacing each other; and the steps whose effect cannot run ending at once.
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFightDuanAnim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Display/CommonRecipient/CompetitiveFinal/FinalBoardWorld.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/GUIReader.h"
#include "support/UIFixture.h"

namespace {

using finalboard::FinalBoardWorld;
using Anim = CCompetitiveFightDuanAnim;

class Completions : public cocos2d::CCObject {
public:
  void onDone() { ++count; }
  int count = 0;
};

class FightDuanAnimTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_world.Start(m_dir, m_scene));
    m_layout = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("image/UI/Fight/FightRoundResult.json");
    ASSERT_NE(m_layout, nullptr);
    m_group->addWidget(m_layout);
    m_root = m_layout->getOffspringByName("Pnl_FightDuan");
    ASSERT_NE(m_root, nullptr);
    m_anim = new Anim(m_root, &m_done, callfunc_selector(Completions::onDone));
  }
  void TearDown() override {
    m_anim->stopAll();
    m_anim->release();
    m_world.Stop();
    UIFixture::TearDown();
  }
  cocos2d::ui::Widget* find(const char* name) { return m_root->getOffspringByName(name); }
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(find(name));
    return label ? label->getStringValue() : "<none>";
  }
  // The step's sounds, by their names.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const std::string& line : m_world.events.take())
      if (line.rfind("sound Special/", 0) == 0) out.push_back(line.substr(14, line.size() - 14 - 4));
    return out;
  }
  // Plays the step and steps frames until it completed and a second more went by.
  void play(const FightDuanInfo& before, const FightDuanInfo& after) {
    m_done.count = 0;
    m_anim->playFightDuanChange(before, after);
    for (int i = 0; i < 900 && m_done.count == 0; ++i) step();
    step(60);
  }
  // The tags of the effect sprites on the holder.
  static std::vector<int> tags(cocos2d::ui::Widget* holder) {
    std::vector<int> out;
    if (holder)
      for (cocos2d::CCNode* node : holder->getNodes())
        if (dynamic_cast<CCSpriteCCB*>(node)) out.push_back(node->getTag());
    std::sort(out.begin(), out.end());
    return out;
  }

  FinalBoardWorld m_world;
  cocos2d::ui::Widget* m_layout = nullptr;
  cocos2d::ui::Widget* m_root = nullptr;
  Completions m_done;
  Anim* m_anim = nullptr;
};

TEST_F(FightDuanAnimTest, EachKindOfStepRunsItsEffectsToTheAfterStateAndCompletesOnce) {
  const auto D = [](int tier, int star) { return FinalBoardWorld::Duan(tier, star); };
  const struct {
    const char* what;
    FightDuanInfo before, after;
    std::vector<std::string> sounds;
    const char* starPanel;  // where the star effect ran
    std::vector<int> starTags;
    std::vector<int> rootTags;
  } kCases[] = {
      {"star gained", D(11, 1), D(11, 2), {"Special_JingjiDuanResultAddStar"}, "Pnl_Star3", {Anim::kTagAddStar}, {}},
      {"star lost", D(11, 2), D(11, 1), {"Special_JingjiDuanResultSubStar"}, "Pnl_Star3", {Anim::kTagSubStar}, {}},
      {"next small tier",
       D(11, 3),
       D(12, 1),
       {"Special_JingjiDuanResultUp", "Special_JingjiDuanResultAddStar"},
       "Pnl_Star4",
       {Anim::kTagAddStar},
       {Anim::kTagNameText, Anim::kTagSmallSwitch}},
      {"next small tier at no star",
       D(11, 3),
       D(12, 0),
       {"Special_JingjiDuanResultUp"},
       "Pnl_Star4",
       {},
       {Anim::kTagNameText, Anim::kTagSmallSwitch}},
      {"previous small tier, a star held",
       D(12, 1),
       D(11, 3),
       {"Special_JingjiDuanResultSubStar"},
       "Pnl_Star4",
       {Anim::kTagSubStar},
       {Anim::kTagNameText}},
      {"previous small tier at no star",
       D(12, 0),
       D(11, 2),
       {"Special_JingjiDuanResultSubStar"},
       "Pnl_Star3",
       {Anim::kTagSubStar},
       {Anim::kTagNameText}},
      {"lower group, a star held",
       D(21, 1),
       D(12, 4),
       {"Special_JingjiDuanResultSubStar"},
       "Pnl_Star5",
       {Anim::kTagSubStar},
       {}},
      {"lower group at no star",
       D(21, 0),
       D(12, 3),
       {"Special_JingjiDuanResultSubStar"},
       "Pnl_Star4",
       {Anim::kTagSubStar},
       {}},
      {"higher group",
       D(12, 4),
       D(21, 1),
       {"Special_JingjiDuanResultUp", "Special_JingjiDuanResultAddStar"},
       "Pnl_Star5",
       {Anim::kTagAddStar},
       {Anim::kTagGroupFlash}},
      {"a star more above five stars", D(31, 5), D(31, 6), {}, "Pnl_Star5", {}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh badge: the step's own effects only.
    for (cocos2d::ui::Widget* holder : {m_root, find("Pnl_Star3"), find("Pnl_Star4"), find("Pnl_Star5")})
      holder->removeAllNodes();
    m_anim->showDisplay(c.before);
    sounds();
    play(c.before, c.after);
    EXPECT_EQ(m_done.count, 1) << "exactly one completion";
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(tags(find(c.starPanel)), c.starTags);
    std::vector<int> rootTags = c.rootTags;
    std::sort(rootTags.begin(), rootTags.end());
    EXPECT_EQ(tags(m_root), rootTags);
    EXPECT_EQ(text("CLab_DuanName"), fightduankit::TierName(c.after.iFightDuanID, c.after.iFightStar));
    EXPECT_FALSE(find("Img_FightDuanTemp")->isVisible());
    EXPECT_FALSE(find("Lab_Shadow_Copy0")->isVisible());
    if (c.after.iFightStar >= 1 && c.after.iFightDuanID != 31) {
      cocos2d::ui::Widget* star = m_anim->getStarCtrl(c.after);
      ASSERT_NE(star, nullptr);
      EXPECT_TRUE(star->isVisible()) << "the after state's stars shown";
    }
  }
  EXPECT_EQ(text("Lab_StarNum"), "6");
}

TEST_F(FightDuanAnimTest, TheSettleDownShowsOneStarMoreThenDropsIt) {
  m_anim->showDisplay(FinalBoardWorld::Duan(21, 0));
  sounds();
  m_done.count = 0;
  m_anim->playFightDuanChange(FinalBoardWorld::Duan(21, 0), FinalBoardWorld::Duan(12, 3));
  // Up to the drop: the lower tier first shows with the star it is about to lose.
  for (int i = 0; i < 900 && sounds().empty(); ++i) step();
  EXPECT_EQ(text("CLab_DuanName"), fightduankit::TierName(12, 4));
  EXPECT_FALSE(find("Pnl_Star4")->getChildByName("Img_StartSpark04")->isVisible()) << "the star being dropped";
  EXPECT_TRUE(find("Pnl_Star4")->getChildByName("Img_StartSpark03")->isVisible());
  EXPECT_EQ(m_done.count, 0);
  for (int i = 0; i < 900 && m_done.count == 0; ++i) step();
  EXPECT_EQ(m_done.count, 1);
  EXPECT_EQ(text("CLab_DuanName"), fightduankit::TierName(12, 3));
  EXPECT_FALSE(find("Pnl_Star4")->getChildByName("Img_StartSpark04")->isVisible());
}

TEST_F(FightDuanAnimTest, AnUnchangedResultSpringsTheBubbleAtTheStar) {
  m_anim->showDisplay(FinalBoardWorld::Duan(11, 2));
  play(FinalBoardWorld::Duan(11, 2), FinalBoardWorld::Duan(11, 2));
  EXPECT_EQ(m_done.count, 1);
  cocos2d::ui::Widget* bubble = find("Img_Bubble");
  EXPECT_TRUE(bubble->isVisible());
  EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);
  EXPECT_EQ(text("Lab_Title"), "保级成功");
  EXPECT_EQ(text("Lab_Content"), "仍在青铜段位");
  const float labels = std::max(find("Lab_Title")->getContentSize().width, find("Lab_Content")->getContentSize().width);
  EXPECT_FLOAT_EQ(bubble->getSize().width, std::max(labels, 80.f) + 30.f);
  cocos2d::ui::Widget* star = m_anim->getStarCtrl(FinalBoardWorld::Duan(11, 2));
  const cocos2d::CCPoint at = m_root->convertToNodeSpace(star->getPositionInWorld());
  EXPECT_FLOAT_EQ(bubble->getPosition().x, at.x + 5);
  EXPECT_FLOAT_EQ(bubble->getPosition().y, at.y + 20);

  // With no star held the bubble stands at the first star's place; the next step hides it.
  play(FinalBoardWorld::Duan(12, 0), FinalBoardWorld::Duan(12, 0));
  cocos2d::ui::Widget* first = m_anim->getStarCtrl(FinalBoardWorld::Duan(12, 1));
  const cocos2d::CCPoint place = m_root->convertToNodeSpace(first->getPositionInWorld());
  EXPECT_FLOAT_EQ(bubble->getPosition().x, place.x + 5);
  m_anim->playFightDuanChange(FinalBoardWorld::Duan(12, 0), FinalBoardWorld::Duan(12, 1));
  EXPECT_FALSE(bubble->isVisible());
}

TEST_F(FightDuanAnimTest, TwoStepsOfAKindReplaceTheEarlierEffect) {
  play(FinalBoardWorld::Duan(11, 1), FinalBoardWorld::Duan(11, 2));
  play(FinalBoardWorld::Duan(11, 2), FinalBoardWorld::Duan(11, 3));
  EXPECT_EQ(tags(find("Pnl_Star3")), (std::vector<int>{Anim::kTagAddStar}));
  play(FinalBoardWorld::Duan(11, 3), FinalBoardWorld::Duan(12, 0));
  play(FinalBoardWorld::Duan(12, 0), FinalBoardWorld::Duan(11, 3));
  const std::vector<int> rootTags = tags(m_root);
  EXPECT_EQ(std::count(rootTags.begin(), rootTags.end(), Anim::kTagNameText), 1);
  EXPECT_EQ(m_done.count, 1);
}

TEST_F(FightDuanAnimTest, AStepWhoseEffectCannotRunEndsAtOnce) {
  // No star image for an unchanged result above five stars.
  play(FinalBoardWorld::Duan(31, 6), FinalBoardWorld::Duan(31, 6));
  EXPECT_EQ(m_done.count, 1);
  // No holder for the outgoing badge.
  find("Img_FightDuanTemp")->removeFromParent();
  play(FinalBoardWorld::Duan(12, 4), FinalBoardWorld::Duan(21, 1));
  EXPECT_EQ(m_done.count, 1);
  EXPECT_EQ(text("CLab_DuanName"), fightduankit::TierName(21, 1));
  // A star effect whose document has no content.
  m_dir.write("image/CCB/CCBEffect/jiaxin_effect_paiwei.ccbi", "{}");
  play(FinalBoardWorld::Duan(11, 1), FinalBoardWorld::Duan(11, 2));
  EXPECT_EQ(m_done.count, 1);
  EXPECT_EQ(text("CLab_DuanName"), fightduankit::TierName(11, 2));
  // No name area for the name change.
  find("Panel_duanweimingcheng")->removeFromParent();
  play(FinalBoardWorld::Duan(12, 0), FinalBoardWorld::Duan(11, 2));
  EXPECT_EQ(m_done.count, 1);
  // No root at all; and no listener: nothing to call.
  Completions other;
  Anim rootless(nullptr, &other, callfunc_selector(Completions::onDone));
  rootless.playFightDuanChange(FinalBoardWorld::Duan(11, 1), FinalBoardWorld::Duan(11, 2));
  EXPECT_EQ(other.count, 1);
  Anim silent(m_root, nullptr, nullptr);
  silent.playFightDuanChange(FinalBoardWorld::Duan(11, 2), FinalBoardWorld::Duan(11, 2));
  step(60);
  silent.stopAll();
}

TEST_F(FightDuanAnimTest, StoppingMidStepLeavesNoCallbackBehind) {
  m_anim->playFightDuanChange(FinalBoardWorld::Duan(11, 3), FinalBoardWorld::Duan(12, 1));
  step(5);
  m_anim->stopAll();
  m_anim->release();
  m_anim = new Anim(m_root, &m_done, callfunc_selector(Completions::onDone));
  step(200);
  EXPECT_EQ(m_done.count, 0) << "the stopped step never completes";
}

}  // namespace

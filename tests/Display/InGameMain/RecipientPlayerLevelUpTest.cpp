// The level-up panel at the table: opened by the normal board's experience bar when a level was
// gained, filled from the level records and the item table, shown over a blurred table with its
// effects and sound, and closed by a click on its reward button.
#include <gtest/gtest.h>

#include <algorithm>

#include "ModeBoardFixture.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/reader/ActionManager.h"

namespace {

using modeboard::Log;

class RecipientPlayerLevelUpTest : public modeboard::ModeBoardFixture {
protected:
  void SetUp() override {
    ModeBoardFixture::SetUp();
    LMOuterGameData* outer = store()->getOuterGameData();
    outer->m_mapSoundInfo[1013] = "Special_levelup.ogg";
    // Level: power, beans, score bonus (hundredths of a percent).
    const struct {
      int level;
      int32_t power;
      uint32_t beans;
      uint32_t addition;
    } kLevels[] = {{1, 1, 100, 50}, {2, 2, 200, 100}, {3, 0, 300, 150}, {4, 4, 0, 200}, {5, 5, 500, 275}};
    for (const auto& l : kLevels) {
      LMOneGlobalLevelExpData& record = outer->m_mapLevelExpData[l.level];
      record.unExp = 100;
      record.nPower = l.power;
      record.unBeans = l.beans;
      record.unAddition = l.addition;
    }
    addItem(NDisplay::CRecipientPlayerLevelUp::kPowerItem, "image/Icon/Item/power.png");
    addItem(NDisplay::CRecipientPlayerLevelUp::kBeanItem, "image/Icon/Item/beans.png");
  }
  void levelUpFrom(int oldLevel, int newLevel) {
    seat(0)->m_nOldLevel = oldLevel;
    seat(0)->m_nLevel = newLevel;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PLAYER_LEVEL_UP, nullptr);
    // The panel's opening animation plays out before the player reads it.
    steps(0.6f);
  }
  cocos2d::ui::Widget* reward(const char* container, int row, int item, const char* name) {
    cocos2d::ui::Widget* holder = onLevelUp(container);
    cocos2d::ui::Widget* items =
        holder ? holder->getOffspringByName(("Pnl_Items" + std::to_string(row)).c_str()) : nullptr;
    cocos2d::ui::Widget* detail =
        items ? items->getOffspringByName(("Pnl_Detail" + std::to_string(item)).c_str()) : nullptr;
    if (!name) return detail;
    return detail ? detail->getOffspringByName(name) : nullptr;
  }
  bool rowShown(const char* container, int row) {
    cocos2d::ui::Widget* holder = onLevelUp(container);
    cocos2d::ui::Widget* items =
        holder ? holder->getOffspringByName(("Pnl_Items" + std::to_string(row)).c_str()) : nullptr;
    EXPECT_NE(items, nullptr);
    return items && items->isVisible();
  }
};

// The normal board's experience bar leads to the panel: new level, head, the rewards summed over
// the levels gained, blur, effects and sound; the reward button closes it and takes the blur.
TEST_F(RecipientPlayerLevelUpTest, TheExperienceBarOpensThePanelAndTakingTheRewardClosesIt) {
  atModeTable(0);
  inject(levelled(result({30, -15, -15}), 3, 70, 5, 40));
  toShownBoard();
  EXPECT_EQ(levelUp->getPanel(), nullptr) << "made at the first level-up";
  steps(4.0f);
  EXPECT_EQ(only({"bus 100470"}).size(), 1u);
  cocos2d::ui::Layout* panel = levelUp->getPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), control("Panel_body_4"));
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(textOf(onLevelUp("Bmf_Lv")), "5");
  EXPECT_FALSE(onLevelUp("Pnl_LayoutContainer")->isVisible());
  EXPECT_TRUE(onLevelUp("Pnl_LayoutContainer_Ex")->isVisible());
  // Levels 4 and 5: power 4 + 5, beans 0 + 500; level 5 lists both.
  EXPECT_FALSE(rowShown("Pnl_LayoutContainer_Ex", 1));
  EXPECT_TRUE(rowShown("Pnl_LayoutContainer_Ex", 2));
  EXPECT_EQ(textOf(reward("Pnl_LayoutContainer_Ex", 2, 1, "Lbl_Num")), "x9");
  EXPECT_EQ(textOf(reward("Pnl_LayoutContainer_Ex", 2, 2, "Lbl_Num")), "x500");
  auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(reward("Pnl_LayoutContainer_Ex", 2, 2, "Img_ItemIcon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureFile(), "image/Icon/Item/beans.png");
  EXPECT_EQ(levelUp->getFilterEntries().size(), 1u) << "the table blurred behind the panel";
  const struct {
    const char* host;
    int tag;
    const char* effect;
    bool loop;
  } kEffects[] = {{"Panel_effect_down", 1000066, "gongxihuode_xiao_PC", true},
                  {"Img_Desc", 1000067, "upgrade_effect", true},
                  {"Panel_effect_up", 1000068, "guang04_common", false}};
  for (const auto& e : kEffects) {
    auto* sprite = dynamic_cast<CCSpriteCCB*>(onLevelUp(e.host)->getNodeByTag(e.tag));
    ASSERT_NE(sprite, nullptr) << e.host;
    EXPECT_EQ(sprite->getCurrentAnimation(), e.effect);
    EXPECT_EQ(sprite->isLoop(), e.loop) << e.host;
  }
  EXPECT_EQ(only({"sound Special/Special_levelup.ogg"}).size(), 1u);

  ASSERT_NE(reward("Pnl_LayoutContainer_Ex", 2, 2, nullptr), nullptr);
  // The item's tips show while the pointer is on it.
  moveOnto(reward("Pnl_LayoutContainer_Ex", 2, 2, nullptr));
  EXPECT_EQ(DetailTipsSprite::getInstance()->getTitle(), "item 40000001");
  moveAway();

  // A second level-up while it shows fills it again: the effects are not doubled.
  levelUpFrom(5, 6);
  EXPECT_EQ(textOf(onLevelUp("Bmf_Lv")), "6");
  for (const auto& e : kEffects) {
    const auto& nodes = onLevelUp(e.host)->getNodes();
    EXPECT_EQ(
        std::count_if(nodes.begin(), nodes.end(), [&e](cocos2d::CCNode* node) { return node->getTag() == e.tag; }), 1)
        << e.host;
  }

  clickOn(onLevelUp("Btn_GetReward"));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(levelUp->getFilterEntries().empty());
}

// Which rewards are listed follows the new level's record alone; the amounts sum every level
// gained; level 0 looks level 1 up and still shows 0; no reward hides both rows.
TEST_F(RecipientPlayerLevelUpTest, RewardRowsFollowTheNewLevelAndSumTheLevelsGained) {
  atModeTable(0);
  const struct {
    int from;
    int to;
    int row;
    const char* first;
    const char* second;
    const char* level;
  } kCases[] = {{1, 3, 1, "x500", nullptr, "3"},    // level 3 has no power: beans 200 + 300
                {3, 4, 1, "x4", nullptr, "4"},      // level 4 has no beans
                {2, 5, 2, "x9", "x800", "5"},       // power 0 + 4 + 5, beans 300 + 0 + 500
                {0, 0, 2, "x0", "x0", "0"},         // level 1's record, nothing gained
                {4, 9, 0, nullptr, nullptr, "9"}};  // no record of level 9: no rewards
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    levelUpFrom(c.from, c.to);
    EXPECT_TRUE(levelUp->getPanel()->isVisible());
    EXPECT_EQ(textOf(onLevelUp("Bmf_Lv")), c.level);
    if (c.row == 0) {
      // Rows keep whatever they showed: only a known level decides them.
      clickOn(onLevelUp("Btn_GetReward"));
      continue;
    }
    EXPECT_EQ(rowShown("Pnl_LayoutContainer_Ex", 1), c.row == 1);
    EXPECT_EQ(rowShown("Pnl_LayoutContainer_Ex", 2), c.row == 2);
    EXPECT_EQ(textOf(reward("Pnl_LayoutContainer_Ex", c.row, 1, "Lbl_Num")), c.first);
    if (c.second) {
      EXPECT_EQ(textOf(reward("Pnl_LayoutContainer_Ex", c.row, 2, "Lbl_Num")), c.second);
    }
    clickOn(onLevelUp("Btn_GetReward"));
    EXPECT_FALSE(levelUp->getPanel()->isVisible());
  }

  // A level whose record lists nothing hides both rows.
  store()->getOuterGameData()->m_mapLevelExpData[6] = LMOneGlobalLevelExpData();
  levelUpFrom(5, 6);
  EXPECT_FALSE(rowShown("Pnl_LayoutContainer_Ex", 1));
  EXPECT_FALSE(rowShown("Pnl_LayoutContainer_Ex", 2));
  clickOn(onLevelUp("Btn_GetReward"));

  // An item the item table does not know is left out of its row.
  LMItemInfoConfig::getInstance()->clear();
  addItem(NDisplay::CRecipientPlayerLevelUp::kBeanItem, "image/Icon/Item/beans.png");
  levelUpFrom(1, 2);
  EXPECT_TRUE(rowShown("Pnl_LayoutContainer_Ex", 2));
  EXPECT_NE(textOf(reward("Pnl_LayoutContainer_Ex", 2, 1, "Lbl_Num")), "x2") << "the unknown power item is not filled";
  EXPECT_EQ(textOf(reward("Pnl_LayoutContainer_Ex", 2, 2, "Lbl_Num")), "x200");
}

// In a ranked scene the panel shows the old and the new level's score bonus, and the rewards
// from the ranked container.
TEST_F(RecipientPlayerLevelUpTest, RankedScenesShowTheScoreBonusOfBothLevels) {
  atModeTable(kRankedMode);
  levelUpFrom(2, 3);
  EXPECT_TRUE(onLevelUp("Pnl_LayoutContainer")->isVisible());
  EXPECT_FALSE(onLevelUp("Pnl_LayoutContainer_Ex")->isVisible());
  EXPECT_EQ(textOf(onLevelUp("Bmf_From")), "1%");
  EXPECT_EQ(textOf(onLevelUp("Bmf_To")), "1.5%");
  EXPECT_TRUE(rowShown("Pnl_LayoutContainer", 1));
  EXPECT_EQ(textOf(reward("Pnl_LayoutContainer", 1, 1, "Lbl_Num")), "x300");
  levelUpFrom(4, 5);
  EXPECT_EQ(textOf(onLevelUp("Bmf_To")), "2.75%");
}

// Leaving the table takes the panel away with the table and releases its timelines; the next
// table makes the panel again, with timelines that play.
TEST_F(RecipientPlayerLevelUpTest, LeavingTheTableRemovesThePanelAndReleasesItsTimelines) {
  cocos2d::extension::ActionManager* actions = cocos2d::extension::ActionManager::shareManager();
  atModeTable(0);
  cocos2d::ui::Widget* body = control("Panel_body_4");
  ASSERT_NE(body, nullptr);
  body->retain();  // the table's layout may go with the table
  levelUpFrom(1, 2);
  EXPECT_NE(body->getOffspringByName(NDisplay::CRecipientPlayerLevelUp::kPanelName), nullptr);
  cocos2d::extension::ActionObject* stars = actions->getActionByName("PlayerUpgrade.json", "Panel_xingxing");
  ASSERT_NE(stars, nullptr);
  EXPECT_TRUE(stars->isPlaying());
  leaveTheTable();
  EXPECT_EQ(body->getOffspringByName(NDisplay::CRecipientPlayerLevelUp::kPanelName), nullptr);
  for (const char* timeline : {"PlayerUpgrade", "Panel_xingxing"})
    EXPECT_EQ(actions->getActionByName("PlayerUpgrade.json", timeline), nullptr) << timeline;
  body->release();

  atModeTable(0);
  levelUpFrom(2, 3);
  ASSERT_NE(levelUp->getPanel(), nullptr);
  EXPECT_TRUE(levelUp->getPanel()->isVisible());
  cocos2d::extension::ActionObject* again = actions->getActionByName("PlayerUpgrade.json", "Panel_xingxing");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isPlaying());
}

// A table without the panels' body: the level-up makes no panel, plays nothing and blurs
// nothing; with the body back the next level-up shows the panel.
TEST_F(RecipientPlayerLevelUpTest, WithoutItsBodyTheLevelUpShowsNothing) {
  atModeTable(0);
  cocos2d::ui::Widget* body = control("Panel_body_4");
  ASSERT_NE(body, nullptr);
  cocos2d::CCNode* table = body->getParent();
  ASSERT_NE(table, nullptr);
  body->retain();
  body->removeFromParentAndCleanup(false);
  log.clear();
  levelUpFrom(1, 2);
  EXPECT_EQ(levelUp->getPanel(), nullptr);
  EXPECT_EQ(body->getOffspringByName(NDisplay::CRecipientPlayerLevelUp::kPanelName), nullptr);
  EXPECT_TRUE(levelUp->getFilterEntries().empty());
  EXPECT_TRUE(only({"sound"}).empty());

  table->addChild(body);
  body->release();
  levelUpFrom(1, 2);
  ASSERT_NE(levelUp->getPanel(), nullptr);
  EXPECT_TRUE(levelUp->getPanel()->isVisible());
  EXPECT_EQ(only({"sound Special/Special_levelup.ogg"}).size(), 1u);
  clickOn(onLevelUp("Btn_GetReward"));
}

}  // namespace

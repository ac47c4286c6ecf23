// The pig's golden touch at a ranked table of mode 27, started by the table server's skill
// message: the bonus panel of the user's seat with its effect (the right-hand player's own
// file), and for the local player the card part: the first played card whose rank lies among
// the bottom cards gets the frame, then the single or double multiple and the glow, the table's
// messages held meanwhile (held again when another part lets them go) and released after about
// 1.316 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "RankedSkillsFixture.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "Source/ResManager/SpriteCCB.h"

namespace {

using NDisplay::CRecipientSkillPigAlchemy;
using rankedskills::Log;

class RecipientSkillPigAlchemyTest : public rankedskills::RankedSkillsFixture {
protected:
  cocos2d::ui::Widget* part(const char* parent, const char* name) {
    cocos2d::ui::Widget* holder = control(parent);
    return holder ? holder->getOffspringByName(name) : nullptr;
  }
  // The timeline of the node with the tag on the widget, "" without one.
  static std::string effectOn(cocos2d::CCNode* widget, int tag) {
    auto* w = dynamic_cast<cocos2d::ui::Widget*>(widget);
    if (!w) return "";
    for (cocos2d::CCNode* node : w->getNodes())
      if (node->getTag() == tag)
        if (auto* sprite = dynamic_cast<CCSpriteCCB*>(node)) return sprite->getCurrentAnimation();
    return "";
  }
  std::string multiple() {
    return effectOn(part("playing_paixing_palying.json", "Img_Bg_CCBAttach"), CRecipientSkillPigAlchemy::kMultipleTag);
  }
  // The own play and the bottom cards (codes), the play shown on the own played-card panel.
  void playedAndBottom(const std::vector<uint8_t>& played, const std::vector<uint8_t>& bottom) {
    CCardManager* cards = LMDataManager::GetInstancePtr()->getCardManager();
    CardSet* given = cards->GetGivenCards(0);
    given->Clear();
    given->AddCardsByCode(played.data(), static_cast<int>(played.size()));
    cards->bottomCards().Clear();
    cards->bottomCards().AddCardsByCode(bottom.data(), static_cast<int>(bottom.size()));
    auto* panel = dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_selfGive_card"));
    ASSERT_NE(panel, nullptr);
    panel->clear();
    panel->addCardSet(given, false, false);
    step();
  }
  // Which cards of the played-card panel carry the frame.
  std::vector<int> framedCards() {
    std::vector<int> out;
    auto* panel = dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_selfGive_card"));
    for (int i = 0; panel && i < panel->getCardChildrenCount(); ++i)
      if (panel->getCardAt(i)->getChildByTag(CRecipientSkillPigAlchemy::kCardFrameTag + i)) out.push_back(i);
    return out;
  }
  Log holds() {
    Log out;
    for (const std::string& line : locals.take())
      if (line.rfind("10011", 0) == 0) out.push_back(line.substr(0, 6));
    return out;
  }
};

// A card's code: number + (shape - 1) * 13, shapes 1 to 4.
constexpr uint8_t card(uint8_t shape, uint8_t number) { return static_cast<uint8_t>(number + (shape - 1) * 13); }

TEST_F(RecipientSkillPigAlchemyTest, TheUsersSeatShowsTheBonusPanelWithItsEffect) {
  atRankedTable();
  EXPECT_FALSE(control(CRecipientSkillPigAlchemy::kBonusRoot)->isVisible());
  const struct {
    int8_t chair;
    const char* panel;
    const char* effect;
  } kCases[] = {{1, "Panel_RightSkill", "pige_dianjinshou_ui_right"},
                {2, "Panel_LeftSkill", "pige_dianjinshou_ui"},
                {0, "Panel_SelfSkill", "pige_dianjinshou_ui"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.panel);
    inject(skillUse(c.chair, rankedskills::kGoldenTouch, "Gold"));
    EXPECT_TRUE(control(CRecipientSkillPigAlchemy::kBonusRoot)->isVisible());
    cocos2d::ui::Widget* panel = part(CRecipientSkillPigAlchemy::kBonusRoot, c.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    cocos2d::ui::Widget* background = panel->getOffspringByName("Img_Bg_Skill");
    EXPECT_EQ(effectOn(background, CRecipientSkillPigAlchemy::kBonusEffectTag), c.effect);
    EXPECT_FALSE(panel->getOffspringByName("Img_Title_Skill")->isVisible());
    // The panel's pop ends: its title and text show, the effect goes.
    steps(2.2f);
    EXPECT_TRUE(panel->getOffspringByName("Img_Title_Skill")->isVisible());
    EXPECT_TRUE(panel->getOffspringByName("Label_Detail_Skill")->isVisible());
    EXPECT_EQ(effectOn(background, CRecipientSkillPigAlchemy::kBonusEffectTag), "");
    EXPECT_TRUE(holds().empty()) << "no cards played: no card part";
  }
  // Another skill's start is not the golden touch's.
  LMFramework::LMEventParamBase other;
  other.nParam1 = rankedskills::kXRaySkill;
  CEventManager::GetInstancePtr()->SendEvent(100641, &other);
  EXPECT_EQ(effectOn(part(CRecipientSkillPigAlchemy::kBonusRoot, "Panel_SelfSkill")->getOffspringByName("Img_Bg_Skill"),
                     CRecipientSkillPigAlchemy::kBonusEffectTag),
            "");
}

TEST_F(RecipientSkillPigAlchemyTest, TheFirstPlayedCardOfABottomRankGetsTheFrameAndTheMultiple) {
  const struct {
    const char* name;
    std::vector<uint8_t> played, bottom;
    std::vector<int> framed;
    const char* multiple;
  } kCases[] = {
      {"rank only", {card(1, 5), card(1, 9)}, {card(4, 9), card(2, 13), card(1, 3)}, {1}, "pige_dianjinshou_danbei"},
      {"rank and suit",
       {card(1, 5), card(1, 9)},
       {card(1, 9), card(2, 13), card(1, 3)},
       {1},
       "pige_dianjinshou_shuangbei"},
      {"no rank", {card(1, 5), card(1, 9)}, {card(4, 10), card(2, 13), card(1, 3)}, {}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    atRankedTable();
    playedAndBottom(c.played, c.bottom);
    inject(skillUse(0, rankedskills::kGoldenTouch));
    steps(0.35f);  // the effect's key frame
    EXPECT_EQ(framedCards(), c.framed);
    if (c.framed.empty()) {
      steps(2.f);
      EXPECT_TRUE(holds().empty()) << "no card part: nothing held";
      EXPECT_FALSE(pig->isPlayingAni());
      continue;
    }
    EXPECT_EQ(holds(), (Log{"100112"}));
    EXPECT_TRUE(pig->isPlayingAni());
    EXPECT_TRUE(channel()->IsPauseGameMsg());
    EXPECT_EQ(multiple(), "") << "the multiple follows a second later";
    steps(1.05f);
    EXPECT_EQ(multiple(), c.multiple);
    steps(0.35f);
    EXPECT_EQ(holds(), (Log{"100113"}));
    EXPECT_FALSE(pig->isPlayingAni());
    EXPECT_FALSE(channel()->IsPauseGameMsg());
  }
}

TEST_F(RecipientSkillPigAlchemyTest, AReleaseByAnotherPartDuringTheCardsIsHeldAgain) {
  atRankedTable();
  playedAndBottom({card(1, 5), card(1, 9)}, {card(4, 9), card(2, 13), card(1, 3)});
  inject(skillUse(0, rankedskills::kGoldenTouch));
  steps(0.35f);
  ASSERT_EQ(holds(), (Log{"100112"}));
  // Another part lets the messages go in the middle of the card part: held again at once.
  CEventManager::GetInstancePtr()->SendEvent(100113, nullptr);
  EXPECT_EQ(holds(), (Log{"100113", "100112"}));
  EXPECT_TRUE(channel()->IsPauseGameMsg());
  // The release comes 1.316 s after the hold, in frame steps.
  steps(1.2f);
  EXPECT_TRUE(holds().empty());
  steps(0.15f);
  EXPECT_EQ(holds(), (Log{"100113"}));
  EXPECT_FALSE(channel()->IsPauseGameMsg());
  // After it, a release is left alone.
  CEventManager::GetInstancePtr()->SendEvent(100113, nullptr);
  EXPECT_EQ(holds(), (Log{"100113"}));

  // Leaving the table in the middle of the card part resets the hold.
  inject(skillUse(0, rankedskills::kGoldenTouch));
  steps(0.35f);
  ASSERT_TRUE(pig->isPlayingAni());
  holds();
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  EXPECT_EQ(holds(), (Log{"100114"}));
  EXPECT_FALSE(channel()->IsPauseGameMsg());
}

}  // namespace

// The clue dog's panel at a ranked table of mode 27, fed by the table server's skill messages:
// the clue slots by the number of clues, the stages of the skill, the final effect that starts
// the skill (or lets the held table messages go when it cannot play), the lamp button's toggle,
// the configured time the clues stay open, and the panel hidden for another avatar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/PlayerData.h"
#include "RankedSkillsFixture.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ui/Label.h"

namespace {

using rankedskills::Clue;
using rankedskills::Log;

class RecipientSkillDogTest : public rankedskills::RankedSkillsFixture {
protected:
  std::string text(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  // A slot as seen: "<clue text> lit" or "<clue text> unlit", "hidden" when not in use.
  std::string slot(int n) {
    cocos2d::ui::Widget* w = dogPart(("Panel_renwu0" + std::to_string(n)).c_str());
    if (!w || !w->isVisible()) return "hidden";
    cocos2d::ui::Widget* lit = w->getOffspringByName("Img_deng02");
    return text(lit, "Label_xinxi") + (lit->isVisible() ? " lit" : " unlit");
  }
  // The effect in the holder: its running timeline, "" without one.
  std::string effect() {
    cocos2d::ui::Widget* holder = dogPart("Panel_CCB_guadian");
    if (!holder || holder->getNodes().empty()) return "";
    auto* sprite = dynamic_cast<CCSpriteCCB*>(holder->getNodes().back());
    return sprite ? sprite->getCurrentAnimation() : "?";
  }
  bool lampTouchable() { return dogPart("Panel_dengpao")->isTouchEnabled(); }
  Log posted() {
    Log out;
    for (const std::string& line : locals.take())
      if (line.rfind("100639", 0) == 0 || line.rfind("100648", 0) == 0) out.push_back(line.substr(0, 6));
    return out;
  }
};

const std::vector<Clue> kThreeClues = {{"hat", true}, {"pipe", false}, {"coat", true}};

TEST_F(RecipientSkillDogTest, TheSlotsInUseFollowTheNumberOfClues) {
  atRankedTable();
  EXPECT_FALSE(dogShown("Panel_jineng")) << "closed until the skill comes";
  const struct {
    std::vector<Clue> clues;
    std::vector<std::string> slots;
    const char* progress;
    bool lampLit;
  } kCases[] = {
      {kThreeClues, {"hidden", "hat lit", "pipe unlit", "coat lit", "hidden"}, "2/3", true},
      {{{"a", false}, {"b", false}, {"c", false}, {"d", false}},
       {"a unlit", "b unlit", "hidden", "c unlit", "d unlit"},
       "0/4",
       false},
      {{{"a", true}, {"b", true}, {"c", true}, {"d", true}, {"e", true}},
       {"a lit", "b lit", "c lit", "d lit", "e lit"},
       "5/5",
       true},
      {{{"a", true}, {"b", false}}, {"hidden", "hidden", "hidden", "hidden", "hidden"}, "0/2", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.progress);
    inject(dogUse(0, 1, c.clues, 0, 8800));
    EXPECT_TRUE(dogShown("Panel_jineng"));
    std::vector<std::string> slots;
    for (int n = 1; n <= 5; ++n) slots.push_back(slot(n));
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(text(dogPart("Panel_dengpao"), "Label_progress"), c.progress);
    EXPECT_EQ(dogShown("Panel_dengpao") && dogPart("Panel_dengpao")->getOffspringByName("Img_deng02")->isVisible(),
              c.lampLit);
    EXPECT_NE(dogPart("Panel_dengpao")->getOffspringByName("Img_deng01")->isVisible(), c.lampLit);
    EXPECT_EQ(text(dogPart("Panel_jineng"), "Label_biaoti"), "线索需要8800豆");
  }
}

TEST_F(RecipientSkillDogTest, EachStageShowsItsPartOfTheSkill) {
  atRankedTable();
  // The skill enters: the panel appears with its effect and stays open.
  inject(dogUse(0, 0, kThreeClues));
  EXPECT_EQ(dog->getStage(), 0);
  EXPECT_TRUE(dogShown("Panel_jineng"));
  EXPECT_EQ(effect(), NDisplay::CRecipientSkillDog::kAppearEffect);
  steps(0.4f);
  EXPECT_TRUE(dog->areCluesShown());
  EXPECT_TRUE(lampTouchable());

  // Idle: the panel's pulse, nothing open.
  for (int stage : {1, 4}) {
    SCOPED_TRACE(stage);
    inject(dogUse(0, stage, kThreeClues));
    EXPECT_FALSE(dog->areCluesShown());
    EXPECT_TRUE(lampTouchable());
    EXPECT_TRUE(dogShown("Panel_jineng"));
  }

  // A clue found: its text drops in with the found effect; not the last, so no skill start.
  inject(dogUse(0, 2, kThreeClues, 2));
  EXPECT_TRUE(dogShown("Img_shouji_tanchu"));
  EXPECT_TRUE(dogShown("Img_gou"));
  EXPECT_EQ(text(dogPart("Img_shouji_tanchu"), "Label_xinxi"), "coat");
  EXPECT_EQ(effect(), NDisplay::CRecipientSkillDog::kClueFoundEffect);
  steps(2.f);
  EXPECT_TRUE(lampTouchable());
  EXPECT_TRUE(posted().empty());

  // The last clue: after its drop the all-collected effect, the skill's start and its points.
  inject(dogUse(0, 3, {{"hat", true}, {"pipe", true}, {"coat", true}}, 1));
  EXPECT_EQ(text(dogPart("Img_shouji_tanchu"), "Label_xinxi"), "pipe");
  EXPECT_TRUE(posted().empty()) << "not before the clue has dropped";
  steps(2.f);
  EXPECT_EQ(effect(), NDisplay::CRecipientSkillDog::kAllCollectedEffect);
  EXPECT_EQ(posted(), (Log{"100639", "100648"}));

  // A stage past the end, or none: the panel closes.
  for (int stage : {5, -1}) {
    SCOPED_TRACE(stage);
    inject(dogUse(0, 1, kThreeClues));
    ASSERT_TRUE(dogShown("Panel_jineng"));
    inject(dogUse(0, stage, kThreeClues));
    EXPECT_FALSE(dogShown("Panel_jineng"));
  }
}

TEST_F(RecipientSkillDogTest, AFinalEffectThatCannotPlayLetsTheHeldMessagesGo) {
  atRankedTable();
  inject(dogUse(0, 3, {{"hat", true}, {"pipe", true}, {"coat", true}}, 2));
  // The skill's points come while the clue drops: the table's messages wait for the skill.
  inject(pointUp(32, 0, 30, 30));
  LMNOVAFacade::LMNOVAMsgChannel* held = channel();
  ASSERT_TRUE(held->IsPauseGameMsg());
  // Without the effects' holder the final effect cannot play.
  cocos2d::ui::Widget* holder = dogPart("Panel_CCB_guadian");
  ASSERT_NE(holder, nullptr);
  holder->removeFromParent();
  steps(2.f);
  EXPECT_FALSE(held->IsPauseGameMsg()) << "let go by the dog itself";
  EXPECT_TRUE(posted().empty()) << "no skill start without its effect";
}

TEST_F(RecipientSkillDogTest, TheLampOpensAndClosesTheCluesWhichCloseByThemselves) {
  const struct {
    const char* config;
    int seconds;
  } kCases[] = {{nullptr, 3},
                {"[AvatarSkill]\nFuermoswangShowSkillClueTime=0\n", 3},
                {"[AvatarSkill]\nFuermoswangShowSkillClueTime=5\n", 5}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.seconds);
    if (c.config) m_program.write("Config/CommonInfo.ini", c.config);
    atRankedTable();
    EXPECT_EQ(dog->getClueShowTime(), c.seconds);
    inject(dogUse(0, 1, kThreeClues));
    ASSERT_TRUE(lampTouchable());
    clickOn(dogPart("Panel_dengpao"));
    EXPECT_TRUE(dog->areCluesShown());
    EXPECT_FALSE(lampTouchable()) << "while the panel appears";
    steps(0.4f);
    EXPECT_TRUE(lampTouchable());
    clickOn(dogPart("Panel_dengpao"));
    EXPECT_FALSE(dog->areCluesShown()) << "closed by the lamp";
    steps(0.4f);
    clickOn(dogPart("Panel_dengpao"));
    ASSERT_TRUE(dog->areCluesShown());
    // Counted from the end of the panel's appearance (0.3 s), then 0.3 s to disappear.
    steps(static_cast<float>(c.seconds));
    EXPECT_TRUE(dog->areCluesShown());
    steps(0.8f);
    EXPECT_FALSE(dog->areCluesShown()) << "closed by itself";
  }
}

TEST_F(RecipientSkillDogTest, AnotherAvatarOrAClearedTableHidesThePanel) {
  atRankedTable();
  const struct {
    int avatar, event;
    bool shown;
  } kCases[] = {{10190000, 100391, true},  {10190000, 100535, true},  {10200000, 100391, false},
                {10200000, 100535, false}, {10190000, 100294, false}, {10190000, 100346, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.avatar) + " " + std::to_string(c.event));
    inject(dogUse(0, 1, kThreeClues));
    ASSERT_TRUE(dogShown("Panel_jineng"));
    LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->SetAvatarID(c.avatar);
    CEventManager::GetInstancePtr()->SendEvent(c.event, nullptr);
    EXPECT_EQ(dogShown("Panel_jineng"), c.shown);
  }
}

}  // namespace

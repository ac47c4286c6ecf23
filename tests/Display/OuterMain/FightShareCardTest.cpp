// The ranked share card in the lobby as the final board's share button opens it: the title by the
// board's result, the tier badge's stars by the tier's star count, the tier name and its shadow,
// the ranked scene, a second show while open ignored, the close taking the card away, and saving
// it through the scripted save dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Display/CommonRecipient/PingoShare/RecipientFightShare.h"
#include "Display/CommonRecipient/PingoShare/ShareCard.h"
#include "Display/OuterMain/FormScreen.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/FightDuanKit.h"
#include "support/LogCapture.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TempDir.h"

namespace lobbyscreen {
namespace {

// Raises the ranked share card by its show event and reads the result back from the panel's
// widgets. A test sets the player's tier and star with standing(), posts the event with show(),
// then looks parts up by name with part(), which starts from whatever card exists at that moment.
// A pointer into a card is therefore no use after its close. Standing and tiers live in data
// shared by the whole process, so SetUp fills them and TearDown puts them back for the next test.
class FightShareCardTest : public FormScreenFixture {
protected:
  void SetUp() override {
    FormScreenFixture::SetUp();
    fightduankit::FillTiers(kitDir);
    outer()->m_mapStringInfo[NDisplay::sharecard::kStrSaved] = "picture saved";
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
    openLobby();
    // The scene name expected in the first test goes with this selection, together with the
    // in-game scene ID of 0 set before the lobby opens.
    outer()->m_nCurSelectSceneID = 1006;
  }
  void TearDown() override {
    fightduankit::ClearTiers();
    ranked()->m_iCurFightDuanID = 0;
    ranked()->m_iCurFightStar = 0;
    FormScreenFixture::TearDown();
  }
  static LMCompetitiveData* ranked() { return LMDataManager::GetInstancePtr()->getCompetitiveData(); }
  CRecipientFightShare* share() { return panel<CRecipientFightShare>(); }
  cocos2d::ui::Widget* card() { return share() ? share()->getPanel() : nullptr; }
  cocos2d::ui::Widget* part(const char* name) { return card() ? card()->getOffspringByName(name) : nullptr; }
  void standing(int tier, int star) {
    ranked()->m_iCurFightDuanID = tier;
    ranked()->m_iCurFightStar = star;
  }
  // The final board's share button as it raises the card.
  void show(int resultType) {
    // The event carries a pointer to this local, which stays alive through the step() below.
    LMFramework::LMEventParamBase param;
    param.nParam1 = resultType;
    CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_SHOW_FIGHT_SHARE, &param);
    step();
  }
  std::string texture(const char* name) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(part(name));
    return image ? image->getTextureFile() : "<none>";
  }
  std::string text(cocos2d::ui::Widget* w) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(w);
    return label ? label->getStringValue() : "<none>";
  }
  bool visible(cocos2d::ui::Widget* w) { return w && w->isVisible(); }

  lmtest::TempDir kitDir;
};

TEST_F(FightShareCardTest, TheStarsFollowTheTiersStarCount) {
  struct Case {
    int tier;
    int star;
    const char* panel;      // the star row shown, "" for none
    std::vector<bool> lit;  // its stars
    const char* count;      // the count of many stars
    bool logged;
  };
  // Tier 12 with star 2 expects the row of four with the first two lit. Tier 31 has no single
  // stars to check, only the number 5 in Lab_StarNum. Tier 41 fits none of the rows, so all four
  // stay hidden and the log line is expected instead.
  const Case cases[] = {
      {12, 2, "Pnl_Star4", {true, true, false, false}, "", false},
      {11, 3, "Pnl_Star3", {true, true, true}, "", false},
      {21, 0, "Pnl_Star5", {false, false, false, false, false}, "", false},
      {31, 5, "Pnl_StarMore", {}, "5", false},
      {41, 1, "", {}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    standing(c.tier, c.star);
    // Made before the show, and afresh in each round, so that it holds just the lines of this
    // case.
    lmtest::LogCapture logs;
    show(1);
    ASSERT_NE(card(), nullptr);
    ASSERT_TRUE(card()->isVisible());
    cocos2d::ui::Widget* stars = part("Pnl_Star");
    // The row names are compared as strings, not as pointers; for the empty panel name of tier 41
    // no row matches and each must be hidden.
    for (const char* row : {"Pnl_Star3", "Pnl_Star4", "Pnl_Star5", "Pnl_StarMore"})
      EXPECT_EQ(visible(stars->getOffspringByName(row)), std::string(row) == c.panel) << row;
    for (size_t k = 0; k < c.lit.size(); ++k) {
      // The sparks are numbered from 1, so k = 0 looks for Img_StartSpark01.
      const std::string name = "Img_StartSpark0" + std::to_string(k + 1);
      EXPECT_EQ(visible(stars->getOffspringByName(c.panel)->getOffspringByName(name.c_str())), c.lit[k]) << name;
    }
    if (*c.count) {
      EXPECT_EQ(text(stars->getOffspringByName("Lab_StarNum")), c.count);
    }
    // The numbers are those of the tier 41 case, with star 1. The other cases check that the line
    // is absent.
    const std::string line = "CRecipientFightShare::fillCommonContent iFightTotalStar = 2, iFightStar = 1";
    EXPECT_EQ(logs.contains(line), c.logged);
    EXPECT_EQ(text(part("CLab_DuanName")), fightduankit::TierName(c.tier, c.star));
    EXPECT_TRUE(visible(part("Lab_Shadow")));
    // The tens digit of the tier is its group: 12 gives 1, 31 gives 3.
    EXPECT_EQ(texture("Img_Icon"), fightduankit::GroupIcon(c.tier / 10));
    EXPECT_EQ(text(part("Lab_SceneName")), "竞技模式———初级场");
    EXPECT_EQ(text(part("Lab_Nickname")), LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->GetNickname());
    // The close is part of the loop's logic too: a show is ignored while a card is open, so the
    // next case would otherwise read this card.
    tap(part("Btn_Close"));
    EXPECT_EQ(card(), nullptr) << "released at the close";
  }
}

TEST_F(FightShareCardTest, TheTitleFollowsTheResultAndASecondShowIsIgnored) {
  standing(12, 1);
  show(1);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(texture("Img_FightTitle"), CRecipientFightShare::kStarTitle);
  cocos2d::ui::Widget* first = card();
  // The standing changes along with the result type, so a second show wrongly accepted would be
  // seen in the title and in the tier name.
  standing(21, 3);
  show(2);
  EXPECT_EQ(card(), first);
  EXPECT_EQ(texture("Img_FightTitle"), CRecipientFightShare::kStarTitle) << "ignored while shown";
  EXPECT_EQ(text(part("CLab_DuanName")), fightduankit::TierName(12, 1));
  tap(part("Btn_Close"));
  // The same event now works because the card is closed, and it picks up the standing 21, 3 set
  // earlier.
  show(2);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(texture("Img_FightTitle"), CRecipientFightShare::kPromotionTitle);
  EXPECT_EQ(text(part("CLab_DuanName")), fightduankit::TierName(21, 3));
}

TEST_F(FightShareCardTest, AnUnnamedTierHidesTheShadowAndKeepsTheLayoutsName) {
  // Only the entry for tier 12 with star 2 loses its name, so the standing must be exactly that
  // pair to meet the unnamed case.
  for (FightDuanEntry& entry : ranked()->m_vecFightDuan)
    if (entry.iFightDuanID == 12 && entry.iFightStar == 2) entry.strName.clear();
  standing(12, 2);
  show(1);
  ASSERT_NE(card(), nullptr);
  EXPECT_FALSE(visible(part("Lab_Shadow")));
  EXPECT_EQ(text(part("CLab_DuanName")), "段位") << "as the layout has it";
}

TEST_F(FightShareCardTest, TheCardIsSavedAsThePlayerChose) {
  lmtest::TempDir pictures;
  lmtest::ScopedSaveDialog dialog;
  standing(12, 2);
  show(1);
  ASSERT_NE(card(), nullptr);
  dialog.script.path = pictures.file("fight.jpg");
  tap(part("CBtn_Save"));
  // These three bytes begin a JPEG file: the picture follows the .jpg of the chosen path, although
  // the dialog was asked with png as its default extension.
  EXPECT_EQ(pictures.read("fight.jpg").substr(0, 3), "\xFF\xD8\xFF");
  ASSERT_EQ(dialog.script.requests.size(), 1u);
  EXPECT_EQ(dialog.script.requests[0].defaultExtension, "png");
  dialog.script.cancel = true;
  // A path is set even though the dialog is cancelled, so a save that overlooked the cancel would
  // leave a file to be found.
  dialog.script.path = pictures.file("none.png");
  step(200);
  tap(part("CBtn_Save"));
  EXPECT_FALSE(lmtest::Exists(pictures.file("none.png")));
}

}  // namespace
}  // namespace lobbyscreen

// The bankrupt-relief and challenge tables with the shipped panel lists of their modes, drawn in
// a real window on the tests' own X server: the result message through the real result unit
// brings the mode's board; the normal table's level-up panel over the blurred table.
// LM_WINDOW_SHOTS=<folder> keeps the frames as table_bankrupt_score.png,
// table_challenge_result.png and table_level_up.png.
#include <gtest/gtest.h>

#include "ModeBoardFixture.h"
#include "engine/ui/LabelBMFont.h"
#include "support/WindowFrame.h"

namespace {

// Uses atShippedTable, which swaps the fixture's hand-built panel list for the one the game scene
// adds. The fixture's own pointers (bankrupt, challenge, levelUp) are therefore never filled in
// these tests, so each panel is looked up by its control name.
class ModeBoardsWindowTest : public modeboard::ModeBoardFixture {
protected:
  // Set in the constructor because gtest builds the fixture before it calls SetUp, so the flag
  // already holds when the setup runs.
  ModeBoardsWindowTest() { m_bWindowed = true; }
};

TEST_F(ModeBoardsWindowTest, TheBankruptTableEndsOnItsWinPoints) {
  runEmptyScene();
  atShippedTable(kBankruptMode);
  seat(1)->m_bLord = true;
  // The offsets sum to zero: the lord in seat 1 loses 8, the other two gain 6 and 2. So the win
  // points are expected at the own and left places, while the right place, the loser's, stays
  // hidden.
  injectResult({6, -8, 2});
  steps(2.05f);
  cocos2d::ui::Widget* board = bodyPanel("Panel_ResultWinBankrupt");
  ASSERT_NE(board, nullptr) << "the bankrupt board of the mode's list";
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(bodyPanel("Panel_ResultWinLeisure"), nullptr) << "no normal board at this table";
  steps(2.0f);  // the win effect has played out
  cocos2d::ui::Widget* score = bodyPanel(NDisplay::CRecipientResultBankrupt::kScorePanel);
  ASSERT_NE(score, nullptr);
  ASSERT_TRUE(score->isVisible());
  const windowtest::Frame frame(m_window.get(), "table_bankrupt_score.png");
  EXPECT_TRUE(frame.drawnOverCloth(scoreControl("Panel_self_shengdian")));
  EXPECT_TRUE(frame.drawnOverCloth(scoreControl("Panel_left_shengdian")));
  EXPECT_FALSE(scoreControl("Panel_right_shengdian")->isVisible());
  // The ear notes each 100614 it hears, so a size of 1 fails both when the event is missing and
  // when it is sent twice.
  EXPECT_EQ(only({"mode bus 100614"}).size(), 1u);
}

TEST_F(ModeBoardsWindowTest, TheChallengeTableEndsOnTheMatchBoard) {
  runEmptyScene();
  atShippedTable(kChallengeMode);
  LMChallengeData* match = store()->getChallengeData();
  match->m_matchInfo.iTotalPeople = 300;
  match->m_matchIntro.aaiSeatEntry[0][0] = 12;
  seat(1)->m_bLord = true;
  // Built by hand rather than through injectResult because the totals and the winning streak must
  // be in the message before it is injected.
  GameSvr::TableMsg msg = result({120, -240, 120});
  const int32_t totals[3] = {1500, 900, 600};
  for (int c = 0; c < 3; ++c) msg.stBody.stResult.aiTotalScore[c] = totals[c];
  msg.stBody.stResult.aiContinueWinCount[0] = 1;
  inject(msg);
  steps(2.7f);  // shown, its coming-in animations played
  cocos2d::ui::Widget* board = bodyPanel("Panel_ResultWinChallenge");
  ASSERT_NE(board, nullptr) << "the challenge board of the mode's list";
  EXPECT_TRUE(board->isVisible());
  const windowtest::Frame frame(m_window.get(), "table_challenge_result.png");
  cocos2d::ui::Widget* bean = board->getOffspringByName("Pnl_Bean");
  ASSERT_NE(bean, nullptr);
  EXPECT_TRUE(bean->isVisible());
  EXPECT_TRUE(frame.drawnOverCloth(board->getOffspringByName("Btn_Close")));
  EXPECT_TRUE(frame.drawnOverCloth(board->getOffspringByName("Img_RibbonOut")));
}

TEST_F(ModeBoardsWindowTest, TheLevelUpPanelIsDrawnOverTheBlurredTable) {
  runEmptyScene();
  atShippedTable(0);
  // Both the old level and the new one get a record, so the level data covers either side of the
  // step from 3 to 4.
  for (int level : {3, 4}) {
    LMOneGlobalLevelExpData& record = store()->getOuterGameData()->m_mapLevelExpData[level];
    record.nPower = 5;
    record.unBeans = 2000;
  }
  addItem(NDisplay::CRecipientPlayerLevelUp::kPowerItem, "image/UI/result/result_beans.png");
  addItem(NDisplay::CRecipientPlayerLevelUp::kBeanItem, "image/UI/result/result_beans.png");
  // The level-up event below carries no parameter, so the seat must hold both levels before it is
  // sent.
  seat(0)->m_nOldLevel = 3;
  seat(0)->m_nLevel = 4;
  steps(0.1f);
  // Taken before the event as the sharp baseline; the panel's area is later measured in this frame
  // and in the one with the panel open.
  const windowtest::Frame sharp(m_window.get());
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PLAYER_LEVEL_UP, nullptr);
  steps(0.8f);
  cocos2d::ui::Widget* panel = control("Panel_body_4", NDisplay::CRecipientPlayerLevelUp::kPanelName);
  ASSERT_NE(panel, nullptr) << "the level-up panel of the mode's list";
  ASSERT_TRUE(panel->isVisible());
  const windowtest::Frame frame(m_window.get(), "table_level_up.png");
  const double before = sharp.roughness(panel), behind = frame.roughness(panel);
  EXPECT_GT(before, 0.01) << "the table has edges to blur";
  // The limit is relative: a sharp roughness of 0.06 would need less than 0.02 behind the panel.
  EXPECT_LT(behind, before / 3) << "sharp table " << before << ", behind the panel " << behind;
  EXPECT_TRUE(frame.drawnOverCloth(panel->getOffspringByName("Btn_GetReward")));
  EXPECT_TRUE(frame.drawnOverCloth(panel->getOffspringByName("Img_Head")));
  // The new level stands beside its caption in the digits' own colour.
  auto* level = dynamic_cast<cocos2d::ui::LabelBMFont*>(panel->getOffspringByName("Bmf_Lv"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getStringValue(), "4");
  EXPECT_GT(frame.countNear(level->getVirtualRenderer(), 0xFFF0C8, 40), 3) << "the level's digits are drawn";
  // Clicked last, since it hides the panel that the checks above measure.
  clickOn(panel->getOffspringByName("Btn_GetReward"));
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace

// The bankrupt-relief and challenge tables with the shipped panel lists of their modes, drawn in
// a real window on the tests' own X server: the result message through the real result unit
// brings the mode's board, which closes itself after its five seconds; the normal table's
// level-up panel over the blurred table. LM_WINDOW_SHOTS=<folder> keeps the frames as
// table_bankrupt_score.png, table_challenge_result.png and table_level_up.png.
#include <gtest/gtest.h>

#include "ModeBoardFixture.h"
#include "support/WindowFrame.h"

namespace {

class ModeBoardsWindowTest : public modeboard::ModeBoardFixture {
protected:
  ModeBoardsWindowTest() { m_bWindowed = true; }
  // The table of the mode with the panels the game scene gives it.
  void atShippedTable(int playMode) {
    panels = [](NDisplay::CProvider* provider, GameSceneMode mode) {
      GameSceneServices::addTablePanels(provider, mode);
    };
    runEmptyScene();
    for (int8_t v = 0; v < 3; ++v) seat(v)->SetAvatarID(resultboard::kResultAvatar);
    ASSERT_NE(sitDown(playMode), nullptr);
    seat(0)->SetNickname("Player");
    seat(1)->SetNickname("Landlord");
    seat(2)->SetNickname("Partner");
    round()->m_nCurSOSection = 7;
    steps(0.5f);
    log.clear();
  }
  cocos2d::ui::Widget* bodyPanel(const char* name) { return control("Panel_body_2", name); }
};

TEST_F(ModeBoardsWindowTest, TheBankruptTableEndsOnItsWinPointsAndClosesItself) {
  atShippedTable(kBankruptMode);
  seat(1)->m_bLord = true;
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
  EXPECT_EQ(only({"mode bus 100614"}).size(), 1u);
  steps(3.1f);
  EXPECT_FALSE(board->isVisible());
  EXPECT_FALSE(score->isVisible());
  EXPECT_EQ(only({"bus 100533"}).size(), 1u);
  EXPECT_EQ(round()->m_nLastRoundEndClicked, 0u);
}

TEST_F(ModeBoardsWindowTest, TheChallengeTableEndsOnTheMatchBoardAndClosesItself) {
  atShippedTable(kChallengeMode);
  LMChallengeData* match = store()->getChallengeData();
  match->m_matchInfo.iTotalPeople = 300;
  match->m_matchIntro.aaiSeatEntry[0][0] = 12;
  seat(1)->m_bLord = true;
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
  steps(4.5f);
  EXPECT_FALSE(board->isVisible()) << "five seconds after the show";
  EXPECT_EQ(only({"bus 100533"}).size(), 1u);
}

TEST_F(ModeBoardsWindowTest, TheLevelUpPanelIsDrawnOverTheBlurredTable) {
  atShippedTable(0);
  for (int level : {3, 4}) {
    LMOneGlobalLevelExpData& record = store()->getOuterGameData()->m_mapLevelExpData[level];
    record.nPower = 5;
    record.unBeans = 2000;
  }
  addItem(NDisplay::CRecipientPlayerLevelUp::kPowerItem, "image/UI/result/result_beans.png");
  addItem(NDisplay::CRecipientPlayerLevelUp::kBeanItem, "image/UI/result/result_beans.png");
  seat(0)->m_nOldLevel = 3;
  seat(0)->m_nLevel = 4;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PLAYER_LEVEL_UP, nullptr);
  steps(0.8f);
  cocos2d::ui::Widget* panel = control("Panel_body_4", NDisplay::CRecipientPlayerLevelUp::kPanelName);
  ASSERT_NE(panel, nullptr) << "the level-up panel of the mode's list";
  ASSERT_TRUE(panel->isVisible());
  const windowtest::Frame frame(m_window.get(), "table_level_up.png");
  EXPECT_TRUE(frame.drawnOverCloth(panel->getOffspringByName("Btn_GetReward")));
  EXPECT_TRUE(frame.drawnOverCloth(panel->getOffspringByName("Img_Head")));
  clickOn(panel->getOffspringByName("Btn_GetReward"));
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace

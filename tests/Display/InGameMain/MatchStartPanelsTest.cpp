// The game-start panels of the match and ranked tables: the match round banner shows once per
// round, and the ranked intro (versus intro on a fight's first game, then the round banner)
// holds the table messages until the banner's timeline ends, on every path.
#include <gtest/gtest.h>

#include <algorithm>

#include "MatchTableFixture.h"
#include "Source/ResManager/SpriteCCB.h"

namespace {

using matchtable::Log;
using MatchStartPanelsTest = matchtable::MatchTableFixture;

Log Only(const Log& log, const std::string& prefix) {
  Log out;
  for (const std::string& line : log)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// An enrolment answer starts a new round: the first "GameStart" shows the banner, a second one
// in the same round does not; the banner hides when its timeline ends.
TEST_F(MatchStartPanelsTest, RoundBannerShowsOncePerMatchRound) {
  for (int mode : {matchtable::kMatchMode, matchtable::kNoShuffleMatchMode}) {
    SCOPED_TRACE(mode);
    atMatchTable(2, mode);
    cocos2d::ui::Widget* panel = banner->getStartPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    injectIntro({0, 1, 5, 3, "Cup", {}});
    injectSignUpAnswer(0);
    ASSERT_TRUE(store()->m_bNewRound) << "the enrolment unit marks the new round";
    injectGameStart();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(store()->m_bNewRound);
    steps(2.5f);
    EXPECT_FALSE(panel->isVisible()) << "hidden when its timeline ends";
    injectGameStart();
    EXPECT_FALSE(panel->isVisible()) << "a second start in the round shows nothing";
    leaveTheTable();
    EXPECT_EQ(control("Panel_saishi_Playing"), nullptr) << "the banner goes with the table";
  }
}

// Ranked game 1: pause, the versus intro with its effects and sound, then the round banner, and
// one resume when "Pnl_Round" ends; game 2: the round banner only.
TEST_F(MatchStartPanelsTest, RankedFirstGameShowsTheVersusIntroThenTheRoundBanner) {
  ASSERT_NE(sitDown(matchtable::kRankedMode), nullptr);
  ASSERT_NE(intro, nullptr);
  cocos2d::ui::Widget* panel = intro->getRoundPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());
  locals.take();
  store()->getCompetitiveData()->m_stFightInfor.iFinishGameCount = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE, nullptr);
  step();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(textOf(panel->getOffspringByName("Bmf_Round")), "第1局");
  EXPECT_TRUE(panel->getOffspringByName("Pnl_CompetitiveVS")->isVisible());
  EXPECT_FALSE(panel->getOffspringByName("Pnl_Round")->isVisible());
  cocos2d::ui::Widget* light = panel->getOffspringByName("Img_BgLight");
  auto* ribbon = dynamic_cast<CCSpriteCCB*>(light->getNodeByTag(NDisplay::CRecipientInRoomCompetitive::kRibbonTag));
  ASSERT_NE(ribbon, nullptr);
  ASSERT_NE(ribbon->getCCBNode(), nullptr) << "the ribbon comes from the second effect folder";
  auto* versus = dynamic_cast<CCSpriteCCB*>(
      panel->getOffspringByName("Img_effect_guadian")->getNodeByTag(NDisplay::CRecipientInRoomCompetitive::kVersusTag));
  ASSERT_NE(versus, nullptr);
  EXPECT_NE(versus->getCCBNode(), nullptr);
  Log heard = locals.take();
  EXPECT_EQ(Only(heard, "1001"), (Log{"100112"}));
  EXPECT_EQ(Only(heard, "100236"), (Log{"100236 1 Special/Special_versus.ogg"}));

  steps(1.6f);  // the light's timeline ends: the round banner
  EXPECT_FALSE(panel->getOffspringByName("Pnl_CompetitiveVS")->isVisible());
  EXPECT_TRUE(panel->getOffspringByName("Pnl_Round")->isVisible());
  heard = locals.take();
  EXPECT_TRUE(Only(heard, "1001").empty()) << "still held";
  EXPECT_EQ(Only(heard, "100236"), (Log{"100236 1 Special/Special_round.ogg"}));
  steps(2.0f);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(Only(locals.take(), "1001"), (Log{"100113"})) << "one resume after the banner";

  store()->getCompetitiveData()->m_stFightInfor.iFinishGameCount = 2;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE, nullptr);
  step();
  EXPECT_EQ(textOf(panel->getOffspringByName("Bmf_Round")), "第2局");
  EXPECT_FALSE(panel->getOffspringByName("Pnl_CompetitiveVS")->isVisible());
  EXPECT_TRUE(panel->getOffspringByName("Pnl_Round")->isVisible());
  EXPECT_EQ(Only(locals.take(), "1001"), (Log{"100112"}));
  steps(2.0f);
  EXPECT_EQ(Only(locals.take(), "1001"), (Log{"100113"}));
}

// Without its panel the ranked intro releases the held table at once; a table left during the
// intro releases it too.
TEST_F(MatchStartPanelsTest, RankedIntroReleasesTheTableOnEveryPath) {
  ASSERT_NE(sitDown(matchtable::kRankedMode), nullptr);
  store()->getCompetitiveData()->m_stFightInfor.iFinishGameCount = 1;
  locals.take();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE, nullptr);
  step();
  EXPECT_EQ(Only(locals.take(), "1001"), (Log{"100112"}));
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  EXPECT_EQ(Only(locals.take(), "1001"), (Log{"100113"})) << "leaving during the intro releases the table";

  // A table whose panel cannot be made: the layout's body is gone.
  ASSERT_NE(sitDown(matchtable::kRankedMode), nullptr);
  ASSERT_NE(intro, nullptr);
  leaveTheTable();
  cocos2d::ui::Widget* body = control("Panel_body_2");
  ASSERT_NE(body, nullptr);
  body->setName("Panel_body_2_away");
  ASSERT_NE(sitDown(matchtable::kRankedMode), nullptr);
  EXPECT_EQ(intro->getRoundPanel(), nullptr);
  locals.take();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_GAME_START_AFTER_BEHAVIOR_COMPETITIVE, nullptr);
  step();
  EXPECT_EQ(Only(locals.take(), "1001"), (Log{"100112", "100113"})) << "one resume at once";
  body->setName("Panel_body_2");
}

}  // namespace

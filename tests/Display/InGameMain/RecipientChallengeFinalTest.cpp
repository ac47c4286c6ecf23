// The match's final boards: which board the end of a match shows, the wait for the result
// board, the boards' texts and rewards, and the next-match and lobby buttons.
#include <gtest/gtest.h>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalEliminate.h"
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalOther.h"
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalTop.h"
#include "Display/InGameMain/RecipientResultChallenge.h"
#include "MatchTableFixture.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "engine/ui/ImageView.h"
#include "support/ScopedTimeZone.h"

namespace {

using matchtable::Log;

constexpr const char* kFinal = "Panel_FinalChallenge";

class RecipientChallengeFinalTest : public matchtable::MatchTableFixture {
protected:
  void SetUp() override {
    MatchTableFixture::SetUp();
    auto icon = std::make_unique<ItemInfo>();
    icon->m_nID = 40000001;
    icon->m_sIconName = "image/Icon/Item/40000001.png";
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(icon));
  }
  void TearDown() override {
    LMItemInfoConfig::getInstance()->clear();
    MatchTableFixture::TearDown();
  }
  // The match's end as the challenge unit learns it: the final status with rank and rewards.
  void injectMatchEnd(int playerStatus, int rank, const char* rewards = "") {
    NovaMatch::MatchInfoRecord r;
    r.nPlayerStatus = playerStatus;
    r.nSessionStatus = 7;
    r.iRank = rank;
    r.iMatchBeginTime = 1767312000;  // 2026-01-02 00:00:00 UTC
    r.iDescLen = static_cast<int32_t>(std::strlen(rewards));
    std::strncpy(r.szDesc, rewards, sizeof r.szDesc - 1);
    injectMatchInfo(r);
  }
  cocos2d::ui::Widget* board(const char* name) { return control(kFinal, name); }
  bool boardShown(cocos2d::ui::Widget* panel) { return panel && onScreen(panel); }
  // Which of the three boards shows: "eliminate", "other", "top" or "none".
  std::string shownBoard() {
    if (boardShown(board("Pnl_Eliminate"))) return "eliminate";
    if (boardShown(board("Pnl_WinOther"))) return "other";
    if (boardShown(board("Pnl_WinTop"))) return "top";
    return "none";
  }
  Log requests() {
    Log out;
    for (const std::string& line : locals.take())
      if (line.rfind("100236", 0) != 0) out.push_back(line);
    return out;
  }
};

// Status 5 is elimination whatever the rank; places 1 to 3 of a match with a next match are the
// podium, every other place the rank board, rank 0 none (the blur is still added).
TEST_F(RecipientChallengeFinalTest, MatchEndChoosesTheBoard) {
  const struct {
    int timeType;
    int status;
    int rank;
    const char* shown;
  } kCases[] = {{2, 5, 1, "eliminate"}, {1, 5, 0, "eliminate"}, {2, 0, 2, "top"},   {2, 0, 3, "top"},
                {2, 0, 4, "other"},     {1, 0, 2, "other"},     {1, 0, 1, "other"}, {2, 0, 0, "none"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.timeType) + "/" + std::to_string(c.status) + "/" + std::to_string(c.rank));
    atMatchTable(c.timeType);
    round()->m_bResultClosed = true;
    injectMatchEnd(c.status, c.rank);
    EXPECT_EQ(shownBoard(), c.shown);
    EXPECT_TRUE(final->isBlurAdded());
    EXPECT_EQ(final->getFilterEntries().size(), 1u);
    leaveTheTable();
  }
}

// The end of a match during a game waits for the result board's close; a later close shows
// nothing more.
TEST_F(RecipientChallengeFinalTest, FinalWaitsForTheResultBoardAndShowsOnce) {
  atMatchTable(2);
  round()->m_bResultClosed = false;
  injectMatchEnd(0, 4, "a,40000001,500,Beans;b,40000001,3,Cards");
  EXPECT_EQ(shownBoard(), "none");
  EXPECT_TRUE(round()->m_bFinalPending);
  closeResultBoard();
  EXPECT_EQ(shownBoard(), "other");
  EXPECT_FALSE(round()->m_bFinalPending) << "shown once per match end";
  clickOn(board("Btn_Next"));
  EXPECT_EQ(shownBoard(), "none");
  locals.take();
  closeResultBoard();
  EXPECT_EQ(shownBoard(), "none") << "a later close shows nothing more";
}

// The podium: silver and title ending 224 for rank 2, only the reward panel of the count; the
// rank board's texts, rewards and date appear as its timeline reaches them.
TEST_F(RecipientChallengeFinalTest, BoardsShowTheirTextsAndRewards) {
  lmtest::ScopedTimeZone utc("UTC");
  atMatchTable(2);
  challenge()->m_strMatchName = "Winter Cup";
  round()->m_bResultClosed = true;
  injectMatchEnd(0, 2, "a,40000001,500,Beans;b,40000001,3,Cards");
  challenge()->m_strMatchName = "Winter Cup";
  ASSERT_EQ(shownBoard(), "top");
  cocos2d::ui::Widget* top = board("Pnl_WinTop");
  EXPECT_TRUE(top->getOffspringByName("Img_Silver")->isVisible());
  EXPECT_FALSE(top->getOffspringByName("Img_Gold")->isVisible());
  EXPECT_FALSE(top->getOffspringByName("Img_Bronze")->isVisible());
  EXPECT_FALSE(top->getOffspringByName("Pnl_Rewards_1")->isVisible());
  cocos2d::ui::Widget* two = top->getOffspringByName("Pnl_Rewards_2");
  EXPECT_TRUE(two->isVisible());
  EXPECT_FALSE(top->getOffspringByName("Pnl_Rewards_3")->isVisible());
  EXPECT_EQ(textOf(two->getOffspringByName("Pnl_Item_1")->getOffspringByName("Lbl_NameNum")), "Beansx500");
  EXPECT_EQ(textOf(two->getOffspringByName("Pnl_Item_2")->getOffspringByName("Lbl_NameNum")), "Cardsx3");
  auto* icon =
      dynamic_cast<cocos2d::ui::ImageView*>(two->getOffspringByName("Pnl_Item_1")->getOffspringByName("Img_ItemIcon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureFile(), "image/Icon/Item/40000001.png");
  EXPECT_NE(top->getOffspringByName("Img_effect_guadian_1")->getNodeByTag(NDisplay::CChallengeFinalTop::kGlowEffectTag),
            nullptr);
  EXPECT_TRUE(board("But_tuifang_playing")->isVisible()) << "the leave button's copy";
  EXPECT_TRUE(board("Btn_Next")->isVisible());
  EXPECT_FALSE(board("Btn_GotoNext")->isVisible());
  locals.take();
  clickOn(board("Btn_GotoExchange"));
  EXPECT_EQ(requests(), (Log{"100193"})) << "the exchange shop";
  leaveTheTable();

  atMatchTable(1);
  round()->m_bResultClosed = true;
  seat(0)->SetNickname("安妮");
  injectMatchEnd(0, 9, "a,40000001,500,Beans");
  challenge()->m_strMatchName = "Winter Cup";
  ASSERT_EQ(shownBoard(), "other");
  cocos2d::ui::Widget* other = board("Pnl_WinOther");
  EXPECT_FALSE(other->getOffspringByName("Fnt_Rank")->isVisible());
  EXPECT_FALSE(other->getOffspringByName("Pnl_Rewards_1")->isVisible());
  EXPECT_FALSE(other->getOffspringByName("Lbl_Date")->isVisible());
  EXPECT_EQ(textOf(other->getOffspringByName("Fnt_Rank")), "第9名");
  EXPECT_EQ(textOf(other->getOffspringByName("Lbl_Nick")), "恭喜  安妮");
  EXPECT_EQ(textOf(other->getOffspringByName("Lbl_Date")), "2026.01.02");
  steps(0.6f);
  EXPECT_TRUE(other->getOffspringByName("Fnt_Rank")->isVisible());
  EXPECT_NE(other->getOffspringByName("Fnt_Rank")->getNodeByTag(NDisplay::CChallengeFinalOther::kRankEffectTag),
            nullptr);
  steps(0.5f);
  EXPECT_TRUE(other->getOffspringByName("Pnl_Rewards_1")->isVisible());
  EXPECT_TRUE(other->getOffspringByName("Img_jianglidi")->isVisible());
  steps(0.5f);
  EXPECT_TRUE(other->getOffspringByName("Lbl_Date")->isVisible());
  EXPECT_FALSE(board("Btn_Next")->isVisible());
  EXPECT_TRUE(board("Btn_GotoNext")->isVisible());
  EXPECT_FALSE(board("Btn_GotoExchange")->isVisible());
}

// A reward count above the panels: cut to the held entries, and with no panel for four none
// shows; the elimination board's rank line.
TEST_F(RecipientChallengeFinalTest, RewardCountBeyondThePanelsShowsNone) {
  atMatchTable(2);
  round()->m_bResultClosed = true;
  challenge()->m_nItemCount = 7;
  NovaMatch::MatchInfoRecord r;
  r.nPlayerStatus = 0;
  r.nSessionStatus = 7;
  r.iRank = 1;
  injectMatchInfo(r);
  ASSERT_EQ(shownBoard(), "top");
  for (const char* name : {"Pnl_Rewards_1", "Pnl_Rewards_2", "Pnl_Rewards_3"})
    EXPECT_FALSE(board("Pnl_WinTop")->getOffspringByName(name)->isVisible()) << name;
  leaveTheTable();

  atMatchTable(2);
  round()->m_bResultClosed = true;
  injectMatchEnd(5, 12);
  ASSERT_EQ(shownBoard(), "eliminate");
  EXPECT_EQ(textOf(board("Lbl_Rank")), "第12名");
  EXPECT_TRUE(board("Btn_Next")->isVisible());
  EXPECT_FALSE(board("Btn_GotoNext")->isVisible());
}

// Next with a next match: the bean check passes → enrolment, the close announced, the board
// hidden; check 4 → the round shop; check 1 → the dialog whose OK leaves the room for the lobby.
// Without a next match the button leads to the lobby.
TEST_F(RecipientChallengeFinalTest, NextLeadsToTheNextMatchOrTheLobby) {
  atMatchTable(2);
  round()->m_bResultClosed = true;
  injectMatchEnd(0, 5);
  ASSERT_EQ(shownBoard(), "other");
  locals.take();
  clickOn(board("Btn_Next"));
  EXPECT_EQ(requests(), (Log{"100315", "100317", "100534"}));
  EXPECT_EQ(shownBoard(), "none");
  EXPECT_FALSE(final->isBlurAdded());
  leaveTheTable();

  auto& scenes = store()->getOuterGameData()->m_vecSceneData;
  for (LMOneSceneData& s : scenes) s.n64BeanStartLow = 10000;
  atMatchTable(2);
  round()->m_bResultClosed = true;
  injectMatchEnd(5, 5);
  clickOn(board("Btn_Next"));
  EXPECT_EQ(requests(), (Log{"100197 n3 b0", "100317", "100534"}));
  leaveTheTable();

  for (LMOneSceneData& s : scenes) {
    s.n64BeanStartLow = 100;
    s.n64BeanStartUp = 1000;
  }
  atMatchTable(2);
  round()->m_bResultClosed = true;
  injectMatchEnd(0, 5);
  clickOn(board("Btn_Next"));
  EXPECT_EQ(requests(), (Log{"100317", "100534"}));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialogText(), "你有5000欢乐豆");
  pressDialogButton("Btn_queding_tips");
  EXPECT_TRUE(atLobby());
  EXPECT_EQ(requests(), (Log{"100006"})) << "the dialog's way out leaves the room like every other";
  for (LMOneSceneData& s : scenes) s.n64BeanStartUp = -1;

  for (const char* button : {"Btn_GotoNext", "But_tuifang_playing"}) {
    SCOPED_TRACE(button);
    atMatchTable(1);
    round()->m_bResultClosed = true;
    injectMatchEnd(0, 5);
    clickOn(board(button));
    EXPECT_EQ(requests(), (Log{"100006"}));
    EXPECT_TRUE(atLobby());
  }
}

// The elimination board's close: with a next match the close is announced (no enrolment);
// otherwise back to the lobby.
TEST_F(RecipientChallengeFinalTest, EliminationCloseGoesOnOrLeaves) {
  atMatchTable(2);
  round()->m_bResultClosed = true;
  injectMatchEnd(5, 30);
  locals.take();
  clickOn(board("Btn_Close"));
  EXPECT_EQ(requests(), (Log{"100317", "100534"}));
  EXPECT_EQ(shownBoard(), "none");
  leaveTheTable();

  atMatchTable(1);
  round()->m_bResultClosed = true;
  injectMatchEnd(5, 30);
  clickOn(board("Btn_Close"));
  EXPECT_EQ(requests(), (Log{"100006"}));
  EXPECT_TRUE(atLobby());
}

// The match tables with every panel the game scene gives them: the real challenge result board
// before the final boards, as the managers order them.
class ChallengeFinalShippedTest : public RecipientChallengeFinalTest {
protected:
  void SetUp() override {
    RecipientChallengeFinalTest::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode mode) {
      GameSceneServices::addTablePanels(provider, mode);
      enroll = nullptr;
      final = nullptr;
      tips = nullptr;
      resultBoard = nullptr;
      for (NDisplay::IRecipient* recipient : provider->getRecipients()) {
        if (auto* p = dynamic_cast<NDisplay::CRecipientMatchEnroll*>(recipient)) enroll = p;
        if (auto* p = dynamic_cast<NDisplay::CRecipientChallengeFinal*>(recipient)) final = p;
        if (auto* p = dynamic_cast<NDisplay::CRecipientChallengeTips*>(recipient)) tips = p;
        if (auto* p = dynamic_cast<NDisplay::CRecipientResultChallenge*>(recipient)) resultBoard = p;
      }
    };
  }
  NDisplay::CRecipientResultChallenge* resultBoard = nullptr;  // the scene's
};

// The match ends during a game: the final board waits behind the real result board until that
// closes itself, then shows once; its next button enrols for the next match and the result
// board, hearing the final's end, clears the table's card panels. Both match modes alike.
TEST_F(ChallengeFinalShippedTest, FinalShowsWhenTheRealResultBoardClosesAndNextClearsTheCards) {
  for (int mode : {matchtable::kMatchMode, matchtable::kNoShuffleMatchMode}) {
    SCOPED_TRACE(mode);
    atMatchTable(2, mode);
    ASSERT_NE(resultBoard, nullptr);
    ASSERT_NE(final, nullptr);
    injectGameStart();
    round()->m_nCurSOSection = 7;
    dealOwnHand({3, 4, 5, 20, 21});
    injectResult();
    EXPECT_FALSE(round()->m_bResultClosed);
    injectMatchEnd(0, 4, "a,40000001,500,Beans");
    EXPECT_TRUE(round()->m_bFinalPending);
    steps(2.05f);
    ASSERT_NE(resultBoard->getResultLayout(), nullptr);
    EXPECT_TRUE(resultBoard->getResultLayout()->isVisible());
    EXPECT_EQ(shownBoard(), "none") << "behind the result board";
    steps(4.9f);
    EXPECT_EQ(shownBoard(), "none");
    steps(0.2f);
    EXPECT_FALSE(resultBoard->getResultLayout()->isVisible()) << "closed by itself";
    EXPECT_EQ(shownBoard(), "other");
    EXPECT_FALSE(round()->m_bFinalPending);
    EXPECT_EQ(handPanel()->getCardChildrenCount(), 5) << "the cards stay under the final board";

    locals.take();
    clickOn(board("Btn_Next"));
    EXPECT_EQ(requests(), (Log{"100315", "100317", "100534"}));
    EXPECT_EQ(shownBoard(), "none");
    for (const char* name :
         {"Panel_selfHand_card", "Panel_rightMing_card", "Panel_leftMing_card", "Panel_selfGive_card"}) {
      auto* cards = dynamic_cast<cocos2d::ui::LMCardPanel*>(control(name));
      ASSERT_NE(cards, nullptr) << name;
      EXPECT_EQ(cards->getCardChildrenCount(), 0) << name;
    }
    steps(8.0f);
    EXPECT_EQ(shownBoard(), "none") << "shown once per match end";
    leaveTheTable();
  }
}

}  // namespace

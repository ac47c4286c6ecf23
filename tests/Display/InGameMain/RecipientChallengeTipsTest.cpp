// The match tips at the table: the middle tip by the match status, tips held while the result
// board is open, the promotion once per stage, and the notice queue with the round's start.
#include <gtest/gtest.h>

#include <cstring>

#include "MatchTableFixture.h"

namespace {

using matchtable::Log;

class RecipientChallengeTipsTest : public matchtable::MatchTableFixture {
protected:
  // Match information of a player at his table (player status 3) with the match status.
  static NovaMatch::MatchInfoRecord info(int status, int playerStatus = 3) {
    NovaMatch::MatchInfoRecord r;
    r.nPlayerStatus = playerStatus;
    r.nSessionStatus = status;
    r.iDieOutPoint = 100;
    return r;
  }
  std::string mid(const char* name) { return textOf("Panel_BaseTips", name); }
  bool midShown(const char* name) { return shown("Panel_BaseTips", name); }
  // The notice lines on show: "upper|lower" for a two-line notice, the single line else.
  std::string notice() {
    if (!shown("Panel_Middle_Tips", "Panel_NoticeTips")) return "<none>";
    if (shown("Panel_NoticeTips", "Lab_Notice")) return textOf("Panel_NoticeTips", "Lab_Notice");
    return textOf("Panel_NoticeTips", "Lab_Notice02") + "|" + textOf("Panel_NoticeTips", "Lab_Notice03");
  }
  Log flashes() {
    Log out;
    for (const std::string& line : locals.take())
      if (line.rfind("100529", 0) == 0 || line.rfind("100197", 0) == 0) out.push_back(line);
    return out;
  }
  void resultSaved() { toScene(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESULT_SAVED); }
};

// Waiting for opponents: with eliminated opponents two lines, else the single middle line; the
// same at the tables of both match modes.
TEST_F(RecipientChallengeTipsTest, WaitingForOpponentsTellsOfTheEliminated) {
  for (int mode : {matchtable::kMatchMode, matchtable::kNoShuffleMatchMode}) {
    SCOPED_TRACE(mode);
    atMatchTable(2, mode);
    NovaMatch::MatchInfoRecord r = info(0);
    r.nDieOutPlayerThisTable = 2;
    injectMatchInfo(r);
    EXPECT_TRUE(midShown("ImgBg_midTips"));
    EXPECT_EQ(mid("Label_MidTips_up"), "(您刚刚淘汰了2名对手)");
    EXPECT_EQ(mid("Label_MidTips_down"), "系统正在为您安排本局对手，请稍候...");
    EXPECT_FALSE(midShown("Label_MidTips_mid"));

    r.nDieOutPlayerThisTable = 0;
    injectMatchInfo(r);
    EXPECT_EQ(mid("Label_MidTips_mid"), "系统正在为您安排本局对手，请稍候...");
    EXPECT_TRUE(midShown("Label_MidTips_mid"));
    EXPECT_FALSE(midShown("Label_MidTips_up"));
    EXPECT_FALSE(midShown("Label_MidTips_down"));
    leaveTheTable();
  }
}

// The other statuses' tips, each as written.
TEST_F(RecipientChallengeTipsTest, StatusesShowTheirTips) {
  atMatchTable(2);
  challenge()->m_nStartWaitSeconds = 15;
  const struct {
    int status;
    int tables;
    int rank;
    int roundType;
    int rankAtTable;
    int flags;
    const char* upper;
    const char* lower;
  } kCases[] = {
      {6, 0, 4, 0, 0, 0, "当前排名4", "请稍候正在统计最终的名次"},
      {6, 2, 4, 0, 0, 0, "当前排名4", "还有2桌正在游戏,请稍候正在统计最终的名次"},
      {9, 0, 0, 0, 0, 0, "本桌有玩家翠岭豆不足，请稍等TA补充", "比赛将在15秒内开始"},
      {3, 3, 7, 0, 2, 0, "您当前名次为第7名", "还有3桌正在游戏,请等待其它桌结束后确定晋级名单"},
      {3, 0, 7, 1, 2, 0, "您处于本桌第2名", "请等待其它桌结束后确定晋级名单"},
      {3, 4, 7, 1, 2, 1, "本桌有玩家弃权，您处于本桌第2名", "还有4桌正在游戏,请等待其它桌结束后确定晋级名单"},
      {3, 0, 7, 1, 1, 0, "您处于本桌第1名，恭喜晋级", "请等待其它桌结束后继续比赛"},
      {3, 5, 7, 1, 1, 1, "本桌有玩家弃权,您处于本桌第1名,恭喜晋级", "还有5桌正在游戏,请等待其它桌结束后继续比赛"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.upper);
    NovaMatch::MatchInfoRecord r = info(c.status);
    r.nTableInPlayNum = static_cast<int16_t>(c.tables);
    r.iRank = c.rank;
    r.nRoundType = c.roundType;
    r.nPlayerRankInTable = static_cast<uint16_t>(c.rankAtTable);
    r.nInfoCtrlFlag = c.flags;
    injectMatchInfo(r);
    // The unit keeps the last tables count above 0.
    challenge()->m_matchInfo.tableInPlayingNum = c.tables;
    injectMatchInfo(r);
    EXPECT_EQ(mid("Label_MidTips_up"), c.upper);
    EXPECT_EQ(mid("Label_MidTips_down"), c.lower);
  }
  injectMatchInfo(info(10));
  EXPECT_EQ(mid("Label_MidTips_mid"), "出局人数已满，本局结束后将等待其它桌比赛结果确定晋级名单");
  // Once in the winners' list (status 6) the data keeps the status away from 5.
  challenge()->m_bInWinList = false;
  injectMatchInfo(info(5));
  EXPECT_FALSE(midShown("ImgBg_midTips")) << "elimination shows no tip";
}

// A status away from the table only clears the tip; status 13 changes nothing.
TEST_F(RecipientChallengeTipsTest, StatusAwayFromTheTableOnlyClearsAndThirteenChangesNothing) {
  atMatchTable(2);
  injectMatchInfo(info(10));
  ASSERT_TRUE(midShown("Label_MidTips_mid"));
  injectMatchInfo(info(13));
  EXPECT_TRUE(midShown("Label_MidTips_mid")) << "13 changes nothing";
  injectMatchInfo(info(6, 1));
  EXPECT_FALSE(midShown("ImgBg_midTips"));
  EXPECT_FALSE(midShown("Label_MidTips_mid"));
  round()->m_nCurSOSection = 7;
  injectMatchInfo(info(6));
  EXPECT_FALSE(midShown("ImgBg_midTips")) << "during play nothing shows";
  EXPECT_TRUE(flashes().empty());
}

// The round shop waits for the result board: it opens after 100533, not when the player waits
// for the next match (player status 4) at the close.
TEST_F(RecipientChallengeTipsTest, RoundShopWaitsForTheResultBoard) {
  atMatchTable(2);
  resultSaved();
  injectMatchInfo(info(8));
  EXPECT_TRUE(flashes().empty()) << "held while the board is open";
  EXPECT_EQ(tips->getPendingTip(), NDisplay::CRecipientChallengeTips::kPendingShop);
  closeResultBoard();
  EXPECT_EQ(flashes(), (Log{"100197 n3 b1"}));

  resultSaved();
  injectMatchInfo(info(8));
  challenge()->m_matchInfo.nPlayerStatus = 4;
  closeResultBoard();
  EXPECT_TRUE(flashes().empty()) << "a player waiting for the next match gets no shop";
  EXPECT_EQ(tips->getPendingTip(), NDisplay::CRecipientChallengeTips::kPendingNone);

  challenge()->m_matchInfo.nPlayerStatus = 3;
  injectMatchInfo(info(8));
  EXPECT_EQ(flashes(), (Log{"100197 n3 b1"})) << "with the board closed at once";
}

// The promotion plays once per stage; the next result re-arms it.
TEST_F(RecipientChallengeTipsTest, PromotionPlaysOncePerStage) {
  atMatchTable(2);
  injectMatchInfo(info(4));
  EXPECT_EQ(flashes(), (Log{"100529 n1 b0"}));
  injectMatchInfo(info(4));
  injectMatchInfo(info(11));
  EXPECT_TRUE(flashes().empty());
  resultSaved();
  injectMatchInfo(info(4));
  EXPECT_TRUE(flashes().empty()) << "held while the board is open";
  closeResultBoard();
  EXPECT_EQ(flashes(), (Log{"100529 n1 b0"}));
}

// Notices queue and play one after another, two lines at a "$"; the round's start names the
// phase and round, a timed match its length.
TEST_F(RecipientChallengeTipsTest, NoticesPlayOneAfterAnotherAndNameTheRound) {
  atMatchTable(2);
  for (const char* text : {"first$one", "second$two", "third$three"}) {
    NovaMatch::MatchInfoRecord r = info(0, 1);
    r.stRoundInfoExt.nRoundCenterStringLen = static_cast<int16_t>(std::strlen(text));
    std::strcpy(r.stRoundInfoExt.szRoundCenterString, text);
    injectMatchInfo(r);
  }
  EXPECT_EQ(tips->getNotices().size(), 3u);
  EXPECT_EQ(notice(), "first|one");
  steps(3.1f);
  EXPECT_EQ(notice(), "second|two");
  steps(3.1f);
  EXPECT_EQ(notice(), "third|three");
  steps(3.1f);
  EXPECT_EQ(notice(), "<none>");
  EXPECT_FALSE(tips->isNoticePlaying());

  const struct {
    int roundType;
    int round;
    int phase;
    int game;
    int remain;
    const char* shown;
  } kCases[] = {
      {1, 3, 1, 1, 0, "决赛第3轮开始"},
      {0, 1, 0, 1, 0, "预赛开始|初始的淘汰分为100分"},
      {0, 1, 2, 2, 0, "本局的淘汰分为100分"},
      {3, 1, 0, 1, 1800, "定时积分赛开始|比赛持续30分钟，初始的淘汰分为100分"},
      {3, 1, 0, 2, 1800, "本局的淘汰分为100分"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    NovaMatch::MatchInfoRecord r = info(13, 1);
    r.nRoundType = c.roundType;
    r.nRoundIdx = c.round;
    r.nRoundPhase = c.phase;
    r.nGameIdx = c.game;
    r.stRoundInfoExt.iRemainTime = c.remain;
    injectMatchInfo(r);
    injectGameStart();
    EXPECT_EQ(notice(), c.shown);
    steps(3.1f);
    ASSERT_EQ(notice(), "<none>");
  }
}

// A round name whose stated length is 500 is read within its first 127 bytes.
TEST_F(RecipientChallengeTipsTest, RoundNameIsReadWithinItsField) {
  atMatchTable(2);
  NovaMatch::MatchInfoRecord r = info(13, 1);
  r.nRoundType = 1;
  r.nRoundIdx = 2;
  r.nGameIdx = 1;
  injectMatchInfo(r);
  MatchInfo& m = challenge()->m_matchInfo;
  std::memset(m.szRoundTypeName, 'A', sizeof m.szRoundTypeName);
  m.nRoundTypeNameLen = 500;
  injectGameStart();
  EXPECT_EQ(notice(), std::string(127, 'A') + "第2轮开始");
}

}  // namespace

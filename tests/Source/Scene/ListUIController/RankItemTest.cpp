// The rank rows on the fixture panel's row models: ranks, the player's own row, nicknames, the
// win counts and streaks, and the send-heart and give-bean buttons clicked in a shown list.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "Display/Logic/MembershipPages.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "ListFixture.h"
#include "Source/GUI/ToolkitLogic.h"
#include "support/DisplayStandIns.h"
#include "Source/GUI/RichText.h"
#include "Source/Scene/ListUIController/CompetitiveRankItem.h"
#include "Source/Scene/ListUIController/WinRoundRankItem.h"
#include "Source/Scene/RankListSendHeartUIController.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace {

using cocos2d::ui::Widget;
using listtest::kFirstUin;
using listtest::kOwnUin;

// Shared helpers for two ways of testing a row. Some tests build a single row with rowFor() and
// read its widgets back by name; others open a whole list with makeList() and openWith() and click
// inside it. The strings seeded in SetUp() are the source of the texts that later tests compare
// against.
class RankItemTest : public listtest::ListFixture {
protected:
  void SetUp() override {
    ListFixture::SetUp();
    // The expected texts are built from these entries: 194 followed by 5 wins reads "wins 5", 196
    // followed by 7 reads "last week 7", 57 formatted with 3 reads "3 in a row", and 210 formatted
    // with 20 reads "at most 20 beans a day". Changing one here means changing the matching
    // expectation.
    auto& strings = store()->getOuterGameData()->m_mapStringInfo;
    strings[194] = "wins ";
    strings[195] = "no wins yet";
    strings[196] = "last week ";
    strings[57] = "%d in a row";
    strings[210] = "at most %d beans a day";
    strings[211] = "come back tomorrow";
  }
  // A row of the kind made on its model and filled with the record, on the panel.
  template <class Row>
  Row* rowFor(CPlayerRankInfo& record) {
    // The row type picks the model at compile time: WinRoundRankItem gets Panel_Ranking02_main and
    // any other type falls through to Panel_Ranking01_main, so a third row kind would need its own
    // branch. The record parameter is the base type, which is how a WinRoundListViewData can be
    // passed as well.
    Row* row = Row::create(
        rowModelNamed(std::is_same<Row, WinRoundRankItem>::value ? "Panel_Ranking02_main" : "Panel_Ranking01_main"));
    m_panel->addChild(row);
    row->fillItem(&record);
    return row;
  }
  // The search starts at this row's own content, so rows sharing widget names on the same panel do
  // not get mixed up. Most callers dereference the result directly, so the name has to exist in
  // the row's model.
  static Widget* part(CompetitiveRankItem* row, const char* name) {
    return row->getContent()->getOffspringByName(name);
  }
  static std::string text(CompetitiveRankItem* row, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(part(row, name));
    return label ? label->getStringValue() : "<none>";
  }
  static std::string colour(CompetitiveRankItem* row, const char* name) {
    const cocos2d::ccColor3B c = part(row, name)->getColor();
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  }
  // Which rank widgets show: "mark", "medal <file>" or "digits <label index>:<text>".
  static std::string rankShown(CompetitiveRankItem* row) {
    // The pieces are appended without a separator and compared as a whole, so the result also
    // proves that the displays exclude each other: a mark left on beside the digits would read
    // "markdigits 0:4" and match no expected value.
    std::string out;
    if (part(row, "Img_weishangbang_main")->isVisible()) out += "mark";
    auto* medal = dynamic_cast<cocos2d::ui::ImageView*>(part(row, "Img_gold_main"));
    if (medal->isVisible()) out += "medal " + medal->getTextureFile();
    if (part(row, "Panel_DigNumber_Ranking")->isVisible()) {
      const char* labels[] = {"LabelAtlas_1734", "LabelAtlas_1734_Copy0", "LabelAtlas_1734_Copy1"};
      for (int i = 0; i < 3; ++i)
        if (part(row, labels[i])->isVisible()) out += "digits " + std::to_string(i) + ":" + text(row, labels[i]);
    }
    return out;
  }
  LMMailData* mail() { return store()->getMailData(); }
};

// Covers both sides of each switch between displays. Ranks 1 to 3 get medals, 4 to 9 use label 0,
// and 10 to 98 use label 1. Rank 99 already moves to label 2 together with 100, although it has
// only two digits. Rank 0 is where the row kinds differ: the ranked row shows the mark, the
// win-round row the digit 0 in label 2.
TEST_F(RankItemTest, RanksShowTheMarkAMedalOrTheirDigits) {
  struct Case {
    int rank;
    const char* ranked;
    const char* winRound;
  } cases[] = {
      {0, "mark", "digits 2:0"},
      {1, "medal image/UI/main/guan_main.png", "medal image/UI/main/guan_main.png"},
      {2, "medal image/UI/main/yajun_main.png", "medal image/UI/main/yajun_main.png"},
      {3, "medal image/UI/main/jijun_main.png", "medal image/UI/main/jijun_main.png"},
      {4, "digits 0:4", "digits 0:4"},
      {9, "digits 0:9", "digits 0:9"},
      {10, "digits 1:10", "digits 1:10"},
      {98, "digits 1:98", "digits 1:98"},
      {99, "digits 2:99", "digits 2:99"},
      {100, "digits 2:100", "digits 2:100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    CPlayerRankInfo record;
    record.dwUin = kFirstUin;
    record.nIndex = c.rank;
    EXPECT_EQ(rankShown(rowFor<CompetitiveRankItem>(record)), c.ranked);
    WinRoundListViewData rounds;
    rounds.dwUin = kFirstUin;
    rounds.nIndex = c.rank;
    EXPECT_EQ(rankShown(rowFor<WinRoundRankItem>(rounds)), c.winRound);
  }
}

TEST_F(RankItemTest, TheOwnRowIsMarkedWithoutSendButtonAndNicknamesAreCut) {
  CPlayerRankInfo own;
  own.dwUin = kOwnUin;
  own.nIndex = 7;
  own.strNickName = "me";
  CompetitiveRankItem* row = rowFor<CompetitiveRankItem>(own);
  EXPECT_TRUE(part(row, "Img_xuanzhongkuang")->isVisible());
  EXPECT_FALSE(part(row, "Img_PaihangBotton_Ranking")->isVisible());
  EXPECT_TRUE(part(row, "Img_Background_self_main")->isVisible());
  EXPECT_FALSE(part(row, "Img_Background_other_main")->isVisible());
  EXPECT_FALSE(part(row, "Btn_SendHeart_Ranking")->isVisible());
  EXPECT_EQ(row->getSendControllerCount(), 0u);
  // The content widget carries the player's number as its user data, so the row's owner can be
  // read from the widget alone.
  EXPECT_EQ(row->getContent()->getUserDataInt(), kOwnUin);
  EXPECT_GT(part(row, "Label_name_main")->getGlobalZOrder(), part(row, "Img_Background_other_main")->getGlobalZOrder())
      << "drawn in the tree's order";
  auto* league = dynamic_cast<cocos2d::ui::RichText*>(part(row, "RichText_leagure_main"));
  ASSERT_NE(league, nullptr);
  // The record sets only the number, rank and nickname, so the league text must have content even
  // when the other fields keep their defaults.
  EXPECT_FALSE(league->getElements().empty());

  // Names are cut to 12 bytes. The 15 letters keep their first 12, and the five three-byte
  // characters, also 15 bytes, keep four of them. A name of exactly 12 bytes stays whole, and an
  // empty or all-blank one becomes "--".
  struct Name {
    const char* nick;
    const char* shown;
  } names[] = {
      {"abcdefghijklmno", "abcdefghijkl"},
      {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94",
       "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B"},
      {"   ", "--"},
      {"", "--"},
      {"twelve bytes", "twelve bytes"},
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.nick);
    CPlayerRankInfo other;
    other.dwUin = kFirstUin + 5;
    other.nIndex = 5;
    other.strNickName = n.nick;
    CompetitiveRankItem* shown = rowFor<CompetitiveRankItem>(other);
    EXPECT_EQ(text(shown, "Label_name_main"), n.shown);
    EXPECT_FALSE(part(shown, "Img_xuanzhongkuang")->isVisible());
    EXPECT_TRUE(part(shown, "Img_PaihangBotton_Ranking")->isVisible());
    EXPECT_TRUE(part(shown, "Img_Background_other_main")->isVisible());
    EXPECT_TRUE(part(shown, "Btn_SendHeart_Ranking")->isVisible()) << "no heart sent yet";
    EXPECT_NE(shown->getSendController(kFirstUin + 5), nullptr);
  }
  // The panels' pinned own row and rows without send button.
  CPlayerRankInfo other;
  other.dwUin = kFirstUin + 6;
  other.nIndex = 6;
  auto* plain = CompetitiveRankItem::create(rowModelNamed("Panel_Ranking01_main"));
  m_panel->addChild(plain);
  // Both switches are set before fillItem(), and the checks below read the state that this fill
  // leaves. With the button switched off, no send controller is created either.
  plain->setShowBackground(false);
  plain->setShowSendButton(false);
  plain->fillItem(&other);
  EXPECT_FALSE(part(plain, "Img_Background_other_main")->isVisible());
  EXPECT_FALSE(part(plain, "Btn_SendHeart_Ranking")->isVisible());
  EXPECT_EQ(plain->getSendControllerCount(), 0u);
}

TEST_F(RankItemTest, WinRoundRowsShowTheCountsAndStreakOfTheirMode) {
  // The unused pair holds decoy values where it matters: "this week" must show 5 and 3 and not the
  // 9 and 4 beside them, while "last week" must show 7 and 4 although the current pair is zero.
  // The own row differs from "this week" in colour only, with one colour for all three labels.
  struct Case {
    const char* what;
    uint32_t uin;
    int32_t wins, streak, lastWins, lastStreak, mode;
    const char* count;
    const char* countColour;
    const char* streakText;   // null: hidden
    const char* otherColour;  // name and streak
  } cases[] = {
      {"this week", kFirstUin + 1, 5, 3, 9, 4, 0, "wins 5", "219,70,30", "3 in a row", "30,80,121"},
      {"last week", kFirstUin + 1, 0, 0, 7, 4, 1, "last week 7", "83,123,155", "4 in a row", "30,80,121"},
      {"no wins", kFirstUin + 1, 0, 0, 0, 0, 2, "no wins yet", "83,123,155", nullptr, "30,80,121"},
      {"own row", kOwnUin, 5, 3, 0, 0, 0, "wins 5", "160,103,58", "3 in a row", "160,103,58"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinRoundListViewData record;
    record.dwUin = c.uin;
    record.nIndex = 12;
    record.nWinRoundNum = c.wins;
    record.nWinStreakNum = c.streak;
    record.nWinRoundNumB = c.lastWins;
    record.nWinStreakNumB = c.lastStreak;
    record.nShowPair = c.mode;
    WinRoundRankItem* row = rowFor<WinRoundRankItem>(record);
    EXPECT_EQ(text(row, "Label_shengjuNum_main"), c.count);
    EXPECT_EQ(colour(row, "Label_shengjuNum_main"), c.countColour);
    EXPECT_EQ(part(row, "Label_liansheng_main")->isVisible(), c.streakText != nullptr);
    if (c.streakText) {
      EXPECT_EQ(text(row, "Label_liansheng_main"), c.streakText);
    }
    EXPECT_EQ(colour(row, "Label_name_main"), c.otherColour);
    // The colour is checked even when the streak label is hidden, so it has to be set in the "no
    // wins" case too.
    EXPECT_EQ(colour(row, "Label_liansheng_main"), c.otherColour);
    // Every other player's row offers beans, whatever the send-button switch says.
    row->setShowSendButton(false);
    // This is the second fill of the same row with the same record, so a bean controller count of
    // 1 also shows that refilling does not add another.
    row->fillItem(&record);
    EXPECT_EQ(part(row, "Btn_GiveDou_Ranking")->isVisible(), c.uin != kOwnUin);
    EXPECT_EQ(row->getBeanControllerCount(), c.uin != kOwnUin ? 1u : 0u);
  }
}

TEST_F(RankItemTest, AHeartSentFromTheListFliesUpAndRestartsTheCoolDown) {
  makeList();
  openWith(1, 30, 3000, 0);
  // Positions count from 0 and ranks from 1: position 2 of a page starting at rank 1 is rank 3,
  // whose player is kFirstUin + 3.
  auto* row = dynamic_cast<CompetitiveRankItem*>(rowAt(2));
  ASSERT_NE(row, nullptr);
  const uint32_t uin = kFirstUin + 3;
  EXPECT_EQ(row->getUin(), uin);
  Widget* send = part(row, "Btn_SendHeart_Ranking");
  ASSERT_TRUE(send->isVisible());
  clickOn(send);
  // The middle number of the event is the same kind that getSendInfobyUin() takes: 1 here for a
  // heart, 3 for beans in the next test. take() also empties the record, which is why the later
  // check sees only the event posted when the flight ends.
  EXPECT_EQ(m_events.take(), std::vector<std::string>({"100126 2,1," + std::to_string(uin)}));
  // The button stops taking touches right after the click, while the heart is still flying, so a
  // second click cannot send again.
  EXPECT_FALSE(send->isTouchEnabled());
  EXPECT_EQ(static_cast<int>(mail()->getSendInfobyUin(1, uin)), LMServersTime::getInstance()->getCurServersTime());
  // The heart flies above the clipped list.
  cocos2d::CCNode* heart = m_container->getChildByTag(CompetitiveRankItem::kFlyingImageTag);
  ASSERT_NE(heart, nullptr);
  const float startY = heart->getPositionY();
  runSeconds(0.15f);
  EXPECT_GT(heart->getPositionY(), startY);
  runSeconds(0.25f);
  // The flight is over after 0.15 + 0.25 = 0.4 seconds. The image is looked up again by its tag
  // because the earlier pointer may no longer be valid once the node has been removed.
  EXPECT_EQ(m_container->getChildByTag(CompetitiveRankItem::kFlyingImageTag), nullptr);
  EXPECT_EQ(m_events.take(), std::vector<std::string>({"100650"}));
  // The cool-down runs: its count-down instead of the button.
  EXPECT_FALSE(send->isVisible());
  EXPECT_TRUE(part(row, "Panel_yisong")->isVisible());

  // A row scrolled out gives its controllers up; reused for another player it keeps one.
  wheelOver(-1);
  wheelOver(-1);
  // The same row object is read again after scrolling: the list reuses it for another position, so
  // anything tied to the former player has to be gone from it.
  EXPECT_NE(row->getUin(), uin) << "the row shows another player now";
  EXPECT_EQ(row->getSendController(uin), nullptr);
  for (Widget* shown : rows()) {
    auto* rank = dynamic_cast<CompetitiveRankItem*>(shown);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->getSendControllerCount(), 1u) << shown->getTag();
    EXPECT_NE(rank->getSendController(rank->getUin()), nullptr);
  }
}

TEST_F(RankItemTest, BeansAreGivenWithinTheDailyAllowanceElseTheDialogNamesIt) {
  // With nothing left to give today, the click must post no event and leave the button enabled;
  // the dialog names the daily maximum of 20, not the remaining 0.
  mail()->m_nCanSendBeanToday = 0;
  mail()->m_nMaxDailySendBeanNum = 20;
  makeList(true);
  openWith(1, 30, 3000, 0);
  auto* row = dynamic_cast<WinRoundRankItem*>(rowAt(1));
  ASSERT_NE(row, nullptr);
  Widget* give = part(row, "Btn_GiveDou_Ranking");
  ASSERT_TRUE(give->isVisible());
  clickOn(give);
  step(3);
  EXPECT_TRUE(m_events.take().empty());
  EXPECT_TRUE(give->isTouchEnabled());
  auto* message = dynamic_cast<cocos2d::ui::Label*>(m_scene->getRootWidget()->getOffspringByName("Label_neir_tips"));
  ASSERT_NE(message, nullptr) << "the allowance dialog";
  EXPECT_EQ(message->getStringValue(), "at most 20 beans a day");
  auto* more =
      dynamic_cast<cocos2d::ui::Label*>(m_scene->getRootWidget()->getOffspringByName("Label_neir02_tips_Copy0"));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->getStringValue(), "come back tomorrow");

  // The dialog is confirmed and given 30 frames before the list is clicked again.
  clickOn(m_scene->getRootWidget()->getOffspringByName("Btn_queding_tips"));
  step(30);

  // A remaining allowance of 3 lets the click through. Position 4 is rank 5, hence kFirstUin + 5
  // in the event.
  mail()->m_nCanSendBeanToday = 3;
  Widget* other = part(dynamic_cast<WinRoundRankItem*>(rowAt(4)), "Btn_GiveDou_Ranking");
  clickOn(other);
  EXPECT_EQ(m_events.take(), std::vector<std::string>({"100126 6,3," + std::to_string(kFirstUin + 5)}));
  EXPECT_FALSE(other->isTouchEnabled());
  ASSERT_NE(m_container->getChildByTag(CompetitiveRankItem::kFlyingImageTag), nullptr);
  runSeconds(0.4f);
  EXPECT_EQ(m_container->getChildByTag(CompetitiveRankItem::kFlyingImageTag), nullptr);
  EXPECT_TRUE(m_events.take().empty()) << "beans post nothing at the end";
  EXPECT_NE(mail()->getSendInfobyUin(3, kFirstUin + 5), 0u);
  EXPECT_FALSE(other->isVisible()) << "the bean cool-down runs";
}

TEST_F(RankItemTest, TouchingARowReportsItAndAMembershipIconOpensTheChannelsPage) {
  toolkittest::ScopedLogic logic;
  lmtest::RecordingFakeUrlHandler urls;
  NovaGameService service;
  struct Case {
    const char* what;
    int channel;
    int32_t flags;  // a member of that channel
    const char* page;
  } cases[] = {
      {"the platform lobby", NovaGameService::kDefaultLobbyChannel, 1 << 14,
       NDisplay::MembershipPages::kDefaultLobbyPage},
      {"the social network", NovaGameService::kDefaultSocialChannel, 1 << 22,
       NDisplay::MembershipPages::kDefaultSocialPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The channel is set before the rows are filled. Each case pairs a channel with its own
    // membership bit, and the page opened by the icon must be the one belonging to that channel.
    service.setPlatformId(c.channel);
    CPlayerRankInfo ranked;
    ranked.dwUin = kFirstUin + 4;
    ranked.nIndex = 4;
    ranked.dwVipFlags = c.flags;
    CompetitiveRankItem* row = rowFor<CompetitiveRankItem>(ranked);
    // rowFor() does not position its rows, so without separate heights both would lie on the same
    // spot and a click could land on the wrong one.
    row->setPosition(cocos2d::CCPoint(0, 450));
    WinRoundListViewData rounds;
    rounds.dwUin = kFirstUin + 5;
    rounds.nIndex = 5;
    WinRoundRankItem* winRow = rowFor<WinRoundRankItem>(rounds);
    winRow->setPosition(cocos2d::CCPoint(0, 500));
    step();
    // The report list is static and outlives a pass of the loop, so it is emptied just before the
    // two clicks. The comparison then checks their order and that each click reports once.
    toolkittest::StatisticUnit::reports.clear();
    clickOn(part(row, "Panel_Ranking02_touch_area"));
    clickOn(part(winRow, "Panel_Ranking02_touch_area"));
    EXPECT_EQ(toolkittest::StatisticUnit::reports, std::vector<std::string>({"10000,10025", "10000,10024"}));
    Widget* cobalt = part(row, "Img_cobalt_main");
    ASSERT_TRUE(cobalt->isVisible());
    urls.gone.clear();
    clickOn(cobalt);
    EXPECT_EQ(urls.gone, std::vector<std::string>({std::string("llcustom@urlin~") + c.page + "~576*512 1"}));
    // The next pass puts its rows at the same heights, so these are removed to keep them from
    // taking its clicks.
    row->removeFromParent();
    winRow->removeFromParent();
  }
}

}  // namespace

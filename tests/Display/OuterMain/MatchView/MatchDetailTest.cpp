// The detail panel of a series as the player opens it from a row: the detail request with its
// loading panel, the repeat and the time-out with its retry, the tabs (three, or four with a
// ranking) and their rows, the reward places and cups, the ranking pages and the bottom button.
#include <gtest/gtest.h>

#include "Display/OuterMain/MatchView/MatchScreen.h"
#include "support/LogCapture.h"

namespace matchscreen {
namespace {

using cocos2d::ui::Widget;

// Opens the detail panel of series 701 from its row and follows it through its three faces:
// loading, content and time-out. openDetail() leaves the panel waiting with the detail request in
// the log, and answerDetail() feeds the reply that fills the tabs. Where a reply is not the point,
// a test puts the data into the match data manager first and then sends the matching logic event,
// in that order, because the panel reads the manager when the event comes. The checks read the
// widgets and the requests, and advance() moves the panel's timers.
class MatchDetailTest : public MatchScreenFixture {
protected:
  void SetUp() override {
    MatchScreenFixture::SetUp();
    listMatches({{kMatch, 1, 0}});
  }
  // The panel with one series (status, rank flag), its detail opened from the row's icon.
  void openDetail(int status = E_GST_CAN_JOIN, int hasRank = 0, int timeType = 0) {
    openMatchPanel();
    SeriesSpec s;
    s.id = 701;
    s.status = status;
    s.hasRank = hasRank;
    s.timeType = timeType;
    s.scene = 1003;
    // Three days ahead keeps the start far away from the few seconds the tests let pass.
    s.startTime = static_cast<int>(nowSeconds()) + 86400 * 3;
    answerSeries({s});
    requests->take();
    clickOn(in(row(0)->getRow(), "Img_item_icon_SelectRoom02"));
  }
  // The detail reply of the match-series unit.
  void answerDetail(const std::string& desc, const std::string& rule, const std::vector<std::vector<int>>& places,
                    int result = 0) {
    auto answer = std::make_unique<MarloOlympicSvr::CRspSeriesDetail>();
    answer->nResultID = static_cast<int16_t>(result);
    MarloOlympicSvr::TSeriesDetailMsg& msg = answer->stSeriesDetail;
    msg.iId = 701;
    msg.iMatchId = kMatch;
    msg.nDescLen = static_cast<int16_t>(desc.size());
    std::memcpy(msg.szDesc, desc.data(), desc.size());
    msg.nRoleLen = static_cast<int16_t>(rule.size());
    std::memcpy(msg.szRole, rule.data(), rule.size());
    // Each place range: min, max, then (type, item, number) triples.
    msg.nBonusInfoListLen = static_cast<int16_t>(places.size());
    for (size_t i = 0; i < places.size(); ++i) {
      MarloOlympicSvr::TBonusInfoMsg& range = msg.astBonusInfoList[i];
      range.nBonusLvlMin = static_cast<int16_t>(places[i][0]);
      range.nBonusLvlMax = static_cast<int16_t>(places[i][1]);
      // Takes off the two bounds and divides by three: {4, 10, type, 0, 10} has five numbers and
      // gives one bonus, and eight numbers give two. Numbers left over from an incomplete triple
      // would be dropped.
      range.nBonusListLen = static_cast<int16_t>((places[i].size() - 2) / 3);
      for (int b = 0; b < range.nBonusListLen; ++b) {
        range.astBonusList[b].iType = places[i][2 + 3 * b];
        range.astBonusList[b].iId = places[i][3 + 3 * b];
        range.astBonusList[b].iNum = places[i][4 + 3 * b];
      }
    }
    series->OnRspSeriesDetail(0, answer.get());
    step();
  }
  Widget* root() { return detail()->getRoot(); }
  Widget* tab(unsigned n) { return detail()->getTabList()->getItem(n); }
  // Collects the rows of whichever tab is open, so it has to be called again after each change of
  // tab.
  std::vector<Widget*> rows() {
    std::vector<Widget*> out;
    cocos2d::CCArray* items = detail()->getContentList()->getItems();
    for (unsigned i = 0; i < items->count(); ++i) out.push_back(static_cast<Widget*>(items->objectAtIndex(i)));
    return out;
  }
  // Gives the indices of the bottom buttons that show, not their names, so an empty list means
  // that the panel offers no action.
  std::vector<int> bottomButtons() {
    std::vector<int> out;
    for (int i = 0; i < 6; ++i)
      if (shown(root(), LMMatchDetailDialog::kBottomButtons[i])) out.push_back(i);
    return out;
  }
  // Loading is told by exclusion: neither the content nor the time-out panel shows.
  bool loadingPanel() { return !shown(root(), "Panel_xiangqing_MD") && !shown(root(), "Panel_chaoshi_MD"); }
};

TEST_F(MatchDetailTest, TheDetailIsAskedForAndItsOverviewShown) {
  openDetail();
  ASSERT_TRUE(root()->isVisible());
  EXPECT_TRUE(root()->isEnabled());
  EXPECT_EQ(requests->take(), Log{"100305 701 0"});
  EXPECT_TRUE(loadingPanel());
  // Sending the request arms the check that later repeats it or gives up. The reply has to disarm
  // it, or a filled panel would still time out.
  EXPECT_TRUE(detail()->isCheckArmed());
  // Seven parts arrive for six headed rows, so "extra" has no place to go and must not add a row.
  answerDetail("Cup$10:00$12:00$level 5$300$knockout$extra", "r1", {{1, 1, E_BT_LARKBEAN, 0, 100}});
  EXPECT_TRUE(shown(root(), "Panel_xiangqing_MD"));
  EXPECT_FALSE(shown(root(), "Panel_chaoshi_MD"));
  EXPECT_FALSE(detail()->isCheckArmed());
  ASSERT_EQ(detail()->getTabCount(), 3) << "no ranking";
  ASSERT_EQ(detail()->getTabList()->getItems()->count(), 3u);
  EXPECT_EQ(text(tab(0), "Label_yeqian_MD"), "概  述");
  EXPECT_EQ(text(tab(2), "Label_yeqian_MD"), "奖  励");
  // A tab shows Img_yeqian3_MD while it is selected and Img_yeqian1_MD while it is not. The
  // label's colour and outline change with it, and one channel of each is sampled below.
  EXPECT_TRUE(shown(tab(0), "Img_yeqian3_MD"));
  EXPECT_FALSE(shown(tab(0), "Img_yeqian1_MD"));
  EXPECT_TRUE(shown(tab(1), "Img_yeqian1_MD"));
  auto* selected = dynamic_cast<cocos2d::ui::Label*>(in(tab(0), "Label_yeqian_MD"));
  EXPECT_EQ(selected->getColor().r, 245);
  EXPECT_EQ(selected->getOutlineColor().b, 140);
  auto* other = dynamic_cast<cocos2d::ui::Label*>(in(tab(1), "Label_yeqian_MD"));
  EXPECT_EQ(other->getColor().g, 216);
  EXPECT_EQ(other->getOutlineColor().g, 87);
  const std::vector<Widget*> overview = rows();
  ASSERT_EQ(overview.size(), 6u) << "six texts, the seventh ignored";
  const char* const heads[] = {"赛事名称：", "报名时间：", "比赛时间：", "报名条件：", "参赛人数：", "赛事玩法："};
  const char* const texts[] = {"Cup", "10:00", "12:00", "level 5", "300", "knockout"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(text(overview[i], "Label_dange_lanmu_MD"), heads[i]);
    EXPECT_EQ(text(overview[i], "Label_dange_neirong_MD"), texts[i]);
    // Each row carries its own index as user data.
    EXPECT_EQ(overview[i]->getUserDataInt(), i);
  }
  EXPECT_EQ(bottomButtons(), (std::vector<int>{1})) << "a game that can be joined: sign up";
  // The list is 260 high here and 230 on the empty ranking tab, which shows that the height is set
  // anew for each kind of tab.
  EXPECT_FLOAT_EQ(detail()->getContentList()->getSize().height, 260.f);
}

// The status decides the button, and for a joinable game the time type does too: type 0 gives
// button 1 in the test above, type 2 gives button 0 here. After the joining has ended no button is
// left.
TEST_F(MatchDetailTest, TheBottomButtonFollowsTheGame) {
  struct Case {
    int status;
    int timeType;
    std::vector<int> buttons;
  };
  const Case cases[] = {{E_GST_INIT, 0, {2}}, {E_GST_READY, 1, {1}},   {E_GST_INGAME, 0, {4}},
                        {E_GST_END, 0, {5}},  {E_GST_JOIN_END, 0, {}}, {E_GST_CAN_JOIN, 2, {0}}};
  for (const Case& c : cases) {
    // Joins both values into one number for the trace: status times ten plus the time type, which
    // stays below ten.
    SCOPED_TRACE(c.status * 10 + c.timeType);
    // Drops the detail kept from the round before, so that each round opens with none held, as the
    // first one does.
    LMMatchDataManager::getInstance()->m_vecSeriesDetail.clear();
    openDetail(c.status, 0, c.timeType);
    answerDetail("a", "", {});
    EXPECT_EQ(bottomButtons(), c.buttons);
    clickOn(in(root(), "Btn_guanbi_MD"));
    EXPECT_FALSE(root()->isVisible());
  }
}

// One reply fills both tabs, so changing tabs needs no further answer. The four places cover a
// mixed reward, an item without a name, a single reward and a range of places.
TEST_F(MatchDetailTest, RulesAndRewardsHaveTheirTabs) {
  openDetail();
  answerDetail("a", "first$second$third",
               {{1, 1, E_BT_LARKBEAN, 0, 100, E_BT_DIAMOND, 0, 5},
                {2, 2, E_BT_TICKET, 999, 2},
                {3, 3, E_BT_DIAMOND, 0, 1},
                {4, 10, E_BT_LARKBEAN, 0, 10}});
  clickOn(tab(1));
  EXPECT_EQ(detail()->getCurTab(), 1);
  EXPECT_TRUE(shown(tab(1), "Img_yeqian3_MD"));
  std::vector<Widget*> shownRows = rows();
  ASSERT_EQ(shownRows.size(), 3u);
  EXPECT_EQ(text(shownRows[2], "Label_dange_neirong_MD"), "third");
  // The game can still be joined, and the first tab offers the sign-up for it. The rules tab
  // offers no button at all.
  EXPECT_EQ(bottomButtons(), std::vector<int>{});

  clickOn(tab(2));
  shownRows = rows();
  ASSERT_EQ(shownRows.size(), 4u);
  EXPECT_EQ(text(shownRows[0], "Label_dange_mingci_MD"), "No.1");
  // Two rewards of one place are joined in a single text, each with its own unit word.
  EXPECT_EQ(text(shownRows[0], "Label_dange_jiangli_MD"), "100豆和5钻");
  // Item 999 is not in the item table, so a general wording takes the place of its name and the
  // number is kept.
  EXPECT_EQ(text(shownRows[1], "Label_dange_jiangli_MD"), "2个神秘物品");
  // Equal bounds are written as one place, "No.1", and different ones as a range, "No.4-10".
  EXPECT_EQ(text(shownRows[3], "Label_dange_mingci_MD"), "No.4-10");
  // The cup and its background mark places 1 to 3. The fourth row, for places 4 to 10, has
  // neither.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shown(shownRows[i], "Img_dange_jiangbei1_MD"), i < 3) << i;
    EXPECT_EQ(shown(shownRows[i], "Img_dange_mingci_bg_MD"), i < 3) << i;
  }
}

// Puts 120 places straight into the match data, each with its own number and no bonus, and then
// reports the detail as arrived. The tab must stop at 100 rows.
TEST_F(MatchDetailTest, RewardRowsStopAtAHundred) {
  openDetail();
  TSeriesDetail held;
  held.nSeriesId = 701;
  for (int i = 0; i < 120; ++i) {
    TBonusGroupNew group;
    group.nBonusLvlMin = static_cast<int16_t>(i + 1);
    group.nBonusLvlMax = static_cast<int16_t>(i + 1);
    held.vecBonusGroupNew.push_back(group);
  }
  LMMatchDataManager::getInstance()->setSeriesDetail(held);
  // The event carries no detail of its own. The panel takes the one stored above, so the storing
  // has to come first.
  LMFramework::LMEventParamBase ok;
  forwarder->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_MATCH_SERIES_DETAIL, &ok, LMFramework::LMEventHandle::None());
  step();
  clickOn(tab(2));
  EXPECT_EQ(rows().size(), 100u);
}

// The whole wait is two periods of five seconds. The first ends in one repeat of the request, the
// second in the time-out panel, and no third request is sent.
TEST_F(MatchDetailTest, AnUnansweredDetailIsAskedAgainThenTimesOutAndTheRetryAsksForTheSeriesFirst) {
  openDetail();
  EXPECT_EQ(requests->take(), Log{"100305 701 0"});
  // The extra 0.05 seconds carries the timer safely past the five-second mark. The next 5.0 then
  // reaches the second mark, at 10.05 seconds in all.
  advance(5.05f);
  EXPECT_EQ(requests->take(), Log{"100305 701 0"});
  EXPECT_TRUE(loadingPanel());
  advance(5.0f);
  EXPECT_TRUE(shown(root(), "Panel_chaoshi_MD"));
  EXPECT_FALSE(shown(root(), "Panel_xiangqing_MD"));
  EXPECT_EQ(requests->take(), Log{});
  // The retry does not repeat the detail request at once. It asks for the series, returns to the
  // loading face and lets the five-second check send the detail request.
  clickOn(in(root(), "Button_chaoshi_MD"));
  EXPECT_EQ(requests->take(), Log{"100304 77 0"}) << "the current match's series first";
  EXPECT_TRUE(loadingPanel());
  advance(5.05f);
  EXPECT_EQ(requests->take(), Log{"100305 701 0"}) << "the detail 5 seconds later";
  // A refused detail reply: the time-out panel at once.
  answerDetail("", "", {}, 5);
  EXPECT_TRUE(shown(root(), "Panel_chaoshi_MD"));
}

// The ranking is fetched in pages of 30, each starting where the held entries end. The next page
// is asked for when a reply arrives, not when the player scrolls.
TEST_F(MatchDetailTest, TheRankingAsksForItsPagesAndListsThePlayers) {
  openDetail(E_GST_INGAME, 1);
  answerDetail("a", "", {});
  ASSERT_EQ(detail()->getTabCount(), 4);
  lmtest::LogCapture logs;
  clickOn(tab(3));
  EXPECT_TRUE(logs.contains("iSeriesId = 701, iGameId = 5, iStart = 0, iNum = 30")) << "an empty ranking asks";
  EXPECT_TRUE(shown(root(), "Label_paiming_zanwu_MD"));
  EXPECT_FALSE(shown(root(), "Panel_paiming_title_MD"));
  EXPECT_FLOAT_EQ(detail()->getContentList()->getSize().height, 230.f);

  struct Case {
    int held;   // entries after the reply
    int total;  // the server's count
    const char* next;
  };
  // 30 of 150 held asks from 30 on, and 100 of 150 from 100 on. With 130 of 150 nothing more is
  // asked although 20 are missing, so the fetching has an upper limit somewhere above 100 entries.
  // 40 of 40 is simply complete.
  const Case cases[] = {{30, 150, "iStart = 30,"}, {100, 150, "iStart = 100,"}, {130, 150, nullptr}, {40, 40, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    TSeriesPlayerRankInfo ranks;
    ranks.nSeriesId = 701;
    ranks.nGameId = 5;
    // The scores fall by one per place, so the second player has 999.
    for (int i = 0; i < c.held; ++i) ranks.vecPlayerRankInfo.push_back({i + 1, "p" + std::to_string(i + 1), 1000 - i});
    LMMatchDataManager::getInstance()->setPlayerRankInfo(ranks);
    // A new capture for each round, so that the count below is that of this reply alone.
    lmtest::LogCapture pages;
    LMFramework::LMEventParamBase reply;
    // The event brings the server's total and the series it belongs to. The entries themselves are
    // already in the match data.
    reply.nParam1 = c.total;
    reply.nParam2 = 701;
    forwarder->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_MATCH_GAME_RANK, &reply, LMFramework::LMEventHandle::None());
    step();
    EXPECT_EQ(pages.count("NovaGameService::RequestGetGameRank"), c.next ? 1u : 0u);
    if (c.next) {
      // The comma in the expected text is part of the match: "iStart = 30," cannot be satisfied by
      // a start of 300.
      EXPECT_TRUE(pages.contains(c.next));
    }
    const std::vector<Widget*> listed = rows();
    // All held entries are listed, not just the newest page.
    ASSERT_EQ(listed.size(), static_cast<size_t>(c.held));
    EXPECT_EQ(text(listed[1], "Label_dange_mingci_MD"), "No.2");
    EXPECT_EQ(text(listed[1], "Label_dange_nicheng_MD"), "p2");
    EXPECT_EQ(text(listed[1], "Label_dange_jifeng_MD"), "999");
    EXPECT_TRUE(shown(listed[2], "Img_dange_jiangbei1_MD"));
    EXPECT_FALSE(shown(listed[3], "Img_dange_jiangbei1_MD"));
    EXPECT_TRUE(shown(root(), "Panel_paiming_title_MD"));
    EXPECT_FALSE(shown(root(), "Label_paiming_zanwu_MD"));
  }
}

TEST_F(MatchDetailTest, SignUpFromTheDetailJoinsAndClosesIt) {
  // Plenty of beans, so that a shortage cannot send the player elsewhere in place of the join.
  selfPlayer()->m_n64Bean = 5000;
  openDetail();
  answerDetail("a", "", {});
  requests->take();
  clickOn(in(root(), "Btn_SignUp_MD"));
  EXPECT_EQ(requests->take(), Log{"100307 join 701,5,1"});
  EXPECT_FALSE(root()->isVisible());
  // A closed panel has to be disabled as well as hidden, the reverse of the two checks made when
  // it opens.
  EXPECT_FALSE(root()->isEnabled());
}

}  // namespace
}  // namespace matchscreen

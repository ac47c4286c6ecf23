// The welfare weekly report as the player meets it in the lobby: the weekly-report logic asks the
// draw service for the report and, on its answer, the queued popup shows the player's own week
// (cards with their unit word, participants, at most five prizes), at most three big-prize
// friends, six other friends and five server tops with the closing remark; heads open the
// player's information; the top winners' heads only when the switch allows; the button into the
// welfare centre shows only while the centre is closed; a failed report shows a message instead.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/WelfareWeeklyReportData.h"
#include "Display/OuterMain/Welfare/RecipientWelfareWeeklyReport.h"
#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "GameLogic/Logic/BehaviorWelfareWeeklyReport.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "engine/ui/Label.h"
#include "support/ResizeNotice.h"
#include "support/WindowFrame.h"
#include "support/ViewInput.h"

namespace welfarescreen {
namespace {

using Lines = std::vector<std::string>;
using NDisplay::CRecipientWelfareWeeklyReport;
using NLogic::CBehaviorWelfareWeeklyReport;

// The lobby's player-information unit that also notes the information asked for by uin.
class InfoUnit : public gamescenetest::LobbyPlayerInfoUnit, public NLogic::IPlayerInfoQueries {
public:
  // Asking for an unknown uin creates a default record on the spot, so the returned reference can
  // be filled in; std::map keeps it valid while other uins are added. findPlayerInfo below is the
  // lookup that adds nothing and answers null for an unknown uin.
  NLogic::PlayerInfoRecord& getPlayerInfo(uint32_t uin) override { return records[uin]; }
  const NLogic::PlayerInfoRecord* findPlayerInfo(uint32_t uin) const override {
    auto it = records.find(uin);
    return it == records.end() ? nullptr : &it->second;
  }
  // The fourth argument is left out of the note. The two others are kept because they tell the
  // kinds of head apart: a server top gives "player info 401 7 2", the player's own head "player
  // info 1001 0 0".
  void QueryPlayerInfo(uint32_t uin, int32_t arg1, int32_t arg2, int) override {
    gamescenetest::Note("player info " + std::to_string(uin) + " " + std::to_string(arg1) + " " + std::to_string(arg2));
  }
  void sendTableMessage(int, const std::vector<uint8_t>&) override {}
  void clearRequestMarks() override {}
  std::map<uint32_t, NLogic::PlayerInfoRecord> records;
};

// Statistics with their values: "values TYPE SUB V...".
class ValueStats : public WelfareStats {
public:
  // The values follow the sub type in the order given, so type 28100, sub 28103 and {1} become
  // "values 28100 28103 1".
  bool oWrenClientStatistic_VecVal(int nType, int nSub, const std::vector<uint32_t>& values) override {
    std::string line = "values " + std::to_string(nType) + " " + std::to_string(nSub);
    for (uint32_t v : values) line += " " + std::to_string(v);
    gamescenetest::Note(line);
    return true;
  }
};

class WeeklyReportTest : public WelfareScreenFixture {
protected:
  // The base set-up has to run first, since it provides the logic whose unit manager is used here.
  // The units are registered under the names the logic looks them up by, and the fixture keeps
  // plain pointers to two of them without deleting them itself.
  void SetUp() override {
    WelfareScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    info = new InfoUnit();
    units->addUnit(info, NLogic::IPlayerInfoQueries::kUnitName);
    units->addUnit(new ValueStats(), NLogic::IClientStatistic::kUnitName);
    weekly = new CBehaviorWelfareWeeklyReport();
    units->addUnit(weekly, CBehaviorWelfareWeeklyReport::kUnitName);
    weekly->registerEvents();
    // The report data belongs to a singleton that outlives a test. A report still held from an
    // earlier test could be shown without a request, and showReport counts on exactly one.
    report()->reset();
    ItemInfo* card = LMItemInfoConfig::getInstance()->find(NLogic::CBehaviorFuka::kFukaItemID);
    ASSERT_NE(card, nullptr);
    // The card's own unit word is kept for TearDown, and a fixed one takes its place so that the
    // expected "12张" does not depend on the item table's content.
    m_strQuantifier = card->m_sQuantifier;
    card->m_sQuantifier = "张";
    // This is the text the failed-report test expects to find in the dialog.
    outer()->m_mapStringInfo[387] = "暂无周报";
    // The player's own head is expected to ask for this uin; it lies outside the 200, 300 and 400
    // ranges used for the others.
    LMDataManager::GetInstancePtr()->getLoginInfoData()->m_uUin = 1001;
  }
  // The singletons and the item table are put back before the base tears the lobby down. The
  // big-name switch needs it because the last case of the heads test leaves it on.
  void TearDown() override {
    report()->reset();
    LMCommonInfoManager::getInstance()->m_bWeeklyReportClickBigName = false;
    if (ItemInfo* card = LMItemInfoConfig::getInstance()->find(NLogic::CBehaviorFuka::kFukaItemID))
      card->m_sQuantifier = m_strQuantifier;
    WelfareScreenFixture::TearDown();
  }
  static CWelfareWeeklyReportData* report() { return LMDataManager::GetInstancePtr()->getWelfareWeeklyReportData(); }
  CRecipientWelfareWeeklyReport* popup() { return panel<CRecipientWelfareWeeklyReport>(); }
  cocos2d::ui::Widget* root() { return popup()->getRootWidget(); }
  std::string textOf(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  // The report requests that reached the SDK, each packing again to its very bytes.
  int reportRequests() {
    return repackedRequests<MRDuoBaoSvrMsgPara::CReqFetchWeeklyReport>(CBehaviorWelfareWeeklyReport::kMsgId);
  }
  // The draw service's report: prizes (times), big-prize friends, other friends and tops.
  void replyReport(const std::vector<int16_t>& prizeTimes, int bigFriends, int otherFriends, int tops,
                   int16_t result = 0) {
    // The counters inside the message serve as write positions below, so they have to start at
    // zero. The blocks are filled whatever the result code is; only nResultID marks the answer as
    // failed.
    auto rsp = std::make_unique<MRDuoBaoSvrMsgPara::CRspFetchWeeklyReport>();
    rsp->nResultID = result;
    // The setters take a length in bytes, not characters: 11 here, but 6 for the two Chinese
    // characters of the description and 9 for the three of the closing remark, at three UTF-8
    // bytes each.
    rsp->set_szDate("03.02-03.08", 11);
    rsp->nMyInfoNum = 1;
    MRDuoBaoSvrMsgPara::DuoBaoMyInfo& mine = rsp->stMyInfo[0];
    mine.iFukaIncr = 12;
    // The count is above 2147483647, the largest signed 32-bit value. Read as signed it would come
    // out as -1294967296, so the expected text proves the unsigned path.
    mine.dwJoinNum = 3000000000u;
    for (int16_t times : prizeTimes) {
      // The increment picks the slot and counts it in one step, so the title below already sees
      // the new count and the first prize is called "奖品1". The caller must keep the number of
      // prizes within the array.
      MRDuoBaoSvrMsgPara::DuoBaoMyAward& a = mine.astMyAward[mine.nAwardNum++];
      a.nAwardTimes = times;
      const std::string title = "奖品" + std::to_string(mine.nAwardNum);
      a.set_szTitle(title.data(), title.size());
    }
    // One friend block carries both kinds of friend, so either kind is enough to announce it. With
    // neither, the count stays 0 and both friend sections are expected to be missing.
    rsp->nFriendInfoNum = bigFriends + otherFriends > 0 ? 1 : 0;
    MRDuoBaoSvrMsgPara::DuoBaoFriendInfo& friends = rsp->stFriendInfo[0];
    for (int i = 0; i < bigFriends; ++i) {
      MRDuoBaoSvrMsgPara::DuoBaoBigAward& a = friends.astBigAward[friends.nBigAwardNum++];
      // Each group has its own hundred: big-prize friends from 200, other friends from 300, tops
      // from 400. A noted uin therefore tells which group and which position was clicked.
      a.dwGameUin = 200 + i;
      // If this title were used as a format string, its conversions would be interpreted; the
      // label has to show the four characters unchanged.
      a.set_szTitle("%s%s", 4);
      a.set_szDesc("说明", 6);
    }
    for (int i = 0; i < otherFriends; ++i) friends.astSmallAward[friends.nSmallAwardNum++].dwGameUin = 300 + i;
    rsp->nBigNamesNum = tops > 0 ? 1 : 0;
    MRDuoBaoSvrMsgPara::DuoBaoBigNames& names = rsp->stBigNames[0];
    for (int i = 0; i < tops; ++i) {
      MRDuoBaoSvrMsgPara::DuoBaoSpecPerson& p = names.astSpecPerson[names.nSpecPersonNum++];
      p.dwGameUin = 400 + i;
      // These two values are expected back as the arguments of the information query for a top's
      // head.
      p.iClientType = 7;
      p.iAccountType = 2;
      const std::string title = "第" + std::to_string(i + 1) + "名";
      p.set_szTitle(title.data(), title.size());
    }
    names.set_szExtra("下周见", 9);
    deliver(CBehaviorWelfareWeeklyReport::kMsgId, *rsp);
  }
  // This needs an empty report store, because a held report may be shown without asking. The reply
  // must follow the request, and settling comes last so that the queued popup is built before the
  // caller looks at it.
  void showReport(const std::vector<int16_t>& prizeTimes, int bigFriends, int otherFriends, int tops) {
    weekly->CheckAndShowWeeklyReport();
    EXPECT_EQ(reportRequests(), 1);
    replyReport(prizeTimes, bigFriends, otherFriends, tops);
    settle();
  }
  // Gives null when the report left the section out. The list is rebuilt when the report is shown
  // again, so look a section up anew instead of keeping its pointer. The popup's root must exist
  // already.
  cocos2d::ui::Widget* section(const char* templ) {
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(root()->getOffspringByName("ListView_WeeklyReport"));
    for (unsigned int i = 0; list && list->getItems() && i < list->getItems()->count(); ++i) {
      auto* w = static_cast<cocos2d::ui::Widget*>(list->getItems()->objectAtIndex(i));
      if (w->getName() == templ) return w;
    }
    return nullptr;
  }
  // The names come in list order with repeats kept, so a comparison checks the order and would
  // reveal a section added twice.
  Lines sections() {
    Lines out;
    auto* list = dynamic_cast<cocos2d::ui::ListView*>(root()->getOffspringByName("ListView_WeeklyReport"));
    for (unsigned int i = 0; list && list->getItems() && i < list->getItems()->count(); ++i)
      out.push_back(static_cast<cocos2d::ui::Widget*>(list->getItems()->objectAtIndex(i))->getName());
    return out;
  }
  // Only direct children count, each by its own visible flag, so slots that exist but are hidden
  // are skipped. A null container gives 0.
  static int visibleChildren(cocos2d::ui::Widget* container) {
    int count = 0;
    for (unsigned int i = 0; container && i < container->getChildrenCount(); ++i)
      if (static_cast<cocos2d::CCNode*>(container->getChildren()->objectAtIndex(i))->isVisible()) ++count;
    return count;
  }

  // Ten wheel steps over the report's list (negative: down), then the list settles.
  void wheelList(float step) {
    const cocos2d::CCPoint over = viewinput::PointOf(root()->getOffspringByName("ListView_WeeklyReport"));
    // A fatal failure in a step ends this helper only; the calling test carries on.
    for (int i = 0; i < 10; ++i) ASSERT_NO_FATAL_FAILURE(viewinput::Wheel(step, over, "the report's list"));
    runFor(1.0f);
  }
  // The player-information panel a head opened is closed with its own button.
  void closeInfo() {
    // Does nothing when no panel is open, as after a click on a top's head with the switch off.
    cocos2d::ui::Widget* close = control("Btn_guanbi_grzl");
    if (close && visible(close)) tap(close);
  }

  CBehaviorWelfareWeeklyReport* weekly = nullptr;
  InfoUnit* info = nullptr;
  std::string m_strQuantifier;
};

// Every group exceeds its limit: seven prizes for five places, four big-prize friends for three,
// eight others for six and seven tops for five.
TEST_F(WeeklyReportTest, TheAnswerShowsEverySectionWithinItsLimits) {
  showReport({3, 0, 1, 1, 1, 1, 1}, 4, 8, 7);
  ASSERT_NE(root(), nullptr);
  EXPECT_TRUE(visible(root()));
  EXPECT_EQ(sections(),
            (Lines{"Panel_Temp_MyOwn", "Panel_Temp_MyFriends", "Panel_Temp_OtherFriends", "Panel_Temp_ServerTops"}));
  cocos2d::ui::Widget* own = section("Panel_Temp_MyOwn");
  EXPECT_EQ(textOf(own, "Label_LastWeekOwn_Num"), "12张");
  EXPECT_EQ(textOf(own, "Label_LastWeekParticipate_Num"),
            "3000000000" + LMConfigMgr::GetInstance()->GetString(CRecipientWelfareWeeklyReport::kTextParticipants))
      << "the unsigned count as it came";
  cocos2d::ui::Widget* prizes = own->getOffspringByName("Panel_Icon_Reward_Container");
  // The lambda below indexes the children directly, so a wrong count has to stop the test here.
  ASSERT_EQ(prizes->getChildrenCount(), 5u);
  auto prize = [&](unsigned int i) {
    return static_cast<cocos2d::ui::Widget*>(prizes->getChildren()->objectAtIndex(i));
  };
  EXPECT_EQ(textOf(prize(0), "Label_Icon_Reward_num"), "x3");
  EXPECT_EQ(textOf(prize(1), "Label_Icon_Reward_num"), "");
  EXPECT_EQ(textOf(prize(0), "Label_Icon_Reward_name"), "奖品1");
  cocos2d::ui::Widget* friends = section("Panel_Temp_MyFriends")->getOffspringByName("Panel_MyFriends_Top3_Container");
  EXPECT_EQ(visibleChildren(friends), 3);
  // All the big-prize friends carry the same title, so it does not matter whose label is found
  // first.
  EXPECT_EQ(textOf(friends, "Label_Friend_Reward"), "%s%s") << "a downloaded text is shown as it is";
  EXPECT_EQ(visibleChildren(section("Panel_Temp_OtherFriends")->getOffspringByName("Panel_OtherFriends_Container")), 6);
  cocos2d::ui::Widget* tops = section("Panel_Temp_ServerTops");
  EXPECT_EQ(visibleChildren(tops->getOffspringByName("Panel_ServerTops_Top5_Container")), 5);
  EXPECT_EQ(textOf(tops->getOffspringByName("Panel_ServerTops_5"), "Label_Friend_Title"), "第5名");
  EXPECT_EQ(textOf(tops, "Label_ServerTops_tips1"), "下周见");
  EXPECT_EQ(textOf(root(), "Label_Bottom_Tips_Time"), "03.02-03.08");
  // The close button hides the popup.
  tap(root()->getOffspringByName("Button_Close"));
  EXPECT_FALSE(root()->isVisible());
}

TEST_F(WeeklyReportTest, EmptyBlocksAreLeftOutAndTheCentreButtonFollowsTheCentre) {
  showReport({}, 0, 0, 2);
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(sections(), (Lines{"Panel_Temp_MyOwn", "Panel_Temp_ServerTops"}));
  EXPECT_TRUE(visible(root()->getOffspringByName("Btn_Goto_FuliCenter")));
  log.clear();
  tap(root()->getOffspringByName("Btn_Goto_FuliCenter"));
  EXPECT_FALSE(root()->isVisible());
  // The filter keeps the order of the log, so this also fixes that the jump is noted before the
  // statistic.
  EXPECT_EQ(only({"go", "statistic 28100"}), (Lines{"go llcustom@welfare_ui 1", "statistic 28100 28104"}));
  // Shown again while the centre is open: no way into it.
  openCentre();
  weekly->CheckAndShowWeeklyReport();
  EXPECT_EQ(reportRequests(), 0) << "a held report with big names shows at once";
  settle();
  EXPECT_TRUE(root()->isVisible());
  EXPECT_FALSE(root()->getOffspringByName("Btn_Goto_FuliCenter")->isVisible());
  // Had the second showing appended its sections, four names would be listed here.
  EXPECT_EQ(sections(), (Lines{"Panel_Temp_MyOwn", "Panel_Temp_ServerTops"})) << "rebuilt, not appended";
}

TEST_F(WeeklyReportTest, HeadsOpenThePlayersInformationTopsOnlyWhenAllowed) {
  struct Case {
    bool allowed;
    Lines expected;
  };
  // The last number of each statistic differs by section: 0 for the own head, 1 for a big-prize
  // friend, 3 for a top. With the switch off, the click on the top must leave neither a query nor
  // a statistic.
  const Case cases[] = {
      {false, {"player info 1001 0 0", "values 28100 28103 0", "player info 201 0 0", "values 28100 28103 1"}},
      {true,
       {"player info 1001 0 0", "values 28100 28103 0", "player info 201 0 0", "values 28100 28103 1",
        "player info 401 7 2", "values 28100 28103 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowed);
    LMCommonInfoManager::getInstance()->m_bWeeklyReportClickBigName = c.allowed;
    // Both stores are emptied so that the second round asks for the report again and starts
    // without any player records from the first.
    report()->reset();
    info->records.clear();
    showReport({1}, 2, 1, 2);
    ASSERT_NE(root(), nullptr);
    log.clear();
    wheelList(1.0f);
    tap(section("Panel_Temp_MyOwn")->getOffspringByName("Img_Icon_Myhead"));
    closeInfo();
    cocos2d::ui::Widget* friends =
        section("Panel_Temp_MyFriends")->getOffspringByName("Panel_MyFriends_Top3_Container");
    // Children are indexed from 0, so index 1 is the second friend, uin 201. The tops' panels are
    // named from 1, so Panel_ServerTops_2 further down is uin 401.
    tap(static_cast<cocos2d::ui::Widget*>(friends->getChildren()->objectAtIndex(1))
            ->getOffspringByName("Img_Icon_Friend_head"));
    closeInfo();
    // The tops lie below the list's fold: the player wheels down to them.
    wheelList(-1.0f);
    tap(section("Panel_Temp_ServerTops")
            ->getOffspringByName("Panel_ServerTops_2")
            ->getOffspringByName("Img_Icon_Friend_head"));
    closeInfo();
    EXPECT_EQ(only({"player info", "values"}), c.expected);
    tap(root()->getOffspringByName("Button_Close"));
  }
}

// The common tips' dialog request, with its text.
class DialogProbe : public IEventHandler {
public:
  DialogProbe() { subscribeEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, this, &DialogProbe::onEvent); }
  int onEvent(int, LMFramework::LMEventParam* pParam) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    texts.push_back(param ? param->strParam1 : "<none>");
    return 0;
  }
  Lines texts;
};

TEST_F(WeeklyReportTest, AFailedReportShowsAMessageInstead) {
  // The probe has to be subscribed before the reply arrives, or the dialog request would go
  // unnoticed. Comparing the whole list also proves that the message was requested exactly once.
  DialogProbe dialogs;
  weekly->CheckAndShowWeeklyReport();
  EXPECT_EQ(reportRequests(), 1);
  replyReport({}, 0, 0, 0, 5);
  settle();
  EXPECT_EQ(root(), nullptr);
  EXPECT_EQ(dialogs.texts, Lines{"暂无周报"});
}

}  // namespace
}  // namespace welfarescreen

namespace welfarescreen {
namespace {

// The weekly report and the record view drawn in a real window over the fitted lobby.
// LM_WINDOW_SHOTS=<folder> keeps the frames as welfare_weekly_report.png and
// welfare_records.png.
class WeeklyReportWindowTest : public WeeklyReportTest {
protected:
  // The flag is set in the constructor because GoogleTest calls SetUp only afterwards, so the base
  // set-up already finds it.
  WeeklyReportWindowTest() { m_bWindowed = true; }
};

TEST_F(WeeklyReportWindowTest, TheReportIsDrawnOverTheLobby) {
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  showReport({2, 1, 0}, 2, 3, 4);
  ASSERT_NE(root(), nullptr);
  step(5);
  windowtest::Frame frame(m_window.get(), "welfare_weekly_report.png");
  cocos2d::ui::Widget* own = section("Panel_Temp_MyOwn");
  ASSERT_NE(own, nullptr);
  // A negative colour stands for a point outside the window. This is checked first, since the
  // comparison below means little unless the section is really in view.
  EXPECT_GE(frame.colourAt(own, 0.5f, 0.5f), 0) << "the own section lies in the window";
  EXPECT_NE(frame.colourAt(own, 0.02f, 0.02f), frame.colourAt(root(), 0.02f, 0.02f));
}

// No weekly report is requested here; the test uses the inherited fixture only for its lobby and
// window.
TEST_F(WeeklyReportWindowTest, TheRecordViewIsDrawnOverThePage) {
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  openCentre();
  tap(pageWidget("Pnl_MyWelfare"));
  cocos2d::ui::Widget* frameWidget = pageWidget("Pnl_Container");
  ASSERT_NE(frameWidget, nullptr);
  // The view gets half a second to finish opening before the frame is taken.
  runFor(0.5f);
  windowtest::Frame frame(m_window.get(), "welfare_records.png");
  EXPECT_GE(frame.colourAt(frameWidget, 0.5f, 0.9f), 0);
  // The two points lie near the lower ends of the record view and of the page; different colours
  // there show that the view has been drawn over the page.
  EXPECT_NE(frame.colourAt(frameWidget, 0.5f, 0.95f), frame.colourAt(page(), 0.5f, 0.98f));
}

}  // namespace
}  // namespace welfarescreen

// The sign-in calendar as a player meets it: the real lobby on its shipped layouts, the daily
// sign-in window popped up by the daily-reward unit's refresh, its calendar and reward views the
// ones this area installs, the month built by the real daily-reward unit from a sign-in table
// file and a sign-in state, on a fixed server day (Friday 30 January 2026) in a fixed zone.
// Clicks and pointer moves go through the engine's GL view; what the calendar asks of the logic
// reaches the bench's "lm_GameLogic" with its numbers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/Config/LMIniConfigData.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Display/CommonRecipient/RecipientGetReward.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/DailyReward/DailyRewardCalendar.h"
#include "Display/OuterMain/DailyReward/DailyRewardGetReward.h"
#include "Display/OuterMain/RecipientOuterDailyReward.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Layout.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "support/DrawnBoxes.h"
#include "support/LobbyScreen.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using Calendar = CDailyRewardCalendar;
using cocos2d::ui::Widget;

// How far the last cumulative reward's days text (140 wide from its box's left edge) runs on past
// its 93-wide box: the grid of the row reaches that far.
constexpr float kLastDaysOverhang = 140.f - 93.f;

// 2026-01-30 10:00 in the bench's zone (eight hours east of UTC): the 1st was a Thursday, so the
// grid starts four cells early and has five weeks.
constexpr int64_t kCalendarJan30 = 1769738400000LL;
constexpr int kBean = 101;
constexpr int kCard = 102;

// Every day of the month a bean reward (the day's number of beans, today's flagged); day 10 a
// pack of two items; cumulative rewards at 7, 14 and 28 days.
std::string SignInTable() {
  std::string table = "[MonthlySignInReward]\nd7=1:102:1:0\nd14=1:101:50:0\nd28=1:101:80:0;1:102:3:0\n[default]\n";
  for (int day = 1; day <= 31; ++day) {
    std::string value = "1:101:" + std::to_string(day) + ":" + (day == 30 ? "1" : "0");
    if (day == 10) value = "1:101:1:0;1:102:2:0";
    table += "d" + std::to_string(day) + "=" + value + "\n";
  }
  return table;
}

// The answers of the logic handler with their numbers: "lm_GameLogic 9,100282 3,30020005".
class NumberedHandler : public gamescenetest::NamedHandler {
public:
  using NamedHandler::NamedHandler;
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    std::string line = getName() + " " + std::to_string(nType) + "," + std::to_string(nEventID);
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
      line += " " + std::to_string(base->nParam1) + "," + std::to_string(base->nParam2);
    Note(line);
    return true;
  }
};

class DailyRewardCalendarTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    clock.setWallMs(kCalendarJan30);
    LobbyScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new NLogic::CBehaviorOuterDailyReward(), NLogic::CBehaviorOuterDailyReward::kUnitName);
    selfPlayer()->m_uUin = 535353;
    gameLogic.reset();
    gameLogic = std::make_unique<NumberedHandler>("lm_GameLogic");
    auto& strings = outer()->m_mapStringInfo;
    strings[160] = "个";
    strings[186] = "%d天";
    strings[197] = "每日奖励";
    strings[198] = "累计奖励";
    // Downloaded texts: what they hold is filled in, never read as a format.
    strings[206] = "要用补签卡吗？你有%d张%s%n";
    strings[207] = "补签卡在商城里";
    strings[208] = "没有补签卡";
    strings[209] = "去商城买一张";
    strings[214] = "礼包";
    addItem(kBean, "欢乐豆", "玩牌用的豆子");
    addItem(kCard, "记牌卡", "游戏里的一张卡");
    addItem(Calendar::kMakeUpCard, "补签卡", "补签漏掉的一天");
    buildMonth({3, 10});
  }
  void TearDown() override {
    DetailTipsSprite::purgeInstance();
    LoadingSprite::purgeInstance();
    LobbyScreenFixture::TearDown();
    selfPlayer()->m_uUin = 0;
    CDailyRewardData* data = CDailyRewardData::getInstance();
    data->clearCalendar();
    data->setCurDay(0);
    data->setPrompDesc("");
    data->m_cToday = 0;
    ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
    LMItemInfoConfig::getInstance()->clear();
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
  static void addItem(int id, const char* name, const char* describe) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = static_cast<uint32_t>(id);
    item->m_sName = name;
    item->m_sDescribe = describe;
    item->m_nType = 1;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  // The month from the table file, days 1 to 29 signed but the missed ones, the cumulative
  // rewards of 7 and 14 days claimed.
  void buildMonth(std::vector<int> missed, bool allClaimed = false) {
    std::filesystem::create_directories(m_folder);
    const std::string path = m_folder + "/DailySignInReward.ini";
    std::ofstream(path) << SignInTable();
    LMIniConfigData table(path);
    CDailyRewardData* data = CDailyRewardData::getInstance();
    NLogic::CBehaviorOuterDailyReward::buildCalendar(table, kCalendarJan30 / 1000, *data);
    MRDailySignInPara::CRspQuerySignInDataPara state;
    state.iDaySignInCount = 29;
    int signedDays = 0;
    for (int day = 1; day <= 29; ++day) {
      const bool miss = std::find(missed.begin(), missed.end(), day) != missed.end();
      state.astDaySignInInfo[day - 1].iStatus = miss ? 0 : 1;
      signedDays += miss ? 0 : 1;
    }
    state.iMonthSignInDays = signedDays;
    state.iMonthRewardCount = 3;
    state.astMonthRewardInfo[0].iStaus = 1;
    state.astMonthRewardInfo[1].iStaus = 1;
    state.astMonthRewardInfo[2].iStaus = allClaimed ? 1 : 0;
    NLogic::CBehaviorOuterDailyReward::applySignInStatus(state, *data);
  }
  // The lobby, and the window popped up by the unit's first refresh of the day.
  void open() {
    openFitted();
    offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_DAILY_REFRESH);
    ASSERT_NE(popup(), nullptr);
    ASSERT_NE(calendar(), nullptr) << "the area's calendar is installed";
    ASSERT_TRUE(calendar()->getRoot() && calendar()->getRoot()->isVisible());
    settle();
    log.clear();
  }
  void offer(int nType, int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(nType, nEventID, pParam, events->GetHandlerByName(LMOuterMainScene::kSceneName),
                               LMFramework::LMEventHandle::None());
    step();
  }
  CRecipientOuterDailyReward* popup() { return panel<CRecipientOuterDailyReward>(); }
  Calendar* calendar() { return popup() ? dynamic_cast<Calendar*>(popup()->getCalendarView()) : nullptr; }
  bool windowShowing() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    return popups && popup() && popups->getShowingPanel() == popup();
  }
  Widget* root() { return calendar()->getRoot(); }
  Widget* in(Widget* parent, const char* name) { return NDisplay::FindNamedWidget(parent, name); }
  Widget* dayCell(int day) {
    const int index = day + CDailyRewardData::getInstance()->getFirstWeekday() - 1;
    return calendar()->getDaysGrid()->getItem(index);
  }
  Widget* dayButton(int day) { return in(in(dayCell(day), "Panel_Have"), "Btn_GetReward"); }
  Widget* totalCell(int position) { return calendar()->getTotalsGrid()->getItem(position); }
  static bool shown(Widget* widget) {
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return widget != nullptr;
  }
  static std::string text(Widget* widget) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
    return label ? label->getStringValue() : "<no label>";
  }
  Log requests() { return only({"lm_GameLogic"}); }
  cocos2d::ui::LMTipsDialog* dialog() { return calendar()->getMakeUpDialog(); }
  Widget* dialogControl(const char* name) {
    cocos2d::ui::LMTipsDialog* shown = dialog();
    return shown ? in(shown->getRootWidget(), name) : nullptr;
  }

  lmtest::ScopedTimeZone zone{"CST-8"};
  lmtest::ScopedClock clock;
  std::string m_folder =
      (std::filesystem::temp_directory_path() / ("calendar_test_" + std::to_string(::getpid()))).string();
};

TEST_F(DailyRewardCalendarTest, TheMonthShowsTheSignInStateOfEveryDay) {
  open();
  EXPECT_EQ(calendar()->getDaysGrid()->getItems()->count(), 35u) << "five weeks from a Thursday the 1st";
  EXPECT_EQ(calendar()->getDaysGrid()->getName(), std::string("ScrollView_Days"));
  EXPECT_FALSE(in(root(), "Panel_DayElement")->isVisible());

  // The previous month's four cells show only their mark.
  for (int index = 0; index < 4; ++index) {
    Widget* cell = calendar()->getDaysGrid()->getItem(index);
    SCOPED_TRACE(index);
    EXPECT_TRUE(in(cell, "Img_LastMonth")->isVisible());
    EXPECT_FALSE(in(cell, "Panel_Back")->isVisible());
    EXPECT_FALSE(in(cell, "Panel_Fore")->isVisible());
  }
  struct Day {
    int day;
    bool enabled, today, signedMark, token;
    const char* count;
  };
  const Day kDays[] = {
      {1, false, false, true, false, "1"},  // signed
      {3, true, false, false, false, "3"},  // missed: open to a make-up
      {10, true, false, false, false, "礼包"},
      {30, true, true, false, false, "30"},  // today: highlighted, its flag not shown
      {31, false, false, false, false, "31"},
  };
  for (const Day& d : kDays) {
    SCOPED_TRACE(d.day);
    Widget* cell = dayCell(d.day);
    EXPECT_FALSE(in(cell, "Img_LastMonth")->isVisible());
    EXPECT_EQ(text(in(cell, "Label_Day")), std::to_string(d.day));
    EXPECT_EQ(dayButton(d.day)->getTag(), 1000 + d.day);
    EXPECT_EQ(dayButton(d.day)->isTouchEnabled(), d.enabled);
    EXPECT_EQ(in(in(cell, "Panel_Back"), "Img_Today")->isVisible(), d.today);
    EXPECT_EQ(in(in(cell, "Panel_Fore"), "Img_Today")->isVisible(), d.today);
    EXPECT_EQ(in(in(cell, "Panel_Fore"), "Img_Already")->isVisible(), d.signedMark);
    EXPECT_EQ(in(cell, "Img_token_li")->isVisible(), d.token);
    Widget* count = in(in(cell, "Panel_Item"), d.today ? "Lbl_NumToday" : "Lbl_Num");
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(text(count), d.count);
    EXPECT_FALSE(in(in(cell, "Panel_Item"), d.today ? "Lbl_Num" : "Lbl_NumToday")->isVisible());
  }
  EXPECT_EQ(in(dayCell(29), "Panel_Back")->getTag(), 0) << "a signed day gives no tips";
  EXPECT_EQ(in(dayCell(31), "Panel_Back")->getTag(), 1031);

  // Counters, buttons and the cumulative row: 7 and 14 claimed, 28 reached by today's sign-in.
  EXPECT_EQ(text(in(root(), "Label_Already")), "27");
  EXPECT_EQ(text(in(root(), "Label_Left")), "1");
  EXPECT_TRUE(in(root(), "Btn_GetAllReward")->isVisible());
  EXPECT_FALSE(in(root(), "Btn_ToGame")->isVisible());
  ASSERT_EQ(calendar()->getTotalsGrid()->getItems()->count(), 5u);
  // Three boxes, two links and the last box's days text past its end.
  EXPECT_FLOAT_EQ(calendar()->getTotalsGrid()->getSize().width, 93.f * 3 + 60.f * 2 + kLastDaysOverhang);
  EXPECT_EQ(text(in(totalCell(0), "Label_Days")), "7天");
  EXPECT_TRUE(in(in(totalCell(0), "Panel_Fore"), "Img_Already")->isVisible());
  EXPECT_FALSE(in(totalCell(0), "Btn_New")->isVisible());
  EXPECT_TRUE(in(totalCell(1), "Img_ArrowNew")->isVisible());
  EXPECT_TRUE(in(totalCell(3), "Img_ArrowNew")->isVisible());
  Widget* last = totalCell(4);
  EXPECT_TRUE(in(last, "Img_OtherAnim")->isVisible()) << "the last from its own layout";
  EXPECT_FALSE(in(last, "Img_Other")->isVisible());
  EXPECT_TRUE(in(last, "Btn_New")->isVisible());
  EXPECT_EQ(in(last, "Btn_New")->getTag(), 2028);
  EXPECT_EQ(text(in(last, "Lbl_ThisDays")), "28天奖励");
  EXPECT_EQ(text(in(last, "Lbl_NumNow")), "礼包");
  EXPECT_FALSE(in(last, "Lbl_Num")->isVisible());
}

TEST_F(DailyRewardCalendarTest, PointingAtACellShowsItsRewardsInTheTipsBubble) {
  open();
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  moveOnto(dayButton(30));
  EXPECT_EQ(tips->getTitle(), "欢乐豆") << "one item: its own name and description";
  EXPECT_EQ(tips->getDetail(), "玩牌用的豆子");
  moveOnto(dayButton(10));
  EXPECT_EQ(tips->getTitle(), "每日奖励");
  EXPECT_EQ(tips->getDetail(), "欢乐豆1个 + 记牌卡2个");
  EXPECT_TRUE(in(dayCell(10), "Img_CanFix")->isVisible()) << "a missed day can be made up";
  moveAway();
  EXPECT_FALSE(in(dayCell(10), "Img_CanFix")->isVisible());
  moveOnto(in(totalCell(4), "Btn_New"));
  EXPECT_EQ(tips->getTitle(), "累计奖励");
  EXPECT_EQ(tips->getDetail(), "欢乐豆80个 + 记牌卡3个");
  moveAway();
  EXPECT_EQ(requests(), Log{}) << "pointing asks nothing";
}

// The pointer rests on a cell when the lobby force-closes the window: the cell's tips go with it
// instead of staying over the lobby, following the pointer.
TEST_F(DailyRewardCalendarTest, AForceCloseUnderThePointerTakesTheCellsTipsAlong) {
  open();
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  moveOnto(dayButton(30));
  ASSERT_NE(tips->getShownScene(), nullptr);
  EXPECT_EQ(tips->getTitle(), "欢乐豆");
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, nullptr);
  step();
  EXPECT_FALSE(windowShowing());
  EXPECT_EQ(tips->getShownScene(), nullptr);
  cocos2d::ui::Widget* box = tips->getPlainBox();
  EXPECT_TRUE(box == nullptr || box->getParent() == nullptr) << "no box left over the lobby";
}

TEST_F(DailyRewardCalendarTest, SigningTodayAsksOnceAndTheAnswerShowsTheRewards) {
  open();
  clickOn(dayButton(30));
  EXPECT_EQ(requests(), Log{"lm_GameLogic 9,100281"});
  EXPECT_TRUE(calendar()->isBusy());
  EXPECT_FALSE(in(root(), "Btn_GetAllReward")->isVisible());
  EXPECT_TRUE(in(root(), "Btn_ToGame")->isVisible());
  EXPECT_TRUE(LoadingSprite::getInstance()->isShowing());
  clickOn(in(dayCell(31), "Panel_Back"));
  clickOn(in(totalCell(4), "Btn_New"));
  EXPECT_EQ(requests(), Log{"lm_GameLogic 9,100281"}) << "nothing more while the answer is awaited";

  // The unit's answer: today signed, the 28-day reward reached, 5 per cent more.
  CDailyRewardData* data = CDailyRewardData::getInstance();
  data->getDayCell(30)->nStatus = CDailyRewardCell::kSigned;
  data->findDayReward(28)->bReached = true;
  data->setCurDay(28);
  LMFramework::LMEventParamBase answer;
  answer.nParam1 = 30;
  answer.nParam2 = 28;
  answer.nParam3 = 5;
  offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_DAILY_GET, &answer);
  step();
  EXPECT_FALSE(calendar()->isBusy());
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  EXPECT_EQ(text(in(root(), "Label_Already")), "28");
  EXPECT_EQ(text(in(root(), "Label_Left")), "5") << "every reward claimed: 31 days less 28, plus 2";
  EXPECT_TRUE(in(in(dayCell(30), "Panel_Fore"), "Img_Already")->isVisible());
  EXPECT_FALSE(dayButton(30)->isTouchEnabled());

  auto* rewards = panel<NDisplay::CRecipientGetReward>();
  ASSERT_NE(rewards, nullptr);
  ASSERT_NE(rewards->getDialogPanel(), nullptr);
  EXPECT_TRUE(shown(rewards->getDialogPanel()));
  Widget* three = rewards->getDialogPanel()->getOffspringByName("Panel_Reward_3");
  ASSERT_NE(three, nullptr);
  EXPECT_TRUE(three->isVisible()) << "the day's bean and the 28-day pack of two";
  EXPECT_EQ(text(in(in(three, "Panel_Item_1"), "Lbl_Name")), "欢乐豆x30");
  EXPECT_EQ(text(in(in(three, "Panel_Item_3"), "Lbl_Name")), "记牌卡x3");
}

TEST_F(DailyRewardCalendarTest, ARefusedSignInLeavesTodayToSignAgain) {
  open();
  clickOn(in(root(), "Btn_GetAllReward"));
  EXPECT_EQ(requests(), Log{"lm_GameLogic 9,100281"});
  ASSERT_TRUE(in(root(), "Btn_ToGame")->isVisible());

  // The unit's refusal: its texts, and no day changed.
  LMFramework::LMEventParamBase refusal;
  refusal.strParam1 = "签到失败(7)";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_SHOW_ERROR, &refusal);
  step();
  EXPECT_FALSE(calendar()->isBusy());
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  EXPECT_TRUE(in(root(), "Btn_GetAllReward")->isVisible()) << "today is not signed";
  EXPECT_FALSE(in(root(), "Btn_ToGame")->isVisible());
  EXPECT_TRUE(dayButton(30)->isTouchEnabled());
  clickOn(dayButton(30));
  EXPECT_EQ(requests(), (Log{"lm_GameLogic 9,100281", "lm_GameLogic 9,100281"})) << "a second try is asked";
}

TEST_F(DailyRewardCalendarTest, ANewMonthWhileTheWindowIsOpenShowsItsOwnWeeks) {
  open();
  ASSERT_EQ(calendar()->getDaysGrid()->getItems()->count(), 35u);
  ASSERT_EQ(calendar()->getTotalsGrid()->getItems()->count(), 5u);

  // Past midnight of the 31st the unit builds February (from a Sunday, 28 days) of a table with
  // two cumulative rewards, and says so.
  constexpr int64_t kFeb1 = kCalendarJan30 + 2 * 86400000LL;
  clock.setWallMs(kFeb1);
  const std::string path = m_folder + "/DailySignInReward.ini";
  std::ofstream(path) << "[MonthlySignInReward]\nd3=1:102:1:0\nd9=1:101:90:0\n[default]\nd1=1:101:7:0\n";
  LMIniConfigData table(path);
  NLogic::CBehaviorOuterDailyReward::buildCalendar(table, kFeb1 / 1000, *CDailyRewardData::getInstance());
  ASSERT_EQ(CDailyRewardData::getInstance()->getFirstWeekday(), 0);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED, nullptr);
  step();

  ASSERT_EQ(calendar()->getDaysGrid()->getItems()->count(), 28u) << "four weeks, none of January's left";
  EXPECT_EQ(text(in(dayCell(1), "Label_Day")), "1");
  EXPECT_FALSE(in(dayCell(1), "Img_LastMonth")->isVisible());
  EXPECT_EQ(text(in(in(dayCell(1), "Panel_Item"), "Lbl_NumToday")), "7") << "the 1st is today";
  EXPECT_EQ(text(in(dayCell(28), "Label_Day")), "28");
  ASSERT_EQ(calendar()->getTotalsGrid()->getItems()->count(), 3u);
  EXPECT_FLOAT_EQ(calendar()->getTotalsGrid()->getSize().width, 93.f * 2 + 60.f + kLastDaysOverhang);
  EXPECT_EQ(text(in(totalCell(0), "Label_Days")), "3天");
  EXPECT_TRUE(in(totalCell(2), "Img_OtherAnim")->isVisible()) << "the last from its own layout";
  EXPECT_EQ(text(in(totalCell(2), "Label_Days")), "9天");
}

TEST_F(DailyRewardCalendarTest, AMissedDayWithoutACardLeadsToTheShop) {
  open();
  locals.record({LM_EV_UTE_HIDE_DAILY_REWARD, LM_EV_UTE_SHOW_SHOP_PROP});
  clickOn(dayButton(3));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(calendar()->getMakeUpDay(), 0);
  EXPECT_EQ(text(dialogControl("Label_neir_tips")), "没有补签卡");
  EXPECT_EQ(text(dialogControl("Label_neir02_tips_Copy0")), "去商城买一张");
  clickOn(dialogControl("Btn_queding_tips"));
  EXPECT_EQ(locals.take(), (std::vector<std::string>{"100215", "100189"}));
  EXPECT_EQ(requests(), Log{}) << "no make-up without a card";
  EXPECT_FALSE(windowShowing());
}

TEST_F(DailyRewardCalendarTest, AMissedDayIsMadeUpWithACard) {
  ItemInfoManager::getInstance()->addItemCount(Calendar::kMakeUpCard, 2);
  open();
  clickOn(dayButton(3));
  EXPECT_EQ(calendar()->getMakeUpDay(), 3);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(text(dialogControl("Label_neir_tips")), "要用补签卡吗？你有2张%s%n");
  EXPECT_EQ(text(dialogControl("Label_neir02_tips_Copy0")), "补签卡在商城里");
  clickOn(dialogControl("Btn_queding_tips"));
  EXPECT_EQ(requests(), Log{"lm_GameLogic 9,100282 3,30020005"});
  EXPECT_EQ(calendar()->getMakeUpDay(), 0);
  EXPECT_TRUE(LoadingSprite::getInstance()->isShowing());
  step(200);
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing()) << "the indicator stops after three seconds";
  EXPECT_TRUE(windowShowing());
}

TEST_F(DailyRewardCalendarTest, ToTheGameAndCloseLeaveTheWindow) {
  // Today signed already: the to-game button stands in place of the sign-in.
  CDailyRewardData::getInstance()->getDayCell(30)->nStatus = CDailyRewardCell::kSigned;
  open();
  EXPECT_TRUE(in(root(), "Btn_ToGame")->isVisible());
  EXPECT_FALSE(in(root(), "Btn_GetAllReward")->isVisible());
  EXPECT_FALSE(in(totalCell(4), "Btn_New")->isVisible()) << "today cannot reach it any more";
  clickOn(in(dayCell(31), "Panel_Back"));
  EXPECT_EQ(requests(), Log{}) << "nothing to sign";

  moveOnto(in(root(), "Btn_ToGame"));
  EXPECT_FLOAT_EQ(in(root(), "Panel_maodian_ToGame")->getScale(), 1.05f);
  moveAway();
  EXPECT_FLOAT_EQ(in(root(), "Panel_maodian_ToGame")->getScale(), 1.0f);
  locals.record({LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME});
  clickOn(in(root(), "Btn_ToGame"));
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100544"});
  EXPECT_EQ(only({"statistic 27050"}), Log{"statistic 27050 27051"});
  EXPECT_FALSE(windowShowing());
  step();
  EXPECT_EQ(popup()->getCalendarView(), nullptr) << "the views go with the window";

  offer(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_DAILY_REWARD);
  settle();
  ASSERT_TRUE(windowShowing());
  ASSERT_NE(calendar(), nullptr);
  clickOn(in(root(), "Btn_Close"));
  EXPECT_FALSE(windowShowing());
}

TEST_F(DailyRewardCalendarTest, TheRewardOfASignInHoldsTheDayAndTheReachedTotalUpToFourLines) {
  struct Case {
    int day, needed;
    std::vector<int> ids;
  };
  // Day 10 is a pack of two, the 28-day reward another; day 0 is today (the 30th).
  const Case kCases[] = {
      {5, 0, {kBean}},
      {10, 28, {kBean, kCard, kBean, kCard}},
      {0, 7, {kBean, kCard}},
      {40, 14, {kBean}},
  };
  CDailyRewardGetReward reward(CDailyRewardData::getInstance());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.day);
    LMFramework::LMEventParamGetReward param;
    reward.buildReward(c.day, c.needed, 7, param);
    ASSERT_EQ(param.nItemCount, static_cast<int>(c.ids.size()));
    for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(param.nItemID[i], c.ids[i]) << i;
    EXPECT_EQ(param.nBonusPercent, 7);
  }
  LMFramework::LMEventParamGetReward param;
  reward.buildReward(30, 7, 0, param);
  EXPECT_EQ(param.strItemName[0], "欢乐豆");
  EXPECT_EQ(param.nItemNum[0], 30);
  EXPECT_EQ(param.strItemName[1], "记牌卡");
}

}  // namespace
}  // namespace lobbyscreen

namespace lobbyscreen {
namespace {

// The calendar drawn in a real window on the tests' own X server.
// LM_WINDOW_SHOTS=<folder> keeps the frames as daily_reward_calendar.png and
// daily_reward_cells.png.
class DailyRewardCalendarDrawnTest : public DailyRewardCalendarTest {
protected:
  DailyRewardCalendarDrawnTest() { m_bWindowed = true; }
};

TEST_F(DailyRewardCalendarDrawnTest, TheMonthIsDrawnWithTodayAndTheSignedDaysMarked) {
  open();
  step(30);
  windowtest::Frame frame(m_window.get(), "daily_reward_calendar.png");
  const int ground = frame.colourAt(root(), 0.99f, 0.02f);
  EXPECT_GE(ground, 0) << "inside the window";
  EXPECT_NE(frame.colourAt(in(root(), "Btn_GetAllReward"), 0.5f, 0.5f), ground);
  // Today's highlight, a signed day's cover and a plain day differ.
  const int today = frame.colourAt(in(in(dayCell(30), "Panel_Fore"), "Img_Today"), 0.1f, 0.5f);
  const int signedDay = frame.colourAt(in(in(dayCell(2), "Panel_Fore"), "Img_Already"), 0.1f, 0.5f);
  const int plain = frame.colourAt(in(in(dayCell(31), "Panel_Back"), "Img_Today"), 0.1f, 0.5f);
  EXPECT_NE(today, plain);
  EXPECT_NE(signedDay, plain);
  // Each counter stands after its caption, on one line with it.
  for (const char* name : {"Label_Already", "Label_Left"}) {
    SCOPED_TRACE(name);
    const cocos2d::CCRect number = drawnboxes::DrawnBox(in(root(), name));
    const cocos2d::CCRect caption = drawnboxes::DrawnBox(in(root(), (std::string(name) + "Caption").c_str()));
    EXPECT_FALSE(drawnboxes::Overlap(number, caption));
    EXPECT_GT(number.getMinX(), caption.getMaxX() - 0.5f);
    EXPECT_NEAR(number.getMidY(), caption.getMidY(), 2.f);
  }
}

// The month's five weeks fit the grid, and every part of a day's cell has a place of its own
// inside the cell: the day's number, the reward's icon and its count, the sign-in button or, on
// a signed day, the mark that covers it, today's tag; the number and the count stand out from
// the cell's ground, a signed day's veil included.
TEST_F(DailyRewardCalendarDrawnTest, EveryPartOfADayCellStaysInSight) {
  open();
  step(30);
  const windowtest::Frame frame(m_window.get(), "daily_reward_cells.png");
  struct Day {
    int day;
    bool signedDay, today;
  };
  const Day kDays[] = {{2, true, false}, {3, false, false}, {10, false, false}, {30, false, true}, {31, false, false}};
  for (const Day& d : kDays) {
    SCOPED_TRACE(d.day);
    Widget* cell = dayCell(d.day);
    Widget* fore = in(cell, "Panel_Fore");
    Widget* count = in(in(cell, "Panel_Item"), d.today ? "Lbl_NumToday" : "Lbl_Num");
    Widget* signedMark = in(fore, "Img_Already");
    ASSERT_EQ(shown(signedMark), d.signedDay);
    ASSERT_EQ(shown(in(fore, "Img_Today")), d.today);
    ASSERT_EQ(shown(in(in(cell, "Panel_Item"), "Img_Already")), d.signedDay) << "a signed day is veiled";
    struct Part {
      const char* name;
      Widget* widget;
    };
    std::vector<Part> parts = {{"number", in(cell, "Label_Day")},
                               {"icon", in(cell, "Img_ItemIcon")},
                               {"count", count},
                               {d.signedDay ? "signed mark" : "button", d.signedDay ? signedMark : dayButton(d.day)}};
    if (d.today) parts.push_back({"today's tag", in(fore, "Img_Today")});
    const cocos2d::CCRect box = drawnboxes::DrawnBox(in(cell, "Panel_Back"));
    const cocos2d::CCRect grid = drawnboxes::OwnBox(calendar()->getDaysGrid());
    EXPECT_TRUE(drawnboxes::Inside(box, grid))
        << "the cell " << drawnboxes::Describe(box) << " leaves the grid " << drawnboxes::Describe(grid);
    for (size_t i = 0; i < parts.size(); ++i) {
      ASSERT_TRUE(shown(parts[i].widget)) << parts[i].name;
      const cocos2d::CCRect a = drawnboxes::DrawnBox(parts[i].widget);
      EXPECT_TRUE(drawnboxes::Inside(a, box))
          << parts[i].name << " " << drawnboxes::Describe(a) << " leaves the cell " << drawnboxes::Describe(box);
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const cocos2d::CCRect b = drawnboxes::DrawnBox(parts[j].widget);
        EXPECT_FALSE(drawnboxes::Overlap(a, b)) << parts[i].name << " " << drawnboxes::Describe(a) << " and "
                                                << parts[j].name << " " << drawnboxes::Describe(b) << " overlap";
      }
    }
    if (d.signedDay) {
      EXPECT_TRUE(drawnboxes::Inside(drawnboxes::DrawnBox(dayButton(d.day)), drawnboxes::DrawnBox(signedMark)))
          << "the mark covers the button";
    }
    // The texts stand out from the cell's ground (by a point of its top row no part uses).
    const int ground = frame.colourAt(in(cell, "Panel_Back"), 0.45f, 0.9f);
    for (Widget* text : {in(cell, "Label_Day"), count}) {
      auto* label = dynamic_cast<cocos2d::ui::Label*>(text);
      ASSERT_TRUE(label && label->getVirtualRenderer());
      cocos2d::CCNode* glyphs = label->getVirtualRenderer();
      const int inked = frame.countNear(glyphs, 0, 255) - frame.countNear(glyphs, ground, 40);
      EXPECT_GT(inked, 4) << text->getName() << " is drawn";
    }
  }
}

// Each cumulative reward's text of the days it needs, in the window's own words (longer than a
// box is wide), stands clear of every reward box: of the box's picture, of what the box holds,
// of a claimed box's cover and of the button of the reward today's sign-in reaches; it starts
// over its own box, stays inside the window, is cut by no clipping container (the last one runs
// on past the row's end) and is drawn in sight. That button lies over its
// box only, and its own text stays inside it, clear of what the box holds, in sight.
TEST_F(DailyRewardCalendarDrawnTest, TheDaysOfEachCumulativeRewardStandClearOfTheBoxes) {
  outer()->m_mapStringInfo[Calendar::kTextTotalDays] = "再签到%d天可以领取";
  open();
  step(30);
  const windowtest::Frame frame(m_window.get(), "daily_reward_totals.png");
  struct Total {
    int position, days;
    bool claimed, last;
  };
  const Total kTotals[] = {{0, 7, true, false}, {2, 14, true, false}, {4, 28, false, true}};
  struct Part {
    std::string name;
    cocos2d::CCRect box;
  };
  std::vector<Part> boxes;
  for (const Total& t : kTotals) {
    Widget* cell = totalCell(t.position);
    Widget* picture = in(cell, t.last ? "Img_OtherAnim" : "Img_Other");
    ASSERT_TRUE(shown(picture)) << t.days;
    ASSERT_EQ(shown(in(in(cell, "Panel_Fore"), "Img_Already")), t.claimed) << t.days;
    boxes.push_back({std::to_string(t.days) + " box", drawnboxes::DrawnBox(picture)});
    std::vector<Widget*> held = {in(in(cell, "Panel_Item"), t.last ? "Img_ItemAnim" : "Img_Item"),
                                 in(in(cell, "Panel_Item"), t.last ? "Lbl_NumNow" : "Lbl_Num"),
                                 in(in(cell, "Panel_Item"), "Img_Already"), in(in(cell, "Panel_Fore"), "Img_Already")};
    for (Widget* part : held)
      if (shown(part)) boxes.push_back({std::to_string(t.days) + " " + part->getName(), drawnboxes::DrawnBox(part)});
    Widget* button = in(cell, "Btn_New");
    ASSERT_EQ(shown(button), t.last) << t.days << ": only the reward today's sign-in reaches has its button";
    if (!t.last) continue;
    const cocos2d::CCRect pressed = drawnboxes::DrawnBox(button);
    boxes.push_back({std::to_string(t.days) + " button", pressed});
    const cocos2d::CCRect box = drawnboxes::DrawnBox(picture);
    EXPECT_TRUE(drawnboxes::Inside(pressed, box))
        << "the button " << drawnboxes::Describe(pressed) << " leaves the box " << drawnboxes::Describe(box);
    Widget* caption = in(button, "Lbl_ThisDays");
    ASSERT_TRUE(shown(caption));
    EXPECT_EQ(text(caption), std::to_string(t.days) + "天奖励");
    const cocos2d::CCRect words = drawnboxes::DrawnBox(caption);
    EXPECT_TRUE(drawnboxes::Inside(words, pressed))
        << "the button's text " << drawnboxes::Describe(words) << " leaves it " << drawnboxes::Describe(pressed);
    for (Widget* part : held) {
      if (!shown(part)) continue;
      const cocos2d::CCRect over = drawnboxes::DrawnBox(part);
      EXPECT_FALSE(drawnboxes::Overlap(words, over))
          << "the button's text " << drawnboxes::Describe(words) << " lies under the " << part->getName() << " "
          << drawnboxes::Describe(over);
    }
    cocos2d::CCNode* glyphs = dynamic_cast<cocos2d::ui::Label*>(caption)->getVirtualRenderer();
    ASSERT_NE(glyphs, nullptr);
    const int face = frame.colourAt(button, 0.03f, 0.9f);
    EXPECT_GT(frame.countNear(glyphs, 0, 255) - frame.countNear(glyphs, face, 40), 20) << "the button's text is drawn";
  }
  const cocos2d::CCRect window = drawnboxes::OwnBox(root());
  const int ground = frame.colourAt(totalCell(1), 0.5f, 0.05f);
  std::vector<cocos2d::CCRect> labels;
  for (const Total& t : kTotals) {
    SCOPED_TRACE(t.days);
    Widget* label = in(totalCell(t.position), "Label_Days");
    ASSERT_TRUE(shown(label));
    EXPECT_EQ(text(label), "再签到" + std::to_string(t.days) + "天可以领取");
    const cocos2d::CCRect drawn = drawnboxes::DrawnBox(label);
    EXPECT_TRUE(drawnboxes::Inside(drawn, window))
        << "the text " << drawnboxes::Describe(drawn) << " leaves the window " << drawnboxes::Describe(window);
    for (const Part& box : boxes)
      EXPECT_FALSE(drawnboxes::Overlap(drawn, box.box))
          << "the text " << drawnboxes::Describe(drawn) << " and the " << box.name << " "
          << drawnboxes::Describe(box.box) << " overlap";
    const cocos2d::CCRect cell = drawnboxes::OwnBox(totalCell(t.position));
    EXPECT_GE(drawn.getMinX(), cell.getMinX() - 0.5f) << "the text starts over its own box, never before it";
    for (const cocos2d::CCRect& other : labels) EXPECT_FALSE(drawnboxes::Overlap(drawn, other)) << "two texts overlap";
    labels.push_back(drawn);
    // Whole: no clipping container it lies in (the row's grid, the window's panels) cuts it.
    for (cocos2d::CCNode* up = label->getParent(); up; up = up->getParent()) {
      auto* holder = dynamic_cast<cocos2d::ui::Layout*>(up);
      if (!holder || !holder->isClippingEnabled()) continue;
      const cocos2d::CCRect clip = drawnboxes::OwnBox(holder);
      EXPECT_TRUE(drawnboxes::Inside(drawn, clip)) << "the text " << drawnboxes::Describe(drawn) << " is cut by "
                                                   << holder->getName() << " " << drawnboxes::Describe(clip);
    }
    cocos2d::CCNode* glyphs = dynamic_cast<cocos2d::ui::Label*>(label)->getVirtualRenderer();
    ASSERT_NE(glyphs, nullptr);
    EXPECT_GT(frame.countNear(glyphs, 0, 255) - frame.countNear(glyphs, ground, 40), 20) << "the text is drawn";
  }
}

}  // namespace
}  // namespace lobbyscreen

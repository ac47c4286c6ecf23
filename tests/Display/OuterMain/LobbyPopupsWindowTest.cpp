// The lobby's own popups and its advertisement board drawn in a real window, the lobby fitted to
// the window: the newbie gift's calendar over the lobby, the daily sign-in window, and the board
// beside the quick-start corner. LM_WINDOW_SHOTS=<folder> keeps the frames as
// lobby_newbie_gift.png, lobby_daily_reward.png and lobby_adverts.png.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ConfigTables/Config/LMIniConfigData.h"
#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/RetentionData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/DailyReward/DailyRewardCalendar.h"
#include "Display/OuterMain/RecipientAdvertisement.h"
#include "Display/OuterMain/RecipientOuterDailyReward.h"
#include "Display/OuterMain/RecipientOuterNewbieGift.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/PopupPanelManager.h"
#include "engine/ui/Label.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "support/LobbyScreen.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"
#include "support/WindowFrame.h"
#include "support/ViewInput.h"

namespace lobbyscreen {
namespace {

// Fixture for both popup tests. Each test fixes the clock, fills the gift, sign-in and
// advertisement singletons, opens the lobby fitted to the window and then sends it events. Those
// singletons outlive the fixture, so whatever a test puts in them has to be emptied again in
// TearDown.
class LobbyPopupsWindowTest : public LobbyScreenFixture {
protected:
  // Set in the constructor because gtest runs it before SetUp, so the flag already holds when
  // set-up begins.
  LobbyPopupsWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    DetailTipsSprite::purgeInstance();
    LobbyScreenFixture::TearDown();
    // The data is emptied only once the base has taken the lobby down. A new test that fills
    // further fields of these singletons must reset them here too, or the next test in the process
    // starts with them.
    NewbieGiftBagData::getInstance()->clear();
    NewbieGiftBagData::getInstance()->clearItems();
    NewbieGiftBagData::getInstance()->nActiveTime = 0;
    LMDataManager::GetInstancePtr()->getAdvertList()->clear();
    CDailyRewardData* days = CDailyRewardData::getInstance();
    days->clearCalendar();
    days->setCurDay(0);
    days->m_cToday = 0;
    std::error_code error;
    // The error_code overload does not throw, and a folder that does not exist is no error. That
    // happens when a test stops at an assertion before buildSignInMonth has created it.
    std::filesystem::remove_all(m_folder, error);
  }
  // The daily reward unit's month for the clock's day (the 30th): days 1 to 29 signed but the
  // 3rd, from a table with cumulative rewards at 7, 14 and 28 days.
  void buildSignInMonth() {
    // The clock must be set before this runs, since the month is built from its time, passed in
    // seconds.
    std::filesystem::create_directories(m_folder);
    const std::string path = m_folder + "/DailySignInReward.ini";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the table is read from it.
    std::ofstream(path) << "[MonthlySignInReward]\nd7=1:102:1:0\nd14=1:101:50:0\nd28=1:101:80:0\n[default]\n";
    LMIniConfigData table(path);
    CDailyRewardData* data = CDailyRewardData::getInstance();
    NLogic::CBehaviorOuterDailyReward::buildCalendar(table, clock.WallMs() / 1000, *data);
    // The status goes on after the calendar is built, as it marks days of that month. The array
    // counts from 0, so day 3 is entry 2. With 29 days past and one missed, 28 are signed, which
    // just reaches the table's d28 row.
    MRDailySignInPara::CRspQuerySignInDataPara state;
    state.iDaySignInCount = 29;
    for (int day = 1; day <= 29; ++day) state.astDaySignInInfo[day - 1].iStatus = day == 3 ? 0 : 1;
    state.iMonthSignInDays = 28;
    NLogic::CBehaviorOuterDailyReward::applySignInStatus(state, *data);
  }
  // Hands the event to the main scene's handler alone, looked up by name, rather than broadcasting
  // it, then steps so the lobby can act on it before the caller looks.
  void offer(int nType, int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(nType, nEventID, pParam, events->GetHandlerByName(LMOuterMainScene::kSceneName),
                               LMFramework::LMEventHandle::None());
    step();
  }
  // Tests two opposite corners of the widget's world box. For an upright rectangular holder that
  // is enough to place the whole box inside.
  static bool inside(cocos2d::ui::Widget* widget, cocos2d::ui::Widget* holder) {
    const cocos2d::CCRect box = viewinput::WorldBox(widget);
    return holder->hitTest(box.origin) && holder->hitTest(cocos2d::CCPoint(box.getMaxX(), box.getMaxY()));
  }
  static bool overlaps(cocos2d::ui::Widget* a, cocos2d::ui::Widget* b) {
    return viewinput::WorldBox(a).intersectsRect(viewinput::WorldBox(b));
  }

  // POSIX zone strings count west as positive, so CST-8 is eight hours ahead of UTC. The tests'
  // instant, 02:00 UTC, is therefore 10:00 here on any machine.
  lmtest::ScopedTimeZone zone{"CST-8"};
  lmtest::ScopedClock clock;
  // The process id keeps test programs running at the same time out of each other's folder.
  std::string m_folder =
      (std::filesystem::temp_directory_path() / ("lobby_popups_" + std::to_string(::getpid()))).string();
};

TEST_F(LobbyPopupsWindowTest, TheNewbieGiftTheDailyRewardAndTheAdvertisementsAreDrawn) {
  clock.setWallMs(1769738400000LL);  // 2026-01-30 10:00 in the bench's zone
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  gift->nActiveTime = 7;
  gift->tGiftState.nLoginDay = 3;
  const char* const names[] = {"1000豆", "记牌器", "2000豆", "超级加倍卡", "5000豆", "头像框", "10000豆"};
  for (int i = 0; i < 7; ++i) {
    auto day = std::make_unique<NewbieGiftDayItem>();
    day->nDay = i + 1;
    day->strViewDesc = names[i];
    day->strIconURL = "gift" + std::to_string(i + 1);
    // Days 1 and 2 are taken while the login day is 3, which leaves the third day's gift
    // unclaimed.
    day->bGot = i < 2 ? 1 : 0;
    gift->vecDayItem.push_back(std::move(day));
  }
  LMAdvertList* adverts = LMDataManager::GetInstancePtr()->getAdvertList();
  for (int i = 1; i <= 3; ++i) adverts->push_back({"ad" + std::to_string(i) + ".png", "cmd" + std::to_string(i)});
  openFitted();
  NLogic::CBehaviorLocalRecord* records = nullptr;
  ASSERT_TRUE(getBehavior(&records));
  records->setRecordValue(CRecipientOuterNewbieGift::kStateSection, CRecipientOuterNewbieGift::kStateKey, 2);
  {
    windowtest::Frame frame(m_window.get(), "lobby_adverts.png");
    cocos2d::ui::Widget* board = control(NDisplay::CRecipientAdvertisement::kContainer);
    ASSERT_NE(board, nullptr);
    // A point outside the window gives a negative colour, so this checks where the board lies and
    // not what is painted there.
    EXPECT_GE(frame.colourAt(board, 0.5f, 0.5f), 0) << "inside the window";
    for (const char* other : {"Btn_QuickStart_main", "Btn_Fuli_Center_main", "Btn_Mode01", "Panel_top_main"})
      EXPECT_FALSE(overlaps(board, control(other))) << other;
    EXPECT_TRUE(control("Img_xuanzhong_2")->isVisible());
    EXPECT_TRUE(inside(control("ImageView_179438"), board)) << "the dots lie on the pictures";
  }
  LMFramework::LMEventParamBase refreshed;  // result 0
  offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_NEWBIE_GIFT_REFRESH, &refreshed);
  // At 60 frames a second this gives the popup a third of a second to open before the frame is
  // taken.
  step(20);
  {
    windowtest::Frame frame(m_window.get(), "lobby_newbie_gift.png");
    cocos2d::ui::Widget* calendar = control(CRecipientOuterNewbieGift::kCalendarPanel);
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    cocos2d::ui::Widget* claim = control(CRecipientOuterNewbieGift::kCalendarPanel, "Btn_GetAllReward");
    EXPECT_GE(frame.colourAt(claim, 0.5f, 0.5f), 0) << "the claim button inside the window";
    EXPECT_TRUE(inside(control("Panel_CalendarBody", "Panel_6"), calendar)) << "seven days fit the calendar";
  }
  // The gift has to go first. While it shows, the sign-in window would only wait in the queue, as
  // the next test checks.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, nullptr);
  step(2);
  buildSignInMonth();
  offer(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_DAILY_REWARD);
  step(20);
  {
    windowtest::Frame frame(m_window.get(), "lobby_daily_reward.png");
    cocos2d::ui::Widget* window = control(CRecipientOuterDailyReward::kCalendarPanel);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_GE(frame.colourAt(window, 0.5f, 0.5f), 0);
    // The month's cells: four of the month before (it starts on a Thursday), then the days, each
    // with its number, inside the window and drawn.
    auto* popup = panel<CRecipientOuterDailyReward>();
    ASSERT_NE(popup, nullptr);
    auto* calendar = dynamic_cast<CDailyRewardCalendar*>(popup->getCalendarView());
    ASSERT_NE(calendar, nullptr);
    // Four leading cells and January's 31 days make 35, exactly five weeks, so no cells follow the
    // 31st.
    ASSERT_EQ(calendar->getDaysGrid()->getItems()->count(), 35u);
    // One day of each kind: the first, the missed 3rd, the last signed, today and one still to
    // come.
    for (int day : {1, 3, 29, 30, 31}) {
      SCOPED_TRACE(day);
      cocos2d::ui::Widget* cell =
          calendar->getDaysGrid()->getItem(day + CDailyRewardData::getInstance()->getFirstWeekday() - 1);
      // Searched within the cell, because the same label name recurs in the other days' cells.
      auto* number = dynamic_cast<cocos2d::ui::Label*>(NDisplay::FindNamedWidget(cell, "Label_Day"));
      ASSERT_NE(number, nullptr);
      EXPECT_EQ(number->getStringValue(), std::to_string(day));
      EXPECT_TRUE(number->isVisible());
      EXPECT_TRUE(inside(cell, window));
      EXPECT_GE(frame.colourAt(cell, 0.5f, 0.5f), 0);
    }
  }
}

// A window asked for while another popup shows waits in the queue and reaches the screen once
// the first is closed by its button.
TEST_F(LobbyPopupsWindowTest, ASignInWindowAskedForOverTheNewbieGiftShowsAfterIt) {
  // The 30th again, because buildSignInMonth signs days up to the 29th.
  clock.setWallMs(1769738400000LL);
  NewbieGiftBagData* gift = NewbieGiftBagData::getInstance();
  gift->nActiveTime = 7;
  gift->tGiftState.nLoginDay = 3;
  for (int i = 0; i < 7; ++i) {
    auto day = std::make_unique<NewbieGiftDayItem>();
    day->nDay = i + 1;
    day->strViewDesc = "day " + std::to_string(i + 1);
    day->bGot = i < 2 ? 1 : 0;
    gift->vecDayItem.push_back(std::move(day));
  }
  openFitted();
  NLogic::CBehaviorLocalRecord* records = nullptr;
  ASSERT_TRUE(getBehavior(&records));
  records->setRecordValue(CRecipientOuterNewbieGift::kStateSection, CRecipientOuterNewbieGift::kStateKey, 2);
  LMFramework::LMEventParamBase refreshed;
  offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_NEWBIE_GIFT_REFRESH, &refreshed);
  step(20);
  LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
  ASSERT_NE(popups, nullptr);
  auto* giftPopup = panel<CRecipientOuterNewbieGift>();
  ASSERT_NE(giftPopup, nullptr);
  // The rest depends on this: with no popup on screen the sign-in window would have nothing to
  // wait for.
  ASSERT_EQ(popups->getShowingPanel(), giftPopup);

  buildSignInMonth();
  offer(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_DAILY_REWARD);
  step(20);
  auto* signIn = panel<CRecipientOuterDailyReward>();
  ASSERT_NE(signIn, nullptr);
  EXPECT_EQ(popups->getShowingPanel(), giftPopup) << "the gift keeps the screen";
  cocos2d::ui::Widget* window = control(CRecipientOuterDailyReward::kCalendarPanel);
  // Waiting may mean that the layout is not there yet or that it is there but hidden, and either
  // passes.
  EXPECT_TRUE(window == nullptr || !window->isVisible()) << "the sign-in window waits";

  cocos2d::ui::Widget* close = control("Panel_OnTitle", "Btn_Close");
  ASSERT_NE(close, nullptr);
  // A click on the popup's own button, not the force-close event, so the queue is seen to move on
  // when a player closes the gift.
  viewinput::ClickOn(close);
  step(20);
  EXPECT_EQ(popups->getShowingPanel(), signIn);
  // Looked up afresh, since the earlier lookup may have given null while the window waited.
  window = control(CRecipientOuterDailyReward::kCalendarPanel);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  cocos2d::ui::Widget* calendar = control(CRecipientOuterNewbieGift::kCalendarPanel);
  EXPECT_TRUE(calendar == nullptr || !calendar->isVisible()) << "the gift is gone";
}

}  // namespace
}  // namespace lobbyscreen

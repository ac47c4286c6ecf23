// The daily sign-in window in the lobby as a player meets it: the state asked for one second
// after the first entry, the daily-reward unit's answers arriving as logic events at the lobby,
// the once-a-day popup kept in the player's real settings file, the window through the popup
// queue into body 3 of the shipped lobby, and the calendar and reward views recorded (the
// daily-reward area registers the real ones). The server day is set by a fixed clock in a fixed
// time zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Display/CommonRecipient/RecipientGetReward.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/RecipientOuterDailyReward.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"
#include "GameLogic/Logic/LocalDataFile.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "support/LobbyScreen.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace lobbyscreen {
namespace {

using Daily = CRecipientOuterDailyReward;

// 2026-01-30 10:00 in the bench's zone (eight hours east of UTC).
constexpr int64_t kDailyJan30Morning = 1769738400000LL;

// The views as the window drives them: every call lands in the log.
class RecordingDailyCalendar : public cocos2d::CCObject, public IDailyRewardCalendar, public IDailyRewardMember {
public:
  ~RecordingDailyCalendar() override { Note("calendar released"); }
  void init(cocos2d::ui::Widget* pRoot, NDisplay::IProvider* pProvider, IRecipientOuterDailyReward* pOwner) override {
    Note(std::string("calendar init ") + (pRoot ? pRoot->getName() : "null") + (pProvider ? " provider" : "") +
         (pOwner ? " owner" : ""));
    owner = pOwner;
  }
  void hide() override { Note("calendar hide"); }
  void show() override { Note("calendar show"); }
  void refresh() override { Note("calendar refresh"); }
  static inline IRecipientOuterDailyReward* owner = nullptr;
};

class RecordingDailyReward : public cocos2d::CCObject, public IDailyRewardGetReward, public IDailyRewardMember {
public:
  ~RecordingDailyReward() override { Note("reward released"); }
  void init(cocos2d::ui::Widget* pRoot, NDisplay::IProvider*, IRecipientOuterDailyReward*) override {
    Note(std::string("reward init ") + (pRoot ? pRoot->getName() : "null"));
  }
  void showReward(int nDay, int nDaysNeeded, int nValue) override {
    Note("reward show " + std::to_string(nDay) + " " + std::to_string(nDaysNeeded) + " " + std::to_string(nValue));
  }
};

cocos2d::CCObject* MakeRecordingCalendar(CDailyRewardData* pData) {
  Note(std::string("calendar made") + (pData == CDailyRewardData::getInstance() ? " with the data" : ""));
  return new RecordingDailyCalendar();
}
cocos2d::CCObject* MakeRecordingReward(CDailyRewardData*) { return new RecordingDailyReward(); }

// A panel after every other one in the lobby's list: notes the operating-icon requests and a
// reward drop that no panel before it took (the lobby's reward popup takes it).
class DailyIconProbe : public NDisplay::CRecipient {
public:
  const char* getName() const override { return "class DailyIconProbe"; }
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON && param)
      Note("icon " + std::to_string(param->nParam1) + " " + param->strParam1);
    if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT)
      Note("reward effect passed on");
    return true;
  }
};

// Ahead of every panel of the lobby: notes the operating-icon requests, which the operating
// panel takes.
class DailyFrontIconProbe : public NDisplay::CRecipient {
public:
  const char* getName() const override { return "class DailyFrontIconProbe"; }
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON && param)
      Note("icon " + std::to_string(param->nParam1) + " " + param->strParam1);
    return true;
  }
};

// Adds the probe to the lobby's list (which owns it) and moves it to the front.
inline void PutDailyIconProbeFirst(NDisplay::CProvider* pLobby, NDisplay::CRecipient* pProbe) {
  pLobby->addRecipient(pProbe);
  auto& list = const_cast<std::vector<NDisplay::IRecipient*>&>(pLobby->getRecipients());
  std::rotate(list.begin(), list.end() - 1, list.end());
}

class DailyRewardPopupTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    clock.setWallMs(kDailyJan30Morning);
    LobbyScreenFixture::SetUp();
    // The makers the area installed come back after the test, for the tests that follow.
    m_installedCalendar = DailyRewardViewMakers::makeCalendar;
    m_installedGetReward = DailyRewardViewMakers::makeGetReward;
    DailyRewardViewMakers::makeCalendar = &MakeRecordingCalendar;
    DailyRewardViewMakers::makeGetReward = &MakeRecordingReward;
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new NLogic::CBehaviorOuterDailyReward(), NLogic::CBehaviorOuterDailyReward::kUnitName);
    selfPlayer()->m_uUin = 424242;
  }
  void TearDown() override {
    DetailTipsSprite::purgeInstance();  // the reward popup's item tips
    LobbyScreenFixture::TearDown();
    DailyRewardViewMakers::makeCalendar = m_installedCalendar;
    DailyRewardViewMakers::makeGetReward = m_installedGetReward;
    RecordingDailyCalendar::owner = nullptr;
    selfPlayer()->m_shPunishType = 0;
    selfPlayer()->m_uUin = 0;
    CDailyRewardData::getInstance()->setPrompDesc("");
    CDailyRewardData::getInstance()->m_cToday = 0;
  }
  // The lobby with the probe after its own panels.
  void open() {
    openLobby();
    lobby()->addRecipient(new DailyIconProbe());  // the lobby's list owns it
    PutDailyIconProbeFirst(lobby(), new DailyFrontIconProbe());
  }
  Daily* popup() { return panel<Daily>(); }
  void offer(int nType, int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(nType, nEventID, pParam, events->GetHandlerByName(LMOuterMainScene::kSceneName),
                               LMFramework::LMEventHandle::None());
    step();
  }
  void refresh() { offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_DAILY_REFRESH); }
  bool showing() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    return popups && popups->getShowingPanel() == popup();
  }
  // "HaveOpened" as the player's settings file on disk holds it ("" when absent).
  static std::string openedOnDisk() {
    std::ifstream file(NLogic::LocalDataFilePath(424242));
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    const size_t at = all.find(std::string(Daily::kOpenedKey) + "=");
    if (at == std::string::npos) return "";
    const size_t from = at + std::string(Daily::kOpenedKey).size() + 1;
    return all.substr(from, all.find_first_of("\r\n", from) - from);
  }
  static void storeOpened(int key) {
    NLogic::CBehaviorOuterDailyReward* unit = nullptr;
    ASSERT_TRUE(getBehavior(&unit));
    LMConfigDataBase* file = unit->getLocalConfigData();
    ASSERT_NE(file, nullptr);
    file->setOption(true);
    file->setIntValue(Daily::kSection, Daily::kOpenedKey, key, true);
  }
  Log requests() { return only({"lm_GameLogic 9,100280"}); }
  Log views() { return only({"calendar", "reward"}); }

  lmtest::ScopedTimeZone zone{"CST-8"};
  lmtest::ScopedClock clock;
  cocos2d::CCObject* (*m_installedCalendar)(CDailyRewardData*) = nullptr;
  cocos2d::CCObject* (*m_installedGetReward)(CDailyRewardData*) = nullptr;
};

TEST_F(DailyRewardPopupTest, TheStateIsAskedForOnceOneSecondAfterTheFirstEntry) {
  enterLobby();
  step(50);
  EXPECT_EQ(requests(), Log{});
  step(15);
  EXPECT_EQ(requests(), Log{"lm_GameLogic 9,100280"});
  EXPECT_TRUE(popup()->isInfoRequested());
  step(120);
  runEmptyScene();
  enterLobby();
  step(120);
  EXPECT_EQ(requests().size(), 1u) << "once in the recipient's life";
}

TEST_F(DailyRewardPopupTest, LeavingBeforeTheSecondSendsNothingAndLeavesNoTimer) {
  enterLobby();
  step(30);
  runEmptyScene();
  step(120);
  EXPECT_EQ(requests(), Log{});
  EXPECT_FALSE(popup() && popup()->isInfoRequested());
  enterLobby();
  step(50);
  EXPECT_EQ(requests(), Log{});
  step(15);
  EXPECT_EQ(requests(), Log{"lm_GameLogic 9,100280"}) << "the next entry asks";
}

TEST_F(DailyRewardPopupTest, TheFirstRefreshOfAServerDayPopsTheWindowUpAndKeepsTheDay) {
  open();
  refresh();
  ASSERT_TRUE(showing());
  EXPECT_EQ(openedOnDisk(), "20260130");
  EXPECT_EQ(CDailyRewardData::getInstance()->m_cToday, 30);
  EXPECT_EQ(views(), (Log{"calendar made with the data", "calendar init Panel_Layout provider owner",
                          "reward init null", "calendar show"}));
  ASSERT_NE(popup()->getRoot(), nullptr);
  EXPECT_EQ(popup()->getRoot()->getParent(), control("Panel_body_3"));
  EXPECT_TRUE(popup()->getRoot()->isVisible());

  // Later answers the same day refresh the open calendar only.
  log.clear();
  refresh();
  EXPECT_EQ(views(), Log{"calendar refresh"});
  EXPECT_EQ(LMPopupPanelManager::peekInstance()->getQueue().size(), 0u);

  // Hidden by the lobby: the views hide and go on the next frame, with the layout.
  log.clear();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_HIDE_DAILY_REWARD, nullptr);
  EXPECT_FALSE(showing());
  EXPECT_EQ(views(), Log{"calendar hide"});
  step();
  EXPECT_EQ(views(), (Log{"calendar hide", "calendar released", "reward released"}));
  EXPECT_EQ(popup()->getRoot(), nullptr);
  // Only the activity centre's hidden root stays in the popups' body.
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(control("Panel_body_3")->getChildren(), child) {
    EXPECT_FALSE(static_cast<cocos2d::CCNode*>(child)->isVisible());
  }
  log.clear();
  refresh();
  EXPECT_FALSE(showing()) << "shown today already";
  EXPECT_EQ(views(), Log{});

  // The next server day pops it up again, with new views.
  clock.advance(24 * 3600 * 1000LL);
  refresh();
  EXPECT_TRUE(showing());
  EXPECT_EQ(openedOnDisk(), "20260131");
  EXPECT_EQ(only({"calendar init"}), Log{"calendar init Panel_Layout provider owner"});
}

TEST_F(DailyRewardPopupTest, ADayKeptAlreadyOrLaterCountsAsShown) {
  struct Case {
    int stored;
    bool pops;
  };
  const Case kCases[] = {{20260129, true}, {20260130, false}, {20260215, false}, {0, true}};
  open();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    storeOpened(c.stored);
    refresh();
    EXPECT_EQ(showing(), c.pops);
    EXPECT_EQ(openedOnDisk(), std::to_string(c.pops ? 20260130 : c.stored));
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, nullptr);
    step();
    EXPECT_FALSE(showing());
  }
}

TEST_F(DailyRewardPopupTest, OpeningItFromTheEntryKeepsTheDaySoItDoesNotPopUpAgain) {
  open();
  log.clear();
  offer(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_DAILY_REWARD);
  EXPECT_EQ(requests(), Log{"lm_GameLogic 9,100280"});
  ASSERT_TRUE(showing());
  EXPECT_EQ(openedOnDisk(), "20260130");
  RecordingDailyCalendar::owner->closePanel();  // the calendar's close button
  EXPECT_FALSE(showing());
  step();
  log.clear();
  refresh();
  EXPECT_FALSE(showing());
}

TEST_F(DailyRewardPopupTest, APunishedPlayerLosesTheEntryAndNeverGetsTheWindow) {
  selfPlayer()->m_shPunishType = 7;
  open();
  refresh();
  EXPECT_EQ(only({"icon"}), Log{"icon 0 llcustom@dailyreward_ui"});
  EXPECT_FALSE(showing());
  EXPECT_EQ(openedOnDisk(), "");
}

TEST_F(DailyRewardPopupTest, ClaimAnswersPromptAndConfigurationReachTheViews) {
  open();
  LMFramework::LMEventParamBase prompt;
  prompt.strParam1 = "Sign in and play a round";
  offer(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_DESC, &prompt);
  EXPECT_EQ(CDailyRewardData::getInstance()->getPrompDesc(), "Sign in and play a round");

  // Without a window there is nothing to refresh.
  LMFramework::LMEventParamBase claim;
  claim.nParam1 = 5;
  claim.nParam2 = 7;
  claim.nParam3 = 300;
  offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_DAILY_GET, &claim);
  EXPECT_EQ(views(), Log{});

  refresh();
  ASSERT_TRUE(showing());
  log.clear();
  offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_DAILY_GET, &claim);
  offer(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_DAILY_GET);  // no parameter: ignored
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_LOGIC_2_UI_DAILYREWARD_CONFIG_CHANGED, nullptr);
  EXPECT_EQ(views(), (Log{"calendar refresh", "reward show 5 7 300", "calendar refresh"}));

  // What the views ask of the window: the reward drops in the lobby's reward popup.
  int asker = 0;
  LMFramework::LMEventParamGetReward reward;
  reward.nSourceID = &asker;
  reward.nItemCount = 1;
  reward.nItemID[0] = 31000102;
  reward.nItemNum[0] = 2;
  reward.strItemName[0] = "Ticket";
  RecordingDailyCalendar::owner->showRewardEffect(&reward);
  step();
  auto* rewards = panel<NDisplay::CRecipientGetReward>();
  ASSERT_NE(rewards, nullptr);
  ASSERT_NE(rewards->getDialogPanel(), nullptr);
  EXPECT_TRUE(rewards->getDialogPanel()->isVisible());
  EXPECT_EQ(rewards->getSourceID(), &asker);
  auto* name = dynamic_cast<cocos2d::ui::Label*>(
      NDisplay::FindNamedWidget(rewards->getDialogPanel()->getOffspringByName("Panel_Reward_1"), "Lbl_Name"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getStringValue(), "Ticketx2");
  EXPECT_EQ(only({"reward effect"}), Log{}) << "the reward popup took it";
  locals.record({LOCAL_EVENT_RECIPIENT_NORIFY_QUICK_ENTERGAME});
  RecordingDailyCalendar::owner->notifyQuickEnterGame();
  EXPECT_EQ(locals.take(), std::vector<std::string>{"100544"});
}

}  // namespace
}  // namespace lobbyscreen

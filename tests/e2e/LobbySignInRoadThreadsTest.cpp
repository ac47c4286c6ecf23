// The lobby's daily sign-in window over the real stack: the client logged in against the loopback
// peers, the real lobby scene on the shipped layouts with the real daily-reward unit and its
// calendar table, in a fixed zone on a set server day. A second after the lobby's entry the
// lobby asks the directory for the player's sign-in state; the answer marks the calendar and
// the window pops up through the popup queue, its calendar view shown with that state, and the
// day is kept in the player's settings file so the window does not pop up again that day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DailyReward/DailyRewardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/OuterMain/RecipientOuterDailyReward.h"
#include "GameLogic/Logic/BehaviorOuterDailyReward.h"
#include "GameLogic/Logic/LocalDataFile.h"
#include "LobbyOverWorld.h"
#include "LobbyRoad.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/GUI/TipsDialog.h"
#include "gen/GameLogic/MRDailySignInPara/MRDailySignInPara.h"
#include "peers/PackedPara.h"
#include "support/ScopedTimeZone.h"
#include "Display/CommonRecipient/RecipientGetReward.h"
#include "Display/OuterMain/DailyReward/DailyRewardCalendar.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/CustomGridView.h"
#include "engine/ui/Label.h"

namespace {

using MRDailySignInPara::CRspQuerySignInDataPara;
using NLogic::CBehaviorOuterDailyReward;
using Daily = CRecipientOuterDailyReward;

CDailyRewardData* SignInCalendar() { return CDailyRewardData::getInstance(); }

// A reward on each of the month's first days and two cumulative rewards.
constexpr char kSignInTable[] =
    "[MonthlySignInReward]\nd2=1:502:1:0\nd5=1:505:1:0\n"
    "[default]\nd1=1:101:1:0\nd2=1:102:1:0\nd3=1:103:1:0\nd4=1:104:1:0\nd5=1:105:1:0\nd6=1:106:1:0\n"
    "d7=1:107:1:0\nd8=1:108:1:0\nd9=1:109:1:0\nd10=1:110:1:0\n";

// The calendar view the window hosts, as far as the window drives it: what it finds in the
// sign-in data when the window shows it.
class SeenCalendar : public cocos2d::CCObject, public IDailyRewardCalendar, public IDailyRewardMember {
public:
  void init(cocos2d::ui::Widget* pRoot, NDisplay::IProvider*, IRecipientOuterDailyReward*) override { root = pRoot; }
  void hide() override {}
  void refresh() override {}
  void show() override {
    CDailyRewardData* data = SignInCalendar();
    std::string seen = "day " + std::to_string(data->getCurDay()) + " of " + std::to_string(data->getToday()) + ":";
    for (int day = 1; day <= 4; ++day) {
      const CDailyRewardCell* cell = data->getDayCell(day);
      seen += " " + (cell ? std::to_string(cell->nStatus) : std::string("-"));
    }
    shows.push_back(seen);
  }
  static inline std::vector<std::string> shows;
  static inline cocos2d::ui::Widget* root = nullptr;
};

cocos2d::CCObject* MakeSeenCalendar(CDailyRewardData*) { return new SeenCalendar(); }

class LobbySignInRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    SignInCalendar()->clearCalendar();
    SignInCalendar()->setCurDay(0);
    SeenCalendar::shows.clear();
    SeenCalendar::root = nullptr;
    m_installedCalendar = DailyRewardViewMakers::makeCalendar;
    DailyRewardViewMakers::makeCalendar = &MakeSeenCalendar;
    dir.write("Config/DailySignInReward_OL.ini", kSignInTable);
    ASSERT_TRUE(LogIn());
    // 8 March 2026, noon, on the server.
    m_savedTime = {LMServersTime::getInstance()->m_nServersTime, LMServersTime::getInstance()->m_nLocalTime};
    LMServersTime::getInstance()->setServersTime(
        static_cast<int>(lmtest::EpochSecondsInZone(8 * 3600, 2026, 3, 8, 12, 0, 0)));
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    m_engine.runEmptyScene();
  }
  void TearDown() override {
    LobbyOverWorld::TearDown();
    DailyRewardViewMakers::makeCalendar = m_installedCalendar;
    SignInCalendar()->clearCalendar();
    SignInCalendar()->setCurDay(0);
    SignInCalendar()->m_cToday = 0;
    LMServersTime::getInstance()->m_nServersTime = m_savedTime.first;
    LMServersTime::getInstance()->m_nLocalTime = m_savedTime.second;
  }
  // The player's state of this month: signed in on two days, the 1st and the 3rd (the 2nd
  // missed), the first cumulative reward reached.
  static std::unique_ptr<CRspQuerySignInDataPara> SignInState() {
    auto state = std::make_unique<CRspQuerySignInDataPara>();
    state->iMonthSignInDays = 2;
    state->iDaySignInCount = 3;
    const int statuses[3] = {1, 0, 1};
    for (int k = 0; k < 3; ++k) state->astDaySignInInfo[k].iStatus = statuses[k];
    state->iMonthRewardCount = 2;
    state->astMonthRewardInfo[0].iStaus = 1;
    return state;
  }
  Daily* Window() {
    LMOuterMainScene* lobby = Lobby();
    if (!lobby) return nullptr;
    for (NDisplay::IRecipient* recipient : lobby->getRecipients())
      if (auto* daily = dynamic_cast<Daily*>(recipient)) return daily;
    return nullptr;
  }
  bool WindowShowing() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    Daily* window = Window();
    return window && popups && popups->getShowingPanel() == window && window->getRoot() &&
           window->getRoot()->isVisible();
  }
  // "HaveOpened" as the player's settings file on disk holds it ("" when absent).
  static std::string OpenedOnDisk() {
    const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
    std::ifstream file(NLogic::LocalDataFilePath(self ? self->GetPlayerUin() : 0));
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    const std::string key = std::string(Daily::kOpenedKey) + "=";
    const size_t at = all.find(key);
    if (at == std::string::npos) return "";
    return all.substr(at + key.size(), all.find_first_of("\r\n", at + key.size()) - at - key.size());
  }
  size_t Queries() { return Sent(CBehaviorOuterDailyReward::kQueryMsgId).size(); }

  lmtest::ScopedTimeZone zone{"CST-8"};
  std::pair<int32_t, int32_t> m_savedTime;
  cocos2d::CCObject* (*m_installedCalendar)(CDailyRewardData*) = nullptr;
};

TEST_F(LobbySignInRoadTest, TheSignInWindowPopsUpAfterTheEntryWithTheDirectorysState) {
  Answer(CBehaviorOuterDailyReward::kQueryMsgId, *SignInState());
  m_manager->replaceScene(LMOuterMainScene::kSceneName);
  Tick();
  ASSERT_NE(Window(), nullptr) << "the lobby's sign-in window";

  // The state is asked for a second after the entry, once: counted at the frame the client
  // hands the request to the game service (the peer's receipt follows on the network's time).
  auto asked = [this] {
    return std::count_if(facade->notes.begin(), facade->notes.end(), [](const lobbytest::NotingFacade::Note& note) {
      return note.msgId == CBehaviorOuterDailyReward::kQueryMsgId;
    });
  };
  int frames = 1;
  ASSERT_TRUE(TickUntil([&] {
    ++frames;
    return asked() > 0;
  }));
  EXPECT_GE(frames, 60) << "a second after the entry";
  EXPECT_LE(frames, 66);
  ASSERT_TRUE(TickUntil([&] { return Queries() > 0; }));
  const auto sent = Sent(CBehaviorOuterDailyReward::kQueryMsgId);
  EXPECT_EQ(sent[0].service, CBehaviorOuterDailyReward::kService);

  // The answer marks the calendar; the window pops up in the lobby with the calendar shown.
  ASSERT_TRUE(TickUntil([&] { return WindowShowing(); }))
      << "the window never showed; days signed " << int{SignInCalendar()->getCurDay()};
  EXPECT_EQ(Window()->getRoot()->getParent(), Lobby()->getBody(Daily::kBody));
  ASSERT_NE(SeenCalendar::root, nullptr);
  EXPECT_EQ(SeenCalendar::root->getName(), std::string(Daily::kCalendarPanel));
  EXPECT_EQ(SeenCalendar::shows, std::vector<std::string>{"day 2 of 8: 1 0 1 0"});
  ASSERT_EQ(SignInCalendar()->m_vecCumulative.size(), 2u);
  EXPECT_TRUE(SignInCalendar()->m_vecCumulative[0].bReached);
  EXPECT_FALSE(SignInCalendar()->m_vecCumulative[1].bReached);
  EXPECT_EQ(OpenedOnDisk(), "20260308") << "the day of the popup is kept";

  // Nothing more is asked, and the window stays up alone.
  Tick(120);
  EXPECT_EQ(Queries(), 1u);
  EXPECT_EQ(asked(), 1);
  EXPECT_TRUE(WindowShowing());
  EXPECT_EQ(SeenCalendar::shows.size(), 1u);
}

// The calendar the lobby's area installs, on the same road: the player signs today in; the
// directory peer receives the request byte for byte as the codec packs it, and its answer marks
// the calendar and fills the reward popup.
class LobbySignInClaimRoadTest : public LobbySignInRoadTest {
protected:
  void SetUp() override {
    LobbySignInRoadTest::SetUp();
    DailyRewardViewMakers::makeCalendar = m_installedCalendar;
  }
  CDailyRewardCalendar* Calendar() {
    Daily* window = Window();
    return window ? dynamic_cast<CDailyRewardCalendar*>(window->getCalendarView()) : nullptr;
  }
  cocos2d::ui::Widget* InCalendar(const char* name) {
    CDailyRewardCalendar* calendar = Calendar();
    return calendar ? calendar->getRoot()->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::Widget* DayButton(int day) {
    cocos2d::ui::Widget* cell = Calendar()->getDaysGrid()->getItem(day + SignInCalendar()->getFirstWeekday() - 1);
    return cell ? cell->getOffspringByName("Btn_GetReward") : nullptr;
  }
  // The request as this client must send it for that date.
  std::string Expected(int32_t date, bool card) {
    MRDailySignInPara::CReqSignInPara req;
    req.iAccountType = facade->getAccountType();
    req.iClientType = facade->getClientType();
    req.iGameID = LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID;
    req.set_szOpenID(lobbytest::kOpenId, std::strlen(lobbytest::kOpenId));
    req.iSignInDate = date;
    req.chUseSignInCard = card ? 1 : 0;
    req.nOpenKeyLen = 0;
    req.dwLoginPlatform = 2;
    return peers::PackedPara(req);
  }
  size_t Signs() { return Sent(CBehaviorOuterDailyReward::kSignMsgId).size(); }
};

TEST_F(LobbySignInClaimRoadTest, TodayIsSignedAtTheDirectoryAndTheRewardShows) {
  Answer(CBehaviorOuterDailyReward::kQueryMsgId, *SignInState());
  MRDailySignInPara::CRspSignInPara signedIn;
  signedIn.iResultID = 0;
  signedIn.dwSignInDate = 20260308;
  signedIn.dwTotalSignInDays = 3;
  Answer(CBehaviorOuterDailyReward::kSignMsgId, signedIn);
  m_manager->replaceScene(LMOuterMainScene::kSceneName);
  ASSERT_TRUE(TickUntil([&] { return WindowShowing() && Calendar() && Calendar()->getRoot()->isVisible(); }));
  ASSERT_TRUE(InCalendar("Btn_GetAllReward")->isVisible());
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(InCalendar("Label_Already"))->getStringValue(), "2");
  EXPECT_TRUE(DayButton(2)->isTouchEnabled()) << "the missed 2nd is open to a make-up";
  EXPECT_FALSE(DayButton(3)->isTouchEnabled()) << "the 3rd is signed";

  Click(InCalendar("Btn_GetAllReward"));
  ASSERT_TRUE(TickUntil([&] { return Signs() == 1; }));
  const auto sent = Sent(CBehaviorOuterDailyReward::kSignMsgId);
  EXPECT_EQ(sent[0].service, CBehaviorOuterDailyReward::kService);
  EXPECT_EQ(sent[0].para, Expected(20260308, false)) << "today, without a card";

  // The answer marks today, counts three days and fills the reward popup with the 8th's item.
  ASSERT_TRUE(TickUntil([&] { return !Calendar()->isBusy(); }));
  EXPECT_EQ(SignInCalendar()->getDayCell(8)->nStatus, CDailyRewardCell::kSigned);
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(InCalendar("Label_Already"))->getStringValue(), "3");
  EXPECT_TRUE(InCalendar("Btn_ToGame")->isVisible());
  auto* rewards = [&]() -> NDisplay::CRecipientGetReward* {
    for (NDisplay::IRecipient* recipient : Lobby()->getRecipients())
      if (auto* found = dynamic_cast<NDisplay::CRecipientGetReward*>(recipient)) return found;
    return nullptr;
  }();
  ASSERT_NE(rewards, nullptr);
  ASSERT_TRUE(TickUntil([&] { return rewards->getDialogPanel() && rewards->getDialogPanel()->isVisible(); }));
  Tick(60);
  EXPECT_EQ(Signs(), 1u) << "nothing more was asked";
}

// A missed day made up on the same road: the player holding a make-up card clicks the missed
// 2nd, confirms the dialog's question, and the directory receives the request for that date
// with the card; its answer marks the 2nd signed in the calendar.
class LobbyMakeUpRoadTest : public LobbySignInClaimRoadTest {
protected:
  void SetUp() override {
    LobbySignInClaimRoadTest::SetUp();
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    outer->m_mapStringInfo[CDailyRewardCalendar::kTextMakeUpAsk] = "Use one of your %d cards?";
    outer->m_mapStringInfo[CDailyRewardCalendar::kTextMakeUpAsk2] = "Cards are in the shop";
    if (!LMItemInfoConfig::getInstance()->find(CDailyRewardCalendar::kMakeUpCard)) {
      auto card = std::make_unique<ItemInfo>();
      card->m_nID = CDailyRewardCalendar::kMakeUpCard;
      card->m_sName = "make-up card";
      LMItemInfoConfig::getInstance()->addItemInfo(std::move(card));
    }
    ItemInfoManager::getInstance()->addItemCount(CDailyRewardCalendar::kMakeUpCard, 2);
  }
  void TearDown() override {
    ItemInfoManager::getInstance()->deltItemInfoByID(CDailyRewardCalendar::kMakeUpCard, ItemInfoManager::kAnySeq);
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    outer->m_mapStringInfo.erase(CDailyRewardCalendar::kTextMakeUpAsk);
    outer->m_mapStringInfo.erase(CDailyRewardCalendar::kTextMakeUpAsk2);
    LobbySignInClaimRoadTest::TearDown();
  }
  cocos2d::ui::Widget* InDialog(const char* name) {
    cocos2d::ui::LMTipsDialog* dialog = Calendar()->getMakeUpDialog();
    cocos2d::ui::Widget* root = dialog ? dialog->getRootWidget() : nullptr;
    return root ? root->getOffspringByName(name) : nullptr;
  }
  static std::string Text(cocos2d::ui::Widget* widget) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(widget);
    return label ? label->getStringValue() : "<no label>";
  }
  // The day's cell shows the signed mark over it.
  bool MarkedSigned(int day) {
    cocos2d::ui::Widget* cell = Calendar()->getDaysGrid()->getItem(day + SignInCalendar()->getFirstWeekday() - 1);
    cocos2d::ui::Widget* fore = cell ? cell->getOffspringByName("Panel_Fore") : nullptr;
    return lobbyroad::Shown(fore ? fore->getOffspringByName("Img_Already") : nullptr);
  }
};

TEST_F(LobbyMakeUpRoadTest, AMissedDayIsMadeUpWithACardAtTheDirectory) {
  Answer(CBehaviorOuterDailyReward::kQueryMsgId, *SignInState());
  MRDailySignInPara::CRspSignInPara madeUp;
  madeUp.iResultID = 0;
  madeUp.dwSignInDate = 20260302;
  madeUp.chUseSignInCard = 1;
  madeUp.dwTotalSignInDays = 3;
  Answer(CBehaviorOuterDailyReward::kSignMsgId, madeUp);
  m_manager->replaceScene(LMOuterMainScene::kSceneName);
  ASSERT_TRUE(TickUntil([&] { return WindowShowing() && Calendar() && Calendar()->getRoot()->isVisible(); }));
  ASSERT_TRUE(DayButton(2)->isTouchEnabled()) << "the missed 2nd is open to a make-up";
  EXPECT_FALSE(MarkedSigned(2));
  EXPECT_TRUE(MarkedSigned(3));

  // The click asks first; nothing leaves before the confirmation.
  Click(DayButton(2));
  ASSERT_NE(Calendar()->getMakeUpDialog(), nullptr) << "the make-up question";
  EXPECT_EQ(Text(InDialog("Label_neir_tips")), "Use one of your 2 cards?");
  EXPECT_EQ(Calendar()->getMakeUpDay(), 2);
  Tick(30);
  EXPECT_EQ(Signs(), 0u);
  Click(InDialog("Btn_queding_tips"));
  ASSERT_TRUE(TickUntil([&] { return Signs() == 1; }));
  const auto sent = Sent(CBehaviorOuterDailyReward::kSignMsgId);
  EXPECT_EQ(sent[0].service, CBehaviorOuterDailyReward::kService);
  EXPECT_EQ(sent[0].para, Expected(20260302, true)) << "the 2nd, with a card";

  // The answer marks the 2nd; today stays open to its own sign-in.
  ASSERT_TRUE(TickUntil([&] { return MarkedSigned(2); })) << "the made-up day never showed signed";
  EXPECT_EQ(SignInCalendar()->getDayCell(2)->nStatus, CDailyRewardCell::kSigned);
  EXPECT_FALSE(DayButton(2)->isTouchEnabled());
  EXPECT_EQ(Text(InCalendar("Label_Already")), "3");
  EXPECT_TRUE(InCalendar("Btn_GetAllReward")->isVisible()) << "today is still to sign";
  EXPECT_EQ(SignInCalendar()->getDayCell(8)->nStatus, CDailyRewardCell::kUnsigned);
  Tick(60);
  EXPECT_EQ(Signs(), 1u) << "nothing more was asked";
}

}  // namespace

// The activity centre's entry panel as a player meets it in the lobby and at the table: a scene of
// the program run by the real scene manager with the panel, the reward popup and the common tips;
// the real popup queue, dialog manager, local record store, activity-centre manager, record store
// and main UI on the shipped layouts; the in-app command "activity_ui" opening it through the
// real command handler; clicks through the GL view; the server replies raised as the behaviours
// raise them and what the panel hands on to the activity-centre bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Complete types the popup world's neighbours and clicks need.
#include "engine/core/input/CCTouch.h"
#include "framework/Frame/GameServiceFacade.h"

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Host/RecipientActivityCenter.h"
#include "ActivityCenter/Host/SingActivityCenter.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/ActivityTestHost.h"
#include "Data/Sub/ActivityCenterOpenCounter.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/RemindWareData.h"
#include "Display/CommonRecipient/PopupWorld.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "GameLogic/Control/GetBehavior.h"
#include "Source/GUI/ToolkitLogic.h"
#include "engine-changes/MiniDownloader.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace {

using actest::Blob;
using actest::Record;
using popuptest::Lines;

// Every statistic the panel or the popup queue reports, as "type,subtype [values]".
class NotingStatistics : public LMFramework::CLogicUnit,
                         public NLogic::IClientStatistic,
                         public NLogic::IClientStatisticValues {
public:
  void oWrenClientStatistic(int nModule, int nAction) override {
    heard.push_back(std::to_string(nModule) + "," + std::to_string(nAction));
  }
  bool oWrenClientStatistic_VecVal(int nType, int nSubType, const std::vector<uint32_t>& values) override {
    std::string line = std::to_string(nType) + "," + std::to_string(nSubType);
    for (uint32_t v : values) line += " " + std::to_string(v);
    heard.push_back(line);
    return true;
  }
  // What the panel and the popup queue reported; the activity centre's own reports (type
  // 14000, through the host) left out.
  static Lines outsideCentre() {
    Lines out;
    for (const std::string& line : heard)
      if (line.rfind("14000,", 0) != 0) out.push_back(line);
    return out;
  }
  static inline Lines heard;
};

// A scene of the program under the name the panel and the popup queue look at.
class HostScene : public popuptest::PopupScene {
public:
  static HostScene* create(const char* name) { return Made(new HostScene(name)); }
  const char* getName() const override { return m_name; }

private:
  explicit HostScene(const char* name) : m_name(name) {}
  const char* m_name;
};

// Notes the module-local events the scene hands its recipients (the reward popup's request).
class LocalProbe : public NDisplay::CRecipient {
public:
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT) {
      auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(pParam);
      std::string line = "reward";
      for (int i = 0; reward != nullptr && i < reward->nItemCount; ++i)
        line += " " + std::to_string(reward->nItemID[i]) + "x" + std::to_string(reward->nItemNum[i]) + ":" +
                reward->strItemName[i];
      heard.push_back(line);
    }
    return true;
  }
  static inline Lines heard;
};

// What the panel sends on the activity-centre bus.
class BusEar : public cocos2d::CCObject {
public:
  BusEar() {
    for (int id : {AC_EV_FILL_MAIN_UI, AC_EV_CONFIG_DIGESTS_OUT, AC_EV_CONFIG_LIST_IN, AC_EV_NOTIFICATION_OUT,
                   AC_EV_CLOSE_PANEL, AC_EV_MISSION_STATUS_IN, AC_EV_TEXTURE_DOWNLOADED, AC_EV_CGI_RESPONSE_IN,
                   AC_EV_EXCHANGE_INFO, AC_EV_EXCHANGE_RESULT, AC_EV_REQUEST_CONFIG})
      ActivityCenterEventManager::getInstance()->registerEvent(id, this, [this, id](void* p) {
        heard.push_back(describe(id, p));
        return true;
      });
  }
  ~BusEar() override {
    if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  }
  static std::string describe(int id, void* p) {
    std::string line = std::to_string(id);
    switch (id) {
      case AC_EV_CONFIG_LIST_IN:
        for (const ActivityConfigAnswerEntry& e : static_cast<ActivityConfigAnswer*>(p)->entries)
          line += " " + std::to_string(e.nConfigId) + (e.bHasData ? ":" + std::to_string(e.nLength) : ":-");
        break;
      case AC_EV_NOTIFICATION_OUT: {
        const auto* para = static_cast<ActivityEventPara*>(p);
        line += " " + std::to_string(para->m_nIntValue) + " " + para->m_strValue;
        break;
      }
      case AC_EV_MISSION_STATUS_IN:
        line += p == &DataMission::GetInstancePtr()->m_stMissionStatus ? " store" : " other";
        break;
      case AC_EV_TEXTURE_DOWNLOADED: line += " " + std::string(static_cast<const char*>(p)); break;
      case AC_EV_CGI_RESPONSE_IN: {
        const auto* r = static_cast<ActivityCgiResponse*>(p);
        line += " len " + std::to_string(r->length) + " err " + std::to_string(r->nErrorCode) + " index " +
                std::to_string(r->nResponseIndex) + " id " + std::to_string(r->uRequestId) + " " +
                std::string(r->data, 3);
        break;
      }
      case AC_EV_EXCHANGE_INFO:
        line += " offers " +
                std::to_string(
                    static_cast<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp*>(p)->nActivityItemExchangeNum);
        break;
      case AC_EV_EXCHANGE_RESULT:
        line += " result " + std::to_string(static_cast<ItemExchangeMsgPara::CActivityItemExchangeRsp*>(p)->nResultID);
        break;
      default: break;
    }
    return line;
  }
  Lines take() {
    Lines out;
    out.swap(heard);
    return out;
  }
  Lines heard;
};

class ActivityPanelTest : public popuptest::PopupFixture {
protected:
  static constexpr float kWide = 1440;
  static constexpr float kHigh = 810;

  void SetUp() override {
    PopupFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(kWide, kHigh);
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    LMActivityCenterOpenCounter::instance() = LMActivityCenterOpenCounter();
    NotingStatistics::heard.clear();
    LocalProbe::heard.clear();
    // The lobby's units as the panel reaches them: the real local records, statistics, player
    // information and item refreshes noted.
    m_logic.reset();
    toolkittest::ToolkitUnits::moreUnits = [](toolkittest::ToolkitUnits& units) {
      units.addUnit(new NLogic::CBehaviorLocalRecord(), NLogic::CBehaviorLocalRecord::kUnitName);
      units.addUnit(new NotingStatistics(), NLogic::IClientStatisticValues::kUnitName);
      units.addUnit(new popuptest::NotingPlayerInfo(), NLogic::IPlayerInfoEvents::kUnitName);
      units.addUnit(new popuptest::NotingItems(), NLogic::IItemQuery::kUnitName);
    };
    m_logic = std::make_unique<toolkittest::ScopedLogic>();
    registerScene(LMSceneManager::kOuterMainScene, "class LMOuterMainScene");
    registerScene(LMSceneManager::kGameScene, "class LMGameScene");
    outer()->m_bIsFristEnterOuterMain = false;
    outer()->m_mapStringInfo[CRecipientActivityCenter::kExchangeFailedString] = "exchange failed";
    ear = std::make_unique<BusEar>();
  }
  void TearDown() override {
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    ear.reset();
    delete ActivityCenterManager::GetInstancePtr();  // takes the host with it
    delete ActivityCenterInterface::GetInstancePtr();
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    CRemindWareData::getInstance()->clear();
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
    m_commands.reset();
    PopupFixture::TearDown();
  }
  void registerScene(const char* scene, const char* name) {
    m_scenes->unregisterScene(scene);
    m_scenes->registerScene(scene, [this, name] {
      HostScene* s = HostScene::create(name);
      m_panel = new CRecipientActivityCenter();
      m_reward = new NDisplay::CRecipientGetReward();
      m_tips = new NDisplay::CRecipientCommonTips();
      for (NDisplay::CRecipient* recipient :
           std::initializer_list<NDisplay::CRecipient*>{new LocalProbe(), m_reward, m_tips, m_panel}) {
        recipient->init(s);
        s->addRecipient(recipient);
      }
      return s;
    });
  }
  // The lobby left for a moment and entered again (the scene manager keeps the lobby's scene).
  void reenterLobby() {
    director()->replaceScene(cocos2d::CCScene::create());
    frames(2);
    enterScene(LMSceneManager::kOuterMainScene);
  }
  void enterScene(const char* scene) {
    m_scenes->replaceScene(scene);
    frames(2);
    NDisplay::CResizeManager::getInstance()->computeClientSize();
    m_panel->onResize();
  }
  // The server's answer to the configuration exchange of group 1, as the configuration-file
  // behaviour raises it: configuration 9 with the records, 10 unchanged, 11 without content.
  void answerConfigs(const std::vector<ActivityCenterConfig>& records, int group = 1) {
    const std::string blob = Blob(records);
    auto rsp = std::make_unique<CustomizeConfigMsgPara::CRspGroupCustomizedConfig>();
    rsp->iRet = 0;
    rsp->iRspGroupID = group;
    rsp->nRspGroupConfigNum = 3;
    rsp->astRspGroupConfigInfo[0].iRet = 0;
    rsp->astRspGroupConfigInfo[0].iID = 9;
    rsp->astRspGroupConfigInfo[0].set_szCfg(blob.data(), blob.size());
    rsp->astRspGroupConfigInfo[1].iRet = 1;
    rsp->astRspGroupConfigInfo[1].iID = 10;
    rsp->astRspGroupConfigInfo[2].iRet = 2;
    rsp->astRspGroupConfigInfo[2].iID = 11;
    LMFramework::LMEventParamBase param;
    param.pParam = rsp.get();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP, &param);
  }
  // The in-app command as an operating icon or a page runs it.
  void runCommand(const std::string& command) {
    if (!m_commands) m_commands = std::make_unique<LMFakeUrlHandler>();
    m_commands->go(command, 1);
    frames(3);
  }
  cocos2d::ui::Widget* root() { return m_panel->getRoot(); }
  cocos2d::ui::Widget* inRoot(const char* name) { return FindIn(root(), name); }
  static int64_t lastTime(const char* key) {
    return NLogic::getLocalRecordInt64(key, NLogic::CBehaviorLocalRecord::kLastTimeKey, 0, false);
  }
  static void setLastTime(const char* key, int64_t value) {
    NLogic::CBehaviorLocalRecord* records = nullptr;
    ASSERT_TRUE(getBehavior(&records));
    records->setLocalRecordInt64(key, NLogic::CBehaviorLocalRecord::kLastTimeKey, value, false);
  }
  // The lobby entered with the activities of configuration 9 known.
  void enterLobbyWithActivities() {
    enterScene(LMSceneManager::kOuterMainScene);
    answerConfigs({Record(31, 1, 1), Record(32, 2, 2)});
    ear->take();
  }

  CRecipientActivityCenter* m_panel = nullptr;
  std::unique_ptr<LMFakeUrlHandler> m_commands;
  std::unique_ptr<BusEar> ear;
};

TEST_F(ActivityPanelTest, TheCommandOpensTheCentreInTheQueueAndItsCloseButtonClosesIt) {
  enterLobbyWithActivities();
  ASSERT_NE(root(), nullptr);
  EXPECT_FALSE(root()->isVisible()) << "hidden until opened";
  ASSERT_NE(dynamic_cast<CSingActivityCenter*>(ActivityCenterInterface::GetInstancePtr()), nullptr);

  runCommand("llcustom@activity_ui~2,32");
  ASSERT_NE(m_panel->getMainUI(), nullptr);
  EXPECT_EQ(LMPopupPanelManager::getInstance()->getShowingPanel(), m_panel);
  EXPECT_TRUE(Shown(inRoot("Img_ActivityMain")));
  EXPECT_FALSE(Shown(inRoot("Img_ActivityRule")));
  EXPECT_FALSE(Shown(inRoot("Pnl_Rule_Mask")));
  EXPECT_EQ(m_panel->getMainUI()->getParent(), inRoot("Img_ActivityMain"));
  EXPECT_EQ(m_panel->getActivityID(), 2);
  EXPECT_EQ(m_panel->getSubID(), 32);
  EXPECT_EQ(m_panel->getMainUI()->currentTab(), 2) << "the command's tab";
  EXPECT_EQ(m_panel->getMainUI()->currentActivityID(), 32) << "the command's activity";
  EXPECT_EQ(ear->take(), (Lines{"1"}));
  EXPECT_EQ(NotingStatistics::outsideCentre(), (Lines{"26000,26023 0", "10000,10010"}))
      << "the first opening is reported";

  clickOn(FindIn(m_panel->getMainUI()->root(), "Button_Close"));
  EXPECT_EQ(m_panel->getMainUI(), nullptr) << "every opening builds a fresh main UI";
  EXPECT_FALSE(root()->isVisible());
  EXPECT_EQ(LMPopupPanelManager::getInstance()->getShowingPanel(), nullptr) << "the queue goes on";
  EXPECT_NE(std::find(popuptest::LogicNotes::heard.begin(), popuptest::LogicNotes::heard.end(), "query 259"),
            popuptest::LogicNotes::heard.end());

  NotingStatistics::heard.clear();
  runCommand("llcustom@activity_ui");
  ASSERT_NE(m_panel->getMainUI(), nullptr);
  EXPECT_EQ(m_panel->getActivityID(), -1);
  EXPECT_EQ(NotingStatistics::outsideCentre(), (Lines{"10000,10010"})) << "only the first opening is reported";
}

TEST_F(ActivityPanelTest, WithoutRecordsTheCentreAsksForThemTellsThePlayerAndClosesAgain) {
  enterScene(LMSceneManager::kOuterMainScene);
  ear->take();
  runCommand("llcustom@activity_ui");
  EXPECT_EQ(m_panel->getMainUI(), nullptr);
  const Lines heard = ear->take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "8"), heard.end()) << "the records are asked for";
  auto tip = std::find_if(heard.begin(), heard.end(), [](const std::string& l) { return l.rfind("11 0 ", 0) == 0; });
  ASSERT_NE(tip, heard.end()) << "the main UI's tip";
  frames(2);
  EXPECT_EQ(LMPopupPanelManager::getInstance()->getShowingPanel(), nullptr) << "closed on the next tick";
  EXPECT_FALSE(root()->isVisible());
  auto* tips = dynamic_cast<cocos2d::ui::Label*>(FindIn(scene()->getWidget(), "Label_wenzi_tips"));
  ASSERT_NE(tips, nullptr) << "the tip is on screen";
  EXPECT_EQ(tips->getStringValue(), tip->substr(5));
}

TEST_F(ActivityPanelTest, NotificationsShowTipsRunCommandsAndShowTheRule) {
  enterLobbyWithActivities();
  runCommand("llcustom@activity_ui");
  ASSERT_NE(m_panel->getMainUI(), nullptr);
  ear->take();
  lmtest::RecordingUrls urls;  // the commands the pages run, noted
  auto notify = [](int kind, const std::string& text) {
    ActivityEventPara para;
    para.m_nIntValue = kind;
    para.m_strValue = text;
    ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_NOTIFICATION_OUT, &para);
  };
  struct Case {
    std::string text;
    Lines commands;
    bool closes;
  };
  const Case cases[] = {
      {"0", {}, false},
      {"llcustom@urlin~https://pages.invalid/a?openkey=K1~800*600",
       {"llcustom@urlin~https://pages.invalid/a?openkey=K1~800*600 1"},
       false},
      {"llcustom@setting_ui", {"llcustom@setting_ui 1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (m_panel->getMainUI() == nullptr) runCommand("llcustom@activity_ui");
    ASSERT_NE(m_panel->getMainUI(), nullptr);
    ear->take();
    urls.calls.clear();
    lmtest::LogCapture log;
    notify(2, c.text);
    EXPECT_EQ(urls.calls, c.commands);
    const Lines heard = ear->take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "12"), c.closes ? 1 : 0);
    EXPECT_EQ(m_panel->getMainUI() == nullptr, c.closes);
    EXPECT_TRUE(log.contains("OnActivityNotificationOut"));
    EXPECT_EQ(log.allText().find("K1"), std::string::npos) << "the session key stays out of the log";
  }

  // A tip: the timer tips with the text.
  notify(0, "come back tomorrow");
  frames(1);
  auto* label = dynamic_cast<cocos2d::ui::Label*>(FindIn(scene()->getWidget(), "Label_wenzi_tips"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringValue(), "come back tomorrow");

  // The rule over the centre, closed by its button; the dialog is built once.
  runCommand("llcustom@activity_ui");
  notify(3, "one draw a day");
  cocos2d::ui::Widget* rule = m_panel->getRuleDialog();
  ASSERT_NE(rule, nullptr);
  EXPECT_TRUE(Shown(rule));
  EXPECT_TRUE(Shown(inRoot("Pnl_Rule_Mask")));
  EXPECT_EQ(popuptest::LabelText(FindIn(rule, "Label_Rule")), "one draw a day");
  clickOn(FindIn(rule, "Button_Close"));
  EXPECT_FALSE(Shown(rule));
  EXPECT_FALSE(Shown(inRoot("Pnl_Rule_Mask")));
  EXPECT_NE(m_panel->getMainUI(), nullptr) << "the centre stays";
  notify(3, "two draws a day");
  EXPECT_EQ(m_panel->getRuleDialog(), rule);
  EXPECT_EQ(popuptest::LabelText(FindIn(rule, "Label_Rule")), "two draws a day");
  urls.calls.clear();
  notify(7, "unknown kind");
  EXPECT_TRUE(urls.calls.empty());
}

TEST_F(ActivityPanelTest, ServerRepliesReachTheBusAsTheActivityCentreReadsThem) {
  enterScene(LMSceneManager::kOuterMainScene);
  ear->take();
  // The configuration exchange: group 1 only, unchanged ones left out, the answer time noted.
  answerConfigs({Record(31, 1, 1)}, 2);
  EXPECT_TRUE(ear->take().empty()) << "another group's answer";
  EXPECT_EQ(lastTime(CRecipientActivityCenter::kRecordRsp), 0);
  answerConfigs({Record(31, 1, 1)});
  const std::string blob = Blob({Record(31, 1, 1)});
  Lines heard = ear->take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0], "10 9:" + std::to_string(blob.size()) + " 11:-");
  EXPECT_NE(ActivityCenterConfigStore::getInstance()->findConfig(31), nullptr) << "the manager took the records";
  EXPECT_NE(lastTime(CRecipientActivityCenter::kRecordRsp), 0);

  // A web-service answer, cut to 1024 bytes, with its result, response index and request id.
  LMFramework::LMEventParamBase cgi;
  cgi.nParam1 = 32787;
  cgi.unParam1 = 41;
  cgi.m_nResultID = 0;
  cgi.strParam1 = "abc" + std::string(1100, 'x');
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_ACTIVITY_CENTER_RESPONSE_CGI, &cgi);
  cgi.m_nResultID = 404;
  cgi.strParam1 = "nf!";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_ACTIVITY_CENTER_RESPONSE_CGI, &cgi);
  EXPECT_EQ(ear->take(), (Lines{"21 len 1024 err 0 index 32787 id 41 abc", "21 len 3 err 404 index 32787 id 41 nf!"}));

  // Mission status: only a successful reply, with the data store's list.
  LMFramework::LMEventParamBase mission;
  mission.m_nResultID = 3;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MISSION_STATUS_RSP_ACTIVITYCENTER, &mission);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MISSION_STATUS_RSP_ACTIVITYCENTER, nullptr);
  mission.m_nResultID = 0;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MISSION_STATUS_RSP_ACTIVITYCENTER, &mission);
  EXPECT_EQ(ear->take(), (Lines{"14 store"}));

  // Exchange information: only a successful reply, as a copy.
  auto info = std::make_unique<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp>();
  LMFramework::LMEventParamBase infoParam;
  infoParam.pParam = info.get();
  info->nResultID = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_FETCH_ACT_EXCHANGE_INFO_RSP, &infoParam);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_FETCH_ACT_EXCHANGE_INFO_RSP, nullptr);
  info->nResultID = 0;
  info->nActivityItemExchangeNum = 2;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_FETCH_ACT_EXCHANGE_INFO_RSP, &infoParam);
  EXPECT_EQ(ear->take(), (Lines{"23 offers 2"}));

  // An exchange: failures become a tip (the server's message, else string 51), success the result.
  struct Exchange {
    bool withParam;
    int result;
    std::string message;
    std::string heard;
  };
  const Exchange exchanges[] = {
      {false, 0, "", "11 0 exchange failed"},
      {true, 5, "", "11 0 exchange failed"},
      {true, 5, "sold out", "11 0 sold out"},
      {true, 0, "", "24 result 0"},
  };
  for (const Exchange& e : exchanges) {
    SCOPED_TRACE(e.heard);
    auto rsp = std::make_unique<ItemExchangeMsgPara::CActivityItemExchangeRsp>();
    rsp->nResultID = static_cast<int16_t>(e.result);
    std::memcpy(rsp->szDesc, e.message.data(), e.message.size());
    rsp->nDescLen = static_cast<int16_t>(e.message.size());
    LMFramework::LMEventParamBase param;
    param.pParam = rsp.get();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_ACT_EXCHANGE, e.withParam ? &param : nullptr);
    EXPECT_EQ(ear->take(), (Lines{e.heard}));
  }
}

TEST_F(ActivityPanelTest, TheFirstLobbyAfterLoginExchangesTheConfigurationLaterOnesFollowTheRecords) {
  // The clock stands still while a case runs, so an age at a limit's edge stays on its side
  // however long the lobby's entry takes.
  lmtest::ScopedClock clock;
  // The first entry after the login.
  outer()->m_bIsFristEnterOuterMain = true;
  enterScene(LMSceneManager::kOuterMainScene);
  EXPECT_FALSE(outer()->m_bIsFristEnterOuterMain);
  EXPECT_EQ(ear->take(), (Lines{"9"})) << "the digests of the cached configurations go out";
  EXPECT_NE(lastTime(CRecipientActivityCenter::kRecordReq), 0);
  EXPECT_TRUE(ActivityCenterManager::getInstance()->m_bFromLogin);

  // Later entries: the exchange again only when no request of the last 5 seconds and no answer
  // of the last hour is recorded.
  struct Case {
    int64_t requestAge;  // seconds, 0: none recorded
    int64_t answerAge;
    bool exchanges;
  };
  const Case cases[] = {{0, 0, true}, {2, 0, false}, {0, 100, false}, {10, 4000, true}, {10, 3599, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.requestAge) + " " + std::to_string(c.answerAge));
    const int64_t now = DateTime::nowSeconds();
    setLastTime(CRecipientActivityCenter::kRecordReq, c.requestAge ? now - c.requestAge : 0);
    setLastTime(CRecipientActivityCenter::kRecordRsp, c.answerAge ? now - c.answerAge : 0);
    reenterLobby();
    const Lines heard = ear->take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "9"), c.exchanges ? 1 : 0);
    const int64_t request = lastTime(CRecipientActivityCenter::kRecordReq);
    if (c.exchanges) {
      EXPECT_GE(request, now);
    } else {
      EXPECT_EQ(request, c.requestAge ? now - c.requestAge : 0) << "no new request noted";
    }
  }
  // A changed configuration asks again at once.
  setLastTime(CRecipientActivityCenter::kRecordReq, DateTime::nowSeconds());
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_REFRESH_ACTIVITY_CONFIG, nullptr);
  EXPECT_EQ(ear->take(), (Lines{"9"}));
}

TEST_F(ActivityPanelTest, AtTheTableTheRequestOpensAtOnceAndInAGameTheBusRequestWaits) {
  enterLobbyWithActivities();
  // In the lobby the local request only notes what to open.
  LMFramework::LMEventParamBase open;
  open.nParam1 = 1;
  open.nParam2 = 31;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_ACTIVITY_CENTER, &open);
  frames(2);
  EXPECT_EQ(m_panel->getMainUI(), nullptr);
  EXPECT_EQ(m_panel->getActivityID(), 1);

  // While the logic plays a game the bus request waits for the lobby.
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = true;
  ActivityCenterManager::getInstance()->m_bFromLogin = false;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_GOTO_ACTIVITY_CENTER, &open);
  frames(2);
  EXPECT_EQ(m_panel->getMainUI(), nullptr);
  EXPECT_TRUE(ActivityCenterManager::getInstance()->m_bFromLogin) << "the deferred opening";
  EXPECT_TRUE(LMPopupPanelManager::getInstance()->getQueue().empty());

  // At the table the local request opens the centre at once (the popup queue does not run
  // there), and the close button closes it there.
  enterScene(LMSceneManager::kGameScene);
  answerConfigs({Record(31, 1, 1), Record(32, 2, 2)});
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_ACTIVITY_CENTER, &open);
  frames(2);
  ASSERT_NE(m_panel->getMainUI(), nullptr);
  EXPECT_TRUE(root()->isVisible());
  EXPECT_FALSE(ActivityCenterManager::getInstance()->m_bFromLogin) << "the opening clears the deferred flag";
  EXPECT_EQ(m_panel->getMainUI()->currentActivityID(), 31);
  EXPECT_EQ(NotingStatistics::outsideCentre(), (Lines{"26000,26023 1"})) << "first opened in a game";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, nullptr);
  EXPECT_EQ(m_panel->getMainUI(), nullptr);
  EXPECT_FALSE(root()->isVisible());
}

TEST_F(ActivityPanelTest, TheCentresRequestsForRewardsTipsRedDotsSoundsAndPictures) {
  enterScene(LMSceneManager::kOuterMainScene);
  auto item = std::make_unique<ItemInfo>();
  item->m_nID = 7001;
  item->m_sName = "Gem";
  item->m_sDescribe = "一颗闪亮的宝石";
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();

  // Rewards: at most four, empty names filled from the item configuration.
  ActivityRewardList rewards;
  rewards.nCount = 5;
  for (int i = 0; i < ActivityRewardList::kMaxRewards; ++i) {
    rewards.arrRewards[i].nItemID = i == 0 ? 7001 : 40000001 + i;
    rewards.arrRewards[i].nCount = i + 1;
    rewards.arrRewards[i].strName = i == 0 ? "" : "named" + std::to_string(i);
  }
  ActivityEventPara reward;
  reward.m_pData = reinterpret_cast<uintptr_t>(&rewards);
  popuptest::LogicNotes::heard.clear();
  bus->sendEvent(AC_EV_SHOW_REWARD, &reward);
  EXPECT_EQ(LocalProbe::heard, (Lines{"reward 7001x1:Gem 40000002x2:named1 40000003x3:named2 40000004x4:named3"}));
  EXPECT_EQ(popuptest::LogicNotes::heard, (Lines{"query 271", "items"}));

  // Item tips: shown for a known item, hidden again; other kinds and unknown items do nothing.
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  ActivityEventPara hover;
  hover.m_nIntValue = 4;
  hover.m_nIntValue2 = 7001;
  hover.m_bValue = true;
  bus->sendEvent(AC_EV_ITEM_HOVER, &hover);
  EXPECT_EQ(tips->getTitle(), "Gem");
  EXPECT_EQ(tips->getDetail(), "一颗闪亮的宝石");
  hover.m_nIntValue2 = 7002;
  tips->setTipsContent({"before", "", 0.f});
  bus->sendEvent(AC_EV_ITEM_HOVER, &hover);
  hover.m_nIntValue = 3;
  hover.m_nIntValue2 = 7001;
  bus->sendEvent(AC_EV_ITEM_HOVER, &hover);
  EXPECT_EQ(tips->getTitle(), "before");

  // Red dots: both keys the reminder data knows, then the reminder check.
  CRemindWareData* reminders = CRemindWareData::getInstance();
  TRemindWareItem* dot = reminders->createItem();
  dot->strName = CRecipientActivityCenter::kRedDotKeys[0];
  reminders->m_mapNameToIndex[dot->strName] = 41;
  reminders->m_mapIndexToItem[41] = dot;
  popuptest::BusListener local;
  local.listen({LM_EV_LGE_TIMEOUT_REMIND_CHECK, LM_EV_UI_MUSIC_CONTROL});
  ActivityEventPara red;
  red.m_nIntValue = 2;
  red.m_nIntValue2 = 1;
  bus->sendEvent(AC_EV_RED_DOT_COUNT, &red);
  EXPECT_TRUE(dot->bOperateShow);
  EXPECT_EQ(dot->nCount, 1);
  EXPECT_EQ(reminders->m_vecChangedItems, (std::vector<TRemindWareItem*>{dot}));
  EXPECT_EQ(reminders->countByKey(CRecipientActivityCenter::kRedDotKeys[1]), 0) << "an unknown key is not made";
  red.m_nIntValue = 0;
  bus->sendEvent(AC_EV_RED_DOT_COUNT, &red);
  EXPECT_FALSE(dot->bOperateShow);

  // The click sound.
  bus->sendEvent(AC_EV_PLAY_CLICK_SOUND, nullptr);
  ASSERT_EQ(local.heard.size(), 3u);
  EXPECT_EQ(local.heard[0], std::to_string(LM_EV_LGE_TIMEOUT_REMIND_CHECK));
  EXPECT_EQ(local.heard[2].substr(0, std::to_string(LM_EV_UI_MUSIC_CONTROL).size() + 3),
            std::to_string(LM_EV_UI_MUSIC_CONTROL) + " 1 ");

  // A picture the downloader already holds is handed back at once with its saved path; a name
  // that is no plain file name is never fetched.
  const std::string url = makePictureUrl("Banner_A.PNG");
  EXPECT_EQ(url.substr(url.size() - 12), "banner_a.png");
  const std::string saved = CRecipientActivityCenter::makePictureSavePath(url);
  EXPECT_EQ(saved, lm::WritableDir() + "PictureDownload/banner_a.png");
  std::ifstream picture(std::string(LM_RESOURCE_DIR) + "/" + CRecipientActivityCenter::kScrollThumb, std::ios::binary);
  m_program.write("PictureDownload/banner_a.png", std::string(std::istreambuf_iterator<char>(picture), {}));
  ear->take();
  std::string name = "Banner_A.PNG";
  bus->sendEvent(AC_EV_DOWNLOAD_TEXTURE, name.data());
  frames(2);
  EXPECT_EQ(ear->take(), (Lines{"19 " + saved}));
  std::string hostile = "..";
  const size_t waiting = MiniDownloader::getInstance()->waitingUrlCount();
  bus->sendEvent(AC_EV_DOWNLOAD_TEXTURE, hostile.data());
  EXPECT_EQ(MiniDownloader::getInstance()->waitingUrlCount(), waiting);
}

TEST_F(ActivityPanelTest, LeavingTheSceneClosesTheCentreAndLetsTheHostGo) {
  enterLobbyWithActivities();
  auto* host = dynamic_cast<CSingActivityCenter*>(ActivityCenterInterface::GetInstancePtr());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->getPanel(), m_panel);
  CRecipientActivityCenter* first = m_panel;
  ear->take();
  enterScene(LMSceneManager::kGameScene);
  const Lines heard = ear->take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "12"), heard.end()) << "the leaving panel closes the centre";
  EXPECT_NE(m_panel, first);
  EXPECT_EQ(host->getPanel(), m_panel) << "the new scene's panel";
  EXPECT_EQ(ActivityCenterInterface::GetInstancePtr(), host) << "one host";
  // The first panel's subscriptions are gone: a bus event reaches the new panel once.
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_GOTO_ACTIVITY_CENTER, nullptr);
  frames(1);
  int subscribed = 0;
  for (const ActivityCenterSubscription& sub : ActivityCenterEventManager::getInstance()->getSubscriptions())
    if (sub.m_bActive && sub.m_nEventId == AC_EV_GOTO_ACTIVITY_CENTER) ++subscribed;
  EXPECT_EQ(subscribed, 1);
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  EXPECT_EQ(host->getPanel(), nullptr) << "cleared on exit";
  for (const ActivityCenterSubscription& sub : ActivityCenterEventManager::getInstance()->getSubscriptions())
    EXPECT_FALSE(sub.m_bActive && sub.m_nEventId == AC_EV_GOTO_ACTIVITY_CENTER);
}

}  // namespace

namespace {

// The opened centre drawn in a real window on the display the run has (skipped without one);
// LM_WINDOW_SHOTS=<folder> keeps the frame as activity_centre.png for a person to look at.
class ActivityPanelWindowTest : public windowtest::OnDisplay<ActivityPanelTest> {};

TEST_F(ActivityPanelWindowTest, TheOpenedCentreIsDrawnOverTheLobby) {
  enterLobbyWithActivities();
  runCommand("llcustom@activity_ui~1,31");
  ASSERT_NE(m_panel->getMainUI(), nullptr);
  frames(20);
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWide));
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/activity_centre.png"));
  }
  // The centre's dialog stands in the middle of the panel's full-screen root (its holder's 2 x 2
  // box keeps it within a unit).
  cocos2d::ui::Widget* dialog = m_panel->getMainUI();
  ASSERT_NE(dialog->getParent(), nullptr);
  cocos2d::CCNode* root = dialog->getParent()->getParent();
  ASSERT_NE(root, nullptr);
  const cocos2d::CCPoint dialogMiddle =
      dialog->convertToWorldSpace(cocos2d::CCPoint(dialog->getSize().width / 2, dialog->getSize().height / 2));
  const cocos2d::CCPoint rootMiddle =
      root->convertToWorldSpace(cocos2d::CCPoint(root->getContentSize().width / 2, root->getContentSize().height / 2));
  EXPECT_NEAR(dialogMiddle.x, rootMiddle.x, 1.5f);
  EXPECT_NEAR(dialogMiddle.y, rootMiddle.y, 1.5f);
  // The middle of the centre's panel is drawn in its own colour, not the empty scene's black.
  cocos2d::ui::Widget* mid = FindIn(m_panel->getMainUI()->root(), "Panel_mid");
  ASSERT_NE(mid, nullptr);
  const cocos2d::CCPoint middle = mid->convertToWorldSpace(cocos2d::CCPoint(mid->getSize().width - 20, 20));
  const size_t at =
      (static_cast<size_t>(height - 1 - static_cast<int>(middle.y)) * width + static_cast<size_t>(middle.x)) * 4;
  ASSERT_LT(at + 2, pixels.size());
  EXPECT_GT(pixels[at] + pixels[at + 1] + pixels[at + 2], 30) << "the centre covers the scene";
  // The shown activity's title line: its icon and title stand inside the title's ground, about
  // its middle.
  cocos2d::ui::Widget* ground = FindIn(m_panel->getMainUI()->root(), "Img_title_bg");
  ASSERT_NE(ground, nullptr);
  cocos2d::ui::Widget* line = FindIn(dynamic_cast<cocos2d::ui::Widget*>(ground->getParent()), "Panel_title_text");
  ASSERT_NE(line, nullptr);
  const cocos2d::CCRect groundBox = viewinput::WorldBox(ground);
  for (const char* name : {"Img_icon", "Label_title"}) {
    cocos2d::ui::Widget* part = FindIn(line, name);
    ASSERT_NE(part, nullptr) << name;
    EXPECT_TRUE(viewinput::Within(viewinput::WorldBox(part), groundBox)) << name;
  }
  const cocos2d::CCRect icon = viewinput::WorldBox(FindIn(line, "Img_icon"));
  const cocos2d::CCRect title = viewinput::WorldBox(FindIn(line, "Label_title"));
  EXPECT_NEAR((icon.getMinX() + title.getMaxX()) / 2, groundBox.getMidX(), 1.f) << "about the ground's middle";
}

}  // namespace

// The newbie guide's end: what starting the guide asks of the newbie behaviour and the game
// logic, which reward events finish it, what finishing leaves of the popup queue, and the avatar
// choice from the local player's record.
#include <gtest/gtest.h>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/NewbieGuideController.h"
#include "Source/GUI/PopupPanel.h"
#include "Source/GUI/PopupPanelManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "ToolkitFixture.h"
#include "ToolkitLogic.h"

namespace toolkittest {
namespace {

using Log = std::vector<std::string>;
Log* g_log = nullptr;

class NewbieUnit : public LMFramework::CLogicUnit, public NLogic::INewbieRequests {
public:
  void onReqGuideFinish(int nStep, uint8_t cGuideValue, int nValue, const void* pData) override {
    g_log->push_back("finish " + std::to_string(nStep) + " " + std::to_string(cGuideValue) + " " +
                     std::to_string(nValue) + (pData ? " data" : " none"));
  }
  void onReqChooseAvatar(int nAvatar) override { g_log->push_back("avatar " + std::to_string(nAvatar)); }
};

class PlayerInfoUnit : public LMFramework::CLogicUnit, public NLogic::IPlayerInfoEvents {
public:
  void QueryInfoBitFlag(int64_t queryFlag) override { g_log->push_back("query " + std::to_string(queryFlag)); }
  void OnFetchSelfInfo(int, const std::string&, int, const std::string&) override {}
};

// The game logic's window/server handler as the controller reaches it.
class GameLogicHandler : public LMFramework::LMEventHandler {
public:
  GameLogicHandler() {
    setName("lm_GameLogic");
    reRegister();
  }
  ~GameLogicHandler() override { unRegister(); }
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam*, LMFramework::LMEventHandle) override {
    g_log->push_back("logic " + std::to_string(nType) + "," + std::to_string(nEventID));
    return true;
  }
};

class Panel : public LMPopupPanelBase {
public:
  Panel(std::string name, int priority) : LMPopupPanelBase(priority), m_name(std::move(name)) {}
  void removeUI() override {}
  void onInit() override {}
  void onShow() override { g_log->push_back(m_name + " show"); }
  void onHide() override {}
  const char* getDialogName() const override { return "class TestPanel"; }

private:
  std::string m_name;
};

class NewbieGuideTest : public ToolkitFixture {
protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    g_log = &log;
    ToolkitUnits::moreUnits = [](ToolkitUnits& units) {
      units.addUnit(new NewbieUnit(), NLogic::INewbieRequests::kUnitName);
      units.addUnit(new PlayerInfoUnit(), NLogic::IPlayerInfoEvents::kUnitName);
    };
    logic = std::make_unique<ScopedLogic>();
    handler = std::make_unique<GameLogicHandler>();
  }
  void TearDown() override {
    handler.reset();
    logic.reset();
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->m_bIsNewbie = false;
    store->GetPlayerDataByViewChair(0)->m_uUin = 0;
    store->GetPlayerDataByViewChair(0)->m_cSex = 0;
    g_log = nullptr;
    ToolkitFixture::TearDown();
  }
  static LMNewbieGuideController* guide() { return LMNewbieGuideController::getInstance(); }
  static void setNewbie(bool bNewbie) { LMDataManager::GetInstancePtr()->m_bIsNewbie = bNewbie; }
  static void rewardFinished(void* pAsker) {
    LMFramework::LMEventParamBase param;
    param.pParam = pAsker;
    CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH, &param);
  }
  Log log;
  std::unique_ptr<ScopedLogic> logic;
  std::unique_ptr<GameLogicHandler> handler;
};

TEST_F(NewbieGuideTest, StartingAsksForTheFinishOnlyWhileThePlayerIsANewbie) {
  ASSERT_NE(guide(), nullptr);
  guide()->StartGuide();
  EXPECT_EQ(guide()->getCurrentState(), LMNewbieGuideController::kStateFirstStep);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(guide()->getFinishRequests(), 0);

  setNewbie(true);
  guide()->StartGuide();
  EXPECT_EQ(guide()->getCurrentState(), LMNewbieGuideController::kStateFinishRequested);
  EXPECT_EQ(log, (Log{"finish 0 255 -1 none", "logic 9,100285"}));
  EXPECT_EQ(guide()->getFinishRequests(), 1);
  // A set step elsewhere than the first asks nothing.
  log.clear();
  guide()->onTouchScreen(true, 5);
  EXPECT_EQ(guide()->getCurrentState(), 5);
  EXPECT_TRUE(log.empty());
}

TEST_F(NewbieGuideTest, OnlyTheRewardThisGuideAskedForOrTheDownloadRewardFinishIt) {
  setNewbie(true);
  guide()->StartGuide();
  log.clear();
  int other = 0;
  rewardFinished(&other);
  rewardFinished(nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH, nullptr);
  EXPECT_EQ(guide()->getCurrentState(), LMNewbieGuideController::kStateFinishRequested);
  EXPECT_TRUE(LMDataManager::GetInstancePtr()->m_bIsNewbie);
  rewardFinished(guide());
  EXPECT_EQ(guide()->getCurrentState(), LMNewbieGuideController::kStateFinished);
  EXPECT_FALSE(LMDataManager::GetInstancePtr()->m_bIsNewbie);
  EXPECT_EQ(log, (Log{"query 259"}));

  setNewbie(true);
  guide()->StartGuide();
  log.clear();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_DOWNLOAD_FINISH_REWARD, nullptr);
  EXPECT_EQ(guide()->getCurrentState(), LMNewbieGuideController::kStateFinished);
  EXPECT_FALSE(LMDataManager::GetInstancePtr()->m_bIsNewbie);
}

TEST_F(NewbieGuideTest, OfThePanelsQueuedDuringTheGuideOnlyTheFirstOfPriorityNineShows) {
  setNewbie(true);
  guide()->StartGuide();
  Panel first("first 9", 9), middle("5", 5), second("second 9", 9);
  for (Panel* panel : {&first, &middle, &second}) panel->requestShow();
  log.clear();
  EXPECT_EQ(LMPopupPanelManager::getInstance()->getQueue().size(), 3u) << "the guide holds them";
  guide()->FinishGuide();
  EXPECT_EQ(log, (Log{"first 9 show", "query 259"}));
  EXPECT_TRUE(LMPopupPanelManager::getInstance()->getQueue().empty());
  first.hidePanel();
  EXPECT_EQ(log, (Log{"first 9 show", "query 259"})) << "nothing else was kept";
}

TEST_F(NewbieGuideTest, TheAvatarChoiceFollowsTheLocalPlayersSexLetter) {
  struct Case {
    uint32_t uin;
    int8_t sex;
    const char* sent;
  };
  for (const Case& c : {Case{5150, 'M', "avatar 2"}, Case{5150, 'F', "avatar 1"}, Case{5150, 'x', "avatar 1"},
                        Case{0, 'M', "avatar 0"}}) {
    log.clear();
    LMPlayerData* self = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0);
    self->m_uUin = c.uin;
    self->m_cSex = c.sex;
    LMNewbieGuideController::requestAvatar_EX();
    EXPECT_EQ(log, Log{c.sent}) << c.uin << " " << static_cast<char>(c.sex);
  }
}

}  // namespace
}  // namespace toolkittest

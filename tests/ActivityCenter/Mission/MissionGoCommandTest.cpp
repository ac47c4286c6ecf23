// The go button of a mission in the lobby's activity-centre panel: the status answer arrives as
// the mission behaviour raises it and the panel hands it on; a click on the go button hands the
// mission's in-app command to the panel, which runs it through the program's URL command
// component: here a command that opens the centre on another activity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/ActivityTestHost.h"
#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Host/RecipientActivityCenter.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/Mission/LMMissionActivity.h"
#include "ActivityCenter/Mission/LMMissionActivityLogic.h"
#include "ActivityCenter/Mission/LMSingleMissionSingleProgress.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/RemindWareData.h"
// The popup world reads the engine's touch and the game service facade it does not include.
#include "engine/core/input/CCTouch.h"
#include "framework/Frame/GameServiceFacade.h"
// clang-format off
#include "Display/CommonRecipient/PopupWorld.h"
// clang-format on
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"

namespace missiongotest {

// A scene of the program under the name the panel and the popup queue look at.
class GoScene : public popuptest::PopupScene {
public:
  static GoScene* create(const char* name) { return Made(new GoScene(name)); }
  const char* getName() const override { return m_name; }

private:
  explicit GoScene(const char* name) : m_name(name) {}
  const char* m_name;
};

class MissionGoTest : public popuptest::PopupFixture {
protected:
  void SetUp() override {
    PopupFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1440, 810);
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    m_scenes->unregisterScene(LMSceneManager::kOuterMainScene);
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      GoScene* s = GoScene::create("class LMOuterMainScene");
      m_panel = new CRecipientActivityCenter();
      auto* tips = new NDisplay::CRecipientCommonTips();
      for (NDisplay::CRecipient* recipient : std::initializer_list<NDisplay::CRecipient*>{tips, m_panel}) {
        recipient->init(s);
        s->addRecipient(recipient);
      }
      return s;
    });
    outer()->m_bIsFristEnterOuterMain = false;
    m_commands = std::make_unique<LMFakeUrlHandler>();
  }
  void TearDown() override {
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    delete ActivityCenterManager::GetInstancePtr();  // takes the host with it
    delete ActivityCenterInterface::GetInstancePtr();
    delete LMActivityCGIRequestMgr::GetInstancePtr();
    delete ActivityCenterEventManager::GetInstancePtr();
    ActivityCenterConfigStore::getInstance()->clear();
    CRemindWareData::getInstance()->clear();
    m_commands.reset();
    PopupFixture::TearDown();
  }
  // The server's answer to the configuration exchange, as the configuration-file behaviour
  // raises it.
  void answerConfigs(const std::vector<ActivityCenterConfig>& records) {
    const std::string blob = actest::Blob(records);
    auto rsp = std::make_unique<CustomizeConfigMsgPara::CRspGroupCustomizedConfig>();
    rsp->iRet = 0;
    rsp->iRspGroupID = 1;
    rsp->nRspGroupConfigNum = 1;
    rsp->astRspGroupConfigInfo[0].iRet = 0;
    rsp->astRspGroupConfigInfo[0].iID = 9;
    rsp->astRspGroupConfigInfo[0].set_szCfg(blob.data(), blob.size());
    LMFramework::LMEventParamBase param;
    param.pParam = rsp.get();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP, &param);
  }
  // The mission server's status answer as the mission behaviour stores it and announces it.
  void answerStatus(int16_t mission, int16_t status, int64_t progress) {
    MissionStatusEntry entry;
    entry.nMissionID = mission;
    entry.nStatus = status;
    entry.nCountValueNum = 1;
    entry.alCountValue[0] = progress;
    MissionStatusBlock& block = DataMission::GetInstancePtr()->m_stMissionStatus;
    block = MissionStatusBlock();
    block.vecStatus.push_back(entry);
    LMFramework::LMEventParamBase param;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MISSION_STATUS_RSP_ACTIVITYCENTER, &param);
    frames(2);
  }

  CRecipientActivityCenter* m_panel = nullptr;
  std::unique_ptr<LMFakeUrlHandler> m_commands;
};

TEST_F(MissionGoTest, TheGoButtonRunsItsCommandThroughTheProgramsCommands) {
  m_scenes->replaceScene(LMSceneManager::kOuterMainScene);
  frames(2);
  NDisplay::CResizeManager::getInstance()->computeClientSize();
  m_panel->onResize();
  ActivityCenterConfig mission = actest::Record(5, 1, 1);
  mission.set_missionlist(R"([{"missionID":11,"missiontype":1,"count":5,"missionaction":"llcustom@activity_ui~2~6"}])");
  answerConfigs({mission, actest::Record(6, 2, 2)});
  m_commands->go("llcustom@activity_ui~1~5", 1);
  frames(3);
  LMActivityCenterMainUI* ui = m_panel->getMainUI();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->currentActivityID(), 5);
  auto* module = dynamic_cast<LMMissionActivity*>(ui->cachedModule(LMMissionActivity::kKind));
  ASSERT_NE(module, nullptr);
  answerStatus(11, 2, 3);
  ASSERT_EQ(module->shownItems().size(), 1u);
  auto* item = dynamic_cast<LMSingleMissionSingleProgress*>(module->shownItems()[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getMissionData()->nFinishStep, 3) << "the panel handed the store's answer on";
  clickOn(item->actionButton());
  ASSERT_NE(m_panel->getMainUI(), nullptr) << "the command opened the centre again";
  EXPECT_EQ(m_panel->getMainUI()->currentTab(), 2);
  EXPECT_EQ(m_panel->getMainUI()->currentActivityID(), 6);
}

}  // namespace missiongotest

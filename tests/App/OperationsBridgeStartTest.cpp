// The running client's neighbours start the process's operations bridge and hand the lobby and
// the table its entry announcement; without a library beside the program the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Neighbours/ClientNeighbours.h"
#include "Cassia/LMCassiaController.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ComponentManager.h"
#include "platform/ProgramDir.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

class EntryNotices : public IEventHandler {
public:
  EntryNotices() { subscribeEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, this, &EntryNotices::onEntry); }
  int onEntry(int, LMFramework::LMEventParam* param) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    heard.push_back(base ? base->strParam1 + " open=" + std::to_string(base->bParam1) : "no parameter");
    return 0;
  }
  std::vector<std::string> heard;
};

class OperationsBridgeStartTest : public enginetest::EngineFixture {
protected:
  void TearDown() override {
    GameSceneServices::activityEntries = nullptr;
    LMCommonInfoManager::getInstance()->m_bCassiaOpen = true;
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    EngineFixture::TearDown();
  }
  lmtest::LogCapture log;
};

TEST_F(OperationsBridgeStartTest, TheBridgeStartsWithoutItsLibraryAndTheScenesAnnounceItsEntries) {
  LMCommonInfoManager::getInstance()->m_bCassiaOpen = true;
  {
    CClientNeighbours neighbours;
    EXPECT_FALSE(neighbours.initCassia()) << "no operations library lies beside the tests";
    EXPECT_TRUE(log.contains(std::string("[err] _hDll is NULL. dllpath = ") + lm::ExecutableDir() +
                             LMCassiaController::kLibraryFileName));
    EXPECT_EQ(ILMCassiaBridge::installed(), LMCassiaController::getInstance());
    neighbours.finiCassia();
    EXPECT_TRUE(log.contains("[Cassia]LMCassiaController::fini, _hDll = "));
  }

  // The lobby's and the table's announcement reaches the bridge's entries.
  ASSERT_NE(GameSceneServices::activityEntries, nullptr);
  ASSERT_EQ(LMCassiaController::getInstance()->handleMessage(R"({"type":"lucky_iconstate","content":"open"})"), 0);
  EntryNotices notices;
  GameSceneServices::activityEntries->announceEntries();
  EXPECT_EQ(notices.heard, std::vector<std::string>{"lucky_iconstate open=1"});
}

}  // namespace

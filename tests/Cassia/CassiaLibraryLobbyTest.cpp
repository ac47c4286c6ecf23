// The program's own operations library in the real lobby on the shipped layouts: each login
// brings the loopback service's word on its activity, whose entry icon leaves and joins the
// lobby's operating row, and the player's click on it runs its in-app command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Cassia/LMCassiaController.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "CassiaTestBench.h"
#include "OperationsDialogWindows.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "peers/OperationsPeer.h"
#include "platform/Cassia/OperationsService.h"
#include "platform/Clock.h"
#include "support/LobbyScreen.h"
#include "support/OperatingRowFixture.h"
#include "support/ScopedEnv.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace cassialibrarylobby {
namespace {

using Names = std::vector<std::string>;
using NDisplay::CRecipientOperating;

constexpr char kLobbyLibFile[] = "libcassia_under_test.so";
constexpr char kLobbyLibToken[] = "KEY-LOBBY-41";
constexpr char kLobbyLibEntry[] = "llcustom@cassia_ui~a1";
constexpr char kLobbyLibMission[] = "llcustom@mission_ui";

// The lobby's operating table: the activity's entry first, the missions second.
std::string LobbyLibTable() {
  return lobbyscreen::OperatingTableText(1, 4,
                                         {lobbyscreen::MakeOperatingIcon(kLobbyLibEntry, "youjian", 1),
                                          lobbyscreen::MakeOperatingIcon(kLobbyLibMission, "renwu", 2)},
                                         "1,2");
}

class CassiaLibraryLobbyTest : public lobbyscreen::OperatingRowFixture {
protected:
  void SetUp() override {
    OperatingRowFixture::SetUp();
    LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_CHIRP);
    LMCommonInfoManager::getInstance()->m_bCassiaOpen = true;
    GameSceneServices::activityEntries = &entries;
    facade.setOpenKey(kLobbyLibToken);
    m_program.write("operations-ca.pem", peer.CaPem());
    address = std::make_unique<lmtest::ScopedEnv>(lmops::kServiceVariable, peer.Base().c_str());
    authority =
        std::make_unique<lmtest::ScopedEnv>(lmops::kCaVariable, (m_program.path() + "/operations-ca.pem").c_str());
    peer.SetActivities({{"a1", "", 1, 1, 0}});
    ASSERT_TRUE(bridge.init());
  }
  void TearDown() override {
    bridge.fini();
    LobbyScreenFixture::TearDown();
    LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_NONE);
    CRemindWareData::getInstance()->clear();
  }
  Names names() { return lobbyscreen::ChildWidgetNames(control(CRecipientOperating::kRowMain)); }
  // Frames of the lobby, with GLib's default context pumped as the game window does, until
  // `done` holds (bounded, about 20 s).
  template <class Done>
  bool framesUntil(Done done) {
    for (int i = 0; i < 4000; ++i) {
      cassiatest::PumpMainContext();
      step();
      if (done()) return true;
      usleep(5000);
    }
    return false;
  }

  lmtest::ScopedClock clock;
  lmtest::ScopedTimeZone zone{"UTC0"};
  peers::COperationsPeer peer{kLobbyLibToken};
  std::unique_ptr<lmtest::ScopedEnv> address;
  std::unique_ptr<lmtest::ScopedEnv> authority;
  LMCassiaController bridge{kLobbyLibFile};
  cassiatest::BridgeEntries entries{&bridge};
};

// The service closes the entry at the first login and opens it at the next: the row follows it,
// and the open entry runs its command when clicked.
TEST_F(CassiaLibraryLobbyTest, TheServicesActivityStandsInTheLobbysRowAndRunsItsCommand) {
  m_program.write("Config/YunyingNew_OL.ini", LobbyLibTable());
  peer.SetActivities({{"a1", "", 0, 0, 0}});
  openLobby();
  EXPECT_EQ(peer.RequestBodies().size(), 0u) << "nothing is asked before the login";
  EXPECT_EQ(names(), (Names{kLobbyLibEntry, kLobbyLibMission})) << "the table shows the entry by default";
  auto login = [] {
    LMFramework::LMEventParamBase ready;
    CEventManager::GetInstancePtr()->SendEvent(LMCassiaController::kEvLoginReady, &ready);
  };
  login();
  ASSERT_TRUE(framesUntil([&] { return names() == Names{kLobbyLibMission}; })) << ::testing::PrintToString(names());

  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MSG_DATA_LOGOUT, nullptr);
  peer.SetActivities({{"a1", "", 1, 1, 0}});
  login();
  ASSERT_TRUE(framesUntil([&] {
    return names() == Names{kLobbyLibEntry, kLobbyLibMission};
  })) << ::testing::PrintToString(names());
  EXPECT_EQ(peer.RequestBodies().size(), 2u);
  log.clear();
  clickOn(control(CRecipientOperating::kRowMain, kLobbyLibEntry));
  EXPECT_EQ(only({"go "}), Names{std::string("go ") + kLobbyLibEntry + " 1"});
}

}  // namespace
}  // namespace cassialibrarylobby

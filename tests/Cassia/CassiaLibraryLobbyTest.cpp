// The program's own operations library in the real lobby on the shipped layouts: each login
// brings the loopback service's word on its activity, whose entry icon leaves and joins the
// lobby's operating row, and the player's click on it runs its in-app command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Cassia/LMCassiaController.h"
#include "Data/Sub/LoginInfoData.h"
#include "CassiaTestBench.h"
#include "OperationsDialogWindows.h"
#include "peers/OperationsPeer.h"
#include "platform/Cassia/OperationsService.h"
#include "support/ScopedEnv.h"

namespace cassialibrarylobby {
namespace {

using Names = std::vector<std::string>;
using cassiatest::kRowEntry;
using cassiatest::kRowMission;
using cassiatest::OperatingRowTable;

constexpr char kLobbyLibFile[] = "libcassia_under_test.so";
constexpr char kLobbyLibToken[] = "KEY-LOBBY-41";

class CassiaLibraryLobbyTest : public cassiatest::LobbyBench {
protected:
  CassiaLibraryLobbyTest() : LobbyBench(kLobbyLibFile) {}
  void SetUp() override {
    LobbyBench::SetUp();
    LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_CHIRP);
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
    LobbyBench::TearDown();
    LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_NONE);
  }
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

  peers::COperationsPeer peer{kLobbyLibToken};
  std::unique_ptr<lmtest::ScopedEnv> address;
  std::unique_ptr<lmtest::ScopedEnv> authority;
};

// The service closes the entry at the first login and opens it at the next: the row follows it,
// and the open entry runs its command when clicked.
TEST_F(CassiaLibraryLobbyTest, TheServicesActivityStandsInTheLobbysRowAndRunsItsCommand) {
  m_program.write("Config/YunyingNew_OL.ini", OperatingRowTable(false));
  peer.SetActivities({{"a1", "", 0, 0, 0}});
  openLobby();
  EXPECT_EQ(peer.RequestBodies().size(), 0u) << "nothing is asked before the login";
  EXPECT_EQ(names(), (Names{kRowEntry, kRowMission})) << "the table shows the entry by default";
  auto login = [] {
    LMFramework::LMEventParamBase ready;
    CEventManager::GetInstancePtr()->SendEvent(LMCassiaController::kEvLoginReady, &ready);
  };
  login();
  ASSERT_TRUE(framesUntil([&] { return names() == Names{kRowMission}; })) << ::testing::PrintToString(names());

  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MSG_DATA_LOGOUT, nullptr);
  peer.SetActivities({{"a1", "", 1, 1, 0}});
  login();
  ASSERT_TRUE(framesUntil([&] {
    return names() == Names{kRowEntry, kRowMission};
  })) << ::testing::PrintToString(names());
  EXPECT_EQ(peer.RequestBodies().size(), 2u);
  log.clear();
  clickOn(icon(kRowEntry));
  EXPECT_EQ(only({"go "}), Names{std::string("go ") + kRowEntry + " 1"});
}

}  // namespace
}  // namespace cassialibrarylobby

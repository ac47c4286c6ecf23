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
#include "OperationsDialogWindows.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "peers/OperationsPeer.h"
#include "platform/Cassia/OperationsService.h"
#include "platform/Clock.h"
#include "support/LobbyScreen.h"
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
  std::string text = "[operatingVersion]\nver=1\n[operatingPosition]\nCount=2\nHorizonCount=4\n";
  const char* const icons[][2] = {{kLobbyLibEntry, "youjian"}, {kLobbyLibMission, "renwu"}};
  for (int i = 0; i < 2; ++i) {
    text += "[pos" + std::to_string(i + 1) + "]\nIconUrl=" + icons[i][0] + "\nIconRes=image/UI/main/yunying/" +
            icons[i][1] + "\nIconCCB=\nIconShow=" + std::to_string(i + 1) +
            "\nDefaultShow=1\nDay=1234567\nStartDate=2016.1.1\nEndDate=2030.12.31\nTime=(0:0:0-23:59:59)\n"
            "AuxilliaryFunction=\n";
  }
  return text + "[Main]\nshowIcon=1,2\n[Playing]\nshowIcon=\n[operatingLeft]\nCount=0\n";
}

// The lobby announces the entries through the bridge when it has entered, as the client wires it.
class LobbyLibEntries : public IActivityEntries {
public:
  explicit LobbyLibEntries(LMCassiaController* bridge) : m_pBridge(bridge) {}
  void announceEntries() override { m_pBridge->notifyEntryStates(); }

private:
  LMCassiaController* m_pBridge;
};

class CassiaLibraryLobbyTest : public lobbyscreen::LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    CRecipientOperating::resetLastRecommendGame();
    CRemindWareData::getInstance()->clear();
    LMServersTime::getInstance()->setServersTime(static_cast<int>(lm::WallMs() / 1000));
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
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
  Names names() {
    Names out;
    cocos2d::ui::Widget* row = control(CRecipientOperating::kRowMain);
    cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
      if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i)))
        out.push_back(widget->getName());
    }
    return out;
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

  lmtest::ScopedClock clock;
  lmtest::ScopedTimeZone zone{"UTC0"};
  peers::COperationsPeer peer{kLobbyLibToken};
  std::unique_ptr<lmtest::ScopedEnv> address;
  std::unique_ptr<lmtest::ScopedEnv> authority;
  LMCassiaController bridge{kLobbyLibFile};
  LobbyLibEntries entries{&bridge};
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
  Names goes;
  for (const std::string& line : log)
    if (line.rfind("go ", 0) == 0) goes.push_back(line);
  EXPECT_EQ(goes, Names{std::string("go ") + kLobbyLibEntry + " 1"});
}

}  // namespace
}  // namespace cassialibrarylobby

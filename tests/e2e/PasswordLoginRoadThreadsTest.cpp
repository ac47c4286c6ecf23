// The tester's password login from the login scene to the lobby: the developer switch and the
// tester's file "uinpw.txt" beside the program, the login component's settings naming the
// loopback password service, the login scene on the shipped layout starting the login, the
// component's HTTPS login, the ticket login at the loopback directory and the lobby scene.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Data/Sub/LoginInfoData.h"
#include "LobbyOverWorld.h"
#include "Source/Scene/Main/LoginScene.h"
#include "peers/PasswordLoginPeer.h"
#include "platform/KeygateLogin.h"
#include "platform/ProgramDir.h"

namespace {

constexpr char kPassword[] = "tester-secret-42";

// Made ahead of the world: the password service, and the login object's maker the world's
// facade takes at its start. The maker ships the login component's settings into the program
// folder (the world's, by then) as a deployment would, naming the service and the world's
// authority, and calls the component's own factory.
class PasswordService {
protected:
  PasswordService() {
    passwords.AddAccount(std::to_string(lobbytest::kUin),
                         {kPassword, lobbytest::kUin, roadtest::kSessionKey, roadtest::kPacketKey});
    const std::string url = passwords.Url();
    lobbytest::LobbyWorld::loginObjectMaker = [url]() -> Keygate::IKeygate* {
      std::ofstream(lm::ProgramDir() + Keygate::kSettingsFile) << "[Login]\nServiceUrl=" << url << "\nCaFile=ca.pem\n";
      return Keygate::CreateKeygateInstance();
    };
  }
  ~PasswordService() { lobbytest::LobbyWorld::loginObjectMaker = nullptr; }

  peers::CPasswordLoginPeer passwords;
};

class PasswordLoginRoadTest : private PasswordService, public lobbytest::LobbyOverWorld {
protected:
  PasswordLoginRoadTest() {
    dir.write(NovaGameService::kTestKeysFile, LMLoginSceneEx::kDeveloperSwitch);
    dir.write(LMLoginSceneEx::kDeveloperFile, "uin=" + std::to_string(lobbytest::kUin) + ", pw=" + kPassword + "\n");
  }
  void TearDown() override {
    LoginInfo()->setLoginType(E_LOGIN_TYPE_NONE);
    LobbyOverWorld::TearDown();
    // The tester's password reaches no log.
    EXPECT_EQ(capture.allText().find(kPassword), std::string::npos);
  }
  static LMLoginInfoData* LoginInfo() { return LMDataManager::GetInstancePtr()->getLoginInfoData(); }
  const peers::CPasswordLoginPeer& Passwords() const { return passwords; }
};

TEST_F(PasswordLoginRoadTest, TheTestersFileLogsInThroughThePasswordServiceToTheLobby) {
  ASSERT_NE(facade->getLoginObject(), nullptr) << "the settings name the service";
  ASSERT_TRUE(StartLogic());
  ASSERT_NO_FATAL_FAILURE(StartScreen());
  m_manager->registerScene(LMLoginSceneEx::kSceneName, &LMLoginSceneEx::createScene);
  LoginInfo()->setLoginType(E_LOGIN_TYPE_NONE);
  // A password login brings no pay token of its own.
  facade->setPayToken("");
  m_engine.runEmptyScene();
  m_manager->replaceScene(LMLoginSceneEx::kSceneName);
  ASSERT_TRUE(TickUntil([&] { return !Passwords().PostedAccounts().empty(); }, kMaxFrames));
  EXPECT_EQ(Passwords().PostedAccounts(), std::vector<std::string>{std::to_string(lobbytest::kUin)});
  EXPECT_EQ(LoginInfo()->getLoginType(), E_LOGIN_TYPE_PC);
  // The component's outcome leads to the ticket login at the directory with the service's
  // number, ticket and key, and from there into the lobby.
  ASSERT_TRUE(TickUntil([&] { return Lobby() != nullptr; }, kMaxFrames)) << m_manager->getCurrentSceneName();
  EXPECT_EQ(facade->getGameUin(), static_cast<int32_t>(lobbytest::kUin));
  EXPECT_EQ(facade->getLoginTicket(), roadtest::kSessionKey);
  EXPECT_EQ(Data()->m_loginResult.PacketKey(), roadtest::kPacketKey);
  EXPECT_EQ(Data()->m_loginResult.dwUin, lobbytest::kUin);
  EXPECT_EQ(Data()->m_userInfo.nLoginStage, 3);
  // The login key stands for the missing pay token, so the player information was asked for.
  EXPECT_EQ(facade->getPayToken(), roadtest::kPacketKey);
  EXPECT_GE(directory.AcceptedCount(), 1u);
  EXPECT_TRUE(login.LoginTexts().empty()) << "no safe login on this road";
  Tick(10);
  EXPECT_TRUE(LobbyFitted());
}

}  // namespace

// NLogic::CBehaviorLogin finishes a login: it starts the login from the platform lobby's
// hand-over (or the developer's password login), runs the first requests after a successful
// login (tables, token refresh, mail and items, player configuration, background, system
// check, newbie check), raises the login response (local event 4) the login scene waits for,
// decides between the lobby and a game still in progress, queues the server's commands that
// end or warn the login and shows the logout message the room behaviour keeps for it.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "GameLogic/Control/LoginStartSeam.h"
#include "GameLogic/Logic/RoomEntrySeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"

namespace NLogic {

class CBehaviorLogin : public LMFramework::CBehavior, public ILoginEvents, public ILogoutMessage, public ILoginStart {
public:
  static constexpr const char* kUnitName = ILoginEvents::kUnitName;
  // The login response the login scene waits for (no symbolic name).
  static constexpr int kEvLoginResponse = 4;
  // The scene a login without a game in progress goes on to.
  static constexpr const char* kLobbyScene = "LMOuterMainScene";
  // The dialog kind of the logout message.
  static constexpr int kLogoutDialogKind = 11;
  // Commands of the directory server that end or warn the login.
  static constexpr int kFirstReloginCommand = 100;
  static constexpr int kLastReloginCommand = 102;
  // The message code format of a GBK text.
  static constexpr int kGbkFormat = 2;
  static constexpr int kMaxCommandText = 1024;

  CBehaviorLogin();

  void registerEvents() override;

  // The login with what the platform lobby handed over (account kind 4).
  void loginFromLobby();
  // The developer login: the facade's password login and its result.
  bool loginWithPassword(const std::string& account, const std::string& password);
  // A random tip of the tips table, "" when it has none.
  std::string getRandomTips();
  // The end of the SDK login: the after-login chain on success, then local event 4.
  void onGameLoginEnd(int result, const std::string& text);
  // The directory server's commands 100 to 102 become queued notices (then 100436).
  void OnNotifyClientCommand(int result, NOVA::CMsgPara* para) override;
  // The room behaviour's logout message as dialog kind 11.
  void showLogoutMsg(const std::string& text);

  // The tips' generator, seeded once when made; tests fix it.
  void setRandomSeed(uint32_t seed) { m_random.seed(seed); }

  // The seams the SDK event handler, the room behaviour and the login scene call.
  void OnLoginEnd(int result, const std::string& text) override { onGameLoginEnd(result, text); }
  void showLogoutMessage(const std::string& text) override { showLogoutMsg(text); }
  std::string getLoginStartText() override { return getRandomTips(); }
  void loginWithHandOver() override { loginFromLobby(); }

private:
  void onLoginResponse();
  int onQuickSvrParamRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onLoginReplayEnter(int nEventID, LMFramework::LMEventParam* pParam);
  static void sendLoginResponse(int result, const std::string& text);

  std::mt19937 m_random;
};

// The text of a re-login command: at most `length` bytes (and kMaxCommandText) up to the first
// zero byte, converted from GBK when the format says so.
std::string LoginCommandText(const char* bytes, int length, int format);

}  // namespace NLogic

// The first screen: waits until the resource update lets the game start (showing the download's
// progress), starts the login, waits for the three confirmations that make the player ready,
// records how long the start took and replaces itself by the lobby, or by the table when the
// player is still seated at a running game. Shown again over a session still logged in (the
// resource upgrade from the lobby), it ends that session before it logs in afresh. A failed
// login, a missing tester file and a start outside the platform lobby stop it with a message.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Display/Logic/Provider.h"
#include "Source/Scene/Main/LoginSceneSeams.h"
#include "Source/Scene/SceneBase.h"

class RegionLoadingSprite;

namespace cocos2d {
namespace ui {
class LMDialogBase;
}
}  // namespace cocos2d

class LMLoginSceneEx : public LMSceneBase, public NDisplay::CProvider, public IResourceUpdateReceiver {
public:
  static constexpr const char* kSceneName = "LMLoginSceneEx";
  static constexpr const char* kLayoutFile = "image/UI/loading_pc/loading_pc.json";
  static constexpr const char* kLayoutName = "loading_pc.json";
  static constexpr const char* kBackground = "image/login2.png";
  static constexpr const char* kDeveloperFile = "uinpw.txt";
  static constexpr const char* kDeveloperSwitch = "LogInWithFile";
  static constexpr int kCcbTag = 0x100001;
  static constexpr float kResourceTimeout = 300.f;
  static constexpr float kLoginTimeout = 50.f;
  static constexpr float kNextSceneDelay = 0.1f;
  static constexpr int kDownloadingStatus = 1000;
  static constexpr int kResourceTextId = 340;
  static constexpr int kResourceDoneTextId = 343;
  static constexpr int kStartSlots = 9;

  // The creator registered under "LMLoginSceneEx": initialised and autoreleased; null when init
  // fails.
  static cocos2d::CCScene* createScene();

  LMLoginSceneEx();
  ~LMLoginSceneEx() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;

  // Run on every entry after the scene base's entry / at its start, in the order added.
  void setEnterAction(std::function<void()> action) { m_enterAction = std::move(action); }
  void addEarlyEnterAction(std::function<void()> action) { m_earlyEnterActions.push_back(std::move(action)); }

  // The resource update's receiver.
  void onResourceProgress(int nStatus, double dTotal, double dDownloaded, int nCounter1, int nCounter2) override;
  void downloadAllCompletedCallback() override;

  // The provider side.
  cocos2d::ui::Widget* getWidget() override { return m_pRootWidget; }
  cocos2d::ui::Layout* getBody(int index) override;
  void playAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) override;
  void sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) override;
  const char* getName() const override { return "class LMLoginSceneEx"; }

  int getReadyCount() const { return m_nReadyCount; }
  bool mayLeave() const { return m_bMayLeave; }
  // The start time on entry, the start's duration once ready (milliseconds).
  uint64_t getStartTime() const { return m_uStartTime; }

private:
  // The scene's local events, each with its handler; on construction and on every entry.
  void subscribeEvents();
  // Local events.
  int onLoginResponse(int nEventID, LMFramework::LMEventParam* pParam);
  int onAvatarList(int nEventID, LMFramework::LMEventParam* pParam);
  int onNewbieGuideFlag(int nEventID, LMFramework::LMEventParam* pParam);
  int onEnterGameResponse(int nEventID, LMFramework::LMEventParam* pParam);
  int onLoginReplay(int nEventID, LMFramework::LMEventParam* pParam);
  int onLoginEnd(int nEventID, LMFramework::LMEventParam* pParam);

  // Timers.
  void onResourceTimeout(float dt);
  void onLoginTimeout(float dt);
  void onGotoNextScene(float dt);

  void beginLogin();
  void releaseResourceUpdate();
  void startLogin();
  void loginWithDeveloperFile();
  void startWaitingAnimation();
  void stopWaitingAnimation();
  void checkLoginReady();
  void recordStartDuration();
  void showPanel(cocos2d::ui::Widget* pPanel, const char* memberName, bool bVisible);
  // A tips dialog over the root with the message; OK ends the application when asked.
  void showStopDialog(const std::string& text, bool bConvert, bool bEndOnConfirm);
  void onStopConfirmed(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);
  void writeDiagnostics();

  std::function<void()> m_enterAction;
  std::vector<std::function<void()>> m_earlyEnterActions;
  std::unique_ptr<LMFramework::LMEventParam> m_pEventParam;  // the kept login-end parameter
  cocos2d::ui::Widget* m_pLoginLoading = nullptr;
  cocos2d::ui::Widget* m_pResourceLoading = nullptr;
  RegionLoadingSprite* m_pLoadingSprite = nullptr;  // held once made
  bool m_bMayLeave = true;
  uint64_t m_uStartTime = 0;
  int m_nReadyCount = 0;
  // The start of this login has been measured and recorded: later confirmations (a developer
  // login is ready at each of them) and the waiting time-out leave both alone.
  bool m_bStartRecorded = false;
  // This showing's login has begun: a further end of the update (the manager's own hook after
  // the registration's callback) starts no second login.
  bool m_bLoginBegun = false;
};

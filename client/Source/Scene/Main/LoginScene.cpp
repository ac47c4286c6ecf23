// The login scene.
#include "Source/Scene/Main/LoginScene.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/RecipientCommonTips.h"
#include "Display/CommonRecipient/RecipientCommondNotify.h"
#include "Display/Controller/CursorController.h"
#include "Display/Controller/TitleBarController.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/Main/DeveloperLogin.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/Main/SceneWidgets.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"

// Runs the login screen from the first frame to the hand-over to the next scene. Construction and
// init prepare the events, the layout and the recipients. onEnter then either starts the login at
// once or first waits for a resource update, which its completion or a time-out ends. The answers
// are counted in m_nReadyCount, and checkLoginReady schedules the change of scene when the count
// stands at exactly 3. A login end event may name another target than the lobby, kept in
// m_pEventParam until then. The scene object outlives its time on screen, so onEnter and
// startLogin reset the state of the previous visit and onExit detaches it from events and
// downloads.
IDynamicResourceUpdate* LoginSceneServices::resourceUpdate = nullptr;

namespace {

// Login result and avatar list: the first integer; login end: the scene to go to.
constexpr int kLoginEvent = 4;
// Counted in bytes, not characters, as it is compared with the size of the finished string.
constexpr size_t kResourceTextLimit = 260;
// The two stopping messages, kept in the GBK code page as the other captions composed in code.
constexpr const char kNoDeveloperFile[] =
    "\xd7\xd4\xbc\xba\xc8\xcb\xa3\xac\xc7\xc4\xc7\xc4\xcb\xb5\n\xd0\xd6\xb9\xf3\xa3\xac\xc4\xe3\xb5\xc4 uinpw.txt "
    "\xc4\xd8";
constexpr const char kStartFromLobby[] =
    "\xc7\xeb\xc4\xfa\xb4\xd3Pingo\xd3\xce\xcf\xb7\xb4\xf3\xcc\xfc\xbf\xaa\xc6\xf4\xb4\xe4\xc1\xeb\xbf\xcb\xb6\xfb"
    "\xc5\xc6\xa3\xa1";

// A missing widget and one of another type both fail the cast and end in the same log line, so a
// changed layout costs a text but does not stop the scene.
void SetLabelText(cocos2d::ui::Widget* pRoot, const char* name, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(findWidgetByName(pRoot, name)))
    label->setText(text);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name);
}

// Neither pointer is checked here or by the callers, which use the result directly. The data
// manager must therefore exist before the scene starts a login.
LMLoginInfoData* StoreLoginInfo() { return LMDataManager::GetInstancePtr()->getLoginInfoData(); }

std::string OuterString(int nId) { return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(nId); }

// "%0.2fMB" from a mebibyte on, else "%0.2fKB".
std::string SizeText(double bytes) {
  char buffer[64];
  // The unit changes at exactly 1048576: 1536 bytes give "1.50KB" and 1572864 give "1.50MB". One
  // byte below the limit still counts as kilobytes and rounds to "1024.00KB".
  if (bytes >= 1048576.0)
    StringUtil::format(buffer, sizeof buffer, "%0.2fMB", bytes / 1048576.0);
  else
    StringUtil::format(buffer, sizeof buffer, "%0.2fKB", bytes / 1024.0);
  return buffer;
}

// The scene shown again over a live session (the resource upgrade from the lobby leads here)
// logs in afresh. The SDK refuses a login while a session is logged in, so that session ends
// first, as the room's logout ends it.
void EndLiveSession() {
  // Without a service, without user info or at any other login stage there is nothing to end.
  // Callers run this directly before they ask for the new login.
  NovaGameService* service = NovaGameService::GetInstancePtr();
  const NOVA::UserInfo* user = service ? service->GetUserInfo() : nullptr;
  if (!user || user->nLoginStage != NOVA::HALL_LOGGED_IN) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "[LMLoginSceneEx]: the session still logged in ends before the login");
  service->Logout();
}

}  // namespace

cocos2d::CCScene* LMLoginSceneEx::createScene() {
  auto* scene = new LMLoginSceneEx();
  // The new object holds one reference. A failed init gives it up here, which runs the destructor,
  // so the destructor must cope with a scene that is only partly built.
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  // The caller receives no reference of its own and has to retain the scene or hand it to an owner
  // before the autorelease pool is drained.
  scene->autorelease();
  return scene;
}

// Subscribing from construction on lets answers reach the handlers before the scene is first
// shown. Later visits depend on onEnter, because onExit drops the subscriptions.
LMLoginSceneEx::LMLoginSceneEx() { subscribeEvents(); }

// The login result sets the ready count to 1, and the avatar list and the newbie flag add one
// each, which makes 3. The room entry bypasses the count and changes to the game scene itself,
// while the login end supplies a target.
void LMLoginSceneEx::subscribeEvents() {
  subscribeEvent(kLoginEvent, this, &LMLoginSceneEx::onLoginResponse);
  subscribeEvent(LM_EV_LTU_RSP_GET_AVATAR_LIST, this, &LMLoginSceneEx::onAvatarList);
  subscribeEvent(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG, this, &LMLoginSceneEx::onNewbieGuideFlag);
  subscribeEvent(LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM, this, &LMLoginSceneEx::onEnterGameResponse);
  subscribeEvent(LM_EV_LGE_LOGIN_REPLAY, this, &LMLoginSceneEx::onLoginReplay);
  subscribeEvent(LM_EV_UI_LOGIN_END_RSP, this, &LMLoginSceneEx::onLoginEnd);
}

LMLoginSceneEx::~LMLoginSceneEx() {
  if (IDynamicResourceUpdate* resources = LoginSceneServices::resourceUpdate) {
    // Another object may have become the receiver since, and its registration must survive the end
    // of this scene.
    if (resources->getReceiver() == this) resources->setReceiver(nullptr);
  }
  if (m_pLoadingSprite) {
    // The sprite is taken off its widget before the reference held since startWaitingAnimation is
    // given up.
    m_pLoadingSprite->stopOnWidget();
    m_pLoadingSprite->release();
  }
  // The recipients were initialised with this scene as their provider, so they are let go while it
  // still exists.
  clearRecipientList();
}

// Only writes to the log: the program's folders, at most the first ten search paths, and whether
// the login layout can really be opened. Nothing later depends on its outcome.
void LMLoginSceneEx::writeDiagnostics() {
  const std::string module = lm::ExecutableDir();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "Vexel Test | use GetModuleFileName=%s", module.c_str());
  const std::string checkPath = lm::ProgramDir();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "Vexel Test | _checkPath=%s", checkPath.c_str());
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  const std::vector<std::string>& paths = files->getSearchPaths();
  for (size_t i = 0; i < paths.size() && i < 10; ++i)
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "Vexel Test | arrSearchStr[%d]=%s", static_cast<int>(i), paths[i].c_str());
  const std::string layout = files->fullPathForFilename(kLayoutFile);
  if (files->isFileExist(layout)) {
    // Cleared first so that the logged number cannot be left over from an earlier call. It is then
    // read before fclose, which may change errno itself.
    errno = 0;
    std::FILE* file = std::fopen(layout.c_str(), "rb");
    const int error = file ? 0 : errno;
    if (file) std::fclose(file);
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "Vexel Test | openfileError=%d", error);
  }
}

// Builds what stays the same for the life of the scene; whatever must be renewed per visit belongs
// in onEnter. A layout that cannot be created does not make init fail, so code using m_pRootWidget
// must reckon with null.
bool LMLoginSceneEx::init() {
  writeDiagnostics();
  cocos2d::CCScene::init();
  m_pUILayer = LMUILayerBase::create();
  addChild(m_pUILayer);
  if (CWidgetCache* cache = CWidgetCache::getInstance()) m_pRootWidget = cache->createWidgetFromJsonFile(kLayoutFile);
  if (m_pRootWidget) m_pUILayer->addRootWidget(m_pRootWidget);

  m_pLoginLoading = findWidgetByName(m_pRootWidget, "Panel_LoginLoading");
  m_pResourceLoading = findWidgetByName(m_pRootWidget, "Panel_ResourceLoading");
  // The starting look is the initial label alone. Progress reports or startLogin later swap it for
  // one of the two panels.
  showPanel(m_pLoginLoading, "m_pLoginLoading", false);
  showPanel(m_pResourceLoading, "m_pResourceLoading", false);
  showControl(m_pRootWidget, "Lab_init", true);

  if (auto* background = dynamic_cast<cocos2d::ui::ImageView*>(findWidgetByName(m_pRootWidget, "Img_bg")))
    background->loadTexture(kBackground);
  if (cocos2d::ui::Widget* anchor = findWidgetByName(m_pRootWidget, "Panel_CCB_Anchor")) {
    CCSpriteCCB* sprite = CCSpriteCCB::createByCcbi("image/CCB/CCBEffect/loginAnim_01.ccbi");
    // The second folder is tried only when the first yields no sprite; if both fail, the screen
    // simply goes without the animation.
    if (!sprite) sprite = CCSpriteCCB::createByCcbi("image/CCB/main_ccb/loginAnim_01.ccbi");
    if (sprite) {
      anchor->addNode(sprite, 0, kCcbTag);
      sprite->setPosition(cocos2d::CCPoint(0, 0));
      sprite->runAnimation("loginAnim_01", false, true, true);
    }
  }
  NLogic::ILoginStart* login = nullptr;
  // The condition is evaluated first and fills the pointer, so it is used only after a successful
  // fetch; otherwise the label is emptied.
  SetLabelText(m_pRootWidget, "Label_wenzi", fetchLogicBehavior(&login) ? login->getLoginStartText() : std::string());
  if (LMTitleBarController* title = LMTitleBarController::getInstance()) title->initTitleBar(m_pRootWidget);

  // Both recipients are initialised with their provider and added to the list before
  // onProviderInit runs, so that call finds the list complete.
  auto* tips = new NDisplay::CRecipientCommonTips();
  tips->init(this);
  addRecipient(tips);
  auto* notify = new CRecipientCommondNotify();
  notify->init(this);
  addRecipient(notify);
  onProviderInit();
  if (NDisplay::CResizeManager* resize = NDisplay::CResizeManager::getInstance()) resize->setRootWidget(m_pRootWidget);
  return true;
}

// The member name serves only the log line for a null panel, which lets callers pass the results
// of a widget search unchecked.
void LMLoginSceneEx::showPanel(cocos2d::ui::Widget* pPanel, const char* memberName, bool bVisible) {
  if (!pPanel) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", memberName);
    return;
  }
  pPanel->setVisible(bVisible);
}

void LMLoginSceneEx::onEnter() {
  // A scene shown again (the cached one, after the resource download) answers the login again.
  subscribeEvents();
  onProviderEnter();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onEnter]: [[Login]] LoginGame entrance in!");
  // These actions run before the window is shown and before the base class enters, whereas
  // m_enterAction waits until the base class has entered. An action has to be registered on the
  // side whose state it needs.
  for (const auto& action : m_earlyEnterActions)
    if (action) action();
  cocos2d::CCEGLView::sharedOpenGLView()->showWindow();
  // Set again although init did so, because the lobby hands its own root to the shared controllers
  // when it is entered.
  if (NDisplay::CResizeManager* resize = NDisplay::CResizeManager::getInstance()) resize->setRootWidget(m_pRootWidget);
  // Holds a point in time in milliseconds until checkLoginReady replaces it with the elapsed
  // duration.
  m_uStartTime = lm::MonotonicMs();
  if (LMCursorController* cursor = LMCursorController::getInstance()) cursor->showArrowCursor();
  if (LMTitleBarController* title = LMTitleBarController::getInstance()) title->checkAutoFullScreen();
  LMSceneBase::onEnter();
  if (m_enterAction) m_enterAction();

  // A time-out from an earlier visit must not cut this wait short, and the cleared flag lets
  // beginLogin run once more.
  unschedule(schedule_selector(LMLoginSceneEx::onResourceTimeout));
  m_bLoginBegun = false;
  IDynamicResourceUpdate* resources = LoginSceneServices::resourceUpdate;
  // Without a resource manager there is nothing to wait for.
  const int state = resources ? resources->getUpdateState() : IDynamicResourceUpdate::kStateNoUpdate;
  // In these two states the login does not wait for the download. Any other state makes the scene
  // the receiver and leaves beginLogin to the completion callback or the time-out, whichever comes
  // first.
  if (state == IDynamicResourceUpdate::kStateNoUpdate || state == IDynamicResourceUpdate::kStateSilent) {
    beginLogin();
    return;
  }
  schedule(schedule_selector(LMLoginSceneEx::onResourceTimeout), kResourceTimeout);
  resources->setReceiver(this);
}

// May be called repeatedly, and sets the visibility of both panels and the label anew on each
// call. Any status other than downloading brings back the starting look and ignores the numbers.
void LMLoginSceneEx::onResourceProgress(int nStatus, double dTotal, double dDownloaded, int nCounter1, int nCounter2) {
  if (nStatus != kDownloadingStatus) {
    showPanel(m_pLoginLoading, "m_pLoginLoading", false);
    showPanel(m_pResourceLoading, "m_pResourceLoading", false);
    showControl(m_pRootWidget, "Lab_init", true);
    return;
  }
  showPanel(m_pLoginLoading, "m_pLoginLoading", false);
  showPanel(m_pResourceLoading, "m_pResourceLoading", true);
  showControl(m_pRootWidget, "Lab_init", false);

  // The table's text is a format from outside the program: the checked formatter takes it.
  std::string counters = StringUtil::formatText(OuterString(kResourceTextId), {nCounter2, nCounter1});
  if (counters.size() > kResourceTextLimit) counters.resize(kResourceTextLimit);
  SetLabelText(m_pRootWidget, "Lab_Txt_Resource", counters);

  float percent = 0.f;
  // The guard avoids dividing by a total of 0 and keeps a negative amount from giving a negative
  // percentage; both cases show 0.
  if (dDownloaded >= 0 && dTotal > 0) percent = static_cast<float>(dDownloaded * 100.0 / dTotal);
  char percentText[64];
  StringUtil::format(percentText, sizeof percentText, "%0.2f%%", static_cast<double>(percent));
  // The bar never drops below 4, while the text keeps the true value: at 1.5 percent the label
  // reads "1.50%" and the bar stands at 4.
  const float bar = percent < 4.f ? 4.f : percent;
  // A bar value beyond the integers (a downloaded amount far above the total) is clamped first.
  const int barValue = bar > 1.0e6f ? 1000000 : static_cast<int>(bar);
  if (auto* loading = dynamic_cast<cocos2d::ui::LoadingBar*>(findWidgetByName(m_pRootWidget, "LoadingBar_Resource")))
    loading->setPercent(barValue);
  // The spark follows the whole-number bar value at 8 units per percent from an offset of 23: 4
  // gives x = 55, 42.7 is cut to 42 and gives 359, and 100 gives 823. Its height stays as the
  // layout set it.
  if (cocos2d::ui::Widget* spark = findWidgetByName(m_pRootWidget, "Img_Spark"))
    spark->setPosition(cocos2d::CCPoint(static_cast<float>(barValue * 8 + 23), spark->getPosition().y));

  // With 1572864 of 3145728 bytes loaded the label reads "50.00%  1.50MB/3.00MB".
  const std::string sizes = SizeText(dDownloaded) + "/" + SizeText(dTotal);
  // A total of 0 is a download not measured yet, not a finished one.
  if (dTotal > 0 && dTotal - dDownloaded < 0.00001)
    SetLabelText(m_pRootWidget, "Lab_Progress_Resource", OuterString(kResourceDoneTextId) + "  100.00%  " + sizes);
  else
    SetLabelText(m_pRootWidget, "Lab_Progress_Resource", std::string(percentText) + "  " + sizes);
}

void LMLoginSceneEx::downloadAllCompletedCallback() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s", "LMLoginSceneEx::downloadAllCompletedCallback");
  unschedule(schedule_selector(LMLoginSceneEx::onResourceTimeout));
  // The update is over for this scene: the silent packages downloaded next report to the same
  // receiver, and their progress would take the waiting animation off while the login runs.
  releaseResourceUpdate();
  beginLogin();
}

void LMLoginSceneEx::onResourceTimeout(float dt) {
  (void)dt;
  // A scheduled selector repeats at its interval, so it removes itself to act once. The download
  // is not cancelled; the scene merely stops listening and logs in without waiting for it.
  unschedule(schedule_selector(LMLoginSceneEx::onResourceTimeout));
  releaseResourceUpdate();
  beginLogin();
}

void LMLoginSceneEx::releaseResourceUpdate() {
  if (IDynamicResourceUpdate* resources = LoginSceneServices::resourceUpdate) {
    // Leaves the registration alone when someone else holds it, which makes the call harmless when
    // repeated, as on exit after the login has begun.
    if (resources->getReceiver() == this) resources->setReceiver(nullptr);
  }
}

void LMLoginSceneEx::beginLogin() {
  // Completion and time-out both lead here, and the flag keeps a second arrival from sending
  // another login. onEnter clears it for the next visit.
  if (m_bLoginBegun) return;
  m_bLoginBegun = true;
  startLogin();
  // The lobby and the game layout are prepared while the login is being answered. This also
  // happens when startLogin returned early with a dialog or a refusal.
  if (LMSceneManager* manager = LMSceneManager::GetInstancePtr())
    manager->preloadScene(LMSceneManager::kOuterMainScene);
  LMGameScene::preloadGameLayout(true);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BACKGROUND_INFO_RSP, nullptr);
}

// Shows the panel and starts the login time-out together. Without the panel or its image it
// returns at once, and then no time-out is running either.
void LMLoginSceneEx::startWaitingAnimation() {
  auto* image = m_pLoginLoading ? findWidgetByName(m_pLoginLoading, "Img_Loading_Login") : nullptr;
  if (!image) return;
  m_pLoginLoading->setVisible(true);
  // Created once and reused on later visits; the destructor gives up the reference.
  if (!m_pLoadingSprite) m_pLoadingSprite = RegionLoadingSprite::create();  // held by the scene
  if (m_pLoadingSprite) m_pLoadingSprite->startOnWidget(image, false, 1.0f);
  // Removing the old schedule first restarts the full waiting time instead of continuing an
  // earlier one.
  unschedule(schedule_selector(LMLoginSceneEx::onLoginTimeout));
  schedule(schedule_selector(LMLoginSceneEx::onLoginTimeout), kLoginTimeout);
}

// Also cancels the login time-out, so it suits a login that has been refused or has handed over,
// not one still waiting for answers.
void LMLoginSceneEx::stopWaitingAnimation() {
  unschedule(schedule_selector(LMLoginSceneEx::onLoginTimeout));
  if (m_pLoadingSprite) m_pLoadingSprite->stopOnWidget();
  showPanel(m_pLoginLoading, "m_pLoginLoading", false);
}

// Chooses the kind of login: a start from the platform lobby goes first, then the developer file
// if its switch is set, and anything else ends in a dialog. The panels, the counters and the
// time-out are set up before the request, so its answers meet a fresh state.
void LMLoginSceneEx::startLogin() {
  unschedule(schedule_selector(LMLoginSceneEx::onResourceTimeout));
  // The kept scene shown again counts this login's confirmations afresh: the last login's would
  // let the time-out lead on before this one is answered.
  m_nReadyCount = 0;
  // Allows checkLoginReady to record the duration of this login too.
  m_bStartRecorded = false;
  showPanel(m_pResourceLoading, "m_pResourceLoading", false);
  showPanel(m_pLoginLoading, "m_pLoginLoading", true);
  showControl(m_pRootWidget, "Lab_init", false);
  startWaitingAnimation();

  NLogic::ILoginStart* login = nullptr;
  if (StoreLoginInfo()->getLoginType() == E_LOGIN_TYPE_LOBBY) {
    // A start the platform lobby handed over is never refused as one outside it: without a
    // login behaviour the application object's launcher login carries it.
    if (fetchLogicBehavior(&login)) {
      EndLiveSession();
      login->loginWithHandOver();
    } else {
      LM_LOG(NOVA::LOG_EVENT, "GAME", "[LMLoginSceneEx]: no login behaviour; the launcher's login goes on");
    }
    return;
  }
  NLogic::IClientTestKeys* keys = nullptr;
  if (fetchLogicBehavior(&keys) && keys->hasClientTestKey(kDeveloperSwitch)) {
    loginWithDeveloperFile();
    return;
  }
  showStopDialog(kStartFromLobby, true, true);
}

// A missing file is told to the user in a dialog, while a file whose content is refused leaves
// only a log line. In both cases no login is sent.
void LMLoginSceneEx::loginWithDeveloperFile() {
  const std::string path = lm::ProgramDir() + kDeveloperFile;
  std::FILE* probe = std::fopen(path.c_str(), "r");
  if (!probe) {
    showStopDialog(kNoDeveloperFile, true, false);
    return;
  }
  std::fclose(probe);
  DeveloperLogin::Account account;
  const DeveloperLogin::Refusal refusal = DeveloperLogin::readFile(path, &account);
  if (refusal != DeveloperLogin::Refusal::kOk) {
    // The line may hold the password: only why it was refused is logged.
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[LMLoginSceneEx]: %s refused: %s", kDeveloperFile,
           DeveloperLogin::describe(refusal));
    return;
  }
  // Set before the request because checkLoginReady goes by this type and does not wait for the
  // full count in this case.
  StoreLoginInfo()->setLoginType(E_LOGIN_TYPE_PC);
  NLogic::ILoginStart* login = nullptr;
  // The behaviour only has to be present here; the login itself goes through the service.
  if (!fetchLogicBehavior(&login)) return;
  if (NovaGameService* service = NovaGameService::GetInstancePtr()) {
    EndLiveSession();
    service->LoginWithPassword(account.uin, account.password);
  }
}

// The two GBK messages of this file are passed with bConvert set, the text of a login result
// without it. bEndOnConfirm decides whether the buttons end the client; the missing-file message
// leaves it running.
void LMLoginSceneEx::showStopDialog(const std::string& text, bool bConvert, bool bEndOnConfirm) {
  cocos2d::ui::LMTipsDialog* dialog = createMessageTipsDialog();
  if (!dialog) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[LMLoginSceneEx]: no tips dialog");
    return;
  }
  dialog->setTipsText(text, bConvert);
  // Nothing goes on behind such a dialog: its cancel and close end the client as its OK does,
  // rather than leave a login scene with nothing to do.
  if (bEndOnConfirm)
    dialog->setButtonCallbacks(this, dialogcallback(LMLoginSceneEx::onStopConfirmed),
                               dialogcallback(LMLoginSceneEx::onStopConfirmed));
  dialog->show();
}

void LMLoginSceneEx::onStopConfirmed(int nDialogId, cocos2d::ui::LMDialogBase* pDialog) {
  (void)nDialogId, (void)pDialog;
  cocos2d::CCEGLView::sharedOpenGLView()->endApp();
}

void LMLoginSceneEx::onLoginTimeout(float dt) {
  (void)dt;
  unschedule(schedule_selector(LMLoginSceneEx::onLoginTimeout));
  if (m_pLoadingSprite) m_pLoadingSprite->stopOnWidget();
  showPanel(m_pLoginLoading, "m_pLoginLoading", false);
  // With a count of 1 or 2 the login goes on without the outstanding confirmations. It is raised
  // straight to 3 because checkLoginReady tests for exactly that value. At 0 nothing was
  // confirmed, and the scene stays.
  if (m_nReadyCount >= 1) {
    m_nReadyCount = 3;
    checkLoginReady();
  }
}

// Success only opens the count and does not check it; the later answers move the scene on. A
// parameter of another type is ignored altogether.
int LMLoginSceneEx::onLoginResponse(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s,pEventParam = %x", "LMLoginSceneEx::onLoginResponse", pParam ? 1u : 0u);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "m_nResultId = %d", param->nParam1);
  if (param->nParam1 == 0) {
    // Assigned rather than added, so confirmations that came before the accepted login do not
    // count.
    m_nReadyCount = 1;
    cocos2d::CCDirector::sharedDirector()->setUinForBugreport(StoreLoginInfo()->m_uUin);
    return 0;
  }
  // Stopping the wait also removes the time-out, which could otherwise lead on to the next scene
  // behind the dialog.
  stopWaitingAnimation();
  showStopDialog(param->strParam1, false, true);
  return 0;
}

int LMLoginSceneEx::onAvatarList(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  if (auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s,error = %d", "LMLoginSceneEx::onAvatarList", param->nParam1);
  // Counts even when the event reports an error or carries another parameter type: the list has
  // been answered, and its failure does not hold up the login.
  ++m_nReadyCount;
  checkLoginReady();
  return 0;
}

int LMLoginSceneEx::onNewbieGuideFlag(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  // The arrival alone counts; the content of the flag is not looked at here.
  ++m_nReadyCount;
  checkLoginReady();
  return 0;
}

int LMLoginSceneEx::onLoginEnd(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMLoginSceneEx::onLoginEnd");
  // A copy is kept because the change of scene runs later from the scheduler, after this event has
  // been dealt with. The event adds nothing to the count, but if that already stands at 3, the
  // check below restarts the delay.
  if (pParam) m_pEventParam.reset(pParam->Clone());
  checkLoginReady();
  return 0;
}

int LMLoginSceneEx::onLoginReplay(int nEventID, LMFramework::LMEventParam* pParam) {
  CWidgetCache* cache = CWidgetCache::getInstance();
  // With the layout package ready, the replay is announced by an event and the target is not
  // stored. Otherwise the event is handled like a login end, and its parameter names the next
  // scene.
  if (cache && cache->isLayoutPackageReady()) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_LOGIN_REPLAY_ENTER, nullptr);
    return 0;
  }
  return onLoginEnd(nEventID, pParam);
}

int LMLoginSceneEx::onEnterGameResponse(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s,pEventParam = %x", "LMLoginSceneEx::onEnterGameResponse", pParam ? 1u : 0u);
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "m_nResultId = %d", param->nParam1);
  if (param->nParam1 != 0) return 0;
  CWidgetCache* cache = CWidgetCache::getInstance();
  // The table cannot be shown without its layout files, so the room entry is then only logged and
  // the normal way on from the login remains.
  if (!cache || !cache->isLayoutPackageReady()) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "Widget files not exist");
    return 0;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "replace to GameScene");
  if (LMSceneManager* manager = LMSceneManager::GetInstancePtr())
    manager->replaceScene(LMSceneManager::kGameScene, LM_TRANSITION_FADE, 1.0f);
  return 0;
}

bool LMLoginSceneEx::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                               LMFramework::LMEventHandle sender) {
  // A punished account must not leave the login screen: onGotoNextScene checks this flag for a
  // named target and for the lobby alike.
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_PUNISHED) {
    m_bMayLeave = false;
    showPanel(m_pLoginLoading, "m_pLoginLoading", false);
    showPanel(m_pResourceLoading, "m_pResourceLoading", false);
  }
  // Runs before the base class handles the same event. Its outcome is not used; the caller gets
  // the answer of the base class.
  dispatchEvent(nType, nEventID, pParam, 0, 0);
  return LMSceneBase::EventProc(nType, nEventID, pParam, sender);
}

// A developer login counts as complete at the first call. Otherwise the count must be exactly 3,
// so a confirmation arriving after the time-out makes it 4 and returns here, leaving the step
// already scheduled in place.
void LMLoginSceneEx::checkLoginReady() {
  if (StoreLoginInfo()->getLoginType() == E_LOGIN_TYPE_PC) m_nReadyCount = 3;
  if (m_nReadyCount != 3) return;
  // A repeated call at 3 starts the delay again instead of scheduling a second change of scene.
  unschedule(schedule_selector(LMLoginSceneEx::onGotoNextScene));
  schedule(schedule_selector(LMLoginSceneEx::onGotoNextScene), kNextSceneDelay);
  if (m_bStartRecorded) return;
  m_bStartRecorded = true;
  // The same field turns from start time to duration, so this may run only once per login. Entered
  // at 5000 and ready at 12000 it becomes 7000; a second pass at 12500 would make it 5500.
  m_uStartTime = lm::MonotonicMs() - m_uStartTime;
  recordStartDuration();
}

// Keeps start durations per account in the first slots that are still 0, without overwriting any.
// Once all are filled, nothing more is recorded.
void LMLoginSceneEx::recordStartDuration() {
  const std::string folder = DirUtil::getWritableDir() + "SaveData/";
  std::error_code error;
  // This overload reports failure through the error code instead of throwing, so a folder that
  // cannot be made does not interrupt the login.
  std::filesystem::create_directories(folder, error);
  LMConfigDataBase* data = ConfigManager::GetInstance()->GetConfigData(
      folder + "LocalData" + std::to_string(StoreLoginInfo()->m_uUin), CONFIG_FILE_INI, false);
  if (!data) return;
  data->setOption(true);
  for (int i = 1; i <= kStartSlots; ++i) {
    const std::string key = "Last_" + std::to_string(i);
    // A value of 0 marks a free slot. 7000 ms is stored as 7; a start under one second gives 0, so
    // its slot still counts as free next time.
    if (data->getIntValue("LoadTime", key, false, 0) != 0) continue;
    // Whole seconds, clamped to what the slot holds.
    const uint64_t seconds = m_uStartTime / 1000;
    data->setIntValue("LoadTime", key, seconds > 0x7fffffff ? 0x7fffffff : static_cast<int>(seconds), false);
    break;
  }
  data->flush();
}

void LMLoginSceneEx::onGotoNextScene(float dt) {
  (void)dt;
  unschedule(schedule_selector(LMLoginSceneEx::onGotoNextScene));
  LMSceneManager* manager = LMSceneManager::GetInstancePtr();
  // The step hands the login scene over. When another flow has replaced it in the meantime (the
  // room entry of a game the server held, which leads to its table), the screen stays there:
  // going to the lobby would leave the player seated at a table nobody shows.
  if (manager && manager->getCurrentSceneName() != kSceneName) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "[onGotoNextScene]: [[Login]] already replaced by %s",
           manager->getCurrentSceneName().c_str());
    return;
  }
  if (m_pEventParam) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(m_pEventParam.get());
    // The name is copied out because the parameter is destroyed before replaceScene uses it.
    const std::string target = param ? param->strParam1 : std::string();
    LM_LOG(NOVA::LOG_INFO, "GAME", "[onGotoNextScene]: [[Login]] m_pEventParam = %s", target.c_str());
    // A target equal to the current scene changes nothing, and the stored parameter is then kept.
    if (m_bMayLeave && manager && target != manager->getCurrentSceneName()) {
      stopWaitingAnimation();
      m_pEventParam.reset();
      manager->replaceScene(target, LM_TRANSITION_NONE, 1.0f);
    }
    return;
  }
  // No target was named, so the lobby follows. The waiting animation is not stopped here; onExit
  // does that when the scene goes.
  if (m_bMayLeave && manager) manager->replaceScene(LMSceneManager::kOuterMainScene, LM_TRANSITION_NONE, 1.0f);
}

void LMLoginSceneEx::onExit() {
  // Both time-outs are removed first, so neither can start or finish a login for a scene that is
  // leaving the screen.
  unschedule(schedule_selector(LMLoginSceneEx::onResourceTimeout));
  stopWaitingAnimation();
  LMSceneBase::onExit();
  onProviderExit();
  releaseResourceUpdate();
  // The scene stays in the cache after it has handed over. Off the screen it must not act on
  // the login's or the room entry's answers: the lobby and the table take those, and a room
  // entered from the lobby would otherwise be replaced by a second table scene from here.
  unRegisterAllEvents();
}

// The index makes no difference: the whole layout is the body. The result is null when the root is
// missing or is not a layout.
cocos2d::ui::Layout* LMLoginSceneEx::getBody(int index) {
  (void)index;
  return dynamic_cast<cocos2d::ui::Layout*>(m_pRootWidget);
}

void LMLoginSceneEx::playAnimation(cocos2d::ui::Layout* pLayout, cocos2d::CCObject* pAction) {
  (void)pLayout;
  // The action is expected as a string holding the animation's name, played from the login layout
  // whichever layout was passed. Any other object is ignored.
  if (auto* name = dynamic_cast<cocos2d::CCString*>(pAction)) playUIAction(kLayoutName, name->getCString());
}

// Goes through EventProc directly, so a local event takes the same path as one from outside and
// has been handled when this returns.
void LMLoginSceneEx::sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) {
  EventProc(LM_EV_TP_MODULE_LOCAL, nEventID, pParam, getHandle());
}

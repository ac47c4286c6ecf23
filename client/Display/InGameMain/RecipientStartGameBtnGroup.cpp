/*
 * Keeps one start widget and one wait panel in step with the round: a press goes through
 * canStartGame, notes the choice in the round data, opens the wait with startTimer and sends the
 * start event on. The wait ends through endTimer, where 0 closes it quietly and any other value
 * also resets the local seat and brings the start widget back. setProvider must run first, since
 * it binds the widgets that the other methods show and hide; a saved result switches those
 * pointers to the after-result set. The ranked subclass overrides the press and the multiple,
 * which the base calls virtually.
 */
#include "Display/InGameMain/RecipientStartGameBtnGroup.h"

#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/EconomicSys/WealthCheckManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;
using namespace tablewidgets;

// Four holders of start buttons: the first two serve until a result is saved, the other two
// afterwards, each pair with and without the open-hand button.
constexpr const char* kFirstShare = "Img_StartGame_button";
constexpr const char* kFirstPlain = "Btn_startgame_mid";
constexpr const char* kAfterShare = "Img_Start_button";
constexpr const char* kAfterPlain = "Img_Start_button_BanShare";
constexpr const char* kWaitPanel = "Panel_cuohe_playing";
constexpr const char* kChangeMid = "Btn_huanduishou_mid";
constexpr const char* kWaitPicture = "Img_cuohe_playing";
constexpr const char* kWaitSecondsLabel = "Label_miao_playing";
constexpr const char* kShareLabel = "CLab_MingMulti";
constexpr int kTouchHoverIn = 6;
constexpr int kTouchHoverOut = 7;
// The check's answers: beans above the session's limit, below it.
constexpr int kCheckTooRich = 1;
constexpr int kCheckTooPoor = 4;

LMPlayerData* startSeat(int8_t viewChair) { return store()->GetPlayerDataByViewChair(viewChair); }

void logMissingMember(const Widget* pWidget, const char* szMember) {
  if (!pWidget) LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", szMember);
}

// A missing widget is logged and skipped, so callers may pass a member unchecked. Where null is a
// normal state, the callers test the pointer themselves and keep the log quiet.
void setVisible(Widget* pWidget, bool bShow, const char* szMember) {
  logMissingMember(pWidget, szMember);
  if (pWidget) pWidget->setVisible(bShow);
}

void replaceByLobby() {
  if (LMSceneManager* scenes = LMSceneManager::GetInstancePtr())
    scenes->replaceScene(LMSceneManager::kOuterMainScene, LM_TRANSITION_DEFAULT, 1.0f);
}

// The wait's seconds: an atlas label in the designed layout, a font or plain label elsewhere.
void setSecondsText(Widget* pLabel, int nSeconds) {
  const std::string text = std::to_string(nSeconds);
  if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(pLabel))
    atlas->setStringValue(text);
  else if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(pLabel))
    font->setText(text.c_str());
  else if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pLabel))
    label->setText(text);
}

int playerStatus() {
  NovaGameService* service = NovaGameService::GetInstancePtr();
  return service ? service->getPlayerStatus() : -1;
}

}  // namespace

// The timers call into this object, so they must be gone before it is.
CRecipientStartGameBtnGroup::~CRecipientStartGameBtnGroup() { scheduler()->unscheduleAllForTarget(this); }

Widget* CRecipientStartGameBtnGroup::root() const { return m_pProvider ? m_pProvider->getWidget() : nullptr; }

// Handlers are bound here for the first and the after-result holders alike, so
// bindStartWidgetsAfterResult only has to switch pointers. The middle change button is not bound
// here; it gets its handler in onCheckChangeTable when it is offered.
void CRecipientStartGameBtnGroup::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  bindStartWidgets();
  Widget* pRoot = root();
  if (!pRoot) return;
  const auto start = toucheventselector(CRecipientStartGameBtnGroup::onTouchStart);
  const auto share = toucheventselector(CRecipientStartGameBtnGroup::onTouchShareStart);
  const auto change = toucheventselector(CRecipientStartGameBtnGroup::onTouchChangeTable);
  Widget* firstShare = FindNamedWidget(pRoot, kFirstShare);
  // Several holders have a button of this name, so each is looked up inside its own holder and not
  // from the root.
  BindChild(this, firstShare, "Btn_startgame", start);
  BindChild(this, firstShare, "Btn_mingpai", share);
  BindTouch(this, FindNamedWidget(pRoot, kFirstPlain), start);
  Widget* afterShare = FindNamedWidget(pRoot, kAfterShare);
  BindChild(this, afterShare, "Btn_startgame", start);
  BindChild(this, afterShare, "Btn_mingpai", share);
  BindChild(this, afterShare, "Btn_huanduishou", change);
  Widget* afterPlain = FindNamedWidget(pRoot, kAfterPlain);
  BindChild(this, afterPlain, "Btn_startgame", start);
  BindChild(this, afterPlain, "Btn_huanduishou", change);
}

void CRecipientStartGameBtnGroup::registerEvents() {
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientStartGameBtnGroup::onLocalPlayerReplay);
  subscribeEvent(LM_EV_UIE_START_BTN_STOP_TIMER, this, &CRecipientStartGameBtnGroup::onStopTimer);
  subscribeEvent(LM_EV_UIE_GET_INROOM, this, &CRecipientStartGameBtnGroup::onGetInRoom);
  subscribeEvent(kMsgGameStart, this, &CRecipientStartGameBtnGroup::onGameStart);
}

void CRecipientStartGameBtnGroup::hideAllStartWidgets() {
  Widget* pRoot = root();
  for (const char* name : {kFirstShare, kFirstPlain, kAfterShare, kAfterPlain})
    ShowNamed(FindNamedWidget(pRoot, name), false, name);
}

// Every holder is hidden before one is chosen, and the chosen one stays hidden until
// showStartWidget is called. With the change button null, no change of opponents is offered until
// a result has been saved.
void CRecipientStartGameBtnGroup::bindStartWidgets() {
  hideAllStartWidgets();
  Widget* pRoot = root();
  m_pStartGameWidget = FindNamedWidget(pRoot, inGame()->bCanShowUpHandCard() ? kFirstShare : kFirstPlain);
  m_pTipsPanel = FindNamedWidget(pRoot, kWaitPanel);
  m_pChangeTableMid = nullptr;
}

// Hiding comes before the switch of pointers: afterwards m_pStartGameWidget no longer reaches the
// old holder, which would stay on screen if it was showing.
void CRecipientStartGameBtnGroup::bindStartWidgetsAfterResult() {
  hideAllStartWidgets();
  Widget* pRoot = root();
  m_pStartGameWidget = FindNamedWidget(pRoot, inGame()->bCanShowUpHandCard() ? kAfterShare : kAfterPlain);
  m_pTipsPanel = FindNamedWidget(pRoot, kWaitPanel);
  m_pChangeTableMid = FindNamedWidget(pRoot, kChangeMid);
}

// Both holders are written, whichever is bound at the moment, so the value still holds after the
// switch to the after-result set. A multiple of 5 reads "x5".
void CRecipientStartGameBtnGroup::setShareMultipleText(int nMultiple) {
  Widget* pRoot = root();
  for (const char* holder : {kFirstShare, kAfterShare}) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(FindNamedWidget(pRoot, holder), kShareLabel));
    if (label) label->setText("x" + std::to_string(nMultiple));
  }
}

void CRecipientStartGameBtnGroup::refreshShareMultiple() { setShareMultipleText(kDefaultShareMultiple); }

void CRecipientStartGameBtnGroup::showStartWidget(bool bShow) {
  setVisible(m_pStartGameWidget, bShow, "m_pStartGameWidget");
}

void CRecipientStartGameBtnGroup::onEnter() {
  CRecipient::onEnter();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientStartGameBtnGroup::onEnter");
  // Cleared at each entry, so that the ranked table's onEnterFinish sees only a game start heard
  // since then.
  m_bGameStartedSinceEnter = false;
  refreshShareMultiple();
  // A leftover wait is closed before the automatic start below, which may open a new one; in the
  // other order the new wait would be closed at once.
  endTimer(0);
  if (inGame()->m_bIsEnterOKAutoSit) onStartButtonPressed(LM_EV_UIE_BTN_PRESS_STARTGAME);
  showByPlayerStatus(true);
}

// Result 0 ends the wait without touching the seat or bringing the start widget back on a table
// being left.
void CRecipientStartGameBtnGroup::onExit() {
  showStartWidget(false);
  endTimer(0);
  CRecipient::onExit();
}

// Status 0 to 2 shows the start widget. Anything else, including the -1 that playerStatus gives
// without a service, hides it, and the flag decides whether a wait is closed as well.
void CRecipientStartGameBtnGroup::showByPlayerStatus(bool bEndTimerOnReturn) {
  const int status = playerStatus();
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s playerStatus = %d", getName(), status);
  if (status >= 0 && status <= 2) {
    showStartWidget(true);
    return;
  }
  // A round already running (or no status at all): the player returns into it.
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s 断线重回。", getName());
  showStartWidget(false);
  if (bEndTimerOnReturn) endTimer(0);
}

// The show request and the delegated start answer false, as handled. A user exit and a saved
// result are acted on too but answer true.
bool CRecipientStartGameBtnGroup::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == LM_EV_TP_UI_EVENT && nEventID == LM_EV_UTE_SHOW_START_BTN) return onCallShowButton();
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_USER_EXIT) return onUserExitRsp(pParam);
  if (nType == LM_EV_TP_MODULE_LOCAL && nEventID == LOCAL_EVENT_RECIPIENT_STARTGAME_DELEGATE)
    return onStartGameDelegate(pParam);
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESULT_SAVED) return onResultSaved();
  return true;
}

bool CRecipientStartGameBtnGroup::onCallShowButton() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientStartGameBtnGroup::onCallShowButton");
  showStartWidget(true);
  refreshShareMultiple();
  return false;
}

// Only result 0 counts, and only a running wait is affected. For the local player the last click
// is pressed again, which opens the wait anew from 30 if the start is allowed; after a change of
// opponents neither branch matches and the wait runs on. For another player just the picture
// changes.
bool CRecipientStartGameBtnGroup::onUserExitRsp(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return true;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onUserExitRsp]:  m_nResultID :%d ", param->m_nResultID);
  if (param->m_nResultID != 0) return true;
  if (param->nParam1 == 0) {
    // The local player was stood up: a wait running is asked for again.
    const uint32_t clicked = round()->m_nLastRoundEndClicked;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onUserExitRsp]: m_nLastRoundEndClicked :%u", clicked);
    if (!isWaiting()) return true;
    if (clicked == enum_Start_LClick)
      onStartButtonPressed(LM_EV_UIE_BTN_PRESS_STARTGAME);
    else if (clicked == enum_Share_LClick)
      onStartButtonPressed(LM_EV_UIE_BTN_PRESS_SHARE_STARTGAME);
  } else if (isWaiting()) {
    if (auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pTipsPanel, kWaitPicture)))
      picture->loadTexture("cuohe02_playing.png");
  }
  return true;
}

bool CRecipientStartGameBtnGroup::onStartGameDelegate(LMFramework::LMEventParam* pParam) {
  if (auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) onStartButtonPressed(param->nParam1);
  return false;
}

// Rebinding comes first, so that the hiding below reaches the after-result widgets. The change
// button is not among the holders that hideAllStartWidgets covers and is hidden separately.
bool CRecipientStartGameBtnGroup::onResultSaved() {
  bindStartWidgetsAfterResult();
  endTimer(0);
  showStartWidget(false);
  setVisible(m_pChangeTableMid, false, "m_pChangeTableMid");
  return true;
}

void CRecipientStartGameBtnGroup::onLocalPlayerReplay(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientStartGameBtnGroup::onLocalPlayerReplay section = %d",
         round()->m_nCurSOSection);
  // The start widget is offered in section 1 alone; any other section hides it.
  if (round()->m_nCurSOSection == 1) {
    showStartWidget(true);
    refreshShareMultiple();
  } else {
    showStartWidget(false);
  }
}

// The event's nParam1 becomes the result of endTimer: 0 just closes the wait, any other value also
// resets the seat and shows the start widget.
void CRecipientStartGameBtnGroup::onStopTimer(int, LMFramework::LMEventParam* pParam) {
  if (auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) endTimer(param->nParam1);
}

// A running wait goes on and the start widget stays hidden; without one the player status decides.
void CRecipientStartGameBtnGroup::onGetInRoom(int, LMFramework::LMEventParam*) {
  if (isWaiting()) {
    showStartWidget(false);
    return;
  }
  showByPlayerStatus(false);
  refreshShareMultiple();
}

// The wait is closed with 0 because any other result would reset the seat of a player whose round
// has just begun and show the start widget over the game.
void CRecipientStartGameBtnGroup::onGameStart(int, LMFramework::LMEventParam*) {
  m_bGameStartedSinceEnter = true;
  showStartWidget(false);
  endTimer(0);
}

void CRecipientStartGameBtnGroup::onTouchStart(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED)
    onStartButtonPressed(LM_EV_UIE_BTN_PRESS_STARTGAME);
  else if (static_cast<int>(nType) == kTouchHoverIn)
    playSound(kSoundHover, -1);
}

void CRecipientStartGameBtnGroup::onTouchShareStart(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) {
    onStartButtonPressed(LM_EV_UIE_BTN_PRESS_SHARE_STARTGAME);
    return;
  }
  const int kind = static_cast<int>(nType);
  if (kind != kTouchHoverIn && kind != kTouchHoverOut) return;
  auto* button = dynamic_cast<Widget*>(pSender);
  Widget* label = button ? button->getChildByName(kShareLabel) : nullptr;
  const bool bIn = kind == kTouchHoverIn;
  // The label's move is relative, so the hover-out must mirror the hover-in exactly: a label at
  // (100, 40) goes to (101, 39) and back to (100, 40). Different offsets would let it drift a
  // little with each pass.
  if (label) {
    label->setScale(bIn ? 1.05f : 1.0f);
    const cocos2d::CCPoint at = label->getPosition();
    label->setPosition(cocos2d::CCPoint(at.x + (bIn ? 1.f : -1.f), at.y + (bIn ? -1.f : 1.f)));
  }
  if (bIn) playSound(kSoundHover, -1);
}

void CRecipientStartGameBtnGroup::onTouchChangeTable(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED)
    onStartButtonPressed(LM_EV_UIE_BTN_PRESS_CHANGE_TABLE_STARTGAME);
  else if (static_cast<int>(nType) == kTouchHoverIn)
    playSound(kSoundHover, -1);
}

// The common way in for the buttons, the automatic seating, the delegated start and the repeated
// press after an exit. It is virtual, so the ranked table's own rule applies to all of them.
void CRecipientStartGameBtnGroup::onStartButtonPressed(int nStartEvent) {
  // Cleared before the check, so a refused automatic start is not pressed again at the next entry.
  inGame()->m_bIsEnterOKAutoSit = false;
  if (canStartGame() != 0) {
    showStartWidget(true);
    refreshShareMultiple();
    return;
  }
  showStartWidget(false);
  // The choice is noted before the wait starts: a change of opponents never offers the change
  // again, even after the table's clearing has noted a click of its own.
  if (nStartEvent == LM_EV_UIE_BTN_PRESS_STARTGAME)
    round()->m_nLastRoundEndClicked = enum_Start_LClick;
  else if (nStartEvent == LM_EV_UIE_BTN_PRESS_SHARE_STARTGAME)
    round()->m_nLastRoundEndClicked = enum_Share_LClick;
  else if (nStartEvent == LM_EV_UIE_BTN_PRESS_CHANGE_TABLE_STARTGAME)
    round()->m_nLastRoundEndClicked = enum_Change_LClick;
  // This must follow the noting above, since startTimer reads the click to decide on the change
  // offer. An event id other than these three leaves the earlier click in place, yet still opens
  // the wait and is sent on.
  startTimer();
  SendLocal(nStartEvent);
  if (nStartEvent == LM_EV_UIE_BTN_PRESS_SHARE_STARTGAME) {
    playSound(kVoiceShareStart, 0);
  } else if (nStartEvent == LM_EV_UIE_BTN_PRESS_CHANGE_TABLE_STARTGAME) {
    sendLocalEvent(LOCAL_EVENT_RECIPIENT_CLEAR_TABLE, nullptr);
    SendLocal(LM_EV_UIE_CLEAR_TABLE);
  }
}

// Returns the check's answer, with 0 for allowed; without a check manager the start is allowed.
// The caller takes any other value as a refusal and shows the start widget again.
int CRecipientStartGameBtnGroup::canStartGame() {
  std::string message;
  bool bFlag = false;
  LMWealthCheckManager* check = LMWealthCheckManager::getInstance();
  const int result = check ? check->checkCanStartGame(message, bFlag) : 0;
  if (result == 0) return 0;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "GameStart canStartGame result=%d,", result);
  if (result == kCheckTooPoor) {
    // The parameter is a local object, valid only until this branch ends.
    LMFramework::LMEventParamBase param;
    param.nParam1 = kShopRound;
    param.bParam1 = false;
    SendLocal(LM_EV_UTE_SHOW_SHOP_ROUND, &param);
  } else if (result == kCheckTooRich) {
    showTipsDialog("赢了好多豆子呀，现在身上豆子数量", "已经超过了本场次上限，重新选择一个场次吧！", kDialogTooRich,
                   true);
  } else {
    showTipsDialog(message, "", kDialogRefused, false);
  }
  return result;
}

// Only the too-rich dialog gets a callback, which leads to the lobby. The id is handed back to
// that callback, which checks it before leaving.
void CRecipientStartGameBtnGroup::showTipsDialog(const std::string& text, const std::string& secondText, int nDialogId,
                                                 bool bBackToLobby) {
  cocos2d::ui::LMTipsDialog* dialog =
      CreateTableTipsDialog(m_pProvider ? m_pProvider->getBody(5) : nullptr, 0, kTipsLayout);
  if (!dialog) return;
  dialog->setTipsTextEx(text, secondText, false);
  dialog->setDialogId(nDialogId);
  if (bBackToLobby)
    dialog->setButtonCallbacks(this, dialogcallback(CRecipientStartGameBtnGroup::onTooRichDialogOk), nullptr);
  dialog->show();
}

void CRecipientStartGameBtnGroup::onTooRichDialogOk(int nDialogId, cocos2d::ui::LMDialogBase*) {
  if (nDialogId == kDialogTooRich) backToLobby();
}

void CRecipientStartGameBtnGroup::backToLobby() {
  SendLocal(LM_EV_UI_PINGO_LEAVE_ROOM_REQ);
  replaceByLobby();
}

void CRecipientStartGameBtnGroup::startTimer() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientStartGameBtnGroup::startTimer");
  showStartWidget(false);
  if (m_pChangeTableMid) m_pChangeTableMid->setVisible(false);
  // The count starts at 1 because isWaiting takes 0 for no wait and would deny a wait whose first
  // tick is still to come.
  m_nTimerCount = 1;
  cocos2d::CCScheduler* timers = scheduler();
  // The old timer is removed first, so a repeated start does not inherit its progress. The repeat
  // count is only an upper bound: onTimerTick ends the wait by its own count.
  timers->unscheduleSelector(schedule_selector(CRecipientStartGameBtnGroup::onTimerTick), this);
  timers->scheduleSelector(schedule_selector(CRecipientStartGameBtnGroup::onTimerTick), this, 1.0f, kWaitSeconds + 1,
                           0.01f, false);
  timers->unscheduleSelector(schedule_selector(CRecipientStartGameBtnGroup::onCheckChangeTable), this);
  if (round()->m_nLastRoundEndClicked != enum_Change_LClick)
    timers->scheduleSelector(schedule_selector(CRecipientStartGameBtnGroup::onCheckChangeTable), this, 0.f, 0,
                             kChangeOfferDelay, false);
  setVisible(m_pTipsPanel, true, "m_pTipsPanel");
  if (auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(m_pTipsPanel, kWaitPicture))) {
    picture->loadTexture(inGame()->IsMySelfOnTable() ? "image/UI/playing_pc/cuohe_playing.png"
                                                     : "image/UI/playing_pc/cuohe02_playing.png");
  }
  setSecondsText(FindNamedWidget(m_pTipsPanel, kWaitSecondsLabel), kWaitSeconds);
  showStartWidget(false);
}

// The panel opens with 30. The first tick finds a count of 1 and writes 30 - 1 = 29; the tick that
// finds 30 writes 0 and ends the wait with -1, so the player may press again.
void CRecipientStartGameBtnGroup::onTimerTick(float) {
  if (m_pTipsPanel) setSecondsText(FindNamedWidget(m_pTipsPanel, kWaitSecondsLabel), kWaitSeconds - m_nTimerCount);
  if (m_nTimerCount == kWaitSeconds) {
    endTimer(-1);
    return;
  }
  ++m_nTimerCount;
}

// May be called with no wait running: stopping the timers and hiding the panel then change
// nothing. The count goes back to 0, which makes isWaiting false even before the panel is hidden.
void CRecipientStartGameBtnGroup::endTimer(int nResult) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMGameInroom::endTimer iResult = %d", nResult);
  m_nTimerCount = 0;
  cocos2d::CCScheduler* timers = scheduler();
  timers->unscheduleSelector(schedule_selector(CRecipientStartGameBtnGroup::onTimerTick), this);
  timers->unscheduleSelector(schedule_selector(CRecipientStartGameBtnGroup::onCheckChangeTable), this);
  // Null until a result has been saved, hence the plain test and not the logging setVisible.
  if (m_pChangeTableMid) m_pChangeTableMid->setVisible(false);
  setVisible(m_pTipsPanel, false, "m_pTipsPanel");
  if (nResult == 0) return;
  // Reached with a nonzero result, such as the -1 of a count that ran out: the seat's state and
  // share type are put back before a new start is offered.
  if (LMPlayerData* self = startSeat(0)) {
    self->m_nPlayerState = 0;
    self->m_cShareType = 0;
  }
  showStartWidget(true);
  refreshShareMultiple();
}

bool CRecipientStartGameBtnGroup::isWaiting() const {
  return m_pTipsPanel && m_pTipsPanel->isVisible() && m_nTimerCount != 0;
}

// The offer needs the local seat in state 3 and at least one of the other two seats in another
// state: 3, 3, 0 shows the button, 3, 3, 3 does not. It also needs the button bound by a saved
// result.
void CRecipientStartGameBtnGroup::onCheckChangeTable(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientStartGameBtnGroup::onCheckChangeTable), this);
  if (round()->m_nLastRoundEndClicked == enum_Change_LClick) return;
  if (startSeat(0)->m_nPlayerState != 3) return;
  if (startSeat(1)->m_nPlayerState == 3 && startSeat(2)->m_nPlayerState == 3) return;
  if (!m_pChangeTableMid) return;
  m_pChangeTableMid->setVisible(true);
  BindTouch(this, m_pChangeTableMid, toucheventselector(CRecipientStartGameBtnGroup::onTouchChangeTable));
}

// ---- the ranked table

void CRecipientStartGameBtnCompetitive::registerEvents() { CRecipientStartGameBtnGroup::registerEvents(); }

// While bInStyle is set the press takes the base path. Otherwise neither the wealth check nor a
// wait follows: the leave messages go out before the scene is replaced, and the in-game data is
// reset last.
void CRecipientStartGameBtnCompetitive::onStartButtonPressed(int nStartEvent) {
  if (store()->getCompetitiveData()->m_stFightInfor.bInStyle) {
    CRecipientStartGameBtnGroup::onStartButtonPressed(nStartEvent);
    return;
  }
  // The ranked run is over: the table is left.
  SendLocal(LM_EV_UI_PINGO_LEAVE_ROOM_REQ);
  SendLocal(LM_EV_UTU_ON_TOUCH_LEAVE_ROOM);
  replaceByLobby();
  inGame()->Reset();
}

// Without a seat or a skill the label shows x5. With a skill the first multiple of its list
// counts, so 6, 4, 3 would give x6; an empty list leaves the text as it was.
void CRecipientStartGameBtnCompetitive::refreshShareMultiple() {
  const int32_t skill = startSeat(0) ? startSeat(0)->GetSkillID(kShareSkillKind) : 0;
  if (skill == 0) {
    setShareMultipleText(5);
    return;
  }
  const std::vector<int32_t> multiples = ShareSkillMultiples(skill);
  if (!multiples.empty()) setShareMultipleText(multiples.front());
}

// Only a noted plain start leads into the wait. It is opened directly through startTimer, so
// neither the wealth check nor the sending of a start event happens here.
void CRecipientStartGameBtnCompetitive::onEnterFinish() {
  CRecipientStartGameBtnGroup::onEnterFinish();
  if (round()->m_nLastRoundEndClicked != enum_Start_LClick) return;
  // The server may seat and deal before the entry is done: that round's start has closed the
  // wait already, and a wait opened now would run over the game and reset the player after 30 s.
  if (m_bGameStartedSinceEnter) return;
  showStartWidget(false);
  startTimer();
}

}  // namespace NDisplay

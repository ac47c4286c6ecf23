/*
 * Runs the table's room view: who sits at the three view chairs, who is ready, the base score, and
 * the ways out to the lobby or another room. setProvider caches the widgets by name, and event
 * handlers then bring them in line with the player, round and scene data held in the shared
 * stores. Server results pass through endTimer, which stops the start countdown and turns a
 * failure into the shop or an error dialog. Leaving by button, kick or dialog ends in leaveRoom. A
 * lost connection is driven by stage numbers, with a repeating countdown for stage 0 and a dialog
 * for stage 1.
 */
#include "Display/InGameMain/RecipientInRoom.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/InRoomInputs.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/TableExitCheck.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardPanel.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/SceneManager.h"
#include "Source/Scene/TipsSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIOtherMsgParamRsp.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;
using namespace tablewidgets;

// The index is the view chair: 0 is the player, 1 the right opponent, 2 the left one. The
// three-element arrays filled in setProvider follow the same order.
constexpr const char* kAvatars[3] = {"Img_SelfAvar", "Img_RightAvar", "Img_LeftAvar"};
constexpr const char* kHandUp = "Img_handup";
constexpr const char* kLeaveButton = "But_tuifang_playing";
constexpr const char* kConfigCardButton = "But_peipai_playing";
constexpr const char* kCheckNoTypeButton = "Btn_NoCheck";
constexpr const char* kExitLayout = "image/UI/Tips_1/Tips_8.json";
constexpr const char* kErrorLayout = "image/UI/Tips_1/Tips_2.json";
constexpr const char* kReconnectLayout = "image/UI/Tips_1/Tips_1.json";
constexpr float kSideHandWidth = 240.f;
constexpr float kSideHandHeight = 112.f;
constexpr float kRightHandX = 770.f;
// Exit-dialog codes that leave: a start refused (3), the exit confirmation, a forced leave (18).
constexpr int kCodeLeaveA = 3;
constexpr int kRoomBeansTextMax = 127;

LMPlayerData* seat(int viewChair) { return store()->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair)); }
// A null player counts as not seated. Of the accepted states, 3 is the one doReady counts as
// ready; endTimer puts the player's own state back to 0, which is not seated.
bool seated(const LMPlayerData* player) {
  return player && (player->m_nPlayerState == 2 || player->m_nPlayerState == 3 || player->m_nPlayerState == 4);
}

// The operation comes as a plain int so that effect and background music constants can both be
// passed; the cast turns it into the field's own enum type.
void sendMusic(int nOperation, const char* szPath) {
  LMMusicParam music;
  music.m_enmOperation = static_cast<decltype(music.m_enmOperation)>(nOperation);
  music.setMusicPath(szPath);
  SendLocal(LM_EV_UI_MUSIC_CONTROL, &music);
}

void replaceScene(const char* szName, int nTransition) {
  if (LMSceneManager* scenes = LMSceneManager::GetInstancePtr()) scenes->replaceScene(szName, nTransition, 1.0f);
}

}  // namespace

CRecipientInRoom::~CRecipientInRoom() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientInRoom::~CRecipientInRoom");
  // The scheduler calls back through this object, so a countdown still pending must not outlive
  // it.
  scheduler()->unscheduleAllForTarget(this);
}

Widget* CRecipientInRoom::root() const { return m_pProvider ? m_pProvider->getWidget() : nullptr; }

Widget* CRecipientInRoom::getRecipientRoot() { return root(); }

// Caches raw pointers into the provider's widget tree, so they hold only as long as that tree
// does. A lookup or cast that fails leaves a null entry, which is why the other methods test these
// pointers before use.
void CRecipientInRoom::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  readSwitchFile();
  Widget* pRoot = root();
  m_pContainer = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(pRoot, "Panel_Container"));
  m_pMultiplePanel = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pContainer, "Panel_ChaoJijiabei_beishu"));
  for (int i = 0; i < 3; ++i) {
    m_pSeatTips[i] = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pContainer, kSeatTips[i]));
    m_pHandUp[i] = FindNamedWidget(m_pSeatTips[i], kHandUp);
    m_pAvatarImage[i] = FindNamedWidget(m_pContainer, kAvatars[i]);
    m_pHandCardPanel[i] = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(pRoot, kHands[i]));
    m_pGiveCardPanel[i] = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(pRoot, kGives[i]));
  }
  if (pRoot) {
    BindTouch(this, FindNamedWidget(pRoot, kLeaveButton), toucheventselector(CRecipientInRoom::onTouchLeaveButton));
    BindTouch(this, FindNamedWidget(pRoot, kConfigCardButton), toucheventselector(CRecipientInRoom::onTouchConfigCard));
    BindTouch(this, FindNamedWidget(pRoot, kCheckNoTypeButton),
              toucheventselector(CRecipientInRoom::onTouchCheckNoType));
  }
  CSingClockGroup::getInstance()->setContainer(m_pContainer);
}

// Decides whether the two tester buttons appear; onInRoom applies the result. Both switches are
// cleared first, so a missing or unreadable file means hidden buttons, even if an earlier read had
// turned them on.
void CRecipientInRoom::readSwitchFile() {
  m_bShowConfigCard = false;
  m_bShowCheckNoType = false;
  std::string dir = lm::ProgramDir();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::FILE* file = std::fopen((dir + kSwitchFile).c_str(), "r");
  if (!file) return;
  std::string text(inroominputs::kSwitchFileMax, '\0');
  // fread returns the bytes really read, and the resize drops the unused zero bytes. Content
  // beyond kSwitchFileMax is not read.
  text.resize(std::fread(&text[0], 1, text.size(), file));
  std::fclose(file);
  const inroominputs::TesterSwitches switches = inroominputs::ReadTesterSwitches(text);
  m_bShowConfigCard = switches.bConfigCard;
  m_bShowCheckNoType = switches.bCheckNoType;
}

void CRecipientInRoom::registerEvents() {
  // All four ways into a room share one handler, which ignores its arguments; onEnter can
  // therefore call it directly as well.
  for (int id : {LM_EV_UIE_BTN_PRESS_STARTGAME, LM_EV_UIE_BTN_PRESS_SHARE_STARTGAME,
                 LM_EV_UIE_BTN_PRESS_CHANGE_TABLE_STARTGAME, LM_EV_NTE_HALL_NOTIFY_ENTER_ROOM})
    subscribeEvent(id, this, &CRecipientInRoom::onInRoom);
  subscribeEvent(kMsgGameStart, this, &CRecipientInRoom::onStartGame);
  subscribeEvent(LM_EV_LGE_USER_ENTER, this, &CRecipientInRoom::onUserEnterRsp);
  subscribeEvent(LM_EV_LGE_USER_EXIT, this, &CRecipientInRoom::onUserExitRsp);
  subscribeEvent(LM_EV_LGE_PLAYER_READY, this, &CRecipientInRoom::onUserReadyRsp);
  subscribeEvent(LM_EV_LGE_REFRESH_USER_LIST, this, &CRecipientInRoom::onRefreshUserList);
  subscribeEvent(LOCAL_EVENT_REFRESH_AVATAR, this, &CRecipientInRoom::onRefreshAvatar);
  subscribeEvent(LM_EV_LGE_USER_KICK, this, &CRecipientInRoom::onUserKick);
  subscribeEvent(LM_EV_LGE_PLAYER_LEAVEROOM, this, &CRecipientInRoom::onPlayerLeaveRoom);
  subscribeEvent(LM_EV_LGE_FAKEURL_USER_EXIT_ROOM, this, &CRecipientInRoom::onFakeUrlExitRoom);
  subscribeEvent(LM_EV_UI_OTHERMSG_SHOW_RECONNECT_TIP, this, &CRecipientInRoom::onShowReconnectTip);
  subscribeEvent(LM_EV_UI_ENTERROOM_FROM_INGAME, this, &CRecipientInRoom::onEnterRoomFromInGame);
  subscribeEvent(LM_EV_UI_ENTERROOM_FROM_INGAME_RSP, this, &CRecipientInRoom::doEnterGameResponse);
  subscribeEvent(LM_EV_UIE_CLEAR_TABLE, this, &CRecipientInRoom::onClearTable);
  subscribeEvent(LM_EV_UI_GAMEMSG_SHOWWILD, this, &CRecipientInRoom::onShowWildRsp);
  subscribeEvent(LM_EV_UI_NOTIFY_MISSION_COMPLETE, this, &CRecipientInRoom::onMissionComplete);
  subscribeEvent(LM_EV_UI_NOTIFY_MISSION_PROGRESS, this, &CRecipientInRoom::onMissionProgress);
  subscribeEvent(LM_EV_UI_MISSION_NOT_REWARD_RSP, this, &CRecipientInRoom::onMissionNotRewardRsp);
  subscribeEvent(LM_EV_LOCAL_UI_RENWU_PLAY_NEXT, this, &CRecipientInRoom::onPlayNextMissionTip);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_SHOW_TIPS_DIALOG, this, &CRecipientInRoom::onShowDialogResponse);
  subscribeEvent(LM_EV_UI_GAMEMSG_MULTY_CHANGE, this, &CRecipientInRoom::onMultyChangeRsp);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_PLAY_MULTI_UP_WORDS, this, &CRecipientInRoom::onPlayMultiUpWords);
  subscribeEvent(LM_EV_ANIM_COMPLETED, this, &CRecipientInRoom::onCCBAnimationComplete);
  subscribeEvent(LM_EV_UI_OTHERMSG_CALLPLAYER, this, &CRecipientInRoom::onNotifyCallPlayerRsp);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, this, &CRecipientInRoom::onResultShowFinish);
  subscribeEvent(LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH, this,
                 &CRecipientInRoom::onChallengeFinalShowFinish);
  subscribeEvent(LM_EV_UI_OTHERMSG_GAME_START, this, &CRecipientInRoom::onGameStartNotify);
  subscribeEvent(LM_EV_LOCAL_UI_SCENE_ENTER_GAME, this, &CRecipientInRoom::onSceneEnterGame);
}

void CRecipientInRoom::onEnter() {
  CRecipient::onEnter();
  onNotifyCallPlayerRsp();
  onInRoom();
}

void CRecipientInRoom::onExit() {
  onLiteTips();
  if (m_pMultiplePanel) m_pMultiplePanel->setVisible(false);
  if (Widget* lite = FindNamedWidget(root(), kLiteTips)) removeFullScreenWidget(lite);
  CRecipient::onExit();
}

void CRecipientInRoom::hideLiteTipsPanel() {
  Widget* lite = FindNamedWidget(root(), kLiteTips);
  if (lite)
    lite->setVisible(false);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", kLiteTips);
}

// Puts the table into its waiting state. The opponents are hidden first and refreshAllPlayerUI
// then brings back those who are seated; in a private room that refresh is skipped, so they stay
// hidden here.
void CRecipientInRoom::onInRoom(int, LMFramework::LMEventParam*) {
  controlPlayerUI(1, false);
  controlPlayerUI(2, false);
  hideLiteTipsPanel();
  // Mission tips are reset only until the room has been entered once, so a later start at the same
  // table keeps the queued ones.
  if (!m_bEnteredRoom) {
    Widget* mission = FindNamedWidget(root(), "llcustom@mission_ui");
    if (Widget* bubble = FindNamedWidget(mission, "Pnl_Bubble_RightTop_ForInnerMissionBtn")) bubble->setVisible(false);
    m_bMissionTipShowing = false;
    m_vecMissionTips.clear();
  }
  if (!privateRoom()) refreshAllPlayerUI();
  Widget* pRoot = root();
  ShowNamed(FindNamedWidget(pRoot, kConfigCardButton), m_bShowConfigCard, kConfigCardButton);
  ShowNamed(FindNamedWidget(pRoot, kCheckNoTypeButton), m_bShowCheckNoType, kCheckNoTypeButton);
  // A replay stops here: it neither marks the room as entered nor clears the cards, sets the base
  // score or sends the in-room event.
  if (round()->m_bReplay) {
    SendLocal(LM_EV_UI_LOCAL_REPLAY);
    return;
  }
  m_bEnteredRoom = true;
  clearCardPanels(true);
  setBaseScore();
  SendLocal(LM_EV_UIE_GET_INROOM);
}

// Empties the hand and given-card panels of all three chairs. With bResize the opponents' hands
// also return to their 240 by 112 size, and the right one to its place; chair 0 is never resized.
// onStartGame passes false and so leaves sizes as they are.
void CRecipientInRoom::clearCardPanels(bool bResize) {
  for (int chair = 0; chair < 3; ++chair) {
    for (cocos2d::ui::LMCardPanel* panel : {m_pHandCardPanel[chair], m_pGiveCardPanel[chair]}) {
      // Only this panel is skipped when missing; the other panel of the same chair is still
      // cleared.
      if (!panel) continue;
      panel->clear();
      panel->setShowCornerMark(false);
      panel->setShowMingPaiLogo(false);
    }
    if (!bResize || chair == 0 || !m_pHandCardPanel[chair]) continue;
    m_pHandCardPanel[chair]->setSize(cocos2d::CCSize(kSideHandWidth, kSideHandHeight));
    if (chair == 1) {
      PlaceRightOpenHand(m_pHandCardPanel[chair], kRightHandX);
    }
  }
}

// Clears what the waiting room showed, hand signs of the opponents included, before the cards
// come. Avatars are seated again afterwards because controlPlayerUI(…, false) has just taken
// chairs 1 and 2 off the table.
void CRecipientInRoom::onStartGame(int, LMFramework::LMEventParam*) {
  onLiteTips();
  controlPlayerUI(1, false);
  controlPlayerUI(2, false);
  hideLiteTipsPanel();
  if (!privateRoom()) {
    for (int chair = 0; chair < 3; ++chair) {
      if (seated(seat(chair))) seatAvatar(chair);
    }
  }
  clearCardPanels(false);
  setBaseScore();
  // Sprite frames hold references to their textures, so unused frames must go first; in the other
  // order their textures would still count as used and stay in memory.
  cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
  cocos2d::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

// Needs a player at the chair, since the data is read without a test; callers check seated()
// first.
void CRecipientInRoom::seatAvatar(int nViewChair) {
  LMAvatarDeskManager* manager = desk();
  if (!manager) return;
  const int avatar = seat(nViewChair)->GetAvatarID();
  // A different avatar in this position has to leave before the new one sits down. If the right
  // one is already there it is kept.
  if (!manager->IsRightAvatarAlreadyInPostion(nViewChair, avatar)) manager->leaveTable(nViewChair);
  manager->avatarDeskEvent(nViewChair, avatar, m_pAvatarImage[nViewChair], true, true);
}

// Acts on the opponents' chairs only; any other value, chair 0 included, is ignored, so callers
// may pass a chair unchecked. Hiding also removes the hand sign, but showing does not bring it
// back: that is left to doReady.
void CRecipientInRoom::controlPlayerUI(int nViewChair, bool bVisible) {
  if (nViewChair != 1 && nViewChair != 2) return;
  if (m_pAvatarImage[nViewChair]) m_pAvatarImage[nViewChair]->setVisible(bVisible);
  LMAvatarDeskManager* manager = desk();
  if (!bVisible) {
    if (manager) manager->leaveTable(nViewChair);
    if (m_pHandUp[nViewChair]) m_pHandUp[nViewChair]->setVisible(false);
  }
  if (manager) manager->setVisible(nViewChair, bVisible);
}

// Rebuilds all seats from the player data, so it can be called after any change. An empty chair 0
// is left untouched, while an empty opponent's chair is hidden.
void CRecipientInRoom::refreshAllPlayerUI() {
  for (int chair = 0; chair < 3; ++chair) {
    LMPlayerData* player = seat(chair);
    if (seated(player)) {
      seatAvatar(chair);
      controlPlayerUI(chair, true);
      if (player->m_nPlayerState == 3) doReady(chair);
    } else if (chair != 0) {
      controlPlayerUI(chair, false);
    }
  }
}

void CRecipientInRoom::onRefreshAvatar(int, LMFramework::LMEventParam*) { refreshAllPlayerUI(); }

// Shows the hand sign of every ready chair, not just the one passed in, which is only checked for
// range. When the count reaches 3 the round is marked as playing and the start countdown stops;
// with two ready, the signs show and nothing else changes.
void CRecipientInRoom::doReady(int nViewChair) {
  if (nViewChair < 0 || nViewChair > 2) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "[doReady]: view chair err! %d", nViewChair);
    return;
  }
  int ready = 0;
  for (int chair = 0; chair < 3; ++chair) {
    if (seat(chair)->m_nPlayerState != 3) continue;
    if (m_pHandUp[chair]) m_pHandUp[chair]->setVisible(true);
    ++ready;
  }
  if (ready < 3) return;
  round()->setIsPlaying(true);
  endTimer(0);
}

// Takes a server result, not a time. Zero just stops the start button's countdown. Any other value
// also takes the player out of the ready state, then opens the shop for kCodeShop or an error
// dialog for the rest.
void CRecipientInRoom::endTimer(int nResult) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = nResult;
  SendLocal(LM_EV_UIE_START_BTN_STOP_TIMER, &param);
  if (nResult == 0) return;
  // Without this reset, the next refresh would still find the player seated or ready although the
  // start failed.
  if (LMPlayerData* self = seat(0)) {
    self->m_nPlayerState = 0;
    self->m_cShareType = 0;
  }
  if (nResult == kCodeShop) {
    LMFramework::LMEventParamBase shop;
    shop.nParam1 = kShopRound;
    shop.bParam1 = false;
    SendLocal(LM_EV_UTE_SHOW_SHOP_ROUND, &shop);
  } else {
    showErrorTips(nResult);
  }
}

cocos2d::ui::LMTipsDialog* CRecipientInRoom::makeTipsDialog(Widget* pParent, int nKind, const char* szLayout) {
  return CreateTableTipsDialog(pParent ? pParent : root(), nKind, szLayout);
}

// Undoes the look of a start: all three hand signs go, the player's own included, and the round is
// no longer playing. This happens even if the dialog can't be created.
void CRecipientInRoom::showErrorTips(int nCode) {
  for (Widget* mark : m_pHandUp)
    if (mark) mark->setVisible(false);
  round()->setIsPlaying(false);
  // When body 5 is not there, the null parent makes makeTipsDialog fall back to the root widget.
  cocos2d::ui::LMTipsDialog* dialog = makeTipsDialog(m_pProvider ? m_pProvider->getBody(5) : nullptr, 0, kErrorLayout);
  if (!dialog) return;
  dialog->setTipsText(outer()->getStringByID(kStrStartFailed), false);
  dialog->setDialogId(nCode);
  dialog->show();
}

void CRecipientInRoom::onUserEnterRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  endTimer(param->m_nResultID);
  // endTimer has already dealt with a failure, so the seats are left alone in that case.
  if (param->m_nResultID != 0) return;
  controlPlayerUI(param->nParam1, true);
  // Has the last word: if the player data does not show the new chair as seated, it is hidden
  // again.
  refreshAllPlayerUI();
}

void CRecipientInRoom::onRefreshUserList(int, LMFramework::LMEventParam* pParam) {
  if (!pParam) return;
  endTimer(pParam->m_nResultID);
  if (pParam->m_nResultID == 0) refreshAllPlayerUI();
}

void CRecipientInRoom::onUserReadyRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  if (param->m_nResultID != 0)
    endTimer(param->m_nResultID);
  else
    doReady(param->nParam1);
}

// An opponent leaving clears that one chair. When the player leaves (chair 0), both opponents and
// the player's own hand sign disappear, but no avatar event is sent here.
void CRecipientInRoom::onUserExitRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || param->m_nResultID != 0) return;
  const int chair = param->nParam1;
  if (chair == 1 || chair == 2) {
    // The leaving event comes before controlPlayerUI, which takes the avatar off the table and
    // hides its image.
    if (LMAvatarDeskManager* manager = desk())
      manager->avatarDeskEvent(chair, seat(chair)->GetAvatarID(), m_pAvatarImage[chair], false, true);
    controlPlayerUI(chair, false);
  } else if (chair == 0) {
    controlPlayerUI(1, false);
    controlPlayerUI(2, false);
    if (m_pHandUp[0]) m_pHandUp[0]->setVisible(false);
  }
}

// A kick leaves without sending a leave request, whereas the handler below sends one.
void CRecipientInRoom::onUserKick(int, LMFramework::LMEventParam*) { leaveRoom(false); }

void CRecipientInRoom::onFakeUrlExitRoom(int, LMFramework::LMEventParam*) { leaveRoom(true); }

void CRecipientInRoom::onPlayerLeaveRoom(int, LMFramework::LMEventParam*) {
  LMPlayerData* self = seat(0);
  // The player's own avatar gets its leaving event only outside a running round; the room is left
  // either way.
  if (!round()->getIsPlaying() && self) {
    if (LMAvatarDeskManager* manager = desk())
      manager->avatarDeskEvent(0, self->GetAvatarID(), m_pAvatarImage[0], false, true);
  }
  leaveRoom(false);
}

void CRecipientInRoom::onTouchLeaveButton(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  // A touch reports several phases; acting on the ended one alone gives one action per press.
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  sendMusic(LM_EFFECT_PLAY, "Special/SpecCancelOrReturn.ogg");
  round()->m_nLastRoundEndClicked = enum_None_LClick;
  onTouchButtonGoPrevEnded();
}

// Leaves at once if canExitTable agrees; otherwise asks, using the text that call filled in. It is
// also the path taken when the player cancels the reconnect dialog.
void CRecipientInRoom::onTouchButtonGoPrevEnded() {
  std::string text;
  TipsSprite* tip = TipsSprite::getInstance();
  const bool bTipShowing = tip && tip->isShowing();
  if (NLogic::canExitTable(&text, bTipShowing)) {
    leaveRoom(true);
    return;
  }
  cocos2d::ui::LMTipsDialog* dialog = makeTipsDialog(nullptr, 1, kExitLayout);
  if (dialog) {
    dialog->setTipsText(text, false);
    dialog->setDialogId(kCodeExitConfirm);
    dialog->setButtonCallbacks(this, dialogcallback(CRecipientInRoom::onExitDialogOk),
                               dialogcallback(CRecipientInRoom::onExitDialogCancel));
    dialog->show();
  }
  // A reconnect tip that was up gives way to the question. updateReconnectTimer keeps it hidden
  // while the dialog with kCodeExitConfirm is the current one.
  if (bTipShowing) tip->hide();
}

// Serves both the exit and the reconnect dialog, told apart by the id given to setDialogId. A new
// dialog using this callback needs its code listed here, or its OK does nothing.
void CRecipientInRoom::onExitDialogOk(int nCode, cocos2d::ui::LMDialogBase*) {
  if (nCode == kCodeLeaveA || nCode == kCodeExitConfirm || nCode == kCodeForcedLeave) {
    leaveRoom(true);
  } else if (nCode == kCodeReconnect) {
    // While this flag is set, doReconMainsvr ignores stage 0 and opens no second dialog. Clearing
    // it lets a new countdown start if the connection is still down.
    m_bReconDialogShown = false;
    SendLocal(LM_EV_UIE_DIOLOG_OK_RECONECT);
  }
}

void CRecipientInRoom::onExitDialogCancel(int nCode, cocos2d::ui::LMDialogBase*) {
  if (nCode == kCodeReconnect) onTouchButtonGoPrevEnded();
}

// The one place that leaves the table. bWithReq adds the leave request, used where the player or
// this client decides to go; a kick passes false.
void CRecipientInRoom::leaveRoom(bool bWithReq) {
  if (bWithReq) SendLocal(LM_EV_UI_PINGO_LEAVE_ROOM_REQ);
  SendLocal(LM_EV_UTU_ON_TOUCH_LEAVE_ROOM);
  // The flag keeps the current scene when the player goes from one room to another; the game data
  // is reset in both cases.
  if (!outer()->m_bIsEnterRoomFromInRoom) replaceScene(LMSceneManager::kOuterMainScene, LM_TRANSITION_DEFAULT);
  inGame()->Reset();
}

void CRecipientInRoom::onTouchConfigCard(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) SendLocal(LM_EV_UIE_BTN_PRESS_CONFIG_CARD);
}

void CRecipientInRoom::onTouchCheckNoType(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) SendLocal(LM_EV_UIE_BTN_PRESS_CHECK_TYPE);
}

// ---- reconnection

void CRecipientInRoom::onShowReconnectTip(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<NLogic::LMEventParamUIOtherMsgParamRsp*>(pParam);
  if (!param || param->m_nResultID != 0) return;
  // A payload shorter than four bytes leaves -1, which is neither stage 0 nor 1: the countdown
  // stops, the tip is hidden and no dialog opens. memcpy is used because the byte buffer need not
  // be aligned for an int32_t.
  int32_t stage = -1;
  if (param->m_nDataLen >= static_cast<int32_t>(sizeof stage)) std::memcpy(&stage, param->m_szData, sizeof stage);
  doReconMainsvr(stage);
}

std::string CRecipientInRoom::reconnectText(unsigned uSeconds) const {
  // Nothing sets a format of its own: the count-down reads as the table's fixed text.
  const std::string format = m_strReconTipFormat.empty() ? "网络连接已断开，%d秒后尝试重新连接" : m_strReconTipFormat;
  std::string text = StringUtil::formatText(format, {static_cast<int32_t>(uSeconds)});
  if (text.size() > kTextMax) text.resize(kTextMax);
  return text;
}

// Stage 0 starts the countdown from the top, stage 1 ends it and asks the player, and any other
// value just ends it. An open reconnect dialog blocks both the countdown and a second dialog.
void CRecipientInRoom::doReconMainsvr(int nStage) {
  const auto tick = schedule_selector(CRecipientInRoom::updateReconnectTimer);
  TipsSprite* tip = TipsSprite::getInstance();
  if (nStage == 0) {
    if (m_bReconDialogShown) return;
    m_uReconTimerIndex = kReconnectSeconds;
    // Dropping the running timer first makes a repeated stage 0 restart with a full set of ticks
    // instead of adding to the old one.
    scheduler()->unscheduleSelector(tick, this);
    scheduler()->scheduleSelector(tick, this, 1.0f, kReconnectSeconds, 0.f, false);
    return;
  }
  if (tip) tip->hide();
  scheduler()->unscheduleSelector(tick, this);
  if (nStage == 1 && !m_bReconDialogShown) showReconnectDialog();
}

// Runs once a second and sets the text before counting down. If kReconnectSeconds were 3, the
// ticks would write 3, 2 and 1; after the 1 the counter is 0 and the countdown begins again, so 0
// is never displayed. It goes on like this until another stage arrives or the reconnect dialog is
// up.
void CRecipientInRoom::updateReconnectTimer(float) {
  TipsSprite* tip = TipsSprite::getInstance();
  if (tip) tip->setText(reconnectText(m_uReconTimerIndex));
  // The counter is unsigned, so going below zero would wrap to a huge number of seconds.
  if (m_uReconTimerIndex > 0) --m_uReconTimerIndex;
  if (m_uReconTimerIndex == 0) {
    doReconMainsvr(0);
    return;
  }
  LMDialogManager* dialogs = LMDialogManager::peekInstance();
  cocos2d::ui::LMDialogBase* current = dialogs ? dialogs->getCurrentDialog() : nullptr;
  // The tip must not come up over the exit question, but its text and the count go on meanwhile.
  const bool bExitAsked = current && current->getDialogId() == kCodeExitConfirm;
  if (tip && !tip->isShowing() && !bExitAsked) tip->show();
}

void CRecipientInRoom::showReconnectDialog() {
  cocos2d::ui::LMTipsDialog* dialog = makeTipsDialog(nullptr, 1, kReconnectLayout);
  if (!dialog) return;
  // Set only once a dialog exists; after a failed creation the next stage 1 can try again.
  m_bReconDialogShown = true;
  dialog->setTipsText(outer()->getStringByID(kStrReconnect), false);
  dialog->setDialogId(kCodeReconnect);
  dialog->setButtonCallbacks(this, dialogcallback(CRecipientInRoom::onExitDialogOk),
                             dialogcallback(CRecipientInRoom::onExitDialogCancel));
  dialog->show();
}

// ---- switching rooms

void CRecipientInRoom::onEnterRoomFromInGame(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  NLogic::IEnterRoomScene* enterRoom = nullptr;
  // Requests are dropped without a message unless the game logic is running, the parameter has the
  // expected type and the room logic can be fetched.
  if (!store()->m_bIsLogicInGame || !param || !fetchLogicBehavior(&enterRoom)) return;
  const uint32_t sceneId = param->unParam1;
  std::string text;
  const int check = enterRoom->checkCanEnterScene(sceneId, &text);
  // 0 lets the player in, with a loading sign that doEnterGameResponse takes down. 1 builds a text
  // around the player's own bean count, and any other result shows the text the check itself
  // supplied.
  if (check == 0) {
    if (LoadingSprite* loading = LoadingSprite::getInstance()) loading->startOnWidget(root(), 0);
    enterRoom->enterScene(sceneId);
    return;
  }
  LMFramework::LMEventParamBase dialog;
  if (check == 1) {
    dialog.strParam1 = StringUtil::formatText(outer()->getStringByID(kStrRoomBeans), {seat(0)->m_n64Bean});
    // The configured text may be longer than the dialog's 127 bytes: it ends on a whole character.
    StringUtil::cutUtf8StringWithSuffix(dialog.strParam1, kRoomBeansTextMax, "");
  } else {
    dialog.strParam1 = text;
  }
  SendLocal(LM_EV_LOCAL_UI_SHOW_DIALOG, &dialog);
}

void CRecipientInRoom::doEnterGameResponse(int, LMFramework::LMEventParam* pParam) {
  // Stopped before the parameter is looked at, so a malformed answer can't leave the loading sign
  // on screen.
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  // Success opens the game scene. A failure with nParam1 0 leaves the room, with a request; any
  // other failure keeps the player at the current table.
  if (param->bParam1)
    replaceScene(LMSceneManager::kGameScene, LM_TRANSITION_FADE);
  else if (param->nParam1 == 0)
    leaveRoom(true);
}

// ---- a new table

void CRecipientInRoom::onClearTable(int, LMFramework::LMEventParam*) {
  round()->m_nLastRoundEndClicked = enum_None_LClick;
  onExit();
  ResetClockAndPauseTotal();
  round()->ResetMultiData();
  sendMusic(LM_BG_MUSIC_PLAY, "MusicEx/MusicEx_Normal.m4a");
  onEnter();
}

void CRecipientInRoom::onShowWildRsp(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // As a new game's room does: the opponents' shown hands go back to their size and place too.
  if (param && param->nParam1 == 1) clearCardPanels(true);
}

// Returns -1 when the current scene id has no scene data, so callers need no null test.
int CRecipientInRoom::currentPlayMode() {
  LMOneSceneData* scene = outer()->getSceneDataBySceneID(inGame()->getSceneID());
  return scene ? scene->nPlayMode : -1;
}

// Shows the scene name and base score, or the special desk logo alone for play modes 6, 7, 23 and
// 30. Without a label or scene data nothing is changed, logos included.
void CRecipientInRoom::setBaseScore() {
  Widget* pRoot = root();
  auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pRoot, "Label_ccDifen"));
  LMOneSceneData* scene = outer()->getSceneDataBySceneID(inGame()->getSceneID());
  if (!label || !scene) return;
  const int mode = scene->nPlayMode;
  const bool bGlobalMatch = mode == 6 || mode == 7 || mode == 23 || mode == 30;
  label->setVisible(!bGlobalMatch);
  ShowNamed(FindNamedWidget(pRoot, "Img_DeskLogo"), !bGlobalMatch, "Img_DeskLogo");
  ShowNamed(FindNamedWidget(pRoot, "Img_difen_shuiyin"), false, "Img_difen_shuiyin");
  ShowNamed(FindNamedWidget(pRoot, "Img_DeskLogo_Spec"), bGlobalMatch, "Img_DeskLogo_Spec");
  if (bGlobalMatch) return;
  const int32_t scale = inGame()->m_iScoreBeanScale;
  // A scale of 1 or more replaces the scene's own base score. With nBaseScore 50, a scale of 0
  // shows 50 and a scale of 200 shows 200. Mode 28 shows the scene name without a score.
  const int32_t base = scale >= 1 ? scale : scene->nBaseScore;
  label->setText(mode == 28 ? scene->strSceneName : scene->strSceneName + " 底分" + std::to_string(base));
}

}  // namespace NDisplay

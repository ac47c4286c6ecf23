// The play panel's turn and shown plays: the opening of the play section, the hand-over after
// every shown play with the turn clock, the own clock's length and time-out, the waiting
// avatar, re-entering a running play, the end of the round; every seat's played cards with
// voices, sounds, card-type effects and avatar actions, the card-count warnings, shown hands,
// redraws on request and the last-round view.
// Every hold of the table messages (100112) ends in one hand-over (100113), whatever path the
// play takes: an effect that does not start, a seat without avatar, leaving the table.
#include <algorithm>
#include <cstring>
#include <string>

#include "Data/Source/Card.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ViewSeatUserData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/InGameMain/RecipientGive.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorGive.h"
#include "GameLogic/Logic/HandOrder.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardSetSmoothAction.h"
#include "Source/ResManager/AnimationManager.h"
#include "Source/ResManager/AnimationParam.h"
#include "Source/ResManager/SpriteCCB.h"
#include "Source/Scene/SceneBase.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

// Avatar events.
constexpr int kAvatarChooseCard = 12;
constexpr int kAvatarWaitToGive = 21;
constexpr int kAvatarTrust = 26;
// Size of the code buffer in onAnimationFinish; the count taken out of a blank hand is cut to it.
constexpr int kMaxPlayCards = 20;
// Scheduled to repeat forever, yet onWaitGiveTimer unschedules itself on its first call, so the
// waiting action plays at most once per turn.
constexpr float kWaitGiveSeconds = 12.0f;
constexpr float kLastRoundSeconds = 2.0f;
// Marks the warning effect under its holder, so onExitCleanup can remove it by tag even when the
// pointer is no longer kept.
constexpr int kAlertTag = 1001055;
constexpr const char* kAlertPanel = "Panel_jingbao_guadian";
constexpr const char* kAlertEffect = "image/CCB/CCBEffect/baojing.ccbi";
constexpr const char* kExciting = "MusicEx/MusicEx_Exciting.ogg";
// Name under which the end of the own cards' removal is reported. onHandOverOverdue,
// refreshHandCards and onWildRevealEnd pass the same name to onAnimationFinish to land a flying
// play early.
constexpr const char* kRemoveCard = "LMCardAnimation_RemoveCard";
// Compared with the action name of the seat before waiting for it and with the action reported as
// complete. Both must match, or the play waits until the hand-over bound.
constexpr const char* kPlayCardAction = "chupai";

// Guard before the three-element seat arrays are indexed. It also rejects -1, which the awaiting
// fields use for no seat.
bool isChair(int c) { return c >= 0 && c < 3; }

// A chair out of range or one without a count reads as 0, which gives no card warning in showAlert
// and leaves the seat's last play lying in refreshNextGiveUI.
int seatHandCount(int c) {
  int32_t* count = isChair(c) ? cards()->GetHandCount(c) : nullptr;
  return count ? *count : 0;
}

// A type already stored in the set wins; only 0 makes GetType work it out, into the local copy. A
// result of 0 means no type was found, and playSpecialSound stays silent on it.
int typeOf(const CardSet& set) {
  int32_t type = set.type;
  if (type == 0) set.GetType(&type);
  return type;
}

// Type 25 is in the range as well, so code that treats it apart must test for it first, as the
// switches in specialSoundOf and playCardTypeEffect do.
bool isBomb(int type) { return type == 15 || (type >= 20 && type <= 25); }

// The number a card is voiced and drawn as: a wild card's stand-in, else its own.
int shownNumber(const CCard* card) {
  if (!card) return 0;
  if (card->wildKind() != 0) {
    // The cast is unchecked: it relies on a nonzero wildKind being found on CCardWild objects
    // only.
    const auto* wild = static_cast<const CCardWild*>(card);
    // A free wild card stands for nothing yet: it shows its own number.
    const CCard* real = wild->isWild() ? wild->realCard() : nullptr;
    if (real) return real->getNumber();
  }
  return card->getNumber();
}

const char* specialSoundOf(int type) {
  switch (type) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 13:
    case 14: return "Special/Special_give.ogg";
    case 2: return "Special/Special_star.ogg";
    case 4: return "Special/Special_flower.ogg";
    case 6:
    case 9:
    case 10: return "Special/Special_plane.ogg";
    case 25: return "Special/Special_Long_Bomb.ogg";
    // Types 15 and 20 to 24 end up here and share one bomb sound, while 25 was taken by its own
    // case above. Types such as 11 and 12 have no sound.
    default: return isBomb(type) ? "Special/Special_Bomb_New.ogg" : "";
  }
}

// The card types voiced by their own type.
bool isVoicedType(int type) { return (type >= 1 && type <= 10) || type == 13 || type == 14 || isBomb(type); }

// Null for a chair out of range; historyLength turns that into 0, so the last-round code can
// compare lengths without checking for null.
const std::vector<std::unique_ptr<CardSet>>* historyOf(int c) { return isChair(c) ? cards()->GetHistory(c) : nullptr; }
int historyLength(int c) {
  const auto* history = historyOf(c);
  return history ? static_cast<int>(history->size()) : 0;
}

// Null when the provider is not a scene. The callers then pass a null callback along with the null
// scene.
LMSceneBase* sceneOf(IProvider* provider) { return dynamic_cast<LMSceneBase*>(provider); }

}  // namespace

void CRecipientGive::playSeatVoice(int nViewChair, int nResType, int nValue, int nCardType) {
  LMAvatarSoundParam param;
  param.enmResType = nResType;
  param.cViewChair = static_cast<int8_t>(nViewChair);
  param.nValue = nValue;
  param.nCardType = nCardType;
  param.nAvatarID = 0;
  param.nMusicKind = 1;
  LMAvatarSound::getInstance()->playEffect(param);
}

// The parameter lives on the stack, so it exists only while sendLocal runs; a handler must not
// keep the pointer.
void CRecipientGive::playMusic(int nOperation, const char* szPath) {
  LMMusicParam param;
  param.m_enmOperation = nOperation;
  param.setMusicPath(szPath);
  sendLocal(LM_EV_UI_MUSIC_CONTROL, &param);
}

// The flag and the time bound are set before the pause goes out, so a hold never starts without
// something that ends it.
void CRecipientGive::pauseGameMessages() {
  m_bHolding = true;
  armHandOverBound();
  sendLocal(LM_EV_UI_LOCAL_PAUSE_GAMEMSG);
}

// Called from every refreshNextGiveUI, also when nothing is held, as on a replay: a resume may
// therefore go out without a pause before it.
void CRecipientGive::resumeGameMessages() {
  m_bHolding = false;
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onHandOverOverdue), this);
  sendLocal(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
}

void CRecipientGive::armHandOverBound() {
  // The scheduler keeps the elapsed time of a selector that is already scheduled, so it is removed
  // first to make the bound count from zero again. Repeat 0 lets it fire once.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onHandOverOverdue), this);
  scheduler()->scheduleSelector(schedule_selector(CRecipientGive::onHandOverOverdue), this, kHandOverBoundSeconds, 0, 0,
                                false);
}

// The step that holds the messages never reported its end (an effect whose sprite another
// clear removed or whose file does not load, an avatar gone mid-action, the own cards' flight
// stopped by a redraw): it ends here the way its report would have ended it.
void CRecipientGive::onHandOverOverdue(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onHandOverOverdue), this);
  // The hold has already ended, so there is no step left to close.
  if (!m_bHolding) return;
  LM_LOG(NOVA::LOG_ERROR, "GAME", "onHandOverOverdue: flying=%d, awaiting seat %d, awaited effect %d",
         m_bOwnPlayFlying ? 1 : 0, m_cAwaitingPlayAction, m_nAwaitedEffect);
  // The steps are tested in the order in which they can block: the own cards' flight, then the
  // avatar's hand-over, then the effect. Just one is closed per call, and closing it may start the
  // next one with a bound of its own.
  if (m_bOwnPlayFlying) {
    if (m_pHandPanels[0]) m_pHandPanels[0]->stopCurrentAnimation();
    // The landing shows the play, clears the flight flag and releases the messages itself, so no
    // resume is needed here.
    onAnimationFinish(nullptr, cocos2d::CCString::create(kRemoveCard));
  } else if (isChair(m_cAwaitingPlayAction)) {
    const int chair = m_cAwaitingPlayAction;
    // Cleared before the play is drawn, so that a late completion from the avatar no longer
    // matches and cannot draw the same play twice.
    m_cAwaitingPlayAction = -1;
    refreshAlreadyGiveUI(chair, store()->m_nCurGiveCardType, false);
  } else if (m_nAwaitedEffect != 0) {
    LMAnimationManager::getInstance()->stopAnimationById(m_nAwaitedEffect);
    m_nAwaitedEffect = 0;
    m_cAwaitedEffectSeat = -1;
    // Same hand-over as the one at the effect's own end in onCCBAnimationComplete.
    refreshNextGiveUI(false);
  } else {
    // Messages are held but no step is awaited: they are released without moving the turn.
    resumeGameMessages();
  }
}

bool CRecipientGive::isAlertGiven(int nViewChair, int nCount) const {
  // Counts 1 and 2 map to the indexes 0 and 1. The count is tested before the array is read, so
  // any other count answers false.
  return isChair(nViewChair) && (nCount == 1 || nCount == 2) && m_bAlertGiven[nViewChair][nCount - 1];
}

// --- the turn

void CRecipientGive::onFirstGive(int, LMFramework::LMEventParam*) {
  // The play section opens from reset clocks, no tips and no buttons before it splits on who is
  // landlord. No message hold is taken or released here; the first hold comes with the first shown
  // play.
  CSingClockGroup* clock = CSingClockGroup::getInstance();
  clock->reset();
  sendLocal(LM_EV_LOCAL_UI_CLOCKS_RESET);
  refreshGiveCardStyle();
  showTips(false, std::string(), true);
  Widget* waitMulti = FindNamedWidget(root(), "Img_WaitMulti");
  if (waitMulti)
    waitMulti->setVisible(false);
  else
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", "Img_WaitMulti");
  showGiveCardsPanel(kPanelNone, false);

  LMInGameUserData* user = store()->getInGameUserData();
  const int8_t lord = round()->GetViewChairOfLord();
  if (round()->IsMySelfLord()) {
    store()->m_unTotalTimer = static_cast<uint32_t>(user->m_nGiveCardLimit);
    const LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
    // The panel index and the clock's host image must change together, otherwise the clock would
    // sit on an image that is not shown. A free lead is the default pair.
    int index = kPanelLead;
    cocos2d::ui::ImageView* host = m_pLeadButtonImage;
    // Showing cards is offered only to a landlord who has not shown them yet and whose user data
    // allows it; every other case keeps the plain lead panel.
    if (self && !self->m_bShare && user->bCanShowUpHandCard()) {
      if (m_pShareButton) m_pShareButton->setVisible(true);
      if (m_pShareButtonsImage) m_pShareButtonsImage->setVisible(true);
      index = kPanelShare;
      host = m_pShareButtonsImage;
    }
    showGiveCardsPanel(index, true);
    // Only the own clock gets a time-out callback; the clocks of the other seats are started with
    // null and run out without calling this class.
    clock->showSelfClock(host, static_cast<int>(store()->m_unTotalTimer), this,
                         static_cast<CSingClockGroup::SEL_ClockTimeout>(&CRecipientGive::onClockTimeOut), true);
    sendLocal(LM_EV_LOCAL_UI_SELF_CLOCK_SHOWN);
    user->m_stUIData.bShowingPlayCardsAni = false;
    store()->m_bIsTurnToSelf = true;
    sendLocal(LM_EV_UI_SELF_CAN_GIVE_CARD);
  } else {
    // The landlord makes the first play: his is the seat on turn.
    store()->m_unTotalTimer = static_cast<uint32_t>(user->m_nGiveCardLimit);
    clock->showOtherClock(lord, static_cast<int>(store()->m_unTotalTimer), nullptr, nullptr);
    store()->m_bIsTurnToSelf = false;
  }
  if (isChair(lord)) desk()->avatarPlayEvent(lord, kAvatarChooseCard, false);
  store()->m_cViewChairWaitToGive = round()->getViewChairWaitToGive(lord);
  // A timer left from before is dropped first, so that the twelve seconds count from this turn.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onWaitGiveTimer), this);
  scheduler()->scheduleSelector(schedule_selector(CRecipientGive::onWaitGiveTimer), this, kWaitGiveSeconds,
                                cocos2d::kCCRepeatForever, 0, false);
}

// The single hand-over after a shown play: it takes the seat on turn from the round, sets clock,
// panels and waiting timer for it, releases the messages and then announces the turn. On a replay
// the remaining time is used and the own clock starts right here; in normal play the own clock
// starts in onGiveCardTime.
void CRecipientGive::refreshNextGiveUI(bool bReplay) {
  const int t = round()->m_cOnTurnViewChair;
  LM_LOG(NOVA::LOG_INFO, "GAME", "refreshNextGiveUI__cViewChair:%d,replay=%d", t, bReplay);
  // No seat is on turn. The messages must still be released, or they would wait for the hand-over
  // bound.
  if (t < 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "refreshNextGiveUI if LM_EV_UI_LOCAL_RESUME_GAMEMSG");
    resumeGameMessages();
    return;
  }
  LMInGameUserData* user = store()->getInGameUserData();
  CSingClockGroup* clock = CSingClockGroup::getInstance();
  store()->m_bIsHintDisableGiveBtn = false;
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onWaitGiveTimer), this);
  // The seat after the one on turn plays the waiting action: turn 1 gives 2, and turn 2 wraps
  // round to 0.
  store()->m_cViewChairWaitToGive = static_cast<int8_t>((t + 1) % 3);
  scheduler()->scheduleSelector(schedule_selector(CRecipientGive::onWaitGiveTimer), this, kWaitGiveSeconds,
                                cocos2d::kCCRepeatForever, 0, false);
  if (t != 0) {
    int seconds = user->m_nGiveCardLimit;
    const LMPlayerData* seat = store()->GetPlayerDataByViewChair(static_cast<int8_t>(t));
    // With a limit of 20 and 7 seconds remaining, a replay starts the clock at 7; a remaining time
    // of 0 or less keeps the full limit.
    if (bReplay && seat && seat->m_nRemainTime > 0) seconds = seat->m_nRemainTime;
    store()->m_unTotalTimer = static_cast<uint32_t>(seconds);
    clock->showOtherClock(static_cast<int8_t>(t), seconds, nullptr, nullptr);
  }
  showPassIconUI(t, false);
  // The seat's earlier play is taken off as its new turn begins. A seat with no cards left keeps
  // its final play on the table.
  if (isChair(t) && seatHandCount(t) > 0 && m_pGivePanels[t]) m_pGivePanels[t]->clear();
  store()->m_bIsTurnToSelf = t == 0;
  if (isChair(t)) desk()->avatarPlayEvent(t, kAvatarChooseCard, false);
  // A watcher sees the table from seat 0 but must not get its buttons, so that seat's turn is
  // handled like anyone else's. The button state is put back to normal before the panels are
  // hidden.
  if (t != 0 || store()->getViewSeatUserData()->m_bWatching) {
    setPlayButtonEnabled(true);
    setYaobuqi(false);
    showGiveCardsPanel(kPanelNone, false);
  } else {
    if (ILMFakeUrlHandler* commands = DisplayServices::fakeUrlHandler)
      commands->go(std::string("llcustom@") + FAKE_URL_OP_NOTIFY_ICON, 1);
    user->m_stUIData.bShowingPlayCardsAni = false;
    // If the last play came from another seat there is something to beat, so the play, pass and
    // hint buttons show. If it was the own play, the turn is a free lead.
    if (round()->m_cLastGiveViewChair != 0) {
      showGiveCardsPanel(kPanelPlay, true);
      setPlayButtonEnabled(true);
      setYaobuqi(false);
      sendLocal(LM_EV_UI_SELF_CAN_GIVE_CARD);
    } else if (!bReplay) {
      // Skipped on a replay, because onReplay has already chosen between the show-cards and the
      // lead panel and this call would replace that choice.
      showGiveCardsPanel(kPanelLead, true);
    }
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "refreshNextGiveUI LM_EV_UI_LOCAL_RESUME_GAMEMSG");
  // The clock of another seat, the panels and the store's turn flag are set by now, so messages
  // released here meet the new turn and not the old one.
  resumeGameMessages();
  const LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  // Only the lowest bit counts here: a trust value of 1 or 3 is trusteeship, a value of 2 is not.
  const bool bSelfTrust = self && (self->m_cTrust & 1) != 0;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, turnonViewChair = %d, trustStatus = %d, bReplay = %d",
         "NDisplay::CRecipientGive::refreshNextGiveUI", t, bSelfTrust, bReplay);
  if (bReplay && t == 0 && !bSelfTrust) {
    int32_t seconds = 0;
    NLogic::CBehaviorGive* give = nullptr;
    // canOnlyPass also fills in the seconds for the clock below. When it answers true, the
    // can't-beat state is shown and the hints are left as they are.
    if (getBehavior(&give) && give->canOnlyPass(&seconds)) {
      setYaobuqi(true);
    } else {
      setYaobuqi(false);
      // The suggestion index and the sets it walks through are reset together, so that the next
      // hint does not start from sets found for an earlier turn.
      round()->m_unSuggestIndex = 0;
      cards()->hintSets().clear();
      cards()->hintSet().Clear();
      seconds = self && self->m_nRemainTime != 0 ? self->m_nRemainTime : user->m_nGiveCardLimit;
      store()->m_unTotalTimer = static_cast<uint32_t>(seconds);
    }
    clock->showSelfClock(m_pCurrentButtonsImage, seconds, this,
                         static_cast<CSingClockGroup::SEL_ClockTimeout>(&CRecipientGive::onClockTimeOut), true);
    sendLocal(LM_EV_LOCAL_UI_SELF_CLOCK_SHOWN);
  } else {
    // Reached in normal play for every seat, and on a replay when another seat is on turn or the
    // own one is in trusteeship. The own turn of a replay took the branch above and sends no such
    // event.
    LMFramework::LMEventParamBase next;
    sendLocal(LM_EV_UI_LOCAL_NEXT_PLAYER_GIVE, &next);
  }
}

void CRecipientGive::onGiveCardTime(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Without a usable parameter the kind is 1, which falls to the default case: full limit and
  // alert on.
  const int kind = param ? param->nParam1 : 1;
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  // Kinds 2 to 4 are the shortened clocks. Each takes its configured length and falls back to a
  // fixed one if that is not above 0: kind 3 with 0 configured runs 5 seconds, kind 4 runs 3. They
  // also switch the clock's alert argument off.
  round()->m_bIsSpecialClock = kind >= 2 && kind <= 4;
  int seconds = store()->getInGameUserData()->m_nGiveCardLimit;
  bool bAlert = true;
  switch (kind) {
    case 2:
      seconds = common->m_nLessNormalTime > 0 ? common->m_nLessNormalTime : 5;
      bAlert = false;
      break;
    case 3:
      seconds = common->m_nLessObviousTime > 0 ? common->m_nLessObviousTime : 5;
      bAlert = false;
      break;
    case 4:
      seconds = common->m_nLessJokerTime > 0 ? common->m_nLessJokerTime : 3;
      bAlert = false;
      break;
    default: break;
  }
  store()->m_unTotalTimer = static_cast<uint32_t>(seconds);
  // The clock goes onto whichever button image is current, so the panel has to be chosen before
  // this event arrives.
  CSingClockGroup::getInstance()->showSelfClock(
      m_pCurrentButtonsImage, seconds, this,
      static_cast<CSingClockGroup::SEL_ClockTimeout>(&CRecipientGive::onClockTimeOut), bAlert);
  sendLocal(LM_EV_LOCAL_UI_SELF_CLOCK_SHOWN);
}

void CRecipientGive::onClockTimeOut(int nViewChair) {
  if (nViewChair != 0) return;
  // A scene not known to play without wild cards may have the choice of a wild play open.
  if (!playsWithoutWildCards()) sendLocal(LM_EV_UTE_ASK_HIDEWILD);
  // The time-out is only announced here. This method neither plays nor passes by itself.
  LMFramework::LMEventParamBase param;
  param.nParam1 = 1;
  sendLocal(LM_EV_UI_LOCAL_CLOCKTIMEOUT, &param);
  store()->m_bDealChoodeCard = false;
}

void CRecipientGive::onWaitGiveTimer(float) {
  // Unscheduled before acting, which turns the repeating timer into a single shot; the next turn
  // schedules it again.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onWaitGiveTimer), this);
  const int waiting = store()->m_cViewChairWaitToGive;
  if (isChair(waiting)) desk()->avatarPlayEvent(waiting, kAvatarWaitToGive, false);
}

void CRecipientGive::onReplay(int, LMFramework::LMEventParam*) {
  // Re-entering in another section leaves the play panel alone.
  if (round()->m_nCurSOSection != kSectionPlay) return;
  LMInGameUserData* user = store()->getInGameUserData();
  refreshGiveCardStyle();
  round()->setIsPlaying(true);
  setPlayButtonEnabled(true);
  setYaobuqi(false);
  if (isSelfTurnInPlay()) {
    user->m_stUIData.bShowingPlayCardsAni = false;
    // Before the first play of the round the show-cards panel may still be offered, if nothing was
    // shown yet and the user data allows it. Later in the round the choice depends only on who
    // made the last play.
    if (round()->IsMyselfFirstGiveCard()) {
      const LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
      const int shareType = self ? self->m_cShareType : 0;
      showGiveCardsPanel(shareType == 0 && user->bCanShowUpHandCard() ? kPanelShare : kPanelLead, true);
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "m_pPlayGamePanel false,m_pShowCardsPanel %d,m_pPlayCardsGivePanel %d",
             shareType == 0, shareType != 0);
    } else {
      showGiveCardsPanel(round()->m_cLastGiveViewChair != 0 ? kPanelPlay : kPanelLead, true);
      CSingClockGroup::getInstance()->reset();
      sendLocal(LM_EV_LOCAL_UI_CLOCKS_RESET);
      // Only drawn: the one hand-over of the replay follows, and a second would announce the
      // own turn twice.
      drawAlreadyGiveUI(2);
    }
  }
  // Comes after the panel choice, since a replay keeps the lead or show-cards panel set above, and
  // before the loop, since it takes the pass icon off the seat on turn.
  refreshNextGiveUI(true);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "GetOnTurnViewChair %d", round()->m_cOnTurnViewChair);
  for (int i = 0; i < 3; ++i) {
    const CardSet* given = cards()->GetGivenCards(i);
    const LMPlayerData* player = store()->GetPlayerDataByViewChair(static_cast<int8_t>(i));
    const bool bGaveNothing = !given || given->GetCount() == 0;
    // An empty play alone does not prove a pass, because a seat that has not acted yet has none
    // either. The icon needs all three: nothing given, not on turn, and already acted.
    if (bGaveNothing && i != round()->m_cOnTurnViewChair && player && player->m_bAlreadyGiveCards)
      showPassIconUI(i, true);
    else
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "pGive = %d, i = %d, m_bAlreadyGiveCards = %d", given ? given->GetCount() : 0, i,
             player ? player->m_bAlreadyGiveCards : 0);
    desk()->updateAvatarCardCount(i, seatHandCount(i));
    // The counts are restored silently, but a seat at 1 or 2 cards is warned about unless that
    // warning was already given.
    showAlert(i);
  }
  if (store()->getDateInfoData()->m_bIsPrivateRoom) {
    // In a private room the pass icons set by the loop above are all taken off again.
    for (int chair : {0, 2, 1}) showPassIconUI(chair, false);
    if (store()->getViewSeatUserData()->m_bWatching) showGiveCardsPanel(kPanelNone, false);
  }
}

void CRecipientGive::onResultSaved(int, LMFramework::LMEventParam*) {
  CSingClockGroup::getInstance()->reset();
  sendLocal(LM_EV_LOCAL_UI_CLOCKS_RESET);
  showGiveCardsPanel(kPanelNone, false);
  showTips(false, std::string(), true);
  // The seat arrays have three entries, so a larger player count must not run past them.
  const int players = std::min(store()->GetPlayerCount(), 3);
  for (int i = 0; i < players; ++i) showPassIconUI(i, false);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onWaitGiveTimer), this);
  // The last-round view ends with the round: its timer would draw the old plays again.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::timeToShowLastRound), this);
  // Without this, an overdue step could hand the turn on after the round is over.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::onHandOverOverdue), this);
  store()->m_bIsShowingLastRound = false;
  endAllAlert();
}

// --- the plays

void CRecipientGive::onLogic2UISoGiveRsp(int, LMFramework::LMEventParam* pParam) {
  // The seat comes in the first parameter and the card type in the third. A bad seat returns
  // before the hold is taken, so nothing has to be released for it.
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !isChair(param->nParam1)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onLogic2UISoGiveRsp]: no seat, ignored");
    return;
  }
  const int c = param->nParam1;
  showTips(false, std::string(), true);
  // Both are stored before anything is drawn: drawAlreadyGiveUI decides by the current giver
  // whether to draw cards, and the avatar's completion later reads the type from here.
  store()->m_cCurGiveChair = static_cast<int8_t>(c);
  store()->m_nCurGiveCardType = param->nParam3;
  CSingClockGroup::getInstance()->reset();
  sendLocal(LM_EV_LOCAL_UI_CLOCKS_RESET);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "onLogic2UISoGiveRsp LM_EV_UI_LOCAL_PAUSE_GAMEMSG");
  // From here on each path must reach a hand-over: refreshAlreadyGiveUI below, directly or after
  // an effect, or the avatar's completion if the method returns early. The bound covers an avatar
  // that never reports.
  pauseGameMessages();
  // The last-round view uses the same card panels, so it is closed before the new play is drawn
  // into them.
  if (store()->m_bIsShowingLastRound) refreshToShowLastRound(c);
  desk()->updateAvatarCardCount(c, seatHandCount(c));
  store()->getInGameUserData()->m_stUIData.bShowingPlayCardsAni = true;
  // Forgets a seat still awaited from an earlier play; its late completion must not draw this one.
  m_cAwaitingPlayAction = -1;
  if (c != 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onLogic2UISoGiveRsp]: other already give!");
    // An empty current play is a pass: there is nothing for the avatar to hand over, so the pass
    // is shown straight away.
    if (cards()->giveCards().GetCount() > 0) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onLogic2UISoGiveRsp]: cards left!");
      desk()->avatarPlayEvent(c, kAvatarGiveCard, false);
      refreshHandCards(c);
      // The play shows when the avatar hands its cards over; a seat whose avatar cannot play
      // that action (none seated, another action configured) has it shown at once.
      if (desk()->getAvatarDeskItem(c) && desk()->getAvatarActionName(c) == kPlayCardAction) {
        m_cAwaitingPlayAction = static_cast<int8_t>(c);
        // Returns with the messages still held. onAvatarActionComplete draws the play and goes on
        // from there.
        return;
      }
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onLogic2UISoGiveRsp]: no play action at seat %d, shown at once", c);
    } else {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onLogic2UISoGiveRsp]: cards over!");
      desk()->avatarPlayEvent(c, kAvatarNormalPlay, false);
    }
  } else {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onLogic2UISoGiveRsp]: self already give!");
  }
  // For the own seat this draws only the pass icon's state, since the own cards are put on the
  // table by onAnimationFinish.
  refreshAlreadyGiveUI(c, store()->m_nCurGiveCardType, false);
}

void CRecipientGive::onAvatarActionComplete(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMAvatarAnimationParam*>(pParam);
  if (!param) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "onAvatarActionComplete: m_cViewChair:%d, m_strActionName:%s", param->m_nViewChair,
         param->m_strActionName.c_str());
  // Completions of other avatar actions also arrive here and must not trigger a play.
  if (param->m_strActionName != kPlayCardAction || !isChair(param->m_nViewChair)) return;
  const int chair = param->m_nViewChair;
  // Runs for the own seat as well: its avatar returns to the normal or trusteeship action although
  // no play is drawn below.
  playCardTypeAvatarActions(chair, store()->m_nCurGiveCardType);
  // Only the play waiting for this seat's hand-over is drawn, once.
  if (chair != 0 && chair == m_cAwaitingPlayAction) {
    // Cleared first, so a second completion for the same seat finds nothing waiting.
    m_cAwaitingPlayAction = -1;
    refreshAlreadyGiveUI(chair, store()->m_nCurGiveCardType, false);
  }
}

void CRecipientGive::playCardTypeAvatarActions(int nViewChair, int nCardType) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "playCardTypeAvatarActions: m_cViewChair:%d, nCardType:%d", nViewChair, nCardType);
  const LMPlayerData* player = store()->GetPlayerDataByViewChair(static_cast<int8_t>(nViewChair));
  // Any nonzero trust value counts here, unlike the single bit tested in refreshNextGiveUI. The
  // card type is only logged and does not change the action.
  const bool bTrust = player && player->m_cTrust != 0;
  desk()->avatarPlayEvent(nViewChair, bTrust ? kAvatarTrust : kAvatarNormalPlay, false);
}

// Lands the own play: takes the cards out of the hand, redraws the hand, shows the play, gives its
// sounds and releases messages held for the flight. It is called by the animation's end or
// directly with the same name; the sender is not used.
void CRecipientGive::onAnimationFinish(cocos2d::CCObject*, cocos2d::CCObject* pData) {
  auto* name = dynamic_cast<cocos2d::CCString*>(pData);
  if (!name || std::strcmp(name->getCString(), kRemoveCard) != 0) return;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientGive::onAnimationFinish delete the cards!");
  CardSet& play = cards()->giveCards();
  cocos2d::ui::LMCardPanel* hand = m_pHandPanels[0];
  if (hand) {
    // Blank cards cannot be matched against the play, so as many as were played are taken from the
    // front: 5 played cards take the first 5. The cap keeps the count within the buffer.
    if (hasBlankHandCards()) {
      uint8_t codes[kMaxPlayCards] = {};
      hand->takeOutFirstCards(codes, std::min<int>(play.GetCount(), kMaxPlayCards));
    } else {
      hand->removeCards(&play);
    }
  }
  // The hand is sorted in the order the player chose and drawn afresh from the card data, so the
  // panel ends up matching the data whatever the removal above left in it.
  if (CardSet* own = cards()->GetHandCards(0)) {
    if (NLogic::isCardSortByLevel())
      own->Sort();
    else
      own->ArrangeByType();
    if (hand) {
      hand->clear();
      hand->addCardSet(own, true, true);
      LMUIUtility::markListedCardsInPanel(hand);
    }
  }
  if (cocos2d::ui::LMCardPanel* given = m_pGivePanels[0]) {
    given->clear();
    // The scene receives the end of the show animation. Without a scene the animation still plays,
    // only with no callback.
    LMSceneBase* scene = sceneOf(m_pProvider);
    given->playShowGiveCardAnimation(&play, 0, scene,
                                     scene ? actionobjecteventselector(LMSceneBase::onUIActionCallback) : nullptr);
    LMUIUtility::markListedCardsInPanel(given);
    // The server's answer came first and the play's effect started over the panel just cleared:
    // it runs again over the cards now shown (its end is what hands the turn over).
    if (m_nAwaitedEffect != 0 && m_cAwaitedEffectSeat == 0) {
      // Stopped before the restart, because playCardTypeEffect overwrites the awaited id and the
      // old effect could then no longer be reached through it.
      LMAnimationManager::getInstance()->stopAnimationById(m_nAwaitedEffect);
      LM_LOG(NOVA::LOG_INFO, "GAME", "onAnimationFinish: effect %d restarted over the shown cards", m_nAwaitedEffect);
      playCardTypeEffect(0, store()->m_nCurGiveCardType);
    }
  }
  showAlert(0);
  playSound(0);
  playSpecialSound(0);
  // The messages that came while the cards flew go on now that the play is shown.
  if (m_bOwnPlayFlying) {
    // The flag drops before the resume, so that messages handled during the release already see
    // the flight as over and do not land the play a second time.
    m_bOwnPlayFlying = false;
    resumeGameMessages();
  }
}

// Draws the play and then takes one of two ways to the hand-over: types 2, 4, 6, 9, 10 and the
// bombs start an effect whose end moves the turn, all others move it at once. Type 1 hands over
// here, type 15 after its effect. The replay flag reaches only the direct way. A bad chair returns
// without a hand-over, so callers check it first.
void CRecipientGive::refreshAlreadyGiveUI(int c, int nCardType, bool bReplay) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "refreshAlreadyGiveUI__cViewChair:%d, nCardType:%d", c, nCardType);
  if (!isChair(c)) return;
  drawAlreadyGiveUI(c);
  switch (nCardType) {
    case 2:
    case 4:
    case 6:
    case 9:
    case 10: playCardTypeEffect(c, nCardType); return;
    default:
      if (isBomb(nCardType)) {
        playCardTypeEffect(c, nCardType);
        return;
      }
      refreshNextGiveUI(bReplay);
  }
}

void CRecipientGive::drawAlreadyGiveUI(int c) {
  if (!isChair(c)) return;
  // The own panel is left alone: onAnimationFinish clears and fills it, and may have done so
  // already.
  if (c != 0 && m_pGivePanels[c]) m_pGivePanels[c]->clear();
  const CardSet* given = cards()->GetGivenCards(c);
  // The test is on the stored current giver, not on the chair passed in. When the own seat gave
  // last, only the pass icon is updated, and cards, voice and sounds are left to
  // onAnimationFinish.
  const bool bOther = store()->m_cCurGiveChair != 0;
  // No set and an empty set both count as a pass.
  if (!given || given->GetCount() == 0) {
    showPassIconUI(c, true);
    if (bOther) {
      playSeatVoice(c, LM_EFFECT_NOT_GIVE);
      desk()->avatarPlayEvent(c, kAvatarNormalPlay, false);
    }
  } else {
    showPassIconUI(c, false);
  }
  if (bOther) {
    if (m_pGivePanels[c] && given) {
      LMSceneBase* scene = sceneOf(m_pProvider);
      m_pGivePanels[c]->playShowGiveCardAnimation(
          given, static_cast<int8_t>(c), scene,
          scene ? actionobjecteventselector(LMSceneBase::onUIActionCallback) : nullptr);
    }
    showAlert(c);
    playSound(c);
    playSpecialSound(c);
    const LMPlayerData* player = store()->GetPlayerDataByViewChair(static_cast<int8_t>(c));
    // This seat plays with an open hand, so the played cards also leave the hand shown on the
    // table.
    if (player && player->m_cShareType != 0 && c != 0) {
      LM_LOG(NOVA::LOG_INFO, "GAME",
             "refreshAlreadyGiveUI_remove share player card --- cViewChair:%d, m_cShareType:%d,pGive.size = %d", c,
             player->m_cShareType, given ? given->GetCount() : 0);
      if (m_pHandPanels[c]) m_pHandPanels[c]->removeCards(given);
    }
  }
}

// Starts the effect that belongs to the type and remembers its id twice: in the store, one field
// per kind of effect, and as the awaited one. onCCBAnimationComplete recognises the effect by the
// stored id and hands the turn over. If nothing starts, the hand-over happens here.
void CRecipientGive::playCardTypeEffect(int c, int nCardType) {
  const char* name = nullptr;
  int32_t* stored = nullptr;
  LMDataManager* data = store();
  switch (nCardType) {
    case 2:
      name = "CCBCardTypeShunzi";
      stored = &data->m_nGiveCardTypeAniIDConSingle;
      break;
    case 4:
      name = "CCBCardTypeLiandui";
      stored = &data->m_nGiveCardTypeAniIDConTuple;
      break;
    case 6:
    case 9:
    case 10:
      name = "CCBCardTypePlane";
      stored = &data->m_nGiveCardTypeAniIDPlane;
      break;
    case 25:
      name = "CCBCardTypeKingBomb";
      stored = &data->m_nGiveCardTypeAniIDKingBomb;
      break;
    default:
      // 25 never gets here, as its own case took it; 15 and 20 to 24 share this effect. A type
      // without an effect leaves the name null.
      if (isBomb(nCardType)) {
        name = "CCBCardTypeBomb";
        stored = &data->m_nGiveCardTypeAniIDBomb;
      }
      break;
  }
  int id = 0;
  // An id of 0 stands for no effect, whether the type has none or the animation did not start.
  if (name)
    id = LMAnimationManager::getInstance()->playCardTypeAnimation(
        name, 0, new LMAnimationCCBCardTypeInfo(static_cast<int8_t>(c)));
  if (stored) *stored = id;
  m_nAwaitedEffect = id;
  m_cAwaitedEffectSeat = static_cast<int8_t>(id != 0 ? c : -1);
  // The effect gets the full bound for itself: if the avatar used 4 of the 6 seconds, the count
  // still starts again at 6.
  if (id != 0 && m_bHolding) armHandOverBound();
  if (id == 0) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "playCardTypeEffect: no effect for type %d at seat %d", nCardType, c);
    // No completion will come for an effect that never started, so waiting for one would keep the
    // messages held until the bound.
    refreshNextGiveUI(false);
  }
}

void CRecipientGive::onCCBAnimationComplete(int, LMFramework::LMEventParam* pParam) {
  int id = 0;
  // The id can arrive in either of two parameter classes; with neither of them it stays 0.
  if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
    id = base->nParam1;
  else if (auto* animation = dynamic_cast<LMAnimationParam*>(pParam))
    id = animation->m_nAnimationID;
  // The stored fields hold 0 after a failed start, so an id of 0 would match them below and move
  // the turn by mistake.
  if (id == 0) return;
  const LMDataManager* data = store();
  const int32_t stored[] = {data->m_nGiveCardTypeAniIDBomb, data->m_nGiveCardTypeAniIDKingBomb,
                            data->m_nGiveCardTypeAniIDPlane, data->m_nGiveCardTypeAniIDConSingle,
                            data->m_nGiveCardTypeAniIDConTuple};
  // Other effects report their end here too, such as the one for shown hands, whose id is not
  // stored. They must not move the turn.
  if (std::find(std::begin(stored), std::end(stored), id) == std::end(stored)) return;
  if (id == m_nAwaitedEffect) {
    m_nAwaitedEffect = 0;
    m_cAwaitedEffectSeat = -1;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "onCCBAnimationComplete: id=%d,viewchar=%d", id, round()->m_cOnTurnViewChair);
  refreshNextGiveUI(false);
}

void CRecipientGive::playSound(int c) {
  const CardSet& play = cards()->giveCards();
  // A pass has no cards to voice; drawAlreadyGiveUI plays the pass voice instead.
  if (play.GetCount() == 0) return;
  const int t = typeOf(play);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "playSound~~~%d", t);
  const int u = typeOf(cards()->lastGive());
  // Looks for a play still on the table from any seat but this one. Without one the player is
  // leading, and the beat voice would make no sense.
  bool bOtherPlayed = false;
  for (int other = 0; other < 3; ++other) {
    const CardSet* given = other == c ? nullptr : cards()->GetGivenCards(other);
    bOtherPlayed = bOtherPlayed || (given && given->GetCount() > 0);
  }
  // With another seat's cards on the table, a last play of type 2 gives the beat voice. If the
  // last play is of type 1 or 3 or a bomb, the new play is named by its number and type instead.
  if (bOtherPlayed && u != 1 && u != 3 && !isBomb(u)) {
    playSeatVoice(c, LM_EFFECT_BEAT);
  } else {
    // The number is that of the first card only, and a type that has no voice, such as 11, is
    // passed as 0.
    playSeatVoice(c, LM_EFFECT_CARD_TYPE, shownNumber(play.GetCard(0)), isVoicedType(t) ? t : 0);
  }
  if (isBomb(t)) playMusic(LM_BG_MUSIC_PLAY, kExciting);
}

void CRecipientGive::playSpecialSound(int) {
  const int type = typeOf(cards()->giveCards());
  // No recognised type, no sound. This also covers an empty play whose type stays 0.
  if (type == 0) return;
  playMusic(LM_EFFECT_PLAY, specialSoundOf(type));
}

// Warns once per seat and per count: going from 2 cards to 1 gives two warnings, while a redraw at
// the same count gives none. Counts of 0 and of 3 or more are ignored. endAllAlert makes the
// warnings available again.
void CRecipientGive::showAlert(int c) {
  if (!isChair(c)) return;
  const int n = seatHandCount(c);
  if ((n != 1 && n != 2) || m_bAlertGiven[c][n - 1]) return;
  // Marked before the sounds and the effect, so a failed effect is not tried again for this count.
  m_bAlertGiven[c][n - 1] = true;
  playSeatVoice(c, LM_EFFECT_WARNING, n);
  playMusic(LM_EFFECT_PLAY, "Special/Special_alert.ogg");
  // The effect is for the other seats only; the own seat gets just the voice and the sounds.
  if (c != 0) {
    Widget* holder = FindNamedWidget(m_pSeatTipsPanels[c], kAlertPanel);
    if (holder) {
      holder->setVisible(true);
      // The effect is built once and reused while it still hangs under the same holder. Under a
      // different holder the old one is released and a new one made.
      if (!m_pAlertEffects[c] || m_pAlertEffects[c]->getParent() != holder) {
        if (m_pAlertEffects[c]) m_pAlertEffects[c]->release();
        m_pAlertEffects[c] = CCSpriteCCB::createByCcbi(kAlertEffect);
        if (m_pAlertEffects[c]) {
          // This reference keeps the node valid if the holder drops it; onExitCleanup gives it
          // back.
          m_pAlertEffects[c]->retain();
          holder->addNode(m_pAlertEffects[c], 0, kAlertTag);
        } else {
          LM_LOG(NOVA::LOG_ERROR, "GAME", "showAlert: %s does not load", kAlertEffect);
        }
      }
      // The cast yields null if the effect did not load, and the warning then goes without it.
      if (auto* effect = dynamic_cast<CCSpriteCCB*>(m_pAlertEffects[c]))
        effect->runAnimation("baojing", false, true, true);
    } else {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", kAlertPanel);
    }
  }
  playMusic(LM_BG_MUSIC_PLAY, kExciting);
}

// Clears the given flags so the next round warns again. The nodes are only stopped, not released,
// which lets showAlert reuse them.
void CRecipientGive::endAllAlert() {
  std::memset(m_bAlertGiven, 0, sizeof m_bAlertGiven);
  for (cocos2d::CCNode* node : m_pAlertEffects)
    if (auto* effect = dynamic_cast<CCSpriteCCB*>(node)) effect->stopAnimation();
  LM_LOG(NOVA::LOG_DEBUG, "Ver86", "endAllAlert finish");
}

void CRecipientGive::onSomeoneShare(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Hands shown outside the play section are ignored, as are bad seats.
  if (!param || !isChair(param->nParam1) || round()->m_nCurSOSection != kSectionPlay) return;
  const int c = param->nParam1;
  if (c == 0 && m_pHandPanels[0]) m_pHandPanels[0]->setShowMingPaiLogo(true);
  const LMPlayerData* player = store()->GetPlayerDataByViewChair(static_cast<int8_t>(c));
  // Only share type 1 lays the cards open or plays the effect. The avatar action and the music
  // below follow for any share type.
  if (player && player->m_cShareType == 1) {
    if (c != 0) {
      showShareCards(c);
    } else {
      if (m_pHandPanels[0]) m_pHandPanels[0]->setShowMingPaiLogo(true);
      LMAnimationManager::getInstance()->playCardTypeAnimation("CCBMingPai", 0, new LMAnimationCCBCardTypeInfo(0));
    }
  }
  desk()->avatarPlayEvent(c, kAvatarDispCard, false);
  playMusic(LM_BG_MUSIC_PLAY, kExciting);
}

// Lays open the hand of chair 1 or 2. One open hand gets a wide panel; once both seats have shown,
// both panels are narrowed and both hands drawn again, since the first was laid out for the wide
// size.
void CRecipientGive::showShareCards(int c) {
  if (c != 1 && c != 2) return;
  playSeatVoice(c, LM_EFFECT_SHARE);
  cocos2d::ui::LMCardPanel* panel = m_pHandPanels[c];
  if (!panel) return;
  panel->clear();
  const LMPlayerData* right = store()->GetPlayerDataByViewChair(1);
  const LMPlayerData* left = store()->GetPlayerDataByViewChair(2);
  const bool bBothShown = right && left && right->m_bShare && left->m_bShare;
  if (!bBothShown) {
    // Alone the hand is 440 wide, beside the other one 240. The right hand's position moves from
    // 570 to 770, by the same 200 that its width loses.
    panel->setSize(cocos2d::CCSize(440, 112));
    if (c == 1) tablewidgets::PlaceRightOpenHand(panel, 570);
    panel->addCardSet(cards()->GetHandCards(c), true, true);
  } else {
    for (int chair = 1; chair < 3; ++chair)
      if (m_pHandPanels[chair]) m_pHandPanels[chair]->setSize(cocos2d::CCSize(240, 112));
    if (m_pHandPanels[2]) {
      m_pHandPanels[2]->clear();
      m_pHandPanels[2]->addCardSet(cards()->GetHandCards(2), true, true);
    }
    if (m_pHandPanels[1]) {
      tablewidgets::PlaceRightOpenHand(m_pHandPanels[1], 770);
      m_pHandPanels[1]->clear();
      m_pHandPanels[1]->addCardSet(cards()->GetHandCards(1), true, true);
    }
  }
  // Only the hand shown just now slides in; the other one, if it was laid out again, simply stays
  // in place.
  panel->setVisible(true);
  // The open hand slides in from the seat's side of the table.
  panel->runAction(
      LMCardSetSmoothAction::create(c == 1 ? LMCardSetSmoothAction::kSpreadLeft : LMCardSetSmoothAction::kSpreadRight));
  LMAnimationManager::getInstance()->playCardTypeAnimation("CCBMingPai", 0,
                                                           new LMAnimationCCBCardTypeInfo(c == 2 ? 2 : 1));
}

void CRecipientGive::onWildRevealEnd(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Other values of this event carry no redraw that would cut the flight short, so they are
  // ignored.
  if (!param || param->nParam1 != 1) return;
  // The redraw that follows stops the own cards' flight, whose end would never come: the play
  // lands now and the held messages go on, rather than at the hand-over bound.
  if (m_bOwnPlayFlying) onAnimationFinish(nullptr, cocos2d::CCString::create(kRemoveCard));
}

void CRecipientGive::onResetGive(int, LMFramework::LMEventParam*) {
  // The hand goes first, because it may land a flying play that draws into the given panel. The
  // second call then leaves that panel with the cards as the card manager has them.
  refreshHandCards(0);
  resetGaveCard(0);
}

// Redraws a seat's hand from the card data. The own hand is always redrawn and made touchable
// again, another seat's only if it has been shown; for a hidden hand just the card count is
// updated.
void CRecipientGive::refreshHandCards(int c) {
  if (!isChair(c)) return;
  const CardSet* hand = cards()->GetHandCards(c);
  const LMPlayerData* player = store()->GetPlayerDataByViewChair(static_cast<int8_t>(c));
  if (c == 0) {
    // A redraw stops the own cards' flight: the play lands now instead of never.
    if (m_bOwnPlayFlying) onAnimationFinish(nullptr, cocos2d::CCString::create(kRemoveCard));
    if (cocos2d::ui::LMCardPanel* panel = m_pHandPanels[0]) {
      panel->clear();
      panel->addCardSet(hand, true, true);
      panel->setCardsTouchable(true);
      // Clearing the panel calls for the mark of a shown hand to be set again.
      if (player && player->m_bShare) panel->setShowMingPaiLogo(true);
      LMUIUtility::markListedCardsInPanel(panel);
    }
    desk()->updateAvatarCardCount(0, seatHandCount(0));
    return;
  }
  if (player && player->m_bShare && m_pHandPanels[c]) {
    m_pHandPanels[c]->clear();
    m_pHandPanels[c]->addCardSet(hand, true, true);
  }
  desk()->updateAvatarLeftCardCound(c, std::max(0, seatHandCount(c)));
}

// Puts the seat's given cards back without animation, voice or hand-over, which makes it fit for a
// plain redraw.
void CRecipientGive::resetGaveCard(int c) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "CRecipientGive::resetGaveCard cViewChair=%d", c);
  if (!isChair(c) || !m_pGivePanels[c]) return;
  m_pGivePanels[c]->clear();
  m_pGivePanels[c]->addCardSet(cards()->GetGivenCards(c), true, true);
}

// --- the last round

void CRecipientGive::showHistoryEntry(int j, int n, bool bAnimate) {
  // The chair must be 0 to 2 here, since the panel array is read without a check; the callers loop
  // over exactly these. The entry number counts from 1, so 3 reads index 2.
  const auto* history = historyOf(j);
  cocos2d::ui::LMCardPanel* panel = m_pGivePanels[j];
  const CardSet* entry = history && n > 0 && n <= static_cast<int>(history->size())
                             ? (*history)[static_cast<size_t>(n - 1)].get()
                             : nullptr;
  // An entry that does not exist clears the pass icon too, so that it is not taken for a pass. An
  // existing but empty entry is a pass.
  if (!entry) {
    if (panel) panel->clear();
    showPassIconUI(j, false);
    return;
  }
  if (entry->GetCount() > 0) {
    showPassIconUI(j, false);
    if (!panel) return;
    if (bAnimate) {
      panel->playShrinkAndSpreadCardAnimation(entry, nullptr, nullptr);
    } else {
      panel->clear();
      panel->addCardSet(entry, true, true);
    }
  } else {
    showPassIconUI(j, true);
    if (panel) panel->clear();
  }
}

void CRecipientGive::onPressedLastRound(int, LMFramework::LMEventParam*) {
  store()->m_bIsShowingLastRound = true;
  // The shortest history tells how many rounds every seat has acted in.
  int m = historyLength(0);
  for (int j = 1; j < 3; ++j) m = std::min(m, historyLength(j));
  const int t = round()->m_cOnTurnViewChair;
  for (int j = 0; j < 3; ++j) {
    // Seats not on turn whose history is no longer than the shortest step back one more entry.
    // With lengths 2, 2, 2 and seat 0 on turn, the entries are 2, 1 and 1; with 3, 3, 2 and seat 2
    // on turn, each seat shows entry 2.
    const int n = j != t && historyLength(j) == m ? m - 1 : m;
    showHistoryEntry(j, n, true);
    CSingClockGroup::getInstance()->showClockWidget(j, false);
  }
  showGiveCardsPanel(kPanelNone, false);
  // Pressing again while the view is open restarts its two seconds.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::timeToShowLastRound), this);
  scheduler()->scheduleSelector(schedule_selector(CRecipientGive::timeToShowLastRound), this, kLastRoundSeconds, 0, 0,
                                false);
}

// Puts the current plays back after the view. A negative argument means its timer ended it;
// otherwise it is the seat whose new play did. With lengths 3, 2, 2 and seat 1 as the extra seat,
// the timer shows entry 3 for seat 0 and entry 2 for seat 2. A new play by seat 1 looks for entry
// 3 everywhere, so seat 2 is cleared. Seat 1 is cleared in both cases.
void CRecipientGive::restoreAfterLastRound(int nEndedBy) {
  int longest = 0;
  for (int j = 0; j < 3; ++j) longest = std::max(longest, historyLength(j));
  const bool bTimer = nEndedBy < 0;
  const int extra = bTimer ? round()->m_cOnTurnViewChair : nEndedBy;
  for (int j = 0; j < 3; ++j) {
    int n = 0;
    if (bTimer)
      n = j == extra ? longest + 1 : historyLength(j);
    else
      n = j == extra ? longest + 1 : longest;
    const int size = historyLength(j);
    LM_LOG(NOVA::LOG_DEBUG, "GAME",
           bTimer ? "timeToShowLastRound i = %d , nShowRound = %d, vecGiveSet.size() = %d"
                  : "refreshToShowLastRound i = %d , nShowRound = %d, vecGiveSet.size() = %d",
           j, n, size);
    if (size < n) {
      if (m_pGivePanels[j]) m_pGivePanels[j]->clear();
      showPassIconUI(j, false);
    } else if (size > 0) {
      // The entry number is at least 1 here: it equals either this seat's own length or the
      // longest, and this seat has entries. That keeps the index below in range.
      LM_LOG(NOVA::LOG_DEBUG, "GAME",
             bTimer ? "timeToShowLastRound i = %d pLastGiveCard->Size() = %d"
                    : "refreshToShowLastRound i = %d pLastGiveCard->Size() = %d",
             j, (*historyOf(j))[static_cast<size_t>(n - 1)]->GetCount());
      // The timer brings the cards back with the animation. When a new play ends the view they are
      // drawn at once, because that play follows directly.
      showHistoryEntry(j, n, bTimer);
    }
  }
}

void CRecipientGive::timeToShowLastRound(float) {
  store()->m_bIsShowingLastRound = false;
  sendLocal(LM_EV_UIE_SHOW_BTN_LAST_ROUND);
  LM_LOG(NOVA::LOG_INFO, "GAME",
         "timeToShowLastRound m_cOnTurnViewChair = %d, m_cLastTurnViewChair = %d,m_cLastTurnChair = %d",
         round()->m_cOnTurnViewChair, round()->m_cLastTurnViewChair, round()->m_cLastTurnChair);
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::timeToShowLastRound), this);
  showGiveCardsPanel(kPanelNone, false);
  // The view hid all clock widgets; only the one whose clock is running comes back, and a negative
  // chair means none is.
  const int8_t running = CSingClockGroup::getInstance()->getRunningChair();
  if (running >= 0) CSingClockGroup::getInstance()->showClockWidget(running, true);
  restoreAfterLastRound(-1);
}

void CRecipientGive::refreshToShowLastRound(int c) {
  store()->m_bIsShowingLastRound = false;
  sendLocal(LM_EV_UIE_SHOW_BTN_LAST_ROUND);
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "refreshToShowLastRound cViewChair = %d", c);
  // The view ends early, so its timer must not fire later and draw old plays over the new one.
  scheduler()->unscheduleSelector(schedule_selector(CRecipientGive::timeToShowLastRound), this);
  // No clock is brought back on this path, because the caller has just reset them.
  restoreAfterLastRound(c);
}

void CRecipientGive::onExitCleanup() {
  for (int c = 0; c < 3; ++c) {
    if (m_pAlertEffects[c]) {
      if (auto* effect = dynamic_cast<CCSpriteCCB*>(m_pAlertEffects[c])) effect->stopAnimation();
      m_pAlertEffects[c]->release();
      // Nulled after the release, so that a second cleanup does not release the node again.
      m_pAlertEffects[c] = nullptr;
    }
    // The holder has its own reference to the effect as its child, so releasing the pointer above
    // does not take it off the panel.
    if (Widget* holder = FindNamedWidget(m_pSeatTipsPanels[c], kAlertPanel)) RemoveChildrenByTag(holder, kAlertTag);
  }
}

}  // namespace NDisplay

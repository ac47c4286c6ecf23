/*
 * Turns the table's doubling messages and the own player's presses into tips, clocks, sounds and
 * local events. setProvider must run first, since it finds the widgets that the other methods use.
 * onCanMultyRsp then opens the phase with a button panel and the clock, a press or time-out sends
 * the own choice, and onMultyUpRsp draws the decisions as they are reported. m_bDecided blocks a
 * second own choice. m_bEndHeld stands for one sent pause of the table messages, which
 * tipsCountdown or onExit pairs with one resume. onLocalPlayerReplay rebuilds the view from the
 * player data.
 */
#include "Display/InGameMain/RecipientMultiUp.h"

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ViewSeatUserData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;
using namespace tablewidgets;

// Written to m_nCurSOSection when the phase opens. onLocalPlayerReplay compares against it, so a
// replay outside doubling draws no tips and starts no clock.
constexpr int kSectionDoubling = 5;
constexpr int kAvatarMulty = 10;
// A seat's doubling state after a super double (a double leaves its multiple, 2).
constexpr int32_t kMultiSuperDoubled = 4;
constexpr const char* kWaitMulti = "Img_WaitMulti";
constexpr const char* kTipsPanel = "Panel_Tipswenzi_playing";
constexpr const char* kPanelJiabei = "Img_BtnJiabei";
constexpr const char* kPanelLess = "Img_BtnChaojiJiabei_Xiaoyu8000";
constexpr const char* kPanelMore = "Img_BtnChaojiJiabei_Dayu8000";

bool watching() { return store()->getViewSeatUserData()->m_bWatching != 0; }

// Seconds for the own choice. A configured 15 gives 15, while 0 or a negative value falls back to
// kDefaultTimeout, which is 8.
int multipleTimeout() {
  const int32_t configured = store()->getInGameUserData()->m_iMultipleTimeout;
  return configured > 0 ? configured : CRecipientMultiUp::kDefaultTimeout;
}

}  // namespace

// Takes this object's timers off the scheduler, so a pending tipsCountdown does not outlive it.
CRecipientMultiUp::~CRecipientMultiUp() { scheduler()->unscheduleAllForTarget(this); }

Widget* CRecipientMultiUp::root() const { return m_pProvider ? m_pProvider->getWidget() : nullptr; }

// Without a root widget the method returns early and leaves the pointers as they were. The three
// panels reuse button names such as Btn_bujiabei, so the buttons are looked up per panel and not
// from the root.
void CRecipientMultiUp::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  Widget* pRoot = root();
  if (!pRoot) return;
  Widget* buttons = FindNamedWidget(pRoot, "Panel_button_playing");
  m_pJiabeiPanel = FindNamedWidget(buttons, kPanelJiabei);
  m_pChaojiJiabeiLessPanel = FindNamedWidget(buttons, kPanelLess);
  m_pChaojiJiabeiMorePanel = FindNamedWidget(buttons, kPanelMore);
  // The plain panel is the default, so a replay that comes before onCanMultyRsp still has a panel
  // to hand to the clock.
  m_pCurMultiPanel = m_pJiabeiPanel;
  for (int i = 0; i < 3; ++i) {
    Widget* tips = FindNamedWidget(pRoot, kSeatTips[i]);
    m_pImgMulti[i] = tips ? tips->getChildByName("Img_jiabei") : nullptr;
    m_pImgNotMulti[i] = tips ? tips->getChildByName("Img_bujiabei") : nullptr;
    m_pImgSuperMulti[i] = FindNamedWidget(tips, "Img_chaojijiabei");
  }
  const auto multy = toucheventselector(CRecipientMultiUp::onTouchButtonMultyUp);
  const auto notMulty = toucheventselector(CRecipientMultiUp::onTouchButtonNotMultyUp);
  const auto superMulty = toucheventselector(CRecipientMultiUp::onTouchButtonSuperMultyUp);
  BindChild(this, m_pJiabeiPanel, "Btn_jiabei", multy);
  BindChild(this, m_pJiabeiPanel, "Btn_bujiabei", notMulty);
  // This panel gets no Btn_jiabei handler: onCanMultyRsp picks it when the player may super double
  // but not double.
  BindChild(this, m_pChaojiJiabeiLessPanel, "Btn_bujiabei", notMulty);
  BindChild(this, m_pChaojiJiabeiLessPanel, "Btn_chaojijiabei", superMulty);
  BindChild(this, m_pChaojiJiabeiMorePanel, "Btn_jiabei", multy);
  BindChild(this, m_pChaojiJiabeiMorePanel, "Btn_bujiabei", notMulty);
  BindChild(this, m_pChaojiJiabeiMorePanel, "Btn_chaojijiabei", superMulty);
  initMultiButtonTextures();
}

// Picks the button pictures by the multi type: 1 takes the "jb" and "cjjb" set, other types the
// "jiabei" and "chaojijiabei" set. The type is read when the provider is set, not at the start of
// a phase.
void CRecipientMultiUp::initMultiButtonTextures() {
  const bool bPlain = store()->getInGameUserData()->getMultiType() == 1;
  for (Widget* panel : {m_pJiabeiPanel, m_pChaojiJiabeiMorePanel})
    LoadButtonTextures(FindNamedWidget(panel, "Btn_jiabei"), bPlain ? "jb" : "jiabei");
  for (Widget* panel : {m_pChaojiJiabeiLessPanel, m_pChaojiJiabeiMorePanel})
    LoadButtonTextures(FindNamedWidget(panel, "Btn_chaojijiabei"), bPlain ? "cjjb" : "chaojijiabei");
}

void CRecipientMultiUp::registerEvents() {
  subscribeEvent(LM_EV_UI_GAMEMSG_CANMULTY, this, &CRecipientMultiUp::onCanMultyRsp);
  subscribeEvent(LM_EV_UI_GAMEMSG_MULTYUP, this, &CRecipientMultiUp::onMultyUpRsp);
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientMultiUp::onLocalPlayerReplay);
}

void CRecipientMultiUp::onAnimationStart(cocos2d::CCObject*) { LM_LOG(NOVA::LOG_INFO, "GAME", "onAnimationStart"); }

void CRecipientMultiUp::onAnimationFinish(cocos2d::CCObject*, cocos2d::CCObject*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "onAnimationFinish");
}

void CRecipientMultiUp::onExit() {
  CRecipient::onExit();
  // Copied before the flag is cleared, because the flag decides below whether a resume is owed.
  const bool bHeld = m_bEndHeld;
  // Stopping the timer also drops the resume that tipsCountdown would have sent, so onExit has to
  // send it itself.
  stopTipsTimer();
  m_bEndHeld = false;
  // The table messages held for the end of doubling flow again when the table is left.
  if (bHeld) SendLocal(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
  ShowNamed(FindNamedWidget(root(), kTipsPanel), false, kTipsPanel);
  showWaiting(false);
}

void CRecipientMultiUp::showWaiting(bool bShow) { ShowNamed(FindNamedWidget(root(), kWaitMulti), bShow, kWaitMulti); }

// Clears what an earlier choice left on the screen, the button panels and the clock, before
// onCanMultyRsp decides what to show.
void CRecipientMultiUp::resetMultiUI() {
  for (Widget* panel : {m_pJiabeiPanel, m_pChaojiJiabeiLessPanel, m_pChaojiJiabeiMorePanel})
    if (panel) panel->setVisible(false);
  CSingClockGroup::getInstance()->reset();
  FlashWindow();
}

// Opens the phase. The old panels, tips and m_bDecided are cleared before the own player is looked
// up, so missing player data leaves a cleared table with no clock.
void CRecipientMultiUp::onCanMultyRsp(int, LMFramework::LMEventParam*) {
  round()->m_nCurSOSection = kSectionDoubling;
  LM_LOG(NOVA::LOG_INFO, "GAME", "onCanMulty");
  resetMultiUI();
  // A new phase starts without the decisions of an earlier one (a table left during its end).
  m_bDecided = false;
  hideAllMultiTips();
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  if (!self) return;
  // The reason -1 means the own player cannot double and -2 that another one cannot. With other
  // values the tips panel is hidden.
  const bool bCannotSelf = self->m_nCantMultiReason == -1;
  const bool bCannotOther = self->m_nCantMultiReason == -2;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, pPlayer->m_nCantMultiReason = %d, bSelfCantMulti = %d, bOtherCantMulti = %d",
         "NDisplay::CRecipientMultiUp::onCanMultyRsp", self->m_nCantMultiReason, bCannotSelf, bCannotOther);
  Widget* tipsPanel = FindNamedWidget(root(), kTipsPanel);
  if (bCannotSelf || bCannotOther) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "Panel_Tipswenzi_playing show true");
    ShowNamed(tipsPanel, true, kTipsPanel);
    // The string depends on the super offer and on who is barred. With m_bSuperMulti set and the
    // reason -2 it is kStrOtherCannotSuper, 205; without the super offer the same reason gives
    // kStrOtherCannot, 191.
    const uint32_t id = self->m_bSuperMulti ? (bCannotSelf ? kStrSelfCannotSuper : kStrOtherCannotSuper)
                                            : (bCannotSelf ? kStrSelfCannot : kStrOtherCannot);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(tipsPanel, "Label_Tips_playing")))
      label->setText(store()->getOuterGameData()->getStringByID(id));
  } else {
    ShowNamed(tipsPanel, false, kTipsPanel);
  }
  // Super and plain double together use the Dayu8000 panel, super alone the Xiaoyu8000 panel,
  // plain alone the Jiabei panel. If the player may do neither, the pointer keeps its last value
  // and no clock is started below.
  if (self->m_bSuperMulti)
    m_pCurMultiPanel = self->m_bCanMulti ? m_pChaojiJiabeiMorePanel : m_pChaojiJiabeiLessPanel;
  else if (self->m_bCanMulti)
    m_pCurMultiPanel = m_pJiabeiPanel;
  // Must follow the choice of the panel, since the badge is looked up inside it.
  if (self->m_bSuperMulti) updateSuperMultyUpCount(m_pCurMultiPanel, self->m_nSuperMultiValue);
  if (self->m_bSuperMulti || self->m_bCanMulti)
    CSingClockGroup::getInstance()->showSelfClock(
        m_pCurMultiPanel, multipleTimeout(), this,
        static_cast<CSingClockGroup::SEL_ClockTimeout>(&CRecipientMultiUp::onMultiTimeout), false);
}

// Shows on the panel's badge how many of the super double item the player has. Both marks are
// hidden first, so a count of 0 shows neither, 57 shows the digits "57", and 100 or more shows the
// "99+" picture.
void CRecipientMultiUp::updateSuperMultyUpCount(Widget* pPanel, uint32_t unItemId) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "updateSuperMultyUpCount");
  Widget* badge = FindNamedWidget(pPanel, "Img_hongbiao");
  Widget* digits = FindNamedWidget(badge, "Dig_beishu");
  Widget* many = FindNamedWidget(badge, "Img_99+");
  if (digits) digits->setVisible(false);
  if (many) many->setVisible(false);
  const int32_t n = ItemInfoManager::getInstance()->getItemCount(unItemId, 0);
  if (n >= 1 && n <= 99 && digits) {
    digits->setVisible(true);
    // The digits may be a text label or a digit atlas, which take their text through different
    // calls.
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(digits))
      label->setText(std::to_string(n));
    else if (auto* atlas = dynamic_cast<cocos2d::ui::LabelAtlas*>(digits))
      atlas->setStringValue(std::to_string(n));
  } else if (n >= 100 && many) {
    many->setVisible(true);
  }
}

// Called by the own clock when it runs out. Silence counts as a refusal, but a watcher sends
// nothing, as the seat shown as chair 0 is not the watcher's to decide for.
void CRecipientMultiUp::onMultiTimeout(int nViewChair) {
  if (nViewChair == 0 && !watching()) doNotMultyUp();
}

// The flag covers choices made here by a press or time-out. The visible tips cover a decision
// drawn from a report or a replay, which do not set the flag. An own super double gets no tip from
// showMultiIcon, so after it the flag alone answers.
bool CRecipientMultiUp::hasDecided() const {
  if (m_bDecided) return true;
  for (Widget* tip : {m_pImgMulti[0], m_pImgNotMulti[0], m_pImgSuperMulti[0]})
    if (tip && tip->isVisible()) return true;
  return false;
}

// Shows the own double at once, without waiting for the server's report. The voice is played here
// too, which is why onMultyUpRsp skips it for seat 0; the avatar animation waits for the report.
void CRecipientMultiUp::onTouchButtonMultyUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "onTouchButtonMultyUpEnded");
  if (hasDecided()) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, now has alread show multy up image ",
           "NDisplay::CRecipientMultiUp::onTouchButtonMultyUp");
    return;
  }
  // Set before the event goes out, so a further press is already refused while the choice is on
  // its way.
  m_bDecided = true;
  ShowNamed(m_pImgMulti[0], true, "Img_jiabei");
  CSingClockGroup::getInstance()->reset();
  showWaiting(true);
  SendLocal(LM_EV_UIE_BTN_PRESS_MULTIUP);
  PlayVoice(LM_EFFECT_MUTIPLY, 0);
}

void CRecipientMultiUp::onTouchButtonNotMultyUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "onTouchButtonNotMultyUpEnded");
  if (hasDecided()) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, now has alread show multy up image ",
           "NDisplay::CRecipientMultiUp::onTouchButtonNotMultyUp");
    return;
  }
  doNotMultyUp();
}

// Sends the super double but shows no tip and plays no voice. Both effects wait for the report,
// where onMultyUpRsp calls startSuperMultiAnim for the own seat.
void CRecipientMultiUp::onTouchButtonSuperMultyUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "onTouchButtonSuperMultyUp");
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (hasDecided()) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s, now has alread show multy up image ",
           "NDisplay::CRecipientMultiUp::onTouchButtonSuperMultyUp");
    return;
  }
  m_bDecided = true;
  CSingClockGroup::getInstance()->reset();
  SendLocal(LM_EV_UIE_BTN_PRESS_SUPER_MULTIUP);
  showWaiting(true);
}

// Common path of the refuse button and the time-out. It does not ask hasDecided itself; the button
// handler does so before calling. Setting the flag here makes a press after a time-out come too
// late.
void CRecipientMultiUp::doNotMultyUp() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "doNotMultyUp");
  m_bDecided = true;
  ShowNamed(m_pImgNotMulti[0], true, "Img_bujiabei");
  CSingClockGroup::getInstance()->reset();
  showWaiting(true);
  SendLocal(LM_EV_UIE_BTN_PRESS_DONT_MULTIUP);
  PlayVoice(LM_EFFECT_NOT_MUTIPLY, 0);
}

// Draws one seat's reported decision and, with the last report, starts the end of the phase. The
// speaker, mode and multiple come from the shared round data, not from the event's parameters, so
// they must be stored there before the event is sent.
void CRecipientMultiUp::onMultyUpRsp(int, LMFramework::LMEventParam*) {
  LMRoundData* r = round();
  LMPlayerData* player = r->chChair < 0 ? nullptr : store()->GetPlayerDataByChair(r->chChair);
  const int8_t v = player ? player->m_cViewChair : -1;
  // The view chair indexes the three-element tip arrays below, so an unknown or negative chair,
  // which becomes -1, has to stop here.
  if (v < 0 || v > 2) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "onMultyUpRsp viewChair=-1");
    return;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "onMultyUpRsp,cViewChair=%d,LM_DATA_MGR->getRoundDataPtr()->chMultiMode=%d", v,
         r->chMultiMode);
  bool bAvatar = false;
  // Mode 2 is a super double. The music changes whoever made it, but the voices here are for the
  // other seats, because the own one comes from startSuperMultiAnim.
  if (r->chMultiMode == 2) {
    showMultiIcon(m_pImgSuperMulti, v, true);
    if (v != 0) {
      PlayVoice(LM_EFFECT_MUTIPLY_SUPER, v);
      PlayVoice(LM_EFFECT_MUTIPLY_SUPER_SPECIAL, v);
    }
    LMMusicParam music;
    music.m_enmOperation = 3;
    music.m_strResPath = "MusicEx/MusicEx_Exciting.ogg";
    SendLocal(LM_EV_UI_MUSIC_CONTROL, &music);
    bAvatar = true;
  } else if (r->chMultiMode == 1) {
    // The multi type sets where multiples start counting. With type 0 a multiple of 1 is a refusal
    // and 2 a double; with type 1 a multiple of 0 is a refusal and 1 already a double. So the same
    // chMulti of 1 draws opposite tips under the two types.
    const int32_t m = store()->getInGameUserData()->getMultiType();
    const int multi = r->chMulti;
    if ((multi == 1 && m == 0) || (multi == 0 && m == 1)) {
      if (v != 0) PlayVoice(LM_EFFECT_NOT_MUTIPLY, v);
      showMultiIcon(m_pImgNotMulti, v, true);
    } else if ((multi > 1 && m == 0) || (multi > 0 && m == 1)) {
      if (v != 0) PlayVoice(LM_EFFECT_MUTIPLY, v);
      showMultiIcon(m_pImgMulti, v, true);
      bAvatar = true;
    }
  }
  if (v == 0) {
    if (r->chMultiMode == 2) startSuperMultiAnim();
    if (r->chMultiMode == 1 || r->chMultiMode == 2) {
      LMFramework::LMEventParamBase words;
      words.nParam1 = r->chMulti;
      SendLocal(LOCAL_EVENT_RECIPIENT_PLAY_MULTI_UP_WORDS, &words);
    }
  }
  // bAvatar is set for doubles and super doubles, so a refusal plays no animation.
  if (bAvatar && m_pProvider) m_pProvider->playAvatar(static_cast<uint8_t>(v), kAvatarMulty, false);
  if (v == 0) CSingClockGroup::getInstance()->reset();
  if (r->chEnd == 1) {
    showWaiting(false);
    LM_LOG(NOVA::LOG_INFO, "GAME", "onMultyUpRsp,LM_DATA_MGR->getRoundDataPtr()->chEnd == 1");
    // Restarted by each end report, so the two seconds count from the latest one, while the pause
    // below is sent once. It must come after showMultiIcon, which stops the timer as long as
    // m_bEndHeld is not yet set.
    startTipsTimer();
    // The messages are paused once for the end, however many end reports come.
    if (!m_bEndHeld) {
      m_bEndHeld = true;
      LM_LOG(NOVA::LOG_INFO, "GAME", "onMultyUpRsp LM_EV_UI_LOCAL_PAUSE_GAMEMSG");
      SendLocal(LM_EV_UI_LOCAL_PAUSE_GAMEMSG);
    }
  } else if (v == 0) {
    // The own decision is in but the phase goes on, so the player is shown to be waiting for the
    // others.
    showWaiting(true);
  }
}

// Sets one kind of tip at one seat. The arrays are compared by address, so tips must be one of the
// three member arrays and not a copy. Showing a tip hides the seat's other two kinds; hiding one
// leaves the others alone.
void CRecipientMultiUp::showMultiIcon(Widget* const* tips, int nViewChair, bool bVisible) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "showMultiIcon, cViewChair=%d, bVisible=%d", nViewChair, bVisible);
  if (nViewChair < 0 || nViewChair > 2) return;
  // While the end holds the table messages its timer must run out, or they stay held.
  if (!m_bEndHeld) stopTipsTimer();
  Widget* tip = tips[nViewChair];
  // The own super double shows as the text flash, never as the tip.
  const bool bShow = bVisible && !(tips == m_pImgSuperMulti && nViewChair == 0);
  if (tip) tip->setVisible(bShow);
  if (!bVisible) return;
  for (Widget* const* other : {m_pImgMulti, m_pImgNotMulti, m_pImgSuperMulti})
    if (other != tips && other[nViewChair]) other[nViewChair]->setVisible(false);
}

void CRecipientMultiUp::startSuperMultiAnim() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "startSuperMultiAnim");
  PlayVoice(LM_EFFECT_MUTIPLY_SUPER, 0);
  LMFramework::LMEventParamBase flash;
  flash.nParam1 = kTextFlashSuperMulti;
  SendLocal(LOCAL_EVENT_RECIPIENT_PLAY_TEXT_FLASH, &flash);
}

void CRecipientMultiUp::startTipsTimer() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "startTipsTimer");
  stopTipsTimer();
  // A repeat count of 0 with a delay of kEndSeconds gives a single call after two seconds.
  scheduler()->scheduleSelector(schedule_selector(CRecipientMultiUp::tipsCountdown), this, kEndSeconds, 0, kEndSeconds,
                                false);
}

void CRecipientMultiUp::stopTipsTimer() {
  LM_LOG(NOVA::LOG_INFO, "GAME", "stopTipsTimer");
  scheduler()->unscheduleSelector(schedule_selector(CRecipientMultiUp::tipsCountdown), this);
}

// Ends the two seconds: the decisions disappear first, then the table messages flow again.
void CRecipientMultiUp::tipsCountdown(float) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "tipsCountdown");
  stopTipsTimer();
  hideAllMultiTips();
  if (!m_bEndHeld) return;
  // Cleared before the resume is sent, so a handler that runs during the send finds the hold over,
  // and a later onExit does not resume a second time.
  m_bEndHeld = false;
  SendLocal(LM_EV_UI_LOCAL_RESUME_GAMEMSG);
}

void CRecipientMultiUp::hideAllMultiTips() {
  for (Widget* const* tips : {m_pImgMulti, m_pImgNotMulti, m_pImgSuperMulti})
    for (int i = 0; i < 3; ++i)
      if (tips[i]) tips[i]->setVisible(false);
}

// Redraws the phase after a resumed table. Outside the doubling section it just removes a waiting
// mark that may be left over.
void CRecipientMultiUp::onLocalPlayerReplay(int, LMFramework::LMEventParam*) {
  if (round()->m_nCurSOSection != kSectionDoubling) {
    showWaiting(false);
    return;
  }
  // Each seat is judged by its own data. A refusal gets the refusal tip, m_eMulti 2 the double tip
  // and 4 the super double tip, while 0, or 1 without a refusal, draws nothing.
  for (int8_t v = 0; v < 3; ++v) {
    LMPlayerData* seat = store()->GetPlayerDataByViewChair(v);
    if (!seat) continue;
    // A refusal leaves the multiple 1 as an open choice does; the seat has decided all the same.
    const bool bOpen = seat->m_eMulti == 1 && !seat->m_bRefusedMulti;
    if (v == 0 && bOpen) {
      // The server still waits for the own choice: a press it never had is open again.
      m_bDecided = false;
      // Clearing the flag is not enough, because hasDecided also reads these tips and would refuse
      // the new press while one is visible.
      for (Widget* tip : {m_pImgMulti[0], m_pImgNotMulti[0], m_pImgSuperMulti[0]})
        if (tip) tip->setVisible(false);
      showWaiting(false);
      // A configured time of 0 or less would decide for the player at once.
      const int seconds = seat->m_nRemainTime > 0 ? seat->m_nRemainTime : multipleTimeout();
      // The remaining time is good for one clock. With 5 seconds left this replay runs a clock of
      // 5, and a later one without a new value takes multipleTimeout.
      seat->m_nRemainTime = 0;
      CSingClockGroup::getInstance()->showSelfClock(
          m_pCurMultiPanel, seconds, this,
          static_cast<CSingClockGroup::SEL_ClockTimeout>(&CRecipientMultiUp::onMultiTimeout), false);
    } else if (v == 0) {
      showWaiting(true);
    }
    // The seat's choice, not the own offer of a super double, picks the tip.
    if (seat->m_bRefusedMulti)
      showMultiIcon(m_pImgNotMulti, v, true);
    else if (seat->m_eMulti != 0 && seat->m_eMulti != 1)
      showMultiIcon(seat->m_eMulti == kMultiSuperDoubled ? m_pImgSuperMulti : m_pImgMulti, v, true);
  }
}

}  // namespace NDisplay

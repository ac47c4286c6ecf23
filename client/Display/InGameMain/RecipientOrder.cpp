/*
 * Runs the bidding for the landlord: it shows each seat's bid, opens the next turn with its
 * buttons and clock, and sends the own player's bid. A report goes from onOrderRsp to
 * updateOrderUI, which redraws the seats and then calls doNextViewChair; a replay enters at
 * updateOrderUI as well. The shared m_cOrderRsp carries the bid between these steps. It picks the
 * tip, then whether the next turn is a call or a rob, and at a time-out which refusal is sent, so
 * it must be set before each of those steps.
 */
#include "Display/InGameMain/RecipientOrder.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ViewSeatUserData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "Display/Logic/IProvider.h"
#include "Source/Card/CardPanel.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;
using namespace tablewidgets;

// Marks the bidding in m_nCurSOSection from the deal on; onLocalPlayerReplay redraws turns in this
// section alone.
constexpr int kSectionBidding = 4;
constexpr int kAvatarOrder = 8;
constexpr int kAvatarRob = 9;

void hide(Widget* pWidget) {
  if (pWidget) pWidget->setVisible(false);
}

}  // namespace

CRecipientOrder::~CRecipientOrder() { scheduler()->unscheduleAllForTarget(this); }

Widget* CRecipientOrder::root() const { return m_pProvider ? m_pProvider->getWidget() : nullptr; }

// Turns a table chair into a view chair, where 0 is the own seat. A negative chair or one without
// a player gives -1, which the drawing methods ignore.
int8_t CRecipientOrder::viewChairOf(int8_t cChair) {
  LMPlayerData* player = cChair < 0 ? nullptr : store()->GetPlayerDataByChair(cChair);
  return player ? player->m_cViewChair : -1;
}

// False just for a watcher in a private room. Such a watcher still gets the voices and avatars of
// onOrderRsp, but no tips, buttons or clocks from it.
bool CRecipientOrder::drawsTurns() {
  return !(store()->getDateInfoData()->m_bIsPrivateRoom && store()->getViewSeatUserData()->m_bWatching);
}

// Seconds for the seat that the round data has on turn. Reading uses up the remaining time: with
// 12 left the first call returns 12 and the next one the configured or default time, so call it
// once per turn.
int CRecipientOrder::getOrderTimeout() {
  LMPlayerData* onTurn = store()->GetPlayerDataByViewChair(round()->m_cOnTurnViewChair);
  if (onTurn && onTurn->m_nRemainTime > 0) {
    // The remaining seconds of a resumed turn serve that turn's clock only.
    const int seconds = onTurn->m_nRemainTime;
    onTurn->m_nRemainTime = 0;
    return seconds;
  }
  const int32_t configured = store()->getInGameUserData()->m_iOrderTimeout;
  return configured > 0 ? configured : kDefaultTimeout;
}

void CRecipientOrder::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  Widget* pRoot = root();
  if (!pRoot) return;
  for (int i = 0; i < 3; ++i) {
    Widget* tips = FindNamedWidget(pRoot, kSeatTips[i]);
    m_pImgOrder[i] = FindNamedWidget(tips, "Img_jiaodizhu");
    m_pImgNotOrder[i] = FindNamedWidget(tips, "Img_bujiao");
    m_pImgRob[i] = FindNamedWidget(tips, "Img_qiangdizhu");
    m_pImgNotRob[i] = FindNamedWidget(tips, "Img_buqiang");
  }
  Widget* buttons = FindNamedWidget(pRoot, "Panel_button_playing");
  m_pJiaodizhuPanel = FindNamedWidget(buttons, "Img_BtnJiaodizhu");
  m_pQiangdizhuPanel = FindNamedWidget(buttons, "Img_BtnQingdizhu");
  // Not used for bidding. It is kept so that a replay can hide the doubling buttons while the
  // bidding is redrawn.
  m_pJiabeiPanel = FindNamedWidget(buttons, "Img_BtnJiabei");
  BindChild(this, m_pJiaodizhuPanel, "Btn_jiaodizhu", toucheventselector(CRecipientOrder::onTouchButtonOrderEnded));
  BindChild(this, m_pJiaodizhuPanel, "Btn_bujiao", toucheventselector(CRecipientOrder::onTouchButtonNotOrderEnded));
  BindChild(this, m_pQiangdizhuPanel, "Btn_qiangdizhu", toucheventselector(CRecipientOrder::onTouchButtonRobEnded));
  BindChild(this, m_pQiangdizhuPanel, "Btn_buqiang", toucheventselector(CRecipientOrder::onTouchButtonNotRobEnded));
}

void CRecipientOrder::onExit() {
  for (Widget* panel : {m_pJiaodizhuPanel, m_pQiangdizhuPanel}) hide(panel);
  CRecipient::onExit();
}

void CRecipientOrder::registerEvents() {
  subscribeEvent(LM_EV_UI_GAMEMSG_ORDER, this, &CRecipientOrder::onOrderRsp);
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientOrder::onLocalPlayerReplay);
  subscribeEvent(LM_EV_UI_GAMEMSG_ORDER_RESULT, this, &CRecipientOrder::onOrderResult);
  subscribeEvent(LM_EV_UI_GAMEMSG_DEALCARD, this, &CRecipientOrder::onDealCardRsp);
}

void CRecipientOrder::hideOrderTips(int nViewChair) {
  if (nViewChair < 0 || nViewChair > 2) return;
  for (Widget* const* tips : {m_pImgOrder, m_pImgNotOrder, m_pImgRob, m_pImgNotRob}) hide(tips[nViewChair]);
}

// A new deal starts the bidding over, so the tips of the last one are removed from all three
// seats.
void CRecipientOrder::onDealCardRsp(int, LMFramework::LMEventParam*) {
  round()->m_nCurSOSection = kSectionBidding;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onDealCardRsp]");
  for (int v = 0; v < 3; ++v) hideOrderTips(v);
}

// Copies the bid out of the shared round data before the clock is touched. The own clock is
// stopped when the report is about seat 0, even if drawsTurns later keeps the rest from being
// drawn.
CRecipientOrder::ReportedBid CRecipientOrder::takeReportedBid() {
  LMRoundData* r = round();
  const ReportedBid bid{r->chCurChair, viewChairOf(r->chCurChair), viewChairOf(r->chNextChar), r->chOrder};
  if (bid.viewCur == 0) ResetClockAndPauseTotal();
  return bid;
}

// Responses are 1 for a call, 2 for a rob, -1 for no call and -2 for no rob. Calls and robs also
// play the avatar. The own call has no voice here because pressBid already played it.
void CRecipientOrder::onOrderRsp(int, LMFramework::LMEventParam*) {
  const ReportedBid bid = takeReportedBid();
  const int8_t v = bid.viewCur;
  if (v >= 0 && v <= 2) {
    if (bid.response == 1) {
      if (m_pProvider) m_pProvider->playAvatar(static_cast<uint8_t>(v), kAvatarOrder, false);
      if (v != 0) PlayVoice(LM_EFFECT_ORDER, v);
    } else if (bid.response == 2) {
      if (m_pProvider) m_pProvider->playAvatar(static_cast<uint8_t>(v), kAvatarRob, false);
      PlayVoice(LM_EFFECT_ROB, v);
    } else if (bid.response == -1) {
      PlayVoice(LM_EFFECT_NOT_ORDER, v);
    } else if (bid.response == -2) {
      PlayVoice(LM_EFFECT_NOT_ROB, v);
    }
  }
  // The two arguments count differently: the bidder is passed as a table chair, the next seat as a
  // view chair.
  if (drawsTurns()) updateOrderUI(bid.cur, bid.viewNext);
}

// A chair of -1 means nobody has bid yet and gives status 0; other chairs give 1.
void CRecipientOrder::doCurStatus(int8_t cCurChair) { store()->m_cOrderStatus = cCurChair != -1 ? 1 : 0; }

// Redraws the bidding from the stored player data and opens the next turn. It serves live reports
// and replays alike, so it must not rely on what was drawn before.
void CRecipientOrder::updateOrderUI(int8_t cCurChair, int8_t cViewNextChair) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[updateOrderUI]: cCurChair=%d, cViewNextChair=%d", cCurChair, cViewNextChair);
  ResetClockAndPauseTotal();
  doCurStatus(cCurChair);
  LMDataManager* data = store();
  if (data->m_cOrderStatus == 0) {
    // Before the first bid, -1 makes doNextViewChair offer a call, just as after a seat that did
    // not call.
    data->m_cOrderRsp = -1;
    doNextViewChair(cViewNextChair);
    return;
  }
  // The loop uses m_cOrderRsp as the input of doCurViewChair and so leaves the bid of the last
  // drawn seat in it. Seats with type 0 have not bid and are skipped.
  for (int8_t v = 0; v < 3; ++v) {
    LMPlayerData* seat = data->GetPlayerDataByViewChair(v);
    if (!seat || seat->m_cOrderType == 0) continue;
    data->m_cOrderRsp = seat->m_cOrderType;
    doCurViewChair(v);
  }
  LMPlayerData* bidder = data->GetPlayerDataByChair(cCurChair);
  if (!bidder || bidder->m_cOrderType == 0) return;
  // Sets the real bidder's answer again after the loop. If seat 2 was drawn last with -1 but the
  // bidder robbed with 2, the next turn would otherwise offer a call instead of a rob.
  data->m_cOrderRsp = bidder->m_cOrderType;
  doNextViewChair(cViewNextChair);
}

void CRecipientOrder::doCurViewChair(int nViewChair) {
  LMDataManager* data = store();
  LM_LOG(NOVA::LOG_INFO, "GAME",
         "[doCurViewChair] cViewCurChair = %d, LM_DATA_MGR->m_cOrderStatus = %d, LM_DATA_MGR->m_cOrderRsp = %d",
         nViewChair, data->m_cOrderStatus, data->m_cOrderRsp);
  if (nViewChair < 0 || nViewChair > 2) return;
  switch (data->m_cOrderRsp) {
    case 1: showOrderTip(m_pImgOrder, nViewChair, true); break;
    case -1: showOrderTip(m_pImgNotOrder, nViewChair, true); break;
    case 2: showOrderTip(m_pImgRob, nViewChair, true); break;
    case -2: showOrderTip(m_pImgNotRob, nViewChair, true); break;
    default: hideOrderTips(nViewChair); break;
  }
}

// A seat shows one bid at a time, so showing a tip hides the other three kinds. The kinds are told
// apart by array address, so pass one of the member arrays.
void CRecipientOrder::showOrderTip(Widget* const* tips, int nViewChair, bool bVisible) {
  if (nViewChair < 0 || nViewChair > 2) return;
  if (tips[nViewChair]) tips[nViewChair]->setVisible(bVisible);
  if (!bVisible) return;
  for (Widget* const* other : {m_pImgOrder, m_pImgNotOrder, m_pImgRob, m_pImgNotRob})
    if (other != tips) hide(other[nViewChair]);
}

// Opens the turn of a view chair; -1 means no further turn. The seat's old tip is removed first,
// as it is about to bid again.
void CRecipientOrder::doNextViewChair(int nViewNext) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[doNextViewChair] cViewNextChair = %d, LM_DATA_MGR->m_cOrderRsp = %d", nViewNext,
         store()->m_cOrderRsp);
  if (nViewNext < 0 || nViewNext > 2) return;
  hideOrderTips(nViewNext);
  const auto timeout = static_cast<CSingClockGroup::SEL_ClockTimeout>(&CRecipientOrder::onOrderTimeout);
  CSingClockGroup* clock = CSingClockGroup::getInstance();
  // After -1 nobody has called yet, so the next seat may call. After 1, 2 or -2 a call stands and
  // the choice is to rob or not.
  const bool bCall = store()->m_cOrderRsp == -1;
  // Fetched once for both branches, because getOrderTimeout clears the remaining time it returns.
  const int seconds = getOrderTimeout();
  if (!bCall) ShowNamed(m_pJiaodizhuPanel, false, "Img_BtnJiaodizhu");
  if (nViewNext == 0) {
    Widget* panel = bCall ? m_pJiaodizhuPanel : m_pQiangdizhuPanel;
    ShowNamed(panel, true, bCall ? "Img_BtnJiaodizhu" : "Img_BtnQingdizhu");
    clock->showSelfClock(panel, seconds, this, timeout, false);
    SendLocal(LM_EV_LOCAL_UI_SELF_CLOCK_SHOWN);
    FlashWindow();
  } else {
    // Another seat's clock gets no callback, since this client does not bid for that seat when its
    // time runs out.
    clock->showOtherClock(static_cast<int8_t>(nViewNext), seconds, nullptr, nullptr);
    if (!bCall) ShowNamed(m_pQiangdizhuPanel, false, "Img_BtnQingdizhu");
  }
}

// Common path of the four bid buttons. A press outside the own turn is dropped. Otherwise the
// clock is stopped, the bid sent, and the tip and voice follow at once without waiting for the
// server's report.
void CRecipientOrder::pressBid(int nEventID, Widget* const* tips, int nVoice) {
  if (round()->m_cOnTurnViewChair != 0) return;
  ResetClockAndPauseTotal();
  SendLocal(nEventID);
  showOrderTip(tips, 0, true);
  PlayVoice(nVoice, 0);
}

void CRecipientOrder::onTouchButtonOrderEnded(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) pressBid(LM_EV_UIE_BTN_PRESS_ORDER, m_pImgOrder, LM_EFFECT_ORDER);
}

void CRecipientOrder::onTouchButtonNotOrderEnded(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED)
    pressBid(LM_EV_UIE_BTN_PRESS_DONT_ORDER, m_pImgNotOrder, LM_EFFECT_NOT_ORDER);
}

void CRecipientOrder::onTouchButtonRobEnded(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onTouchButtonRobEnded]");
  pressBid(LM_EV_UIE_BTN_PRESS_ROB, m_pImgRob, LM_EFFECT_ROB);
}

void CRecipientOrder::onTouchButtonNotRobEnded(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onTouchButtonNotRobEnded]");
  pressBid(LM_EV_UIE_BTN_PRESS_DONT_ROB, m_pImgNotRob, LM_EFFECT_NOT_ROB);
}

// Refuses for the own player by calling the button handlers, so the turn check in pressBid applies
// here too. The test of m_cOrderRsp matches the one in doNextViewChair, so the refusal belongs to
// the buttons on show: -1 gives no call, other values no rob.
void CRecipientOrder::onOrderTimeout(int nViewChair) {
  if (nViewChair != 0) return;
  if (store()->m_cOrderRsp == -1)
    onTouchButtonNotOrderEnded(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
  else
    onTouchButtonNotRobEnded(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
}

void CRecipientOrder::onOrderResult(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onOrderResult]: enter!");
  markLordCards();
  hideAllOrderTips(0);
  playSound(kResultSoundId, -1);
  SendLocal(LM_EV_LOCAL_UI_CLOCKS_RESET);
}

// Puts the landlord mark on both the hand and the played cards of the landlord's seat. The clocks
// are reset even while there is no landlord, when m_cLordViewChair is outside 0 to 2.
void CRecipientOrder::markLordCards() {
  ResetClockAndPauseTotal();
  const int8_t lord = round()->m_cLordViewChair;
  if (lord < 0 || lord > 2) return;
  Widget* pRoot = root();
  for (const char* name : {kHands[lord], kGives[lord]})
    if (auto* panel = dynamic_cast<cocos2d::ui::LMCardPanel*>(FindNamedWidget(pRoot, name)))
      panel->setShowCornerMark(true);
}

// Has the form of a scheduler callback, so it takes itself off the scheduler first; onOrderResult
// calls it directly.
void CRecipientOrder::hideAllOrderTips(float) {
  scheduler()->unscheduleSelector(schedule_selector(CRecipientOrder::hideAllOrderTips), this);
  for (int v = 0; v < 3; ++v) hideOrderTips(v);
}

void CRecipientOrder::onLocalPlayerReplay(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onLocalPlayerReplay]");
  const int32_t section = round()->m_nCurSOSection;
  // Runs in every section, because a table resumed after the bidding needs the landlord's marks
  // back as well.
  markLordCards();
  if (section != kSectionBidding) return;
  // Hidden before the redraw, so that just the panel of the current turn comes back, if the turn
  // is the own one.
  for (Widget* panel : {m_pJiaodizhuPanel, m_pQiangdizhuPanel, m_pJiabeiPanel}) hide(panel);
  updateOrderUI(round()->m_cLastTurnChair, round()->m_cOnTurnViewChair);
}

}  // namespace NDisplay

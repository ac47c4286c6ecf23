/*
 * Runs the point bidding on top of the classic bidding class, for bids reported by the server as
 * well as for the own buttons. A report goes from onOrderRsp to updateOrderUI, which redraws the
 * seats' bids and works out the highest one, and on to doNextViewChair, which starts the next
 * turn. The own turn opens the point panel, whose buttons and clock time-out all end in
 * pressScore. Responses are coded 3 for no bid and 4 to 6 for one to three points; the highest is
 * shared through the data store's m_cOrderRsp. setProvider must run first, since it finds the
 * widgets.
 */
#include "Display/InGameMain/RecipientOrderEx.h"

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/MatchRecords.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/SingClockGroup.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/InGameMain/TableWidgets.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/ImageView.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;
using namespace tablewidgets;

// The order counts: index i is the button for i + 1 points. setProvider pairs it with the handlers
// and showScorePanel greys by it.
const char* const kPointButtons[3] = {"Btn_onepoint", "Btn_twopoint", "Btn_threepoint"};
// Subtracting this from a response gives the points: 3 gives 0, 6 gives 3.
constexpr int kResponseNoBid = 3;

}  // namespace

// Indexed by response minus 3, so response 5 takes entry 2, the two-point picture. On null the
// caller keeps the picture the tip already has.
const char* CRecipientOrderEx::scoreTexture(int nResponse) {
  static const char* const kTextures[4] = {
      "image/UI/playing_pc/tips_playing/bujiao_playing_tips.png",
      "image/UI/playing_pc/tips_playing/Txt_dj_1f_playing.png",
      "image/UI/playing_pc/tips_playing/Txt_dj_2f_playing.png",
      "image/UI/playing_pc/tips_playing/Txt_dj_3f_playing.png",
  };
  return nResponse >= 3 && nResponse <= 6 ? kTextures[nResponse - 3] : nullptr;
}

// Widgets that are not found stay null, and the methods that use the tips and the panel test for
// that. Without a root the point members are left as they were.
void CRecipientOrderEx::setProvider(IProvider* pProvider) {
  CRecipientOrder::setProvider(pProvider);
  Widget* pRoot = root();
  if (!pRoot) return;
  for (int i = 0; i < 3; ++i) m_pImgJiaofen[i] = FindNamedWidget(FindNamedWidget(pRoot, kSeatTips[i]), "Img_jiaofen");
  m_pJiaofenPanel = FindNamedWidget(FindNamedWidget(pRoot, "Panel_button_playing"), "Img_BtnJiaofen");
  BindChild(this, m_pJiaofenPanel, "Btn_bujiao", toucheventselector(CRecipientOrderEx::onTouchButtonNoScoreEnded));
  // Same order as kPointButtons, because the loop below pairs both by index.
  const cocos2d::ui::SEL_TouchEvent points[3] = {
      toucheventselector(CRecipientOrderEx::onTouchButtonOnePointEnded),
      toucheventselector(CRecipientOrderEx::onTouchButtonTwoPointEnded),
      toucheventselector(CRecipientOrderEx::onTouchButtonThreePointEnded),
  };
  for (int i = 0; i < 3; ++i) {
    // Tested inside the loop, so a missing panel logs one error for each of the three buttons.
    if (!m_pJiaofenPanel) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
      continue;
    }
    BindTouch(this, m_pJiaofenPanel->getChildByName(kPointButtons[i]), points[i]);
  }
}

void CRecipientOrderEx::onExit() {
  if (m_pJiaofenPanel) m_pJiaofenPanel->setVisible(false);
  CRecipientOrder::onExit();
}

// The message handlers are not virtual, so the base's subscriptions name the classic versions. The
// same four events are subscribed here with this class's own methods.
void CRecipientOrderEx::registerEvents() {
  CRecipientOrder::registerEvents();
  subscribeEvent(LM_EV_UI_GAMEMSG_ORDER, this, &CRecipientOrderEx::onOrderRsp);
  subscribeEvent(LM_EV_UI_LOCAL_REPLAY, this, &CRecipientOrderEx::onLocalPlayerReplay);
  subscribeEvent(LM_EV_UI_GAMEMSG_ORDER_RESULT, this, &CRecipientOrderEx::onOrderResult);
  subscribeEvent(LM_EV_UI_GAMEMSG_DEALCARD, this, &CRecipientOrderEx::onDealCardRsp);
}

void CRecipientOrderEx::hideOrderTips(int nViewChair) {
  if (nViewChair >= 0 && nViewChair <= 2 && m_pImgJiaofen[nViewChair]) m_pImgJiaofen[nViewChair]->setVisible(false);
}

void CRecipientOrderEx::onDealCardRsp(int nEventID, LMFramework::LMEventParam* pParam) {
  CRecipientOrder::onDealCardRsp(nEventID, pParam);
}

// Voices only the seats 1 and 2, since pressScore has already played the own bid at the press.
// Response 5, for example, plays the score voice with 2 points.
void CRecipientOrderEx::onOrderRsp(int, LMFramework::LMEventParam*) {
  const ReportedBid bid = takeReportedBid();
  if ((bid.viewCur == 1 || bid.viewCur == 2) && bid.response > 2) {
    if (bid.response == kResponseNoBid)
      PlayVoice(LM_EFFECT_SCORE_NOT_ORDER, bid.viewCur);
    else
      PlayVoice(LM_EFFECT_SCORE_ORDER, bid.viewCur, bid.response - kResponseNoBid);
  }
  if (drawsTurns()) updateOrderUI(bid.cur, bid.viewNext);
}

// Takes a server chair for the bidder but a view chair for the next turn; mixing them up would
// draw the wrong seat.
void CRecipientOrderEx::updateOrderUI(int8_t cCurChair, int8_t cViewNextChair) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[updateOrderUI]: cCurChair=%d, cViewNextChair=%d", cCurChair, cViewNextChair);
  ResetClockAndPauseTotal();
  doCurStatus(cCurChair);
  LMDataManager* data = store();
  // Nobody has bid yet: -1 marks that state, and doNextViewChair then offers all points.
  if (data->m_cOrderStatus == 0) {
    data->m_cOrderRsp = -1;
    doNextViewChair(cViewNextChair);
    return;
  }
  // The highest bid is worked out anew from all seats, so a redraw after a reconnection ends with
  // the same value as a live report. With seats at 3, 5 and 0 it becomes 5, and the next panel
  // leaves only three points open.
  data->m_cOrderRsp = 0;
  for (int8_t v = 0; v < 3; ++v) {
    LMPlayerData* seat = data->GetPlayerDataByViewChair(v);
    if (!seat || seat->m_cOrderType == 0) continue;
    doCurViewChair(v);
    if (seat->m_cOrderType > data->m_cOrderRsp) data->m_cOrderRsp = seat->m_cOrderType;
  }
  LMPlayerData* bidder = data->GetPlayerDataByChair(cCurChair);
  // While the reported bidder has no bid recorded, the next turn is not started.
  if (!bidder || bidder->m_cOrderType == 0) return;
  doNextViewChair(cViewNextChair);
}

// The response is read from the seat's m_cOrderType, which must be up to date before this call.
void CRecipientOrderEx::doCurViewChair(int nViewChair) {
  LMDataManager* data = store();
  LM_LOG(NOVA::LOG_INFO, "GAME",
         "[doCurViewChair] cViewCurChair = %d, LM_DATA_MGR->m_cOrderStatus = %d, LM_DATA_MGR->m_cOrderRsp = %d",
         nViewChair, data->m_cOrderStatus, data->m_cOrderRsp);
  if (nViewChair < 0 || nViewChair > 2) return;
  LMPlayerData* seat = data->GetPlayerDataByViewChair(static_cast<int8_t>(nViewChair));
  if (seat && seat->m_cOrderType != 0) showScoreTip(nViewChair, seat->m_cOrderType, true);
}

// A response below 3 hides the tip even when bVisible is true, since it is no point bid.
void CRecipientOrderEx::showScoreTip(int nViewChair, int nResponse, bool bVisible) {
  if (nViewChair < 0 || nViewChair > 2 || !m_pImgJiaofen[nViewChair]) return;
  Widget* tip = m_pImgJiaofen[nViewChair];
  if (bVisible && nResponse >= kResponseNoBid) {
    tip->setVisible(true);
    if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(tip))
      if (const char* texture = scoreTexture(nResponse)) image->loadTexture(texture);
  } else {
    tip->setVisible(false);
  }
}

void CRecipientOrderEx::doNextViewChair(int nViewNext) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[doNextViewChair] cViewNextChair = %d, LM_DATA_MGR->m_cOrderRsp = %d", nViewNext,
         store()->m_cOrderRsp);
  if (nViewNext < 0 || nViewNext > 2) return;
  // A seat whose turn begins loses its earlier tip.
  hideOrderTips(nViewNext);
  CSingClockGroup* clock = CSingClockGroup::getInstance();
  if (nViewNext == 0) {
    // The panel takes 0 for "no bid so far", so the -1 mark is translated here.
    showScorePanel(store()->m_cOrderRsp == -1 ? 0 : store()->m_cOrderRsp);
    clock->showSelfClock(m_pJiaofenPanel, getOrderTimeout(), this,
                         static_cast<CSingClockGroup::SEL_ClockTimeout>(&CRecipientOrderEx::onScoreTimeout), false);
    SendLocal(LM_EV_LOCAL_UI_SELF_CLOCK_SHOWN);
    FlashWindow();
    return;
  }
  if (store()->m_cOrderRsp != -1) {
    if (m_pJiaofenPanel)
      m_pJiaofenPanel->setVisible(false);
    else
      LogNullMember("m_pJiaofenPanel");
  }
  clock->showOtherClock(static_cast<int8_t>(nViewNext), getOrderTimeout(), nullptr, nullptr);
}

void CRecipientOrderEx::showScorePanel(int nHighest) {
  int n = nHighest - kResponseNoBid;
  // Anything outside one to three points, such as 3 - 3 = 0 for a plain no bid, leaves all three
  // buttons open.
  if (n < 1 || n > 3) n = 0;
  LMPlayerConfigManager* config = LMPlayerConfigManager::getInstance();
  const int shown = config->getValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, kHintKey, 0);
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  // The stored count limits the hint: with a limit of 1 the first showing stores 1 and later turns
  // skip it.
  if (shown < LMCommonInfoManager::getInstance()->m_nRVQGuideTipsTimes &&
      matches->getMatchTypeByMatchId(matches->getCurMatchId()) == E_MT_RVQ) {
    LMFramework::LMEventParamBase tip;
    tip.strParam1 = store()->getOuterGameData()->getStringByID(kHintString);
    SendLocal(LM_EV_UI_SHOW_INGAME_NEWBIE_TIPS, &tip);
    config->setValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, kHintKey, shown + 1);
    NLogic::savePlayerConfigModule(E_PLAYER_CONFIG_INGAMENEWBIETIPS);
  }
  if (!m_pJiaofenPanel) {
    LogNullMember("m_pJiaofenPanel");
    return;
  }
  m_pJiaofenPanel->setVisible(true);
  for (int i = 0; i < 3; ++i) {
    Widget* button = m_pJiaofenPanel->getChildByName(kPointButtons[i]);
    if (!button) continue;
    // Both states are set at each showing because the panel is reused and would otherwise keep the
    // greying of an earlier turn. A highest response of 4 gives n = 1: one point is off, two and
    // three stay on.
    button->setBright(i >= n);
    button->setTouchEnabled(i >= n);
  }
}

// The turn test drops a press or time-out that comes when another seat is on turn. The own tip and
// voice follow at once, without waiting for the server's report.
void CRecipientOrderEx::pressScore(int nEventID, int nResponse) {
  if (round()->m_cOnTurnViewChair != 0) return;
  ResetClockAndPauseTotal();
  SendLocal(nEventID);
  showScoreTip(0, nResponse, true);
  if (nResponse == kResponseNoBid)
    PlayVoice(LM_EFFECT_SCORE_NOT_ORDER, 0);
  else
    PlayVoice(LM_EFFECT_SCORE_ORDER, 0, nResponse - kResponseNoBid);
}

// onScoreTimeout calls this with a null sender, so the sender must stay unused.
void CRecipientOrderEx::onTouchButtonNoScoreEnded(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) pressScore(LM_EV_UIE_BTN_PRESS_NO_ORDER, 3);
}

void CRecipientOrderEx::onTouchButtonOnePointEnded(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) pressScore(LM_EV_UIE_BTN_PRESS_SCORE_ONE_POINT, 4);
}

void CRecipientOrderEx::onTouchButtonTwoPointEnded(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) pressScore(LM_EV_UIE_BTN_PRESS_SCORE_TWO_POINT, 5);
}

void CRecipientOrderEx::onTouchButtonThreePointEnded(cocos2d::CCObject*, cocos2d::ui::TouchEventType nType) {
  if (nType == cocos2d::ui::TOUCH_EVENT_ENDED) pressScore(LM_EV_UIE_BTN_PRESS_SCORE_THREE_POINT, 6);
}

// Running out of time counts as pressing no bid, with the same turn test in pressScore.
void CRecipientOrderEx::onScoreTimeout(int nViewChair) {
  if (nViewChair == 0) onTouchButtonNoScoreEnded(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
}

void CRecipientOrderEx::onOrderResult(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onOrderResult]: enter!");
  markLordCards();
  // Repeat 0 with a delay of kResultTipsSeconds means one run after half a second, so the last bid
  // can still be seen.
  cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
      schedule_selector(CRecipientOrderEx::hideAllOrderTips), this, 0.f, 0, kResultTipsSeconds, false);
  playSound(kResultSoundId, -1);
}

void CRecipientOrderEx::onLocalPlayerReplay(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "[onLocalPlayerReplay]");
  const int32_t section = round()->m_nCurSOSection;
  markLordCards();
  // The bidding is redrawn only in section 4, while the landlord's cards are marked in any
  // section.
  if (section == 4) updateOrderUI(round()->m_cLastTurnChair, round()->m_cOnTurnViewChair);
}

}  // namespace NDisplay

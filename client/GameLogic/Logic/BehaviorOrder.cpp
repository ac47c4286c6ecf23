/*
 * Each bidding notice is checked, copied into the round data and then raised as an event without
 * parameters, so listeners read the round data for the details. When the notice gives the turn to
 * view chair 0, the start time is stamped, and a player in trusteeship refuses at once. Button
 * presses and automatic refusals both end in sendOrder, which measures the time since that stamp
 * and sends the command. The derived class replaces the yes or no choice with a score code but
 * shares the notices, the timing and the sending.
 */
#include "GameLogic/Logic/BehaviorOrder.h"

#include <cstring>

#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableInput.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

int64_t NowEpochMs() { return lm::GetClock().WallMs(); }

}  // namespace

// Zero stands for no own turn yet; sendOrder then reports an operation time of 0.
void CBehaviorOrder::init() { m_n64TurnStartMs = 0; }

void CBehaviorOrder::registerEvents() {
  subscribeEvent(100251, this, &CBehaviorOrder::onPressOrder);
  subscribeEvent(100252, this, &CBehaviorOrder::onPressDontOrder);
  subscribeEvent(100253, this, &CBehaviorOrder::onPressRob);
  subscribeEvent(100254, this, &CBehaviorOrder::onPressDontRob);
  subscribeEvent(100249, this, &CBehaviorOrder::onPressTrust);
  subscribeEvent(kMsgOrder, this, &CBehaviorOrder::doOrderNotifyLogic);
  subscribeEvent(kMsgOrderResult, this, &CBehaviorOrder::onOrderResult);
}

// Both receivers get a null parameter, so whatever they need must be in the round data before this
// call.
void CBehaviorOrder::raise(int nEventID) {
  sendGlobalEvent(1, nEventID, nullptr, LM_ID_MAIN_UI);
  CEventManager::GetInstancePtr()->DispatchEvent(nEventID, nullptr);
}

void CBehaviorOrder::doOrderNotifyLogic(int, LMFramework::LMEventParam* pParam) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMRoundData* round = store->getRoundData();
  // onPressTrust sends its refusal only while this section is set.
  round->m_nCurSOSection = kBiddingSection;
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  if (message == nullptr) return;
  // The signed cast makes a byte of 0xFF read as -1, which in the first place means that no chair
  // has bid before this turn.
  const int8_t cur = static_cast<int8_t>(message->body[0]);
  const int8_t next = static_cast<int8_t>(message->body[1]);
  const int8_t order = static_cast<int8_t>(message->body[2]);
  const int8_t first = static_cast<int8_t>(message->body[3]);
  // Only the current chair may be -1. The next and first chairs must be real, since next is used
  // for a seat lookup below.
  if ((cur != -1 && !IsTableChair(cur)) || !IsTableChair(next) || !IsTableChair(first)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[doOrderNotifyLogic]: bad chairs ignored, cur=%d next=%d first=%d", cur, next,
           first);
    return;
  }
  round->chCurChair = cur;
  round->chNextChar = next;
  round->chFirstChair = first;
  round->chOrder = order;
  LM_LOG(NOVA::LOG_INFO, kGame,
         " CBehaviorOrder::doOrderNotifyLogic  cCurChair:%d cNextChar:%d cFirstChair:%d cOrder:%d \n ", cur, next,
         first, order);
  const int8_t nextView = store->GetPlayerDataByChair(next)->m_cViewChair;
  round->m_cLastTurnChair = cur;
  // With no earlier bidder the last turn is shown at the seat that bids next.
  if (cur == -1) {
    round->m_cLastTurnViewChair = nextView;
  } else {
    LMPlayerData* seat = store->GetPlayerDataByChair(cur);
    round->m_cLastTurnViewChair = seat->m_cViewChair;
    // The shared empty record of an unseated chair is never written.
    if (IsTableChair(seat->m_cViewChair)) seat->m_cOrderType = order;
  }
  // An unseated chair may give a view chair out of range; the previous turn holder then stays.
  if (IsTableChair(nextView)) {
    round->m_cOnTurnViewChair = nextView;
    if (nextView == 0 && round->GetCCardsIntelligenceAuto() != nullptr)
      round->GetCCardsIntelligenceAuto()->resetSearch();
  }
  // The stamp must come before autoOrder, because sendOrder subtracts it; an automatic refusal
  // therefore reports almost no time.
  if (nextView == 0) {
    m_n64TurnStartMs = NowEpochMs();
    LM_LOG(NOVA::LOG_DEBUG, kGame, "%s, %lld", "NLogic::CBehaviorOrder::initTimeMyTurnToOrder",
           static_cast<long long>(m_n64TurnStartMs));
    if ((store->GetSelfPlayer()->m_cTrust & kActForSeatMask) != 0) autoOrder(0, order);
  }
  raise(kEvOrder);
}

// A previous order of -1 is answered with no call (-1), anything else with no rob (-2). Both reach
// the server as 0: an order of 1 gives -2, which doOrderReqLogic maps to flag 0.
void CBehaviorOrder::autoOrder(int8_t, int8_t cOrder) { doOrderReqLogic(cOrder == -1 ? -1 : -2); }

void CBehaviorOrder::sendOrder(uint8_t byChoice, const char* method) {
  // A choice before any own turn took no time of the player's.
  const int32_t opTime =
      m_n64TurnStartMs == 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(NowEpochMs() - m_n64TurnStartMs));
  LM_LOG(NOVA::LOG_DEBUG, kGame, "%s, [timer] upload OpTimeMs %d", method, opTime);
  LMInGameUserData* user = LMDataManager::GetInstancePtr()->getInGameUserData();
  // The time used comes off the total before the command goes out. A turn stamped at 1000 and
  // answered at 4500 costs 3500 ms, so 20000 left becomes 16500.
  if (user->m_bNeedCalcTotalTimer) {
    user->m_iTotalTimeOutLeft -= opTime;
    LM_LOG(NOVA::LOG_EVENT, kGame, "%s, [timer] m_iTotalTimeOutLeft: %d", method, user->m_iTotalTimeOutLeft);
  }
  // Byte 0 holds the choice, bytes 1 to 3 stay zero and bytes 4 to 7 hold the time in the
  // machine's byte order.
  char block[kOrderCmdSize] = {};
  block[0] = static_cast<char>(byChoice);
  std::memcpy(block + 4, &opTime, sizeof opTime);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->SendGameMsg(kMsgOrder, block, kOrderCmdSize);
}

void CBehaviorOrder::doOrderReqLogic(int nChoice) {
  const uint8_t flag = (nChoice == 1 || nChoice == 2) ? 1 : 0;
  sendOrder(flag, "NLogic::CBehaviorOrder::doOrderReqLogic");
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorOrder::doOrderReqLogic   cCurChair:%d chOrder:%d ",
         LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_cChair, flag);
}

void CBehaviorOrder::onPressTrust(int, LMFramework::LMEventParam*) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMRoundData* round = store->getRoundData();
  // The refusal is a bidding choice: outside the bidding it would be a stray command.
  if (round->m_nCurSOSection != kBiddingSection) return;
  autoOrder(store->GetPlayerDataByChair(round->chNextChar)->m_cViewChair, round->chOrder);
}

void CBehaviorOrder::onOrderResult(int, LMFramework::LMEventParam* pParam) {
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  if (message == nullptr) return;
  // The server names a table chair, while the round data keeps the lord as a view chair, hence the
  // lookup after the range check.
  const int lordChair = message->body[0];
  if (!IsTableChair(lordChair)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onOrderResult]: bad lord chair %d ignored", lordChair);
    return;
  }
  LMDataManager* store = LMDataManager::GetInstancePtr();
  store->getRoundData()->m_cLordViewChair = store->GetPlayerDataByChair(static_cast<int8_t>(lordChair))->m_cViewChair;
  raise(kEvOrderResult);
}

// The base subscriptions stay, so the call and rob events still send 1 or 0 through the base
// doOrderReqLogic, which is not virtual.
void CBehaviorOrderEx::registerEvents() {
  CBehaviorOrder::registerEvents();
  subscribeEvent(100492, this, &CBehaviorOrderEx::onPressNoOrder);
  subscribeEvent(100493, this, &CBehaviorOrderEx::onPressOnePoint);
  subscribeEvent(100494, this, &CBehaviorOrderEx::onPressTwoPoints);
  subscribeEvent(100495, this, &CBehaviorOrderEx::onPressThreePoints);
}

// The base class reaches this override from the notice and from onPressTrust, so trusteeship sends
// the no-bid code 3 whatever the previous order was.
void CBehaviorOrderEx::autoOrder(int8_t, int8_t) { doOrderReqLogic(kNoBid); }

void CBehaviorOrderEx::doOrderReqLogic(int nCode) {
  // The code is not mapped: two points go out as 5.
  sendOrder(static_cast<uint8_t>(nCode), "NLogic::CBehaviorOrderEx::doOrderReqLogic");
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorOrderEx::doOrderReqLogic   cCurChair:%d chOrder:%d ",
         LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_cChair, nCode);
}

}  // namespace NLogic

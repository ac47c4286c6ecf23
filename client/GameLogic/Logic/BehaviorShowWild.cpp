/*
 * Takes the wild number announced by a table message into the round data and brings the cards in
 * line with it. onNotifyWild drives each announcement: it reads the message, lets the virtual
 * doNotifyWild store the number, refreshes the cards and finally dispatches an event. The two
 * classes differ only in doNotifyWild, that is, in which round field gets the number and whether
 * the deal restarts. The order matters: updateWild is given no number, so the round data must hold
 * it first, and listeners of the event find the cards already refreshed.
 */
#include "GameLogic/Logic/BehaviorShowWild.h"

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableInput.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Announcement types: the one wild number; the first and the second number of two-wild play.
constexpr int kTypeOneWild = 0;
constexpr int kTypeFirstOfTwo = 1;
constexpr int kTypeSecondOfTwo = 2;

void UpdateWild(CardSet& set) {
  for (int16_t i = 0; i < set.GetCount(); ++i) set.GetCard(i)->updateWild();
}

}  // namespace

void CBehaviorShowWild::registerEvents() { subscribeEvent(kMsgWildCard, this, &CBehaviorShowWild::onNotifyWild); }

void CBehaviorShowWild::onNotifyWild(int, LMFramework::LMEventParam* pParam) {
  GameSvr::TableMsgWildCard wild;
  // An unreadable message changes nothing and raises no event.
  if (!ReadMsgBody(pParam, &wild)) return;
  LM_LOG(NOVA::LOG_EVENT, kGame, "[onNotifyWild]: type=%d wild=%d\n", wild.bWildType, wild.bWildNumber);
  // The number is a signed byte on the wire.
  doNotifyWild(wild.bWildType, static_cast<int8_t>(wild.bWildNumber));
  refreshWildCards();
  LMFramework::LMEventParamBase param;
  // The event carries just the type; a listener that needs the number has to take it from the
  // round data.
  param.nParam1 = wild.bWildType;
  CEventManager::GetInstancePtr()->DispatchEvent(kEvShowWild, &param);
}

void CBehaviorShowWild::doNotifyWild(int nType, int32_t nWildNumber) {
  LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
  round->m_cWildType = static_cast<int8_t>(nType);
  round->m_nWildNumber = nWildNumber;
  // The number is stored before this test, so another type is logged as an error but still
  // recorded.
  if (nType != kTypeOneWild) LM_LOG(NOVA::LOG_ERROR, kNova, "[doNotifyWild]: type not valid! type=%d", nType);
}

void CBehaviorShowWild::refreshWildCards() {
  CCardManager* cards = LMDataManager::GetInstancePtr()->getCardManager();
  for (int viewChair = 0; viewChair < kTableChairs; ++viewChair) {
    CardSet* hand = cards->GetHandCards(viewChair);
    UpdateWild(*hand);
    // Sorted only once all cards of the hand have their new wild state. The bottom cards below are
    // updated but not sorted.
    OrderHandCards(*hand);
  }
  UpdateWild(cards->bottomCards());
}

// Each number has its own field: type 1 with 5 and then type 2 with 9 leave m_nExWildNumber at 5
// and m_nWildNumber at 9. With other types, 0 included, only m_cWildType changes.
void CBehaviorShowWildEx::doNotifyWild(int nType, int32_t nWildNumber) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMRoundData* round = store->getRoundData();
  round->m_cWildType = static_cast<int8_t>(nType);
  if (nType == kTypeFirstOfTwo) {
    // The first number comes before the deal: the table starts the deal over.
    LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorShowWildEx::doNotifyWild");
    store->getCardManager()->Reset();
    for (int8_t viewChair = 0; viewChair < kTableChairs; ++viewChair) {
      LMPlayerData* seat = store->GetPlayerDataByViewChair(viewChair);
      seat->onDealCardClear();
      seat->m_nPlayerState = kPlayingState;
    }
    round->m_nExWildNumber = nWildNumber;
  } else if (nType == kTypeSecondOfTwo) {
    round->m_nWildNumber = nWildNumber;
  } else {
    LM_LOG(NOVA::LOG_ERROR, kNova, "[doNotifyWild]: type invalid! type=%d", nType);
  }
}

}  // namespace NLogic

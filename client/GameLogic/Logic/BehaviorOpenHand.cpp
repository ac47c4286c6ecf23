/*
 * A press goes to the server as one byte, and nothing about the seat changes here until the
 * server's announcement comes in through onEvent. onNotifyShare then checks the whole message
 * before it marks the seat, fills the hand and raises kEvSomeoneShare. The share type it stores is
 * the field onReadyShare reads: when the own seat holds kShareAtStart, a ready result sends that
 * choice.
 */
#include "GameLogic/Logic/BehaviorOpenHand.h"

#include <cstring>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableInput.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr int kMaxShownCards = 20;

// Without a game service the choice is dropped silently.
void SendShare(char shareType) {
  if (NovaGameService* facade = NovaGameService::GetInstancePtr())
    facade->SendGameMsg(CBehaviorShare::kMsgShare, &shareType, 1);
}

}  // namespace

void CBehaviorShare::registerEvents() { subscribeEvent(kEvPressShare, this, &CBehaviorShare::onPressShare); }

bool CBehaviorShare::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  // A result of 0 becomes false and consumes the announcement; 1 becomes true and lets it travel
  // on.
  if (nType == kTypeGameMsg && nEventID == kMsgShare) return onNotifyShare(pParam) != 0;
  if (nType == kTypeOtherMsg && nEventID == kSdkReadyResult) onReadyShare();
  return true;
}

void CBehaviorShare::onPressShare(int, LMFramework::LMEventParam* pParam) {
  // A missing parameter, or one of another type, counts as share type 0.
  auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  SendShare(static_cast<char>(base == nullptr ? 0 : base->nParam1));
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorShare user pressed share button!");
}

void CBehaviorShare::onReadyShare() {
  if (LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_cShareType == kShareAtStart) SendShare(kShareAtStart);
}

int CBehaviorShare::onNotifyShare(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "CBehaviorShare::onNotifyShare");
  GameSvr::TableMsgShare notice;
  if (!ReadMsgBody(pParam, &notice)) return 0;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMPlayerData* found = SeatAtChair(notice.bShareChair);
  const int8_t viewChair = found == nullptr ? -1 : found->m_cViewChair;
  if (viewChair < 0 || viewChair > 2) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "LMGameBaseSection::onShareRsp getViewChair -1");
    return 1;
  }
  const int count = notice.nCardNum;
  // The count is tested first, so the loop reads at most 20 codes. The check ends before the first
  // write, so one bad code leaves seat and hand as they were.
  bool codesOk = count >= 0 && count <= kMaxShownCards;
  for (int i = 0; codesOk && i < count; ++i) codesOk = notice.acCards[i] >= 1 && notice.acCards[i] <= kMaxCardCode;
  if (!codesOk) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onNotifyShare]: bad cards ignored, count=%d", count);
    return 1;
  }
  LMPlayerData* seat = store->GetPlayerDataByViewChair(viewChair);
  seat->m_bShare = true;
  seat->m_cShareType = notice.chShareType;
  CCardManager* cards = store->getCardManager();
  CardSet* hand = cards == nullptr ? nullptr : cards->GetHandCards(viewChair);
  // The own hand is known already.
  if (viewChair != 0 && hand != nullptr) {
    // Clearing first makes a repeated announcement replace the cards instead of adding them twice.
    hand->Clear();
    hand->AddCardsByCode(notice.acCards, count);
    OrderHandCards(*hand);
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorShare someone shared cards viewseat=%d !", viewChair);
  LMFramework::LMEventParamBase param;
  param.nParam1 = viewChair;
  // Raised last, when listeners can already read the new seat state and hand.
  CEventManager::GetInstancePtr()->DispatchEvent(kEvSomeoneShare, &param);
  return 0;
}

}  // namespace NLogic

/*
 * Turns a deal message into the local hand and answers the server at two points of the deal. The
 * message is checked before any state changes; then the round is marked as dealing, the table
 * cleared, the hand filled and the deal event dispatched. The clearing has to come before the
 * filling because it resets the card manager that holds the hand. When the deal animation ends, a
 * separate handler reports the section as finished.
 */
#include "GameLogic/Logic/BehaviorDeal.h"

#include <cstring>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableInput.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr int32_t kDealingSection = 3;
constexpr int32_t kPlayingState = 4;
constexpr int8_t kShareAtStart = 5;

// Play modes whose hands stay in the order dealt.
bool IsUnsortedHandScene(int32_t sceneId) {
  const LMOneSceneData* scene = LMDataManager::GetInstancePtr()->getOuterGameData()->getSceneDataBySceneID(sceneId);
  // An unknown scene counts as sorted, so its hand goes through OrderHandCards.
  if (scene == nullptr) return false;
  switch (scene->nPlayMode) {
    case 26:
    case 27:
    case 29:
    case 30:
    case 31: return true;
    default: return false;
  }
}

void SendTableMsg(int type, const char* body, int size) {
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->SendGameMsg(type, body, size);
}

}  // namespace

void CBehaviorDeal::registerEvents() {
  subscribeEvent(kMsgDeal, this, &CBehaviorDeal::onDealCardRsp);
  subscribeEvent(kEvDealAnimEnd, this, &CBehaviorDeal::onDealAnimEnd);
  subscribeEvent(kMsgGameStart, this, &CBehaviorDeal::onGameStart);
}

void CBehaviorDeal::onDealClear() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  store->getCardManager()->Reset();
  for (int8_t viewChair = 0; viewChair < kTableChairs; ++viewChair) {
    LMPlayerData* seat = store->GetPlayerDataByViewChair(viewChair);
    seat->onDealCardClear();
    seat->m_nPlayerState = kPlayingState;
  }
}

void CBehaviorDeal::onDealCardRsp(int, LMFramework::LMEventParam* pParam) {
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  int16_t count = 0;
  const uint8_t* codes = nullptr;
  if (message != nullptr) {
    std::memcpy(&count, message->body, sizeof count);
    // The body is a two-byte count followed by one byte per card, so 17 cards fill bytes 2 to 18.
    // A count of 18 or -1 is refused.
    codes = message->body + 2;
    if (count < 0 || count > kDealtCards || !AreCardCodes(codes, count)) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onDealCardRsp]: bad deal ignored, count=%d", count);
      return;
    }
  }
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMRoundData* round = store->getRoundData();
  round->m_nCurSOSection = kDealingSection;
  // A deal opens a new bidding: nobody has bid in it yet. The round's turn members outlive the
  // previous game, whose last bidder would otherwise read as a bid of this one (the reverse
  // skill announced with the deal would then withhold its change at the own first turn).
  round->SetLastTurnChair(-1);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onDealCardRsp");
  onDealClear();
  CCardManager* cards = store->getCardManager();
  if (message != nullptr && cards != nullptr) {
    CardSet* hand = cards->GetHandCards(0);
    // onDealClear may be overridden to do nothing, as in CBehaviorDealWildEx, so the hand is
    // emptied here too; otherwise a new deal would be added to the old cards.
    hand->Clear();
    hand->AddCardsByCode(codes, count);
    if (!IsUnsortedHandScene(store->getInGameUserData()->getSceneID())) OrderHandCards(*hand);
    char text[512];
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[onDealCardRsp]: selfHand17_%s\n", hand->toString(text, sizeof text));
    for (int viewChair = 0; viewChair < kTableChairs; ++viewChair) *cards->GetHandCount(viewChair) = kDealtCards;
  }
  // The event carries no data, so it goes out only once the hand and the counts are in the card
  // model for listeners to read.
  CEventManager::GetInstancePtr()->DispatchEvent(kEvDealCard, nullptr);
  if (store->GetSelfPlayer()->m_cShareType == kShareAtStart) {
    // The body is the single byte 5, the share type itself.
    const char share = static_cast<char>(kShareAtStart);
    SendTableMsg(kMsgShare, &share, 1);
  }
}

void CBehaviorDeal::onDealAnimEnd(int, LMFramework::LMEventParam*) {
  // Two bytes: the section number 3, then 0.
  const char sectionEnd[2] = {static_cast<char>(kDealingSection), 0};
  SendTableMsg(kMsgSectionEnd, sectionEnd, sizeof sectionEnd);
}

void CBehaviorDeal::onGameStart(int, LMFramework::LMEventParam*) {
  // Only the cards are reset here; seat states wait for onDealClear.
  LMDataManager::GetInstancePtr()->getCardManager()->Reset();
}

}  // namespace NLogic

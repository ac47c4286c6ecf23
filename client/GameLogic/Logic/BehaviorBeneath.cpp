/*
 * Applies the server's bottom-card message to the table. The whole body is checked before anything
 * is stored, then the lord's chair is turned into a view chair, which the round data, the bottom
 * set and the hand all use. The main UI is told last, so it finds the new state. Bad values end
 * the handler with no change and no event, while an event of another type or an absent card
 * manager skips the storing but still tells the UI.
 */
#include "GameLogic/Logic/BehaviorBeneath.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableInput.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// Positions in the bottom-card body.
constexpr size_t kLordAt = 0;
constexpr size_t kCountAt = 1;
// Four codes fill bytes 2 to 5, the text length takes bytes 8 to 11, and a full text of 64 bytes
// runs from 12 to 75. Byte 6 is not read.
constexpr size_t kCodesAt = 2;
constexpr size_t kMultiAt = 7;
constexpr size_t kTextLengthAt = 8;
constexpr size_t kTextAt = 12;
static_assert(CBehaviorBeneath::kMaxBottomCards == sizeof(GameSvr::TableMsgBeneath::acBeneathCards),
              "bottom cards are read within their field");
static_assert(CBehaviorBeneath::kMaxBottomTextBytes == sizeof(GameSvr::TableMsgBeneath::szBottomMultiDesc),
              "the bottom-multiple text is read within its field");

}  // namespace

void CBehaviorBeneath::registerEvents() { subscribeEvent(kMsgBeneath, this, &CBehaviorBeneath::onGiveBeneathCardRsp); }

void CBehaviorBeneath::onGiveBeneathCardRsp(int, LMFramework::LMEventParam* pParam) {
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  CCardManager* cards = store->getCardManager();
  if (message != nullptr && cards != nullptr) {
    const unsigned char* body = message->body;
    const int lordChair = body[kLordAt];
    const int count = static_cast<int8_t>(body[kCountAt]);
    // The count is tested before AreCardCodes because it says how many codes that call looks at.
    if (!IsTableChair(lordChair) || count < 0 || count > kMaxBottomCards || !AreCardCodes(body + kCodesAt, count)) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onGiveBeneathCardRsp]: bad bottom cards ignored, lord=%d count=%d", lordChair,
             count);
      return;
    }
    LMRoundData* round = store->getRoundData();
    LMPlayerData* lordSeat = store->GetPlayerDataByChair(static_cast<int8_t>(lordChair));
    const int8_t lord = lordSeat->m_cViewChair;
    store->setPlayerLord(lord);
    const int multi = static_cast<int8_t>(body[kMultiAt]);
    round->m_nBottomMulti = multi;
    std::string text;
    // Below 2 the text stays empty, and storing it clears what an earlier round left.
    if (multi >= 2) {
      int32_t length = 0;
      std::memcpy(&length, body + kTextLengthAt, sizeof length);
      // A length of -1 becomes 0 and one of 200 becomes 64, so the copy stays inside the text
      // field.
      length = std::max(0, std::min(length, kMaxBottomTextBytes));
      text.assign(reinterpret_cast<const char*>(body + kTextAt), static_cast<size_t>(length));
      // Plain text: it ends at the first terminator.
      text.resize(std::strlen(text.c_str()));
    }
    round->SetBottomMultiDesc(text);
    round->m_cLordViewChair = lord;
    round->m_cLastGiveViewChair = lord;
    round->m_cLastTurnViewChair = lord;
    round->m_cOnTurnViewChair = lord;
    if (lord == 0 && round->GetCCardsIntelligenceAuto() != nullptr) round->GetCCardsIntelligenceAuto()->resetSearch();
    CardSet& bottom = cards->bottomCards();
    // Emptied first, since adding alone would keep the cards of the round before.
    bottom.Clear();
    bottom.AddCardsByCode(body + kCodesAt, count);
    bottom.Sort();
    char line[256];
    LM_LOG(NOVA::LOG_DEBUG, kGame, "onGiveBeneathCardRsp beneath:count=%d", count);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[onDealCardRsp]: beneath3_%s\n", bottom.toString(line, sizeof line));
    // The count grows for any lord, for example from 17 to 20 with three bottom cards. The cards
    // themselves join the hand only for view chair 0 or a shared seat, and the hand is then
    // ordered again.
    if (IsTableChair(lord)) {
      *cards->GetHandCount(lord) += count;
      if (lord == 0 || lordSeat->m_bShare) {
        CardSet* hand = cards->GetHandCards(lord);
        hand->Add(bottom);
        OrderHandCards(*hand);
        LM_LOG(NOVA::LOG_DEBUG, kGame, "onGiveBeneathCardRsp hand:count=%d", hand->GetCount());
      }
    }
  }
  sendGlobalEvent(1, kEvGiveBottomCard, nullptr, LM_ID_MAIN_UI);
}

}  // namespace NLogic

#include "GameLogic/Logic/BehaviorGiveWild.h"

#include <algorithm>
#include <cstring>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/OwnPlay.h"
#include "GameLogic/Logic/TableInput.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Where the plain 40-byte command ends its codes, and where the wild command puts the rest.
constexpr int kPlainCodesEnd = 29;
constexpr int kPlaysAsAt = 29;
constexpr int kGiveTimeAt = 52;
// The last field: 56 plus 4 bytes ends exactly at the command's 60.
constexpr int kOpTimeAt = 56;

CCardManager* Cards() { return LMDataManager::GetInstancePtr()->getCardManager(); }

// Shifts the value as unsigned and writes the low byte first, so the result does not depend on the
// host's byte order: 30000 (0x7530) becomes 30 75 00 00.
void PutLe32(char* at, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

}  // namespace

void CBehaviorGiveWild::registerEvents() {
  CBehaviorGive::registerEvents();
  subscribeEvent(kMsgWildGive, this, &CBehaviorGiveWild::onNotifyGive);
  subscribeEvent(kMsgWildReplay, this, &CBehaviorGiveWild::onNotifyWildReplay);
}

void CBehaviorGiveWild::formWildGiveCmd(const CardSet& play, int32_t nGiveTimeMs, int32_t nOpTimeMs, char* out) {
  char plain[kGiveCmdSize];
  formGiveCmd(play, nGiveTimeMs, nOpTimeMs, plain);
  std::memset(out, 0, kWildGiveCmdSize);
  std::memcpy(out, plain, kPlainCodesEnd);
  const int count = std::min(play.GetCount(), kMaxPlayCards);
  for (int i = 0; i < count; ++i) {
    out[kPlaysAsAt + i] = static_cast<char>(PlaysAsCode(*play.GetCard(static_cast<int16_t>(i))));
  }
  PutLe32(out + kGiveTimeAt, nGiveTimeMs);
  PutLe32(out + kOpTimeAt, nOpTimeMs);
}

void CBehaviorGiveWild::doSendNOVAGiveCard(int nResult, int32_t nGiveTimeMs, int32_t nOpTimeMs) {
  if (nResult < 0) return;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "%s, iGiveTime:%d", "NLogic::CBehaviorGiveWild::doSendNOVAGiveCard", nGiveTimeMs);
  if (ownHandPlayedOut()) return;
  // A pass carries no cards: a selection still held would make a malformed play and, once
  // applied as the own play, leave the hand without those cards.
  CardSet& play = ownPlayToSend(nResult);
  char cmd[kWildGiveCmdSize];
  formWildGiveCmd(play, nGiveTimeMs, nOpTimeMs, cmd);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    facade->SendGameMsg(kMsgWildGive, cmd, kWildGiveCmdSize);
  }
}

void CBehaviorGiveWild::updateSelfGive(int nResult) {
  // The plain update comes first, since the rearranging below works on the store's set of given
  // cards.
  CBehaviorGive::updateSelfGive(nResult);
  Cards()->giveCards().ArrangeWildFirst();
}

void CBehaviorGiveWild::onNotifyGive(int, LMFramework::LMEventParam* pParam) {
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  if (message == nullptr) return;
  GameSvr::TableMsgWildGive give;
  std::memcpy(static_cast<void*>(&give), message->body, sizeof give);
  CardSet played;
  if (!takeGiveNotice(give.nCardNum, give.bGiveChair, give.bNextChair, give.acCards, give.iCardType, give.bMaxCard,
                      message->nEno, played)) {
    return;
  }
  for (int16_t i = 0; i < played.GetCount(); ++i) {
    auto* card = dynamic_cast<CCardWild*>(played.GetCard(i));
    if (card == nullptr) continue;
    const uint8_t playsAs = give.acPlayAsCards[i];
    if (card->isWild()) {
      // A code outside the deck leaves the card free (the blank card's 0 among them).
      if (AreCardCodes(&playsAs, 1)) {
        card->changeTo(playsAs);
      } else {
        LM_LOG(NOVA::LOG_ERROR, kNova, "[onNotifyGive]: wild not recognized! code=%d", playsAs);
      }
      continue;
    }
    // A plain card stands for nothing but itself.
    card->setCard(card->getNumber(), card->getShape());
    if (card->getCode() != playsAs) LM_LOG(NOVA::LOG_ERROR, kNova, "[onNotifyGive]: wild not recognized!");
  }
  // Sorting has to wait for the loop: acPlayAsCards follows the order of the notice, and a set
  // sorted earlier would pair codes with the wrong cards.
  played.ArrangeByType();
  doNotifyGive(static_cast<int8_t>(give.bGiveChair), static_cast<int8_t>(give.bNextChair), give.iTotalTimeOutLeft,
               message->nEno, played);
  Cards()->giveCards().ArrangeWildFirst();
}

void CBehaviorGiveWild::onNotifyWildReplay(int, LMFramework::LMEventParam* pParam) {
  GameSvr::TableMsgWildReplay replay;
  if (!ReadMsgBody(pParam, &replay)) return;
  const LMPlayerData* seat = SeatAtChair(replay.chOnTurnChair);
  // Another player's turn leaves the start time alone; the elapsed time counts just when the chair
  // on turn is shown at view chair 0.
  if (seat == nullptr || seat->m_cViewChair != 0) return;
  setGiveStartTime(replay.iTurnElapsed);
}

}  // namespace NLogic

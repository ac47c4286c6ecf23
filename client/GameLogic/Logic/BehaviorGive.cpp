/*
 * Turns button presses, clock events and table messages into card plays for view chair 0, the
 * local seat, and brings the shared card and round data into line with the notices that come back.
 * A selection is judged by checkGiveCard, sent by doSendNOVAGiveCard, applied to the local hand by
 * updateSelfGive and reported as an event, in that order. The server's notice then passes through
 * takeGiveNotice into doNotifyGive, which moves the turn and settles differences with the local
 * copy. The handlers work on the same objects of the card manager (current play, last play, hints,
 * hand), so what one leaves there is input for the next.
 */
#include "GameLogic/Logic/BehaviorGive.h"

#include <algorithm>
#include <cstring>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/OwnPlay.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "GameLogic/Logic/TableInput.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "platform/Clock.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Card types the table refers to by number.
constexpr int32_t kTypeTripleWithPair = 8;
constexpr int32_t kTypePlaneWithPairs = 10;
constexpr int32_t kTypeFourWithTwoPairs = 14;
constexpr int32_t kTypeBomb = 15;
constexpr int32_t kTypeRocket = 25;
// The card rule that forbids pairs as attachments.
constexpr int32_t kRuleNoPairAttachments = 1;
// Stored as the round's section by the first-give and play notices; onPressTrust refuses to play
// in another section.
constexpr int32_t kPlaySection = 7;

// Counter keys of the tip section and the texts they count.
constexpr int kKeyFourWithPairsTip = 70002;
constexpr int kKeyTripleWithPairTip = 70003;
constexpr int kKeyPlaneWithPairsTip = 70004;
constexpr int kKeyEmptyBombTip = 70006;
constexpr uint32_t kTextTripleWithPair = 354;
constexpr uint32_t kTextFourWithPairs = 355;
constexpr uint32_t kTextPlaneWithPairs = 356;
constexpr uint32_t kTextEmptyBomb = 358;
// The configuration section's save request to the server-access unit.
// Offset of the turn's elapsed seconds in the reconnection replay.
constexpr size_t kReplayElapsedAt = 224;

// The helpers below dereference this pointer unchecked, so the data manager must exist before a
// handler runs.
LMDataManager* GiveStore() { return LMDataManager::GetInstancePtr(); }
LMRoundData* Round() { return GiveStore()->getRoundData(); }
CCardManager* GiveCards() { return GiveStore()->getCardManager(); }
int64_t NowMs() { return static_cast<int64_t>(lm::GetClock().MonotonicMs()); }

bool ForbiddenUnderRule1(int32_t type) {
  return type == kTypeTripleWithPair || type == kTypePlaneWithPairs || type == kTypeFourWithTwoPairs;
}

bool ValidChair(int chair) { return IsTableChair(chair); }

// The parameter lives in this stack frame, so a handler must copy what it needs and not keep the
// pointer.
void GiveDispatch(int eventId, int p1, int p2 = 0, int p3 = 0) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = p1;
  param.nParam2 = p2;
  param.nParam3 = p3;
  CEventManager::GetInstancePtr()->DispatchEvent(eventId, &param);
}

void DispatchTip(const std::string& text) {
  LMFramework::LMEventParamBase param;
  param.strParam1 = text;
  CEventManager::GetInstancePtr()->DispatchEvent(CBehaviorGive::kEvNewbieTips, &param);
}

// Table tips are for ordinary tables: a table outside any known match counts as one.
bool AtOrdinaryTable() {
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  return matches->getMatchTypeByMatchId(matches->getCurMatchId()) <= 0;
}

// Writes the lowest byte first whatever the host's byte order: value 5 in 2 bytes becomes 05 00.
// Negative numbers arrive converted to unsigned and keep their two's complement bits.
void PutLe(char* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Of each run of candidates with one card type, only those at the run's lowest or highest key
// card stay: the middle readings of a straight say nothing new to the player.
void TypeFilter(std::vector<std::unique_ptr<CardSet>>& candidates) {
  // Runs are found by adjacency, so sets of one type must stand next to each other to be thinned
  // together. With maxima 5, 6 and 7 in a run, 5 and 7 stay; entries that tie for an end all stay.
  std::vector<std::unique_ptr<CardSet>> kept;
  size_t start = 0;
  while (start < candidates.size()) {
    size_t end = start;
    int32_t low = candidates[start]->max;
    int32_t high = low;
    while (end < candidates.size() && candidates[end]->type == candidates[start]->type) {
      low = std::min(low, candidates[end]->max);
      high = std::max(high, candidates[end]->max);
      ++end;
    }
    // A second pass is needed because low and high are known only once the run has been read. A
    // kept entry is moved out and leaves a null pointer behind, so its max must be read before the
    // move.
    for (size_t i = start; i < end; ++i) {
      if (candidates[i]->max == low || candidates[i]->max == high) kept.push_back(std::move(candidates[i]));
    }
    start = end;
  }
  candidates.swap(kept);
}

}  // namespace

void CBehaviorGive::init() {
  m_n64GiveStartTime = 0;
  m_nTrustMode = kTrustNone;
}

// The three kMsg handlers that read a table message expect an LMEventParamGameMessage, and
// onClockTimeOut reads nParam1 of a base parameter. The remaining handlers ignore what they are
// passed.
void CBehaviorGive::registerEvents() {
  subscribeEvent(100249, this, &CBehaviorGive::onPressTrust);
  subscribeEvent(100259, this, &CBehaviorGive::onPressGive);
  subscribeEvent(kMsgGive, this, &CBehaviorGive::onNotifyGive);
  subscribeEvent(kMsgFirstGive, this, &CBehaviorGive::onFirstGive);
  subscribeEvent(100099, this, &CBehaviorGive::onHint);
  subscribeEvent(100097, this, &CBehaviorGive::onNextPlayerGive);
  subscribeEvent(100090, this, &CBehaviorGive::onAIChooseCards);
  subscribeEvent(100102, this, &CBehaviorGive::onClockTimeOut);
  subscribeEvent(100250, this, &CBehaviorGive::onPressDontTrust);
  subscribeEvent(kMsgReplay, this, &CBehaviorGive::onNotifyReplay);
}

// False only when the local seat made the last play and the turn is back with it, which means it
// leads. If seat 1 played last and the turn is at 0, the result is true.
bool CBehaviorGive::hasPlayToBeat() const {
  const LMRoundData* round = Round();
  return round->m_cLastGiveViewChair != 0 || round->m_cOnTurnViewChair != 0;
}

// Milliseconds since the turn began, narrowed to the 4-byte width of the command's time fields.
int32_t CBehaviorGive::elapsedMs() const { return static_cast<int32_t>(NowMs() - m_n64GiveStartTime); }

// Moves the start into the past: with 5 seconds, the start is now minus 5000 and elapsedMs() reads
// 5000 at once. The widening comes before the multiplication so that a large value can't overflow
// 32 bits.
void CBehaviorGive::setGiveStartTime(int32_t nSeconds) {
  m_n64GiveStartTime = NowMs() - static_cast<int64_t>(nSeconds) * 1000;
}

// Narrows the readings of the selection step by step and derives the result from how many remain.
// On success the selection may also be relabelled with the type and max of the surviving reading,
// so callers should read its label afterwards.
int CBehaviorGive::checkGiveCard(CardSet& selection, std::vector<std::unique_ptr<CardSet>>& candidates) {
  candidates.clear();
  const bool toBeat = hasPlayToBeat();
  // No cards means a pass when there is a play to beat, but is refused when leading, since the
  // leader has to play something.
  if (selection.GetCount() == 0) {
    if (toBeat) {
      selection.type = 0;
      LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_PASS");
      return E_GIVE_CARD_PASS;
    }
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_NONE");
    return E_GIVE_CARD_NONE;
  }
  // With the card check switched off, OK comes back with no candidates at all, so a caller must
  // not assume that a first reading exists.
  if (LMOneWordSetting::getInstance()->getCheckCard()) {
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_OK (no card check)");
    return E_GIVE_CARD_OK;
  }
  // Clearing on failure keeps half-built readings from reaching a caller that looks at the
  // candidates after an error.
  if (!selection.GetAllTypedSets(candidates) || candidates.empty()) {
    candidates.clear();
    LM_LOG(NOVA::LOG_ERROR, kGame, "[checkGiveCard]: E_GIVE_CARD_INVALID");
    return E_GIVE_CARD_INVALID;
  }
  const bool severalReadings = candidates.size() > 1;

  // A selection that already has a type and max names one reading, so only an exact match is
  // accepted and no choice is reported. An unlabelled selection goes on to the steps below.
  if (selection.type > 0 && selection.max > 0) {
    const int32_t type = selection.type;
    const int32_t max = selection.max;
    candidates.erase(
        std::remove_if(candidates.begin(), candidates.end(),
                       [&](const std::unique_ptr<CardSet>& c) { return c->type != type || c->max != max; }),
        candidates.end());
    if (candidates.empty()) {
      LM_LOG(NOVA::LOG_ERROR, kGame, "[checkGiveCard]: E_GIVE_CARD_INVALID");
      return E_GIVE_CARD_INVALID;
    }
    candidates.resize(1);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_OK");
    return E_GIVE_CARD_OK;
  }

  if (toBeat) {
    const CardSet& last = GiveCards()->lastGive();
    if (last.max == 0) LM_LOG(NOVA::LOG_ERROR, kGame, "last give max level=0!");
    // Losing readings go before TypeFilter runs, so the ends it keeps are ends among the winning
    // ones. If the last play has max 5 and the readings of that type have 4, 6, 7 and 8, 6 and 8
    // are left.
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](const std::unique_ptr<CardSet>& c) { return !(*c > last); }),
                     candidates.end());
    TypeFilter(candidates);
    if (candidates.empty()) {
      LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_LESS");
      return E_GIVE_CARD_LESS;
    }
    // One winning reading labels the selection. With two or more the selection stays as it was,
    // and the caller gets the candidates to choose from.
    if (candidates.size() == 1) {
      selection.Copy(*candidates.front());
      LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_OK");
      return E_GIVE_CARD_OK;
    }
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_TYPE_TOO_MANY");
    return E_GIVE_CARD_TYPE_TOO_MANY;
  }

  TypeFilter(candidates);
  // Rule 1 bites only when leading here. A selection whose readings are all forbidden gets its own
  // result code, so it can be told apart from cards that form no type.
  if (GiveStore()->getInGameUserData()->getCardRuleType() == kRuleNoPairAttachments) {
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](const std::unique_ptr<CardSet>& c) { return ForbiddenUnderRule1(c->type); }),
                     candidates.end());
    if (candidates.empty()) {
      LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_RULE_FORBID");
      return E_GIVE_CARD_RULE_FORBID;
    }
    // One reading left: it is the play, as on every other accepting road.
    if (candidates.size() == 1) selection.Copy(*candidates.front());
  } else {
    // Without rule 1 the first reading is copied even if others remain; the return code below
    // still reports that there is a choice.
    selection.Copy(*candidates.front());
  }
  if (candidates.size() == 1) {
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_OK");
    return E_GIVE_CARD_OK;
  }
  if (severalReadings) {
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[checkGiveCard]: E_GIVE_CARD_TYPE_TOO_MANY");
    return E_GIVE_CARD_TYPE_TOO_MANY;
  }
  return E_GIVE_CARD_OK;
}

void CBehaviorGive::formGiveCmd(const CardSet& play, int32_t nGiveTimeMs, int32_t nOpTimeMs, char* out) {
  // Zeroing first gives the gaps a fixed content: bytes 2 to 3, bytes 29 to 31 and the code slots
  // a short play leaves unused.
  std::memset(out, 0, kGiveCmdSize);
  // The cap keeps the codes inside bytes 9 to 28; more than 20 would run towards the times at
  // offsets 32 and 36.
  const int count = std::min(play.GetCount(), kMaxPlayCards);
  PutLe(out, static_cast<uint32_t>(count), 2);
  PutLe(out + 4, static_cast<uint32_t>(play.type), 4);
  out[8] = static_cast<char>(play.max & 0xFF);
  play.ToCodes(reinterpret_cast<uint8_t*>(out + 9), count);
  PutLe(out + 32, static_cast<uint32_t>(nGiveTimeMs), 4);
  PutLe(out + 36, static_cast<uint32_t>(nOpTimeMs), 4);
  LM_LOG(NOVA::LOG_EVENT, kGame, "%s, [timer] upload iGiveTimeMs: %d, iOpTime: %d",
         "NLogic::CBehaviorGive::formGiveCmd", nGiveTimeMs, nOpTimeMs);
}

// Must run before updateSelfGive. The hand check below looks at the hand as it was before the
// play, so removing the last cards first would stop the final play from being sent.
void CBehaviorGive::doSendNOVAGiveCard(int nResult, int32_t nGiveTimeMs, int32_t nOpTimeMs) {
  if (nResult < 0) return;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "%s, iGiveTime:%d", "NLogic::CBehaviorGive::doSendNOVAGiveCard", nGiveTimeMs);
  if (ownHandPlayedOut()) return;
  // This is the card manager's own current play, not a copy. The clearing or relabelling done here
  // is what updateSelfGive and onPressGive read afterwards.
  CardSet& play = ownPlayToSend(nResult);
  char cmd[kGiveCmdSize];
  formGiveCmd(play, nGiveTimeMs, nOpTimeMs, cmd);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->SendGameMsg(kMsgGive, cmd, kGiveCmdSize);
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[doSendNOVAGiveCard]: send give card! rst=%d type=%d max=%d", nResult, play.type,
         play.max);
}

bool CBehaviorGive::ownHandPlayedOut() const {
  if (GiveCards()->GetHandCards(0)->GetCount() > 0) return false;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[ownHandPlayedOut]: no card left, nothing to play");
  return true;
}

// Changes the shared current play in place. When leading, recognition is given an empty set in
// place of the last play, so an older play does not influence the label.
CardSet& CBehaviorGive::ownPlayToSend(int nResult) {
  CardSet& play = GiveCards()->giveCards();
  if (nResult == E_GIVE_CARD_PASS) {
    play.Clear();
  } else {
    // Hints and automatic choices carry the hint search's label: the play goes out as the
    // card model reads its cards.
    CardSet none;
    LabelByRecognition(play, hasPlayToBeat() ? GiveCards()->lastGive() : none);
  }
  return play;
}

// Takes the cards out of the hand before the server answers. For a pass, ownPlayToSend has already
// emptied the current play, so the removal takes nothing and the seat's given cards are left
// empty.
void CBehaviorGive::updateSelfGive(int nResult) {
  CCardManager* cards = GiveCards();
  CardSet* given = cards->GetGivenCards(0);
  given->Clear();
  if (nResult != E_GIVE_CARD_PASS) *given = cards->giveCards();
  cards->GetHandCards(0)->Remove(cards->giveCards());
}

void CBehaviorGive::sendSelfGiveResult(int nResult) { GiveDispatch(kEvSelfGiveResult, nResult); }

// The request carries no body, hence the null pointer with length 0.
void CBehaviorGive::requestSyncHandCard() {
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->SendGameMsg(kMsgSyncHandCard, nullptr, 0);
}

// With a limit of 3 the tip appears at counts 0, 1 and 2 and stays away from 3 on. The raised
// counter is saved at once after each showing.
void CBehaviorGive::showCountedTip(int nKey, uint32_t unTextId) {
  LMPlayerConfigManager* config = LMPlayerConfigManager::getInstance();
  const int shown = config->getValue(kTipModule, nKey, 0);
  if (shown >= LMCommonInfoManager::getInstance()->m_nRVQGuideTipsTimes) return;
  DispatchTip(GiveStore()->getOuterGameData()->getStringByID(unTextId));
  config->setValue(kTipModule, nKey, shown + 1);
  savePlayerConfigModule(kTipModule);
}

void CBehaviorGive::onPressGive(int, LMFramework::LMEventParam*) {
  if (ownHandPlayedOut()) return;
  LMRoundData* round = Round();
  CCardManager* cards = GiveCards();
  LMInGameUserData* user = GiveStore()->getInGameUserData();
  const bool leading = round->m_cLastGiveViewChair == 0 && round->m_cOnTurnViewChair == 0;
  // A press by the player breaks the series of timeouts, so onClockTimeOut counts only those since
  // the last sign of activity.
  round->m_nTimerOutNumber = 0;
  const int result = checkGiveCard(cards->giveCards(), cards->giveReadings());
  if (result == E_GIVE_CARD_OK || result == E_GIVE_CARD_PASS) {
    const int32_t elapsed = elapsedMs();
    doSendNOVAGiveCard(result, elapsed, elapsed);
    updateSelfGive(result);
    // Read after sending, because ownPlayToSend may have changed the label.
    const int32_t type = cards->giveCards().type;
    if (leading && user->m_bHasEmptyBomb && (type == kTypeBomb || type == kTypeRocket) && AtOrdinaryTable()) {
      showCountedTip(kKeyEmptyBombTip, kTextEmptyBomb);
    }
  } else {
    int32_t type = 0;
    // A refused lead is explained by its card type. GetType works on the cards themselves, since a
    // refused selection need not carry a label.
    if (leading && user->getCardRuleType() != 0 && AtOrdinaryTable() && cards->giveCards().GetType(&type)) {
      if (type == kTypeTripleWithPair) {
        showCountedTip(kKeyTripleWithPairTip, kTextTripleWithPair);
      } else if (type == kTypePlaneWithPairs) {
        showCountedTip(kKeyPlaneWithPairsTip, kTextPlaneWithPairs);
      } else if (type == kTypeFourWithTwoPairs) {
        showCountedTip(kKeyFourWithPairsTip, kTextFourWithPairs);
      } else {
        DispatchTip(std::string());
      }
    }
    // A refused selection is dropped, while the readings collected by checkGiveCard stay in
    // giveReadings().
    cards->giveCards().Clear();
  }
  sendSelfGiveResult(result);
}

// Copies the raw body into a local struct, which avoids alignment trouble; the body must hold at
// least that many bytes. Nothing is applied until takeGiveNotice has accepted the fields.
void CBehaviorGive::onNotifyGive(int, LMFramework::LMEventParam* pParam) {
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  if (message == nullptr) return;
  GameSvr::TableMsgGive give;
  std::memcpy(static_cast<void*>(&give), message->body, sizeof give);
  CardSet played;
  if (!takeGiveNotice(give.nCardNum, give.bGiveChair, give.bNextChair, give.acCards, give.iCardType, give.bMaxCard,
                      message->nEno, played)) {
    return;
  }
  // Arranged before doNotifyGive, so that the history, the last play and the given cards receive
  // their copies in the same order.
  played.ArrangeByType();
  doNotifyGive(static_cast<int8_t>(give.bGiveChair), static_cast<int8_t>(give.bNextChair), give.iTotalTimeOutLeft,
               message->nEno, played);
}

bool CBehaviorGive::takeGiveNotice(int16_t nCardNum, uint8_t bGiveChair, uint8_t bNextChair, const uint8_t* acCards,
                                   int32_t iCardType, uint8_t bMaxCard, int nEno, CardSet& played) {
  // The count is tested first because AreCardCodes is told to look at that many codes. A count of
  // 20 passes, 21 or a negative one is refused, and a refused notice leaves the round untouched.
  if (nCardNum < 0 || nCardNum > kMaxPlayCards || !ValidChair(bGiveChair) || !ValidChair(bNextChair) ||
      !AreCardCodes(acCards, nCardNum)) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "[onNotifyGive]: bad notice ignored, count=%d chair=%d next=%d", nCardNum,
           bGiveChair, bNextChair);
    return false;
  }
  Round()->m_nCurSOSection = kPlaySection;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onNotifyGive]: notify give nEno=%d type=%d max=%d", nEno, iCardType,
         static_cast<int8_t>(bMaxCard));
  // A count of 0 is a pass: played stays empty and the notice's type and max are not taken over.
  if (nCardNum > 0) {
    played.AddCardsByCode(acCards, nCardNum);
    played.type = iCardType;
    played.max = static_cast<int8_t>(bMaxCard);
  }
  return true;
}

// Translates table chairs into view chairs, then updates history, turn, last play and hands, and
// raises the event last so that its handlers find the finished state.
void CBehaviorGive::doNotifyGive(int8_t cGiveChair, int8_t cNextChair, int32_t nTotalTimeOutLeft, int nEno,
                                 const CardSet& played) {
  LMDataManager* store = GiveStore();
  LMRoundData* round = store->getRoundData();
  CCardManager* cards = store->getCardManager();
  const int8_t cv = store->GetPlayerDataByChair(cGiveChair)->m_cViewChair;
  const int8_t nv = store->GetPlayerDataByChair(cNextChair)->m_cViewChair;
  // The remaining time is stored only when the local seat is next.
  if (nv == 0) store->getInGameUserData()->m_iTotalTimeOutLeft = nTotalTimeOutLeft;
  if (auto* history = cv >= 0 ? cards->GetHistory(cv) : nullptr) {
    history->push_back(std::make_unique<CardSet>(played));
  } else {
    LM_LOG(NOVA::LOG_ERROR, kGame, "this give view chair invalid! curchair=%d, nextchair=%d", cGiveChair, cNextChair);
  }
  round->m_cLastTurnViewChair = cv;
  round->m_cOnTurnViewChair = nv;
  // A new local turn faces a different table, so the automatic search must not continue from its
  // earlier state.
  if (nv == 0 && round->GetCCardsIntelligenceAuto()) round->GetCCardsIntelligenceAuto()->resetSearch();
  // A pass leaves the last play and its chair alone. If seat 1 plays a pair and seat 2 passes, the
  // local player still has seat 1's pair to beat.
  if (played.GetCount() > 0) {
    cards->lastGive() = played;
    if (ValidChair(cv)) round->m_cLastGiveViewChair = cv;
  }
  // Other seats' cards have not been deducted yet, so it happens here; their hand itself is
  // reduced only if it is shared with the local player. The local seat's cards already left the
  // hand in updateSelfGive.
  if (cv != 0) {
    cards->giveCards() = played;
    if (ValidChair(cv)) {
      *cards->GetGivenCards(cv) = played;
      *cards->GetHandCount(cv) -= played.GetCount();
      if (cv == 0 || store->GetPlayerDataByViewChair(cv)->m_bShare) cards->GetHandCards(cv)->Remove(played);
    }
  } else if (nEno != 0) {
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[Warning] recordLastGive m_nEno:%d", nEno);
    // Code 3 skips the local repair and relies on the requested hand. It also returns before the
    // card record and the kEvSoGiveRsp event.
    if (nEno == 3) {
      requestSyncHandCard();
      return;
    }
    // Undoes updateSelfGive and applies the notice instead. If 3 cards left a hand of 17 and the
    // notice reports none, the hand goes from 14 back to 17. The current play must be added back
    // before it is overwritten with the notice's cards.
    CardSet& mine = cards->giveCards();
    for (int i = 0; i < mine.GetCount(); ++i) mine.GetCard(static_cast<int16_t>(i))->updateWild();
    CardSet* hand = cards->GetHandCards(0);
    hand->Add(mine);
    OrderHandCards(*hand);
    *cards->GetGivenCards(0) = played;
    mine = played;
    hand->Remove(played);
    requestSyncHandCard();
  } else {
    // The own copy is shown wild cards first, the server's by type: only other cards, or
    // cards standing for others, mean the hands differ.
    if (!SamePlayCards(cards->giveCards(), played)) requestSyncHandCard();
    // The hand is not touched: updateSelfGive has already taken these cards out, and a second
    // removal would be wrong for a matching play.
    cards->giveCards() = played;
    *cards->GetGivenCards(0) = played;
  }
  LMRecordCardData::getInstance()->addPlayed(cv, std::make_unique<CardSet>(played));
  char text[256];
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[doNotifyGive]: %s", played.toString(text, sizeof text));
  GiveDispatch(kEvSoGiveRsp, cv, nv, played.type);
}

// Opens the play section and starts the clock. The start time is set before doTrust, which sends
// the elapsed time with its play.
void CBehaviorGive::onFirstGive(int, LMFramework::LMEventParam* pParam) {
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  if (message == nullptr) return;
  GameSvr::TableMsgFirstGive first;
  std::memcpy(static_cast<void*>(&first), message->body, sizeof first);
  if (!ValidChair(first.bFirstChair)) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "[onFirstGive]: bad first chair %d ignored", first.bFirstChair);
    return;
  }
  LMDataManager* store = GiveStore();
  store->getRoundData()->m_nCurSOSection = kPlaySection;
  m_n64GiveStartTime = NowMs();
  const int8_t firstView = store->GetPlayerDataByChair(static_cast<int8_t>(first.bFirstChair))->m_cViewChair;
  if (firstView == 0 && (store->GetSelfPlayer()->m_cTrust & kActForSeatMask) != 0) {
    m_nTrustMode = kTrustAsked;
    doTrust();
  }
  LMRecordCardData::getInstance()->refreshRemainSet();
  CEventManager::GetInstancePtr()->DispatchEvent(kEvFirstGive, nullptr);
}

// Compares with lastGive(), so it is called only when there is a play to beat. The suggestion
// index is left as it is, which is why fillAutoPlay checks its range.
void CBehaviorGive::fillHintList() {
  CCardManager* cards = GiveCards();
  std::vector<CardSet>& hints = cards->hintSets();
  hints.clear();
  cards->GetHandCards(0)->GetBiggerSets(cards->lastGive(), hints);
  if (GiveStore()->getInGameUserData()->getCardRuleType() == kRuleNoPairAttachments) {
    hints.erase(
        std::remove_if(hints.begin(), hints.end(), [](const CardSet& s) { return ForbiddenUnderRule1(s.type); }),
        hints.end());
  }
}

// Prepares the local turn: the clock restarts and the old hints go. They have to be emptied
// because fillAutoPlay and onAIChooseCards refill the list only when they find it empty.
void CBehaviorGive::onNextPlayerGive(int, LMFramework::LMEventParam*) {
  LMDataManager* store = GiveStore();
  LMRoundData* round = store->getRoundData();
  if (round->m_cOnTurnViewChair != 0 || ownHandPlayedOut()) return;
  CCardManager* cards = store->getCardManager();
  m_n64GiveStartTime = NowMs();
  round->m_unSuggestIndex = 0;
  cards->hintSets().clear();
  cards->hintSet().Clear();
  // The kind sent with the clock event: 1 is an ordinary turn, 2 no set beats the last play, 3 the
  // last play has more cards than the hand, 4 the last play is a rocket.
  int kind = 1;
  bool automatic = false;
  if (round->m_cLastGiveViewChair != 0) {
    fillHintList();
    if (cards->hintSets().empty()) {
      const CardSet& last = cards->lastGive();
      const int handCount = cards->GetHandCards(0)->GetCount();
      if (last.type == kTypeRocket) {
        kind = 4;
        automatic = true;
      } else if (last.GetCount() > handCount) {
        kind = 3;
        // A single card against a longer play can only pass, so it is done for the player. With 4
        // cards against 5 the kind is also 3, but the player still acts.
        automatic = handCount == 1;
      } else {
        kind = 2;
      }
      GiveDispatch(kEvTips, 2);
    }
  }
  // Sent before doTrust, so the turn's clock event precedes the result of an automatic play.
  GiveDispatch(kEvGiveCardTime, kind);
  if ((store->GetSelfPlayer()->m_cTrust & kActForSeatMask) != 0 || automatic) doTrust();
}

// When leading it suggests the lowest group and ignores the hints. Otherwise each call hands out
// the next hint and wraps round: three hints come as 0, 1, 2, 0. An empty result means pass.
void CBehaviorGive::fillAutoPlay(CardSet& out) {
  CCardManager* cards = GiveCards();
  if (!hasPlayToBeat()) {
    cards->GetHandCards(0)->GetLowestGroup(out);
    return;
  }
  if (cards->hintSets().empty()) fillHintList();
  const std::vector<CardSet>& hints = cards->hintSets();
  if (hints.empty()) {
    out.Clear();
    return;
  }
  LMRoundData* round = Round();
  // The list may have been rebuilt shorter since the index was stored, so the index is checked
  // before use as well as after the step.
  if (round->m_unSuggestIndex >= hints.size()) round->m_unSuggestIndex = 0;
  out = hints[round->m_unSuggestIndex];
  round->m_unSuggestIndex += 1;
  if (round->m_unSuggestIndex >= hints.size()) round->m_unSuggestIndex = 0;
}

void CBehaviorGive::onHint(int, LMFramework::LMEventParam*) {
  if (ownHandPlayedOut()) return;
  CCardManager* cards = GiveCards();
  fillAutoPlay(cards->hintSet());
  if (cards->hintSet().GetCount() > 0) {
    CEventManager::GetInstancePtr()->DispatchEvent(kEvHint, nullptr);
    return;
  }
  // Asking for a hint when nothing beats the last play passes at once, with the same send, update
  // and report steps as a pressed pass.
  const int32_t elapsed = elapsedMs();
  doSendNOVAGiveCard(E_GIVE_CARD_PASS, elapsed, elapsed);
  updateSelfGive(E_GIVE_CARD_PASS);
  sendSelfGiveResult(E_GIVE_CARD_PASS);
  Round()->m_nTimerOutNumber = 0;
}

// Feeds the previous choice back into the search so that repeated requests can move on from it.
// The closing event is sent in every case; an empty aiChosen() tells its receiver that there is no
// choice.
void CBehaviorGive::onAIChooseCards(int, LMFramework::LMEventParam*) {
  CCardManager* cards = GiveCards();
  CardSet& previous = cards->aiChosen();
  bool ok = true;
  const bool toBeat = hasPlayToBeat();
  if (toBeat) {
    if (cards->hintSets().empty()) fillHintList();
    if (cards->hintSets().empty() && cards->lastGive().GetCount() > 0) ok = false;
  }
  CardSet result;
  CCardsIntelligenceAuto* ai = Round()->GetCCardsIntelligenceAuto();
  if (ok && ai != nullptr) {
    CardSet none;
    // Leading is expressed to the search as an empty last play.
    const CardSet& toBeatSet = toBeat && !cards->hintSets().empty() ? cards->lastGive() : none;
    CCardsEx last;
    CCardsEx hand;
    CCardsEx chosen;
    CCardsEx out;
    if (toBeatSet.GetCount() > 0) last.initFromSet(toBeatSet);
    hand.initFromSet(*cards->GetHandCards(0));
    if (previous.GetCount() > 0) chosen.initFromSet(previous);
    ai->search(last, hand, chosen, out);
    out.toCardSet(result);
  }
  // A search that returns the previous choice again, or nothing, clears the choice, so the
  // following request starts afresh.
  if (ok && result.GetCount() > 0 && result != previous) {
    previous = result;
  } else {
    previous.Clear();
  }
  CEventManager::GetInstancePtr()->DispatchEvent(kEvAiChosen, nullptr);
}

void CBehaviorGive::doTrust() {
  // A seat that has played its last card has no turn, whatever a late notice says.
  if (ownHandPlayedOut()) return;
  LMDataManager* store = GiveStore();
  CCardManager* cards = store->getCardManager();
  CardSet& play = cards->giveCards();
  play.Clear();
  // The check may relabel its argument, so it gets a copy and the real hand keeps its state.
  CardSet whole(*cards->GetHandCards(0));
  std::vector<std::unique_ptr<CardSet>> candidates;
  const int checked = checkGiveCard(whole, candidates);
  int pass = 0;
  // Several readings are good enough here, since nobody is asked to choose: the first candidate is
  // played. A hand that is not one valid play goes to fillAutoPlay.
  if (checked == E_GIVE_CARD_OK || checked == E_GIVE_CARD_TYPE_TOO_MANY) {
    play = candidates.empty() ? whole : *candidates.front();
  } else {
    fillAutoPlay(play);
    // 1 and 0 are the values of E_GIVE_CARD_PASS and E_GIVE_CARD_OK, so the number serves directly
    // as the result for the three calls below.
    pass = play.GetCount() == 0 ? 1 : 0;
  }
  char text[256];
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[doTrust]: after trust choose cards, type=%d max=%d %s", play.type, play.max,
         play.toString(text, sizeof text));
  const LMCompetitiveData* competitive = store->getCompetitiveData();
  const int32_t giveTime =
      m_nTrustMode == kTrustTimeOut ? competitive->m_nHandClickTrustGiveTime : competitive->m_nTimeoutTrustGiveTime;
  // The two times differ here: the first is a configured figure, the second the time really
  // elapsed. Plays made by hand send the elapsed time for both.
  doSendNOVAGiveCard(pass, giveTime, elapsedMs());
  updateSelfGive(pass);
  sendSelfGiveResult(pass);
}

void CBehaviorGive::onPressTrust(int, LMFramework::LMEventParam*) {
  LMDataManager* store = GiveStore();
  LMRoundData* round = store->getRoundData();
  round->m_nTimerOutNumber = 0;
  const bool animating = store->getInGameUserData()->m_stUIData.bShowingPlayCardsAni;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onPressTrust]: turn=%d ani=%d section=%d", round->m_cOnTurnViewChair,
         animating ? 1 : 0, round->m_nCurSOSection);
  // Plays only on the local turn, after the card animation and within the play section. Otherwise
  // the press resets the timeout count and leaves the trust mode alone.
  if (round->m_cOnTurnViewChair == 0 && !animating && round->m_nCurSOSection == kPlaySection) {
    m_nTrustMode = kTrustAsked;
    doTrust();
  }
}

void CBehaviorGive::onPressDontTrust(int, LMFramework::LMEventParam*) { m_nTrustMode = kTrustNone; }

// Rebuilds the hint list as a side effect, so a later hint request finds it filled. Without a play
// to beat it reports the ordinary limit and false; pSeconds may be null.
bool CBehaviorGive::canOnlyPass(int32_t* pSeconds) {
  int32_t seconds = GiveStore()->getInGameUserData()->m_nGiveCardLimit;
  bool onlyPass = false;
  if (hasPlayToBeat()) {
    fillHintList();
    if (GiveCards()->hintSets().empty()) {
      const LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
      if (GiveCards()->lastGive().type == kTypeRocket) {
        // A configured time of zero or less falls back to 3 seconds against a rocket and 5 against
        // other plays.
        seconds = common->m_nLessJokerTime > 0 ? common->m_nLessJokerTime : 3;
      } else {
        seconds = common->m_nLessNormalTime > 0 ? common->m_nLessNormalTime : 5;
      }
      onlyPass = true;
    }
  }
  if (pSeconds) *pSeconds = seconds;
  return onlyPass;
}

void CBehaviorGive::onClockTimeOut(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const int kind = param ? param->nParam1 : 0;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onClockTimeOut: nType: %d", kind);
  LMDataManager* store = GiveStore();
  LMRoundData* round = store->getRoundData();
  if (kind != 1 || round->m_cOnTurnViewChair != 0 || ownHandPlayedOut()) return;
  // Used when the scene has no data. With 2, the first timeout warns and plays once, and the
  // second switches to trusteeship.
  int32_t limit = 2;
  if (const LMOneSceneData* scene =
          store->getOuterGameData()->getSceneDataBySceneID(store->getInGameUserData()->getSceneID())) {
    limit = scene->nTimeoutTrust;
  }
  // Timeouts of a special clock are not counted and raise no warning, but they still lead to the
  // play below.
  if (!round->m_bIsSpecialClock) {
    round->m_nTimerOutNumber += 1;
    if (round->m_nTimerOutNumber >= limit) {
      m_nTrustMode = kTrustTimeOut;
      doTrust();
      return;
    }
    GiveDispatch(kEvTips, 3, round->m_nTimerOutNumber, limit);
  }
  CCardManager* cards = store->getCardManager();
  CardSet& play = cards->giveCards();
  // Below the limit, a leader gives the lowest group because leading can't be passed. Against a
  // play the turn is simply passed, even if a hint would beat it, unlike in doTrust.
  if (!hasPlayToBeat()) {
    cards->GetHandCards(0)->GetLowestGroup(play);
  } else {
    play.Clear();
  }
  const int pass = play.GetCount() == 0 ? 1 : 0;
  const int32_t elapsed = elapsedMs();
  doSendNOVAGiveCard(pass, elapsed, elapsed);
  updateSelfGive(pass);
  sendSelfGiveResult(pass);
}

// After a reconnection, restores the turn clock from the replay, and only if the turn belongs to
// the local seat. The chair is checked before it is used for the player lookup.
void CBehaviorGive::onNotifyReplay(int, LMFramework::LMEventParam* pParam) {
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  if (message == nullptr) return;
  const int8_t turnChair = static_cast<int8_t>(message->body[2]);
  if (!ValidChair(turnChair) || GiveStore()->GetPlayerDataByChair(turnChair)->m_cViewChair != 0) return;
  int32_t seconds = 0;
  // Copied bytewise because the field sits in a raw buffer that need not be aligned for an
  // integer.
  std::memcpy(&seconds, message->body + kReplayElapsedAt, sizeof seconds);
  setGiveStartTime(seconds);
}

}  // namespace NLogic

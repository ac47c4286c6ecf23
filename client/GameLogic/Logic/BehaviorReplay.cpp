/*
 * Turns table messages of the window/server road into the data store's picture of a running hand,
 * then tells the table UI. Both replay messages take one path: the body is read, reduced to a
 * ReplaySnapshot, checked as a whole by CheckSnapshot, written by DoPlayerReplay and announced
 * with kEvLocalReplay. The wild units add two steps around the rebuild: the round's wild numbers
 * before it, the represented codes of played wild cards after it. Messages index seats by chair,
 * the card manager by view chair, so the writes translate in between. A message that fails its
 * checks is logged and leaves the store untouched.
 */
#include "GameLogic/Logic/BehaviorReplay.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Source/CardWild.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Source/RecordCardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/HandOrder.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableInput.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlvBase/GameSvrMsgParaKRLTlvBase.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

// Positions in the bottom-card body (shared with the bottom cards of the deal).
constexpr size_t kBeneathLordAt = 0;
// onBeneathNotify reads the raw body by these byte offsets, so they must follow the message
// layout: the codes take bytes 2 to 5, the 32-bit text length bytes 8 to 11, and the text at most
// bytes 12 to 75.
constexpr size_t kBeneathCountAt = 1;
constexpr size_t kBeneathCodesAt = 2;
constexpr size_t kBeneathMultiAt = 7;
constexpr size_t kBeneathTextLengthAt = 8;
constexpr size_t kBeneathTextAt = 12;
// onBeneathNotify tests the body's count and text length against these constants. A field that
// changes its size stops the build here instead of letting a read run into the next field.
static_assert(CBehaviorReplay::kMaxBottomCards == sizeof(GameSvr::TableMsgBeneathReplay::acBeneathCards),
              "bottom cards are read within their field");
static_assert(CBehaviorReplay::kMaxBottomTextBytes == sizeof(GameSvr::TableMsgBeneathReplay::szBottomMultiDesc),
              "the bottom-multiple text is read within its field");
// The landlord of a replay counts once the bidding is over.
constexpr int kLastBiddingSection = 4;
// A seat's doubling state in a replay: 0 undecided, 1 doubled, 2 super doubled, 3 refused.
constexpr uint8_t kMultiTypeRefused = 3;

// What the rebuild reads of a plain or a wild replay; the two messages share these fields
// at different positions.
struct ReplaySnapshot {
  int8_t myChair = 0;
  uint8_t section = 0;
  // Negative means nobody; -1 is just the default, as NoneOrTableChair accepts any value below
  // zero.
  int8_t onTurnChair = -1;
  int8_t lastChair = -1;
  // The pointers own nothing. They lead into the message given to SnapshotOf, which must outlive
  // the snapshot, and the per-seat arrays are indexed by the message's chair, not by view chair.
  const uint8_t* order = nullptr;
  const uint8_t* multiType = nullptr;
  const uint8_t* share = nullptr;
  const GameSvr::ShortCardList* hands = nullptr;
  int16_t lastCount = 0;
  const uint8_t* lastCards = nullptr;
  int16_t thisCount = 0;
  const uint8_t* thisCards = nullptr;
  int8_t thisChair = -1;
  int8_t thisGiveChair = -1;
  int8_t lordChair = -1;
  const int32_t* trust = nullptr;
  const int32_t* multi = nullptr;
  int32_t remainTime = 0;
  const int16_t* playerValue = nullptr;
  int32_t totalTimeOutLeft = 0;
};

// Works by field name, so the compiler settles the differing positions for each message type.
// Lists are taken as pointers, not copied.
template <class Msg>
ReplaySnapshot SnapshotOf(const Msg& m) {
  ReplaySnapshot s;
  s.myChair = m.chMyChair;
  s.section = m.bSection;
  s.onTurnChair = m.chOnTurnChair;
  s.lastChair = m.chLastChair;
  s.order = m.abOrder;
  s.multiType = m.abMultiType;
  s.share = m.abShare;
  s.hands = m.astHandCards;
  s.lastCount = m.nLastCardNum;
  s.lastCards = m.acLastCards;
  s.thisCount = m.nThisCardNum;
  s.thisCards = m.acThisCards;
  s.thisChair = m.chThisChair;
  s.thisGiveChair = m.chThisGiveChair;
  s.lordChair = m.chLordChair;
  s.trust = m.aiTrust;
  s.multi = m.aiMulti;
  s.remainTime = m.iRemainTime;
  s.playerValue = m.anPlayerValue;
  s.totalTimeOutLeft = m.iTotalTimeOutLeft;
  return s;
}

LMDataManager* ReplayStore() { return LMDataManager::GetInstancePtr(); }

void ReplayDispatch(int eventId) { CEventManager::GetInstancePtr()->DispatchEvent(eventId, nullptr); }

// A chair byte of the snapshot: negative for nobody, else one of the three chairs.
bool NoneOrTableChair(int chair) { return chair < 0 || IsTableChair(chair); }

// The count is tested first, so AreCardCodes is asked about no more than 17 codes.
bool PlayFits(int count, const uint8_t* codes) {
  return count >= 0 && count <= CBehaviorReplay::kMaxPlayCards && AreCardCodes(codes, count);
}

// Every chair names a seat at a view chair 0..2, every list fits its room and every card that
// will be read is a card: the rebuild then writes only where it may.
bool CheckSnapshot(const ReplaySnapshot& s, const char* caller) {
  // Holds the first fault found, which also ends the seat loop and is named in the log; null means
  // the snapshot may be applied.
  const char* fault = nullptr;
  if (!NoneOrTableChair(s.onTurnChair) || !NoneOrTableChair(s.lastChair) || !NoneOrTableChair(s.thisChair) ||
      !NoneOrTableChair(s.thisGiveChair) || !NoneOrTableChair(s.lordChair)) {
    fault = "chair";
  } else if (!PlayFits(s.lastCount, s.lastCards) || !PlayFits(s.thisCount, s.thisCards)) {
    fault = "play";
  }
  // Starts only when chairs and plays passed. The seat test comes first in each round because the
  // hand test reads the seat's view chair.
  for (int chair = 0; fault == nullptr && chair < kTableChairs; ++chair) {
    const LMPlayerData* seat = SeatAtChair(chair);
    const GameSvr::ShortCardList& hand = s.hands[chair];
    if (seat == nullptr) {
      fault = "seat";
    } else if (hand.nCardNum < 0 || hand.nCardNum > CBehaviorReplay::kMaxHandCards) {
      // Codes are checked just for the hands DoPlayerReplay will read: the player's own (view
      // chair 0) and shared ones. For a hidden hand the count alone matters, so its codes may hold
      // anything.
      fault = "hand count";
    } else if ((seat->m_cViewChair == 0 || s.share[chair] != 0) && !AreCardCodes(hand.acCards, hand.nCardNum)) {
      fault = "hand cards";
    }
  }
  if (fault == nullptr) return true;
  LM_LOG(NOVA::LOG_ERROR, kNova, "[%s]: replay dropped, bad %s (onTurn=%d last=%d this=%d give=%d lord=%d)", caller,
         fault, s.onTurnChair, s.lastChair, s.thisChair, s.thisGiveChair, s.lordChair);
  return false;
}

int8_t ViewChairOf(int chair) { return ReplayStore()->GetPlayerDataByChair(static_cast<int8_t>(chair))->m_cViewChair; }

// A play with cards becomes the play to beat, as its first typed reading (empty when the
// cards form no type).
void TypeLastPlay(const CardSet& played) {
  // An empty play is a pass and leaves the earlier play to beat standing.
  if (played.GetCount() == 0) return;
  CardSet& last = ReplayStore()->getCardManager()->lastGive();
  last.Clear();
  std::vector<std::unique_ptr<CardSet>> readings;
  // Assigned by value, since the readings are destroyed on return. When no reading is found, the
  // set cleared above stays empty.
  if (played.GetAllTypedSets(readings) && !readings.empty()) last = *readings.front();
}

// A seat's played set from the snapshot's codes, sorted; the seat has played this hand.
void ReplayPlayed(int chair, int count, const uint8_t* codes) {
  LMPlayerData* seat = SeatAtChair(chair);
  // DoPlayerReplay sets this flag to false for every seat first, so after a rebuild it is true
  // just for the seats whose play was restored.
  seat->m_bAlreadyGiveCards = true;
  CCardManager* cards = ReplayStore()->getCardManager();
  CardSet* played = cards->GetGivenCards(seat->m_cViewChair);
  played->Clear();
  played->AddCardsByCode(codes, count);
  played->Sort();
  TypeLastPlay(*played);
}

// Translates the doubling state into the seat's factor: 0 and 3 give 1, 1 gives 2, 2 gives 4. A
// value above 3 changes nothing, neither factor nor flags.
void ApplyMultiType(LMPlayerData& seat, uint8_t multiType) {
  if (multiType <= kMultiTypeRefused) seat.m_bRefusedMulti = multiType == kMultiTypeRefused;
  switch (multiType) {
    case 0:
      seat.m_eMulti = 1;
      // An undecided player still has the choice to double, so the own seat gets it back; other
      // seats have no such choice to restore here.
      if (seat.m_cViewChair == 0) {
        seat.m_bSuperMulti = false;
        seat.m_bCanMulti = true;
      }
      break;
    case 1: seat.m_eMulti = 2; break;
    case 2: seat.m_eMulti = 4; break;
    case kMultiTypeRefused: seat.m_eMulti = 1; break;
    default: break;
  }
}

// Writes the snapshot into round, seats and card sets. It tests little itself and relies on
// CheckSnapshot having passed. The order matters: round data first, then the seats with their
// hands, then the plays, because the seat loop clears the flag that ReplayPlayed sets.
void DoPlayerReplay(const ReplaySnapshot& s) {
  LMDataManager* store = ReplayStore();
  LMRoundData* round = store->getRoundData();
  CCardManager* cards = store->getCardManager();
  LM_LOG(NOVA::LOG_INFO, kGame, "[doPlayerReplay]: [[Replay]] enter!");
  for (int v = 0; v < kTableChairs; ++v) cards->GetHistory(v)->clear();

  round->m_nCurSOSection = s.section;
  round->m_cLastTurnChair = s.thisChair;
  round->m_cLastTurnViewChair = ViewChairOf(s.thisChair);
  // When nobody has given cards yet, the stored view chair is kept.
  if (s.thisGiveChair >= 0) round->m_cLastGiveViewChair = ViewChairOf(s.thisGiveChair);
  // Section 4 still counts as bidding, so the lord is taken from section 5 on; in earlier sections
  // the stored lord is not touched.
  if (IsTableChair(s.lordChair) && s.section > kLastBiddingSection) {
    const int8_t lord = ViewChairOf(s.lordChair);
    store->setPlayerLord(lord);
    round->m_cLordViewChair = lord;
  }
  round->m_cOnTurnViewChair = ViewChairOf(s.onTurnChair);
  // View chair 0 is the player's own seat, so the search restarts only when the player is the one
  // to move.
  if (round->m_cOnTurnViewChair == 0 && round->GetCCardsIntelligenceAuto() != nullptr) {
    round->GetCCardsIntelligenceAuto()->resetSearch();
  }

  for (int chair = 0; chair < kTableChairs; ++chair) {
    LMPlayerData* seat = SeatAtChair(chair);
    // From here the snapshot is read by chair and the card manager addressed by view chair; mixing
    // the two would give a hand to the wrong seat.
    const int8_t v = seat->m_cViewChair;
    seat->m_cShareType = static_cast<int8_t>(s.share[chair]);
    seat->m_cOrderType = static_cast<int8_t>(s.order[chair]);
    seat->m_nSectionValue = s.playerValue[chair];
    // The clock belongs to the seat on turn. With onTurnChair 1 and remainTime 12, chair 1 gets 12
    // and the others 0; a negative time becomes 0 as well.
    seat->m_nRemainTime = chair == s.onTurnChair && s.remainTime > 0 ? s.remainTime : 0;
    ApplyMultiType(*seat, s.multiType[chair]);
    seat->m_bAlreadyGiveCards = false;
    seat->m_bShare = seat->m_cShareType != 0;
    const GameSvr::ShortCardList& dealt = s.hands[chair];
    CardSet* hand = cards->GetHandCards(v);
    hand->Clear();
    // A hidden hand stays an empty set while its count is still stored below, so an opponent can
    // hold 17 cards of which none is known. The condition must match the one in CheckSnapshot,
    // which decides whose codes were checked.
    if (v == 0 || seat->m_bShare) {
      hand->AddCardsByCode(dealt.acCards, dealt.nCardNum);
      OrderHandCards(*hand);
    }
    *cards->GetHandCount(v) = dealt.nCardNum;
  }

  // Without a seat on turn no plays are restored.
  if (s.onTurnChair >= 0) {
    // The older play goes first because both calls may set the play to beat. If both chairs have
    // cards, the newer play ends up there; if thisChair passed (count 0), the play of lastChair
    // remains.
    if (IsTableChair(s.lastChair)) ReplayPlayed(s.lastChair, s.lastCount, s.lastCards);
    if (IsTableChair(s.thisChair)) {
      ReplayPlayed(s.thisChair, s.thisCount, s.thisCards);
      // The newest play is also kept as the current one, apart from the seat's own played set. A
      // pass leaves it empty.
      CardSet& current = cards->giveCards();
      current.Clear();
      current.AddCardsByCode(s.thisCards, s.thisCount);
      current.Sort();
    }
    // The seat on turn is about to play, so its previous cards leave the table. This has to follow
    // ReplayPlayed, which may just have filled that very set.
    if (CardSet* onTurn = cards->GetGivenCards(round->m_cOnTurnViewChair)) onTurn->Clear();
  }

  LM_LOG(NOVA::LOG_DEBUG, kGame,
         "[doPlayerReplay]: [[Replay]] section=%d, lastChair=%d, thisChair=%d, thisGiveChair=%d, onTurn=%d, "
         "myChair=%d, lordChair=%d, remainTime=%d",
         s.section, s.lastChair, s.thisChair, s.thisGiveChair, s.onTurnChair, s.myChair, s.lordChair, s.remainTime);
  // One buffer serves all the lines below, as each log call formats a single card set into it.
  char text[256];
  for (int chair = 0; chair < kTableChairs; ++chair) {
    LM_LOG(NOVA::LOG_DEBUG, kGame,
           "[doPlayerReplay]: [[Replay]] player_%d order=%d, multiType=%d, share=%d, trust=%d, multi=%d", chair,
           s.order[chair], s.multiType[chair], s.share[chair], s.trust[chair], s.multi[chair]);
    LM_LOG(NOVA::LOG_DEBUG, kGame, "[doPlayerReplay]: [[Replay]] player_%d hand:%s", chair,
           cards->GetHandCards(ViewChairOf(chair))->toString(text, sizeof text));
  }
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[doPlayerReplay]: [[Replay]] last:%s", cards->lastGive().toString(text, sizeof text));
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[doPlayerReplay]: [[Replay]] this:%s",
         cards->giveCards().toString(text, sizeof text));
}

void TakeTotalTimeLeft(int32_t left, const char* caller) {
  LMInGameUserData* user = ReplayStore()->getInGameUserData();
  // Without this flag the total timer is not in use and the snapshot's value is ignored.
  if (!user->m_bNeedCalcTotalTimer) return;
  user->m_iTotalTimeOutLeft = left;
  LM_LOG(NOVA::LOG_EVENT, kGame, "%s, [timer] m_iTotalTimeOutLeft: %d", caller, left);
}

// The wild cards of a seat's played set stand for their represented codes, and the play to
// beat is typed with them. The represented codes follow the message's card order, which the
// sorted set no longer has, so each card takes the code paired with its own code there.
void SetCardChange(int chair, int count, const uint8_t* codes, const uint8_t* represented) {
  // Runs after DoPlayerReplay, which fills the played set, and expects a chair with a seat and a
  // count and codes that CheckSnapshot accepted.
  CCardManager* cards = ReplayStore()->getCardManager();
  CardSet* played = cards->GetGivenCards(SeatAtChair(chair)->m_cViewChair);
  // Marks message positions already taken, so equal codes are paired one by one. With codes {5, 5}
  // and represented {7, 9}, the first card 5 takes 7 and the second takes 9; without the marks
  // both would take 7.
  std::vector<bool> used(static_cast<size_t>(count), false);
  for (int i = 0; i < played->GetCount(); ++i) {
    CCard* card = played->GetCard(static_cast<int16_t>(i));
    auto* wild = dynamic_cast<CCardWild*>(card);
    if (wild == nullptr) {
      LM_LOG(NOVA::LOG_ERROR, kNova, "[setCardChange]: card dynamic_cast not fit!");
      continue;
    }
    int at = 0;
    while (at < count && (used[static_cast<size_t>(at)] || codes[at] != card->getCode())) ++at;
    // The card does not occur in the message's list, so it keeps its current code.
    if (at == count) continue;
    used[static_cast<size_t>(at)] = true;
    const uint8_t as = represented[at];
    // A plain card can stand for nothing but itself. A differing code is logged and not applied,
    // and the position stays used.
    if (!wild->isWild()) {
      if (as != card->getCode()) {
        LM_LOG(NOVA::LOG_ERROR, kNova, "[setCardChange]: plain card %d played as %d, kept", card->getCode(), as);
      }
      continue;
    }
    // The range is tested before changeTo sees the code. A code that is refused is logged, and the
    // loop goes on with the other cards.
    if (as < 1 || as > kMaxCardCode || !wild->changeTo(as)) {
      LM_LOG(NOVA::LOG_ERROR, kNova, "[setCardChange]: wild card %d cannot stand for %d", card->getCode(), as);
    }
  }
  // ReplayPlayed typed this set before the represented codes were known, so it has to be typed
  // again now.
  TypeLastPlay(*played);
}

}  // namespace

// True passes the message on to other units, false ends it here. Events of other types and unknown
// ids are passed on untouched.
bool CBehaviorReplay::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != kTypeGameMsg) return true;
  switch (nEventID) {
    case kMsgReplay: onPlayerReplayNotify(pParam); return true;
    case kMsgOtherReplay: onOtherReplayNotify(pParam); return false;
    case kMsgBeneathReplay: onBeneathNotify(pParam); return false;
    case kMsgRememberCard: onReplayItemRecordCard(pParam); return false;
    default: return true;
  }
}

void CBehaviorReplay::onPlayerReplayNotify(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onPlayerReplayNotify]: [[MainProc]][[GameMsg]] logic replay received!");
  auto replay = std::make_unique<GameSvr::TableMsgReplay>();
  if (!ReadMsgBody(pParam, replay.get())) return;
  // The snapshot points into the message, so the message object stays alive until the handler
  // returns.
  const ReplaySnapshot snapshot = SnapshotOf(*replay);
  if (!CheckSnapshot(snapshot, "onPlayerReplayNotify")) return;
  // Sent once the snapshot has passed its checks but before the store changes: listeners still
  // find the old hand here and the new one at kEvLocalReplay. A dropped replay sends neither.
  ReplayDispatch(kEvReplayBefore);
  DoPlayerReplay(snapshot);
  TakeTotalTimeLeft(snapshot.totalTimeOutLeft, "NLogic::CBehaviorReplay::onPlayerReplayNotify");
  ReplayDispatch(kEvLocalReplay);
}

// Tells the UI which seat came back. The body's first byte is a chair of the message, while the
// event carries the view chair; nothing in the store changes.
void CBehaviorReplay::onOtherReplayNotify(LMFramework::LMEventParam* pParam) {
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  if (message == nullptr) return;
  const LMPlayerData* seat = SeatAtChair(message->body[0]);
  if (seat == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "[onOtherReplayNotify]: no seat at chair %d", message->body[0]);
    return;
  }
  LMFramework::LMEventParamBase param;
  param.nParam1 = seat->m_cViewChair;
  sendGlobalEvent(kTypeClientInner, kEvOtherReplay, &param, LM_ID_MAIN_UI);
}

// Applies the bottom cards of a hand that is being replayed: names the lord, gives the lord the
// turn, stores the multiple with its text and adds the cards to the lord's hand. Everything is
// read and checked before the first write.
void CBehaviorReplay::onBeneathNotify(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorReplay::onBeneathNotify");
  auto* message = dynamic_cast<LMEventParamGameMessage*>(pParam);
  LMDataManager* store = ReplayStore();
  CCardManager* cards = store->getCardManager();
  if (message != nullptr && cards != nullptr) {
    const unsigned char* body = message->body;
    LMPlayerData* lordSeat = SeatAtChair(body[kBeneathLordAt]);
    // Read as a signed byte, so 255 becomes -1 and is refused by the count test below. The
    // multiple is read the same way.
    const int count = static_cast<int8_t>(body[kBeneathCountAt]);
    const int multi = static_cast<int8_t>(body[kBeneathMultiAt]);
    int32_t length = 0;
    // Copied bytewise because the length lies in a plain byte buffer, where a cast pointer would
    // break the aliasing rules.
    std::memcpy(&length, body + kBeneathTextLengthAt, sizeof length);
    // A text comes only with a multiple above 1. Setting the length to 0 before the checks keeps
    // leftover bytes in that field from dropping the whole message.
    if (multi <= 1) length = 0;
    // The count is tested before the codes, so no more than four of them are looked at.
    if (lordSeat == nullptr || count < 0 || count > kMaxBottomCards || !AreCardCodes(body + kBeneathCodesAt, count) ||
        length < 0 || length > kMaxBottomTextBytes) {
      LM_LOG(NOVA::LOG_ERROR, kNova, "[onBeneathNotify]: bottom cards dropped, lord=%d count=%d text=%d",
             body[kBeneathLordAt], count, length);
      return;
    }
    LMRoundData* round = store->getRoundData();
    const int8_t lord = lordSeat->m_cViewChair;
    // The lord opens the play, so last giver, last turn and current turn all point to the lord's
    // view chair.
    store->setPlayerLord(lord);
    round->m_cLordViewChair = lord;
    round->m_cLastGiveViewChair = lord;
    round->m_cLastTurnViewChair = lord;
    round->m_cOnTurnViewChair = lord;
    if (lord == 0 && round->GetCCardsIntelligenceAuto() != nullptr) round->GetCCardsIntelligenceAuto()->resetSearch();
    round->m_nBottomMulti = multi;
    // Built with an explicit length, so the text needs no terminating zero in the message.
    const std::string text(reinterpret_cast<const char*>(body + kBeneathTextAt), static_cast<size_t>(length));
    round->SetBottomMultiDesc(text);
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorReplay::onBeneathNotify SetBottomMulti = %d,BottomMultiDesc = %s", multi,
           text.c_str());
    CardSet& bottom = cards->bottomCards();
    // The bottom set is replaced, but the hand count below is added to: 17 cards and 3 bottom
    // cards make 20. The handler therefore counts on running once per restored hand.
    bottom.Clear();
    bottom.AddCardsByCode(body + kBeneathCodesAt, count);
    bottom.Sort();
    *cards->GetHandCount(lord) += count;
    // The cards themselves join only a hand that is shown; for a hidden lord just the count grows.
    if (lord == 0 || lordSeat->m_bShare) cards->GetHandCards(lord)->Add(bottom);
  }
  // Also sent when there was no game message or no card manager; a message whose content was
  // refused has returned above without it.
  sendGlobalEvent(kTypeGameMsg, kEvGiveBottomReplay, nullptr, LM_ID_MAIN_UI);
}

// Refills the card recorder from one byte stream per seat. The first loop checks all three streams
// and the second writes, so a bad stream in the last seat cannot leave the recorder half filled.
void CBehaviorReplay::onReplayItemRecordCard(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorReplay::onReplayItemRecordCard");
  auto record = std::make_unique<GameSvr::TableMsgRememberCard>();
  if (!ReadMsgBody(pParam, record.get())) return;
  for (int chair = 0; chair < kTableChairs; ++chair) {
    const GameSvr::RememberCardList& stream = record->astPlayedCards[chair];
    // The length is tested before any byte is read, which keeps the inner loop within the 40 bytes
    // of the stream.
    bool fits = SeatAtChair(chair) != nullptr && stream.bCardNum <= kMaxStreamBytes;
    for (int i = 0; fits && i < stream.bCardNum; ++i) {
      fits = stream.acCards[i] == kStreamPlayEnd || stream.acCards[i] <= kMaxCardCode;
    }
    if (!fits) {
      LM_LOG(NOVA::LOG_ERROR, kNova, "[onReplayItemRecordCard]: card record dropped, chair %d length %d", chair,
             stream.bCardNum);
      return;
    }
  }
  LMRecordCardData* recorder = LMRecordCardData::getInstance();
  // Old plays go first, as the streams hold the plays from the start and would otherwise be
  // recorded twice.
  recorder->reset();
  for (int chair = 0; chair < kTableChairs; ++chair) {
    const GameSvr::RememberCardList& stream = record->astPlayedCards[chair];
    const int8_t v = SeatAtChair(chair)->m_cViewChair;
    // Collects the codes of one play until its end mark. The stream 5, 6, 255, 255, 7, 255 gives
    // the plays {5, 6}, {} and {7}; codes after the last mark are not recorded.
    std::vector<uint8_t> collected;
    for (int i = 0; i < stream.bCardNum; ++i) {
      const uint8_t code = stream.acCards[i];
      // Zero passes the check above but is no card, so it is skipped without ending the play.
      if (code == 0) continue;
      if (code != kStreamPlayEnd) {
        collected.push_back(code);
        continue;
      }
      auto play = std::make_unique<CardSet>();
      play->AddCardsByCode(collected.data(), static_cast<int>(collected.size()));
      collected.clear();
      // The recorder takes over ownership of the play.
      recorder->addPlayed(v, std::move(play));
    }
  }
  sendGlobalEvent(kTypeClientInner, kEvRecordCardReplay, nullptr, LM_ID_MAIN_UI);
}

// After the wild replay is applied the base still gets the event. It does not know that id and
// returns true, so the message is passed on; the other ids get the base's answer.
bool CBehaviorReplayWild::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType == kTypeGameMsg && nEventID == kMsgWildReplay) onPlayerReplayNotifyWild(pParam);
  return CBehaviorReplay::onEvent(nType, nEventID, pParam);
}

void CBehaviorReplayWild::onPlayerReplayNotifyWild(LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onPlayerReplayNotifyWild]: [[MainProc]][[GameMsg]] logic replay received!");
  auto replay = std::make_unique<GameSvr::TableMsgWildReplay>();
  if (!ReadMsgBody(pParam, replay.get())) return;
  const ReplaySnapshot snapshot = SnapshotOf(*replay);
  if (!CheckSnapshot(snapshot, "onPlayerReplayNotifyWild")) return;
  // The number is stored before any card set is rebuilt, so whatever reads it meanwhile finds the
  // one of this hand. The call reaches the override of the two-wild unit.
  setWildNumber(*replay);
  DoPlayerReplay(snapshot);
  // Same order as in the rebuild, last before this, because each call sets the play to beat again
  // and the newer play must win.
  if (IsTableChair(snapshot.lastChair)) {
    SetCardChange(snapshot.lastChair, snapshot.lastCount, snapshot.lastCards, replay->acLastWildCards);
  }
  if (IsTableChair(snapshot.thisChair)) {
    SetCardChange(snapshot.thisChair, snapshot.thisCount, snapshot.thisCards, replay->acThisWildCards);
  }
  TakeTotalTimeLeft(snapshot.totalTimeOutLeft, "NLogic::CBehaviorReplayWild::onPlayerReplayNotifyWild");
  ReplayDispatch(kEvLocalReplay);
}

void CBehaviorReplayWild::setWildNumber(const GameSvr::TableMsgWildReplay& replay) {
  ReplayStore()->getRoundData()->m_nWildNumber = replay.chWildNumber;
}

// In two-wild play m_nWildNumber comes from chExBaseWildNumber, not from the chWildNumber the
// one-wild unit reads.
void CBehaviorReplayWildEx::setWildNumber(const GameSvr::TableMsgWildReplay& replay) {
  LMRoundData* round = ReplayStore()->getRoundData();
  round->m_nExWildNumber = replay.chExWildNumber;
  round->m_nWildNumber = replay.chExBaseWildNumber;
}

}  // namespace NLogic

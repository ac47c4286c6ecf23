/*
 * Turns the table's doubling messages into round and player data, and the doubling buttons into
 * one outgoing request. The offer handler sets the self player's flags and stores the super value,
 * which a super choice later reads back, so the offer has to come first. Sending a choice changes
 * nothing locally; the result notice records it in the round and on the seat. A separate behavior
 * applies sync messages, which overwrite the seats' total multiples. Handlers write the shared
 * data before the closing UI event, which carries no parameter, so listeners read the stores.
 */
#include "GameLogic/Logic/BehaviorMulti.h"

#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr int kCommonMultiValues = 7;
constexpr int kModeDouble = 1;
constexpr int kModeSuper = 2;
// Used for both the request and the recorded result, so the two stay equal.
constexpr int32_t kSuperMultiplier = 4;

void Dispatch(int nEventID, LMFramework::LMEventParam* pParam) {
  CEventManager::GetInstancePtr()->DispatchEvent(nEventID, pParam);
}

}  // namespace

void CBehaviorMultiUp::registerEvents() {
  subscribeEvent(100255, this, &CBehaviorMultiUp::onPressMultiUp);
  subscribeEvent(100256, this, &CBehaviorMultiUp::onPressDontMultiUp);
  subscribeEvent(100257, this, &CBehaviorMultiUp::onPressSuperMultiUp);
  subscribeEvent(100249, this, &CBehaviorMultiUp::onPressTrust);
  subscribeEvent(kMsgCanMulti, this, &CBehaviorMultiUp::onCanMultiUpNotify);
  subscribeEvent(kMsgMultiUp, this, &CBehaviorMultiUp::doMultiUpResultNotifyLogic);
}

void CBehaviorMultiUp::onCanMultiUpNotify(int, LMFramework::LMEventParam* pParam) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // Set before the body is read: even an offer without a readable body opens the section, and
  // onPressTrust then acts.
  store->getRoundData()->m_nCurSOSection = kDoublingSection;
  GameSvr::TableMsgCanMulti offer;
  if (!ReadMsgBody(pParam, &offer)) return;
  const int count = offer.stModes.cModeCount;
  LM_LOG(NOVA::LOG_INFO, kGame, "LMMultiUpSection::onCanMultyRsp ,cModeCount = %d \n", count);
  LMPlayerData* self = store->GetSelfPlayer();
  // Clears what the previous offer left. m_nSuperMultiValue is not cleared; it changes only when a
  // super entry arrives.
  self->m_nCantMultiReason = 0;
  self->m_bSuperMulti = false;
  self->m_bCanMulti = false;
  // Capacity of the message's array. The loop stops at the smaller of this and the server's count,
  // and a negative count runs no pass.
  constexpr int kRoom = static_cast<int>(sizeof offer.stModes.astMulti / sizeof offer.stModes.astMulti[0]);
  for (int i = 0; i < count && i < kRoom; ++i) {
    const GameSvr::MultiOption& entry = offer.stModes.astMulti[i];
    LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorMultiUp::onCanMultiUpNotify i = %d, stMulti.chMultiMode = %d", i,
           entry.chMultiMode);
    if (entry.chMultiMode == kModeDouble) {
      self->m_bCanMulti = true;
    } else if (entry.chMultiMode == kModeSuper) {
      self->m_bSuperMulti = true;
      self->m_nSuperMultiValue = static_cast<uint32_t>(entry.iModeValue);
    } else {
      // Any other mode carries the reason why doubling is barred. It also cancels a double entry
      // read earlier, so entry order matters; m_bSuperMulti is left alone.
      self->m_bCanMulti = false;
      self->m_nCantMultiReason = entry.iModeValue;
    }
  }
  // A player under trust declines at once, without a button press. The UI event still follows,
  // with the flags already set.
  if ((self->m_cTrust & kActForSeatMask) != 0) doMultiUpReqLogic(kDontDouble);
  Dispatch(kEvCanMulti, nullptr);
}

// Builds the 8-byte entry: mode, multiplier, two zero bytes, then the 32-bit value. With a stored
// super value of 500, kSuperDouble gives 2, 4, 0, 0 and then 500.
void CBehaviorMultiUp::doMultiUpReqLogic(int nChoice) {
  int8_t mode = 0;
  int8_t multi = 0;
  uint32_t value = 0;
  switch (nChoice) {
    case kDouble: mode = kModeDouble, multi = 2; break;
    // Declining has no mode of its own: it is a double with multiplier 1.
    case kDontDouble: mode = kModeDouble, multi = 1; break;
    case kSuperDouble:
      mode = kModeSuper, multi = kSuperMultiplier;
      value = LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_nSuperMultiValue;
      break;
    default: break;
  }
  char entry[kEntrySize] = {};
  entry[0] = static_cast<char>(mode);
  entry[1] = static_cast<char>(multi);
  // Copied in the machine's own byte order; memcpy avoids writing an integer through a char
  // buffer.
  std::memcpy(entry + 4, &value, sizeof value);
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorMultiUp::doMultiUpReqLogic \n");
  LM_LOG(NOVA::LOG_INFO, kGame, "doMultiUpReqLogic ,cModeCount = %d cMulti = %d  iModeValue = %lu  \n", mode, multi,
         static_cast<unsigned long>(value));
  // Without the service the choice is dropped and not retried.
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->SendGameMsg(kMsgMultiUp, entry, kEntrySize);
}

void CBehaviorMultiUp::onPressTrust(int, LMFramework::LMEventParam*) {
  if (LMDataManager::GetInstancePtr()->getRoundData()->m_nCurSOSection != kDoublingSection) return;
  doMultiUpReqLogic(kDontDouble);
}

void CBehaviorMultiUp::doMultiUpResultNotifyLogic(int, LMFramework::LMEventParam* pParam) {
  GameSvr::TableMsgMultiUp notice;
  if (!ReadMsgBody(pParam, &notice)) return;
  LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
  // The round keeps the notice as received, even when no seat matches the chair; the event goes
  // out in that case too.
  round->chChair = notice.chChair;
  round->chMultiMode = notice.stMulti.chMultiMode;
  round->chMulti = notice.stMulti.chMulti;
  round->chEnd = notice.chEnd;
  if (LMPlayerData* seat = SeatAtChair(notice.chChair)) {
    if (notice.stMulti.chMultiMode == kModeDouble) {
      seat->m_eMulti = notice.stMulti.chMulti;
    } else if (notice.stMulti.chMultiMode == kModeSuper) {
      // The notice's own chMulti is not used for a super double; the seat gets the fixed 4.
      seat->m_eMulti = kSuperMultiplier;
      seat->m_nSuperMultiValue = static_cast<uint32_t>(notice.stMulti.iModeValue);
    }
  } else {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[doMultiUpResultNotifyLogic]: no seat at chair %d", notice.chChair);
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "doMultiUpResultNotifyLogic chair = %d, cMulti = %d, chMultiMode = %d", notice.chChair,
         notice.stMulti.chMulti, notice.stMulti.chMultiMode);
  Dispatch(kEvMultiUp, nullptr);
}

bool CBehaviorMulti::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  // The handler's 0 (applied) becomes false. An unreadable sync returns true, just like a message
  // of another type or id.
  if (nType == kTypeGameMsg && nEventID == kMsgMultiSync) return onMultiUpChangeNotify(pParam) != 0;
  return true;
}

int CBehaviorMulti::onMultiUpChangeNotify(LMFramework::LMEventParam* pParam) {
  GameSvr::TableMsgMultiSync sync;
  if (!ReadMsgBody(pParam, &sync)) return 1;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMRoundData* round = store->getRoundData();
  // All or nothing: a sync announcing fewer than seven values leaves the stored counts as they
  // were.
  if (sync.chCommonMultiTypeNum >= kCommonMultiValues) {
    for (int k = 0; k < kCommonMultiValues; ++k) {
      LM_LOG(NOVA::LOG_INFO, kGame, "stMultiDetai[j].TypeCount = %d, pCmd->CommonMultiTypeVal[j] = %d",
             round->m_stMultiDetail[0].astDetail[k].TypeCount, sync.CommonMultiTypeVal[k]);
      // Every table's detail gets the same count. The log line above must come first to show the
      // old one.
      for (auto& table : round->m_stMultiDetail) table.astDetail[k].TypeCount = sync.CommonMultiTypeVal[k];
    }
  }
  LMPlayerData* seats[3];
  for (int chair = 0; chair < 3; ++chair) {
    seats[chair] = store->GetPlayerDataByChair(static_cast<int8_t>(chair));
  }
  // Taken before the loop below, which overwrites the multiples being compared.
  const bool localSame = seats[0]->m_n64Multi == seats[1]->m_n64Multi && seats[1]->m_n64Multi == seats[2]->m_n64Multi;
  const bool cmdSame = sync.allMulti[0] == sync.allMulti[1] && sync.allMulti[1] == sync.allMulti[2];
  const int32_t multiType = store->getInGameUserData()->getMultiType();
  for (int chair = 0; chair < 3; ++chair) {
    LMPlayerData* seat = SeatAtChair(chair);
    const int64_t multi = sync.allMulti[chair];
    if (seat == nullptr) continue;
    LM_LOG(NOVA::LOG_INFO, kGame, "%s viewSeate:%d, m_n64Multi:%d, bLocalSample = %d, bCmdSample = %d",
           "NLogic::CBehaviorMulti::onMultiUpChangeNotify", seat->m_cViewChair, static_cast<int>(seat->m_n64Multi),
           localSame ? 1 : 0, cmdSame ? 1 : 0);
    // Growth is announced only for view chair 0, and not when equal local multiples become
    // unequal. From 3/3/3, a sync of 6/6/6 is announced but 6/3/3 is not; from 6/3/3, any change
    // of that seat passes.
    if (seat->m_cViewChair == 0 && seat->m_n64Multi != multi && (!localSame || cmdSame)) {
      // Only the low 32 bits are used. The old > 0 tests below keep zero out of the division.
      const int32_t old = static_cast<int32_t>(static_cast<uint32_t>(seat->m_n64Multi));
      int64_t change = 0;
      if (multiType == 0 && old > 0) {
        // Type 0 reports a whole-number factor, type 1 the difference: 6 to 12 gives 2 or 6. A
        // drop from 12 to 6 gives 0 or -6, and neither is sent.
        change = multi / old;
      } else if (multiType == 1 && old > 0) {
        change = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(multi))) - old;
      }
      if (change > 0) {
        LMFramework::LMEventParamBase param;
        param.n64Param1 = change;
        // Goes out before the seat's new multiple is stored below.
        Dispatch(kEvMultiChange, &param);
      }
    }
    // Stored whether or not a change was announced; a zero is stored too and merely logged.
    seat->m_n64Multi = multi;
    if (multi == 0) {
      LM_LOG(NOVA::LOG_INFO, kGame, "LMGameBaseSection::onMultyChangeRsp viewSeate:%d \n,Muti value=%d",
             seat->m_cViewChair, static_cast<int>(multi));
    }
  }
  // Sent once per applied sync, even if no multiple changed.
  Dispatch(kEvMultiChangeBottomBar, nullptr);
  return 0;
}

}  // namespace NLogic

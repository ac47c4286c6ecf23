/*
 * Keeps the trusteeship bits of the seats in step between the player, the server and the table UI.
 * The player's buttons and a run of clock time-outs change the local seat first and then send a
 * one-byte message, while the server's notice overwrites the bits of whichever chair it names. All
 * paths share the seat's m_cTrust in the data store, and the time-out path also reads the round's
 * time-out counter, which switching off sets back to zero.
 */
#include "GameLogic/Logic/BehaviorTrust.h"

#include <cstring>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TableMsgRead.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "framework/Event/Param/LMEventParamUILocalMsg.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace NLogic {

namespace {

constexpr int kTypeClientInner = 7;
constexpr int kLocalPlayClock = 1;

}  // namespace

void CBehaviorTrust::registerEvents() {
  subscribeEvent(kEvPressTrust, this, &CBehaviorTrust::onPressTrust);
  subscribeEvent(kEvPressDontTrust, this, &CBehaviorTrust::onPressDontTrust);
  // The message id doubles as the event id, so the server's notice arrives under the same number
  // that sendTrust sends.
  subscribeEvent(kMsgTrust, this, &CBehaviorTrust::onTrustNotify);
  subscribeEvent(kEvClockTimeOut, this, &CBehaviorTrust::onClockTimeOut);
}

void CBehaviorTrust::sendTrust(bool bOn) {
  const char flag = bOn ? 1 : 0;
  // Without a service the message is dropped silently, while the local bit set by the caller
  // stays.
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->SendGameMsg(kMsgTrust, &flag, 1);
}

void CBehaviorTrust::tellUI(int8_t cViewChair, bool bOn) {
  const unsigned char data[2] = {static_cast<unsigned char>(cViewChair), static_cast<unsigned char>(bOn ? 1 : 0)};
  LMEventParamUILocalMsg param;
  param.setData(data, sizeof data);
  sendGlobalEvent(kTypeClientInner, kEvTrust, &param, LM_ID_MAIN_UI);
}

int32_t CBehaviorTrust::timeOutLimit() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMOneSceneData* scene =
      store->getOuterGameData()->getSceneDataBySceneID(store->getInGameUserData()->getSceneID());
  // A scene missing from the list gives kDefaultTimeOutLimit, so play there switches to
  // trusteeship at a count of 2.
  return scene == nullptr ? kDefaultTimeOutLimit : scene->nTimeoutTrust;
}

void CBehaviorTrust::onPressTrust(int, LMFramework::LMEventParam*) {
  // The or keeps the bits the server has set, such as the one that ends the total time.
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_cTrust |= 1;
  sendTrust(true);
}

void CBehaviorTrust::onPressDontTrust(int, LMFramework::LMEventParam*) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // onClockTimeOut compares this counter with the limit, so without the reset the next time-out on
  // the player's turn would switch trusteeship straight back on.
  store->getRoundData()->m_nTimerOutNumber = 0;
  store->GetSelfPlayer()->m_cTrust = 0;
  sendLocalEvent(kEvNotTrust, nullptr);
  sendTrust(false);
}

void CBehaviorTrust::onTrustNotify(int, LMFramework::LMEventParam* pParam) {
  GameSvr::TableMsgTrust notice;
  if (!ReadMsgBody(pParam, &notice)) return;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* seat = SeatAtChair(notice.bTrustChair);
  // The shared record of an empty chair stays untouched, and the UI hears of no such seat.
  if (seat == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[onTrustNotify]: no seat at chair %d, notice ignored",
           static_cast<int>(notice.bTrustChair));
    return;
  }
  const int8_t viewChair = seat->m_cViewChair;
  // The server's bits replace the old ones instead of joining them, and bits outside the mask are
  // lost: flags 0x1F are stored as 0x17.
  seat->m_cTrust = static_cast<int8_t>(static_cast<uint8_t>(notice.iTrustFlags) & kServerMask);
  const bool on = notice.iTrustFlags != 0;
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onTrustNotify]: viewseat=%d, bTurst=%d, m_cTust=%d", viewChair, notice.iTrustFlags,
         seat->m_cTrust);
  LMInGameUserData* user = store->getInGameUserData();
  // Read after the write above, so a notice for the local chair counts with its new bits.
  if ((store->GetSelfPlayer()->m_cTrust & kEndTotalTimeBit) != 0 && user->m_bNeedCalcTotalTimer) {
    user->m_iTotalTimeOutLeft = 0;
    LM_LOG(NOVA::LOG_EVENT, kGame, "%s, [timer] m_iTotalTimeOutLeft: %d", "NLogic::CBehaviorTrust::onTrustNotify",
           user->m_iTotalTimeOutLeft);
  }
  tellUI(viewChair, on);
}

void CBehaviorTrust::onClockTimeOut(int, LMFramework::LMEventParam* pParam) {
  auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const int kind = base == nullptr ? 0 : base->nParam1;
  LM_LOG(NOVA::LOG_INFO, kGame, "onClockTimeOut: nType: %d", kind);
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMRoundData* round = store->getRoundData();
  // Needs the play clock, the local player's turn (view chair 0) and enough time-outs: with a
  // limit of 2, a counter of 1 returns here and 2 goes on.
  if (kind != kLocalPlayClock || round->m_cOnTurnViewChair != 0 || round->m_nTimerOutNumber < timeOutLimit()) return;
  store->GetSelfPlayer()->m_cTrust |= 1;
  sendTrust(true);
  tellUI(0, true);
}

}  // namespace NLogic

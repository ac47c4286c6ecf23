// The room-event transaction.
#include "sdk/Transaction/GameSvrTransaction/GameSvrNotifyEventTransaction.h"

#include <algorithm>

#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

namespace {

constexpr const char* kGameSvrNotifyEventTransactionTag = "NOVA::Mainsvr";
constexpr int kEventGameStart = 5;
constexpr int kEventGameEnd = 6;
constexpr int kEventLeftRoom = 12;
constexpr int kMaxEvents = 32;

}  // namespace

CGameSvrNotifyEventTransaction::~CGameSvrNotifyEventTransaction() {
  // The manager outlives this object; no notification may reach it once it is gone.
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) {
    manager->UnregisterNotifyHandler(this);
  }
}

void CGameSvrNotifyEventTransaction::ResetRoomData() {
  UserInfo& user = CNovaDataMgr::GetInstance()->m_userInfo;
  user.nRoomStatus = ROOM_NOT_IN_ROOM;
  user.nGameSvrId = -1;
  user.nRoomId = -1;
  user.nTableId = -1;
  user.nSeatId = -1;
}

bool CGameSvrNotifyEventTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr) return true;
  CTransactionManager* manager = CTransactionManager::GetInstance();
  const auto* raw = dynamic_cast<const CUnknowMsgPara*>(msg->GetPara());
  if (result == 0 && raw != nullptr) {
    NOVAPARA::CNotifyGameEvent2ClientRZPara events;
    if (events.Unpack(raw->GetData(), raw->GetLength()) == 0) {
      UserInfo& user = CNovaDataMgr::GetInstance()->m_userInfo;
      const int count = std::max(0, std::min<int>(events.nEventNum, kMaxEvents));
      for (int i = 0; i < count; ++i) {
        const int id = events.astEvents[i].iEventID;
        NOVA_LOG(LOG_INFO, kGameSvrNotifyEventTransactionTag, "OnNotifyRoomEvent %d", id);
        if (id == kEventGameStart && user.nRoomStatus >= ROOM_IN_ROOM) {
          user.nRoomStatus = ROOM_IN_GAME;
        } else if (id == kEventGameEnd && user.nRoomStatus >= ROOM_IN_ROOM) {
          user.nRoomStatus = ROOM_IN_ROOM;
        } else if (id == kEventLeftRoom) {
          manager->CloseGameSvr();
          ResetRoomData();
        }
      }
    }
  }
  if (INovaKeyEventHandler* handler = manager->GetKeyEventHandler()) {
    handler->OnNotifyRoomEvent(result, msg->GetPara());
  }
  return true;
}

std::unique_ptr<CMsgPara> CGameSvrNotifyEventTransaction::CreateMsgPara(uint16_t msgId) {
  (void)msgId;
  return std::make_unique<CUnknowMsgPara>();
}

}  // namespace NOVA

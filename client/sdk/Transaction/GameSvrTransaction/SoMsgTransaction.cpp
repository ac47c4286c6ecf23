// The game-data transaction.
#include "sdk/Transaction/GameSvrTransaction/SoMsgTransaction.h"

#include <cstring>
#include <ctime>

#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

namespace {

// Wraps outgoing table bytes in a play request stamped with the uin and dialog id of the room
// login, and unwraps incoming notifications for the key event handler. Sending needs a room login
// first, because those values come from the shared login result. The two directions are
// independent: a play request's own reply or time-out is not reported to the game side.
constexpr const char* kSoMsgTransactionTag = "NOVA::SOMSG_LOG";
constexpr uint16_t kPlayMsgId = 15813;
constexpr uint16_t kGameDataMsgId = 15815;
constexpr int kSoMsgBadArgument = 123070025;
constexpr int kNotInRoom = 123070035;

}  // namespace

CSoMsgTransaction::~CSoMsgTransaction() {
  // The manager outlives this object; no notification may reach it once it is gone.
  if (CTransactionManager* manager = CTransactionManager::PeekInstance()) {
    manager->UnregisterNotifyHandler(this);
  }
}

int CSoMsgTransaction::SendGameMsg(int length, const char* data) {
  // Null data is refused even with length 0, while a valid pointer with length 0 sends an empty
  // request. The upper limit also keeps the length within the 16-bit nDataLen.
  if (data == nullptr || length < 0 || length > kMaxGameData) {
    NOVA_LOG(LOG_ERROR, kSoMsgTransactionTag, "SendGameMsg refused, len:%d.", length);
    return kSoMsgBadArgument;
  }
  CNovaDataMgr* store = CNovaDataMgr::GetInstance();
  if (store->m_userInfo.nRoomStatus < ROOM_IN_ROOM) return kNotInRoom;

  CMsg msg;
  msg.m_stHead.shMsgID = kPlayMsgId;
  msg.m_stHead.shMsgType = MSG_TYPE_REQUEST;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = 3;
  // Only the low 16 bits of the dialog id fit the head: 0x12345 goes out as 0x2345.
  msg.m_stHead.shDialogID = static_cast<uint16_t>(store->m_loginResult.nDialogId & 0xFFFF);

  NOVAPARA::CRequestPlayRZPara para;
  para.dwUin = store->m_loginResult.dwUin;
  para.dwTime = static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)));
  para.nDataLen = static_cast<int16_t>(length);
  if (length > 0) std::memcpy(para.szData, data, static_cast<size_t>(length));
  msg.SetPara(&para);
  NOVA_LOG(LOG_EVENT, kSoMsgTransactionTag, "SendGameMsg uin:%ul, len:%d.", para.dwUin, length);
  const int timeout = static_cast<int>(store->m_svrConfig.dwGameProtocolTimeout);
  return CTransactionManager::GetInstance()->SendMsg2Svr(SVR_KIND_GAMESVR, this, &msg, timeout, nullptr);
}

bool CSoMsgTransaction::OnRecvMsg(int result, CMsg* msg) {
  // Failed results and other ids, the play request's reply among them, end here as handled.
  if (msg == nullptr || msg->m_stHead.shMsgID != kGameDataMsgId || result != 0) return true;
  // The cast gives null when the body is of another class, so a mismatched message is dropped
  // rather than misread.
  const auto* para = dynamic_cast<const NOVAPARA::CNotifyGameDataRZPara*>(msg->GetPara());
  if (para == nullptr) return true;
  const int length = para->nDataLen;
  if (length < kSeatPrefix) {
    // Without its prefix there is no seat and no table message to hand on.
    NOVA_LOG(LOG_ERROR, kSoMsgTransactionTag, "OnGameSoMsg dropped, Len=%d.", length);
    return true;
  }
  // The seat is the fourth prefix byte read as signed: 0x02 gives seat 2, 0xFF gives -1.
  const int seat = static_cast<int8_t>(para->szData[3]);
  int32_t prefix = 0;
  std::memcpy(&prefix, para->szData, sizeof prefix);
  NOVA_LOG(LOG_INFO, kSoMsgTransactionTag, "OnGameSoMsg ID:%d,Len=%d,seat:%d.", prefix, kSeatPrefix, seat);
  if (INovaKeyEventHandler* handler = CTransactionManager::GetInstance()->GetKeyEventHandler()) {
    // The prefix is cut off: a 20-byte notification hands on 16 bytes starting at offset 4, and
    // one of exactly 4 bytes hands on length 0. The pointer leads into the message's own buffer.
    handler->OnGameSoMsg(length - kSeatPrefix, para->szData + kSeatPrefix, seat);
  }
  return true;
}

std::unique_ptr<CMsgPara> CSoMsgTransaction::CreateMsgPara(uint16_t msgId) {
  // This must stay the class OnRecvMsg casts to, or game data would be dropped.
  if (msgId == kGameDataMsgId) return std::make_unique<NOVAPARA::CNotifyGameDataRZPara>();
  return std::make_unique<CUnknowMsgPara>();
}

}  // namespace NOVA

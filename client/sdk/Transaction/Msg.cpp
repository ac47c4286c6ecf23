// Packing and unpacking of SDK messages.
#include "sdk/Transaction/Msg.h"

#include <algorithm>

#include "sdk/NewMsgPara/MsgPara.h"
#include "sdk/Transaction/TransactionManager.h"
#include "sdk/UnknowMsgPara.h"

namespace NOVA {

CMsg::~CMsg() = default;

std::unique_ptr<IPacketMsg> CMsg::MakeForPacket() { return std::make_unique<CMsg>(); }

void CMsg::SetPara(CMsgPara* para) {
  DropPara();
  m_pPara = para;
}

void CMsg::DropPara() {
  m_pOwned.reset();
  m_pPara = nullptr;
}

int CMsg::Pack(char* buffer, int capacity, int* length) {
  if (buffer == nullptr) return MSG_NULL_BUFFER;
  const int room = capacity > 0 ? std::min(capacity, kMaxMsgLen) : kMaxMsgLen;
  int headLen = 0;
  const int headRet = m_stHead.Pack(buffer, room, &headLen);
  if (headRet != 0) return headRet;
  if (m_pPara == nullptr) return MSG_NO_PARA;
  if (room < headLen) {
    DropPara();
    return MSG_HEAD_PACK_NO_ROOM;
  }
  int16_t bodyLen = static_cast<int16_t>(std::min(room - headLen, kMaxBodyLen));
  const int paraRet = m_pPara->Pack(buffer + headLen, bodyLen);
  DropPara();
  if (paraRet != 0) return paraRet;
  if (length) *length = headLen + bodyLen;
  return 0;
}

int CMsg::Unpack(const char* buffer, int length) {
  // Whatever fails below, no para of an earlier message stays behind to be read as this one's.
  DropPara();
  if (buffer == nullptr || length <= 0) return MSG_NULL_BUFFER;
  int used = 0;
  const int headRet = m_stHead.Unpack(buffer, length, &used);
  if (headRet != 0) return headRet;
  if (length == used) return MSG_NO_PARA;
  if (length < used) return MSG_HEAD_TOO_LONG;
  if (!CreatePara()) return MSG_CREATE_PARA_FAILED;
  const int bodyLen = std::min(length - used, kMaxBodyLen);
  if (m_pPara->Unpack(buffer + used, static_cast<int16_t>(bodyLen)) != 0) {
    DropPara();
    return MSG_PARA_UNPACK_FAILED;
  }
  return 0;
}

bool CMsg::CreatePara() {
  DropPara();
  CMsgParaCenter::GetInstance();
  std::unique_ptr<CMsgPara> para = CTransactionManager::GetInstance()->CreateMsgPara(m_stHead.shMsgID);
  if (!para) para = std::make_unique<CUnknowMsgPara>();
  m_pOwned = std::move(para);
  m_pPara = m_pOwned.get();
  return true;
}

}  // namespace NOVA

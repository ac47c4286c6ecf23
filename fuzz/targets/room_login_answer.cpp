// Fuzz target: the game server's room-login answer as the room entry reads it from raw bytes.
// Whatever comes, the result is success, a failed login or a lock, and only a success changes
// the dialog id.
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Transaction/Command/EnterRoomCommand.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/UnknowMsgPara.h"

LM_FUZZ_TARGET(room_login_answer) {
  const int length = static_cast<int>(size > 32767 ? 32767 : size);
  std::unique_ptr<char[]> bytes(new char[length == 0 ? 1 : length]);
  if (length > 0) std::memcpy(bytes.get(), data, static_cast<size_t>(length));
  NOVA::CUnknowMsgPara para;
  if (para.Unpack(bytes.get(), static_cast<int16_t>(length)) != 0) return 0;
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = 15801;
  msg.SetPara(&para);
  NOVA::CNovaDataMgr* store = NOVA::CNovaDataMgr::GetInstance();
  store->m_loginResult.nDialogId = -1;
  const int rc = NOVA::CEnterRoomCommand::DecodeAndSaveRspLogin(3000, 0, &msg, nullptr);
  if (rc != 0 && rc != 123070024 && rc != 123070033) __builtin_trap();
  if (rc != 0 && store->m_loginResult.nDialogId != -1) __builtin_trap();
  return 0;
}

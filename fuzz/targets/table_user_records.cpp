// Fuzz target: the SDK's user events as the table's users unit reads them (the first byte
// picks the event, the rest is the record), and the call-player notice as the server sends
// it. Seats outside the table and counts beyond the records must never be written or read.
#include <algorithm>
#include <cstring>
#include <memory>

#include "Data/Sub/DataManager.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorUsers.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "framework/Event/Param/LMEventParamBuff.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

LM_FUZZ_TARGET(table_user_records) {
  static const int kIds[] = {40001, 40002, 40003, 40004, 40005, 40006, 40010, 40016, 40020, 40169, 15818};
  if (size < 1) return 0;
  const int id = kIds[data[0] % (sizeof kIds / sizeof kIds[0])];
  const size_t rest = size - 1;
  NLogic::CBehaviorUsers unit;
  if (id == NLogic::CBehaviorUsers::kCallPlayerMsgId) {
    const size_t n = std::min<size_t>(rest, 32767);
    std::unique_ptr<char[]> bytes(new char[n == 0 ? 1 : n]);
    if (n > 0) std::memcpy(bytes.get(), data + 1, n);
    NOVA::CUnknowMsgPara para;
    if (para.Unpack(bytes.get(), static_cast<int16_t>(n)) != 0) return 0;
    NOVA::CMsgHead head;
    head.shMsgID = static_cast<int16_t>(id);
    LMDataManager* store = LMDataManager::GetInstancePtr();
    store->m_vecCallPlayerParams.clear();
    unit.OnRecvMsg(0, &head, &para);
    // One notice keeps at most one entry; the table UI takes it, here the target does, or the
    // kept entries pile up over the run.
    if (store->m_vecCallPlayerParams.size() > 1) __builtin_trap();
    store->m_vecCallPlayerParams.clear();
    return 0;
  }
  auto param = std::make_unique<LMNOVAOtherMsgParam>();
  const size_t n = std::min<size_t>(rest, LMNOVAOtherMsgParam::kMaxDataLen);
  param->m_nCmd = id;
  param->m_nDataLen = static_cast<int32_t>(n);
  if (n > 0) std::memcpy(param->m_szData, data + 1, n);
  unit.onEvent(2, id, param.get());
  return 0;
}

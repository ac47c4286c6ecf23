// The other-message parameter.
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"

#include <cstring>

// Copies a record into an event parameter and clones such parameters, using the data length solely
// to decide whether the data buffer is copied.
LMNOVAOtherMsgParam::LMNOVAOtherMsgParam(const LMNOVAOtherMsgRecord& record)
    : m_nResult(record.nResult), m_nCmd(record.nCmd), m_nReserved(record.nReserved), m_nDataLen(record.nDataLen) {
  // The full 56320 bytes are copied whatever the positive length, so 10 and 60000 both stay within
  // the arrays.
  if (m_nDataLen > 0) std::memcpy(m_szData, record.szData, sizeof(m_szData));
}

LMFramework::LMEventParam* LMNOVAOtherMsgParam::Clone() const {
  auto* copy = new LMNOVAOtherMsgParam();
  copy->m_nResult = m_nResult;
  copy->m_nCmd = m_nCmd;
  copy->m_nReserved = m_nReserved;
  copy->m_nDataLen = m_nDataLen;
  if (m_nDataLen > 0) std::memcpy(copy->m_szData, m_szData, sizeof(m_szData));
  return copy;
}

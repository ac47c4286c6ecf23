// The server-body parameter: bounded filling and copying of its data.
#include "framework/Event/Param/LMEventParamUIOtherMsgParamRsp.h"

#include <cstring>

#include "framework/Event/Param/ParamCopy.h"

namespace NLogic {

// Fills and copies a fixed block whose used part is given by m_nDataLen. setData checks everything
// before writing, and a shorter second body leaves older bytes behind it, so readers must stop at
// m_nDataLen.
bool LMEventParamUIOtherMsgParamRsp::setData(const void* pData, int32_t nLength) {
  if (nLength < 0 || nLength > kMaxDataLen || (nLength > 0 && pData == nullptr)) return false;
  if (nLength > 0) std::memcpy(m_szData, pData, static_cast<size_t>(nLength));
  m_nDataLen = nLength;
  return true;
}

LMFramework::LMEventParam* LMEventParamUIOtherMsgParamRsp::Clone() const {
  auto* pCopy = new LMEventParamUIOtherMsgParamRsp();
  pCopy->m_nResultID = m_nResultID;
  pCopy->m_cFlag = m_cFlag;
  pCopy->m_nValue = m_nValue;
  // m_nDataLen is public and can be set without setData, so it is clamped again: 60000 copies
  // 56320 bytes.
  const int nLen = LMFramework::BoundedLength(m_nDataLen, kMaxDataLen);
  pCopy->m_nDataLen = nLen;
  std::memcpy(pCopy->m_szData, m_szData, static_cast<size_t>(nLen));
  return pCopy;
}

}  // namespace NLogic

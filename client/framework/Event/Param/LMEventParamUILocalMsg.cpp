// The byte-buffer parameter: filling and copying its buffer.
#include "framework/Event/Param/LMEventParamUILocalMsg.h"

#include <cstring>

namespace NLogic {

bool LMEventParamUILocalMsg::setData(const void* pData, int32_t nLength) {
  if (nLength < 0 || (nLength > 0 && pData == nullptr)) return false;
  if (nLength == 0) {
    m_pData.reset();
    m_nDataLen = 0;
    return true;
  }
  std::unique_ptr<unsigned char[]> pNew(new unsigned char[nLength]);
  std::memcpy(pNew.get(), pData, static_cast<size_t>(nLength));
  m_pData = std::move(pNew);
  m_nDataLen = nLength;
  return true;
}

LMFramework::LMEventParam* LMEventParamUILocalMsg::Clone() const {
  auto* pCopy = new LMEventParamUILocalMsg();
  pCopy->m_nResultID = m_nResultID;
  // A length without a buffer behind it copies as empty rather than reading nothing.
  if (m_nDataLen > 0 && m_pData) pCopy->setData(m_pData.get(), m_nDataLen);
  return pCopy;
}

}  // namespace NLogic

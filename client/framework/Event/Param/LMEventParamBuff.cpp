// The raw-buffer parameter's copy.
#include "framework/Event/Param/LMEventParamBuff.h"

#include <cstring>

namespace LMFramework {

// Returns a new heap object through the base pointer; all 56320 bytes are copied, however many
// were filled.
LMEventParam* LMEventParamBuff::Clone() const {
  auto* pCopy = new LMEventParamBuff();
  pCopy->m_nParam2 = m_nParam2;
  std::memcpy(pCopy->m_szBuff, m_szBuff, sizeof(m_szBuff));
  return pCopy;
}

}  // namespace LMFramework

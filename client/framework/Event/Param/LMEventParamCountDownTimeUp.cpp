// The count-down expiry parameter's copy.
#include "framework/Event/Param/LMEventParamCountDownTimeUp.h"

namespace LMFramework {

LMEventParam* LMEventParamCountDownTimeUp::Clone() const {
  auto* pCopy = new LMEventParamCountDownTimeUp();
  pCopy->m_vecCountDownIDs = m_vecCountDownIDs;
  return pCopy;
}

}  // namespace LMFramework

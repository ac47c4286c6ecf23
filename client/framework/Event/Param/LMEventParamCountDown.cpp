// The count-down tick parameter's copy.
#include "framework/Event/Param/LMEventParamCountDown.h"

namespace LMFramework {

LMEventParam* LMEventParamCountDown::Clone() const {
  auto* pCopy = new LMEventParamCountDown();
  pCopy->m_nRemainSeconds = m_nRemainSeconds;
  pCopy->m_nCountDownID = m_nCountDownID;
  return pCopy;
}

}  // namespace LMFramework

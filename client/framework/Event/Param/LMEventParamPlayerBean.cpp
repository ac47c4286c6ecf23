// The bean change parameter's copy.
#include "framework/Event/Param/LMEventParamPlayerBean.h"

namespace LMFramework {

// Copies field by field into a default-constructed object, so a field added to the class must be
// added here too or clones carry its default.
LMEventParam* LMEventParamPlayerBean::Clone() const {
  auto* pCopy = new LMEventParamPlayerBean();
  pCopy->cViewChair = cViewChair;
  pCopy->n64Bean = n64Bean;
  pCopy->n64Change = n64Change;
  pCopy->m_nMoneyChangeReason = m_nMoneyChangeReason;
  return pCopy;
}

}  // namespace LMFramework

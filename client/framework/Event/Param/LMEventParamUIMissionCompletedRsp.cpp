// The mission-complete parameter's copy.
#include "framework/Event/Param/LMEventParamUIMissionCompletedRsp.h"

namespace NLogic {

// Fills a default-constructed object field by field; the inherited m_nResultID has to be copied
// explicitly, as the default constructor knows nothing of the source.
LMFramework::LMEventParam* LMEventParamUIMissionCompletedRsp::Clone() const {
  auto* pCopy = new LMEventParamUIMissionCompletedRsp();
  pCopy->m_nResultID = m_nResultID;
  pCopy->m_nMissionID = m_nMissionID;
  return pCopy;
}

}  // namespace NLogic

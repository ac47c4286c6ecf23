// The not-rewarded missions parameter's copy.
#include "framework/Event/Param/LMEventParamUIMissionNotRewardRsp.h"

namespace NLogic {

LMFramework::LMEventParam* LMEventParamUIMissionNotRewardRsp::Clone() const {
  auto* pCopy = new LMEventParamUIMissionNotRewardRsp();
  pCopy->m_nResultID = m_nResultID;
  pCopy->m_vecMissionIDs = m_vecMissionIDs;
  return pCopy;
}

}  // namespace NLogic

// The mission status parameter's copy.
#include "framework/Event/Param/LMEventParamUIMissionStatusRsp.h"

namespace NLogic {

LMFramework::LMEventParam* LMEventParamUIMissionStatusRsp::Clone() const {
  auto* pCopy = new LMEventParamUIMissionStatusRsp();
  pCopy->m_nStatus = m_nStatus;
  pCopy->m_n64Value = m_n64Value;
  return pCopy;
}

}  // namespace NLogic

// The quick-game answer parameter's copy.
#include "GameLogic/NOVA/LMNOVAQuickSvrParamRsp.h"

// Fills a default-built parameter field by field, so a field added to the class needs a line here
// or clones carry its default.
LMFramework::LMEventParam* LMNOVAQuickSvrParamRsp::Clone() const {
  auto* pCopy = new LMNOVAQuickSvrParamRsp();
  pCopy->m_nResultID = m_nResultID;
  pCopy->m_cIsInGame = m_cIsInGame;
  pCopy->iLifeStyle = iLifeStyle;
  pCopy->nSvrID = nSvrID;
  pCopy->nRoomID = nRoomID;
  pCopy->m_iSceneID = m_iSceneID;
  pCopy->m_iSearchSceneID = m_iSearchSceneID;
  pCopy->m_cFlag = m_cFlag;
  return pCopy;
}

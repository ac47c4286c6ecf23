// The mail answer parameter's copy.
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemResp.h"

LMEventParamUIProcessMailSystemResp::~LMEventParamUIProcessMailSystemResp() = default;

LMFramework::LMEventParam* LMEventParamUIProcessMailSystemResp::Clone() const {
  auto* pCopy = new LMEventParamUIProcessMailSystemResp();
  pCopy->m_nCmd = m_nCmd;
  pCopy->m_nResult = m_nResult;
  pCopy->m_nCgiRet = m_nCgiRet;
  pCopy->m_nType = m_nType;
  pCopy->m_nReserved = m_nReserved;
  pCopy->m_dwDstUin = m_dwDstUin;
  pCopy->m_nRecvMsgNum = m_nRecvMsgNum;
  pCopy->m_vecRecvMsgIDs.assign(m_vecRecvMsgIDs.begin(), m_vecRecvMsgIDs.end());
  pCopy->m_vecItemInfo.assign(m_vecItemInfo.begin(), m_vecItemInfo.end());
  pCopy->m_strCgiRetStr = m_strCgiRetStr;
  return pCopy;
}

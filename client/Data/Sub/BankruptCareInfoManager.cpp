// The bankrupt-care notice.
#include "Data/Sub/BankruptCareInfoManager.h"

#include "sdk/Log/LMLog.h"

// Holds one bankrupt-care notice at a time: setData() overwrites the previous one, and both resets
// put back a default notice, whose presence flag is false.
void CBankruptCareInfoManager::setData(const BankruptCareInfo& info) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s nType=%d, Title=%s, Fake=%s, Content=%s, bUTF8=%d, taskid=%d",
         "CBankruptCareInfoManager::setData", info.m_eType, info.m_strTitle.c_str(), info.m_strFakeUrl.c_str(),
         info.m_strContent.c_str(), info.m_bUTF8 ? 1 : 0, info.m_nTaskID);
  m_stInfo = info;
  // Set after the copy, which would otherwise bring in the caller's flag, false by default.
  m_stInfo.m_bHasData = true;
}

void CBankruptCareInfoManager::resetCmdData() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", "CBankruptCareInfoManager::resetCmdData");
  m_stInfo = BankruptCareInfo();
}

void CBankruptCareInfoManager::resetAllData() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "%s", "CBankruptCareInfoManager::resetAllData");
  m_stInfo = BankruptCareInfo();
  iTaoDouStatus = 0;
  iEndTimeStamp = 0;
  iSceneId = 0;
  m_nValue1 = 0;
  m_nValue2 = 0;
  // The bean pool's score, fourth value and pairs are not part of this reset.
  m_vecEntries.clear();
}

// The in-game user data: its reset and the logged scene changes.
#include "Data/Sub/InGameUserData.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "sdk/Log/LMLog.h"

void LMInGameUserData::Reset() {
  setSceneID(0);
  m_bIsNeedLogout = false;
  m_nGiveCardLimit = 25;
  m_eLifeStyle = -1;
  m_nTicketKeyLen = 0;
  m_strTicketKey.clear();
  m_nMatchType = -1;
  m_nTimeType = -1;
  m_nMatchResultType = 0;
}

void LMInGameUserData::setSceneID(int32_t id) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[setSceneID]: change value %d to %d", m_nSceneID, id);
  m_nSceneID = id;
}

bool LMInGameUserData::IsMySelfOnTable() const {
  const int32_t state = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->m_nPlayerState;
  return state != 0 && state != 5;
}

/*
 * Gives the table's code short accessors that ask the singletons afresh on each call and keep no
 * pointer of their own. The getters for the store's parts go straight through store(), so they
 * need a running data store, while playerAt tests for one first.
 */
#include "Display/InGameMain/TableAccess.h"

#include "Data/Source/CardManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/InGameUserData.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "engine/core/director/CCDirector.h"

namespace NDisplay {

LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
CCardManager* cards() { return store()->getCardManager(); }
LMRoundData* round() { return store()->getRoundData(); }
LMInGameUserData* inGame() { return store()->getInGameUserData(); }
LMOuterGameData* outer() { return store()->getOuterGameData(); }
LMCompetitiveData* ranked() { return store()->getCompetitiveData(); }
LMAvatarDeskManager* desk() { return LMAvatarDeskManager::getInstancePtr(); }
cocos2d::CCScheduler* scheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }
LMPlayerData* self() { return store()->GetPlayerDataByViewChair(0); }

LMPlayerData* playerAt(int viewChair) {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  return data ? data->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair)) : nullptr;
}

// The card manager hands back a pointer to its count; a null one is read as an empty hand.
int handCount(int viewChair) {
  const int32_t* count = cards()->GetHandCount(viewChair);
  return count ? *count : 0;
}

bool privateRoom() { return store()->getDateInfoData()->m_bIsPrivateRoom; }

int timeType() { return inGame()->m_nTimeType; }

}  // namespace NDisplay

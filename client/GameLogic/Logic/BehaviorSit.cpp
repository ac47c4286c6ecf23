// The round reset of a new game.
#include "GameLogic/Logic/BehaviorSit.h"

#include "Data/Source/CardManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorInRoom.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {}  // namespace

// Both messages lead to the same reset; the game start additionally queries the player's items.
void CBehaviorSit::registerEvents() {
  subscribeEvent(kMsgGameStart, this, &CBehaviorSit::onStartGame);
  subscribeEvent(kMsgBaseInfo, this, &CBehaviorSit::onBaseInfo);
}

// Neither marks the round as playing nor touches the lord marks; resetForNewGame adds both.
void CBehaviorSit::resetRound() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store == nullptr) return;
  LMRoundData* round = store->getRoundData();
  round->m_nCurSOSection = 1;
  store->getCardManager()->Reset();
  round->Reset();
  store->getCompetitiveData()->resetSeatSkills();
}

void CBehaviorSit::resetForNewGame() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  if (store == nullptr) return;
  resetRound();
  // Set after resetRound, so that nothing the round's own reset does can undo it.
  store->getRoundData()->setIsPlaying(true);
  for (int8_t viewChair = 0; viewChair < 3; ++viewChair) {
    // The lord mark sits in the player records, not in the round data, so it is cleared seat by
    // seat.
    store->GetPlayerDataByViewChair(viewChair)->m_bLord = false;
  }
  // A manager without the in-room unit (a challenge) never asks for present beans.
  CBehaviorInRoom* inRoom = nullptr;
  // The need is tested first, so the unit is looked up only when beans are short. The pointer
  // serves merely as proof that the unit exists, since the request itself is static.
  if (CBehaviorInRoom::needsPresentBeans() && getBehavior(&inRoom)) CBehaviorInRoom::reqPresentBean();
}

void CBehaviorSit::onStartGame(int, LMFramework::LMEventParam*) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // Used for the log line alone; without the service it is empty and the reset runs all the same.
  const std::string version = facade != nullptr ? facade->GetVersionText() : std::string();
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onStartGame]: [[MainProc]][[GameMsg]] logic start game received! version=%s",
         version.c_str());
  resetForNewGame();
  IItemQuery* items = nullptr;
  // Asked for after the reset, and skipped when the manager has no unit offering the item query.
  if (getBehavior(&items)) items->reqQueryItems();
}

void CBehaviorSit::onBaseInfo(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "[onBaseInfo]: [[MainProc]][[GameMsg]] logic baseinfo received!");
  resetForNewGame();
}

}  // namespace NLogic

// The unit managers' builders and the maker by class name.
#include "GameLogic/Logic/UnitManagers.h"

#include <functional>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "GameLogic/Logic/BehaviorSets.h"

namespace NLogic {

void COuterUnitManagerNormal::createUnits() { buildUnits(OuterUnitNames()); }

void CGameUnitManagerNormal::createUnits() { buildUnits(NormalUnitNames()); }

// Also runs for the table managers derived from this one, since they override createUnits alone.
// The base takes its units down first, so the life style still holds its old value while they
// exit.
void CGameUnitManagerNormal::exitUnits() {
  CLogicUnitManagerBase::exitUnits();
  LMDataManager::GetInstancePtr()->getInGameUserData()->m_eLifeStyle = -1;
}

void CGameUnitManagerWild::createUnits() { buildUnits(WildUnitNames()); }

void CGameUnitManagerWildEx::createUnits() { buildUnits(WildExUnitNames()); }

// The one set here that depends on the table: the order type and the multiply-up switch have to be
// in the in-game user data before this runs. They are read once per call, so a later change has no
// effect on units already built.
void GameUnitManagerChallenge::createUnits() {
  const LMInGameUserData* table = LMDataManager::GetInstancePtr()->getInGameUserData();
  buildUnits(ChallengeUnitNames(table->getOrderType(), table->bCanMultiUp()));
}

void GameUnitManagerChallengeWild::createUnits() { buildUnits(ChallengeWildUnitNames()); }

void GameUnitManagerChallengeWildEx::createUnits() { buildUnits(ChallengeWildExUnitNames()); }

void CGameUnitManagerCompetitive::createUnits() { buildUnits(CompetitiveUnitNames()); }

void CGameUnitManagerCompetitiveWild::createUnits() { buildUnits(CompetitiveWildUnitNames()); }

void CGameUnitManagerCompetitiveWildEx::createUnits() { buildUnits(CompetitiveWildExUnitNames()); }

// Each hit makes a new object, which the caller then owns. The name must match exactly, namespace
// and case included: "CGameUnitManagerWild" without "NLogic::" gives null.
LMFramework::CLogicUnitManagerBase* CreateUnitManager(const std::string& className) {
  struct Entry {
    const char* className;
    std::function<LMFramework::CLogicUnitManagerBase*()> make;
  };
  // Built once, on the first call. A new manager class needs a row here, otherwise its name gives
  // null; the challenge managers are listed without a leading C, as their classes are spelled.
  static const Entry kEntries[] = {
      {"NLogic::COuterUnitManagerNormal", [] { return new COuterUnitManagerNormal(); }},
      {"NLogic::CGameUnitManagerNormal", [] { return new CGameUnitManagerNormal(); }},
      {"NLogic::CGameUnitManagerWild", [] { return new CGameUnitManagerWild(); }},
      {"NLogic::CGameUnitManagerWildEx", [] { return new CGameUnitManagerWildEx(); }},
      {"NLogic::GameUnitManagerChallenge", [] { return new GameUnitManagerChallenge(); }},
      {"NLogic::GameUnitManagerChallengeWild", [] { return new GameUnitManagerChallengeWild(); }},
      {"NLogic::GameUnitManagerChallengeWildEx", [] { return new GameUnitManagerChallengeWildEx(); }},
      {"NLogic::CGameUnitManagerCompetitive", [] { return new CGameUnitManagerCompetitive(); }},
      {"NLogic::CGameUnitManagerCompetitiveWild", [] { return new CGameUnitManagerCompetitiveWild(); }},
      {"NLogic::CGameUnitManagerCompetitiveWildEx", [] { return new CGameUnitManagerCompetitiveWildEx(); }},
  };
  for (const auto& entry : kEntries) {
    if (className == entry.className) return entry.make();
  }
  return nullptr;
}

}  // namespace NLogic

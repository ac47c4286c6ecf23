// The lobby's unit manager and the nine table managers, one per play-mode family. They differ
// only in the set they build; the table managers also mark the table's life style invalid
// when their units exit.
#pragma once

#include <string>

#include "GameLogic/Logic/LogicUnitManagerBase.h"

namespace NLogic {

class COuterUnitManagerNormal : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override;
};

class CGameUnitManagerNormal : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override;
  // Also m_eLifeStyle -1 (no table).
  void exitUnits() override;
};

class CGameUnitManagerWild : public CGameUnitManagerNormal {
public:
  void createUnits() override;
};

class CGameUnitManagerWildEx : public CGameUnitManagerWild {
public:
  void createUnits() override;
};

class GameUnitManagerChallenge : public CGameUnitManagerNormal {
public:
  // Reads the table's order type and multiply-up switch from the in-game user data.
  void createUnits() override;
};

class GameUnitManagerChallengeWild : public GameUnitManagerChallenge {
public:
  void createUnits() override;
};

class GameUnitManagerChallengeWildEx : public GameUnitManagerChallengeWild {
public:
  void createUnits() override;
};

class CGameUnitManagerCompetitive : public CGameUnitManagerNormal {
public:
  void createUnits() override;
};

class CGameUnitManagerCompetitiveWild : public CGameUnitManagerCompetitive {
public:
  void createUnits() override;
};

class CGameUnitManagerCompetitiveWildEx : public CGameUnitManagerCompetitiveWild {
public:
  void createUnits() override;
};

// The manager of that class name ("NLogic::CGameUnitManagerNormal" ...), null for another
// name; the game-logic component's maker when no other is installed.
LMFramework::CLogicUnitManagerBase* CreateUnitManager(const std::string& className);

}  // namespace NLogic

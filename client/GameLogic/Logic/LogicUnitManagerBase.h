// A unit manager: the logic units (behaviours) of one game mode, itself a window/server event
// handler that offers events to its units. Each mode's manager builds its own unit set.
#pragma once

#include <string>

#include "framework/Event/LMEventHandler.h"

namespace LMFramework {

class CLogicUnit;

class CLogicUnitManagerBase : public LMEventHandler {
public:
  CLogicUnitManagerBase() : LMEventHandler(true) {}
  // Deletes the manager and the units it owns.
  ~CLogicUnitManagerBase() override = default;

  // Offers the event to the units in order until one takes it: 0 when one took it, 1 otherwise.
  virtual int onLocalEvent(int nType, int nEventID, LMEventParam* pParam, const LMEventHandle& sender) = 0;
  // Builds the unit set of the manager's game mode.
  virtual void createUnits() = 0;
  // init of every unit in creation order.
  virtual void initUnits() = 0;
  // onExit of every unit of the unit map, then the units' message-handler registrations go.
  virtual void exitUnits() = 0;
  // onEnter of every unit in unit-map order.
  virtual void enterUnits() = 0;
  // The behaviours every manager has (the configuration-file behaviour first); before createUnits.
  virtual void addCommonBehaviors() = 0;
  // The unit registered under that type name; null when absent.
  virtual CLogicUnit* findUnit(const std::string& typeName) = 0;
  // The per-frame hook of every unit, in unit-map order.
  virtual void updateUnits(double dt) = 0;
};

}  // namespace LMFramework

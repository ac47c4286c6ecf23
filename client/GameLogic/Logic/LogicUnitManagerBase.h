// A unit manager: owns the logic units (behaviours) of the lobby or of one play-mode family,
// initialises, enters, exits and ticks them, offers them the window/server events that reach
// the game logic, and carries the units' local and global sends. Units are offered events and
// ticked in the byte order of their unit names, not in the order they were added.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LocalEventSender.h"

namespace LMFramework {

class CLogicUnit;

class CLogicUnitManagerBase : public LMEventHandler, public ILocalEventSender {
public:
  // The local-event type under which units see their manager's sendLocalEvent.
  static constexpr int kLocalEventType = 10000;

  using UnitList = std::vector<CLogicUnit*>;
  using UnitMap = std::map<std::string, CLogicUnit*>;

  // Registers with the window/server event manager under the empty name: the manager takes
  // part in broadcasts but cannot be found by name.
  CLogicUnitManagerBase();
  // Deletes every unit once, then unregisters.
  ~CLogicUnitManagerBase() override;

  // True when a unit consumed the event. The sender handle is not passed on to the units.
  bool EventProc(int nType, int nEventID, LMEventParam* pParam, LMEventHandle sender) override;
  // Builds the manager's own units (after createCommonUnits).
  virtual void createUnits() = 0;
  // init of every unit in creation order.
  virtual void initUnits();
  // onExit of every named unit in name order, then the server-message registry is emptied.
  virtual void exitUnits();

  // The units every manager has; the component calls it right before createUnits.
  void createCommonUnits();
  // The manager's sender part goes to the unit; a non-empty name takes the unit into the name
  // table (replacing the unit stored under it); the creation list takes it in any case. The
  // manager owns the unit from here on.
  void addUnit(CLogicUnit* pUnit, const std::string& strName);
  // The unit stored under that name, or null.
  CLogicUnit* findUnit(const std::string& strName) const;
  // Offers (type, id, parameter) to the named units in name order until one returns 0
  // (consumed): 0 then, 1 when none consumed it or there are no units.
  int dispatchToUnits(int nType, int nEventID, LMEventParam* pParam);
  // onEnter of every named unit in name order.
  void enterUnits();
  // update of every named unit in name order.
  void updateUnits(double dt);

  // ILocalEventSender: the units of this manager see it as type 10000; nobody else does.
  void sendLocalEvent(int nEventID, LMEventParam* pParam) override;
  // Synchronous send to the handler of that name, with this manager's handle as sender;
  // nothing without an event manager or such a handler.
  void sendGlobalEvent(int nType, int nEventID, LMEventParam* pParam, const std::string& strTarget) override;

  const UnitList& getCreationList() const { return m_vecUnits; }
  const UnitMap& getUnitMap() const { return m_mapUnits; }

protected:
  // One step per name, in list order: make the unit (GameLogic/Logic/LogicUnitMakers.h), init,
  // addUnit.
  void buildUnits(const std::vector<const char*>& names);

private:
  UnitList m_vecUnits;
  UnitMap m_mapUnits;
  // Whether units may still hold server-message registrations: set on enter, cleared when
  // exitUnits empties the registry. A manager deleted after its exit leaves the registrations
  // made since by the next current manager alone.
  bool m_bMayHoldRegistrations = false;
};

}  // namespace LMFramework

// The unit manager base: the unit containers, the offering of events in name order, the
// local and global sends, and the units' life.
#include "GameLogic/Logic/LogicUnitManagerBase.h"

#include <algorithm>

#include "GameLogic/Logic/BehaviorSets.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Logic/LogicUnit.h"

namespace LMFramework {

CLogicUnitManagerBase::CLogicUnitManagerBase() : LMEventHandler(true) {}

CLogicUnitManagerBase::~CLogicUnitManagerBase() {
  // Each unit once: the named ones in name order, then the superseded ones in creation order.
  // A pointer added twice (under two names, or named and superseded) is deleted once.
  UnitList order;
  order.reserve(m_vecUnits.size());
  for (const auto& entry : m_mapUnits) {
    if (std::find(order.begin(), order.end(), entry.second) == order.end()) order.push_back(entry.second);
  }
  for (CLogicUnit* unit : m_vecUnits) {
    if (std::find(order.begin(), order.end(), unit) == order.end()) order.push_back(unit);
  }
  const size_t named = m_mapUnits.size();
  m_mapUnits.clear();
  m_vecUnits.clear();
  for (size_t i = 0; i < order.size(); ++i) {
    order[i]->unRegisterAllEvents();
    delete order[i];
    // Registrations of the named units go with them; after exitUnits they went already, and
    // what the registry holds then belongs to the manager that is current now.
    if (i < named && m_bMayHoldRegistrations) NovaMsgManager::GetInstance()->clearHandlers();
  }
  // LMEventHandler's destructor unregisters the handle.
}

bool CLogicUnitManagerBase::EventProc(int nType, int nEventID, LMEventParam* pParam, LMEventHandle sender) {
  (void)sender;
  return dispatchToUnits(nType, nEventID, pParam) == 0;
}

void CLogicUnitManagerBase::initUnits() {
  // By index: init may not add units, but a copy would hide nothing either way.
  for (size_t i = 0; i < m_vecUnits.size(); ++i) m_vecUnits[i]->init();
}

void CLogicUnitManagerBase::exitUnits() {
  for (const auto& entry : m_mapUnits) entry.second->onExit();
  NovaMsgManager::GetInstance()->clearHandlers();
  m_bMayHoldRegistrations = false;
}

void CLogicUnitManagerBase::createCommonUnits() { buildUnits(NLogic::CommonUnitNames()); }

void CLogicUnitManagerBase::addUnit(CLogicUnit* pUnit, const std::string& strName) {
  if (!pUnit) return;
  pUnit->setLocalEventSender(this);
  if (!strName.empty()) m_mapUnits[strName] = pUnit;
  m_vecUnits.push_back(pUnit);
}

CLogicUnit* CLogicUnitManagerBase::findUnit(const std::string& strName) const {
  const auto it = m_mapUnits.find(strName);
  return it == m_mapUnits.end() ? nullptr : it->second;
}

int CLogicUnitManagerBase::dispatchToUnits(int nType, int nEventID, LMEventParam* pParam) {
  int result = 1;
  for (const auto& entry : m_mapUnits) {
    // onEvent answers false for a consumed event.
    result = entry.second->onEvent(nType, nEventID, pParam) ? 1 : 0;
    if (result == 0) break;
  }
  return result;
}

void CLogicUnitManagerBase::enterUnits() {
  for (const auto& entry : m_mapUnits) entry.second->onEnter();
  m_bMayHoldRegistrations = true;
}

void CLogicUnitManagerBase::updateUnits(double dt) {
  for (const auto& entry : m_mapUnits) entry.second->update(dt);
}

void CLogicUnitManagerBase::sendLocalEvent(int nEventID, LMEventParam* pParam) {
  dispatchToUnits(kLocalEventType, nEventID, pParam);
}

void CLogicUnitManagerBase::sendGlobalEvent(int nType, int nEventID, LMEventParam* pParam,
                                            const std::string& strTarget) {
  LMEventManager* manager = LMEventManager::GetInstancePtr();
  if (!manager) return;
  manager->SendEventToHandler(nType, nEventID, pParam, manager->GetHandlerByName(strTarget), getHandle());
}

void CLogicUnitManagerBase::buildUnits(const std::vector<const char*>& names) {
  for (const char* name : names) {
    CLogicUnit* unit = NLogic::MakeLogicUnit(name);
    unit->init();
    addUnit(unit, name);
  }
}

}  // namespace LMFramework

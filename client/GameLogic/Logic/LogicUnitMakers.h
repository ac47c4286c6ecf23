// Makers of logic units by unit name. The behaviour sets name their units; each behaviour's
// maker is installed here by the code that builds the behaviour. A name without a maker is
// made as an inert unit: it keeps the name's place in the set, consumes no event and
// registers nothing.
#pragma once

#include <functional>
#include <string>

#include "framework/Logic/Behavior.h"

namespace NLogic {

using LogicUnitMaker = std::function<LMFramework::CLogicUnit*()>;

// Installs the maker of a unit name; an empty maker restores the built-in one (or the inert
// unit when the name has none).
void SetLogicUnitMaker(const std::string& unitName, LogicUnitMaker maker);
// A new unit for the name, never null (a maker that returns null gives the inert unit).
LMFramework::CLogicUnit* MakeLogicUnit(const std::string& unitName);

// The stand-in for a behaviour whose maker is not installed; it only keeps its name.
class CInertUnit : public LMFramework::CBehavior {
public:
  explicit CInertUnit(std::string unitName) : m_strUnitName(std::move(unitName)) {}
  const std::string& getUnitName() const { return m_strUnitName; }

private:
  std::string m_strUnitName;
};

}  // namespace NLogic

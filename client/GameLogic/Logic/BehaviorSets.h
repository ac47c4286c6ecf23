// The unit names each builder adds, in its order: the common set of every manager, the lobby's
// set and the set of each table manager. The order is the order of the init calls and of the
// units' local-event handler keys; a name listed twice replaces the earlier unit by name.
#pragma once

#include <vector>

namespace NLogic {

using UnitNameList = std::vector<const char*>;

const UnitNameList& CommonUnitNames();
const UnitNameList& OuterUnitNames();
const UnitNameList& NormalUnitNames();
const UnitNameList& WildUnitNames();
const UnitNameList& WildExUnitNames();
// The classic challenge set: the bidding unit by the table's order type (0 the plain kind),
// the doubling unit only when the table has the multiply-up step.
UnitNameList ChallengeUnitNames(int orderType, bool canMultiUp);
const UnitNameList& ChallengeWildUnitNames();
const UnitNameList& ChallengeWildExUnitNames();
const UnitNameList& CompetitiveUnitNames();
const UnitNameList& CompetitiveWildUnitNames();
const UnitNameList& CompetitiveWildExUnitNames();

}  // namespace NLogic

// The data package's store and seat records: the data store (`LMDataManager`) with its
// sub-record getters, seat look-ups and on-table tests; the seat record (`LMPlayerData`) with
// its active skills (`LMActiveSkillData`); the login record (`LMLoginInfoData`), the server clock
// (`LMServersTime`), the client-update offer (`LMGameUpdateData`), the lobby configuration
// (`LMOuterGameData`) and the treasure package of mission rewards (`TreasurePackage`,
// `TreasureReward`).
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the classes in the state's global table (adding to the store's class when the data
// package made it already); returns 1.
int OpenDataPlayerBindings(lua_State* L);

}  // namespace lmbindings

// The data package's store and seat records: the data store (`LMDataManager`) with its
// sub-record getters, seat look-ups and on-table tests; the seat record (`LMPlayerData`) with
// its active skills (`LMActiveSkillData`); the login record (`LMLoginInfoData`) and its hand-over
// record (`LoginInfo`), the server clock (`LMServersTime`), the client-update offer
// (`LMGameUpdateData`), the lobby configuration (`LMOuterGameData`), the treasure package of
// mission rewards (`TreasurePackage`, `TreasureReward`) and the answer to a present
// (`PresentData`); generated from LMDataPlayerBindings.pkg at build time.
#pragma once

struct lua_State;

// Registers the part's type names and classes in the state's global table (adding to the
// store's class when the data package made it already); returns 1.
int tolua_LMDataPlayerBindings_open(lua_State* tolua_S);

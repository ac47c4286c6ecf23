// The data package of the script bindings: the data store's records as Lua classes, which
// scripts create, read and write: the purchase reply record (`ShopBuyRspParam`), the outcome of
// an exchange (`ExchangeInformationRsp`) and a row of the exchange record
// (`ExchangeRecordListData`), with the value types their members name (`int64_t`, `LMString`);
// and the data store's ranked data (`LMDataManager`, `LMCompetitiveData`) with the skill uses of
// the round (`Skill_competitive`) that the ranked table's skill script reads; the retention data
// (`LMRetentionData`) with its show types (`E_RETENTION_SHOWTYPE_...`) that the retention script
// reads when the player closes the window. The package's other records are bound by its parts,
// each opened from here: the store and players (DataPlayerBindings), the round
// (DataRoundBindings), shop, goods and bag (DataShopBindings), missions and mail
// (DataMissionBindings), matches, tickets and series (DataMatchBindings), the challenge, fight
// and rank records (DataRankedBindings), scenes, rooms and avatars (DataSceneBindings), common
// information and exchange (DataCommonBindings).
#pragma once

struct lua_State;

// The package's opening function: registers its classes and numbers in the state's global table
// (its own records, then its parts); returns 1. Opened after the framework and widget packages.
int tolua_LMDataBindings_open(lua_State* tolua_S);

namespace lmbindings {

inline int OpenDataBindings(lua_State* L) { return tolua_LMDataBindings_open(L); }

}  // namespace lmbindings

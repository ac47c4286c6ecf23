// The data package of the script bindings: its own records (generated from
// LMDataRecordsBindings.pkg) and then its parts, each generated from its own description, in the
// package's order.
#include "bindings/DataBindings.h"

#include "bindings/DataCommonBindings.h"
#include "bindings/DataMatchBindings.h"
#include "bindings/DataMissionBindings.h"
#include "bindings/DataPlayerBindings.h"
#include "bindings/DataRankedBindings.h"
#include "bindings/DataRoundBindings.h"
#include "bindings/DataSceneBindings.h"
#include "bindings/DataShopBindings.h"

// Generated from LMDataRecordsBindings.pkg at build time.
int tolua_LMDataRecordsBindings_open(lua_State* tolua_S);

int tolua_LMDataBindings_open(lua_State* L) {
  tolua_LMDataRecordsBindings_open(L);
  tolua_LMDataPlayerBindings_open(L);
  tolua_LMDataSceneBindings_open(L);
  tolua_LMDataMissionBindings_open(L);
  tolua_LMDataCommonBindings_open(L);
  tolua_LMDataShopBindings_open(L);
  tolua_LMDataRoundBindings_open(L);
  tolua_LMDataMatchBindings_open(L);
  tolua_LMDataRankedBindings_open(L);
  return 1;
}

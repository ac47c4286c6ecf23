// What the data package's match part binds by hand beside the code generated from its
// description (LMDataMatchBindings.pkg); included by the generated source only. Each
// TOLUA_DISABLE_<name> leaves the generated function of that name out, and the function below
// takes its place: reset of the request records, which have none of their own (a new record's
// values).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/MatchRecords.h"
#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"

// The description's names of the part's types.
using LMString = std::string;

namespace lmbindings {
namespace datamatch {

template <class V>
int resetToNew(lua_State* L, const char* type) {
  tolua_Error err{};
  if (!argumentsHold(L, tolua_isusertype(L, 1, type, 0, &err) && tolua_isnoobj(L, 2, &err), &err, "reset")) return 0;
  auto* self = Object<V>::at(L, 1);
  if (!self) return invalidSelf(L, "reset");
  *self = V();
  return 0;
}

}  // namespace datamatch
}  // namespace lmbindings

#define TOLUA_DISABLE_tolua_LMDataMatchBindings_TReqGameRank_reset00
static int tolua_LMDataMatchBindings_TReqGameRank_reset00(lua_State* L) {
  return lmbindings::datamatch::resetToNew<TReqGameRank>(L, "TReqGameRank");
}

#define TOLUA_DISABLE_tolua_LMDataMatchBindings_TReqJoinGame_reset00
static int tolua_LMDataMatchBindings_TReqJoinGame_reset00(lua_State* L) {
  return lmbindings::datamatch::resetToNew<TReqJoinGame>(L, "TReqJoinGame");
}

// What the data package's match part binds by hand beside the code generated from its
// description (LMDataMatchBindings.pkg); included by the generated source only. Each
// TOLUA_DISABLE_<name> leaves the generated function of that name out, and the function below
// takes its place: reset of the request records, which have none of their own (a new record's
// values).
// Where the form is one call, the description's hand-bound line names the function it
// replaces and the generator writes the replacement.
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

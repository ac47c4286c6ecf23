// The framework package: the local event bus and the event parameter. A parameter made with
// `new` is the script's until its `delete`; one of `new_local` or of calling the class goes
// with the collector. The bus never takes a parameter: it is the sender's after the send.
#include "bindings/FrameworkBindings.h"

#include <cstdint>

#include "bindings/BindingSupport.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace lmbindings {

namespace {

constexpr char kBus[] = "CEventManager";
constexpr char kParam[] = "LMEventParamBase";
constexpr char kParamBase[] = "LMEventParam";
constexpr char kParamBaseType[] = "LMFramework::LMEventParam";

using Param = LMFramework::LMEventParamBase;

// --- CEventManager

int busGetInstancePtr(lua_State* L) {
  Check c(L);
  if (!c.table(kBus).end(2).ok()) return c.fail("GetInstancePtr");
  tolua_pushusertype(L, CEventManager::GetInstancePtr(), kBus);
  return 1;
}

// SendEvent(id, parameter): delivered at once; id 0 sends nothing.
int busSendEvent(lua_State* L) {
  Check c(L);
  if (!c.self(kBus).number(2).object(3, kParamBase).end(4).ok()) return c.fail("SendEvent");
  auto* self = toUser<CEventManager>(L, 1);
  if (!self) return invalidSelf(L, "SendEvent");
  const auto id = static_cast<uint32_t>(static_cast<long long>(clamped(tolua_tonumber(L, 2, 0), 4e18)));
  auto* param = toUser<LMFramework::LMEventParam>(L, 3);
  if (id != 0) self->SendEvent(static_cast<int>(id), param);
  return 0;
}

// --- LMEventParamBase

int paramNew(lua_State* L, bool local) {
  Check c(L);
  if (!c.table(kParam).end(2).ok()) return c.fail(local ? "new_local" : "new");
  tolua_pushusertype(L, new Param(), kParam);
  if (local) tolua_register_gc(L, lua_gettop(L));
  return 1;
}
int paramNewOwned(lua_State* L) { return paramNew(L, false); }
int paramNewLocal(lua_State* L) { return paramNew(L, true); }

int paramCollect(lua_State* L) {
  delete toUser<Param>(L, 1);
  return 0;
}

int paramDelete(lua_State* L) {
  Check c(L);
  if (!c.self(kParam).end(2).ok()) return c.fail("delete");
  auto* self = toUser<Param>(L, 1);
  if (!self) return invalidSelf(L, "delete");
  unmarkCollection(L, self);
  delete self;
  return 0;
}

Param* paramSelf(lua_State* L, const char* name) {
  tolua_Error err{};
  Param* self = tolua_isusertype(L, 1, kParam, 0, &err) ? toUser<Param>(L, 1) : nullptr;
  if (!self) {
    char message[96];
    std::snprintf(message, sizeof message, "invalid 'self' in accessing variable '%s'", name);
    tolua_error(L, message, nullptr);
  }
  return self;
}

constexpr char kParam1[] = "nParam1";
constexpr char kParam2[] = "nParam2";
constexpr char kParam3[] = "nParam3";

template <int32_t Param::*Member, const char* Name>
int getInt(lua_State* L) {
  Param* self = paramSelf(L, Name);
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<lua_Number>(self->*Member));
  return 1;
}

template <int32_t Param::*Member, const char* Name>
int setInt(lua_State* L) {
  Param* self = paramSelf(L, Name);
  if (!self) return 0;
  tolua_Error err{};
  if (!tolua_isnumber(L, 2, 0, &err)) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return 0;
  }
  self->*Member = toInt(L, 2);
  return 0;
}

#define LM_PARAM_INT(M, NAME) tolua_variable(L, NAME, getInt<&Param::M, NAME>, setInt<&Param::M, NAME>)

}  // namespace

int OpenFrameworkBindings(lua_State* L) {
  tolua_open(L);
  for (const char* type : {kBus, kParam, kParamBase, kParamBaseType}) tolua_usertype(L, type);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  // The bus lives as long as the program: no collector, no delete.
  tolua_cclass(L, kBus, kBus, "", nullptr);
  tolua_beginmodule(L, kBus);
  tolua_function(L, "GetInstancePtr", busGetInstancePtr);
  tolua_function(L, "SendEvent", busSendEvent);
  tolua_endmodule(L);
  tolua_cclass(L, kParam, kParam, kParamBase, paramCollect);
  tolua_beginmodule(L, kParam);
  tolua_function(L, "new", paramNewOwned);
  tolua_function(L, "new_local", paramNewLocal);
  tolua_function(L, ".call", paramNewLocal);
  tolua_function(L, "delete", paramDelete);
  LM_PARAM_INT(nParam1, kParam1);
  LM_PARAM_INT(nParam2, kParam2);
  LM_PARAM_INT(nParam3, kParam3);
  tolua_endmodule(L);
  tolua_endmodule(L);
  return 1;
}

#undef LM_PARAM_INT

}  // namespace lmbindings

// The framework package: the local event bus and the event parameter. A parameter made with
// `new` is the script's until its `delete`; one of `new_local` or of calling the class goes
// with the collector. The bus never takes a parameter: it is the sender's after the send.
#include "bindings/FrameworkBindings.h"

#include <cstddef>
#include <cstdint>

#include "bindings/BindingSupport.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "Source/Scene/SceneManager.h"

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

// --- constants

struct NamedNumber {
  const char* name;
  int value;
};

const NamedNumber kTransitions[] = {
    {"LM_TRANSITION_NONE", LM_TRANSITION_NONE},
    {"LM_TRANSITION_DEFAULT", LM_TRANSITION_DEFAULT},
    {"LM_TRANSITION_CROSS_FADE", LM_TRANSITION_CROSS_FADE},
    {"LM_TRANSITION_FADE", LM_TRANSITION_FADE},
    {"LM_TRANSITION_FADE_TR", LM_TRANSITION_FADE_TR},
    {"LM_TRANSITION_JUMP_ZOOM", LM_TRANSITION_JUMP_ZOOM},
    {"LM_TRANSITION_MOVE_IN_L", LM_TRANSITION_MOVE_IN_L},
    {"LM_TRANSITION_PAGE_TURN_UP", LM_TRANSITION_PAGE_TURN_UP},
    {"LM_TRANSITION_PAGE_TURN_DOWN", LM_TRANSITION_PAGE_TURN_DOWN},
    {"LM_TRANSITION_PROGRESS", LM_TRANSITION_PROGRESS},
    {"LM_TRANSITION_ROTO_ZOOM", LM_TRANSITION_ROTO_ZOOM},
    {"LM_TRANSITION_SCENE_ORIENTED", LM_TRANSITION_SCENE_ORIENTED},
    {"LM_TRANSITION_SHRINK_GROW", LM_TRANSITION_SHRINK_GROW},
    {"LM_TRANSITION_SLIDE_IN_L", LM_TRANSITION_SLIDE_IN_L},
    {"LM_TRANSITION_SLIDE_IN_R", LM_TRANSITION_SLIDE_IN_R},
    {"LM_TRANSITION_SPLIT_COLS", LM_TRANSITION_SPLIT_COLS},
    {"LM_TRANSITION_TURN_OFF_TILES", LM_TRANSITION_TURN_OFF_TILES},
};

const NamedNumber kSoundOperations[] = {
    {"LM_MUSIC_INVALID", LM_MUSIC_INVALID},
    {"LM_EFFECT_PLAY", LM_EFFECT_PLAY},
    {"LM_LONG_EFFECT", LM_LONG_EFFECT},
    {"LM_BG_MUSIC_PLAY", LM_BG_MUSIC_PLAY},
    {"LM_BG_MUSIC_PAUSE", LM_BG_MUSIC_PAUSE},
    {"LM_BG_MUSIC_STOP", LM_BG_MUSIC_STOP},
    {"LM_VIBRATE_PLAY", LM_VIBRATE_PLAY},
    {"LM_SET_EFFECT_ENABLE", LM_SET_EFFECT_ENABLE},
    {"LM_SET_MUSIC_ENABLE", LM_SET_MUSIC_ENABLE},
    {"LM_SET_VIBRATE_ENABLE", LM_SET_VIBRATE_ENABLE},
    {"LM_EFFECT_PLAY_MUTEX", LM_EFFECT_PLAY_MUTEX},
    {"LM_EFFECT_STOP", LM_EFFECT_STOP},
    {"LM_BG_MUSIC_VOLUME", LM_BG_MUSIC_VOLUME},
    {"LM_EFFECT_VOLUME", LM_EFFECT_VOLUME},
};

template <std::size_t N>
void openNumbers(lua_State* L, const NamedNumber (&numbers)[N]) {
  for (const NamedNumber& number : numbers) tolua_constant(L, number.name, number.value);
}

// The window/server event types and the local event ids; the ids after the skill x-ray are the
// program's own and have no script name.
void openEventNumbers(lua_State* L) {
  for (int i = 0; i < kLMEventTypeCount; ++i)
    tolua_constant(L, kLMEventTypeEntries[i].name, kLMEventTypeEntries[i].value);
  for (int i = 0; i < kLMEventIdCount; ++i) {
    if (kLMEventIdEntries[i].value > LM_EV_UI_PIG_SKILL_X_RAY) continue;
    tolua_constant(L, kLMEventIdEntries[i].name, kLMEventIdEntries[i].value);
  }
}

}  // namespace

int OpenFrameworkBindings(lua_State* L) {
  tolua_open(L);
  for (const char* type : {kBus, kParam, kParamBase, kParamBaseType}) tolua_usertype(L, type);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openNumbers(L, kTransitions);
  openEventNumbers(L);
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
  openNumbers(L, kSoundOperations);
  tolua_endmodule(L);
  return 1;
}

#undef LM_PARAM_INT

}  // namespace lmbindings

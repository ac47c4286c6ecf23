// The framework package: the scene manager with its running provider and the scripts' log, the
// local event bus, the event parameter and the sound parameter. A parameter made with `new` is
// the script's until its `delete`; one of `new_local` or of calling the class goes with the
// collector. The bus never takes a parameter: it is the sender's after the send.
#include "bindings/FrameworkBindings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "bindings/BindingSupport.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "Display/Logic/Provider.h"
#include "Source/Scene/SceneManager.h"

namespace lmbindings {

namespace {

constexpr char kBus[] = "CEventManager";
constexpr char kParam[] = "LMEventParamBase";
constexpr char kParamBase[] = "LMEventParam";
constexpr char kParamBaseType[] = "LMFramework::LMEventParam";
constexpr char kMusic[] = "LMMusicParam";
constexpr char kScenes[] = "LMSceneManager";
constexpr char kProvider[] = "CProvider";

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

// --- LMEventParamBase and LMMusicParam: made by new (the script's), new_local or a call of the
// class (the collector's)

template <class P, const char* Type>
int paramNew(lua_State* L, bool local) {
  Check c(L);
  if (!c.table(Type).end(2).ok()) return c.fail(local ? "new_local" : "new");
  tolua_pushusertype(L, new P(), Type);
  if (local) tolua_register_gc(L, lua_gettop(L));
  return 1;
}
template <class P, const char* Type>
int paramNewOwned(lua_State* L) {
  return paramNew<P, Type>(L, false);
}
template <class P, const char* Type>
int paramNewLocal(lua_State* L) {
  return paramNew<P, Type>(L, true);
}

template <class P>
int paramCollect(lua_State* L) {
  delete toUser<P>(L, 1);
  return 0;
}

template <class P, const char* Type>
int paramDelete(lua_State* L) {
  Check c(L);
  if (!c.self(Type).end(2).ok()) return c.fail("delete");
  auto* self = toUser<P>(L, 1);
  if (!self) return invalidSelf(L, "delete");
  unmarkCollection(L, self);
  delete self;
  return 0;
}

template <class P, const char* Type>
void beginParamClass(lua_State* L) {
  tolua_cclass(L, Type, Type, kParamBase, paramCollect<P>);
  tolua_beginmodule(L, Type);
  tolua_function(L, "new", paramNewOwned<P, Type>);
  tolua_function(L, "new_local", paramNewLocal<P, Type>);
  tolua_function(L, ".call", paramNewLocal<P, Type>);
  tolua_function(L, "delete", paramDelete<P, Type>);
}

// pParam: the address it holds as a light userdata (nil for none); set from a light userdata or
// the object of a userdata.
int getPointer(lua_State* L) {
  Param* self = memberSelf<Param>(L, kParam, "pParam");
  if (!self) return 0;
  if (self->pParam)
    lua_pushlightuserdata(L, self->pParam);
  else
    lua_pushnil(L);
  return 1;
}

int setPointer(lua_State* L) {
  Param* self = memberSelf<Param>(L, kParam, "pParam");
  if (!self) return 0;
  if (!lua_isnil(L, 2) && !lua_isuserdata(L, 2)) {
    tolua_error(L, "invalid type in variable assignment.", nullptr);
    return 0;
  }
  self->pParam = tolua_touserdata(L, 2, nullptr);
  return 0;
}

// setStringValue(kind, text): kind 1 to 3 names strParam1 to strParam3.
int paramSetStringValue(lua_State* L) {
  Check c(L);
  if (!c.self(kParam).number(2).string(3).end(4).ok()) return c.fail("setStringValue");
  auto* self = toUser<Param>(L, 1);
  if (!self) return invalidSelf(L, "setStringValue");
  const std::string text = toString(L, 3);
  self->setStringValue(toInt(L, 2), text.c_str());
  return 0;
}

int musicSetMusicPath(lua_State* L) {
  Check c(L);
  if (!c.self(kMusic).string(2).end(3).ok()) return c.fail("setMusicPath");
  auto* self = toUser<LMMusicParam>(L, 1);
  if (!self) return invalidSelf(L, "setMusicPath");
  self->setMusicPath(toString(L, 2));
  return 0;
}

constexpr char kName_nParam1[] = "nParam1";
constexpr char kName_nParam2[] = "nParam2";
constexpr char kName_nParam3[] = "nParam3";
constexpr char kName_unParam1[] = "unParam1";
constexpr char kName_unParam2[] = "unParam2";
constexpr char kName_n64Param1[] = "n64Param1";
constexpr char kName_n64Param2[] = "n64Param2";
constexpr char kName_fParam1[] = "fParam1";
constexpr char kName_fParam2[] = "fParam2";
constexpr char kName_bParam1[] = "bParam1";
constexpr char kName_strParam1[] = "strParam1";
constexpr char kName_strParam2[] = "strParam2";
constexpr char kName_strParam3[] = "strParam3";
constexpr char kName_m_strResPath[] = "m_strResPath";
constexpr char kName_m_enmOperation[] = "m_enmOperation";
constexpr char kName_m_bEnable[] = "m_bEnable";
constexpr char kName_m_fParam[] = "m_fParam";

#define LM_PARAM_NUMBER(P, TYPE, F, M) \
  tolua_variable(L, #M, getNumber<P, TYPE, F, &P::M, kName_##M>, setNumber<P, TYPE, F, &P::M, kName_##M>)
#define LM_PARAM_FLAG(P, TYPE, M) \
  tolua_variable(L, #M, getFlag<P, TYPE, &P::M, kName_##M>, setFlag<P, TYPE, &P::M, kName_##M>)
#define LM_PARAM_REFERENCE(P, TYPE, F, M, VALUE)                           \
  tolua_variable(L, #M, getReference<P, TYPE, F, &P::M, kName_##M, VALUE>, \
                 setReference<P, TYPE, F, &P::M, kName_##M, VALUE>)

void openParams(lua_State* L) {
  beginParamClass<Param, kParam>(L);
  tolua_function(L, "setStringValue", paramSetStringValue);
  LM_PARAM_NUMBER(Param, kParam, int32_t, nParam1);
  LM_PARAM_NUMBER(Param, kParam, int32_t, nParam2);
  LM_PARAM_NUMBER(Param, kParam, int32_t, nParam3);
  LM_PARAM_REFERENCE(Param, kParam, uint32_t, unParam1, kUint32);
  LM_PARAM_REFERENCE(Param, kParam, uint32_t, unParam2, kUint32);
  LM_PARAM_REFERENCE(Param, kParam, int64_t, n64Param1, kInt64);
  LM_PARAM_REFERENCE(Param, kParam, int64_t, n64Param2, kInt64);
  LM_PARAM_NUMBER(Param, kParam, float, fParam1);
  LM_PARAM_NUMBER(Param, kParam, float, fParam2);
  LM_PARAM_FLAG(Param, kParam, bParam1);
  LM_PARAM_REFERENCE(Param, kParam, std::string, strParam1, kText);
  LM_PARAM_REFERENCE(Param, kParam, std::string, strParam2, kText);
  LM_PARAM_REFERENCE(Param, kParam, std::string, strParam3, kText);
  tolua_variable(L, "pParam", getPointer, setPointer);
  tolua_endmodule(L);
}

void openMusicParam(lua_State* L) {
  beginParamClass<LMMusicParam, kMusic>(L);
  tolua_function(L, "setMusicPath", musicSetMusicPath);
  LM_PARAM_REFERENCE(LMMusicParam, kMusic, std::string, m_strResPath, kText);
  LM_PARAM_NUMBER(LMMusicParam, kMusic, int, m_enmOperation);
  LM_PARAM_FLAG(LMMusicParam, kMusic, m_bEnable);
  LM_PARAM_NUMBER(LMMusicParam, kMusic, float, m_fParam);
  tolua_endmodule(L);
}

#undef LM_PARAM_NUMBER
#undef LM_PARAM_FLAG
#undef LM_PARAM_REFERENCE

// --- LMSceneManager and the provider it finds (the running scene)

int scenesGetInstancePtr(lua_State* L) {
  Check c(L);
  if (!c.table(kScenes).end(2).ok()) return c.fail("GetInstancePtr");
  tolua_pushusertype(L, LMSceneManager::GetInstancePtr(), kScenes);
  return 1;
}

// getCurrentProvider(): the running scene as a provider; nil when it is none.
int scenesGetCurrentProvider(lua_State* L) {
  Check c(L);
  if (!c.self(kScenes).end(2).ok()) return c.fail("getCurrentProvider");
  auto* self = toUser<LMSceneManager>(L, 1);
  if (!self) return invalidSelf(L, "getCurrentProvider");
  tolua_pushusertype(L, self->getCurrentProvider(), kProvider);
  return 1;
}

// LuaLog(function, line, text) and LuaLogNoFunName(text): one info record tagged "LUA"; the
// text is never a format.
int scenesLuaLog(lua_State* L) {
  Check c(L);
  if (!c.self(kScenes).string(2).optNumber(3).string(4).end(5).ok()) return c.fail("LuaLog");
  const char* function = tolua_tostring(L, 2, nullptr);
  LMSceneManager::LuaLog(function, toInt(L, 3), tolua_tostring(L, 4, nullptr));
  return 0;
}

int scenesLuaLogNoFunName(lua_State* L) {
  Check c(L);
  if (!c.self(kScenes).string(2).end(3).ok()) return c.fail("LuaLogNoFunName");
  LMSceneManager::LuaLogNoFunName(tolua_tostring(L, 2, nullptr));
  return 0;
}

// sendLocalEvent(id, parameter): the provider hands the event to its own recipients.
int providerSendLocalEvent(lua_State* L) {
  Check c(L);
  if (!c.self(kProvider).number(2).object(3, kParamBase).end(4).ok()) return c.fail("sendLocalEvent");
  auto* self = toUser<NDisplay::CProvider>(L, 1);
  if (!self) return invalidSelf(L, "sendLocalEvent");
  self->sendLocalEvent(toInt(L, 2), toUser<LMFramework::LMEventParam>(L, 3));
  return 0;
}

// sendGlobalEvent(type, id, parameter, handler name): sent to the named window/server event
// handler; gives the name back.
int providerSendGlobalEvent(lua_State* L) {
  Check c(L);
  if (!c.self(kProvider).number(2).number(3).object(4, kParamBase).string(5).end(6).ok())
    return c.fail("sendGlobalEvent");
  auto* self = toUser<NDisplay::CProvider>(L, 1);
  if (!self) return invalidSelf(L, "sendGlobalEvent");
  const std::string handler = toString(L, 5);
  self->sendGlobalEvent(toInt(L, 2), toInt(L, 3), toUser<LMFramework::LMEventParam>(L, 4), handler);
  pushString(L, handler);
  return 1;
}

void openScenes(lua_State* L) {
  tolua_cclass(L, kProvider, kProvider, "", nullptr);
  tolua_beginmodule(L, kProvider);
  tolua_function(L, "sendLocalEvent", providerSendLocalEvent);
  tolua_function(L, "sendGlobalEvent", providerSendGlobalEvent);
  tolua_endmodule(L);
  // The scene manager lives as long as the program: no collector, no delete.
  tolua_cclass(L, kScenes, kScenes, "", nullptr);
  tolua_beginmodule(L, kScenes);
  tolua_function(L, "GetInstancePtr", scenesGetInstancePtr);
  tolua_function(L, "getCurrentProvider", scenesGetCurrentProvider);
  tolua_function(L, "LuaLog", scenesLuaLog);
  tolua_function(L, "LuaLogNoFunName", scenesLuaLogNoFunName);
  tolua_endmodule(L);
}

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
  for (const char* type :
       {kBus, kParam, kParamBase, kParamBaseType, kMusic, kText, kUint32, kInt64, kScenes, kProvider})
    tolua_usertype(L, type);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openNumbers(L, kTransitions);
  openScenes(L);
  openEventNumbers(L);
  // The bus lives as long as the program: no collector, no delete.
  tolua_cclass(L, kBus, kBus, "", nullptr);
  tolua_beginmodule(L, kBus);
  tolua_function(L, "GetInstancePtr", busGetInstancePtr);
  tolua_function(L, "SendEvent", busSendEvent);
  tolua_endmodule(L);
  openParams(L);
  openNumbers(L, kSoundOperations);
  openMusicParam(L);
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings

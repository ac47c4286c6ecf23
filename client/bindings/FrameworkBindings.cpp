// The framework package: the recipient and provider interfaces with the running scene's provider
// and its panels, the scene manager and the scripts' log, the local event bus, the event
// parameter and the sound parameter. Providers and their panels stay the program's. A parameter
// made with `new` is the script's until its `delete`; one of `new_local` or of calling the class
// goes with the collector. The bus never takes a parameter: it is the sender's after the send.
#include "bindings/FrameworkBindings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "bindings/BindingRecords.h"
#include "bindings/BindingSupport.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "framework/Event/Delegate.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LocalEventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/Recipient.h"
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
constexpr char kRecipient[] = "CRecipient";

using Param = LMFramework::LMEventParamBase;

// --- CEventManager

int busGetInstancePtr(lua_State* L) {
  Check c(L);
  if (!c.table(kBus).end(2).ok()) return c.fail("GetInstancePtr");
  tolua_pushusertype(L, CEventManager::GetInstancePtr(), kBus);
  return 1;
}

// delete: the bus is the program's for its whole run (its subscribers and queue live in it), so
// delete refuses it; a nil self does nothing.
int busDelete(lua_State* L) {
  if (noSelf(L)) return 0;
  Check c(L);
  if (!c.self(kBus).end(2).ok()) return c.fail("delete");
  auto* self = toUser<CEventManager>(L, 1);
  if (!self) return invalidSelf(L, "delete");
  if (self == CEventManager::GetInstancePtr()) {
    tolua_error(L, "error in function 'delete': the local event bus is the program's.", nullptr);
    return 0;
  }
  releaseBox(L, 1);
  delete self;
  return 0;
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

// An event id: a number, or the userdata of an unsigned field (such as a parameter's unParam1).
uint32_t eventIdAt(lua_State* L, int i) {
  tolua_Error err{};
  if (lua_isuserdata(L, i) && tolua_isusertype(L, i, kUint32, 0, &err)) {
    const auto* id = toUser<uint32_t>(L, i);
    return id ? *id : 0;
  }
  return toUnsigned(L, i);
}

// RegisterEvent(id, key, delegate): the bus takes the delegate; -1 for id 0 or no delegate
// (scripts can make none).
int busRegisterEvent(lua_State* L) {
  Check c(L);
  if (!c.self(kBus).number(2).number(3).object(4, "IDelegate").end(5).ok()) return c.fail("RegisterEvent");
  auto* self = toUser<CEventManager>(L, 1);
  if (!self) return invalidSelf(L, "RegisterEvent");
  tolua_pushnumber(L, self->RegisterEvent(static_cast<int>(toUnsigned(L, 2)), toInt(L, 3), toUser<IDelegate>(L, 4)));
  return 1;
}

// UnRegisterEvent(key, id): removes that subscription; nothing for id 0 or an unknown one.
int busUnRegisterEvent(lua_State* L) {
  Check c(L);
  if (!c.self(kBus).number(2).end(4).ok()) return c.fail("UnRegisterEvent");
  auto* self = toUser<CEventManager>(L, 1);
  if (!self) return invalidSelf(L, "UnRegisterEvent");
  self->UnRegisterEvent(toInt(L, 2), static_cast<int>(eventIdAt(L, 3)));
  return 0;
}

// --- LMEventParamBase and LMMusicParam: made by new (the script's), new_local or a call of the
// class (the collector's)

template <class P, const char* Type>
void beginParamClass(lua_State* L) {
  beginRecordClass<P, Type>(L, deleteRecord<P, Type>, kParamBase);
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

// --- the display framework: recipients and the providers that own them

constexpr char kIRecipient[] = "IRecipient";
constexpr char kIProvider[] = "IProvider";
constexpr char kSender[] = "ILocalEventSender";
constexpr char kSenderPart[] = "LMFramework::ILocalEventSender";
constexpr char kSenderCast[] = "__LMFramework__ILocalEventSender__";
constexpr char kRoot[] = "LMWidget";
constexpr char kBody[] = "LMUIPanel";

bool isA(lua_State* L, int i, const char* type) {
  tolua_Error err{};
  return lua_isuserdata(L, i) && tolua_isusertype(L, i, type, 0, &err);
}

// An event id: a number, or the userdata of an unsigned field; anything else is reported as
// the number it should have been.
Check& eventId(Check& c, lua_State* L, int i) { return lua_isnumber(L, i) || isA(L, i, kUint32) ? c : c.number(i); }

// A recipient reached as a CRecipient (a plain one or a panel) or as the bare interface: the
// interface part is not at the start of a CRecipient, so the pointer is converted by its type.
NDisplay::IRecipient* recipientAt(lua_State* L, int i) {
  if (isA(L, i, kRecipient)) return toUser<NDisplay::CRecipient>(L, i);
  return toUser<NDisplay::IRecipient>(L, i);
}

NDisplay::IProvider* providerAt(lua_State* L, int i) {
  if (isA(L, i, kProvider)) return toUser<NDisplay::CProvider>(L, i);
  return toUser<NDisplay::IProvider>(L, i);
}

template <typename T>
T* checkedSelf(lua_State* L, Check& c, int last, const char* name, T* (*at)(lua_State*, int)) {
  if (!c.end(last).ok()) {
    c.fail(name);
    return nullptr;
  }
  T* self = at(L, 1);
  if (!self) invalidSelf(L, name);
  return self;
}

NDisplay::IRecipient* recipientSelf(lua_State* L, Check& c, int last, const char* name) {
  return checkedSelf<NDisplay::IRecipient>(L, c, last, name, recipientAt);
}

NDisplay::IProvider* providerSelf(lua_State* L, Check& c, int last, const char* name) {
  return checkedSelf<NDisplay::IProvider>(L, c, last, name, providerAt);
}

// The provider as the sender of its recipients' events: a provider, or its sender part (the
// cast property's value, or a bare sender).
LMFramework::ILocalEventSender* senderAt(lua_State* L, int i) {
  if (isA(L, i, kProvider)) return toUser<NDisplay::CProvider>(L, i);
  if (isA(L, i, kSender) || isA(L, i, kSenderPart)) return toUser<LMFramework::ILocalEventSender>(L, i);
  return nullptr;
}

Check& senderSelf(Check& c, lua_State* L) {
  return isA(L, 1, kProvider) || isA(L, 1, kSender) || isA(L, 1, kSenderPart) ? c : c.self(kProvider);
}

// sendLocalEvent(id, parameter): the provider hands the event to its own recipients.
int providerSendLocalEvent(lua_State* L) {
  Check c(L);
  eventId(senderSelf(c, L), L, 2).object(3, kParamBase);
  LMFramework::ILocalEventSender* self = checkedSelf(L, c, 4, "sendLocalEvent", senderAt);
  if (self) self->sendLocalEvent(static_cast<int>(eventIdAt(L, 2)), toUser<LMFramework::LMEventParam>(L, 3));
  return 0;
}

// sendGlobalEvent(type, id, parameter, handler name): sent to the named window/server event
// handler; gives the name back.
int providerSendGlobalEvent(lua_State* L) {
  Check c(L);
  eventId(eventId(senderSelf(c, L), L, 2), L, 3).object(4, kParamBase).string(5);
  LMFramework::ILocalEventSender* self = checkedSelf(L, c, 6, "sendGlobalEvent", senderAt);
  if (!self) return 0;
  const std::string handler = toString(L, 5);
  self->sendGlobalEvent(static_cast<int>(eventIdAt(L, 2)), static_cast<int>(eventIdAt(L, 3)),
                        toUser<LMFramework::LMEventParam>(L, 4), handler);
  pushString(L, handler);
  return 1;
}

// The provider seen as its sender part; that type has no methods of its own.
int providerGetSenderPart(lua_State* L) {
  auto* self = memberSelf<NDisplay::CProvider>(L, kProvider, kSenderCast);
  if (!self) return 0;
  tolua_pushusertype(L, static_cast<LMFramework::ILocalEventSender*>(self), kSenderPart);
  return 1;
}

int providerGetWidget(lua_State* L) {
  Check c(L);
  c.self(kIProvider);
  NDisplay::IProvider* self = providerSelf(L, c, 2, "getWidget");
  if (!self) return 0;
  cocos2d::LuaPushEngineObject(L, self->getWidget(), kRoot);
  return 1;
}

// getBody(index): the root's layout "Panel_body_<index>", or nil.
int providerGetBody(lua_State* L) {
  Check c(L);
  c.self(kIProvider).number(2);
  NDisplay::IProvider* self = providerSelf(L, c, 3, "getBody");
  if (!self) return 0;
  cocos2d::LuaPushEngineObject(L, self->getBody(toInt(L, 2)), kBody);
  return 1;
}

// playAnimation(layout, action): the scenes take the layout the action belongs to and the
// action by its name, a text object of the engine; a script's text (LMString) is handed over as
// such an object.
int providerPlayAnimation(lua_State* L) {
  Check c(L);
  c.self(kIProvider);
  if (c.ok() && !lua_isnil(L, 2) && !isA(L, 2, kBody) && !isA(L, 2, "Layout")) c.object(2, kBody);
  if (c.ok() && !isA(L, 3, kText)) c.object(3, "CCObject");
  NDisplay::IProvider* self = providerSelf(L, c, 4, "playAnimation");
  if (!self) return 0;
  cocos2d::CCObject* action = toUser<cocos2d::CCObject>(L, 3);
  if (isA(L, 3, kText)) {
    const std::string* name = toUser<std::string>(L, 3);
    action = name ? cocos2d::CCString::create(*name) : nullptr;
  }
  self->playAnimation(toUser<cocos2d::ui::Layout>(L, 2), action);
  return 0;
}

// sendEvent(id, parameter): the lobby sends it to the game logic; the other scenes send nothing.
int providerSendEvent(lua_State* L) {
  Check c(L);
  eventId(c.self(kIProvider), L, 2).object(3, kParamBase);
  NDisplay::IProvider* self = providerSelf(L, c, 4, "sendEvent");
  if (self) self->sendEvent(static_cast<int>(eventIdAt(L, 2)), toUser<LMFramework::LMEventParam>(L, 3));
  return 0;
}

// registerUpdate(name, recipient): the recipient hears when the resource is ready. Only a
// recipient the provider owns is entered: the provider forgets its own when they go, but would
// keep a script's after the script deleted it (or the collector did).
int providerRegisterUpdate(lua_State* L) {
  Check c(L);
  c.self(kIProvider).value(2, kText).object(3, kIRecipient);
  NDisplay::IProvider* self = providerSelf(L, c, 4, "registerUpdate");
  if (!self) return 0;
  NDisplay::IRecipient* recipient = recipientAt(L, 3);
  auto* owner = dynamic_cast<NDisplay::CProvider*>(self);
  if (owner) {
    const std::vector<NDisplay::IRecipient*>& own = owner->getRecipients();
    if (std::find(own.begin(), own.end(), recipient) == own.end()) {
      tolua_error(L, "the recipient in function 'registerUpdate' is not one of the provider's", nullptr);
      return 0;
    }
  }
  self->registerUpdate(*toUser<std::string>(L, 2), recipient);
  return 0;
}

// playAvatar(seat, event, last): the table plays the event on the avatar of that view seat.
int providerPlayAvatar(lua_State* L) {
  Check c(L);
  c.self(kIProvider).number(2).number(3).optBoolean(4);
  NDisplay::IProvider* self = providerSelf(L, c, 5, "playAvatar");
  if (self) self->playAvatar(toByte(L, 2), toInt(L, 3), toBool(L, 4));
  return 0;
}

// getAnimCallback(): the provider's animation-end callback, a number scripts only hand on.
int providerGetAnimCallback(lua_State* L) {
  Check c(L);
  c.self(kIProvider);
  NDisplay::IProvider* self = providerSelf(L, c, 2, "getAnimCallback");
  if (!self) return 0;
  tolua_pushnumber(L, self->getAnimCallback());
  return 1;
}

// getRecipientByName(name): the first of the provider's recipients whose name after "class
// NDisplay::" is the name (nil when none), then the name.
int providerGetRecipientByName(lua_State* L) {
  Check c(L);
  c.self(kIProvider).string(2);
  NDisplay::IProvider* self = providerSelf(L, c, 3, "getRecipientByName");
  if (!self) return 0;
  const std::string name = toString(L, 2);
  tolua_pushusertype(L, dynamic_cast<NDisplay::CRecipient*>(self->getRecipientByName(name)), kRecipient);
  pushString(L, name);
  return 2;
}

// --- recipients: a plain one a script makes (new: the script's until delete; new_local or
// calling the class: the collector's), or one of a provider's (the provider's)

int recipientNew(lua_State* L, bool local) {
  Check c(L);
  if (!c.table(kRecipient).ok()) return c.fail(local ? "new_local" : "new");
  tolua_pushusertype(L, new NDisplay::CRecipient(), kRecipient);
  if (local) tolua_register_gc(L, lua_gettop(L));
  return 1;
}
int recipientNewOwned(lua_State* L) { return recipientNew(L, false); }
int recipientNewLocal(lua_State* L) { return recipientNew(L, true); }

int recipientCollect(lua_State* L) {
  delete toUser<NDisplay::CRecipient>(L, 1);
  return 0;
}

int interfaceCollect(lua_State* L) {
  delete toUser<NDisplay::IRecipient>(L, 1);
  return 0;
}

// Whether a provider lists the recipient: it destroys its own and would use one destroyed early.
bool heldByProvider(NDisplay::IRecipient* recipient) {
  auto* handler = dynamic_cast<LMFramework::CLocalEventHandler*>(recipient);
  auto* owner = handler ? dynamic_cast<NDisplay::CProvider*>(handler->getLocalEventSender()) : nullptr;
  if (!owner) return false;
  const std::vector<NDisplay::IRecipient*>& own = owner->getRecipients();
  return std::find(own.begin(), own.end(), recipient) != own.end();
}

int recipientDelete(lua_State* L) {
  if (noSelf(L)) return 0;
  Check c(L);
  c.self(kIRecipient);
  NDisplay::IRecipient* self = recipientSelf(L, c, 2, "delete");
  if (!self) return 0;
  if (heldByProvider(self)) {
    tolua_error(L, "the recipient in function 'delete' belongs to its provider", nullptr);
    return 0;
  }
  releaseBox(L, 1);
  delete self;
  return 0;
}

int recipientInit(lua_State* L) {
  Check c(L);
  c.self(kIRecipient);
  if (c.ok() && !isA(L, 2, kProvider)) c.object(2, kIProvider);
  if (NDisplay::IRecipient* self = recipientSelf(L, c, 3, "init")) self->init(providerAt(L, 2));
  return 0;
}

template <void (NDisplay::IRecipient::*Op)()>
int recipientCall(lua_State* L, const char* name) {
  Check c(L);
  c.self(kIRecipient);
  if (NDisplay::IRecipient* self = recipientSelf(L, c, 2, name)) (self->*Op)();
  return 0;
}

int recipientOnEnter(lua_State* L) { return recipientCall<&NDisplay::IRecipient::onEnter>(L, "onEnter"); }
int recipientOnEnterFinish(lua_State* L) {
  return recipientCall<&NDisplay::IRecipient::onEnterFinish>(L, "onEnterFinish");
}
int recipientOnExit(lua_State* L) { return recipientCall<&NDisplay::IRecipient::onExit>(L, "onExit"); }

int recipientUpdate(lua_State* L) {
  Check c(L);
  c.self(kIRecipient).number(2);
  if (NDisplay::IRecipient* self = recipientSelf(L, c, 3, "update")) self->update(tolua_tonumber(L, 2, 0));
  return 0;
}

// onAnimationStart(sender) and onAnimationFinish(sender, data): the engine objects the scenes
// report an animation with (its layout's and its action's names as texts).
int recipientOnAnimationStart(lua_State* L) {
  Check c(L);
  c.self(kIRecipient).object(2, "CCObject");
  if (NDisplay::IRecipient* self = recipientSelf(L, c, 3, "onAnimationStart"))
    self->onAnimationStart(toUser<cocos2d::CCObject>(L, 2));
  return 0;
}

int recipientOnAnimationFinish(lua_State* L) {
  Check c(L);
  c.self(kIRecipient).object(2, "CCObject").object(3, "CCObject");
  if (NDisplay::IRecipient* self = recipientSelf(L, c, 4, "onAnimationFinish"))
    self->onAnimationFinish(toUser<cocos2d::CCObject>(L, 2), toUser<cocos2d::CCObject>(L, 3));
  return 0;
}

// onResourceReady(name): the recipient hears a copy of the name.
int recipientOnResourceReady(lua_State* L) {
  Check c(L);
  c.self(kIRecipient).value(2, kText);
  if (NDisplay::IRecipient* self = recipientSelf(L, c, 3, "onResourceReady"))
    self->onResourceReady(*toUser<std::string>(L, 2));
  return 0;
}

int recipientGetName(lua_State* L) {
  Check c(L);
  c.self(kIRecipient);
  NDisplay::IRecipient* self = recipientSelf(L, c, 2, "getName");
  if (!self) return 0;
  tolua_pushstring(L, self->getName());
  return 1;
}

int recipientGetRecipientRoot(lua_State* L) {
  Check c(L);
  c.self(kIRecipient);
  NDisplay::IRecipient* self = recipientSelf(L, c, 2, "getRecipientRoot");
  if (!self) return 0;
  cocos2d::LuaPushEngineObject(L, self->getRecipientRoot(), "Widget");
  return 1;
}

int recipientOnEvent(lua_State* L) {
  Check c(L);
  c.self(kRecipient).object(2, "CCObject");
  if (!c.end(3).ok()) return c.fail("onEvent");
  auto* self = toUser<NDisplay::CRecipient>(L, 1);
  if (!self) return invalidSelf(L, "onEvent");
  self->onEvent(toUser<cocos2d::CCObject>(L, 2));
  return 0;
}

// The operations both recipient classes carry (the interface's getName is inherited).
void openRecipientOperations(lua_State* L) {
  tolua_function(L, "delete", recipientDelete);
  tolua_function(L, "init", recipientInit);
  tolua_function(L, "onEnter", recipientOnEnter);
  tolua_function(L, "onEnterFinish", recipientOnEnterFinish);
  tolua_function(L, "onExit", recipientOnExit);
  tolua_function(L, "update", recipientUpdate);
  tolua_function(L, "onAnimationStart", recipientOnAnimationStart);
  tolua_function(L, "onAnimationFinish", recipientOnAnimationFinish);
}

void openInterfaces(lua_State* L) {
  tolua_cclass(L, kIRecipient, kIRecipient, "", interfaceCollect);
  tolua_beginmodule(L, kIRecipient);
  openRecipientOperations(L);
  tolua_function(L, "getName", recipientGetName);
  tolua_function(L, "onResourceReady", recipientOnResourceReady);
  tolua_function(L, "getRecipientRoot", recipientGetRecipientRoot);
  tolua_endmodule(L);
  // Providers are the scenes': no collector, no delete.
  tolua_cclass(L, kIProvider, kIProvider, "", nullptr);
  tolua_beginmodule(L, kIProvider);
  tolua_function(L, "getWidget", providerGetWidget);
  tolua_function(L, "getBody", providerGetBody);
  tolua_function(L, "playAnimation", providerPlayAnimation);
  tolua_function(L, "sendEvent", providerSendEvent);
  tolua_function(L, "registerUpdate", providerRegisterUpdate);
  tolua_function(L, "playAvatar", providerPlayAvatar);
  tolua_function(L, "getAnimCallback", providerGetAnimCallback);
  tolua_function(L, "getRecipientByName", providerGetRecipientByName);
  tolua_endmodule(L);
  tolua_cclass(L, kSender, kSender, "", nullptr);
  tolua_beginmodule(L, kSender);
  tolua_function(L, "sendLocalEvent", providerSendLocalEvent);
  tolua_function(L, "sendGlobalEvent", providerSendGlobalEvent);
  tolua_endmodule(L);
}

void openRecipient(lua_State* L) {
  tolua_cclass(L, kRecipient, kRecipient, kIRecipient, recipientCollect);
  tolua_beginmodule(L, kRecipient);
  tolua_function(L, "new", recipientNewOwned);
  tolua_function(L, "new_local", recipientNewLocal);
  tolua_function(L, ".call", recipientNewLocal);
  openRecipientOperations(L);
  tolua_function(L, "onResourceReady", recipientOnResourceReady);
  tolua_function(L, "getRecipientRoot", recipientGetRecipientRoot);
  tolua_function(L, "onEvent", recipientOnEvent);
  tolua_endmodule(L);
}

void openProvider(lua_State* L) {
  tolua_cclass(L, kProvider, kProvider, kIProvider, nullptr);
  tolua_beginmodule(L, kProvider);
  tolua_function(L, "getBody", providerGetBody);
  tolua_function(L, "registerUpdate", providerRegisterUpdate);
  tolua_function(L, "playAvatar", providerPlayAvatar);
  tolua_function(L, "getRecipientByName", providerGetRecipientByName);
  tolua_function(L, "getWidget", providerGetWidget);
  tolua_function(L, "playAnimation", providerPlayAnimation);
  tolua_function(L, "sendEvent", providerSendEvent);
  tolua_function(L, "sendLocalEvent", providerSendLocalEvent);
  tolua_function(L, "sendGlobalEvent", providerSendGlobalEvent);
  tolua_variable(L, kSenderCast, providerGetSenderPart, nullptr);
  tolua_endmodule(L);
}

void openScenes(lua_State* L) {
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

// The client statistics reports: each type (a run's first value) with its subtypes, and the
// numbers of the mission panel's sub-panels that the panel reports.
const NamedNumber kReportIds[] = {
    {"LM_WREN_RANK_INVITE", 1000},
    {"LM_WREN_RANK_INVITE_DO", 1001},
    {"LM_WREN_SEND_HEART", 2000},
    {"LM_WREN_SEND_HEART_SEND", 2001},
    {"LM_WREN_SEND_HEART_REV", 2002},
    {"LM_WREN_SHARE", 3000},
    {"LM_WREN_SHARE_SNS_PINGO_FRIEND", 3001},
    {"LM_WREN_SHARE_SNS_PAVILION", 3002},
    {"LM_WREN_SHARE_SNS_ROLE_XUYAO", 3003},
    {"LM_WRED_SHARE_SNS_ROLE_QUEDING", 3004},
    {"LM_WREN_FRIEND_INVITE", 4000},
    {"LM_WREN_FRIEND_INVITE_SEND", 4001},
    {"LM_WREN_FRIEND_INVITE_REV", 4002},
    {"LM_WREN_FRIEND_INVITE_CANCEL", 4003},
    {"LM_WREN_FRIEND_INVITE_ENTER", 4004},
    {"LM_WREN_FRIEND_PLAT", 5000},
    {"LM_WREN_FRIEND_PLAT_PINGO_DESK", 5001},
    {"LM_WREN_FRIEND_PLAT_NT_DESK", 5002},
    {"LM_WREN_FRIEND_PLAT_PINGO_SMALLICON", 5003},
    {"LM_WREN_FRIEND_PLAT_NT_SMALLICON", 5004},
    {"LM_WREN_FRIEND_PLAT_PINGO_LAUNCH", 5005},
    {"LM_WREN_FRIEND_PLAT_NT_LAUNCH", 5006},
    {"LM_WREN_FRIEND_PLAT_PINGO_ENTER", 5007},
    {"LM_WREN_FRIEND_PLAT_NT_ENTER", 5008},
    {"LM_WREN_MAIN_CLICKED", 6000},
    {"LM_WREN_MAIN_CLICK_RANKREWARDDETAIL", 6001},
    {"LM_WREN_MAIN_CLICK_DIAMOND_BTN", 6002},
    {"LM_WREN_MAIN_CLICK_BEAN_BTN", 6003},
    {"LM_WREN_MAIN_CLICK_SHOP_BTN", 6004},
    {"LM_WREN_MAIN_CLICK_QUICKSTART_PLAY", 6005},
    {"LM_WREN_MAIN_CLICK_QUICKSTART_SESSION", 6006},
    {"LM_WREN_MAIN_CLICK_BAG_BTN", 6007},
    {"LM_WREN_MAIN_CLICK_ACTIVITY_BTN", 6008},
    {"LM_WREN_MAIN_CLICK_MAIL_BTN", 6009},
    {"LM_WREN_MAIN_CLICK_ROLE_SHOP_BTN", 6010},
    {"LM_WREN_MAIN_CLICK_MISSION_BTN", 6011},
    {"LM_WREN_MAIN_AUTOSHOW_NEWBIEGIFT_BTN", 6012},
    {"LM_WREN_MAIN_CLICK_NEWBIEGIFT_BTN", 6013},
    {"LM_WREN_SETTING", 7000},
    {"LM_WREN_SETTING_GIVECARD_LEFT", 7001},
    {"LM_WREN_SETTING_GIVECARD_RIGHT", 7002},
    {"LM_WREN_PLAYING_CLICKED", 8000},
    {"LM_WREN_PLAYING_CLICKED_SHOP_BTN", 8001},
    {"LM_WREN_PLAYING_CLICKED_BEAN_BTN", 8002},
    {"LM_WREN_PLAYING_CLICKED_LIKE_BTN", 8003},
    {"LM_WREN_PLAYING_CLICKED_UNLIKE_BTN", 8004},
    {"LM_WREN_PLAYING_CLICKED_BAG_BTN", 8005},
    {"LM_WREN_PLAYING_CLICKED_ACTIVITY_BTN", 8006},
    {"LM_WREN_PLAYING_CLICKED_MAIL_BTN", 8007},
    {"LM_WREN_PLAYING_CLICKED_MISSION_BTN", 8008},
    {"LM_WREN_PLAYING_CLICKED_COMPLAIN_BTN", 8009},
    {"LM_WREN_FPS", 9000},
    {"LM_WREN_FPS_10", 9010},
    {"LM_WREN_FPS_15", 9015},
    {"LM_WREN_FPS_20", 9020},
    {"LM_WREN_FPS_25", 9025},
    {"LM_WREN_FPS_30", 9030},
    {"LM_WREN_FPS_35", 9035},
    {"LM_WREN_FPS_40", 9040},
    {"LM_WREN_FPS_45", 9045},
    {"LM_WREN_FPS_50", 9050},
    {"LM_WREN_FPS_55", 9055},
    {"LM_WREN_FPS_60", 9060},
    {"LM_WREN_FPS_65", 9065},
    {"LM_WREN_COMMON", 10000},
    {"LM_WREN_COMMON_CLICKED_MAXIMIZE", 10001},
    {"LM_WREN_COMMON_CLICKED_NORMALIZE", 10002},
    {"LM_WREN_COMMON_CLICKED_MINIMIZE", 10003},
    {"LM_WREN_COMMON_CLICKED_CLOSE", 10004},
    {"LM_WREN_COMMON_CLICKED_SETTING", 10005},
    {"LM_WREN_COMMON_DOUBLECLICKED_TITLE", 10006},
    {"LM_WREN_COMMON_MOVED_TITLE", 10007},
    {"LM_WREN_COMMON_ONENTER_MAIN", 10008},
    {"LM_WREN_COMMON_ONENTER_PLAYING", 10009},
    {"LM_WREN_COMMON_ONSHOW_POPUPVIEW", 10010},
    {"LM_WREN_COMMON_ONSHOW_WAIT_DOWNLOAD", 10011},
    {"LM_WREN_COMMON_ONCLOSE_WAIT_DOWNLOAD", 10012},
    {"LM_WREN_COMMON_CLICKED_MISSION_GOTO", 10013},
    {"LM_WREN_COMMON_CLICKED_CLOSE_NEWBIE", 10014},
    {"LM_WREN_COMMON_CLICKED_CLOSE_OK_NEWBIE", 10015},
    {"LM_WREN_COMMON_ONENTER_MAIN_USER_WITH_SHORTCUT", 10016},
    {"LM_WREN_COMMON_ONENTER_PLAYING_USER_WITH_SHORTCUT", 10017},
    {"LM_WREN_COMMON_CLICKED_BAG_GOTO", 10018},
    {"LM_WREN_COMMON_CLICKED_BAG_EXP_ITEM_GOTO", 10019},
    {"LM_WREN_COMMON_CLICKED_BAG_SCENE_USE", 10020},
    {"LM_WREN_COMMON_CLICKED_MISSION_TAB", 10021},
    {"LM_WREN_COMMON_CLICKED_OWN_PINGO_AVATAR", 10022},
    {"LM_WREN_COMMON_CLICKED_OWN_PINGO_NICKNAME", 10023},
    {"LM_WREN_COMMON_CLICKED_WIN_RANK", 10024},
    {"LM_WREN_COMMON_CLICKED_COMPETITIVE_RANK", 10025},
    {"LM_WREN_COMMON_ONSHOW_WEEK_RECHARGE_MISSION", 10026},
    {"LM_WREN_OPERATING", 11000},
    {"LM_WREN_OPERATING_BUTTON_1", 11001},
    {"LM_WREN_OPERATING_BUTTON_2", 11002},
    {"LM_WREN_OPERATING_BUTTON_3", 11003},
    {"LM_WREN_OPERATING_BUTTON_4", 11004},
    {"LM_WREN_OPERATING_BUTTON_5", 11005},
    {"LM_WREN_OPERATING_BUTTON_6", 11006},
    {"LM_WREN_OPERATING_BUTTON_7", 11007},
    {"LM_WREN_OPERATING_BUTTON_8", 11008},
    {"LM_WREN_OPERATING_NEW", 11500},
    {"LM_WREN_OPERATING_NEW_MAIN", 11501},
    {"LM_WREN_OPERATING_NEW_INGAME", 11502},
    {"LM_WREN_LMADVERTISEMENT", 12000},
    {"LM_WREN_LMADVERTISEMENT_BUTTON_1", 12001},
    {"LM_WREN_LMADVERTISEMENT_BUTTON_2", 12002},
    {"LM_WREN_LMADVERTISEMENT_BUTTON_3", 12003},
    {"LM_WREN_LMADVERTISEMENT_BUTTON_4", 12004},
    {"LM_WREN_MARQUEE", 13000},
    {"LM_WREN_MARQUEE_BUTTON_1", 13001},
    {"LM_WREN_MARQUEE_BUTTON_2", 13002},
    {"LM_WREN_MARQUEE_BUTTON_3", 13003},
    {"LM_WREN_MARQUEE_BUTTON_4", 13004},
    {"LM_WREN_MARQUEE_BUTTON_5", 13005},
    {"LM_WREN_MARQUEE_BUTTON_6", 13006},
    {"LM_WREN_MARQUEE_BUTTON_7", 13007},
    {"LM_WREN_MARQUEE_BUTTON_8", 13008},
    {"LM_WREN_MARQUEE_BUTTON_9", 13009},
    {"LM_WREN_MARQUEE_BUTTON_10", 13010},
    {"LM_WREN_MARQUEE_BUTTON_11", 13011},
    {"LM_WREN_MARQUEE_BUTTON_12", 13012},
    {"LM_WREN_CLICK_FAKE_LINK_GOTO_WELFARE", 13100},
    {"LM_WREN_ACTIVITY_CENTER_VEXEL", 14000},
    {"LM_WREN_MoneyGod", 15000},
    {"LM_Wren_MoneyGod_CAN_TREASURE", 15001},
    {"LM_Wren_MoneyGod_CLICK_TREASURE", 15002},
    {"LM_WREN_HOT_UPDATE", 15600},
    {"LM_WREN_HOT_UPDATE_NOTICE_UPDATE", 15601},
    {"LM_WREN_HOT_UPDATE_SUCCEED", 15602},
    {"LM_WREN_HOT_UPDATE_FAIL", 15603},
    {"LM_WREN_HOT_UPDATE_REFUSE", 15604},
    {"LM_WREN_RETENTION", 15700},
    {"LM_WREN_RETENTION_SHOW_PANEL_TYPE", 15701},
    {"LM_WREN_RETENTION_BUTTON_CLICK", 15702},
    {"LM_WREN_MISSION", 15800},
    {"LM_WREN_MISSION_PANEL_SHOW", 15801},
    {"LM_WREN_MISSION_WELFARE_PANEL_SHOW", 15802},
    {"LM_WREN_MISSION_CLICK_TO_WELFARE", 15803},
    {"LM_WREN_MISSION_CLICK_TO_DUOBAO", 15804},
    {"LM_WREN_MISSION_TOUCH_PANEL_0", 15805},
    {"LM_WREN_MISSION_TOUCH_PANEL_1", 15806},
    {"LM_WREN_MISSION_TOUCH_PANEL_2", 15807},
    {"LM_WREN_MISSION_TOUCH_PANEL_3", 15808},
    {"LM_WREN_MISSION_TOUCH_PANEL_4", 15809},
    {"LM_WREN_MISSION_TOUCH_PANEL_5", 15810},
    {"LM_WREN_MISSION_TOUCH_PANEL_6", 15811},
    {"LM_WREN_MISSION_TOUCH_PANEL_7", 15812},
    {"LM_WREN_MISSION_TOUCH_PANEL_8", 15813},
    {"LM_WREN_MISSION_TOUCH_PANEL_9", 15814},
    {"LM_WREN_RECOMMEND_BUY_BEANS", 23100},
    {"LM_WREN_RECOMMEND_BUY_BEANS_SHOW", 23101},
    {"LM_WREN_RECOMMEND_BUY_BEANS_ABANDON", 23102},
    {"LM_WREN_RECOMMEND_BUY_BEANS_SUCCESS", 23103},
    {"LM_WREN_RECOMMEND_BUY_BEANS_AUTO_SUCCESS", 23104},
    {"LM_WREN_CHAT_AND_PERSION_INFO", 24700},
    {"LM_WREN_CHAT_AND_PERSION_INFO_SELF_INFOPANEL_CLICK", 24701},
    {"LM_WREN_CHAT_AND_PERSION_INFO_OTHER_INFOPANEL_CLICK", 24702},
    {"LM_WREN_CHAT_AND_PERSION_INFO_CHAT_VOICE", 24703},
    {"LM_WREN_CHAT_AND_PERSION_INFO_CHAT_EMOJ", 24704},
    {"LM_WREN_CHAT_AND_PERSION_INFO_INTERA_EMOJ", 24705},
    {"LM_WREN_OPEN_SPECIAL_DIALOG", 25000},
    {"LM_WREN_BUY_DIAOMOND_WEBVIEW_CLICK", 25001},
    {"LM_WREN_OPEN_BAG_DIALOG", 25002},
    {"LM_WREN_OPEN_MISSION_DIALOG", 25003},
    {"LM_WREN_WELFARE", 26000},
    {"LM_WREN_WELFARE_CLICK_WELFARE_BTN", 26001},
    {"LM_WREN_WELFARE_ENTER_WELFARE", 26002},
    {"LM_WREN_WUKA_ADD", 26003},
    {"LM_WREN_WUKA_ADD_GO", 26004},
    {"LM_WREN_DUOBAO_CLICK_BTN_IN_PROGRESS", 26005},
    {"LM_WREN_DUOBAO_CLICK_BTN_FORECAST", 26006},
    {"LM_WREN_DUOBAO_CLICK_BTN_FINISHED", 26007},
    {"LM_WREN_WELFARE_CLICK_RECORD", 26008},
    {"LM_WREN_WELFARE_CLICK_RECORD_DUOBAO", 26009},
    {"LM_WREN_WELFARE_CLICK_RECORD_EXCHANGE", 26010},
    {"LM_WREN_WELFARE_CLICK_BTN_PRESONAL_INFO", 26011},
    {"LM_WREN_WELFARE_CLICK_BTN_RULE", 26012},
    {"LM_WREN_WELFARE_CLICK_LUCKY_DOG", 26013},
    {"LM_WREN_WELFARE_CLICK_FUKA_NUM", 26014},
    {"LM_WREN_WELFARE_ENTER_FROM_FAKELINK", 26015},
    {"LM_WREN_WELFARE_ENTER_FROM_MISSION_TITLE_BTN", 26016},
    {"LM_WREN_WELFARE_ENTER_FROM_MISSION_TO_DUOBAO", 26017},
    {"LM_WREN_WELFARE_ENTER_FROM_GET_REWARD", 26018},
    {"LM_WREN_WELFARE_ENTER_FROM_MISSION_REWARD", 26019},
    {"LM_WREN_WELFARE_ENTER_CURRENT_FUKA_NUM", 26020},
    {"LM_WREN_WELFARE_ENTER_TIME_DUOBAO_TIME", 26021},
    {"LM_WREN_WELFARE_DETAIL_TO_GET_FUKA", 26022},
    {"LM_WREN_WELFARE_ACTIVITY_CENTER_SHOW_STATUS", 26023},
    {"LM_WREN_WELFARE_POP_MISSION_PANEL_WELFARE_BTN", 26024},
    {"LM_WREN_WELFARE_EXCHANGE_ITEM_TAB_CLICK", 26025},
    {"LM_WREN_USE_DIAMOND", 27000},
    {"LM_WREN_AUTO_BUY_DIALOG_SHOW", 27001},
    {"LM_WREN_AUTO_BUY_DIALOG_TOUCH_OK", 27002},
    {"LM_WREN_AUTO_BUY_DIALOG_SUCCESS", 27003},
    {"LM_WREN_AUTO_BUY_DOING_PROCESS", 27004},
    {"LM_WREN_VERSION_UPDATE_ILLUSTRATION", 27010},
    {"LM_WREN_VERSION_UPDATE_ILLUSTRATION_SHOW", 27011},
    {"LM_WREN_VERSION_UPDATE_TOUCH_EXCUTE_FAKEURL", 27012},
    {"LM_WREN_REWARD_DIALOG", 27020},
    {"LM_WREN_REWARD_DIALOG_EXCUTE_FAKERUL_CORRECT", 27021},
    {"LM_WREN_REWARD_DIALOG_MISSION_EXCUTE_FAKERUL_CORRECT", 27022},
    {"LM_WREN_PICTURE_NOTICE", 27030},
    {"LM_WREN_PICTURE_NOTICE_SHOW", 27031},
    {"LM_WREN_PICTURE_NOTICE_GO_TO_FAKE_URL", 27032},
    {"LM_WREN_FAKE_URL", 27040},
    {"LM_WREN_FAKE_URL_INGAME_TO_OUTMAIN", 27041},
    {"LM_WREN_DIALY_REWARD_CALENDAR", 27050},
    {"LM_WREN_DIALY_REWARD_CALENDAR_QUICK_ENTER_ROOM", 27051},
    {"LM_WREN_BANKRUPTCARE", 27100},
    {"LM_WREN_BANKRUPTCARE_POPUP", 27101},
    {"LM_WREN_BANKRUPTCATE_GET", 27102},
    {"LM_WREN_BANKRUPTCATE_GO", 27103},
    {"LM_WREN_BANKRUPTCATE_TAODOU", 27104},
    {"LM_WREN_WELFARE_REPORT", 28100},
    {"LM_WREN_WELFARE_REPORT_SYSTEM", 28101},
    {"LM_WREN_WELFARE_REPORT_CLICK", 28102},
    {"LM_WREN_WELFARE_REPORT_FRIEND", 28103},
    {"LM_WREN_WELFARE_REPORT_CENTER", 28104},
    {"LM_WREN_NEWBIE_GIFT", 28110},
    {"LM_WREN_NEWBIE_GIFT_GETREWARD", 28111},
    {"LM_WREN_NEWBIE_GIFT_CLOSE", 28112},
    {"LM_WREN_NEWBIE_GIFT_SHOW", 28113},
    {"LM_WREN_FIGHT_DUAN", 29000},
    {"LM_WREN_FIGHT_TOP_RULE", 29002},
    {"LM_WREN_FIGHT_MAIN_RANK_COMPETITIVE_DUAN", 29003},
    {"LM_WREN_FIGHT_MAIN_RANK_WIN_ROUND", 29004},
    {"LM_WREN_FIGHT_MODE_RANK_COMPETITIVE_DUAN", 29008},
    {"LM_WREN_FIGHT_MODE_FIGHT_RECORD", 29009},
    {"LM_WREN_FIGHT_MODE_FIGH_REWARD", 29010},
    {"LM_WREN_FIGHT_READY_AVATAR_CHANGE", 29011},
    {"LM_WREN_FIGHT_READY_AVATAR_UPGRADE", 29012},
    {"LM_WREN_FIGHT_READY_CONTINUE_PLAY", 29014},
    {"LM_WREN_FIGHT_READY_ABANDON", 29015},
    {"LM_WREN_FIGHT_RESULT_WIN_PROGRESS_POINT", 29016},
    {"LM_WREN_FIGHT_RESULT_WIN_PROGRESS_SCORE", 29017},
    {"LM_WREN_FIGHT_RESULT_WIN_BTN_UP", 29018},
    {"LM_WREN_FIGHT_RESULT_WIN_BTN_DOWN", 29019},
    {"LM_WREN_FIGHT_END_FIGHT_RESULT_NEXT", 29020},
    {"LM_WREN_FIGHT_END_FIGHT_RESULT_SHARE", 29021},
    {"LM_WREN_FIGHT_END_FIGHT_RESULT_BACK", 29022},
    {"LM_WREN_FIGHT_RESULT_WIN_SHARE_START", 29023},
    {"LM_WREN_FIGHT_RESULT_LOSE_SHARE_START", 29024},
    {"LM_WREN_FIGHT_RESULT_WIN_BACK", 29025},
    {"LM_WREN_FIGHT_RESULT_LOSE_BACK", 29026},
    {"LM_WREN_FIGHT_RESULT_LOSE_USE_CONTINUE_ITEM", 29027},
    {"LM_WREN_FIGHT_RESULT_LOSE_RELIVE", 29028},
    {"LM_WREN_FIGHT_END_FIGHT_RESULT_OK", 29029},
    {"LM_WREN_FIGHT_MODE_RANK_TAB_FRIEND_DUAN", 29030},
    {"LM_WREN_FIGHT_MODE_RANK_TAB_GLOBE_DUAN", 29031},
    {"LM_WREN_FIGHT_RESULT_WIN_DETAIL_UP", 29032},
    {"LM_WREN_FIGHT_RESULT_LOSE_DETAIL_UP", 29033},
    {"LM_WREN_FIGHT_RESULT_LOSE_WIN_DETAIL_UP", 29034},
    {"LM_WREN_FIGHT_RESULT_WIN_FORCE_END", 29035},
    {"LM_WREN_FIGHT_RESULT_LOSE_FORCE_END", 29036},
    {"LM_WREN_FIGHT_RESULT_WIN_START", 29037},
    {"LM_WREN_FIGHT_RESULT_LOSE_START", 29038},
    {"LM_WREN_FIGHT_RESULT_WIN_CHANGE_TABLE", 29039},
    {"LM_WREN_FIGHT_RESULT_LOSE_CHANGE_TABLE", 29040},
    {"LM_WREN_NWEBIE_FIGHT", 29100},
    {"LM_WREN_FIGHT_NEWBIE_UNLOCK", 29101},
    {"LM_WREN_FIGHT_NEWBIE_UNLOCK_NEXT", 29102},
    {"LM_WREN_FIGHT_NEWBIE_UNLOCK_SKIP", 29103},
    {"LM_WREN_FIGHT_NEWBIE_UNLOCK_SKIP_OK", 29104},
    {"LM_WREN_FIGHT_NEWBIE_UNLOCK_SEQUENCE", 29105},
    {"LM_WREN_FIGHT_NEWBIE_RESULT_GET_SCORE", 29106},
    {"LM_WREN_FIGHT_NEWBIE_WIN_GOT_SCOREBAR", 29107},
    {"LM_WREN_FIGHT_NEWBIE_RESULT_HEART", 29108},
    {"LM_WREN_FIGHT_NEWBIE_LOSE_GOT_SCOREBAR", 29109},
    {"LM_WREN_FIGHT_NEWBIE_ROUND", 29110},
    {"LM_WREN_FIGHT_NEWBIE_FIGHT_DUAN", 29111},
    {"LM_WREN_FIGHT_NEWBIE_ADD_STAR", 29112},
    {"LM_WREN_FIGHT_NEWBIE_SEASON_REWARD", 29113},
    {"LM_WREN_FIGHT_NEWBIE_UNLOCK_OLD", 29114},
    {"LM_WREN_FIGHT_NEWBIE_FIGHT_DUAN_OLD", 29115},
    {"LM_WREN_FIGHT_NEWBIE_ADD_STAR_OLD", 29116},
    {"LM_WREN_FIGHT_NEWBIE_SEASON_REWARD_OLD", 29117},
    {"LM_WREN_FIGHT_NEWBIE_INHERITANCE_OLD", 29118},
    {"LM_WREN_FIGHT_NEWBIE_WIN_GOT_SCOREBAR_OLD", 29119},
    {"LM_WREN_FIGHT_NEWBIE_LOSE_GOT_SCOREBAR_OLD", 29120},
    {"LM_WREN_AVATAR_DETAIL", 29200},
    {"LM_WREN_AVATAR_DETAIL_TRY_SOUND", 29201},
    {"LM_WREN_PAYMENT_MAIN_REPORT", 29300},
    {"LM_WREN_PAYMENT_BEAN_PLUS_SIGN", 29301},
    {"LM_WREN_PAYMENT_DIAMOND_PLUS_SIGN", 29302},
    {"LM_WREN_PAYMENT_MAIN_SHOP", 29303},
    {"LM_WREN_PAYMENT_SHOP_BEAN_TAB", 29310},
    {"LM_WREN_PAYMENT_SHOP_BEAN_CLICK", 29311},
    {"LM_WREN_PAYMENT_BEAN_USE_DIAMOND", 29312},
    {"LM_WREN_PAYMENT_BEAN_NOT_ENOUGH_DIAMOND", 29313},
    {"LM_WREN_PAYMENT_BEAN_NOT_ENOUGH_DIAMOND_OK", 29314},
    {"LM_WREN_PAYMENT_BEAN_NOT_ENOUGH_DIAMOND_CANCEL", 29315},
    {"LM_WREN_PAYMENT_BEAN_RESULT", 29316},
    {"LM_WREN_PAYMENT_SHOP_DIAMOND_TAB", 29320},
    {"LM_WREN_PAYMENT_SHOP_DIAMOND_CLICK", 29321},
    {"LM_WREN_PAYMENT_DIAMOND_RESULT", 29322},
    {"LM_WREN_PAYMENT_GAME_REPORT", 29330},
    {"LM_WREN_PAYMENT_GAME_NOT_ENOUGH_BEAN", 29331},
    {"LM_WREN_PAYMENT_GAME_NOT_ENOUGH_BEAN_OK", 29332},
    {"LM_WREN_PAYMENT_GAME_NOT_ENOUGH_BEAN_CLOSE", 29333},
    {"LM_WREN_PAYMENT_GAME_BUY_USE_DIAMOND", 29334},
    {"LM_WREN_PAYMENT_GAME_BEAN_SECOND_CHOOSE", 29335},
    {"LM_WREN_PAYMENT_GAME_BEAN_SECOND_CHOOSE_OK", 29336},
    {"LM_WREN_PAYMENT_GAME_BEAN_SECOND_CHOOSE_CANCEL", 29337},
    {"LM_WREN_PAYMENT_GAME_BUY_RESULT", 29338},
    {"LM_WREN_MISSION_GOTO_PANEL_NEWBIE", 0},
    {"LM_WREN_MISSION_GOTO_PANEL_DAILY", 1},
    {"LM_WREN_MISSION_GOTO_PANEL_CHALLENGE", 2},
    {"LM_WREN_MISSION_GOTO_PANEL_DAYCONTINUOUS", 3},
    {"LM_WREN_MISSION_GOTO_PANEL_HELP", 4},
    {"LM_WREN_MISSION_GOTO_PANEL_WELFARE", 5},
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
  for (const char* type : {kBus,        kParam,  kParamBase, kParamBaseType, kMusic,         kText,       kUint32,
                           kInt64,      kScenes, kProvider,  kRecipient,     kIRecipient,    kIProvider,  kSender,
                           kSenderPart, kRoot,   kBody,      "IDelegate",    "ACT_NODE_SEL", "TEvIDInfo", "Widget"})
    tolua_usertype(L, type);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);
  openInterfaces(L);
  openRecipient(L);
  openProvider(L);
  openNumbers(L, kTransitions);
  openScenes(L);
  openEventNumbers(L);
  openNumbers(L, kReportIds);
  // The bus has a delete, which refuses the program's bus, and so a collector, which no
  // userdata of it is ever handed to (scripts cannot make one).
  tolua_cclass(L, kBus, kBus, "", collectCopy<CEventManager>);
  tolua_beginmodule(L, kBus);
  tolua_function(L, "delete", busDelete);
  tolua_function(L, "RegisterEvent", busRegisterEvent);
  tolua_function(L, "UnRegisterEvent", busUnRegisterEvent);
  tolua_function(L, "SendEvent", busSendEvent);
  tolua_function(L, "GetInstancePtr", busGetInstancePtr);
  tolua_endmodule(L);
  openParams(L);
  openNumbers(L, kSoundOperations);
  openMusicParam(L);
  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings

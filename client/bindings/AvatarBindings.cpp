// The figures of the avatar package: the base figure, the lobby's and a seat's, as Lua classes.
// Scripts own what they make with new (until delete) or new_local (until it is collected); a
// seat's figure from the desk manager stays the manager's.
#include "bindings/AvatarBindings.h"

#include <string>
#include <type_traits>

#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarBase.h"
#include "bindings/BindingSupport.h"
#include "engine/core/base/CCGeometry.h"
#include "engine/lua/LuaEngineObjects.h"
#include "engine/ui/Widget.h"

namespace lmbindings {

namespace avatars {
namespace {

using namespace cocos2d;
using namespace cocos2d::ui;

struct BaseT {
  typedef LMAvatarBase type;
  static constexpr const char* name = "LMAvatarBase";
};
struct RoomT {
  typedef LMAvatarAtRoom type;
  static constexpr const char* name = "LMAvatarAtRoom";
};
struct DeskT {
  typedef LMAvatarAtDesk type;
  static constexpr const char* name = "LMAvatarAtDesk";
};

// The checked self (a figure of the class or a derived one) of a call taking `args` further
// arguments, or null after raising.
template <typename C>
typename C::type* figure(lua_State* L, Check& c, int args, const char* name) {
  if (!c.end(2 + args).ok()) {
    c.fail(name);
    return nullptr;
  }
  auto* self = toUser<typename C::type>(L, 1);
  if (!self) invalidSelf(L, name);
  return self;
}

// A view chair: the number's low 8 bits as a signed byte.
char toChair(lua_State* L, int i) { return static_cast<char>(static_cast<signed char>(toByte(L, i))); }

// Results as scripts get them.
void pushResult(lua_State* L, bool value) { tolua_pushboolean(L, value ? 1 : 0); }
void pushResult(lua_State* L, int value) { tolua_pushnumber(L, value); }
void pushResult(lua_State* L, const std::string& value) { pushString(L, value); }

// Calls without arguments: Op's result, when it has one, is the script's.
template <typename C, auto Op>
int call0(lua_State* L, const char* name) {
  Check c(L);
  c.self(C::name);
  auto* self = figure<C>(L, c, 0, name);
  if (!self) return 0;
  if constexpr (std::is_void_v<decltype((self->*Op)())>) {
    (self->*Op)();
    return 0;
  } else {
    pushResult(L, (self->*Op)());
    return 1;
  }
}

// Calls with one number: an int or a float.
template <typename C, typename A, void (C::type::*Op)(A)>
int callNumber(lua_State* L, const char* name) {
  Check c(L);
  c.self(C::name).number(2);
  auto* self = figure<C>(L, c, 1, name);
  if (!self) return 0;
  if constexpr (std::is_integral_v<A>)
    (self->*Op)(toInt(L, 2));
  else
    (self->*Op)(toFloat(L, 2));
  return 0;
}

#define LM_FIGURE_CALL(C, Op) [](lua_State* S) { return call0<C, &C::type::Op>(S, #Op); }
#define LM_FIGURE_NUMBER(C, A, Op) [](lua_State* S) { return callNumber<C, A, &C::type::Op>(S, #Op); }

// --- LMAvatarBase

// onEnter(avatarId, widget): the figure loaded at once, with no starting action.
int base_onEnter(lua_State* L) {
  Check c(L);
  c.self(BaseT::name).number(2).object(3, "Widget");
  auto* self = figure<BaseT>(L, c, 2, "onEnter");
  if (!self) return 0;
  const bool shown = self->onEnter(toInt(L, 2), toUser<Widget>(L, 3), std::string(), false, nullptr, nullptr);
  tolua_pushboolean(L, shown ? 1 : 0);
  return 1;
}

int base_updateAvatarLeftCardCound(lua_State* L) {
  Check c(L);
  c.self(BaseT::name).number(2).optBoolean(3);
  if (auto* self = figure<BaseT>(L, c, 2, "updateAvatarLeftCardCound"))
    self->updateAvatarLeftCardCound(toInt(L, 2), toBool(L, 3));
  return 0;
}

// getAvatarAttachNode(): the widget the figure shows in, not the script's; nil when none.
int base_getAvatarAttachNode(lua_State* L) {
  Check c(L);
  c.self(BaseT::name);
  auto* self = figure<BaseT>(L, c, 0, "getAvatarAttachNode");
  if (!self) return 0;
  LuaPushEngineObject(L, self->getAvatarAttachNode(), "Widget");
  return 1;
}

// getBoneDisplayPosByName(bone): a new point of the script's, then the bone's name.
int base_getBoneDisplayPosByName(lua_State* L) {
  Check c(L);
  c.self(BaseT::name).string(2);
  auto* self = figure<BaseT>(L, c, 1, "getBoneDisplayPosByName");
  if (!self) return 0;
  const std::string bone = toString(L, 2);
  pushValue(L, self->getBoneDisplayPosByName(bone), "CCPoint");
  pushString(L, bone);
  return 2;
}

int base_removeNodeFromBone(lua_State* L) {
  Check c(L);
  c.self(BaseT::name).object(2, "CCNode");
  if (auto* self = figure<BaseT>(L, c, 1, "removeNodeFromBone")) self->removeNodeFromBone(toUser<CCNode>(L, 2));
  return 0;
}

// addNodeToBone(bone, node): gives the bone's name back.
int base_addNodeToBone(lua_State* L) {
  Check c(L);
  c.self(BaseT::name).string(2).object(3, "CCNode");
  auto* self = figure<BaseT>(L, c, 2, "addNodeToBone");
  if (!self) return 0;
  const std::string bone = toString(L, 2);
  self->addNodeToBone(bone, toUser<CCNode>(L, 3));
  pushString(L, bone);
  return 1;
}

// A figure class: its base, collector and the script-owned entries.
template <typename C>
void beginFigure(lua_State* L, const char* base) {
  tolua_cclass(L, C::name, C::name, base, collectEngineObject<C>);
  useCommonClassEvents(L, C::name);
  tolua_beginmodule(L, C::name);
  commonEntries<C>(L);
}

void openBase(lua_State* L) {
  beginFigure<BaseT>(L, "LMObject");
  tolua_function(L, "onEnter", base_onEnter);
  tolua_function(L, "onExit", LM_FIGURE_CALL(BaseT, onExit));
  // Reaches the lobby figure's own by virtual dispatch.
  tolua_function(L, "avatarPlayEvent", LM_FIGURE_NUMBER(BaseT, int, avatarPlayEvent));
  tolua_function(L, "leaveTable", LM_FIGURE_CALL(BaseT, leaveTable));
  tolua_function(L, "continuePlayLastAction", LM_FIGURE_CALL(BaseT, continuePlayLastAction));
  tolua_function(L, "updataAvatarAnim", LM_FIGURE_NUMBER(BaseT, float, updataAvatarAnim));
  tolua_function(L, "updateAvatarCardCount", LM_FIGURE_NUMBER(BaseT, int, updateAvatarCardCount));
  tolua_function(L, "updateAvatarLeftCardCound", base_updateAvatarLeftCardCound);
  tolua_function(L, "getAvatarActionName", LM_FIGURE_CALL(BaseT, getAvatarActionName));
  tolua_function(L, "getAvatarAttachNode", base_getAvatarAttachNode);
  tolua_function(L, "getAvatarId", LM_FIGURE_CALL(BaseT, getAvatarId));
  tolua_function(L, "getBoneDisplayPosByName", base_getBoneDisplayPosByName);
  tolua_function(L, "removeNodeFromBone", base_removeNodeFromBone);
  tolua_function(L, "addNodeToBone", base_addNodeToBone);
  tolua_endmodule(L);
}

// --- LMAvatarAtRoom

// onEnter(avatarId, widget, action): loaded at once, showing off, then the action; the default
// picture when no figure can be shown.
int room_onEnter(lua_State* L) {
  Check c(L);
  c.self(RoomT::name).number(2).object(3, "Widget").number(4);
  if (auto* self = figure<RoomT>(L, c, 3, "onEnter"))
    self->onEnter(toInt(L, 2), toUser<Widget>(L, 3), toInt(L, 4), false, nullptr, nullptr, 1.0f);
  return 0;
}

void openRoom(lua_State* L) {
  beginFigure<RoomT>(L, BaseT::name);
  tolua_function(L, "onEnter", room_onEnter);
  tolua_function(L, "onExit", LM_FIGURE_CALL(BaseT, onExit));
  tolua_function(L, "avatarPlayEvent", LM_FIGURE_NUMBER(BaseT, int, avatarPlayEvent));
  tolua_function(L, "stopAction", LM_FIGURE_CALL(RoomT, stopAction));
  tolua_endmodule(L);
}

// --- LMAvatarAtDesk

// onEnter(avatarId, widget): the idle figure (else the default avatar's), hidden.
int desk_onEnter(lua_State* L) {
  Check c(L);
  c.self(DeskT::name).number(2).object(3, "Widget");
  auto* self = figure<DeskT>(L, c, 2, "onEnter");
  if (!self) return 0;
  tolua_pushboolean(L, self->onEnter(toInt(L, 2), toUser<Widget>(L, 3)) ? 1 : 0);
  return 1;
}

// avatarPlayEvent(action, last): with last false a play-card action hands its moment over.
int desk_avatarPlayEvent(lua_State* L) {
  Check c(L);
  c.self(DeskT::name).number(2).optBoolean(3);
  if (auto* self = figure<DeskT>(L, c, 2, "avatarPlayEvent")) self->avatarPlayEvent(toInt(L, 2), toBool(L, 3));
  return 0;
}

// animListener(node, data): the play-card frame event; both values are ignored.
int desk_animListener(lua_State* L) {
  Check c(L);
  c.self(DeskT::name);
  auto* self = figure<DeskT>(L, c, 2, "animListener");
  if (!self) return 0;
  void* data = lua_touserdata(L, 3);
  self->animListener(toUser<CCNode>(L, 2), data);
  return 0;
}

int desk_setViewChair(lua_State* L) {
  Check c(L);
  c.self(DeskT::name).number(2);
  if (auto* self = figure<DeskT>(L, c, 1, "setViewChair")) self->setViewChair(toChair(L, 2));
  return 0;
}

void openDesk(lua_State* L) {
  beginFigure<DeskT>(L, BaseT::name);
  tolua_function(L, "onExit", LM_FIGURE_CALL(BaseT, onExit));
  tolua_function(L, "onEnter", desk_onEnter);
  tolua_function(L, "avatarPlayEvent", desk_avatarPlayEvent);
  tolua_function(L, "AvatarEventTimer", LM_FIGURE_NUMBER(DeskT, float, AvatarEventTimer));
  tolua_function(L, "animListener", desk_animListener);
  tolua_function(L, "setViewChair", desk_setViewChair);
  tolua_function(L, "getSitFlag", LM_FIGURE_CALL(DeskT, getSitFlag));
  tolua_endmodule(L);
}

#undef LM_FIGURE_CALL
#undef LM_FIGURE_NUMBER

}  // namespace
}  // namespace avatars

void OpenAvatarBindings(lua_State* L) {
  // The figures' base, LMObject, is named but registered by no package: they inherit no
  // entries from it.
  for (const char* type : {"LMAvatarBase", "LMAvatarAtRoom", "LMAvatarAtDesk"}) tolua_usertype(L, type);
  avatars::openBase(L);
  avatars::openRoom(L);
  avatars::openDesk(L);
}

}  // namespace lmbindings

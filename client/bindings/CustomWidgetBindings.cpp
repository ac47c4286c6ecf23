// The custom-widget package of the script bindings. As in the rich-text package, every bound
// function checks self and its arguments first (nil structures refused, nil objects passed as
// null), then converts (numbers clamped to their type), calls and pushes.
#include "bindings/CustomWidgetBindings.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarBase.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/GUI/CustomButton.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/CustomLabel.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/LMGridView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "bindings/AvatarBindings.h"
#include "bindings/BindingSupport.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/base/CCArray.h"
#include "engine/lua/LuaHandlers.h"

namespace lmbindings {

namespace {

using namespace cocos2d;
using namespace cocos2d::ui;

struct ButtonT {
  typedef CustomButton type;
  static constexpr const char* name = "CustomButton";
};
struct LabelT {
  typedef CustomLabel type;
  static constexpr const char* name = "CustomLabel";
};
struct ListT {
  typedef CustomListView type;
  static constexpr const char* name = "CustomListView";
};
struct GridT {
  typedef CustomGridView type;
  static constexpr const char* name = "CustomGridView";
};
struct SpriteT {
  typedef CCSpriteCCB type;
  static constexpr const char* name = "CCSpriteCCB";
};
struct RowsT {
  typedef LMGridView type;
  static constexpr const char* name = "LMGridView";
};

// create: the class's autoreleased widget (nil when its init fails).
template <typename C>
int create(lua_State* L) {
  Check c(L);
  if (!c.table(C::name).end(2).ok()) return c.fail("create");
  LuaPushEngineObject(L, C::type::create(), C::name);
  return 1;
}

// new (new_local, calling the class): the class's widget with a reference owned by the script,
// which `delete` (or, for new_local, the collector) gives back.
template <typename C, bool Local>
int owned(lua_State* L) {
  Check c(L);
  if (!c.table(C::name).ok()) return c.fail(Local ? "new_local" : "new");
  typename C::type* widget = C::type::create();
  if (widget) widget->retain();
  LuaPushEngineObject(L, widget, C::name);
  if (Local && widget) {
    tolua_register_gc(L, lua_gettop(L));
  } else if (widget) {
    markScriptMade(L, lua_gettop(L));
  }
  return 1;
}

// A class of the package: its base, creation and script-owned entries.
template <typename C>
void beginClass(lua_State* L, const char* base) {
  tolua_cclass(L, C::name, C::name, base, collectEngineObject<C>);
  tolua_beginmodule(L, C::name);
  tolua_function(L, "create", create<C>);
  tolua_function(L, "new", owned<C, false>);
  tolua_function(L, "new_local", owned<C, true>);
  tolua_function(L, ".call", owned<C, true>);
  tolua_function(L, "delete", bindDelete<C>);
}

// The checked self of a bound call taking `args` further arguments, or null after raising.
template <typename C>
typename C::type* selfOf(lua_State* L, Check& c, int args, const char* name) {
  if (!c.end(2 + args).ok()) {
    c.fail(name);
    return nullptr;
  }
  auto* self = toUser<typename C::type>(L, 1);
  if (!self) invalidSelf(L, name);
  return self;
}

// Calls with no argument, with one number (float or int) or with one boolean.
template <typename C, void (C::type::*Op)()>
int call0(lua_State* L, const char* name) {
  Check c(L);
  c.self(C::name);
  if (auto* self = selfOf<C>(L, c, 0, name)) (self->*Op)();
  return 0;
}

template <typename C, typename A, void (C::type::*Op)(A)>
int callNumber(lua_State* L, const char* name) {
  Check c(L);
  c.self(C::name).number(2);
  auto* self = selfOf<C>(L, c, 1, name);
  if (!self) return 0;
  if (std::is_integral<A>::value)
    (self->*Op)(static_cast<A>(toInt(L, 2)));
  else
    (self->*Op)(static_cast<A>(toFloat(L, 2)));
  return 0;
}

template <typename C, void (C::type::*Op)(bool)>
int callBool(lua_State* L, const char* name) {
  Check c(L);
  c.self(C::name).optBoolean(2);
  if (auto* self = selfOf<C>(L, c, 1, name)) (self->*Op)(toBool(L, 2));
  return 0;
}

template <typename C, bool (C::type::*Op)() const>
int getBool(lua_State* L, const char* name) {
  Check c(L);
  c.self(C::name);
  auto* self = selfOf<C>(L, c, 0, name);
  if (!self) return 0;
  tolua_pushboolean(L, (self->*Op)() ? 1 : 0);
  return 1;
}

template <typename C, void (C::type::*Op)(const CCPoint&)>
int callPoint(lua_State* L, const char* name) {
  Check c(L);
  c.self(C::name).value(2, "CCPoint");
  if (auto* self = selfOf<C>(L, c, 1, name)) (self->*Op)(*toUser<CCPoint>(L, 2));
  return 0;
}

// scroll(distance, byContent) or scroll(start, end).
template <typename C>
int scroll(lua_State* L) {
  Check byPoints(L);
  if (byPoints.self(C::name).value(2, "CCPoint").value(3, "CCPoint").end(4).ok()) {
    auto* self = toUser<typename C::type>(L, 1);
    if (!self) return invalidSelf(L, "scroll");
    self->scroll(*toUser<CCPoint>(L, 2), *toUser<CCPoint>(L, 3));
    return 0;
  }
  Check c(L);
  c.self(C::name).number(2).optBoolean(3);
  // Left out, the distance is the content's.
  if (auto* self = selfOf<C>(L, c, 2, "scroll")) self->scroll(toFloat(L, 2), toBool(L, 3, true));
  return 0;
}

// setThumbAndChannelSprite(thumb, channel[, offsetX, offsetY]): a length factor of 1.
template <typename C, int Offsets>
int setThumbAndChannel(lua_State* L) {
  Check c(L);
  c.self(C::name).object(2, "CCNode").object(3, "CCNode");
  for (int i = 0; i < Offsets; ++i) c.optNumber(4 + i);
  auto* self = selfOf<C>(L, c, 2 + Offsets, "setThumbAndChannelSprite");
  if (!self) return 0;
  const int x = Offsets > 0 ? toInt(L, 4) : 0;
  const int y = Offsets > 1 ? toInt(L, 5) : 0;
  self->setThumbAndChannelSprite(toUser<CCNode>(L, 2), toUser<CCNode>(L, 3), x, y, 1.0f);
  return 0;
}

// The pointer entries: a touch is required (nil refused), the event may be nil.
template <typename C>
typename C::type* touchSelf(lua_State* L, int args, const char* name) {
  Check c(L);
  c.self(C::name).object(2, "CCTouch").object(3, "CCEvent");
  for (int i = 2; i < args; ++i) c.optNumber(2 + i);
  auto* self = selfOf<C>(L, c, args, name);
  if (self && !toUser<CCTouch>(L, 2)) {
    char message[96];
    std::snprintf(message, sizeof message, "error in function '%s': no touch.", name);
    tolua_error(L, message, nullptr);
    return nullptr;
  }
  return self;
}

template <typename C>
int touchBegan(lua_State* L) {
  auto* self = touchSelf<C>(L, 2, "onTouchBegan");
  if (!self) return 0;
  tolua_pushboolean(L, self->onTouchBegan(toUser<CCTouch>(L, 2), toUser<CCEvent>(L, 3)) ? 1 : 0);
  return 1;
}

template <typename C>
int touchMoved(lua_State* L) {
  if (auto* self = touchSelf<C>(L, 2, "onTouchMoved")) self->onTouchMoved(toUser<CCTouch>(L, 2), toUser<CCEvent>(L, 3));
  return 0;
}

template <typename C>
int touchEnded(lua_State* L) {
  auto* self = touchSelf<C>(L, 3, "onTouchEnded");
  if (!self) return 0;
  if (lua_isnoneornil(L, 4))
    self->onTouchEnded(toUser<CCTouch>(L, 2), toUser<CCEvent>(L, 3));
  else
    self->onTouchEnded(toUser<CCTouch>(L, 2), toUser<CCEvent>(L, 3), toInt(L, 4));
  return 0;
}

template <typename C>
int touchCancelled(lua_State* L) {
  auto* self = touchSelf<C>(L, 2, "onTouchCancelled");
  if (self) self->onTouchCancelled(toUser<CCTouch>(L, 2), toUser<CCEvent>(L, 3));
  return 0;
}

template <typename C>
int touchWheel(lua_State* L) {
  Check c(L);
  c.self(C::name).value(2, "CCPoint").value(3, "CCPoint");
  auto* self = selfOf<C>(L, c, 2, "onTouchWheel");
  if (!self) return 0;
  tolua_pushboolean(L, self->onTouchWheel(*toUser<CCPoint>(L, 2), *toUser<CCPoint>(L, 3)) ? 1 : 0);
  return 1;
}

// interceptTouchEvent(state, item, point): the item is required (nil refused).
template <typename C>
int intercept(lua_State* L) {
  Check c(L);
  c.self(C::name).number(2).object(3, "Widget").value(4, "CCPoint");
  auto* self = selfOf<C>(L, c, 3, "interceptTouchEvent");
  if (!self) return 0;
  auto* item = toUser<Widget>(L, 3);
  if (!item) {
    tolua_error(L, "error in function 'interceptTouchEvent': no item.", nullptr);
    return 0;
  }
  self->interceptTouchEvent(toInt(L, 2), item, *toUser<CCPoint>(L, 4));
  return 0;
}

template <typename C>
int update(lua_State* L) {
  Check c(L);
  c.self(C::name).number(2);
  if (auto* self = selfOf<C>(L, c, 1, "update")) self->update(toFloat(L, 2));
  return 0;
}

// The scroll operations the list and the grid share.
template <typename C>
void scrollEntries(lua_State* L) {
  tolua_function(L, "removeThumbAndChannelSprite", [](lua_State* S) {
    return call0<C, &C::type::removeThumbAndChannelSprite>(S, "removeThumbAndChannelSprite");
  });
  tolua_function(L, "updateThumbPosition",
                 [](lua_State* S) { return call0<C, &C::type::updateThumbPosition>(S, "updateThumbPosition"); });
  tolua_function(L, "scroll", scroll<C>);
  tolua_function(L, "onTouchBegan", touchBegan<C>);
  tolua_function(L, "onTouchMoved", touchMoved<C>);
  tolua_function(L, "onTouchEnded", touchEnded<C>);
  tolua_function(L, "onTouchCancelled", touchCancelled<C>);
  tolua_function(L, "onTouchWheel", touchWheel<C>);
  tolua_function(L, "interceptTouchEvent", intercept<C>);
  tolua_function(L, "handleReleaseLogic",
                 [](lua_State* S) { return callPoint<C, &C::type::handleReleaseLogic>(S, "handleReleaseLogic"); });
  tolua_function(L, "update", update<C>);
  tolua_function(L, "scrollUp", [](lua_State* S) { return callNumber<C, float, &C::type::scrollUp>(S, "scrollUp"); });
  tolua_function(L, "scrollDown",
                 [](lua_State* S) { return callNumber<C, float, &C::type::scrollDown>(S, "scrollDown"); });
  tolua_function(L, "scrollUpPage", [](lua_State* S) { return call0<C, &C::type::scrollUpPage>(S, "scrollUpPage"); });
  tolua_function(L, "scrollDownPage",
                 [](lua_State* S) { return call0<C, &C::type::scrollDownPage>(S, "scrollDownPage"); });
  tolua_function(L, "scrollToPercent",
                 [](lua_State* S) { return callNumber<C, float, &C::type::scrollToPercent>(S, "scrollToPercent"); });
  tolua_function(L, "scrollItemToTop",
                 [](lua_State* S) { return callNumber<C, int, &C::type::scrollItemToTop>(S, "scrollItemToTop"); });
  tolua_function(L, "scrolltoNewest",
                 [](lua_State* S) { return call0<C, &C::type::scrolltoNewest>(S, "scrolltoNewest"); });
}

// --- CustomButton

int button_loadTextureHover(lua_State* L) {
  Check c(L);
  c.self("CustomButton").string(2).optNumber(3);
  auto* self = selfOf<ButtonT>(L, c, 2, "loadTextureHover");
  if (!self) return 0;
  const std::string name = toString(L, 2);
  self->loadTextureHover(name.c_str(), static_cast<TextureResType>(toInt(L, 3) == 1 ? 1 : 0));
  return 0;
}

int button_loadTextures(lua_State* L) {
  Check c(L);
  c.self("CustomButton").string(2).string(3).string(4).string(5).optNumber(6);
  auto* self = selfOf<ButtonT>(L, c, 5, "loadTextures");
  if (!self) return 0;
  const std::string normal = toString(L, 2), pressed = toString(L, 3), disabled = toString(L, 4);
  const std::string hover = toString(L, 5);
  self->loadTextures(normal.c_str(), pressed.c_str(), disabled.c_str(), hover.c_str(),
                     static_cast<TextureResType>(toInt(L, 6) == 1 ? 1 : 0));
  return 0;
}

int button_getTextureHover(lua_State* L) {
  Check c(L);
  c.self("CustomButton");
  auto* self = selfOf<ButtonT>(L, c, 0, "getTextureHover");
  if (!self) return 0;
  pushString(L, self->getTextureHover());
  return 1;
}

int button_setCapInsets(lua_State* L, const char* name, void (CustomButton::*op)(const CCRect&)) {
  Check c(L);
  c.self("CustomButton").value(2, "CCRect");
  if (auto* self = selfOf<ButtonT>(L, c, 1, name)) (self->*op)(*toUser<CCRect>(L, 2));
  return 0;
}

int button_getCapInsetHoverRenderer(lua_State* L) {
  Check c(L);
  c.self("CustomButton");
  auto* self = selfOf<ButtonT>(L, c, 0, "getCapInsetHoverRenderer");
  if (!self) return 0;
  pushValue(L, self->getCapInsetHoverRenderer(), "CCRect");
  return 1;
}

// --- CustomButtonCCBInfo: a value structure; `bHideRedDot` stays out of scripts' reach.

CustomButtonCCBInfo* infoField(lua_State* L, const char* name) {
  return memberSelf<CustomButtonCCBInfo>(L, "CustomButtonCCBInfo", name);
}

template <std::string CustomButtonCCBInfo::*Member>
int info_getString(lua_State* L) {
  if (auto* self = infoField(L, "string field")) pushString(L, self->*Member);
  return 1;
}

template <std::string CustomButtonCCBInfo::*Member>
int info_setString(lua_State* L) {
  auto* self = infoField(L, "string field");
  tolua_Error err{};
  if (self && !tolua_isstring(L, 2, 0, &err)) tolua_error(L, "#vinvalid type in variable assignment.", &err);
  if (self) self->*Member = toString(L, 2);
  return 0;
}

template <bool CustomButtonCCBInfo::*Member>
int info_getBool(lua_State* L) {
  if (auto* self = infoField(L, "boolean field")) tolua_pushboolean(L, self->*Member ? 1 : 0);
  return 1;
}

template <bool CustomButtonCCBInfo::*Member>
int info_setBool(lua_State* L) {
  auto* self = infoField(L, "boolean field");
  tolua_Error err{};
  if (self && !tolua_isboolean(L, 2, 0, &err)) tolua_error(L, "#vinvalid type in variable assignment.", &err);
  if (self) self->*Member = toBool(L, 2);
  return 0;
}

void openInfo(lua_State* L) {
  // Made by the program only: no constructor, no delete, nothing collected.
  tolua_cclass(L, "CustomButtonCCBInfo", "CustomButtonCCBInfo", "", nullptr);
  tolua_beginmodule(L, "CustomButtonCCBInfo");
  tolua_variable(L, "strCCBFileName", info_getString<&CustomButtonCCBInfo::strCCBFileName>,
                 info_setString<&CustomButtonCCBInfo::strCCBFileName>);
  tolua_variable(L, "strCCBAniName", info_getString<&CustomButtonCCBInfo::strCCBAniName>,
                 info_setString<&CustomButtonCCBInfo::strCCBAniName>);
  tolua_variable(L, "bHoldLastFrame", info_getBool<&CustomButtonCCBInfo::bHoldLastFrame>,
                 info_setBool<&CustomButtonCCBInfo::bHoldLastFrame>);
  tolua_variable(L, "bLoop", info_getBool<&CustomButtonCCBInfo::bLoop>, info_setBool<&CustomButtonCCBInfo::bLoop>);
  tolua_variable(L, "bShowOriginPic", info_getBool<&CustomButtonCCBInfo::bShowOriginPic>,
                 info_setBool<&CustomButtonCCBInfo::bShowOriginPic>);
  tolua_endmodule(L);
}

int button_setHoverCCB(lua_State* L) {
  Check c(L);
  c.self("CustomButton").value(2, "const CustomButtonCCBInfo");
  if (auto* self = selfOf<ButtonT>(L, c, 1, "setHoverCCB")) self->setHoverCCB(*toUser<CustomButtonCCBInfo>(L, 2));
  return 0;
}

int button_setNormalCCB(lua_State* L) {
  Check c(L);
  c.self("CustomButton").value(2, "const CustomButtonCCBInfo").optBoolean(3);
  auto* self = selfOf<ButtonT>(L, c, 2, "setNormalCCB");
  // Left out, the animation starts.
  if (self) self->setNormalCCB(*toUser<CustomButtonCCBInfo>(L, 2), toBool(L, 3, true));
  return 0;
}

// --- CustomListView

int list_getItemWorldPos(lua_State* L) {
  Check c(L);
  c.self("CustomListView").object(2, "Widget");
  auto* self = selfOf<ListT>(L, c, 1, "getItemWorldPos");
  if (!self) return 0;
  auto* item = toUser<Widget>(L, 2);
  if (!item) {
    tolua_error(L, "error in function 'getItemWorldPos': no item.", nullptr);
    return 0;
  }
  pushValue(L, self->getItemWorldPos(item), "CCPoint");
  return 1;
}

// --- the list's and the grid's children

// The children of the list and the grid are those of their inner container, where the scroll
// view places them.

void pushNode(lua_State* L, CCNode* node) {
  Widget* widget = dynamic_cast<Widget*>(node);
  LuaPushEngineObject(L, node, widget ? "Widget" : "CCNode");
}

template <typename C>
int getChildrenCount(lua_State* L) {
  Check c(L);
  c.self(C::name);
  auto* self = selfOf<C>(L, c, 0, "getChildrenCount");
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<lua_Number>(self->getInnerContainer()->getChildrenCount()));
  return 1;
}

// getChildren: a table of the children in their order (empty when there are none).
template <typename C>
int getChildren(lua_State* L) {
  Check c(L);
  c.self(C::name);
  auto* self = selfOf<C>(L, c, 0, "getChildren");
  if (!self) return 0;
  lua_newtable(L);
  if (CCArray* children = self->getInnerChildren()) {
    int index = 0;
    for (CCObject* object : children->data()) {
      pushNode(L, dynamic_cast<CCNode*>(object));
      lua_rawseti(L, -2, ++index);
    }
  }
  return 1;
}

template <typename C>
int getChildByTag(lua_State* L) {
  Check c(L);
  c.self(C::name).number(2);
  auto* self = selfOf<C>(L, c, 1, "getChildByTag");
  if (!self) return 0;
  pushNode(L, self->getInnerContainer()->getChildByTag(toInt(L, 2)));
  return 1;
}

template <typename C>
int getChildByName(lua_State* L) {
  Check c(L);
  c.self(C::name).string(2);
  auto* self = selfOf<C>(L, c, 1, "getChildByName");
  if (!self) return 0;
  const std::string name = toString(L, 2);
  pushNode(L, self->getChildByName(name.c_str()));
  return 1;
}

template <typename C>
void childGetters(lua_State* L) {
  tolua_function(L, "getChildrenCount", getChildrenCount<C>);
  tolua_function(L, "getChildren", getChildren<C>);
  tolua_function(L, "getChildByTag", getChildByTag<C>);
  tolua_function(L, "getChildByName", getChildByName<C>);
}

// --- CustomGridView

// addChild(child[, zOrder[, tag]]): the child is required (nil refused).
int grid_addChild(lua_State* L) {
  Check c(L);
  c.self("CustomGridView").value(2, "CCNode").optNumber(3).optNumber(4);
  auto* self = selfOf<GridT>(L, c, 3, "addChild");
  if (!self) return 0;
  auto* child = toUser<CCNode>(L, 2);
  if (!lua_isnoneornil(L, 4))
    self->addChild(child, toInt(L, 3), toInt(L, 4));
  else if (!lua_isnoneornil(L, 3))
    self->addChild(child, toInt(L, 3));
  else
    self->addChild(child);
  return 0;
}

// removeChild(child[, cleanup]): left out, the child is cleaned up.
int grid_removeChild(lua_State* L) {
  Check c(L);
  c.self("CustomGridView").value(2, "CCNode").optBoolean(3);
  auto* self = selfOf<GridT>(L, c, 2, "removeChild");
  if (!self) return 0;
  auto* child = toUser<CCNode>(L, 2);
  if (lua_isnoneornil(L, 3))
    self->removeChild(child);
  else
    self->removeChild(child, toBool(L, 3));
  return 0;
}

int grid_removeAllChildren(lua_State* L) {
  Check c(L);
  c.self("CustomGridView");
  if (auto* self = selfOf<GridT>(L, c, 0, "removeAllChildren")) self->removeAllChildren();
  return 0;
}

// --- LMAvatarDeskManager: the table's three seat figures, by view chair

constexpr char kDesk[] = "LMAvatarDeskManager";
constexpr char kDeskAvatar[] = "LMAvatarAtDesk";

// A view chair: the number's low 8 bits as a signed byte.
int toChair(lua_State* L, int i) { return static_cast<int8_t>(toByte(L, i)); }

LMAvatarDeskManager* deskSelf(lua_State* L, Check& c, int args, const char* name) {
  if (!c.end(2 + args).ok()) {
    c.fail(name);
    return nullptr;
  }
  auto* self = toUser<LMAvatarDeskManager>(L, 1);
  if (!self) invalidSelf(L, name);
  return self;
}

int desk_getInstancePtr(lua_State* L) {
  Check c(L);
  if (!c.table(kDesk).end(2).ok()) return c.fail("getInstancePtr");
  LuaPushEngineObject(L, LMAvatarDeskManager::getInstancePtr(), kDesk);
  return 1;
}

int desk_onEnter(lua_State* L) {
  Check c(L);
  c.self(kDesk).number(2).number(3).object(4, "Widget");
  if (auto* self = deskSelf(L, c, 3, "onEnter")) self->onEnter(toChair(L, 2), toInt(L, 3), toUser<Widget>(L, 4));
  return 0;
}

int desk_onExit(lua_State* L) {
  Check c(L);
  c.self(kDesk);
  if (auto* self = deskSelf(L, c, 0, "onExit")) self->onExit();
  return 0;
}

// avatarDeskEvent(chair, avatarId, widget, action or sitDown[, checkSeated]): a number plays
// that action (seating the figure first when needed); otherwise the fourth value sits down
// (true) or stands up.
int desk_avatarDeskEvent(lua_State* L) {
  Check c(L);
  c.self(kDesk).number(2).number(3).object(4, "Widget").optBoolean(6);
  auto* self = deskSelf(L, c, 5, "avatarDeskEvent");
  if (!self) return 0;
  const bool check = toBool(L, 6, true);
  if (lua_type(L, 5) == LUA_TNUMBER)
    self->avatarDeskEvent(toChair(L, 2), toInt(L, 3), toUser<Widget>(L, 4), toInt(L, 5), check);
  else
    self->avatarDeskEvent(toChair(L, 2), toInt(L, 3), toUser<Widget>(L, 4), toBool(L, 5), check);
  return 0;
}

int desk_avatarPlayEvent(lua_State* L) {
  Check c(L);
  c.self(kDesk).number(2).number(3).optBoolean(4);
  auto* self = deskSelf(L, c, 3, "avatarPlayEvent");
  if (self) self->avatarPlayEvent(toChair(L, 2), toInt(L, 3), toBool(L, 4));
  return 0;
}

template <void (LMAvatarDeskManager::*Op)(int)>
int deskChairCall(lua_State* L, const char* name) {
  Check c(L);
  c.self(kDesk).number(2);
  if (auto* self = deskSelf(L, c, 1, name)) (self->*Op)(toChair(L, 2));
  return 0;
}

template <void (LMAvatarDeskManager::*Op)(int, int)>
int deskChairNumber(lua_State* L, const char* name) {
  Check c(L);
  c.self(kDesk).number(2).number(3);
  if (auto* self = deskSelf(L, c, 2, name)) (self->*Op)(toChair(L, 2), toInt(L, 3));
  return 0;
}

int desk_setVisible(lua_State* L) {
  Check c(L);
  c.self(kDesk).number(2).optBoolean(3);
  if (auto* self = deskSelf(L, c, 2, "setVisible")) self->setVisible(toChair(L, 2), toBool(L, 3));
  return 0;
}

int desk_isRightAvatar(lua_State* L) {
  Check c(L);
  c.self(kDesk).number(2).number(3);
  auto* self = deskSelf(L, c, 2, "IsRightAvatarAlreadyInPostion");
  if (!self) return 0;
  tolua_pushboolean(L, self->IsRightAvatarAlreadyInPostion(toChair(L, 2), toInt(L, 3)) ? 1 : 0);
  return 1;
}

int desk_getAvatarActionName(lua_State* L) {
  Check c(L);
  c.self(kDesk).number(2);
  auto* self = deskSelf(L, c, 1, "getAvatarActionName");
  if (!self) return 0;
  pushString(L, self->getAvatarActionName(toChair(L, 2)));
  return 1;
}

// getAvatarDeskItem(chair): the seat's figure, the manager's; nil for an empty seat.
int desk_getAvatarDeskItem(lua_State* L) {
  Check c(L);
  c.self(kDesk).number(2);
  auto* self = deskSelf(L, c, 1, "getAvatarDeskItem");
  if (!self) return 0;
  LuaPushEngineObject(L, self->getAvatarDeskItem(toChair(L, 2)), kDeskAvatar);
  return 1;
}

int desk_getAvatarLeftCardNum(lua_State* L) {
  Check c(L);
  c.self(kDesk).number(2);
  auto* self = deskSelf(L, c, 1, "getAvatarLeftCardNum");
  if (!self) return 0;
  tolua_pushnumber(L, self->getAvatarLeftCardNum(toChair(L, 2)));
  return 1;
}

// delete on the manager: it lives as long as the program, so a script that asks to free it
// gets an error and the manager stays (a nil or absent self does nothing).
int desk_delete(lua_State* L) {
  if (noSelf(L)) return 0;
  Check c(L);
  if (!c.self(kDesk).end(2).ok()) return c.fail("delete");
  tolua_error(L, "the desk manager belongs to the program and is never deleted", nullptr);
  return 0;
}

// Collected only if a script ever owned it, which none can: nothing to give back.
int desk_collect(lua_State*) { return 0; }

// The manager's class: its base, LMObject, is named by no package.
void openDesk(lua_State* L) {
  tolua_cclass(L, kDesk, kDesk, "LMObject", desk_collect);
  useCommonClassEvents(L, kDesk);
  tolua_beginmodule(L, kDesk);
  tolua_function(L, "getInstancePtr", desk_getInstancePtr);
  tolua_function(L, "delete", desk_delete);
  tolua_function(L, "onEnter", desk_onEnter);
  tolua_function(L, "onExit", desk_onExit);
  tolua_function(L, "avatarDeskEvent", desk_avatarDeskEvent);
  tolua_function(L, "avatarPlayEvent", desk_avatarPlayEvent);
  tolua_function(L, "continuePlayLastAction", [](lua_State* S) {
    return deskChairCall<&LMAvatarDeskManager::continuePlayLastAction>(S, "continuePlayLastAction");
  });
  tolua_function(L, "setVisible", desk_setVisible);
  tolua_function(L, "IsRightAvatarAlreadyInPostion", desk_isRightAvatar);
  tolua_function(L, "getAvatarActionName", desk_getAvatarActionName);
  tolua_function(L, "leaveTable",
                 [](lua_State* S) { return deskChairCall<&LMAvatarDeskManager::leaveTable>(S, "leaveTable"); });
  tolua_function(L, "updateAvatarCardCount", [](lua_State* S) {
    return deskChairNumber<&LMAvatarDeskManager::updateAvatarCardCount>(S, "updateAvatarCardCount");
  });
  tolua_function(L, "updateAvatarLeftCardCound", [](lua_State* S) {
    return deskChairNumber<&LMAvatarDeskManager::updateAvatarLeftCardCound>(S, "updateAvatarLeftCardCound");
  });
  tolua_function(L, "getAvatarDeskItem", desk_getAvatarDeskItem);
  tolua_function(L, "getAvatarLeftCardNum", desk_getAvatarLeftCardNum);
  tolua_endmodule(L);
}

// --- CCSpriteCCB: made by createByCcbi only (autoreleased, kept by the node it is added to)

// createByCcbi(path): the sprite (nil when it cannot be made), then the path.
int sprite_createByCcbi(lua_State* L) {
  Check c(L);
  if (!c.table(SpriteT::name).string(2).end(3).ok()) return c.fail("createByCcbi");
  const std::string path = toString(L, 2);
  LuaPushEngineObject(L, CCSpriteCCB::createByCcbi(path.c_str()), SpriteT::name);
  pushString(L, path);
  return 2;
}

// runAnimation(name, holdLastFrame, loop): the timeline runs from its start; gives the name.
int sprite_runAnimation(lua_State* L) {
  Check c(L);
  c.self(SpriteT::name).string(2).optBoolean(3).optBoolean(4);
  auto* self = selfOf<SpriteT>(L, c, 3, "runAnimation");
  if (!self) return 0;
  const std::string name = toString(L, 2);
  self->runAnimation(name.c_str(), toBool(L, 3), toBool(L, 4), true);
  pushString(L, name);
  return 1;
}

// hasAnimation(name): whether the document has that timeline, then the name.
int sprite_hasAnimation(lua_State* L) {
  Check c(L);
  c.self(SpriteT::name).string(2);
  auto* self = selfOf<SpriteT>(L, c, 1, "hasAnimation");
  if (!self) return 0;
  const std::string name = toString(L, 2);
  tolua_pushboolean(L, self->hasAnimation(name.c_str()) ? 1 : 0);
  pushString(L, name);
  return 2;
}

int sprite_setAnimationCompletedCallback(lua_State* L) {
  Check c(L);
  c.self(SpriteT::name).object(2, "CCCallFunc");
  auto* self = selfOf<SpriteT>(L, c, 1, "setAnimationCompletedCallback");
  if (self) self->setAnimationCompletedCallback(toUser<CCCallFunc>(L, 2));
  return 0;
}

// setKeyFrameCallback(name, action): gives the name.
int sprite_setKeyFrameCallback(lua_State* L) {
  Check c(L);
  c.self(SpriteT::name).string(2).object(3, "CCCallFunc");
  auto* self = selfOf<SpriteT>(L, c, 2, "setKeyFrameCallback");
  if (!self) return 0;
  const std::string name = toString(L, 2);
  self->setKeyFrameCallback(name.c_str(), toUser<CCCallFunc>(L, 3));
  pushString(L, name);
  return 1;
}

// register...(function): the function is kept under a new handler id, which the sprite calls
// at each completion; anything else registers handler 0 (none).
template <void (CCSpriteCCB::*Op)(int)>
int spriteRegister(lua_State* L, const char* name) {
  Check c(L);
  c.self(SpriteT::name);
  auto* self = selfOf<SpriteT>(L, c, 1, name);
  if (!self) return 0;
  (self->*Op)(LuaStoreHandler(L, 2));
  return 0;
}

void openSprite(lua_State* L) {
  tolua_cclass(L, SpriteT::name, SpriteT::name, "CCSprite", collectEngineObject<SpriteT>);
  tolua_beginmodule(L, SpriteT::name);
  tolua_function(L, "delete", bindDelete<SpriteT>);
  tolua_function(L, "createByCcbi", sprite_createByCcbi);
  tolua_function(L, "runAnimation", sprite_runAnimation);
  tolua_function(L, "stopAnimation",
                 [](lua_State* S) { return call0<SpriteT, &CCSpriteCCB::stopAnimation>(S, "stopAnimation"); });
  tolua_function(L, "setCCBSpriteVisible", [](lua_State* S) {
    return callBool<SpriteT, &CCSpriteCCB::setCCBSpriteVisible>(S, "setCCBSpriteVisible");
  });
  tolua_function(L, "hasAnimation", sprite_hasAnimation);
  tolua_function(L, "setAnimationCompletedCallback", sprite_setAnimationCompletedCallback);
  tolua_function(L, "setKeyFrameCallback", sprite_setKeyFrameCallback);
  tolua_function(L, "registerScriptCompletedCallback", [](lua_State* S) {
    return spriteRegister<&CCSpriteCCB::registerScriptCompletedCallback>(S, "registerScriptCompletedCallback");
  });
  tolua_function(L, "unregisterScriptCompletedCallback", [](lua_State* S) {
    return call0<SpriteT, &CCSpriteCCB::unregisterScriptCompletedCallback>(S, "unregisterScriptCompletedCallback");
  });
  tolua_function(L, "registerScriptCompletedCallbackP", [](lua_State* S) {
    return spriteRegister<&CCSpriteCCB::registerScriptCompletedCallbackP>(S, "registerScriptCompletedCallbackP");
  });
  tolua_function(L, "unregisterScriptCompletedCallbackP", [](lua_State* S) {
    return call0<SpriteT, &CCSpriteCCB::unregisterScriptCompletedCallbackP>(S, "unregisterScriptCompletedCallbackP");
  });
  tolua_endmodule(L);
}

// --- LMGridView: the rows of items every grid lays out (a custom grid reaches these too)

// A call with one widget (nil passed as null: the grid ignores it).
template <void (LMGridView::*Op)(Widget*)>
int rowsCallWidget(lua_State* L, const char* name) {
  Check c(L);
  c.self(RowsT::name).object(2, "Widget");
  if (auto* self = selfOf<RowsT>(L, c, 1, name)) (self->*Op)(toUser<Widget>(L, 2));
  return 0;
}

int rows_insertCustomItem(lua_State* L) {
  Check c(L);
  c.self(RowsT::name).object(2, "Widget").number(3);
  if (auto* self = selfOf<RowsT>(L, c, 2, "insertCustomItem"))
    self->insertCustomItem(toUser<Widget>(L, 2), toInt(L, 3));
  return 0;
}

// getItem(index): the index is unsigned; nil outside the items.
int rows_getItem(lua_State* L) {
  Check c(L);
  c.self(RowsT::name).number(2);
  auto* self = selfOf<RowsT>(L, c, 1, "getItem");
  if (!self) return 0;
  const uint32_t index = toUnsigned(L, 2);
  Widget* item = index <= static_cast<uint32_t>(INT_MAX) ? self->getItem(static_cast<int>(index)) : nullptr;
  LuaPushEngineObject(L, item, "Widget");
  return 1;
}

int rows_getItems(lua_State* L) {
  Check c(L);
  c.self(RowsT::name);
  auto* self = selfOf<RowsT>(L, c, 0, "getItems");
  if (!self) return 0;
  LuaPushEngineObject(L, self->getItems(), "CCArray");
  return 1;
}

// getIndex(item): unsigned, so an absent item is 4294967295.
int rows_getIndex(lua_State* L) {
  Check c(L);
  c.self(RowsT::name).object(2, "Widget");
  auto* self = selfOf<RowsT>(L, c, 1, "getIndex");
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<lua_Number>(static_cast<uint32_t>(self->getIndex(toUser<Widget>(L, 2)))));
  return 1;
}

int rows_setItemsMargin(lua_State* L) {
  Check c(L);
  c.self(RowsT::name).number(2).number(3);
  if (auto* self = selfOf<RowsT>(L, c, 2, "setItemsMargin")) self->setItemsMargin(toFloat(L, 2), toFloat(L, 3));
  return 0;
}

template <typename R, R (LMGridView::*Op)() const>
int rowsGetNumber(lua_State* L, const char* name) {
  Check c(L);
  c.self(RowsT::name);
  auto* self = selfOf<RowsT>(L, c, 0, name);
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<lua_Number>((self->*Op)()));
  return 1;
}

// setDirection(direction): 1 vertical, 2 horizontal, given as a number or as a direction
// value; any other value changes nothing.
int rows_setDirection(lua_State* L) {
  Check c(L);
  c.self(RowsT::name);
  auto* self = selfOf<RowsT>(L, c, 1, "setDirection");
  if (!self) return 0;
  int direction = 0;
  tolua_Error err{};
  if (tolua_isusertype(L, 2, "SCROLLVIEW_DIR", 0, &err) && !lua_isnil(L, 2)) {
    if (const int* value = toUser<int>(L, 2)) direction = *value;
  } else {
    direction = toInt(L, 2);
  }
  if (direction == SCROLLVIEW_DIR_VERTICAL || direction == SCROLLVIEW_DIR_HORIZONTAL)
    self->setDirection(static_cast<SCROLLVIEW_DIR>(direction));
  return 0;
}

int rows_getDescription(lua_State* L) {
  Check c(L);
  c.self(RowsT::name);
  auto* self = selfOf<RowsT>(L, c, 0, "getDescription");
  if (!self) return 0;
  pushString(L, self->getDescription());
  return 1;
}

int rows_copySpecialPropertiesFromScrollView(lua_State* L) {
  Check c(L);
  c.self(RowsT::name).object(2, "ScrollView");
  auto* self = selfOf<RowsT>(L, c, 1, "copySpecialPropertiesFromScrollView");
  if (self) self->copySpecialPropertiesFromScrollView(toUser<ScrollView>(L, 2));
  return 0;
}

// copyPropertiesFrom(widget, flags): the flags' whole number, its low bits naming the properties.
int rows_copyPropertiesFrom(lua_State* L) {
  Check c(L);
  c.self(RowsT::name).object(2, "Widget").number(3);
  auto* self = selfOf<RowsT>(L, c, 2, "copyPropertiesFrom");
  if (!self) return 0;
  const auto flags = static_cast<unsigned long long>(static_cast<long long>(clamped(tolua_tonumber(L, 3, 0), 9e18)));
  self->copyPropertiesFrom(toUser<Widget>(L, 2), static_cast<int>(flags & 0x7F));
  return 0;
}

void openRows(lua_State* L) {
  beginClass<RowsT>(L, "ScrollView");
  tolua_function(L, "setItemModel",
                 [](lua_State* S) { return rowsCallWidget<&LMGridView::setItemModel>(S, "setItemModel"); });
  tolua_function(L, "pushBackDefaultItem",
                 [](lua_State* S) { return call0<RowsT, &LMGridView::pushBackDefaultItem>(S, "pushBackDefaultItem"); });
  tolua_function(L, "insertDefaultItem", [](lua_State* S) {
    return callNumber<RowsT, int, &LMGridView::insertDefaultItem>(S, "insertDefaultItem");
  });
  tolua_function(L, "pushBackCustomItem",
                 [](lua_State* S) { return rowsCallWidget<&LMGridView::pushBackCustomItem>(S, "pushBackCustomItem"); });
  tolua_function(L, "insertCustomItem", rows_insertCustomItem);
  tolua_function(L, "removeLastItem",
                 [](lua_State* S) { return call0<RowsT, &LMGridView::removeLastItem>(S, "removeLastItem"); });
  tolua_function(L, "removeItem",
                 [](lua_State* S) { return callNumber<RowsT, int, &LMGridView::removeItem>(S, "removeItem"); });
  tolua_function(L, "removeAllItems",
                 [](lua_State* S) { return call0<RowsT, &LMGridView::removeAllItems>(S, "removeAllItems"); });
  tolua_function(L, "getItem", rows_getItem);
  tolua_function(L, "getItems", rows_getItems);
  tolua_function(L, "getIndex", rows_getIndex);
  tolua_function(L, "setGravity",
                 [](lua_State* S) { return callNumber<RowsT, int, &LMGridView::setGravity>(S, "setGravity"); });
  tolua_function(L, "setItemsMargin", rows_setItemsMargin);
  tolua_function(L, "getItemsMarginHor", [](lua_State* S) {
    return rowsGetNumber<float, &LMGridView::getItemsMarginHor>(S, "getItemsMarginHor");
  });
  tolua_function(L, "getItemsMarginVer", [](lua_State* S) {
    return rowsGetNumber<float, &LMGridView::getItemsMarginVer>(S, "getItemsMarginVer");
  });
  tolua_function(L, "setNumOfItemsInARow", [](lua_State* S) {
    return callNumber<RowsT, int, &LMGridView::setNumOfItemsInARow>(S, "setNumOfItemsInARow");
  });
  tolua_function(L, "getNumOfItemsInARow", [](lua_State* S) {
    return rowsGetNumber<int, &LMGridView::getNumOfItemsInARow>(S, "getNumOfItemsInARow");
  });
  tolua_function(L, "sortAllChildren",
                 [](lua_State* S) { return call0<RowsT, &LMGridView::sortAllChildren>(S, "sortAllChildren"); });
  tolua_function(L, "getCurSelectedIndex", [](lua_State* S) {
    return rowsGetNumber<int, &LMGridView::getCurSelectedIndex>(S, "getCurSelectedIndex");
  });
  tolua_function(L, "setDirection", rows_setDirection);
  tolua_function(L, "getDescription", rows_getDescription);
  tolua_function(L, "requestRefreshView",
                 [](lua_State* S) { return call0<RowsT, &LMGridView::requestRefreshView>(S, "requestRefreshView"); });
  tolua_function(L, "refreshView",
                 [](lua_State* S) { return call0<RowsT, &LMGridView::refreshView>(S, "refreshView"); });
  tolua_function(L, "copySpecialPropertiesFromScrollView", rows_copySpecialPropertiesFromScrollView);
  tolua_function(L, "copyPropertiesFrom", rows_copyPropertiesFrom);
  tolua_endmodule(L);
}

void openButton(lua_State* L) {
  beginClass<ButtonT>(L, "Button");
  tolua_function(L, "loadTextures", button_loadTextures);
  tolua_function(L, "loadTextureHover", button_loadTextureHover);
  tolua_function(L, "getTextureHover", button_getTextureHover);
  tolua_function(L, "setCapInsets",
                 [](lua_State* S) { return button_setCapInsets(S, "setCapInsets", &CustomButton::setCapInsets); });
  tolua_function(L, "setCapInsetsHoverRenderer", [](lua_State* S) {
    return button_setCapInsets(S, "setCapInsetsHoverRenderer", &CustomButton::setCapInsetsHoverRenderer);
  });
  tolua_function(L, "getCapInsetHoverRenderer", button_getCapInsetHoverRenderer);
  tolua_function(L, "setAnchorPoint",
                 [](lua_State* S) { return callPoint<ButtonT, &CustomButton::setAnchorPoint>(S, "setAnchorPoint"); });
  tolua_function(L, "setScale9Enabled", [](lua_State* S) {
    return callBool<ButtonT, &CustomButton::setScale9Enabled>(S, "setScale9Enabled");
  });
  tolua_function(L, "setScale",
                 [](lua_State* S) { return callNumber<ButtonT, float, &CustomButton::setScale>(S, "setScale"); });
  tolua_function(L, "setHoverCCB", button_setHoverCCB);
  tolua_function(L, "setNormalCCB", button_setNormalCCB);
  tolua_function(L, "startNormalCCB",
                 [](lua_State* S) { return call0<ButtonT, &CustomButton::startNormalCCB>(S, "startNormalCCB"); });
  tolua_function(L, "pauseNormalCCB",
                 [](lua_State* S) { return call0<ButtonT, &CustomButton::pauseNormalCCB>(S, "pauseNormalCCB"); });
  tolua_function(L, "onHoverCCBCompletedCallback", [](lua_State* S) {
    return call0<ButtonT, &CustomButton::onHoverCCBCompletedCallback>(S, "onHoverCCBCompletedCallback");
  });
  tolua_function(L, "onNormalCCBCompletedCallback", [](lua_State* S) {
    return call0<ButtonT, &CustomButton::onNormalCCBCompletedCallback>(S, "onNormalCCBCompletedCallback");
  });
  tolua_function(L, "setHoverCCBPosition", [](lua_State* S) {
    return callPoint<ButtonT, &CustomButton::setHoverCCBPosition>(S, "setHoverCCBPosition");
  });
  tolua_function(L, "setNormalCCBPosition", [](lua_State* S) {
    return callPoint<ButtonT, &CustomButton::setNormalCCBPosition>(S, "setNormalCCBPosition");
  });
  tolua_function(L, "getHoverCCBEnable", [](lua_State* S) {
    return getBool<ButtonT, &CustomButton::getHoverCCBEnable>(S, "getHoverCCBEnable");
  });
  tolua_function(L, "getNormalCCBEnable", [](lua_State* S) {
    return getBool<ButtonT, &CustomButton::getNormalCCBEnable>(S, "getNormalCCBEnable");
  });
  tolua_function(L, "getIsLoadedNormalCCB", [](lua_State* S) {
    return getBool<ButtonT, &CustomButton::getIsLoadedNormalCCB>(S, "getIsLoadedNormalCCB");
  });
  tolua_endmodule(L);
}

void openList(lua_State* L) {
  beginClass<ListT>(L, "ListView");
  scrollEntries<ListT>(L);
  tolua_function(L, "setThumbAndChannelSprite", setThumbAndChannel<ListT, 2>);
  tolua_function(L, "getItemWorldPos", list_getItemWorldPos);
  tolua_function(L, "visit", [](lua_State* S) { return call0<ListT, &CustomListView::visit>(S, "visit"); });
  tolua_function(L, "setEnableAutoItemVisible", [](lua_State* S) {
    return callBool<ListT, &CustomListView::setEnableAutoItemVisible>(S, "setEnableAutoItemVisible");
  });
  tolua_function(L, "getEnableAutoItemVisible", [](lua_State* S) {
    return getBool<ListT, &CustomListView::getEnableAutoItemVisible>(S, "getEnableAutoItemVisible");
  });
  tolua_function(L, "setEnableStartFromButtom", [](lua_State* S) {
    return callBool<ListT, &CustomListView::setEnableStartFromButtom>(S, "setEnableStartFromButtom");
  });
  tolua_function(L, "getEnableStartFromButtom", [](lua_State* S) {
    return getBool<ListT, &CustomListView::getEnableStartFromButtom>(S, "getEnableStartFromButtom");
  });
  tolua_function(L, "setButtomTranslucentBorderPercent", [](lua_State* S) {
    return callNumber<ListT, float, &CustomListView::setButtomTranslucentBorderPercent>(
        S, "setButtomTranslucentBorderPercent");
  });
  tolua_function(L, "setUpperTranslucentBorderPercent", [](lua_State* S) {
    return callNumber<ListT, float, &CustomListView::setUpperTranslucentBorderPercent>(
        S, "setUpperTranslucentBorderPercent");
  });
  tolua_function(L, "setTranslucentBorderEnable", [](lua_State* S) {
    return callBool<ListT, &CustomListView::setTranslucentBorderEnable>(S, "setTranslucentBorderEnable");
  });
  tolua_function(L, "setTranslucentBorderDirty", [](lua_State* S) {
    return callBool<ListT, &CustomListView::setTranslucentBorderDirty>(S, "setTranslucentBorderDirty");
  });
  childGetters<ListT>(L);
  tolua_endmodule(L);
}

void openGrid(lua_State* L) {
  beginClass<GridT>(L, "LMGridView");
  scrollEntries<GridT>(L);
  tolua_function(L, "setThumbAndChannelSprite", setThumbAndChannel<GridT, 0>);
  tolua_function(L, "removeAllItems",
                 [](lua_State* S) { return call0<GridT, &CustomGridView::removeAllItems>(S, "removeAllItems"); });
  childGetters<GridT>(L);
  tolua_function(L, "addChild", grid_addChild);
  tolua_function(L, "removeChild", grid_removeChild);
  tolua_function(L, "removeAllChildren", grid_removeAllChildren);
  tolua_function(L, "removeAllChildrenWithCleanup", [](lua_State* S) {
    return callBool<GridT, &CustomGridView::removeAllChildrenWithCleanup>(S, "removeAllChildrenWithCleanup");
  });
  tolua_function(L, "onSizeChanged",
                 [](lua_State* S) { return call0<GridT, &CustomGridView::onSizeChanged>(S, "onSizeChanged"); });
  tolua_endmodule(L);
}

// The avatar actions, from no action (0) to the lost result (37).
const struct {
  const char* name;
  int value;
} kAvatarActions[] = {
    {"enumConfigActionNone", enumConfigActionNone},
    {"enumConfigActionClk", enumConfigActionClk},
    {"enumConfigActionChgInMarket", enumConfigActionChgInMarket},
    {"enumConfigActionChgInBag", enumConfigActionChgInBag},
    {"enumConfigActionDispInMarket", enumConfigActionDispInMarket},
    {"enumConfigActionSitDown", enumConfigActionSitDown},
    {"enumConfigActionLeave", enumConfigActionLeave},
    {"enumConfigActionNormalPlay", enumConfigActionNormalPlay},
    {"enumConfigActionOrder", enumConfigActionOrder},
    {"enumConfigActionRober", enumConfigActionRober},
    {"enumConfigActionMulty", enumConfigActionMulty},
    {"enumConfigActionDispCard", enumConfigActionDispCard},
    {"enumConfigActionChooseCard", enumConfigActionChooseCard},
    {"enumConfigActionGiveCard", enumConfigActionGiveCard},
    {"enumConfigActionEnemyGiveBomb", enumConfigActionEnemyGiveBomb},
    {"enumConfigActionGiveBomb", enumConfigActionGiveBomb},
    {"enumConfigActionGivePlane", enumConfigActionGivePlane},
    {"enumConfigActionGiveTuple", enumConfigActionGiveTuple},
    {"enumConfigActionGiveSingle", enumConfigActionGiveSingle},
    {"enumConfigActionCannotGive", enumConfigActionCannotGive},
    {"enumConfigActionJustBigger", enumConfigActionJustBigger},
    {"enumConfigActionWaitToGive", enumConfigActionWaitToGive},
    {"enumConfigActionLeaveTwoCards", enumConfigActionLeaveTwoCards},
    {"enumConfigActionLeaveOneCard", enumConfigActionLeaveOneCard},
    {"enumConfigActionEnemyLeaveTwoCards", enumConfigActionEnemyLeaveTwoCards},
    {"enumConfigActionEnemyLeaveOneCard", enumConfigActionEnemyLeaveOneCard},
    {"enumConfigActionTrust", enumConfigActionTrust},
    {"enumConfigActionVictory", enumConfigActionVictory},
    {"enumConfigActionFailed", enumConfigActionFailed},
    {"enumConfigActionSkill", enumConfigActionSkill},
    {"enumConfigActionOutGameLeft", enumConfigActionOutGameLeft},
    {"enumConfigActionOutGameRight", enumConfigActionOutGameRight},
    {"enumConfigActionOutGameRank", enumConfigActionOutGameRank},
    {"enumConfigActionOutGameMark", enumConfigActionOutGameMark},
    {"enumConfigActionOutGameUpgrade", enumConfigActionOutGameUpgrade},
    {"enumConfigActionOutGamePersonInfo", enumConfigActionOutGamePersonInfo},
    {"enumConfigActionOutGameResultWin", enumConfigActionOutGameResultWin},
    {"enumConfigActionOutGameResultLose", enumConfigActionOutGameResultLose},
};

// The button states, the texture kinds, the custom grid's and list's item events, and the
// grid's gravities, item events and copied properties.
struct Number {
  const char* name;
  int value;
};
const Number kButtonNumbers[] = {
    {"CUSTOM_BUTTON_STATE_NORMAL", CUSTOM_BUTTON_STATE_NORMAL},
    {"CUSTOM_BUTTON_STATE_PRESSED", CUSTOM_BUTTON_STATE_PRESSED},
    {"CUSTOM_BUTTON_STATE_DISABLE", CUSTOM_BUTTON_STATE_DISABLE},
    {"CUSTOM_BUTTON_STATE_HOVER", CUSTOM_BUTTON_STATE_HOVER},
};
const Number kTextureNumbers[] = {
    {"UI_TEX_TYPE_LOCAL", UI_TEX_TYPE_LOCAL},
    {"UI_TEX_TYPE_PLIST", UI_TEX_TYPE_PLIST},
};
const Number kCustomGridNumbers[] = {
    {"CustomGridView_ONSELECTEDITEM_START", CustomGridView_ONSELECTEDITEM_START},
    {"CustomGridView_ONSELECTERITEM_SCROLL", CustomGridView_ONSELECTERITEM_SCROLL},
    {"CustomGridView_ONSELECTEDITEM_END", CustomGridView_ONSELECTEDITEM_END},
    {"CustomGridView_ONSELECTEDITEM_CANCEL", CustomGridView_ONSELECTEDITEM_CANCEL},
};
const Number kCustomListNumbers[] = {
    {"CustomListView_ONSELECTEDITEM_START", CustomListView_ONSELECTEDITEM_START},
    {"CustomListView_ONSELECTERITEM_SCROLL", CustomListView_ONSELECTERITEM_SCROLL},
    {"CustomListView_ONSELECTEDITEM_END", CustomListView_ONSELECTEDITEM_END},
    {"CustomListView_ONSELECTEDITEM_CANCEL", CustomListView_ONSELECTEDITEM_CANCEL},
};
const Number kGridNumbers[] = {
    {"GRIDVIEW_GRAVITY_LEFT", 0},
    {"GRIDVIEW_GRAVITY_RIGHT", 1},
    {"GRIDVIEW_GRAVITY_CENTER_HORIZONTAL", 2},
    {"GRIDVIEW_ONSELECTEDITEM_START", 0},
    {"GRIDVIEW_ONSELECTERITEM_SCROLL", 1},
    {"GRIDVIEW_ONSELECTEDITEM_END", 2},
    {"GRIDVIEW_ONSELECTEDITEM_CANCEL", 3},
    {"GRIDVIEW_ONSELECTEDITEM_HOVER", 4},
    {"GRIDVIEW_PROPERTY_POSITION", 0x01},
    {"GRIDVIEW_PROPERTY_ANCHORPOINT", 0x02},
    {"GRIDVIEW_PROPERTY_SIZE", 0x04},
    {"GRIDVIEW_PROPERTY_ZORDER", 0x08},
    {"GRIDVIEW_PROPERTY_PARENT", 0x10},
    {"GRIDVIEW_PROPERTY_MARGIN", 0x20},
    {"GRIDVIEW_PROPERTY_ALIGN", 0x40},
};

}  // namespace

int OpenCustomWidgetBindings(lua_State* L) {
  tolua_open(L);
  guardOwnership(L);
  const char* const kTypes[] = {"CCPoint",
                                "CustomButton",
                                "CCTouch",
                                "CustomListView",
                                "CustomButtonCCBInfo",
                                "LMAvatarBase",
                                "LUA_FUNCTION",
                                "LMAvatarAtRoom",
                                "LMAvatarDeskManager",
                                "CCNode",
                                "CCArray",
                                "ScrollView",
                                "LMGridView",
                                "SCROLLVIEW_DIR",
                                "CCEvent",
                                "CustomLabel",
                                "cocos2d::CCNode",
                                "ListView",
                                "Label",
                                "CCSpriteCCB",
                                "CCScale9Sprite",
                                "CustomGridView",
                                "LMAvatarAtDesk",
                                "CCSprite",
                                "CCCallFuncNI",
                                "CCRect",
                                "Widget",
                                "Button"};
  for (const char* type : kTypes) tolua_usertype(L, type);
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);

  for (const auto& action : kAvatarActions) tolua_constant(L, action.name, action.value);
  OpenAvatarBindings(L);
  openDesk(L);
  for (const auto& number : kButtonNumbers) tolua_constant(L, number.name, number.value);
  openInfo(L);
  for (const auto& number : kTextureNumbers) tolua_constant(L, number.name, number.value);
  openButton(L);
  for (const auto& number : kGridNumbers) tolua_constant(L, number.name, number.value);
  openRows(L);
  for (const auto& number : kCustomGridNumbers) tolua_constant(L, number.name, number.value);
  openGrid(L);
  beginClass<LabelT>(L, "Label");
  tolua_endmodule(L);
  for (const auto& number : kCustomListNumbers) tolua_constant(L, number.name, number.value);
  openList(L);
  openSprite(L);

  tolua_endmodule(L);
  return 1;
}

}  // namespace lmbindings

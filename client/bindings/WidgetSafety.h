// What the widget package binds beside the code generated from its description
// (LMWidgetBindings.pkg); included by the generated source only. The functions of namespace
// lmwidgets are the members whose native form differs from what scripts call (tolua_outside):
// the base figure's entry with its load options left at none, texture kinds read as a file
// unless they name a sheet, the views' children taken from their content, and the touch, item
// and child arguments that native code would use unchecked, which the description takes by
// reference so that nil is refused; and the refusal of the desk manager's delete (the program
// keeps it). Each TOLUA_DISABLE_<name> leaves the generated function of that name out and the
// function below takes its place: the grid's direction (a number or a direction value) and the
// views' children as a table.
// Where the form is one call, the description's hand-bound line names the function it
// replaces and the generator writes the replacement.
#pragma once

#include <climits>
#include <string>

#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarBase.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/GUI/CustomButton.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/CustomLabel.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/LMGridView.h"
#include "Source/ResManager/SpriteCCB.h"
#include "bindings/BindingSupport.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/base/CCArray.h"
#include "engine/lua/LuaHandlers.h"

// The description's names: the engine's and the widgets' namespaces, a handler id, and the mark
// of members bound to a function of their own.
using namespace cocos2d;
using namespace cocos2d::ui;
typedef int LUA_FUNCTION;
#define tolua_outside

// The grid's gravities, item events and copied properties (the flags of copyPropertiesFrom),
// which the grid itself keeps as plain numbers.
enum : int {
  GRIDVIEW_GRAVITY_LEFT = 0,
  GRIDVIEW_GRAVITY_RIGHT = 1,
  GRIDVIEW_GRAVITY_CENTER_HORIZONTAL = 2,
  GRIDVIEW_ONSELECTEDITEM_START = 0,
  GRIDVIEW_ONSELECTERITEM_SCROLL = 1,
  GRIDVIEW_ONSELECTEDITEM_END = 2,
  GRIDVIEW_ONSELECTEDITEM_CANCEL = 3,
  GRIDVIEW_ONSELECTEDITEM_HOVER = 4,
  GRIDVIEW_PROPERTY_POSITION = 0x01,
  GRIDVIEW_PROPERTY_ANCHORPOINT = 0x02,
  GRIDVIEW_PROPERTY_SIZE = 0x04,
  GRIDVIEW_PROPERTY_ZORDER = 0x08,
  GRIDVIEW_PROPERTY_PARENT = 0x10,
  GRIDVIEW_PROPERTY_MARGIN = 0x20,
  GRIDVIEW_PROPERTY_ALIGN = 0x40,
};

namespace lmwidgets {

// onEnter(avatarId, widget): the figure loaded at once, with no starting action.
inline bool onEnter(LMAvatarBase* self, int avatarId, Widget* widget) {
  return self->onEnter(avatarId, widget, std::string(), false, nullptr, nullptr);
}

// A texture kind: a sprite sheet's frame for 1, a file for any other number.
inline TextureResType textureKind(int kind) { return kind == 1 ? UI_TEX_TYPE_PLIST : UI_TEX_TYPE_LOCAL; }

inline void loadTextures(CustomButton* self, const char* normal, const char* pressed, const char* disabled,
                         const char* hover, int kind) {
  self->loadTextures(normal ? normal : "", pressed ? pressed : "", disabled ? disabled : "", hover ? hover : "",
                     textureKind(kind));
}

inline void loadTextureHover(CustomButton* self, const char* name, int kind) {
  self->loadTextureHover(name ? name : "", textureKind(kind));
}

// getItem(index): the index is unsigned; nil outside the items.
inline Widget* getItem(LMGridView* self, unsigned int index) {
  return index <= static_cast<unsigned int>(INT_MAX) ? self->getItem(static_cast<int>(index)) : nullptr;
}

// copyPropertiesFrom(widget, flags): the flags' whole number, its low bits naming the properties.
inline void copyPropertiesFrom(LMGridView* self, Widget* widget, double flags) {
  const auto whole = static_cast<unsigned long long>(static_cast<long long>(lmbindings::clamped(flags, 9e18)));
  self->copyPropertiesFrom(widget, static_cast<int>(whole & 0x7F));
}

// The pointer entries of the list and the grid: a touch is required.
template <typename V>
bool onTouchBegan(V* self, CCTouch& touch, CCEvent* event) {
  return self->onTouchBegan(&touch, event);
}

template <typename V>
void onTouchMoved(V* self, CCTouch& touch, CCEvent* event) {
  self->onTouchMoved(&touch, event);
}

// onTouchEnded(touch, event[, button]): left out, the view's own release.
template <typename V>
void onTouchEnded(V* self, CCTouch& touch, CCEvent* event, int button) {
  if (button < 0)
    self->onTouchEnded(&touch, event);
  else
    self->onTouchEnded(&touch, event, button);
}

template <typename V>
void onTouchCancelled(V* self, CCTouch& touch, CCEvent* event) {
  self->onTouchCancelled(&touch, event);
}

// interceptTouchEvent(state, item, point): the item is required.
template <typename V>
void interceptTouchEvent(V* self, int state, Widget& item, const CCPoint& point) {
  self->interceptTouchEvent(state, &item, point);
}

// The children of the list and the grid are those of their inner container, where the scroll
// view places them.
template <typename V>
unsigned int getChildrenCount(V* self) {
  return self->getInnerContainer()->getChildrenCount();
}

template <typename V>
CCNode* getChildByTag(V* self, int tag) {
  return self->getInnerContainer()->getChildByTag(tag);
}

// addChild(child[, zOrder[, tag]]) and removeChild(child[, cleanup]): the child is required;
// left out, a removed child is cleaned up.
inline void addChild(CustomGridView* self, CCNode& child) { self->addChild(&child); }
inline void addChild(CustomGridView* self, CCNode& child, int zOrder) { self->addChild(&child, zOrder); }
inline void addChild(CustomGridView* self, CCNode& child, int zOrder, int tag) { self->addChild(&child, zOrder, tag); }
inline void removeChild(CustomGridView* self, CCNode& child) { self->removeChild(&child); }
inline void removeChild(CustomGridView* self, CCNode& child, bool cleanup) { self->removeChild(&child, cleanup); }

// getItemWorldPos(item): the item is required.
inline CCPoint getItemWorldPos(CustomListView* self, Widget& item) { return self->getItemWorldPos(&item); }

// The timeline sprite's entries that give the name (or path) they were given back.
inline CCSpriteCCB* createByCcbi(const std::string& path) { return CCSpriteCCB::createByCcbi(path.c_str()); }

// runAnimation(name, holdLastFrame, loop): the timeline runs from its start.
inline void runAnimation(CCSpriteCCB* self, const std::string& name, bool holdLastFrame, bool loop) {
  self->runAnimation(name.c_str(), holdLastFrame, loop, true);
}

inline bool hasAnimation(CCSpriteCCB* self, const std::string& name) { return self->hasAnimation(name.c_str()); }

inline void setKeyFrameCallback(CCSpriteCCB* self, const std::string& name, CCCallFunc* action) {
  self->setKeyFrameCallback(name.c_str(), action);
}

// delete on the desk manager: it lives as long as the program, so a script that asks to free it
// gets an error and the manager stays.
static const char* deskRefusal(const LMAvatarDeskManager*) {
  return "the desk manager belongs to the program and is never deleted";
}

// The list's and the grid's children, a table in their order (empty when there are none).
template <typename V>
int pushChildren(lua_State* L, const char* type) {
  tolua_Error err{};
  if (!lmbindings::argumentsHold(L, tolua_isusertype(L, 1, type, 0, &err) && tolua_isnoobj(L, 2, &err), &err,
                                 "getChildren"))
    return 0;
  auto* self = lmbindings::Object<V>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "getChildren");
  lua_newtable(L);
  if (CCArray* children = self->getInnerChildren()) {
    int index = 0;
    for (CCObject* object : children->data()) {
      auto* node = dynamic_cast<CCNode*>(object);
      LuaPushEngineObject(L, node, dynamic_cast<Widget*>(node) ? "Widget" : "CCNode");
      lua_rawseti(L, -2, ++index);
    }
  }
  return 1;
}

}  // namespace lmwidgets

// setDirection(direction): 1 vertical, 2 horizontal, given as a number or as a direction value;
// any other value changes nothing.
#define TOLUA_DISABLE_tolua_LMWidgetBindings_LMGridView_setDirection00
static int tolua_LMWidgetBindings_LMGridView_setDirection00(lua_State* L) {
  tolua_Error err{};
  if (!lmbindings::argumentsHold(L, tolua_isusertype(L, 1, "LMGridView", 0, &err) && tolua_isnoobj(L, 3, &err), &err,
                                 "setDirection"))
    return 0;
  auto* self = lmbindings::EngineObject<LMGridView>::at(L, 1);
  if (!self) return lmbindings::invalidSelf(L, "setDirection");
  int direction = 0;
  if (tolua_isusertype(L, 2, "SCROLLVIEW_DIR", 0, &err) && !lua_isnil(L, 2)) {
    if (const int* value = lmbindings::toUser<int>(L, 2)) direction = *value;
  } else {
    direction = lmbindings::toInt(L, 2);
  }
  if (direction == SCROLLVIEW_DIR_VERTICAL || direction == SCROLLVIEW_DIR_HORIZONTAL)
    self->setDirection(static_cast<SCROLLVIEW_DIR>(direction));
  return 0;
}

// The widget package of the script bindings: the rich text and its elements, labels and
// listener interface as Lua classes, with the engine types they name (CCObject, CCNode,
// Widget, CCTouch, CCEvent, CCSize, CCPoint, CCRect and the colours).
//
// Scripts never free an engine object under its owners: for the reference-counted classes,
// `delete` and the collector of a `new_local` object give back the script's reference
// instead of destroying the object.
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the package's classes and constants in the state's global table; returns 1.
int OpenRichTextBindings(lua_State* L);

// Every widget package, as the application opens them on the script engine's state.
void OpenWidgetBindings(lua_State* L);

}  // namespace lmbindings

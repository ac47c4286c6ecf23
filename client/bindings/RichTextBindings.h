// The GUI extension's Lua package: the rich text and its elements, labels and listener
// interface as Lua classes, with the engine types they name (CCObject, CCNode, Widget,
// CCTouch, CCEvent, CCSize, CCPoint, CCRect and the colours) and the engine widgets the
// program's own widgets derive from. The engine opens it when it creates its Lua stack.
//
// Scripts never free an engine object under its owners: for the reference-counted classes,
// `delete` and the collector of a `new_local` object give back the script's reference
// instead of destroying the object.
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the package's classes and constants in the state's global table; returns 1.
int OpenRichTextBindings(lua_State* L);

// Makes the package the one every Lua stack of the engine opens when it is created.
void InstallRichTextPackage();

}  // namespace lmbindings

// The Lua state of the script engine.
#include "engine/lua/CCLuaStack.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/base/CCLog.h"
#include "engine/lua/LuaEngineObjects.h"
#include "engine/lua/LuaHandlers.h"
#include "engine/core/platform/CCFileUtils.h"

namespace cocos2d {

namespace {

// A module name that stays inside the resource tree: relative, without "." or ".." steps.
bool shippedModuleName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // Runs up to and including the end of the name, so a trailing slash counts as an empty last
  // step: "a/" yields "a", then "", and is refused.
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string step = name.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}

// Loads the module's chunk onto the stack: 1 found and loaded, 0 not found (message
// pushed), -1 a load error (message pushed).
int loadModule(lua_State* L, const char* moduleName) {
  std::string name = moduleName;
  const std::string suffix = ".lua";
  // The suffix goes before dots become slashes; otherwise "a/b.lua" would turn into "a/b/lua.lua".
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  for (char& c : name)
    if (c == '.') c = '/';
  name += suffix;
  // Code runs only from the program's own resource tree: the other search paths hold files the
  // program downloaded, which are not run unchecked.
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  const std::string path = files->getDefaultResRootPath() + name;
  // The check sees the converted name, so "a..b" arrives as "a//b.lua" and fails on its empty
  // step.
  if (!shippedModuleName(name) || !files->isFileExist(path)) {
    // `require` joins such strings from all loaders into its final error, hence the leading line
    // break and tab.
    lua_pushfstring(L, "\n\tno file '%s' in the program's resources", name.c_str());
    return 0;
  }
  std::string code = files->getStringFromFile(path);
  // The leading "@" tells Lua that the chunk name is a file name, which error messages then show.
  std::string chunk = "@" + name;
  return luaL_loadbuffer(L, code.data(), code.size(), chunk.c_str()) == 0 ? 1 : -1;
}

// `require` loader: "a.b", "a/b" and "a/b.lua" all name the file a/b.lua, found under the
// program's resource root.
int engineModuleLoader(lua_State* L) {
  const char* moduleName = luaL_checkstring(L, 1);
  // Raised only here, outside the scope of any C++ object (Lua errors unwind with longjmp).
  if (loadModule(L, moduleName) < 0) return lua_error(L);
  // The one result is either the chunk, which `require` runs, or a message, which sends it on to
  // the next loader.
  return 1;
}

void installLoader(lua_State* L) {
  lua_getglobal(L, "package");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_getfield(L, -1, "loaders");
  if (lua_istable(L, -1)) {
    // Insert as the second loader (after the preload table).
    int count = static_cast<int>(lua_objlen(L, -1));
    // Moves entries from the end so that none is overwritten: with four loaders, 4 goes to 5, 3 to
    // 4 and 2 to 3. Slot 2 is then free, and the engine's loader is asked before Lua's own file
    // search.
    for (int i = count; i >= 2; --i) {
      lua_rawgeti(L, -1, i);
      lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, engineModuleLoader);
    lua_rawseti(L, -2, 2);
  }
  // Drops "loaders", whatever its type, and "package".
  lua_pop(L, 2);
}

// tolua.isnull(value): true for nil and for a userdata whose object is gone (its pointer
// cleared when the engine destroyed the object).
int toluaIsNull(lua_State* L) {
  // A call without an argument counts as nil.
  if (lua_isnil(L, 1) || lua_isnone(L, 1)) {
    lua_pushboolean(L, 1);
    return 1;
  }
  bool isNull = false;
  // A tolua userdata is a small block holding the object's pointer. Other types, light userdata
  // included, give false.
  if (lua_type(L, 1) == LUA_TUSERDATA) {
    void** slot = static_cast<void**>(lua_touserdata(L, 1));
    isNull = !slot || !*slot;
  }
  lua_pushboolean(L, isNull ? 1 : 0);
  return 1;
}

void addIsNull(lua_State* L) {
  lua_getglobal(L, "tolua");
  if (lua_istable(L, -1)) {
    lua_pushcfunction(L, toluaIsNull);
    lua_setfield(L, -2, "isnull");
  }
  lua_pop(L, 1);
}

void (*s_openGuiExtension)(lua_State*) = nullptr;

int resultAsInt(lua_State* L, int index) {
  // Lua also accepts numeric strings here, so a script returning "12" gives 12. Values that are
  // neither numbers nor booleans, such as nil or a table, give 0, the same as a failed call.
  if (lua_isnumber(L, index)) return static_cast<int>(lua_tointeger(L, index));
  if (lua_isboolean(L, index)) return lua_toboolean(L, index) ? 1 : 0;
  return 0;
}

}  // namespace

void CCLuaStack::setGuiExtensionPackage(void (*open)(lua_State*)) { s_openGuiExtension = open; }

CCLuaStack* CCLuaStack::create() {
  CCLuaStack* stack = new CCLuaStack();
  if (!stack->init()) {
    delete stack;
    return nullptr;
  }
  stack->autorelease();
  return stack;
}

bool CCLuaStack::init() {
  m_state = luaL_newstate();
  if (!m_state) return false;
  // The order counts: the standard libraries create the "package" table that installLoader
  // changes, and tolua_open comes before addIsNull, which needs the "tolua" table. The GUI package
  // opens last, on a finished runtime.
  luaL_openlibs(m_state);
  tolua_open(m_state);
  addIsNull(m_state);
  LuaOpenHandlerTable(m_state);
  LuaOpenEngineObjects(m_state);
  installLoader(m_state);
  if (s_openGuiExtension) s_openGuiExtension(m_state);
  return true;
}

CCLuaStack::~CCLuaStack() {
  // The state is null when init failed to create it.
  if (m_state) lua_close(m_state);
}

void CCLuaStack::addSearchPath(const char* path) {
  if (!path) return;
  lua_getglobal(m_state, "package");
  if (!lua_istable(m_state, -1)) {
    lua_pop(m_state, 1);
    return;
  }
  lua_getfield(m_state, -1, "path");
  // Copied into a C++ string before the pop, since Lua may free the text once it leaves the stack.
  std::string current = lua_isstring(m_state, -1) ? lua_tostring(m_state, -1) : "";
  lua_pop(m_state, 1);
  std::string folder = path;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // "scripts" appends ";scripts/?.lua", after the existing entries. This path serves Lua's own
  // file loader; engineModuleLoader does not read it.
  current += ";" + folder + "?.lua";
  lua_pushstring(m_state, current.c_str());
  lua_setfield(m_state, -2, "path");
  lua_pop(m_state, 1);
}

int CCLuaStack::executeFunction(int numArgs) {
  // With two arguments on top the function is at -3.
  int functionIndex = -(numArgs + 1);
  if (!lua_isfunction(m_state, functionIndex)) {
    CCLog("[LUA ERROR] value at stack [%d] is not a function", functionIndex);
    // Function slot and arguments are consumed on failure too, so callers never clean up after
    // this call.
    lua_pop(m_state, numArgs + 1);
    return 0;
  }
  // The height below the function: with five values on the stack and two arguments, base is 2.
  // Returning to it removes the result or the error message alike.
  int base = lua_gettop(m_state) - numArgs - 1;
  if (lua_pcall(m_state, numArgs, 1, 0) != 0) {
    // The text belongs to Lua and is valid only while on the stack, so it is logged before the
    // stack is cut back.
    const char* message = lua_tostring(m_state, -1);
    CCLog("[LUA ERROR] %s", message ? message : "(error object is not a string)");
    lua_settop(m_state, base);
    return 0;
  }
  int result = resultAsInt(m_state, -1);
  lua_settop(m_state, base);
  return result;
}

int CCLuaStack::executeString(const char* codes) {
  if (!codes) return 0;
  if (luaL_loadstring(m_state, codes) != 0) {
    const char* message = lua_tostring(m_state, -1);
    CCLog("[LUA ERROR] %s", message ? message : "(load error)");
    lua_pop(m_state, 1);
    return 0;
  }
  // A successful load leaves the chunk on top as a function without arguments.
  return executeFunction(0);
}

int CCLuaStack::executeScriptFile(const char* filename) {
  if (!filename) return 0;
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  if (!files->isFileExist(filename)) {
    CCLog("[LUA ERROR] script file %s not found", filename);
    return 0;
  }
  std::string code = files->getStringFromFile(files->fullPathForFilename(filename));
  std::string chunk = std::string("@") + filename;
  // Passing the length keeps a zero byte in the file from cutting the chunk short.
  if (luaL_loadbuffer(m_state, code.data(), code.size(), chunk.c_str()) != 0) {
    const char* message = lua_tostring(m_state, -1);
    CCLog("[LUA ERROR] %s", message ? message : "(load error)");
    lua_pop(m_state, 1);
    return 0;
  }
  return executeFunction(0);
}

int CCLuaStack::executeGlobalFunction(const char* functionName) {
  if (!functionName) return 0;
  lua_getglobal(m_state, functionName);
  // Checked here as well as in executeFunction, so the log can give the name.
  if (!lua_isfunction(m_state, -1)) {
    CCLog("[LUA ERROR] name '%s' does not represent a Lua function", functionName);
    lua_pop(m_state, 1);
    return 0;
  }
  return executeFunction(0);
}

int CCLuaStack::executeFunctionByHandler(int handler, int numArgs) {
  LuaPushHandler(m_state, handler);
  if (!lua_isfunction(m_state, -1)) {
    CCLog("[LUA ERROR] function refid '%d' does not reference a Lua function", handler);
    // The extra one is the value LuaPushHandler left on top of the arguments.
    lua_pop(m_state, numArgs + 1);
    return 0;
  }
  // The function was pushed last but must lie below its arguments: a, b, f becomes f, a, b.
  if (numArgs > 0) lua_insert(m_state, -(numArgs + 1));
  return executeFunction(numArgs);
}

void CCLuaStack::removeScriptHandler(int handler) { LuaRemoveHandler(m_state, handler); }

int CCLuaStack::storeScriptHandler(int index) { return LuaStoreHandler(m_state, index); }

void CCLuaStack::removeScriptObjectByCCObject(CCObject* object) {
  if (!object) return;
  // Zero marks the object as not known to scripts; pushing it again would assign a new id.
  object->m_nLuaID = 0;
  LuaForgetEngineObject(m_state, object);
}

void CCLuaStack::pushInt(int value) { lua_pushinteger(m_state, value); }

void CCLuaStack::pushFloat(float value) { lua_pushnumber(m_state, value); }

void CCLuaStack::pushBoolean(bool value) { lua_pushboolean(m_state, value ? 1 : 0); }

// Null becomes an empty string, where lua_pushstring itself would push nil.
void CCLuaStack::pushString(const char* value) { lua_pushstring(m_state, value ? value : ""); }

void CCLuaStack::pushString(const char* value, int length) {
  // A null pointer or a negative length gives an empty string; the cast below would turn a
  // negative value into a huge size.
  if (!value || length < 0) length = 0;
  lua_pushlstring(m_state, value ? value : "", static_cast<size_t>(length));
}

void CCLuaStack::pushNil() { lua_pushnil(m_state); }

void CCLuaStack::pushCCObject(CCObject* object, const char* typeName) {
  LuaPushEngineObject(m_state, object, typeName);
}

// Drops stack values only; globals and stored handlers stay.
void CCLuaStack::clean() { lua_settop(m_state, 0); }

}  // namespace cocos2d

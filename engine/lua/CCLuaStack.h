// One Lua 5.1 state with the tolua++ runtime, the handler table, and a module loader that
// finds scripts through the engine's file utilities. Calls into Lua never let a script
// error escape: errors are logged and give 0.
#pragma once

#include "engine/core/base/CCObject.h"

struct lua_State;

namespace cocos2d {

class CCLuaStack : public CCObject {
public:
  // Null when the state cannot be created.
  static CCLuaStack* create();

  // The Lua binding package of the GUI extension: every stack created from then on opens it
  // after the runtime, before any package of the program. Null opens none.
  static void setGuiExtensionPackage(void (*open)(lua_State*));

  ~CCLuaStack() override;

  lua_State* getLuaState() const { return m_state; }

  // Adds "<path>/?.lua" to the module search path of `require`.
  void addSearchPath(const char* path);

  int executeString(const char* codes);
  // The file is looked up through the engine's file utilities.
  int executeScriptFile(const char* filename);
  int executeGlobalFunction(const char* functionName);
  // Calls the function stored under the handler id with the `numArgs` values pushed
  // last; they are consumed. A missing handler drops the arguments and gives 0.
  int executeFunctionByHandler(int handler, int numArgs);
  // Calls the function below the `numArgs` values on top of the stack.
  int executeFunction(int numArgs);

  void removeScriptHandler(int handler);
  // Stores the function at `index` under a new handler id (0 when not a function).
  int storeScriptHandler(int index);
  // The engine object is going away: the userdata that scripts hold for it become null.
  void removeScriptObjectByCCObject(CCObject* object);

  void pushInt(int value);
  void pushFloat(float value);
  void pushBoolean(bool value);
  void pushString(const char* value);
  void pushString(const char* value, int length);
  void pushNil();
  // Pushes the object as a userdata of the registered type name and marks it known to
  // scripts, so that its destruction clears the userdata.
  void pushCCObject(CCObject* object, const char* typeName);
  // Empties the stack.
  void clean();

private:
  CCLuaStack() = default;
  bool init();

  lua_State* m_state = nullptr;
};

}  // namespace cocos2d

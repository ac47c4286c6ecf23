// The script bindings opened on the script engine's state.
#pragma once

struct lua_State;

class IAppBindings {
public:
  virtual void openFrameworkBindings(lua_State* state) = 0;
  virtual void openWidgetBindings(lua_State* state) = 0;
  virtual void openDataBindings(lua_State* state) = 0;

protected:
  ~IAppBindings() = default;
};

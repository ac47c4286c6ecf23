#include "bindings/FrameworkBindings.h"

#include "bindings/BindingSupport.h"

namespace lmbindings {

int OpenFrameworkBindings(lua_State* L) {
  tolua_LMFrameworkBindings_open(L);
  // The provider's sender part (its cast property's value) is a sender to the checks of the
  // sender interface's own functions, called on it from that class table.
  addBase(L, "LMFramework::ILocalEventSender", "ILocalEventSender");
  return 1;
}

}  // namespace lmbindings

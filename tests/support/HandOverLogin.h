// The login the platform lobby handed over, started as the login scene starts it: through the
// login behaviour's hand-over start. A start the SDK refuses at once raises the login response
// (local event 4) with the refusal's code there and then; a start that went out raises nothing
// until the login ends.
#pragma once

#include "GameLogic/Logic/BehaviorLogin.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace logintest {

// Starts the hand-over login through `start`: 0 when it went out, else the code of the login
// response it raised at once.
inline int StartHandOverLogin(NLogic::ILoginStart& start) {
  class RefusalTap : public IEventHandler {
  public:
    RefusalTap() { subscribeEvent(NLogic::CBehaviorLogin::kEvLoginResponse, this, &RefusalTap::on); }
    int code = 0;

  private:
    int on(int, LMFramework::LMEventParam* param) {
      auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
      code = base != nullptr ? base->nResult : -1;
      return 0;
    }
  } tap;
  start.loginWithHandOver();
  return tap.code;
}

}  // namespace logintest

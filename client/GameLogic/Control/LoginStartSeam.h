// The login behaviour as the login scene uses it: the text under the scene's animation and the
// start of the login the platform lobby handed over. Found under the behaviour's unit name.
#pragma once

#include <string>

namespace NLogic {

class ILoginStart {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorLogin";
  // The text the login scene shows under its animation.
  virtual std::string getLoginStartText() = 0;
  // Logs in with what the platform lobby handed over.
  virtual void loginWithHandOver() = 0;

protected:
  ~ILoginStart() = default;
};

}  // namespace NLogic

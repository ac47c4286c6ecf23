// The login component's factory: a login object when the settings file in the program folder
// names the login service.
#include "platform/Keygate.h"

#include "platform/KeygateLogin.h"
#include "platform/ProgramDir.h"
#include "platform/SettingsFile.h"

namespace Keygate {

IKeygate* CreateKeygateInstance() {
  const std::string dir = lm::ProgramDir();
  std::string text;
  if (!lm::ReadSettingsFile(dir + kSettingsFile, &text)) return nullptr;
  LoginSettings settings;
  if (!ParseSettings(text, dir, &settings)) return nullptr;
  return new CKeygateLogin(settings);
}

}  // namespace Keygate

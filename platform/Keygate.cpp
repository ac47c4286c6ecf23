// The login component's factory: a login object when the settings file in the program folder
// names the login service.
#include "platform/Keygate.h"

#include <fstream>

#include "platform/KeygateLogin.h"
#include "platform/ProgramDir.h"

namespace Keygate {

IKeygate* CreateKeygateInstance() {
  const std::string dir = lm::ProgramDir();
  std::ifstream file(dir + kSettingsFile, std::ios::binary);
  if (!file) return nullptr;
  // A settings file is a few lines; a bigger one is not ours.
  constexpr std::streamsize kMaxSettings = 64 * 1024;
  std::string text(static_cast<size_t>(kMaxSettings), '\0');
  file.read(&text[0], kMaxSettings);
  text.resize(static_cast<size_t>(file.gcount()));
  if (file.peek() != std::char_traits<char>::eof()) return nullptr;
  LoginSettings settings;
  if (!ParseSettings(text, dir, &settings)) return nullptr;
  return new CKeygateLogin(settings);
}

}  // namespace Keygate

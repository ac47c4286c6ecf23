// Fuzz target: the operation name of an in-app command that an activity page hands the game,
// from any bytes. A text without "llcustom@" names nothing; else the name is what follows the
// first "llcustom@", up to the first "~" after it, and holds no "~".
#include <cstdlib>
#include <string>

#include "ActivityCenter/Host/RecipientActivityCenter.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(activity_url_command_name) {
  if (size > 65536) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string name = CRecipientActivityCenter::getUrlCommandName(text);
  const size_t at = text.find("llcustom@");
  if (at == std::string::npos) {
    if (!name.empty()) abort();
    return 0;
  }
  if (name.find('~') != std::string::npos) abort();
  if (text.compare(at + 9, name.size(), name) != 0) abort();
  const size_t end = at + 9 + name.size();
  if (end != text.size() && text[end] != '~') abort();
  return 0;
}

// Opening a web address in the desktop's browser: the desktop's opener ("xdg-open", found on
// PATH) is started with the address as its one argument, never through a shell.
#pragma once

#include <string>

namespace lm {

// "http://" or "https://" (either case) followed by a host, with no white space or control
// characters anywhere: the only texts handed to the opener.
bool IsWebAddress(const std::string& address);

// Starts the opener for a web address and returns without waiting for it. False when the text
// is no web address or the opener cannot be started. Openers that have ended are reaped here.
bool OpenWebAddress(const std::string& address);

}  // namespace lm

// Renders a secret or personal value for a log line without revealing it.
#pragma once

#include <cstddef>
#include <string>

namespace NOVA {

// "[len=N]", or "[len=N prefix=ab]" with at most prefixLen (capped at 4) leading characters
// where two values must be told apart. Use for tokens, keys, session strings, passwords and
// personal data before they reach a log call.
std::string LogSecret(const std::string& value, size_t prefixLen = 0);
std::string LogSecret(const char* value, size_t prefixLen = 0);

}  // namespace NOVA

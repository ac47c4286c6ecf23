// Fuzz target: the in-room panel's outside inputs. The first byte chooses: even, the tester's
// switch file text (never both switches, a name beyond the word's bound never seen); odd, a
// call-player message buffer of any size (the text never holds a zero byte, never longer than
// its field when it is UTF-8 already, nothing read past the buffer).
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Display/InGameMain/InRoomInputs.h"
#include "FuzzTarget.h"

LM_FUZZ_TARGET(in_room_inputs) {
  namespace in = NDisplay::inroominputs;
  if (size < 1) return 0;
  const bool bCall = (data[0] & 1) != 0;
  const unsigned char* body = data + 1;
  const size_t length = size - 1;
  if (!bCall) {
    const std::string_view text(reinterpret_cast<const char*>(body), length);
    const in::TesterSwitches switches = in::ReadTesterSwitches(text);
    if (switches.bConfigCard && switches.bCheckNoType) __builtin_trap();
    if ((switches.bConfigCard || switches.bCheckNoType) &&
        text.find(switches.bConfigCard ? "ConfigCard" : "CheckNoType") == std::string_view::npos)
      __builtin_trap();
    return 0;
  }
  // An exact-size copy, so a read past the end is caught.
  const std::vector<unsigned char> buffer(body, body + length);
  const in::CallPlayerMessage message =
      in::ReadCallPlayerMessage(buffer.empty() ? nullptr : buffer.data(), buffer.size());
  if (message.strText.find('\0') != std::string::npos) __builtin_trap();
  if (length <= in::kCallUtf8At && (!message.strText.empty() || message.nKind != 0)) __builtin_trap();
  if (length > in::kCallUtf8At && buffer[in::kCallUtf8At] != 0 && message.strText.size() > in::kCallTextMax)
    __builtin_trap();
  return 0;
}

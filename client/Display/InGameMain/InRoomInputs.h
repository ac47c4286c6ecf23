// What the in-room panel reads from outside the program: the tester's switch word (a file beside
// the program) and a call-player message as the server sent it (kept in the store's buffer).
// Both are read within fixed bounds whatever the bytes say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace NDisplay {
namespace inroominputs {

// The longest switch word read, and the most bytes of the switch file looked at.
constexpr size_t kSwitchWordMax = 259;
constexpr size_t kSwitchFileMax = 4096;

struct TesterSwitches {
  bool bConfigCard = false;
  bool bCheckNoType = false;
};

// The first white-space-delimited word of the text (at most kSwitchWordMax characters), split at
// ","; the first piece naming "ConfigCard" or "CheckNoType" turns that one on and ends the scan.
TesterSwitches ReadTesterSwitches(std::string_view text);

// The call-player message in a buffer of `size` bytes: the text at byte 16 (1024 bytes, up to
// its first zero byte), the kind (16-bit) at byte 1040 and a byte at 1042 that says the text is
// UTF-8 already (else it is GBK and converted). A buffer too short for the fields reads empty.
constexpr size_t kCallTextAt = 16;
constexpr size_t kCallTextMax = 1024;
constexpr size_t kCallKindAt = kCallTextAt + kCallTextMax;
constexpr size_t kCallUtf8At = kCallKindAt + 2;

struct CallPlayerMessage {
  std::string strText;  // UTF-8
  int16_t nKind = 0;
};

CallPlayerMessage ReadCallPlayerMessage(const unsigned char* buffer, size_t size);

}  // namespace inroominputs
}  // namespace NDisplay

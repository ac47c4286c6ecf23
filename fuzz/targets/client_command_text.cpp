// Fuzz target: the message text of a directory command that ends or warns the login, from any
// field bytes, count and format. The text never reaches beyond the count or the 1024-byte
// field, stops at a zero byte, and is the bytes unchanged unless the format is GBK.
#include <cstring>
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorLogin.h"

LM_FUZZ_TARGET(client_command_text) {
  if (size < 3 || size > 3 + 1100) return 0;
  const int format = data[0] % 4;
  const int length = static_cast<int16_t>((data[1] << 8) | data[2]);
  // The notification's field: its 1024 bytes, what the input gives of them, zeros after.
  char field[1024] = {};
  const size_t given = size - 3 < sizeof field ? size - 3 : sizeof field;
  std::memcpy(field, data + 3, given);
  const std::string text = NLogic::LoginCommandText(field, length, format);
  if (length < 1) {
    if (!text.empty()) __builtin_trap();
    return 0;
  }
  const size_t room = length < 1024 ? static_cast<size_t>(length) : 1024u;
  const size_t kept = strnlen(field, room);
  if (text.find('\0') != std::string::npos) __builtin_trap();
  if (format != 2) {
    if (text != std::string(field, kept)) __builtin_trap();
  } else if (text.size() > kept * 3 / 2 + 1) {
    __builtin_trap();  // two GBK bytes make at most three UTF-8 bytes
  }
  return 0;
}

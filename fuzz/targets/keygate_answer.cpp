// Fuzz target: the login service's answer from any bytes, under the statuses that read a body.
// An accepted answer holds a game user number above 0, a ticket of 1 to 512 bytes and a key
// within its bound, and no reason; every other answer carries a reason.
#include <string>

#include "FuzzTarget.h"
#include "platform/Base64.h"
#include "platform/KeygateLogin.h"

LM_FUZZ_TARGET(keygate_answer) {
  if (size > 2 * Keygate::kMaxAnswer) return 0;
  const std::string body(reinterpret_cast<const char*>(data), size);
  for (long status : {200L, 403L}) {
    const Keygate::ServiceAnswer answer = Keygate::ParseAnswer(status, body);
    if (answer.kind == Keygate::ServiceAnswer::kAccepted) {
      if (status != 200 || answer.uin == 0 || !answer.reason.empty()) __builtin_trap();
      if (answer.ticket.empty() || answer.ticket.size() > Keygate::kMaxTicket) __builtin_trap();
      if (answer.key.empty() || answer.key.size() > Keygate::kMaxKey) __builtin_trap();
    } else if (answer.reason.empty() || answer.reason.size() > Keygate::kMaxReason + 64) {
      __builtin_trap();
    }
    if (status == 403 && answer.kind != Keygate::ServiceAnswer::kRefused) __builtin_trap();
  }
  // Strict Base64: whole groups of four, three bytes a group at most.
  std::string bytes;
  if (lm::DecodeBase64(body, &bytes) && (body.size() % 4 != 0 || bytes.size() > body.size() / 4 * 3)) __builtin_trap();
  return 0;
}

// Fuzz target: a bit-flag query reply read from its received body, for the account the body
// names. Whatever it reads, only answered bits of 0 to 10 are read, every failure is one of
// them, and only failures but the ticket and the rank are asked again, once each.
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "GameLogic/Protocol/BitflagValues.h"

LM_FUZZ_TARGET(bitflag_reply) {
  if (size > 32765) return 0;
  // An exact-size copy, so reading past the body is caught.
  std::unique_ptr<char[]> body(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(body.get(), data, size);
  // The account is the one the body names (bytes 2 + transparent length on), so lists get read.
  uint32_t uin = 0;
  if (size >= 2) {
    const size_t at = 2 + ((static_cast<size_t>(data[0]) << 8 | data[1]) & 0x7FFF);
    if (at + 4 <= size)
      uin = static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
            static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
  }
  auto values = Protocol::ReadQueryInfoByBitflagBody(body.get(), static_cast<uint32_t>(size), uin);
  int64_t asked = 0;
  for (int64_t flag : values->askAgain) {
    if (flag == 0 || (flag & (flag - 1)) != 0 || (asked & flag) != 0) __builtin_trap();
    asked |= flag;
  }
  for (int bit = 0; bit < Protocol::kQueryBitCount; ++bit) {
    const Protocol::BitOutcome o = values->outcome[bit];
    const bool again = (asked >> bit) & 1;
    if (values->reply != Protocol::BitflagReply::Read && o != Protocol::BitOutcome::NotAsked) __builtin_trap();
    if (Protocol::QueryBitTag(bit) == 0 && o != Protocol::BitOutcome::NotAsked) __builtin_trap();
    const bool retried =
        o == Protocol::BitOutcome::Failed && bit != Protocol::kQueryTicket && bit != Protocol::kQueryFightDuan;
    if (again != retried) __builtin_trap();
  }
  if ((asked >> Protocol::kQueryBitCount) != 0) __builtin_trap();
  return 0;
}

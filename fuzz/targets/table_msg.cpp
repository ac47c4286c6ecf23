// Fuzz target: a game-data payload read as a table message, as the message channel reads
// it. Whatever it accepts packs again to the bytes it read and reads back the same.
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzTarget.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"

LM_FUZZ_TARGET(table_msg) {
  // An exact-size copy, so reading past the payload is caught.
  std::unique_ptr<char[]> in(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(in.get(), data, size);
  const uint32_t n = static_cast<uint32_t>(size);
  GameSvr::TableMsg msg;
  uint32_t used = 0;
  const int rc = msg.unpack(in.get(), n, &used, 0);
  if (used > n) __builtin_trap();
  if (rc != 0) return 0;
  std::vector<char> out(GameSvr::TableMsg::kMaxPackedSize);
  uint32_t packed = 0;
  if (msg.pack(out.data(), static_cast<uint32_t>(out.size()), &packed, 0) != 0) __builtin_trap();
  if (packed != used || std::memcmp(out.data(), in.get(), used) != 0) __builtin_trap();
  return 0;
}

// Fuzz target: one server-access value record read from the wire. It reads within its bytes;
// its dump fits the 1,024-byte buffer its readers use or stops cleanly; a value taken from it
// goes back into a record that packs and reads back as the same value.
#include <cstring>
#include <memory>

#include "Data/Sub/ServerAccess/ServerAccessRecord.h"
#include "FuzzTarget.h"
#include "gen/Data/ServerAccessTlv/ServerAccessTlv.h"
#include "sdk/NewMsgPara/NRX/HeronSvrPara/ServerAccessTlvValue.h"

LM_FUZZ_TARGET(server_access_record) {
  if (size > 1024) return 0;
  std::unique_ptr<char[]> bytes(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  ServerAccess::ServerAccessTlv record;
  uint32_t used = 0;
  const int rc = record.unpack(bytes.get(), static_cast<uint32_t>(size), &used, 0);
  if (used > size) __builtin_trap();
  char text[1024] = {};
  uint32_t length = 0;
  const int dumped = record.visualize(text, sizeof text, &length);
  if ((dumped != 0 && dumped != -1 && dumped != -6) || length >= sizeof text || std::strlen(text) != length)
    __builtin_trap();
  if (rc != 0) return 0;
  // A record read whole announced its value's bytes within 0 to 127.
  if (record.chLen < 0 || used != 2u + static_cast<uint32_t>(record.chLen)) __builtin_trap();
  ServerAccessTlvValue value;
  if (!ServerAccessRecord::FromRecord(record, value)) return 0;
  ServerAccess::ServerAccessTlv out;
  // A text read from a record has at most 126 bytes (its count byte covers its length byte):
  // every value read goes back into a record.
  if (!ServerAccessRecord::ToRecord(value, out)) __builtin_trap();
  char packed[ServerAccess::ServerAccessTlv::kMaxPackedSize];
  uint32_t packedUsed = 0;
  if (out.pack(packed, sizeof packed, &packedUsed, 0) != 0) __builtin_trap();
  ServerAccess::ServerAccessTlv again;
  if (again.unpack(packed, packedUsed, nullptr, 0) != 0) __builtin_trap();
  ServerAccessTlvValue back;
  if (!ServerAccessRecord::FromRecord(again, back) || back.kind != value.kind || back.size != value.size ||
      back.ToText() != value.ToText())
    __builtin_trap();
  return 0;
}

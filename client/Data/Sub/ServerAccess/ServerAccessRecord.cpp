/*
 * Converts between the client's tagged value and the wire record, one switch on the kind in each
 * direction, and renders a record as log text. The kind number itself serves as the record's type,
 * so both switches must handle the same kinds. Both directions report failure by returning false.
 * No state is kept between calls.
 */
#include "Data/Sub/ServerAccess/ServerAccessRecord.h"

#include <cstring>

#include "gen/Data/ServerAccessTlv/ServerAccessTlv.h"
#include "sdk/NewMsgPara/NRX/HeronSvrPara/ServerAccessTlvValue.h"

namespace ServerAccessRecord {

bool ToRecord(const ServerAccessTlvValue& value, ServerAccess::ServerAccessTlv& record) {
  ServerAccess::ServerAccessValue& v = record.stValue;
  switch (value.kind) {
    case ServerAccessTlvValue::kInt8: v.stAccessDataInt8.chInt8 = value.value.i8; break;
    case ServerAccessTlvValue::kInt32: v.stAccessDataInt32.iInt32 = value.value.i32; break;
    case ServerAccessTlvValue::kInt64: v.stAccessDataInt64.llInt64 = value.value.i64; break;
    case ServerAccessTlvValue::kText:
      // This test comes before the first write, so a refused text leaves the record as it was. The
      // longest text, 126 bytes, gives a count of 127, the largest a signed byte holds.
      if (value.value.text.length > kMaxText) return false;
      v.stAccessDataStrBuf.chBufLen = static_cast<int8_t>(value.value.text.length);
      std::memcpy(v.stAccessDataStrBuf.szBuff, value.value.text.bytes, value.value.text.length);
      break;
    default: return false;
  }
  record.chType = static_cast<int8_t>(value.kind);
  // Pack writes the value's byte count itself; this is what it will write.
  record.chLen =
      static_cast<int8_t>(value.kind == ServerAccessTlvValue::kText ? value.value.text.length + 1 : value.size);
  return true;
}

bool FromRecord(const ServerAccess::ServerAccessTlv& record, ServerAccessTlvValue& out) {
  out = ServerAccessTlvValue{};
  const ServerAccess::ServerAccessValue& v = record.stValue;
  switch (record.chType) {
    case ServerAccessTlvValue::kInt8:
      out.value.i8 = v.stAccessDataInt8.chInt8;
      out.size = 1;
      break;
    case ServerAccessTlvValue::kInt32:
      out.value.i32 = v.stAccessDataInt32.iInt32;
      out.size = 4;
      break;
    case ServerAccessTlvValue::kInt64:
      out.value.i64 = v.stAccessDataInt64.llInt64;
      out.size = 8;
      break;
    case ServerAccessTlvValue::kText: {
      const int length = v.stAccessDataStrBuf.chBufLen;
      // The record's count byte covers the length byte and the text.
      if (length < 0 || static_cast<int>(record.chLen) < length + 1) return false;
      // The check above bounds the copy: chLen is at most 127, so length is at most 126.
      out.value.text.length = static_cast<uint8_t>(length);
      std::memcpy(out.value.text.bytes, v.stAccessDataStrBuf.szBuff, static_cast<size_t>(length));
      out.size = static_cast<uint8_t>(length + 1);
      break;
    }
    default: return false;
  }
  // Set last, so a refused record leaves the kind at its default.
  out.kind = static_cast<uint8_t>(record.chType);
  return true;
}

std::string Dump(const ServerAccess::ServerAccessTlv& record, uint32_t room) {
  char text[kDumpRoom] = {};
  // The dump's text buffer keeps its text NUL-terminated and drops a piece that does not fit.
  ServerAccess::ServerAccessTlv copy = record;
  (void)copy.visualize(text, room < kDumpRoom ? room : kDumpRoom, nullptr);
  // strnlen stops at the array's end even if no NUL is found.
  return std::string(text, strnlen(text, sizeof text));
}

}  // namespace ServerAccessRecord

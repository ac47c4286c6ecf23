// Conversions between a server-access value as the client holds it (ServerAccessTlvValue) and
// the record that carries it to and from the server (ServerAccess::ServerAccessTlv), and the
// record's dump as the log shows it.
#pragma once

#include <cstdint>
#include <string>

struct ServerAccessTlvValue;
namespace ServerAccess {
struct ServerAccessTlv;
}

namespace ServerAccessRecord {

// The longest text a record carries and reads back: the record's count byte is signed, and
// 127 text bytes need a count of 128 (0x80), which the record's own unpack refuses.
inline constexpr uint32_t kMaxText = 126;

// Sets the record's type and value from the value; `false`, with the record untouched, for an
// unset value and for a text longer than kMaxText, so nothing the client cannot read back goes out.
bool ToRecord(const ServerAccessTlvValue& value, ServerAccess::ServerAccessTlv& record);

// The value of an unpacked record; `false`, with the value unset, for a type that selects no
// value, a negative text length, or a text whose bytes did not all come within the record (the
// record's decoder accepts a text that ends after its count and keeps stale bytes behind it).
// An integer record that ended before its value holds 0, as the decoder presets it.
bool FromRecord(const ServerAccess::ServerAccessTlv& record, ServerAccessTlvValue& value);

// The room of a record's dump in the log, its terminating NUL included.
inline constexpr uint32_t kDumpRoom = 1024;

// The record's generated dump, made in a zeroed buffer of `room` bytes (at most kDumpRoom): a
// dump that does not fit ends after its last piece that did, never past the buffer.
std::string Dump(const ServerAccess::ServerAccessTlv& record, uint32_t room = kDumpRoom);

}  // namespace ServerAccessRecord

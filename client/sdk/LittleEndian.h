// Little-endian integer fields of the SDK's own state files (upload strategies, report account).
#pragma once

#include <cstdint>
#include <string>

namespace NOVA {

class LMDataStream;

// Appends the low `bytes` bytes of value, least significant first (1..8).
void PutLe(std::string& out, uint64_t value, int bytes);
// Reads `bytes` bytes (1..8) from p, least significant first.
uint64_t GetLe(const unsigned char* p, int bytes);
// Reads `bytes` bytes (1..8) from the stream; false when it ends early or bytes is out of range.
bool ReadLe(LMDataStream& stream, uint64_t& value, int bytes);

}  // namespace NOVA

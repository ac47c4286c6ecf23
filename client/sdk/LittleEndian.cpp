// Little-endian integer fields of the SDK's own state files.
#include "sdk/LittleEndian.h"

#include "sdk/Log/LMFileDataStream.h"

namespace NOVA {

void PutLe(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t GetLe(const unsigned char* p, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

bool ReadLe(LMDataStream& stream, uint64_t& value, int bytes) {
  unsigned char buf[8] = {};
  if (bytes < 1 || bytes > 8) return false;
  if (stream.Read(buf, static_cast<uint32_t>(bytes)) != static_cast<uint32_t>(bytes)) return false;
  value = GetLe(buf, bytes);
  return true;
}

}  // namespace NOVA

// Fuzz target: cutting any byte stream into CS packets never reads past the input, never
// stalls on a packet that cannot complete, and accounts for every consumed byte.
#include <cstring>
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "sdk/NewMsgPara/CSPacket.h"

namespace {

class BodyMsg : public NOVA::IPacketMsg {
public:
  int Pack(char*, int, int* length) override {
    *length = 0;
    return 0;
  }
  int Unpack(const char* in, int length) override {
    m_body.assign(in, static_cast<size_t>(length));
    return 0;
  }

private:
  std::string m_body;
};

std::unique_ptr<NOVA::IPacketMsg> MakeBody() { return std::make_unique<BodyMsg>(); }

}  // namespace

LM_FUZZ_TARGET(cs_packet_split) {
  NOVA::CCSPacket::SetMsgFactory(&MakeBody);
  NOVA::CCSPacket packet;
  packet.SetKey("0123456789abcdef");
  // An exact-size copy, so any read past the end is caught.
  std::unique_ptr<char[]> stream(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(stream.get(), data, size);
  size_t offset = 0;
  while (offset < size) {
    int consumed = -1;
    packet.Decode(stream.get() + offset, static_cast<int>(size - offset), &consumed);
    if (consumed < 0 || static_cast<size_t>(consumed) > size - offset) __builtin_trap();
    if (consumed == 0) break;  // incomplete: a connection waits for more bytes
    offset += static_cast<size_t>(consumed);
  }
  NOVA::CCSPacket::SetMsgFactory(nullptr);
  return 0;
}

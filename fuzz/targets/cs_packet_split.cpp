// Fuzz target: cutting any byte stream into CS packets never reads past the input, never
// stalls on a packet that cannot complete, and accounts for every consumed byte. Each packet's
// message is decoded as the client decodes it: the SDK message head, then the body in the
// class its id names (or as raw bytes), which packs again.
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzTarget.h"
#include "NrxPick.h"
#include "sdk/NewMsgPara/CSPacket.h"
#include "sdk/Transaction/Msg.h"

LM_FUZZ_TARGET(cs_packet_split) {
  lmfuzz::NrxMessageMaker::Install();
  NOVA::CCSPacket::SetMsgFactory(&NOVA::CMsg::MakeForPacket);
  NOVA::CCSPacket packet;
  packet.SetKey("0123456789abcdef");
  // An exact-size copy, so any read past the end is caught.
  std::unique_ptr<char[]> stream(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(stream.get(), data, size);
  std::vector<char> out(NOVA::CMsg::kMaxMsgLen);
  size_t offset = 0;
  while (offset < size) {
    int consumed = -1;
    const int rc = packet.Decode(stream.get() + offset, static_cast<int>(size - offset), &consumed);
    if (consumed < 0 || static_cast<size_t>(consumed) > size - offset) __builtin_trap();
    if (rc == 0) {
      std::unique_ptr<NOVA::IPacketMsg> msg = packet.TakeMsg();
      int packed = 0;
      if (msg && msg->Pack(out.data(), static_cast<int>(out.size()), &packed) == 0 &&
          packed > static_cast<int>(out.size()))
        __builtin_trap();
    }
    if (consumed == 0) break;  // incomplete: a connection waits for more bytes
    offset += static_cast<size_t>(consumed);
  }
  NOVA::CCSPacket::SetMsgFactory(nullptr);
  return 0;
}

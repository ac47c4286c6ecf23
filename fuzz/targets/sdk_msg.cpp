// Fuzz target: an SDK message from the server, whole (head, then the body in the class its id
// names or as raw bytes), its head alone, and the raw-bytes class alone. A refused message
// keeps no class; an accepted one packs again; the raw class gives back what its total names.
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzTarget.h"
#include "NrxPick.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

LM_FUZZ_TARGET(sdk_msg) {
  lmfuzz::NrxMessageMaker::Install();
  // An exact-size copy, so any read past the end is caught.
  const int length = static_cast<int>(size > 65536 ? 65536 : size);
  std::unique_ptr<char[]> bytes(new char[length == 0 ? 1 : length]);
  if (length > 0) std::memcpy(bytes.get(), data, static_cast<size_t>(length));

  NOVA::CMsgHead head;
  int used = 0;
  if (head.Unpack(bytes.get(), length, &used) == 0 && used > length) __builtin_trap();

  NOVA::CMsg msg;
  if (msg.Unpack(length > 0 ? bytes.get() : nullptr, length) == 0) {
    if (msg.GetPara() == nullptr) __builtin_trap();
    std::vector<char> out(NOVA::CMsg::kMaxMsgLen);
    int packed = 0;
    if (msg.Pack(out.data(), static_cast<int>(out.size()), &packed) == 0 && packed > NOVA::CMsg::kMaxMsgLen)
      __builtin_trap();
  } else if (msg.GetPara() != nullptr) {
    __builtin_trap();
  }

  NOVA::CUnknowMsgPara raw;
  const int16_t rawLength = static_cast<int16_t>(length > 32767 ? 32767 : length);
  if (raw.Unpack(length > 0 ? bytes.get() : nullptr, rawLength) == 0) {
    if (raw.GetLength() > rawLength) __builtin_trap();
    std::vector<char> out(static_cast<size_t>(raw.GetLength()) + 2);
    int16_t room = static_cast<int16_t>(out.size());
    if (raw.Pack(out.data(), room) != 0 || room != raw.GetLength()) __builtin_trap();
    if (std::memcmp(out.data(), bytes.get(), static_cast<size_t>(room)) != 0) __builtin_trap();
  }
  return 0;
}

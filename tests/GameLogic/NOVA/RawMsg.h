// An answer's raw bytes as the SDK hands them to the game service: the message packed, then
// read back as an unknown message.
#pragma once

#include <memory>
#include <vector>

#include "sdk/UnknowMsgPara.h"

namespace novatest {

// Null when the message does not pack or its bytes do not read back.
template <class M>
std::unique_ptr<NOVA::CUnknowMsgPara> Raw(M& message) {
  std::vector<char> buffer(32000);
  int16_t length = 32000;
  if (message.Pack(buffer.data(), length) != 0) return nullptr;
  auto raw = std::make_unique<NOVA::CUnknowMsgPara>();
  if (raw->Unpack(buffer.data(), length) != 0) return nullptr;
  return raw;
}

}  // namespace novatest

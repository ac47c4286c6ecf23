// A message class's para bytes as its own codec packs them: what a loopback peer answers or
// pushes, and what a test expects a request to carry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/MsgPara.h"

namespace peers {

// The para bytes of a message class as its codec packs them, the 2-byte length included; empty
// when it does not pack.
inline std::string PackedPara(NOVA::CMsgPara& para) {
  std::vector<char> buffer(32767);
  int16_t length = static_cast<int16_t>(buffer.size());
  if (para.Pack(buffer.data(), length) != 0) return std::string();
  return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace peers

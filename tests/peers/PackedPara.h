// A message class's para bytes as its own codec packs them: what a loopback peer answers or
// pushes, and what a test expects a request to carry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/NewMsgPara/MsgPara.h"

namespace peers {

// How the packed bytes are wanted.
struct PackWay {
  // False: the body alone, the 2-byte length in front of it dropped.
  bool withLength = true;
  // Set: Pack's result is stored there and the bytes Pack wrote come back whatever it said (the
  // codec tests look at both). Null: a message that does not pack gives "".
  int* rc = nullptr;
};

// The para bytes of a message class as its codec packs them into the room of the largest
// message (the 2-byte length included unless `way` drops it); "" when the bytes written are
// shorter than what is asked for.
template <class M>
std::string PackedPara(M& msg, PackWay way = {}) {
  std::vector<char> buffer(32768, 0);
  int16_t length = 32767;
  const int result = msg.Pack(buffer.data(), length);
  if (way.rc != nullptr) {
    *way.rc = result;
  } else if (result != 0) {
    return std::string();
  }
  const size_t size = static_cast<uint16_t>(length);
  const size_t from = way.withLength ? 0 : 2;
  if (size < from) return std::string();
  return std::string(buffer.data() + from, size - from);
}

}  // namespace peers

// Helpers of the message-class tests: expected bytes written as spaced hex, and packing,
// unpacking and dumping through the classes' own entry points.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "peers/PackedPara.h"
#include "support/Bytes.h"

namespace msgtest {

// "0028 0102": bytes from hex digits, blanks ignored.
inline std::string H(std::string_view spaced) {
  std::string hex;
  for (char c : spaced)
    if (c != ' ') hex += c;
  return lmtest::Unhex(hex);
}

// A message class packed with its length prefix into a buffer of the largest message.
template <class M>
std::string Packed(M& msg, int* rc) {
  return peers::PackedPara(msg, {true, rc});
}

// A record packed on its own.
template <class S>
std::string PackedRecord(S& record, int* rc) {
  std::vector<char> buffer(32768, 0);
  uint32_t used = 0;
  *rc = record.pack(buffer.data(), static_cast<uint32_t>(buffer.size()), &used, 0);
  return std::string(buffer.data(), used);
}

// A body unpacked through the message class, behind a 2-byte prefix of its true total.
template <class M>
int UnpackBody(M& msg, const std::string& body) {
  const std::string framed = std::string(2, '\0') + body;
  return msg.Unpack(framed.data(), static_cast<int16_t>(framed.size()));
}

template <class S>
int UnpackRecord(S& record, const std::string& bytes, uint32_t* used = nullptr) {
  return record.unpack(bytes.data(), static_cast<uint32_t>(bytes.size()), used, 0);
}

// The dump text of a record or message; the result in *rc.
template <class S>
std::string Dumped(S& s, int* rc) {
  std::vector<char> text(65536, 0);
  uint32_t used = 0;
  *rc = s.visualize(text.data(), static_cast<uint32_t>(text.size()), &used);
  return std::string(text.data(), used);
}

}  // namespace msgtest

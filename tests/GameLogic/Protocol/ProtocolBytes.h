// Helpers of the protocol tests: pack into a buffer of the structure's bound, unpack from an
// exact-size copy of hex bytes (so overreads are caught), and runs of card codes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "peers/PackedPara.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

namespace prototest {

template <class T>
std::string PackOf(T& s, int* rc) {
  std::vector<char> buf(T::kMaxPackedSize + 1);
  uint32_t used = 0;
  *rc = s.pack(buf.data(), static_cast<uint32_t>(buf.size()), &used, 0);
  return std::string(buf.data(), used);
}

template <class T>
int UnpackOf(T& s, const std::string& hex, uint32_t* used = nullptr) {
  const std::string bytes = lmtest::Unhex(hex);
  std::vector<char> in(bytes.begin(), bytes.end());
  return s.unpack(in.empty() ? "" : in.data(), static_cast<uint32_t>(in.size()), used, 0);
}

// n one-byte codes in hex, counting up from `first`.
inline std::string Codes(int n, int first = 1) {
  std::string hex;
  for (int i = 0; i < n; ++i) hex += lmtest::Hex(std::string(1, static_cast<char>(first + i)));
  return hex;
}

// A 16-bit field in hex, big-endian; a negative value as its two's complement.
inline std::string Be16(int v) { return lmtest::Hex(lmtest::Bytes({(v >> 8) & 0xFF, v & 0xFF})); }

// The message body without its length prefix, packed through Pack with the whole room.
template <class T>
std::string Body(T& m, int* rc) {
  return peers::PackedPara(m, {false, rc});
}

// The whole packet as Pack writes it with the whole room, its 2-byte length prefix included.
template <class T>
std::string Packet(T& m, int* rc) {
  return peers::PackedPara(m, {true, rc});
}

// n zero bytes in hex.
inline std::string Zeros(size_t n) { return std::string(n * 2, '0'); }

// Unpacks a message through Unpack from its body in hex, the length prefix put in front.
template <class T>
int UnpackMsg(T& m, const std::string& bodyHex) {
  std::string msg = lmtest::Unhex(Be16(static_cast<int>(bodyHex.size() / 2 + 2)) + bodyHex);
  std::vector<char> in(msg.begin(), msg.end());
  return m.Unpack(in.data(), static_cast<int16_t>(in.size()));
}

// A 32-bit field in hex, big-endian; a negative value as its two's complement.
inline std::string Be32(int64_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  return Be16(static_cast<int>(u >> 16)) + Be16(static_cast<int>(u & 0xFFFF));
}

// The text dump of a structure into a buffer of the message classes' size; it must fit.
template <class T>
std::string Dump(T& s) {
  std::vector<char> text(65536);
  uint32_t used = 0;
  EXPECT_EQ(s.visualize(text.data(), static_cast<uint32_t>(text.size()), &used), 0);
  return std::string(text.data(), used);
}

// The fuzz corpus holds whole, valid packets of the classes: a seed (the structure's name hash,
// then the body) reads to its end.
template <class T>
void ExpectSeedReadsWhole(const char* name) {
  bool ok = false;
  const std::string seed = lmtest::ReadFile(lmtest::SourceDir() + "/fuzz/corpus/nrx_unpack/" + name, &ok);
  ASSERT_TRUE(ok && seed.size() > 4) << name;
  auto obj = std::make_unique<T>();
  uint32_t used = 0;
  EXPECT_EQ(obj->unpack(seed.data() + 4, static_cast<uint32_t>(seed.size() - 4), &used, 0), 0) << name;
  EXPECT_EQ(used, seed.size() - 4) << name;
}

// n copies of a hex run.
inline std::string Repeat(const std::string& hex, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += hex;
  return out;
}

}  // namespace prototest

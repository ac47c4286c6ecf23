// Byte strings for tests.
#include "support/Bytes.h"

#include <zlib.h>

#include <cstdio>

namespace lmtest {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

std::string Hex(std::string_view bytes) {
  std::string s;
  // Room for two digits and snprintf's terminating zero.
  char x[4];
  // Read as unsigned char, byte 0xFF prints "ff"; a negative char would widen to int and need
  // eight digits.
  for (unsigned char c : bytes) {
    std::snprintf(x, sizeof x, "%02x", c);
    s += x;
  }
  return s;
}

std::string Unhex(std::string_view hex) {
  std::string b;
  // Comparing i + 1 with the size avoids size() - 1, which would wrap round for empty input.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    b += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return b;
}

std::string Deflate(std::string_view bytes) {
  // size goes in as the worst-case room and comes back as the length written.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(bytes.data()),
           static_cast<uLong>(bytes.size()));
  out.resize(size);
  return out;
}

}  // namespace lmtest

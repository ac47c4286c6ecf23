// The program's own MD5 (RFC 1321) and the digest of a whole file, used to tell the server
// which cached configuration files the client already has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Md5 {
public:
  Md5() { reset(); }

  void reset();
  void update(const void* data, size_t length);
  // Writes the 16-byte digest; the object must be reset before it is used again.
  void finish(unsigned char digest[16]);

  // Lower-case hexadecimal text of a digest (32 characters).
  static std::string toHex(const unsigned char digest[16]);

private:
  void transform(const unsigned char block[64]);

  uint32_t m_state[4];
  uint64_t m_bitCount;
  unsigned char m_buffer[64];
};

// Digest of the whole file at `path`: 1 with `digest` filled, or 0 (all-zero digest) when the
// file is missing or cannot be opened. A read error ends the digest early.
int getFileMd5(const std::string& path, unsigned char digest[16]);

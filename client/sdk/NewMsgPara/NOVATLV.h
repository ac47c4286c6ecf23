// Generic tag-length-value element of the SDK's game-server requests: a 16-bit type, a
// 16-bit length and the value bytes it owns.
#pragma once

#include <cstdint>
#include <memory>

class NetBufReader;
class NetBufWriter;

namespace NOVAPARA {

class NOVATLV {
public:
  static constexpr uint32_t kCurVersion = 1;
  static constexpr uint32_t kBaseVersion = 1;

  NOVATLV() = default;
  // Copies own their bytes.
  NOVATLV(const NOVATLV& other);
  NOVATLV& operator=(const NOVATLV& other);
  NOVATLV(NOVATLV&&) noexcept = default;
  NOVATLV& operator=(NOVATLV&&) noexcept = default;
  virtual ~NOVATLV() = default;

  uint16_t type() const { return m_type; }
  uint16_t length() const { return m_length; }
  const char* value() const { return m_value.get(); }

  // Replaces the value with a copy of n bytes (null data with n 0 gives an empty value).
  void setValue(uint16_t type, const void* data, uint16_t n);
  // Back to type 0, length 0 and no value.
  void reset();

  // Type, length, then the value bytes; a missing value gives -8, also for length 0.
  int pack(NetBufWriter& w, uint32_t version) const;
  // Type, length, then a fresh value of that many bytes. The length is taken unsigned
  // (0 to 65535) and checked against the input before anything is allocated.
  int unpack(NetBufReader& r, uint32_t version);

private:
  uint16_t m_type = 0;
  uint16_t m_length = 0;
  uint16_t m_capacity = 0;  // bytes m_value holds, at least m_length
  std::unique_ptr<char[]> m_value;
};

}  // namespace NOVAPARA

// One type-length-value slot of the SDK's messages; owns its data.
#pragma once

#include <cstdint>
#include <memory>

namespace NOVAPARA {

class NOVATLV {
public:
  NOVATLV() = default;
  virtual ~NOVATLV() = default;
  NOVATLV(const NOVATLV& other) { CopyFrom(other); }
  NOVATLV& operator=(const NOVATLV& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  // Type, length and a fresh copy of the data.
  void CopyFrom(const NOVATLV& other);
  // Copies length bytes of data (none when data is null).
  void Set(uint16_t type, const uint8_t* data, uint16_t length);
  // Frees the data; type and length become 0.
  void Reset();

  uint16_t wType = 0;
  uint16_t wLen = 0;
  std::unique_ptr<uint8_t[]> pData;
};

}  // namespace NOVAPARA

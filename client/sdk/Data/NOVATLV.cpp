// TLV slot copying and reset.
#include "sdk/Data/NOVATLV.h"

#include <cstring>

namespace NOVAPARA {

void NOVATLV::CopyFrom(const NOVATLV& other) {
  Set(other.wType, other.pData.get(), other.wLen);
}

void NOVATLV::Set(uint16_t type, const uint8_t* data, uint16_t length) {
  wType = type;
  pData.reset();
  wLen = 0;
  if (!data || length == 0) return;
  pData = std::make_unique<uint8_t[]>(length);
  std::memcpy(pData.get(), data, length);
  wLen = length;
}

void NOVATLV::Reset() {
  pData.reset();
  wType = 0;
  wLen = 0;
}

}  // namespace NOVAPARA

// Room-entry data: reset and TLV copying, bounded by the 32 slots on both sides.
#include "sdk/Data/EnterRoomData.h"

#include <algorithm>

namespace NOVA {

void CEnterRoomData::Reset() {
  nReqKind = 0;
  nReqValue = 0;
  bLocked = 0;
  LockedType = 0;
  LockedSvrId = 0;
  LockedRommId = 0;
  nTLVCount = 0;
  for (auto& slot : tlvs) slot.reset();
}

void CEnterRoomData::SetTLVs(int count, const NOVAPARA::NOVATLV* source) {
  // Cleared before the checks, so a null source or a count of 0 empties the list and a shorter
  // list leaves no old entries behind.
  for (auto& slot : tlvs) slot.reset();
  if (!source || count <= 0) {
    nTLVCount = 0;
    return;
  }
  const int n = std::min(count, kMaxTLV);
  for (int i = 0; i < n; ++i) tlvs[static_cast<size_t>(i)] = source[i];
  nTLVCount = static_cast<int16_t>(n);
}

void CEnterRoomData::AppendTLVs(int& room, NOVAPARA::NOVATLV* dest, size_t destSlots) const {
  room = std::min(room, static_cast<int>(nTLVCount) + kLeadingSlots);
  // Room is already lowered for the caller when this returns early. The destSlots test keeps the
  // subtraction below from wrapping around.
  if (!dest || room <= 0 || destSlots <= static_cast<size_t>(kLeadingSlots)) return;
  const size_t copies = std::min({static_cast<size_t>(room), tlvs.size(), destSlots - kLeadingSlots});
  for (size_t i = 0; i < copies; ++i) dest[kLeadingSlots + i] = tlvs[i];
}

}  // namespace NOVA

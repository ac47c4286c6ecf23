// Room-entry data of the SDK data store: the last room request and where the player is locked,
// with up to 32 TLV slots handed on to the game server's room request.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sdk/NewMsgPara/NOVATLV.h"

namespace NOVA {

class CEnterRoomData {
public:
  static constexpr int kMaxTLV = 32;
  // Slots a room request keeps for its own leading entries.
  static constexpr int kLeadingSlots = 3;

  CEnterRoomData() = default;
  virtual ~CEnterRoomData() = default;

  // Zeroes every field and frees the slots' data.
  void Reset();
  // Copies at most 32 source slots (a null source stores count 0).
  void SetTLVs(int count, const NOVAPARA::NOVATLV* source);
  // room becomes min(room, count + 3); that many slots, from slot 0, are copied into
  // dest[3...], never past dest's destSlots nor past the 32 held here.
  void AppendTLVs(int& room, NOVAPARA::NOVATLV* dest, size_t destSlots = kMaxTLV) const;

  int32_t nReqKind = 0;  // stored with bit 0x1000 set
  int32_t nReqValue = 0;
  uint8_t bLocked = 0;
  int16_t LockedType = 0;
  int16_t LockedSvrId = 0;
  int16_t LockedRommId = 0;
  int16_t nTLVCount = 0;
  std::array<NOVAPARA::NOVATLV, kMaxTLV> tlvs;
};

}  // namespace NOVA

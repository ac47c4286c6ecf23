// NOVA::CIPChoiceMgr: the identity of the network the device is on and the file names of the
// directory-server and game-server lists saved for it (or the generic fall-back names).
#pragma once

#include <cstdint>
#include <string>

#include "sdk/NOVASingleton.h"

namespace NOVA {

class CIPChoiceMgr : public NOVASingleton<CIPChoiceMgr> {
public:
  // File-name kinds: 0 checks that the named file is usable and falls back otherwise,
  // 1 names without a check (used when saving received lists).
  enum { kNameChecked = 0, kNameUnchecked = 1 };
  // Identity files: 0 "HallHeronNetIdent.ini", 1 "GameSvrNetIdent.ini".
  enum { kHeronIdentFile = 0, kGameSvrIdentFile = 1 };

  virtual ~CIPChoiceMgr() = default;

  // The access point's name on Wi-Fi, else the carrier's name.
  std::string GetNetIdentString();
  // Provider ("ISP", 65535 when missing) and zone ("ZoneID") of the current identity;
  // true when the zone is on record.
  bool ReadNetIdent(uint16_t& provider, int32_t& zone, int fileKind);
  // Paths relative to the resource folder.
  std::string GetHallHeronListFileName(int kind);
  std::string GetGameSvrListFileName(int kind);
};

// Decimal text of an unsigned 16-bit value.
std::string UShortToString(uint16_t value);

}  // namespace NOVA

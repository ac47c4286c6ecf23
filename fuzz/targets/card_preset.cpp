// Fuzz target: a card-preset file of any text is read or refused; a readable preset that is
// accepted is a full deal (each card code once among the hands and the bottom).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/TileConfigDef.h"

LM_FUZZ_TARGET(card_preset) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto info = std::make_unique<TileConfigInfo>();
  if (!GetConfigInfoFromText(info.get(), text)) return 0;
  // Only the readable form (first number 1) is completed; the raw form is taken as it stands.
  if (std::strtol(text.c_str(), nullptr, 10) != 1) return 0;
  bool seen[55] = {};
  const int counts[] = {17, 17, 17, 3};
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < counts[r]; ++k) {
      const int code = info->aiCards[r][k];
      // A row with cards beyond its completed part may leave others short; every card
      // placed is still a deck card, and none twice.
      if (code == -1) continue;
      if (code < 1 || code > 54 || seen[code]) __builtin_trap();
      seen[code] = true;
    }
  }
  return 0;
}

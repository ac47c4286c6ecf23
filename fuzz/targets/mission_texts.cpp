// The mission texts from the configuration tables: a description or reward text with its
// integer conversions, printed with a count (the first four bytes of the input give the value,
// the rest is the text). Any text gives at most 49 bytes and reads no argument it was not given.
#include <cstring>
#include <string>

#include "FuzzTarget.h"
#include "Source/Panel/Mission/MissionListPanels.h"

LM_FUZZ_TARGET(mission_texts) {
  int value = 0;
  if (size >= sizeof value) {
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string out = MissionFormatInt(text, value);
  if (out.size() > 49) __builtin_trap();
  return 0;
}

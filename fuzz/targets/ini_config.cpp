// Fuzz target: INI text of any bytes, plain or behind a scramble trailer, parses without
// fault, and what memory holds is written back and read again unchanged.
#include <map>
#include <string>

#include "FuzzTarget.h"
#include "ConfigTables/Config/ConfigScramble.h"
#include "ConfigTables/Config/LMConfigFileEventCallback.h"
#include "ConfigTables/Config/LMIniConfigFile.h"
#include "ConfigTables/Config/LMIniConfigMemory.h"

namespace {

class Collector : public LMConfigFileEventCallback {
public:
  void onConfigItem(const std::string& s, const std::string& k, const std::string& v) override { sections[s][k] = v; }
  std::map<std::string, std::map<std::string, std::string>> sections;
};

}  // namespace

LM_FUZZ_TARGET(ini_config) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Collector parsed;
  LMIniConfigFile::parse(text, parsed);

  // Section names and keys never hold white space, values never hold line ends or "#" and
  // never start with a blank: what the writer produces parses back to the same content.
  Collector again;
  LMIniConfigFile::parse(LMIniConfigMemory::toIniText(parsed.sections), again);
  if (again.sections != parsed.sections) __builtin_trap();

  std::string scrambled = scrambleConfigText(text, "Fuzz.ini");
  auto* bytes = reinterpret_cast<unsigned char*>(scrambled.data());
  if (checkScrambleTrailer(bytes, scrambled.size(), "dir\\Fuzz.ini") != kScrambleTrailerSize) __builtin_trap();
  descrambleConfigText(bytes, scrambled.size() - kScrambleTrailerSize, "Fuzz.ini");
  if (scrambled.compare(0, text.size(), text) != 0) __builtin_trap();
  (void)checkScrambleTrailer(reinterpret_cast<const unsigned char*>(data), size, "Fuzz.ini");
  return 0;
}

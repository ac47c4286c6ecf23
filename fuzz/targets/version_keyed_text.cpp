// Fuzz target: any text as a version-keyed value ("version:value;..."), chosen for a client
// version given by the input's first line. The choice must be the value of the first entry of
// the largest version not above the client's, found here by a plain scan, or empty when no
// entry qualifies.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "GameLogic/Logic/VersionKeyedValue.h"

LM_FUZZ_TARGET(version_keyed_text) {
  if (size > 8192) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\n');
  const std::string client = cut == std::string::npos ? std::string() : input.substr(0, cut);
  const std::string text = cut == std::string::npos ? input : input.substr(cut + 1);
  const std::string chosen = NLogic::ChooseVersionKeyed(text, client);

  const uint64_t own = NLogic::LeadingUnsigned(client);
  bool any = false;
  uint64_t best = 0;
  std::string expected;
  std::vector<std::string> entries;
  NLogic::splitToVector(text, ";", entries);
  for (const std::string& entry : entries) {
    std::vector<std::string> parts;
    NLogic::splitToVector(entry, ":", parts);
    if (parts.size() < 2) continue;
    const uint64_t version = NLogic::LeadingUnsigned(parts[0]);
    if (version > own || (any && version <= best)) continue;
    any = true;
    best = version;
    expected = parts[1];
  }
  if (chosen != expected) __builtin_trap();
  return 0;
}

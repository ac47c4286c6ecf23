// The version-keyed choice of configuration values and the client version it compares with.
#include "GameLogic/Logic/VersionKeyedValue.h"

#include <algorithm>

#include "ConfigTables/Config/LMConfigDataBase.h"
#include "sdk/LMDeviceInfo.h"

namespace NLogic {

namespace {

struct KeyedEntry {
  uint64_t version;
  std::string value;
};

}  // namespace

// Stops at the first character that is not a digit, so "3.1.0" gives 3, and "-5" gives 0 because a
// minus sign is not accepted.
uint64_t LeadingUnsigned(const std::string& text) {
  size_t at = text.find_first_not_of(" \t\r\n\f\v");
  if (at == std::string::npos) return 0;
  if (text[at] == '+') ++at;
  uint64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const auto digit = static_cast<uint64_t>(text[at] - '0');
    // Tested before the multiplication, because an unsigned overflow would wrap to a small version
    // unnoticed. With value 1844674407370955161, a next digit 5 still fits and gives the largest
    // number; a 6 returns the cap.
    if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    value = value * 10 + digit;
  }
  return value;
}

// Each character of separators cuts on its own, and a run of them counts as one cut: ";;a;b" cut
// at ";" gives "a" and "b". The vector is not cleared first.
void splitToVector(const std::string& text, const char* separators, std::vector<std::string>& out) {
  size_t from = text.find_first_not_of(separators);
  while (from != std::string::npos) {
    const size_t end = text.find_first_of(separators, from);
    out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    from = end == std::string::npos ? end : text.find_first_not_of(separators, end);
  }
}

// For "1:a;5:c;3:b" and client "3.9" the order becomes 5, 3, 1; 5 is above 3, so the result is
// "b".
std::string ChooseVersionKeyed(const std::string& text, const std::string& clientVersion) {
  std::vector<std::string> pieces;
  splitToVector(text, ";", pieces);
  std::vector<KeyedEntry> entries;
  for (const std::string& piece : pieces) {
    std::vector<std::string> parts;
    splitToVector(piece, ":", parts);
    // An entry without a value part names nothing.
    if (parts.size() < 2) continue;
    // Only the second part is kept, so a value cannot hold ":" or ";": "2:a:b" gives "a".
    entries.push_back({LeadingUnsigned(parts[0]), parts[1]});
  }
  // Largest version first; entries of one version keep their order, so the first one written
  // is the one found.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const KeyedEntry& a, const KeyedEntry& b) { return a.version > b.version; });
  const uint64_t client = LeadingUnsigned(clientVersion);
  for (const KeyedEntry& entry : entries) {
    // The descending order makes the first entry that fits also the largest one that fits.
    if (entry.version <= client) return entry.value;
  }
  return std::string();
}

std::string getVersionKeyedString(LMConfigDataBase& table, const std::string& section, const std::string& key,
                                  const std::string& clientVersion) {
  return ChooseVersionKeyed(table.getString(section, key, false), clientVersion);
}

uint64_t getVersionKeyedInt(LMConfigDataBase& table, const std::string& section, const std::string& key,
                            const std::string& clientVersion) {
  // A missing entry and a written 0 both come back as 0, so a caller cannot tell them apart.
  return LeadingUnsigned(getVersionKeyedString(table, section, key, clientVersion));
}

// Without a device object the text is "0", and then only entries of version 0 can match.
std::string ConfigClientVersionText() {
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  const std::string version = device != nullptr ? device->GetClientVersion() : std::string();
  return std::to_string(LeadingUnsigned(version));
}

}  // namespace NLogic

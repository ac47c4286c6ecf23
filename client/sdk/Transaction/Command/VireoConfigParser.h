// NOVA::CVireoConfigParser: reads the two hand-over ("Vireo") INI texts pushed by the report
// server — preferred directory-server and game-server addresses by login kind and level —
// into the data store's hand-over server data.
#pragma once

#include <string>
#include <vector>

#include "sdk/NOVASingleton.h"

namespace NOVA {

struct VireoLevelEntries;

// Limits on a pushed text, each refused with a log line and the part left empty:
// - a text over kMaxConfigFileBytes (4 MiB), the cap of every downloaded file;
// - a text that would add more addresses than it has bytes, which only login items repeated
//   over large level blocks can do (each repeat adds the item's addresses again).
// A repeated login item adds what its first reading found, without reading the text again, and
// an item of login code 4, which fills no list, is not read.
class CVireoConfigParser : public NOVASingleton<CVireoConfigParser> {
public:
  CVireoConfigParser() = default;
  ~CVireoConfigParser() override = default;

  // Replaces the directory-server part of the hand-over data with the text's addresses.
  void ParseHeronConfig(const char* text, int length);
  // Replaces the game-server part and lets the game-server list take it in (also after a
  // refused text, so the old entries go); the list's merge result.
  bool ParseGameSvrConfig(const char* text, int length);

  // 1, 2 and 3 keep their value; anything else (after atoi) is 4.
  static int LoginCode(const std::string& item);

private:
  // Section and app id checks of "Global"; the login items when the text is for this game.
  bool ReadGlobal(bool heron, std::string& loginType);
  // Appends the section's levels that hold addresses, each shuffled; server id 0 marks
  // directory-server addresses.
  void ReadLevelBlock(const std::string& section, int serverId, std::vector<VireoLevelEntries>& out);
  // Adds the levels for a login code while `budget` addresses remain; false when it ran out.
  static bool Store(const std::vector<VireoLevelEntries>& levels, int loginCode, size_t& budget);
};

}  // namespace NOVA

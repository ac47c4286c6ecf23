// NOVA::CVireoConfigParser: reads the two hand-over ("Vireo") INI texts pushed by the report
// server — preferred directory-server and game-server addresses by login kind and level —
// into the data store's hand-over server data.
#pragma once

#include <string>

#include "sdk/NOVASingleton.h"

namespace NOVA {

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
  void ReadLevelBlock(const std::string& section, int loginCode, int serverId);
};

}  // namespace NOVA

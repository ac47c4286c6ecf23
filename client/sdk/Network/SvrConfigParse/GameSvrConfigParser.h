// NOVA::CGameSvrConfigParser: reads the game-server list (an INI file per network) into the
// SDK data store, merges the hand-over addresses, and hands the game-server connection one
// address at a time: untried first, lower IP levels first, random order within a level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/NOVASingleton.h"

namespace NOVA {

class CGameSvrConfigParser : public NOVASingleton<CGameSvrConfigParser> {
public:
  CGameSvrConfigParser() = default;
  virtual ~CGameSvrConfigParser() = default;

  // Reads the list file and merges the hand-over addresses; true when the file opened or
  // the hand-over held game-server groups.
  bool ReadGameSvrConfig();
  // An address of the data store's current game server.
  bool GetGameSvrAddress(std::string& host, uint16_t& port, uint8_t& fromVireo);
  void SetGameSvrIPTried(int16_t serverId, const std::string& ip);
  void ResetGameSvrIPTried(int16_t serverId);
  void RemoveVireoGameSvrAddresses();
  bool MergeVireoGameSvrAddresses();
  std::string GetDiagnosticString() const { return m_strDiagnostic; }
  int GetPortCount() const { return m_nPortCount; }

  // The pieces of a value each ended by ';' (text after the last ';' is ignored; a value
  // that starts with ';' or has no ';' gives nothing), at most `max` of them.
  static std::vector<std::string> SplitTerminated(const std::string& value, size_t max);

private:
  int m_nPortCount = 2;
  std::string m_strDiagnostic;
};

}  // namespace NOVA

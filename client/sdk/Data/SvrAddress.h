// Server address records of the directory-server and game-server lists, kept in the SDK
// data store.
#pragma once

#include <cstdint>
#include <cstring>
#include <list>
#include <string>

namespace NOVA {

// A directory-server address; copied as a whole.
struct SvrAddress {
  char ip[128] = {};
  char port[8] = {};
  uint8_t m_bUsedDomain = 0;  // reached by host name
  uint8_t m_bFromVireo = 0;   // came from the hand-over lists
  int8_t level = 0;

  // Copies host and port, cut to the fields (always zero-terminated).
  void Set(const std::string& host, const std::string& portText) {
    std::strncpy(ip, host.c_str(), sizeof(ip) - 1);
    ip[sizeof(ip) - 1] = '\0';
    std::strncpy(port, portText.c_str(), sizeof(port) - 1);
    port[sizeof(port) - 1] = '\0';
  }
};

struct GameSvrAddress {
  std::string ip;
  uint16_t wPortCount = 0;  // 0 to 8
  uint16_t ports[8] = {};
  uint8_t bTried = 0;
  uint8_t m_bFromVireo = 0;
  int8_t level = 0;
};

struct GameSvrRecord {
  int16_t nServerId = 0;
  int16_t nLevelCount = 0;
  int16_t nEntryCount = 0;
  std::list<GameSvrAddress> addresses;
};

}  // namespace NOVA

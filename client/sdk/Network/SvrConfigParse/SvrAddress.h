// Server address records of the SDK: directory-server entries (list file and hand-over lists)
// and game-server entries grouped per server. Copied as whole values.
#pragma once

#include <cstdint>
#include <list>
#include <string>

namespace NOVA {

// One directory-server (or report/hand-over) address.
struct SvrAddress {
  char ip[128] = {};          // host name or dotted address, always terminated
  char port[8] = {};          // decimal text, always terminated
  uint8_t m_bUsedDomain = 0;  // 1: reach by host name; in a domain record: the file supplied it
  uint8_t m_bFromVireo = 0;   // 1: came from the hand-over lists
  int8_t level = 0;           // IP level; 0 for list-file entries

  // Bounded setters: the text is cut to the field and terminated.
  void SetIp(const char* text);
  void SetPort(const char* text);
  void Set(const std::string& host, const std::string& portText) {
    SetIp(host.c_str());
    SetPort(portText.c_str());
  }
};

// One game-server address with the ports to try.
struct GameSvrAddress {
  static constexpr int kMaxPorts = 8;
  std::string ip;
  uint16_t portCount = 0;
  uint16_t ports[kMaxPorts] = {};
  uint8_t tried = 0;         // 1 after the connection reported this address as failed
  uint8_t m_bFromVireo = 0;  // 1: came from the hand-over lists
  int8_t level = 0;          // IP level the address was listed under (0 tried first)
};

// A game server's addresses in try order.
struct GameSvrRecord {
  int16_t serverId = 0;
  int16_t levelCount = 0;
  int16_t entryCount = 0;
  std::list<GameSvrAddress> addresses;
};

// The ip text of either record, for comparisons across the two kinds of list.
inline const char* IpText(const SvrAddress& a) { return a.ip; }
inline const char* IpText(const GameSvrAddress& a) { return a.ip.c_str(); }

// A diagnostic text taken up to its first white-space character.
std::string CutAtWhiteSpace(const std::string& text);

}  // namespace NOVA

// Replies of the loopback directory that more than one program needs: the recommended-room
// reply (6100), which also answers the lock query after the login (a held game or none).
#pragma once

#include <cstdint>
#include <string>

#include "sdk/Transaction/GameSvrBytes.h"

namespace peers {

// The directory's recommended-room reply, field by field.
struct RecommendAnswer {
  static constexpr int16_t kServerId = 12;  // the game server the peers' server lists name

  std::string transparent;
  int32_t searchType = 3;
  uint32_t searchScene = 9;  // type 3: the condition's scene; type 5: the node
  int32_t reserver = -1;     // type 5's reserve word
  int32_t result = 0;
  std::string resultText;
  uint32_t scene = 9;
  int16_t server = kServerId;
  int16_t room = 3;
  int16_t online = 55;
  std::string ext;
  uint8_t locked = 0;
  int16_t lockType = 0;
  int16_t lockServer = 0;
  int16_t lockRoom = 0;
};

inline std::string RecommendPara(const RecommendAnswer& r, uint16_t gameId) {
  using gamebytes::Be16;
  using gamebytes::Be32;
  std::string b;
  b += static_cast<char>(r.transparent.size());
  b += r.transparent;
  b +=
      Be32(0x02050D00) + Be32(7) + Be32(gameId) + Be16(gameId) + '\0' + 'd' + Be32(static_cast<uint32_t>(r.searchType));
  if (r.searchType == 3) {
    b += static_cast<char>(12);
    b += Be32(r.searchScene) + Be32(gameId) + Be16(0) + Be16(0);
  } else if (r.searchType == 5) {
    b += static_cast<char>(14);
    b += Be32(r.searchScene) + Be32(gameId) + Be16(gameId) + Be32(static_cast<uint32_t>(r.reserver));
  } else {
    b += '\0';
  }
  b += Be32(static_cast<uint32_t>(r.result)) + Be16(r.resultText.size()) + r.resultText;
  b += Be32(r.scene) + Be32(gameId) + Be16(static_cast<uint16_t>(r.server)) + Be16(static_cast<uint16_t>(r.room)) +
       Be16(static_cast<uint16_t>(r.online));
  b += Be16(r.ext.size()) + r.ext;
  b += static_cast<char>(r.locked);
  b += Be16(static_cast<uint16_t>(r.lockType)) + Be16(static_cast<uint16_t>(r.lockServer)) +
       Be16(static_cast<uint16_t>(r.lockRoom));
  return gamebytes::Para(b);
}

}  // namespace peers

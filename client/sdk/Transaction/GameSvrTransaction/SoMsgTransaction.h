// NOVA::CSoMsgTransaction: carries the table's game data between the game side and the game
// server without reading it: play requests out, game-data notifications in with their seat.
#pragma once

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/Interface/SoMsgTransaction.h"

namespace NOVA {

class CSoMsgTransaction : public ISoMsgTransaction, public NOVASingleton<CSoMsgTransaction> {
public:
  static constexpr int kMaxGameData = 1024;
  static constexpr int kSeatPrefix = 4;

  // 0 or the send's code; 123070025 for no data or more than 1024 bytes (a cut table message
  // would be corrupt), 123070035 outside a room.
  ~CSoMsgTransaction() override;

  int SendGameMsg(int length, const char* data) override;
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
};

}  // namespace NOVA

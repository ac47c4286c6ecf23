// NOVA::CGamesvrActiveTransaction: the player's seat actions in a room: sit down, stand up,
// ready and view a seat. Keeps the resulting table and seat in the data store, times sitting
// down and standing up, and hands every reply on raw to the key event handler.
#pragma once

#include <cstdint>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/GamesvrActiveTransaction.h"

namespace NOVA {

class CGamesvrActiveTransaction : public IGamesvrActiveTransaction,
                                  public IBaseTransaction,
                                  public NOVASingleton<CGamesvrActiveTransaction> {
public:
  static constexpr uint16_t kSitDownMsgId = 15803;
  static constexpr uint16_t kStandUpMsgId = 15804;
  static constexpr uint16_t kReadyMsgId = 15810;
  static constexpr uint16_t kViewSeatMsgId = 15811;

  ~CGamesvrActiveTransaction() override;

  // Each sends its request to the game server and returns 0 or the send's code; timeoutMs -1
  // waits the configured time (sitting down its own 30000 ms by default). The caller's para
  // is only borrowed.
  int SitDown(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut);
  int StandUp(int timeoutMs, uint32_t* sequenceOut);
  int Ready(int timeoutMs, uint32_t* sequenceOut);
  int ViewSeat(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut);

  int RegisterNotifyIds() override;
  int SendSitDown(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) override {
    return SitDown(request, timeoutMs, sequenceOut);
  }
  int SendReady(int timeoutMs, uint32_t* sequenceOut) override { return Ready(timeoutMs, sequenceOut); }
  int SendStandUp(int timeoutMs, uint32_t* sequenceOut) override { return StandUp(timeoutMs, sequenceOut); }
  int SendViewSeat(CMsgPara* request, int timeoutMs, uint32_t* sequenceOut) override {
    return ViewSeat(request, timeoutMs, sequenceOut);
  }
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;

private:
  int Send(uint16_t msgId, CMsgPara* para, int timeoutMs, uint32_t* sequenceOut);
  static void OnSitDownReply(int result, CMsgPara* para);
  static void OnStandUpReply(int result);
  static void OnViewSeatReply(int result, CMsgPara* para);
};

}  // namespace NOVA

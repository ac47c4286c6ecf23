// NOVA::CMissionLoginTransaction announces the player to the mission service (message 7301,
// over the directory-server connection) after every successful directory login. Fire and
// forget: the reply is only logged.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/MissionLoginTransaction.h"

namespace NOVA {

class CMissionLoginTransaction : public IBaseTransaction,
                                 public IMissionLoginTransaction,
                                 public NOVASingleton<CMissionLoginTransaction> {
public:
  static constexpr uint16_t kMsgId = 7301;

  // 123040010 unless logged in to the directory server.
  int MissionLogin() override;
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
};

// The head every mission message goes out with (type 0, fields 0 and 73, no dialog).
void FillMissionHead(CMsg& msg, uint16_t msgId);
// Sends a mission request; the reply waits for the directory-server protocol time-out, whose
// expiry is only logged, so a silent server leaves no request pending for ever.
int SendMissionMsg(IBaseTransaction* requester, CMsg& msg);
// The one log line of a mission reply: its result and uin, or the failure and whether a para
// came; replies of other ids are not ours.
void LogMissionReply(const char* tag, uint16_t ownMsgId, int result, CMsg* msg);

}  // namespace NOVA

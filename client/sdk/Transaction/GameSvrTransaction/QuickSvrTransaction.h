// NOVA::CQuickSvrTransaction: the directory server's quick-game service. Builds and sends the
// recommended-room request for the quick room entry and asks, with the same request, only
// whether the player is held in a room.
#pragma once

#include <cstdint>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/QuickSvrTransaction.h"

namespace NOVA {

class CQuickSvrTransaction : public IQuickSvrTransaction,
                             public IBaseTransaction,
                             public NOVASingleton<CQuickSvrTransaction> {
public:
  static constexpr uint16_t kMsgId = 6100;
  static constexpr int kMaxTransparent = 128;

  // Sends request 6100 to the directory server for the requester, who gets the reply 6100
  // or its time-out. mode: the search type (3 a scene, 5 a node); sceneId the scene or node,
  // all ones to ask only for the lock. 0 or the send's code; 123070025 (nothing sent) for
  // transparent bytes above 128 or missing.
  static int RequestQuickGame(int16_t mode, uint32_t sceneId, const char* transparent, int length,
                              uint32_t* sequenceOut, IBaseTransaction* requester);

  // The lock query: mode 3, scene all ones; the answer goes to the common handler's
  // OnQueryLockStatus.
  int QueryLockStatus(uint32_t* sequenceOut) override;
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;

private:
  void OnResponseQuickGame(int errorCode, CMsg* msg);
};

}  // namespace NOVA

// NOVA::CSceneOnlineTransaction asks the directory server for the online counts of the scenes,
// delivered as configuration stuff 35, and hands the decoded (scene id, online count) list to
// the common event handler's OnSceneOnline.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/SceneOnlineTransaction.h"

namespace NOVA {

using SceneOnlineList = std::vector<std::pair<uint32_t, uint32_t>>;

class CSceneOnlineTransaction : public IBaseTransaction,
                                public ISceneOnlineTransaction,
                                public NOVASingleton<CSceneOnlineTransaction> {
public:
  static constexpr uint16_t kStuffId = 35;
  static constexpr int kZeroInterval = 123070018;

  // interval -1: the directory-server protocol time-out; 0 is refused (123070018). The
  // sending result otherwise (123040010 before the directory login).
  int ReqSceneOnline(int interval, uint32_t* sequenceOut) override;
  // Only a reply with result 0 carrying stuff 35 reaches the handler; a time-out reaches nobody.
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;

  // Reads the big-endian stuff data: a signed 16-bit count, then (scene id, online count)
  // pairs of unsigned 32-bit values. A count beyond the data stops at the short input with the
  // pairs read so far; a negative count gives none. The result of opening the data: 0, or
  // 123020010 when there is none. *count (may be null) gets the count as read.
  static int DecodeSceneOnline(const char* data, int size, SceneOnlineList* out, int* count);
};

}  // namespace NOVA

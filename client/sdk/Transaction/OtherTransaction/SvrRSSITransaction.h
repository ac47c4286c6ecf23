// NOVA::CSvrRSSITransaction grades the game-server link from the response times of the
// requests that flow on it anyway (hello and table game data); beside it, the offset between
// the server's clock and the local clock.
#pragma once

#include <cstdint>

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/SvrRSSITransaction.h"

namespace NOVA {

class CSvrRSSITransaction : public IBaseTransaction,
                            public ISvrRSSITransaction,
                            public NOVASingleton<CSvrRSSITransaction> {
public:
  static constexpr int kSampleCount = 10;
  static constexpr uint64_t kInitialSampleMs = 200;
  static constexpr uint64_t kMaxSampleMs = 5000;

  CSvrRSSITransaction();

  // A response time of server kind 1 goes into the ring; the average of the ten slots is
  // reported at once. Other kinds are ignored.
  void AddSample(int svrKind, uint64_t ms) override;
  // Maps the averaged time to a level and hands both to the common event handler.
  void ReportRSSI(int svrKind, uint64_t ms);

  // 4 up to 100 ms, 3 up to 200, 2 up to 350, 1 up to 500, 0 above.
  static int LevelOf(uint64_t ms);

private:
  uint64_t m_samples[kSampleCount];
  uint32_t m_unNextIndex = 0;
};

// Stores server time minus local time (both in milliseconds since 1970) in the data store.
// A server time that is not later than the local time is refused (false) and the stored
// offset kept.
bool SetSvrTimeOffset(uint64_t serverMs);

}  // namespace NOVA

// The daily reward mission request.
#pragma once

#include <cstdint>

namespace NOVA {

class IDailyRewardMissionTransaction {
public:
  virtual void SendDailyRewardMission(uint32_t value) = 0;

protected:
  ~IDailyRewardMissionTransaction() = default;
};

}  // namespace NOVA

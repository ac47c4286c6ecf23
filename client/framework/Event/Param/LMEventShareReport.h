// The share panel's report after a share: the offer's transparent values and the outcome.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

namespace NLogic {

class LMEventShareReport : public LMFramework::LMEventParam {
public:
  static constexpr int kMaxValues = 20;

  LMEventShareReport() = default;
  // Copy construction copies like Clone; assignment copies the value slot and all 20 values.
  LMEventShareReport(const LMEventShareReport& other);
  LMEventShareReport& operator=(const LMEventShareReport& other);
  ~LMEventShareReport() override = default;

  // Copies the count, the first count values (bounded by the array), the flag and the kind.
  LMFramework::LMEventParam* Clone() const override;

  int16_t m_shCount = 0;
  uint32_t m_auValues[kMaxValues] = {};
  unsigned char m_cCanReward = 0;
  int16_t m_shShareKind = 0;  // 0 messenger, 1 social network
};

}  // namespace NLogic

// The count-down tick parameter: seconds left and the count-down's id.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

class LMEventParamCountDown : public LMEventParam {
public:
  // Copies both fields (not the value slot).
  LMEventParam* Clone() const override;

  int32_t m_nRemainSeconds = 0;
  int32_t m_nCountDownID = 0;
};

}  // namespace LMFramework

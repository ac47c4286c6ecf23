// The count-down expiry parameter: the ids of the count-downs that ended.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

class LMEventParamCountDownTimeUp : public LMEventParam {
public:
  // Copies the ids (not the value slot).
  LMEventParam* Clone() const override;

  std::vector<int32_t> m_vecCountDownIDs;
};

}  // namespace LMFramework

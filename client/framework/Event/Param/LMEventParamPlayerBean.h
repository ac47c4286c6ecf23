// A seat's bean total changed: the view chair, the new total, the change and why it changed.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

class LMEventParamPlayerBean : public LMEventParam {
public:
  // Copies every field (not the value slot).
  LMEventParam* Clone() const override;

  int8_t cViewChair = -1;
  int64_t n64Bean = 0;
  int64_t n64Change = 0;
  int32_t m_nMoneyChangeReason = 0;
};

}  // namespace LMFramework

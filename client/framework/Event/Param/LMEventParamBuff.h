// A parameter with a large raw buffer, filled with one server notice (the call-player notice).
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

namespace LMFramework {

class LMEventParamBuff : public LMEventParam {
public:
  static constexpr int kBuffSize = 56320;

  // Copies the second number and the whole buffer; the other numbers keep their constructed
  // values and the value slot is not copied.
  LMEventParam* Clone() const override;

  int32_t m_nParam1 = -1;
  int32_t m_nParam2 = 0;
  int32_t m_nParam3 = 0;
  int32_t m_nParam4 = 0;
  unsigned char m_szBuff[kBuffSize] = {};
};

}  // namespace LMFramework

// A mission status parameter: a number and a 64-bit value (no event carries it yet).
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

namespace NLogic {

class LMEventParamUIMissionStatusRsp : public LMFramework::LMEventParam {
public:
  LMEventParamUIMissionStatusRsp() = default;
  LMEventParamUIMissionStatusRsp(const LMEventParamUIMissionStatusRsp&) = default;
  LMEventParamUIMissionStatusRsp& operator=(const LMEventParamUIMissionStatusRsp&) = default;
  ~LMEventParamUIMissionStatusRsp() override = default;

  // Copies both numbers, not the value slot.
  LMFramework::LMEventParam* Clone() const override;

  int32_t m_nStatus = 0;
  int64_t m_n64Value = 0;
};

}  // namespace NLogic

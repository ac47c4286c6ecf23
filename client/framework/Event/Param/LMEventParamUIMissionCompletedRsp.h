// The mission-complete notice parameter: the id of the mission that was completed.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

namespace NLogic {

class LMEventParamUIMissionCompletedRsp : public LMFramework::LMEventParam {
public:
  LMEventParamUIMissionCompletedRsp() = default;
  LMEventParamUIMissionCompletedRsp(const LMEventParamUIMissionCompletedRsp&) = default;
  LMEventParamUIMissionCompletedRsp& operator=(const LMEventParamUIMissionCompletedRsp&) = default;
  ~LMEventParamUIMissionCompletedRsp() override = default;

  // Copies the value slot and the mission id.
  LMFramework::LMEventParam* Clone() const override;

  int32_t m_nMissionID = 0;
};

}  // namespace NLogic

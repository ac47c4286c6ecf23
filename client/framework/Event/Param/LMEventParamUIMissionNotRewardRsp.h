// The list of missions that are complete and not yet rewarded.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Event/Param/LMEventParam.h"

namespace NLogic {

class LMEventParamUIMissionNotRewardRsp : public LMFramework::LMEventParam {
public:
  LMEventParamUIMissionNotRewardRsp() = default;
  LMEventParamUIMissionNotRewardRsp(const LMEventParamUIMissionNotRewardRsp&) = default;
  LMEventParamUIMissionNotRewardRsp& operator=(const LMEventParamUIMissionNotRewardRsp&) = default;
  ~LMEventParamUIMissionNotRewardRsp() override = default;

  // Copies the value slot and the ids.
  LMFramework::LMEventParam* Clone() const override;

  std::vector<int32_t> m_vecMissionIDs;
};

}  // namespace NLogic

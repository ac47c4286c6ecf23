// The common set's empty unit: it overrides nothing and holds nothing.
#pragma once

#include "framework/Logic/Behavior.h"

class CBehaviorCommon : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class CBehaviorCommon";
};

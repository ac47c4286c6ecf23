// Fuzz target: the feedback service's answer takes any bytes; it is only read and logged.
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorSetting.h"

LM_FUZZ_TARGET(feedback_reply) {
  static NLogic::CBehaviorSetting setting;
  const std::string text(reinterpret_cast<const char*>(data), size);
  setting.OnCgiRsp(NLogic::CBehaviorSetting::kFeedbackCgiId, 1, 200, text);
  setting.OnCgiRsp(NLogic::CBehaviorSetting::kFeedbackCgiId + 1, 1, 200, text);
  return 0;
}

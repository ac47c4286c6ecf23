// A chat notice handed from the chat logic to the chat panels.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

namespace NLogic {

class LMEventParamUIChatMsgParamRsp : public LMFramework::LMEventParam {
public:
  static constexpr int kMaxDataLen = 1024;
  static constexpr int kMaxExtLen = 64;

  // Copies every number, the first shDataLen bytes of acData and the first shExtLen bytes of
  // acExt (lengths bounded by their blocks); not the value slot.
  LMFramework::LMEventParam* Clone() const override;

  int16_t shHead1 = -1;
  int16_t shHead2 = -1;
  int32_t iSpeakerPlayerID = -1;
  int32_t iTargetValue = -1;
  int16_t shChatType = 0;
  int16_t shChatID = -1;
  int16_t shDataLen = 0;  // bytes used in acData, 0 to kMaxDataLen
  char acData[kMaxDataLen] = {};
  int16_t shExtLen = 0;  // bytes used in acExt, 0 to kMaxExtLen
  char acExt[kMaxExtLen] = {};
};

}  // namespace NLogic

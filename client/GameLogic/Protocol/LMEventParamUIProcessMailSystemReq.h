// The mail panel's request to the mail web service (query the day's limits, send a heart or
// beans to a friend, receive one mail or all mails of a list): the command and its arguments.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

class LMEventParamUIProcessMailSystemReq : public LMFramework::LMEventParam {
public:
  LMEventParamUIProcessMailSystemReq() = default;
  LMEventParamUIProcessMailSystemReq(const LMEventParamUIProcessMailSystemReq&) = default;
  LMEventParamUIProcessMailSystemReq& operator=(const LMEventParamUIProcessMailSystemReq&) = default;
  ~LMEventParamUIProcessMailSystemReq() override;

  // A heap copy of every field, the send-to-myself flag included.
  LMFramework::LMEventParam* Clone() const override;

  int32_t cmd = -1;
  int32_t msgtype = -1;
  uint32_t dstuin = 0;
  int32_t msgid = -1;
  bool sendtomyself = false;
};

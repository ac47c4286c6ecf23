// The mail request parameter's copy.
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"

LMEventParamUIProcessMailSystemReq::~LMEventParamUIProcessMailSystemReq() = default;

LMFramework::LMEventParam* LMEventParamUIProcessMailSystemReq::Clone() const {
  return new LMEventParamUIProcessMailSystemReq(*this);
}

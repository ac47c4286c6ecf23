// The sound request parameter.
#include "framework/Event/Param/LMMusicParam.h"

LMFramework::LMEventParam* LMMusicParam::Clone() const { return new LMMusicParam(*this); }
